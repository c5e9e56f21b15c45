#pragma once

#include "shell/controles/RegraSaida.h"

#include <QObject>
#include <QWidget>

// The editing sheets' registrations with the leave rule (TRegraSaida): a
// control or a panel registers what runs when the focus comes into it and
// when it leaves it, the rule deciding what a leave is.
class TTransicoesFoco final : public QObject
{
    Q_OBJECT

public:
    using TEntrada = TRegraSaida::TEntrada;
    using TSaida = TRegraSaida::TSaida;

    static TTransicoesFoco &Instancia();

    void Registra(QWidget *alvo, TEntrada entrada, TSaida saida);
    // Drops what the widget and the controls inside it registered. A sheet
    // calls it as it goes: the focus leaving its controls while they are
    // destroyed must run no check on what is already gone.
    void Retira(const QWidget *quadro);

signals:
    // The application's focus change, passed on once its exits and entries
    // have run. They may show a message, and a window closed in its loop
    // takes its widgets with it: a widget gone by then is passed as null,
    // never as the pointer the change began with.
    void FocoMudado(QWidget *antigo, QWidget *novo);

private:
    explicit TTransicoesFoco(QObject *pai);
};

// Enter moves to the next control of the sheet, Shift+Enter (or the key
// given) back to the previous one.
class TTeclasAvanco final : public QObject
{
    Q_OBJECT

public:
    TTeclasAvanco(QWidget *folha, QKeyCombination volta);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Avanca(QWidget *atual, bool frente) const;

    QWidget *m_folha;
    QKeyCombination m_volta;
};
