/*
 * Places windows and pop-ups on the screen, and gathers small helpers for titles, focus, frame
 * sizes and simulated keys. The placing functions share one path: telaDe picks the screen a
 * rectangle overlaps most, AreaDaTela returns its available area, and DentroDaArea fits a
 * rectangle into it. InstalaJanelasNaTela puts a filter on the application that runs MantemNaTela
 * whenever a window is shown, moved or resized. Rectangles are in global coordinates and mostly
 * include the window frame, whereas resize() takes sizes without it, so the code keeps converting
 * between the two.
 */
#include "shell/dialogos/UtilJanelas.h"

#include "shell/controles/CoresZelm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// The text a typed key carries, so that an edit receiving it inserts it.
QString textoDaTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    // With Ctrl or Alt the key is a command, so it carries no text to insert.
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier))
        return QString();
    // Key codes in this range equal ASCII, with letters as capitals: Qt::Key_A alone gives "a",
    // and with Shift "A".
    if (tecla >= Qt::Key_Space && tecla <= Qt::Key_AsciiTilde) {
        const QChar caractere(static_cast<char16_t>(tecla));
        return (modificadores & Qt::ShiftModifier) ? caractere.toUpper() : caractere.toLower();
    }
    switch (tecla) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    default:
        return QString();
    }
}

// Keeps every window the program shows within its screen: a window that
// grows (a wizard widening to its list) or is placed over a main window
// near the screen's edge would otherwise hide its buttons past the edge.
class TJanelasNaTela : public QObject
{
public:
    using QObject::QObject;

protected:
    // Sees the events of every object in the application, hence the cheap type test first.
    // MantemNaTela's own resize and move come back through here; that ends because a window
    // already in place is not changed again. It returns false so that the window still gets the
    // event.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::Show && tipo != QEvent::Move && tipo != QEvent::Resize) ||
            !objeto->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(objeto);
        const Qt::WindowType especie = janela->windowType();
        // Pop-ups are placed by what opens them (PosicionaPopup), tips by Qt.
        if (janela->isWindow() && janela->isVisible() &&
            (especie == Qt::Window || especie == Qt::Dialog || especie == Qt::Tool))
            MantemNaTela(*janela);
        return false;
    }
};

// The screen holding most of the rectangle: its centre may be past every
// screen's edge.
const QScreen *telaDe(const QRect &retangulo, const QScreen *padrao)
{
    // With no overlap at all the default stays, which may be null. On a tie the first screen wins:
    // a window with 300 columns on one screen and 700 on the next belongs to the second.
    const QScreen *tela = padrao;
    qint64 maior = 0;
    for (const QScreen *outra : QGuiApplication::screens()) {
        const QRect comum = outra->geometry().intersected(retangulo);
        const qint64 area = qint64(comum.width()) * comum.height();
        if (area > maior) {
            maior = area;
            tela = outra;
        }
    }
    return tela;
}

// A window manager's title bar, at least as tall as its boxes.
int alturaDoTitulo(const QWidget &janela)
{
    return std::max(janela.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &janela), 24);
}
} // namespace

// Cuts the size to the area, then shifts the position. For a frame 800 wide at x 1500 in an area
// from 0 to 1919, the limit is 1919 + 1 - 800 = 1120, so it moves to 1120. The outer max lets the
// left and top edges win when the frame is larger than the area.
QRect DentroDaArea(const QRect &moldura, const QRect &area)
{
    QRect dentro(moldura.topLeft(), moldura.size().boundedTo(area.size()));
    dentro.moveLeft(std::max(area.left(), std::min(dentro.left(), area.right() + 1 - moldura.width())));
    dentro.moveTop(std::max(area.top(), std::min(dentro.top(), area.bottom() + 1 - moldura.height())));
    return dentro;
}

// Available geometry leaves out space reserved by the system, such as a task bar. Without a screen
// the result is an empty rectangle, which callers must allow for.
QRect AreaDaTela(const QWidget &janela)
{
    const QScreen *tela = telaDe(janela.frameGeometry(), janela.screen());
    return tela != nullptr ? tela->availableGeometry() : QRect();
}

QRect AreaDaTela(const QRect &retangulo)
{
    const QScreen *tela = telaDe(retangulo, QGuiApplication::primaryScreen());
    return tela != nullptr ? tela->availableGeometry() : QRect();
}

// Tries the parent's window if visible, then the active window, then the first visible main
// window; null when there is none of these.
QWidget *JanelaDona(const QWidget *pai)
{
    if (pai != nullptr && pai->window()->isVisible())
        return pai->window();
    if (QWidget *ativa = QApplication::activeWindow())
        return ativa;
    const QWidgetList janelas = QApplication::topLevelWidgets();
    const auto principal = std::find_if(janelas.begin(), janelas.end(), [](const QWidget *janela) {
        return janela->isVisible() && qobject_cast<const QMainWindow *>(janela) != nullptr;
    });
    return principal == janelas.end() ? nullptr : *principal;
}

// With no owner, or with the window given as its own owner, it centres on the primary screen. An
// owner framed 808x634 around 800x600 makes an unframed 400x300 dialog count as 408x334.
void CentraSobre(QWidget &janela, const QWidget *dona)
{
    // Before the window shows, its frame is the window alone: the frame the
    // window system will add is taken to be its owner's.
    const QWidget *sobre = dona != &janela ? dona : nullptr;
    const QRect moldura = janela.frameGeometry();
    QSize tamanho = moldura.size();
    if (sobre != nullptr && tamanho == janela.size())
        tamanho += sobre->frameGeometry().size() - sobre->size();
    QRect area;
    QRect lugar(QPoint(), tamanho);
    if (sobre != nullptr) {
        area = AreaDaTela(*sobre);
        lugar.moveCenter(sobre->frameGeometry().center());
    } else if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        area = tela->availableGeometry();
        lugar.moveCenter(area.center());
    }
    // Only the corner is taken: a window too large for the area is not resized here.
    if (!area.isEmpty())
        lugar.moveTopLeft(DentroDaArea(lugar, area).topLeft());
    janela.move(janela.pos() + (lugar.topLeft() - moldura.topLeft()));
}

// Opens below the field, or above it when only that fits. A field from 1000 to 1019 and a popup
// 200 high would end at 1219; in an area ending at 1079 it goes above, ending at 999. If neither
// side fits, it is pushed into the area and may cover the field.
QRect LugarDoPopup(const QSize &tamanho, const QRect &campo)
{
    const QRect area = AreaDaTela(campo);
    QRect lugar(QPoint(campo.left(), campo.bottom() + 1), tamanho);
    if (lugar.bottom() > area.bottom() && campo.top() - tamanho.height() >= area.top())
        lugar.moveBottom(campo.top() - 1);
    return area.isEmpty() ? lugar : DentroDaArea(lugar, area);
}

void PosicionaPopup(QWidget &popup, const QWidget &campo)
{
    // The size must be settled first, as the choice between below and above depends on it.
    popup.adjustSize();
    popup.setGeometry(LugarDoPopup(popup.size(), QRect(campo.mapToGlobal(QPoint(0, 0)), campo.size())));
}

void MantemNaTela(QWidget &janela)
{
    if (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = AreaDaTela(janela);
    if (area.isEmpty())
        return;
    const QRect moldura = janela.frameGeometry();
    const QSize cabe = DentroDaArea(moldura, area).size();
    // resize() excludes the frame, so the excess is taken off the inner size: a frame 1100 high
    // around 1070, in an area of 1040, gives 1010.
    if (cabe != moldura.size())
        janela.resize(janela.size() - (moldura.size() - cabe));
    // Placed by the size it took: a least size larger than the area
    // leaves the window at the area's left and top edges.
    const QRect agora = janela.frameGeometry();
    const QRect dentro = DentroDaArea(agora, area);
    if (dentro.topLeft() != agora.topLeft())
        janela.move(janela.pos() + (dentro.topLeft() - agora.topLeft()));
}

void InstalaJanelasNaTela()
{
    // The filter belongs to qApp and dies with it; the QPointer then turns null, so a later
    // application object gets a new one. Repeated calls install nothing more.
    static QPointer<TJanelasNaTela> filtro;
    if (filtro.isNull()) {
        filtro = new TJanelasNaTela(qApp);
        qApp->installEventFilter(filtro);
    }
}

// Widens only, never narrows: from 600, asking for 900 where 800 fits gives 800, and asking for
// 500 keeps 600. Without a screen the limit is not positive, so the width stays.
void AlargaJanela(QWidget &janela, int largura)
{
    const int moldura = janela.frameGeometry().width() - janela.width();
    const int cabe = AreaDaTela(janela).width() - moldura;
    const int nova = std::max(janela.width(), std::min(largura, cabe));
    if (nova != janela.width())
        janela.resize(nova, janela.height());
}

QString TituloPrograma(const QString &nome)
{
    if (nome.isEmpty())
        return QStringLiteral("Zelm 2016 - Versão 1.0");
    return QStringLiteral("Zelm 2016 - ") + nome + QStringLiteral(" - Versão 1.0");
}

void AtualizaTituloPrograma(QWidget *janelaPrincipal, const QString &nome)
{
    if (janelaPrincipal != nullptr)
        janelaPrincipal->setWindowTitle(TituloPrograma(nome));
}

void PreparaDialogoLista(QWidget *dialogo)
{
    // Replaces all the window flags, and Qt hides a widget that is already shown when they change,
    // so call this before showing the dialog.
    dialogo->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialogo->setAutoFillBackground(true);
    QPalette paleta = dialogo->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    dialogo->setPalette(paleta);
}

void PosicionaSobrePrincipal(QWidget *dialogo, const QWidget *janelaPrincipal, int deslocamento)
{
    if (janelaPrincipal == nullptr) {
        if (const QScreen *tela = QGuiApplication::primaryScreen())
            dialogo->move(tela->availableGeometry().center() - dialogo->rect().center());
        return;
    }
    const QRect moldura = janelaPrincipal->frameGeometry();
    const int cliente = janelaPrincipal->height();
    const double escala = janelaPrincipal->logicalDpiY() / 96.0;
    // The dialog's whole size, frame included once the window system has
    // told it; halves round to even.
    const QSize tamanho = dialogo->frameGeometry().size();
    // Frame height minus inner height is the title bar and borders. With the frame's top at 100,
    // heights 830 and 800, a dialog 400 high, 96 dpi and no offset: 100 + 30 + 200 = 330.
    const int topo = moldura.top() + moldura.height() - cliente +
                     static_cast<int>(std::nearbyint((cliente - tamanho.height()) / 2.0 * escala)) +
                     deslocamento;
    dialogo->move(moldura.left() + (janelaPrincipal->width() - tamanho.width()) / 2, topo);
}

// Widgets count as visible only once their dialog is shown, so an earlier call finds nothing and
// leaves the focus alone.
void FocaPrimeiroBotaoDisponivel(std::initializer_list<QWidget *> botoes)
{
    for (QWidget *botao : botoes) {
        if (botao != nullptr && botao->isVisible() && botao->isEnabled() &&
            botao->focusPolicy() != Qt::NoFocus) {
            botao->setFocus();
            return;
        }
    }
}

void SimulaTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr)
        return;
    const QString texto = textoDaTecla(tecla, modificadores);
    // Posted, not sent: the call returns before the keys are handled, and Qt deletes the events.
    // Both go to the widget focused now, even if the press moves the focus.
    QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, tecla, modificadores, texto));
    QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyRelease, tecla, modificadores, texto));
}

int AlturaDaMoldura(const QWidget &janela)
{
    // Zero until the window system has added its frame; the height is then estimated, at least 24
    // + 8 = 32.
    const int contada = janela.frameGeometry().height() - janela.height();
    return contada > 0 ? contada : alturaDoTitulo(janela) + 8;
}

int LarguraDoTitulo(const QWidget &janela)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    // A title 200 wide with a bar 24 high gives 200 + 96 + 16 = 312.
    return QFontMetrics(fonte).horizontalAdvance(janela.windowTitle()) + 4 * alturaDoTitulo(janela) + 16;
}
