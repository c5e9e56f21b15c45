#include "shell/controles/DevolucaoFoco.h"

#include "shell/controles/AposEvento.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {
// The field the focus is going back to; one at a time, as the focus is.
QPointer<QWidget> g_destino;

// A field on a page that is not shown has its page shown first, from the
// outermost page in.
void MostraPaginas(QWidget *campo)
{
    std::vector<QWidget *> paginas;
    for (QWidget *atual = campo; atual != nullptr && !atual->isWindow(); atual = atual->parentWidget())
        if (qobject_cast<QStackedWidget *>(atual->parentWidget()) != nullptr)
            paginas.push_back(atual);
    for (auto pagina = paginas.rbegin(); pagina != paginas.rend(); ++pagina) {
        auto *pilha = static_cast<QStackedWidget *>((*pagina)->parentWidget());
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(*pagina);
        else
            pilha->setCurrentWidget(*pagina);
    }
}
} // namespace

namespace DevolucaoFoco {
void Devolve(QWidget *campo, const std::function<void()> &aoVoltar)
{
    if (campo == nullptr)
        return;
    g_destino = campo;
    QPointer<QWidget> alvo(campo);
    AposEvento::Executa([alvo, aoVoltar] {
        if (!alvo)
            return;
        if (!alvo->isVisible() && alvo->window()->isVisible())
            MostraPaginas(alvo);
        if (alvo->isEnabled() && alvo->isVisible() && !alvo->hasFocus())
            alvo->setFocus(Qt::OtherFocusReason);
        if (g_destino == alvo)
            g_destino = nullptr;
        if (aoVoltar)
            aoVoltar();
    });
}

bool DeOutroCampo(const QWidget *campo)
{
    return g_destino != nullptr && g_destino != campo;
}

bool EmCurso()
{
    return g_destino != nullptr;
}

TRetorno::TRetorno(QWidget *campo)
{
    g_destino = campo;
}

TRetorno::~TRetorno()
{
    g_destino = nullptr;
}
} // namespace DevolucaoFoco
