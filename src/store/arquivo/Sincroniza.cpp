/*
 * Flushes files and folders by path through POSIX calls. Each is opened just for fsync, which acts
 * on the file and not on one descriptor, so bytes written earlier through a closed QFile are
 * covered.
 */
#include "store/arquivo/Sincroniza.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool sincroniza(const QString &caminho, int modo)
{
    const int descritor = ::open(QFile::encodeName(caminho).constData(), modo | O_CLOEXEC);
    if (descritor < 0)
        return false;
    const bool ok = ::fsync(descritor) == 0;
    ::close(descritor);
    return ok;
}
} // namespace

bool SincronizaArquivo(const QString &caminho)
{
    return sincroniza(caminho, O_RDONLY);
}

bool SincronizaPasta(const QString &pasta)
{
    // O_DIRECTORY makes the open fail when the path is not a folder.
    return sincroniza(pasta, O_RDONLY | O_DIRECTORY);
}

bool SincronizaArquivoEPasta(const QString &caminho)
{
    return SincronizaArquivo(caminho) && SincronizaPasta(QFileInfo(caminho).absolutePath());
}

void AdiantaGravacaoArquivo(int descritor)
{
#ifdef __linux__
    ::sync_file_range(descritor, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)descritor;
#endif
}
