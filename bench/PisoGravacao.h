#pragma once

// The least work of writing a declaration's delivery file: its items and
// their beneficiaries, whose names the file holds, read once through the
// engine's raw interface, and a file of the delivery file's own size
// written from the rows as fetched and closed. The size comes from the
// writer's own run before the rounds (ZELM_BENCH_BYTES), so that the floor
// writes neither less nor more than the path.

#include "PisoFirebird.h"
#include "Relato.h"
#include "store/CredenciaisPrograma.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace PisoGravacao {
inline const char *const VariavelBytes = "ZELM_BENCH_BYTES";

// Tells the floor's children the size of the file the path wrote.
inline void defineTamanho(qint64 bytes)
{
    qputenv(VariavelBytes, QByteArray::number(bytes));
}

// The reads and the write into `destino`, removed afterwards; `vistos` is
// the file's size in kB.
inline Relato::Filho grava(const QString &banco, const QString &destino)
{
    const qint64 alvo = qEnvironmentVariableIntValue(VariavelBytes);
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    QFile arquivo(destino);
    if (alvo <= 0 || !arquivo.open(QIODevice::WriteOnly))
        return {};
    qint64 escritos = 0;
    const auto escreve = [&](const unsigned char *mensagem, unsigned tamanho) {
        const qint64 parte = std::min<qint64>(tamanho, alvo - escritos);
        if (parte > 0)
            escritos += arquivo.write(reinterpret_cast<const char *>(mensagem), parte);
    };
    // Both reads on one attachment made before the clock, as the writer
    // finds its declaration open.
    PisoFirebird::Anexo anexo(banco, login);
    Relato::zeraPico();
    Relato::Filho filho;
    for (const QByteArray &sql : {QByteArrayLiteral("SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK"),
                                  QByteArrayLiteral("SELECT * FROM BENEFICIARIOS")})
        filho.segundos += anexo.le(sql, escreve).segundos;
    QElapsedTimer relogio;
    relogio.start();
    // Rows shorter than the file's lines leave the rest to one write.
    if (escritos < alvo)
        escritos += arquivo.write(QByteArray(alvo - escritos, ' '));
    arquivo.close();
    filho.segundos += static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.vistos = static_cast<int>(QFileInfo(destino).size() / 1024);
    QFile::remove(destino);
    return filho;
}
} // namespace PisoGravacao
