/*
 * Draws and keeps the text of a read-only sample grid, with a title row above rows of
 * fixed-position fields. MostraLinha stores one record's texts through AtribuiTextoCelula, has
 * AjustaDimensoes widen the columns to fit them, and then repaints. Painting takes the opposite
 * path: DesenhaCelula asks ObtemTextoCelula, which answers row 0 from Titulo and the other rows
 * from m_celulas. Both cell accessors check their indexes, so a cell outside the grid reads as
 * empty and a write to it is dropped.
 */
#include "import_wizards/anteriores/ZelmGridImpDecl.h"

#include "shell/controles/LarguraTexto.h"

#include <QHeaderView>

#include <algorithm>

namespace {
constexpr int AlturaLinha = 18;
constexpr int PrimeiroValor = 7;
constexpr int UltimoValor = 45;
// Minimum widths of the columns before PrimeiroValor only; the columns from there on start from 80
// in AjustaDimensoes.
constexpr std::array<int, PrimeiroValor> Larguras{50, 25, 86, 32, 37, 86, 180};

// Columns 0, 1, 3 and 4 are centred, 2, 5 and 6 go left, and from column 7 on everything goes
// right.
TZelmCustomGrid::Alinhamento AlinhamentoColuna(int coluna)
{
    if (coluna == 0 || coluna == 1 || coluna == 3 || coluna == 4)
        return TZelmCustomGrid::Centro;
    return coluna < PrimeiroValor ? TZelmCustomGrid::Esquerda : TZelmCustomGrid::Direita;
}
} // namespace

TZelmGridImpDecl::TZelmGridImpDecl(QWidget *parent) : TZelmCustomGrid(parent)
{
    verticalHeader()->setDefaultSectionSize(AlturaLinha);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A width dragged by the user lasts only until the next MostraLinha, which sets each column
    // again.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetReadOnly(true);
    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(Colunas);
    SetRowCount(UltimaLinha);
    SelecionaCelula(0, 1);
}

QString TZelmGridImpDecl::Titulo(int coluna)
{
    static const std::array<QString, PrimeiroValor> primeiros{QStringLiteral("Ordem"),
                                                              QStringLiteral("Tipo"),
                                                              QStringLiteral("CPF/CNPJ"),
                                                              QStringLiteral("Cód."),
                                                              QStringLiteral("T.Ben."),
                                                              QStringLiteral("CPF/CNPJ"),
                                                              QStringLiteral("Nome/Nome Empresarial")};
    if (coluna < 0 || coluna >= Colunas)
        return QString();
    if (coluna < PrimeiroValor)
        return primeiros[static_cast<size_t>(coluna)];
    if (coluna == PrimeiroValor)
        return QStringLiteral("Pos. 103 a 117");
    if (coluna <= UltimoValor) {
        // Fields are 15 positions wide and adjoin: column 8 gives 118 a 132, and column 45 gives
        // 673 a 687.
        const int inicio = 103 + 15 * (coluna - PrimeiroValor);
        return QStringLiteral("%1 a %2").arg(inicio).arg(inicio + 14);
    }
    // After the 15-position fields come single positions, 688 in column 46 and 689 after it.
    return coluna == UltimoValor + 1 ? QStringLiteral("688") : QStringLiteral("689");
}

void TZelmGridImpDecl::MostraLinha(int linha, const LeiauteAnterior::LinhaAmostra &colunas)
{
    for (int coluna = 0; coluna < Colunas; ++coluna)
        AtribuiTextoCelula(coluna, linha, colunas[static_cast<size_t>(coluna)]);
    AjustaDimensoes();
    Repinta();
}

void TZelmGridImpDecl::LimpaCelulas()
{
    // Starts at 1 because titles are not stored in m_celulas. The widths stay as the last record
    // left them.
    for (int linha = 1; linha <= UltimaLinha; ++linha)
        for (int coluna = 0; coluna < Colunas; ++coluna)
            AtribuiTextoCelula(coluna, linha, QString());
    Repinta();
}

QString TZelmGridImpDecl::ObtemTextoCelula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= Colunas || linha < 0 || linha > UltimaLinha)
        return QString();
    if (linha == 0)
        return Titulo(coluna);
    return m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
}

void TZelmGridImpDecl::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    if (coluna < 0 || coluna >= Colunas || linha < 1 || linha > UltimaLinha)
        return;
    m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)] = texto;
}

void TZelmGridImpDecl::AjustaDimensoes()
{
    // A call made before the constructor's SetColCount finds no full set of columns to size.
    if (ColCount() != Colunas)
        return;
    // The given widths, widened where this font needs more for the title or
    // for a text shown, so that no field is cut.
    for (int coluna = 0; coluna < Colunas; ++coluna) {
        int largura = std::max(coluna < PrimeiroValor ? Larguras[static_cast<size_t>(coluna)] : 80,
                               LarguraColunaTexto(*this, coluna, Titulo(coluna)));
        for (int linha = 1; linha <= UltimaLinha; ++linha) {
            const QString &texto = m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
            // An empty text cannot widen a column, so measuring it is spared.
            if (!texto.isEmpty())
                largura = std::max(largura, LarguraColunaTexto(*this, coluna, texto));
        }
        setColumnWidth(coluna, largura);
    }
}

void TZelmGridImpDecl::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                     bool focada)
{
    const QString texto = ObtemTextoCelula(coluna, linha);
    // The title row is tested before the focus, so a title is drawn as a heading even when its
    // cell has the focus.
    if (linha == 0)
        DesenhaCabecalho(pintor, retangulo, Centro, texto);
    else if (focada)
        DesenhaCelulaFocadaLinha(pintor, retangulo, AlinhamentoColuna(coluna), texto);
    else
        DesenhaCelulaValor(pintor, retangulo, linha, AlinhamentoColuna(coluna), texto);
}
