/*
 * Moves monthly and yearly amounts between an item's blocks and database columns or procedure
 * inputs, purely by position. Two helpers do the work: CarregaSerie fills a series from a row, and
 * PreparaSerie binds a series to a procedure. Both take flags, worked out from the revenue code
 * and from whether the beneficiary is a company, that decide what is zeroed. A zeroed series still
 * takes up its 13 places, so later positions never shift. The Prepara functions also change the
 * item, which afterwards holds the filtered amounts that were bound.
 */
#include "store/ValoresItem.h"

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/itens/Compensacao.h"
#include "domain/itens/RendimentosIsentos.h"
#include "domain/itens/RendimentosTributaveis.h"
#include "store/Consulta.h"
#include "store/Procedimento.h"

#include <QVariant>

namespace ValoresItem {
namespace {
// Thirteen places per series, the 13th month being the last; every position in this file is a
// multiple of this step plus a start.
constexpr int Meses = TSerieMensal::Meses;
constexpr int MesDecimoTerceiro = TSerieMensal::DecimoTerceiro;

// The item row's series in column order (each JAN to DEZ and 13).
constexpr TRendimentosTributaveis::Serie SeriesItem[] = {
    TRendimentosTributaveis::Rendimento,    TRendimentosTributaveis::Deducao,
    TRendimentosTributaveis::DeducaoPO,     TRendimentosTributaveis::DeducaoPP,
    TRendimentosTributaveis::DeducaoDP,     TRendimentosTributaveis::DeducaoPA,
    TRendimentosTributaveis::ImpostoRetido, TRendimentosTributaveis::Molestia,
};
constexpr int PrimeiraColunaItem = 5;
// ACAO, CONTROLA_DUPLICATAS, ZELM_ITEM_DK, E_IN_PF_PJ_ANT, E_NR_PF_PJ_ANT.
constexpr int PrimeiraEntradaItem = 5;
// ACAO comes before the companion amounts.
constexpr int PrimeiraEntradaCompanheiro = 1;

// Only the four deduction kinds depend on the code here; any other series is admitted. The company
// rule is not applied here, so callers add it themselves.
bool AdmiteTipo(const TCodigoRetencao &codigo, TRendimentosTributaveis::Serie serie)
{
    switch (serie) {
    case TRendimentosTributaveis::DeducaoPO:
        return codigo.GetDeducaoPO();
    case TRendimentosTributaveis::DeducaoPP:
        return codigo.GetDeducaoPP();
    case TRendimentosTributaveis::DeducaoDP:
        return codigo.GetDeducaoDP();
    case TRendimentosTributaveis::DeducaoPA:
        return codigo.GetDeducaoPA();
    default:
        return true;
    }
}

bool EhTipoDeducao(TRendimentosTributaveis::Serie serie)
{
    return serie == TRendimentosTributaveis::DeducaoPO || serie == TRendimentosTributaveis::DeducaoPP ||
           serie == TRendimentosTributaveis::DeducaoDP || serie == TRendimentosTributaveis::DeducaoPA;
}

// Months 1 to 13 of a series from consecutive columns; month 13 only when
// `comDecimoTerceiro`, and nothing (zeros) unless `carrega`.
void CarregaSerie(TSerieMensal &serie, const Consulta &linha, int coluna, bool carrega,
                  bool comDecimoTerceiro)
{
    for (int mes = 1; mes <= Meses; ++mes) {
        // A month that is not read is still set to zero, so an item object used before keeps no
        // old amount.
        const bool le = carrega && (mes != MesDecimoTerceiro || comDecimoTerceiro);
        serie.Mes(mes).SetValor(le ? linha.dinheiro(coluna + mes - 1) : Dinheiro());
    }
}

// Months 1 to 13 to consecutive inputs, as the item holds them after the
// same rule: zeroed unless `admite`, month 13 zeroed unless
// `comDecimoTerceiro`.
void PreparaSerie(Procedimento &procedimento, int entrada, TSerieMensal &serie, bool admite,
                  bool comDecimoTerceiro)
{
    for (int mes = 1; mes <= Meses; ++mes) {
        // A reference, so the zeroing below reaches the item and not just the bound value.
        TMonetario &valor = serie.Mes(mes);
        if (!admite || (mes == MesDecimoTerceiro && !comDecimoTerceiro))
            valor.SetValor(Dinheiro());
        // Month 1 goes to the first input: a series starting at 18 fills 18 to 30.
        procedimento.defineParametro(entrada + mes - 1, QVariant(valor.GetValor().emReais()));
    }
}

// The four deduction kinds of a month, summed.
Dinheiro SomaTipos(TRendimentosTributaveis &bloco, int mes)
{
    // Reads the kinds as they stand in the block, so the unadmitted ones must already be zeroed by
    // PreparaSerie.
    return bloco.GetDeducaoPO(mes).GetValor() + bloco.GetDeducaoPP(mes).GetValor() +
           bloco.GetDeducaoDP(mes).GetValor() + bloco.GetDeducaoPA(mes).GetValor();
}
} // namespace

// Walks SeriesItem in column order from 5: income takes 5 to 17, the deductions total 18 to 30,
// and the last series ends at 5 + 8 * 13 - 1 = 108. The stored total is taken whole, 13th month
// included, whatever the code admits; the kinds also need a beneficiary that is not a company.
void CarregaTributaveis(TRendimentosTributaveis &tributaveis, const Consulta &linha,
                        const TCodigoRetencao &codigo, bool empresa, bool leMolestia)
{
    const bool decimo = codigo.GetDecimoTerceiro();
    int coluna = PrimeiraColunaItem;
    for (const TRendimentosTributaveis::Serie serie : SeriesItem) {
        TSerieMensal &valores = tributaveis.GetSerie(serie);
        if (serie == TRendimentosTributaveis::Deducao)
            CarregaSerie(valores, linha, coluna, true, true);
        else if (serie == TRendimentosTributaveis::Molestia)
            CarregaSerie(valores, linha, coluna, leMolestia, true);
        else if (EhTipoDeducao(serie))
            CarregaSerie(valores, linha, coluna, AdmiteTipo(codigo, serie) && !empresa, decimo);
        else
            CarregaSerie(valores, linha, coluna, true, decimo);
        // Advances even when the series was zeroed, because its columns are in the row all the
        // same.
        coluna += Meses;
    }
}

// Reads ten series in a row after the item's key. With `primeira` 0, income is at 1 to 13, the
// total at 14 to 26, the kinds at 27 to 78, the tax at 79 to 91, the deposit at 92 to 104 and the
// compensations at 105 to 130. The order of the calls below is the column order, so moving one
// shifts what the others read.
void CarregaJudicial(TSubJudice &subJudice, TCompensacao &compensacao, const Consulta &linha,
                     const TCodigoRetencao &codigo, bool empresa, int primeira)
{
    const bool permitido = codigo.GetSubJudice() && !empresa;
    const bool decimo = codigo.GetDecimoTerceiro();
    int coluna = primeira + 1;
    // Hands out the start of the next series and steps past it; each call counts, so it must be
    // called exactly once per series.
    const auto proxima = [&coluna]() {
        const int atual = coluna;
        coluna += Meses;
        return atual;
    };
    CarregaSerie(subJudice.GetSerie(TRendimentosTributaveis::Rendimento), linha, proxima(), permitido,
                 decimo);
    // The total is read without the code's filters, as for the taxable amounts.
    CarregaSerie(subJudice.GetSerie(TRendimentosTributaveis::Deducao), linha, proxima(), true, true);
    for (const auto serie : {TRendimentosTributaveis::DeducaoPO, TRendimentosTributaveis::DeducaoPP,
                             TRendimentosTributaveis::DeducaoDP, TRendimentosTributaveis::DeducaoPA})
        CarregaSerie(subJudice.GetSerie(serie), linha, proxima(), permitido && AdmiteTipo(codigo, serie),
                     decimo);
    CarregaSerie(subJudice.GetSerie(TRendimentosTributaveis::ImpostoRetido), linha, proxima(), permitido,
                 decimo);
    // The deposit does not depend on `permitido` when read, only its 13th month on the code;
    // PreparaJudicial applies `permitido` to it when saving.
    CarregaSerie(subJudice.GetSerieDeposito(), linha, proxima(), true, decimo);
    CarregaSerie(compensacao.GetSerieAnoAtual(), linha, proxima(), permitido, decimo);
    CarregaSerie(compensacao.GetSerieAnoAnterior(), linha, proxima(), permitido, decimo);
}

// With `primeira` 0, six series fill columns 1 to 78, the yearly values and the description 79 to
// 82, and the last series 83 to 95. This order is not the one PreparaIsentos writes in, so the two
// cannot share positions.
void CarregaIsentos(TRendimentosIsentos &isentos, const Consulta &linha, int primeira)
{
    int coluna = primeira + 1;
    for (const auto serie : {TRendimentosIsentos::Parcela65, TRendimentosIsentos::BolsaMedico,
                             TRendimentosIsentos::Diarias, TRendimentosIsentos::Indenizacao,
                             TRendimentosIsentos::Abono, TRendimentosIsentos::VoluntarioCopa}) {
        CarregaSerie(isentos.GetSerie(serie), linha, coluna, true, true);
        coluna += Meses;
    }
    isentos.AnualOutros().SetValor(linha.dinheiro(coluna++));
    isentos.DescricaoOutros().SetTexto(linha.campo(coluna++).texto());
    isentos.AnualLucros().SetValor(linha.dinheiro(coluna++));
    isentos.AnualTitularSocio().SetValor(linha.dinheiro(coluna++));
    // The seventh series comes after the yearly values in the row, which is why it stays out of
    // the loop.
    CarregaSerie(isentos.GetSerie(TRendimentosIsentos::Contribuicoes8995), linha, coluna, true, true);
}

// Binds inputs 5 to 108 in an order that differs from their positions: each position is computed
// from the series' index, so the kinds can be handled before the total that depends on them.
void PreparaTributaveis(Procedimento &procedimento, TRendimentosTributaveis &tributaveis,
                        const TCodigoRetencao &codigo, bool empresa)
{
    const bool decimo = codigo.GetDecimoTerceiro();
    // The kinds first: the total of each month is their sum after the rules.
    for (int i = 2; i <= 5; ++i) {
        // Indexes 2 to 5 of SeriesItem are the four kinds; they start at inputs 31, 44, 57 and 70.
        // Reordering that table would break this loop.
        const TRendimentosTributaveis::Serie serie = SeriesItem[i];
        PreparaSerie(procedimento, PrimeiraEntradaItem + i * Meses, tributaveis.GetSerie(serie),
                     AdmiteTipo(codigo, serie) && !empresa, decimo);
    }
    TSerieMensal &total = tributaveis.GetSerie(TRendimentosTributaveis::Deducao);
    for (int mes = 1; mes <= Meses; ++mes)
        total.Mes(mes).SetValor(SomaTipos(tributaveis, mes));
    // No filter is needed: a month whose kinds were all zeroed above already sums to zero, the
    // 13th included.
    PreparaSerie(procedimento, PrimeiraEntradaItem + 1 * Meses, total, true, true);
    PreparaSerie(procedimento, PrimeiraEntradaItem, tributaveis.GetSerie(TRendimentosTributaveis::Rendimento),
                 true, decimo);
    PreparaSerie(procedimento, PrimeiraEntradaItem + 6 * Meses,
                 tributaveis.GetSerie(TRendimentosTributaveis::ImpostoRetido), true, decimo);
    PreparaSerie(procedimento, PrimeiraEntradaItem + 7 * Meses,
                 tributaveis.GetSerie(TRendimentosTributaveis::Molestia), true, true);
}

// Uses the same layout as a JUDICIAIS row without an offset, inputs 1 to 130. When the code has no
// suspended taxation or the beneficiary is a company, every series is bound as zeros, and the
// item's series are zeroed too, except its suspended total.
void PreparaJudicial(Procedimento &procedimento, TSubJudice &subJudice, TCompensacao &compensacao,
                     const TCodigoRetencao &codigo, bool empresa)
{
    const bool permitido = codigo.GetSubJudice() && !empresa;
    const bool decimo = codigo.GetDecimoTerceiro();
    const int base = PrimeiraEntradaCompanheiro;
    PreparaSerie(procedimento, base, subJudice.GetSerie(TRendimentosTributaveis::Rendimento), permitido,
                 decimo);
    // Skips inputs 14 to 26, kept for the total, which can only be bound once the kinds have been
    // filtered.
    int entrada = base + 2 * Meses;
    for (const auto serie : {TRendimentosTributaveis::DeducaoPO, TRendimentosTributaveis::DeducaoPP,
                             TRendimentosTributaveis::DeducaoDP, TRendimentosTributaveis::DeducaoPA}) {
        PreparaSerie(procedimento, entrada, subJudice.GetSerie(serie), permitido && AdmiteTipo(codigo, serie),
                     decimo);
        entrada += Meses;
    }
    // The stored total is the sum of the kinds; the item's own suspended
    // total is left as it is.
    for (int mes = 1; mes <= Meses; ++mes)
        procedimento.defineParametro(base + Meses + mes - 1, QVariant(SomaTipos(subJudice, mes).emReais()));
    // The loop over the kinds has left `entrada` at 27 + 4 * 13 = 79, where the tax begins; the
    // deposit and the compensations follow at 92, 105 and 118.
    PreparaSerie(procedimento, entrada, subJudice.GetSerie(TRendimentosTributaveis::ImpostoRetido), permitido,
                 decimo);
    PreparaSerie(procedimento, entrada + Meses, subJudice.GetSerieDeposito(), permitido, decimo);
    PreparaSerie(procedimento, entrada + 2 * Meses, compensacao.GetSerieAnoAtual(), permitido, decimo);
    PreparaSerie(procedimento, entrada + 3 * Meses, compensacao.GetSerieAnoAnterior(), permitido, decimo);
}

// All seven series come first, at inputs 1 to 91, then the yearly values and the description at 92
// to 95. The 13th month is kept for each admitted series, without asking the code about it.
void PreparaIsentos(Procedimento &procedimento, TRendimentosIsentos &isentos, const TCodigoRetencao &codigo,
                    bool empresa)
{
    // The order of this table is the order of the inputs. Some kinds are also refused to
    // companies, whatever the code says.
    const struct
    {
        TRendimentosIsentos::Serie serie;
        bool admite;
    } series[] = {
        {TRendimentosIsentos::Parcela65, codigo.GetIsentoParcela65()},
        {TRendimentosIsentos::BolsaMedico, codigo.GetIsentoBolsaMedico() && !empresa},
        {TRendimentosIsentos::Diarias, codigo.GetIsentoDiarias()},
        {TRendimentosIsentos::Indenizacao, codigo.GetIsentoIndenizacao()},
        {TRendimentosIsentos::Abono, codigo.GetIsentoAbono()},
        {TRendimentosIsentos::VoluntarioCopa, codigo.GetIsentoVoluntarioCopa() && !empresa},
        {TRendimentosIsentos::Contribuicoes8995, codigo.GetIsentoContribuicoes8995() && !empresa},
    };
    int entrada = PrimeiraEntradaCompanheiro;
    for (const auto &serie : series) {
        PreparaSerie(procedimento, entrada, isentos.GetSerie(serie.serie), serie.admite, true);
        entrada += Meses;
    }
    // Binds one yearly amount and moves on one input. It shares `entrada` with the code around it,
    // so the calls must keep the procedure's order.
    const auto anual = [&procedimento, &entrada](TMonetario &valor, bool admite) {
        if (!admite)
            valor.SetValor(Dinheiro());
        procedimento.defineParametro(entrada++, QVariant(valor.GetValor().emReais()));
    };
    anual(isentos.AnualOutros(), codigo.GetIsentoOutros());
    // The description goes with its amount: without the permission both are emptied in the item,
    // and the input is still bound so that the next two keep their places.
    if (!codigo.GetIsentoOutros())
        isentos.DescricaoOutros().Limpa();
    procedimento.defineParametro(entrada++, QVariant(isentos.DescricaoOutros().GetTexto()));
    anual(isentos.AnualLucros(), codigo.GetIsentoLucros());
    anual(isentos.AnualTitularSocio(), codigo.GetIsentoLucros());
}

void LimpaJudicial(TSubJudice &subJudice, TCompensacao &compensacao)
{
    subJudice.Limpa();
    compensacao.Limpa();
}

// One amount other than zero in either compensation or in the suspended block is enough for false,
// so a block with only a deposit does not count as empty.
bool JudicialZerado(const TSubJudice &subJudice, const TCompensacao &compensacao)
{
    return compensacao.AnoAtualZerado() && compensacao.AnoAnteriorZerado() && subJudice.DepositoZerado() &&
           subJudice.ImpostoRetidoZerado() && subJudice.RendimentoZerado() && subJudice.DeducaoZerada();
}
} // namespace ValoresItem
