/*
 * Runs the restore wizard against real catalogue and declaration files. A test creates
 * declarations, writes a copy of them, changes the live data and clicks through the wizard, then
 * compares a row-by-row snapshot with an earlier one. Page 1 chooses the kind of copy, page 2 its
 * file, page 6 asks for confirmation, and pages 4 and 5 report success or failure. Answers to
 * message boxes and file dialogs are shared static state: they are queued before the click that
 * needs them and cleared around each test.
 */
#include "shell/assistentes/AssistRestCopSeg.h"
#include "shell/assistentes/AssistCopSeg.h"

#include "../CatalogoTeste.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/Pastas.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RespostasDialogo.h"
#include "store/CopiaSeguranca.h"
#include "store/Restauracao.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/ConteudoBanco.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
const QString Sobrescreve = QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?");
const QString ErroRestauracao = QStringLiteral("Houve um erro na restauração de cópia de segurança.");

class AssistRestCopSegTest : public TesteComBanco
{
protected:
    AssistRestCopSegTest()
    {
        InstalaColecoesZelm();
        TFormMessageZelm::LimpaRespostas();
    }
    // Undoes what the constructor and the test installed globally, so that no queued answer or
    // collection factory reaches the next test.
    ~AssistRestCopSegTest() override
    {
        TFormMessageZelm::LimpaRespostas();
        TRespostasDialogo::Limpa();
        InstalaFabricaColecoes({});
    }

    // Without a name it stands for the data folder itself, as retrato() uses it.
    QString dados(const QString &nome = QString()) const { return QDir(m_programa.dados()).filePath(nome); }
    QString alvo(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

    // Appends the check digits: 123456789 becomes 12345678909, a CPF, and 112223330001 becomes
    // 11222333000181, a CNPJ.
    static QString ni(const QString &base) { return base + TNi::CalculaDigitosNi(base); }

    // A declaration of the calendar year 2015, row and file; answers the file.
    QString cria(const QString &base, const QString &nome)
    {
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(ni(base));
        declaracao.GetContribuinte().Nome().SetTexto(nome);
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        // The length of the base tells the two kinds apart: nine digits are a CPF and get 9,
        // twelve are a CNPJ and get 0.
        declaracao.SetCodigoNaturezaTolerante(base.size() == 9 ? 9 : 0);
        declaracao.GetNiEstabelecimento().SetNi(ni(base));
        catalogo.IncluiDeclaracao(declaracao);
        // Lets go of the open databases, because the tests go on to copy, change, delete or
        // replace these files by path.
        TColecao::LiberaConexoes();
        return TColecaoZelm::NomeArquivo(declaracao);
    }

    void executa(const QString &arquivo, const QString &sql, const QVariantList &parametros = {})
    {
        ExecutaNoArquivo(dados(arquivo), sql, parametros);
    }

    // The catalogue and every declaration file, row by row.
    QMap<QString, ConteudoBanco> retrato() const
    {
        QMap<QString, ConteudoBanco> resultado;
        // The pattern takes in both ZELM.FDB and the declaration files. As the map is keyed by
        // name, a file too many or too few makes two snapshots differ, not only a changed row.
        const QStringList nomes = QDir(dados()).entryList({QStringLiteral("ZELM*.FDB")}, QDir::Files);
        for (const QString &nome : nomes)
            resultado.insert(nome, LeConteudoBanco(dados(nome)));
        return resultado;
    }

    QString copiaDoBanco(const QString &nome)
    {
        const QString destino = alvo(nome);
        // EXPECT and not ASSERT, which would need a function returning void. If no file list can
        // be had, an empty one is passed on.
        EXPECT_EQ(GravaCopia(m_zip, ArquivosDoBanco(dados(), credenciaisTeste()).value_or(QStringList()),
                             destino, {}),
                  ResultadoCompressao::Sucesso);
        return destino;
    }

    // Packs the declaration's file alone, without the catalogue, so restoring it also has to
    // register its catalogue row.
    QString copiaDaDeclaracao(const QString &arquivo, const QString &nome)
    {
        const QString destino = alvo(nome);
        EXPECT_EQ(GravaCopia(m_zip, {dados(arquivo)}, destino, {}), ResultadoCompressao::Sucesso);
        return destino;
    }

    static void clica(TFormAssistRestCopSeg &assistente, const char *botao)
    {
        QTest::mouseClick(assistente.findChild<TBotaoPainel *>(QString::fromLatin1(botao)), Qt::LeftButton);
    }

    // Chooses the kind of copy, types the archive and goes on.
    static void escolhe(TFormAssistRestCopSeg &assistente, bool declaracao, const QString &arquivo)
    {
        // A failed ASSERT leaves only this helper, so callers check the page again. On return the
        // wizard may be on page 2, 4, 5 or 6, depending on the copy.
        ASSERT_EQ(assistente.PaginaAtual(), 1);
        (declaracao ? assistente.RBCopDec : assistente.RBCopBanco)->setChecked(true);
        clica(assistente, "btnNext");
        ASSERT_EQ(assistente.PaginaAtual(), 2);
        // Typed straight into the edit, without the open dialog, so no dialog answer has to be
        // queued.
        assistente.EdArquivo->setText(arquivo);
        clica(assistente, "btnNext");
    }

    // Holds the copies apart from the data folder that a restore replaces; it is deleted along
    // with the fixture.
    QTemporaryDir m_saida;
    TArquivoCompactadoZip m_zip;
};

TEST_F(AssistRestCopSegTest, CopiaDoBancoConfirmadaDevolveAsLinhasOriginais)
{
    const QString primeira = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, ConteudoBanco> antes = retrato();
    const QString arquivo = copiaDoBanco(QStringLiteral("CopSeg.cmp"));

    // From here on the live data differs from the copy in two ways, a changed name and a second
    // declaration, and the restore must undo both.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("OUTRO")});
    const QString segunda = cria(QStringLiteral("112223330001"), QStringLiteral("EMPRESA LTDA"));

    TFormAssistRestCopSeg assistente(nullptr);
    escolhe(assistente, false, arquivo);
    // The confirmation counts both sides: two declarations in the live data, one in the copy.
    // Nothing has been replaced at this point, so Restaurou() is still false.
    ASSERT_EQ(assistente.PaginaAtual(), 6);
    EXPECT_EQ(assistente.Label9->text(),
              QStringLiteral("A base de dados atual contém duas declarações.\nAo restaurar a cópia de "
                             "segurança haverá a substituição por outra base contendo uma declaração.\n\n"
                             "Caso não deseje efetuar o procedimento clique em cancelar."));
    EXPECT_FALSE(assistente.Restaurou());
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 4);
    EXPECT_EQ(assistente.Label7->text(),
              QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
    EXPECT_TRUE(assistente.Restaurou());
    clica(assistente, "btnFinish");
    EXPECT_EQ(assistente.result(), QDialog::Accepted);

    EXPECT_EQ(retrato(), antes);
    EXPECT_TRUE(QFile::exists(dados(primeira)));
    // The second declaration was made after the copy, so its file has to go; leaving it would keep
    // a file the restored catalogue does not know.
    EXPECT_FALSE(QFile::exists(dados(segunda)));
}

TEST_F(AssistRestCopSegTest, DeclaracaoExistentePerguntaAntesDeSobrescrever)
{
    const QString arquivo = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, ConteudoBanco> antes = retrato();
    // Takes off the four characters of ".FDB" to leave the bare name.
    const QString base = arquivo.left(arquivo.size() - 4);
    // The question follows the declaration's file, whatever the case of the
    // extension or the name the copy was given.
    const QStringList copias{copiaDaDeclaracao(arquivo, base + QStringLiteral(".dbk")),
                             copiaDaDeclaracao(arquivo, base + QStringLiteral(".DBK")),
                             copiaDaDeclaracao(arquivo, QStringLiteral("minha.dbk"))};
    // The name changes in the declaration's file and in the catalogue, so the two snapshots differ
    // in both and a restore of only one of them would show.
    executa(arquivo, QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"), {QStringLiteral("ALTERADO")});
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("ALTERADO")});
    const QMap<QString, ConteudoBanco> alterado = retrato();

    for (const QString &copia : copias) {
        SCOPED_TRACE(copia.toStdString());
        // Each round starts from an empty record, so the single message expected below is this
        // round's own.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        TFormAssistRestCopSeg assistente(nullptr);
        escolhe(assistente, true, copia);
        EXPECT_EQ(assistente.PaginaAtual(), 2);
        ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        const auto &pergunta = TFormMessageZelm::MensagensRespondidas().first();
        // It names the declaration it would replace, as the catalogue has it.
        EXPECT_EQ(pergunta.texto, TNi::FormataNi(ni(QStringLiteral("123456789"))) +
                                      QStringLiteral(" - ALTERADO, ano-calendário 2015.\n\n") + Sobrescreve);
        EXPECT_EQ(pergunta.titulo, QStringLiteral("Restaurar"));
        EXPECT_EQ(pergunta.estilo, 36);
    }
    // Three refusals, one for each copy, must have left every row as it was.
    EXPECT_EQ(retrato(), alterado);

    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    TFormAssistRestCopSeg assistente(nullptr);
    // The copy called minha.dbk: its name says nothing about the declaration, so the file to
    // replace must be found from its contents.
    escolhe(assistente, true, copias.last());
    ASSERT_EQ(assistente.PaginaAtual(), 4);
    // The catalogue row is registered anew, an empty responsible number as none.
    const auto semVazios = [](QMap<QString, ConteudoBanco> bancos) {
        // Works on a copy of the snapshot, taken by value, and only on the ZELMS rows of the
        // catalogue. A field <NULL> between bars becomes an empty one, as in "|<NULL>|" to "||";
        // both sides of the comparison pass through it.
        for (QString &linha : bancos[QStringLiteral("ZELM.FDB")][QStringLiteral("ZELMS")])
            linha.replace(QStringLiteral("|<NULL>|"), QStringLiteral("||"));
        return bancos;
    };
    EXPECT_EQ(semVazios(retrato()), semVazios(antes));
}

TEST_F(AssistRestCopSegTest, OfereceACopiaAcabadaDeGravar)
{
    QTemporaryDir registro;
    // Keeps the remembered copy path out of the user's own settings. It comes before the wizards
    // because setPath() has no effect on QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registro.path());
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    for (const bool declaracao : {true, false}) {
        SCOPED_TRACE(declaracao);
        const QString destino =
            alvo(declaracao ? QStringLiteral("recente.dbk") : QStringLiteral("recente.cmp"));
        {
            // The block ends the copy wizard before the restore wizard opens, so the path can
            // reach the second only by way of what the first recorded.
            TFormAssistCopSeg copia(nullptr);
            (declaracao ? copia.RBCopDec : copia.RBCopBanco)->setChecked(true);
            const auto avanca = [&copia] {
                QTest::mouseClick(copia.findChild<TBotaoPainel *>(QStringLiteral("btnNext")), Qt::LeftButton);
            };
            avanca();
            // A copy of a declaration has one more page to pass before the file page, hence the
            // second step forward.
            if (declaracao)
                avanca();
            ASSERT_EQ(copia.PaginaAtual(), 2);
            copia.EdArquivo->setText(destino);
            avanca();
            ASSERT_EQ(copia.PaginaAtual(), 5);
        }
        TFormAssistRestCopSeg assistente(nullptr);
        (declaracao ? assistente.RBCopDec : assistente.RBCopBanco)->setChecked(true);
        clica(assistente, "btnNext");
        ASSERT_EQ(assistente.PaginaAtual(), 2);
        // Nothing was typed here: the edit must already hold the path written by the other wizard.
        EXPECT_EQ(assistente.EdArquivo->text(), destino);
    }
}

TEST_F(AssistRestCopSegTest, RaizDoCnpjOcupadaNaoRegistraNemSubstitui)
{
    const QString filial = cria(QStringLiteral("112223330001"), QStringLiteral("EMPRESA LTDA"));
    const QString copia = copiaDaDeclaracao(filial, filial.left(filial.size() - 4) + QStringLiteral(".dbk"));
    // Removes the first establishment from the catalogue, and the next line removes its file. Then
    // another establishment of the same CNPJ root is created, 0002 in place of 0001, so the copy's
    // own declaration is absent while its root is taken.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));
    ASSERT_TRUE(QFile::remove(dados(filial)));
    cria(QStringLiteral("112223330002"), QStringLiteral("EMPRESA LTDA"));
    const QMap<QString, ConteudoBanco> antes = retrato();

    TFormAssistRestCopSeg assistente(nullptr);
    escolhe(assistente, true, copia);
    ASSERT_EQ(assistente.PaginaAtual(), 5);
    EXPECT_EQ(assistente.Label4->text(), QStringLiteral("Restauração da cópia de segurança cancelada."));
    // Only the start of the message is compared; the text after it is left open.
    EXPECT_TRUE(assistente.Label3->text().startsWith(
        QStringLiteral("Já existe declaração para o CNPJ 11.222.333/0001-") +
        TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")) +
        QStringLiteral(
            ", ano-calendário 2015.\nPara restaurar a cópia de segurança de outro estabelecimento")))
        << assistente.Label3->text().toStdString();
    EXPECT_FALSE(assistente.Restaurou());
    EXPECT_EQ(retrato(), antes);
    // The refusal must come before the copy's file is put in place, or a declaration without a
    // catalogue row would remain.
    EXPECT_FALSE(QFile::exists(dados(filial)));
}

TEST_F(AssistRestCopSegTest, CopiaRecusadaMostraOErroSemTocarNosDados)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QString boa = copiaDoBanco(QStringLiteral("boa.cmp"));
    // The year is changed only while this copy is written and then set back to 2016. The archive
    // itself is intact, so it is refused for what it contains and not for its format.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE VERSAO SET ANO = 2015"));
    const QString outroAno = copiaDoBanco(QStringLiteral("2015.cmp"));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE VERSAO SET ANO = 2016"));
    QFile inteira(boa);
    ASSERT_TRUE(inteira.open(QIODevice::ReadOnly));
    QFile truncada(alvo(QStringLiteral("truncada.cmp")));
    ASSERT_TRUE(truncada.open(QIODevice::WriteOnly));
    // Loses the last 200 bytes. A zip keeps its directory at the end, so the archive can no longer
    // be read as a whole.
    truncada.write(inteira.readAll().chopped(200));
    truncada.close();
    // Created after both copies, so a restore that went through by mistake would change the
    // snapshot.
    cria(QStringLiteral("987654321"), QStringLiteral("OUTRA PESSOA"));
    const QMap<QString, ConteudoBanco> antes = retrato();

    struct Caso
    {
        QString copia;
        QString texto;
        // Whether the note about programs of earlier years appears: with the unreadable archive it
        // does, with the copy of another year it does not.
        bool observacao;
    };
    const Caso casos[] = {
        {truncada.fileName(),
         QStringLiteral("Houve um erro na descompressão do arquivo de cópia de segurança."), true},
        {outroAno, ErroRestauracao, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.copia.toStdString());
        TFormAssistRestCopSeg assistente(nullptr);
        // Label8->isVisible() is false for as long as the window is hidden, so the wizard has to
        // be shown before the note is checked.
        assistente.show();
        escolhe(assistente, false, caso.copia);
        ASSERT_EQ(assistente.PaginaAtual(), 5);
        EXPECT_EQ(assistente.Label4->text(), caso.texto);
        EXPECT_EQ(assistente.Label3->text(), QStringLiteral("Nome do arquivo: ") + caso.copia);
        EXPECT_EQ(assistente.Label8->isVisible(), caso.observacao);
        // Nothing of the refused copy stays staged in the data folder.
        EXPECT_TRUE(QDir(DiretorioTemp()).entryList({QStringLiteral("*.FDB")}, QDir::Files).isEmpty());
        if (caso.observacao) {
            EXPECT_EQ(assistente.Label8->text(),
                      QStringLiteral("Obs: Cópias de segurança de bases de dados feitas em programas de anos "
                                     "anteriores somente podem ser restauradas nos programas em que foram "
                                     "gravadas."));
        }
        clica(assistente, "btnFinish");
        // Finishing from the error page also gives Accepted, so the dialog result alone does not
        // tell that data was restored; Restaurou() does.
        EXPECT_EQ(assistente.result(), QDialog::Accepted);
    }
    EXPECT_EQ(retrato(), antes);
}

TEST_F(AssistRestCopSegTest, FalhaAoTrocarOsArquivosMostraOErroEDevolveOsAntigos)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QString arquivo = copiaDoBanco(QStringLiteral("CopSeg.cmp"));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("OUTRO")});
    const QMap<QString, ConteudoBanco> antes = retrato();

    TFormAssistRestCopSeg assistente(nullptr);
    // Both old files went aside and the declaration came in; the new
    // catalogue fails to.
    assistente.Restauracao().DefineAposMover([](int feitos) {
        // Counts 1 and 2 are the old files set aside and 3 is the restored declaration. Throwing
        // at 3 stops before the catalogue is moved, when the most has to be undone.
        if (feitos == 3)
            throw std::runtime_error("disco cheio");
    });
    escolhe(assistente, false, arquivo);
    ASSERT_EQ(assistente.PaginaAtual(), 6);
    clica(assistente, "btnNext");
    ASSERT_EQ(assistente.PaginaAtual(), 5);
    EXPECT_EQ(assistente.Label4->text(), ErroRestauracao);
    EXPECT_FALSE(assistente.Restaurou());
    // The old files must be back with the changed name OUTRO, not the one in the copy.
    EXPECT_EQ(retrato(), antes);
}

// A long path on the error page, of long folder names or of many short
// ones: it breaks inside a name where it must, scrolls where it is taller
// than the page, and the wizard stays as wide as the screen allows.
TEST_F(AssistRestCopSegTest, CaminhoLongoNaPaginaDeErroQuebraERola)
{
    const struct
    {
        // Each folder adds its letters and a slash: 240 times 11 gives 2640 characters, 10 times
        // 250 gives 2500, both above the 2400 asserted below. The first case forces breaks inside
        // a name, the second offers many places to break.
        int letras;
        int pastas;
    } casos[] = {{239, 11}, {9, 250}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.letras);
        QString pasta = m_saida.path();
        for (int i = 0; i < caso.pastas; ++i)
            pasta += QLatin1Char('/') + QString(caso.letras, QChar(u'a' + i % 26));
        ASSERT_TRUE(QDir().mkpath(pasta));
        QFile copia(QDir(pasta).filePath(QStringLiteral("copia.cmp")));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        // Not a zip, so decompression fails and the error page shows the long path.
        copia.write("nada que se descomprima");
        copia.close();
        ASSERT_GT(copia.fileName().size(), 2400);

        TFormAssistRestCopSeg assistente(nullptr);
        assistente.show();
        escolhe(assistente, false, copia.fileName());
        ASSERT_EQ(assistente.PaginaAtual(), 5);
        // Lets the pending layout work finish; sizes and scroll range read earlier could be out of
        // date.
        QApplication::processEvents();
        EXPECT_LE(assistente.frameGeometry().width(), assistente.screen()->availableGeometry().width());
        const auto *rolagem = assistente.findChild<QScrollArea *>(QStringLiteral("RolagemLabel3"));
        ASSERT_NE(rolagem, nullptr);
        EXPECT_TRUE(rolagem->isVisible());
        EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
        // The label must be able to shrink to the visible width, otherwise part of the path could
        // be reached only by scrolling sideways.
        EXPECT_LE(assistente.Label3->minimumSizeHint().width(), rolagem->viewport()->width());
        EXPECT_EQ(assistente.Label3->width(), rolagem->viewport()->width());
        clica(assistente, "btnFinish");
        // removeRecursively() deletes the temporary folder itself as well, so it is made again for
        // the next case.
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
    }
}

TEST_F(AssistRestCopSegTest, PastaOuArquivoInexistenteFicaNaPagina)
{
    TFormAssistRestCopSeg assistente(nullptr);
    // A folder exists but is no archive, and the next path does not exist at all. Both must keep
    // the wizard on page 2 with the same message, hence the two equal entries expected.
    escolhe(assistente, false, m_saida.path());
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    assistente.EdArquivo->setText(alvo(QStringLiteral("nada.cmp")));
    clica(assistente, "btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    const QString informe = QStringLiteral("Informe o arquivo para restauração de cópia de segurança.");
    EXPECT_EQ(mensagens(), (QStringList{informe, informe}));
    // The open dialog fills the edit with the file it chose.
    TRespostasDialogo::Responde(alvo(QStringLiteral("escolhida.cmp")));
    QTest::mouseClick(assistente.findChild<QPushButton *>(QStringLiteral("btnLocalizar")), Qt::LeftButton);
    // Zero pending shows that the button really asked for a file and took the queued answer, which
    // need not name an existing one.
    EXPECT_EQ(TRespostasDialogo::Pendentes(), 0);
    EXPECT_EQ(assistente.EdArquivo->text(), alvo(QStringLiteral("escolhida.cmp")));
    clica(assistente, "btnCancel");
    EXPECT_EQ(assistente.result(), QDialog::Rejected);
}

TEST_F(AssistRestCopSegTest, NomeDaDeclaracaoPeloNomeDaCopia)
{
    // The folder is dropped and the extension replaced by .FDB, whether it was written .dbk or
    // .DBK.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("/copias/ZELM2016123456789092015.dbk"),
         QStringLiteral("ZELM2016123456789092015.FDB")},
        {QStringLiteral("/c/ZELM2016112223330001812015.DBK"),
         QStringLiteral("ZELM2016112223330001812015.FDB")},
    };
    for (const auto &[caminho, nome] : casos)
        EXPECT_EQ(TFormAssistRestCopSeg::NomeArquivoDeclaracao(caminho), nome) << caminho.toStdString();
}

TEST_F(AssistRestCopSegTest, SemCatalogoSoCopiaDoBancoESemConfirmacao)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, ConteudoBanco> antes = retrato();
    const QString arquivo = copiaDoBanco(QStringLiteral("CopSeg.cmp"));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("OUTRO")});
    // Set only after the copy and the update, which still need a working catalogue.
    EstadoProcesso::BancoIndisponivel = true;
    {
        TFormAssistRestCopSeg assistente(nullptr);
        EXPECT_FALSE(assistente.RBCopDec->isEnabled());
        // Asks for a declaration on purpose. setChecked() also works on a disabled button, so the
        // wizard itself has to fall back to the whole-database copy, as the next check shows.
        escolhe(assistente, true, arquivo);
        EXPECT_TRUE(assistente.RBCopBanco->isChecked());
        // Page 6 is skipped: no declaration counts while the catalogue is out.
        ASSERT_EQ(assistente.PaginaAtual(), 4);
    }
    EXPECT_EQ(retrato(), antes);

    // The command clears the flags once the catalogue opens again, and only
    // then.
    const auto cancelaAoAbrir = [] {
        // The command blocks in its own event loop, so the closing is queued beforehand and runs
        // once that loop starts. With no modal window open it does nothing.
        QTimer::singleShot(0, [] {
            if (QWidget *janela = QApplication::activeModalWidget())
                janela->close();
        });
    };
    EstadoProcesso::Abortado = true;
    cancelaAoAbrir();
    // True although the wizard was closed without restoring: the result tells that the catalogue
    // opens, not that data was replaced.
    EXPECT_TRUE(ExecutaAssistRestCopSeg(nullptr));
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
    EXPECT_FALSE(EstadoProcesso::Abortado);

    // Open connections are released before the rename, so that the command has to open the
    // catalogue afresh and finds it missing. Both flags must then stay set.
    TColecao::LiberaConexoes();
    ASSERT_TRUE(QFile::rename(dados(QStringLiteral("ZELM.FDB")), dados(QStringLiteral("outro.FDB"))));
    EstadoProcesso::BancoIndisponivel = true;
    EstadoProcesso::Abortado = true;
    cancelaAoAbrir();
    EXPECT_FALSE(ExecutaAssistRestCopSeg(nullptr));
    EXPECT_TRUE(EstadoProcesso::BancoIndisponivel);
    EXPECT_TRUE(EstadoProcesso::Abortado);
}

TEST_F(AssistRestCopSegTest, DeclaracaoAbortadaRestauraSemConfirmarEMostraOResultado)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, ConteudoBanco> antes = retrato();
    const QString arquivo = copiaDoBanco(QStringLiteral("CopSeg.cmp"));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("OUTRO")});
    // With this flag set the wizard goes from page 2 straight to the result on page 4, skipping
    // the confirmation on page 6, and the original rows must still come back.
    EstadoProcesso::Abortado = true;
    TFormAssistRestCopSeg assistente(nullptr);
    escolhe(assistente, false, arquivo);
    EXPECT_EQ(assistente.PaginaAtual(), 4);
    EXPECT_EQ(retrato(), antes);
}
} // namespace
