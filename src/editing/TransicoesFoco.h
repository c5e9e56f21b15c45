#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// One dispatcher of focus transitions for every editing sheet. A control or
// a panel registers what runs when the focus comes into it and when it
// leaves it. On each change the exits run innermost first, each told which
// control gets the focus; an exit may take the focus back, and then the
// transition ends there (no further exits, no entries), without looping.
class TTransicoesFoco final : public QObject
{
    Q_OBJECT

public:
    using TEntrada = std::function<void()>;
    using TSaida = std::function<void(QWidget *destino)>;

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
    void FocoMudou(QWidget *antigo, QWidget *novo);
    void Despacha(QWidget *antigo, QWidget *novo);

    struct TRegistro
    {
        QPointer<QWidget> alvo;
        TEntrada entrada;
        TSaida saida;
    };
    const TRegistro *Registro(const QWidget *alvo) const;

    std::vector<TRegistro> m_registros;
    bool m_despachando = false;
    // The control the menu bar's key took the focus from, for a while.
    QPointer<QWidget> m_antesDoMenu;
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
