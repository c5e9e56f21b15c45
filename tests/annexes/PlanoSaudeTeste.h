/*
 * Drives the health-plan editor with simulated keys and clicks and records the messages it raises.
 * The fixture installs a recorder that answers questions from a queue, creates a declaration, and
 * opens the editor only when a test calls abre(), which has to come before any helper that touches
 * a control. Typing helpers leave the focus where they typed, so a field's leave handling waits
 * for the next move. A test that needs the real message window puts a VigiaMensagens over the
 * recorder for a while.
 */
#pragma once

#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/health_plans/FrmPlanoSaude.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "support/ConteudoBanco.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <deque>

// Messages answered in turn (Sim or Não for a question), every text kept.
class RespostasMensagens : public IExibidorMensagens
{
public:
    // Only a style with the SimNao bits takes an answer from the queue. With one answer queued, a
    // plain notice followed by a question leaves that answer for the question.
    int32_t Mostra(const QString &texto, const QString &, int32_t estilo) override
    {
        textos << texto;
        if (!respostas.empty() && (estilo & EstiloMensagem::SimNao) != 0) {
            const int32_t resposta = respostas.front();
            respostas.pop_front();
            return resposta;
        }
        // A plain notice, or a question with the queue empty, is answered as if its window had
        // been closed.
        return RespostaJanelaFechada(estilo);
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    QStringList textos;
    std::deque<int32_t> respostas;
};

// The program's own message window shown as the user sees it, taking the
// focus while it is open: each one is read and closed with a click on its
// OK. The fixture's recorder comes back when the watch ends.
class VigiaMensagens
{
public:
    // The recorder is kept by reference and must outlive the watch. Polling with a timer works
    // because a modal window's own event loop still fires it while the action that opened the
    // window is blocked.
    explicit VigiaMensagens(IExibidorMensagens &recorder) : m_recorder(recorder)
    {
        TExibidorMensagensJanela::Instala();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
                !janela->isVisible() || janela == m_ultima)
                return;
            // Marked before the click, so a later tick does not read and click the same window
            // again while it closes.
            m_ultima = janela;
            textos << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3")),
                              Qt::LeftButton);
        });
        m_timer.start(20);
    }
    ~VigiaMensagens()
    {
        m_timer.stop();
        InstalaExibidorMensagens(&m_recorder);
    }
    // Lets the windows that the last action opened show and close.
    void espera() const { QTest::qWait(300); }

    QStringList textos;

private:
    IExibidorMensagens &m_recorder;
    QTimer m_timer;
    // A QPointer turns null when the window is destroyed, so a later window created at the same
    // address still counts as new.
    QPointer<QWidget> m_ultima;
};

// The health-plan editor in a window of its own over a real declaration.
class TestePlanoSaude : public TesteDeclaracao
{
protected:
    static QString cnpjOperadora(int i = 0)
    {
        // Twelve-digit bases, completed by comDigitos; i runs from 0 to 2.
        static const char *bases[] = {"123456780001", "234567890001", "345678900001"};
        return comDigitos(QString::fromLatin1(bases[i]));
    }
    static QString cpfPessoa(int i)
    {
        // Nine-digit bases; i runs from 0 to 4.
        static const char *bases[] = {"111444777", "222555888", "333666999", "444777000", "555888111"};
        return comDigitos(QString::fromLatin1(bases[i]));
    }
    static QString msg(uint16_t codigo, const QString &argumento = QString())
    {
        return TErro::FormataMensagem(codigo, argumento);
    }

    TestePlanoSaude()
    {
        // Installed before the declaration is created, so a message raised during creation is
        // recorded too.
        InstalaExibidorMensagens(&m_respostas);
        cria(cnpj());
    }
    ~TestePlanoSaude() override
    {
        // The window goes first, while the recorder can still take a message from its closing; the
        // recorder is then uninstalled because it dies with the fixture.
        m_janela.reset();
        InstalaExibidorMensagens(nullptr);
    }

    void abre()
    {
        m_janela = std::make_unique<TfrmPlanoSaude>();
        m_janela->resize(1000, 680);
        m_janela->show();
        m_janela->activateWindow();
        // Qt reports a focus widget only in an active window, and the typing helpers depend on it.
        // A failed assertion returns from abre() alone, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        m_janela->Inicializa(m_declaracao.get());
        m_janela->Mostra(800);
        QApplication::processEvents();
    }

    template <typename T = TZelmEdit> T *controle(const char *nome) const
    {
        auto *achado = m_janela->findChild<T *>(QString::fromLatin1(nome));
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }
    TZelmEdit *edit(const char *nome) const { return controle<TZelmEdit>(nome); }
    TBotaoPainel *botao(const char *nome) const { return controle<TBotaoPainel>(nome); }
    QString contador(const char *nome) const { return controle<QLabel>(nome)->text(); }
    QTableWidget *grade() const { return controle<QTableWidget>("grdDependente"); }

    // Focus into the field, its text replaced by what is typed.
    void digita(const char *nome, const QString &texto)
    {
        TZelmEdit *campo = edit(nome);
        campo->setFocus();
        QApplication::processEvents();
        campo->selectAll();
        // Typing an empty string sends no key and would leave the selected text in place, so
        // emptying a field takes a Delete.
        if (texto.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, texto);
    }
    // The focus goes to a field, as a click on it would take it.
    void foca(QWidget *alvo)
    {
        alvo->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // The second round handles work queued while the first one ran.
        QApplication::processEvents();
    }
    void clica(const char *nome)
    {
        QTest::mouseClick(botao(nome), Qt::LeftButton);
        QApplication::processEvents();
    }

    void operadora(int i, const QString &registro, const QString &nome)
    {
        clica("btnIncluiOperadora");
        digita("edtCNPJOperadora", cnpjOperadora(i));
        digita("edtRegistroANS", registro);
        // The focus stays in the name on return, so leaving it is up to the test's next step.
        digita("edtNomeOperadora", nome);
    }
    void titular(int i, const QString &nome, const QString &valor)
    {
        digita("edtCPFTitular", cpfPessoa(i));
        digita("edtNomeTitular", nome);
        digita("edtTitularValor", valor);
    }

    // Types into a cell of the dependants grid and gives the text back.
    void celula(int linha, int coluna, const QString &texto)
    {
        QTableWidget *g = grade();
        // Moving to the grid first makes the field that had the focus run its leave handling
        // before a cell editor opens.
        foca(g);
        g->setCurrentCell(linha, coluna);
        g->edit(g->model()->index(linha, coluna));
        QApplication::processEvents();
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Only a line edit is cleared; another kind of editor receives the keys as it stands.
        if (auto *linhaEdit = qobject_cast<QLineEdit *>(editor)) {
            linhaEdit->selectAll();
            QTest::keyClick(linhaEdit, Qt::Key_Delete);
        }
        QTest::keyClicks(editor, texto);
        // Return commits the cell. If the value is refused and the editor opens again, corrige()
        // carries on from there.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The text of the editor that a refusal opened again, replaced.
    void corrige(const QString &texto)
    {
        QApplication::processEvents();
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        if (auto *linhaEdit = qobject_cast<QLineEdit *>(editor))
            linhaEdit->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QString texto(int linha, int coluna) const
    {
        auto *item = grade()->item(linha, coluna);
        // A cell without an item reads as empty text, the same as a blank one.
        return item != nullptr ? item->text() : QString();
    }
    int conta(const QString &tabela) const
    {
        // Counts rows in the declaration's file, not in the editor. value(0) falls back to a
        // default, so a result without rows gives 0.
        return LinhasArquivo(arquivo(), QStringLiteral("SELECT COUNT(*) FROM ") + tabela)
            .value(0)
            .value(0)
            .toInt();
    }
    QString arquivo() const { return QDir(m_programa.dados()).filePath(m_declaracao->GetArquivo()); }

    RespostasMensagens m_respostas;
    std::unique_ptr<TfrmPlanoSaude> m_janela;
};
