/*
 * Shows a banded report on screen while its pages are made, and prints the current set of pages.
 * VisualizaRelatorio opens the single window modally; a short timer then starts the generation,
 * and the page store is connected to the viewer, whose signal refreshes the navigation. The report
 * may come in sets: a registered routine makes the next one once the previous store is let go. The
 * Print button's enabled state is shared by several methods as the sign that the pages are ready,
 * so closing is refused while it is off. m_fechando stops the commands once closing has begun.
 */
#include "shell/impressao/FoPreview.h"

#include "shell/dialogos/UtilJanelas.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/impressao/VisualizadorPaginas.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The one preview open, or null. VisualizaRelatorio sets and clears it; the static functions that
// act on the window do nothing while it is null.
TFoPreview *instancia = nullptr;

// Holds the answer that stands in for the print dialog. Being a local static, it is built on first
// use.
TFoPreview::TRespostaImpressao &respostaImpressao()
{
    static TFoPreview::TRespostaImpressao resposta;
    return resposta;
}

const QColor CorJanela(223, 232, 237);
const QColor CorMoldura(185, 208, 222);
const QColor CorStatus(82, 82, 82);
const QColor CorIcone(40, 64, 92);

enum class TDesenho {
    Inteira,
    Normal,
    Largura,
    Primeira,
    Anterior,
    Proxima,
    Ultima,
    Imprimir,
    Conjunto,
    Fechar
};

// x is the left edge on the 24-pixel icon grid whichever way the triangle points: it is 9 wide and
// runs from 6 to 18 in height, with its tip at 12.
void Triangulo(QPainter &p, double x, bool paraDireita)
{
    QPainterPath caminho;
    if (paraDireita) {
        caminho.moveTo(x, 6);
        caminho.lineTo(x + 9, 12);
        caminho.lineTo(x, 18);
    } else {
        caminho.moveTo(x + 9, 6);
        caminho.lineTo(x, 12);
        caminho.lineTo(x + 9, 18);
    }
    caminho.closeSubpath();
    p.fillPath(caminho, CorIcone);
}

// Draws the icon in code on a transparent 24 by 24 pixmap, the size the toolbar uses, so nothing
// is scaled at that size.
QIcon Icone(TDesenho desenho)
{
    QPixmap imagem(24, 24);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CorIcone, 1.6));
    switch (desenho) {
    case TDesenho::Inteira:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 17));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        p.drawLine(QPointF(9, 16), QPointF(13, 16));
        break;
    case TDesenho::Normal: {
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPixelSize(11);
        fonte.setBold(true);
        p.setFont(fonte);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case TDesenho::Largura:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 5, 20, 14));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawLine(QPointF(5, 12), QPointF(8, 9));
        p.drawLine(QPointF(5, 12), QPointF(8, 15));
        p.drawLine(QPointF(19, 12), QPointF(16, 9));
        p.drawLine(QPointF(19, 12), QPointF(16, 15));
        break;
    case TDesenho::Primeira:
        p.fillRect(QRectF(5, 6, 2.5, 12), CorIcone);
        Triangulo(p, 9, false);
        break;
    case TDesenho::Anterior:
        Triangulo(p, 7, false);
        break;
    case TDesenho::Proxima:
        Triangulo(p, 8, true);
        break;
    case TDesenho::Ultima:
        // The triangle covers 6 to 15 and the bar 16.5 to 19, leaving a gap of 1.5 between them,
        // the mirror of the first-page icon.
        Triangulo(p, 6, true);
        p.fillRect(QRectF(16.5, 6, 2.5, 12), CorIcone);
        break;
    case TDesenho::Imprimir:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(CorIcone);
        p.drawRoundedRect(QRectF(3, 10, 18, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6));
        break;
    case TDesenho::Conjunto:
        Triangulo(p, 3, true);
        Triangulo(p, 12, true);
        break;
    case TDesenho::Fechar:
        p.setPen(QPen(QColor(170, 30, 30), 2.6));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
    // The painter lets go of the pixmap before the icon shares it.
    p.end();
    QIcon icone(imagem);
    return icone;
}
} // namespace

// The report is kept by reference and must outlive the window. No page is made here: generation
// waits for showEvent and the timer.
TFoPreview::TFoPreview(TRelatorioBandas &relatorio, QWidget *dono)
    : QDialog(dono), m_relatorio(relatorio), m_qrPreview(new TVisualizadorPaginas(this)),
      m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FoPreview"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, CorJanela);
    setPalette(cores);
    setAutoFillBackground(true);

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setIconSize(QSize(24, 24));
    barra->setAutoFillBackground(true);
    barra->setPalette(cores);
    const auto adiciona = [&](QToolButton *botao) {
        barra->addWidget(botao);
        return botao;
    };
    m_zoomFit = adiciona(Botao(QStringLiteral("ZoomFit"), QStringLiteral("Visualizar Página Inteira"),
                               Icone(TDesenho::Inteira)));
    m_zoom100 = adiciona(Botao(QStringLiteral("Zoom100"), QStringLiteral("Visualizar em Tamanho Normal"),
                               Icone(TDesenho::Normal)));
    m_zoomToWidth =
        adiciona(Botao(QStringLiteral("ZoomToWidth"),
                       QStringLiteral("Ajustar Visualização à Largura da Página"), Icone(TDesenho::Largura)));
    barra->addSeparator();
    m_firstPage = adiciona(
        Botao(QStringLiteral("FirstPage"), QStringLiteral("Primeira Página"), Icone(TDesenho::Primeira)));
    m_previousPage = adiciona(
        Botao(QStringLiteral("PreviousPage"), QStringLiteral("Página Anterior"), Icone(TDesenho::Anterior)));
    m_nextPage = adiciona(
        Botao(QStringLiteral("NextPage"), QStringLiteral("Próxima Página"), Icone(TDesenho::Proxima)));
    m_lastPage =
        adiciona(Botao(QStringLiteral("LastPage"), QStringLiteral("Última Página"), Icone(TDesenho::Ultima)));
    barra->addSeparator();
    m_print = adiciona(Botao(QStringLiteral("Print"), QStringLiteral("Imprimir"), Icone(TDesenho::Imprimir)));
    m_proximasPaginas =
        adiciona(Botao(QStringLiteral("ProximasPaginas"),
                       QStringLiteral("Exibe o próximo conjunto de páginas."), Icone(TDesenho::Conjunto)));
    barra->addSeparator();
    m_toolButton2 =
        adiciona(Botao(QStringLiteral("ToolButton2"), QStringLiteral("Fechar a visualização da impressão"),
                       Icone(TDesenho::Fechar)));

    // The group is exclusive by default, so checking one zoom button releases the other two.
    auto *zoom = new QButtonGroup(this);
    for (QToolButton *botao : {m_zoomFit, m_zoom100, m_zoomToWidth}) {
        botao->setCheckable(true);
        zoom->addButton(botao);
    }
    // Must agree with the zoom given to the viewer below, since setChecked does not emit the
    // clicked signal that would set it.
    m_zoomToWidth->setChecked(true);
    // More than a look: while this button is off, reject refuses to close the window, and
    // showEvent takes it as the sign that generation has not yet run.
    m_print->setEnabled(false);
    m_proximasPaginas->setEnabled(false);

    // The viewer and the tool buttons take no focus, so the arrow, page, Home and End keys reach
    // the window's keyPressEvent.
    m_qrPreview->setFocusPolicy(Qt::NoFocus);
    // The selector by object name keeps the border off the widgets inside the viewer; it applies
    // only while the viewer is named QRPreview.
    m_qrPreview->setStyleSheet(
        QStringLiteral("QScrollArea#QRPreview { border: 2px solid %1; }").arg(CorMoldura.name()));
    m_qrPreview->DefineZoom(TVisualizadorPaginas::TZoom::Largura);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    status->setAutoFillBackground(true);
    QPalette coresStatus = cores;
    coresStatus.setColor(QPalette::WindowText, CorStatus);
    status->setPalette(coresStatus);
    QFont arial(QStringLiteral("Arial"), 9);
    m_painelPagina = new QLabel(QStringLiteral("Página 1/1"), status);
    m_painel2 = new QLabel(status);
    for (auto [painel, largura] : {std::pair{m_painelPagina, 100}, std::pair{m_painel2, 50}}) {
        painel->setFont(arial);
        painel->setPalette(coresStatus);
        painel->setFixedWidth(largura);
        status->addWidget(painel);
    }
    m_painelPagina->setObjectName(QStringLiteral("PainelPagina"));
    // How far the generation is, while pages are being made.
    m_painel2->setObjectName(QStringLiteral("PainelProgresso"));
    // The callback captures this window, so the destructor has to empty it before the report can
    // report progress again.
    m_relatorio.aoProgredir = [this](int percentual) {
        m_painel2->setText(QString::number(percentual) + u'%');
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_qrPreview, 1);
    layout->addWidget(status);
    // The size the window has when it is not maximised.
    resize(1024, 700);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // The tenth of a second lets the event loop show the window before Prepara takes over.
    m_timer1->setInterval(100);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &TFoPreview::Timer1Timer);
    connect(m_zoomFit, &QToolButton::clicked, this, [this] {
        if (!m_fechando)
            m_qrPreview->DefineZoom(TVisualizadorPaginas::TZoom::PaginaInteira);
    });
    connect(m_zoom100, &QToolButton::clicked, this, [this] {
        if (!m_fechando)
            m_qrPreview->DefineZoom(TVisualizadorPaginas::TZoom::Normal);
    });
    connect(m_zoomToWidth, &QToolButton::clicked, this, [this] {
        if (!m_fechando)
            m_qrPreview->DefineZoom(TVisualizadorPaginas::TZoom::Largura);
    });
    // The buttons go through VaiPara, which holds the range check and the test for a closing
    // window.
    connect(m_firstPage, &QToolButton::clicked, this, [this] { VaiPara(1); });
    connect(m_previousPage, &QToolButton::clicked, this, [this] {
        if (PaginaAtual() > 1)
            VaiPara(PaginaAtual() - 1);
    });
    connect(m_nextPage, &QToolButton::clicked, this, [this] {
        if (PaginaAtual() < PaginasDisponiveis())
            VaiPara(PaginaAtual() + 1);
    });
    connect(m_lastPage, &QToolButton::clicked, this, [this] { VaiPara(PaginasDisponiveis()); });
    connect(m_print, &QToolButton::clicked, this, &TFoPreview::PrintClick);
    connect(m_proximasPaginas, &QToolButton::clicked, this, &TFoPreview::ProximasPaginasClick);
    connect(m_toolButton2, &QToolButton::clicked, this, &TFoPreview::ToolButton2Click);
    AtualizaNavegacaoPaginas();
}

TFoPreview::~TFoPreview()
{
    // The report outlives the window, and its callback would otherwise point to a destroyed
    // object.
    m_relatorio.aoProgredir = {};
}

QToolButton *TFoPreview::Botao(const QString &nome, const QString &dica, const QIcon &icone)
{
    auto *botao = new QToolButton(this);
    botao->setObjectName(nome);
    botao->setToolTip(dica);
    botao->setIcon(icone);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoRaise(true);
    return botao;
}

// Returns only when the window has closed. A call made while a preview is open is ignored.
void TFoPreview::VisualizaRelatorio(TRelatorioBandas &relatorio)
{
    if (instancia != nullptr)
        return;
    QWidget *dono = QApplication::activeWindow();
    auto *janela = new TFoPreview(relatorio, dono);
    instancia = janela;
    TRoteiroJanela<TFoPreview>::Agenda(janela);
    // Where no window manager maximises it, it still opens over the window
    // that asked for it.
    PosicionaSobrePrincipal(janela, dono, 0);
    // Set before exec, so the window opens maximised; the position above remains for where that is
    // not honoured.
    janela->setWindowState(Qt::WindowMaximized);
    // The window it was opened over may close while it shows, and takes it
    // along: nothing is touched once it is gone.
    const QPointer<TFoPreview> aberta = janela;
    janela->exec();
    // The viewer lets go of the store before the report discards it. When the owner took the
    // window along, the pointer is already null and this is skipped.
    if (aberta)
        aberta->Conecta(nullptr);
    relatorio.DescartaArmazem();
    instancia = nullptr;
    // Deleting a null pointer does nothing, so this also holds when the owner has already
    // destroyed the window.
    delete aberta.data();
}

// Lets the store be connected before the generating routine returns, so that pages show as they
// come. Timer1Timer and ProximasPaginasClick connect it themselves only if that has not happened.
void TFoPreview::ConectaVisualizacao()
{
    if (instancia != nullptr)
        instancia->Conecta(instancia->m_relatorio.Armazem());
}

// Keeps the routine that makes the next set of pages. It runs only after HabilitaProximasPaginas
// has also said that more pages exist.
void TFoPreview::RegistraProximasPaginas(std::function<void()> rotina)
{
    if (instancia != nullptr)
        instancia->m_proximoLote = std::move(rotina);
}

void TFoPreview::HabilitaProximasPaginas()
{
    if (instancia == nullptr)
        return;
    instancia->m_maisPaginas = true;
    instancia->m_print->setEnabled(true);
    instancia->m_proximasPaginas->setEnabled(true);
}

TFoPreview *TFoPreview::Instancia()
{
    return instancia;
}

// Serves one print only: PrintClick takes the answer out as it uses it, and the next print shows
// the dialog again.
void TFoPreview::RespondeDialogoImpressao(TRespostaImpressao resposta)
{
    respostaImpressao() = std::move(resposta);
}

int TFoPreview::PaginaAtual() const
{
    return m_qrPreview->Pagina();
}

// Counts the pages made so far in the connected store, so it grows during generation; 0 without a
// store.
int TFoPreview::PaginasDisponiveis() const
{
    const TArmazemPaginas *armazem = m_qrPreview->Armazem();
    return armazem == nullptr ? 0 : armazem->Quantidade();
}

// Moves the window to another store, or to none with null, and always goes back to page 1.
void TFoPreview::Conecta(const TArmazemPaginas *armazem)
{
    // Without this the earlier store would go on refreshing the navigation for pages that are no
    // longer shown.
    if (const TArmazemPaginas *anterior = m_qrPreview->Armazem())
        disconnect(anterior, nullptr, this, nullptr);
    m_qrPreview->Conecta(armazem, m_relatorio.TamanhoPagina());
    m_qrPreview->MostraPagina(1);
    if (armazem == nullptr)
        return;
    // The store may still be empty when it is connected, so page 1 is asked for again when the
    // first page arrives. Later pages only refresh the counter and the buttons, leaving the user
    // on the page being read.
    connect(armazem, &TArmazemPaginas::PaginaDisponivel, this, [this](int quantidade) {
        if (quantidade == 1)
            m_qrPreview->MostraPagina(1);
        if (!m_fechando)
            AtualizaNavegacaoPaginas();
    });
    AtualizaNavegacaoPaginas();
}

void TFoPreview::showEvent(QShowEvent *evento)
{
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // must not start the generation. The other two tests keep a later show from starting it again.
    QDialog::showEvent(evento);
    if (!evento->spontaneous() && m_qrPreview->Armazem() == nullptr && !m_print->isEnabled())
        m_timer1->start();
}

void TFoPreview::Timer1Timer()
{
    m_timer1->stop();
    m_relatorio.Prepara();
    // Conecta goes back to page 1, so a store already connected during the generation is left
    // alone; otherwise the user would lose the page reached meanwhile.
    if (m_qrPreview->Armazem() != m_relatorio.Armazem())
        Conecta(m_relatorio.Armazem());
    // Has to come before the reject below, which is refused while this button is off.
    m_print->setEnabled(true);
    // Nothing to show, as when the generation was stopped before its first page: the window closes
    // itself.
    if (PaginasDisponiveis() == 0) {
        reject();
        return;
    }
    if (isMinimized())
        showMaximized();
    AtualizaNavegacaoPaginas();
}

void TFoPreview::VaiPara(int pagina)
{
    // The callers need not check the ends: Page Up on page 1 asks for 0 and Page Down on page 5 of
    // 5 asks for 6, and both are ignored. Page 1 is accepted even before any page exists.
    if (m_fechando || pagina < 1 || pagina > std::max(1, PaginasDisponiveis()))
        return;
    m_qrPreview->MostraPagina(pagina);
    AtualizaNavegacaoPaginas();
}

// On page 1 of 5 the label reads 1/5 and only the next and last buttons are on. With no pages yet
// the total is shown as 1, not 0.
void TFoPreview::AtualizaNavegacaoPaginas()
{
    const int atual = PaginaAtual();
    const int disponiveis = PaginasDisponiveis();
    m_painelPagina->setText(QStringLiteral("Página %1/%2").arg(atual).arg(std::max(disponiveis, 1)));
    m_firstPage->setEnabled(atual > 1);
    m_previousPage->setEnabled(atual > 1);
    m_nextPage->setEnabled(atual < disponiveis);
    m_lastPage->setEnabled(atual < disponiveis);
    // A minimised window comes back maximised as soon as there is a page to show.
    if (isMinimized() && disponiveis > 0)
        showMaximized();
}

// The pages were laid out for the report's paper; whatever printer the user
// picks prints them on it. Only the pages of the current set can be printed.
void TFoPreview::PrintClick()
{
    // Ctrl+M comes here too: nothing while the pages are being made.
    if (m_fechando || !m_print->isEnabled() || m_relatorio.Gerando())
        return;
    const TArmazemPaginas *armazem = m_qrPreview->Armazem();
    const int disponiveis = PaginasDisponiveis();
    if (armazem == nullptr || disponiveis == 0)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    AjustaPapelRelatorio(impressora);
    impressora.setDocName(m_relatorio.Nome());
    // The dialog starts with the whole current set as its page range.
    impressora.setFromTo(1, disponiveis);
    // Without a printer the dialog would offer a file named after the
    // window in the home folder, over any earlier one: it offers a new file
    // in the PDF folder instead.
    if (impressora.outputFormat() == QPrinter::PdfFormat)
        impressora.setOutputFileName(SugereArquivoPdf(m_relatorio.TituloArquivo()));
    bool confirmado = false;
    // The stored answer is emptied as it is taken, and when present it decides in place of the
    // dialog.
    if (TRespostaImpressao resposta = std::exchange(respostaImpressao(), nullptr)) {
        confirmado = resposta(impressora);
    } else {
        QPrintDialog dialogo(&impressora, this);
        dialogo.setMinMax(1, disponiveis);
        dialogo.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                           QAbstractPrintDialog::PrintToFile);
        confirmado = dialogo.exec() == QDialog::Accepted;
    }
    if (!confirmado)
        return;
    int de = 1;
    int ate = disponiveis;
    // A selection means the page on display, the same as the current page.
    if (impressora.printRange() == QPrinter::Selection || impressora.printRange() == QPrinter::CurrentPage) {
        de = ate = PaginaAtual();
    } else if (impressora.printRange() == QPrinter::PageRange) {
        // With 5 pages, a range of 4 to 9 prints 4 and 5. Using de as the lower limit keeps the
        // range from running backwards: 4 to 2 prints page 4 alone.
        de = std::clamp(impressora.fromPage(), 1, disponiveis);
        ate = std::clamp(impressora.toPage(), de, disponiveis);
    }
    // The choice now lives in de and ate, so the printer's own range goes back to all pages.
    impressora.setPrintRange(QPrinter::AllPages);
    const QPageLayout papel = m_relatorio.Layout();
    // The store is captured as a pointer, so it has to stay alive until the pages have been
    // printed.
    ImprimeComMensagens(impressora, m_relatorio.TituloArquivo(),
                        [armazem, papel, de, ate](QPrinter &destino) {
                            return ImprimePaginas(*armazem, destino, papel, de, ate);
                        });
}

// Replaces the current set of pages with the next one; the earlier set can no longer be viewed or
// printed from here.
void TFoPreview::ProximasPaginasClick()
{
    if (m_fechando || !m_maisPaginas || !m_proximoLote)
        return;
    VaiPara(1);
    // Cleared before the routine runs, so that a second click meanwhile does nothing and closing
    // is refused. The routine has to call HabilitaProximasPaginas again if yet another set
    // remains.
    m_maisPaginas = false;
    m_print->setEnabled(false);
    m_proximasPaginas->setEnabled(false);
    // The viewer must let go of the store before the report discards it.
    Conecta(nullptr);
    m_relatorio.DescartaArmazem();
    // The routine registers itself again while it runs.
    const std::function<void()> rotina = m_proximoLote;
    // Called through the copy, because registering again replaces m_proximoLote, which would
    // destroy the function while it runs.
    rotina();
    if (m_qrPreview->Armazem() != m_relatorio.Armazem())
        Conecta(m_relatorio.Armazem());
    m_print->setEnabled(true);
    AtualizaNavegacaoPaginas();
}

// During generation this asks the report to stop; the reject that follows is still refused while
// Print is off, so the pages already made remain open to view.
void TFoPreview::ToolButton2Click()
{
    if (m_relatorio.Gerando())
        m_relatorio.Interrompe();
    reject();
}

// The Esc key and the title bar's close box also end up here through QDialog, so the refusal
// covers them too.
void TFoPreview::reject()
{
    // Refused while pages are being made; the stop button ends the
    // generation, after which the window closes itself when no page came.
    if (!m_fechando) {
        if (!m_print->isEnabled())
            return;
        // Set once and not cleared: from here on zoom, navigation, printing and the next set are
        // ignored.
        m_fechando = true;
    }
    QDialog::reject();
}

// With Alt, the keys that move one page go to the first or last page instead. Keys not handled
// here go on to QDialog, which gives Esc its closing.
void TFoPreview::keyPressEvent(QKeyEvent *evento)
{
    if (m_fechando) {
        QDialog::keyPressEvent(evento);
        return;
    }
    const bool alt = (evento->modifiers() & Qt::AltModifier) != 0;
    switch (evento->key()) {
    case Qt::Key_Home:
        VaiPara(1);
        return;
    case Qt::Key_End:
        VaiPara(PaginasDisponiveis());
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        VaiPara(alt ? 1 : PaginaAtual() - 1);
        return;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        VaiPara(alt ? PaginasDisponiveis() : PaginaAtual() + 1);
        return;
    case Qt::Key_M:
        // M without Ctrl is passed on to QDialog like any other key.
        if ((evento->modifiers() & Qt::ControlModifier) != 0) {
            PrintClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(evento);
}
