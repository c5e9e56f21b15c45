#include "shell/dialogos/ModeloArquivos.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace {
// Icons and types told by the name, and by the contents only for a file
// whose name says nothing and that has some: the kernel's pseudo files show
// no size, and reading one (its message queue) may never end, which would
// stop the dialog for good.
class TIconesPeloNome final : public QFileIconProvider
{
public:
    QIcon icon(IconType tipo) const override { return QFileIconProvider::icon(tipo); }
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::icon(info);
        return QIcon::fromTheme(tipoDoArquivo(info).iconName(), icon(File));
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::type(info);
        return tipoDoArquivo(info).comment();
    }

private:
    QMimeType tipoDoArquivo(const QFileInfo &info) const
    {
        const QMimeType peloNome = m_tipos.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (!peloNome.isDefault() || info.size() == 0)
            return peloNome;
        return m_tipos.mimeTypeForFile(info);
    }

    QMimeDatabase m_tipos;
};
} // namespace

TModeloArquivos::TModeloArquivos(QDir::Filters filtro, QObject *parent) : QFileSystemModel(parent)
{
    setFilter(filtro | QDir::NoDotAndDotDot);
    // Folders stay listed whatever the type chosen; only files are hidden.
    setNameFilterDisables(false);
    static TIconesPeloNome icones;
    setIconProvider(&icones);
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
