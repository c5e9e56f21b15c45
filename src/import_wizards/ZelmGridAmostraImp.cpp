/*
 * Holds and paints a sample of texts in 15 columns and 20 rows under a generated title row.
 * DefineTextoCelula stores a text through AtribuiTextoCelula and asks for a repaint; DesenhaCelula
 * then reads it back through ObtemTextoCelula. Widths live in an array beside the texts, from
 * which AjustaDimensoes applies them to the columns the grid has.
 */
#include "import_wizards/ZelmGridAmostraImp.h"

#include <QHeaderView>

namespace {
constexpr int AlturaLinha = 18;
} // namespace

TZelmGridAmostraImp::TZelmGridAmostraImp(QWidget *parent) : TZelmCustomGrid(parent)
{
    // The width array starts as zeros, so it is filled before the grid gets its columns;
    // AjustaDimensoes would otherwise apply widths of 0.
    m_larguras.fill(80);
    m_larguras[0] = 150;
    verticalHeader()->setDefaultSectionSize(AlturaLinha);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetReadOnly(true);
    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(MaximoColunas);
    SetRowCount(UltimaLinha);
    SelecionaCelula(0, 1);
}

QString TZelmGridAmostraImp::ObtemTextoCelula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= MaximoColunas || linha < 0 || linha > UltimaLinha)
        return QString();
    // Row 0 is computed, not stored: column 0 gives the title and column 1 gives "Campo 02",
    // padded to two digits.
    if (linha == 0)
        return coluna == 0 ? QStringLiteral("Amostra das 20 primeiras linhas do arquivo")
                           : QStringLiteral("Campo %1").arg(coluna + 1, 2, 10, QLatin1Char('0'));
    return m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
}

void TZelmGridAmostraImp::DefineLarguraColuna(int coluna, int largura)
{
    if (coluna < 0 || coluna >= MaximoColunas)
        return;
    m_larguras[static_cast<size_t>(coluna)] = largura;
    // A width for a column the grid lacks is still kept, for AjustaDimensoes to apply later.
    if (coluna < ColCount())
        setColumnWidth(coluna, largura);
}

void TZelmGridAmostraImp::DefineTextoCelula(int coluna, int linha, const QString &texto)
{
    // The loader's title goes to row 0, which shows the grid's own.
    AtribuiTextoCelula(coluna, linha, texto);
    Repinta();
}

void TZelmGridAmostraImp::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    // The lower bound is 1, so m_celulas[0] stays empty; the array has 21 rows so that linha can
    // index it directly.
    if (coluna < 0 || coluna >= MaximoColunas || linha < 1 || linha > UltimaLinha)
        return;
    m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)] = texto;
}

void TZelmGridAmostraImp::AjustaDimensoes()
{
    for (int coluna = 0; coluna < ColCount() && coluna < MaximoColunas; ++coluna)
        setColumnWidth(coluna, m_larguras[static_cast<size_t>(coluna)]);
}

void TZelmGridAmostraImp::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                        bool focada)
{
    const QString texto = ObtemTextoCelula(coluna, linha);
    // Row 0 is tested first, so a focused title cell is still drawn as a header.
    if (linha == 0)
        DesenhaCabecalho(pintor, retangulo, Centro, texto);
    else if (focada)
        DesenhaCelulaFocada(pintor, retangulo, Esquerda, texto);
    else
        DesenhaCelulaZebrada(pintor, retangulo, Esquerda, texto);
}
