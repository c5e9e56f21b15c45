#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the file system holding a folder answers, as QStorageInfo gives it.
struct TArmazenamento
{
    bool valido = false;
    bool pronto = false;
    bool somenteLeitura = false;
    QByteArray tipo;
};
using TConsultaArmazenamento = std::function<TArmazenamento(const QString &pasta)>;

// The checks of the generation wizard's target folder, made before anything
// is created: an absolute path without empty, "." or ".." parts, whose
// nearest existing folder lies on a mounted, ready and writable file system;
// only then are the missing folders made.
namespace DestinoGeracao {
inline const QString TextoVazio = QStringLiteral("O nome completo do arquivo deverá ser especificado.");
inline const QString TextoInvalido = QStringLiteral("O caminho selecionado não é válido");
inline const QString TextoSemUnidade = QStringLiteral("A unidade selecionada não existe.");
inline const QString TextoCd = QStringLiteral(
    "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente no disco rígido.");
inline const QString TextoNaoPronta =
    QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ");

// Empty when the folder is fit and exists (made now when missing); else the
// message to show.
QString Valida(const QString &pasta);
// The folder with one final separator.
QString ComBarraFinal(const QString &pasta);

// Test hook: the storage answer in place of the system's; empty goes back.
void DefineConsultaArmazenamento(TConsultaArmazenamento consulta);
} // namespace DestinoGeracao
