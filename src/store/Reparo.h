#pragma once

#include "store/fb/Credenciais.h"

#include <QString>

#include <functional>

// The consistency check and repair of one declaration file, done on a copy:
// a validation that mends what it can, a full validation, a backup, a
// restore of that backup into a new file, and the replacement of the file by
// the new one through the journalled swap. The original is never changed
// before the repaired file was attached and read. Every service is waited
// for. The file must not be attached by anyone while this runs.
class TReparo
{
public:
    using Registro = std::function<void(const QString &linha)>;
    // Asked between the lines of the backup and the restore; true stops.
    using Parada = std::function<bool()>;

    TReparo(Credenciais credenciais, Registro registro);

    // True when the file was replaced by its repaired copy; false when
    // stopped (the file untouched). Errors of the services, and a name that
    // is not a plain file name inside the folder, are thrown as ErroBanco
    // after the working files are removed.
    bool Repara(const QString &pastaDados, const QString &arquivo, const Parada &parada = {});

    // Test hook, handed to the swap (TTrocaArquivos::DefineAposMover).
    void DefineAposMover(std::function<void(int k)> gancho) { m_aposMover = std::move(gancho); }

private:
    Credenciais m_credenciais;
    std::function<void(int)> m_aposMover;
    Registro m_registro;
};
