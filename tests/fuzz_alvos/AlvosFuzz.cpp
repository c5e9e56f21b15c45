// libFuzzer targets of the layout engine, one per entry point, chosen at
// build time (ZELM_ALVO_FUZZ).
#include "EntradasFuzz.h"

#include "domain/ambiente/PastaPrograma.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecoesZelm.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
QTemporaryDir &Pasta()
{
    static QTemporaryDir pasta;
    return pasta;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication aplicacao(*argc, *argv);
    // A program folder of its own with copies of the build's databases.
    const QDir pasta(Pasta().path());
    pasta.mkpath(QStringLiteral("DADOS/TEMP"));
    for (const char *banco : {"ZELM.FDB", "ZELM2016PD.FDB"})
        QFile::copy(QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QLatin1String(banco)),
                    pasta.filePath(QStringLiteral("DADOS/") + QLatin1String(banco)));
    PastaPrograma::defineParaTestes(pasta.path());
    InstalaColecoesZelm();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes(reinterpret_cast<const char *>(dados), static_cast<qsizetype>(tamanho));
#if defined(ZELM_ALVO_LINHA)
    EntradasFuzz::Linha(bytes);
#elif defined(ZELM_ALVO_CAMPOS)
    TArquivoDados::ObtemInstancia().VersaoLeiaute = 6;
    EntradasFuzz::Campos(bytes);
#else
    EntradasFuzz::Arquivo(QDir(Pasta().path()).filePath(QStringLiteral("fuzz.txt")), bytes);
#endif
    return 0;
}
