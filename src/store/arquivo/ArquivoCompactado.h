#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// Answers of the archive operations, with the values the backup, restore and
// automatic backup compare against.
enum class ResultadoCompressao : int32_t { Falha = 0, Sucesso = 1, Cancelada = 2 };

// Backup archives: files are queued one by one, written into one archive, and
// expanded again into a folder under their plain names. All calls come from
// the user-interface thread; the progress callback runs on it and may call
// CancelarCompressao (directly or through the message processing it does).
class IArquivoCompactado
{
public:
    // Receives percentages from 0 to 100 while an archive is written or read.
    using Progresso = std::function<void(int32_t percentual)>;

    virtual ~IArquivoCompactado() = default;

    // Queues a file, by its path, for the next archive. False when the file
    // cannot be read or its name cannot stand as an archive entry.
    virtual bool AdicionaArquivo(const QString &caminho) = 0;

    // Writes every queued file into the archive at the target and empties the
    // queue. Cancelada after CancelarCompressao; on anything but Sucesso an
    // existing target is left as it was.
    virtual ResultadoCompressao Comprimir(const QString &destino, const Progresso &progresso) = 0;

    // Stops a running Comprimir or Descomprimir and empties the queue; harmless
    // when nothing runs.
    virtual void CancelarCompressao() = 0;

    // Writes every file of the archive into the folder under its own name,
    // replacing files of that name. Sucesso or Falha (also when cancelled);
    // after Falha the folder is as it was.
    virtual ResultadoCompressao Descomprimir(const QString &arquivo, const QString &pasta,
                                             const Progresso &progresso) = 0;

    // The names of the archive's files; nothing when it cannot be read or
    // holds an entry that Descomprimir would refuse.
    virtual std::optional<QStringList> ListaArquivos(const QString &arquivo) = 0;
};
