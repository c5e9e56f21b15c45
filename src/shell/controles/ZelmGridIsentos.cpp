/*
 * Lays the series of an item's exempt income over the months of TZelmGridMeses, one per column
 * after the month names. A column can be hidden without being removed: it keeps its index, and so
 * its series, but gets no width and is locked. SetColunaVisivel only records the choice;
 * RefazColunas must follow to apply it.
 */
#include "shell/controles/ZelmGridMeses.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"

namespace {
const QChar Cr(13);

bool CodigoAposentadoria65(const QString &codigo)
{
    return codigo == QLatin1String("3533") || codigo == QLatin1String("3540") ||
           codigo == QLatin1String("3556");
}
} // namespace

TZelmGridIsentos::TZelmGridIsentos(QWidget *parent) : TZelmGridMeses(parent), m_visiveis(8, true)
{
    // The title of column 1 is left out here because ObtemTituloColuna picks it by the item's code
    // each time it is asked.
    SetTitulos({QStringLiteral("Mês"), QString(),
                QStringLiteral("Bolsa") + Cr + QStringLiteral("Médico-Residente"),
                QStringLiteral("Diária e") + Cr + QStringLiteral("Ajuda de Custo"),
                QStringLiteral("Indenização e") + Cr + QStringLiteral("Rescisão de Contrato"),
                QStringLiteral("Abono") + Cr + QStringLiteral("Pecuniário"),
                QStringLiteral("Voluntário") + Cr + QStringLiteral("Copa"),
                QStringLiteral("Contribuições 89/95") + Cr + QStringLiteral("IN 1343/13")});
    SetColCount(8);
    SelecionaCelula(1, 1);
}

QString TZelmGridIsentos::ObtemTituloColuna(int coluna) const
{
    if (coluna != 1)
        return TZelmGridMeses::ObtemTituloColuna(coluna);
    if (Item() != nullptr && CodigoAposentadoria65(Item()->CodigoRetencao().GetCodigo()))
        return QStringLiteral("Parcela isenta de aposentadoria para") + Cr +
               QStringLiteral("maiores de 65 (sessenta e cinco) anos");
    return QStringLiteral("Parcela Isenta") + Cr + QStringLiteral("65 Anos");
}

TSerieMensal *TZelmGridIsentos::Serie(int coluna) const
{
    // Column 1 is series 0. Item() must be set: the base grid tests TemRegistro() before asking
    // for a series.
    if (coluna < 1 || coluna > TRendimentosIsentos::QuantidadeSeries)
        return nullptr;
    return &Item()->Isentos().GetSerie(static_cast<TRendimentosIsentos::Serie>(coluna - 1));
}

void TZelmGridIsentos::SetColunaVisivel(int coluna, bool visivel)
{
    if (coluna >= 0 && coluna < static_cast<int>(m_visiveis.size()))
        m_visiveis[static_cast<size_t>(coluna)] = visivel;
}

bool TZelmGridIsentos::ColunaVisivel(int coluna) const
{
    return coluna >= 0 && coluna < static_cast<int>(m_visiveis.size()) &&
           m_visiveis[static_cast<size_t>(coluna)];
}

void TZelmGridIsentos::RefazColunas()
{
    AjustaDimensoes();
    Repinta();
}

bool TZelmGridIsentos::DecimoTerceiroTravado(int coluna, int linha) const
{
    // The row is the one on screen, not the model's, as PodeEditarCelula passes it on unmapped.
    return linha == LinhaDecimoTerceiro && coluna >= 3 && coluna <= 6;
}

bool TZelmGridIsentos::CelulaTravada(int coluna, int linha) const
{
    return !ColunaVisivel(coluna) || DecimoTerceiroTravado(coluna, linha);
}

void TZelmGridIsentos::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    // Writes without the old-year check that the base method makes first.
    AtribuiValor(ColunaModelo(coluna), LinhaModelo(linha), texto);
    Repinta();
}

void TZelmGridIsentos::AjustaDimensoes()
{
    if (RowCount() < 14 || ColCount() < 2)
        return;
    TZelmGridMeses::AjustaDimensoes();
    SetMultiLinha(true);
    // The base call has set the heights, but on the first pass before multi-line was on; they are
    // worked out again so that the title row gets its extra height.
    AjustaAlturas();
    int visiveis = 0;
    for (int c = 0; c < ColCount(); ++c)
        visiveis += ColunaVisivel(c) || c == 0 ? 1 : 0;
    const int livre = width() - columnWidth(0);
    // The month column is counted in visiveis, so it is taken off the divisor; the test avoids
    // dividing by zero when no other is left.
    const int f = visiveis < 2 ? livre : livre / (visiveis - 1);
    bool primeira = true;
    for (int c = 1; c < ColCount(); ++c) {
        if (!ColunaVisivel(c)) {
            setColumnWidth(c, 0);
        } else if (primeira && visiveis >= 3) {
            // The first visible column takes the remainder of the division: 500 pixels over seven
            // columns give 71 each and 74 to the first, with no gap at the right.
            setColumnWidth(c, livre - f * (visiveis - 2));
            primeira = false;
        } else {
            setColumnWidth(c, f);
        }
    }
}

void TZelmGridIsentos::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                     bool focada)
{
    // Locked cells are drawn blank instead of 0,00; a focused one still goes to the base drawing.
    if (!focada && DecimoTerceiroTravado(coluna, linha)) {
        DesenhaCelulaFixa(pintor, retangulo, linha, Direita, QString());
        return;
    }
    TZelmGridMeses::DesenhaCelula(pintor, coluna, linha, retangulo, focada);
    // No 13th salary for this code of a person's declaration.
    if (coluna == 0 && linha == LinhaDecimoTerceiro && Item() != nullptr &&
        Item()->Declaracao().GetContribuinte().GetTipo() == tniCpf &&
        Item()->CodigoRetencao().GetCodigo() == QLatin1String("0561"))
        DesenhaCelulaFixa(pintor, retangulo, linha, Esquerda, QString());
}
