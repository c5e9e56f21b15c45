/*
 * Checks the findings that an item's month verification adds to an error list, with a table of
 * cases run through one loop. Each case alters a declaration and a fresh item, the item is
 * verified, and its findings are turned into text and compared, order included, with the expected
 * lines. The cases of the loop share one declaration, which is put back to its starting state
 * before each case. Separate tests cover the origin stored in a finding, the behaviour past the
 * warning limit, and the full verification walk that ends with these checks.
 */
#include "../ItemFalso.h"

#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

void Poe(TMonetario &alvo, int64_t centavos)
{
    // Amounts are whole centavos, so tests one centavo either side of a limit are exact.
    alvo.SetValor(Dinheiro::deCentavos(centavos));
}

// One thousand reais in centavos: 10 * Mil is 10,000.00, while a literal such as 10 * 100 is
// 10.00.
constexpr int64_t Mil = 100'000;

// The texts hold 12 and 9 digits, two short of a full CNPJ or CPF.
const QString Declarante = CnpjTeste("112223330001");
const QString Empresa = CnpjTeste("445556660001");
const QString Pessoa = CpfTeste("529982247");

// Each finding as "number kind field [arguments]", kind E (error) or A
// (warning); "{ni}" in an expected line stands for the beneficiary's number.
std::vector<std::string> Achados(const TErros &lista)
{
    std::vector<std::string> achados;
    // List order is kept, so an expected list must name the findings in the order the verification
    // adds them.
    for (qsizetype i = 0; i < lista.Count(); ++i) {
        const TErro &erro = lista.GetItem(i);
        // Each arg call fills the lowest marker still in the text, so the calls must follow the
        // order code, kind, field, arguments.
        achados.push_back(QStringLiteral("%1 %2 %3 [%4]")
                              .arg(erro.Codigo())
                              .arg(erro.TipoErro() == TErro::Erro ? QStringLiteral("E") : QStringLiteral("A"))
                              .arg(erro.Objeto())
                              .arg(erro.Argumentos())
                              .toStdString());
    }
    return achados;
}

struct Caso
{
    // Shown by SCOPED_TRACE when a comparison fails, which is how a failing row is found.
    const char *nome;
    // Receives the declaration as well as the item, because some findings depend on who declares
    // and on its nature.
    std::function<void(TZelm &, TZelmItem &)> prepara;
    // An empty list is a real expectation: the item must give no finding at all.
    std::vector<const char *> esperado;
};

// What a code admits, set straight on the item.
void ComDeducoes(TZelmItem &item, const char *codigo)
{
    TCodigoRetencao &atributos = item.CodigoRetencao();
    atributos.SetCodigo(q(codigo));
    // Only the deduction flags are set; suspension and the 13th stay as the new item has them, so
    // findings about those can still appear.
    atributos.SetDeducao(true);
    atributos.SetDeducaoPO(true);
    atributos.SetDeducaoPP(true);
    atributos.SetDeducaoDP(true);
    atributos.SetDeducaoPA(true);
}

void Codigo(TZelmItem &item, const char *codigo)
{
    // Sets the code and no flag; a case that needs something admitted sets that flag itself.
    item.CodigoRetencao().SetCodigo(q(codigo));
}

void Renda(TZelmItem &item, int mes, int64_t rendimento, int64_t retido = 0)
{
    // Both cells are written on every call, so leaving out the last argument stores zero tax
    // withheld for that month.
    Poe(item.Tributaveis().GetRendimento(mes), rendimento);
    Poe(item.Tributaveis().GetImpostoRetido(mes), retido);
}

const Caso Casos[] = {
    // Codes extinguished in earlier years.
    {"8045 pago a pessoa fisica em marco",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "8045");
         Renda(item, 3, Mil);
     },
     {"117 E 25 [8045;8045 {ni} Mar]"}},
    {"8045 pago a empresa",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "8045");
         // Same code and amount as the case before; a company as beneficiary is enough to drop
         // finding 117.
         item.Beneficiario().SetNi(Empresa);
         Renda(item, 3, Mil);
     },
     {}},
    {"6799 com suspensao e compensacao",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "6799");
         // Suspension and compensation sit in different months so that each 118 can be told apart
         // by month and field. The code admits neither, which adds 62 and 63 once for the item,
         // after the month findings.
         Poe(item.SubJudice().GetDepositoJudicial(2), Mil);
         Poe(item.Compensacao().GetAnoAnterior(4), Mil);
     },
     {"118 E 27 [6799;6799 Exigibilidade Suspensa {ni} Fev]", "118 E 26 [6799;6799 Compensação {ni} Abr]",
      "155 A 25 [6799 {ni} Abr]", "62 E 25 [6799 {ni}]", "63 E 25 [6799 {ni}]"}},

    // Serious illness and the report date.
    {"laudo sem data, isento em marco e abril",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.CodigoRetencao().SetIsentoMolestia(true);
         item.InMolestia().SetTexto(q("S"));
         // Two exempt months give a single 229. Its month argument is empty, hence the space
         // before the closing bracket in the expected line.
         Poe(item.Tributaveis().GetMolestia(3), Mil);
         Poe(item.Tributaveis().GetMolestia(4), Mil);
     },
     {"229 A 25 [1708 {ni} ]"}},
    {"laudo de junho, isento em maio e junho",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.CodigoRetencao().SetIsentoMolestia(true);
         item.InMolestia().SetTexto(q("S"));
         // The comparison is by month: with a report of 15 June, May is an error, while June
         // itself is accepted although the month began before the report.
         item.DataLaudo().SetTexto(q("15/06/2015"));
         Poe(item.Tributaveis().GetMolestia(5), Mil);
         Poe(item.Tributaveis().GetMolestia(6), Mil);
     },
     {"227 E 25 [1708 {ni} Mai]"}},
    {"isento de molestia sem a indicacao",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.CodigoRetencao().SetIsentoMolestia(true);
         Poe(item.Tributaveis().GetMolestia(5), Mil);
     },
     {}},

    // Month-cell rules become warnings with the field of their block.
    {"65 anos em fevereiro de 2015",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.CodigoRetencao().SetIsentoParcela65(true);
         Poe(item.Isentos().GetParcela65(2), 180'000);
     },
     {"230 A 50 [1708 {ni} Fev]"}},
    {"65 anos sem isento admitido pelo codigo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         // The same 1,800.00 as the case before, but without the code's flag the amount is not
         // checked against the limit.
         Poe(item.Isentos().GetParcela65(2), 180'000);
     },
     {}},
    {"retido igual ao rendimento num fundo; deposito num processo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "5952");
         item.CodigoRetencao().SetSubJudice(true);
         // With source type 1 the findings carry other field numbers: 41 and 43 here, where cases
         // on the declarant's own sheet expect 25.
         item.SetTipoFonte(q("1"));
         item.SetItemProcesso(1);
         // Withheld tax equal to the income, 1,000.00 each, is already enough for 167; in August a
         // deposit equal to the suspended income gives 163.
         Renda(item, 7, Mil, Mil);
         Poe(item.SubJudice().GetRendimento(8), Mil);
         Poe(item.SubJudice().GetDepositoJudicial(8), Mil);
     },
     {"167 A 41 [5952 {ni} Jul]", "163 A 43 [5952 {ni} Ago]"}},

    // Deductions and size limits by the beneficiary's kind.
    {"deducao de pessoa fisica sem deducao no codigo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         Renda(item, 1, 10 * Mil);
         // A deduction of 100.00 is reported once per block, and the suspended block adds its name
         // to the arguments. 62 follows because suspension is not admitted either.
         Poe(item.Tributaveis().GetDeducao(1), 100 * 100);
         Poe(item.SubJudice().GetRendimento(2), 10 * Mil);
         Poe(item.SubJudice().GetDeducao(2), 100 * 100);
     },
     {"60 E 25 [1708 {ni} Jan]", "60 E 25 [1708 Exigibilidade Suspensa {ni} Fev]", "62 E 25 [1708 {ni}]"}},
    {"so o total de deducoes nao basta no suspenso",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         // This flag alone clears the deduction in the taxable block but not in the suspended one.
         // Admitting suspension as well keeps 62 out of the result.
         item.CodigoRetencao().SetDeducao(true);
         item.CodigoRetencao().SetSubJudice(true);
         Renda(item, 1, 10 * Mil);
         Poe(item.Tributaveis().GetDeducao(1), 100 * 100);
         Poe(item.SubJudice().GetRendimento(1), 10 * Mil);
         Poe(item.SubJudice().GetDeducao(1), 100 * 100);
     },
     {"60 E 25 [1708 Exigibilidade Suspensa {ni} Jan]"}},
    {"deducao de empresa num fundo, mesmo admitida",
     [](TZelm &, TZelmItem &item) {
         // Every deduction flag is on, yet 60 still comes: for a company as beneficiary the flags
         // do not help.
         ComDeducoes(item, "0588");
         item.Beneficiario().SetNi(Empresa);
         item.SetTipoFonte(q("1"));
         Renda(item, 1, 10 * Mil);
         Poe(item.Tributaveis().GetDeducao(1), 100 * 100);
     },
     {"60 E 33 [0588 {ni} Jan]"}},
    {"imposto do mes acima de vinte mil para pessoa fisica",
     [](TZelm &, TZelmItem &item) {
         ComDeducoes(item, "0588");
         // January has tax and deduction at 20,000.01 and gets one warning for each; February has
         // both at exactly 20,000.00 and gets none, so the limit itself is allowed.
         Renda(item, 1, 100 * Mil, 20 * Mil + 1);
         Poe(item.Tributaveis().GetDeducao(1), 20 * Mil + 1);
         Renda(item, 2, 100 * Mil, 20 * Mil);
         Poe(item.Tributaveis().GetDeducao(2), 20 * Mil);
     },
     {"56 A 25 [0588 {ni} Jan]", "55 A 25 [0588 {ni} Jan]"}},
    {"retido acima de cem mil para empresa",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.Beneficiario().SetNi(Empresa);
         // One centavo breaks two monthly rules at once: 100,000.01 is above the income of
         // 100,000.00 and above the company limit. The yearly total is then above the income too,
         // which gives 319.
         Renda(item, 1, 100 * Mil, 100 * Mil + 1);
     },
     {"154 A 25 [1708 {ni} Jan]", "58 A 25 [1708 {ni} Jan]", "319 E 25 [1708 {ni}]"}},
    {"empresa a empresa, retido anual acima do rendimento no 6800",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "6800");
         item.Beneficiario().SetNi(Empresa);
         // Over the year 1,010.00 is withheld from 1,000.00 of income. Under this code 319 is a
         // warning, where the 1708 case before expects an error.
         Renda(item, 1, Mil, 10 * 100);
         Renda(item, 2, 0, Mil);
     },
     {"154 A 25 [6800 {ni} Fev]", "319 A 25 [6800 {ni}]"}},

    // The progressive table, for persons paid by a declarant of nature 2.
    {"retido acima da tabela",
     [](TZelm &declaracao, TZelmItem &item) {
         // The next case has the same amounts under nature 8 and expects nothing, so the table is
         // applied because of this line.
         declaracao.SetCodigoNaturezaTolerante(2);
         ComDeducoes(item, "0561");
         Renda(item, 1, Mil, 10 * 100);
     },
     {"288 A 25 [0561 {ni}]"}},
    {"retido acima da tabela fora da natureza 2",
     [](TZelm &, TZelmItem &item) {
         ComDeducoes(item, "0561");
         Renda(item, 1, Mil, 10 * 100);
     },
     {}},

    // The item as a whole.
    {"suspensao e compensacao de empresa",
     [](TZelm &declaracao, TZelmItem &item) {
         declaracao.GetContribuinte().SetNi(Pessoa);
         Codigo(item, "1889");
         // With suspension admitted but a company as beneficiary, 64 and 65 take the place of 62
         // and 63. The 13th is reported last, after the findings on the whole item.
         item.CodigoRetencao().SetSubJudice(true);
         item.Beneficiario().SetNi(Empresa);
         Poe(item.SubJudice().GetDepositoJudicial(TSerieMensal::DecimoTerceiro), Mil);
         Poe(item.Compensacao().GetAnoAtual(5), Mil);
     },
     {"155 A 25 [1889 {ni} Mai]", "64 E 25 [1889 {ni}]", "65 E 25 [1889 {ni}]",
      "61 E 25 [1889 Exigibilidade Suspensa {ni} 13º]"}},
    {"suspensao admitida para pessoa fisica",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1889");
         item.CodigoRetencao().SetSubJudice(true);
         Renda(item, 5, Mil);
         Poe(item.SubJudice().GetRendimento(5), Mil);
         Poe(item.Compensacao().GetAnoAtual(5), 10 * 100);
     },
     {}},
    {"13o sem admissao pelo codigo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         Renda(item, TSerieMensal::DecimoTerceiro, Mil);
         // The 13th is refused block by block, so income and compensation each give their own 61.
         Poe(item.Compensacao().GetAnoAnterior(TSerieMensal::DecimoTerceiro), 10 * 100);
     },
     {"63 E 25 [1708 {ni}]", "61 E 25 [1708 {ni} 13º]", "61 E 25 [1708 Compensação {ni} 13º]"}},
    {"13o admitido, pago a pessoa fisica",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.CodigoRetencao().SetDecimoTerceiro(true);
         Renda(item, TSerieMensal::DecimoTerceiro, Mil);
     },
     {}},
    {"13o admitido, pago a empresa",
     [](TZelm &declaracao, TZelmItem &item) {
         declaracao.GetContribuinte().SetNi(Pessoa);
         Codigo(item, "1708");
         item.CodigoRetencao().SetDecimoTerceiro(true);
         // The flag that was enough for a person in the case before does not admit a 13th paid to
         // a company.
         item.Beneficiario().SetNi(Empresa);
         Renda(item, TSerieMensal::DecimoTerceiro, Mil);
     },
     {"61 E 25 [1708 {ni} 13º]"}},
    {"nada informado", [](TZelm &, TZelmItem &item) { Codigo(item, "1708"); }, {"59 E 25 [1708 {ni}]"}},
    {"so lucros anuais",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         // A yearly amount with no month filled in still counts as something informed, so 59 does
         // not appear.
         Poe(item.Isentos().AnualLucros(), Mil);
     },
     {}},
    {"5706 com retido anual de dez reais",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "5706");
         // The rule looks at the year's total: 5.00 + 5.00 = 10.00 is flagged, while 5.00 + 5.01 =
         // 10.01 in the next case is not.
         Renda(item, 1, Mil, 500);
         Renda(item, 2, Mil, 500);
     },
     {"136 A 25 [{ni}]"}},
    {"5706 com retido anual de dez reais e um centavo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "5706");
         Renda(item, 1, Mil, 500);
         Renda(item, 2, Mil, 501);
     },
     {}},

    // Other exempt income and its description.
    {"outros isentos com barra vertical, na parte do declarante",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         // The code shown in findings 238 and 239 is the beneficiary's, not the item's; the last
         // case leaves it unset and expects a blank in its place.
         item.Beneficiario().SetCodigoRetencao(q("1708"));
         Poe(item.Isentos().AnualOutros(), Mil);
         item.Isentos().DescricaoOutros().SetTexto(q("AJUDA|CUSTO"));
     },
     {"238 E 52 [: 1708 {ni}]"}},
    {"outros isentos com barra vertical, num fundo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.SetTipoFonte(q("1"));
         item.Beneficiario().SetCodigoRetencao(q("1708"));
         Poe(item.Isentos().AnualOutros(), Mil);
         item.Isentos().DescricaoOutros().SetTexto(q("AJUDA|CUSTO"));
     },
     {"238 E 60 [: 1708 {ni}]"}},
    {"descricao sem valor, na parte do declarante",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         Renda(item, 1, Mil);
         item.Beneficiario().SetCodigoRetencao(q("1708"));
         item.Isentos().DescricaoOutros().SetTexto(q("AJUDA DE CUSTO"));
     },
     {"239 E 51 [: 1708 {ni}]"}},
    {"descricao sem valor, num fundo",
     [](TZelm &, TZelmItem &item) {
         Codigo(item, "1708");
         item.SetTipoFonte(q("1"));
         Renda(item, 1, Mil);
         item.Isentos().DescricaoOutros().SetTexto(q("  AJUDA  "));
     },
     {"239 E 59 [:  {ni}]"}},
};

// A 2015 declaration of a company of nature 8; the item is on the
// declarant's own sheet, paid to a person, under a code that admits nothing.
class VerificaMesesTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the declaration is created. The factory keeps a pointer to this
        // fixture, so it must not stay installed after the test.
        InstalaFabricaColecoes([this](TZelm &) { return std::make_unique<TColecoesFalsas>(codigos); });
        declaracao = std::make_unique<TZelm>();
        declaracao->GetContribuinte().SetNi(Declarante);
        declaracao->SetCodigoNaturezaTolerante(8);
    }

    void TearDown() override
    {
        // The declaration goes first, while the factory and the code table it was set up with
        // still exist.
        declaracao.reset();
        InstalaFabricaColecoes({});
    }

    std::unique_ptr<TZelmItem> NovoItem()
    {
        // A new item for each call, so no amount or flag passes from one case to the next.
        auto item = std::make_unique<TZelmItem>(*declaracao, *declaracao);
        item->SetChave(q("31"));
        item->Beneficiario().SetNi(Pessoa);
        item->Beneficiario().Nome().SetTextoTolerante(q("BENEFICIARIO DE TESTE"));
        return item;
    }

    static std::vector<std::string> Esperados(const std::vector<const char *> &linhas, const TZelmItem &item)
    {
        std::vector<std::string> esperados;
        // The number is read from the item after the case has prepared it, so a case that changes
        // the beneficiary still gets matching lines.
        for (const char *linha : linhas)
            esperados.push_back(
                q(linha).replace(QStringLiteral("{ni}"), item.Beneficiario().GetNiFormatado()).toStdString());
        return esperados;
    }

    // Declared before the declaration and therefore destroyed after it.
    TCodigosFalsos codigos;
    std::unique_ptr<TZelm> declaracao;
};

TEST_F(VerificaMesesTeste, AchadosPorMesEPorItem)
{
    for (const Caso &caso : Casos) {
        SCOPED_TRACE(caso.nome);
        // Cases change the declarant's number and nature on the shared declaration, so both are
        // restored here. A case that changes anything else on it must have that restored here too,
        // or it reaches the cases after it.
        declaracao->GetContribuinte().SetNi(Declarante);
        declaracao->SetCodigoNaturezaTolerante(8);
        const auto item = NovoItem();
        caso.prepara(*declaracao, *item);
        TErros lista;
        item->VerificaMeses(&lista);
        // EXPECT rather than ASSERT, so one failing case does not hide the rest of the table.
        EXPECT_EQ(Achados(lista), Esperados(caso.esperado, *item));
    }
}

TEST_F(VerificaMesesTeste, AchadosLevamFonteEItem)
{
    declaracao->SetChaveFonte(q("4"));
    const auto item = NovoItem();
    item->CodigoRetencao().SetCodigo(q("1708"));
    TErros lista;
    // Nothing is filled in, so the one finding is 59, as in the table.
    item->VerificaMeses(&lista);
    // Must stop the test on failure, since the lines below read element 0.
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.GetItem(0).AQuemPertence(), q("4"));
    EXPECT_EQ(lista.GetItem(0).QuemEh(), q("31"));
    EXPECT_EQ(lista.GetItem(0).Botoes(), TErro::BotoesOk);
    EXPECT_NE(dynamic_cast<const EZelmItemError *>(&lista.GetItem(0)), nullptr);
}

// Past the process-wide warning limit the warnings are not even built; the
// errors still are.
TEST_F(VerificaMesesTeste, LimiteDeAvisosAtingido)
{
    const auto item = NovoItem();
    ComDeducoes(*item, "0588");
    // Tax and deduction of 20,000.01 would bring warnings 56 and 55, as in the table; the 13th on
    // the next lines brings the error that must survive.
    Renda(*item, 1, 100 * Mil + 1, 20 * Mil + 1);
    Poe(item->Tributaveis().GetDeducao(1), 20 * Mil + 1);
    Renda(*item, TSerieMensal::DecimoTerceiro, Mil);

    TErros lista(true);
    // Runs one time more than the limit, so the list is past it and not just at it.
    for (int32_t i = 0; i <= TErros::LimiteAvisos(); ++i)
        lista.Adiciona(new TErro(TErro::CreateTipo(1, QString(), TErro::Aviso, TErro::BotoesOk, 0)));
    ASSERT_TRUE(TErros::LimiteAvisosAtingido());
    // The filler warnings stay in the list, so the new finding is located by the count before the
    // call.
    const qsizetype antes = lista.Count();
    item->VerificaMeses(&lista);
    ASSERT_EQ(lista.Count(), antes + 1);
    EXPECT_EQ(lista.GetItem(antes).Codigo(), 61);
}

// The verification walk of the item ends with the month checks, on the
// attributes it has just looked up.
TEST_F(VerificaMesesTeste, VerificaTerminaComOsMeses)
{
    // Puts the code in the fake table, because this test goes through the lookup instead of
    // setting the attributes on the item.
    codigos.Codigo(q("1708"));
    const auto item = NovoItem();
    item->CodigoRetencao().SetCodigo(q("1708"));
    Renda(*item, TSerieMensal::DecimoTerceiro, Mil);
    TErros lista;
    TFundosFalsos fundos;
    item->Verifica(&lista, fundos);
    // Guards the call to back(), which is undefined on an empty vector. Only the last finding is
    // compared, as earlier steps of the walk may add their own.
    ASSERT_GE(lista.Count(), 1);
    EXPECT_EQ(Achados(lista).back(), Esperados({"61 E 25 [1708 {ni} 13º]"}, *item).front());
}

} // namespace
