#include "shell/controles/ZelmGridRra.h"

#include "domain/itens/SerieMensal.h"

namespace {
const QChar Cr(13);

QString Linhas(const char *primeira, const char *segunda)
{
    return QString::fromUtf8(primeira) + Cr + QString::fromUtf8(segunda);
}

// Integer digits of the number of months, and of the same column while only
// the exempt part is hidden.
constexpr int DigitosMeses = 3;
constexpr int DigitosParcela = 6;
} // namespace

TZelmGridRra::TZelmGridRra(QWidget *parent) : TZelmGridMeses(parent)
{
    SetTitulos({QStringLiteral("Mês"), Linhas("Rendimento", "Tributável"),
                Linhas("Rend Isento", "Moléstia Grave"), Linhas("Previdência", "Oficial"),
                Linhas("Pensão", "Alimentícia"), Linhas("Imposto", "Retido"),
                Linhas("Parcela Isenta", "65 Anos"), Linhas("Despesas", "Acão Judicial"),
                Linhas("Quantidade", "de Meses")});
    SetMultiLinha(true);
    SetColCount(9);
    SetRowCount(14);
    resize(589, 269);
    SelecionaCelula(1, 1);
}

void TZelmGridRra::SetRra(IRraGrade *rra)
{
    m_rra = rra;
    Repinta();
}

void TZelmGridRra::AlteraChave(bool &chave, bool valor)
{
    if (chave == valor)
        return;
    chave = valor;
    SetColCount(ColCount() + (valor ? 1 : -1));
    Repinta();
}

int TZelmGridRra::ColunaModelo(int coluna) const
{
    int c = coluna;
    if (!m_mostraMolestia && c > 1)
        ++c;
    if (!m_mostraParcelaIsenta && c > 5)
        ++c;
    return c;
}

TSerieMensal *TZelmGridRra::Serie(int coluna) const
{
    if (coluna < IRraGrade::Rendimento || coluna > IRraGrade::QtdeMeses)
        return nullptr;
    return &m_rra->GetSerie(static_cast<IRraGrade::Serie>(coluna));
}

int TZelmGridRra::MesEvento() const
{
    return m_rra->MesEvento();
}

bool TZelmGridRra::AceitaArrasto() const
{
    return m_rra != nullptr && m_rra->GetId() != 0;
}

// The editable rows are months only: the row needs no mapping.
void TZelmGridRra::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    AtribuiValor(ColunaModelo(coluna), linha, texto);
    Repinta();
}

// By displayed column, as the program always answered: the number of months
// takes 3 digits with both extra columns shown or only the illness one
// hidden, 6 with only the exempt part hidden and 11 with both hidden.
int TZelmGridRra::MaxDigitosInteiros() const
{
    const int coluna = Col();
    if ((m_mostraMolestia && coluna == 8) || (!m_mostraMolestia && coluna == 7))
        return DigitosMeses;
    if ((m_mostraParcelaIsenta && coluna == 8) || (!m_mostraParcelaIsenta && coluna == 7))
        return DigitosParcela;
    return TZelmGridMeses::MaxDigitosInteiros();
}

void TZelmGridRra::AjustaDimensoes()
{
    if (RowCount() == 15) {
        SetRowCount(14);
        return;
    }
    if (RowCount() < 14 || ColCount() < 2)
        return;
    AjustaAlturas();
    const int colunas = ColCount();
    const int w = (width() - columnWidth(0)) / (colunas - 1);
    for (int c = 1; c < colunas - 1; ++c)
        setColumnWidth(c, w);
    setColumnWidth(colunas - 1, w - 1);
}
