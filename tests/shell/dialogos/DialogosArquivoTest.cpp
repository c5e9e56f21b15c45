/*
 * Exercises the program's save, open and folder dialogs, and Qt's print dialog, with real mouse
 * and key events on a folder filled for each test. A modal dialog blocks its caller, so the
 * actions are queued first and run inside the dialog's own event loop; the call then returns the
 * user's answer, which the test compares along with the chosen path. Folders load in the
 * background, so contents are polled for rather than read once. Messages, and in one test the
 * dialogs themselves, take answers queued beforehand in static lists, which the fixture clears
 * before and after each test.
 */
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/dialogos/KROFolderDialogBox.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RespostasDialogo.h"
#include "shell/principal/IdiomaQt.h"
#include "support/PastaPrograma.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Files of a folder that another program filled: the dialogs list and
// choose among them.
class DialogosArquivo : public TesteComPasta
{
protected:
    void SetUp() override
    {
        TExibidorMensagensJanela::Instala();
        // The queued answers are static and outlive a test, so whatever an earlier one left is
        // dropped before this one queues its own.
        TFormMessageZelm::LimpaRespostas();
        TRespostasDialogo::Limpa();
        m_pasta = QDir(m_programa.caminho()).filePath(QStringLiteral("arquivos"));
        // mkpath creates the parent too, so m_pasta exists by the time the files are created in
        // it.
        QDir().mkpath(QDir(m_pasta).filePath(QStringLiteral("sub")));
        // The extensions differ in case on purpose: b.DBK and c.dbk must both match the *.dbk
        // filter.
        for (const char *nome : {"a.cmp", "b.DBK", "c.dbk", "d.txt", "sub/e.cmp"})
            Cria(QDir(m_pasta).filePath(QString::fromLatin1(nome)));
    }

    void TearDown() override
    {
        // An answer still pending means that a message the test expected was never shown.
        EXPECT_EQ(TFormMessageZelm::RespostasPendentes(), 0);
        TFormMessageZelm::LimpaRespostas();
        TRespostasDialogo::Limpa();
        InstalaExibidorMensagens(nullptr);
    }

    static void Cria(const QString &caminho)
    {
        QFile arquivo(caminho);
        // A failed ASSERT leaves only this function: the caller goes on to the next file, with the
        // failure recorded.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("x");
    }

    // Once the next dialog shows, acoes drive it with real events; one left
    // open is cancelled, so that the test never hangs.
    static void NaProximaJanela(const std::function<void(QDialog &)> &acoes)
    {
        // A zero timer fires once an event loop runs, which is the dialog's own when its exec
        // follows. The lambda keeps a copy of acoes, because this function returns before it is
        // called; what acoes itself captures by reference must live until the dialog closes.
        QTimer::singleShot(0, [acoes] {
            // Null also when the active modal widget is not a QDialog; the failure is then
            // recorded and nothing is driven.
            auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialogo == nullptr) {
                ADD_FAILURE() << "no dialog shown";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogo));
            acoes(*dialogo);
            // An ASSERT that fails inside acoes returns from it early, so the click that would
            // have closed the dialog may never have happened. Rejecting ends the modal loop and
            // lets the test finish.
            if (dialogo->isVisible()) {
                ADD_FAILURE() << "dialog left open";
                dialogo->reject();
            }
        });
    }

    // Runs the dialog while acoes drive it.
    static bool ComAcoes(const std::function<bool()> &executa, const std::function<void(QDialog &)> &acoes)
    {
        // Queued before executa, which does not return until the dialog closes. The result is the
        // dialog's own answer: true when confirmed, false when cancelled.
        NaProximaJanela(acoes);
        return executa();
    }

    static QTableView *Lista(QDialog &dialogo)
    {
        return dialogo.findChild<QTableView *>(QStringLiteral("ShellListView1"));
    }

    static QStringList Linhas(QAbstractItemView *vista, const QModelIndex &pai)
    {
        QStringList nomes;
        // Counts only the rows the model has loaded so far, so a folder still being read gives a
        // shorter list. Sorting afterwards makes the comparison independent of the view's order.
        for (int linha = 0; linha < vista->model()->rowCount(pai); ++linha)
            nomes << vista->model()->index(linha, 0, pai).data().toString();
        nomes.sort();
        return nomes;
    }

    // Waits until the list shows these names, in any order.
    static bool ListaMostra(QDialog &dialogo, QStringList nomes)
    {
        // Linhas returns sorted names, so the expected ones are sorted too; nomes is taken by
        // value for that reason.
        nomes.sort();
        QTableView *lista = Lista(dialogo);
        // The whole lists are compared, so a name too many fails as much as a missing one. The
        // root index is fetched again on each try, since it changes when the dialog enters another
        // folder.
        return QTest::qWaitFor([&] { return Linhas(lista, lista->rootIndex()) == nomes; }, 5000);
    }

    static QModelIndex Item(QAbstractItemView *vista, const QModelIndex &pai, const QString &nome)
    {
        for (int linha = 0; linha < vista->model()->rowCount(pai); ++linha) {
            const QModelIndex indice = vista->model()->index(linha, 0, pai);
            // The match is exact, case included. Without one the caller gets an invalid index, to
            // be checked before it is used for a position.
            if (indice.data().toString() == nome)
                return indice;
        }
        return {};
    }

    static void ClicaNaLista(QDialog &dialogo, const QString &nome, bool duplo = false)
    {
        QTableView *lista = Lista(dialogo);
        const QModelIndex indice = Item(lista, lista->rootIndex(), nome);
        ASSERT_TRUE(indice.isValid()) << nome.toStdString();
        // visualRect is in viewport coordinates, so the events go to the viewport and not to the
        // view itself.
        const QPoint ponto = lista->visualRect(indice).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
        // The double click comes after a plain click on the same point, so the row is already the
        // chosen one.
        if (duplo)
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    }

    static void Clica(QDialog &dialogo, const char *nome)
    {
        // The button is found by its object name, not its caption, and must exist. With no
        // position given, QTest clicks its centre.
        QTest::mouseClick(dialogo.findChild<QAbstractButton *>(QString::fromLatin1(nome)), Qt::LeftButton);
    }

    static QLineEdit *Nome(QDialog &dialogo)
    {
        return dialogo.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    }

    static QStringList TextosRespondidos()
    {
        // Holds the texts in the order the messages were answered, so comparing the whole list
        // also proves that no other message appeared.
        QStringList textos;
        for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas())
            textos << mensagem.texto;
        return textos;
    }

    QString Caminho(const QString &nome) const { return QDir(m_pasta).filePath(nome); }

    // A folder with a subfolder and the kinds of file a user keeps, of sizes
    // in bytes and in the larger units, all modified at one time.
    QString PastaDeTipos() const
    {
        const QString pasta = Caminho(QStringLiteral("tipos"));
        // Creates the folder and, inside it, the empty subfolder that the lists must show without
        // a size.
        QDir().mkpath(QDir(pasta).filePath(QStringLiteral("pasta")));
        // Each file starts as its kind does; the rest is a hole.
        const struct
        {
            const char *nome;
            QByteArray inicio;
            qint64 tamanho;
        } arquivos[] = {{"texto.txt", QByteArray(1014, 'x'), 1014},
                        {"imagem.png", QByteArrayLiteral("\x89PNG\r\n\x1a\n"), 3133},
                        {"relatorio.pdf", QByteArrayLiteral("%PDF-1.4\n"), 7235174},
                        {"programa", CabecalhoExecutavel(), 64}};
        for (const auto &arquivo : arquivos) {
            QFile criado(QDir(pasta).filePath(QString::fromLatin1(arquivo.nome)));
            EXPECT_TRUE(criado.open(QIODevice::WriteOnly));
            criado.write(arquivo.inicio);
            // Stretches the file to its full size without writing the content: 7235174 / 1048576
            // gives the 6,90 MiB expected, and 3133 / 1024 gives 3,06 KiB. The text file is
            // already at its 1014 bytes, still below 1 KiB.
            EXPECT_TRUE(criado.resize(arquivo.tamanho));
        }
        QFile::setPermissions(QDir(pasta).filePath(QStringLiteral("programa")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The times are set last, because writing to a file afterwards would move its date. The
        // moment is built in local time, the one the lists show.
        const QDateTime quando(QDate(2016, 3, 5), QTime(14, 7));
        // Takes in everything found in the folder, the subfolder and any file a test put there
        // before the call included.
        for (const QString &nome : QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // The first entry is the access time and the second the modification time, which is
            // the one listed.
            const timespec tempos[2] = {{quando.toSecsSinceEpoch(), 0}, {quando.toSecsSinceEpoch(), 0}};
            EXPECT_EQ(
                utimensat(AT_FDCWD, QFile::encodeName(QDir(pasta).filePath(nome)).constData(), tempos, 0), 0);
        }
        return pasta;
    }

    // An ELF header of an executable for x86-64.
    static QByteArray CabecalhoExecutavel()
    {
        QByteArray cabecalho(64, '\0');
        // The first bytes are the ELF mark, then 64-bit, little-endian and version 1. The literal
        // is split after \x7f because E is a hexadecimal digit and would be read as part of the
        // escape.
        cabecalho.replace(0, 8,
                          QByteArrayLiteral("\x7f"
                                            "ELF\x02\x01\x01\x00"));
        // Offsets 16, 18 and 20 hold the file type, the machine and the version. The fields are
        // little-endian, so setting the low byte is enough.
        cabecalho[16] = 2;
        cabecalho[18] = 62;
        cabecalho[20] = 1;
        return cabecalho;
    }

    // The rows of PastaDeTipos as the lists show them: name, size, type and
    // date modified.
    static QStringList ColunasEsperadas()
    {
        // Already in the order that Colunas sorts to; a row added by a test has to keep that
        // order. A folder has no size, which leaves the second field empty.
        return {QStringLiteral("imagem.png | 3,06 KiB | Imagem PNG | 05/03/2016 14:07"),
                QStringLiteral("pasta |  | Pasta | 05/03/2016 14:07"),
                QStringLiteral("programa | 64 bytes | Executável | 05/03/2016 14:07"),
                QStringLiteral("relatorio.pdf | 6,90 MiB | Documento PDF | 05/03/2016 14:07"),
                QStringLiteral("texto.txt | 1.014 bytes | Documento de Texto | 05/03/2016 14:07")};
    }

    static QStringList Colunas(QAbstractItemView *vista)
    {
        QStringList linhas;
        const QModelIndex raiz = vista->rootIndex();
        for (int linha = 0; linha < vista->model()->rowCount(raiz); ++linha) {
            QStringList colunas;
            // Joins the displayed text of the first four columns into one line per row. As the
            // name comes first, sorting the lines sorts by name.
            for (int coluna = 0; coluna < 4; ++coluna)
                colunas << vista->model()->index(linha, coluna, raiz).data().toString();
            linhas << colunas.join(QStringLiteral(" | "));
        }
        linhas.sort();
        return linhas;
    }

    // The list fills its columns as it reads the folder.
    static void ColunasMostram(QAbstractItemView *vista, const QStringList &esperadas)
    {
        ASSERT_NE(vista, nullptr);
        if (!QTest::qWaitFor([&] { return Colunas(vista) == esperadas; }, 5000)) {
            // After a timeout the rows are read once more and joined one per line, so that the
            // failure prints both lists in full. Rows that arrived just after the last try still
            // pass.
            EXPECT_EQ(Colunas(vista).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
        }
    }

    static QAbstractButton *BotaoDeTexto(QWidget &janela, const QString &texto)
    {
        for (QAbstractButton *botao : janela.findChildren<QAbstractButton *>()) {
            // Hidden buttons are passed over, so a match is one the user can see. The text is
            // compared whole, with the & that marks its shortcut key.
            if (botao->isVisible() && botao->text() == texto)
                return botao;
        }
        return nullptr;
    }

    static void MostraBotoes(QWidget &janela, std::initializer_list<const char *> textos)
    {
        for (const char *texto : textos)
            EXPECT_NE(BotaoDeTexto(janela, QString::fromUtf8(texto)), nullptr) << texto;
    }

    // Where ZELM_CAPTURAS names a folder, the window is kept there to be
    // looked at.
    static void Captura(QWidget &janela, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // An unset variable reads as empty and nothing is saved. mkpath also succeeds when the
        // folder already exists.
        if (!pasta.isEmpty() && QDir().mkpath(pasta)) {
            EXPECT_TRUE(janela.grab().save(QDir(pasta).filePath(nome)));
        }
    }

    // The folder called arquivos inside the test's program folder, set anew by SetUp.
    QString m_pasta;
};

TEST_F(DialogosArquivo, SalvarEmPastaInexistenteAvisaEAbreNaPastaDeCopias)
{
    // The folder for copies is the one the dialog must fall back to, so it is made to exist first.
    QDir().mkpath(PastaPrograma::copiaSeguranca());
    // Answers the notice about the missing folder, so that no message window waits for a click.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
    TKROSaveDialogBox dialogo;
    dialogo.SetNomeArquivo(QDir(m_programa.caminho()).filePath(QStringLiteral("naoexiste/Backup.cmp")));
    const bool confirmado = ComAcoes([&] { return dialogo.Execute(); },
                                     [&](QDialog &) {
                                         EXPECT_EQ(dialogo.PastaAtual(), PastaPrograma::copiaSeguranca());
                                         EXPECT_EQ(Nome(dialogo)->text(), QStringLiteral("Backup.cmp"));
                                         EXPECT_EQ(dialogo.findChild<QComboBox *>()->currentIndex(), 1);
                                         Clica(dialogo, "SpeedButton2");
                                     });
    EXPECT_TRUE(confirmado);
    EXPECT_EQ(dialogo.NomeArquivo(),
              QDir(PastaPrograma::copiaSeguranca()).filePath(QStringLiteral("Backup.cmp")));
    // An ASSERT, because the lines below index the first message and must not run on an empty
    // list.
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].texto,
              QStringLiteral("Diretório não localizado, será selecionado o diretório padrão."));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].estilo, EstiloMensagem::Erro);
}

TEST_F(DialogosArquivo, TipoEscolhidoListaSoPastasEArquivosDaExtensao)
{
    TKROSaveDialogBox dialogo;
    dialogo.SetDiretorioInicial(m_pasta);
    // Entry 0 of the list of types shows every file, so 2 is the second real filter, *.dbk.
    dialogo.SetIndiceFiltro(2);
    const bool confirmado = ComAcoes(
        [&] { return dialogo.Execute(); },
        [&](QDialog &) {
            EXPECT_TRUE(ListaMostra(dialogo, {"sub", "b.DBK", "c.dbk"}));
            auto *tipos = dialogo.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
            EXPECT_EQ(tipos->itemText(2), QStringLiteral("Cópia de Segurança de Declaração (*.dbk)"));
            // Up goes from entry 2 to entry 1, *.cmp, and Home then goes to entry 0, all the
            // files. The subfolder stays listed under each of them.
            QTest::keyClick(tipos, Qt::Key_Up);
            EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp"}));
            QTest::keyClick(tipos, Qt::Key_Home);
            EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp", "b.DBK", "c.dbk", "d.txt"}));
            Clica(dialogo, "SpeedButton3");
        });
    EXPECT_FALSE(confirmado);
    // A cancelled dialog that was given no name has none to return, and it no longer reports
    // itself as running.
    EXPECT_TRUE(dialogo.NomeArquivo().isEmpty());
    EXPECT_FALSE(dialogo.EmExecucao());
}

TEST_F(DialogosArquivo, SalvarComNomeDigitadoOuSobreArquivoExistente)
{
    // An existing file is chosen without a question: the callers ask about
    // overwriting in their own words.
    const struct
    {
        QString digitado;
        QString clicado;
        QString esperado;
    } casos[] = {{QStringLiteral("nova.cmp"), QString(), QStringLiteral("nova.cmp")},
                 {QStringLiteral("sub/outra.cmp"), QString(), QStringLiteral("sub/outra.cmp")},
                 {QString(), QStringLiteral("c.dbk"), QStringLiteral("c.dbk")}};
    // A new dialog for each case, so that no name or choice carries over from the one before.
    for (const auto &caso : casos) {
        TKROSaveDialogBox dialogo;
        dialogo.SetDiretorioInicial(m_pasta);
        const bool confirmado =
            ComAcoes([&] { return dialogo.Execute(); },
                     [&](QDialog &) {
                         EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp", "b.DBK", "c.dbk", "d.txt"}));
                         if (!caso.clicado.isEmpty())
                             ClicaNaLista(dialogo, caso.clicado);
                         // Types nothing when the case clicked a row: the name must then come from
                         // the click alone.
                         QTest::keyClicks(Nome(dialogo), caso.digitado);
                         Clica(dialogo, "SpeedButton2");
                     });
        EXPECT_TRUE(confirmado);
        EXPECT_EQ(dialogo.NomeArquivo(), Caminho(caso.esperado));
    }
    EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());
}

TEST_F(DialogosArquivo, SalvarSemNomeComLinhaEscolhidaMantemONomeDoChamador)
{
    TKROSaveDialogBox dialogo;
    // The folder in this name exists, so the dialog opens there without any notice and lists the
    // *.cmp files.
    dialogo.SetNomeArquivo(Caminho(QStringLiteral("nova.cmp")));
    const bool confirmado = ComAcoes([&] { return dialogo.Execute(); },
                                     [&](QDialog &) {
                                         EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp"}));
                                         // With the field empty, the result below shows that a row
                                         // chosen by keyboard does not replace the caller's name.
                                         // A dialog given no name asks for a file instead, as
                                         // another test checks.
                                         Nome(dialogo)->clear();
                                         // Entering the list chooses its first row; the keys move on.
                                         Lista(dialogo)->setFocus();
                                         QTest::keyClick(Lista(dialogo), Qt::Key_End);
                                         Clica(dialogo, "SpeedButton2");
                                     });
    EXPECT_TRUE(confirmado);
    EXPECT_EQ(dialogo.NomeArquivo(), Caminho(QStringLiteral("nova.cmp")));
}

TEST_F(DialogosArquivo, PastaEscolhidaApareceNaArvore)
{
    // Enough folders before it that it lies below the tree's first screen.
    for (int i = 0; i < 80; ++i)
        QDir(m_programa.caminho()).mkdir(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0')));
    TKROSaveDialogBox dialogo;
    dialogo.SetDiretorioInicial(Caminho(QStringLiteral("sub")));
    EXPECT_FALSE(ComAcoes([&] { return dialogo.Execute(); },
                          [&](QDialog &) {
                              auto *arvore = dialogo.findChild<QTreeView *>(QStringLiteral("ShellTreeView1"));
                              EXPECT_EQ(dialogo.PastaAtual(), Caminho(QStringLiteral("sub")));
                              // The tree may still be loading and scrolling, so the current row is
                              // looked up and measured again on each try until it lies wholly in
                              // view.
                              EXPECT_TRUE(QTest::qWaitFor(
                                  [arvore] {
                                      return arvore->viewport()->rect().contains(
                                          arvore->visualRect(arvore->currentIndex()));
                                  },
                                  5000));
                              Clica(dialogo, "SpeedButton3");
                          }));
}

TEST_F(DialogosArquivo, F5LeDeNovoAListaEAArvore)
{
    TKROSaveDialogBox dialogo;
    dialogo.SetDiretorioInicial(m_pasta);
    EXPECT_FALSE(ComAcoes(
        [&] { return dialogo.Execute(); },
        [&](QDialog &) {
            ASSERT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp", "b.DBK", "c.dbk", "d.txt"}));
            QTableView *lista = Lista(dialogo);
            // Finds the row anew at each call, since a fresh reading may replace the indexes held
            // from before.
            const auto tamanho = [&] {
                const QModelIndex item = Item(lista, lista->rootIndex(), QStringLiteral("d.txt"));
                return item.siblingAtColumn(1).data().toString();
            };
            const QString antes = tamanho();
            {
                // A file that grows changes no folder: only a new reading
                // shows its size.
                QFile arquivo(Caminho(QStringLiteral("d.txt")));
                // The block ends before F5 is pressed, so the file is closed and its new size, 1 +
                // 8192 bytes, is on disk when the list reads it.
                ASSERT_TRUE(arquivo.open(QIODevice::Append));
                arquivo.write(QByteArray(8192, 'x'));
            }
            QTest::keyClick(lista, Qt::Key_F5);
            EXPECT_TRUE(QTest::qWaitFor([&] { return tamanho() != antes; }, 5000));
            // The new reading must bring back the same rows, neither losing nor repeating any.
            EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp", "b.DBK", "c.dbk", "d.txt"}));

            auto *arvore = dialogo.findChild<QTreeView *>(QStringLiteral("ShellTreeView1"));
            QDir(m_pasta).mkdir(QStringLiteral("nova"));
            QTest::keyClick(arvore, Qt::Key_F5);
            // Reading the tree again must not move the user to another folder.
            EXPECT_EQ(dialogo.PastaAtual(), m_pasta);
            // The children of a tree item load when it is opened, so the new folder is waited for
            // only after expanding its parent.
            arvore->expand(arvore->currentIndex());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return Linhas(arvore, arvore->currentIndex()).contains(QStringLiteral("nova")); },
                5000));
            Clica(dialogo, "SpeedButton3");
        }));
}

TEST_F(DialogosArquivo, SemNomePedeArquivoEDuploCliqueNavegaEEscolhe)
{
    // Answers the request for a file that comes from confirming with nothing chosen.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
    TKROSaveDialogBox dialogo;
    dialogo.SetDiretorioInicial(m_pasta);
    const bool confirmado =
        ComAcoes([&] { return dialogo.Execute(); },
                 [&](QDialog &) {
                     EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp", "b.DBK", "c.dbk", "d.txt"}));
                     // No name was given, typed or clicked, so confirming only asks for a file and
                     // the dialog must stay open.
                     Clica(dialogo, "SpeedButton2");
                     EXPECT_TRUE(dialogo.isVisible());
                     // A double click on a folder enters it, while on a file, further down, it
                     // chooses the file and closes the dialog; hence no button is clicked at the
                     // end.
                     ClicaNaLista(dialogo, QStringLiteral("sub"), true);
                     EXPECT_EQ(dialogo.PastaAtual(), Caminho(QStringLiteral("sub")));
                     EXPECT_TRUE(ListaMostra(dialogo, {"e.cmp"}));
                     ClicaNaLista(dialogo, QStringLiteral("e.cmp"), true);
                 });
    EXPECT_TRUE(confirmado);
    EXPECT_EQ(dialogo.NomeArquivo(), Caminho(QStringLiteral("sub/e.cmp")));
    EXPECT_EQ(TextosRespondidos(), QStringList{QStringLiteral("Selecione um arquivo.")});
}

TEST_F(DialogosArquivo, EscCancelaEDeixaONome)
{
    TKROSaveDialogBox dialogo;
    dialogo.SetNomeArquivo(Caminho(QStringLiteral("a.cmp")));
    EXPECT_FALSE(ComAcoes([&] { return dialogo.Execute(); },
                          [&](QDialog &janela) { QTest::keyClick(&janela, Qt::Key_Escape); }));
    // The name set before Execute survives a cancelled dialog, so the caller can go on using it.
    EXPECT_EQ(dialogo.NomeArquivo(), Caminho(QStringLiteral("a.cmp")));
}

TEST_F(DialogosArquivo, AbrirAchaONomeSemDiferencaDeCaixaOuMantemOAnterior)
{
    const QString anterior = QStringLiteral("/anterior.dec");
    // A name found nowhere still closes the dialog with OK, and the caller
    // keeps the name it had.
    const struct
    {
        QString digitado;
        QString esperado;
    } casos[] = {{QStringLiteral("d.txt"), Caminho(QStringLiteral("d.txt"))},
                 {QStringLiteral("B.dbk"), Caminho(QStringLiteral("b.DBK"))},
                 {Caminho(QStringLiteral("sub/e.cmp")), Caminho(QStringLiteral("sub/e.cmp"))},
                 {QStringLiteral("nenhum.dec"), anterior},
                 {Caminho(QStringLiteral("sub/nenhum.dec")), anterior}};
    for (const auto &caso : casos) {
        TKROOpenDialogBox dialogo;
        dialogo.SetNomeArquivo(anterior);
        dialogo.SetDiretorioInicial(m_pasta);
        EXPECT_TRUE(ComAcoes([&] { return dialogo.Execute(); },
                             [&](QDialog &) {
                                 QTest::keyClicks(Nome(dialogo), caso.digitado);
                                 Clica(dialogo, "SpeedButton2");
                             }));
        EXPECT_EQ(dialogo.NomeArquivo(), caso.esperado);
    }
}

TEST_F(DialogosArquivo, AbrirPreencheONomeSoComArquivo)
{
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
    TKROOpenDialogBox dialogo;
    dialogo.SetDiretorioInicial(m_pasta);
    // The caller's filters are separated by a bar. The dialog puts the entry for all files before
    // them, so these two make three entries and index 2 is the *.cmp one.
    dialogo.SetFiltro(QStringLiteral("Texto (*.txt)|Cópias de segurança da base de dados (*.cmp)"));
    dialogo.SetIndiceFiltro(2);
    const bool confirmado =
        ComAcoes([&] { return dialogo.Execute(); },
                 [&](QDialog &) {
                     auto *tipos = dialogo.findChild<QComboBox *>(QStringLiteral("ComboBox2"));
                     EXPECT_EQ(tipos->count(), 3);
                     EXPECT_EQ(tipos->itemText(0), QStringLiteral("Todos os arquivos (*.*)"));
                     EXPECT_TRUE(ListaMostra(dialogo, {"sub", "a.cmp"}));
                     ClicaNaLista(dialogo, QStringLiteral("a.cmp"));
                     EXPECT_EQ(Nome(dialogo)->text(), QStringLiteral("a.cmp"));
                     ClicaNaLista(dialogo, QStringLiteral("sub"));
                     // Choosing a folder clears the name filled in by the file before it, so the
                     // confirmation that follows asks for a file and leaves the dialog open.
                     EXPECT_TRUE(Nome(dialogo)->text().isEmpty());
                     Clica(dialogo, "SpeedButton2");
                     EXPECT_TRUE(dialogo.isVisible());
                     QTest::keyClick(tipos, Qt::Key_Up);
                     EXPECT_TRUE(ListaMostra(dialogo, {"sub", "d.txt"}));
                     ClicaNaLista(dialogo, QStringLiteral("d.txt"));
                     Clica(dialogo, "SpeedButton2");
                 });
    EXPECT_TRUE(confirmado);
    EXPECT_EQ(dialogo.NomeArquivo(), Caminho(QStringLiteral("d.txt")));
    // The index follows the entry the user moved to, so after Execute it may differ from the one
    // that was set.
    EXPECT_EQ(dialogo.IndiceFiltro(), 1);
    EXPECT_EQ(TextosRespondidos(), QStringList{QStringLiteral("Selecione um arquivo.")});
}

TEST_F(DialogosArquivo, SeletorDePastaEscolheOuDeixaOTextoDoChamador)
{
    // Of these four only Documentos may appear in the tree: the wait below expects it and sub, and
    // so neither the other three nor the files beside them.
    for (const char *pasta : {"Lixeira", "Recycle Bin", "Painel de controle", "Documentos"})
        QDir(m_pasta).mkdir(QString::fromLatin1(pasta));
    // Serves as input and output: cancelling must leave this text as it was, and confirming
    // replaces it with the chosen path.
    QString escolhida = QStringLiteral("antes");
    EXPECT_FALSE(ComAcoes([&] { return TKROFolderDialogBox::Executa(m_pasta, escolhida); },
                          [&](QDialog &dialogo) {
                              EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecione uma Pasta"));
                              EXPECT_EQ(dialogo.findChild<QLabel *>(QStringLiteral("lbFolder"))->text(),
                                        m_pasta);
                              Clica(dialogo, "ZelmButton2");
                          }));
    EXPECT_EQ(escolhida, QStringLiteral("antes"));

    EXPECT_TRUE(ComAcoes([&] { return TKROFolderDialogBox::Executa(m_pasta, escolhida); },
                         [&](QDialog &dialogo) {
                             auto *arvore = dialogo.findChild<QTreeView *>(QStringLiteral("stv"));
                             // Rows come in while the folders load: the current row is followed by
                             // its persistent index.
                             const QPersistentModelIndex atual = arvore->currentIndex();
                             arvore->expand(atual);
                             // The comparison is with the complete list of children, so it also
                             // waits for the loading to end before a row is located.
                             EXPECT_TRUE(QTest::qWaitFor(
                                 [&] {
                                     return Linhas(arvore, atual) == QStringList{"Documentos", "sub"};
                                 },
                                 5000));
                             const QModelIndex sub = Item(arvore, atual, QStringLiteral("sub"));
                             // A row outside the visible part would give a point the viewport does
                             // not show, so it is scrolled into view before the click.
                             arvore->scrollTo(sub);
                             QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {},
                                               arvore->visualRect(sub).center());
                             EXPECT_EQ(dialogo.findChild<QLabel *>(QStringLiteral("lbFolder"))->text(),
                                       Caminho(QStringLiteral("sub")));
                             Clica(dialogo, "ZelmButton1");
                         }));
    EXPECT_EQ(escolhida, Caminho(QStringLiteral("sub")));
}

// Whatever the system's language, the list reads in Portuguese with
// Brazil's forms of numbers and dates. On each screen every title, size,
// type and date is whole, nothing scrolls sideways, and the name takes what
// they leave: a long one is shortened, its whole text the tip the mouse
// resting on it gets.
TEST_F(DialogosArquivo, ColunasDaListaEmPortugues)
{
    // The translations have to be in place before the dialog is built, since its titles, types and
    // dates are compared in Portuguese.
    InstalaTraducoesQt();
    const QString longo = QStringLiteral("declaracao-de-ajuste-anual-do-contribuinte-com-o-nome-mais-longo-"
                                         "que-o-campo-aceita-copia-de-seguranca-de-marco.txt");
    QDir().mkpath(Caminho(QStringLiteral("tipos")));
    QFile arquivo(QDir(Caminho(QStringLiteral("tipos"))).filePath(longo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1014, 'x'));
    // Closed before PastaDeTipos sets the dates: content written out later would change this
    // file's own.
    arquivo.close();
    const QString pasta = PastaDeTipos();
    // The long name starts with d and so sorts ahead of imagem.png; put first, it keeps the list
    // in the order Colunas produces.
    const QStringList esperadas =
        QStringList{longo + QStringLiteral(" | 1.014 bytes | Documento de Texto | 05/03/2016 14:07")} +
        ColunasEsperadas();
    for (QScreen *tela : QGuiApplication::screens()) {
        const QRect area = tela->availableGeometry();
        SCOPED_TRACE(tela->name().toStdString());
        TKROOpenDialogBox dialogo;
        dialogo.SetDiretorioInicial(pasta);
        // Centred on this screen by taking half the dialog's size from the centre, so that its
        // width is worked out against this screen's area.
        dialogo.move(area.center() - QPoint(dialogo.width() / 2, dialogo.height() / 2));
        EXPECT_FALSE(ComAcoes(
            [&] { return dialogo.Execute(); },
            [&](QDialog &janela) {
                QTableView *lista = Lista(janela);
                ColunasMostram(lista, esperadas);
                const QModelIndex raiz = lista->rootIndex();
                const QAbstractItemModel *modelo = lista->model();
                // The text a cell needs whole, as its delegate draws it.
                const auto precisa = [&](const QModelIndex &celula) {
                    // The width comes from the delegate's own size hint, so it includes the
                    // margins as well as the text.
                    QStyleOptionViewItem opcao;
                    opcao.initFrom(lista);
                    opcao.font = lista->font();
                    opcao.rect = lista->visualRect(celula);
                    return lista->itemDelegateForIndex(celula)->sizeHint(opcao, celula).width();
                };
                const auto inteiras = [&] {
                    for (int coluna = 0; coluna < 4; ++coluna) {
                        if (lista->horizontalHeader()->sectionSizeHint(coluna) > lista->columnWidth(coluna))
                            return false;
                        // Column 0 is left out of the row check because the name is the one column
                        // allowed to be shortened; its title must still fit.
                        for (int linha = 0; coluna > 0 && linha < modelo->rowCount(raiz); ++linha)
                            if (precisa(modelo->index(linha, coluna, raiz)) > lista->columnWidth(coluna))
                                return false;
                    }
                    return lista->horizontalScrollBar()->maximum() == 0;
                };
                // The dialog widens once the folder is read.
                EXPECT_TRUE(QTest::qWaitFor(inteiras, 3000));
                // Repeats the checks of inteiras one by one: the wait above says only that
                // something did not fit, while these name the title and the cell.
                for (int coluna = 0; coluna < 4; ++coluna) {
                    const QString titulo = modelo->headerData(coluna, Qt::Horizontal).toString();
                    SCOPED_TRACE(titulo.toStdString());
                    EXPECT_LE(lista->horizontalHeader()->sectionSizeHint(coluna), lista->columnWidth(coluna));
                    for (int linha = 0; coluna > 0 && linha < modelo->rowCount(raiz); ++linha) {
                        const QModelIndex celula = modelo->index(linha, coluna, raiz);
                        EXPECT_LE(precisa(celula), lista->columnWidth(coluna))
                            << celula.data().toString().toStdString();
                    }
                }
                // With nothing to scroll, and the header at least as wide as the viewport as
                // checked below, the columns fill the list exactly.
                EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0);
                EXPECT_TRUE(area.contains(janela.frameGeometry()))
                    << janela.frameGeometry().x() << "," << janela.frameGeometry().width();
                // No width blank while the name is shortened.
                EXPECT_GE(lista->horizontalHeader()->length(), lista->viewport()->width());

                const QModelIndex nome = Item(lista, raiz, longo);
                ASSERT_TRUE(nome.isValid());
                // Makes sure the name really is cut; otherwise the tip would not prove that a
                // shortened name can be read whole.
                EXPECT_GT(precisa(nome), lista->columnWidth(0));
                // Qt shows tips for the active window by default, so the window is activated
                // before the mouse moves.
                janela.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
                // A tip left from before would satisfy the wait below at once. It is hidden again
                // after the check to keep it off the captured picture.
                QToolTip::hideText();
                QTest::mouseMove(lista->viewport(), lista->visualRect(nome).center());
                EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
                EXPECT_EQ(QToolTip::text(), longo);
                QToolTip::hideText();

                // The screen's size is part of the file name, so screens of different sizes do not
                // overwrite each other's picture.
                Captura(janela, QStringLiteral("dialogo-arquivo-colunas-%1x%2.png")
                                    .arg(tela->geometry().width())
                                    .arg(tela->geometry().height()));
                Clica(janela, "SpeedButton3");
            }));
    }
}

// Qt's print dialog, as the program shows it to print a report, speaks
// Portuguese, and so does its file chooser for printing to a file, whose
// list reads as the program's own.
TEST_F(DialogosArquivo, ImpressaoDoQtEmPortugues)
{
    InstalaTraducoesQt();
    const QString pasta = PastaDeTipos();
    QPrinter impressora(QPrinter::HighResolution);
    // Without a printer, QPrinter falls back to PDF output, which is the case this test needs for
    // the dialog to offer a file.
    if (impressora.outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "a printer is installed: the dialog offers no file";
    impressora.setOutputFileName(QDir(pasta).filePath(QStringLiteral("saida.pdf")));
    QPrintDialog dialogo(&impressora);
    dialogo.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                       QAbstractPrintDialog::PrintToFile);
    // Only queued here: it runs when exec, at the end of the test, starts the dialog's event loop.
    NaProximaJanela([&](QDialog &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Imprimir"));
        MostraBotoes(janela, {"&Imprimir", "Cancelar", "&Opções >>"});

        // Queued before the click on the "..." button, because that click opens the file chooser
        // and returns only when the chooser closes. The inner actions therefore run in the middle
        // of the outer ones.
        NaProximaJanela([](QDialog &arquivo) {
            EXPECT_EQ(arquivo.windowTitle(), QStringLiteral("Imprimir para arquivo..."));
            MostraBotoes(arquivo, {"&Salvar", "Cancelar"});
            // The output file has a name but nothing has been printed, so the list holds the four
            // files and the folder and no saida.pdf.
            ColunasMostram(arquivo.findChild<QTreeView *>(QStringLiteral("treeView")), ColunasEsperadas());
            Captura(arquivo, QStringLiteral("dialogo-arquivo-impressao.png"));
            arquivo.reject();
        });
        // When the button is missing, the ASSERT leaves these actions before clicking on null, and
        // NaProximaJanela then closes the dialog.
        ASSERT_NE(BotaoDeTexto(janela, QStringLiteral("...")), nullptr);
        QTest::mouseClick(BotaoDeTexto(janela, QStringLiteral("...")), Qt::LeftButton);
        janela.reject();
    });
    EXPECT_EQ(dialogo.exec(), QDialog::Rejected);
}

// A folder holding a file whose read never ends (the kernel's message queue,
// readable by the superuser): the list shows it and the dialog still answers
// its Escape. Should it read the file, the test ends at once with the reason
// rather than hang.
TEST_F(DialogosArquivo, ArquivoDeLeituraSemFimListadoSemTravar)
{
    const QString kmsg = QStringLiteral("/proc/kmsg");
    if (!QFileInfo(kmsg).isReadable())
        GTEST_SKIP() << "/proc/kmsg is not readable here";
    // Shared by two threads, hence atomic: the test sets it while the watching thread reads it.
    std::atomic<bool> terminado{false};
    std::thread vigia([&terminado] {
        // 300 waits of 100 ms give the dialog about 30 seconds, and the short steps let the thread
        // notice soon that the test has ended.
        for (int i = 0; i < 300 && !terminado; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!terminado) {
            std::fprintf(stderr, "the dialog stopped answering: a file of the list was read\n");
            // Ends the whole process without running destructors or waiting for other threads,
            // since the main one may be stuck in a read that never returns.
            std::_Exit(EXIT_FAILURE);
        }
    });
    TKROOpenDialogBox dialogo;
    dialogo.SetDiretorioInicial(QStringLiteral("/proc"));
    const bool confirmado = ComAcoes(
        [&] { return dialogo.Execute(); },
        [&](QDialog &janela) {
            QTableView *lista = Lista(janela);
            QModelIndex indice;
            // Only the one row is waited for: what /proc holds changes from moment to moment, so a
            // full list cannot be expected.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    indice = Item(lista, lista->rootIndex(), QStringLiteral("kmsg"));
                    return indice.isValid();
                },
                5000));
            lista->scrollTo(indice);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(indice).center());
            // Leaves the dialog a second with the file chosen, time for anything that reacts to
            // the choice to run before Escape is tried.
            QTest::qWait(1000);
            QTest::keyClick(&janela, Qt::Key_Escape);
        });
    // Set before join, or the thread would wait out its 30 seconds and then end the process as a
    // failure.
    terminado = true;
    vigia.join();
    EXPECT_FALSE(confirmado);
}

TEST_F(DialogosArquivo, RespostasDeTesteDispensamAJanela)
{
    // The answers are used in the order they were queued: the path for the save dialog, the
    // cancellation for the open one and the folder for the last.
    TRespostasDialogo::Responde(QStringLiteral("/tmp/copia.cmp"));
    TRespostasDialogo::Cancela();
    TRespostasDialogo::Responde(QStringLiteral("/tmp"));
    EXPECT_EQ(TRespostasDialogo::Pendentes(), 3);

    TKROSaveDialogBox salvar;
    salvar.SetNomeArquivo(QStringLiteral("/inicial/CopSeg.cmp"));
    // Returns at once with the queued answer, so no actions have to be prepared as in the other
    // tests.
    EXPECT_TRUE(salvar.Execute());
    EXPECT_EQ(salvar.NomeArquivo(), QStringLiteral("/tmp/copia.cmp"));

    TKROOpenDialogBox abrir;
    abrir.SetDiretorioInicial(m_pasta);
    // The queued cancellation gives false and leaves the name empty, as Escape or the cancel
    // button would.
    EXPECT_FALSE(abrir.Execute());
    EXPECT_TRUE(abrir.NomeArquivo().isEmpty());

    QString pasta = QStringLiteral("antes");
    EXPECT_TRUE(TKROFolderDialogBox::Executa(m_pasta, pasta));
    EXPECT_EQ(pasta, QStringLiteral("/tmp"));

    EXPECT_EQ(TRespostasDialogo::Pendentes(), 0);
    const auto &respondidos = TRespostasDialogo::DialogosRespondidos();
    // The ASSERT protects the indexing below. Each record keeps the title and the starting path,
    // which is the preset name for the save dialog and the initial folder for the open one.
    ASSERT_EQ(respondidos.size(), 3);
    EXPECT_EQ(respondidos[0].titulo, QStringLiteral("Salvar arquivo"));
    EXPECT_EQ(respondidos[0].caminhoInicial, QStringLiteral("/inicial/CopSeg.cmp"));
    EXPECT_EQ(respondidos[1].titulo, QStringLiteral("Abrir arquivo"));
    EXPECT_EQ(respondidos[1].caminhoInicial, m_pasta);
    EXPECT_EQ(respondidos[2].titulo, QStringLiteral("Selecione uma Pasta"));
}
} // namespace
