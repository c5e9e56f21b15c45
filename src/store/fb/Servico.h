#pragma once

#include "store/fb/Credenciais.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The engine's services on database files: backup, restore, validation and
// repair. The engine runs them in the process on local files; each call
// attaches to the service manager and leaves it when done.
class Servico
{
public:
    // Options of validation and repair, as the engine numbers them.
    enum OpcaoReparo : unsigned {
        Validar = 0x01,
        Varrer = 0x02,
        Consertar = 0x04,
        VerificarEstrutura = 0x10,
        IgnorarChecksum = 0x20,
        EliminarSombras = 0x40,
        Completa = 0x80,
    };

    // Receives each line the service writes; answering false stops the
    // reporting, and the call returns once the engine has ended the work
    // (it cannot be interrupted), so the caller may remove its files.
    using Progresso = std::function<bool(const QString &linha)>;

    explicit Servico(Credenciais credenciais) : m_credenciais(std::move(credenciais)) {}

    // Runs a validation or repair of `banco` to its end; answers what the
    // engine reported, one line each.
    QStringList repara(const QString &banco, unsigned opcoes) const;
    // Backs `banco` up into `arquivoCopia`. False when the progress stopped it.
    bool copia(const QString &banco, const QString &arquivoCopia, const Progresso &progresso = {}) const;
    // Restores `arquivoCopia` into `banco`, replacing an existing file, with
    // `buffers` page buffers (0: the engine's default). False when stopped.
    bool restaura(const QString &arquivoCopia, const QString &banco, int buffers = 0,
                  const Progresso &progresso = {}) const;

private:
    Credenciais m_credenciais;
};
