#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <vector>

// Lines of the delivery file set aside under a key, in a scratch file, to be
// written later in another order: the payments abroad come by payee key
// and the file wants them by the payee's place in its own order. The heap
// holds only where each key's lines lie; the keys come in ascending order.
class TLinhasReservadas
{
public:
    // Each answers false when the scratch file failed; MensagemErro says why.
    bool Abre();
    // The line (without its end) goes under `chave`, after the key's others.
    bool Acrescenta(int64_t chave, QStringView linha);
    // Ends the writing; the lines can be read from then on.
    bool Conclui();
    // Every line of the key, each ended by CR LF; none when it has none.
    // False when the scratch file could not be read.
    bool Linhas(int64_t chave, QString &linhas);
    QString MensagemErro() const;

private:
    struct Trecho
    {
        int64_t chave = 0;
        qint64 inicio = 0;
        qint64 tamanho = 0;
    };
    bool Descarrega();

    QTemporaryFile m_arquivo;
    // Kept as the file's own bytes: the text that reaches the delivery file
    // is the same once encoded again.
    QByteArray m_buffer;
    qint64 m_escritos = 0;
    std::vector<Trecho> m_trechos;
    // The finished file, read a key's lines at a time from wherever they
    // lie: mapped whole, every page read stayed in the process's memory,
    // which grew with the lines.
    QFile m_leitura;
};
