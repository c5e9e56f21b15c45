#pragma once

#include <QAbstractTableModel>

#include <functional>

class TabelaMemoria;

// The grid's model over the list of recorded files: a selection mark, then
// CPF/CNPJ, year, recording date, receipt number, type, file, folder and
// name; the person/company columns stay hidden. Rows alternate their
// colours; selected rows read black and bold; each cell's tip is its whole
// text, for the file name, the folder and the name shortened in a narrow
// list.
class TModeloGravadas : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Selecionada = std::function<bool(int linha)>;
    TModeloGravadas(TabelaMemoria &lista, Selecionada selecionada, QObject *pai = nullptr);

    // After the list changed.
    void Atualiza();
    // After the selection changed: marks, fonts and colours.
    void AtualizaMarcas();

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    static constexpr int ColunaMarca = 0;
    static constexpr int ColunaNi = 1;
    static constexpr int ColunaRecibo = 4;
    static constexpr int ColunaArquivo = 6;
    static constexpr int ColunaPasta = 7;
    static constexpr int ColunaNome = 8;

private:
    TabelaMemoria &m_lista;
    Selecionada m_selecionada;
};
