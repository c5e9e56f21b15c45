/*
 * Stands in for a payments window in memory: requests are placed in m_atual, and the handlers
 * installed by the controller read them back through the getters.
 */
#include "annexes/payments_abroad/ValoresRemessaOcultos.h"

#include "domain/declaracao/CodigoRetencao.h"

void TValoresRemessaOcultos::AdicionaValores(std::vector<TLinhaValorRemessa> valores)
{
    if (m_valores.empty())
        m_valores = std::move(valores);
    else
        m_valores.insert(m_valores.end(), std::make_move_iterator(valores.begin()),
                         std::make_move_iterator(valores.end()));
}

void TValoresRemessaOcultos::AdicionaCdRetencao(const TCodigoRetencao &codigo)
{
    m_codigos.push_back({codigo.GetCodigo(), codigo.GetResumo(), codigo.GetPfPjAmbos()});
}

// The handler runs before this returns. A payment with id 0 calls the insert handler, which may
// call SetId(12), and 12 is returned; a payment with id 7 calls the change handler and returns 7,
// whether or not the row was changed.
int32_t TValoresRemessaOcultos::Grava(const TLinhaValorRemessa &valor)
{
    m_atual = valor;
    const bool novo = valor.id == 0;
    if (novo && m_aoIncluir)
        m_aoIncluir();
    else if (!novo && m_aoAlterar)
        m_aoAlterar();
    return m_atual.id;
}

void TValoresRemessaOcultos::Exclui(int32_t id)
{
    m_atual = TLinhaValorRemessa{};
    m_atual.id = id;
    if (m_aoExcluir)
        m_aoExcluir();
}

// Never shown: nothing to tell the user.
void TValoresRemessaOcultos::MostraErro(const TkroErro &) {}

QStringList TValoresRemessaOcultos::CodigosOferecidos() const
{
    QStringList codigos;
    // An empty filter offers all codes; "F" offers those marked "F" or "A".
    for (const TCodigo &codigo : m_codigos)
        if (m_filtro.isEmpty() || codigo.pfPjAmbos == m_filtro || codigo.pfPjAmbos == QLatin1String("A"))
            codigos << codigo.codigo;
    return codigos;
}
