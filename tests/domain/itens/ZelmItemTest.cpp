/*
 * Tests a declaration item as a whole: its creation from a source, the checks on its withholding
 * code and beneficiary, the error list that Verifica fills, and copying, clearing, change marks
 * and month totals. The fixture keeps a declaration, a fund source and an in-memory code table,
 * and the tests adjust those before building an item against them. The Valida methods return one
 * message number, with 0 for no objection, while Verifica adds error objects to a list. Two
 * parameterized suites run code cases, each case with a new fixture.
 */
#include "../ItemFalso.h"

#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/NomePlausivel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

Dinheiro reais(int64_t valor)
{
    return Dinheiro::deInteiro(valor);
}

const QString Declarante = CnpjTeste("112223330001");
// Same first eight digits as Declarante, the root that identifies the company; just the
// establishment part and the check digits can differ. Checks that compare whole numbers and checks
// that compare roots answer differently for it.
const QString Filial = CnpjTeste("112223330002");
const QString OutraEmpresa = CnpjTeste("445556660001");
const QString Fundo = CnpjTeste("778889990001");
const QString Pessoa = CpfTeste("529982247");

// A 2015 declaration of a company of nature 8 with one fund source; the
// items' codes come from an in-memory table.
class ItemTeste : public ::testing::Test
{
protected:
    // The factory must be in place before the declaration, which has to exist before the fund
    // built on it. Both keys are filled because Valida returns 8 when the declaration's or the
    // source's is empty.
    void SetUp() override
    {
        InstalaFabricaColecoes([this](TZelm &) { return std::make_unique<TColecoesFalsas>(codigos); });
        declaracao = std::make_unique<TZelm>();
        declaracao->SetChave(q("7"));
        declaracao->GetContribuinte().SetNi(Declarante);
        declaracao->SetCodigoNaturezaTolerante(8);
        fundo = std::make_unique<TFonteFalsa>(*declaracao);
        fundo->SetChaveFonte(q("2"));
        fundo->GetContribuinte().SetNi(Fundo);
        // The one code that a test has from the start; others must be registered in the table or
        // they count as nonexistent (72).
        codigos.Codigo(q("0561"));
    }

    void TearDown() override
    {
        fundo.reset();
        declaracao.reset();
        InstalaFabricaColecoes({});
    }

    // Gives a complete item, so that a test sees the objection it provokes and no other. The item
    // is built on references to the fixture's declaration and source and must not outlive them.
    std::unique_ptr<TZelmItem> Item(TZelmAnexo &fonte, const char *codigo, const QString &ni)
    {
        auto item = std::make_unique<TZelmItem>(*declaracao, fonte);
        item->SetChave(q("31"));
        item->CodigoRetencao().SetCodigo(q(codigo));
        item->Beneficiario().SetNi(ni);
        item->Beneficiario().Nome().SetTextoTolerante(q("BENEFICIARIO DE TESTE"));
        return item;
    }

    std::unique_ptr<TZelmItem> ItemDeclarante(const char *codigo, const QString &ni = Pessoa)
    {
        return Item(*declaracao, codigo, ni);
    }

    TCodigosFalsos codigos;
    std::unique_ptr<TZelm> declaracao;
    std::unique_ptr<TFonteFalsa> fundo;
};

// The source decides the type, "0" for the declarant and "1" for the fund, and the fund's number
// is handed to the beneficiary.
TEST_F(ItemTeste, CriacaoConformeAFonte)
{
    const auto proprio = ItemDeclarante("0561");
    EXPECT_EQ(proprio->GetTipoFonte(), q("0"));
    EXPECT_FALSE(proprio->FonteEhAnexo());
    EXPECT_FALSE(proprio->Beneficiario().GetFundo());
    EXPECT_EQ(proprio->GetAcao(), TZelmItem::AcaoSubstituir);
    EXPECT_TRUE(proprio->GetDeducaoEspecializada());

    const auto doFundo = Item(*fundo, "0561", Pessoa);
    EXPECT_EQ(doFundo->GetTipoFonte(), q("1"));
    EXPECT_TRUE(doFundo->Beneficiario().GetFundo());
    EXPECT_EQ(doFundo->Beneficiario().GetNiFundo(), Fundo);

    // A fund source that carries a type of legal process no longer makes its beneficiary one of a
    // fund.
    fundo->SetTipoProcesso(1);
    EXPECT_FALSE(Item(*fundo, "0561", Pessoa)->Beneficiario().GetFundo());
}

TEST_F(ItemTeste, ValidaPedeChavesEBeneficiario)
{
    EXPECT_EQ(ItemDeclarante("0561")->Valida(), 0);

    // 8 covers either missing key, the declaration's or the source's. Each is put back before the
    // next check so that one missing key does not answer for another.
    declaracao->SetChave(QString());
    EXPECT_EQ(ItemDeclarante("0561")->Valida(), 8);
    declaracao->SetChave(q("7"));
    fundo->SetChaveFonte(QString());
    EXPECT_EQ(Item(*fundo, "0561", Pessoa)->Valida(), 8);
    fundo->SetChaveFonte(q("2"));

    const auto semNome = ItemDeclarante("0561");
    semNome->Beneficiario().Nome().Limpa();
    EXPECT_NE(semNome->Valida(), 0);

    // The fund as its own beneficiary is refused by the beneficiary itself;
    // the same number in the declarant's part passes that check.
    codigos.Codigo(q("3277"), q("1"));
    EXPECT_EQ(Item(*fundo, "3277", Fundo)->Valida(), 133);
    // A different establishment of the fund is refused as well: the comparison goes by the
    // eight-digit root.
    EXPECT_EQ(Item(*fundo, "3277", CnpjTeste("778889990002"))->Valida(), 133);
    EXPECT_EQ(ItemDeclarante("0561", Fundo)->Valida(), 0);
}

struct CasoCodigo
{
    const char *nome;
    const char *codigo;
    // Null leaves the code out of the table, which is how the nonexistent and empty codes are set
    // up.
    const char *anexoCodigo;
    const char *anoCodigo;
    bool fonteFundo;
    int16_t itemProcesso;
    // In the cases 0 is the federal, 1 the labour and 2 the state court; SemJustica stands for a
    // source without a process.
    uint8_t justica;
    uint16_t esperado;
};

class CodigoDaFolha : public ItemTeste, public ::testing::WithParamInterface<CasoCodigo>
{
};

TEST_P(CodigoDaFolha, ValidaCodigoRetencao)
{
    const CasoCodigo &caso = GetParam();
    if (caso.anexoCodigo) {
        TCodigoRetencao &codigo = codigos.Codigo(q(caso.codigo), q(caso.anexoCodigo));
        codigo.SetAno(q(caso.anoCodigo));
    }
    fundo->SetTipoProcesso(caso.justica);
    const auto item = Item(caso.fonteFundo ? static_cast<TZelmAnexo &>(*fundo) : *declaracao, "", Pessoa);
    item->CodigoRetencao().SetCodigo(q(caso.codigo));
    item->SetItemProcesso(caso.itemProcesso);
    EXPECT_EQ(item->ValidaCodigoRetencao(), caso.esperado) << caso.nome;
}

constexpr uint8_t SemJustica = TZelmAnexo::SemTipoProcesso;

// The third value says where a code belongs: "0" the declarant, "1" the fund, "2" a process.
// Misplaced codes give 18 or 186 with the declarant, 17 with the fund and 123 on a process item.
// Code 1889 gives 294 on both sheets, though its marks would otherwise give 18 and 17. The 2014
// case is misplaced too and still gives 73, so the year comes first. Each court has its codes:
// labour takes 5936 and refuses 5928 with 180, federal takes 5928 and refuses 5936 with 179, state
// refuses 5928 with 181.
INSTANTIATE_TEST_SUITE_P(
    Casos, CodigoDaFolha,
    ::testing::Values(
        CasoCodigo{"valido", "5204", "0", "2015", false, 0, SemJustica, 0},
        CasoCodigo{"inexistente", "9999x", nullptr, nullptr, false, 0, SemJustica, 72},
        CasoCodigo{"vazio", "", nullptr, nullptr, false, 0, SemJustica, 234},
        CasoCodigo{"outro ano", "5204", "1", "2014", false, 0, SemJustica, 73},
        CasoCodigo{"1889 na folha do declarante", "1889", "1", "2015", false, 0, SemJustica, 294},
        CasoCodigo{"codigo de fundo no declarante", "3277", "1", "2015", false, 0, SemJustica, 18},
        CasoCodigo{"codigo de processo no declarante", "5928", "2", "2015", false, 0, SemJustica, 186},
        CasoCodigo{"codigo do declarante no fundo", "5204", "0", "2015", true, 0, SemJustica, 17},
        CasoCodigo{"1889 no fundo", "1889", "0", "2015", true, 0, SemJustica, 294},
        CasoCodigo{"codigo de fundo no fundo", "3277", "1", "2015", true, 0, SemJustica, 0},
        CasoCodigo{"processo sem justica", "5204", "0", "2015", true, 1, 1, 123},
        CasoCodigo{"processo trabalhista 5928", "5928", "2", "2015", true, 1, 1, 180},
        CasoCodigo{"processo trabalhista 5936", "5936", "2", "2015", true, 1, 1, 0},
        CasoCodigo{"processo federal 5936", "5936", "2", "2015", true, 1, 0, 179},
        CasoCodigo{"processo federal 5928", "5928", "2", "2015", true, 1, 0, 0},
        CasoCodigo{"processo estadual 5928", "5928", "2", "2015", true, 1, 2, 181},
        CasoCodigo{"processo estadual 1895", "1895", "2", "2015", true, 1, 2, 0}),
    [](const ::testing::TestParamInfo<CasoCodigo> &parametro) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so the spaces
        // are replaced; the case names must also be unique.
        std::string nome = parametro.param.nome;
        for (char &c : nome)
            if (c == ' ')
                c = '_';
        return nome;
    });

TEST_F(ItemTeste, NaturezaDoDeclaranteNoCodigo)
{
    // The declaration's nature is 8, which appears in neither "0123" nor the "0" below, and both
    // give 69.
    codigos.Codigo(q("5204")).SetNatDeclarante(q("0123"));
    EXPECT_EQ(ItemDeclarante("5204")->ValidaCodigoRetencao(), 69);

    codigos.Codigo(q("5928")).SetNatDeclarante(q("0"));
    EXPECT_EQ(ItemDeclarante("5928")->ValidaCodigoRetencao(), 69);
    // For a judicial depositary the same mismatch is reported as 143.
    declaracao->SetDepositariaJudicial(true);
    EXPECT_EQ(ItemDeclarante("5928")->ValidaCodigoRetencao(), 143);
}

TEST_F(ItemTeste, TipoDoBeneficiarioSubstituiQualquerResposta)
{
    TCodigoRetencao &soPessoas = codigos.Codigo(q("5204"));
    soPessoas.SetPfPjAmbos(q("F"));
    EXPECT_EQ(ItemDeclarante("5204", OutraEmpresa)->ValidaCodigoRetencao(), 68);
    EXPECT_EQ(ItemDeclarante("5204", OutraEmpresa)->ValidaCodigoBeneficiario(), 68);
    // A code of 2014 would give 73 by itself, but the beneficiary's type overrides that answer and
    // 68 remains. The reference changes the entry in the table, which the next item reads.
    soPessoas.SetAno(q("2014"));
    EXPECT_EQ(ItemDeclarante("5204", OutraEmpresa)->ValidaCodigoRetencao(), 68);

    codigos.Codigo(q("1708")).SetPfPjAmbos(q("J"));
    EXPECT_EQ(ItemDeclarante("1708", Pessoa)->ValidaCodigoRetencao(), 67);
    EXPECT_EQ(ItemDeclarante("1708", Pessoa)->ValidaCodigoBeneficiario(), 67);
    EXPECT_EQ(ItemDeclarante("1708", OutraEmpresa)->ValidaCodigoRetencao(), 0);
}

TEST_F(ItemTeste, DeclarantePagandoASiMesmo)
{
    codigos.Codigo(q("5204"));
    // The answer to paying oneself depends on the nature: 182 with 0 here, and 1 with nature 1 at
    // the end of the test.
    declaracao->SetCodigoNaturezaTolerante(0);
    EXPECT_EQ(ItemDeclarante("5204", Declarante)->ValidaCodigoRetencao(), 182);
    EXPECT_EQ(ItemDeclarante("5204", Declarante)->ValidaCodigoBeneficiario(), 182);
    // Another establishment of the same company, checked by root.
    EXPECT_EQ(ItemDeclarante("5204", Filial)->ValidaCodigoRetencao(), 0);
    // ValidaCodigoRetencao compares the whole number, so the branch passes there, whereas
    // ValidaCodigoBeneficiario compares the root and refuses it.
    EXPECT_EQ(ItemDeclarante("5204", Filial)->ValidaCodigoBeneficiario(), 182);
    // Codes 1708 and 3426 may be paid to oneself.
    codigos.Codigo(q("1708"));
    EXPECT_EQ(ItemDeclarante("1708", Declarante)->ValidaCodigoRetencao(), 0);
    EXPECT_EQ(ItemDeclarante("1708", Filial)->ValidaCodigoBeneficiario(), 0);

    declaracao->SetSocioOstensivo(true);
    EXPECT_EQ(ItemDeclarante("5204", Declarante)->ValidaCodigoRetencao(), 0);
    EXPECT_EQ(ItemDeclarante("5204", Filial)->ValidaCodigoBeneficiario(), 0);

    // SocioOstensivo is still set: it lifts the objection for nature 0 but not for nature 1.
    declaracao->SetCodigoNaturezaTolerante(1);
    EXPECT_EQ(ItemDeclarante("5204", Declarante)->ValidaCodigoRetencao(), 1);
    EXPECT_EQ(ItemDeclarante("5204", Filial)->ValidaCodigoBeneficiario(), 1);
}

TEST_F(ItemTeste, CodigoDeOutroAno)
{
    codigos.Codigo(q("5204")).SetAno(q("2014"));
    EXPECT_EQ(ItemDeclarante("5204")->ValidaAnoCodigo(), 73);
    EXPECT_EQ(ItemDeclarante("0561")->ValidaAnoCodigo(), 0);
    // 9999 is not in the table: this check leaves a nonexistent code to ValidaCodigoRetencao and
    // returns 0.
    EXPECT_EQ(ItemDeclarante("9999")->ValidaAnoCodigo(), 0);
}

// The pointers refer into the list, so they are usable while it lives and is not changed.
std::vector<const TErro *> achados(const TErros &lista)
{
    std::vector<const TErro *> resultado;
    for (qsizetype i = 0; i < lista.Count(); ++i)
        resultado.push_back(&lista.GetItem(i));
    return resultado;
}

// Verifies an item that reports an income, so that the month checks that
// end the walk have nothing to say.
void VerificaComRendimento(TZelmItem &item, TErros &lista, IBuscaFundoRaiz &fundos)
{
    item.Tributaveis().GetRendimento(1).SetValor(reais(1000));
    item.Verifica(&lista, fundos);
}

TEST_F(ItemTeste, VerificaUsaOsCamposDaFolha)
{
    struct Caso
    {
        bool fonteFundo;
        int16_t itemProcesso;
        // Field numbers of the sheet: the general one and, next to it, the beneficiary's number.
        // The three sheets are eight apart, 22, 30 and 38, and a process item uses its own set
        // although its source is the same fund.
        uint8_t geral;
        uint8_t ni;
        const char *fonte;
    };
    for (const Caso caso :
         {Caso{false, 0, 22, 23, "1"}, Caso{true, 0, 30, 31, "2"}, Caso{true, 1, 38, 39, "2"}}) {
        TErros lista;
        TFundosFalsos fundos;
        const auto item =
            Item(caso.fonteFundo ? static_cast<TZelmAnexo &>(*fundo) : *declaracao, "9999", Pessoa);
        item->SetItemProcesso(caso.itemProcesso);
        item->Beneficiario().SetNiTolerante(q("123"));
        VerificaComRendimento(*item, lista, fundos);
        const auto lidos = achados(lista);
        // The number's error comes first and the unknown code second; ASSERT stops the test before
        // the indexes below go past the end.
        ASSERT_EQ(lidos.size(), 2u);
        EXPECT_EQ(lidos[0]->Objeto(), caso.ni);
        EXPECT_EQ(lidos[1]->Codigo(), 72);
        EXPECT_EQ(lidos[1]->Objeto(), caso.geral);
        EXPECT_EQ(lidos[1]->TipoErro(), TErro::Erro);
        EXPECT_EQ(lidos[1]->AQuemPertence(), q(caso.fonte));
        EXPECT_EQ(lidos[1]->QuemEh(), q("31"));
        EXPECT_EQ(lidos[1]->Argumentos(), q("9999;123"));
        EXPECT_NE(dynamic_cast<const EZelmItemError *>(lidos[1]), nullptr);
    }
}

TEST_F(ItemTeste, VerificaNomeEDataDoLaudo)
{
    struct Caso
    {
        const char *laudo;
        bool erro;
    };
    // An empty date and 30/12/1899 raise nothing. The last day of the declaration's year passes
    // and the day after does not; a day missing from the calendar and plain words fail the same
    // way, with 228.
    for (const Caso caso : {Caso{"", false}, Caso{"30/12/1899", false}, Caso{"31/12/2015", false},
                            Caso{"01/01/2016", true}, Caso{"31/02/2015", true}, Caso{"ontem", true}}) {
        TErros lista;
        TFundosFalsos fundos;
        const auto item = ItemDeclarante("0561");
        item->DataLaudo().SetTexto(q(caso.laudo));
        VerificaComRendimento(*item, lista, fundos);
        if (!caso.erro) {
            EXPECT_EQ(lista.Count(), 0) << caso.laudo;
            continue;
        }
        ASSERT_EQ(lista.Count(), 1) << caso.laudo;
        EXPECT_EQ(lista.GetItem(0).Codigo(), 228);
        EXPECT_EQ(lista.GetItem(0).Objeto(), 22);
        EXPECT_EQ(lista.GetItem(0).Argumentos(), q("0561;") + TNi::FormataCpf(Pessoa));
    }

    TErros lista;
    TFundosFalsos fundos;
    const auto semNome = ItemDeclarante("0561");
    semNome->Beneficiario().Nome().Limpa();
    VerificaComRendimento(*semNome, lista, fundos);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.GetItem(0).Objeto(), 24);
}

TEST_F(ItemTeste, VerificaFilialDeFundoDoDeclarante)
{
    const QString filialDoFundo = CnpjTeste("778889990002");
    TFundosFalsos fundos;
    fundos.raiz = filialDoFundo.left(8);
    fundos.nome = q("FUNDO DE TESTE");

    TErros semAdministradora;
    // The same branch raises nothing until the declarant is marked as a fund administrator.
    VerificaComRendimento(*ItemDeclarante("0561", filialDoFundo), semAdministradora, fundos);
    EXPECT_EQ(semAdministradora.Count(), 0);

    declaracao->SetAdministradoraFundos(true);
    TErros lista;
    VerificaComRendimento(*ItemDeclarante("0561", filialDoFundo), lista, fundos);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.GetItem(0).Codigo(), 297);
    EXPECT_EQ(lista.GetItem(0).Objeto(), 23);
    EXPECT_EQ(lista.GetItem(0).Argumentos(), TNi::FormataCnpj(filialDoFundo));

    // The head office is not asked about, nor a root without a fund.
    TErros matriz;
    VerificaComRendimento(*ItemDeclarante("0561", Fundo), matriz, fundos);
    EXPECT_EQ(matriz.Count(), 0);
    TErros outra;
    VerificaComRendimento(*ItemDeclarante("0561", CnpjTeste("445556660002")), outra, fundos);
    EXPECT_EQ(outra.Count(), 0);
}

struct CasoExtinto
{
    const char *ano;
    const char *codigo;
    // Chooses between a CPF and a CNPJ beneficiary, since 8045 is refused for a person and
    // accepted for a company in the same month.
    bool pessoa;
    int mes;
    // Names the series that receives one real in the month. A name that the test does not
    // recognise leaves the item empty, and a case expecting 0 would then pass without checking
    // anything.
    const char *bloco;
    uint16_t esperado;
};

class CodigoExtinto : public ItemTeste, public ::testing::WithParamInterface<CasoExtinto>
{
};

TEST_P(CodigoExtinto, ValidaMesesPorCodigo)
{
    const CasoExtinto &caso = GetParam();
    declaracao->SetAnoCalendario(q(caso.ano));
    const auto item = ItemDeclarante(caso.codigo, caso.pessoa ? Pessoa : OutraEmpresa);
    const QString bloco = q(caso.bloco);
    if (bloco == u"rendimento")
        item->Tributaveis().GetRendimento(caso.mes).SetValor(reais(1));
    else if (bloco == u"retido")
        item->Tributaveis().GetImpostoRetido(caso.mes).SetValor(reais(1));
    else if (bloco == u"deposito")
        item->SubJudice().GetDepositoJudicial(caso.mes).SetValor(reais(1));
    else if (bloco == u"compensacao")
        item->Compensacao().GetAnoAnterior(caso.mes).SetValor(reais(1));
    else if (bloco == u"molestia")
        item->Tributaveis().GetMolestia(caso.mes).SetValor(reais(1));
    EXPECT_EQ(item->ValidaMesesPorCodigo(), caso.esperado);
}

// In 2015, 8045 for a person passes in January and gives 117 in March, while 6799, 3249 and 3251
// give 118 for withheld tax, a deposit in month 13 and compensation, so the check looks beyond
// income. An illness-exempt amount alone does not count. In 2003, 6904 gives 119 in January but
// 6891 passes in February, 6875 and 8863 give 120, and 9060 passes in March and for a February
// deposit.
INSTANTIATE_TEST_SUITE_P(Casos, CodigoExtinto,
                         ::testing::Values(CasoExtinto{"2015", "8045", true, 3, "rendimento", 117},
                                           CasoExtinto{"2015", "8045", false, 3, "rendimento", 0},
                                           CasoExtinto{"2015", "8045", true, 1, "rendimento", 0},
                                           CasoExtinto{"2015", "6799", false, 2, "retido", 118},
                                           CasoExtinto{"2015", "3249", false, 13, "deposito", 118},
                                           CasoExtinto{"2015", "3251", false, 5, "compensacao", 118},
                                           CasoExtinto{"2015", "3251", false, 5, "molestia", 0},
                                           CasoExtinto{"2015", "0561", true, 5, "rendimento", 0},
                                           CasoExtinto{"2003", "6904", true, 1, "rendimento", 119},
                                           CasoExtinto{"2003", "6891", true, 2, "rendimento", 0},
                                           CasoExtinto{"2015", "6904", true, 1, "rendimento", 0},
                                           CasoExtinto{"2003", "6875", true, 2, "retido", 120},
                                           CasoExtinto{"2003", "8863", true, 1, "rendimento", 120},
                                           CasoExtinto{"2003", "9060", true, 3, "rendimento", 0},
                                           CasoExtinto{"2003", "9060", true, 2, "deposito", 0}));

TEST(NomePlausivel, Casos)
{
    struct Caso
    {
        const char *texto;
        bool plausivel;
    };
    // Three equal letters in a row pass and four do not, upper and lower case counted as the same.
    // Doubled punctuation, text without letters and a lone é are refused, and spaces around the
    // text do no harm.
    for (const Caso caso :
         {Caso{"Bolsa de estudo 2015", true}, Caso{"  indenização  ", true}, Caso{"aaa", true},
          Caso{"a, b. c", true}, Caso{"", false}, Caso{"   ", false}, Caso{"aaaa", false},
          Caso{"AaAa", false}, Caso{"x1111", false}, Caso{"bolsa..", false}, Caso{"bolsa,,", false},
          Caso{"bolsa::x", false}, Caso{"bolsa;;x", false}, Caso{"12345", false}, Caso{"bolsa|x", false},
          Caso{"----", false}, Caso{"é", false}})
        EXPECT_EQ(NomePlausivel(q(caso.texto)), caso.plausivel) << caso.texto;
}

// Puts something other than the default in the parts that a copy or a clear must handle; a new
// part of the item needs a line here and a check in both tests below. DeducaoEspecializada goes to
// false because a new item has true.
void Preenche(TZelmItem &item)
{
    item.SetChave(q("99"));
    item.SetDeducaoEspecializada(false);
    item.CodigoRetencao().SetResumo(q("Trabalho assalariado"));
    item.Tributaveis().GetRendimento(3).SetValor(reais(1000));
    item.Tributaveis().GetImpostoRetido(3).SetValor(reais(100));
    item.SubJudice().GetDepositoJudicial(4).SetValor(reais(40));
    item.Compensacao().GetAnoAtual(3).SetValor(reais(50));
    item.Isentos().GetAbono(5).SetValor(reais(5));
    item.Isentos().DescricaoOutros().SetTexto(q("Bolsa"));
    item.Processo().SetTexto(q("0001234-56.2015.5.01.0001"));
    item.Vara().SetTexto(q("1a Vara"));
    item.Municipio().SetTexto(q("Rio"));
    item.DataLaudo().SetTexto(q("10/02/2015"));
    item.InMolestia().SetTexto(q("S"));
}

TEST_F(ItemTeste, CopiaParaLevaTudoMenosAMarcaDaFonte)
{
    const auto origem = ItemDeclarante("0561");
    Preenche(*origem);
    // The target differs in what says where an item belongs: source, process and action. Those
    // must survive the copy, while the contents, the key included, are replaced.
    const auto alvo = Item(*fundo, "3277", OutraEmpresa);
    alvo->SetItemProcesso(1);
    alvo->SetAcao(TZelmItem::AcaoSomar);
    origem->CopiaPara(*alvo);

    EXPECT_EQ(alvo->GetChave(), q("99"));
    EXPECT_FALSE(alvo->GetDeducaoEspecializada());
    EXPECT_EQ(alvo->Beneficiario().GetNi(), Pessoa);
    EXPECT_EQ(alvo->Beneficiario().Nome().GetTexto(), q("BENEFICIARIO DE TESTE"));
    EXPECT_EQ(alvo->CodigoRetencao().GetCodigo(), q("0561"));
    EXPECT_EQ(alvo->CodigoRetencao().GetResumo(), q("Trabalho assalariado"));
    EXPECT_EQ(alvo->Tributaveis().GetRendimento(3).GetValor(), reais(1000));
    EXPECT_EQ(alvo->SubJudice().GetDepositoJudicial(4).GetValor(), reais(40));
    EXPECT_EQ(alvo->Compensacao().GetAnoAtual(3).GetValor(), reais(50));
    EXPECT_EQ(alvo->Isentos().GetAbono(5).GetValor(), reais(5));
    EXPECT_EQ(alvo->Isentos().DescricaoOutros().GetTexto(), q("Bolsa"));
    EXPECT_EQ(alvo->Processo().GetTexto(), q("0001234-56.2015.5.01.0001"));
    EXPECT_EQ(alvo->Vara().GetTexto(), q("1a Vara"));
    EXPECT_EQ(alvo->Municipio().GetTexto(), q("Rio"));
    EXPECT_EQ(alvo->DataLaudo().GetTexto(), q("10/02/2015"));
    EXPECT_EQ(alvo->InMolestia().GetTexto(), q("S"));
    // The tax totals of the copy follow its own series.
    EXPECT_EQ(alvo->GetTotalImpostoMes(3).GetValor(), reais(150));

    EXPECT_EQ(alvo->GetTipoFonte(), q("1"));
    EXPECT_EQ(alvo->GetItemProcesso(), 1);
    EXPECT_EQ(alvo->GetAcao(), TZelmItem::AcaoSomar);
}

TEST_F(ItemTeste, LimpaGuardaAMarcaDaFonte)
{
    const auto item = Item(*fundo, "0561", Pessoa);
    Preenche(*item);
    item->SetItemProcesso(1);
    item->SetAcao(TZelmItem::AcaoManter);
    item->Limpa();

    EXPECT_TRUE(item->GetChave().isEmpty());
    EXPECT_TRUE(item->Beneficiario().GetNi().isEmpty());
    EXPECT_TRUE(item->Beneficiario().Nome().GetTexto().isEmpty());
    // The fund's number goes too, although the source type stays "1".
    EXPECT_TRUE(item->Beneficiario().GetNiFundo().isEmpty());
    EXPECT_TRUE(item->CodigoRetencao().GetCodigo().isEmpty());
    EXPECT_TRUE(item->Tributaveis().TodosZerados());
    EXPECT_TRUE(item->SubJudice().GetSerieDeposito().TodosZerados());
    EXPECT_TRUE(item->Compensacao().TodosZerados());
    EXPECT_TRUE(item->Isentos().MesesZerados());
    EXPECT_TRUE(item->Isentos().DescricaoOutros().GetTexto().isEmpty());
    EXPECT_TRUE(item->Processo().GetTexto().isEmpty());
    EXPECT_TRUE(item->Vara().GetTexto().isEmpty());
    EXPECT_TRUE(item->Municipio().GetTexto().isEmpty());
    EXPECT_TRUE(item->DataLaudo().GetTexto().isEmpty());
    EXPECT_TRUE(item->InMolestia().GetTexto().isEmpty());
    EXPECT_EQ(item->GetTotalImpostoMes(3).GetValor(), Dinheiro());

    EXPECT_EQ(item->GetTipoFonte(), q("1"));
    EXPECT_EQ(item->GetItemProcesso(), 1);
    EXPECT_EQ(item->GetAcao(), TZelmItem::AcaoManter);
    // Keeps the false set by Preenche: Limpa does not bring back the true of a new item.
    EXPECT_FALSE(item->GetDeducaoEspecializada());
}

TEST_F(ItemTeste, AlteradoOlhaAsPartesEditadas)
{
    using Edicao = void (*)(TZelmItem &);
    struct Caso
    {
        const char *nome;
        Edicao edicao;
        bool alterado;
    };
    const Caso casos[] = {
        {"nada", [](TZelmItem &) {}, false},
        {"nome", [](TZelmItem &i) { i.Beneficiario().Nome().SetTextoTolerante(q("OUTRO")); }, true},
        {"rendimento", [](TZelmItem &i) { i.Tributaveis().GetRendimento(2).SetValor(reais(1)); }, true},
        {"compensacao", [](TZelmItem &i) { i.Compensacao().GetAnoAnterior(13).SetValor(reais(1)); }, true},
        {"deposito", [](TZelmItem &i) { i.SubJudice().GetDepositoJudicial(1).SetValor(reais(1)); }, true},
        {"isento", [](TZelmItem &i) { i.Isentos().GetDiarias(7).SetValor(reais(1)); }, true},
        {"processo", [](TZelmItem &i) { i.Processo().SetTexto(q("1")); }, true},
        {"vara", [](TZelmItem &i) { i.Vara().SetTexto(q("1")); }, true},
        {"municipio", [](TZelmItem &i) { i.Municipio().SetTexto(q("1")); }, true},
        {"codigo", [](TZelmItem &i) { i.SetCodigoRetencao(TCodigoRetencao()); }, true},
        // Not looked at by the item itself; the editor marks the item.
        {"molestia", [](TZelmItem &i) { i.InMolestia().SetTexto(q("S")); }, false},
        {"laudo", [](TZelmItem &i) { i.DataLaudo().SetTexto(q("01/01/2015")); }, false},
    };
    for (const Caso &caso : casos) {
        const auto item = ItemDeclarante("0561");
        // Filling in the item already marked some of its parts, so the mark is cleared before the
        // edit under test.
        item->SetAlterado(false);
        caso.edicao(*item);
        EXPECT_EQ(item->Alterado(), caso.alterado) << caso.nome;
    }
}

TEST_F(ItemTeste, AlteradoFicaAteSerLimpo)
{
    const auto item = ItemDeclarante("0561");
    item->SetAlterado(false);
    item->Tributaveis().GetRendimento(2).SetValor(reais(1));
    EXPECT_TRUE(item->Alterado());
    item->Tributaveis().GetRendimento(2).SetValor(Dinheiro());
    // Back at zero, the amount equals its starting value and the item still counts as changed: the
    // mark records that an edit happened, not a difference.
    EXPECT_TRUE(item->Alterado());

    item->SetAlterado(false);
    EXPECT_FALSE(item->Alterado());
    EXPECT_FALSE(item->Beneficiario().Alterado());
    // Alterado on the item ignores the report date and the illness flag, but SetAlterado reaches
    // them, both to clear and to mark.
    EXPECT_FALSE(item->DataLaudo().Alterado());
    EXPECT_FALSE(item->InMolestia().Alterado());

    item->SetAlterado(true);
    EXPECT_TRUE(item->InMolestia().Alterado());
    EXPECT_TRUE(item->Vara().Alterado());
}

TEST_F(ItemTeste, ImpostoDoMesESeuLiquido)
{
    const auto item = ItemDeclarante("0561");
    TRendimentosTributaveis &t = item->Tributaveis();
    t.GetRendimento(3).SetValor(reais(5000));
    t.GetDeducaoPO(3).SetValor(reais(500));
    t.GetDeducaoPP(3).SetValor(reais(100));
    t.GetDeducaoDP(3).SetValor(reais(189));
    t.GetDeducaoPA(3).SetValor(reais(11));
    t.GetImpostoRetido(3).SetValor(reais(300));
    t.GetImpostoRetido(13).SetValor(reais(7));
    item->Compensacao().GetAnoAtual(3).SetValor(reais(20));
    item->Compensacao().GetAnoAnterior(3).SetValor(reais(30));
    item->Compensacao().GetAnoAnterior(4).SetValor(reais(1));

    // 300 withheld + 20 + 30 compensated = 350; month 13 has just its own 7. With the 1 of month 4
    // the yearly total is 351.
    EXPECT_EQ(item->GetTotalImpostoMes(3).GetValor(), reais(350));
    EXPECT_EQ(item->GetTotalImpostoMes(13).GetValor(), reais(7));
    // The yearly totals leave the 13th salary out.
    EXPECT_EQ(item->GetImpostoTotal().GetValor(), reais(351));

    TMonetario liquido;
    item->CalculaLiquidoMes(3, liquido);
    // 5000 minus the four deductions (500 + 100 + 189 + 11 = 800) minus 350 of tax. The test does
    // not call CalculaDeducoes, so the 800 has to come from the four kinds.
    EXPECT_EQ(liquido.GetValor(), reais(3850));
    item->CalculaLiquidoMes(4, liquido);
    // Month 4 has 1 of tax and no income; the result is zero, not minus one.
    EXPECT_EQ(liquido.GetValor(), Dinheiro());
}

TEST_F(ItemTeste, ZeraDecimoTerceiroSoNoMes13)
{
    const auto item = ItemDeclarante("0561");
    for (TSerieMensal *serie : item->SeriesItem())
        for (int mes : {1, 12, 13})
            serie->Mes(mes).SetValor(reais(mes));
    for (TSerieMensal *serie : item->SeriesJudiciais())
        for (int mes : {1, 12, 13})
            serie->Mes(mes).SetValor(reais(mes));
    for (TSerieMensal *serie : item->SeriesIsentos())
        for (int mes : {1, 12, 13})
            serie->Mes(mes).SetValor(reais(mes));
    // Written apart because SeriesJudiciais leaves the suspended illness series out, and
    // ZeraDecimoTerceiro does so too: the 13 is still there at the end.
    item->SubJudice().GetMolestia(13).SetValor(reais(13));

    item->ZeraDecimoTerceiro();

    auto confere = [](TSerieMensal *serie, bool zera13) {
        EXPECT_EQ(serie->Mes(1).GetValor(), reais(1));
        EXPECT_EQ(serie->Mes(12).GetValor(), reais(12));
        EXPECT_EQ(serie->Mes(13).GetValor(), zera13 ? Dinheiro() : reais(13));
    };
    for (TSerieMensal *serie : item->SeriesItem())
        confere(serie, true);
    for (TSerieMensal *serie : item->SeriesJudiciais())
        confere(serie, true);
    const auto isentos = item->SeriesIsentos();
    // Stops before the last exempt series, Contribuicoes8995, which keeps its month 13.
    for (size_t i = 0; i + 1 < isentos.size(); ++i)
        confere(isentos[i], true);
    confere(&item->Isentos().GetSerie(TRendimentosIsentos::Contribuicoes8995), false);
    EXPECT_EQ(item->SubJudice().GetMolestia(13).GetValor(), reais(13));

    item->LimpaMolestia();
    EXPECT_TRUE(item->Tributaveis().GetSerie(TRendimentosTributaveis::Molestia).TodosZerados());
    EXPECT_EQ(item->Tributaveis().GetRendimento(1).GetValor(), reais(1));
}

// Positions follow the columns, not the series numbers: ImpostoRetido is at 6 here but is row 3 of
// ObtemTabela. Code that walks these arrays by index depends on the order.
TEST_F(ItemTeste, SeriesNaOrdemDasColunas)
{
    const auto item = ItemDeclarante("0561");
    const auto series = item->SeriesItem();
    EXPECT_EQ(series[0], &item->Tributaveis().GetSerie(TRendimentosTributaveis::Rendimento));
    EXPECT_EQ(series[1], &item->Tributaveis().GetSerie(TRendimentosTributaveis::Deducao));
    EXPECT_EQ(series[6], &item->Tributaveis().GetSerie(TRendimentosTributaveis::ImpostoRetido));
    EXPECT_EQ(series[7], &item->Tributaveis().GetSerie(TRendimentosTributaveis::Molestia));
    const auto judiciais = item->SeriesJudiciais();
    EXPECT_EQ(judiciais[7], &item->SubJudice().GetSerieDeposito());
    EXPECT_EQ(judiciais[8], &item->Compensacao().GetSerieAnoAtual());
    EXPECT_EQ(judiciais[9], &item->Compensacao().GetSerieAnoAnterior());
    EXPECT_EQ(item->SeriesIsentos()[6], &item->Isentos().GetSerie(TRendimentosIsentos::Contribuicoes8995));
}

TEST_F(ItemTeste, ListaDeErrosDaDeclaracao)
{
    TErros lista;
    // Set before the item is built, and its parts then reach the same list.
    declaracao->SetErros(&lista);
    const auto item = ItemDeclarante("0561");
    EXPECT_EQ(item->GetErros(), &lista);
    EXPECT_EQ(item->Tributaveis().ListaErros(), &lista);
    EXPECT_EQ(item->SubJudice().ListaErros(), &lista);
    EXPECT_EQ(item->Isentos().ListaErros(), &lista);
    EXPECT_EQ(item->Compensacao().ListaErros(), &lista);
    EXPECT_EQ(item->Beneficiario().ListaErros(), &lista);
    // The list is local and ends before TearDown destroys the declaration, which must not be left
    // pointing at it.
    declaracao->SetErros(nullptr);
}

} // namespace
