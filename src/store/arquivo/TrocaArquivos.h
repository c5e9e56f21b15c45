#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Replaces a set of files in the data folder so that a crash at any moment
// leaves either the old set or the new set, whole. The new files are flushed,
// an intent journal naming every move is written and flushed in the data
// folder, the moves are made (each file replaced goes aside into
// ".anteriores" first), and the journal is marked done before it is removed;
// only then are the replaced files deleted. A journal left by a process that
// died is finished by RecuperaTroca: a marked one is completed, any other is
// undone move by move.
class TTrocaArquivos
{
public:
    explicit TTrocaArquivos(QString pastaDados);

    // The file at `novo` (anywhere on the data folder's file system) takes
    // the place of `alvo`, a name in the data folder; an existing `alvo` goes
    // aside.
    void Substitui(const QString &novo, const QString &alvo);
    // A name in the data folder that goes aside with nothing in its place.
    void Afasta(const QString &alvo);
    // A plain move within the data folder (`destino` must not exist).
    void Move(const QString &origem, const QString &destino);

    // Runs the swap. `confirma` runs after every move and may throw; until
    // it returned, a failure or a crash puts the old files back. False when
    // a file could not be flushed or moved, or `confirma` threw (the old set
    // is then in place).
    bool Executa(const std::function<void()> &confirma = {});

    // Test hook: called with k after the first k moves (k = 0 before any).
    // An exception thrown there stands for a failed move; a hook that kills
    // the process stands for a crash.
    void DefineAposMover(std::function<void(int k)> gancho) { m_aposMover = std::move(gancho); }
    int QuantidadeMovimentos() const { return static_cast<int>(m_movimentos.size()); }

private:
    struct Movimento
    {
        QString origem;
        QString destino;
    };
    QString relativo(const QString &caminho) const;

    QString m_pastaDados;
    std::vector<Movimento> m_movimentos;
    QStringList m_novos;
    std::function<void(int)> m_aposMover;
};

// Whether a swap journal is left in the data folder.
bool TrocaPendente(const QString &pastaDados);
// Completes or undoes a swap journal left in the data folder; nothing when
// there is none. False when a move could not be made (the journal is then
// kept for the next try).
bool RecuperaTroca(const QString &pastaDados);
// Removes a folder of staged or replaced files, unless a swap journal is
// pending: its files may still be needed to complete or undo it.
void RemovePastaDeTrabalho(const QString &pastaDados, const QString &pasta);
