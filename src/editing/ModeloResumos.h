#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

class TabelaMemoria;

// The rows of BUSCA_RESUMOS as the summary's "Discriminado" grid shows
// them: the kind and the formatted number of each source worked out from
// its row, the totals in the money format, the name last. The table is not
// owned; whoever reloads it calls Atualiza().
class TModeloResumos final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna : int {
        TipoFonte,
        CpfCnpj,
        TotBenef,
        TotRend,
        TotDed,
        TotIrrf,
        TotAnoAtu,
        TotAnoAnt,
        TotRendSubJud,
        TotDedSubJud,
        TotIrrfSubJud,
        TotDepSubJud,
        NomeEmpresarial,
        QuantidadeColunas
    };

    TModeloResumos(TabelaMemoria &tabela, QObject *pai);

    void SetComFundos(bool comFundos) { m_comFundos = comFundos; }
    // The title of the number column follows the calendar year.
    void SetAnoCalendario(const QString &ano);
    void Atualiza();

    // The judicial totals, from TOT_ANO_ATU to TOT_DEP_SUBJUD.
    static bool Judicial(int coluna) { return coluna >= TotAnoAtu && coluna <= TotDepSubJud; }
    // The amount columns, which carry their value when dragged.
    static bool Numerica(int coluna) { return coluna >= TotBenef && coluna <= TotDepSubJud; }
    // The title with its line breaks ("~" in the form's text).
    QString Titulo(int coluna) const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QString Texto(int linha, int coluna) const;

    TabelaMemoria &m_tabela;
    bool m_comFundos = false;
    QString m_tituloNumero;
};
