/*
 * Drives the generation wizard through its own widgets, with clicks and keys, and checks the page
 * reached, the texts, the files on disk and the catalogue row. A test makes a declaration, opens
 * the wizard on it and moves on with btnNext; ateAPasta covers the usual way to page 3, and
 * leaving that page writes the file. Answers to messages are queued before the click that raises
 * them and read back afterwards. The answers, the storage query and the fixed clock outlive a
 * wizard, so the destructor or a scope guard puts them back.
 */
#include "transmission/AssistGeracao.h"
#include "transmission/AssistTransmissao.h"
#include "transmission/DestinoGeracao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/TransmissaoTeste.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/Relogio.h"
#include "editing/VerificacaoTeste.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class AssistGeracaoTest : public TesteVerificacao
{
protected:
    AssistGeracaoTest()
    {
        TExibidorMensagensJanela::Instala();
        // The target folder the wizard proposes is built on this unit, which keeps the files it
        // writes inside a temporary folder.
        TConfiguracao().GravaUnidadeAssistG(m_unidade.path());
    }
    ~AssistGeracaoTest() override
    {
        // Members are destroyed only after this body, so the wizard is dropped by hand before the
        // answers and the storage query it works with are reset.
        m_assistente.reset();
        TFormMessageZelm::LimpaRespostas();
        // Replaces a query set by a test, whose lambda may hold a reference to a local that is
        // gone by now.
        DestinoGeracao::DefineConsultaArmazenamento({});
    }

    TFoAssistGeracao &abre(TZelm &declaracao)
    {
        // The new wizard is built before the assignment destroys the previous one, so both exist
        // for a moment. A test that needs the old one gone first resets m_assistente itself.
        m_assistente = std::make_unique<TFoAssistGeracao>(nullptr, declaracao, catalogo());
        m_assistente->show();
        return *m_assistente;
    }
    // While ExecutaAssistGeracao shows a wizard of its own, m_modal points to it and the helpers
    // below act on that one; otherwise they act on the one abre made.
    TFoAssistGeracao *atual() const { return m_modal != nullptr ? m_modal : m_assistente.get(); }
    void clica(const char *botao)
    {
        // The name is the button's object name and must exist in the current wizard. A disabled
        // button ignores the click, so a blocked step shows as a page that did not change.
        QTest::mouseClick(atual()->findChild<QAbstractButton *>(QString::fromLatin1(botao)), Qt::LeftButton);
    }
    bool habilitado(const char *botao) const
    {
        return atual()->findChild<QAbstractButton *>(QString::fromLatin1(botao))->isEnabled();
    }
    // From the UF to the target folder of a declaration without errors.
    void ateAPasta(TZelm &declaracao)
    {
        abre(declaracao);
        QTest::keyClicks(m_assistente->DBLCUF->lineEdit(), QStringLiteral("df"));
        clica("btnNext");
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_EQ(m_assistente->PaginaAtual(), 2);
        clica("btnNext");
        ASSERT_EQ(m_assistente->PaginaAtual(), 3);
    }
    QString pastaPadrao(const TZelm &declaracao) const
    {
        // Has no final separator, while the wizard's edit box shows the same folder with one
        // added.
        return TArquivoZelm::PastaDeclaracao(declaracao, m_unidade.path());
    }
    QString arquivoGravado(const TZelm &declaracao) const
    {
        QString nome = TFoAssistGeracao::NomeArquivoDeclaracao(declaracao);
        // Replaces the last three characters and keeps the dot before them: abc.xyz becomes
        // abc.DEC.
        return QDir(pastaPadrao(declaracao)).filePath(nome.left(nome.size() - 3) + QStringLiteral("DEC"));
    }
    static int statusNoCatalogo(const TZelm &declaracao)
    {
        // A transaction of its own reads what the wizard has committed to the database, not what
        // the declaration holds in memory. The result is -1 when the declaration has no row.
        Transacao transacao(*TColecao::ObtemBancoCatalogo(), Transacao::Tipo::LeituraConfirmada);
        Comando consulta(transacao, QStringLiteral("SELECT IN_STATUS FROM ZELMS WHERE NR_PF_PJ = ?"));
        consulta.defineParametro(0, declaracao.GetContribuinte().GetBase());
        consulta.abre();
        return consulta.proximo() ? consulta.campo(0).inteiro() : -1;
    }
    // DATA_GERA of the declaration's row in the catalogue and in its own file.
    static std::pair<QDateTime, QDateTime> dataGeracaoGravada(const TZelm &declaracao)
    {
        // Runs the same query on either database. A missing row gives a null date, which cannot
        // equal the fixed time a test expects.
        const auto le = [&](Conexao &banco) {
            Transacao transacao(banco, Transacao::Tipo::LeituraConfirmada);
            Comando consulta(transacao, QStringLiteral("SELECT DATA_GERA FROM ZELMS WHERE NR_PF_PJ = ?"));
            consulta.defineParametro(0, declaracao.GetContribuinte().GetBase());
            consulta.abre();
            return consulta.proximo() ? consulta.campo(0).dataHora() : QDateTime();
        };
        return {le(*TColecao::ObtemBancoCatalogo()), le(*TColecao::ObtemBancoDeclaracao())};
    }
    static QString ultimaMensagem()
    {
        const auto &mensagens = TFormMessageZelm::MensagensRespondidas();
        // With no message answered this gives an empty text, so a comparison fails instead of
        // reading the end of an empty list.
        return mensagens.isEmpty() ? QString() : mensagens.last().texto;
    }

    // Declared before the wizard and so destroyed after it: the folder is still there while the
    // wizard closes.
    QTemporaryDir m_unidade;
    std::unique_ptr<TFoAssistGeracao> m_assistente;
    // The wizard the run function shows modally.
    TFoAssistGeracao *m_modal = nullptr;
};

TEST_F(AssistGeracaoTest, UfDigitadaPassaPeloFiltroEPelaListaDos27)
{
    abre(declaracaoLimpa());
    QLineEdit *uf = m_assistente->DBLCUF->lineEdit();
    // Keys typed, text left in the box, and whether btnNext is enabled. None of the keys of "zq1"
    // gets through, while "ss" passes letter by letter and is still refused because SS is not a
    // state.
    const std::tuple<const char *, const char *, bool> casos[] = {
        {"sp", "SP", true}, {"zq1", "", false}, {"ss", "SS", false}, {"to", "TO", true}, {"h", "", false}};
    for (const auto &[digitado, texto, avanca] : casos) {
        uf->clear();
        QTest::keyClicks(uf, QString::fromLatin1(digitado));
        EXPECT_EQ(uf->text(), QString::fromLatin1(texto)) << digitado;
        EXPECT_EQ(habilitado("btnNext"), avanca) << digitado;
    }
    // Counted after the typing, so it also shows that no typed text became an item of the list.
    EXPECT_EQ(m_assistente->DBLCUF->count(), 27);
}

// A new user's first page: the list opens on a click with every state and
// its name, Esc closes the list only, and a click on a row picks it.
TEST_F(AssistGeracaoTest, ListaDeUfsAbreNoCliqueEEscFechaSoALista)
{
    abre(declaracaoLimpa());
    QComboBox *uf = m_assistente->DBLCUF;
    EXPECT_EQ(m_assistente->LbNomeUf->text(), TFoAssistGeracao::TextoEscolhaUf);
    EXPECT_TRUE(m_assistente->LbNomeUf->isVisible());
    EXPECT_FALSE(habilitado("btnNext"));

    const auto abreLista = [uf] {
        // Clicks 6 pixels from the right edge, on the arrow, because the line edit covers the rest
        // of the box.
        QTest::mouseClick(uf, Qt::LeftButton, {}, QPoint(uf->width() - 6, uf->height() / 2));
        return uf->view()->isVisible();
    };
    ASSERT_TRUE(abreLista());
    auto *lista = qobject_cast<QTreeView *>(uf->view());
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->model()->rowCount(), 27);
    const QModelIndex acre = lista->model()->index(0, 1);
    EXPECT_EQ(acre.data().toString(), QStringLiteral("Acre"));
    // Code and name inside the open list, the longest name whole.
    EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualRect(lista->model()->index(0, 0))));
    // Both columns fit the width of the list together, so code and name show without a sideways
    // scroll.
    EXPECT_GE(lista->viewport()->width(), lista->columnWidth(0) + lista->columnWidth(1));
    EXPECT_GE(lista->columnWidth(1),
              lista->fontMetrics().horizontalAdvance(QStringLiteral("Rio Grande do Norte")));

    // Esc, whether the list or the box has the keys, closes the list only.
    for (QWidget *alvo : {static_cast<QWidget *>(lista), static_cast<QWidget *>(uf->lineEdit())}) {
        // The first round finds the list open from the checks above; its Esc closes it, so the
        // second round has to open it again.
        if (!uf->view()->isVisible())
            ASSERT_TRUE(abreLista());
        QTest::keyClick(alvo, Qt::Key_Escape);
        EXPECT_FALSE(uf->view()->isVisible());
        EXPECT_TRUE(m_assistente->isVisible());
        // Had Esc reached the dialog too, it would have closed the wizard, as the last check of
        // this test expects once the list is closed.
        EXPECT_EQ(m_assistente->PaginaAtual(), 1);
    }

    // A click on a row picks its state (a release too soon after the opening
    // click is taken as that click's own).
    ASSERT_TRUE(abreLista());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // match gives an empty list when SP is not found, and value(0) turns that into an invalid
    // index instead of reading past the end.
    const QModelIndex sp =
        lista->model()
            ->match(lista->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("SP"), 1, Qt::MatchExactly)
            .value(0);
    // The row must be in view before its rectangle is used, or the click could land outside the
    // viewport.
    lista->scrollTo(sp);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(sp).center());
    EXPECT_FALSE(uf->view()->isVisible());
    EXPECT_EQ(uf->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(m_assistente->LbNomeUf->text(), QStringLiteral("São Paulo"));
    EXPECT_TRUE(habilitado("btnNext"));

    // With the list closed, Esc is Cancelar again.
    QTest::keyClick(m_assistente.get(), Qt::Key_Escape);
    EXPECT_EQ(m_assistente->result(), QDialog::Rejected);
}

// The paragraphs of the transmitter and certificate pages read flush left,
// one blank between words.
TEST_F(AssistGeracaoTest, ParagrafosDasPaginasDeTransmissaoAlinhadosAEsquerda)
{
    abre(declaracaoLimpa());
    // Never shown: the text and alignment of its labels can be read without a window on the
    // screen.
    TFoAssistTransmissao transmissao(nullptr);
    const QList<QWidget *> paginas = {m_assistente->findChild<QWidget *>(QStringLiteral("Panel8")),
                                      m_assistente->findChild<QWidget *>(QStringLiteral("Panel10")),
                                      transmissao.findChild<QWidget *>(QStringLiteral("Panel1")),
                                      transmissao.findChild<QWidget *>(QStringLiteral("Panel4"))};
    for (QWidget *pagina : paginas) {
        ASSERT_NE(pagina, nullptr);
        int paragrafos = 0;
        for (const QLabel *rotulo : pagina->findChildren<QLabel *>()) {
            // A length of 80 characters or more is what counts as a paragraph here; shorter labels
            // are left out of the checks.
            if (rotulo->text().size() < 80)
                continue;
            ++paragrafos;
            EXPECT_TRUE(rotulo->alignment() & Qt::AlignLeft) << rotulo->text().toStdString();
            // Left and justified are separate flags, so the check above alone would let a label
            // carrying both pass.
            EXPECT_FALSE(rotulo->alignment() & Qt::AlignJustify);
            EXPECT_FALSE(rotulo->text().contains(QStringLiteral("  "))) << rotulo->text().toStdString();
        }
        // Without this, a page with no text that long would pass with nothing checked.
        EXPECT_GE(paragrafos, 1) << pagina->objectName().toStdString();
    }
}

// The UF chosen and Avançar clicked: the verification page's panel that
// the wizard does not show never keeps the focus; it is on a control shown.
TEST_F(AssistGeracaoTest, FocoNaPaginaDaVerificacaoFicaNumControleVisivel)
{
    TZelm &declaracao = declaracaoLimpa();
    abre(declaracao);
    m_assistente->activateWindow();
    // Without an active window focusWidget() may be null, and the test would say nothing about the
    // page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_assistente.get()));
    QTest::mouseClick(m_assistente->DBLCUF->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(m_assistente->DBLCUF->lineEdit(), QStringLiteral("df"));
    clica("btnNext");
    ASSERT_EQ(m_assistente->PaginaAtual(), 2);
    // Gives focus changes queued by the page change time to run before the focus is read.
    QTest::qWait(50);
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(foco->isVisible() && foco->isEnabled()) << foco->objectName().toStdString();
}

TEST_F(AssistGeracaoTest, ErrosLevamAoErroEAvisosSoSeguemParaAPasta)
{
    TZelm &comAviso = declaracaoLimpa();
    // An empty e-mail is only a warning, so ateAPasta still gets past the verification page to
    // page 3.
    comAviso.GetResponsavel().Email().SetTextoTolerante(QString());
    catalogo().SalvaDeclaracao(comAviso);
    ateAPasta(comAviso);
    EXPECT_EQ(m_assistente->EdArquivo->text(), pastaPadrao(comAviso) + QStringLiteral("/"));

    // A declaration without its responsible person has errors.
    m_assistente.reset();
    TZelm &comErro = cria(comDigitos(QStringLiteral("998877660001")));
    abre(comErro);
    QTest::keyClicks(m_assistente->DBLCUF->lineEdit(), QStringLiteral("sp"));
    // Return does the work of btnNext here, and the verification has finished by the time the key
    // call returns, so its error count can be read at once.
    QTest::keyClick(m_assistente.get(), Qt::Key_Return);
    EXPECT_GT(m_assistente->FrZelmVerifica->NumErros(), 0);
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 6);
    EXPECT_EQ(m_assistente->LErro->text(), TFoAssistGeracao::TextoErros);
    EXPECT_FALSE(m_assistente->LbPrimeiraParteErro->isVisible());
    clica("btnFinish");
    EXPECT_EQ(m_assistente->result(), QDialog::Accepted);
    // Closing from the error page still gives Accepted, so the dialog's result does not tell
    // whether a file was written; ResultadoGravacao does.
    EXPECT_NE(m_assistente->ResultadoGravacao(), TArquivoZelm::Gravado);
}

TEST_F(AssistGeracaoTest, CancelarDuranteAVerificacaoParaEMantemOAssistente)
{
    TZelm &declaracao = declaracaoLimpa();
    // With 150 items the verification is still under way when its counter reaches 100, the point
    // where the timer below cancels it.
    for (int i = 0; i < 150; ++i)
        salvaItem(declaracao, QString::number(200'000'000 + i), QStringLiteral("BENEFICIARIO TESTE"));
    abre(declaracao);
    QTest::keyClicks(m_assistente->DBLCUF->lineEdit(), QStringLiteral("sp"));
    QTimer vigia;
    // The verification runs inside the click on btnNext, so only a handler called from the events
    // it processes can act in the middle of it. This one returns at once until the counter label
    // reads exactly 100.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (m_assistente->FrZelmVerifica->findChild<QLabel *>(QStringLiteral("PnVerificados"))->text() !=
            QStringLiteral("100"))
            return;
        // Stopped before the click, so that events handled while cancelling cannot enter this
        // handler again.
        vigia.stop();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
        clica("btnCancel");
    });
    vigia.start(0);
    // Returns only when the verification has ended, with the timer's cancel already done inside
    // it, so the checks below need no waiting.
    clica("btnNext");

    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Tem certeza de que deseja cancelar a gravação?"));
    EXPECT_TRUE(m_assistente->FrZelmVerifica->Interrompida());
    EXPECT_TRUE(m_assistente->isVisible());
    // The interrupted verification left the wizard open; going forward from there leads to the
    // error page, not to the folder page.
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 6);
    EXPECT_EQ(m_assistente->LErro->text(), TFoAssistGeracao::TextoVerificacaoCancelada);
}

TEST_F(AssistGeracaoTest, RegrasDaPastaDeDestino)
{
    TZelm &declaracao = declaracaoLimpa();
    ateAPasta(declaracao);
    const QString base = m_unidade.path();
    struct Caso
    {
        QString pasta;
        TArmazenamento armazenamento;
        QString mensagem;
    };
    // Storage with nothing wrong, used for the first three cases so that only the form of the path
    // can refuse them: relative, with a double separator, or with a ".." step.
    const TArmazenamento pronto{true, true, false, "ext4"};
    // The storage cases differ by flags and file system. With all three flags true, iso9660 gives
    // the CD text and ext4 the not-ready text; a false second flag gives the not-ready text as
    // well. That text ends with the folder in capitals.
    const Caso casos[] = {
        {QStringLiteral("relativa/pasta"), pronto, DestinoGeracao::TextoInvalido},
        {base + QStringLiteral("//dupla"), pronto, DestinoGeracao::TextoInvalido},
        {base + QStringLiteral("/a/../b"), pronto, DestinoGeracao::TextoInvalido},
        {base + QStringLiteral("/sem"), {false, false, false, {}}, DestinoGeracao::TextoSemUnidade},
        {base + QStringLiteral("/cd"), {true, true, true, "iso9660"}, DestinoGeracao::TextoCd},
        {base + QStringLiteral("/ro"),
         {true, true, true, "ext4"},
         DestinoGeracao::TextoNaoPronta + (base + QStringLiteral("/ro")).toUpper()},
        {base + QStringLiteral("/fora"),
         {true, false, false, "nfs"},
         DestinoGeracao::TextoNaoPronta + (base + QStringLiteral("/fora")).toUpper()},
    };
    for (const Caso &caso : casos) {
        // Holds a reference to the current case, valid only within this round; the next round
        // replaces the query before it is used again.
        DestinoGeracao::DefineConsultaArmazenamento([&caso](const QString &) { return caso.armazenamento; });
        m_assistente->EdArquivo->setText(caso.pasta);
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
        clica("btnNext");
        EXPECT_EQ(m_assistente->PaginaAtual(), 3) << caso.pasta.toStdString();
        EXPECT_EQ(ultimaMensagem(), caso.mensagem) << caso.pasta.toStdString();
        // A refused folder must not have been created on the way to the message. The relative case
        // is looked up under the unit's folder.
        EXPECT_FALSE(QFileInfo::exists(caso.pasta.startsWith(u'/') ? caso.pasta : base + u'/' + caso.pasta));
    }
    // The last refused folder stays in the box for correction, with its final separator added:
    // /fora was set and /fora/ is read.
    EXPECT_EQ(m_assistente->EdArquivo->text(), base + QStringLiteral("/fora/"));
}

TEST_F(AssistGeracaoTest, GravaComONomeDaDeclaracaoENaoSemTransmitir)
{
    TZelm &declaracao = declaracaoLimpa();
    QString arquivo;
    // ExecutaAssistGeracao returns only when its wizard closes, so the user's steps are queued
    // here and run inside that modal loop.
    QTimer::singleShot(0, [&] {
        m_modal = qobject_cast<TFoAssistGeracao *>(QApplication::activeModalWidget());
        ASSERT_NE(m_modal, nullptr);
        // From here on, a wizard still open when the handler ends is rejected, so the run function
        // returns instead of waiting forever. m_modal is cleared because that wizard belongs to
        // the call and does not outlive it.
        const auto fecha = qScopeGuard([this] {
            if (m_modal->isVisible())
                m_modal->done(QDialog::Rejected);
            m_modal = nullptr;
        });
        QTest::keyClicks(m_modal->DBLCUF->lineEdit(), QStringLiteral("sp"));
        clica("btnNext");
        clica("btnNext");
        // The folder typed without its final separator gets one.
        m_modal->EdArquivo->setText(pastaPadrao(declaracao));
        clica("btnNext");
        EXPECT_EQ(m_modal->PaginaAtual(), 8);
        // On page 8 the file already exists and only the transmission is left to decide. Until Sim
        // is chosen there is no way forward and no certificate to tick, only btnFinish.
        EXPECT_FALSE(habilitado("btnNext"));
        EXPECT_FALSE(m_modal->CheckCertDigi->isEnabled());
        clica("btnFinish");
        EXPECT_EQ(m_modal->PaginaAtual(), 5);
        EXPECT_TRUE(m_modal->LbSucesso->text().startsWith(QStringLiteral("Declaração gravada com sucesso.")));
        EXPECT_TRUE(m_modal->LbSucesso->text().endsWith(pastaPadrao(declaracao) + QStringLiteral("/")));
        // The first btnFinish led to the success page; this one closes the wizard and ends the
        // modal loop.
        clica("btnFinish");
    });
    const QDateTime agora(QDate(2016, 3, 1), QTime(14, 5, 9));
    // Set after the steps are queued but before the loop that runs them, so the file is generated
    // at 14:05:09 of the fixed day.
    Relogio::fixa(agora);
    const auto relogio = qScopeGuard([] { Relogio::fixa(QDateTime()); });
    const bool ok = ExecutaAssistGeracao(arquivo, declaracao, catalogo());
    // False although the file was written, because it was not transmitted. The path comes back
    // through arquivo.
    EXPECT_FALSE(ok);
    EXPECT_EQ(arquivo, arquivoGravado(declaracao));
    EXPECT_TRUE(QFileInfo::exists(arquivoGravado(declaracao)));
    EXPECT_EQ(QFileInfo(arquivo).fileName(),
              QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC"));
    // Kept in the declaration's own file too, which a copy carries.
    EXPECT_EQ(dataGeracaoGravada(declaracao), std::make_pair(agora, agora));
}

TEST_F(AssistGeracaoTest, SimComCertificadoTransmiteEMarcaImprimirRecibo)
{
    // Has to be in place before the wizard transmits, and to live until the second delivery at the
    // end of the test.
    TramivoxTeste tramivox;
    TZelm &declaracao = declaracaoLimpa();
    ateAPasta(declaracao);
    clica("btnNext");
    ASSERT_EQ(m_assistente->PaginaAtual(), 8);
    QTest::mouseClick(m_assistente->RbSim, Qt::LeftButton);
    // On its box, as a user clicks it: the row is wider than its text.
    QTest::mouseClick(m_assistente->CheckCertDigi, Qt::LeftButton, {},
                      QPoint(6, m_assistente->CheckCertDigi->height() / 2));
    clica("btnNext");
    // The ticked certificate box puts page 10 between the question and the result on page 7.
    EXPECT_EQ(m_assistente->PaginaAtual(), 10);
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 7);
    EXPECT_EQ(m_assistente->FrResultTrans->Status(0), TFrResultTrans::StatusEntregue);
    EXPECT_EQ(TramivoxTeste::Chamada(arquivoGravado(declaracao)).value(1), QStringLiteral("1"));
    EXPECT_EQ(statusNoCatalogo(declaracao), 1);
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 5);
    EXPECT_TRUE(m_assistente->CbImprimirRecibo->isVisible());
    EXPECT_TRUE(m_assistente->ImprimirRecibo());

    // A single empty item stands for the file just written.
    QFile::remove(arquivoGravado(declaracao).left(arquivoGravado(declaracao).size() - 3) +
                  QStringLiteral("REC"));
    m_assistente->FrResultTrans->SetItens({QString()});
    m_assistente->FrResultTrans->Inicia();
    EXPECT_EQ(m_assistente->FrResultTrans->Itens().value(0),
              QStringLiteral("20") + arquivoGravado(declaracao));
}

TEST_F(AssistGeracaoTest, ReciboAoLadoDoDestinoDa100SemGravar)
{
    TZelm &declaracao = declaracaoLimpa();
    ateAPasta(declaracao);
    const QString outra = m_unidade.path() + QStringLiteral("/outra/");
    QDir().mkpath(outra);
    // The receipt is left empty: its name in the target folder is enough to stop the writing.
    QFile recibo(outra + TArquivoZelm::NomeRecibo(declaracao).toUpper());
    ASSERT_TRUE(recibo.open(QIODevice::WriteOnly));
    recibo.close();
    m_assistente->EdArquivo->setText(outra);
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 6);
    EXPECT_EQ(m_assistente->ResultadoGravacao(), TArquivoZelm::ReciboExistente);
    EXPECT_EQ(m_assistente->LbPrimeiraParteErro->text(),
              TFoAssistGeracao::TextoRecibo + QStringLiteral("\n\n") + outra);
    // The one file left is the receipt made above, so no delivery file was written beside it.
    EXPECT_EQ(QDir(outra).entryList(QDir::Files).size(), 1);
}

TEST_F(AssistGeracaoTest, CancelarDuranteAGravacaoNaoDeixaArquivo)
{
    TZelm &declaracao = declaracaoLimpa();
    ateAPasta(declaracao);
    // Fires while the click on btnNext is still writing, so the cancel reaches the wizard halfway
    // through the file.
    QTimer::singleShot(0, [this] {
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
        clica("btnCancel");
    });
    clica("btnNext");
    EXPECT_EQ(ultimaMensagem(), TErro::TextoMensagem(303));
    EXPECT_EQ(m_assistente->ResultadoGravacao(), TArquivoZelm::Cancelado);
    // Cancelling the writing closes the wizard, unlike cancelling the verification, which keeps it
    // open.
    EXPECT_EQ(m_assistente->result(), QDialog::Rejected);
    // Also rules out a partly written file left in the target folder.
    EXPECT_TRUE(QDir(pastaPadrao(declaracao)).entryList(QDir::Files).isEmpty());
}

TEST_F(AssistGeracaoTest, FaltaDeEspacoEArquivoNaoCriadoComSeusTextos)
{
    TZelm &declaracao = declaracaoLimpa();
    ateAPasta(declaracao);
    // Reports no free space whatever the folder, so the writing fails without a full disk.
    m_assistente->ArquivoZelm().DefineEspacoLivre([](const QString &) { return int64_t{0}; });
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 6);
    EXPECT_EQ(m_assistente->LErro->text(), TErro::FormataMensagem(99, QString()));

    // Opens a new wizard, so the free space set on the previous one's ArquivoZelm no longer
    // applies.
    ateAPasta(declaracao);
    // A folder in the file's place: the file cannot be made.
    QDir().mkpath(arquivoGravado(declaracao) + QStringLiteral("/dentro"));
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 6);
    // Only the start is compared, since the message is formatted here with an empty argument and
    // the label may go on after it.
    EXPECT_TRUE(m_assistente->LErro->text().startsWith(TErro::FormataMensagem(236, QString())))
        << m_assistente->LErro->text().toStdString();
}

} // namespace
