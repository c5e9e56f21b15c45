#include "shell/dialogos/ModeloArquivos.h"

TModeloArquivos::TModeloArquivos(QDir::Filters filtro, QObject *parent) : QFileSystemModel(parent)
{
    setFilter(filtro | QDir::NoDotAndDotDot);
    // Folders stay listed whatever the type chosen; only files are hidden.
    setNameFilterDisables(false);
    setRootPath(QDir::rootPath());
}

QVariant TModeloArquivos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QFileSystemModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case 0:
        return tr("Nome");
    case 1:
        return tr("Tamanho");
    case 2:
        return tr("Tipo");
    case 3:
        return tr("Data de modificação");
    default:
        return QVariant();
    }
}

TFiltroPastasEspeciais::TFiltroPastasEspeciais(TModeloArquivos *modelo, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(modelo);
}

bool TFiltroPastasEspeciais::filterAcceptsRow(int linha, const QModelIndex &pai) const
{
    static const QStringList ocultas{QStringLiteral("RECYCLE BIN"),
                                     QStringLiteral("CONTROL PANEL"),
                                     QStringLiteral("NETWORK NEIGHBORHOOD"),
                                     QStringLiteral("MY NETWORK PLACES"),
                                     QStringLiteral("LIXEIRA"),
                                     QStringLiteral("PAINEL DE CONTROLE"),
                                     QStringLiteral("AMBIENTE DE REDE"),
                                     QStringLiteral("MEUS LOCAIS DE REDE")};
    const auto *modelo = static_cast<const TModeloArquivos *>(sourceModel());
    return !ocultas.contains(modelo->fileName(modelo->index(linha, 0, pai)).toUpper());
}
