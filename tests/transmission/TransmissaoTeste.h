#pragma once

#include "domain/ambiente/NomesArquivos.h"
#include "transmission/Transmissor.h"
#include "transmission/TransmissorTramivox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The transmitter's settings folder of one test, pointing at the project's
// stand-in library, and the folder of the files to send.
class TramivoxTeste
{
public:
    TramivoxTeste()
    {
        Instala(QStringLiteral(ZELM_DUPLO_TRANSMISSOR));
        DefineFabricaTransmissor(
            [this] { return std::make_unique<TTransmissorTramivox>(m_configuracao.path()); });
    }
    ~TramivoxTeste() { DefineFabricaTransmissor({}); }
    TramivoxTeste(const TramivoxTeste &) = delete;
    TramivoxTeste &operator=(const TramivoxTeste &) = delete;

    // Writes "tra-vox.ini" (in the given spelling) naming the folder.
    void Instala(const QString &pasta, int versao = 200801,
                 const QString &nome = NomesArquivos::ConfiguracaoTransmissor)
    {
        for (const QString &antigo : QDir(m_configuracao.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_configuracao.path()).filePath(antigo));
        QFile ini(QDir(m_configuracao.path()).filePath(nome));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Tra-Vox]\r\nVersao=%1\r\nPath=%2\r\n").arg(versao).arg(pasta).toLatin1());
    }
    void Desinstala()
    {
        QFile::remove(QDir(m_configuracao.path()).filePath(NomesArquivos::ConfiguracaoTransmissor));
    }

    // A delivery file to send, named so the stand-in answers `resultado`.
    QString Arquivo(const QString &nome) const
    {
        const QString caminho = QDir(m_arquivos.path()).filePath(nome);
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write("declaracao");
        return caminho;
    }
    QString PastaArquivos() const { return m_arquivos.path(); }
    QString PastaConfiguracao() const { return m_configuracao.path(); }

    // What the stand-in saw on its call for the file: the current folder
    // and the certificate flag; empty when it was not called.
    static QStringList Chamada(const QString &arquivo)
    {
        QFile registro(arquivo + QStringLiteral(".chamada"));
        if (!registro.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_configuracao;
    QTemporaryDir m_arquivos;
};
