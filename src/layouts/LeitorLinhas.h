#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

// Reads a Windows-1252 text file line by line. A CR before the line feed is
// not part of the line; a line longer than MaximoLinha is kept cut there and
// the rest of it skipped, so no line is ever held whole.
class TLeitorLinhas
{
public:
    static constexpr qsizetype MaximoLinha = 64 * 1024;

    bool Abre(const QString &caminho);
    void Fecha();
    bool Aberto() const { return m_arquivo.isOpen(); }
    bool FimDeArquivo() const;
    bool Erro() const { return m_erro; }
    // False at the end of the file or on a read failure.
    bool LeLinha(QString &linha, int64_t &bytesLidos, bool &cortada);
    // Sees every block read from the file, in order (the import checks the
    // file it imports is the file analysed).
    std::function<void(QByteArrayView bloco)> Observador;

private:
    bool Preenche();

    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_posicao = 0;
    bool m_fim = false;
    bool m_erro = false;
};
