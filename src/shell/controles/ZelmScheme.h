#pragma once

#include <QColor>
#include <QObject>

#include <array>
#include <cstdint>

enum TSchemeColor : uint8_t { scCustom, scSystem, scBlue, scGreen, scRed, scSilver, scYellow, scZelm };

enum TNewPenStyle : uint8_t {
    npsDefault,
    npsSolid,
    npsDash,
    npsDot,
    npsDashDot,
    npsDashDotDot,
    npsClear,
    npsInsideFrame
};

// The colours of a drawn button in its four looks (normal, mouse over,
// pressed, disabled) plus the focus rectangle. Choosing a scheme loads its
// colours; single colours may then be changed by index.
class TSchemeColors : public QObject
{
    Q_OBJECT

public:
    enum Indice : uint8_t {
        ColorFace,
        ColorGrad,
        ColorDark,
        ColorLight,
        ColorBorder,
        ColorText,
        OverColorFace,
        OverColorGrad,
        OverColorDark,
        OverColorLight,
        OverColorBorder,
        OverColorText,
        DownColorFace,
        DownColorGrad,
        DownColorDark,
        DownColorLight,
        DownColorBorder,
        DownColorText,
        DisabledColorFace,
        DisabledColorGrad,
        DisabledColorDark,
        DisabledColorLight,
        DisabledColorBorder,
        DisabledColorText,
        ColorFocus,
        QuantidadeCores
    };
    // Distance from a Color* index to the same colour of another look.
    enum Conjunto : uint8_t { Normal = 0, Over = 6, Down = 12, Disabled = 18 };

    explicit TSchemeColors(QObject *parent = nullptr);

    TSchemeColor SchemeColor() const { return m_schemeColor; }
    void SetSchemeColor(TSchemeColor scheme);
    TNewPenStyle StyleFocus() const { return m_styleFocus; }
    void SetStyleFocus(TNewPenStyle estilo);
    QColor Cor(Indice indice) const { return m_cores.at(indice); }
    // The colour of a look: Cor(ColorText, Over) is OverColorText.
    QColor Cor(Indice indice, Conjunto conjunto) const;
    void SetCor(Indice indice, const QColor &cor);

signals:
    void Alterado();

private:
    TSchemeColor m_schemeColor = scBlue;
    TNewPenStyle m_styleFocus = npsDefault;
    std::array<QColor, QuantidadeCores> m_cores;
};
