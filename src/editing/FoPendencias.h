#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QWidget>

class QTimer;
class TFrZelmVerifica;
class TZelm;

// "Verificação de pendências": the modeless, stay-on-top window that checks
// the open declaration as soon as it shows and leads from a pending item to
// its field through the main window's go-to-field callback. One at a time;
// it frees itself when it closes, which waits for a running check to stop.
class TFoPendencias : public QWidget
{
    Q_OBJECT

public:
    TFoPendencias(QWidget *dono, TZelm &declaracao);
    ~TFoPendencias() override;

    // The window that exists, or null.
    static TFoPendencias *Instancia();
    TFrZelmVerifica &FrZelmVerifica() const { return *m_frZelmVerifica; }
    // A check is running or about to start.
    bool Ocupada() const;
    // Starts the check a moment after the window shows.
    void IniciaVerificacao();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Timer1Timer();
    void Timer2Timer();

    TZelm &m_declaracao;
    TFrZelmVerifica *m_frZelmVerifica;
    QTimer *m_timer1;
    QTimer *m_timer2;
    bool m_verificando = false;
};

// The pending-items command: makes the window when there is none, then
// restores it, shows it and checks the declaration again.
void ExecutaPendencias(TZelm &declaracao, const TPosicionarCampoEvent &posicionarCampo);

// Prints the open window's list, to the preview or straight to the printer;
// nothing when the window is not open. The report side runs it for the
// print entries of the pending-items list.
void ImprimePendenciasAbertas(bool visualizar);
