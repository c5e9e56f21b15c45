#pragma once

#include "domain/mensagens/ExibidorMensagens.h"

// Shows the domain's messages in the program's message window, and finds
// the pending-items window by the gatekeeper's fixed name.
class TExibidorMensagensJanela final : public IExibidorMensagens
{
public:
    int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo) override;
    bool PendenciasAberta() override;
    void MinimizaPesquisa() override;

    // Installs the process's one instance for the domain to use.
    static void Instala();
};
