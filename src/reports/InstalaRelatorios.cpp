/*
 * Registers one shared TRelatoriosZelm as the main window's report service; its two lambdas look
 * up the window and the catalogue when a report needs them, not at installation.
 */
#include "reports/InstalaRelatorios.h"

#include "reports/RelatoriosZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"

#include <memory>

void InstalaRelatorios()
{
    auto relatorios = std::make_shared<TRelatoriosZelm>(TRelatoriosZelm::TJanela{
        []() -> QWidget * { return TZelm2016::Instancia(); },
        []() -> TColecaoZelm & { return TZelm2016::Instancia()->ColecaoCatalogo(); }});
    ServicosPrincipal().Relatorios = [relatorios]() -> IRelatoriosImpressao & { return *relatorios; };
}
