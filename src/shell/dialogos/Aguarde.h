#pragma once

#include <QWidget>

class QLabel;

// The please-wait window shown while a declaration opens: borderless,
// centred on the main window, with a message and the program's animation.
class TfrmAguarde : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAguarde(QWidget *janelaPrincipal);
    void DefineMensagem(const QString &mensagem);

private:
    QLabel *m_lbl1;
    QLabel *m_ani1;
};

// One window at a time, owned by the main window. FechaAguarde does nothing
// when none is shown.
void MostraAguarde(QWidget *janelaPrincipal);
// The message of the window shown (it opens telling of a declaration being
// opened); repainted at once.
void DefineMensagemAguarde(const QString &mensagem);
void FechaAguarde();
bool AguardeVisivel();
