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
    return janelaDeNome(NomesJanelas::FoPendencias) != nullptr;
}

void TExibidorMensagensJanela::MinimizaPesquisa()
{
    if (QWidget *pesquisa = janelaDeNome(NomesJanelas::FoPesquisar))
        pesquisa->showMinimized();
}

void TExibidorMensagensJanela::Instala()
{
    static TExibidorMensagensJanela exibidor;
    InstalaExibidorMensagens(&exibidor);
}
