#pragma once

#include <QString>

// An ini-format settings file read and written as it is kept on disk:
// sections in square brackets (their names may hold blanks), key=value lines,
// Windows-1252 text, CR LF line ends. Section and key names compare without
// regard to case. Every read opens the file anew and every write reaches the
// file at once, so several objects on one file never see stale values.
//
// A missing file or key yields the default. A file that exists but cannot be
// read yields defaults too, and refuses writes, so that nothing in it is lost.
class TArquivoIni
{
public:
    explicit TArquivoIni(QString caminho);

    const QString &Caminho() const { return m_caminho; }

    QString LeString(const QString &secao, const QString &chave, const QString &padrao) const;
    // "0" is false and any other whole number true; anything else is the default.
    bool LeBooleano(const QString &secao, const QString &chave, bool padrao) const;
    // A value that is not a decimal whole number yields the default.
    int LeInteiro(const QString &secao, const QString &chave, int padrao) const;

    // A key that exists keeps its place and its spelling; a new key goes at
    // the end of its section, a new section at the end of the file. Line
    // breaks in the value become blanks. Raises TErro 95 when the file cannot
    // be written.
    void GravaString(const QString &secao, const QString &chave, const QString &valor) const;
    // Written as "1" or "0".
    void GravaBooleano(const QString &secao, const QString &chave, bool valor) const;
    void GravaInteiro(const QString &secao, const QString &chave, int valor) const;

private:
    QString m_caminho;
};
