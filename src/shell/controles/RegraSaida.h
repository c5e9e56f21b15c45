#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QFocusEvent;

// Leaving a field, decided in one place for every field, cell, panel, combo
// and dialog field: only a move of the focus to another control of the same
// window is a leave. The menu bar, a menu, a toolbar, a popup, a message,
// another window or no widget at all take the focus for a while: the window
// remembers the field it was taken from, nothing is checked when it comes
// back there, and coming back elsewhere is the leave of that field. While a
// refusal's message waits or is open, and while the focus goes back to a
// refused field, no other field's check runs; the message itself waits for
// the focus change to end (see AposEvento).
//
// A field's own check runs from its focusOutEvent or a FocusOut filter that
// asks Deixado; a panel or a sheet registers what runs as the focus leaves
// it or comes into it. A focused control hidden or disabled where Qt finds
// no other to take the focus (a page's panel hidden as it shows) passes
// the focus to the next control of its window that is shown. Exits run innermost first, each told which
// control gets the focus; an exit that refuses ends the change there.
class TRegraSaida final : public QObject
{
    Q_OBJECT

public:
    using TEntrada = std::function<void()>;
    using TSaida = std::function<void(QWidget *destino)>;

    static TRegraSaida &Instancia();

    void Registra(QWidget *alvo, TEntrada entrada, TSaida saida);
    // Drops what the widget and the controls inside it registered: the focus
    // leaving them as they are destroyed runs no check on what is gone.
    void Retira(const QWidget *quadro);

    // The focus going out of `campo` (its FocusOut) is a leave of it.
    static bool Deixado(const QWidget *campo, const QFocusEvent *evento);
    // No leave check runs now: a refusal's message waits or is open, or the
    // focus is on its way back to a field other than `campo`.
    static bool Segura(const QWidget *campo = nullptr);
    // The control the user left the focus in, in `janela`'s window: its
    // focus widget, or the one the menu bar, a menu or a toolbar took it
    // from.
    static QWidget *FocoDeixado(const QWidget *janela);

signals:
    // The application's focus change, once its exits and entries have run;
    // a widget gone by then is passed as null.
    void FocoMudado(QWidget *antigo, QWidget *novo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit TRegraSaida(QObject *pai);
    void RetomaFocoPerdido();
    void FocoMudou(QWidget *antigo, QWidget *novo);
    void Despacha(QWidget *antigo, QWidget *novo);
    void Sai(QWidget *deixado, QWidget *novo, bool adiada);
    void Lembra(QWidget *campo);
    QWidget *Esquece(const QWidget *janela);

    struct TRegistro
    {
        QPointer<QWidget> alvo;
        TEntrada entrada;
        TSaida saida;
    };
    const TRegistro *Registro(const QWidget *alvo) const;

    std::vector<TRegistro> m_registros;
    // Per window, the field the focus left for a while.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_deixados;
    // The field whose leave, put off while the focus was away, is being
    // told to it now.
    QPointer<QWidget> m_saidaAdiada;
    bool m_despachando = false;
    bool m_vigiaAgendada = false;
};
