#pragma once

#include "shell/controles/ZelmScheme.h"

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

class QShortcut;

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// What a click does to the dialog that holds the button.
enum TModalResult : uint8_t { mrNone, mrOk, mrCancel };

// The program's own push button: it paints itself with a vertical gradient,
// border, light and dark edges, an optional glyph and a focus rectangle, in
// the colours of its scheme for the look it is in.
class TZelmButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum Estado : uint8_t { Normal = 0, Sobre = 1, Pressionado = 2 };

    explicit TZelmButton(const QString &caption = QString(), QWidget *parent = nullptr);

    TSchemeColors &Scheme() { return m_scheme; }
    const TSchemeColors &Scheme() const { return m_scheme; }

    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    const QPixmap &Glyph() const { return m_glyph; }
    // A picture whose width is a whole multiple of its height holds that many
    // cells side by side (up to 4; more means a single cell).
    void SetGlyph(const QPixmap &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int quantidade);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);
    bool TransparentGlyph() const { return m_transparentGlyph; }
    void SetTransparentGlyph(bool valor);
    bool Gradient() const { return m_gradient; }
    void SetGradient(bool valor);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool valor);
    bool Flat() const { return m_flat; }
    void SetFlat(bool valor);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool valor);
    // Cancel: Esc in the window clicks the button; Default: Enter does.
    bool Cancel() const { return m_cancel != nullptr; }
    void SetCancel(bool valor);
    bool Default() const { return m_default != nullptr; }
    void SetDefault(bool valor);
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult resultado) { m_modalResult = resultado; }
    int ContextoAjuda() const { return m_contextoAjuda; }
    void SetContextoAjuda(int contexto) { m_contextoAjuda = contexto; }

    Estado EstadoVisual() const;
    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void AplicaResultadoModal();
    QPixmap CelulaGlyph() const;
    QShortcut *CriaAtalho(bool ativo, QShortcut *atual, int tecla);

    TSchemeColors m_scheme;
    TButtonLayout m_layout = blGlyphLeft;
    QPixmap m_glyph;
    int m_numGlyphs = 1;
    int m_spacing = 4;
    bool m_transparentGlyph = true;
    bool m_gradient = true;
    bool m_hotTrack = true;
    bool m_flat = false;
    bool m_ctl3D = true;
    bool m_sobre = false;
    QShortcut *m_cancel = nullptr;
    QShortcut *m_default = nullptr;
    TModalResult m_modalResult = mrNone;
    int m_contextoAjuda = 0;
};
