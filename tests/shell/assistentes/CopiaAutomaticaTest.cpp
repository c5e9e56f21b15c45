/*
 * Checks the backup written at program exit: the catalogue and the declaration files go into one
 * archive, and its folder is recorded in the settings. Each test creates declarations through the
 * catalogue or removes a file, runs the backup once per simulated exit, and then looks at the
 * archive, the recorded folder and the messages gathered by the fixture. The two failures differ:
 * a missing declaration file stays silent, while a missing catalogue is reported.
 */
#include "shell/assistentes/CopiaAutomatica.h"

#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/CopiaSeguranca.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString Falha = QStringLiteral("A cópia de segurança automática falhou.");

class CopiaAutomaticaTest : public TesteComBanco
{
protected:
    CopiaAutomaticaTest()
    {
        // The factories have to be in place before cria builds a TColecaoZelm; the destructor puts
        // an empty value back so that later tests do not inherit them.
        InstalaColecoesZelm();
        // Where native settings are plain files, this keeps the tests away from the user's own;
        // the recorded folder is emptied next in any case.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registro.path());
        RegistraPastaCopia(QString());
    }
    ~CopiaAutomaticaTest() override { InstalaFabricaColecoes({}); }

    QString pastaCopia() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("CopSeg")); }
    QString destino() const { return QDir(pastaCopia()).filePath(QStringLiteral("copsegauto.cmp")); }

    // Completes nine digits to a CPF, so 123456789 becomes 12345678909. The returned name has no
    // path and is also the entry name expected in the archive.
    QString cria(const QString &base)
    {
        const QString ni = base + TNi::CalculaDigitosCpf(base);
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(ni);
        declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(9);
        declaracao.GetNiEstabelecimento().SetNi(ni);
        catalogo.IncluiDeclaracao(declaracao);
        return TColecaoZelm::NomeArquivo(declaracao);
    }

    QTemporaryDir m_registro;
    TArquivoCompactadoZip m_zip;
};

TEST_F(CopiaAutomaticaTest, GravaTodosOsArquivosERegistraAPasta)
{
    const QString primeira = cria(QStringLiteral("123456789"));
    const QString segunda = cria(QStringLiteral("987654321"));
    QWidget principal;
    GravaCopiaAutomatica(&principal);
    EXPECT_FALSE(principal.isEnabled());
    EXPECT_TRUE(mensagens().isEmpty());
    // The catalogue comes first, then the declarations in order of creation. An unreadable archive
    // becomes an empty list and fails the comparison.
    const QStringList esperados{QStringLiteral("ZELM.FDB"), primeira, segunda};
    EXPECT_EQ(m_zip.ListaArquivos(destino()).value_or(QStringList()), esperados);
    EXPECT_EQ(PastaCopiaRegistrada(), pastaCopia());
    // A single file here proves that no intermediate file stays behind.
    EXPECT_EQ(QDir(pastaCopia()).entryList(QDir::Files), QStringList{QStringLiteral("copsegauto.cmp")});

    // A declaration file missing at the next exit: nothing written, nothing
    // said, the registry value kept.
    QFile::remove(QDir(m_programa.dados()).filePath(segunda));
    const QByteArray antes = [this] {
        QFile arquivo(destino());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }();
    // A folder unlike the real one makes an unwanted new registration visible.
    RegistraPastaCopia(QStringLiteral("/outra"));
    GravaCopiaAutomatica(nullptr);
    EXPECT_TRUE(mensagens().isEmpty());
    QFile arquivo(destino());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
    EXPECT_EQ(PastaCopiaRegistrada(), QStringLiteral("/outra"));
    EXPECT_EQ(QDir(pastaCopia()).entryList(QDir::Files), QStringList{QStringLiteral("copsegauto.cmp")});
}

TEST_F(CopiaAutomaticaTest, SegundaSaidaSubstituiACopia)
{
    const QString primeira = cria(QStringLiteral("123456789"));
    GravaCopiaAutomatica(nullptr);
    const QString segunda = cria(QStringLiteral("987654321"));
    GravaCopiaAutomatica(nullptr);
    EXPECT_EQ(m_zip.ListaArquivos(destino()).value_or(QStringList()),
              (QStringList{QStringLiteral("ZELM.FDB"), primeira, segunda}));
}

// The window names the target folder even though the attempt fails, and the recorded folder stays
// empty as the fixture left it.
TEST_F(CopiaAutomaticaTest, SemCatalogoAvisaENaoGravaNada)
{
    QFile::remove(QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB")));
    TFormCopSegAuto janela(nullptr, m_zip);
    janela.GravaCopiaAutomatica();
    EXPECT_EQ(janela.LbDiretorio->text(),
              QStringLiteral("Gravando em ") + pastaCopia() + QStringLiteral("..."));
    EXPECT_EQ(mensagens(), QStringList{Falha});
    EXPECT_FALSE(QFile::exists(destino()));
    EXPECT_TRUE(PastaCopiaRegistrada().isEmpty());
}
} // namespace
