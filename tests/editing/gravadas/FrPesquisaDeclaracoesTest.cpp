/*
 * Checks the search for saved declarations by writing files to temporary folders and reading back
 * the list, the message, the selection and the saved copy of the list. Each test writes its files
 * first, then creates a frame, sets its folder and mode where they differ from the defaults, and
 * calls ProcuraDeclaracoes, which fills the list. Values are read from Lista, and their display,
 * fonts and tips from the grid's model. HOME points to a temporary folder while a fixture lives,
 * so that paths derived from it stay away from the user's own files.
 */
#include "editing/gravadas/FrPesquisaDeclaracoes.h"

#include "domain/ambiente/PastaPrograma.h"
#include "editing/gravadas/DeclaracoesGravadas.h"
#include "editing/gravadas/ModeloGravadas.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
const QString NomeEmpresa = QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL");
const QString NomePessoa = QStringLiteral("12345678909-ZELM-2016-2015-RETIF-NORMAL");

// A delivery file's first lines: header, responsible person, declarant,
// and the envelope's control line when a receipt number is given.
QByteArray conteudo(bool empresa, bool retificadora, const QByteArray &nome, const QByteArray &controle = {})
{
    // The fourth field, S or N, tells a rectifying declaration from an original one.
    QByteArray texto = "ZELM|2016|2015|" + QByteArray(retificadora ? "S" : "N") + "||L35QJS2|\r\n";
    texto += "RESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n";
    texto += empresa ? "DECPJ|11222333000181|" + nome + "|0|98765432100|N|N|N|N|N|N|N|N||\r\n"
                     : "DECPF|12345678909|" + nome + "|N|N|N|N||\r\n";
    texto += "FIMZelm|4|\r\n";
    if (!controle.isEmpty())
        texto += "<controle_qvt valor=\"" + controle + "\"/>\r\n";
    return texto;
}

class FrPesquisaDeclaracoesTest : public TesteComPasta
{
protected:
    // The old HOME is read in the initializer list, before the body replaces it, so that the
    // destructor can put it back. A HOME that was not set comes back as an empty one.
    FrPesquisaDeclaracoesTest() : m_homeAntes(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
    }
    ~FrPesquisaDeclaracoesTest() override { qputenv("HOME", m_homeAntes); }

    QString raiz() const { return PastaPrograma::declaracoesGravadas(); }

    // Creates the missing folders on the way. The ASSERT macros need a function that returns void,
    // and a failure in here leaves only this function, not the test that called it.
    static void grava(const QString &caminho, const QByteArray &bytes, const QDateTime &quando = {})
    {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
        arquivo.close();
        if (quando.isValid()) {
            // The time is set in a second opening, after the first close has flushed the bytes,
            // because a later write would move the modification time to the present again.
            ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
            ASSERT_TRUE(arquivo.setFileTime(quando, QFileDevice::FileModificationTime));
        }
    }

    // Reads the stored values of one column, top to bottom, not the formatted texts the grid
    // shows.
    QStringList coluna(const TFrPesquisaDeclaracoes &quadro, int coluna) const
    {
        QStringList valores;
        for (int linha = 0; linha < quadro.Lista().quantidadeLinhas(); ++linha)
            valores << quadro.Lista().valor(linha, coluna).toString();
        return valores;
    }

    QTemporaryDir m_home;
    QByteArray m_homeAntes;
};
} // namespace

// In the default folder, files two levels down are found, with their
// receipt kept apart by ComRecibo; copies of other extensions, damaged
// files and a link looping back to the root change nothing.
TEST_F(FrPesquisaDeclaracoesTest, PastaPadraoComSubpastasRecibosECopias)
{
    // Ends in a slash, while the Caminho column is expected without one, hence the cleanPath in
    // the comparison below.
    const QString empresa = raiz() + QStringLiteral("/11222333000181/2015/");
    grava(empresa + NomeEmpresa + QStringLiteral(".DEC"),
          conteudo(true, false, "EMPRESA LTDA", "1234567890"));
    grava(empresa + NomeEmpresa + QStringLiteral(".TXT"), conteudo(true, false, "EMPRESA LTDA"));
    // This file ends in a lower-case ".dec" and the company's in ".DEC"; both must be found, so
    // the extension is matched whatever its case.
    const QString pessoa = raiz() + QStringLiteral("/12345678909/2015/");
    // Delivery files are Windows-1252.
    grava(pessoa + NomePessoa + QStringLiteral(".dec"), conteudo(false, true, "JOS\xC9"));
    // The receipt beside the declaration has the same base name. It takes the person's file out of
    // the first frame's list and makes it the only one in the second frame's, which sets
    // ComRecibo.
    grava(pessoa + NomePessoa + QStringLiteral(".rec"), "recibo");
    // The header breaks off after its second field and no declarant follows, so there is nothing
    // to list.
    grava(raiz() + QStringLiteral("/99999999999-ZELM-2016-2015-ORIGI-NORMAL.DEC"), "ZELM|2016|\r\n");
    // A search that followed this link would enter the root again through "volta" and list the
    // same files once more at each turn.
    ASSERT_EQ(::symlink(QFile::encodeName(raiz()).constData(),
                        QFile::encodeName(raiz() + QStringLiteral("/volta")).constData()),
              0);

    const QString pastaAtual = QDir::currentPath();
    TFrPesquisaDeclaracoes quadro;
    // No folder was set, so the default one is searched, subfolders included.
    quadro.ProcuraDeclaracoes();
    EXPECT_EQ(coluna(quadro, DeclaracoesGravadas::NomeArquivo),
              QStringList{NomeEmpresa + QStringLiteral(".DEC")});
    EXPECT_EQ(coluna(quadro, DeclaracoesGravadas::CpfCnpj),
              QStringList{QStringLiteral("11.222.333/0001-81")});
    EXPECT_EQ(coluna(quadro, DeclaracoesGravadas::Tipo), QStringList{QStringLiteral("Original")});
    EXPECT_EQ(coluna(quadro, DeclaracoesGravadas::Caminho),
              QStringList{QDir::toNativeSeparators(QDir::cleanPath(empresa))});
    // The stored receipt is the ten digits of the control line plus two more characters. The test
    // takes those two from the value itself and checks only that the grid repeats them after the
    // hyphen: 1234567890 is shown as 12.34.56.78.90- and the pair.
    const QString recibo = quadro.Lista().valor(0, DeclaracoesGravadas::Hash).toString();
    ASSERT_EQ(recibo.size(), 12);
    EXPECT_TRUE(recibo.startsWith(QStringLiteral("1234567890")));
    EXPECT_EQ(quadro.Grade()->model()->index(0, 4).data().toString(),
              QStringLiteral("12.34.56.78.90-") + recibo.right(2));
    EXPECT_EQ(
        quadro.LbMens()->text(),
        QStringLiteral("O sistema encontrou no local informado as seguintes declarações já gravadas para "
                       "entrega à QVT e ainda não transmitidas. Selecione as declarações que deseja "
                       "transmitir."));

    TFrPesquisaDeclaracoes recibos;
    recibos.SetComRecibo(true);
    // Set together with ComRecibo here; the next test sets this flag alone and still gets the
    // wording for transmitted declarations.
    recibos.SetJaTransmitidas(true);
    recibos.ProcuraDeclaracoes();
    EXPECT_EQ(coluna(recibos, DeclaracoesGravadas::NomeArquivo),
              QStringList{NomePessoa + QStringLiteral(".dec")});
    EXPECT_EQ(coluna(recibos, DeclaracoesGravadas::Tipo), QStringList{QStringLiteral("Retificadora")});
    // Byte C9 is "É" in Windows-1252, so the name is right only if the file is decoded as such.
    EXPECT_EQ(coluna(recibos, DeclaracoesGravadas::Nome), QStringList{QStringLiteral("JOSÉ")});
    EXPECT_EQ(
        recibos.LbMens()->text(),
        QStringLiteral("O sistema encontrou no local informado as seguintes declarações já transmitidas. "
                       "Selecione as declarações para as quais deseja imprimir o recibo."));
    EXPECT_EQ(QDir::currentPath(), pastaAtual) << "the search never changes the current folder";
}

// Another folder is searched alone; the texts say what was found, by mode.
TEST_F(FrPesquisaDeclaracoesTest, OutraPastaSemSubpastasETextosPorModo)
{
    QTemporaryDir outra;
    // The only file lies one level down, so a search of the outer folder must come back empty; the
    // same file is found further on, when "sub" itself is the folder.
    grava(outra.filePath(QStringLiteral("sub/") + NomeEmpresa + QStringLiteral(".DEC")),
          conteudo(true, false, "EMPRESA LTDA"));
    for (const bool transmitidas : {false, true}) {
        TFrPesquisaDeclaracoes quadro;
        quadro.SetPasta(outra.path());
        quadro.SetJaTransmitidas(transmitidas);
        quadro.ProcuraDeclaracoes();
        EXPECT_TRUE(quadro.Lista().vazia());
        EXPECT_EQ(quadro.LbMens()->text(),
                  transmitidas
                      ? QStringLiteral("O sistema não encontrou no local informado nenhuma declaração "
                                       "transmitida.")
                      : QStringLiteral("O sistema não encontrou no local informado declaração gravada "
                                       "para entrega à QVT e ainda não transmitida."));
    }
    TFrPesquisaDeclaracoes quadro;
    quadro.SetPasta(outra.filePath(QStringLiteral("sub")));
    quadro.ProcuraDeclaracoes();
    EXPECT_EQ(quadro.Lista().quantidadeLinhas(), 1);
    // The folder was given without a final slash and is returned with one.
    EXPECT_EQ(quadro.Pasta(), outra.filePath(QStringLiteral("sub/")));
}

// Persons come before companies, and two files of one declarant together,
// the older first; the selection counts, tells each change and gives the
// paths in the order the rows were chosen.
TEST_F(FrPesquisaDeclaracoesTest, OrdemESelecao)
{
    const QString pasta = raiz() + QStringLiteral("/");
    const QDateTime agora = QDateTime::currentDateTime();
    grava(pasta + NomeEmpresa + QStringLiteral(".DEC"), conteudo(true, false, "EMPRESA"), agora);
    // Dated a day before the original. By name ORIGI would come before RETIF, so only the date can
    // put this file first.
    grava(pasta + QStringLiteral("11222333000181-ZELM-2016-2015-RETIF-NORMAL.DEC"),
          conteudo(true, true, "EMPRESA"), agora.addDays(-1));
    // As text, 12345678909 sorts after 11222333000181, so the person heads the list by kind and
    // not by number. The name says RETIF and the contents say N, which does not matter here
    // because the type is not checked.
    grava(pasta + NomePessoa + QStringLiteral(".DEC"), conteudo(false, false, "JOSE"), agora);

    TFrPesquisaDeclaracoes quadro;
    // The frame needs a size and must be shown, since the clicks below are aimed at cell
    // rectangles and the column widths are measured.
    quadro.resize(900, 300);
    quadro.show();
    quadro.ProcuraDeclaracoes();
    EXPECT_EQ(coluna(quadro, DeclaracoesGravadas::NomeArquivo),
              (QStringList{NomePessoa + QStringLiteral(".DEC"),
                           QStringLiteral("11222333000181-ZELM-2016-2015-RETIF-NORMAL.DEC"),
                           NomeEmpresa + QStringLiteral(".DEC")}));

    // Created after the search, so that only changes made by the clicks are counted.
    QSignalSpy mudancas(&quadro, &TFrPesquisaDeclaracoes::OnChangeSelection);
    QTableView *grade = quadro.Grade();
    const auto clica = [grade](int linha, Qt::KeyboardModifiers teclas) {
        const QRect celula = grade->visualRect(grade->model()->index(linha, 2));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, teclas, celula.center());
    };
    // Row 2 is chosen first and row 0 is added with Ctrl, so the paths must come as company, then
    // person, the reverse of the list.
    clica(2, {});
    clica(0, Qt::ControlModifier);
    EXPECT_EQ(quadro.NumSelecionados(), 2);
    EXPECT_EQ(quadro.ArquivosSelecionados(), (QStringList{pasta + NomeEmpresa + QStringLiteral(".DEC"),
                                                          pasta + NomePessoa + QStringLiteral(".DEC")}));
    // Column 0 shows the selection as a check mark and the other columns show it in bold, hence
    // the loop below starting at 1.
    EXPECT_EQ(grade->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(grade->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    // A selected row's bold texts are not cut; the folder and the name,
    // shortened in a narrow list, read whole in their tips.
    for (int col = 1; col < grade->model()->columnCount(); ++col) {
        const QModelIndex celula = grade->model()->index(0, col);
        if (col == TModeloGravadas::ColunaPasta || col == TModeloGravadas::ColunaNome) {
            EXPECT_EQ(celula.data(Qt::ToolTipRole), celula.data()) << col;
            continue;
        }
        const QFontMetrics medida(celula.data(Qt::FontRole).value<QFont>());
        // Measured with the cell's own bold font, which is wider than the normal one; the column
        // must be strictly wider than the text.
        EXPECT_GT(grade->columnWidth(col), medida.horizontalAdvance(celula.data().toString())) << col;
    }
    // Ctrl on a row already chosen takes it out, leaving the person's file. Three clicks have then
    // made three changes.
    clica(2, Qt::ControlModifier);
    EXPECT_EQ(quadro.NumSelecionados(), 1);
    EXPECT_EQ(mudancas.count(), 3);
    EXPECT_EQ(quadro.ArquivosSelecionados(), QStringList{pasta + NomePessoa + QStringLiteral(".DEC")});

    // The list as shown is kept in the data folder.
    QFile salvo(QDir(m_programa.dados()).filePath(QStringLiteral("Geradas.xml")));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // One ROW for each file listed, not for each one selected: three, although a single row is
    // chosen at this point.
    EXPECT_EQ(salvo.readAll().count("<ROW "), 3);

    quadro.LimpaSelecao();
    EXPECT_EQ(quadro.NumSelecionados(), 0);
    quadro.SetMostraRecibo(false);
    // Column 4 is the receipt's, the same one read with its dots and hyphen in the first test.
    EXPECT_TRUE(grade->isColumnHidden(4));
}
