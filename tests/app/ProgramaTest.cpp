/*
 * Runs the built executable as a real child process and looks at how one run affects the next: a
 * second start beside a live first, a start after a kill, and a start after a termination request.
 * The fixture places the executable in its own folder, and the tests start it there through two
 * process objects. Firebird.conf in that folder is the progress signal, so its content before a
 * start decides what the polling can detect.
 */
#include "support/PastaPrograma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {
// Upper limit for each single wait; the waits return earlier once their condition is met.
constexpr int EsperaMs = 20000;

// A copy of the built executable in the test's own program folder.
class ProgramaTest : public TesteComPasta
{
protected:
    ProgramaTest()
    {
        m_programa.copiaBancosDoBuild();
        const QString origem = QStringLiteral(ZELM_EXECUTAVEL);
        m_executavel = QDir(m_programa.caminho()).filePath(QFileInfo(origem).fileName());
        // QFile::copy does not overwrite, so a file already at the target also ends in the
        // exception.
        if (!QFile::copy(origem, m_executavel))
            throw std::runtime_error("cannot copy the executable");
    }

    // This body runs before the base part of the fixture is destroyed, so the children are stopped
    // first, even when an assertion ended the test early.
    ~ProgramaTest() override
    {
        for (QProcess *processo : {&m_primeiro, &m_segundo}) {
            if (processo->state() != QProcess::NotRunning) {
                processo->kill();
                processo->waitForFinished(EsperaMs);
            }
        }
    }

    void inicia(QProcess &processo)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(m_programa.caminho());
        processo.start(m_executavel, {});
        // A failed assertion here returns only from this helper; the calling test carries on.
        ASSERT_TRUE(processo.waitForStarted(EsperaMs));
    }

    QString configuracaoFirebird() const
    {
        return QDir(m_programa.caminho()).filePath(QStringLiteral("Firebird.conf"));
    }

    // The first copy has its window once it has rewritten the file.
    bool esperaConfiguracao(const QByteArray &antiga) const
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < EsperaMs) {
            QFile arquivo(configuracaoFirebird());
            // A missing file just means another try. With an empty antiga, an existing but empty
            // file still compares equal, so the wait lasts until there is content.
            if (arquivo.open(QIODevice::ReadOnly) && arquivo.readAll() != antiga)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString m_executavel;
    QProcess m_primeiro;
    QProcess m_segundo;
};
} // namespace

TEST_F(ProgramaTest, SegundaCopiaTerminaLogoEAPrimeiraContinua)
{
    const QByteArray antiga("RootDirectory = C:\\Zelm2016\n");
    QFile arquivo(configuracaoFirebird());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(antiga);
    // Closing flushes the old text to disk before the program starts, and lets the same object be
    // reopened for reading below.
    arquivo.close();

    inicia(m_primeiro);
    ASSERT_TRUE(esperaConfiguracao(antiga));
    QThread::msleep(300);
    ASSERT_EQ(QProcess::Running, m_primeiro.state());

    inicia(m_segundo);
    ASSERT_TRUE(m_segundo.waitForFinished(EsperaMs));
    EXPECT_EQ(QProcess::NormalExit, m_segundo.exitStatus());
    EXPECT_EQ(0, m_segundo.exitCode());
    QThread::msleep(300);
    EXPECT_EQ(QProcess::Running, m_primeiro.state());

    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QStringLiteral("RootDirectory = ") + QDir::toNativeSeparators(m_programa.caminho()) +
                  QStringLiteral("\n\n"),
              QString::fromLocal8Bit(arquivo.readAll()));
}

TEST_F(ProgramaTest, DepoisQueAPrimeiraTerminaOutraPartidaEhNormal)
{
    inicia(m_primeiro);
    ASSERT_TRUE(esperaConfiguracao(QByteArray()));
    m_primeiro.kill();
    ASSERT_TRUE(m_primeiro.waitForFinished(EsperaMs));
    // Without this removal, the wait after the second start would succeed at once on the first
    // run's file.
    QFile::remove(configuracaoFirebird());

    inicia(m_segundo);
    ASSERT_TRUE(esperaConfiguracao(QByteArray()));
    QThread::msleep(300);
    EXPECT_EQ(QProcess::Running, m_segundo.state());
}

// A termination request while the start dialog waits ends the program
// normally, as leaving it does, and the next start is normal.
TEST_F(ProgramaTest, SinalDeTerminoEncerraComoASaida)
{
    inicia(m_primeiro);
    ASSERT_TRUE(esperaConfiguracao(QByteArray()));
    QThread::msleep(1500);
    ASSERT_EQ(QProcess::Running, m_primeiro.state());
    m_primeiro.terminate();
    ASSERT_TRUE(m_primeiro.waitForFinished(EsperaMs));
    EXPECT_EQ(QProcess::NormalExit, m_primeiro.exitStatus());
    EXPECT_EQ(0, m_primeiro.exitCode());

    // Firebird.conf remains from the first run, so polling for it would prove nothing; a fixed
    // pause is used instead.
    inicia(m_segundo);
    QThread::msleep(1000);
    EXPECT_EQ(QProcess::Running, m_segundo.state());
}
