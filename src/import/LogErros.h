#pragma once

#include "domain/ambiente/ArquivoTexto.h"

#include <QString>

#include <cstdint>

// The rejected lines of an income-statement import, in the data folder's
// ErroImp folder: a messages file ("Linha: n - message") and, line for
// line, the rejected lines as read. They are written as "Erros.txt" and
// "LinhaErro.txt" and, when the import ends, kept under the log name with
// the extensions ".dsc" and ".txt", replacing an earlier pair. The log name
// is a plain base name inside that folder.
class TLogErros
{
public:
    static QString Pasta();
    // A name that stays inside the folder: no separator, no "." or "..".
    static bool NomeValido(const QString &nome);

    // False, with message 121, for a name that is not valid; false when a
    // file cannot be opened and the user gives up.
    bool Inicia(const QString &nomeLog);
    void Registra(int64_t linha, const QString &mensagem, const QString &textoLinha);
    // Closes both files and puts them under the log name. False when a line
    // could not be written or the files could not be put in place; the
    // message 95 names the file and whatever was written stays where it is.
    bool Finaliza();

    // Opens the pair of the log name for reading; false as Inicia.
    bool AbreLeitura(const QString &nomeLog);
    // The next message and the line beside it; false at the end of either.
    bool ProximoErro(QString &mensagem, QString &linha);
    bool FimLeitura() const;
    // Back to the first message and line.
    bool Reinicia();
    void FechaArquivos();

    const QString &NomeLog() const { return m_nomeLog; }
    QString ArquivoMensagens() const;
    QString ArquivoLinhas() const;

private:
    bool DefineNome(const QString &nomeLog);
    // Removes `destino` when it exists, then renames `origem` onto it;
    // false with message 95 naming the file that failed.
    static bool Move(const QString &origem, const QString &destino);

    QString m_nomeLog;
    TArquivoTexto m_mensagens;
    TArquivoTexto m_linhas;
};
