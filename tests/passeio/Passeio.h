#pragma once

#include "passeio/AcaoPasseio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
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
    // Seconds one action may take before the next step (a user waits that
    // long for a key or a click to be answered).
    int passoMaximo = 10;
    // A replayed action that cannot run is a fault, not left out.
    bool estrito = false;
};

// The program as the walk sees it: the main window, started again (with its
// start dialog) when the user left it, and ended at the walk's end.
struct TProgramaPasseio
{
    std::function<QWidget *()> principal;
    std::function<void()> inicia;
    std::function<void()> encerra;
    // Around the program's own exit at the walk's end (the close box and
    // its questions answered): before the first try, and once the main
    // window has gone, before it is deleted.
    std::function<void()> antesDaSaida;
    std::function<void()> depoisDaSaida;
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

    // Ends the walk with a fault; `assinatura` tells it from others (by
    // default the description, its numbers aside).
    [[noreturn]] static void Falha(const QString &tipo, const QString &descricao,
                                   const QString &assinatura = {});
    static bool EhMensagem(const QWidget *janela);
    // A message's text, and a text with its numbers as "N", so that a
    // message that changes only in a number is the same message.
    static QString TextoMensagem(const QWidget *janela);
    static QString SemNumeros(QString texto);

    // The actions that ran, of the seed's or of the replayed list.
    int Executadas() const { return m_executadas; }
    // The object names of every window the walk met.
    const QSet<QString> &JanelasVistas() const { return m_janelasVistas; }
    // Whether the program left through its own exit at the end.
    bool Saiu() const { return m_saiu; }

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
    // False while the screen is given a moment more before the next action.
    bool verificaInvariantes();
    void saiDoPrograma(QWidget *principal);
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
    int m_executadas = 0;
    // Steps of the event loop left between two actions, so that what the
    // program's zero timers and posted events do is done before the next.
    int m_assentando = 0;
    // When the last action began, to time it (-1: timed already).
    qint64 m_inicioAcao = -1;
    QString m_acaoEmCurso;
    // The messages shown one after another, each while the user acted only
    // in the message before it (its key, its click, or the program's own
    // timer or posted event after it): one that comes back as often, its
    // numbers aside, is a loop.
    QPointer<QWidget> m_mensagemVista;
    bool m_foraDasMensagens = false;
    QStringList m_cadeia;
    int m_mensagensVistas = 0;
    // A modal window closed with its close box, and how many times in a row
    // one refused that without a word.
    QPointer<QWidget> m_modalFechada;
    int m_mensagensAoFechar = 0;
    QHash<QWidget *, int> m_recusasSilenciosas;
    QPointer<QWidget> m_focoSuspeito;
    QElapsedTimer m_focoSuspeitoDesde;
    QHash<QWidget *, QElapsedTimer> m_primeiraRecusa;
    int m_tentativasSaida = 0;
    bool m_saiu = false;
    QSet<QString> m_janelasVistas;
    QHash<QWidget *, TFechamento> m_fechamentos;
    QHash<QWidget *, int> m_fechamentosJanelas;

    std::atomic<qint64> m_ultimoPasso{0};
    std::atomic<bool> m_vigiando{true};
    std::mutex m_trava;
    std::string m_ultimaAcao;
    std::thread m_vigia;
};
