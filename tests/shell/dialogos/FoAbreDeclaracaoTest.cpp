/*
 * Drives the dialog that opens a declaration from the catalogue with simulated mouse and key
 * events, then checks what it left in m_declaracao. Each test hands executa a script, which is
 * registered for the next window and runs while ExecutaAbreDeclaracao is still in progress. The
 * script ends the dialog itself, and the returned bool tells whether a declaration was opened. The
 * script slot and the wait notice outlive a test, so the fixture resets both on destruction.
 */
#include "shell/dialogos/FoAbreDeclaracao.h"

#include "../CatalogoTeste.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
class FoAbreDeclaracaoTest : public TesteCatalogo
{
protected:
    FoAbreDeclaracaoTest()
    {
        // The grid does not keep this order: the tests rely on type "1" rows coming first, by
        // number, so row 0 is 111111111, row 1 is 123456789 and row 2 is the company.
        insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"},
                {"1", "111111111", "NUMERO RECUSADO", "2015"},
                {"2", "112223330001", "EMPRESA LTDA", "2014"}});
    }
    ~FoAbreDeclaracaoTest() override
    {
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
        FechaAguarde();
    }

    bool executa(const QString &titulo, const TRoteiroJanela<TFoAbreDeclaracao>::Roteiro &roteiro)
    {
        // Must be registered before the call below, which opens the window. Capturing by reference
        // works because roteiro outlives that call.
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&roteiro](TFoAbreDeclaracao &janela) {
            ativa(janela);
            roteiro(janela);
        });
        return ExecutaAbreDeclaracao(nullptr, m_declaracao, catalogo(), titulo);
    }

    static void clicaLinha(TFoAbreDeclaracao &janela, int linha)
    {
        QTableView *grade = janela.Lista().Grade();
        // visualRect answers in viewport coordinates, so the click goes to the viewport rather
        // than to the view itself.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(linha, 0)).center());
    }

    TZelm m_declaracao;
};

TEST_F(FoAbreDeclaracaoTest, TituloDeCadaChamadorECancelar)
{
    for (const QString &titulo :
         {TituloAbreDeclaracao::Abrir, TituloAbreDeclaracao::Gravacao, TituloAbreDeclaracao::Importacao}) {
        SCOPED_TRACE(titulo.toStdString());
        // Set again on every pass, so that the empty key after Cancelar proves the call cleared
        // it.
        m_declaracao.SetChave(QStringLiteral("7"));
        QString visto;
        EXPECT_FALSE(executa(titulo, [&visto](TFoAbreDeclaracao &janela) {
            visto = janela.windowTitle();
            EXPECT_EQ(janela.objectName(), QStringLiteral("FoAbreDeclaracao"));
            EXPECT_EQ(janela.width(), 600);
            QTest::mouseClick(janela.Botoes().Cancelar(), Qt::LeftButton);
        }));
        EXPECT_EQ(visto, titulo);
        EXPECT_TRUE(m_declaracao.GetChave().isEmpty());
        EXPECT_TRUE(m_declaracao.GetContribuinte().GetNi().isEmpty());
    }
    // The loop compares each title only with the constant it passed in, so the wording itself is
    // pinned here.
    EXPECT_EQ(TituloAbreDeclaracao::Abrir, QStringLiteral("Abrir declaração"));
    EXPECT_EQ(TituloAbreDeclaracao::Gravacao, QStringLiteral("Abrir declaração para gravação"));
}

TEST_F(FoAbreDeclaracaoTest, OkCarregaALinhaEscolhida)
{
    EXPECT_TRUE(executa(TituloAbreDeclaracao::Abrir, [](TFoAbreDeclaracao &janela) {
        clicaLinha(janela, 2);
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    }));
    // The row holds the number without check digits, while the declaration receives it complete:
    // 12 digits become 14.
    EXPECT_EQ(m_declaracao.GetContribuinte().GetNi(), comDigitos(QStringLiteral("112223330001")));
    EXPECT_EQ(m_declaracao.GetContribuinte().GetTipo(), tniCnpj);
    EXPECT_EQ(m_declaracao.GetAnoCalendario(), QStringLiteral("2014"));
    EXPECT_EQ(m_declaracao.GetContribuinte().Nome().GetTexto(), QStringLiteral("EMPRESA LTDA"));
}

TEST_F(FoAbreDeclaracaoTest, NumeroRecusadoMantemOListaAberta)
{
    EXPECT_FALSE(executa(TituloAbreDeclaracao::Abrir, [this](TFoAbreDeclaracao &janela) {
        clicaLinha(janela, 0);
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        // A refused number costs one message and leaves all three rows listed, so the script has
        // to close the window itself.
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(mensagens().size(), 1);
        EXPECT_FALSE(AguardeVisivel());
        EXPECT_EQ(janela.Lista().Quantidade(), 3);
        QTest::keyClick(&janela, Qt::Key_Escape);
    }));
    EXPECT_TRUE(m_declaracao.GetChave().isEmpty());
}

// A row that left the catalogue after the list was read is not reported as
// opened.
TEST_F(FoAbreDeclaracaoTest, LinhaQueSaiuDoCatalogoNaoAbre)
{
    EXPECT_FALSE(executa(TituloAbreDeclaracao::Abrir, [this](TFoAbreDeclaracao &janela) {
        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando(transacao, QStringLiteral("DELETE FROM ZELMS WHERE NR_PF_PJ = '123456789'")).executa();
        // Committed before Atualiza, because other connections do not see an uncommitted delete.
        transacao.confirma();
        catalogo().Atualiza();
        janela.Lista().PosicionaLinha(1);
        QTest::keyClick(&janela, Qt::Key_Return);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não consta declaração para este CPF/CNPJ.")});
        QTest::mouseClick(janela.Botoes().Cancelar(), Qt::LeftButton);
    }));
}

TEST_F(FoAbreDeclaracaoTest, EnterEOk)
{
    EXPECT_TRUE(executa(TituloAbreDeclaracao::Abrir, [](TFoAbreDeclaracao &janela) {
        janela.Lista().EdtNome()->setFocus();
        // Lower-case "jos" matches JOSÉ and leaves one row of three, which Enter then opens
        // without a click.
        QTest::keyClicks(janela.Lista().EdtNome(), QStringLiteral("jos"));
        EXPECT_EQ(janela.Lista().Quantidade(), 1);
        QTest::keyClick(janela.Lista().EdtNome(), Qt::Key_Return);
    }));
    EXPECT_EQ(m_declaracao.GetContribuinte().GetNi(), comDigitos(QStringLiteral("123456789")));
}
} // namespace
