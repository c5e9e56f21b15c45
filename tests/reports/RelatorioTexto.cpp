/*
 * Helpers that turn reports into plain text and compare it. Printed pages and expected files go
 * through the same blank folding, so FaltaEmOrdem can compare whole lines exactly. The layout
 * helpers read the report's page store instead, which TextosGerados must fill first.
 */
#include "RelatorioTexto.h"

#include "shell/impressao/relatorio/RelatorioBandas.h"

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
    // Answers a line no report prints, so the comparison fails and names the file; an empty list
    // would count as all found.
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
        // Searching resumes after the match, so a line expected twice must occur twice.
        posicao = achada + 1;
    }
    return QString();
}

QString UnicoArquivo(const QString &pasta)
{
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    return arquivos.size() == 1 ? QDir(pasta).filePath(arquivos[0]) : QString();
}

QList<QStringList> TextosGerados(TRelatorioBandas &relatorio)
{
    relatorio.Prepara();
    QList<QStringList> paginas;
    // Pages in the store are numbered from 1.
    for (int p = 1; p <= relatorio.Armazem()->Quantidade(); ++p) {
        paginas.append(QStringList());
        for (const TElementoPagina &e : relatorio.Armazem()->Pagina(p).elementos)
            paginas.back() << e.texto;
    }
    return paginas;
}

double TopoNaPrimeira(const TRelatorioBandas &relatorio, const QString &inicio)
{
    double topo = -1;
    // There is no early exit, so a later match replaces an earlier one.
    for (const TElementoPagina &e : relatorio.Armazem()->Pagina(1).elementos)
        if (e.texto.startsWith(inicio))
            topo = e.area.top();
    return topo;
}

double PeDaPrimeira(const TRelatorioBandas &relatorio)
{
    // Without such a footer this gives -1 - 5 = -6.
    return TopoNaPrimeira(relatorio, QStringLiteral("Declarante: ")) - 5;
}
