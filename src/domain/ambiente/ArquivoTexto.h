#pragma once

#include <QFile>
#include <QString>

// A text file of Windows-1252 lines, read or written one line at a time.
// Opening asks the user whether to try again while the file cannot be
// opened. Lines are written with CR LF; lines read lose CR and LF.
class TArquivoTexto
{
public:
    // How the retry question is laid out: on one line, or with the file name
    // on a line of its own.
    enum class TPergunta { EmUmaLinha, EmTresLinhas };

    // Creates the missing folders of the path and opens the file empty.
    bool AbreEscrita(const QString &nome);
    bool AbreLeitura(const QString &nome, TPergunta pergunta = TPergunta::EmUmaLinha);
    void Fecha();
    bool Aberto() const { return m_arquivo.isOpen(); }

    // False at the end of the file and on a read error (the line is then
    // empty); Erro tells the two apart.
    bool LeLinha(QString &linha);
    // False on a write error.
    bool GravaLinha(const QString &linha);
    // True only at the real end; a read error raises TErro 95 naming the file.
    bool FimArquivo() const;
    bool Erro() const { return m_erro; }

private:
    bool Abre(const QString &nome, QIODevice::OpenMode modo, TPergunta pergunta);

    QFile m_arquivo;
    bool m_erro = false;
};
