#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

// The year's notes on five subjects as title bars; a click unfolds the
// subject's text under its bar. The tick "Não exibir tela novamente" is the
// setting that keeps the window from opening at start.
class TFoNovidade : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoNovidade";

    explicit TFoNovidade(QWidget *janelaPrincipal);

    QCheckBox *ChkNaoMostrar() const { return m_chkNaoMostrar; }
    QPlainTextEdit *Mmo2() const { return m_mmo2; }
    // The lines the unfolded text holds.
    QStringList LinhasMemo() const;
    // The five title bars, top to bottom.
    QList<QLabel *> Titulos() const { return m_titulos; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void chkNaoMostrarClick();
    void Desdobra(int assunto);

    QCheckBox *m_chkNaoMostrar = nullptr;
    QPlainTextEdit *m_mmo2 = nullptr;
    QList<QLabel *> m_titulos;
};

// Shows the window modally with the tick read from the settings; does
// nothing while it exists.
void ExecutaNovidade(QWidget *janelaPrincipal);
