/*
 * Works in a temporary folder inside the data folder and gives the result its final name only as
 * the last step. An early return at any point leaves just that temporary folder, which is deleted
 * with its contents when preparo goes out of scope.
 */
#include "import/DescompactaDeclaracao.h"

#include "domain/ambiente/NomesArquivos.h"
#include "store/arquivo/Sincroniza.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

ResultadoCompressao DescompactaDeclaracao(IArquivoCompactado &compactado, const QString &arquivo,
                                          const QString &pastaDados,
                                          const IArquivoCompactado::Progresso &progresso)
{
    const std::optional<QStringList> membros = compactado.ListaArquivos(arquivo);
    if (!membros || membros->size() != 1)
        return ResultadoCompressao::Falha;
    QTemporaryDir preparo(QDir(pastaDados).filePath(QStringLiteral("declar-XXXXXX")));
    if (!preparo.isValid())
        return ResultadoCompressao::Falha;
    const ResultadoCompressao resultado = compactado.Descomprimir(arquivo, preparo.path(), progresso);
    if (resultado != ResultadoCompressao::Sucesso)
        return resultado;
    const QFileInfo expandido(QDir(preparo.path()).filePath(membros->first()));
    // isFile() is also true for a link that leads to a file, hence the separate isSymLink() test.
    if (!expandido.isFile() || expandido.isSymLink() || !SincronizaArquivo(expandido.filePath()))
        return ResultadoCompressao::Falha;
    // Same file system as the target, so the rename replaces at once.
    std::error_code erro;
    // With erro passed, a failed rename is reported there instead of thrown.
    std::filesystem::rename(
        expandido.filesystemFilePath(),
        QFileInfo(QDir(pastaDados).filePath(NomesArquivos::Declaracao)).filesystemFilePath(), erro);
    if (erro)
        return ResultadoCompressao::Falha;
    return ResultadoCompressao::Sucesso;
}
