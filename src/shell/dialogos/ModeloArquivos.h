#pragma once

#include <QFileSystemModel>
#include <QSortFilterProxyModel>

// The file system as the program's dialogs list it, with Portuguese
// column titles.
class TModeloArquivos : public QFileSystemModel
{
    Q_OBJECT

public:
    TModeloArquivos(QDir::Filters filtro, QObject *parent);
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
};

// Leaves out of the folder chooser the places that are not folders one can
// choose (waste bin, control panel, network places).
class TFiltroPastasEspeciais : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TFiltroPastasEspeciais(TModeloArquivos *modelo, QObject *parent);

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override;
};
