#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <vector>

// Lines of the delivery file set aside under a key, in a scratch file, to be
// written later in another order: the payments abroad come by payee key
// and the file wants them by the payee's place in its own order. Memory
// holds only where each key's lines lie. The keys come in ascending order.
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
    // The same file, read without a buffer: each key's lines are read once,
    // from anywhere in it.
    QFile m_leitura;
    QString m_erroLeitura;
    // Written as UTF-16, read back without decoding.
    QString m_buffer;
    qint64 m_escritos = 0;
    std::vector<Trecho> m_trechos;
};
