#include "annexes/payments_abroad/ValoresRemessaOcultos.h"

#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/CodigoRetencao.h"

void TValoresRemessaOcultos::AdicionaValor(const TkroValorRemessa &valor)
{
    m_valores.push_back(valor.GetId());
}

void TValoresRemessaOcultos::AdicionaCdRetencao(const TCodigoRetencao &codigo)
{
    m_codigos.push_back({codigo.GetCodigo(), codigo.GetPfPjAmbos()});
}

// Never shown: nothing to tell the user.
void TValoresRemessaOcultos::MostraErro(const TkroErro &) {}

QStringList TValoresRemessaOcultos::CodigosOferecidos() const
{
    QStringList codigos;
    for (const TCodigo &codigo : m_codigos)
        if (m_filtro.isEmpty() || codigo.pfPjAmbos == m_filtro || codigo.pfPjAmbos == QLatin1String("A"))
            codigos << codigo.codigo;
    return codigos;
}
