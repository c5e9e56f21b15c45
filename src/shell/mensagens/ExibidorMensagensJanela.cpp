#include "shell/mensagens/ExibidorMensagensJanela.h"

#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/Porteiro.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {
QWidget *janelaDeNome(const QString &procurado)
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    const auto achada = std::find_if(janelas.begin(), janelas.end(), [&procurado](const QWidget *janela) {
        return janela->objectName() == procurado;
    });
    return achada == janelas.end() ? nullptr : *achada;
}
} // namespace

int32_t TExibidorMensagensJanela::Mostra(const QString &texto, const QString &titulo, int32_t estilo)
{
    return TFormMessageZelm::Mostra(texto, titulo, estilo);
}

bool TExibidorMensagensJanela::PendenciasAberta()
{
    // Only while it is shown: a jump to an item puts it away, and the
    // sheet's own refusals (the field in hand on the way out) speak again.
    const QWidget *janela = janelaDeNome(NomesJanelas::FoPendencias);
    return janela != nullptr && janela->isVisible();
}

// Minimising the search window would take the main window with it (a
// dialog is minimised with the window it belongs to) and leave the user
// before an empty screen: the message window opens over the search window
// instead, and both stay where they are.
void TExibidorMensagensJanela::MinimizaPesquisa() {}

void TExibidorMensagensJanela::Instala()
{
    static TExibidorMensagensJanela exibidor;
    InstalaExibidorMensagens(&exibidor);
}
