/*
 * Holds a first-in, first-out queue of prepared dialog answers beside a log of the dialogs that
 * took one: Responde and Cancela fill the queue, Retira empties it.
 */
#include "shell/mensagens/RespostasDialogo.h"

namespace {
struct Estado
{
    QList<TRespostasDialogo::TResposta> respostas;
    QList<TRespostasDialogo::TDialogoRespondido> respondidos;
};

Estado &estado()
{
    // Built on first use, so it exists for a caller that runs during static initialisation.
    static Estado unico;
    return unico;
}
} // namespace

void TRespostasDialogo::Responde(const QString &caminho)
{
    estado().respostas.append({true, caminho});
}

void TRespostasDialogo::Cancela()
{
    estado().respostas.append({false, QString()});
}

qsizetype TRespostasDialogo::Pendentes()
{
    return estado().respostas.size();
}

const QList<TRespostasDialogo::TDialogoRespondido> &TRespostasDialogo::DialogosRespondidos()
{
    return estado().respondidos;
}

void TRespostasDialogo::Limpa()
{
    estado().respostas.clear();
    estado().respondidos.clear();
}

std::optional<TRespostasDialogo::TResposta> TRespostasDialogo::Retira(const QString &titulo,
                                                                      const QString &caminhoInicial)
{
    // With no answer waiting the dialog is not logged either.
    if (estado().respostas.isEmpty())
        return std::nullopt;
    estado().respondidos.append({titulo, caminhoInicial});
    return estado().respostas.takeFirst();
}
