#pragma once

#include <QFrame>

#include <functional>

class QDialog;
class QKeyEvent;

class TBotaoPainel;

// The bottom bar of the catalogue dialogs: OK over its grey twin, which
// takes its place while OK cannot be used, and Cancelar. Each dialog gives
// the buttons its own object names.
class TBarraBotoesDialogo : public QFrame
{
public:
    struct TNomes
    {
        const char *ok;
        const char *okInativo;
        const char *cancelar;
    };

    TBarraBotoesDialogo(const TNomes &nomes, QWidget *pai);

    TBotaoPainel *Ok() const { return m_ok; }
    TBotaoPainel *OkInativo() const { return m_okInativo; }
    TBotaoPainel *Cancelar() const { return m_cancelar; }

    void HabilitaOk(bool habilitar);
    bool OkHabilitado() const;

    // The dialogs' own keys: Enter runs the dialog's OK, Esc cancels it.
    // False for any other key, which the dialog then handles as usual.
    static bool TrataTecla(QKeyEvent *evento, QDialog &dialogo, const std::function<void()> &ok);

private:
    TBotaoPainel *m_ok;
    TBotaoPainel *m_okInativo;
    TBotaoPainel *m_cancelar;
};
