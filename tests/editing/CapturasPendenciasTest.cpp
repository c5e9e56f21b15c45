/*
 * Fills the pending-items window with made-up findings and saves three pictures: during a check,
 * after it, and the print preview of the same rows. No check is run; preenche calls the frame's
 * row methods directly, in the order the rows should appear. The preview is handled by a script
 * registered before the report is opened. The clock is fixed for the whole test and released at
 * the end.
 */
#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"
#include "editing/FoPendencias.h"
#include "editing/FrZelmVerifica.h"
#include "editing/RelPendencias.h"
#include "shell/impressao/FoPreview.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The pending-items window and the preview of its printed list, for a look
// by eye: only when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-pendencias runs this under a virtual display).
namespace {
class CapturasPendencias : public TesteComPasta
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        // A fixed moment, so that a date or time shown in the pictures does not change from one
        // run to the next.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    }
    void TearDown() override
    {
        // Both calls act on static state that would otherwise carry over to later tests in the
        // same process. GoogleTest calls TearDown after a skipped SetUp as well, so they must also
        // work when nothing was set.
        Relogio::fixa(QDateTime());
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    // The argument order differs from CreateOrigem: here quemEh comes before argumentos, so a
    // finding with arguments but no person passes an empty string in between, as 294 does below.
    static void achado(TErros &lista, uint16_t codigo, TErro::Tipo tipo, const QString &quemEh = QString(),
                       const QString &argumentos = QString())
    {
        lista.Adiciona(new TErro(TErro::CreateOrigem(codigo, argumentos, tipo, TErro::BotoesOk, 0,
                                                     QStringLiteral("1"), quemEh, 22)));
    }

    // A row of every kind, as a check of a declaration with findings in
    // every section writes them.
    static void preenche(TFrZelmVerifica &quadro)
    {
        // One list serves all the sections. Titles go straight to the frame while findings wait in
        // the list, so each TransfereErros has to come after the titles of its section and before
        // those of the next; Limpa then lets the next section start with its own findings alone.
        TErros lista;
        quadro.AdicionaTituloDeclaracao(QStringLiteral("11.222.333/0001-81"),
                                        QStringLiteral("EMPRESA EXEMPLO DE SERVIÇOS LTDA"),
                                        QStringLiteral("2015"));
        quadro.AdicionaLinha(QStringLiteral("20Identificação do declarante"));
        quadro.AdicionaLinha(QStringLiteral("10Responsável pelo preenchimento da declaração"));
        // Between them the sections use the three kinds of finding: error, warning and
        // information.
        achado(lista, 194, TErro::Erro);
        achado(lista, 132, TErro::Aviso);
        quadro.TransfereErros(lista);
        lista.Limpa();
        quadro.AdicionaLinha(QStringLiteral("10Beneficiários"));
        achado(lista, 294, TErro::Erro, QString(), QStringLiteral("1889"));
        achado(lista, 287, TErro::Aviso, QStringLiteral("Dependente"));
        achado(lista, 94, TErro::Informacao);
        quadro.TransfereErros(lista);
        lista.Limpa();
        quadro.AdicionaTituloRra(QStringLiteral("Declarante"));
        quadro.AdicionaSubtituloRra(QStringLiteral("123.456.789-09 - ANA SOUZA"));
        achado(lista, 287, TErro::Aviso);
        quadro.TransfereErros(lista);
        lista.Limpa();
        quadro.AdicionaTituloPlanoSaude(QStringLiteral("11.222.333/0001-81"));
        quadro.AdicionaLinha(QStringLiteral("10Titular - 222.333.444-05 - BRUNO LIMA"));
        achado(lista, 270, TErro::Erro);
        quadro.TransfereErros(lista);
        lista.Limpa();
        quadro.AdicionaTituloFundo(QStringLiteral("99.887.766/0001-00"), QStringLiteral("FUNDO EXEMPLO"));
        quadro.AdicionaLinha(QStringLiteral("20Beneficiários"));
        quadro.AdicionaTituloProcesso(QStringLiteral("12345672015"), QStringLiteral("do Trabalho"));
        quadro.AdicionaLinha(QStringLiteral("20Beneficiários"));
        quadro.AdicionaTituloExterior();
        quadro.AdicionaTituloBeneficiario(QStringLiteral("JOHN SMITH"));
        achado(lista, 222, TErro::Erro);
        quadro.TransfereErros(lista);
        // A row of 18 blanks closes the list.
        quadro.AdicionaLinha(QString(18, QLatin1Char(' ')));
    }

    void grava(QWidget &janela, const QString &nome) const
    {
        QTest::qWait(200);
        // Renders the widget itself rather than the screen, so the picture has no window frame and
        // nothing lying over the window can get into it.
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome)));
    }

    QString m_pasta;
};
} // namespace

TEST_F(CapturasPendencias, JanelaEPreview)
{
    // Declared before the window that receives it, so that it is destroyed after it.
    TZelm declaracao;
    TFoPendencias janela(nullptr, declaracao);
    TFrZelmVerifica &quadro = janela.FrZelmVerifica();
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    // During a run: the stop button, the counters moving.
    quadro.SetConcluida(false);
    // The rows are added while the frame is still marked as unfinished, as they would be in a
    // check under way.
    preenche(quadro);
    quadro.SetVerificados(1250);
    quadro.ProcessaMensagens();
    grava(janela, QStringLiteral("pendencias-verificando.png"));

    // The same rows again, now in the finished state; nothing is refilled between the two
    // pictures.
    quadro.SetConcluida(true);
    quadro.LiberaTeclas();
    quadro.SelecionaLinha(3);
    grava(janela, QStringLiteral("pendencias-concluida.png"));

    // Must be registered before the call at the end opens the preview, since the script acts on
    // the next one.
    TRoteiroJanela<TFoPreview>::DefineProximo([this](TFoPreview &preview) {
        auto *imprimir = preview.findChild<QToolButton *>(QStringLiteral("Print"));
        // The Print button becoming enabled is taken as the sign that the preview is ready, with
        // up to 30 seconds allowed; on a timeout the picture is still taken and the test fails.
        EXPECT_TRUE(QTest::qWaitFor([imprimir] { return imprimir->isEnabled(); }, 30000));
        grava(preview, QStringLiteral("pendencias-preview.png"));
    });
    // Receives the list of the frame, so the preview shows the rows added by preenche.
    ExecutaFormRelPendencias(true, quadro.Lista(), quadro);
}
