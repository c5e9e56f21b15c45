#include "shell/mensagens/FormMessageZelm.h"

#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/AposEvento.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/QuebrasDeLinha.h"
#include "shell/controles/RotuloQuebravel.h"
#include "shell/dialogos/UtilJanelas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int AlturaLinha = 13;
constexpr int LarguraQuebra = 300;
constexpr int LarguraIcones = 83;
constexpr int AlturaBarra = 41;
constexpr int LarguraBotao = 75;
constexpr int AlturaBotao = 25;
constexpr int MargemTexto = 10;
constexpr int LarguraMaxima = 600;
constexpr int LarguraLimitada = 590;

QList<int32_t> respostasDeTeste;
int silencios = 0;
QList<TFormMessageZelm::TMensagemRespondida> mensagensRespondidas;

// Halves go to the even neighbour.
int arredonda(double valor)
{
    return static_cast<int>(std::nearbyint(valor));
}

struct Linhas
{
    int quantidade = 0;
    int maisLarga = 0;
};

// The lines of the text broken at a fixed width, as the window sizes
// itself by them: its width by the widest line broken between words (a
// word wider than the line widens the window up to its cap), its height by
// the lines the label draws, where such a word breaks inside (a path's
// long folder name).
Linhas quebraEmLinhas(const QString &texto, const QFont &fonte)
{
    Linhas linhas;
    const QFontMetrics metricas(fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    for (const QString &paragrafo : texto.split(u'\n')) {
        QTextLayout layout(paragrafo, fonte);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(LarguraQuebra);
            const QString trecho = paragrafo.mid(linha.textStart(), linha.textLength());
            linhas.maisLarga = std::max(linhas.maisLarga, metricas.horizontalAdvance(trecho));
        }
        layout.endLayout();
    }
    linhas.quantidade = TRotuloQuebravel::Linhas(texto, fonte, LarguraQuebra);
    return linhas;
}

void pinta(QWidget *widget, QPalette::ColorRole papel, const QColor &cor)
{
    QPalette paleta = widget->palette();
    paleta.setColor(papel, cor);
    widget->setPalette(paleta);
}

QFrame *painel(const QString &nome, QWidget *pai)
{
    auto *resultado = new QFrame(pai);
    resultado->setObjectName(nome);
    resultado->setAutoFillBackground(true);
    pinta(resultado, QPalette::Window, CoresZelm::Janela);
    return resultado;
}

QFont fonteArial()
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    return fonte;
}

struct Medidas
{
    int largura = 0;
    int altura = 0;
    int larguraColunaIcone = 0;
    int esquerdaSim = 0;
    int esquerdaNao = 0;
    int esquerdaOk = 0;
};

// The label is the text column less a right margin that it keeps whatever
// the window's width becomes; the buttons are placed before the last
// widening and stay where they are.
Medidas calculaMedidas(const Linhas &linhas, bool comIcone)
{
    Medidas medidas;
    int largura = linhas.maisLarga + 90;
    largura = (largura - LarguraIcones - MargemTexto) + 30 + LarguraIcones;
    if (largura > LarguraMaxima)
        largura = LarguraLimitada;
    const int metade = arredonda(largura / 2.0);
    medidas.esquerdaSim = arredonda((metade - LarguraBotao) / 2.0);
    medidas.esquerdaNao = metade + medidas.esquerdaSim;
    medidas.esquerdaOk = arredonda((largura - LarguraBotao) / 2.0);
    medidas.larguraColunaIcone = comIcone ? LarguraIcones : 0;
    medidas.largura = (largura - medidas.larguraColunaIcone - MargemTexto) + 30 + LarguraIcones;
    medidas.altura = linhas.quantidade * AlturaLinha + 90 + AlturaBarra;
    return medidas;
}

QFrame *criaBotao(QDialog *janela, const QString &nomePainel, const QString &nomeBotao,
                  const QString &legenda, int resposta, QWidget *pai)
{
    QFrame *resultado = painel(nomePainel, pai);
    resultado->resize(LarguraBotao, AlturaBotao);
    auto *botao = new TBotaoPainel(legenda, resultado);
    botao->setObjectName(nomeBotao);
    QFont negrito = botao->font();
    negrito.setBold(true);
    botao->setFont(negrito);
    botao->setGeometry(0, 0, LarguraBotao, AlturaBotao);
    QObject::connect(botao, &QAbstractButton::clicked, janela,
                     [janela, resposta] { janela->done(resposta); });
    return resultado;
}

QLabel *criaIcone(const QString &nome, QStyle::StandardPixmap figura, QWidget *pai)
{
    auto *resultado = new QLabel(pai);
    resultado->setObjectName(nome);
    resultado->setAlignment(Qt::AlignCenter);
    resultado->setPixmap(QApplication::style()->standardIcon(figura).pixmap(32, 32));
    resultado->hide();
    return resultado;
}

// Icons are tried in this order; the buttons go by what the shown one
// leaves of the style, which is returned.
int32_t mostraIcone(int32_t estilo, QFrame *coluna)
{
    const struct
    {
        const char *nome;
        QStyle::StandardPixmap figura;
        int32_t bits;
    } icones[] = {
        {"ImageInformacao", QStyle::SP_MessageBoxInformation, EstiloMensagem::Informacao},
        {"Imageaviso", QStyle::SP_MessageBoxWarning, EstiloMensagem::Aviso},
        {"ImageDuvida", QStyle::SP_MessageBoxQuestion, EstiloMensagem::Pergunta},
        {"ImageErro", QStyle::SP_MessageBoxCritical, EstiloMensagem::Erro},
    };
    int32_t restante = estilo;
    bool mostrado = false;
    for (const auto &icone : icones) {
        QLabel *figura = criaIcone(QString::fromLatin1(icone.nome), icone.figura, coluna);
        if (!mostrado && (restante & icone.bits) == icone.bits) {
            figura->show();
            restante -= icone.bits;
            mostrado = true;
        }
    }
    coluna->setVisible(mostrado);
    return restante;
}

// The text centred in its area; a text taller than the area scrolls in it,
// so that the buttons below stay on the screen.
void criaTexto(const QString &texto, int linhas, QFrame *area)
{
    auto *rotulo = new TRotuloQuebravel;
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    pinta(rotulo, QPalette::WindowText, CoresZelm::Texto);
    rotulo->setText(texto);
    const int largura = area->width() - MargemTexto;
    const int altura = linhas * AlturaLinha;
    if (altura + 2 * MargemTexto <= area->height()) {
        rotulo->setParent(area);
        rotulo->setGeometry(arredonda((area->width() - largura) / 2.0) - 5,
                            arredonda((area->height() - altura) / 2.0), largura, altura);
        return;
    }
    auto *rolagem = new QScrollArea(area);
    rolagem->setObjectName(QStringLiteral("RolagemTexto"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(rotulo);
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotulo->setAutoFillBackground(false);
    rolagem->viewport()->setAutoFillBackground(false);
    rolagem->setGeometry(MargemTexto / 2, MargemTexto, area->width() - MargemTexto,
                         area->height() - 2 * MargemTexto);
}

void criaBotoes(QDialog *janela, const Medidas &medidas, bool simNao, QFrame *barra)
{
    auto *linhaTopo = new QFrame(barra);
    linhaTopo->setObjectName(QStringLiteral("Shape1"));
    linhaTopo->setAutoFillBackground(true);
    pinta(linhaTopo, QPalette::Window, CoresZelm::Moldura);
    linhaTopo->setGeometry(0, 0, barra->width(), 1);

    const int topo = (AlturaBarra - AlturaBotao) / 2;
    QFrame *sim = criaBotao(janela, QStringLiteral("Panel4"), QStringLiteral("SpeedButton1"),
                            QStringLiteral("&Sim"), RespostaMensagem::Sim, barra);
    QFrame *nao = criaBotao(janela, QStringLiteral("Panel5"), QStringLiteral("SpeedButton2"),
                            QStringLiteral("&Não"), RespostaMensagem::Nao, barra);
    QFrame *ok = criaBotao(janela, QStringLiteral("Panel6"), QStringLiteral("SpeedButton3"),
                           QStringLiteral("&OK"), RespostaMensagem::Ok, barra);
    sim->move(medidas.esquerdaSim, topo);
    nao->move(medidas.esquerdaNao, topo);
    ok->move(medidas.esquerdaOk, topo);
    sim->setVisible(simNao);
    nao->setVisible(simNao);
    ok->setVisible(!simNao);
}
} // namespace

TFormMessageZelm::TFormMessageZelm(const QString &texto, const QString &titulo, int32_t estilo, QWidget *dono)
    // Over the window it belongs to, else over the modal window that asks,
    // even one that stays on top (the search window). It stays on top itself:
    // a message holds the keyboard, so no window of the program (the
    // calculator) may hide it.
    : QDialog(dono != nullptr ? dono->window() : QApplication::activeModalWidget(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      m_estilo(estilo)
{
    setObjectName(QStringLiteral("FormMessageZelm"));
    setWindowTitle(titulo);
    setModal(true);
    setAutoFillBackground(true);
    pinta(this, QPalette::Window, CoresZelm::Janela);
    setFont(fonteArial());

    const QString exibido = ComQuebrasDeLinha(texto);
    const Linhas linhas = quebraEmLinhas(exibido, font());
    QFrame *colunaIcone = painel(QStringLiteral("Panel2"), this);
    const int32_t restante = mostraIcone(m_estilo, colunaIcone);
    m_simNao = (restante & EstiloMensagem::SimNao) != 0;

    // No taller than the screen it opens on, its title bar included.
    const QWidget *janelaDona = JanelaDona(parentWidget());
    const QRect area = janelaDona != nullptr ? AreaDaTela(*janelaDona) : AreaDaTela(QRect());
    Medidas medidas = calculaMedidas(linhas, !colunaIcone->isHidden());
    if (!area.isEmpty())
        medidas.altura = std::min(medidas.altura, area.height() - AlturaDaMoldura(*this));
    setFixedSize(medidas.largura, medidas.altura);
    const int alturaTexto = medidas.altura - AlturaBarra;
    colunaIcone->setGeometry(0, 0, LarguraIcones, alturaTexto);
    for (QLabel *figura : colunaIcone->findChildren<QLabel *>())
        figura->setGeometry(0, 0, LarguraIcones, alturaTexto);

    QFrame *areaTexto = painel(QStringLiteral("Panel3"), this);
    areaTexto->setGeometry(medidas.larguraColunaIcone, 0, medidas.largura - medidas.larguraColunaIcone,
                           alturaTexto);
    criaTexto(exibido, linhas.quantidade, areaTexto);

    QFrame *barra = painel(QStringLiteral("Panel1"), this);
    barra->setGeometry(0, alturaTexto, medidas.largura, AlturaBarra);
    criaBotoes(this, medidas, m_simNao, barra);
    // Placed before it shows: the window system takes the place with it.
    CentraSobre(*this, janelaDona);
}

TFormMessageZelm::TSilencio::TSilencio()
{
    ++silencios;
}

TFormMessageZelm::TSilencio::~TSilencio()
{
    --silencios;
}

namespace {
// The texts of the messages open or waiting to open.
QStringList mensagensEmCurso;

int32_t exibe(const QString &texto, const QString &titulo, int32_t estilo, QWidget *dono)
{
    const AposEvento::TMensagemAberta aberta;
    mensagensEmCurso.append(texto);
    const auto fecha = qScopeGuard([texto] { mensagensEmCurso.removeOne(texto); });
    if (!respostasDeTeste.isEmpty()) {
        mensagensRespondidas.append({texto, titulo, estilo});
        return respostasDeTeste.takeFirst();
    }
    const QPointer<QWidget> anterior = QApplication::activeWindow();
    int32_t resposta = 0;
    {
        TFormMessageZelm janela(texto, titulo, estilo, dono);
        resposta = janela.exec();
    }
    // The window below is active again as the message closes, not when the
    // platform gets round to it: a field that takes the focus back after
    // its message has it at once, so the checks that follow (a command's
    // gatekeeper among them) see the refusal.
    if (!anterior.isNull() && anterior->isVisible() && QApplication::activeWindow() != anterior)
        QApplication::setActiveWindow(anterior);
    return resposta;
}
} // namespace

int32_t TFormMessageZelm::Mostra(const QString &texto, const QString &titulo, int32_t estilo, QWidget *dono)
{
    if (silencios > 0)
        return RespostaJanelaFechada(estilo);
    // Asked for inside a focus change, a menu's or a shortcut's handling, it
    // shows once that has returned, its loop never running under them; asked
    // for while another message waits or is open, it shows after that one,
    // never over it. The caller reads OK.
    const bool pergunta = (estilo & EstiloMensagem::SimNao) != 0;
    if (!pergunta &&
        (AposEvento::EmCurso() || AposEvento::MensagemPendente() || AposEvento::MensagemAberta())) {
        // The same message open or waiting is already the answer: one
        // refusal asked again from under it shows once.
        if (mensagensEmCurso.contains(texto))
            return RespostaMensagem::Ok;
        mensagensEmCurso.append(texto);
        AposEvento::ExecutaMensagem([texto, titulo, estilo, vigia = QPointer<QWidget>(dono)] {
            mensagensEmCurso.removeOne(texto);
            exibe(texto, titulo, estilo, vigia.data());
        });
        return RespostaMensagem::Ok;
    }
    // A question is answered before its caller goes on: the messages that
    // wait are shown first.
    if (pergunta)
        AposEvento::AntecipaEspera();
    return exibe(texto, titulo, estilo, dono);
}

void TFormMessageZelm::reject()
{
    done(RespostaJanelaFechada(m_estilo));
}

// The window reads the keys before any control: Enter and Space press the
// first button shown, Esc answers as the close box does.
void TFormMessageZelm::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        done(m_simNao ? RespostaMensagem::Sim : RespostaMensagem::Ok);
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFormMessageZelm::RespondeProximas(const QList<int32_t> &respostas)
{
    respostasDeTeste.append(respostas);
}

const QList<TFormMessageZelm::TMensagemRespondida> &TFormMessageZelm::MensagensRespondidas()
{
    return mensagensRespondidas;
}

qsizetype TFormMessageZelm::RespostasPendentes()
{
    return respostasDeTeste.size();
}

void TFormMessageZelm::LimpaRespostas()
{
    respostasDeTeste.clear();
    mensagensRespondidas.clear();
}
