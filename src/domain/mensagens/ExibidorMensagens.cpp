/*
 * Routes messages from the domain to whichever window object is installed, adding the title and
 * style of each kind. The single installed pointer is shared state and is tested on every call, so
 * the domain also runs without a user interface.
 */
#include "domain/mensagens/ExibidorMensagens.h"

namespace {
IExibidorMensagens *exibidorInstalado = nullptr;

struct Apresentacao
{
    const char *titulo;
    int32_t estilo;
};

// By kind: Aviso, Erro, Informação, Confirmação.
constexpr Apresentacao ApresentacaoPorTipo[] = {
    {"Aviso", EstiloMensagem::Informacao},
    {"Erro", EstiloMensagem::Erro},
    {"Informação", EstiloMensagem::Informacao},
    {"Confirmação", EstiloMensagem::Pergunta | EstiloMensagem::SimNao},
};
} // namespace

void InstalaExibidorMensagens(IExibidorMensagens *exibidor)
{
    exibidorInstalado = exibidor;
}

int32_t MostraMensagem(const QString &texto, TErro::Tipo tipo, uint16_t, int32_t)
{
    // The kind is the row index, so the table must keep the order of TErro::Tipo; a value past
    // Confirmacao takes the Erro row.
    const Apresentacao &apresentacao = ApresentacaoPorTipo[tipo <= TErro::Confirmacao ? tipo : TErro::Erro];
    // With no window, Confirmacao (style 32 | 4 = 36) answers 7, Não; the other kinds answer 1.
    if (exibidorInstalado == nullptr)
        return RespostaJanelaFechada(apresentacao.estilo);
    return exibidorInstalado->Mostra(texto, QString::fromUtf8(apresentacao.titulo), apresentacao.estilo);
}

bool PendenciasAberta()
{
    return exibidorInstalado != nullptr && exibidorInstalado->PendenciasAberta();
}

void MinimizaPesquisa()
{
    if (exibidorInstalado != nullptr)
        exibidorInstalado->MinimizaPesquisa();
}
