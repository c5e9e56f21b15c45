/*
 * Builds and runs the modal about box: fixed panels of text, an animated picture and a credits
 * panel that starts hidden. The constructor lays everything out at pixel positions and connects
 * two timers: m_timer1 starts there and drives the picture through TAnimacaoSobre::Passo, while
 * m_timer2 waits for the credits. A click on the picture reaches PaintBox1Click, which shows or
 * hides the credits and starts or stops m_timer2, whose ticks roll them in Timer2Timer.
 * ExecutaSobre owns the window and returns once it closes.
 */
#include "shell/dialogos/FoSobre.h"

#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/FoSobreAnimacao.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
constexpr int LarguraCliente = 436;
constexpr int AlturaCliente = 262;
constexpr int LarguraTexto = 250;
constexpr QColor Teal(0, 128, 128);
constexpr QColor Marinho(0, 0, 128);
constexpr QColor NomeEx(0, 45, 82);

const QString LinhaAgencia =
    QStringLiteral("Desenvolvido pela Coordenação-Geral de Tecnologia da Informação");
const QString LinhaFabricante = QStringLiteral("Dedavivev QVT");

// The credits; a line may start with a four-character font marker.
const QStringList LinhasCreditos = {
    QStringLiteral("<F1>Zelm 2016"),
    QString(),
    QStringLiteral("<F2>SECRETARIA DA VARNELIA DO BRASIL"),
    QString(),
    QStringLiteral("<F3>Coordenação-Geral de Tecnologia da Informação"),
    QStringLiteral("Divisão de Sistemas de Declarações"),
    QString(),
    QStringLiteral("<F5>Desenvolvimento"),
    QStringLiteral("Dedavivev QVT"),
    QString(),
    QStringLiteral("<F5>Homologação"),
    QStringLiteral("Equipe de Retenções na Fonte"),
};

// Sizes are in pixels, not points, because the labels sit in fixed rectangles that do not grow
// with the font.
QFont arial(int pixels, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// A child widget paints no background of its own unless autoFillBackground is on, so without it
// fundo would not show. WindowText also colours the line of a QFrame, which is how painel gets its
// border colour.
void pinta(QWidget *widget, const QColor &fundo, const QColor &texto = CoresZelm::Titulo)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    widget->setPalette(paleta);
}

QFrame *painel(const char *nome, QWidget *pai, const QRect &area)
{
    auto *quadro = new QFrame(pai);
    quadro->setObjectName(QString::fromLatin1(nome));
    quadro->setGeometry(area);
    quadro->setFrameShape(QFrame::Box);
    pinta(quadro, CoresZelm::PainelEntrada, CoresZelm::Moldura);
    return quadro;
}

// Only the text colour is set; the label's background stays unfilled, so the panel behind it shows
// through.
QLabel *rotulo(const char *nome, const QString &texto, QWidget *pai, const QRect &area, const QFont &fonte,
               const QColor &cor, Qt::Alignment alinhamento = Qt::AlignHCenter | Qt::AlignVCenter)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QString::fromLatin1(nome));
    label->setGeometry(area);
    label->setFont(fonte);
    label->setAlignment(alinhamento);
    label->setWordWrap(true);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, cor);
    label->setPalette(paleta);
    return label;
}

// The line is a shapeless frame filled with the border colour, so the height of area is its
// thickness.
void linha(const char *nome, QWidget *pai, const QRect &area)
{
    auto *traco = new QFrame(pai);
    traco->setObjectName(QString::fromLatin1(nome));
    traco->setGeometry(area);
    pinta(traco, CoresZelm::Moldura);
}

// The font a credit line asks for by its marker.
QFont fonteCredito(const QString &marcador)
{
    if (marcador == QLatin1String("<F1>"))
        return arial(24, true);
    if (marcador == QLatin1String("<F2>"))
        return arial(16, true);
    if (marcador == QLatin1String("<F3>"))
        return arial(15, true);
    if (marcador == QLatin1String("<F5>"))
        return arial(13, true);
    // Lines without a marker pass an empty string and end here, as an unknown marker would.
    return arial(12, true);
}
} // namespace

// The order of construction matters: the picture must exist before m_timer1 is connected to it,
// and m_panNomes needs its geometry before MontaCreditos reads its width and height. Child widgets
// and timers have the dialog or one of its panels as parent, so Qt deletes them with it.
TfmSobre::TfmSobre(QWidget *janelaPrincipal, const QString &versao) : QDialog(janelaPrincipal)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Sobre a Zelm 2016"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(LarguraCliente, AlturaCliente);
    pinta(this, CoresZelm::Janela);

    QFrame *panBig = painel("PanBig", this, QRect(8, 8, LarguraTexto, 204));
    const int largura = LarguraTexto - 16;
    rotulo("Label1", QStringLiteral("MINISTÉRIO DA ORVANDA"), panBig, QRect(8, 10, largura, 18),
           arial(12, true), CoresZelm::Titulo);
    rotulo("Label2", QStringLiteral("SECRETARIA DA VARNELIA DO BRASIL"), panBig, QRect(8, 30, largura, 18),
           arial(12, true), CoresZelm::Titulo);
    rotulo("LabNomePrograma", QStringLiteral("Programa Zelm 2016"), panBig, QRect(8, 64, largura, 22),
           arial(16, true), CoresZelm::Titulo);
    rotulo("Label7", LinhaAgencia, panBig, QRect(8, 100, largura, 34), arial(11, false), CoresZelm::Titulo);
    rotulo("Label8", LinhaFabricante, panBig, QRect(8, 146, largura, 18), arial(11, false),
           CoresZelm::Titulo);
    rotulo("LabVersao", versao, panBig, QRect(8, 172, largura, 18), arial(12, false), CoresZelm::Titulo);

    // The 2 extra pixels of width hold the frame's line on both sides; the picture is moved to (1,
    // 1) so that it does not cover that line.
    auto *panAnimacao = painel("PanAnimacao", this, QRect(264, 8, TAnimacaoSobre::Largura + 2, 132));
    m_paintBox1 = new TAnimacaoSobre(panAnimacao);
    m_paintBox1->move(1, 1);
    connect(m_paintBox1, &TAnimacaoSobre::Clicado, this, &TfmSobre::PaintBox1Click);

    QFrame *panWund = painel("PanWUND200X", this, QRect(264, 144, TAnimacaoSobre::Largura + 2, 68));
    rotulo("LabNomeEx", QStringLiteral("Zelm 2016"), panWund, QRect(4, 2, 158, 20), arial(15, true), NomeEx);
    rotulo("Label15", QStringLiteral("Declaração do Imposto"), panWund, QRect(4, 22, 158, 14),
           arial(11, false), NomeEx);
    rotulo("Label13", QStringLiteral("sobre a Renda"), panWund, QRect(4, 36, 158, 14), arial(11, false),
           NomeEx);
    rotulo("Label14", QStringLiteral("Retido na Fonte"), panWund, QRect(4, 50, 158, 14), arial(11, false),
           NomeEx);

    // The credits roll over the texts, inside the same frame.
    m_panFundoNomes = painel("PanFundoNomes", this, panBig->geometry());
    // As a child of m_panFundoNomes this panel is clipped to it, so moving the panel upwards is
    // all that rolling takes.
    m_panNomes = new QFrame(m_panFundoNomes);
    m_panNomes->setObjectName(QStringLiteral("PanNomes"));
    m_panNomes->setGeometry(1, 1, LarguraTexto - 2, panBig->height() - 2);
    pinta(m_panNomes, CoresZelm::PainelEntrada);
    // Created after m_panNomes and therefore stacked above it: it keeps the top edge visible when
    // the credits move up across it.
    linha("Shape2", m_panFundoNomes, QRect(0, 0, LarguraTexto, 1));
    m_panFundoNomes->hide();
    MontaCreditos();

    linha("Shape1", this, QRect(8, 220, LarguraCliente - 16, 1));
    auto *bitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1->setGeometry(LarguraCliente - 96, 228, 88, 26);
    connect(bitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(30);
    connect(m_timer1, &QTimer::timeout, m_paintBox1, &TAnimacaoSobre::Passo);
    m_timer1->start();
    // Not started here; PaintBox1Click starts it when the credits appear.
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(35);
    connect(m_timer2, &QTimer::timeout, this, &TfmSobre::Timer2Timer);
}

// Stacks one label per credit line in m_panNomes, with topo as the running y position. The first
// label is blank and as tall as the visible panel, 202 pixels, so the credits start just below the
// view and roll in from the bottom.
void TfmSobre::MontaCreditos()
{
    QStringList linhas = LinhasCreditos;
    linhas[0] = QStringLiteral("<F1>Programa Zelm 2016");
    auto *vazio = new QLabel(m_panNomes);
    vazio->setGeometry(0, 0, m_panNomes->width(), m_panNomes->height());
    m_nomes.append(vazio);
    int topo = vazio->height();
    for (const QString &texto : std::as_const(linhas)) {
        // Any line starting with '<' loses its first four characters, so "<F2>ABC" shows "ABC";
        // unmarked text must not start with that character.
        const bool marcado = texto.startsWith(u'<');
        const QFont fonte = fonteCredito(marcado ? texto.left(4) : QString());
        auto *label = new QLabel(marcado ? texto.mid(4) : texto, m_panNomes);
        label->setFont(fonte);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A line wider than the panel goes on over more lines, never cut.
        label->setWordWrap(true);
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::WindowText, texto.startsWith(QLatin1String("<F1>")) ? Teal : Marinho);
        label->setPalette(paleta);
        // The zero-height rectangle lets the word wrap grow downwards as far as the text needs. An
        // empty line measures nothing, so the font's own height is the minimum and keeps blank
        // lines as gaps.
        const QFontMetrics medida(fonte);
        const int altura =
            std::max(medida.height(),
                     medida.boundingRect(QRect(0, 0, m_panNomes->width(), 0), Qt::TextWordWrap, label->text())
                         .height()) +
            2;
        label->setGeometry(0, topo, m_panNomes->width(), altura);
        topo += altura;
        m_nomes.append(label);
    }
    // The panel takes the height of the whole stack, which Timer2Timer uses to tell when the last
    // line has gone.
    m_panNomes->resize(m_panNomes->width(), topo);
}

// Toggles the credits. isVisible is also false while the dialog itself is hidden, so this works as
// a toggle only once the window is on screen. Hiding puts the panel back at y = 1, so the next
// click starts the credits from the beginning.
void TfmSobre::PaintBox1Click()
{
    m_panFundoNomes->setVisible(!m_panFundoNomes->isVisible());
    if (m_panFundoNomes->isVisible()) {
        m_panFundoNomes->raise();
        m_timer2->start();
        return;
    }
    m_timer2->stop();
    m_panNomes->move(m_panNomes->x(), 1);
}

// Moves the credits up one pixel per tick, about 28 pixels a second at 35 ms. With a panel 500
// pixels high, y runs down from 1, and on reaching -516, below -500 - 15, it returns to 1; the 15
// pixels add a short empty gap.
void TfmSobre::Timer2Timer()
{
    m_panNomes->move(m_panNomes->x(), m_panNomes->y() - 1);
    if (m_panNomes->y() < -m_panNomes->height() - 15)
        m_panNomes->move(m_panNomes->x(), 1);
}

// Escape would make QDialog reject; here it accepts like the other closing keys, so they share one
// result.
void TfmSobre::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        evento->accept();
        accept();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

// Centres the client area on the main window: for a frame of 800 by 600 at the origin, (399, 299)
// - (217, 130) gives (182, 169). The move comes before the base handler, which positions a dialog
// that has not been moved yet.
void TfmSobre::showEvent(QShowEvent *evento)
{
    if (QWidget *principal = parentWidget())
        move(principal->frameGeometry().center() - rect().center());
    QDialog::showEvent(evento);
}

void ExecutaSobre(QWidget *janelaPrincipal, const QString &versao)
{
    auto janela = std::make_unique<TfmSobre>(janelaPrincipal, versao);
    // Must come before exec, which blocks until the window closes.
    TRoteiroJanela<TfmSobre>::Agenda(janela.get());
    janela->exec();
}
