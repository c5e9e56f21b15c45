/*
 * Feeds the grid from the list of recorded files and keeps no copy of it. The grid has one column
 * more than the list, the mark in front, so a list column sits one place further right on screen.
 * Whether a row is selected is asked of the owner's callback for each cell drawn, so the owner
 * must call Atualiza after changing the list and AtualizaMarcas after changing the selection.
 */
#include "editing/gravadas/ModeloGravadas.h"

#include "editing/gravadas/DeclaracoesGravadas.h"
#include "shell/controles/CoresZelm.h"
#include "store/TabelaMemoria.h"

#include <QDateTime>
#include <QFont>

namespace {
const char *const Titulos[] = {"",     "CPF/CNPJ",        "Ano",   "Data de Gravação",     "Número do Recibo",
                               "Tipo", "Nome do arquivo", "Pasta", "Nome/Nome Empresarial"};
constexpr int Colunas = static_cast<int>(std::size(Titulos));

// "99.99.99.99.99-99": the receipt number as the receipt prints it.
QString comMascaraRecibo(const QString &numero)
{
    // Only a number of exactly 12 characters is masked: "123456789012" becomes
    // "12.34.56.78.90-12". An empty or odd-sized one is shown as it stands.
    if (numero.size() != 12)
        return numero;
    return numero.left(2) + u'.' + numero.mid(2, 2) + u'.' + numero.mid(4, 2) + u'.' + numero.mid(6, 2) +
           u'.' + numero.mid(8, 2) + u'-' + numero.mid(10, 2);
}
} // namespace

TModeloGravadas::TModeloGravadas(TabelaMemoria &lista, Selecionada selecionada, QObject *pai)
    : QAbstractTableModel(pai), m_lista(lista), m_selecionada(std::move(selecionada))
{
}

void TModeloGravadas::Atualiza()
{
    // The list has already changed by now; the reset makes the views ask for the row count and
    // every cell again.
    beginResetModel();
    endResetModel();
}

void TModeloGravadas::AtualizaMarcas()
{
    // With no rows there is no last cell to name, so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, Colunas - 1));
}

int TModeloGravadas::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_lista.quantidadeLinhas();
}

int TModeloGravadas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant TModeloGravadas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const int linha = indice.row();
    const bool selecionada = m_selecionada(linha);
    switch (papel) {
    case Qt::CheckStateRole:
        if (indice.column() == ColunaMarca)
            return selecionada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        if (indice.column() == ColunaMarca)
            return {};
        // The list has no mark column: grid column 1 reads list column 0.
        const int coluna = indice.column() - 1;
        const QVariant valor = m_lista.valor(linha, coluna);
        if (coluna == DeclaracoesGravadas::DataGera)
            return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (coluna == DeclaracoesGravadas::Hash)
            return comMascaraRecibo(valor.toString());
        return valor;
    }
    case Qt::FontRole: {
        QFont fonte;
        fonte.setBold(selecionada);
        return fonte;
    }
    case Qt::ForegroundRole:
        return selecionada ? QColor(Qt::black) : CoresZelm::Texto;
    case Qt::BackgroundRole:
        // Record numbers count from one: the first row is odd.
        return CoresZelm::DeValor(linha % 2 == 0 ? 0xE2DBD1 : 0xECE4DC);
    default:
        return {};
    }
}

QVariant TModeloGravadas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The range check also guards the index into Titulos.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= Colunas)
        return {};
    return QString::fromUtf8(Titulos[secao]);
}
