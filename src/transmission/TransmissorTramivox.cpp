/*
 * Finds the transmitter through its settings file, loads its library and calls its send function
 * through a plain function pointer. Abre goes from settings file to version, folder, library and
 * function, and stops at the first step that fails. Envia uses the function pointer and the folder
 * that Abre leaves behind, so Abre must have answered Pronto first. Texts cross the call as
 * Windows-1252 bytes in fixed buffers, and the current folder is switched only while the call
 * lasts.
 */
#include "transmission/TransmissorTramivox.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {
const QString SecaoTransmissor = QStringLiteral("Tra-Vox");
constexpr qint64 TamanhoMaximoIni = 1 << 20;
const QString CaminhoRecusado = QStringLiteral(
    "O caminho do arquivo não pode ser passado ao Tramivox: ele deve caber em 255 caracteres e "
    "usar apenas letras acentuadas do português.");

// The transmitter writes its settings file on another system's rules: its
// name may come in any case.
QString ArquivoConfiguracao(const QString &pasta)
{
    const QDir dir(pasta);
    // Hidden files are listed too; if two names differ only in case, the first one listed wins.
    for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden))
        if (nome.compare(NomesArquivos::ConfiguracaoTransmissor, Qt::CaseInsensitive) == 0)
            return dir.filePath(nome);
    return QString();
}

// The transmitter's own settings: read afresh at each sending, since it may
// be installed or updated while the program runs. Sections and keys compare
// without regard to case.
struct TConfiguracaoTramivox
{
    int versao = 0;
    QString pasta;
};

TConfiguracaoTramivox LeConfiguracao(const QString &arquivo)
{
    TConfiguracaoTramivox configuracao;
    QFile ini(arquivo);
    // A file that does not open or is larger than 1 MiB leaves versao at 0, which Abre answers
    // with Desatualizado.
    if (!ini.open(QIODevice::ReadOnly) || ini.size() > TamanhoMaximoIni)
        return configuracao;
    bool naSecao = false;
    for (const QByteArray &bruta : ini.readAll().split('\n')) {
        const QString linha = Win1252::decodifica(bruta).trimmed();
        if (linha.startsWith(QLatin1Char('['))) {
            // The whole trimmed line must match: "[TRA-VOX]" opens the section, while any other
            // line starting with a bracket closes it, so equal keys of other sections are ignored.
            naSecao = linha.compare(QLatin1Char('[') + SecaoTransmissor + QLatin1Char(']'),
                                    Qt::CaseInsensitive) == 0;
            continue;
        }
        // The split is at the first equals sign, so "Path=/a=b" gives the value "/a=b". When a key
        // is repeated in the section, the last one counts.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (!naSecao || igual < 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        if (chave.compare(QStringLiteral("Versao"), Qt::CaseInsensitive) == 0)
            configuracao.versao = valor.toInt();
        else if (chave.compare(QStringLiteral("Path"), Qt::CaseInsensitive) == 0)
            configuracao.pasta = valor;
    }
    return configuracao;
}

// A text the buffer takes whole: Windows-1252 without loss, room for the
// final zero.
bool CabeNoBuffer(const QString &texto, QByteArray &bytes, int tamanho)
{
    // Windows-1252 takes one byte per character, so 255 characters fit in a buffer of 256 and 256
    // do not. A character the encoding lacks does not survive the round trip, and a zero inside
    // the text would cut it short for the receiver.
    bytes = Win1252::codifica(texto);
    return bytes.size() < tamanho && Win1252::decodifica(bytes) == texto && !bytes.contains('\0');
}
} // namespace

TTransmissorTramivox::TTransmissorTramivox(QString pastaConfiguracao)
    : m_pastaConfiguracao(std::move(pastaConfiguracao))
{
}

TTransmissorTramivox::~TTransmissorTramivox()
{
    // QLibrary does not unload in its own destructor. Once unloaded, m_enviar must not be called.
    if (m_biblioteca.isLoaded())
        m_biblioteca.unload();
}

QString TTransmissorTramivox::PastaConfiguracaoPadrao()
{
    const TArquivoIni configuracao(PastaPrograma::arquivoConfiguracao());
    return configuracao.LeString(QStringLiteral("Transmissao"), QStringLiteral("PastaTramivox"),
                                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

ITransmissor::TEstado TTransmissorTramivox::Abre()
{
    const QString arquivo = ArquivoConfiguracao(m_pastaConfiguracao);
    if (arquivo.isEmpty())
        return TEstado::NaoInstalado;
    const TConfiguracaoTramivox configuracao = LeConfiguracao(arquivo);
    // Checked before the folder, so an old version is reported as outdated even if its folder is
    // gone: 200800 is refused, 200801 passes. A missing or non-numeric "Versao" counts as 0.
    if (configuracao.versao < VersaoMinima)
        return TEstado::Desatualizado;

    // Only a library named by its full path in an absolute folder: no search
    // path, nothing relative to the current folder.
    const QString &pasta = configuracao.pasta;
    if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta) || !QFileInfo(pasta).isDir())
        return TEstado::NaoInstalado;
    const QFileInfo biblioteca(QDir(pasta).filePath(NomesArquivos::BibliotecaTransmissor));
    if (!biblioteca.isFile())
        return TEstado::NaoInstalado;
    m_biblioteca.setFileName(biblioteca.absoluteFilePath());
    if (!m_biblioteca.load())
        return TEstado::NaoInstalado;
    // The cast is not checked by anything: TEnviarDeclaracaoEx must match the library's real
    // signature, or the call corrupts its arguments.
    m_enviar = reinterpret_cast<TEnviarDeclaracaoEx>(m_biblioteca.resolve("EnviarDeclaracaoEx"));
    if (m_enviar == nullptr) {
        m_biblioteca.unload();
        return TEstado::NaoInstalado;
    }
    m_pastaTransmissor = QDir(pasta).absolutePath();
    return TEstado::Pronto;
}

TEnvio TTransmissorTramivox::Envia(uintptr_t janela, const QString &caminho, bool certificado)
{
    TEnvio envio;
    QByteArray bytes;
    if (m_enviar == nullptr || caminho.trimmed().isEmpty() || !CabeNoBuffer(caminho, bytes, TamanhoCaminho)) {
        envio.mensagem = CaminhoRecusado;
        return envio;
    }
    // All zeros from the start: the path is copied without its terminator, and with at most 255
    // bytes copied the last one stays zero.
    std::vector<char> bufferCaminho(TamanhoCaminho, '\0');
    std::vector<char> bufferMensagem(TamanhoMensagem, '\0');
    std::vector<char> bufferExtra(TamanhoExtra, '\0');
    std::memcpy(bufferCaminho.data(), bytes.constData(), static_cast<size_t>(bytes.size()));

    // The transmitter may rely on its own folder being the current one; the
    // program's is given back however the call ends.
    const QString atual = QDir::currentPath();
    // Set up before the switch, so the exception below also passes through it.
    const auto restaura = qScopeGuard([&atual] { QDir::setCurrent(atual); });
    // This failure leaves as an exception, not as a TEnvio, so callers must be ready for both.
    if (!QDir::setCurrent(m_pastaTransmissor))
        throw std::runtime_error("A pasta do Tramivox não pôde ser aberta.");
    envio.resultado = m_enviar(janela, bufferCaminho.data(), certificado ? 1 : 0, bufferMensagem.data(),
                               bufferExtra.data());
    // Tells a real result 0 from the 0 that a refused path leaves in resultado.
    envio.chamado = true;
    // The search stops one byte short of the end: a message that fills all 1024 bytes without a
    // zero is read as 1023 characters, and reading stays within the buffer.
    const auto fim = std::find(bufferMensagem.begin(), bufferMensagem.end() - 1, '\0');
    envio.mensagem = Win1252::decodifica(
        QByteArrayView(bufferMensagem.data(), static_cast<qsizetype>(fim - bufferMensagem.begin())));
    return envio;
}
