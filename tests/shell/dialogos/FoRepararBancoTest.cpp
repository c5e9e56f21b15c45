/*
 * Runs the database repair window against real declaration files and checks what each outcome
 * leaves on disk, in the log and on the buttons. Each test creates declarations, records the state
 * of the files, queues the answers to the questions the window will ask, and then lets executa
 * open the window and play a script. Afterwards the files are compared with the recorded state.
 * The outcomes covered are a full repair, a refusal, a cancel in mid-run and a step that fails.
 */
#include "shell/dialogos/FoRepararBanco.h"

#include "../CatalogoTeste.h"
#include "shell/JanelaLegivel.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/ConteudoBanco.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The whole question as the user must see it. It is compared for equality, so line breaks and the
// blank line at the end count too.
const QString Confirmacao = QStringLiteral(
    "Esta opção deve ser utilizada nos casos em que o programa não consegue abrir a base de dados "
    "por algum problema ocorrido anteriormente (queda de luz, término anormal da aplicação, etc.), "
    "ou se, devido à continuidade de uso (inclusões, exclusões, etc.) a base de dados assumir um "
    "volume de dados maior que o necessário. No primeiro caso, a rotina tentará recuperar a "
    "declaração selecionada na base. Ocorrendo insucesso na operação, será necessário restaurar a "
    "última cópia de segurança ou reimportar os dados. No segundo caso, o programa realizará uma "
    "verificação de consistência e otimização da base através de rotinas internas de "
    "desfragmentação e reindexação dos dados.\n\nAtenção: Esta opção poderá demorar para ser "
    "concluída em função do tamanho do banco de dados, não podendo ser interrompida sob pena de "
    "perda permanente de dados. Certifique-se que tenha uma cópia de segurança atualizada em local "
    "seguro.\n\nConfirma verificação de consistência do banco?\n\n");
// The second question, asked when Esc is pressed while the check is running.
const QString Cancelamento = QStringLiteral(
    "O cancelamento da verificação de consistência\npoderá ocasionar a perda permanente de dados.\n"
    "Confirma o cancelamento da verificação?");

// Opens the repair window over the test catalogue and offers helpers to fill a declaration's
// database and to compare files before and after.
class FoRepararBancoTest : public TesteCatalogo
{
protected:
    // The pending script and the queued answers are static, shared by all tests in the process;
    // what one test leaves unused would otherwise be taken by the next.
    ~FoRepararBancoTest() override
    {
        TRoteiroJanela<TFoRepararBanco>::Limpa();
        TFormMessageZelm::LimpaRespostas();
    }

    // Wraps the script so that the window is active before any key is sent. The wrapper holds the
    // script by reference, which is enough because it runs before this call returns. The result is
    // that of ExecutaRepararBanco.
    bool executa(const TRoteiroJanela<TFoRepararBanco>::Roteiro &roteiro)
    {
        TRoteiroJanela<TFoRepararBanco>::DefineProximo([&roteiro](TFoRepararBanco &janela) {
            ativa(janela);
            roteiro(janela);
        });
        return ExecutaRepararBanco(nullptr, catalogo());
    }

    // The log as one entry per line. An empty log gives a list with one empty text, not an empty
    // list, so a test for "nothing logged" has to look at the memo's text itself.
    static QStringList registro(const TFoRepararBanco &janela)
    {
        return janela.Memo1()->toPlainText().split(QLatin1Char('\n'));
    }

    // Selects a declaration by a real click in the middle of its name cell, in column 2; the row
    // has to be in view for the click to land on it.
    static void escolhe(const TFoRepararBanco &janela, int linha)
    {
        QTableView *grade = janela.DBGrDeclaracao();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(linha, 2)).center());
    }

    // Takes the number without its check digits, which are added here, and answers the file name,
    // to be turned into a path with dados.
    QString declaracao(const char *base, const char *nome) { return cria(comDigitos(base), nome); }

    // Rows of the program's own tables and of a table with an index of its
    // own, so that a rebuilt file shows what it lost.
    void carrega(const QString &arquivo) const
    {
        Conexao conexao;
        conexao.conecta(dados(arquivo), credenciaisTeste());
        Transacao transacao(conexao);
        Comando(transacao,
                QStringLiteral("CREATE TABLE CARGA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"))
            .executa();
        // Firebird lets a new table be used once the transaction that created it is committed, so
        // the inserts wait for this.
        transacao.confirma();
        Comando(transacao,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
                               "INSERT INTO CARGA VALUES (:I, 'NOME ' || :I); I = I + 1; END END"))
            .executa();
        // Of IDs 0 to 2999 this removes 0, 3, 6 and so on up to 2997: 1000 rows go and 2000 stay.
        // The repair thus meets a file with deleted records as well as live ones.
        Comando(transacao, QStringLiteral("DELETE FROM CARGA WHERE MOD(ID, 3) = 0")).executa();
        transacao.confirma();
    }

    // An empty result may mean an empty file or one that could not be opened; the test of failing
    // steps rules that out before it compares.
    QByteArray bytes(const QString &caminho) const
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Sorted names, so two lists are equal exactly when the folder holds the same files. A working
    // file left behind or a lost database shows up as a difference.
    QStringList pastaDados() const { return QDir(m_programa.dados()).entryList(QDir::Files, QDir::Name); }
};

// The repaired file is rebuilt, so it is compared by content; the declaration that was not chosen
// must stay the same byte for byte.
TEST_F(FoRepararBancoTest, ReparaADeclaracaoEscolhidaESoElaNoLugarDoArquivo)
{
    const QString outra = declaracao("123456789", "ANA");
    const QString arquivo = declaracao("223456789", "BIA");
    // Closes its own connection on return, so the file is filled before its content is read as the
    // reference.
    carrega(arquivo);
    const ConteudoBanco antes = LeConteudoBanco(dados(arquivo));
    const QByteArray outraAntes = bytes(dados(outra));
    const QStringList arquivos = pastaDados();
    // Queued before the window opens, since the question comes up while the click on the button is
    // still being handled.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_FALSE(executa([&](TFoRepararBanco &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Verificação de consistência do banco de dados"));
        EXPECT_EQ(janela.objectName(), QStringLiteral("FoRepararBanco"));
        const QAbstractItemModel *modelo = janela.DBGrDeclaracao()->model();
        EXPECT_EQ(modelo->index(1, 0).data().toString(),
                  TNi::FormataNi(comDigitos(QStringLiteral("223456789"))));
        EXPECT_EQ(modelo->index(1, 1).data().toString(), QStringLiteral("2015"));
        EXPECT_EQ(modelo->index(1, 2).data().toString(), QStringLiteral("BIA"));
        JanelaLegivel::esperaColunasInteiras(*janela.DBGrDeclaracao());
        escolhe(janela, 1);
        // The click returns after the whole run has ended, which is why the log can be read
        // complete on the next line.
        QTest::mouseClick(janela.OKBtn(), Qt::LeftButton);
        EXPECT_EQ(registro(janela),
                  (QStringList{QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(dados(arquivo)),
                               QStringLiteral("Iniciando Validação"),
                               QStringLiteral("   procurando registros corrompidos ..."),
                               QStringLiteral("   validando estrutura de páginas ..."),
                               QStringLiteral("Iniciando Cópia"), QStringLiteral("Iniciando Restauração"),
                               QStringLiteral("... concluída !")}));
        // One run per window: what is left is closing it.
        EXPECT_TRUE(janela.OKBtn()->isHidden());
        EXPECT_TRUE(janela.SpeedButton1()->isHidden());
        EXPECT_EQ(janela.BitBtn2()->text(), QStringLiteral("Fechar"));
        // With the run done, Return must not start another: the count of answered questions stays
        // at 1.
        QTest::keyClick(&janela, Qt::Key_Return);
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        QTest::keyClick(&janela, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
    }));
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    const TFormMessageZelm::TMensagemRespondida &pergunta = TFormMessageZelm::MensagensRespondidas().first();
    EXPECT_EQ(pergunta.texto, Confirmacao);
    EXPECT_EQ(pergunta.titulo, QStringLiteral("Verificação de consistência"));
    EXPECT_EQ(pergunta.estilo, 36);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LeConteudoBanco(dados(arquivo)), antes);
    EXPECT_EQ(bytes(dados(outra)), outraAntes);
    // Same names as before the run: the copy made on the way is gone and the original name is back
    // in use.
    EXPECT_EQ(pastaDados(), arquivos);
}

// Neither a "no" to the question nor closing with Esc may change the file. Bytes are compared
// here, stricter than content, because nothing should have been opened for writing.
TEST_F(FoRepararBancoTest, RecusaOuEscSemExecucaoNaoTocamNoArquivo)
{
    const QString arquivo = declaracao("123456789", "ANA");
    // Lets go of the declaration's database before the reference bytes are read, so that an open
    // connection cannot change the file between the two readings.
    TColecao::ObtemBancoDeclaracao()->desconecta();
    const QByteArray antes = bytes(dados(arquivo));
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    executa([](TFoRepararBanco &janela) {
        // Return does the work of the OK button: it brings up the question, which the queued
        // answer declines.
        QTest::keyClick(&janela, Qt::Key_Return);
        // Ready for another start.
        EXPECT_FALSE(janela.OKBtn()->isHidden());
        EXPECT_TRUE(janela.OKBtn()->isEnabled());
        EXPECT_TRUE(janela.SpeedButton1()->isHidden());
        EXPECT_EQ(janela.BitBtn2()->text(), QStringLiteral("&Cancelar"));
        EXPECT_TRUE(janela.Memo1()->toPlainText().isEmpty());
        // With no run in progress Esc closes the window without asking; the count of one question
        // below confirms it.
        QTest::keyClick(&janela, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
    });
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_EQ(bytes(dados(arquivo)), antes);
}

// The first "yes" starts the run and the second confirms the cancel. The content is compared,
// since a database that has been opened may differ in bytes and still hold the same data.
TEST_F(FoRepararBancoTest, EscDuranteAExecucaoParaEDeixaOArquivo)
{
    const QString arquivo = declaracao("123456789", "ANA");
    carrega(arquivo);
    const ConteudoBanco antes = LeConteudoBanco(dados(arquivo));
    const QStringList arquivos = pastaDados();
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim, RespostaMensagem::Sim});
    executa([](TFoRepararBanco &janela) {
        // Runs at the first turn of the window's events during the check.
        QTimer::singleShot(0, &janela, [&janela] { QTest::keyClick(&janela, Qt::Key_Escape); });
        QTest::mouseClick(janela.OKBtn(), Qt::LeftButton);
        // During a run Esc stops the work and leaves the window open, with the start button back
        // for another try.
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(registro(janela).last(), QStringLiteral("   ... restauração cancelada !"));
        EXPECT_FALSE(registro(janela).contains(QStringLiteral("... concluída !")));
        EXPECT_FALSE(janela.OKBtn()->isHidden());
        EXPECT_EQ(janela.BitBtn2()->text(), QStringLiteral("&Cancelar"));
    });
    // Stops the test unless both questions were asked, since the next line reads the second entry.
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 2);
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[1].texto, Cancelamento);
    EXPECT_EQ(LeConteudoBanco(dados(arquivo)), antes);
    EXPECT_EQ(pastaDados(), arquivos);
}

// A step that fails leaves the declaration's file as it was, no working file
// behind, and a log that never says the run ended.
TEST_F(FoRepararBancoTest, FalhaDeUmPassoDeixaOArquivoOriginal)
{
    // Makes the catalogue row of one file name another and answers the new name. The change is
    // committed before the window opens, so its own reading of the catalogue finds it.
    const auto apontaPara = [this](const QString &arquivo, const QString &nome) {
        Conexao conexao;
        conexao.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, QStringLiteral("UPDATE ZELMS SET ARQUIVO = ? WHERE ARQUIVO = ?"));
        comando.defineParametro(0, nome);
        comando.defineParametro(1, arquivo);
        comando.executa();
        transacao.confirma();
        return nome;
    };
    struct Caso
    {
        const char *base;
        const char *nome;
        // Spoils the declaration's file or its catalogue row; answers the
        // path of the file that must stay as it is.
        std::function<QString(const QString &arquivo)> prepara;
        // Empty when the text is not fixed by the test; then just the number of new messages is
        // checked.
        QString mensagem;
    };
    const QString nomeInvalido = QStringLiteral("Nome do arquivo inválido");
    const Caso casos[] = {
        {"123456789", "NAO E UM BANCO",
         [this](const QString &arquivo) {
             // Replaces the database with 40000 bytes that are no database. The file object closes
             // on leaving the function, so the content is on disk when the reference bytes are
             // read.
             QFile estragado(dados(arquivo));
             EXPECT_TRUE(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
             estragado.write(QByteArray(40000, 'x'));
             return dados(arquivo);
         },
         QString()},
        {"223456789", "FORA DA PASTA",
         [&](const QString &arquivo) {
             // The file is moved out of the data folder and the catalogue points at it with "../".
             // The name must be refused although the file exists and is a good database.
             const QString fora = QDir(m_programa.caminho()).filePath(QStringLiteral("FORA.FDB"));
             EXPECT_TRUE(QFile::rename(dados(arquivo), fora));
             apontaPara(arquivo, QStringLiteral("../FORA.FDB"));
             return fora;
         },
         nomeInvalido},
        {"323456789", "NOME DE TRABALHO",
         [&](const QString &arquivo) {
             // Here the file stays inside the data folder, and the name alone is the reason for
             // refusal.
             EXPECT_TRUE(QFile::rename(dados(arquivo), dados(QStringLiteral("DECL.GBK"))));
             return dados(apontaPara(arquivo, QStringLiteral("DECL.GBK")));
         },
         nomeInvalido},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = declaracao(caso.base, caso.nome);
        TColecao::ObtemBancoDeclaracao()->desconecta();
        // Spoiling comes before the reference bytes and the folder listing, so both describe the
        // state the failed run has to preserve.
        const QString preservado = caso.prepara(arquivo);
        const QByteArray antes = bytes(preservado);
        ASSERT_FALSE(antes.isEmpty());
        const QStringList arquivos = pastaDados();
        // Messages pile up over the rounds, so each round counts from where the last one ended.
        const qsizetype mensagensAntes = mensagens().size();
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
        executa([&caso](TFoRepararBanco &janela) {
            const QAbstractItemModel *modelo = janela.DBGrDeclaracao()->model();
            // Earlier rounds leave their declarations in the catalogue, so the row is looked up by
            // name and not by a fixed position.
            for (int linha = 0; linha < modelo->rowCount(); ++linha)
                if (modelo->index(linha, 2).data().toString() == QString::fromLatin1(caso.nome))
                    escolhe(janela, linha);
            QTest::keyClick(&janela, Qt::Key_Return);
            EXPECT_FALSE(registro(janela).contains(QStringLiteral("... concluída !")));
        });
        // The question comes before the failure in each case, so one answer is used up even when
        // the name is refused.
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        EXPECT_EQ(mensagens().size(), mensagensAntes + 1);
        // The count above is checked without stopping the test, so the list may be empty here, and
        // last() needs at least one entry.
        if (!caso.mensagem.isEmpty() && !mensagens().isEmpty()) {
            EXPECT_EQ(mensagens().last(), caso.mensagem);
        }
        EXPECT_EQ(bytes(preservado), antes);
        EXPECT_EQ(pastaDados(), arquivos);
    }
}
} // namespace
