#pragma once

#include "layouts/TiposRegistro.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>

// What the record rules consult while one file is analysed: the types seen
// in the current block, the last block opened, the first line of once-only
// records and the last beneficiary of the INF records.
class TRegrasAnalisador
{
public:
    static TRegrasAnalisador &ObtemInstancia();

    // The analysis log: the temporary folder's "dec.log".
    static QString CaminhoLog();

    bool Visto(TTipoRegistro tipo) const { return m_vistos[Indice(tipo)]; }
    void SetVisto(TTipoRegistro tipo, bool visto) { m_vistos[Indice(tipo)] = visto; }

    TTipoRegistro UltimoBloco = TTipoRegistro::RZELM;
    bool TemBeneficiarioPF = false;
    std::array<uint32_t, QuantidadeTiposRegistro> LinhaUnico{};
    std::array<uint32_t, QuantidadeTiposRegistro> LinhaUnicoPorPai{};

    // Only the last INF beneficiary is kept: the order rule admits no smaller
    // number, so a duplicate can only be the last one.
    QString UltimoBeneficiarioInf;
    uint32_t LinhaBeneficiarioInf = 0;
    bool TemBeneficiarioInf() const { return LinhaBeneficiarioInf != 0; }

    void Reinicia();
    void ReiniciaSequencia();
    void ReiniciaBlocos();
    void ReiniciaBeneficiarios();
    void ReiniciaIdRec();
    void ReiniciaTitular();
    void ZeraContagens();
    // Everything back to a fresh process: no flag of an earlier run survives.
    void Limpa();

private:
    TRegrasAnalisador() = default;
    static size_t Indice(TTipoRegistro tipo) { return static_cast<size_t>(tipo); }
    void Marca(std::initializer_list<TTipoRegistro> tipos, bool visto);
    void MarcaFaixa(TTipoRegistro de, TTipoRegistro ate, bool visto);

    std::array<bool, QuantidadeTiposRegistro> m_vistos{};
};
