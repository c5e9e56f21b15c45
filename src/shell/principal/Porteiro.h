#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The fixed names of the windows that the main window's commands open; each
// window carries its name as its object name, and the gatekeeper decides
// by it.
namespace NomesJanelas {
inline const QString FoAbreDeclaracao = QStringLiteral("FoAbreDeclaracao");
inline const QString FoAssistAlteracao = QStringLiteral("FoAssistAlteracao");
inline const QString FoAssistGeracao = QStringLiteral("FoAssistGeracao");
inline const QString FoAssistImportacao = QStringLiteral("FoAssistImportacao");
inline const QString FoAssistImportacao2010 = QStringLiteral("FoAssistImportacao2010");
inline const QString FoAssistRelatorios = QStringLiteral("FoAssistRelatorios");
inline const QString FoAssistTransmissao = QStringLiteral("FoAssistTransmissao");
inline const QString FoCalcula = QStringLiteral("FoCalcula");
inline const QString FoCalculaResumo = QStringLiteral("FoCalculaResumo");
inline const QString FoExcluiDeclaracao = QStringLiteral("FoExcluiDeclaracao");
// No window: the reorganisation of the databases.
inline const QString FoIndexa = QStringLiteral("FoIndexa");
// No window: the opening of a declaration for the delivery file.
inline const QString FoInformacoesZELM = QStringLiteral("FoInformacoesZELM");
inline const QString FoInicial = QStringLiteral("FoInicial");
inline const QString FoNovaDeclaracao = QStringLiteral("FoNovaDeclaracao");
inline const QString FoNovidade = QStringLiteral("FoNovidade");
inline const QString FoPendencias = QStringLiteral("FoPendencias");
inline const QString FoPesquisar = QStringLiteral("FoPesquisar");
inline const QString FoRepararBanco = QStringLiteral("FoRepararBanco");
inline const QString FormAssistCopSeg = QStringLiteral("FormAssistCopSeg");

// All of them, in the gatekeeper's order.
const QStringList &Todos();
} // namespace NomesJanelas

namespace Porteiro {
// The windows that still pass while the catalogue cannot be used.
bool PassaSemBanco(const QString &nome);
// The windows that pass with a declaration open without committing the
// field being edited.
bool PassaSemConfirmar(const QString &nome);

// The top-level window of that object name, or nullptr.
QWidget *JanelaExistente(const QString &nome);
// Asks the window of that name to close (its close query may refuse);
// true when no such window is left.
bool PedeFechamento(const QString &nome);

// The busy flag around a command: nothing happens while another command
// runs; the flag is cleared however the command ends.
bool ExecutaComando(const std::function<void()> &comando);
} // namespace Porteiro

// How a window unit runs its one window: never a second instance; the
// window is owned by the main window under its fixed name, prepared, shown
// modally and freed. Answers the modal result, or -1 when a window of the
// unit already exists.
template <typename Janela, typename Cria>
int ExecutaJanelaUnica(QPointer<Janela> &instancia, const QString &nome, Cria cria)
{
    if (!instancia.isNull())
        return -1;
    instancia = cria();
    instancia->setObjectName(nome);
    const int resultado = instancia->exec();
    delete instancia.data();
    instancia.clear();
    return resultado;
}
