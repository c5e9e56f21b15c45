#include "shell/controles/LarguraTexto.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {
// The room a cell leaves around its text.
constexpr int MargemCelula = 12;
} // namespace

void AlargaListaAoTexto(QComboBox &lista)
{
    QAbstractItemView *vista = lista.view();
    const int rolagem = vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    int largura = vista->sizeHintForColumn(0) + rolagem + 2 * vista->contentsMargins().left() + MargemCelula;
    if (const QScreen *tela = lista.screen())
        largura = std::min(largura, tela->availableGeometry().width());
    vista->setMinimumWidth(largura);
    vista->setTextElideMode(Qt::ElideNone);
}

int LarguraColunaTexto(const QTableView &grade, int coluna, const QString &amostra)
{
    QFont negrito = grade.font();
    negrito.setBold(true);
    const int texto = QFontMetrics(negrito).horizontalAdvance(amostra) + MargemCelula;
    // A style sheet's fonts and paddings count once the title row is polished.
    grade.horizontalHeader()->ensurePolished();
    return std::max(grade.horizontalHeader()->sectionSizeHint(coluna), texto);
}

void AjustaCaixaAoTexto(QLineEdit &caixa)
{
    const QMargins margens = caixa.textMargins();
    caixa.setMinimumWidth(caixa.fontMetrics().horizontalAdvance(caixa.text()) + margens.left() +
                          margens.right() + MargemCelula);
    // A text set is shown from where the cursor stands, its end.
    caixa.setCursorPosition(0);
}
