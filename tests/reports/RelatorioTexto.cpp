#include "RelatorioTexto.h"

#include <QDir>
#include <QFile>

QStringList LinhasDasPaginas(const QStringList &paginas)
{
    QStringList linhas;
    for (const QString &pagina : paginas)
        for (const QString &linha : pagina.split(u'\n'))
            if (const QString limpa = linha.simplified(); !limpa.isEmpty())
                linhas << limpa;
    return linhas;
}

QStringList LinhasEsperadas(const QString &nome)
{
    QFile arquivo(QDir(QStringLiteral(ZELM_ESPERADOS_RELATORIOS)).filePath(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {QStringLiteral("(sem o arquivo %1)").arg(nome)};
    QStringList linhas;
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n'))
        if (const QString limpa = linha.simplified(); !limpa.isEmpty())
            linhas << limpa;
    return linhas;
}

QString FaltaEmOrdem(const QStringList &linhas, const QStringList &esperadas)
{
    qsizetype posicao = 0;
    for (const QString &esperada : esperadas) {
        const qsizetype achada = linhas.indexOf(esperada, posicao);
        if (achada < 0)
            return QStringLiteral("falta \"%1\" depois de:\n%2")
                .arg(esperada, linhas.mid(posicao, 40).join(u'\n'));
        posicao = achada + 1;
    }
    return QString();
}

QString UnicoArquivo(const QString &pasta)
{
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    return arquivos.size() == 1 ? QDir(pasta).filePath(arquivos[0]) : QString();
}
