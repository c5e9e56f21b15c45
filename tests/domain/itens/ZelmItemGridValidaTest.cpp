/*
 * Checks the month-by-month rules that TZelmItemGridValida applies to an item: taxable income,
 * compensation, suspended amounts and exempt amounts. A table of cases drives the main test, each
 * giving a code setup, a year, a month, amounts in cents and the message numbers expected. The
 * fixture turns a case into an item on a declaration, the query is called through a member
 * pointer, and the resulting numbers are drained in order. Further tests cover the list itself:
 * the income and suspended queries start it afresh, whereas the exempt one appends.
 */
#include "../ItemFalso.h"

#include "domain/itens/ZelmItem.h"
#include "domain/itens/ZelmItemGridValida.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// What the item's code admits, as the rule groups see it.
enum class Regras {
    ComDeducoes,    // every deduction kind, dependants included
    SoPensao,       // alimony alone: not a code with deductions
    SemDeducao,     // no deductions, not in the list
    Listado,        // no deductions, in the list of codes without deductions
    Suspensao,      // no deductions, suspended enforceability admitted
    Codigo0561,     // salaries: deductions, illness and 65+ exemptions
    ListadoSuspenso // in the list, with suspended enforceability
};

void PreparaCodigo(TCodigoRetencao &codigo, Regras regras)
{
    // Alimony (DeducaoPA) stays on for both values. With todas false the code has that flag alone,
    // which the rules treat as a code without deductions: its case of 1000.00 withheld from
    // 1000.00 expects 155, not 146.
    const auto deducoes = [&codigo](bool todas) {
        codigo.SetDeducao(todas);
        codigo.SetDeducaoPO(todas);
        codigo.SetDeducaoPP(todas);
        codigo.SetDeducaoDP(todas);
        codigo.SetDeducaoPA(true);
    };
    switch (regras) {
    case Regras::ComDeducoes:
        codigo.SetCodigo(q("0588"));
        deducoes(true);
        break;
    case Regras::SoPensao:
        codigo.SetCodigo(q("3533"));
        deducoes(false);
        break;
    case Regras::SemDeducao:
        // No flag is set here; SemDeducao differs from Listado by the code number alone, 1708
        // against 5952, because the list is searched by code.
        codigo.SetCodigo(q("1708"));
        break;
    case Regras::Listado:
        codigo.SetCodigo(q("5952"));
        break;
    case Regras::Suspensao:
        codigo.SetCodigo(q("1895"));
        // With SubJudice admitted, tax not withheld is added to the ordinary tax and compared with
        // the ordinary income, a check that the plain listed codes skip.
        codigo.SetSubJudice(true);
        break;
    case Regras::Codigo0561:
        codigo.SetCodigo(q("0561"));
        deducoes(true);
        codigo.SetIsentoMolestia(true);
        codigo.SetIsentoParcela65(true);
        break;
    case Regras::ListadoSuspenso:
        codigo.SetCodigo(q("5960"));
        codigo.SetSubJudice(true);
        break;
    }
}

using Consulta = void (TZelmItemGridValida::*)(const TZelmItem &, int);

// Amounts in cents; the rest of the month stays zero.
struct Caso
{
    // The table fills these fields by designated initializers, which C++ requires in declaration
    // order. Reordering the fields therefore breaks the cases, and a new field needs a default to
    // leave the existing cases unchanged.
    const char *nome;
    Consulta consulta;
    Regras regras;
    const char *ano = "2015";
    int mes = 1;
    // With illness set and no taxable income, deductions are compared with the illness-exempt
    // amount: 1500.00 against 1000.00 gives 145, followed by 144. With both incomes zero 144 comes
    // alone, and with taxable income present just the comparison remains, 1000.00 against 1000.00
    // giving 146.
    bool molestia = false;
    bool declaranteEmpresa = true;
    // The limit for a month is 100,000.00 inclusive: 10,000,000 cents passes and one cent more
    // gives 54.
    int64_t rendimento = 0;
    // For code 0561 an exempt amount is refused with 316 in May 2015 but accepted in April.
    int64_t isentoMolestia = 0;
    // Stored as the deduction total, which nothing here derives from its kinds. A case with
    // dependants must therefore include them in this amount too, as with 37'918 in both fields.
    int64_t deducoes = 0;
    // Must be a whole multiple of the amount per dependant in force that month. In May 2015,
    // 379.18 is two times 189.59 and passes, while 379.00 gives 152; in March 2015, 359.42 is two
    // times 179.71 and passes. The number depends on the period: 151 for February 2015, 153 for
    // the 13th of 2016, 149 for 2014, and in the 2013 case nothing is reported.
    int64_t dependentes = 0;
    // Against 1000.00 of income, a code without deductions gives 155 when the same amount is
    // withheld and 154 for one cent more; a code in the list gives 167 and 166 instead.
    int64_t retido = 0;
    // Both compensations join the withheld tax before the comparison. Without deductions, 400.00 +
    // 600.00 on 1000.00 gives 157 and 500.00 + 600.00 gives 156; 400.00 + 500.00 passes.
    int64_t compensacaoAtual = 0;
    int64_t compensacaoAnterior = 0;
    int64_t suspensoRendimento = 0;
    int64_t suspensoDeducoes = 0;
    int64_t suspensoDependentes = 0;
    int64_t naoRetido = 0;
    // For a listed code, the tax not withheld and the deposit are first compared one by one with
    // the suspended income: at 1000.00 and 1000.01 against 1000.00 they give 161 and 162, with no
    // message about their sum. When neither reaches it, the sum is compared: 300.00 + 700.00 gives
    // 165, 300.00 + 800.00 gives 164, and 300.00 + 600.00 passes.
    int64_t deposito = 0;
    // The limit and the message change with the month. In 2015, 1800.00 gives 230 in February and
    // passes in April, and 1787.77 passes in March; 1903.99 gives 231 in the 13th month of 2015
    // and in February 2016. For code 0561, a company gets 315 for 100.00 in May but not in April,
    // and a declarant with a CPF does not get it in May either.
    int64_t parcela65 = 0;
    // The limit is five times 788.00: 3940.00 passes and 3940.01 gives 309.
    int64_t voluntarioCopa = 0;
    // Compared as a whole, order included, so {145, 144} is not the same as {144, 145}. Empty
    // means that the query must report nothing.
    std::vector<uint16_t> esperado = {};
};

constexpr Consulta Rendimentos = &TZelmItemGridValida::ValidaMesRendimentos;
constexpr Consulta Compensacao = &TZelmItemGridValida::ValidaMesCompensacao;
constexpr Consulta Suspenso = &TZelmItemGridValida::ValidaMesSubJudice;
constexpr Consulta Isentos = &TZelmItemGridValida::ValidaMesIsentos;

constexpr int64_t Mil = 100'000;

// For codes with deductions, withheld tax plus deductions is set against the income: 1000.00 +
// 500.00 equals 1500.00 and gives 146, exceeds 1400.00 and gives 145. When that sum stays below
// the income, compensation is added: 1000.00 + 500.00 + 600.00 passes 2000.00 and gives 147, while
// 300.00 + 200.00 of compensation makes the two equal and gives 148. In the suspended block,
// deductions of 500.00 plus a deposit of 600.00 over 1000.00 give 158, and 400.00 + 600.00 gives
// 159.
const Caso Casos[] = {
    // Codes with deductions: withheld plus deductions against the income.
    {.nome = "retido e deducoes iguais ao rendimento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .rendimento = 1'500 * 100,
     .deducoes = 500 * 100,
     .retido = Mil,
     .esperado = {146}},
    {.nome = "retido e deducoes acima do rendimento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .rendimento = 1'400 * 100,
     .deducoes = 500 * 100,
     .retido = Mil,
     .esperado = {145}},
    {.nome = "retido e deducoes abaixo do rendimento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .rendimento = 2 * Mil,
     .deducoes = 500 * 100,
     .retido = Mil,
     .esperado = {}},
    {.nome = "compensacao leva acima do rendimento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .rendimento = 2 * Mil,
     .deducoes = 500 * 100,
     .retido = Mil,
     .compensacaoAtual = 600 * 100,
     .esperado = {147}},
    {.nome = "compensacoes igualam o rendimento",
     .consulta = Compensacao,
     .regras = Regras::ComDeducoes,
     .rendimento = 2 * Mil,
     .deducoes = 500 * 100,
     .retido = Mil,
     .compensacaoAtual = 300 * 100,
     .compensacaoAnterior = 200 * 100,
     .esperado = {148}},
    {.nome = "sem retido nem deducoes nada a dizer", .consulta = Rendimentos, .regras = Regras::ComDeducoes},
    {.nome = "molestia: deducoes acima do isento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .mes = 5,
     .molestia = true,
     .isentoMolestia = Mil,
     .deducoes = 1'500 * 100,
     .dependentes = 18'959,
     .esperado = {145, 144}},
    {.nome = "molestia sem rendimento nem isento",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .molestia = true,
     .deducoes = 100 * 100,
     .esperado = {144}},
    {.nome = "molestia com rendimento: so a comparacao",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .molestia = true,
     .rendimento = Mil,
     .deducoes = Mil,
     .esperado = {146}},
    {.nome = "pensao sozinha nao faz codigo com deducoes",
     .consulta = Rendimentos,
     .regras = Regras::SoPensao,
     .rendimento = Mil,
     .retido = Mil,
     .esperado = {155}},

    // The dependants deduction, a whole number of the amount per dependant.
    {.nome = "dois dependentes em maio de 2015",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .mes = 5,
     .rendimento = 10 * Mil,
     .deducoes = 37'918,
     .dependentes = 37'918},
    {.nome = "dependentes quebrados em maio de 2015",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .mes = 5,
     .rendimento = 10 * Mil,
     .deducoes = 37'900,
     .dependentes = 37'900,
     .esperado = {152}},
    {.nome = "dependentes quebrados em fevereiro de 2015",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .mes = 2,
     .rendimento = 10 * Mil,
     .deducoes = 37'900,
     .dependentes = 37'900,
     .esperado = {151}},
    {.nome = "dois dependentes pelo valor antigo em marco de 2015",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .mes = 3,
     .rendimento = 10 * Mil,
     .deducoes = 35'942,
     .dependentes = 35'942},
    {.nome = "dependentes quebrados no 13o de 2016",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .ano = "2016",
     .mes = 13,
     .rendimento = 10 * Mil,
     .deducoes = 37'900,
     .dependentes = 37'900,
     .esperado = {153}},
    {.nome = "dependentes quebrados em 2014",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .ano = "2014",
     .mes = 7,
     .rendimento = 10 * Mil,
     .deducoes = 37'900,
     .dependentes = 37'900,
     .esperado = {149}},
    {.nome = "2013 sem regra de dependentes",
     .consulta = Rendimentos,
     .regras = Regras::ComDeducoes,
     .ano = "2013",
     .mes = 7,
     .rendimento = 10 * Mil,
     .deducoes = 37'900,
     .dependentes = 37'900},

    // Salaries: illness-exempt income from May.
    {.nome = "0561 isento de molestia em maio",
     .consulta = Rendimentos,
     .regras = Regras::Codigo0561,
     .mes = 5,
     .rendimento = Mil,
     .isentoMolestia = Mil,
     .esperado = {316}},
    {.nome = "0561 isento de molestia em abril",
     .consulta = Rendimentos,
     .regras = Regras::Codigo0561,
     .mes = 4,
     .rendimento = Mil,
     .isentoMolestia = Mil},

    // No deductions, unlisted code.
    {.nome = "retido acima do rendimento",
     .consulta = Rendimentos,
     .regras = Regras::SemDeducao,
     .rendimento = Mil,
     .retido = Mil + 1,
     .esperado = {154}},
    {.nome = "retido igual ao rendimento",
     .consulta = Compensacao,
     .regras = Regras::SemDeducao,
     .rendimento = Mil,
     .retido = Mil,
     .esperado = {155}},
    {.nome = "retido e compensacao acima",
     .consulta = Rendimentos,
     .regras = Regras::SemDeducao,
     .rendimento = Mil,
     .retido = 500 * 100,
     .compensacaoAnterior = 600 * 100,
     .esperado = {156}},
    {.nome = "retido e compensacao iguais",
     .consulta = Rendimentos,
     .regras = Regras::SemDeducao,
     .rendimento = Mil,
     .retido = 400 * 100,
     .compensacaoAtual = 600 * 100,
     .esperado = {157}},
    {.nome = "retido e compensacao abaixo",
     .consulta = Rendimentos,
     .regras = Regras::SemDeducao,
     .rendimento = Mil,
     .retido = 400 * 100,
     .compensacaoAtual = 500 * 100},

    // Listed code.
    {.nome = "listado com retido igual",
     .consulta = Rendimentos,
     .regras = Regras::Listado,
     .rendimento = Mil,
     .retido = Mil,
     .esperado = {167}},
    {.nome = "listado com retido acima",
     .consulta = Rendimentos,
     .regras = Regras::Listado,
     .rendimento = Mil,
     .retido = Mil + 1,
     .esperado = {166}},
    {.nome = "listado nada diz da compensacao",
     .consulta = Compensacao,
     .regras = Regras::Listado,
     .rendimento = Mil,
     .retido = Mil},

    // Income limit, for any code.
    {.nome = "rendimento acima de cem mil",
     .consulta = Rendimentos,
     .regras = Regras::Listado,
     .rendimento = 100 * Mil + 1,
     .esperado = {54}},
    {.nome = "rendimento de cem mil",
     .consulta = Rendimentos,
     .regras = Regras::SemDeducao,
     .rendimento = 100 * Mil},

    // Suspended block.
    {.nome = "deposito e deducoes acima",
     .consulta = Suspenso,
     .regras = Regras::ComDeducoes,
     .suspensoRendimento = Mil,
     .suspensoDeducoes = 500 * 100,
     .deposito = 600 * 100,
     .esperado = {158}},
    {.nome = "deposito e deducoes iguais",
     .consulta = Suspenso,
     .regras = Regras::ComDeducoes,
     .suspensoRendimento = Mil,
     .suspensoDeducoes = 400 * 100,
     .deposito = 600 * 100,
     .esperado = {159}},
    {.nome = "suspenso vazio", .consulta = Suspenso, .regras = Regras::ComDeducoes},
    {.nome = "dependentes suspensos quebrados",
     .consulta = Suspenso,
     .regras = Regras::ComDeducoes,
     .mes = 5,
     .suspensoRendimento = 10 * Mil,
     .suspensoDeducoes = 37'900,
     .suspensoDependentes = 37'900,
     .esperado = {152}},
    {.nome = "listado: deposito igual ao rendimento",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .deposito = Mil,
     .esperado = {163}},
    {.nome = "listado: nao retido acima",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .naoRetido = Mil + 1,
     .esperado = {160}},
    {.nome = "listado: os dois alcancam o rendimento",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .naoRetido = Mil,
     .deposito = Mil + 1,
     .esperado = {161, 162}},
    {.nome = "listado: a soma iguala",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .naoRetido = 300 * 100,
     .deposito = 700 * 100,
     .esperado = {165}},
    {.nome = "listado: a soma passa",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .naoRetido = 300 * 100,
     .deposito = 800 * 100,
     .esperado = {164}},
    {.nome = "listado: a soma nao chega",
     .consulta = Suspenso,
     .regras = Regras::Listado,
     .suspensoRendimento = Mil,
     .naoRetido = 300 * 100,
     .deposito = 600 * 100},
    {.nome = "suspensao: total com nao retido igual",
     .consulta = Suspenso,
     .regras = Regras::Suspensao,
     .rendimento = Mil,
     .retido = 900 * 100,
     .naoRetido = 100 * 100,
     .esperado = {148}},
    {.nome = "suspensao: total com nao retido acima",
     .consulta = Suspenso,
     .regras = Regras::Suspensao,
     .rendimento = Mil,
     .retido = 900 * 100,
     .compensacaoAtual = 1,
     .naoRetido = 100 * 100,
     .esperado = {147}},
    {.nome = "suspensao: sem nao retido nada",
     .consulta = Suspenso,
     .regras = Regras::Suspensao,
     .rendimento = Mil,
     .retido = 2 * Mil},
    {.nome = "listado e suspenso: as duas regras",
     .consulta = Suspenso,
     .regras = Regras::ListadoSuspenso,
     .rendimento = 100 * 100,
     .suspensoRendimento = Mil,
     .naoRetido = Mil,
     .esperado = {161, 147}},

    // Exempt rows.
    {.nome = "voluntario da copa acima de cinco salarios",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .voluntarioCopa = 394'001,
     .esperado = {309}},
    {.nome = "voluntario da copa no limite",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .voluntarioCopa = 394'000},
    {.nome = "65 anos em fevereiro de 2015",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .mes = 2,
     .parcela65 = 180'000,
     .esperado = {230}},
    {.nome = "65 anos no limite de marco de 2015",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .mes = 3,
     .parcela65 = 178'777},
    {.nome = "65 anos em abril de 2015",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .mes = 4,
     .parcela65 = 180'000},
    {.nome = "65 anos acima em 2016",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .ano = "2016",
     .mes = 2,
     .parcela65 = 190'399,
     .esperado = {231}},
    {.nome = "65 anos no 13o de 2015",
     .consulta = Isentos,
     .regras = Regras::SemDeducao,
     .mes = 13,
     .parcela65 = 190'399,
     .esperado = {231}},
    {.nome = "65 anos no 0561 de empresa em maio",
     .consulta = Isentos,
     .regras = Regras::Codigo0561,
     .mes = 5,
     .parcela65 = 100 * 100,
     .esperado = {315}},
    {.nome = "65 anos no 0561 de pessoa fisica em maio",
     .consulta = Isentos,
     .regras = Regras::Codigo0561,
     .mes = 5,
     .declaranteEmpresa = false,
     .parcela65 = 100 * 100},
    {.nome = "65 anos no 0561 de empresa em abril",
     .consulta = Isentos,
     .regras = Regras::Codigo0561,
     .mes = 4,
     .parcela65 = 100 * 100},
};

class GridValidaTeste : public ::testing::Test
{
protected:
    // The factory goes in before the declaration exists, so that any collections it asks for come
    // from the in-memory codes.
    void SetUp() override
    {
        InstalaFabricaColecoes([this](TZelm &) { return std::make_unique<TColecoesFalsas>(codigos); });
        declaracao = std::make_unique<TZelm>();
    }

    // Reverse of SetUp: the declaration goes while its factory is still installed, and then the
    // factory is emptied, since its lambda holds a pointer to a fixture that is about to be
    // destroyed.
    void TearDown() override
    {
        declaracao.reset();
        InstalaFabricaColecoes({});
    }

    // Builds the item of one case with the declarant itself as the source. The declaration is
    // shared by all the cases of a test, so year and NI are written each time, defaults included,
    // or the previous case would leak into this one. Amounts go to caso.mes alone, leaving the
    // other months at zero.
    std::unique_ptr<TZelmItem> Item(const Caso &caso)
    {
        declaracao->SetAnoCalendario(q(caso.ano));
        declaracao->GetContribuinte().SetNi(caso.declaranteEmpresa ? CnpjTeste("112223330001")
                                                                   : CpfTeste("529982247"));
        auto item = std::make_unique<TZelmItem>(*declaracao, *declaracao);
        PreparaCodigo(item->CodigoRetencao(), caso.regras);
        item->InMolestia().SetTexto(caso.molestia ? q("S") : q("N"));
        const auto poe = [](TMonetario &alvo, int64_t centavos) {
            alvo.SetValor(Dinheiro::deCentavos(centavos));
        };
        const int m = caso.mes;
        TRendimentosTributaveis &tributaveis = item->Tributaveis();
        poe(tributaveis.GetRendimento(m), caso.rendimento);
        poe(tributaveis.GetMolestia(m), caso.isentoMolestia);
        poe(tributaveis.GetDeducao(m), caso.deducoes);
        poe(tributaveis.GetDeducaoDP(m), caso.dependentes);
        poe(tributaveis.GetImpostoRetido(m), caso.retido);
        poe(item->Compensacao().GetAnoAtual(m), caso.compensacaoAtual);
        poe(item->Compensacao().GetAnoAnterior(m), caso.compensacaoAnterior);
        TSubJudice &suspenso = item->SubJudice();
        poe(suspenso.GetRendimento(m), caso.suspensoRendimento);
        poe(suspenso.GetDeducao(m), caso.suspensoDeducoes);
        poe(suspenso.GetDeducaoDP(m), caso.suspensoDependentes);
        poe(suspenso.GetImpostoRetido(m), caso.naoRetido);
        poe(suspenso.GetDepositoJudicial(m), caso.deposito);
        poe(item->Isentos().GetParcela65(m), caso.parcela65);
        poe(item->Isentos().GetVoluntarioCopa(m), caso.voluntarioCopa);
        return item;
    }

    // Empties the list from the front, so the result keeps the order in which the rules added
    // their numbers and a second call returns nothing.
    static std::vector<uint16_t> Drena(TZelmItemGridValida &valida)
    {
        std::vector<uint16_t> numeros;
        while (valida.TemErros())
            numeros.push_back(valida.RetiraErro());
        return numeros;
    }

    // Declared before declaracao and so destroyed after it: the collections built by the factory
    // are given this table.
    TCodigosFalsos codigos;
    std::unique_ptr<TZelm> declaracao;
};

TEST_F(GridValidaTeste, RegrasDoMesPorCodigoAnoEDeclarante)
{
    for (const Caso &caso : Casos) {
        SCOPED_TRACE(caso.nome);
        const auto item = Item(caso);
        TZelmItemGridValida valida;
        (valida.*caso.consulta)(*item, caso.mes);
        EXPECT_EQ(Drena(valida), caso.esperado);
    }
}

TEST_F(GridValidaTeste, OsOutrosMesesNaoContam)
{
    const Caso caso{.nome = "",
                    .consulta = Rendimentos,
                    .regras = Regras::Listado,
                    .mes = 6,
                    .rendimento = Mil,
                    .retido = Mil};
    const auto item = Item(caso);
    TZelmItemGridValida valida;
    // One validator goes through the months, so the count returning to 0 in month 7 also shows
    // that a call drops what the month before left.
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        valida.ValidaMesRendimentos(*item, mes);
        EXPECT_EQ(valida.Quantidade(), mes == 6 ? 1 : 0) << mes;
    }
}

TEST_F(GridValidaTeste, CadaConsultaEsvaziaALista)
{
    const Caso caso{.nome = "",
                    .consulta = Rendimentos,
                    .regras = Regras::Listado,
                    .rendimento = Mil,
                    .retido = Mil + 1,
                    .suspensoRendimento = Mil,
                    .deposito = Mil,
                    .parcela65 = 190'399};
    const auto item = Item(caso);
    TZelmItemGridValida valida;
    valida.ValidaMesRendimentos(*item, 1);
    valida.ValidaMesSubJudice(*item, 1);
    // The 166 from the income query is gone, and the deposit equal to the suspended income leaves
    // 163 alone.
    EXPECT_EQ(Drena(valida), std::vector<uint16_t>{163});

    // The exempt rules add to what the list still holds.
    valida.ValidaMesRendimentos(*item, 1);
    valida.ValidaMesIsentos(*item, 1);
    EXPECT_EQ(Drena(valida), (std::vector<uint16_t>{166, 230}));
}

// Only the exact code is in the list: its ends, and codes that merely
// begin or end like one, take the rule of the codes outside it.
TEST_F(GridValidaTeste, ListadoPeloCodigoExato)
{
    // One cent too much withheld tells the two rule groups apart by number: 166 inside the list,
    // 154 outside.
    const Caso caso{
        .nome = "", .consulta = Rendimentos, .regras = Regras::Listado, .rendimento = Mil, .retido = Mil + 1};
    const struct
    {
        const char *codigo;
        uint16_t esperado;
    } porCodigo[] = {{"3746", 166}, {"9060", 166},  {"6175", 166},  {"3745", 154}, {"9061", 154},
                     {"906", 154},  {"90600", 154}, {" 9060", 154}, {"", 154}};
    for (const auto &linha : porCodigo) {
        SCOPED_TRACE(linha.codigo);
        const auto item = Item(caso);
        // Replaces the code that PreparaCodigo gave; the flags are left as they were, so the code
        // alone decides.
        item->CodigoRetencao().SetCodigo(q(linha.codigo));
        TZelmItemGridValida valida;
        valida.ValidaMesRendimentos(*item, caso.mes);
        EXPECT_EQ(Drena(valida), std::vector<uint16_t>{linha.esperado});
    }
}

TEST_F(GridValidaTeste, ListaDeNumeros)
{
    TZelmItemGridValida valida;
    EXPECT_FALSE(valida.TemErros());
    // Zero stands for no error: taking from an empty list returns it, and adding it is ignored, so
    // a 0 from RetiraErro cannot be confused with a stored number.
    EXPECT_EQ(valida.RetiraErro(), 0);
    valida.AdicionaErro(0);
    EXPECT_EQ(valida.Quantidade(), 0);
    valida.AdicionaErro(54);
    valida.AdicionaErro(309);
    EXPECT_EQ(valida.Quantidade(), 2);
    EXPECT_EQ(valida.RetiraErro(), 54);
    EXPECT_EQ(valida.Quantidade(), 1);
    valida.Limpa();
    EXPECT_FALSE(valida.TemErros());
}

} // namespace
