/*
 * Gives a test its own throwaway program folder and points the process-wide state at it.
 * Construction stops with an exception if the temporary folder failed, makes the data folder
 * inside it and then resets the state; destruction resets it again. The databases are copied in
 * only when a test asks for them.
 */
#include "support/PastaPrograma.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"

#include <QDir>
#include <QFile>

namespace {
void reiniciaEstado(const QString &pasta)
{
    PastaPrograma::defineParaTestes(pasta);
    Relogio::fixa(QDateTime());
    EstadoProcesso::Reinicia();
    TArquivoIni::EsqueceLeituras();
}
} // namespace

PastaProgramaTeste::PastaProgramaTeste()
{
    if (!m_pasta.isValid())
        throw std::runtime_error("temporary folder not created");
    QDir(m_pasta.path()).mkpath(NomesArquivos::PastaDados);
    reiniciaEstado(m_pasta.path());
}

PastaProgramaTeste::~PastaProgramaTeste()
{
    // This body runs before m_pasta is destroyed, so the program has let go of the folder by the
    // time it is removed.
    reiniciaEstado(QString());
}

QString PastaProgramaTeste::caminho() const
{
    return m_pasta.path();
}

QString PastaProgramaTeste::dados() const
{
    return QDir(m_pasta.path()).filePath(NomesArquivos::PastaDados);
}

void PastaProgramaTeste::copiaBancosDoBuild() const
{
    for (const QString &nome : {NomesArquivos::Catalogo, NomesArquivos::Modelo}) {
        const QString origem = QDir(pastaDadosDoBuild()).filePath(nome);
        const QString destino = QDir(dados()).filePath(nome);
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(destino);
        if (!QFile::copy(origem, destino))
            throw std::runtime_error("cannot copy " + origem.toStdString());
        // The copy takes over the source's permissions, and a read-only source would leave a
        // database the test cannot write.
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

QString pastaDadosDoBuild()
{
    return QStringLiteral(ZELM_DADOS_BUILD);
}
