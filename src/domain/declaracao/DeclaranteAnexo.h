#pragma once

#include "domain/valores/Contribuinte.h"

#include <cstdint>
#include <memory>

class TZelm;

// The identification of a fund or club (its head-office CNPJ) or of a
// judicial process (its number), with a name. Neither may be the declarant
// itself, and a process may not stand on the declarant's own CNPJ root.
class TDeclaranteAnexo : public TContribuinte
{
public:
    static constexpr int16_t TipoFundo = 0;
    static constexpr int16_t TipoProcesso = 1;

    // Kind 1 takes the number's kind from its length (process numbers
    // included); any other kind is a head-office CNPJ.
    static std::unique_ptr<TDeclaranteAnexo> CreateTipo(TZelm &declaracao, int16_t tipo);

    TZelm &Declaracao() const { return *m_declaracao; }

    // The source kind as stored with the source: 0 fund or club, 1 process.
    int16_t GetTipoFonte() const { return m_tipoFonte; }
    void SetTipoFonte(int16_t tipo) { m_tipoFonte = tipo; }

    // Raises EAnexoInvalido 16, 137 or 138 for a number that is the
    // declarant's (or, for a process, on its CNPJ root); the value then
    // stays as it was.
    void SetNi(const QString &texto) override;
    // Keeps the number and appends 16 or 137 when it is the declarant's.
    void SetNiTolerante(const QString &texto) override;

    // 16 (fund) or 137 (other kinds) when the formatted number is the
    // declarant's; 0 otherwise or without a declarant.
    uint16_t CodigoNiDoDeclarante(const QString &formatado) const;

private:
    TDeclaranteAnexo(TZelm &declaracao, int16_t tipo, TTipoNi tipoNi);
    TDeclaranteAnexo(TZelm &declaracao, int16_t tipo, TSomenteCnpj somente);

    uint16_t ConflitoComDeclarante(const QString &ni) const;

    TZelm *m_declaracao;
    int16_t m_tipoFonte;
};
