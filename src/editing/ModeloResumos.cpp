/*
 * Presents a table owned elsewhere as a read-only grid, computing each cell when a view asks for
 * it and caching no rows. The views come in through data() and headerData(), which pass on to
 * Texto() and Titulo(); both index the arrays below by grid column. Only the number column's title
 * and the flag behind the first row's label are kept here.
 */
#include "editing/ModeloResumos.h"

#include "domain/valores/Dinheiro.h"
#include "domain/valores/Ni.h"
#include "store/TabelaMemoria.h"

namespace {
// Column of the query under each grid column; the first two are worked out.
const char *const Campos[] = {nullptr,           nullptr,          "TOT_BENEF",       "TOT_REND",
                              "TOT_DED",         "TOT_IRRF",       "TOT_ANO_ATU",     "TOT_ANO_ANT",
                              "TOT_REND_SUBJUD", "TOT_DED_SUBJUD", "TOT_IRRF_SUBJUD", "TOT_DEP_SUBJUD",
                              "NM_NM_EMPR"};
// The null entry belongs to CpfCnpj, whose title depends on the year and is answered by Titulo()
// before this array is read.
const char *const Titulos[] = {"Tipo Fonte",
                               nullptr,
                               "Total de~Beneficiários",
                               "Total de~Rendimentos",
                               "Total de~Deduções",
                               "Total de~Imposto Retido",
                               "Total de Imposto~Compensado por~Decisão Judicial~(Ano Calendário)",
                               "Total de Imposto~Compensado por~Decisão Judicial~(Anos Anteriores)",
                               "Total de~Rendimentos com~Exigibilidade~Suspensa",
                               "Total de~Deduções com~Exigibilidade~Suspensa",
                               "Total de~IRRF com~Exigibilidade~Suspensa",
                               "Total de~Depósito Judicial",
                               "Nome Empresarial"};
// These catch a missing or extra entry only; the order must still match the enum by hand.
static_assert(std::size(Campos) == TModeloResumos::QuantidadeColunas);
static_assert(std::size(Titulos) == TModeloResumos::QuantidadeColunas);

QString quebras(const char *titulo)
{
    return QString::fromUtf8(titulo).replace(QLatin1Char('~'), QLatin1Char('\n'));
}
} // namespace

TModeloResumos::TModeloResumos(TabelaMemoria &tabela, QObject *pai)
    : QAbstractTableModel(pai), m_tabela(tabela)
{
    SetAnoCalendario(QString());
}

void TModeloResumos::SetAnoCalendario(const QString &ano)
{
    // Text comparison orders four-digit years correctly: "2006" gets the first title, "2004" and
    // "2005" the second, "2003" the last.
    if (ano > QStringLiteral("2005"))
        m_tituloNumero = QStringLiteral("Fonte Pagadora/~Nº do Processo");
    else if (ano > QStringLiteral("2003"))
        m_tituloNumero = QStringLiteral("Fonte Pagadora/~Advogado/Esc. Advocacia");
    else
        m_tituloNumero = QStringLiteral("Fonte Pagadora");
    emit headerDataChanged(Qt::Horizontal, CpfCnpj, CpfCnpj);
}

void TModeloResumos::Atualiza()
{
    // The rows live in the table, already reloaded by the caller, so the empty reset only makes
    // the views read everything again.
    beginResetModel();
    endResetModel();
}

QString TModeloResumos::Titulo(int coluna) const
{
    if (coluna == CpfCnpj)
        return QString(m_tituloNumero).replace(QLatin1Char('~'), QLatin1Char('\n'));
    return quebras(Titulos[coluna]);
}

int TModeloResumos::rowCount(const QModelIndex &pai) const
{
    // The grid is flat, so a valid parent has no children; a table still without columns counts as
    // having no rows.
    return pai.isValid() || m_tabela.quantidadeColunas() == 0 ? 0 : m_tabela.quantidadeLinhas();
}

int TModeloResumos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : QuantidadeColunas;
}

QString TModeloResumos::Texto(int linha, int coluna) const
{
    switch (coluna) {
    case TipoFonte:
        // The first row is labelled by its position, without reading IN_TIPO, so the table's row
        // order matters.
        if (linha == 0)
            return m_comFundos ? QStringLiteral("Adm") : QStringLiteral("Decl");
        return m_tabela.valor(linha, QStringLiteral("IN_TIPO")).toInt() != 0 ? QStringLiteral("Just Trab/Fed")
                                                                             : QStringLiteral("FC");
    case CpfCnpj: {
        // The check digits are computed and appended here; trimming first keeps padding from
        // landing between number and digits.
        const QString numero = m_tabela.valor(linha, QStringLiteral("NR_PF_PJ")).toString().trimmed();
        return TNi::FormataNi(numero + TNi::CalculaDigitosNi(numero));
    }
    case NomeEmpresarial:
        return m_tabela.valor(linha, QStringLiteral("NM_NM_EMPR")).toString();
    default:
        // The cases above take the columns whose Campos entry is null. The beneficiary count
        // shares the money formatter, with no decimals instead of two.
        return Dinheiro::deReais(m_tabela.valor(linha, QString::fromLatin1(Campos[coluna])).toDouble())
            .textoExibicao(coluna == TotBenef ? 0 : 2);
    }
}

QVariant TModeloResumos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return QVariant();
    if (papel == Qt::DisplayRole)
        return Texto(indice.row(), indice.column());
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Numerica(indice.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant TModeloResumos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Titulo() does not check its index, so the range is checked here.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= QuantidadeColunas)
        return QVariant();
    if (papel == Qt::DisplayRole)
        return Titulo(secao);
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return QVariant();
}
