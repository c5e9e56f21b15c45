/*
 * Runs the database service through a full round: create a file, back it up, restore it under
 * another name, repair and validate it, then read the row from the restored file. The steps depend
 * on each other in that order, since each works on the file left by the one before. A second test
 * checks that a failed backup names the file at fault.
 */
#include "store/fb/Servico.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class ServicoTest : public TesteComPasta
{
protected:
    QString caminho(const QString &nome) const { return QDir(m_programa.dados()).filePath(nome); }
};

TEST_F(ServicoTest, CopiaRestauraEValida)
{
    const QString banco = caminho(QStringLiteral("ORIGEM.FDB"));
    {
        // The inner block destroys the connection before the service opens the same file.
        Conexao conexao;
        conexao.cria(banco, credenciaisTeste());
        Transacao transacao(conexao);
        Comando(transacao, QStringLiteral("CREATE TABLE T (V VARCHAR(20))")).executa();
        // The table must be committed before a statement that uses it can be prepared; retaining
        // keeps the transaction open for the insert.
        transacao.confirmaRetendo();
        Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?)"));
        // Accented letters would reveal a character set lost on the way through backup and
        // restore.
        insercao.defineParametro(0, QStringLiteral("Declaração"));
        insercao.executa();
        transacao.confirma();
    }
    const Servico servico(credenciaisTeste());
    const QString copia = caminho(QStringLiteral("ORIGEM.GBK"));
    const QString restaurado = caminho(QStringLiteral("ORIGEM.FBK"));
    QStringList linhas;
    EXPECT_TRUE(servico.copia(banco, copia, [&linhas](const QString &linha) {
        linhas << linha;
        return true;
    }));
    EXPECT_FALSE(linhas.isEmpty()) << "verbose backup reports its steps";
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_TRUE(servico.restaura(copia, restaurado, 500));
    // An empty result means that the service had nothing to report.
    EXPECT_TRUE(servico.repara(restaurado, Servico::IgnorarChecksum | Servico::Consertar).isEmpty());
    EXPECT_TRUE(servico.repara(restaurado, Servico::Validar | Servico::Completa).isEmpty());

    Conexao conexao;
    conexao.conecta(restaurado, credenciaisTeste());
    Transacao transacao(conexao);
    Comando consulta(transacao, QStringLiteral("SELECT V FROM T"));
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.campo(0).texto(), QStringLiteral("Declaração"));
}

TEST_F(ServicoTest, ErroDoServicoTrazATextoDoBanco)
{
    const Servico servico(credenciaisTeste());
    try {
        // The source does not exist, so the service has to throw.
        servico.copia(caminho(QStringLiteral("FALTA.FDB")), caminho(QStringLiteral("FALTA.GBK")));
        FAIL() << "no error";
    } catch (const ErroBanco &erro) {
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("FALTA.FDB"))) << erro.what();
    }
}
} // namespace
