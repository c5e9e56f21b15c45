/*
 * Checks one month of an item's amounts against each other and against fixed limits, queueing a
 * message number for each finding. For taxable income, compensation and suspended amounts,
 * PreparaRegras first remembers the item and derives from its revenue code which rules apply; the
 * rules then read the month through that remembered item. The exempt amounts depend on no such
 * flags and are checked directly. The caller collects the findings with RetiraErro, oldest first,
 * until it returns 0.
 */
#include "domain/itens/ZelmItemGridValida.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"

#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Most of these numbers come in pairs, one for an amount above its limit and one for an amount
// exactly equal to it.
constexpr uint16_t RendimentoAcimaMaximo = 54;
constexpr uint16_t DeducoesAcimaMolestia = 144;
constexpr uint16_t RetidoDeducoesAcima = 145;
constexpr uint16_t RetidoDeducoesIgual = 146;
constexpr uint16_t TotalImpostoAcima = 147;
constexpr uint16_t TotalImpostoIgual = 148;
constexpr uint16_t RetidoAcima = 154;
constexpr uint16_t RetidoIgual = 155;
constexpr uint16_t RetidoCompensacaoAcima = 156;
constexpr uint16_t RetidoCompensacaoIgual = 157;
constexpr uint16_t DepositoDeducoesAcima = 158;
constexpr uint16_t DepositoDeducoesIgual = 159;
constexpr uint16_t NaoRetidoAcima = 160;
constexpr uint16_t NaoRetidoIgual = 161;
constexpr uint16_t DepositoAcima = 162;
constexpr uint16_t DepositoIgual = 163;
constexpr uint16_t NaoRetidoDepositoAcima = 164;
constexpr uint16_t NaoRetidoDepositoIgual = 165;
constexpr uint16_t RetidoListadoAcima = 166;
constexpr uint16_t RetidoListadoIgual = 167;
constexpr uint16_t Parcela65AcimaInicio2015 = 230;
constexpr uint16_t Parcela65Acima = 231;
constexpr uint16_t VoluntarioCopaAcima = 309;
constexpr uint16_t Parcela65Codigo0561 = 315;
constexpr uint16_t MolestiaCodigo0561 = 316;

constexpr Dinheiro RendimentoMaximo = Dinheiro::deInteiro(100'000);
// Five minimum wages of 788,00.
constexpr Dinheiro VoluntarioCopaMaximo = Dinheiro::deInteiro(3'940);
// Given in cents: 1,787.77 for January to March 2015 and 1,903.98 otherwise.
constexpr Dinheiro Parcela65MaximoInicio2015 = Dinheiro::deCentavos(178'777);
constexpr Dinheiro Parcela65Maximo = Dinheiro::deCentavos(190'398);

// Codes without deductions whose withheld tax may not reach the income.
// Looked up twice for every month of every item: a sorted table searched
// without hashing, which cost the item walk a fifth of its time.
constexpr std::array<std::u16string_view, 23> CodigosSemDeducao{
    u"3746", u"3770", u"4085", u"4397", u"4407", u"4409", u"5952", u"5960",
    u"5979", u"5987", u"6147", u"6175", u"6188", u"6190", u"6228", u"6230",
    u"6243", u"6256", u"8739", u"8767", u"8850", u"8863", u"9060"};
// The binary search needs ascending order, so a code inserted out of place stops the build. So
// does a count larger than the list, because the empty entries left at the end would sort before
// the codes.
static_assert(std::is_sorted(CodigosSemDeducao.begin(), CodigosSemDeducao.end()));

bool SemDeducaoListado(const QString &codigo)
{
    // The view borrows the string's own buffer without copying it, which holds because the string
    // outlives this call.
    const std::u16string_view procurado(reinterpret_cast<const char16_t *>(codigo.utf16()),
                                        static_cast<size_t>(codigo.size()));
    return std::binary_search(CodigosSemDeducao.begin(), CodigosSemDeducao.end(), procurado);
}

// The legal deduction per dependant, by calendar year and months; the
// first line that applies decides.
struct ValorDependente
{
    // Both month limits are inclusive, and the amount is in cents: 18'959 is 189.59.
    const char16_t *ano;
    int primeiroMes;
    int ultimoMes;
    int64_t centavos;
    uint16_t mensagem;
};

// March 2015 takes 179.71 and April 2015 takes 189.59. A year without a line here is not checked
// at all.
constexpr std::array<ValorDependente, 4> ValoresDependente{{
    {u"2016", 1, 13, 18'959, 153},
    {u"2015", 4, 13, 18'959, 152},
    {u"2015", 1, 3, 17'971, 151},
    {u"2014", 1, 13, 17'971, 149},
}};

using T = TRendimentosTributaveis;

Dinheiro Tributavel(const TZelmItem &item, T::Serie serie, int mes)
{
    return item.Tributaveis().GetSerie(serie).Mes(mes).GetValor();
}

// In these series ImpostoRetido holds the tax that was not withheld.
Dinheiro Suspenso(const TZelmItem &item, T::Serie serie, int mes)
{
    return item.SubJudice().GetSerie(serie).Mes(mes).GetValor();
}

Dinheiro Compensado(const TZelmItem &item, int mes)
{
    const TCompensacao &compensacao = item.Compensacao();
    return compensacao.GetSerieAnoAtual().Mes(mes).GetValor() +
           compensacao.GetSerieAnoAnterior().Mes(mes).GetValor();
}

bool Codigo0561DesdeMaio(const TZelmItem &item, int mes)
{
    // The year is compared as text, which gives the right order for years of four digits. Month 13
    // is left out, so the rule covers May to December.
    return item.CodigoRetencao().GetCodigo() == u"0561" && mes >= 5 && mes <= 12 &&
           item.Declaracao().GetAnoCalendario() >= u"2013";
}

} // namespace

void TZelmItemGridValida::AdicionaErro(uint16_t numero)
{
    // Zero stands for no finding; queued, it would look to the reader like the end of the queue.
    if (numero != 0)
        m_mensagens.push_back(numero);
}

uint16_t TZelmItemGridValida::RetiraErro()
{
    if (m_mensagens.empty())
        return 0;
    const uint16_t numero = m_mensagens.front();
    m_mensagens.pop_front();
    return numero;
}

void TZelmItemGridValida::PreparaRegras(const TZelmItem &item)
{
    // Only the address is kept, so the item must stay alive while the rules run.
    m_item = &item;
    Limpa();
    const TCodigoRetencao &codigo = item.CodigoRetencao();
    // Alimony alone does not make a code one with deductions.
    m_regraDeducoes =
        codigo.GetDeducao() || codigo.GetDeducaoPO() || codigo.GetDeducaoPP() || codigo.GetDeducaoDP();
    // This flag implies the deductions rule, as the dependants deduction is one of its conditions.
    m_regraDependentes = codigo.GetDeducaoDP();
    const bool listado = SemDeducaoListado(codigo.GetCodigo());
    // Exactly one of three rules holds for a code: with deductions, without them and unlisted, or
    // without them and listed. The suspended-taxation flag is independent of the three.
    m_regraSemDeducao = !m_regraDeducoes && !listado;
    m_regraSemDeducaoListado = !m_regraDeducoes && listado;
    m_regraSubJudice = codigo.GetSubJudice();
}

void TZelmItemGridValida::ValidaMesRendimentos(const TZelmItem &item, int mes)
{
    PreparaRegras(item);
    if (m_regraDeducoes)
        ValidaRetidoDeducoes(mes);
    if (m_regraDependentes)
        ValidaMultiploDependentes(Tributavel(item, T::DeducaoDP, mes), mes);
    if (m_regraSemDeducao)
        ValidaRetidoSemDeducao(mes);
    if (m_regraSemDeducaoListado)
        ValidaValorRetido(mes);
    // The income ceiling applies whatever the code.
    ValidaRendimentoMaximo(mes);
}

// Listed codes get no check here, since their rule does not count compensation.
void TZelmItemGridValida::ValidaMesCompensacao(const TZelmItem &item, int mes)
{
    PreparaRegras(item);
    if (m_regraDeducoes)
        ValidaRetidoDeducoes(mes);
    if (m_regraSemDeducao)
        ValidaRetidoSemDeducao(mes);
}

void TZelmItemGridValida::ValidaMesSubJudice(const TZelmItem &item, int mes)
{
    PreparaRegras(item);
    if (m_regraDeducoes)
        ValidaDeducoesSubJudice(mes);
    if (m_regraDependentes)
        ValidaMultiploDependentes(Suspenso(item, T::DeducaoDP, mes), mes);
    if (m_regraSemDeducaoListado)
        ValidaNaoRetidoSubJudice(mes);
    if (m_regraSubJudice)
        ValidaTotalSubJudice(mes);
}

void TZelmItemGridValida::ValidaRetidoDeducoes(int mes)
{
    const TZelmItem &item = *m_item;
    const Dinheiro rendimento = Tributavel(item, T::Rendimento, mes);
    const Dinheiro molestia = Tributavel(item, T::Molestia, mes);
    const Dinheiro deducoes = Tributavel(item, T::Deducao, mes);
    const Dinheiro retido = Tributavel(item, T::ImpostoRetido, mes);
    const Dinheiro compensado = Compensado(item, mes);
    const Dinheiro retidoDeducoes = retido + deducoes;
    const Dinheiro zero;

    // A month with no income and no amounts would otherwise count as 0 equal to 0 and be reported.
    const bool semValores = retido == zero && deducoes == zero && compensado == zero;
    if (!semValores && compensado + retidoDeducoes >= rendimento) {
        // Withheld tax plus deductions reaching the income by themselves take precedence;
        // compensation is blamed only when it makes the difference. On income of 1000, 200
        // withheld and 800 deducted give 146, while 200, 750 and 50 compensated give 148.
        if (retidoDeducoes >= rendimento && retidoDeducoes > zero) {
            const bool molestiaGrave = item.InMolestia().Sim();
            if (!molestiaGrave || rendimento > zero || molestia != zero)
                AdicionaErro(retidoDeducoes > rendimento ? RetidoDeducoesAcima : RetidoDeducoesIgual);
            // Without taxable income, the illness-exempt income is the limit for the deductions
            // other than those for dependants. Deductions of 600, of which 50 for dependants,
            // against 500 exempt leave 550 and give 144.
            if (molestiaGrave && rendimento == zero &&
                deducoes - Tributavel(item, T::DeducaoDP, mes) > molestia)
                AdicionaErro(DeducoesAcimaMolestia);
        } else {
            AdicionaErro(compensado + retidoDeducoes > rendimento ? TotalImpostoAcima : TotalImpostoIgual);
        }
    }

    // Stands outside the test above, so it also applies to a month without tax or deductions.
    if (Codigo0561DesdeMaio(item, mes) && molestia > zero)
        AdicionaErro(MolestiaCodigo0561);
}

void TZelmItemGridValida::ValidaRetidoSemDeducao(int mes)
{
    const Dinheiro rendimento = Tributavel(*m_item, T::Rendimento, mes);
    const Dinheiro retido = Tributavel(*m_item, T::ImpostoRetido, mes);
    const Dinheiro compensado = Compensado(*m_item, mes);
    // A month without tax or compensation passes even when its income is zero.
    if ((retido == Dinheiro() && compensado == Dinheiro()) || compensado + retido < rendimento)
        return;
    // On income of 1000, 600 withheld and 400 compensated give 157, and 500 compensated gives 156.
    // Withheld tax of 1000 gives 155 whatever the compensation.
    if (retido >= rendimento)
        AdicionaErro(retido > rendimento ? RetidoAcima : RetidoIgual);
    else
        AdicionaErro(compensado + retido > rendimento ? RetidoCompensacaoAcima : RetidoCompensacaoIgual);
}

void TZelmItemGridValida::ValidaValorRetido(int mes)
{
    const Dinheiro rendimento = Tributavel(*m_item, T::Rendimento, mes);
    const Dinheiro retido = Tributavel(*m_item, T::ImpostoRetido, mes);
    // Keeps an empty month from being reported as tax equal to income.
    if (retido == Dinheiro())
        return;
    if (retido > rendimento)
        AdicionaErro(RetidoListadoAcima);
    else if (retido == rendimento)
        AdicionaErro(RetidoListadoIgual);
}

void TZelmItemGridValida::ValidaRendimentoMaximo(int mes)
{
    // Exactly 100,000 still passes.
    if (Tributavel(*m_item, T::Rendimento, mes) > RendimentoMaximo)
        AdicionaErro(RendimentoAcimaMaximo);
}

// The dependants deduction must be a whole number of the legal amount per
// dependant; the amount is taken in whole cents, so the test is exact.
void TZelmItemGridValida::ValidaMultiploDependentes(Dinheiro dependentes, int mes)
{
    if (dependentes < Dinheiro::deCentavos(1))
        return;
    const QString &ano = m_item->Declaracao().GetAnoCalendario();
    for (const ValorDependente &linha : ValoresDependente) {
        if (ano == linha.ano && mes >= linha.primeiroMes && mes <= linha.ultimoMes) {
            // The amount comes in ten-thousandths, so dividing by 100 gives cents. In 2016, 379.18
            // becomes 37,918, twice 18,959, and passes; 380.00 leaves a remainder of 82 and gives
            // 153.
            const int64_t centavos = dependentes.decimilesimos() / 100;
            if (centavos % linha.centavos != 0)
                AdicionaErro(linha.mensagem);
            return;
        }
    }
}

void TZelmItemGridValida::ValidaDeducoesSubJudice(int mes)
{
    const Dinheiro rendimento = Suspenso(*m_item, T::Rendimento, mes);
    const Dinheiro depositoDeducoes =
        m_item->SubJudice().GetSerieDeposito().Mes(mes).GetValor() + Suspenso(*m_item, T::Deducao, mes);
    // Going above the income is reported even when the income is zero, but equality needs some
    // income, or every empty month would be flagged. On 1000, a deposit of 300 with 700 deducted
    // gives 159.
    if (depositoDeducoes > rendimento)
        AdicionaErro(DepositoDeducoesAcima);
    else if (rendimento != Dinheiro() && depositoDeducoes == rendimento)
        AdicionaErro(DepositoDeducoesIgual);
}

void TZelmItemGridValida::ValidaNaoRetidoSubJudice(int mes)
{
    const Dinheiro rendimento = Suspenso(*m_item, T::Rendimento, mes);
    const Dinheiro naoRetido = Suspenso(*m_item, T::ImpostoRetido, mes);
    const Dinheiro deposito = m_item->SubJudice().GetSerieDeposito().Mes(mes).GetValor();
    if ((naoRetido == Dinheiro() && deposito == Dinheiro()) || naoRetido + deposito < rendimento)
        return;
    // Each amount is measured alone first, and both may be reported: on income of 1000, 1200 not
    // withheld and 1000 deposited give 160 and 163. Their sum counts only when neither reaches the
    // income, so 600 and 400 give 165.
    if (naoRetido >= rendimento || deposito >= rendimento) {
        if (naoRetido >= rendimento)
            AdicionaErro(naoRetido > rendimento ? NaoRetidoAcima : NaoRetidoIgual);
        if (deposito >= rendimento)
            AdicionaErro(deposito > rendimento ? DepositoAcima : DepositoIgual);
    } else {
        AdicionaErro(naoRetido + deposito > rendimento ? NaoRetidoDepositoAcima : NaoRetidoDepositoIgual);
    }
}

void TZelmItemGridValida::ValidaTotalSubJudice(int mes)
{
    const Dinheiro naoRetido = Suspenso(*m_item, T::ImpostoRetido, mes);
    if (naoRetido == Dinheiro())
        return;
    const Dinheiro rendimento = Tributavel(*m_item, T::Rendimento, mes);
    // Sets the suspended tax against the ordinary income, together with everything already taken
    // from it. On 1000, 200 withheld, 300 deducted, 100 compensated and 400 not withheld reach the
    // income exactly and give 148.
    const Dinheiro total = Tributavel(*m_item, T::ImpostoRetido, mes) + Tributavel(*m_item, T::Deducao, mes) +
                           Compensado(*m_item, mes) + naoRetido;
    if (total >= rendimento)
        AdicionaErro(total > rendimento ? TotalImpostoAcima : TotalImpostoIgual);
}

void TZelmItemGridValida::ValidaMesIsentos(const TZelmItem &item, int mes)
{
    // PreparaRegras is not called here, so the rule flags keep their earlier values and new
    // findings join whatever is already queued.
    m_item = &item;
    const TRendimentosIsentos &isentos = item.Isentos();
    if (isentos.GetSerie(TRendimentosIsentos::VoluntarioCopa).Mes(mes).GetValor() > VoluntarioCopaMaximo)
        AdicionaErro(VoluntarioCopaAcima);

    const Dinheiro parcela65 = isentos.GetSerie(TRendimentosIsentos::Parcela65).Mes(mes).GetValor();
    const TZelm &declaracao = item.Declaracao();
    // An amount of 1,850.00 gives 230 in March 2015 but passes in April, where the higher limit
    // applies. Month 13 of 2015 also falls under the higher limit.
    if (declaracao.GetAnoCalendario() == u"2015" && mes <= 3 && parcela65 != Dinheiro()) {
        if (parcela65 > Parcela65MaximoInicio2015)
            AdicionaErro(Parcela65AcimaInicio2015);
    } else if (parcela65 > Parcela65Maximo) {
        AdicionaErro(Parcela65Acima);
    }

    // Independent of the limits above, so one amount can bring both 231 and 315.
    if (declaracao.GetContribuinte().GetTipo() == tniCnpj && Codigo0561DesdeMaio(item, mes) &&
        parcela65 > Dinheiro())
        AdicionaErro(Parcela65Codigo0561);
}
