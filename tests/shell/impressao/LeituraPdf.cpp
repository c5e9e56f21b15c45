/*
 * Reads PDFs back by running poppler's command-line tools and parsing what they print to standard
 * output.
 */
#include "LeituraPdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
// A tool that cannot start yields empty text, which becomes an empty list in PaginasPdf and -1 in
// ContaPaginasPdf.
QString Executa(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    processo.waitForFinished(120000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}
} // namespace

QStringList PaginasPdf(const QString &arquivo)
{
    QStringList paginas =
        Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

int ContaPaginasPdf(const QString &arquivo)
{
    const QString info = Executa(QStringLiteral("pdfinfo"), {arquivo});
    // MultilineOption lets ^ match at the start of any line of the output.
    const QRegularExpressionMatch achado =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return achado.hasMatch() ? achado.captured(1).toInt() : -1;
}
