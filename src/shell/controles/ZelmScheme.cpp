/*
 * Holds the colours of a drawn button as one flat array: four looks of six colours each, then the
 * focus colour. Choosing a scheme fills the array from a constant table or from the application
 * palette, and Cor reads it by adding the look's offset to a base index. Every setter ends by
 * emitting Alterado, so a listener reads the new state.
 */
#include "shell/controles/ZelmScheme.h"

#include "shell/controles/CoresZelm.h"

#include <QApplication>
#include <QPalette>

namespace {
using TabelaCores = std::array<uint32_t, TSchemeColors::QuantidadeCores>;

// By scheme, in index order; blue in the high byte.
constexpr TabelaCores CoresBlue{16769217, 16758380, 16755027, 16772313, 11753728, 11753728, 16764315,
                                16753478, 16757092, 16770250, 11753728, 11753728, 16760962, 16764573,
                                16765864, 16748834, 11753728, 11753728, 16773345, 16769217, 14996920,
                                16770250, 12895428, 12895428, 14457620};
// Every table needs one value per index, 25 in all. A shorter list would still compile and leave
// zeros at the end, so a new index has to be added to each table.
constexpr TabelaCores CoresGreen{10021815, 6217614,  2406748,  13366747, 1404727,  1404727,  6873494,
                                 4053111,  2339929,  11923659, 1538365,  1538365,  5168259,  8447654,
                                 9037740,  1539390,  1471545,  1471545,  13300954, 10021815, 10021815,
                                 13297366, 12895428, 12895428, 42017};
constexpr TabelaCores CoresRed{13027071, 9803263,  8553215,  14540287, 157,      157,      11579647,
                               7829503,  6974207,  14145535, 157,      157,      10461183, 12171775,
                               8947967,  6184703,  157,      157,      14277362, 13027071, 12961515,
                               14606073, 12895428, 12895428, 6184703};
constexpr TabelaCores CoresSilver{14737632, 12369084, 11447982, 16250871, 6447714,  0,        13619151,
                                  10921638, 7960953,  15658734, 7697781,  0,        13882323, 14342874,
                                  15329769, 8158332,  5131854,  0,        14869218, 14737632, 14211288,
                                  15395562, 12895428, 12895428, 9079434};
constexpr TabelaCores CoresYellow{9167858,  2152697,  40168,    12183551, 22144,    22144,    7327999,
                                  376028,   36562,    9820927,  22144,    22144,    7327999,  6746363,
                                  9099775,  30647,    28838,    28838,    11656932, 12511471, 8963299,
                                  12708336, 12895428, 12895428, 4227327};
constexpr TabelaCores CoresZelm{15591133, 14536119, 14138272, 13807761, 13807761, 0,        15591133,
                                14536119, 10070188, 16777215, 13807761, 0,        15591133, 14536119,
                                16777215, 10070188, 13807761, 0,        15461355, 14342874, 13619150,
                                12369084, 12895428, 0,        0};

std::array<QColor, TSchemeColors::QuantidadeCores> CoresSistema()
{
    // The palette is read at the moment of the call; a later palette change shows only when the
    // system scheme is chosen again.
    const QPalette paleta = QApplication::palette();
    const QColor face = paleta.color(QPalette::Button);
    const QColor escuro = paleta.color(QPalette::Shadow);
    const QColor claro = paleta.color(QPalette::Midlight);
    const QColor texto = paleta.color(QPalette::ButtonText);
    const QColor cinza = paleta.color(QPalette::Disabled, QPalette::Text);
    // Normal and mouse-over get the same colours. In the pressed look the dark and light entries
    // trade places, which makes the edge appear sunken.
    return {face, face,  escuro, claro, texto, texto, face, face,   escuro, claro, texto, texto,    face,
            face, claro, escuro, texto, texto, face,  face, escuro, claro,  cinza, cinza, Qt::black};
}

const TabelaCores *TabelaDoEsquema(TSchemeColor scheme)
{
    switch (scheme) {
    case scBlue:
        return &CoresBlue;
    case scGreen:
        return &CoresGreen;
    case scRed:
        return &CoresRed;
    case scSilver:
        return &CoresSilver;
    case scYellow:
        return &CoresYellow;
    case scZelm:
        return &CoresZelm;
    case scCustom:
    case scSystem:
        break;
    }
    // Null means there is no table to copy: the system colours are computed, and the custom scheme
    // keeps what is loaded.
    return nullptr;
}
} // namespace

TSchemeColors::TSchemeColors(QObject *parent) : QObject(parent)
{
    // Until this call the array holds invalid colours.
    SetSchemeColor(scBlue);
}

// Loading a scheme overwrites single colours changed through SetCor. Choosing scCustom leaves all
// of them as they are, as a base for further changes.
void TSchemeColors::SetSchemeColor(TSchemeColor scheme)
{
    m_schemeColor = scheme;
    if (scheme == scSystem) {
        m_cores = CoresSistema();
    } else if (const TabelaCores *tabela = TabelaDoEsquema(scheme)) {
        // Before "::" the name lookup ignores variables, so CoresZelm here does not mean the table
        // of the same name above.
        for (size_t i = 0; i < m_cores.size(); ++i)
            m_cores[i] = CoresZelm::DeValor((*tabela)[i]);
    }
    // The cleared focus style stays when another scheme is chosen later, until SetStyleFocus
    // changes it.
    if (scheme == scZelm)
        m_styleFocus = npsClear;
    emit Alterado();
}

void TSchemeColors::SetStyleFocus(TNewPenStyle estilo)
{
    m_styleFocus = estilo;
    emit Alterado();
}

QColor TSchemeColors::Cor(Indice indice, Conjunto conjunto) const
{
    // The index must be one of the first six unless the look is Normal. ColorLight with Down is 3
    // + 12 = 15, DownColorLight; a sum of 25 or more makes at() throw.
    return m_cores.at(static_cast<size_t>(indice) + conjunto);
}

void TSchemeColors::SetCor(Indice indice, const QColor &cor)
{
    m_cores.at(indice) = cor;
    emit Alterado();
}
