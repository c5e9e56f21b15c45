/*
 * Runs whole declaration files through the importer and checks what ends up in the database. A
 * test builds its text records, the fixture writes them to a file and takes that file through the
 * pre-scan, the rule pass and the import pass, and SQL then reads the stored rows back. The passes
 * share the process state behind estado(), which holds the counters, the cancel flag and the
 * conflict decision, so a second import has to release it first. Hooks set before the run let a
 * test step in between the passes, at a given line, at a conflict or at a commit. Amounts in the
 * text are in cents, and taxpayer numbers are stored without their two check digits.
 */
#include "import/Importacao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/DeclaracaoTeste.h"
#include "layouts/AnaliseTeste.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Conexao.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// The two years come back in the stored file's name: ZELM2016 as its prefix, and 2015 as the end
// of Chave.
const QString Cabecalho = QStringLiteral("ZELM|2016|2015|N||L35QJS2|");
// Complete on purpose, so that it adds no warning to the log. ResponsavelIncompleto uses variants
// of it with one field emptied.
const QString Respo = QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|");
// Payments abroad and health plan admitted.
const QString Decpj = QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|S|S|N|N|N||");
// Processes, funds, payments abroad and health plan admitted.
const QString DecpjAnexos =
    QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|S|S|S|S|N|N|N||");
// Eight characters, or ten bytes once its line end is written;
// ArquivoAlteradoDepoisDaAnaliseNadaGrava counts back over them.
const QString Fim = QStringLiteral("FIMZELM|");
// The full 14-digit number from Decpj, 11222333000181, followed by the year 2015. The rows keep
// just 112223330001, so the key and the NR_PF_PJ column are not interchangeable.
const QString Chave = QStringLiteral("112223330001812015");

// Thirteen values from the texts given, the rest empty.
QString Mensal(const char *identificador, const QStringList &valores)
{
    QStringList campos = valores;
    // Pads but does not cut, so a list of more than thirteen values would give a record with too
    // many fields. With the single value 500 the result is the identifier, a bar, 500 and then
    // thirteen bars.
    while (campos.size() < 13)
        campos << QString();
    return QString::fromLatin1(identificador) + QLatin1Char('|') + campos.join(QLatin1Char('|')) +
           QLatin1Char('|');
}

// Takes the nine digits without check digits and appends the computed pair. Tests put the full
// number in the file and look for the bare base in the tables, because that is the form stored.
QString CpfDe(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosCpf(QString::fromLatin1(base));
}

// Gives a different valid number for each index. The base stays at nine digits over the range
// used: index 11999 gives 100083993.
QString Cpf(int i)
{
    const QString base = QString::number(100000000 + i * 7);
    return base + TNi::CalculaDigitosCpf(base);
}

// Fixture that owns the path from text lines to stored declaration. The hooks are empty by default
// and are handed over inside importa, so a test has to assign them before it calls importa or
// importaDeNovo.
class Importacao : public TesteAnaliseComBanco
{
protected:
    // Runs before each test body, since the framework builds a new fixture object for every test.
    Importacao() { InstalaColecoesZelm(); }

    // Writes the file, runs the pre-scan and the rule pass and, when the
    // rule pass concluded, the import pass; true when the import ran.
    bool importa(const QStringList &linhas, bool declaracaoExiste = false)
    {
        // These settings go into the shared state before the analysis object exists, and again on
        // each run, because importaDeNovo has just released the earlier state.
        estado().VersaoLeiaute = 6;
        estado().DeclaracaoExiste = declaracaoExiste;
        // Assigned only when the test supplies a handler. Otherwise the state keeps its own
        // behaviour, which SemDecisaoOItemGuardadoFicaEOsPendentesNaoPassamAdiante relies on.
        if (m_conflito)
            estado().TrataConflito = m_conflito;
        // Every line ends in CR LF, the last one included. Latin-1 makes an accented letter such
        // as the one in Salários a single byte.
        m_caminho = escreveArquivo(QStringLiteral("decl.txt"),
                                   (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // Declared before the analysis, which keeps a pointer to it, so it is destroyed after it.
        // The import pass is given the same object.
        TBaseImportacao base;
        TFachadaAnalise analise(m_caminho);
        analise.SetBase(&base);
        // A file that cannot be opened or fails the pre-scan ends here with false, before any rule
        // runs.
        if (!analise.Arquivo().Abre() || !analise.PreAnalisaArquivo())
            return false;
        analise.ExecutaPassagemRegras();
        // Closed before the hook below runs, so that a test can open the file for writing between
        // the two passes.
        analise.Arquivo().Fecha();
        // False here means the rule pass did not conclude. Records refused with errors do not by
        // themselves lead here: several tests count errors and still see the import run.
        if (!estado().Concluido())
            return false;
        if (m_antesDaImportacao)
            m_antesDaImportacao();
        // Built on the finished analysis, so both objects have to live until the import pass
        // returns.
        TFachadaImportacao importacao(analise);
        importacao.Confirmado = m_confirmado;
        importacao.Linha = m_linha;
        return importacao.ExecutaPassagemImportacao(base);
    }

    // A second import into the same declaration starts from a fresh state.
    bool importaDeNovo(const QStringList &linhas)
    {
        // Has to come before importa, which writes its settings into the state. Counters therefore
        // cover the second import alone: the conflict tests expect one added beneficiary, not two.
        TArquivoDados::LiberaArquivoDados();
        return importa(linhas, true);
    }

    // Reads the declaration's own file, not the catalogue. It uses a connection apart from the
    // importer's, so during a run it sees committed rows only.
    static QList<QVariantList> consulta(const QString &sql)
    {
        return LinhasArquivo(ArquivoDeclaracao(Chave), sql);
    }

    // First column of the first row. An empty result also gives 0.0, because value(0) returns a
    // default when there is no such element, so an expected zero does not prove that the row
    // exists.
    static double valor(const QString &sql) { return consulta(sql).value(0).value(0).toDouble(); }

    // Filled in by importa, so a hook must read it when it runs and not when it is created.
    QString m_caminho;
    // Receives the stored item first and the imported one second. The answer is given by calling
    // SetAcao on the imported item.
    std::function<void(const TZelmItem &, TZelmItem &, uint8_t, TZelmItem &)> m_conflito;
    std::function<void()> m_antesDaImportacao;
    // Called at each commit, which lets a test look at the database while the pass is still under
    // way.
    std::function<void()> m_confirmado;
    std::function<void(uint32_t)> m_linha;
};

// January income 1000.00 and February 123.45, deductions of 100.00 and 50.00, and 10.00 withheld.
// Tests depend on the order and the number of these records: one takes just the first two with
// mid(0, 2), another cancels at a fixed line that lies after all five.
const QStringList Maria = {QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                           Mensal("RTRT", {QStringLiteral("100000"), QStringLiteral("12345")}),
                           Mensal("RTPO", {QStringLiteral("10000")}),
                           Mensal("RTDP", {QStringLiteral("5000")}),
                           Mensal("RTIRF", {QStringLiteral("1000")})};
} // namespace

// Checks how fields refused by the rule pass are blanked before the import reads them. Indexes
// count the record name as field 0, and the lower-case name is still recognised and returned in
// capitals.
TEST(LinhaImportacao, CamposReprovadosChegamVazios)
{
    TLinhaI linha;
    // 34 is the length of this text with its closing bar.
    linha.SetTexto(QStringLiteral("bpfdec|22233344405|MARIA|20150101|"), 34);
    EXPECT_EQ(linha.GetTipo(), TTipoRegistro::BPFDEC);
    EXPECT_EQ(linha.GetCampo(0), QStringLiteral("BPFDEC"));
    // The list need not be in order. Fields 3 and 1 are emptied, field 2 between them stays, and 9
    // lies beyond the last field of the record.
    linha.LimpaCampos(QStringLiteral("3|1|9"));
    EXPECT_TRUE(linha.GetCampo(1).isEmpty());
    EXPECT_EQ(linha.GetCampo(2), QStringLiteral("MARIA"));
    EXPECT_TRUE(linha.GetCampo(3).isEmpty());
    // Out of range and past the end: nothing breaks.
    linha.LimpaCampos(QStringLiteral("40|x|"));
    EXPECT_EQ(linha.GetCampo(2), QStringLiteral("MARIA"));
    EXPECT_TRUE(linha.GetCampo(40).isEmpty());
}

// The basic case, two beneficiaries under one code. It follows the values from the text into the
// items, the declaration's header row, the catalogue and the summaries.
TEST_F(Importacao, ItemComValoresPorMesEDeducoesSomadas)
{
    ASSERT_TRUE(importa(
        QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
        QStringList{QStringLiteral("BPFDEC|") + CpfDe("333444555") + QStringLiteral("|JOAO DE SOUZA||"),
                    Mensal("RTRT", {QStringLiteral("500")}), Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    const QList<QVariantList> itens = consulta(QStringLiteral(
        "SELECT E_NR_PF_PJ, E_FONTE_DK, TRIB_TRIBU, VL_RENDIME_JAN, VL_RENDIME_FEV, VL_DEDUCAO_JAN, "
        "VL_DEDUCAO_PO_JAN, VL_DEDUCAO_DP_JAN, VL_RETIDO_JAN, VL_RENDIME_MAR FROM ZELM_ITENS ORDER BY "
        "E_NR_PF_PJ"));
    ASSERT_EQ(itens.size(), 2);
    // Rows are ordered by number, so Maria (222333444) comes before Joao (333444555).
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("222333444"));
    EXPECT_EQ(itens[0][1].toInt(), 1);
    EXPECT_EQ(itens[0][2].toString(), QStringLiteral("0561"));
    EXPECT_DOUBLE_EQ(itens[0][3].toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(itens[0][4].toDouble(), 123.45);
    // The total is the sum of the two kinds of deduction that follow: 10000 and 5000 cents give
    // 100.00 + 50.00 = 150.00.
    EXPECT_DOUBLE_EQ(itens[0][5].toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(itens[0][6].toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(itens[0][7].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(itens[0][8].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(itens[0][9].toDouble(), 0.0);
    EXPECT_EQ(itens[1][0].toString(), QStringLiteral("333444555"));
    EXPECT_DOUBLE_EQ(itens[1][3].toDouble(), 5.0);
    EXPECT_EQ(estado().Contador(TContador::BeneficiariosAdicionados), 2u);

    // The declaration in its own file and in the catalogue.
    const QList<QVariantList> zelm =
        consulta(QStringLiteral("SELECT NR_PF_PJ, NM_NM_EMPR, IN_RETIFIC, RESP_PF, ED_DDD, IN_REMESSA, "
                                "IN_PLANOSAUDE, IN_ENCERRA FROM ZELMS"));
    ASSERT_EQ(zelm.size(), 1);
    EXPECT_EQ(zelm[0][0].toString(), QStringLiteral("112223330001"));
    EXPECT_EQ(zelm[0][1].toString(), QStringLiteral("EMPRESA LTDA"));
    EXPECT_EQ(zelm[0][2].toString(), QStringLiteral("O"));
    EXPECT_EQ(zelm[0][3].toString(), QStringLiteral("111444777"));
    EXPECT_EQ(zelm[0][4].toString(), QStringLiteral("61"));
    // The yes/no columns do not share one form: payments abroad is kept as the letter S, the
    // health plan as the number 1 and the closing flag as the text 0.
    EXPECT_EQ(zelm[0][5].toString(), QStringLiteral("S"));
    EXPECT_EQ(zelm[0][6].toInt(), 1);
    EXPECT_EQ(zelm[0][7].toString(), QStringLiteral("0"));
    const QList<QVariantList> catalogo =
        LinhasArquivo(PastaPrograma::catalogo(),
                      QStringLiteral("SELECT ARQUIVO FROM ZELMS WHERE NR_PF_PJ = '112223330001'"));
    ASSERT_EQ(catalogo.size(), 1);
    // The catalogue points to the declaration's file by name, here ZELM2016112223330001812015.FDB.
    EXPECT_EQ(catalogo[0][0].toString(), QStringLiteral("ZELM2016") + Chave + QStringLiteral(".FDB"));

    // The summaries recalculated at the end.
    const QVariantList total =
        consulta(QStringLiteral("SELECT TOTAL, TOT_BENEF, OK FROM BUSCA_RESUMO_TOTAL")).value(0);
    ASSERT_EQ(total.size(), 3);
    // OK is 1 after a complete import. The cancel test expects 0 in the same column, which marks
    // the summaries as due for recalculation.
    EXPECT_EQ(total[0].toInt(), 1);
    EXPECT_DOUBLE_EQ(total[1].toDouble(), 2.0);
    EXPECT_EQ(total[2].toInt(), 1);
}

// Makes the catalogue refuse the new row and checks that the import ends the process without
// leaving a row or a file behind.
TEST_F(Importacao, FalhaAoGravarNoCatalogoEncerraSemNadaPelaMetade)
{
    // The exception has to exist before the trigger whose body names it.
    ExecutaNoArquivo(PastaPrograma::catalogo(),
                     QStringLiteral("CREATE EXCEPTION E_TESTE_CATALOGO 'falha de teste'"));
    ExecutaNoArquivo(PastaPrograma::catalogo(),
                     QStringLiteral("CREATE TRIGGER T_TESTE_CATALOGO FOR ZELMS BEFORE INSERT AS "
                                    "BEGIN EXCEPTION E_TESTE_CATALOGO; END"));
    // In the tests the end of the process arrives as this exception, so the checks after it can
    // still run.
    EXPECT_THROW(importa(QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
                         QStringList{Fim}),
                 EstadoProcesso::EncerramentoInterceptado);
    EXPECT_EQ(encerramentos(), 1);
    ASSERT_FALSE(mensagensMostradas().isEmpty());
    // Only the start of the message is compared, because what follows is the text returned by the
    // database.
    EXPECT_TRUE(mensagensMostradas().last().startsWith(
        QStringLiteral("Não foi possível executar a procedure INCLUI_ATU_ZELM. Mensagem retornada: ")))
        << mensagensMostradas().last();
    // Drops the connections held by the collections before the files are examined from outside.
    TColecao::LiberaConexoes();
    // Neither the catalogue row nor the declaration's file.
    EXPECT_TRUE(LinhasArquivo(PastaPrograma::catalogo(),
                              QStringLiteral("SELECT ZELM_DK FROM ZELMS WHERE NR_PF_PJ = '112223330001'"))
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(ArquivoDeclaracao(Chave)));
}

// A new declaration whose import ends on a database failure after its header
// and first beneficiaries were written: its catalogue row and its file go
// with it, and the same file imports afterwards from scratch.
TEST_F(Importacao, FalhaDepoisDoCabecalhoNaoDeixaDeclaracaoNova)
{
    // The declaration's file does not exist yet, so the trigger goes into the modelo file. The
    // test works because a new declaration carries over what that file holds.
    ExecutaNoArquivo(PastaPrograma::modelo(),
                     QStringLiteral("CREATE EXCEPTION E_TESTE_ITEM 'falha de teste'"));
    ExecutaNoArquivo(
        PastaPrograma::modelo(),
        QStringLiteral("CREATE TRIGGER T_TESTE_ITEM FOR ZELM_ITENS BEFORE INSERT AS "
                       "BEGIN IF (NEW.E_NR_PF_PJ = '333444555') THEN EXCEPTION E_TESTE_ITEM; END"));
    // Maria's group comes first and passes the trigger, which raises for 333444555 alone. The
    // failure therefore strikes when the header and one item have already been written.
    const QStringList arquivo =
        QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
        QStringList{QStringLiteral("BPFDEC|") + CpfDe("333444555") + QStringLiteral("|JOAO DE SOUZA||"),
                    Mensal("RTRT", {QStringLiteral("500")}), Fim};
    EXPECT_THROW(importa(arquivo), EstadoProcesso::EncerramentoInterceptado);
    EXPECT_EQ(encerramentos(), 1);
    TColecao::LiberaConexoes();
    EXPECT_TRUE(LinhasArquivo(PastaPrograma::catalogo(),
                              QStringLiteral("SELECT ZELM_DK FROM ZELMS WHERE NR_PF_PJ = '112223330001'"))
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(ArquivoDeclaracao(Chave)));
}

// A payee abroad whose name the rule pass only warns about (empty, or digits
// only and so imported empty) is written with an empty name: the import
// never sends the statement the table refuses, and the process goes on.
TEST_F(Importacao, BeneficiarioNoExteriorSemNomeEGravado)
{
    // Fills in just the foreign number and the name, so that the two payees differ in nothing
    // else.
    auto brpde = [](const char *nif, const char *nome) {
        return QStringLiteral("BRPDE|1|23|") + QLatin1String(nif) + QStringLiteral("|N|N||") +
               QLatin1String(nome) + QStringLiteral("||||||||||");
    };
    const QString vrpde = QStringLiteral("VRPDE|20150410|0473|110|20000|300|10|");
    ASSERT_TRUE(importa({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
                         QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                         Mensal("RTRT", {QStringLiteral("100000")}), QStringLiteral("RPDE|"),
                         brpde("AB12", ""), vrpde, brpde("CD34", "12345"), vrpde, Fim}))
        << log().join(u'\n');
    EXPECT_EQ(encerramentos(), 0);
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    // One warning for the empty name and one for 12345, which is made of digits only.
    EXPECT_EQ(estado().Avisos(), 2u) << log().join(u'\n');
    const QList<QVariantList> remessas =
        consulta(QStringLiteral("SELECT TREM_NIF, TREM_NOME FROM TB_REMESSA ORDER BY TREM_NIF"));
    ASSERT_EQ(remessas.size(), 2);
    for (const QVariantList &remessa : remessas) {
        // Both checks are needed: a null also converts to an empty string, so the second alone
        // would accept it.
        EXPECT_FALSE(remessa[1].isNull()) << remessa[0].toString();
        EXPECT_TRUE(remessa[1].toString().isEmpty()) << remessa[0].toString();
    }
    // Each payee keeps its own payment, so the missing name costs no data below it either.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")).value(0).value(0).toInt(), 2);
    EXPECT_EQ(LinhasArquivo(PastaPrograma::catalogo(),
                            QStringLiteral("SELECT COUNT(*) FROM ZELMS WHERE NR_PF_PJ = '112223330001'"))
                  .value(0)
                  .value(0)
                  .toInt(),
              1);
}

// A cancel during the import pass keeps what was already written and marks the summaries as out of
// date.
TEST_F(Importacao, CancelarGuardaOGravadoEDeixaOsResumosParaAAbertura)
{
    m_linha = [](uint32_t linha) {
        if (linha == 11)
            estado().Cancela();
    };
    // Maria's group is flushed when Joao's record comes (line 10); the
    // cancel at line 11 leaves Joao's group unwritten.
    ASSERT_TRUE(importa(
        QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
        QStringList{QStringLiteral("BPFDEC|") + CpfDe("333444555") + QStringLiteral("|JOAO DE SOUZA||"),
                    Mensal("RTRT", {QStringLiteral("500")}), Fim}))
        << log().join(u'\n');
    // importa returned true although the pass was cut short, so its result does not tell a
    // complete import from a cancelled one. The state does.
    EXPECT_TRUE(estado().Cancelado());
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 1);
    const QList<QVariantList> itens = consulta(QStringLiteral("SELECT E_NR_PF_PJ FROM ZELM_ITENS"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("222333444"));
    // Out of date, so the declaration's opening recalculates them.
    const QList<QVariantList> resumos = consulta(QStringLiteral("SELECT E_FONTE_DK, OK FROM RESUMOS"));
    ASSERT_EQ(resumos.size(), 1);
    EXPECT_EQ(resumos[0][0].toInt(), 1);
    EXPECT_EQ(resumos[0][1].toInt(), 0);
    EXPECT_EQ(consulta(QStringLiteral("SELECT OK FROM BUSCA_RESUMO_TOTAL")).value(0).value(0).toInt(), 0);
    // The cancel is answered without closing the database file: the
    // declaration's opening takes over the connection, still attached.
    const Conexao *conexao = TColecao::ObtemBancoDeclaracao();
    ASSERT_NE(conexao, nullptr);
    EXPECT_TRUE(conexao->conectada());
    EXPECT_EQ(conexao->arquivo(), ArquivoDeclaracao(Chave));
}

// With an event on 15 May 2015, monthly amounts count up to and including May; later months are
// dropped, but the thirteenth value is kept.
TEST_F(Importacao, SituacaoEspecialAteOMesDoEventoComODecimoTerceiro)
{
    QStringList meses;
    for (int i = 0; i < 12; ++i)
        meses << QStringLiteral("100");
    // The thirteenth position gets a different amount, so it cannot be mistaken for a month that
    // slipped through.
    meses << QStringLiteral("500");
    ASSERT_TRUE(
        importa({Cabecalho, Respo,
                 QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|N|N|N|N|S|20150515|"),
                 QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                 Mensal("RTRT", meses), Fim}))
        << log().join(u'\n');
    const QVariantList item =
        consulta(QStringLiteral("SELECT VL_RENDIME_JAN, VL_RENDIME_MAI, VL_RENDIME_JUN, "
                                "VL_RENDIME_DEZ, VL_RENDIME_13 FROM ZELM_ITENS"))
            .value(0);
    ASSERT_EQ(item.size(), 5);
    // January and May hold 100 cents, that is 1.00. June and December read 0 although the text
    // gave 100 for them, and the thirteenth value is 5.00.
    EXPECT_DOUBLE_EQ(item[0].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(item[1].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(item[2].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(item[3].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(item[4].toDouble(), 5.0);
    const QVariantList zelm = consulta(QStringLiteral("SELECT IN_ENCERRA, DATA_EVENTO FROM ZELMS")).value(0);
    // The ordinary declaration in the first test stores 0 here and has no event date.
    EXPECT_EQ(zelm.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(zelm.value(1).toDate(), QDate(2015, 5, 15));
}

// Changes the file after its analysis and expects the import to refuse it with a message and
// create nothing.
TEST_F(Importacao, ArquivoAlteradoDepoisDaAnaliseNadaGrava)
{
    // Captures the fixture and not the path, because importa sets m_caminho after this hook has
    // been assigned.
    m_antesDaImportacao = [this] {
        QFile arquivo(m_caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        // The last line takes ten bytes with its CR LF, so twelve from the end is the CR of the
        // line before it. One byte is overwritten in place and the length stays the same, so
        // comparing sizes would not reveal the change.
        arquivo.seek(arquivo.size() - 12);
        arquivo.write("9");
    };
    EXPECT_FALSE(importa(QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
                         QStringList{Fim}));
    ASSERT_FALSE(mensagensMostradas().isEmpty());
    EXPECT_TRUE(mensagensMostradas().last().contains(QStringLiteral("foi alterado depois da análise")))
        << mensagensMostradas().last();
    EXPECT_FALSE(QFile::exists(ArquivoDeclaracao(Chave)));
}

namespace {
// Maria again, under another name and with other amounts, under the same
// source and code.
const QStringList MariaDeNovo = {Cabecalho,
                                 Respo,
                                 Decpj,
                                 QStringLiteral("IDREC|0561|"),
                                 QStringLiteral("BPFDEC|22233344405|MARIA DE SOUZA||"),
                                 Mensal("RTRT", {QStringLiteral("30000")}),
                                 QStringLiteral("BPFDEC|") + CpfDe("333444555") +
                                     QStringLiteral("|JOAO DE SOUZA||"),
                                 Mensal("RTRT", {QStringLiteral("500")}),
                                 Fim};

// One answer to the conflict question and what it must leave in the database.
struct CasoConflito
{
    const char *nome;
    uint8_t acao;
    // January income of Maria's item after the second import, in reais.
    double janeiro;
    // Counter expected to reach 1. It is not read when the answer keeps the stored item.
    TContador contador;
    // Name expected in BENEFICIARIOS, which shows whether the answer also updates the person's
    // record.
    const char *nomeGuardado;
};

class ConflitoImportacao : public Importacao, public ::testing::WithParamInterface<CasoConflito>
{
};
} // namespace

// Imports Maria, then imports her again with other values, and checks each answer to the question.
// Joao appears only in the second file, so he raises no question and is simply added.
TEST_P(ConflitoImportacao, RespostaDoUsuario)
{
    const CasoConflito caso = GetParam();
    ASSERT_TRUE(importa(QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
                        QStringList{Fim}))
        << log().join(u'\n');
    int perguntas = 0;
    double armazenado = 0;
    QString nomePerguntado;
    // Set after the first import and picked up by importa during the second. It captures locals by
    // reference, which is valid because the import finishes inside this test body.
    m_conflito = [&](const TZelmItem &guardado, TZelmItem &importado, uint8_t, TZelmItem &) {
        ++perguntas;
        nomePerguntado = guardado.Beneficiario().Nome().GetTexto();
        // Months are counted from 1, so this is January as stored by the first import.
        armazenado =
            guardado.Tributaveis().GetSerie(TRendimentosTributaveis::Rendimento).Mes(1).GetValor().emReais();
        EXPECT_DOUBLE_EQ(importado.Tributaveis().GetRendimento(1).GetValor().emReais(), 300.0);
        importado.SetAcao(caso.acao);
    };
    ASSERT_TRUE(importaDeNovo(MariaDeNovo)) << log().join(u'\n');
    EXPECT_EQ(perguntas, 1);
    EXPECT_DOUBLE_EQ(armazenado, 1000.0);
    // The question shows the stored item as stored, its name too.
    EXPECT_EQ(nomePerguntado, QStringLiteral("MARIA DA SILVA"));
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '222333444'")),
        caso.janeiro);
    EXPECT_EQ(consulta(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '222333444'"))
                  .value(0)
                  .value(0)
                  .toString(),
              QString::fromLatin1(caso.nomeGuardado));
    // Maria's one item and Joao's: whichever answer is given, the conflict adds no second item for
    // her.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS")).value(0).value(0).toInt(), 2);
    if (caso.acao != TZelmItem::AcaoManter) {
        EXPECT_EQ(estado().Contador(caso.contador), 1u);
    }
    // Joao alone. Maria counts as replaced or consolidated, not as added, and the first import's
    // count went with its state.
    EXPECT_EQ(estado().Contador(TContador::BeneficiariosAdicionados), 1u);
}

// Stored 1000.00 against imported 300.00: keeping leaves 1000, replacing gives 300 and adding
// gives 1300. Adding also takes over the new name, just as replacing does.
INSTANTIATE_TEST_SUITE_P(
    Respostas, ConflitoImportacao,
    ::testing::Values(CasoConflito{"Mantem", TZelmItem::AcaoManter, 1000.0,
                                   TContador::BeneficiariosSubstituidos, "MARIA DA SILVA"},
                      CasoConflito{"Substitui", TZelmItem::AcaoSubstituir, 300.0,
                                   TContador::BeneficiariosSubstituidos, "MARIA DE SOUZA"},
                      CasoConflito{"Soma", TZelmItem::AcaoSomar, 1300.0, TContador::BeneficiariosConsolidados,
                                   "MARIA DE SOUZA"}),
    [](const auto &caso) { return std::string(caso.param.nome); });

// A decision given for all items settles the later conflicts without another question.
TEST_F(Importacao, DecisaoParaTodosNaoPerguntaDeNovo)
{
    // Both people are stored by the first import, so the second one meets two conflicts. Maria
    // brings her identification and income records only.
    const QStringList dois =
        QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria.mid(0, 2) +
        QStringList{QStringLiteral("BPFDEC|") + CpfDe("333444555") + QStringLiteral("|JOAO DE SOUZA||"),
                    Mensal("RTRT", {QStringLiteral("500")}), Fim};
    ASSERT_TRUE(importa(dois)) << log().join(u'\n');
    int perguntas = 0;
    m_conflito = [&](const TZelmItem &, TZelmItem &importado, uint8_t, TZelmItem &) {
        ++perguntas;
        importado.SetAcao(TZelmItem::AcaoSubstituir);
        // SetAcao answers for the current item, while this value answers for the following ones.
        // The single question and the two replacements below depend on both being set.
        estado().DecisaoParaTodos = TZelmItem::AcaoSubstituir;
    };
    ASSERT_TRUE(importaDeNovo(MariaDeNovo)) << log().join(u'\n');
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(estado().Contador(TContador::BeneficiariosSubstituidos), 2u);
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '222333444'")), 300.0);
}

TEST_F(Importacao, SemDecisaoOItemGuardadoFicaEOsPendentesNaoPassamAdiante)
{
    // Maria kept as stored: her exempt values never reach Joao.
    ASSERT_TRUE(importa(QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
                        QStringList{Fim}))
        << log().join(u'\n');
    // The RIP65 record belongs to Maria and stands just before Joao's. If her pending values were
    // not discarded with her item, they would be written under him.
    ASSERT_TRUE(
        importaDeNovo({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
                       QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                       Mensal("RTRT", {QStringLiteral("30000")}), Mensal("RIP65", {QStringLiteral("777")}),
                       QStringLiteral("BPFDEC|") + CpfDe("333444555") + QStringLiteral("|JOAO DE SOUZA||"),
                       Mensal("RTRT", {QStringLiteral("500")}), Fim}))
        << log().join(u'\n');
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '222333444'")),
        1000.0);
    // No row at all: the exempt amount was stored neither for Maria, whose item was kept, nor for
    // Joao.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM ISENTOS")).value(0).value(0).toInt(), 0);
    EXPECT_EQ(estado().DecisaoParaTodos, TZelmItem::AcaoManter);
}

// Covers a cancel that arrives while the question is open: the stored item stays and the pass goes
// no further.
TEST_F(Importacao, CancelarEnquantoAPerguntaEsperaMantemOGuardado)
{
    ASSERT_TRUE(importa(QStringList{Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")} + Maria +
                        QStringList{Fim}))
        << log().join(u'\n');
    // Cancels first and then answers with keep, for this item and for the rest, so nothing is
    // overwritten on the way out.
    m_conflito = [&](const TZelmItem &, TZelmItem &importado, uint8_t, TZelmItem &) {
        estado().Cancela();
        importado.SetAcao(TZelmItem::AcaoManter);
        estado().DecisaoParaTodos = TZelmItem::AcaoManter;
    };
    ASSERT_TRUE(importaDeNovo(MariaDeNovo)) << log().join(u'\n');
    EXPECT_TRUE(estado().Cancelado());
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '222333444'")),
        1000.0);
    // The pass stopped at the next line: Joao was never written.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS")).value(0).value(0).toInt(), 1);
}

// Checks the commit interval with a file large enough to reach it twice.
TEST_F(Importacao, ConfirmaACada5002GruposEAoFim)
{
    QStringList linhas = {Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|")};
    // 12,000 groups pass the boundary at 10,004 but stay short of the next multiple, 15,006, so a
    // later commit can come only from the end of the pass.
    for (int i = 0; i < 12000; ++i)
        linhas << QStringLiteral("BPFDEC|") + Cpf(i) + QStringLiteral("|BENEFICIARIO||")
               << Mensal("RTRT", {QStringLiteral("100")});
    linhas << Fim;
    QList<int> vistos;
    // Each commit records how many items another connection can see at that moment.
    m_confirmado = [&vistos] {
        vistos << consulta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS")).value(0).value(0).toInt();
    };
    ASSERT_TRUE(importa(linhas)) << log().join(u'\n');
    // Seen from another connection: two commits during the pass (items
    // flushed by the 5,002nd and the 10,004th boundary), then the end.
    ASSERT_GE(vistos.size(), 3);
    // The items seen are two fewer than the boundaries passed: 5002 - 2 = 5000 and 10004 - 2 =
    // 10002.
    EXPECT_EQ(vistos[0], 5000);
    EXPECT_EQ(vistos[1], 10002);
    EXPECT_EQ(vistos.last(), 12000);
}

// A fund and a court case each become a source of their own, and the beneficiaries that follow
// them are attached to that source and not to the declarant.
TEST_F(Importacao, FundoEProcessoComoFontesDosSeusBeneficiarios)
{
    ASSERT_TRUE(importa(
        {Cabecalho, Respo, DecpjAnexos, QStringLiteral("FCI|11444777000161|FUNDO DE INVESTIMENTO|"),
         QStringLiteral("IDREC|6800|"), QStringLiteral("BPJFCI|11222333000181|EMPRESA LTDA|"),
         Mensal("RTRT", {QStringLiteral("2000")}),
         QStringLiteral("PROC|1|00012345620154010000|1|11144477735|JOSE DA SILVA|"),
         QStringLiteral("IDREC|5928|"), QStringLiteral("BPJPROC|11444777000161|FUNDO DE INVESTIMENTO|"),
         Mensal("RTRT", {QStringLiteral("3000")}), Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    const QList<QVariantList> fontes =
        consulta(QStringLiteral("SELECT FONTE_DK, IN_TIPO, NR_PF_PJ, TIPO_PROCESSO, IN_PF_PJ_ADVOGADO, "
                                "NR_ADVOGADO, NM_ADVOGADO FROM FONTES "
                                "ORDER BY FONTE_DK"));
    // Three sources in key order; the fund is the second and the process the third, as they come
    // in the text.
    ASSERT_EQ(fontes.size(), 3);
    EXPECT_EQ(fontes[1][2].toString(), QStringLiteral("114447770001"));
    EXPECT_TRUE(fontes[1][5].isNull());
    EXPECT_EQ(fontes[2][1].toInt(), 1);
    // The process number is kept whole, leading zeros included, unlike the fund's number, which
    // loses its two check digits.
    EXPECT_EQ(fontes[2][2].toString(), QStringLiteral("00012345620154010000"));
    EXPECT_EQ(fontes[2][3].toInt(), 1);
    EXPECT_EQ(fontes[2][4].toString(), QStringLiteral("1"));
    EXPECT_EQ(fontes[2][5].toString(), QStringLiteral("111444777"));
    EXPECT_EQ(fontes[2][6].toString(), QStringLiteral("JOSE DA SILVA"));
    const QList<QVariantList> itens =
        consulta(QStringLiteral("SELECT E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN FROM "
                                "ZELM_ITENS ORDER BY E_FONTE_DK"));
    ASSERT_EQ(itens.size(), 2);
    // Compared with the key read from FONTES and not with a fixed number, so the test checks the
    // link itself.
    EXPECT_EQ(itens[0][0].toInt(), fontes[1][0].toInt());
    EXPECT_EQ(itens[0][1].toString(), QStringLiteral("6800"));
    // 2 goes with a company number here, while the lawyer's personal number above is stored with
    // 1.
    EXPECT_EQ(itens[0][2].toString(), QStringLiteral("2"));
    EXPECT_EQ(itens[0][3].toString(), QStringLiteral("112223330001"));
    EXPECT_DOUBLE_EQ(itens[0][4].toDouble(), 20.0);
    EXPECT_EQ(itens[1][0].toInt(), fontes[2][0].toInt());
    EXPECT_EQ(itens[1][1].toString(), QStringLiteral("5928"));
    EXPECT_EQ(estado().Contador(TContador::Fundos), 1u);
    EXPECT_EQ(estado().Contador(TContador::ProcessosFederal), 1u);
}

// Imports the annexes in one file and checks that each child row points to its parent: holder to
// operator, dependant to holder, payment to payee.
TEST_F(Importacao, PlanoDeSaudeExteriorEInformacaoComplementar)
{
    // The operator's registration needs a valid check digit, so it is computed from 12345 and not
    // typed in.
    ASSERT_TRUE(importa({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
                         QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                         Mensal("RTRT", {QStringLiteral("100000")}), QStringLiteral("PSE|"),
                         QStringLiteral("OPSE|11444777000161|OPERADORA LTDA|12345") +
                             CalculaDigitoRegistroAns(QStringLiteral("12345")) + QLatin1Char('|'),
                         QStringLiteral("TPSE|11144477735|JOSE DA SILVA|1000|"),
                         QStringLiteral("DTPSE||19800101|ANA DA SILVA|03|500|"), QStringLiteral("RPDE|"),
                         QStringLiteral("BRPDE|1|23||S|N|11144477735|JOHN DOE||RUA|1234567|||||||"),
                         QStringLiteral("VRPDE|20150410|0473|110|20000|300|10|"),
                         QStringLiteral("BRPDE|2|23|AB12|N|N||ACME GMBH||||||||||"),
                         QStringLiteral("VRPDE|20150310|0473|110|100000|1500||"),
                         QStringLiteral("INF|22233344405|Informação complementar|"), Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    const QList<QVariantList> operadora =
        consulta(QStringLiteral("SELECT TPO_ID, TPO_NR_PF_PJ, TPO_REGISTRO_ANS FROM TB_PS_OPERADORA"));
    ASSERT_EQ(operadora.size(), 1);
    EXPECT_EQ(operadora[0][1].toString(), QStringLiteral("114447770001"));
    const QList<QVariantList> titular =
        consulta(QStringLiteral("SELECT TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO FROM TB_PS_TITULAR"));
    ASSERT_EQ(titular.size(), 1);
    EXPECT_EQ(titular[0][1].toInt(), operadora[0][0].toInt());
    EXPECT_EQ(titular[0][2].toString(), QStringLiteral("111444777"));
    EXPECT_DOUBLE_EQ(titular[0][3].toDouble(), 10.0);
    const QList<QVariantList> dependente =
        consulta(QStringLiteral("SELECT TPD_TPT_ID, TPD_NR_PF_PJ, TPD_VL_PAGO FROM TB_PS_DEPENDENTE"));
    ASSERT_EQ(dependente.size(), 1);
    EXPECT_EQ(dependente[0][0].toInt(), titular[0][0].toInt());
    // The dependant came without a number, and the empty field is stored as null, not as an empty
    // string.
    EXPECT_TRUE(dependente[0][1].isNull());
    EXPECT_DOUBLE_EQ(dependente[0][2].toDouble(), 5.0);

    const QList<QVariantList> remessas = consulta(QStringLiteral(
        "SELECT TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, "
        "TREM_NUMERO FROM TB_REMESSA ORDER BY TREM_ID"));
    // Ordered by key, which follows the file: first the payee dispensed from having a foreign
    // number, then AB12.
    ASSERT_EQ(remessas.size(), 2);
    EXPECT_EQ(remessas[1][1].toString(), QStringLiteral("AB12"));
    EXPECT_EQ(remessas[1][2].toString(), QStringLiteral("N"));
    EXPECT_EQ(remessas[1][3].toString(), QStringLiteral("N"));
    // No foreign number was given, so the column is null and the S in the next column accounts for
    // it.
    EXPECT_TRUE(remessas[0][1].isNull());
    EXPECT_EQ(remessas[0][2].toString(), QStringLiteral("S"));
    EXPECT_EQ(remessas[0][3].toString(), QStringLiteral("N"));
    EXPECT_EQ(remessas[0][4].toString(), QStringLiteral("111444777"));
    // A number over 6 characters is not stored.
    EXPECT_TRUE(remessas[0][5].isNull());
    const QList<QVariantList> valores =
        consulta(QStringLiteral("SELECT TREM_ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, "
                                "TVRE_CD_FORMA_TRIBUTACAO FROM TB_VALOR_REMESSA "
                                "ORDER BY TVRE_ID"));
    ASSERT_EQ(valores.size(), 2);
    // The second payment belongs to the second payee: 100000 and 1500 cents become 1000.00 and
    // 15.00, and the empty last field is stored as null.
    EXPECT_EQ(valores[1][0].toInt(), remessas[1][0].toInt());
    EXPECT_DOUBLE_EQ(valores[1][1].toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(valores[1][2].toDouble(), 15.0);
    EXPECT_TRUE(valores[1][3].isNull());
    EXPECT_EQ(valores[0][0].toInt(), remessas[0][0].toInt());
    EXPECT_EQ(valores[0][3].toInt(), 10);

    const QList<QVariantList> inf = consulta(QStringLiteral("SELECT NR_PF, INFO_COMPL FROM COMPROV_PF"));
    ASSERT_EQ(inf.size(), 1);
    EXPECT_EQ(inf[0][0].toString(), QStringLiteral("222333444"));
    // The accented letters must survive the trip from Latin-1 bytes in the file to the database
    // and back.
    EXPECT_EQ(inf[0][1].toString(), QStringLiteral("Informação complementar"));
}

namespace {
// A dependant's birth date with the errors and warnings it must cause and the number of dependant
// rows it must leave.
struct CasoNascimento
{
    const char *nome;
    const char *data;
    uint32_t erros;
    uint32_t avisos;
    int gravados;
};

class NascimentoDependente : public Importacao, public ::testing::WithParamInterface<CasoNascimento>
{
};
} // namespace

// A birth date the calendar lacks is refused as any invalid date, and the
// dependant is not stored; 29 February of a common year only warns.
TEST_P(NascimentoDependente, DataDoCalendario)
{
    const CasoNascimento caso = GetParam();
    // The import is expected to run for the refused dates too: a bad date costs the dependant's
    // record, not the whole file.
    ASSERT_TRUE(importa(
        {Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
         QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"), Mensal("RTRT", {QStringLiteral("100000")}),
         QStringLiteral("PSE|"),
         QStringLiteral("OPSE|11444777000161|OPERADORA LTDA|12345") +
             CalculaDigitoRegistroAns(QStringLiteral("12345")) + QLatin1Char('|'),
         QStringLiteral("TPSE|11144477735|JOSE DA SILVA|1000|"),
         QStringLiteral("DTPSE||") + QLatin1String(caso.data) + QStringLiteral("|ANA DA SILVA|03|500|"),
         Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), caso.erros) << log().join(u'\n');
    EXPECT_EQ(estado().Avisos(), caso.avisos) << log().join(u'\n');
    // The date that only warns has no error line to look for.
    if (caso.erros > 0) {
        EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("Valor: ") + QLatin1String(caso.data) +
                                               QStringLiteral("      Erro: Data inválida.")))
            << log().join(u'\n');
    }
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")).value(0).value(0).toInt(),
              caso.gravados);
}

// February 31 and month 13 count as errors and store nothing. 2014 is not a leap year, so its
// February 29 gives one warning and the row is still written.
INSTANTIATE_TEST_SUITE_P(Datas, NascimentoDependente,
                         ::testing::Values(CasoNascimento{"TrintaEUmDeFevereiro", "20150231", 1, 0, 0},
                                           CasoNascimento{"MesTreze", "20141301", 1, 0, 0},
                                           CasoNascimento{"VinteENoveDeFevereiroSoAvisa", "20140229", 0, 1,
                                                          1}),
                         [](const auto &caso) { return std::string(caso.param.nome); });

// Additional information for someone who is in neither the file nor the base is logged as an error
// and not stored, while the rest of the import goes on.
TEST_F(Importacao, InfDeBeneficiarioAusenteRegistraErroENaoGrava)
{
    ASSERT_TRUE(importa({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
                         QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                         Mensal("RTRT", {QStringLiteral("100000")}),
                         QStringLiteral("INF|") + CpfDe("333444555") + QStringLiteral("|Outro|"), Fim}))
        << log().join(u'\n');
    ASSERT_FALSE(log().isEmpty());
    EXPECT_TRUE(log().last().contains(QStringLiteral("Registro: INF"))) << log().last();
    // The log shows the number with its check digits, as the file gave it, not in the shortened
    // form of the tables.
    EXPECT_TRUE(log().last().contains(CpfDe("333444555"))) << log().last();
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Beneficiário não consta na base."))) << log().last();
    EXPECT_EQ(estado().Erros(), 1u);
    EXPECT_TRUE(consulta(QStringLiteral("SELECT NR_PF FROM COMPROV_PF")).isEmpty());
}

// Month counts are written in tenths, so 125 means 12.5 months, while the amount beside it is in
// cents.
TEST_F(Importacao, ItemRraComMesesEmDecimos)
{
    ASSERT_TRUE(
        importa({Cabecalho, Respo, DecpjAnexos, QStringLiteral("RRA|1|||||"), QStringLiteral("IDREC|1889|"),
                 QStringLiteral("BPFRRA|22233344405|MARIA DA SILVA|Salários||"),
                 Mensal("RTRT", {QStringLiteral("100000")}), QStringLiteral("QTMESES|125||||||||||||"), Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    const QList<QVariantList> rra = consulta(
        QStringLiteral("SELECT IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, VL_RENDIME_JAN, "
                       "QTDE_MESES_JAN, QTDE_MESES_FEV FROM RRA_ITEM"));
    ASSERT_EQ(rra.size(), 1);
    EXPECT_EQ(rra[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(rra[0][1].toString(), QStringLiteral("222333444"));
    EXPECT_EQ(rra[0][2].toString(), QStringLiteral("Salários"));
    // Empty as the RRA editor stores it, so the equivalence lookup finds it.
    EXPECT_TRUE(rra[0][3].isNull());
    EXPECT_TRUE(rra[0][4].isNull());
    EXPECT_DOUBLE_EQ(rra[0][5].toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(rra[0][6].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(rra[0][7].toDouble(), 0.0);
    EXPECT_EQ(estado().Contador(TContador::RraDeclarante), 1u);
}

// Imports the same file twice to see the flag change: the first time there is no such item in the
// base, the second time the first import has left one.
TEST_F(Importacao, RraNaBasePerguntadaNoBlocoRra)
{
    const QStringList arquivo = {Cabecalho,
                                 Respo,
                                 DecpjAnexos,
                                 QStringLiteral("RRA|1|||||"),
                                 QStringLiteral("IDREC|1889|"),
                                 QStringLiteral("BPFRRA|22233344405|MARIA DA SILVA|Salários||"),
                                 Mensal("RTRT", {QStringLiteral("100000")}),
                                 Fim};
    ASSERT_TRUE(importa(arquivo)) << log().join(u'\n');
    EXPECT_FALSE(estado().RraNaBase);
    // The base is asked when the RRA block comes, and now holds the item.
    ASSERT_TRUE(importaDeNovo(arquivo)) << log().join(u'\n');
    EXPECT_TRUE(estado().RraNaBase);
}

// A company record after a person's must close the person's group, just as another record of the
// same type does. Otherwise the two amounts would fall into one item.
TEST_F(Importacao, BeneficiarioDoOutroTipoFechaOGrupo)
{
    ASSERT_TRUE(importa({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|5706|"),
                         QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                         Mensal("RTRT", {QStringLiteral("700")}),
                         QStringLiteral("BPJDEC|11444777000161|FORNECEDOR LTDA|"),
                         Mensal("RTRT", {QStringLiteral("900")}), Fim}))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    const QList<QVariantList> itens = consulta(
        QStringLiteral("SELECT E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN FROM ZELM_ITENS ORDER BY E_IN_PF_PJ"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0][1].toString(), QStringLiteral("222333444"));
    // 700 and 900 cents stay apart as 7.00 and 9.00, each under its own beneficiary.
    EXPECT_DOUBLE_EQ(itens[0][2].toDouble(), 7.0);
    EXPECT_EQ(itens[1][1].toString(), QStringLiteral("114447770001"));
    EXPECT_DOUBLE_EQ(itens[1][2].toDouble(), 9.0);
}

// An operator already in the declaration is reused, and the new holder is attached to the stored
// row.
TEST_F(Importacao, OperadoraJaGuardadaNaoEIncluidaDeNovo)
{
    // Creates the stored declaration directly, so importa is called with declaracaoExiste set to
    // true and there is no earlier import state to release.
    const IdsDeclaracao ids = CriaDeclaracao(Chave);
    ASSERT_TRUE(
        importa({Cabecalho, Respo, Decpj, QStringLiteral("IDREC|0561|"),
                 QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"),
                 Mensal("RTRT", {QStringLiteral("100000")}), QStringLiteral("PSE|"),
                 QStringLiteral("OPSE|11222333000181|OPERADORA LTDA|12345") +
                     CalculaDigitoRegistroAns(QStringLiteral("12345")) + QLatin1Char('|'),
                 QStringLiteral("TPSE|") + CpfDe("444555666") + QStringLiteral("|JOSE DA SILVA|1000|"), Fim},
                true))
        << log().join(u'\n');
    EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TB_PS_OPERADORA")).value(0).value(0).toInt(), 1);
    // The operator is counted as handled although no row was added for it.
    EXPECT_EQ(estado().Contador(TContador::Operadoras), 1u);
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT TPT_TPO_ID FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '444555666'"))
            .value(0)
            .value(0)
            .toInt(),
        ids.operadora);
}

namespace {
// A responsible person's record with one field missing, and what the reader and the later
// verification must say about it.
struct CasoResponsavel
{
    const char *nome;
    const char *respo;
    const char *linhaLog;
    // Column that must be empty after the import; its name is placed into the query text.
    const char *coluna;
    // Code that ValidaResponsavel must report for the missing field.
    uint16_t codigo;
};

class ResponsavelIncompleto : public Importacao, public ::testing::WithParamInterface<CasoResponsavel>
{
};
} // namespace

// The reader keeps a responsible person without area code or phone (a
// warning, the field imported empty); the walk then refuses the declaration,
// so no such file is written.
TEST_P(ResponsavelIncompleto, AvisoNaLeituraERecusaNaVerificacao)
{
    const CasoResponsavel caso = GetParam();
    ASSERT_TRUE(importa(
        QStringList{Cabecalho, QString::fromLatin1(caso.respo), Decpj, QStringLiteral("IDREC|0561|")} +
        Maria + QStringList{Fim}))
        << log().join(u'\n');
    // Compares the whole log, so any further message would fail the test too. The expected line
    // has accents and is read as UTF-8.
    EXPECT_EQ(log(), QStringList{QString::fromUtf8(caso.linhaLog)});
    EXPECT_EQ(estado().Avisos(), 1u);
    EXPECT_EQ(estado().Erros(), 0u);
    const QVariantList zelm =
        consulta(QStringLiteral("SELECT %1 FROM ZELMS").arg(QLatin1String(caso.coluna))).value(0);
    ASSERT_EQ(zelm.size(), 1);
    EXPECT_TRUE(zelm[0].toString().isEmpty()) << zelm[0].toString();

    TZelm declaracao;
    // The number and the year identify the declaration to open, so both are set before
    // AbreDeclaracao.
    declaracao.GetContribuinte().SetNi(QStringLiteral("11222333000181"));
    declaracao.SetAnoCalendario(QStringLiteral("2015"));
    TColecaoZelm catalogo;
    ASSERT_TRUE(catalogo.AbreDeclaracao(declaracao));
    TErros erros;
    declaracao.GetResponsavel().ValidaResponsavel(&erros);
    // What was a warning on import is an error here, and the declaration is no longer free of
    // errors.
    EXPECT_TRUE(erros.ContemCodigo(caso.codigo));
    EXPECT_FALSE(erros.SemErros());
    // Releases the collections tied to this declaration while the object is still alive.
    TColecoesZelm::De(declaracao).LiberaColecoes();
}

// The log numbers fields from 1 with the record name as the first, so the area code is field 4 and
// the phone field 5. GetCampo counts from 0 and would call them 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Campos, ResponsavelIncompleto,
    ::testing::Values(CasoResponsavel{"SemDdd",
                                      "RESPO|11144477735|JOSE DA SILVA||12345678|||jose@exemplo.com.br|",
                                      "Linha: 02  Registro: RESPO   Campo: 4  Valor: XXXXX     Aviso: Campo "
                                      "obrigatório e não informado.",
                                      "ED_DDD", 53},
                      CasoResponsavel{"SemTelefone",
                                      "RESPO|11144477735|JOSE DA SILVA|61||||jose@exemplo.com.br|",
                                      "Linha: 02  Registro: RESPO   Campo: 5  Valor: XXXXX     Aviso: Campo "
                                      "obrigatório e não informado.",
                                      "ED_TELEFONE", 85}),
    [](const auto &caso) { return std::string(caso.param.nome); });
