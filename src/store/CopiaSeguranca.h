#pragma once

#include "store/arquivo/ArquivoCompactado.h"
#include "store/fb/Credenciais.h"

#include <QString>
#include <QStringList>

#include <optional>

// The files of a database copy: the catalogue first, then the file of every
// declaration the catalogue lists, in its order. Nothing when a listed file
// cannot be read or its name is not a plain name inside the data folder;
// with `ilegivel`, that file's name goes there instead and the files listed
// before it are answered. The catalogue must not be attached elsewhere, so
// that its file is read whole.
std::optional<QStringList> ArquivosDoBanco(const QString &pastaDados, const Credenciais &credenciais,
                                           QString *ilegivel = nullptr);

// Writes the files into the archive at `destino`: first under a temporary
// name beside it, flushed to disk, then renamed over it in one step, so an
// existing archive is replaced only by a complete one. Temporary files a
// killed backup left in that folder are removed first. On anything but
// Sucesso nothing is left behind and an existing archive stays as it was.
ResultadoCompressao GravaCopia(IArquivoCompactado &arquivo, const QStringList &arquivos,
                               const QString &destino, const IArquivoCompactado::Progresso &progresso);

// The folder of the last backup, where the program looks at start for
// archives to offer for restoring.
void RegistraPastaCopia(const QString &pasta);
QString PastaCopiaRegistrada();
