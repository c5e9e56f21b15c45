#pragma once

#include "domain/mensagens/Erro.h"

#include <QString>

#include <cstdint>

// Style of the message window, as the platform's message-box values: one
// icon plus, for a question, the Sim/Não pair.
namespace EstiloMensagem {
constexpr int32_t Informacao = 64;
constexpr int32_t Aviso = 48;
constexpr int32_t Pergunta = 32;
constexpr int32_t Erro = 16;
constexpr int32_t SimNao = 4;
} // namespace EstiloMensagem

// What a message answers. Nenhuma: nothing was shown.
namespace RespostaMensagem {
constexpr int32_t Nenhuma = 0;
constexpr int32_t Ok = 1;
constexpr int32_t Sim = 6;
constexpr int32_t Nao = 7;
} // namespace RespostaMensagem

// The answer of a message window closed without a button: Não where the
// window asks Sim/Não, so that closing a question never confirms it.
constexpr int32_t RespostaJanelaFechada(int32_t estilo)
{
    return (estilo & EstiloMensagem::SimNao) != 0 ? RespostaMensagem::Nao : RespostaMensagem::Ok;
}

// What the domain needs of the user interface to show a message. The shell
// installs its message window; the domain never sees a widget.
class IExibidorMensagens
{
public:
    virtual ~IExibidorMensagens() = default;
    virtual int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo) = 0;
    // True while the pending-items window exists.
    virtual bool PendenciasAberta() = 0;
    // Minimises the search window when it exists.
    virtual void MinimizaPesquisa() = 0;
};

// Not owned; nullptr takes it away. With none installed nothing is shown and
// every message answers as a window closed without a button.
void InstalaExibidorMensagens(IExibidorMensagens *exibidor);

// Shows a text with the title and style of its kind; buttons and help
// context are accepted for the callers' sake and do not change the window.
int32_t MostraMensagem(const QString &texto, TErro::Tipo tipo, uint16_t botoes, int32_t contextoAjuda);
bool PendenciasAberta();
void MinimizaPesquisa();
