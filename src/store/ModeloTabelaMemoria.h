#pragma once

#include <QAbstractTableModel>
#include <QHash>

class TabelaMemoria;

// A view's model over an in-memory table: one row per row seen, one column
// per column, headed by its title or else its name. The table is not owned;
// whoever changes it calls atualiza().
class ModeloTabelaMemoria : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloTabelaMemoria(TabelaMemoria &tabela, QObject *pai = nullptr);

    TabelaMemoria &tabela() const { return m_tabela; }
    void defineTitulo(int coluna, const QString &titulo);
    void atualiza();

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TabelaMemoria &m_tabela;
    QHash<int, QString> m_titulos;
};
