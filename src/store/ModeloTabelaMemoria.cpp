/*
 * Serves a TabelaMemoria to Qt views straight from the table at each call, keeping nothing of its
 * own but the titles given to columns. Because no rows are copied, a change in the table reaches
 * the views only through the reset in atualiza().
 */
#include "store/ModeloTabelaMemoria.h"

#include "store/TabelaMemoria.h"

ModeloTabelaMemoria::ModeloTabelaMemoria(TabelaMemoria &tabela, QObject *pai)
    : QAbstractTableModel(pai), m_tabela(tabela)
{
}

void ModeloTabelaMemoria::defineTitulo(int coluna, const QString &titulo)
{
    m_titulos.insert(coluna, titulo);
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloTabelaMemoria::atualiza()
{
    beginResetModel();
    endResetModel();
}

int ModeloTabelaMemoria::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells have no children in a flat table; only the root reports
    // rows.
    return pai.isValid() ? 0 : m_tabela.quantidadeLinhas();
}

int ModeloTabelaMemoria::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_tabela.quantidadeColunas();
}

QVariant ModeloTabelaMemoria::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return QVariant();
    const QVariant valor = m_tabela.valor(indice.row(), indice.column());
    // A text cut at the end of its column is read whole in the cell's tip.
    if (papel == Qt::ToolTipRole)
        return valor.typeId() == QMetaType::QString ? valor : QVariant();
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return QVariant();
    return valor;
}

QVariant ModeloTabelaMemoria::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return QVariant();
    if (orientacao == Qt::Vertical)
        return secao + 1;
    // The fallback is evaluated even when a title exists, so the bound check must guard the access
    // to colunas() in both cases.
    return m_titulos.value(secao,
                           secao < m_tabela.quantidadeColunas() ? m_tabela.colunas()[secao] : QString());
}
