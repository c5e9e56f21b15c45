/*
 * Shows the month grids over a fixed table of model columns, some of which can be hidden. A
 * displayed column passes through ColunaModelo to its model column, and Serie turns that into a
 * series of the bound record. The switches and the column count have to change together, because
 * the mapping takes both to agree. An edit is stored by the base grid first, and a change in one
 * of the four deduction kinds then rewrites that month's deductions total.
 */
#include "shell/controles/ZelmGridMesesDeducoes.h"

#include "domain/declaracao/ZelmAnexo.h"
#include "domain/itens/ZelmItem.h"

namespace {
const QChar Cr(13);

QString Linhas(const char *primeira, const char *segunda)
{
    return QString::fromUtf8(primeira) + Cr + QString::fromUtf8(segunda);
}
} // namespace

// TitulosPadrao is still pure while this constructor runs, so nothing here may lead to
// AplicaTitulos; the derived constructors set the column count.
TZelmGridMesesDeducoes::TZelmGridMesesDeducoes(QWidget *parent) : TZelmGridMeses(parent) {}

void TZelmGridMesesDeducoes::AlteraChave(bool &chave, bool valor)
{
    // Without this test, setting a switch to the value it already has would move the column count
    // with no column gained or lost.
    if (chave == valor)
        return;
    chave = valor;
    SetColCount(ColCount() + (valor ? 1 : -1));
    Repinta();
}

// Each test works on the number already shifted by the hidden columns to its left, so the tests
// must stay in ascending order. With Molestia and Deducao hidden, displayed column 2 becomes 3,
// then 4, the official pension. Columns 0 and 1 never move.
int TZelmGridMesesDeducoes::ColunaModelo(int coluna) const
{
    int c = coluna;
    if (!m_molestia && c > 1)
        ++c;
    if (!m_deducao && c > 2)
        ++c;
    if (!m_deducaoPO && c > 3)
        ++c;
    if (!m_deducaoPP && c > 4)
        ++c;
    if (!m_deducaoDP && c > 5)
        ++c;
    if (!m_deducaoPA && c > 6)
        ++c;
    return c;
}

void TZelmGridMesesDeducoes::SetTituloColuna(int coluna, const QString &texto)
{
    m_titulosHost[coluna] = texto;
    AplicaTitulos();
    Repinta();
}

void TZelmGridMesesDeducoes::AplicaTitulos()
{
    // Starts from the standard titles each time, since MultiLinha may have changed, then lays the
    // host's over them. An index outside the table stays in the map but is skipped.
    QStringList titulos = TitulosPadrao(MultiLinha());
    for (const auto &[coluna, texto] : m_titulosHost) {
        if (coluna >= 0 && coluna < titulos.size())
            titulos[coluna] = texto;
    }
    SetTitulos(titulos);
}

bool TZelmGridMesesDeducoes::CelulaTravada(int coluna, int) const
{
    // The column is the displayed one, not mapped here. With the illness column shown, column 2 is
    // locked outside ModoMolestia, and columns 1, 5 and 7 inside it.
    const QString codigo = Item() ? Item()->CodigoRetencao().GetCodigo() : QString();
    if (coluna == 3 && ((codigo == QLatin1String("5928") && m_molestia && ModoMolestia) ||
                        (codigo == QLatin1String("5565") && ModoMolestia)))
        return true;
    if (!m_molestia)
        return false;
    if (!ModoMolestia)
        return coluna == 2;
    return coluna == 1 || coluna == 5 || coluna == 7;
}

void TZelmGridMesesDeducoes::AjustaDimensoes()
{
    // Before the base call, so that the sizes are worked out with the titles now in force.
    AplicaTitulos();
    TZelmGridMeses::AjustaDimensoes();
}

void TZelmGridMesesDeducoes::RecalculaDeducoesMes(TRendimentosTributaveis &valores, int coluna, int mes) const
{
    if (!TZelmAnexo::DeducaoEspecializada() || coluna < 4 || coluna > 7)
        return;
    // Deductions of 100, 50, 0 and 25 give a total of 175, replacing what the total held. An edit
    // of column 3 itself does not come this far.
    valores.GetDeducao(mes).SetValor(
        valores.GetDeducaoPO(mes).GetValor() + valores.GetDeducaoPP(mes).GetValor() +
        valores.GetDeducaoDP(mes).GetValor() + valores.GetDeducaoPA(mes).GetValor());
}

TZelmGridRendimentosDeducoes::TZelmGridRendimentosDeducoes(QWidget *parent) : TZelmGridMesesDeducoes(parent)
{
    // The month column and model columns 1 to 8, less the illness column, which starts hidden. The
    // count must match the switches' initial values.
    SetColCount(8);
    SelecionaCelula(1, 1);
}

QStringList TZelmGridRendimentosDeducoes::TitulosPadrao(bool multiLinha) const
{
    if (multiLinha)
        return {QStringLiteral("Mês"),
                Linhas("Rendimento", "Tributável"),
                Linhas("Rend Isento", "Moléstia Grave"),
                QStringLiteral("Deduções"),
                Linhas("Previdência", "Oficial"),
                Linhas("Previdência", "Priv e FAPI"),
                QStringLiteral("Dependentes"),
                Linhas("Pensão", "Alimentícia"),
                Linhas("Imposto", "Retido"),
                Linhas("Depósito", "Judicial")};
    return {QStringLiteral("Mês"),
            QStringLiteral("Rendimento Tributável"),
            QStringLiteral("Rendimento Isento Moléstia Grave"),
            QStringLiteral("Deduções"),
            QStringLiteral("Previdência Oficial"),
            QStringLiteral("Previdência Priv e FAPI"),
            QStringLiteral("Dependentes"),
            QStringLiteral("Pensão Alimentícia"),
            QStringLiteral("Imposto Retido"),
            QStringLiteral("Depósito Judicial")};
}

TSerieMensal *TZelmGridRendimentosDeducoes::Serie(int coluna) const
{
    using S = TRendimentosTributaveis;
    static const S::Serie series[] = {S::Rendimento, S::Molestia,  S::Deducao,   S::DeducaoPO,
                                      S::DeducaoPP,  S::DeducaoDP, S::DeducaoPA, S::ImpostoRetido};
    // Model column 1 is entry 0 of the table. Column 0 and the judicial deposit, column 9, have no
    // series here; for the others an item must be bound.
    if (coluna < 1 || coluna > 8)
        return nullptr;
    return &Item()->Tributaveis().GetSerie(series[coluna - 1]);
}

void TZelmGridRendimentosDeducoes::AtribuiValor(int coluna, int linha, const QString &texto)
{
    if (Item() == nullptr)
        return;
    // The new amount must be in place before the sum is taken. If the base call raises an error,
    // the total is left as it was.
    TZelmGridMesesDeducoes::AtribuiValor(coluna, linha, texto);
    RecalculaDeducoesMes(Item()->Tributaveis(), coluna, linha);
}

TZelmGridSubJudiceDeducoes::TZelmGridSubJudiceDeducoes(QWidget *parent) : TZelmGridMesesDeducoes(parent)
{
    SetColCount(9);
    SelecionaCelula(1, 1);
}

QStringList TZelmGridSubJudiceDeducoes::TitulosPadrao(bool multiLinha) const
{
    // The position in the list is the model column, so the empty title keeps place 2 for a column
    // that has no series here.
    return {QStringLiteral("Mês"),
            multiLinha ? Linhas("Rendimento", "Tributável") : QStringLiteral("Rendimento Tributável"),
            QString(),
            QStringLiteral("Deduções"),
            Linhas("Previdência", "Oficial"),
            Linhas("Previdência", "Priv e FAPI"),
            QStringLiteral("Dependentes"),
            Linhas("Pensão", "Alimentícia"),
            QStringLiteral("IRRF"),
            multiLinha ? Linhas("Depósito", "Judicial") : QStringLiteral("Depósito Judicial")};
}

TSerieMensal *TZelmGridSubJudiceDeducoes::Serie(int coluna) const
{
    using S = TRendimentosTributaveis;
    TSubJudice &valores = Item()->SubJudice();
    switch (coluna) {
    case 1:
        return &valores.GetSerie(S::Rendimento);
    case 4:
        return &valores.GetSerie(S::DeducaoPO);
    case 5:
        return &valores.GetSerie(S::DeducaoPP);
    case 6:
        return &valores.GetSerie(S::DeducaoDP);
    case 7:
        return &valores.GetSerie(S::DeducaoPA);
    case 8:
        return &valores.GetSerie(S::ImpostoRetido);
    case 9:
        return &valores.GetSerieDeposito();
    default:
        return nullptr;
    }
}

void TZelmGridSubJudiceDeducoes::AtribuiValor(int coluna, int linha, const QString &texto)
{
    if (Item() == nullptr)
        return;
    TZelmGridMesesDeducoes::AtribuiValor(coluna, linha, texto);
    // The total is kept up to date even though Serie offers no column for it.
    RecalculaDeducoesMes(Item()->SubJudice(), coluna, linha);
}
