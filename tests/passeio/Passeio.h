#pragma once

#include "passeio/AcaoPasseio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

class QEventLoop;

// What one walk does: `acoes` actions chosen from the seed, or the actions of
// `roteiro` replayed in order. Each action is written to `registro` before it
// runs, so that a crash leaves the list behind.
struct TConfiguracaoPasseio
{
    quint32 semente = 0;
    int acoes = 0;
    std::optional<QList<TAcaoPasseio>> roteiro;
    QString registro;
    // Seconds without a step after which the program counts as hung.
    int espera = 30;
};

// The program as the walk sees it: the main window, started again (with its
// start dialog) when the user left it, and ended at the walk's end.
struct TProgramaPasseio
{
    std::function<QWidget *()> principal;
    std::function<void()> inicia;
    std::function<void()> encerra;
};

// A random walk of the program's windows, the modal ones included: each step
// runs from a zero timer that the step before set, so that the step after an
// action that opens a window runs inside that window's own event loop. A fault
// found ends the process at once with FalhaPasseio's line and code.
class TPasseio : public QObject
{
public:
    static constexpr int CodigoFalha = 3;

    TPasseio(TConfiguracaoPasseio configuracao, TProgramaPasseio programa);
    ~TPasseio() override;

    // Walks, then closes every window (each modal one by Escape or its
    // buttons) and ends the program.
    void Executa();

    [[noreturn]] static void Falha(const QString &tipo, const QString &descricao);
    static bool EhMensagem(const QWidget *janela);

private:
    struct TFechamento
    {
        // Null once that window is gone, so a new one at its address
        // starts afresh.
        QPointer<QWidget> janela;
        // Since the last attempt: a window is given the time a user gives it.
        QElapsedTimer desde;
        // Since the first attempt: a window busy with its work may refuse
        // for a while.
        QElapsedTimer primeira;
        int passos = 0;
        int escapes = 0;
        QStringList botoesTentados;
    };

    void passo();
    void caminha();
    void fecha();
    void observaMensagem();
    bool executa(const TAcaoPasseio &acao);
    QWidget *alvo() const;
    TAcaoPasseio sorteiaAcao(QWidget *janela);
    QKeyCombination sorteiaTecla();
    bool sorteiaClique(QWidget *janela, TAcaoPasseio &acao);
    int sorteia(int limite);
    void anota(const QString &linha);
    void vigia();

    TConfiguracaoPasseio m_configuracao;
    TProgramaPasseio m_programa;
    std::mt19937 m_gerador;
    QFile m_registro;
    QEventLoop *m_laco = nullptr;
    bool m_fechando = false;
    bool m_fim = false;
    int m_feitas = 0;
    int m_indice = 0;
    int m_profundidade = 0;
    int m_ociosos = 0;
    int m_passosFecho = 0;
    // The messages shown one after another, each while the user acted only
    // in the message before it.
    QPointer<QWidget> m_mensagemVista;
    bool m_acaoEmMensagem = false;
    QStringList m_cadeia;
    QHash<QWidget *, TFechamento> m_fechamentos;
    QHash<QWidget *, int> m_fechamentosJanelas;

    std::atomic<qint64> m_ultimoPasso{0};
    std::atomic<bool> m_vigiando{true};
    std::mutex m_trava;
    std::string m_ultimaAcao;
    std::thread m_vigia;
};
