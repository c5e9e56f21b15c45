/*
 * Reduces one item to the amounts an individual's statement needs, and splits its income and tax
 * into a compensable part and a remainder. TTotaisZelmItem reads the item once in its constructor,
 * so later changes to the item do not reach it. TRendimentoParcial then refers to those totals
 * instead of copying them, so the totals must outlive it. Its remainders are built from the
 * addresses of the item's amounts and of the compensable ones.
 */
#include "domain/comprovantes/ComprovanteTotais.h"

#include "domain/itens/ZelmItem.h"

namespace {
// Index of the 13th within a monthly series.
constexpr int Decimo = TSerieMensal::DecimoTerceiro;

Dinheiro Anual(const TSerieMensal &serie)
{
    return serie.Total().GetValor();
}

// The 13th plus the yearly total.
Dinheiro ComDecimo(const TSerieMensal &serie)
{
    // Total covers months 1 to 12, so the 13th is added once: 1,000 a month plus a 13th of 1,000
    // gives 13,000.
    return serie.Mes(Decimo).GetValor() + Anual(serie);
}
} // namespace

TTotaisZelmItem::TTotaisZelmItem(const TZelmItem &item)
{
    using T = TRendimentosTributaveis;
    using I = TRendimentosIsentos;
    const TRendimentosTributaveis &tributaveis = item.Tributaveis();
    const TSubJudice &suspenso = item.SubJudice();
    const TRendimentosIsentos &isentos = item.Isentos();
    const auto decimo = [](const TSerieMensal &serie) { return serie.Mes(Decimo).GetValor(); };

    Codigo.CopiaAtributos(item.CodigoRetencao());
    Rendimento.SetValor(Anual(tributaveis.GetSerie(T::Rendimento)));
    // Taken from the item's own total rather than from the withheld tax series, because it
    // includes the compensations.
    Imposto.SetValor(item.GetImpostoTotal().GetValor());
    CompensacaoAnosAnteriores.SetValor(ComDecimo(item.Compensacao().GetSerieAnoAnterior()));
    // The item writes the result straight into the field passed to it.
    item.CalculaLiquidoMes(Decimo, LiquidoDecimoTerceiro);
    // Net of the 13th under dispute: income less the four deductions and the deposit. With 5,000
    // of income, deductions of 500, 100, 200 and 300 and a deposit of 400, the result is 3,500.
    // Nothing here stops it at zero.
    LiquidoSuspensoDecimoTerceiro.SetValor(
        decimo(suspenso.GetSerie(T::Rendimento)) - decimo(suspenso.GetSerie(T::DeducaoPO)) -
        decimo(suspenso.GetSerie(T::DeducaoPP)) - decimo(suspenso.GetSerie(T::DeducaoDP)) -
        decimo(suspenso.GetSerie(T::DeducaoPA)) - decimo(suspenso.GetSerieDeposito()));
    DepositoSuspensoDecimoTerceiro.SetValor(decimo(suspenso.GetSerieDeposito()));
    ImpostoDecimoTerceiro.SetValor(item.GetTotalImpostoMes(Decimo).GetValor());
    RendimentoSuspenso.SetValor(Anual(suspenso.GetSerie(T::Rendimento)));
    ImpostoSuspenso.SetValor(Anual(suspenso.GetSerie(T::ImpostoRetido)));
    DepositoSuspenso.SetValor(Anual(suspenso.GetSerieDeposito()));
    Deducoes.SetValor(Anual(tributaveis.GetSerie(T::Deducao)));
    VoluntarioCopa.SetValor(Anual(isentos.GetSerie(I::VoluntarioCopa)));
    Contribuicoes8995.SetValor(Anual(isentos.GetSerie(I::Contribuicoes8995)));
    BolsaMedico.SetValor(Anual(isentos.GetSerie(I::BolsaMedico)));
    DeducoesSuspensas.SetValor(Anual(suspenso.GetSerie(T::Deducao)));
    PrevidenciaOficial.SetValor(Anual(tributaveis.GetSerie(T::DeducaoPO)));
    PrevidenciaPrivada.SetValor(Anual(tributaveis.GetSerie(T::DeducaoPP)));
    PensaoAlimenticia.SetValor(Anual(tributaveis.GetSerie(T::DeducaoPA)));
    PrevidenciaOficialSuspensa.SetValor(Anual(suspenso.GetSerie(T::DeducaoPO)));
    PrevidenciaPrivadaSuspensa.SetValor(Anual(suspenso.GetSerie(T::DeducaoPP)));
    PensaoAlimenticiaSuspensa.SetValor(Anual(suspenso.GetSerie(T::DeducaoPA)));
    Abono.SetValor(Anual(isentos.GetSerie(I::Abono)));
    Diarias.SetValor(Anual(isentos.GetSerie(I::Diarias)));
    Indenizacao.SetValor(Anual(isentos.GetSerie(I::Indenizacao)));
    // This amount and the next include the 13th, unlike the exempt yearly amounts above.
    Parcela65.SetValor(ComDecimo(isentos.GetSerie(I::Parcela65)));
    Molestia.SetValor(ComDecimo(tributaveis.GetSerie(T::Molestia)));
}

TRendimentoParcial::TRendimentoParcial(TTotaisZelmItem &totais) : m_totais(totais)
{
    // Each remainder is the item's amount less the compensable one: income of 1,000 with a value
    // of 300 leaves 700, and tax of 100 with 40 compensated leaves 60.
    m_rendimentoRestante.AdicionaParcela(&m_totais.Rendimento);
    m_rendimentoRestante.AdicionaParcelaNegativa(&m_valor);
    m_impostoRestante.AdicionaParcela(&m_totais.Imposto);
    m_impostoRestante.AdicionaParcelaNegativa(&m_imposto);
}

bool TRendimentoParcial::Alterado() const
{
    // Only the two compensable amounts count as changes; the remainders follow from them.
    if (!m_alterado)
        m_alterado = m_valor.Alterado() || m_imposto.Alterado();
    return m_alterado;
}

void TRendimentoParcial::SetAlterado(bool alterado)
{
    m_alterado = alterado;
    // Without resetting the amounts, the next Alterado would pick up their old flags again.
    m_valor.SetAlterado(alterado);
    m_imposto.SetAlterado(alterado);
}
