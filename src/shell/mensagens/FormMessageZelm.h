#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <cstdint>

// The program's own message window: text, title and a style built like the
// platform's message-box style (one icon of EstiloMensagem, plus SimNao for
// the Sim/Não pair) in, the button pressed out.
class TFormMessageZelm : public QDialog
{
    Q_OBJECT

public:
    // It opens centred over the window it belongs to: `dono`'s, else the
    // modal window asking, the active window or the main window; a text
    // taller than the screen scrolls, the buttons staying on it.
    TFormMessageZelm(const QString &texto, const QString &titulo, int32_t estilo, QWidget *dono = nullptr);

    // Shows the window modally: 1 after OK, 6 after Sim, 7 after Não. The
    // close box and Esc answer Não to a Sim/Não question and OK otherwise.
    static int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo,
                          QWidget *dono = nullptr);

    // While one lives no message shows, and each answers as a window closed
    // without a button: for an ending that nobody is there to answer.
    class TSilencio
    {
    public:
        TSilencio();
        ~TSilencio();
        TSilencio(const TSilencio &) = delete;
        TSilencio &operator=(const TSilencio &) = delete;
    };

    // Test hook: the next calls of Mostra take these answers in turn and
    // show nothing; each call so answered is kept for the test to read.
    struct TMensagemRespondida
    {
        QString texto;
        QString titulo;
        int32_t estilo;
    };
    static void RespondeProximas(const QList<int32_t> &respostas);
    static const QList<TMensagemRespondida> &MensagensRespondidas();
    static qsizetype RespostasPendentes();
    static void LimpaRespostas();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    int32_t m_estilo;
    bool m_simNao = false;
};
