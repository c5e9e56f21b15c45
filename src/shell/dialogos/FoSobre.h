#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;
class TAnimacaoSobre;

// The program's name and version beside the picture show; a click on the
// show rolls the credits over it.
class TfmSobre : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "fmSobre";

    explicit TfmSobre(QWidget *janelaPrincipal, const QString &versao);

    TAnimacaoSobre *PaintBox1() const { return m_paintBox1; }
    QFrame *PanFundoNomes() const { return m_panFundoNomes; }
    QFrame *PanNomes() const { return m_panNomes; }
    QTimer *Timer1() const { return m_timer1; }
    QTimer *Timer2() const { return m_timer2; }
    // The credit labels top to bottom, the empty one first.
    QList<QLabel *> Nomes() const { return m_nomes; }

    void PaintBox1Click();
    void Timer2Timer();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void MontaCreditos();

    TAnimacaoSobre *m_paintBox1;
    QFrame *m_panFundoNomes;
    QFrame *m_panNomes;
    QTimer *m_timer1;
    QTimer *m_timer2;
    QList<QLabel *> m_nomes;
};

// The main window's "Sobre": the box with the version text, modally.
void ExecutaSobre(QWidget *janelaPrincipal, const QString &versao);
