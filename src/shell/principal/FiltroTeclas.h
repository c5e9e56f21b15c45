#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QObject>

class QKeyEvent;
class QWidget;
class TZelm2016;

// The main window's key preview: it sees the keys of the main window's
// controls before they do. The Ctrl shortcuts of the commands win over a
// focused control that would take the key for itself; with Alt, the keys
// switch the pages of the declaration frame and press the buttons of the
// page on display.
class TFiltroTeclas : public QObject
{
    Q_OBJECT

public:
    // Owned by the main window; watches the application's events while it
    // exists.
    explicit TFiltroTeclas(TZelm2016 &principal);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The event goes to the main window's focused control (or to the window
    // itself when none has the focus): the first receiver of the key.
    bool DaJanela(QObject *objeto) const;
    // The key is the shortcut of an enabled command of the main window.
    bool AtalhoDeComando(const QKeyEvent &tecla) const;
    // Alt keys the window takes before any shortcut: the keypad plus and
    // minus and, with a declaration open, the page letters.
    bool TeclaDaJanela(const QKeyEvent &tecla) const;
    // True when the key is swallowed.
    bool FormKeyDown(const QKeyEvent &tecla);
    void MudaPagina(int chave);
    bool TeclaBeneficiarios(int chave, bool mais, bool menos);
    bool TeclaFonte(TPaginaDeclaracao pagina, int chave, bool mais, bool menos);
    bool TeclaComprovante(int chave);
    // The page's widget in the declaration frame (the frame itself when the
    // page has none).
    QWidget *Pagina(TPaginaDeclaracao pagina) const;
    // Presses the page's button of that name when it is enabled.
    void Aciona(TPaginaDeclaracao pagina, const char *botao) const;
    // The record-moving keys shared by the list pages; true when one acted.
    bool AcionaNavegacao(TPaginaDeclaracao pagina, int chave) const;

    TZelm2016 &m_principal;
};
