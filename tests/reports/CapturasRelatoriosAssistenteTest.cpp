/*
 * Scripts the report wizard, the preview window and the PDF printing against declarations built in
 * a test database, and keeps what they show as pictures and PDF files. A window script is
 * registered first, then the call that opens the window runs it, and the result code of the wizard
 * is checked afterwards. Scripts, message answers, the clock and the chosen print type are shared
 * static state, so TearDown resets them. Each printed PDF has to be moved away before the next
 * print, because guardaPdf expects a single file in the output folder.
 */
#include "reports/AssistRelatorios.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/DeclaracaoTeste.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/MenusPrincipal.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Every page of the report wizard a user meets, the preview of the
// complete declaration, and the complete declaration and the management
// report as PDF files, for a look by eye: only when ZELM_CAPTURAS names the
// folder to write them to (scripts/capturas-relatorios runs this under a
// virtual display and turns the PDF pages into pictures).
namespace {
// Unlike the PDFs' temporary folder, the captures folder must exist beforehand: nothing here
// creates it, and saving a picture into a missing folder fails.
class CapturasRelatoriosAssistente : public TesteDeclaracao
{
protected:
    void SetUp() override
    {
        // An unset variable and an empty one both give an empty string, so either skips the test.
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        // With another default printer the output would not arrive as files in m_pdfs. GTEST_SKIP
        // returns from SetUp and the test body is not run, though TearDown still is.
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        // A fixed time keeps the dates and hours on the captures equal from run to run.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        // Sends the printed PDFs to the temporary folder where guardaPdf looks for them.
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
        // On Unix QDir::homePath follows HOME, so paths based on it fall in a temporary folder
        // instead of the user's own.
        qputenv("HOME", m_home.path().toUtf8());
    }
    void TearDown() override
    {
        // All of this is static and would otherwise carry over to the next test in the same
        // process, including a script whose window never opened.
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
        TRoteiroJanela<TFoAssistRelatorios>::Limpa();
        TRoteiroJanela<TFoPreview>::Limpa();
        TMenusPrincipal::TipoImpressao = 0;
    }

    // Saves the window as a PNG and checks that it fits a 1366 x 768 screen. The checks are
    // EXPECT, so one oversized page does not stop the remaining captures.
    void captura(QWidget &janela, const QString &nome) const
    {
        // Runs the event loop for a moment so pending layout and paint events are handled before
        // the grab.
        QTest::qWait(100);
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome + QStringLiteral(".png"))));
        // frameGeometry counts the title bar and borders too, which the grabbed picture does not
        // show.
        EXPECT_LE(janela.frameGeometry().width(), 1366) << nome.toStdString();
        EXPECT_LE(janela.frameGeometry().height(), 768) << nome.toStdString();
    }
    // Finds the button by object name at any depth. A failed ASSERT leaves only this function, so
    // the calling script goes on to its next step.
    static void clica(QWidget &janela, const char *botao)
    {
        QWidget *alvo = janela.findChild<QWidget *>(QLatin1String(botao));
        ASSERT_NE(alvo, nullptr) << botao;
        QTest::mouseClick(alvo, Qt::LeftButton);
    }
    // Hands the report type over through the static TipoImpressao, which must be set before the
    // wizard runs. The file list and number the wizard fills in are dropped; only its result code
    // matters here.
    uint8_t assistente(int32_t tipo, TZelm &declaracao)
    {
        TMenusPrincipal::TipoImpressao = tipo;
        QStringList arquivos;
        QString ni;
        return ExecutaAssistenteRelatorios(nullptr, arquivos, declaracao, catalogo(), QStringLiteral("Zelm"),
                                           ni);
    }
    // The only PDF the last print wrote, moved to the captures as `nome`.
    void guardaPdf(const QString &nome) const
    {
        const QString arquivo = UnicoArquivo(m_pdfs.path());
        ASSERT_FALSE(arquivo.isEmpty()) << nome.toStdString();
        const QString destino = QDir(m_pasta).filePath(nome);
        // QFile::rename refuses to overwrite, so a capture left by an earlier run has to go first.
        QFile::remove(destino);
        ASSERT_TRUE(QFile::rename(arquivo, destino));
    }

    // MATCHING on type and number makes a repeated beneficiary update its name instead of adding a
    // second row.
    static void beneficiario(const char *tipo, const char *ni, const char *nome)
    {
        executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (?, ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
                {QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome)});
    }
    // An item of the declarant with an amount in every month and the 13th.
    static void item(const char *codigo, const char *tipo, const char *ni, const char *nome, double valor)
    {
        // The item row carries only the type and number of its beneficiary; the name is stored
        // here.
        beneficiario(tipo, ni, nome);
        // Columns, markers and parameters grow in step and must stay aligned. Five columns start
        // against two literals and three parameters; thirteen periods add two of each, giving 31
        // columns and 29 parameters.
        QString colunas = QStringLiteral("ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
        QString marcas = QStringLiteral("0, 1, ?, ?, ?");
        QVariantList parametros{QString::fromLatin1(codigo), QString::fromLatin1(tipo),
                                QString::fromLatin1(ni)};
        for (const char *mes :
             {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"}) {
            colunas += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1").arg(QLatin1String(mes));
            marcas += QStringLiteral(", ?, ?");
            // The withheld amount is a tenth of the income: 100.10 gives 10.01 in each period.
            parametros << valor << valor / 10;
        }
        executa(QStringLiteral("INSERT INTO ZELM_ITENS (%1) VALUES (%2)").arg(colunas, marcas), parametros);
    }

    // A person with one item, then a company with items of two codes,
    // accumulated income, a payment abroad and a health plan, left open.
    TZelm &declaracoes()
    {
        // item names no declaration, so the person's item is inserted before the company is
        // created and becomes the open one.
        cria(cpf());
        item("3208", "1", "111222333", "MARIA DAS GRAÇAS", 100.10);
        TZelm &empresa = cria(cnpj());
        empresa.SetRemessa(true);
        empresa.SetPlanoSaude(true);
        // Saved after both flags are set, so that the stored entry can include them.
        catalogo().GravaCatalogo(empresa);
        item("0561", "1", "123456789", "ANA SOUZA", 12345.67);
        item("0561", "1", "222333444", "BEATRIZ COSTA DE ALBUQUERQUE", 987654.32);
        item("1708", "2", "998887770001", "PRESTADORA DE SERVIÇOS GERAIS LTDA", 2000);
        executa(QStringLiteral(
            "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
            "VL_RENDIME_JAN, VL_RETIDO_JAN, QTDE_MESES_JAN) "
            "VALUES (0, '1', '1', '123456789', 'SALARIOS ATRASADOS', 'PROC-1', 800, 80, 2.5)"));
        executa(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, "
                               "TREM_IN_PAIS_DISPENSA_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                               "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_NOME) "
                               "VALUES (0, 'NIF-77', 'N', 'N', 249, '2', 'abc', 'ACME CORP')"));
        // The payment finds its parent through the highest TREM_ID, so it has to follow its
        // remittance before another one is inserted.
        executa(QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
            "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
            "VALUES (0, (SELECT MAX(TREM_ID) FROM TB_REMESSA), '2015-07-15', '0473', 100, 10, 1000, 150)"));
        // The operator and the holder rows hold no name, only type and number, so each gets a
        // beneficiary row first. The dependant carries its own name.
        beneficiario("2", "445556660001", "SAUDE BOA SA");
        executa(QStringLiteral(
            "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
            "VALUES (0, '2', '445556660001', '123456')"));
        beneficiario("1", "555666777", "EDUARDO PAZ");
        // Operator, holder and dependant are linked through the highest id of the level above,
        // which fixes the order of these inserts.
        executa(QStringLiteral(
            "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
            "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '555666777', 1200)"));
        executa(QStringLiteral(
            "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, "
            "TPD_VL_PAGO) VALUES (0, (SELECT MAX(TPT_ID) FROM TB_PS_TITULAR), '20100305', '06', "
            "'LIA PAZ', 300)"));
        return empresa;
    }

    // Two delivered files with their receipts, as the generation wizard
    // leaves them, under `pasta`.
    static void recibos(const QString &pasta)
    {
        // The file is closed and flushed when the lambda ends. A failed open leaves only the
        // lambda, not recibos.
        const auto grava = [&](const QString &nome, const QByteArray &bytes) {
            QFile arquivo(QDir(pasta).filePath(nome));
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(bytes);
        };
        // Each .DEC has a .REC of the same base name beside it. The two pairs differ in kind:
        // ORIGI goes with N in the first record, RETIF with S.
        grava(QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC"),
              "ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
              "DECPJ|11222333000181|EMPRESA TESTE LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n"
              "<controle_qvt valor=\"1234567890\"/>\r\n");
        grava(QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.REC"), "recibo");
        grava(QStringLiteral("12345678909-ZELM-2016-2015-RETIF-NORMAL.DEC"),
              "ZELM|2016|2015|S||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
              "DECPF|12345678909|JOSE DA SILVA|N|N|N|N||\r\nFIMZelm|4|\r\n"
              "<controle_qvt valor=\"9876543210\"/>\r\n");
        grava(QStringLiteral("12345678909-ZELM-2016-2015-RETIF-NORMAL.REC"), "recibo");
    }

    QString m_pasta;
    // Deleted with the fixture, so a PDF survives only if guardaPdf has moved it out.
    QTemporaryDir m_pdfs;
    QTemporaryDir m_home;
};

TEST_F(CapturasRelatoriosAssistente, PaginasPreviewEPdfs)
{
    TZelm &empresa = declaracoes();

    // The complete declaration with none open: the declaration list.
    TZelm nenhuma;
    // Must be registered before the wizard starts, since it acts on the next window of this type.
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        captura(janela, QStringLiteral("rel-assistente-2-declaracoes"));
        QTableView *grade = janela.Lista->Grade();
        // The person and the company created by declaracoes.
        ASSERT_EQ(grade->model()->rowCount(), 2);
        // Item views take mouse events on their viewport, and visualRect is in the viewport's
        // coordinates. Row 1 is the second declaration listed.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 1)).center());
        captura(janela, QStringLiteral("rel-assistente-2-declaracao-escolhida"));
        clica(janela, "btnNext");
    });
    EXPECT_EQ(assistente(TMenusPrincipal::DeclaracaoCompleta, nenhuma), 10);

    // The receipts: the folder, then the files found there with a receipt.
    const QString pasta = QDir(m_home.path()).filePath(QStringLiteral("entregues"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    recibos(pasta);
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        captura(janela, QStringLiteral("rel-assistente-6-pasta"));
        janela.EdArquivo->setFocus();
        // Typing then replaces whatever path the field already holds.
        janela.EdArquivo->selectAll();
        QTest::keyClicks(janela.EdArquivo, pasta);
        clica(janela, "btnNext");
        // Confirms that Next accepted the folder, so the capture cannot show the folder page under
        // the receipts name.
        ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoRecibos);
        captura(janela, QStringLiteral("rel-assistente-3-recibos"));
        clica(janela, "btnCancel");
    });
    EXPECT_EQ(assistente(TMenusPrincipal::ReciboEntrega, nenhuma), 0);

    // One beneficiary's income statement: the search in selection mode.
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        // With a declaration passed in, the wizard starts directly on the beneficiary page.
        ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoBeneficiario);
        captura(janela, QStringLiteral("rel-assistente-4-beneficiario"));
        clica(janela, "btnCancel");
    });
    EXPECT_EQ(assistente(TMenusPrincipal::ComprovanteBeneficiario, empresa), 0);

    TRoteiroJanela<TFoPreview>::DefineProximo([this](TFoPreview &preview) {
        auto *imprimir = preview.findChild<QToolButton *>(QStringLiteral("Print"));
        // An enabled Print button is taken as the sign that the preview is ready. After 30 seconds
        // the test records a failure but still takes the picture.
        EXPECT_TRUE(QTest::qWaitFor([imprimir] { return imprimir->isEnabled(); }, 30000));
        captura(preview, QStringLiteral("rel-preview-declaracao"));
    });
    ImprimeDeclaracaoCompleta(empresa, catalogo(), true);

    // The answer is queued before printing because the message comes up during the call. The last
    // argument is true for the preview above and false for printing.
    TFormMessageZelm::RespondeProximas({1});
    ImprimeDeclaracaoCompleta(empresa, catalogo(), false);
    guardaPdf(QStringLiteral("rel-declaracao.pdf"));
    TFormMessageZelm::RespondeProximas({1});
    ImprimeRelatorioGerencial(catalogo(), false);
    guardaPdf(QStringLiteral("rel-gerencial.pdf"));
}
} // namespace
