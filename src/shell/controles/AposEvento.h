#pragma once

#include <functional>

class QEvent;
class QObject;

// What must not run inside a focus change, a menu's or a shortcut's
// handling or a drag: a message's or a dialog's own event loop would run
// under the widget that is handling it, and that widget may be gone when
// the loop returns. Such work waits until the outermost event delivery has
// returned, or, inside a window's own event loop, the loop's next turn.
namespace AposEvento {
// Held by the application's notify around every event it delivers.
class TEntrega
{
public:
    TEntrega(const QObject *receptor, const QEvent *evento);
    ~TEntrega();
    TEntrega(const TEntrega &) = delete;
    TEntrega &operator=(const TEntrega &) = delete;

private:
    bool m_delicada;
};

// A section that is delicate by itself: the handling of a focus change.
class TDelicado
{
public:
    TDelicado();
    ~TDelicado();
    TDelicado(const TDelicado &) = delete;
    TDelicado &operator=(const TDelicado &) = delete;
};

// True while a focus change, a menu's or a shortcut's handling or a drag is
// under way.
bool EmCurso();
// Runs `trabalho` now when nothing delicate is under way, else once it has
// returned; the waiting work runs in order.
void Executa(std::function<void()> trabalho);
// A message that waits: while one waits or is open no leave check runs.
void ExecutaMensagem(std::function<void()> mensagem);
// A message of a refusal waits or is open.
bool MensagemPendente();

// Held while a message window is open: no message that waits opens over
// it, and what waits behind it runs once it is closed.
class TMensagemAberta
{
public:
    TMensagemAberta();
    ~TMensagemAberta();
    TMensagemAberta(const TMensagemAberta &) = delete;
    TMensagemAberta &operator=(const TMensagemAberta &) = delete;
};
// A message window is open now.
bool MensagemAberta();
// What waits runs now, its messages shown one after another, when nothing
// delicate is under way and no message is open: a question asked next
// comes after them, never over them.
void AntecipaEspera();
} // namespace AposEvento
