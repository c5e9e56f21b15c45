#include "passeio/Passeio.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {
// The same message more often than this in one chain is a loop.
constexpr int RepeticoesAceitas = 3;
// Of the actions that may close a window, one in this many is a signal.
constexpr int ChanceSinal = 100;
// Steps in a row with no window to act in, inside a loop that does not end.
constexpr int OciososAceitos = 2000;
// Steps the end of the walk may take to close every window.
constexpr int PassosFechoAceitos = 400;
// Between two attempts to close one window, as a user waits to see it go.
constexpr int IntervaloFechoMs = 300;
// How long a window may refuse every way out before that is a fault.
constexpr int PacienciaFechoMs = 10000;
// Rounds of the event loop between two actions.
constexpr int RodadasAssentamento = 3;
// How long a focus astray may last before it is a fault.
constexpr int EsperaFocoMs = 300;
// A modal window that ignores its close box this often, with no message
// to say why, cannot be left.
constexpr int RecusasSilenciosasAceitas = 3;
// Tries of the program's own exit at the walk's end, each refusal answered.
constexpr int TentativasSaida = 5;

qint64 agora()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool ehImpressao(const QWidget *janela)
{
    // Never printed nor written to a file the user names: the print dialogs
    // are only closed.
    return qobject_cast<const QAbstractPrintDialog *>(janela) != nullptr ||
           janela->inherits("QPageSetupDialog");
}

QString semAtalho(QString texto)
{
    return texto.remove(QLatin1Char('&'));
}

QList<QAbstractButton *> botoesVisiveis(QWidget *janela)
{
    QList<QAbstractButton *> botoes;
    for (QAbstractButton *botao : janela->findChildren<QAbstractButton *>())
        if (botao->isVisible() && botao->isEnabled() && botao->window() == janela)
            botoes << botao;
    return botoes;
}

int pesoWidget(const QWidget *widget)
{
    if (!widget->isEnabled())
        return 1;
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget) ||
        qobject_cast<const QTabBar *>(widget) || qobject_cast<const QMenuBar *>(widget) ||
        qobject_cast<const QMenu *>(widget))
        return 8;
    if (const auto *vista = qobject_cast<const QAbstractItemView *>(widget->parentWidget());
        vista != nullptr && vista->viewport() == widget)
        return 8;
    return 1;
}
} // namespace

TPasseio::TPasseio(TConfiguracaoPasseio configuracao, TProgramaPasseio programa)
    : m_configuracao(std::move(configuracao)), m_programa(std::move(programa)),
      m_gerador(m_configuracao.semente), m_registro(m_configuracao.registro)
{
    if (!m_configuracao.registro.isEmpty())
        m_registro.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    m_ultimoPasso = agora();
    m_vigia = std::thread([this] { vigia(); });
}

TPasseio::~TPasseio()
{
    m_vigiando = false;
    m_vigia.join();
}

void TPasseio::Falha(const QString &tipo, const QString &descricao, const QString &assinatura)
{
    // One line each: a line break of a message's text would cut them.
    const auto linha = [](QString texto) { return texto.replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    if (!assinatura.isEmpty())
        std::fprintf(stderr, "PASSEIO-ASSINATURA %s\n", qPrintable(linha(assinatura)));
    std::fprintf(stderr, "PASSEIO-FALHA %s: %s\n", qPrintable(tipo), qPrintable(linha(descricao)));
    std::fflush(stderr);
    _exit(CodigoFalha);
}

QString TPasseio::TextoMensagem(const QWidget *janela)
{
    if (const auto *caixa = qobject_cast<const QMessageBox *>(janela))
        return caixa->text();
    const auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("Label1"));
    return rotulo != nullptr ? rotulo->text() : QString();
}

QString TPasseio::SemNumeros(QString texto)
{
    static const QRegularExpression numeros(QStringLiteral("\\d+"));
    return texto.replace(numeros, QStringLiteral("N")).simplified();
}

bool TPasseio::EhMensagem(const QWidget *janela)
{
    return janela != nullptr && (janela->objectName() == QLatin1String("FormMessageZelm") ||
                                 qobject_cast<const QMessageBox *>(janela) != nullptr);
}

void TPasseio::vigia()
{
    while (m_vigiando) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (agora() - m_ultimoPasso > qint64(m_configuracao.espera) * 1000) {
            const std::lock_guard trava(m_trava);
            std::fprintf(stderr, "PASSEIO-FALHA travamento: nada mais respondeu por %d s depois de \"%s\"\n",
                         m_configuracao.espera, m_ultimaAcao.c_str());
            std::fflush(stderr);
            _exit(CodigoFalha);
        }
    }
}

void TPasseio::Executa()
{
    QEventLoop laco;
    m_laco = &laco;
    QTimer::singleShot(0, this, &TPasseio::passo);
    laco.exec();
    m_laco = nullptr;
}

void TPasseio::anota(const QString &linha)
{
    {
        const std::lock_guard trava(m_trava);
        m_ultimaAcao = linha.toStdString();
    }
    if (m_registro.isOpen()) {
        m_registro.write(linha.toUtf8() + '\n');
        m_registro.flush();
    }
}

int TPasseio::sorteia(int limite)
{
    return std::uniform_int_distribution<int>(0, limite - 1)(m_gerador);
}

void TPasseio::passo()
{
    const qint64 instante = agora();
    m_ultimoPasso = instante;
    if (m_fim)
        return;
    // Set before the action: if it opens a window, the next step runs in
    // that window's loop.
    QTimer::singleShot(0, this, &TPasseio::passo);
    if (m_inicioAcao >= 0) {
        const qint64 duracao = instante - m_inicioAcao;
        m_inicioAcao = -1;
        if (duracao > qint64(m_configuracao.passoMaximo) * 1000)
            Falha(QStringLiteral("passo-lento"),
                  QStringLiteral("%1 ms até o passo seguinte a \"%2\"").arg(duracao).arg(m_acaoEmCurso),
                  QStringLiteral("um passo além de %1 s").arg(m_configuracao.passoMaximo));
    }
    // What the action set going (zero timers, posted events, a message the
    // program opens from them) is done before the next, as a user's next
    // key comes after the screen has settled: a seed then walks the same
    // alone or beside others.
    if (m_assentando < RodadasAssentamento) {
        ++m_assentando;
        return;
    }
    m_assentando = 0;
    ++m_profundidade;
    observaMensagem();
    if (!verificaInvariantes()) {
        --m_profundidade;
        return;
    }
    if (m_fechando)
        fecha();
    else
        caminha();
    --m_profundidade;
}

void TPasseio::observaMensagem()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!EhMensagem(modal) || modal == m_mensagemVista)
        return;
    m_mensagemVista = modal;
    ++m_mensagensVistas;
    if (m_foraDasMensagens)
        m_cadeia.clear();
    m_foraDasMensagens = false;
    const QString texto = TextoMensagem(modal);
    const QString chave = SemNumeros(texto);
    m_cadeia << chave;
    if (m_cadeia.count(chave) > RepeticoesAceitas)
        Falha(QStringLiteral("mensagem-repetida"),
              QStringLiteral("\"%1\" %2 vezes seguidas, cada uma ao fechar a anterior: %3")
                  .arg(texto)
                  .arg(m_cadeia.count(chave))
                  .arg(m_cadeia.join(QStringLiteral(" | "))),
              chave);
}

bool TPasseio::verificaInvariantes()
{
    QStringList mensagens;
    for (QWidget *janela : JanelasVisiveis()) {
        m_janelasVistas.insert(janela->objectName());
        if (EhMensagem(janela))
            mensagens << SemNumeros(TextoMensagem(janela));
    }
    if (mensagens.size() > 1) {
        QStringList ordenadas = mensagens;
        ordenadas.sort();
        Falha(QStringLiteral("mensagens-simultaneas"),
              QStringLiteral("%1 mensagens abertas de uma vez: %2")
                  .arg(mensagens.size())
                  .arg(mensagens.join(QStringLiteral(" | "))),
              ordenadas.join(QStringLiteral(" + ")));
    }
    // Once the screen has settled, the keys go where the user sees the
    // focus: never to a field that is not shown or that takes no input.
    // (A window that has gone takes the focus with it from the screen.) A
    // focus seen astray is given a moment, as a user sees the screen, before
    // it is a fault.
    QWidget *foco = QApplication::focusWidget();
    if (foco != nullptr && QApplication::activePopupWidget() == nullptr && foco->window()->isVisible() &&
        (!foco->isVisible() || !foco->isEnabled())) {
        if (m_focoSuspeito != foco) {
            m_focoSuspeito = foco;
            m_focoSuspeitoDesde.start();
        }
        if (m_focoSuspeitoDesde.elapsed() < EsperaFocoMs)
            return false;
        const QString onde = NomeJanela(foco->window()) + QLatin1Char(' ') + CaminhoWidget(foco);
        const QString estado = !foco->isVisible() ? QStringLiteral("oculto") : QStringLiteral("desabilitado");
        Falha(QStringLiteral("foco-perdido"),
              QStringLiteral("o foco ficou num campo %1: %2").arg(estado, onde),
              QStringLiteral("%1 %2 %3").arg(estado, foco->window()->objectName(), foco->objectName()));
    }
    m_focoSuspeito = nullptr;
    // A modal window closed by its close box that is still there, with no
    // message to say why.
    if (m_modalFechada != nullptr) {
        QWidget *janela = m_modalFechada;
        m_modalFechada = nullptr;
        // A window busy with its work (a preview making its pages) may
        // refuse for a while, as at the walk's end.
        if (janela->isVisible() && janela == QApplication::activeModalWidget() &&
            m_mensagensVistas == m_mensagensAoFechar) {
            QElapsedTimer &desde = m_primeiraRecusa[janela];
            if (!desde.isValid())
                desde.start();
            if (++m_recusasSilenciosas[janela] >= RecusasSilenciosasAceitas &&
                desde.elapsed() >= PacienciaFechoMs)
                Falha(
                    QStringLiteral("modal-nao-fecha"),
                    QStringLiteral("%1 \"%2\" recusou a caixa de fechar %3 vezes em %4 ms sem dizer por quê")
                        .arg(NomeJanela(janela), janela->windowTitle())
                        .arg(m_recusasSilenciosas[janela])
                        .arg(desde.elapsed()),
                    janela->objectName());
        }
    }
    return true;
}

QWidget *TPasseio::alvo() const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *ativa = QApplication::activeWindow();
    if (ativa != nullptr && ativa->isVisible())
        return ativa;
    QWidget *principal = m_programa.principal();
    if (principal != nullptr && principal->isVisible())
        return principal;
    const QList<QWidget *> janelas = JanelasVisiveis();
    return janelas.isEmpty() ? nullptr : janelas.first();
}

bool TPasseio::executa(const TAcaoPasseio &acao)
{
    QWidget *janela = JanelaDoNome(acao.janela);
    if (janela == nullptr)
        return false;
    // While a menu or a modal window holds the input, a user reaches no
    // other window: a replayed action meant for another is left out.
    QWidget *retem = QApplication::activePopupWidget();
    if (retem == nullptr)
        retem = QApplication::activeModalWidget();
    if (retem != nullptr && retem != janela)
        return false;
    if (acao.NoWidget()) {
        QWidget *widget = WidgetDoCaminho(janela, acao.caminho);
        if (widget == nullptr || !widget->isVisible())
            return false;
    }
    // An action outside the messages is the user's own new try: a message
    // it brings is an answer to it, not the last one coming back.
    if (!EhMensagem(janela))
        m_foraDasMensagens = true;
    if (acao.tipo == TAcaoPasseio::TTipo::Fecha && !EhMensagem(janela) &&
        janela == QApplication::activeModalWidget()) {
        m_modalFechada = janela;
        m_mensagensAoFechar = m_mensagensVistas;
    }
    m_ociosos = 0;
    if (!m_fechando)
        ++m_executadas;
    anota(acao.Descreve());
    m_acaoEmCurso = acao.Descreve();
    m_inicioAcao = agora();
    return ExecutaAcao(acao);
}

void TPasseio::caminha()
{
    const int limite = m_configuracao.roteiro ? int(m_configuracao.roteiro->size()) : m_configuracao.acoes;
    if ((m_configuracao.roteiro ? m_indice : m_feitas) >= limite) {
        m_fechando = true;
        return;
    }
    QWidget *principal = m_programa.principal();
    const bool semModal =
        QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr;
    // The user left the program: it is started again, from the top loop
    // only, so that no window is deleted under a loop of its own.
    if ((principal == nullptr || !principal->isVisible()) && semModal) {
        if (m_profundidade == 1) {
            anota(QStringLiteral("# o programa começa"));
            m_programa.encerra();
            m_programa.inicia();
        } else if (++m_ociosos > OciososAceitos) {
            Falha(QStringLiteral("laco-sem-janela"),
                  QStringLiteral("um laço de eventos segue aberto sem janela em que agir"));
        }
        return;
    }
    QWidget *janela = alvo();
    if (janela == nullptr) {
        if (++m_ociosos > OciososAceitos)
            Falha(QStringLiteral("laco-sem-janela"),
                  QStringLiteral("um laço de eventos segue aberto sem janela em que agir"));
        return;
    }
    if (m_configuracao.roteiro) {
        const TAcaoPasseio &acao = (*m_configuracao.roteiro)[m_indice++];
        if (!executa(acao) && m_configuracao.estrito)
            Falha(QStringLiteral("acao-nao-executada"),
                  QStringLiteral("a ação %1 de %2 não pôde ser executada (a janela ou o campo não está lá, "
                                 "ou outra janela retém a entrada): %3")
                      .arg(m_indice)
                      .arg(limite)
                      .arg(acao.Descreve()),
                  QStringLiteral("acao-nao-executada"));
        return;
    }
    const TAcaoPasseio acao = sorteiaAcao(janela);
    ++m_feitas;
    executa(acao);
}

QKeyCombination TPasseio::sorteiaTecla()
{
    static const Qt::Key setas[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    static const Qt::Key acentuadas[] = {Qt::Key_Aacute,      Qt::Key_Eacute,   Qt::Key_Iacute,
                                         Qt::Key_Oacute,      Qt::Key_Uacute,   Qt::Key_Atilde,
                                         Qt::Key_Otilde,      Qt::Key_Ccedilla, Qt::Key_Acircumflex,
                                         Qt::Key_Ecircumflex, Qt::Key_Agrave};
    static const Qt::Key navegacao[] = {Qt::Key_Home,   Qt::Key_End,       Qt::Key_PageUp,   Qt::Key_PageDown,
                                        Qt::Key_Insert, Qt::Key_Backspace, Qt::Key_Backspace};
    static const Qt::Key sinais[] = {Qt::Key_Period, Qt::Key_Minus, Qt::Key_Plus};
    const auto letra = [this] { return Qt::Key(Qt::Key_A + sorteia(26)); };
    const int faixa = sorteia(100);
    if (faixa < 15)
        return letra();
    if (faixa < 18)
        return QKeyCombination(Qt::ShiftModifier, letra());
    if (faixa < 20)
        return QKeyCombination(sorteia(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier,
                               acentuadas[sorteia(int(std::size(acentuadas)))]);
    if (faixa < 34)
        return Qt::Key(Qt::Key_0 + sorteia(10));
    if (faixa < 37)
        return Qt::Key_Comma;
    if (faixa < 39)
        return Qt::Key_Slash;
    if (faixa < 42)
        return sinais[sorteia(int(std::size(sinais)))];
    if (faixa < 50)
        return Qt::Key_Tab;
    if (faixa < 53)
        return QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab);
    if (faixa < 59)
        return Qt::Key_Return;
    if (faixa < 62)
        return Qt::Key_Escape;
    if (faixa < 69)
        return setas[sorteia(4)];
    if (faixa < 71)
        return Qt::Key_Delete;
    if (faixa < 77)
        return navegacao[sorteia(int(std::size(navegacao)))];
    // The keypad: its digits and signs, and Alt with its + and −, the
    // program's keys to the next and the previous record.
    if (faixa < 79) {
        const int tecla = sorteia(12);
        return QKeyCombination(Qt::KeypadModifier, tecla < 10    ? Qt::Key(Qt::Key_0 + tecla)
                                                   : tecla == 10 ? Qt::Key_Plus
                                                                 : Qt::Key_Minus);
    }
    if (faixa < 81)
        return QKeyCombination(Qt::AltModifier | Qt::KeypadModifier,
                               sorteia(2) == 0 ? Qt::Key_Plus : Qt::Key_Minus);
    if (faixa < 84)
        return Qt::Key(Qt::Key_F1 + sorteia(12));
    if (faixa < 88)
        return QKeyCombination(Qt::AltModifier, letra());
    if (faixa < 94)
        return QKeyCombination(Qt::ControlModifier, letra());
    if (faixa < 97)
        return QKeyCombination(Qt::AltModifier, Qt::Key_Down);
    return Qt::Key_Space;
}

bool TPasseio::sorteiaClique(QWidget *janela, TAcaoPasseio &acao)
{
    QList<QWidget *> candidatos{janela};
    for (QWidget *filho : janela->findChildren<QWidget *>())
        if (filho->window() == janela && filho->isVisible() && filho->width() > 1 && filho->height() > 1)
            candidatos << filho;
    int total = 0;
    for (const QWidget *candidato : candidatos)
        total += pesoWidget(candidato);
    int escolha = sorteia(total);
    QWidget *widget = candidatos.first();
    for (QWidget *candidato : candidatos) {
        escolha -= pesoWidget(candidato);
        if (escolha < 0) {
            widget = candidato;
            break;
        }
    }
    QPoint ponto(1 + sorteia(std::max(1, widget->width() - 2)),
                 1 + sorteia(std::max(1, widget->height() - 2)));
    const auto porAcoes = [this, &ponto](const QList<QAction *> &acoes, const auto &geometria) {
        QList<QAction *> visiveis;
        for (QAction *item : acoes)
            if (item->isVisible() && !item->isSeparator() && geometria(item).isValid())
                visiveis << item;
        if (!visiveis.isEmpty())
            ponto = geometria(visiveis[sorteia(int(visiveis.size()))]).center();
    };
    if (auto *menu = qobject_cast<QMenu *>(widget))
        porAcoes(menu->actions(), [menu](QAction *item) { return menu->actionGeometry(item); });
    else if (auto *barra = qobject_cast<QMenuBar *>(widget))
        porAcoes(barra->actions(), [barra](QAction *item) { return barra->actionGeometry(item); });
    else if (auto *abas = qobject_cast<QTabBar *>(widget); abas != nullptr && abas->count() > 0)
        ponto = abas->tabRect(sorteia(abas->count())).center();
    else if (auto *vista = qobject_cast<QAbstractItemView *>(widget->parentWidget());
             vista != nullptr && vista->viewport() == widget) {
        const QModelIndex indice = vista->indexAt(ponto);
        if (indice.isValid())
            ponto = vista->visualRect(indice).center();
    }
    acao.janela = NomeJanela(janela);
    acao.caminho = CaminhoWidget(widget);
    acao.ponto = ponto;
    return true;
}

TAcaoPasseio TPasseio::sorteiaAcao(QWidget *janela)
{
    TAcaoPasseio acao;
    if (ehImpressao(janela)) {
        acao.janela = NomeJanela(janela);
        acao.tecla = Qt::Key_Escape;
        return acao;
    }
    const int faixa = sorteia(100);
    const bool modal =
        janela == QApplication::activePopupWidget() || janela == QApplication::activeModalWidget();
    if (faixa < 38) {
        // The mouse may go to any window the user sees, unless a modal one
        // holds the input.
        QWidget *clicada = janela;
        if (!modal && sorteia(5) == 0) {
            const QList<QWidget *> janelas = JanelasVisiveis();
            clicada = janelas[sorteia(int(janelas.size()))];
        }
        const int tipo = sorteia(40);
        acao.tipo = tipo < 24   ? TAcaoPasseio::TTipo::Clique
                    : tipo < 28 ? TAcaoPasseio::TTipo::Duplo
                    : tipo < 31 ? TAcaoPasseio::TTipo::Direito
                    : tipo < 34 ? TAcaoPasseio::TTipo::Paira
                    : tipo < 37 ? TAcaoPasseio::TTipo::Roda
                                : TAcaoPasseio::TTipo::Arrasta;
        sorteiaClique(clicada, acao);
        if (acao.tipo == TAcaoPasseio::TTipo::Roda)
            acao.roda = (sorteia(2) == 0 ? -120 : 120) * (1 + sorteia(3));
        if (acao.tipo == TAcaoPasseio::TTipo::Arrasta)
            acao.ate = acao.ponto + QPoint(sorteia(201) - 100, sorteia(81) - 40);
        return acao;
    }
    // Now and then a termination signal (a logout, `kill`), which ends the
    // walk as it ends the program.
    if (faixa == 40 && sorteia(ChanceSinal) == 0) {
        acao.tipo = TAcaoPasseio::TTipo::Sinal;
        acao.janela = NomeJanela(janela);
        return acao;
    }
    // The close box: seldom on the main window, as each close asks to leave
    // the program.
    if (faixa < 41 && (janela != m_programa.principal() || sorteia(8) == 0)) {
        acao.tipo = TAcaoPasseio::TTipo::Fecha;
        acao.janela = NomeJanela(janela);
        return acao;
    }
    acao.janela = NomeJanela(janela);
    acao.tecla = sorteiaTecla();
    return acao;
}

void TPasseio::fecha()
{
    QWidget *janela = QApplication::activePopupWidget();
    if (janela == nullptr)
        janela = QApplication::activeModalWidget();
    if (janela != nullptr) {
        TFechamento &estado = m_fechamentos[janela];
        if (estado.janela != janela)
            estado = TFechamento{janela, {}, {}, 0, 0, {}};
        if (!estado.primeira.isValid())
            estado.primeira.start();
        if (estado.desde.isValid() && estado.desde.elapsed() < IntervaloFechoMs)
            return;
        estado.desde.start();
        if (++m_passosFecho > PassosFechoAceitos)
            Falha(QStringLiteral("janelas-nao-fecham"),
                  QStringLiteral("%1 passos não fecharam as janelas; ainda aberta: %2 \"%3\"")
                      .arg(PassosFechoAceitos)
                      .arg(NomeJanela(janela), janela->windowTitle()));
        TAcaoPasseio acao;
        acao.janela = NomeJanela(janela);
        const QList<QAbstractButton *> botoes = botoesVisiveis(janela);
        // A question is answered Sim, so that what asked it goes on closing.
        QAbstractButton *sim = nullptr;
        for (QAbstractButton *botao : botoes)
            if (semAtalho(botao->text()) == QLatin1String("Sim"))
                sim = botao;
        if (EhMensagem(janela) && estado.passos == 0 && sim != nullptr) {
            acao.tipo = TAcaoPasseio::TTipo::Clique;
            acao.caminho = CaminhoWidget(sim);
            acao.ponto = sim->rect().center();
            estado.botoesTentados << acao.caminho;
        } else if (estado.escapes < 2) {
            ++estado.escapes;
            acao.tecla = Qt::Key_Escape;
        } else {
            static const QStringList preferidos{QStringLiteral("Cancelar"), QStringLiteral("Fechar"),
                                                QStringLiteral("Não"),      QStringLiteral("OK"),
                                                QStringLiteral("Ok"),       QStringLiteral("Sair"),
                                                QStringLiteral("Concluir")};
            QAbstractButton *escolhido = nullptr;
            int melhor = int(preferidos.size()) + 1;
            for (QAbstractButton *botao : botoes) {
                if (estado.botoesTentados.contains(CaminhoWidget(botao)))
                    continue;
                const qsizetype posicao = preferidos.indexOf(semAtalho(botao->text()));
                const int ordem = posicao < 0 ? int(preferidos.size()) : int(posicao);
                if (ordem < melhor) {
                    melhor = ordem;
                    escolhido = botao;
                }
            }
            // Every way tried: once more from Escape while the window may
            // still be busy, then it is a fault.
            if (escolhido == nullptr && estado.primeira.elapsed() < PacienciaFechoMs) {
                estado.escapes = 0;
                estado.botoesTentados.clear();
                return;
            }
            if (escolhido == nullptr)
                Falha(QStringLiteral("modal-nao-fecha"),
                      QStringLiteral("nem Escape nem os botões fecham %1 \"%2\"")
                          .arg(NomeJanela(janela), janela->windowTitle()));
            acao.tipo = TAcaoPasseio::TTipo::Clique;
            acao.caminho = CaminhoWidget(escolhido);
            acao.ponto = escolhido->rect().center();
            estado.botoesTentados << acao.caminho;
        }
        ++estado.passos;
        executa(acao);
        return;
    }
    // The windows that are not modal, each closed as with its close box.
    QWidget *principal = m_programa.principal();
    for (QWidget *outra : JanelasVisiveis())
        if (outra != principal && m_fechamentosJanelas[outra]++ < 3) {
            TAcaoPasseio acao;
            acao.tipo = TAcaoPasseio::TTipo::Fecha;
            acao.janela = NomeJanela(outra);
            executa(acao);
            return;
        }
    if (m_profundidade != 1) {
        if (++m_ociosos > OciososAceitos)
            Falha(QStringLiteral("laco-sem-janela"),
                  QStringLiteral("um laço de eventos segue aberto sem janela em que agir"));
        return;
    }
    if (principal != nullptr) {
        saiDoPrograma(principal);
        return;
    }
    m_fim = true;
    m_laco->quit();
}

void TPasseio::saiDoPrograma(QWidget *principal)
{
    // As a user leaves: the close box, its question answered (Sim first),
    // a field in hand stored or refused with its message; a refusal is
    // answered, and the close tried again.
    if (principal->isVisible() && m_tentativasSaida < TentativasSaida) {
        if (m_tentativasSaida++ == 0 && m_programa.antesDaSaida)
            m_programa.antesDaSaida();
        m_fechamentos.clear();
        TAcaoPasseio acao;
        acao.janela = NomeJanela(principal);
        // A refused field in hand: its typing undone, as a user would.
        if (m_tentativasSaida % 2 == 0)
            acao.tecla = Qt::Key_Escape;
        else
            acao.tipo = TAcaoPasseio::TTipo::Fecha;
        executa(acao);
        return;
    }
    m_saiu = !principal->isVisible();
    if (m_saiu) {
        anota(QStringLiteral("# o programa saiu"));
        if (m_programa.antesDaSaida && m_programa.depoisDaSaida && m_tentativasSaida > 0)
            m_programa.depoisDaSaida();
    } else {
        anota(
            QStringLiteral("# a saída foi recusada %1 vezes; o programa é encerrado").arg(m_tentativasSaida));
    }
    m_programa.encerra();
}
