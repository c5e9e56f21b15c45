/*
 * Checks the dialog that deletes ticked declarations, looking at three results: the files in the
 * data folder, the rows left in the catalogue and the messages shown. Tests create declarations,
 * set up the answers to the messages, and then pass executa a script that ticks rows and confirms
 * or leaves. The message display must be in place before executa runs, since the confirmation
 * question appears inside that call. Row counts and catalogue edits go through separate
 * connections, so they work on committed data and not on what the dialog holds in memory. The last
 * tests cover how typing in the number filter affects the list and its ticks.
 */
#include "shell/dialogos/FoExcluiDeclaracao.h"

#include "../CatalogoTeste.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
class FoExcluiDeclaracaoTest : public TesteCatalogo
{
protected:
    // The registered script is static state, so one left over would otherwise reach the next test.
    ~FoExcluiDeclaracaoTest() override { TRoteiroJanela<TFoExcluiDeclaracao>::Limpa(); }

    bool executa(const TRoteiroJanela<TFoExcluiDeclaracao>::Roteiro &roteiro)
    {
        // The script activates the window first, because the focus checks and key events in the
        // tests depend on an active window.
        TRoteiroJanela<TFoExcluiDeclaracao>::DefineProximo([&roteiro](TFoExcluiDeclaracao &janela) {
            ativa(janela);
            roteiro(janela);
        });
        return ExecutaExcluiDeclaracao(nullptr, catalogo());
    }

    static void marca(TFoExcluiDeclaracao &janela, std::initializer_list<int> linhas)
    {
        QTableView *grade = janela.Lista().Grade();
        // A click on column 0 ticks the row. Rows are clicked in the order given, which need not
        // be the grid order.
        for (const int linha : linhas)
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(linha, 0)).center());
    }

    int linhasNoCatalogo()
    {
        Conexao conexao;
        conexao.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando contagem(transacao, QStringLiteral("SELECT COUNT(*) FROM ZELMS"));
        contagem.abre();
        // The cursor stands before the first row after abre, so it has to advance once before the
        // count can be read.
        contagem.proximo();
        return contagem.campo(0).inteiro();
    }

    QString cpf(const char *base) const { return comDigitos(QString::fromLatin1(base)); }

    // The catalogue row of one number names another file.
    void mudaArquivo(const char *base, const QString &arquivo)
    {
        Conexao conexao;
        conexao.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando muda(transacao, QStringLiteral("UPDATE ZELMS SET ARQUIVO = ? WHERE NR_PF_PJ = ?"));
        // Parameters are counted from zero in the order of the question marks: the file name
        // first, then the number, given without check digits as the catalogue stores it.
        muda.defineParametro(0, arquivo);
        muda.defineParametro(1, QString::fromLatin1(base));
        muda.executa();
        transacao.confirma();
    }
};

// Answers Sim to the question and fails, as a lost connection would, when
// the first error is shown.
class ExibidorQueFalha : public IExibidorMensagens
{
public:
    // The installed display is global, so this object must live for the whole executa call; its
    // destructor uninstalls it.
    ExibidorQueFalha() { InstalaExibidorMensagens(this); }
    ~ExibidorQueFalha() override { InstalaExibidorMensagens(nullptr); }
    // Not copyable, because destroying a copy would uninstall the display while the original is
    // still in use.
    ExibidorQueFalha(const ExibidorQueFalha &) = delete;
    ExibidorQueFalha &operator=(const ExibidorQueFalha &) = delete;

    int32_t Mostra(const QString &, const QString &, int32_t estilo) override
    {
        // A question is recognised by its SimNao style bits; a message without them counts as an
        // error and throws.
        if ((estilo & EstiloMensagem::SimNao) != 0)
            return RespostaMensagem::Sim;
        throw std::runtime_error("conexão perdida");
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}
};

TEST_F(FoExcluiDeclaracaoTest, ExcluiAsMarcadasComSeusArquivos)
{
    const QStringList arquivos = {
        cria(cpf("123456789"), QStringLiteral("ANA")), cria(cpf("223456789"), QStringLiteral("BIA")),
        cria(comDigitos(QStringLiteral("112223330001")), QStringLiteral("CASA LTDA")),
        cria(cpf("323456789"), QStringLiteral("DEA"))};
    for (const QString &arquivo : arquivos)
        ASSERT_TRUE(QFile::exists(dados(arquivo))) << arquivo.toStdString();
    ASSERT_NE(TColecao::ObtemBancoDeclaracao(), nullptr);
    // Creating declarations leaves a file name on the shared connection. Requiring it here gives
    // meaning to the final check that the name is empty.
    ASSERT_FALSE(TColecao::ObtemBancoDeclaracao()->arquivo().isEmpty());
    const RespostasMensagens respostas({RespostaMensagem::Sim});
    EXPECT_TRUE(executa([](TFoExcluiDeclaracao &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Excluir declaração"));
        EXPECT_EQ(janela.objectName(), QStringLiteral("FoExcluiDeclaracao"));
        EXPECT_TRUE(janela.Lista().EdtCPFCNPJ()->hasFocus());
        EXPECT_FALSE(janela.Botoes().OkHabilitado());
        // The CPF rows come first, by number, and the CNPJ row last: ANA 0, BIA 1, DEA 2, CASA
        // LTDA 3. Ticking 0, 3 and 1 therefore leaves only DEA, which is arquivos[3], and one
        // catalogue row.
        marca(janela, {0, 3, 1});
        EXPECT_TRUE(janela.Botoes().OkHabilitado());
        QTest::keyClick(&janela, Qt::Key_Return);
    }));
    EXPECT_EQ(respostas.textos(), QStringList{QStringLiteral("Deseja excluir as 3 declarações?")});
    EXPECT_FALSE(QFile::exists(dados(arquivos[0])));
    EXPECT_FALSE(QFile::exists(dados(arquivos[1])));
    EXPECT_FALSE(QFile::exists(dados(arquivos[2])));
    EXPECT_TRUE(QFile::exists(dados(arquivos[3])));
    EXPECT_EQ(linhasNoCatalogo(), 1);
    // The shared connection names no file once deletions have run.
    EXPECT_TRUE(TColecao::ObtemBancoDeclaracao()->arquivo().isEmpty());
}

TEST_F(FoExcluiDeclaracaoTest, NaoNaPerguntaFechaSemExcluir)
{
    const QString arquivo = cria(cpf("123456789"), QStringLiteral("ANA"));
    const RespostasMensagens respostas({RespostaMensagem::Nao});
    EXPECT_FALSE(executa([](TFoExcluiDeclaracao &janela) {
        marca(janela, {0});
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        // Answering Nao closes the window as well; the user is not returned to the list.
        EXPECT_FALSE(janela.isVisible());
    }));
    EXPECT_EQ(respostas.textos(), QStringList{QStringLiteral("Deseja excluir a declaração selecionada?")});
    EXPECT_TRUE(QFile::exists(dados(arquivo)));
    EXPECT_EQ(linhasNoCatalogo(), 1);
}

// A catalogue row naming a file outside the data folder loses nothing; the
// other ticked rows are still deleted.
TEST_F(FoExcluiDeclaracaoTest, SoExcluiNomesSimplesDaPastaDeDados)
{
    const QString arquivo = cria(cpf("123456789"), QStringLiteral("ANA"));
    insere({{"1", "223456789", "FORA", "2015"}});
    // A real file is created outside the data folder, so that its survival can be checked after
    // the deletion.
    QFile fora(QDir(m_programa.caminho()).filePath(QStringLiteral("fora.FDB")));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();
    mudaArquivo("223456789", QStringLiteral("../fora.FDB"));
    const RespostasMensagens respostas({RespostaMensagem::Sim});
    EXPECT_TRUE(executa([](TFoExcluiDeclaracao &janela) {
        // Row 1 is FORA and row 0 is ANA. Refusing the first must not stop the second, so one of
        // the two rows remains and executa still returns true.
        marca(janela, {1, 0});
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    }));
    // The single prepared answer goes to the question; the second text is the error for the
    // refused row.
    ASSERT_EQ(respostas.textos().size(), 2);
    EXPECT_EQ(respostas.textos()[1], TErro::FormataMensagem(121, QString()));
    EXPECT_TRUE(fora.exists());
    EXPECT_FALSE(QFile::exists(dados(arquivo)));
    EXPECT_EQ(linhasNoCatalogo(), 1);
}

TEST_F(FoExcluiDeclaracaoTest, ErroDeForaDoProgramaDevolveGradeECursor)
{
    cria(cpf("123456789"), QStringLiteral("ANA"));
    // The outside name makes the deletion report an error, and that report is where
    // ExibidorQueFalha throws.
    mudaArquivo("123456789", QStringLiteral("../fora.FDB"));
    const ExibidorQueFalha exibidor;
    EXPECT_FALSE(executa([](TFoExcluiDeclaracao &janela) {
        marca(janela, {0});
        // Called directly and not through a click, because Qt does not support exceptions passing
        // through its event handling. The wait cursor and the suspended grid updates must be
        // undone even when the handler is left this way.
        EXPECT_THROW(janela.OKBtnClick(), std::runtime_error);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(janela.Lista().Grade()->updatesEnabled());
        janela.reject();
    }));
}

TEST_F(FoExcluiDeclaracaoTest, FiltroDesmarcaEAvisaQuandoNadaEncontra)
{
    cria(cpf("123456789"), QStringLiteral("ANA"));
    cria(cpf("223456789"), QStringLiteral("BIA"));
    EXPECT_FALSE(executa([this](TFoExcluiDeclaracao &janela) {
        marca(janela, {1});
        EXPECT_TRUE(janela.Botoes().OkHabilitado());
        janela.Lista().EdtCPFCNPJ()->setFocus();
        // Both numbers contain a 2 but only BIA's begins with it, so one row left shows that the
        // filter matches from the start. Refiltering also drops the tick, which disables Ok.
        QTest::keyClicks(janela.Lista().EdtCPFCNPJ(), QStringLiteral("2"));
        EXPECT_FALSE(janela.Botoes().OkHabilitado());
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        // A wrong check digit after the full base finds nothing.
        const QString completo = cpf("223456789");
        // Adds characters 1 to 9 after the "2" already typed, leaving only the last check digit.
        // With the usual CPF rule the full number is 22345678909, so this types 234567890.
        QTest::keyClicks(janela.Lista().EdtCPFCNPJ(), completo.mid(1, 9));
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        // Picks a digit that is sure to differ from the right one: 9 becomes 0, any other goes up
        // by one. Here 0 is typed in place of 9.
        QTest::keyClicks(janela.Lista().EdtCPFCNPJ(), completo.at(10) == u'9'
                                                          ? QStringLiteral("0")
                                                          : QString(QChar(completo.at(10).unicode() + 1)));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não consta declaração para este CPF/CNPJ.")});
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        QTest::keyClick(&janela, Qt::Key_Escape);
    }));
}

TEST_F(FoExcluiDeclaracaoTest, NumeroCompletoNaoRefazAListaMasDesmarca)
{
    cria(cpf("223456789"), QStringLiteral("BIA"));
    // Differs from the other base only in the ninth digit, so a single row is listed only if the
    // whole base is used as the filter.
    cria(cpf("223456780"), QStringLiteral("BETO"));
    EXPECT_FALSE(executa([this](TFoExcluiDeclaracao &janela) {
        janela.Lista().EdtCPFCNPJ()->setFocus();
        QTest::keyClicks(janela.Lista().EdtCPFCNPJ(), cpf("223456789"));
        // The catalogue keeps numbers without check digits: the list stays
        // filtered by the base.
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        marca(janela, {0});
        EXPECT_TRUE(janela.Botoes().OkHabilitado());
        // Removes the last check digit only. The nine base digits are intact, so the same row
        // stays listed, yet any edit to the number must still clear the ticks and disable Ok.
        QTest::keyClick(janela.Lista().EdtCPFCNPJ(), Qt::Key_Backspace);
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        EXPECT_TRUE(janela.Lista().Marcadas().isEmpty());
        EXPECT_FALSE(janela.Botoes().OkHabilitado());
        QTest::keyClick(&janela, Qt::Key_Escape);
    }));
}
} // namespace
