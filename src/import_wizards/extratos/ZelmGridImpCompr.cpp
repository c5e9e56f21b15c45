/*
 * Shows sample lines of an import file as rows of a read-only grid. MostraLinha parses a line with
 * a temporary TRegistroComprovante and stores only the display texts, from which DesenhaCelula
 * later paints through ObtemTextoCelula. Column and field numbers differ by one, and CampoDaColuna
 * is the bridge used for texts, widths and alignment alike. Widths come from sample texts and
 * titles, so they do not depend on the lines shown.
 */
#include "import_wizards/extratos/ZelmGridImpCompr.h"

#include "shell/controles/LarguraTexto.h"

#include <QHeaderView>

#include <algorithm>

namespace {
// The order must follow the field numbers, because cells are filled by number: column 1,
// "Prev.Oficial", shows field 2.
const std::array<QString, TZelmGridImpCompr::Colunas> Titulos{
    QStringLiteral("Beneficiario"),
    QStringLiteral("Prev.Oficial"),
    QStringLiteral("Prev.Privada"),
    QStringLiteral("Pensão Alim."),
    QStringLiteral("Aposentad."),
    QStringLiteral("Diárias"),
    QStringLiteral("Invalidez"),
    QStringLiteral("Lucro de PJ"),
    QStringLiteral("Titular Micro"),
    QStringLiteral("Indeniz."),
    QStringLiteral("Desc. Outros Rend. Isentos"),
    QStringLiteral("Outros Isentos"),
    QStringLiteral("Informações Complementares"),
};

constexpr int AlturaLinha = 18;

// The field shown in a column, from field 1 in column 0.
int CampoDaColuna(int coluna)
{
    return coluna + 1;
}

// The longest text a column may show, for its width: an amount's largest
// display, the CPF's digits, the description and the complementary text
// as far as a screen shows them.
QString AmostraColuna(int coluna)
{
    switch (CampoDaColuna(coluna)) {
    case TRegistroComprovante::Beneficiario:
        return QString(11, QLatin1Char('0'));
    case TRegistroComprovante::DescricaoOutros:
        return QString(30, QLatin1Char('M'));
    case TRegistroComprovante::InformacoesComplementares:
        return QString(40, QLatin1Char('M'));
    default:
        return QStringLiteral("9999999999999,99");
    }
}
} // namespace

TZelmGridImpCompr::TZelmGridImpCompr(QWidget *parent) : TZelmCustomGrid(parent)
{
    verticalHeader()->setDefaultSectionSize(AlturaLinha);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetReadOnly(true);
    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(Colunas);
    // The title row and one empty row; MostraLinha adds the others as they are needed.
    SetRowCount(2);
    SelecionaCelula(0, 1);
}

void TZelmGridImpCompr::MostraLinha(int linha, const QString &texto)
{
    // Checked before parsing: AtribuiTextoCelula would drop the texts anyway, but the row count
    // below would still grow.
    if (linha < 1 || linha > UltimaLinha)
        return;
    TRegistroComprovante registro;
    registro.SetLinha(texto);
    for (int coluna = 0; coluna < Colunas; ++coluna)
        AtribuiTextoCelula(coluna, linha, registro.TextoExibicao(CampoDaColuna(coluna)));
    if (linha >= RowCount())
        SetRowCount(linha + 1);
    Repinta();
}

QString TZelmGridImpCompr::ObtemTextoCelula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= Colunas || linha < 0 || linha > UltimaLinha)
        return QString();
    // Titles are answered from the constant table, so row 0 of m_celulas is never read or written.
    if (linha == 0)
        return Titulos[static_cast<size_t>(coluna)];
    return m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
}

void TZelmGridImpCompr::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    if (coluna < 0 || coluna >= Colunas || linha < 1 || linha > UltimaLinha)
        return;
    m_celulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)] = texto;
}

void TZelmGridImpCompr::AjustaDimensoes()
{
    if (ColCount() != Colunas)
        return;
    for (int coluna = 0; coluna < Colunas; ++coluna)
        setColumnWidth(coluna,
                       std::max(LarguraColunaTexto(*this, coluna, AmostraColuna(coluna)),
                                LarguraColunaTexto(*this, coluna, Titulos[static_cast<size_t>(coluna)])));
}

void TZelmGridImpCompr::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                      bool focada)
{
    const QString texto = ObtemTextoCelula(coluna, linha);
    if (linha == 0) {
        DesenhaCabecalho(pintor, retangulo, Centro, texto);
        return;
    }
    // Amounts go right so that their decimals line up; the other fields go left.
    const Alinhamento alinhamento =
        TRegistroComprovante::CampoMonetario(CampoDaColuna(coluna)) ? Direita : Esquerda;
    if (focada)
        DesenhaCelulaFocadaLinha(pintor, retangulo, alinhamento, texto);
    else
        DesenhaCelulaValor(pintor, retangulo, linha, alinhamento, texto);
}
