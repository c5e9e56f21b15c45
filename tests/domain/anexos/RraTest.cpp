/*
 * Exercises the TkroRra record from its single texts up to a whole stored row. Validators return a
 * code with 0 for accepted, strict setters throw the code as a TErro, and the record's checks add
 * findings to a TErros list; codigoTexto and achados turn the last two into values that can be
 * compared. The RraRegras fixture holds one declaration and one record, and the declaration's year
 * and nature code together with the record's kind decide which rules apply. Some rules also depend
 * on EstadoProcesso, which is shared by the process and therefore reset around each fixture test.
 */
#include "domain/anexos/Rra.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Appends the computed check digits, so the tests can name a number by its base: nine digits make
// a CPF, twelve a CNPJ.
QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// The argument is in centavos, so reais(180000) is 1.800,00.
Dinheiro reais(int64_t centavos)
{
    return Dinheiro::deCentavos(centavos);
}

// The findings of a list as "code field argument" lines.
std::vector<QString> achados(const TErros &lista)
{
    std::vector<QString> linhas;
    for (qsizetype i = 0; i < lista.Count(); ++i) {
        const TErro &erro = lista.GetItem(i);
        // The code goes in first, then both texts in one arg call, so a percent sign in the field
        // name is not read as a marker. An empty argument leaves a closing blank, which is why
        // expected lines such as "59 valores " end in one.
        linhas.push_back(QStringLiteral("%1 %2 %3").arg(erro.Codigo()).arg(erro.QuemEh(), erro.Argumentos()));
    }
    return linhas;
}

// Runs the assignment and returns the code it threw, or 0 when it went through. An exception of
// another type is not caught and fails the test.
uint16_t codigoTexto(const std::function<void()> &atribuicao)
{
    try {
        atribuicao();
    } catch (const TErro &erro) {
        return erro.Codigo();
    }
    return 0;
}

TEST(NaturezaRra, Regras)
{
    struct Caso
    {
        const char *texto;
        uint16_t codigo;
    };
    // Empty text passes, but three letters are too few, and digits or punctuation without letters
    // do not count as a description. Three equal letters in a row are allowed and four are not;
    // blanks between them do not help, as "A A A A AB" shows. One comma is fine, two together are
    // refused, and so is the vertical bar.
    const Caso casos[] = {{"", 0},
                          {"ABC", 282},
                          {"SALARIOS ATRASADOS 2013", 0},
                          {"DIFERENCAS 13 SALARIO", 0},
                          {"123456", 282},
                          {"...--", 282},
                          {"AAAA", 282},
                          {"SALDO AAAA", 282},
                          {"A A A A AB", 282},
                          {"AAA BCD", 0},
                          {"PENSAO, ATRASADA", 0},
                          {"PENSAO,, ATRASADA", 282},
                          {"PENSAO | ATRASADA", 282},
                          {"1234 5678 - 90", 282}};
    for (const Caso &caso : casos)
        EXPECT_EQ(TNaturezaRra::ValidaNatureza(QString::fromUtf8(caso.texto)), caso.codigo) << caso.texto;
    // The text runs through 20 different letters, so no two neighbours are equal and length is the
    // one thing under test: 50 characters pass, 51 do not.
    QString cinquenta;
    for (int i = 0; i < 50; ++i)
        cinquenta += QChar(u'A' + i % 20);
    EXPECT_EQ(TNaturezaRra::ValidaNatureza(cinquenta), 0);
    EXPECT_EQ(TNaturezaRra::ValidaNatureza(cinquenta + u'X'), 282);

    // The strict setter keeps the refused text and raises with it.
    TNaturezaRra natureza;
    EXPECT_EQ(codigoTexto([&] { natureza.SetTexto(QStringLiteral("ABC")); }), 282);
    EXPECT_EQ(natureza.GetTexto(), QStringLiteral("ABC"));
    natureza.SetTexto(QStringLiteral("SALARIOS"));
    EXPECT_TRUE(natureza.Alterado());
}

TEST(NrProcesso, Regras)
{
    struct Caso
    {
        const char *texto;
        bool opcional;
        uint16_t codigo;
    };
    // The flag opcional excuses empty text, turning 40 into 0, but not a number that is too long:
    // 21 digits still give 37, while 20 pass. Letters are accepted in 1234567AB but ABC12 gives
    // 177, and the hyphen gives 176.
    const Caso casos[] = {{"123456789012345678901", true, 37},
                          {"1234567AB", false, 0},
                          {"ABC12", false, 177},
                          {"123-456", false, 176},
                          {"", false, 40},
                          {"", true, 0},
                          {"12345678901234567890", false, 0}};
    for (const Caso &caso : casos)
        EXPECT_EQ(TNrProcesso::ValidaNumero(QString::fromUtf8(caso.texto), caso.opcional), caso.codigo)
            << caso.texto;

    // Kind 1 takes an empty process, kind 2 does not.
    EXPECT_TRUE(TkroRra(TkroRra::TipoDeclarante).Processo().Opcional());
    EXPECT_FALSE(TkroRra(TkroRra::TipoJustica).Processo().Opcional());
    TNrProcesso processo;
    // The setter throws the same code that the validator returns for this text.
    EXPECT_EQ(codigoTexto([&] { processo.SetTexto(QStringLiteral("ABC12")); }), 177);
}

TEST(MesesRra, TextoComUmaDecimal)
{
    struct Caso
    {
        const char *texto;
        uint16_t codigo;
        const char *guardado;
        const char *exibido;
    };
    // The highest count shown to pass is 999,9; 1000 and 1234,567 are refused with 108. Empty text
    // becomes 0,0, and letters are skipped, so "abc 7" is 7,0. Decimals beyond the first are cut
    // from the text, not rounded.
    const Caso casos[] = {{"12,5", 0, "12,5", "12,5"},   {"1000", 108, "", ""},
                          {"12,345", 0, "12,3", "12,3"}, {"999,9", 0, "999,9", "999,9"},
                          {"1.234567", 0, "0,0", "0,0"}, {"1234,567", 108, "", ""},
                          {"", 0, "0,0", "0,0"},         {"abc 7", 0, "7,0", "7,0"}};
    for (const Caso &caso : casos) {
        TValoresRra valores;
        TMonetario &meses = valores.GetQtdeMeses(3);
        // A starting value other than zero lets a refused text that left the amount alone be told
        // from one that cleared it.
        meses.SetValor(Dinheiro::deInteiro(5));
        EXPECT_EQ(codigoTexto([&] { meses.SetTexto(QString::fromUtf8(caso.texto)); }), caso.codigo)
            << caso.texto;
        if (caso.codigo == 0) {
            EXPECT_EQ(meses.GetTexto(), QString::fromUtf8(caso.guardado)) << caso.texto;
            EXPECT_EQ(meses.GetTextoExibicao(), QString::fromUtf8(caso.exibido)) << caso.texto;
        } else {
            // After a refusal the earlier 5 must still be there.
            EXPECT_EQ(meses.GetValor(), Dinheiro::deInteiro(5)) << caso.texto;
        }
    }
    // "12,345" keeps its second decimal.
    TValoresRra valores;
    valores.GetQtdeMeses(1).SetTexto(QStringLiteral("12,345"));
    // The third decimal is dropped but the second is stored: 12,34 is 123400 ten-thousandths,
    // although the text shows 12,3.
    EXPECT_EQ(valores.GetQtdeMeses(1).GetValor(), Dinheiro::deDecimilesimos(123400));
    valores.GetQtdeMeses(2).SetTexto(QStringLiteral("0,5"));
    // The total adds the stored amounts: 12,34 and 0,50 make 12,84, shown as 12,8.
    EXPECT_EQ(valores.QtdeMeses().Total().GetTexto(), QStringLiteral("12,8"));
}

// Starts each test from a record that breaks no identification rule by itself: contributor and
// beneficiary have different numbers, and the nature code is 0. A test then changes just what its
// rule needs.
class RraRegras : public ::testing::Test
{
protected:
    RraRegras()
    {
        // The state is static and could carry a flag over from an earlier test; the destructor
        // clears it again for the next one.
        EstadoProcesso::Reinicia();
        m_declaracao.GetContribuinte().SetNi(ni(QStringLiteral("112223330001")));
        m_declaracao.SetAnoCalendarioTolerante(QStringLiteral("2015"));
        m_declaracao.SetCodigoNaturezaTolerante(0);
        m_rra.Beneficiario().SetNi(ni(QStringLiteral("444555666")));
        m_rra.Beneficiario().Nome().SetTexto(QStringLiteral("DIEGO ALVES"));
        m_rra.SetId(7);
    }
    ~RraRegras() override { EstadoProcesso::Reinicia(); }

    // Checks one month with a list of its own, so findings of earlier calls do not mix in.
    std::vector<QString> mes(int m)
    {
        TErros lista;
        m_rra.ValidaMes(m, lista);
        return achados(lista);
    }

    // Builds the line achados gives for a finding of one month. Its argument carries the
    // beneficiary's formatted CPF and the month's short name.
    QString texto(uint16_t codigo, const char *mes) const
    {
        return QStringLiteral("%1 valores 1889 %2 %3")
            .arg(codigo)
            .arg(TNi::FormataCpf(ni(QStringLiteral("444555666"))), QLatin1String(mes));
    }

    // m_rra keeps a link to the declaration, so the declaration has to come first: members are
    // built in this order and destroyed in reverse.
    TZelm m_declaracao;
    TkroRra m_rra{&m_declaracao, TkroRra::TipoDeclarante};
};

TEST_F(RraRegras, ParcelaIsentaPorAnoEMes)
{
    struct Caso
    {
        const char *ano;
        int64_t parcela;
        int mes;
        uint16_t codigo;
    };
    // The limits depend on year and month. In 2015, 1.800,00 gives 230 in February but passes in
    // April, where 1.903,98 also passes and 1.950,00 gives 231. In 2014 the month makes no
    // difference here: 1.950,00 gives 231 in February and in November, and 1.800,00 passes.
    const Caso casos[] = {{"2015", 180000, 2, 230},  {"2015", 180000, 4, 0}, {"2015", 195000, 2, 230},
                          {"2015", 195000, 4, 231},  {"2014", 180000, 2, 0}, {"2014", 195000, 2, 231},
                          {"2014", 195000, 11, 231}, {"2015", 190398, 4, 0}};
    // The empty first entry lets months 1 to 12 serve as indexes directly.
    const char *rotulos[] = {"",    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                             "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    for (const Caso &caso : casos) {
        m_declaracao.SetAnoCalendarioTolerante(QString::fromLatin1(caso.ano));
        // The record is shared by the rounds, so an amount left in another month would otherwise
        // stay behind.
        m_rra.Valores().LimpaParcelaIsenta65();
        m_rra.Valores().GetParcelaIsenta65(caso.mes).SetValor(reais(caso.parcela));
        const std::vector<QString> esperado =
            caso.codigo ? std::vector<QString>{texto(caso.codigo, rotulos[caso.mes])}
                        : std::vector<QString>{};
        EXPECT_EQ(mes(caso.mes), esperado) << caso.ano << " " << caso.mes;
    }
}

TEST_F(RraRegras, MesesSemValoresSoNaVerificacaoEValoresSemMeses)
{
    m_rra.Valores().GetQtdeMeses(5).SetValor(Dinheiro::deInteiro(3));
    // A number of months without an amount is not reported in normal use, as the user may still be
    // filling in the row. It becomes finding 286 once a verification is under way.
    EXPECT_TRUE(mes(5).empty());
    // The flag stays on for the rest of the test and is cleared by the fixture's destructor.
    EstadoProcesso::VerificacaoEmAndamento = true;
    EXPECT_EQ(mes(5), std::vector<QString>{texto(286, "Mai")});

    // The opposite case, an amount with no number of months, gives 287.
    m_rra.Valores().GetMolestia(6).SetValor(reais(10000));
    EXPECT_EQ(mes(6), std::vector<QString>{texto(287, "Jun")});
}

TEST_F(RraRegras, DeducoesContraRendimento)
{
    TValoresRra &v = m_rra.Valores();
    v.GetRendimento(1).SetValor(reais(100000));
    // Without a number of months, finding 287 would join the ones expected below.
    v.GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(2));
    // Tax equal to the whole income, 1.000,00 of each, gives 169. One centavo of costs takes the
    // sum to 1.000,01, above the income, and 168 comes instead of 169, not beside it. With 500,00
    // of tax, 100,00 of deduction and the centavo the sum is 600,01 and nothing is reported.
    v.GetImpostoRetido(1).SetValor(reais(100000));
    EXPECT_EQ(mes(1), std::vector<QString>{texto(169, "Jan")});
    v.GetCustas(1).SetValor(reais(1));
    EXPECT_EQ(mes(1), std::vector<QString>{texto(168, "Jan")});
    v.GetImpostoRetido(1).SetValor(reais(50000));
    v.GetDeducaoPO(1).SetValor(reais(10000));
    EXPECT_TRUE(mes(1).empty());
}

TEST_F(RraRegras, ValoresDoAno)
{
    TErros lista;
    // A record without a single amount gives one finding, 59, and no finding per month.
    m_rra.ValidaValores(lista);
    EXPECT_EQ(achados(lista), std::vector<QString>{QStringLiteral("59 valores ")});
    TValoresRra &v = m_rra.Valores();
    // Illness from March, months before it with illness income.
    m_rra.InMolestia().SetTexto(QStringLiteral("S"));
    m_rra.DataLaudo().SetTexto(QStringLiteral("15/03/2015"));
    // With the report dated in March, the January amount comes too early and gives 227. The one in
    // March itself is accepted.
    v.GetMolestia(1).SetValor(reais(1000));
    v.GetMolestia(3).SetValor(reais(1000));
    // 90 passes in each month, but twelve of them add up to 1080, and that total brings 289.
    for (int m = 1; m <= 12; ++m)
        v.GetQtdeMeses(m).SetValor(Dinheiro::deInteiro(90));
    // Emptied before each new check so that the comparison sees the findings of that call alone.
    lista.Limpa();
    m_rra.ValidaValores(lista);
    EXPECT_EQ(
        achados(lista),
        (std::vector<QString>{
            QStringLiteral("227 valores 1889 %1 Jan").arg(TNi::FormataCpf(ni(QStringLiteral("444555666")))),
            QStringLiteral("289 valores ")}));
    EXPECT_EQ(lista.GetItem(0).TipoErro(), TErro::Erro);
    EXPECT_EQ(lista.GetItem(0).Objeto(), 57);
    // The owner is the record's Id as text, the 7 set by the fixture.
    EXPECT_EQ(lista.GetItem(0).AQuemPertence(), QStringLiteral("7"));

    // No report date: 229; a report of an earlier year: no 227.
    m_rra.DataLaudo().SetTexto(QStringLiteral("30/12/1899"));
    // 30/12/1899 stands for an empty date.
    lista.Limpa();
    m_rra.ValidaValores(lista);
    // Just the first finding is compared, as the total of 1080 months is still in the record. A
    // missing date is a warning, whereas the early amount above was an error.
    EXPECT_EQ(achados(lista).front(), QStringLiteral("229 data "));
    EXPECT_EQ(lista.GetItem(0).TipoErro(), TErro::Aviso);
    m_rra.DataLaudo().SetTexto(QStringLiteral("15/03/2014"));
    lista.Limpa();
    m_rra.ValidaValores(lista);
    EXPECT_EQ(achados(lista), std::vector<QString>{QStringLiteral("289 valores ")});
}

// The amounts stay the same through three checks while the nature code and the kind change.
// Finding 288 appears when the code is 2 and the kind is TipoDeclarante, and goes again with
// TipoJustica.
TEST_F(RraRegras, RetidoAcimaDaTabelaSoDoDeclaranteDeNatureza2)
{
    TValoresRra &v = m_rra.Valores();
    v.GetRendimento(1).SetValor(reais(100000));
    v.GetImpostoRetido(1).SetValor(reais(100));
    v.GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(1));
    TErros lista;
    m_rra.ValidaValores(lista);
    EXPECT_TRUE(achados(lista).empty());
    m_declaracao.SetCodigoNaturezaTolerante(2);
    // The list is still empty from the check before, so it needs no clearing.
    m_rra.ValidaValores(lista);
    EXPECT_EQ(achados(lista), std::vector<QString>{QStringLiteral("288 valores ")});
    lista.Limpa();
    m_rra.SetTipo(TkroRra::TipoJustica);
    m_rra.ValidaValores(lista);
    EXPECT_TRUE(achados(lista).empty());
}

TEST_F(RraRegras, IdentificacaoCampoACampo)
{
    // Contributor, beneficiary and lawyer share one number, which sets off 1 for the beneficiary
    // and 291 for the lawyer.
    m_declaracao.GetContribuinte().SetNi(ni(QStringLiteral("444555666")));
    // SetNatureza and SetTextoTolerante store what the strict setters would refuse, so the faults
    // are left for the check to find.
    m_rra.Natureza().SetNatureza(QStringLiteral("ABC"));
    // This kind requires a process number, and since none is set the check reports 40.
    m_rra.SetTipo(TkroRra::TipoJustica);
    m_rra.Advogado().SetNi(ni(QStringLiteral("444555666")));
    m_rra.Advogado().Nome().SetTextoTolerante(QString());
    m_rra.Valores().GetRendimento(1).SetValor(reais(100));
    TErros lista;
    m_rra.ValidaIdentificacao(lista);
    const QString cpf = TNi::FormataCpf(ni(QStringLiteral("444555666")));
    const std::vector<QString> codigos = achados(lista);
    // The size is asserted first because the lines below index the list. The order is part of the
    // rule: beneficiary, nature, process, lawyer, and the months last.
    ASSERT_EQ(codigos.size(), 6U);
    EXPECT_EQ(codigos[0], QStringLiteral("1 cpfBeneficiario ") + cpf);
    EXPECT_EQ(codigos[1], QStringLiteral("282 natureza "));
    EXPECT_EQ(codigos[2], QStringLiteral("40 processo "));
    // The argument holds three parts separated by semicolons, which whoever builds the message has
    // to split.
    EXPECT_EQ(codigos[3], QStringLiteral("291 niAdvogado CPF;advogado;CPF"));
    EXPECT_EQ(codigos[4], QStringLiteral("75 nomeAdvogado "));
    EXPECT_EQ(codigos[5], texto(287, "Jan"));
    // Identification findings carry object 58, while the amounts test above expects 57.
    EXPECT_EQ(lista.GetItem(0).Objeto(), 58);
}

TEST(RraFabrica, SoTiposUmEDois)
{
    // An unknown kind gives nullptr rather than an exception, so callers must check the result.
    EXPECT_EQ(TRraTipoFactory::CriaRraSemDeclaracao(3), nullptr);
    const auto rra = TRraTipoFactory::CriaRraSemDeclaracao(2);
    ASSERT_NE(rra, nullptr);
    EXPECT_EQ(rra->GetTipo(), 2);
    // A new record starts with illness "N", no event month and no change marked, so creating one
    // does not count as an edit.
    EXPECT_EQ(rra->InMolestia().GetTexto(), QStringLiteral("N"));
    EXPECT_FALSE(rra->IdentificacaoAlterada());
    EXPECT_EQ(rra->MesEvento(), TZelm::SemMesEvento);
}

// A stored row with faults the setters would refuse still loads, and the
// checks report them.
TEST(RraCarga, LinhaComFalhasCarrega)
{
    TLinhaRra linha;
    linha.id = 3;
    linha.tipoRra = QStringLiteral("2");
    // Nine zeros come without check digits, as does the lawyer's twelve-digit number below, whose
    // length is enough for the record to take it as a CNPJ.
    linha.nrPfPj = QStringLiteral("000000000");
    linha.nomeBeneficiario = QStringLiteral("X");
    linha.natureza = QStringLiteral("1234");
    linha.processo = QStringLiteral("AB-1");
    linha.nrAdvogado = QStringLiteral("112223330001");
    linha.nomeAdvogado = QStringLiteral("ADVOCACIA LTDA");
    linha.inMolestia = QStringLiteral("S");
    linha.dataLaudo = QStringLiteral("30/12/1899");
    // Index 0 is January, read back as GetRendimento(1). The amount 1.234,5678 must keep its four
    // decimals, and 125000 ten-thousandths are 12,5 months.
    linha.rendimento[0] = Dinheiro::deDecimilesimos(12345678);
    linha.qtdeMeses[0] = Dinheiro::deDecimilesimos(125000);
    // Built as TipoDeclarante on purpose: the row's tipoRra "2" has to replace the kind given to
    // the constructor.
    TkroRra rra(TkroRra::TipoDeclarante);
    rra.CarregaLinha(linha);
    EXPECT_EQ(rra.GetId(), 3);
    EXPECT_EQ(rra.GetTipo(), 2);
    EXPECT_EQ(rra.Natureza().GetTexto(), QStringLiteral("1234"));
    EXPECT_EQ(rra.Processo().GetTexto(), QStringLiteral("AB-1"));
    EXPECT_EQ(rra.Advogado().GetTipo(), tniCnpj);
    EXPECT_EQ(rra.Valores().GetRendimento(1).GetValor(), Dinheiro::deDecimilesimos(12345678));
    EXPECT_EQ(rra.Valores().GetQtdeMeses(1).GetTexto(), QStringLiteral("12,5"));
    // Loading must not mark the record as changed, or an untouched row would look edited.
    EXPECT_FALSE(rra.IdentificacaoAlterada());
    EXPECT_FALSE(rra.Valores().Alterado());
    TErros lista;
    rra.ValidaIdentificacao(lista);
    const std::vector<QString> codigos = achados(lista);
    // At least four findings are needed for the indexes below; more may follow.
    ASSERT_GE(codigos.size(), 4U);
    EXPECT_TRUE(codigos[0].startsWith(QStringLiteral("2")) || codigos[0].startsWith(QStringLiteral("3")))
        << codigos[0].toStdString();
    EXPECT_EQ(codigos[2], QStringLiteral("282 natureza "));
    // The hyphen in AB-1 gives 176, the same code the validator returns for 123-456.
    EXPECT_EQ(codigos[3], QStringLiteral("176 processo "));
}

} // namespace
