/*
 * Prints the gerencial report and checks its text. Most tests fill the catalogue through the base
 * fixture, queue answers for the prompts, print into a temporary PDF folder and compare the lines
 * read back from the one file found there. The clock and the prompt answers are static state, so
 * the fixture sets them up or clears them around each test. Tests that print are skipped unless
 * the default printer is the PDF one.
 */
#include "reports/gerencial/RelatoGerencial.h"

#include "ParadaPreview.h"
#include "RelatorioTexto.h"
#include "delivery/ArquivoZelm.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/CopiaSeguranca.h"
#include "store/Restauracao.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// With the flag set, 1889 is inserted where text order puts it: between 0561 and 3208, before
// 3208, after 0561, or alone for an empty list. Each code is followed by a blank, the last one
// too.
TEST(RelatoGerencialCodigos, RraEntraEmOrdemDeTexto)
{
    const QStringList codigos{QStringLiteral("0561"), QStringLiteral("3208")};
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos(codigos, true), QStringLiteral("0561 1889 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos(codigos, false), QStringLiteral("0561 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({QStringLiteral("3208")}, true), QStringLiteral("1889 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({QStringLiteral("0561")}, true), QStringLiteral("0561 1889 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({}, true), QStringLiteral("1889 "));
}

class RelatoGerencialTest : public TesteDeclaracao
{
protected:
    RelatoGerencialTest()
    {
        // The tests of the writing date expect exactly this instant, printed as 01/03/2016
        // 14:05:09; its single-digit day, month, minute and second also show the zero padding.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        // m_pdfs is a member, so its folder already exists when this body runs and its path can be
        // stored as the PDF destination.
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    ~RelatoGerencialTest() override
    {
        // The clock outlives the fixture, so a null date-time replaces the fixed one before
        // another test runs.
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
    }

    // Printed straight to a PDF: the question whether to open the file is
    // answered no, and it is the only prompt.
    void imprime()
    {
        // The answer has to be queued before printing, because the question comes up inside that
        // call.
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        ImprimeRelatorioGerencial(catalogo(), false);
        // No answer left over means the question was asked; exactly one message means nothing else
        // was. The size check also guards first() below, which needs a list that is not empty.
        ASSERT_EQ(TFormMessageZelm::RespostasPendentes(), 0);
        ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        EXPECT_TRUE(
            TFormMessageZelm::MensagensRespondidas().first().texto.startsWith(u"O relatório foi gravado"));
        TFormMessageZelm::LimpaRespostas();
    }

    // A new folder for each test, deleted with its contents when the fixture goes. UnicoArquivo
    // relies on this: a PDF left by another test would make it answer empty.
    QTemporaryDir m_pdfs;
};

// Three declarations, each read from its own file: a company with items,
// accumulated income, payments abroad and a health plan; a person; and
// one whose file is gone, which is reported and left out.
TEST_F(RelatoGerencialTest, TresDeclaracoesUmaSemArquivo)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // The name is kept now because it is needed twice later: to delete the file and to find it in
    // the error message.
    const QString nomeSumido =
        TColecaoZelm::NomeArquivo(cria(comDigitos(QStringLiteral("998887770001")), QStringLiteral("2014")));
    cria(cpf());
    executa(QStringLiteral(
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111222333', 'X')"));
    // The item carries the same beneficiary number as the row before it and hangs on source 1, the
    // declarant itself.
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (0, 1, '3208', '1', '111222333', 100.10, 1.01)"));
    TZelm &empresa = cria(cnpj());
    // The flags are set on the object in memory and reach the report through GravaCatalogo, since
    // printing receives only the catalogue.
    empresa.SetRemessa(true);
    empresa.SetPlanoSaude(true);
    catalogo().GravaCatalogo(empresa);
    executa(QStringLiteral(
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', 'A')"));
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RENDIME_13, VL_RETIDO_JAN, VL_DEDUCAO_PO_JAN) "
        "VALUES (0, 1, '0561', '1', '123456789', 1000, 500, 100, 50)"));
    // The same beneficiary under a second code, so this declaration has two codes, 0561 and 3208,
    // but one person.
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_FEV) VALUES (0, 1, '3208', '1', '123456789', 0.33)"));
    // Amounts lie in different months, so the report has to add across columns; 0.1 + 0.2 is not
    // exactly 0.3 in binary floating point.
    executa(
        QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, VL_RENDIME_JAN, "
                       "VL_RENDIME_FEV, VL_RETIDO_JAN, VL_CUSTAS_JAN, VL_MOLESTIA_MAR) "
                       "VALUES (0, '1', '1', '123456789', 0.1, 0.2, 7, 3, 9)"));
    executa(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                       "VALUES (0, 249, '2', 'ACME CORP')"));
    // The parent is found as the highest TREM_ID, so this insert must follow its own TB_REMESSA
    // row before another one is added. The operator and holder below are tied in the same way.
    executa(QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, "
                           "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                           "VALUES (0, (SELECT MAX(TREM_ID) FROM TB_REMESSA), '0473', 1000, 150)"));
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '123456')"));
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '555666777', 1200)"));
    // Deleted only after the catalogue lists the declaration, so that the report meets an entry
    // whose file is missing.
    ASSERT_TRUE(QFile::remove(QDir(PastaPrograma::dados()).filePath(nomeSumido)));

    TFormMessageZelm::RespondeProximas({1});
    ImprimeRelatorioGerencial(catalogo(), false);
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("gerencial.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    // FaltaEmOrdem lets extra lines pass, so the declaration left out needs a check of its own.
    // Its base 998887770001 would print as 99.888.777/0001 before the check digits.
    EXPECT_TRUE(linhas.filter(QStringLiteral("99.888.777/0001")).isEmpty());
    ASSERT_EQ(mensagens()
                  .filter(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados "))
                  .size(),
              1);
    // value(0) gives an empty string when no message matches, so the check fails instead of
    // reading past the list.
    EXPECT_TRUE(mensagens().filter(QStringLiteral("Mensagem retornada: ")).value(0).contains(nomeSumido));
}

// A company's sources by kind: items under a fund, two federal courts (one
// with an item) and a labour court without any; the declarant's own items
// count apart.
TEST_F(RelatoGerencialTest, FundosEJusticasPorTipoDeFonte)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    // The expected lines show what the type selects: 0 is a fund, 1 a federal court and 2 a labour
    // court.
    const auto fonte = [](int tipoProcesso, const QString &ni) {
        executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, "
                               "TIPO_PROCESSO) VALUES (0, 0, '2', ?, 'FONTE', ?)"),
                {comDigitos(ni), tipoProcesso});
    };
    // Ties the item to the source inserted last, so the order of the fonte and item calls below
    // decides which source each item counts for.
    const auto item = [](const QString &beneficiario) {
        executa(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ, VL_RENDIME_JAN) "
                               "VALUES (0, (SELECT MAX(FONTE_DK) FROM FONTES), '0561', '1', ?, 10)"),
                {beneficiario});
    };
    fonte(0, QStringLiteral("445556660001"));
    item(QStringLiteral("111111111"));
    item(QStringLiteral("222222222"));
    fonte(1, QStringLiteral("556667770001"));
    item(QStringLiteral("333333333"));
    fonte(1, QStringLiteral("667778880001"));
    fonte(2, QStringLiteral("778889990001"));
    // Source 1 is given directly instead of the latest one, which makes this the declarant's own
    // item. It has no amounts and still counts as one beneficiary.
    executa(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ) VALUES (0, 1, '0561', '1', '444444444')"));

    TFormMessageZelm::RespondeProximas({1});
    ImprimeRelatorioGerencial(catalogo(), false);
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    // In the court lines the first number is the sources and the second their items: two federal
    // courts sharing one item give "2 1", a labour court without items "1 0". The fund line
    // expects 0 and then its two items. The state courts print with zeros although none was
    // inserted.
    const QString falta =
        FaltaEmOrdem(linhas, {QStringLiteral("Declarante Beneficiários 1"),
                              QStringLiteral("Fundos ou clubes de investimento 0 2"),
                              QStringLiteral("Justiça Federal 2 1"), QStringLiteral("Justiça Trabalho 1 0"),
                              QStringLiteral("Justiça Estadual/Distrito Federal 0 0")});
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
}
// One operator with 25 holders and 50 dependants: the count of people
// stands whole beside the operators' count.
TEST_F(RelatoGerencialTest, PlanoDeSaudeContaTitularesEDependentes)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    TZelm &empresa = cria(cnpj());
    empresa.SetPlanoSaude(true);
    catalogo().GravaCatalogo(empresa);
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '123456')"));
    // The counter is padded to two digits, so the bases run from 555666700 to 555666724: 25
    // different nine-digit numbers, to which the check digits are added.
    for (int titular = 0; titular < 25; ++titular) {
        executa(QStringLiteral(
                    "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                    "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', ?, 10)"),
                {comDigitos(QStringLiteral("5556667%1").arg(titular, 2, 10, QLatin1Char('0')))});
        // Dependants attach to the highest TPT_ID, so they must be inserted before the next
        // holder.
        for (int dependente = 0; dependente < 2; ++dependente)
            executa(QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) "
                                   "VALUES (0, (SELECT MAX(TPT_ID) FROM TB_PS_TITULAR), 'D', 1)"));
    }

    imprime();
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    // One operator, and 25 holders plus 25 x 2 dependants make 75. contains() on the list compares
    // whole lines, so a number cut short would not match.
    EXPECT_TRUE(
        linhas.contains(QStringLiteral("Plano privado de assistência a saúde 1 75 (titulares/dependentes)")))
        << linhas.join(u'\n').toStdString();
}

// The date the delivery file was written, as its writing stores it.
TEST_F(RelatoGerencialTest, DataDeGravacaoComHora)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    TZelm &declaracao = cria(cnpj());
    // The date is set on the object first and then saved, because the report is printed from the
    // catalogue.
    declaracao.AtribuiDataGeracao();
    catalogo().SalvaDeclaracao(declaracao);

    imprime();
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Data de gravação: 01/03/2016 14:05:09")))
        << linhas.join(u'\n').toStdString();
}
// The date the delivery file was written stays with the declaration's own
// file: a copy of it restored into a catalogue that no longer knew it
// still shows that date.
TEST_F(RelatoGerencialTest, DataDeGravacaoVoltaComACopiaDaDeclaracao)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    TZelm &declaracao = cria(cnpj());
    // Taken while the declaration is open; after fechaTudo() the test works with this name and no
    // longer with the object.
    const QString arquivo = TColecaoZelm::NomeArquivo(declaracao);
    QTemporaryDir pasta;
    TGeracaoArquivo geracao;
    // The declaration is identified by its calendar year followed directly by the base of the
    // declarant's number.
    geracao.declaracoes = {declaracao.GetAnoCalendario() + declaracao.GetContribuinte().GetBase()};
    geracao.raizDeclaracoesGravadas = pasta.path();
    geracao.estimativaRegistros = 1;
    geracao.uf = QStringLiteral("DF");
    TArquivoZelm entrega;
    // A fixed answer of 2^30 keeps the result from depending on the space left on the disk that
    // runs the test.
    entrega.DefineEspacoLivre([](const QString &) { return int64_t{1} << 30; });
    QString caminho = pasta.filePath(QStringLiteral("ENTREGA.DEC"));
    ASSERT_EQ(entrega.GravaArquivo(caminho, declaracao, geracao), TArquivoZelm::Gravado)
        << entrega.MensagemErro().toStdString();
    // What the generation wizard saves after a file was written.
    catalogo().SalvaDeclaracao(declaracao);
    // Everything is closed before the file is copied and deleted, since an open file may be
    // incomplete on disk or refuse removal.
    fechaTudo();

    // chopped(4) drops the extension with its dot, so the copy keeps the declaration's name and
    // ends in .dbk.
    const QString copia = pasta.filePath(arquivo.chopped(4) + QStringLiteral(".dbk"));
    TArquivoCompactadoZip zip;
    ASSERT_EQ(GravaCopia(zip, {QDir(PastaPrograma::dados()).filePath(arquivo)}, copia, {}),
              ResultadoCompressao::Sucesso);
    // With the catalogue emptied here and the file deleted next, only the copy can bring the
    // declaration back.
    ExecutaNoArquivo(PastaPrograma::catalogo(), QStringLiteral("DELETE FROM ZELMS"));
    ASSERT_TRUE(QFile::remove(QDir(PastaPrograma::dados()).filePath(arquivo)));

    TRestauracao restauracao(PastaPrograma::dados(), pasta.filePath(QStringLiteral("TEMP")), zip,
                             credenciaisTeste());
    // Expanding, checking and restoring run in this order, and each must succeed before the next
    // starts.
    ASSERT_EQ(restauracao.Expande(copia, {}), ResultadoCompressao::Sucesso);
    ASSERT_TRUE(restauracao.ConfereDeclaracao());
    ASSERT_TRUE(restauracao.RestauraDeclaracao());

    imprime();
    const QString relatorio = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(relatorio.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(relatorio));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Data de gravação: 01/03/2016 14:05:09")))
        << linhas.join(u'\n').toStdString();
}

// A preview tells how far the walk is while pages are made, and its stop
// button ends the walk there: fewer pages than the whole report.
TEST_F(RelatoGerencialTest, VisualizacaoMostraProgressoEParaNoBotao)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // One person and four companies, so that the walk has several declarations to go through and
    // can be stopped partway.
    for (const char *base : {"123456789", "112223330001", "998887770001", "887776660001", "776665550001"})
        cria(comDigitos(QString::fromLatin1(base)));
    // The whole report is printed first to learn its page count, which the stopped preview is
    // compared with.
    imprime();
    const QString inteiro = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(inteiro.isEmpty());
    const qsizetype paginas = PaginasPdf(inteiro).size();

    QString progresso;
    QString posicao;
    // Set before printing because the preview opens inside that call. The script writes to this
    // test's locals by reference, so it is cleared right afterwards.
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        progresso = ParaNoPrimeiroProgresso(janela, 60000);
        posicao = janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
    });
    ImprimeRelatorioGerencial(catalogo(), true);
    TRoteiroJanela<TFoPreview>::Limpa();

    EXPECT_TRUE(progresso.endsWith(u'%')) << progresso.toStdString();
    // For a text such as "40%", chopped(1) leaves 40. toInt() gives 0 for anything that is not a
    // number, so this bound rejects that too.
    EXPECT_GT(progresso.chopped(1).toInt(), 0);
    EXPECT_LT(progresso.chopped(1).toInt(), 100);
    // The label reads page/total, so section 1 of "1/3" is 3, the pages made before the stop.
    EXPECT_LT(posicao.section(u'/', 1).toInt(), paginas) << posicao.toStdString();
}
} // namespace
