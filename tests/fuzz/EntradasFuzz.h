#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <random>

// Seeded damage to a declaration file: byte flips, truncation, duplicated,
// swapped and deleted lines, stray "|" and quotes, over-long fields and
// unknown identifiers. The same seed always gives the same file.
class TMutadorLeiaute
{
public:
    explicit TMutadorLeiaute(uint32_t semente) : m_aleatorio(semente) {}
    QByteArray Muta(const QByteArray &arquivo);

private:
    uint32_t Ate(uint32_t limite) { return limite == 0 ? 0 : m_aleatorio() % limite; }

    std::mt19937 m_aleatorio;
};

// The entry points the fuzzers drive. Each takes any bytes and must neither
// crash nor trip a sanitizer; what they answer is not checked here.
namespace EntradasFuzz {
// The splitter, both line rules, the layout selection, the message filler
// and the log reader on one line.
void Linha(const QByteArray &bytes);
// Every field of every record of the current layout against the line's
// tokens.
void Campos(const QByteArray &bytes);
// The pre-scan and the rule pass over a whole file written at the path.
// The analysis state, the program folder and the revenue codes must be
// ready (the state is freed at the end).
void Arquivo(const QString &caminho, const QByteArray &bytes);
} // namespace EntradasFuzz
