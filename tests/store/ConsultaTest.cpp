#include "store/Consulta.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
class ConsultaTest : public TesteComPasta
{
protected:
    ConsultaTest()
    {
        m_conexao.cria(arquivo(), credenciaisTeste());
        Transacao transacao(m_conexao);
        Comando(transacao, QStringLiteral("CREATE TABLE T (I INTEGER, V DOUBLE PRECISION)")).executa();
        transacao.confirmaRetendo();
        Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        for (int i = 1; i <= 3; ++i) {
            insercao.defineParametro(0, i);
            insercao.defineParametro(1, Dinheiro::deCentavos(i * 150));
            insercao.executa();
        }
        transacao.confirma();
    }

    QString arquivo() const { return QDir(m_programa.dados()).filePath(QStringLiteral("C.FDB")); }

    Conexao m_conexao;
};

TEST_F(ConsultaTest, UnidirecionalAndaSoParaFrente)
{
    Transacao transacao(m_conexao);
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT I, V FROM T WHERE I >= ? ORDER BY I"));
    consulta.defineParametro(0, 2);
    consulta.abre();
    EXPECT_TRUE(consulta.bof());
    EXPECT_FALSE(consulta.eof());
    EXPECT_EQ(consulta.campo(QStringLiteral("I")).inteiro(), 2);
    EXPECT_EQ(consulta.campo(QStringLiteral("V")).dinheiro(), Dinheiro::deCentavos(300));
    consulta.proximo();
    EXPECT_FALSE(consulta.bof());
    EXPECT_EQ(consulta.campo(0).inteiro(), 3);
    consulta.proximo();
    EXPECT_TRUE(consulta.eof());
    EXPECT_TRUE(consulta.campo(0).nulo());
    EXPECT_THROW(consulta.anterior(), ErroBanco);
    consulta.primeiro();
    EXPECT_EQ(consulta.campo(0).inteiro(), 2) << "primeiro opens it again";
}

TEST_F(ConsultaTest, BidirecionalPreparaDeNovoQuandoAConexaoMuda)
{
    Transacao transacao(m_conexao);
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT I FROM T ORDER BY I"));
    consulta.abre();
    EXPECT_EQ(consulta.tabela().quantidadeLinhas(), 3);
    consulta.ultimo();
    EXPECT_EQ(consulta.campo(0).inteiro(), 3);
    m_conexao.desconecta();
    m_conexao.conecta(arquivo(), credenciaisTeste());
    consulta.abre();
    EXPECT_TRUE(consulta.bof());
    EXPECT_EQ(consulta.campo(0).inteiro(), 1);
    consulta.fecha();
    EXPECT_FALSE(consulta.ativa());
    EXPECT_TRUE(consulta.vazia());
}

TEST_F(ConsultaTest, ExecutaComandoSemLinhas)
{
    Transacao transacao(m_conexao);
    Consulta comando(Consulta::Direcao::Unidirecional);
    comando.defineTransacao(&transacao);
    comando.defineSql(QStringLiteral("DELETE FROM T WHERE I = ?"));
    comando.defineParametro(0, 1);
    comando.executa();
    comando.defineSql(QStringLiteral("SELECT COUNT(*) AS Total FROM T"));
    comando.abre();
    EXPECT_EQ(comando.campo(QStringLiteral("TOTAL")).inteiro(), 2);
}
} // namespace
