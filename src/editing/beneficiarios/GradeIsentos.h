#pragma once

#include "shell/controles/ZelmGridMeses.h"

#include <QColor>

// The exempt grid as the beneficiary editor paints it: the title row on
// navy, every other row on the editor's light beige, the text at the top
// left of its cell and a frame around each cell. The current cell keeps the
// grid's own painting, so that the user sees where the typing goes.
class TGradeIsentos final : public TZelmGridIsentos
{
public:
    using TZelmGridIsentos::TZelmGridIsentos;

    static constexpr QColor FundoTitulo{0, 0, 128};
    static constexpr QColor FundoCelula{220, 228, 236};

    // `texto` moved towards white or black just enough to read at 4.5:1 on
    // `fundo`; unchanged when it already does.
    static QColor CorLegivel(const QColor &texto, const QColor &fundo);

protected:
    void DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo, bool focada) override;
};
