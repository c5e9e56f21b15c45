#pragma once

#include "shell/calculo/NumeroCalculadora.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class QDrag;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TCLEDLabel;
class TDragMonetario;
class TZelmButton;

// The calculator's registers belong to the program run, not to the window:
// closing and reopening the calculator shows them as they were.
struct TRegistrosCalculadora
{
    TNumeroCalculadora ValorVisor;
    TNumeroCalculadora Acumulador;
    QString OperacaoPendente;
    QString TextoDigitado;
    TNumeroCalculadora Memoria;
    bool NovaEntrada = false;
    bool PrefixoMemoria = false;
    bool CalculadoraAberta = false;
};

const TRegistrosCalculadora &RegistrosCalculadora();
// Clears the registers, as at program start; used by tests.
void ReiniciaRegistrosCalculadora();

// The desk calculator: stays above the other windows without blocking them,
// logs every step on a paper tape and carries the displayed value into an
// amount field by drag and drop.
class TFoCalcula : public QWidget
{
    Q_OBJECT

public:
    explicit TFoCalcula(QWidget *janelaPrincipal);

    void AtualizaVisor(bool digitando);
    bool Calcula();
    void CopiaValor();
    void ColaValor();

    const TCLEDLabel *Led() const { return m_llDisplay; }
    QStringList Fita() const;
    // The amount a drag from the display carries; null when the typed text is
    // empty, negative or above the largest amount.
    std::unique_ptr<TDragMonetario> CriaArrasto() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void CriaTeclado();
    TZelmButton *CriaBotao(const QString &nome, const QString &caption, int x, int y, const QColor &cor);
    void FormShow();
    void EscreveLinha(const QString &linha);
    void EscreveVisor(const QString &marcador);
    void EscondeMarcas();
    void TrataCaractere(QChar caractere);
    bool TrataTeclaBaixada(const QKeyEvent *evento);
    bool TrataMouseVisor(QObject *objeto, QEvent *evento);
    void IniciaArrasto();

    void NumeroClick(int digito);
    void VirgulaClick();
    void OperacaoClick(QChar operacao);
    void ResultadoClick();
    void LimpaTudoClick();
    void LimpaClick();
    void TrocaSinalClick();
    void LimpaMemoriaClick();
    void RecuperaMemoriaClick();
    void OperacaoMemoriaClick(QChar sinal);

    QPlainTextEdit *m_meFita = nullptr;
    QWidget *m_paDisplay = nullptr;
    TCLEDLabel *m_llDisplay = nullptr;
    QLabel *m_lbMemoria = nullptr;
    QLabel *m_lbSom = nullptr;
    QLabel *m_lbSub = nullptr;
    QLabel *m_lbMult = nullptr;
    QLabel *m_lbDiv = nullptr;
    QRadioButton *m_rbFixa2 = nullptr;
    QRadioButton *m_rbFixa4 = nullptr;
    QRadioButton *m_rbLivre = nullptr;
    QPoint m_inicioArrasto;
    bool m_arrastoArmado = false;
    bool m_arrastando = false;
    bool m_fechadaNoArrasto = false;
};

// How the calculator's drag runs: by default the platform's own loop; a
// test, under a platform that runs none, gives a loop of its own and how it
// is cancelled. Empty functions restore the platform's.
struct TLacoArrasto
{
    std::function<Qt::DropAction(QDrag &)> Executa;
    std::function<void()> Cancela;
};
void DefineLacoArrasto(const TLacoArrasto &laco);

// Opens the calculator over the main window; does nothing while it is open.
void ExecutaCalcula(QWidget *janelaPrincipal);
// The open calculator, or null.
TFoCalcula *CalculadoraAtual();
