#pragma once

#include <QBitArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The failing-field spool: for each line with class-2 fields that failed,
// their 0-based numbers, each followed by "|". Only failing lines have a
// row, and the list is kept whole however many fields failed.
class TTFlagCampo
{
public:
    void AdicionaCampoInvalido(int campo);
    void LimpaCamposInvalidos() { m_atual.clear(); }
    const QString &CamposAtuais() const { return m_atual; }
    // Stores the current list for the line when it is not empty.
    void GravaLinha(int64_t linha);
    void Primeiro() { m_cursor = 0; }
    // For the given line, answers its list and moves past it; rows are
    // consumed in line order.
    QString LeCampos(int64_t linha);
    void Esvazia();
    size_t Quantidade() const { return m_linhas.size(); }

private:
    std::vector<std::pair<int64_t, QString>> m_linhas;
    size_t m_cursor = 0;
    QString m_atual;
};

// Which lines passed the rule pass, the number of the line last read, and
// the spool.
class TFlags
{
public:
    void Dimensiona(qsizetype bits);
    qsizetype Capacidade() const { return m_aprovadas.size(); }
    void Marca(uint32_t linha, bool aprovada);
    bool Aprovada(uint32_t linha) const;
    void Limpa();

    uint32_t NumeroLinha = 0;
    TTFlagCampo FlagCampo;

private:
    QBitArray m_aprovadas;
};
