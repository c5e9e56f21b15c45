/*
 * Offers path helpers that accept both separators, and a check of whether a path's storage can be
 * used.
 */
#include "domain/ambiente/Pastas.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QString DiretorioTemp()
{
    return QDir(PastaPrograma::dados()).filePath(NomesArquivos::PastaTemporaria);
}

QString RemoveBarraFinal(const QString &caminho)
{
    QString resultado = caminho;
    // The size test keeps "/" whole; "/a/b//" becomes "/a/b".
    while (resultado.size() > 1 && (resultado.endsWith(u'/') || resultado.endsWith(u'\\')))
        resultado.chop(1);
    return resultado;
}

QString ExtraiNomeArquivoDados(const QString &caminho)
{
    // With no separator both searches give -1, and the text is returned whole from position 0.
    const qsizetype separador = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.mid(separador + 1);
}

bool UnidadeDisponivel(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    // Cleaning drops trailing separators and "..", so each absolutePath() below climbs exactly one
    // folder. The loop ends at the root at the latest.
    QFileInfo pasta(QDir::cleanPath(QFileInfo(caminho).absoluteFilePath()));
    while (!pasta.exists() && !pasta.isRoot())
        pasta = QFileInfo(pasta.absolutePath());
    const QStorageInfo unidade(pasta.absoluteFilePath());
    return unidade.isValid() && unidade.isReady();
}
