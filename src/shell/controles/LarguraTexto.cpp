/*
 * Measures texts and sets the widths that show them. In TColunasAoTexto, Ajusta measures the
 * titled columns, fixes those outside m_livres and the table's minimum width, and leaves in
 * m_maiorTexto what the free columns would like; Divide then shares out the viewport from those
 * figures. A change of rows runs both, a resize just Divide, and Encurtada measures a cell again
 * to decide on its tip.
 */
#include "shell/controles/LarguraTexto.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <utility>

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

namespace {
int larguraNegrito(const QTableView &grade, const QString &texto)
{
    QFont negrito = grade.font();
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(texto) + MargemCelula;
}

// The cell's text in bold, and at least what its delegate asks for it
// (with its picture, a file's icon).
int larguraCelula(const QTableView &grade, const QModelIndex &celula)
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(&grade);
    // initFrom copies the widget's font metrics but not its font, so the font is set by hand
    // before the delegate measures.
    opcao.font = grade.font();
    const int delegado = grade.itemDelegateForIndex(celula)->sizeHint(opcao, celula).width();
    return std::max(larguraNegrito(grade, celula.data().toString()), delegado);
}
} // namespace

// The table is the parent and deletes this object with itself. It must already have its model,
// because the signals are connected to the one it holds now.
TColunasAoTexto::TColunasAoTexto(QTableView &grade, QList<int> livres)
    : QObject(&grade), m_grade(grade), m_livres(std::move(livres))
{
    // Left on, this would let the header stretch the last section beyond the width Divide gives
    // it.
    m_grade.horizontalHeader()->setStretchLastSection(false);
    m_grade.setTextElideMode(Qt::ElideMiddle);
    m_grade.viewport()->installEventFilter(this);
    // Every list of the program is read again whole, or has rows added.
    QAbstractItemModel *modelo = m_grade.model();
    connect(modelo, &QAbstractItemModel::modelReset, this, &TColunasAoTexto::Ajusta);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, &TColunasAoTexto::Ajusta);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, &TColunasAoTexto::Ajusta);
    Ajusta();
}

// Two totals grow side by side: a free column with a title of 60 and a longest text of 200 adds
// 200 to m_inteira and 60 to m_piso, while the other columns add the same to both. Every row is
// measured on each run, so the cost grows with the list.
void TColunasAoTexto::Ajusta()
{
    const QAbstractItemModel *modelo = m_grade.model();
    m_piso = 0;
    m_inteira = 0;
    m_maiorTexto.clear();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (m_grade.isColumnHidden(coluna))
            continue;
        const QString titulo = modelo->headerData(coluna, Qt::Horizontal).toString();
        if (titulo.isEmpty()) {
            m_piso += m_grade.columnWidth(coluna);
            m_inteira += m_grade.columnWidth(coluna);
            continue;
        }
        const int larguraTitulo = LarguraTitulo(coluna);
        int texto = larguraTitulo;
        // A list of a tree's branch (a folder's files) shows the rows under its root.
        const QModelIndex raiz = m_grade.rootIndex();
        for (int linha = 0; linha < modelo->rowCount(raiz); ++linha)
            texto = std::max(texto, larguraCelula(m_grade, modelo->index(linha, coluna, raiz)));
        m_inteira += texto;
        if (m_livres.contains(coluna)) {
            m_maiorTexto.insert(coluna, texto);
            m_piso += larguraTitulo;
        } else {
            m_grade.setColumnWidth(coluna, texto);
            m_piso += texto;
        }
    }
    const int rolagem = m_grade.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_grade);
    m_grade.setMinimumWidth(m_piso + rolagem + 2 * m_grade.frameWidth());
    // Called outright, since a new minimum width need not resize the viewport, and last, since it
    // reads m_maiorTexto and the widths just set.
    Divide();
}

// Gives each free column its title first and then shares the slack in order. With a viewport of
// 500, fixed columns of 200 and free titles of 50 and 60, resto is 190; if the first one's longest
// text is 180 it takes 180, which uses 130 of the slack, and the last gets 60 + 60 = 120, so the
// sum is 500 again. Hidden columns are left out beforehand so that livres.last() is one on show.
void TColunasAoTexto::Divide()
{
    const QAbstractItemModel *modelo = m_grade.model();
    int resto = m_grade.viewport()->width();
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
        if (!m_grade.isColumnHidden(coluna) && !m_livres.contains(coluna))
            resto -= m_grade.columnWidth(coluna);
    QList<int> livres;
    for (const int coluna : std::as_const(m_livres))
        if (!m_grade.isColumnHidden(coluna)) {
            livres << coluna;
            resto -= LarguraTitulo(coluna);
        }
    for (const int coluna : std::as_const(livres)) {
        const int titulo = LarguraTitulo(coluna);
        // resto can be negative when the viewport is too narrow for the titles; the max keeps
        // sobra from falling below titulo, as std::clamp needs its bounds in order.
        const int sobra = titulo + std::max(resto, 0);
        const int largura =
            coluna == livres.last() ? sobra : std::clamp(m_maiorTexto.value(coluna), titulo, sobra);
        resto -= largura - titulo;
        m_grade.setColumnWidth(coluna, largura);
    }
}

int TColunasAoTexto::LarguraTitulo(int coluna) const
{
    return LarguraColunaTexto(m_grade, coluna,
                              m_grade.model()->headerData(coluna, Qt::Horizontal).toString());
}

bool TColunasAoTexto::Encurtada(const QModelIndex &celula) const
{
    // Measured in bold, as Ajusta does, so the answer is the same whether or not the cell is
    // selected.
    return celula.isValid() && m_livres.contains(celula.column()) &&
           larguraCelula(m_grade, celula) > m_grade.columnWidth(celula.column());
}

bool TColunasAoTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize) {
        Divide();
    } else if (evento->type() == QEvent::ToolTip) {
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        const QModelIndex celula = m_grade.indexAt(ajuda->pos());
        if (Encurtada(celula)) {
            // Passing the cell's rectangle takes the tip down when the mouse moves off the cell.
            QToolTip::showText(ajuda->globalPos(), celula.data().toString(), m_grade.viewport(),
                               m_grade.visualRect(celula));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void AjustaCaixaAoTexto(QLineEdit &caixa)
{
    const QMargins margens = caixa.textMargins();
    // Measured from the text held at the call, so the text has to be set first.
    caixa.setMinimumWidth(caixa.fontMetrics().horizontalAdvance(caixa.text()) + margens.left() +
                          margens.right() + MargemCelula);
    // A text set is shown from where the cursor stands, its end.
    caixa.setCursorPosition(0);
}
