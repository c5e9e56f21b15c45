/*
 * Drives the backup wizard through its own buttons and fields, then checks the page it stops on,
 * the messages it gives and the archive it writes. The fixture catalogues one declaration and
 * closes the connections before a wizard is made. A database copy goes from the choice of kind to
 * target page 2 and result page 5, while a declaration copy passes through list page 7 first.
 * Tests that need a second declaration add it to the same catalogue before opening the wizard.
 */
#include "shell/assistentes/AssistCopSeg.h"

#include "../CatalogoTeste.h"
#include "shell/controles/BotaoPainel.h"
#include "store/CopiaSeguranca.h"
#include "store/arquivo/ArquivoCompactadoZip.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
const QString Sobrescreve = QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?");

// Construction order matters: the collection factory is installed and the settings are redirected
// before the remembered folder is emptied and the declaration is created.
class AssistCopSegTest : public TesteComBanco
{
protected:
    AssistCopSegTest()
    {
        InstalaColecoesZelm();
        // Where native settings are files, this sends them to a temporary folder, keeping the
        // remembered backup folder out of the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registro.path());
        RegistraPastaCopia(QString());
        m_declaracao = cria();
    }
    ~AssistCopSegTest() override { InstalaFabricaColecoes({}); }

    // Catalogues a 2015 declaration for a CPF and returns the name of its file, which the tests
    // later look for inside the archives.
    QString cria()
    {
        const QString ni = QStringLiteral("123456789") + TNi::CalculaDigitosCpf(QStringLiteral("123456789"));
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(ni);
        declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(9);
        declaracao.GetNiEstabelecimento().SetNi(ni);
        catalogo.IncluiDeclaracao(declaracao);
        // The connections are closed here so that they are not still open when the wizard comes to
        // copy the files.
        TColecao::LiberaConexoes();
        return TColecaoZelm::NomeArquivo(declaracao);
    }

    QString alvo(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

    static void clica(TFormAssistCopSeg &assistente, const char *botao)
    {
        // The button is found by its object name. A name the wizard does not have would give a
        // null widget, so it must match exactly.
        QTest::mouseClick(assistente.findChild<TBotaoPainel *>(QString::fromLatin1(botao)), Qt::LeftButton);
    }

    // Runs the wizard up to the target page, types the target and goes on.
    void grava(TFormAssistCopSeg &assistente, bool declaracao, const QString &destino)
    {
        (declaracao ? assistente.RBCopDec : assistente.RBCopBanco)->setChecked(true);
        clica(assistente, "btnNext");
        // Only the declaration copy stops at the list. It expects exactly one row there, so this
        // path does not suit a test that has added a second declaration.
        if (declaracao) {
            // A failed ASSERT leaves only this helper and the calling test runs on, which is one
            // reason the tests check the page again afterwards.
            ASSERT_EQ(assistente.PaginaAtual(), 7);
            ASSERT_EQ(assistente.DBGrDeclaracao->rowCount(), 1);
            clica(assistente, "btnNext");
        }
        ASSERT_EQ(assistente.PaginaAtual(), 2);
        assistente.EdArquivo->setText(destino);
        clica(assistente, "btnNext");
    }

    // Both temporary folders are deleted with the fixture, so each test starts with no archive and
    // no remembered folder.
    QTemporaryDir m_registro;
    QTemporaryDir m_saida;
    QString m_declaracao;
    TArquivoCompactadoZip m_zip;
};

// "minha" is typed without an extension and must be written as "minha.cmp". The result text, the
// archive and the remembered folder all have to agree with that final path.
TEST_F(AssistCopSegTest, CopiaDoBancoComExtensaoAcrescentadaEPastaLembrada)
{
    TFormAssistCopSeg assistente(nullptr);
    grava(assistente, false, alvo(QStringLiteral("minha")));
    EXPECT_EQ(assistente.PaginaAtual(), 5);
    EXPECT_EQ(assistente.Label7->text(),
              QStringLiteral("Cópia de segurança efetuada com sucesso.\n\n\nA cópia de "
                             "segurança foi gravada em:\n") +
                  alvo(QStringLiteral("minha.cmp")));
    // An archive that cannot be listed turns into an empty list and fails the comparison. The
    // order counts too: the catalogue database comes first, then the declaration.
    EXPECT_EQ(m_zip.ListaArquivos(alvo(QStringLiteral("minha.cmp"))).value_or(QStringList()),
              (QStringList{QStringLiteral("ZELM.FDB"), m_declaracao}));
    EXPECT_EQ(PastaCopiaRegistrada(), m_saida.path());
    clica(assistente, "btnFinish");
    EXPECT_EQ(assistente.result(), QDialog::Accepted);
}

// The number and the year show whole and the name takes the spare width;
// each filter carries the title of the column it filters.
TEST_F(AssistCopSegTest, ListaComNumeroENomeInteirosEFiltrosComTitulo)
{
    TFormAssistCopSeg assistente(nullptr);
    assistente.show();
    assistente.RBCopDec->setChecked(true);
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 7);
    const QTableWidget &grade = *assistente.DBGrDeclaracao;
    ASSERT_EQ(grade.rowCount(), 1);
    // Widths are measured in bold, so the number column must have room for its text even in the
    // heavier face.
    QFont negrito = grade.font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    EXPECT_GT(grade.columnWidth(0), medida.horizontalAdvance(grade.item(0, 0)->text()));
    // The stretched column takes its width once the page is laid out.
    const int titulo = medida.horizontalAdvance(QStringLiteral("Nome/Nome Empresarial"));
    EXPECT_TRUE(QTest::qWaitFor([&grade, titulo] { return grade.columnWidth(1) > titulo; }, 2000));
    EXPECT_LT(grade.columnWidth(2), grade.columnWidth(0));

    const QList<QLabel *> rotulos = assistente.findChildren<QLabel *>();
    for (const QLineEdit *filtro : {assistente.edtCPFCNPJ, assistente.edtNome, assistente.edtAnoCalendario}) {
        SCOPED_TRACE(filtro->objectName().toStdString());
        // The label is tied to its filter by the buddy link, not by position. isVisible also needs
        // the wizard to have been shown, as done above.
        EXPECT_TRUE(std::any_of(rotulos.begin(), rotulos.end(), [filtro](const QLabel *rotulo) {
            return rotulo->buddy() == filtro && rotulo->isVisible() && !rotulo->text().isEmpty();
        }));
    }
}

TEST_F(AssistCopSegTest, NomesDoArquivoConformeOTipoDeCopia)
{
    struct Caso
    {
        bool declaracao;
        QString digitado;
        QString gravado;
    };
    // The extension is matched without regard to case, and only the one belonging to the kind of
    // copy counts. "a.CMP" is kept for a database copy, while "b.dbk" is foreign there and becomes
    // "b.dbk.cmp"; for a declaration the roles are reversed.
    const Caso casos[] = {
        {false, QStringLiteral("a.CMP"), QStringLiteral("a.CMP")},
        {false, QStringLiteral("b.dbk"), QStringLiteral("b.dbk.cmp")},
        {true, QStringLiteral("c.cmp"), QStringLiteral("c.cmp.dbk")},
        {true, QStringLiteral("d.DBK"), QStringLiteral("d.DBK")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        // Each case has its own wizard, and the four target names differ, so no overwrite question
        // comes up.
        TFormAssistCopSeg assistente(nullptr);
        grava(assistente, caso.declaracao, alvo(caso.digitado));
        EXPECT_EQ(assistente.PaginaAtual(), 5);
        EXPECT_TRUE(QFile::exists(alvo(caso.gravado)));
    }
    // A declaration copy holds only the declaration's file; it leaves the
    // registry alone.
    EXPECT_EQ(m_zip.ListaArquivos(alvo(QStringLiteral("c.cmp.dbk"))).value_or(QStringList()),
              QStringList{m_declaracao});
    EXPECT_EQ(PastaCopiaRegistrada(), m_saida.path());
    // No file with the extra suffix may be left beside the finished copy.
    EXPECT_FALSE(QFile::exists(alvo(QStringLiteral("c.cmp.dbk.zelmtmp"))));
}

// A relative path is refused through the button and the page stays at 2. Then a name of three
// spaces is checked by calling ValidaArquivo directly, and it counts as empty. The two messages
// must come in that order.
TEST_F(AssistCopSegTest, NomeVazioOuRelativoFicaNaPagina)
{
    TFormAssistCopSeg assistente(nullptr);
    grava(assistente, false, QStringLiteral("relativo.cmp"));
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    assistente.EdArquivo->setText(QStringLiteral("   "));
    EXPECT_FALSE(assistente.ValidaArquivo());
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("O caminho selecionado não é válido"),
                           QStringLiteral("O nome completo do arquivo deverá ser especificado.")}));
}

// The first round answers no and the old bytes must survive; the second answers yes and the file
// must be replaced.
TEST_F(AssistCopSegTest, SobrescreverPerguntaENaoEncerraSemGravar)
{
    QFile existente(alvo(QStringLiteral("CopSeg.cmp")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("anterior");
    existente.close();
    {
        // This block ends the first wizard and its answers before the second set is installed.
        RespostasMensagens respostas({RespostaMensagem::Nao});
        TFormAssistCopSeg assistente(nullptr);
        grava(assistente, false, alvo(QStringLiteral("CopSeg.cmp")));
        EXPECT_EQ(respostas.textos(), QStringList{Sobrescreve});
        // A refused overwrite must not close the wizard as accepted, since nothing was written.
        EXPECT_EQ(assistente.result(), QDialog::Rejected);
        ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
        EXPECT_EQ(existente.readAll(), QByteArray("anterior"));
        existente.close();
    }
    RespostasMensagens respostas({RespostaMensagem::Sim});
    TFormAssistCopSeg assistente(nullptr);
    grava(assistente, false, alvo(QStringLiteral("CopSeg.cmp")));
    EXPECT_EQ(assistente.PaginaAtual(), 5);
    // The old content was the plain text "anterior", so a readable list of files proves that the
    // archive took its place.
    EXPECT_EQ(m_zip.ListaArquivos(alvo(QStringLiteral("CopSeg.cmp"))).value_or(QStringList()),
              (QStringList{QStringLiteral("ZELM.FDB"), m_declaracao}));
}
} // namespace

// A name of 150 characters is shortened in the list and told whole by the
// cell's tip.
TEST_F(AssistCopSegTest, NomeLongoDaListaDitoInteiroPelaDica)
{
    QString nome;
    while (nome.size() < 150)
        nome += QStringLiteral("EMPRESA DE NOME MUITO COMPRIDO ");
    // The phrase has 31 characters, so five rounds give 155 and the cut leaves 150, ending in
    // "COMP". The cut does not fall on a space here, so trimming removes nothing.
    nome = nome.left(150).trimmed();
    const QString base = QStringLiteral("112223330001");
    {
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(base + TNi::CalculaDigitosCnpj(base));
        declaracao.GetContribuinte().Nome().SetTexto(nome);
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(0);
        declaracao.GetNiEstabelecimento().SetNi(base + TNi::CalculaDigitosCnpj(base));
        catalogo.IncluiDeclaracao(declaracao);
    }
    // The collection has already gone out of scope when the connections are closed, and the wizard
    // is opened after that.
    TColecao::LiberaConexoes();
    TFormAssistCopSeg assistente(nullptr);
    assistente.show();
    assistente.RBCopDec->setChecked(true);
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 7);
    // Lets the pending layout run, because the cell rectangle used below depends on the final
    // column widths.
    QApplication::processEvents();
    QTableWidget &grade = *assistente.DBGrDeclaracao;
    // The search is for the exact full name, so the item must hold all of it and only its display
    // may be shortened.
    const QList<QTableWidgetItem *> achados = grade.findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    const QRect celula = grade.visualItemRect(achados.first());
    // Makes sure the name really does not fit; otherwise the tip would prove nothing.
    ASSERT_LT(celula.width(), grade.fontMetrics().horizontalAdvance(nome));
    // An earlier tip is dismissed first, and the text check below ties the visible one to this
    // cell.
    QToolTip::hideText();
    // The event is sent straight to the viewport with the cell's centre in local and global
    // coordinates, so the test need not wait for a mouse to rest there.
    QHelpEvent ajuda(QEvent::ToolTip, celula.center(), grade.viewport()->mapToGlobal(celula.center()));
    QApplication::sendEvent(grade.viewport(), &ajuda);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), nome);
    QToolTip::hideText();
}

// A folder that exists where the user may not write: the target page says
// so and stays. (Root writes everywhere: there the case cannot be made.)
TEST_F(AssistCopSegTest, PastaSemPermissaoDeGravacaoDitaAssim)
{
    const QString pasta = alvo(QStringLiteral("protegida"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Write permission is taken from everyone while read and execute stay, so the folder can still
    // be entered and only the writing is refused.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (QFileInfo(pasta).isWritable())
        GTEST_SKIP() << "this user writes into any folder";
    TFormAssistCopSeg assistente(nullptr);
    grava(assistente, false, QDir(pasta).filePath(QStringLiteral("copia")));
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("A pasta selecionada não permite gravação. Verifique se "
                                         "você tem permissões de gravação nela.")});
    // Write permission is given back before the temporary folder that contains this one is
    // removed.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A complete number with wrong check digits lists nothing (message 184) and
// keeps the list; right digits keep the declarations of its base.
TEST_F(AssistCopSegTest, FiltroPorNumeroConfereOsDigitos)
{
    TFormAssistCopSeg assistente(nullptr);
    assistente.show();
    assistente.RBCopDec->setChecked(true);
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 7);
    const QString base = QStringLiteral("123456789");
    const QString digitos = TNi::CalculaDigitosCpf(base);
    // Only the last check digit is changed, and modulo 10 keeps it a single digit. For 123456789
    // the CPF rule gives 09, so the wrong number ends in 00; a last digit of 9 turns into 0.
    const QString errado = base + digitos.left(1) + QString::number((digitos.right(1).toInt() + 1) % 10);
    assistente.edtCPFCNPJ->setFocus();
    // The wrong number comes last. The row still there after it shows that the list was kept, not
    // emptied.
    for (const QString &numero : {base, base + digitos, errado}) {
        SCOPED_TRACE(numero.toStdString());
        assistente.edtCPFCNPJ->clear();
        // Keys arrive one by one, so the filter also meets each shorter prefix on the way to the
        // full number.
        QTest::keyClicks(assistente.edtCPFCNPJ, numero);
        EXPECT_EQ(assistente.DBGrDeclaracao->rowCount(), 1);
    }
    // One message for the whole loop: neither the nine-digit base, the right number nor the
    // partial prefixes may cause one.
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens().first(), QStringLiteral("Não consta declaração para este CPF/CNPJ."));
}

// Each filter typed as long as its field (a whole year, a name of 150
// characters): the list follows it, or the user is told nothing matches;
// the engine never refuses the prefix.
TEST_F(AssistCopSegTest, FiltroDoTamanhoDoCampoFiltra)
{
    TFormAssistCopSeg assistente(nullptr);
    assistente.show();
    assistente.RBCopDec->setChecked(true);
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 7);
    // The last case pads the 13-character name with 137 percent signs. SQL LIKE would read those
    // as wildcards and find the declaration, so expecting no match requires them to be taken
    // literally.
    const struct
    {
        QLineEdit *campo;
        QString texto;
        bool encontra;
    } casos[] = {
        {assistente.edtAnoCalendario, QStringLiteral("2015"), true},
        {assistente.edtAnoCalendario, QStringLiteral("2016"), false},
        {assistente.edtNome, QStringLiteral("JOSE DA SILVA"), true},
        {assistente.edtNome, QStringLiteral("JOSE DA SILVA").leftJustified(150, u'%'), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        // All three fields are emptied so that the filter of the previous case does not narrow
        // this one.
        for (QLineEdit *filtro : {assistente.edtCPFCNPJ, assistente.edtNome, assistente.edtAnoCalendario})
            filtro->clear();
        // Counted after the clearing, so a message caused by that is not credited to the typing.
        const qsizetype antes = mensagens().size();
        caso.campo->setFocus();
        QTest::keyClicks(caso.campo, caso.texto);
        // The field must accept the whole text; a shorter maximum length would cut it and the case
        // would test a different filter.
        EXPECT_EQ(caso.campo->text(), caso.texto);
        if (caso.encontra) {
            EXPECT_EQ(assistente.DBGrDeclaracao->rowCount(), 1);
            EXPECT_EQ(mensagens().size(), antes);
        } else {
            // More than one message is allowed, because each key can filter again. With "2016" the
            // prefixes up to "201" still match 2015, and only the last digit rules it out.
            ASSERT_GT(mensagens().size(), antes);
            EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Não consta declaração")))
                << mensagens().last().toStdString();
        }
    }
}

// A catalogued file that cannot be read: the files before it are written and
// the message names that file.
TEST_F(AssistCopSegTest, ArquivoIlegivelNomeadoEAnterioresGravados)
{
    const QString base = QStringLiteral("112223330001");
    const QString cnpj = base + TNi::CalculaDigitosCnpj(base);
    {
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(cnpj);
        declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA LTDA"));
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(0);
        declaracao.GetNiEstabelecimento().SetNi(cnpj);
        catalogo.IncluiDeclaracao(declaracao);
        // Only the file is deleted; its entry stays in the catalogue, so the wizard still tries to
        // copy it.
        ASSERT_TRUE(QFile::remove(QDir(m_programa.dados()).filePath(declaracao.GetArquivo())));
    }
    TColecao::LiberaConexoes();
    // The expected name joins the prefix, the 14 digits of the CNPJ, the calendar year and the
    // extension.
    const QString faltante = QStringLiteral("ZELM2016") + cnpj + QStringLiteral("2015.FDB");

    TFormAssistCopSeg assistente(nullptr);
    grava(assistente, false, alvo(QStringLiteral("parcial.cmp")));
    // The wizard still reaches the result page, so the single message is what tells the user that
    // the copy is incomplete.
    EXPECT_EQ(assistente.PaginaAtual(), 5);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().startsWith(QStringLiteral("O arquivo ") + faltante))
        << mensagens().first().toStdString();
    // The catalogue and the first declaration come before the missing file and must both be in the
    // archive, with no entry for the missing one.
    EXPECT_EQ(m_zip.ListaArquivos(alvo(QStringLiteral("parcial.cmp"))).value_or(QStringList()),
              (QStringList{QStringLiteral("ZELM.FDB"), m_declaracao}));
}
