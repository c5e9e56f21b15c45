/*
 * Paints a push button in the colours of its scheme and turns the mouse, Enter and window
 * shortcuts into clicks. The pressed state, the pointer being over it and the hot track option
 * give one visual state, which picks both the colour set and the glyph cell; being disabled is
 * tested apart and comes first. Setters that change the look store the value and ask for a
 * repaint. Each click first passes through AplicaResultadoModal, connected in the constructor, so
 * the dialog has its answer before the owner's handlers run.
 */
#include "shell/controles/ZelmButton.h"

#include <QBitmap>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

#include <cmath>

namespace {
// Line y of a gradient from face (top) to grad (bottom), ties to even.
QColor Interpola(const QColor &face, const QColor &grad, int y, int altura)
{
    const auto canal = [&](int de, int para) {
        return static_cast<int>(std::nearbyint(de + static_cast<double>(para - de) * y / altura));
    };
    return QColor(canal(face.red(), grad.red()), canal(face.green(), grad.green()),
                  canal(face.blue(), grad.blue()));
}

// Weighs red, green and blue by 0.3, 0.6 and 0.1: (100, 50, 200) becomes 30 + 30 + 20 = 80 in all
// three. The conversion to RGB32 drops any alpha channel.
QPixmap EmCinza(const QPixmap &celula)
{
    QImage imagem = celula.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor cor = imagem.pixelColor(x, y);
            const int cinza =
                static_cast<int>(std::nearbyint(0.3 * cor.red() + 0.6 * cor.green() + 0.1 * cor.blue()));
            imagem.setPixelColor(x, y, QColor(cinza, cinza, cinza));
        }
    }
    return QPixmap::fromImage(imagem);
}

// A style with no case of its own is drawn dotted, as npsDefault is.
Qt::PenStyle EstiloCaneta(TNewPenStyle estilo)
{
    switch (estilo) {
    case npsSolid:
    case npsInsideFrame:
        return Qt::SolidLine;
    case npsDash:
        return Qt::DashLine;
    case npsDashDot:
        return Qt::DashDotLine;
    case npsDashDotDot:
        return Qt::DashDotDotLine;
    case npsClear:
        return Qt::NoPen;
    case npsDot:
    case npsDefault:
        break;
    }
    return Qt::DotLine;
}
} // namespace

TZelmButton::TZelmButton(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    // Gives a button that no layout places its usual size.
    resize(sizeHint());
    // Scheme() hands the colours out to be changed in place, so this signal is how the button
    // learns that it must repaint.
    connect(&m_scheme, &TSchemeColors::Alterado, this, qOverload<>(&QWidget::update));
    // Before any handler the owner connects, as the dialog's answer must be
    // set when they run.
    connect(this, &QAbstractButton::clicked, this, &TZelmButton::AplicaResultadoModal);
}

void TZelmButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TZelmButton::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    // 64 by 16 gives 4 cells and 80 by 16 would give 5, so it is taken as one. A width that is no
    // whole multiple leaves the count as it was. The height test also keeps a null picture from
    // dividing by zero. A count set by hand must come after this call, which may replace it.
    if (glyph.height() > 0 && glyph.width() % glyph.height() == 0) {
        const int celulas = glyph.width() / glyph.height();
        SetNumGlyphs(celulas < 5 ? celulas : 1);
    }
    update();
}

void TZelmButton::SetNumGlyphs(int quantidade)
{
    // The count divides the picture's width in the painting, so it can never be zero.
    quantidade = std::clamp(quantidade, 1, 4);
    if (quantidade != m_numGlyphs) {
        m_numGlyphs = quantidade;
        update();
    }
}

void TZelmButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TZelmButton::SetTransparentGlyph(bool valor)
{
    m_transparentGlyph = valor;
    update();
}

void TZelmButton::SetGradient(bool valor)
{
    m_gradient = valor;
    update();
}

void TZelmButton::SetHotTrack(bool valor)
{
    m_hotTrack = valor;
    update();
}

// Flat wins over Ctl3D: with both set, only the flat edges are drawn.
void TZelmButton::SetFlat(bool valor)
{
    m_flat = valor;
    update();
}

void TZelmButton::SetCtl3D(bool valor)
{
    m_ctl3D = valor;
    update();
}

// The old shortcut goes first, so turning the option on twice leaves one; two shortcuts on the
// same key in a window would be ambiguous and activate neither. The null returned when it is off
// is what Cancel() and Default() read as false.
QShortcut *TZelmButton::CriaAtalho(bool ativo, QShortcut *atual, int tecla)
{
    delete atual;
    if (!ativo)
        return nullptr;
    auto *atalho = new QShortcut(this);
    // Any key other than Esc stands for both the main Enter and the keypad's.
    atalho->setKeys(tecla == Qt::Key_Escape
                        ? QList<QKeySequence>{QKeySequence(Qt::Key_Escape)}
                        : QList<QKeySequence>{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Works wherever the focus is in the window, unless the focused control claims the key through
    // ShortcutOverride, as TZelmCustomEdit does with Enter and Esc.
    atalho->setContext(Qt::WindowShortcut);
    connect(atalho, &QShortcut::activated, this, [this] {
        if (isEnabled())
            click();
    });
    return atalho;
}

void TZelmButton::SetCancel(bool valor)
{
    m_cancel = CriaAtalho(valor, m_cancel, Qt::Key_Escape);
}

void TZelmButton::SetDefault(bool valor)
{
    m_default = CriaAtalho(valor, m_default, Qt::Key_Return);
}

// Pressed comes before hover. Disabled is no state here, so the painting and the glyph test
// isEnabled() first.
TZelmButton::Estado TZelmButton::EstadoVisual() const
{
    if (isDown())
        return Pressionado;
    return m_sobre && m_hotTrack ? Sobre : Normal;
}

void TZelmButton::AplicaResultadoModal()
{
    auto *dialogo = qobject_cast<QDialog *>(window());
    if (parentWidget() == nullptr || dialogo == nullptr)
        return;
    switch (m_modalResult) {
    case mrOk:
        dialogo->accept();
        break;
    case mrCancel:
        dialogo->reject();
        break;
    case mrNone:
        // The dialog stays open with its result cleared, and a handler of the owner may still
        // close it with its own answer.
        dialogo->setResult(0);
        break;
    }
}

void TZelmButton::enterEvent(QEnterEvent *evento)
{
    m_sobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void TZelmButton::leaveEvent(QEvent *evento)
{
    m_sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void TZelmButton::mouseReleaseEvent(QMouseEvent *evento)
{
    const QPoint ponto = evento->position().toPoint();
    // Worked out from the release point before the base class runs, since the click is emitted in
    // there and its handlers may read the state. The outermost row and column at the left and top
    // count as outside: in a width of 75, x from 1 to 74 is over the button.
    m_sobre = ponto.x() > 0 && ponto.y() > 0 && ponto.x() < width() && ponto.y() < height();
    QAbstractButton::mouseReleaseEvent(evento);
    update();
}

void TZelmButton::keyPressEvent(QKeyEvent *evento)
{
    // The keypad's Enter carries its own modifier; only Shift, Ctrl and Alt
    // keep the key from the button.
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const auto seguradas = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (enter && (evento->modifiers() & seguradas) == 0) {
        click();
        // The event stays accepted, so the dialog does not act on the same Enter as well.
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}

// Cells in order are normal, disabled, pressed and hover; a state whose cell the picture lacks
// shows the first one. Three cells in 48 by 16, pressed, copy from x = 32. The glyph must not be
// null.
QPixmap TZelmButton::CelulaGlyph() const
{
    const int largura = m_glyph.width() / m_numGlyphs;
    int indice = 0;
    if (m_numGlyphs > 1) {
        const Estado estado = EstadoVisual();
        if (!isEnabled())
            indice = 1;
        else if (estado == Pressionado && m_numGlyphs > 2)
            indice = 2;
        else if (estado == Sobre && m_numGlyphs > 3)
            indice = 3;
    }
    QPixmap celula = m_glyph.copy(indice * largura, 0, largura, m_glyph.height());
    // With no cell drawn for the disabled look, the only one is turned grey.
    if (m_numGlyphs == 1 && !isEnabled())
        celula = EmCinza(celula);
    if (m_transparentGlyph) {
        // The top left pixel names the transparent colour, and pixels equal to it vanish wherever
        // they are in the cell. It is read after the greying, so it matches the grey background
        // too.
        const QColor fundo = celula.toImage().pixelColor(0, 0);
        celula.setMask(celula.createMaskFromColor(fundo, Qt::MaskInColor));
    }
    return celula;
}

void TZelmButton::paintEvent(QPaintEvent *)
{
    using C = TSchemeColors;
    const int w = width();
    const int h = height();
    const Estado estado = EstadoVisual();
    C::Conjunto conjunto = C::Normal;
    if (!isEnabled())
        conjunto = C::Disabled;
    else if (estado == Pressionado)
        conjunto = C::Down;
    else if (estado == Sobre)
        conjunto = C::Over;
    const QColor face = m_scheme.Cor(C::ColorFace, conjunto);
    const QColor grad = m_scheme.Cor(C::ColorGrad, conjunto);

    QPainter pintor(this);
    pintor.fillRect(rect(), face);
    // Equal colours need no lines over the fill, and the height is the divisor in Interpola.
    if (m_gradient && grad != face && h > 0) {
        for (int y = 0; y <= h; ++y) {
            pintor.setPen(Interpola(face, grad, y, h));
            pintor.drawLine(0, y, w, y);
        }
    }

    // Measured with the mnemonic flag used in drawing, so the & of a shortcut letter takes no
    // width.
    const QSize texto =
        text().isEmpty() ? QSize(0, 0) : QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    const int tw = texto.width();
    const int th = texto.height();
    int tx = (w - tw) / 2;
    int ty = (h - th) / 2;
    if (!m_glyph.isNull()) {
        const int gw = m_glyph.width() / m_numGlyphs;
        const int gh = m_glyph.height();
        // The gap only parts glyph from text; without text the glyph is centred alone.
        const int s = text().isEmpty() ? 0 : m_spacing;
        int gx = 0;
        int gy = 0;
        // Text and glyph start centred and move apart by half of each other's room. With 75 of
        // width, text of 30, a glyph of 16 and spacing 4, blGlyphLeft has tx = 22, then gx = 22 -
        // 8 - 2 = 12 and tx = 32: the glyph ends at 28 and the gap is 4. An odd spacing gives its
        // extra pixel to the glyph's side.
        switch (m_layout) {
        case blGlyphLeft:
            gy = (h - gh) / 2;
            gx = tx - gw / 2 - (s / 2 + s % 2);
            tx += gw / 2 + s / 2;
            break;
        case blGlyphRight:
            gy = (h - gh) / 2;
            gx = tx + tw - gw / 2 + (s / 2 + s % 2);
            tx -= gw / 2 + s / 2;
            break;
        case blGlyphTop:
            gx = (w - gw) / 2;
            // The gh % 2 keeps the gap whole above the text for a glyph of odd height.
            gy = ty - gh / 2 - gh % 2 - (s / 2 + s % 2);
            ty += gh / 2 + s / 2;
            break;
        case blGlyphBottom:
            gx = (w - gw) / 2;
            gy = ty + th - gh / 2 + (s / 2 + s % 2);
            ty -= gh / 2 + s / 2;
            break;
        }
        if (estado == Pressionado) {
            ++gx;
            ++gy;
        }
        pintor.drawPixmap(gx, gy, CelulaGlyph());
    }

    // Moved apart from the glyph's own shift, as a button without a glyph needs it too.
    if (estado == Pressionado) {
        ++tx;
        ++ty;
    }
    if (!text().isEmpty()) {
        pintor.setPen(m_scheme.Cor(C::ColorText, conjunto));
        // A text wider than the button has a negative tx and loses as much at either end: 95 in 75
        // starts at -10.
        pintor.drawText(QRect(tx, ty, tw, th),
                        Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
                        text());
    }

    pintor.setPen(m_scheme.Cor(C::ColorBorder, conjunto));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(0, 0, w - 1, h - 1);
    const QColor claro = m_scheme.Cor(C::ColorLight, conjunto);
    const QColor escuro = m_scheme.Cor(C::ColorDark, conjunto);
    // The flat edges fall on the outermost pixels and cover the border just drawn; the Ctl3D ones
    // run one pixel inside and leave it visible.
    if (m_flat) {
        pintor.setPen(claro);
        pintor.drawPolyline(QList<QPoint>{{0, h}, {0, 0}, {w, 0}});
        pintor.setPen(escuro);
        pintor.drawPolyline(QList<QPoint>{{w - 1, 0}, {w - 1, h - 1}, {0, h - 1}});
    } else if (m_ctl3D) {
        pintor.setPen(claro);
        pintor.drawPolyline(QList<QPoint>{{1, h - 2}, {1, 1}, {w - 1, 1}});
        pintor.setPen(escuro);
        pintor.drawPolyline(QList<QPoint>{{w - 2, 1}, {w - 2, h - 2}, {1, h - 2}});
    }
    if (hasFocus()) {
        QPen caneta(m_scheme.Cor(C::ColorFocus));
        caneta.setStyle(EstiloCaneta(m_scheme.StyleFocus()));
        pintor.setPen(caneta);
        // A one pixel pen reaches one past the given size, so three pixels stay free on each side:
        // in a width of 75 the rectangle runs from 3 to 71.
        pintor.drawRect(3, 3, w - 7, h - 7);
    }
}
