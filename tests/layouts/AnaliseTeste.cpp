/*
 * Reads the analysis log back as a list of lines and writes input files for the tests.
 */
#include "AnaliseTeste.h"

#include "domain/ambiente/Win1252.h"

#include <QDir>
#include <QFile>

QStringList LinhasDoLog()
{
    QFile arquivo(TArquivoDados::ObtemInstancia().CaminhoLog());
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = Win1252::decodifica(arquivo.readAll()).split(QStringLiteral("\r\n"));
    // Text ending in CRLF splits with an empty last piece, so "a\r\nb\r\n" gives a, b and "",
    // which goes here.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString EscreveArquivo(const QString &pasta, const QString &nome, const QByteArray &conteudo)
{
    const QString caminho = QDir(pasta).filePath(nome);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error("test file not written");
    arquivo.write(conteudo);
    return caminho;
}
