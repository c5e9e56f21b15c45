#pragma once

#include <QString>

// An ini-format settings file read and written as it is kept on disk:
// sections in square brackets (their names may hold blanks), key=value lines,
// Windows-1252 text, CR LF line ends. Section and key names compare without
// regard to case. A file is read once per process into one copy that every
// object on it shares; every write changes that copy and reaches the file at
// once.
//
// A missing file or key yields the default. A file that exists but cannot be
// read, is larger than 1 MiB, holds a line longer than 64 KiB or a NUL byte
// is not parsed: the user is told once, defaults are used and writes are
// refused, so that nothing in it is lost.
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

    // How many times a settings file was read from disk in this process;
    // EsqueceLeituras drops every copy (tests, between program folders).
    static int LeiturasDoDisco();
    static void EsqueceLeituras();

private:
    QString m_caminho;
};
