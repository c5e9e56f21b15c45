#include "shell/controles/DevolucaoFoco.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// The field the focus is going back to; one at a time, as the focus is.
QPointer<QWidget> g_destino;
} // namespace

namespace DevolucaoFoco {
void Devolve(QWidget *campo, const std::function<void()> &aoVoltar)
{
    if (campo == nullptr)
        return;
    g_destino = campo;
    QPointer<QWidget> alvo(campo);
    QTimer::singleShot(0, campo, [alvo, aoVoltar] {
        if (!alvo)
            return;
        if (alvo->isEnabled() && alvo->isVisible())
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

TRetorno::TRetorno(QWidget *campo)
{
    g_destino = campo;
}

TRetorno::~TRetorno()
{
    g_destino = nullptr;
}
} // namespace DevolucaoFoco
