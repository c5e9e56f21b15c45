#pragma once

#include <QList>
#include <QString>

#include <optional>

// Test hook of the file and folder dialogs: the next dialogs take these
// answers in turn and show nothing, so a widget test never blocks on one.
// Each dialog so answered is kept for the test to read.
class TRespostasDialogo
{
public:
    struct TResposta
    {
        bool confirmada = false;
        QString caminho;
    };
    struct TDialogoRespondido
    {
        QString titulo;
        // The file or folder the caller preset.
        QString caminhoInicial;
    };

    // The next dialog is confirmed with this path.
    static void Responde(const QString &caminho);
    // The next dialog is cancelled.
    static void Cancela();
    static qsizetype Pendentes();
    static const QList<TDialogoRespondido> &DialogosRespondidos();
    static void Limpa();

    // For the dialogs: the answer a test gave for this one, if any.
    static std::optional<TResposta> Retira(const QString &titulo, const QString &caminhoInicial);
};
