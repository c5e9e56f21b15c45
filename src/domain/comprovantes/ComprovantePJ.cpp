/*
 * Turns items into the month lines of a company's statement and tracks whether anything in it has
 * changed. AdicionaItem stores a copy of the item's code and builds lines that refer to that copy,
 * so codes and lines are filled and cleared together. The two flags for the kinds of code are set
 * as lines are added, which lets PossuiDados answer without a search.
 */
#include "domain/comprovantes/ComprovantePJ.h"

#include "domain/itens/ZelmItem.h"

#include <algorithm>

void TRendimentoMensalPJ::SetNaturezaRendimento(const QString &texto)
{
    const QString aparado = Apara(texto);
    if (aparado.toUpper() != m_codigo.GetResumo().toUpper()) {
        m_natureza = aparado;
        m_alterado = true;
    } else if (!m_natureza.isEmpty()) {
        // Reached only when an override is dropped, so retyping the default text does not mark the
        // line as changed.
        m_natureza.clear();
        m_alterado = true;
    }
}

QString TRendimentoMensalPJ::GetNaturezaRendimento() const
{
    return m_natureza.isEmpty() ? m_codigo.GetResumo() : m_natureza;
}

TComprovantePJ::~TComprovantePJ() = default;

bool TComprovantePJ::Alterado() const
{
    if (!m_alterado)
        m_alterado =
            InfoCompl().Alterado() || InfoComplIn4().Alterado() ||
            std::any_of(m_meses.begin(), m_meses.end(), [](const auto &mes) { return mes->Alterado(); });
    return m_alterado;
}

void TComprovantePJ::SetAlterado(bool alterado)
{
    // The parts are reset too, or the next Alterado would find their old flags and turn true
    // again.
    InfoCompl().SetAlterado(alterado);
    InfoComplIn4().SetAlterado(alterado);
    for (const auto &mes : m_meses)
        mes->SetAlterado(alterado);
    TComprovante::SetAlterado(alterado);
}

void TComprovantePJ::AdicionaItem(const TZelmItem &item)
{
    ContaItem(item);
    const QString &regime = item.CodigoRetencao().GetRegime();
    // Items of these regimes are counted above but give no lines.
    if (regime == u"F" || regime == u"N")
        return;
    // Held by pointer, so the lines' references stay valid when the vector grows.
    m_codigos.push_back(std::make_unique<TCodigoRetencao>(item.CodigoRetencao()));
    const TCodigoRetencao &codigo = *m_codigos.back();
    const TRendimentosTributaveis &tributaveis = item.Tributaveis();
    for (int mes = 1; mes < TSerieMensal::DecimoTerceiro; ++mes) {
        const Dinheiro rendimento =
            tributaveis.GetSerie(TRendimentosTributaveis::Rendimento).Mes(mes).GetValor();
        // Income of 100 in month 1, zero in month 2 and 50 in month 3 gives two lines, for months
        // 1 and 3; the tax of a skipped month is not carried.
        if (rendimento <= Dinheiro())
            continue;
        auto linha = std::make_unique<TRendimentoMensalPJ>(codigo, mes);
        linha->Rendimento().SetValor(rendimento);
        linha->Imposto().SetValor(
            tributaveis.GetSerie(TRendimentosTributaveis::ImpostoRetido).Mes(mes).GetValor());
        m_meses.push_back(std::move(linha));
        if (codigo.GetIn4())
            m_temIn4 = true;
        else
            m_temOutros = true;
    }
}

void TComprovantePJ::LimpaListas()
{
    // The lines go first because they refer to the codes.
    m_meses.clear();
    m_codigos.clear();
    m_temIn4 = false;
    m_temOutros = false;
}

void TComprovantePJ::Limpa()
{
    LimpaListas();
    TComprovante::Limpa();
}

int TComprovantePJ::IndiceMes(const QString &codigo, int mes) const
{
    // The first match wins when two items brought the same code and month.
    for (size_t i = 0; i < m_meses.size(); ++i)
        if (m_meses[i]->GetCodigo() == codigo && m_meses[i]->GetMes() == mes)
            return static_cast<int>(i);
    return -1;
}
