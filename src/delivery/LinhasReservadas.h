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
    void Linhas(int64_t chave, QString &linhas) const;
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
    // The finished file, mapped: each key's lines are read once, from
    // anywhere in it, and a read call for each cost more than its lines.
    QFile m_leitura;
    const uchar *m_mapa = nullptr;
};
