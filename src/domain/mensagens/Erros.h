#pragma once

#include "domain/mensagens/Erro.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

// The findings a validation or a verification collects, in the order found.
// Warnings are counted over all lists of the process, from the creation of
// the newest list; a list made to limit warnings keeps none past the limit,
// while errors are always kept.
class TErros
{
public:
    explicit TErros(bool limitaAvisos = false);
    TErros(const TErros &) = delete;
    TErros &operator=(const TErros &) = delete;

    // Takes the entry over, whether it keeps it or not; entries keep their
    // class (EContribuinteInvalido, ...).
    void Adiciona(TErro *erro);
    const TErro &GetItem(qsizetype indice) const { return *m_lista.at(static_cast<size_t>(indice)); }
    qsizetype Count() const { return static_cast<qsizetype>(m_lista.size()); }
    // Empties the list; the warnings counted so far stay counted.
    void Limpa();
    bool SemErros() const { return m_semErros; }
    bool LimitaAvisos() const { return m_limitaAvisos; }
    bool ContemCodigo(uint16_t codigo) const;
    void RemoveCodigo(uint16_t codigo);

    static int32_t LimiteAvisos();
    // The pending-items list stops a verification after this many errors.
    static int32_t LimiteErros();
    static bool LimiteAvisosAtingido();

private:
    std::vector<std::unique_ptr<TErro>> m_lista;
    bool m_semErros = true;
    bool m_limitaAvisos = false;
};
