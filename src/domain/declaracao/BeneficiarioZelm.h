#pragma once

#include "domain/declaracao/Zelm.h"
#include "domain/valores/Contribuinte.h"

#include <QString>

#include <cstdint>

// The beneficiary of an item: a number of undetermined kind with a name,
// bound to a declaration. A beneficiary of a fund's item may not be the fund
// itself nor another company of the fund's group.
class TBeneficiarioZelm : public TContribuinte
{
public:
    // Binds to the declaration and takes its error list when one is attached.
    explicit TBeneficiarioZelm(TZelm *declaracao) : m_declaracao(declaracao)
    {
        if (m_declaracao && m_declaracao->GetErros())
            SetErros(m_declaracao->GetErros());
    }

    TZelm *GetDeclaracao() const { return m_declaracao; }

    // Set by the item of a fund or process source: the source's number and
    // kind (0 fund or club, 1 judicial process).
    void SetFundo(const QString &niFundo, int16_t tipoFonte);
    void LimpaFundo();
    bool GetFundo() const { return m_fundo; }
    const QString &GetNiFundo() const { return m_niFundo; }
    int16_t GetTipoFonteFundo() const { return m_tipoFonteFundo; }

    // The item's revenue code, used in the arguments of some checks.
    void SetCodigoRetencao(const QString &codigo) { m_codigoRetencao = codigo; }
    const QString &GetCodigoRetencao() const { return m_codigoRetencao; }

    // The number check, then 133 for a fund's beneficiary that is the fund
    // or shares its CNPJ root.
    uint16_t ValidaNiFundo() const;
    using TContribuinte::Valida;
    // The number with the fund rule, then the name.
    uint16_t Valida() const override;
    // 11 when bound to no declaration.
    uint16_t ValidaDeclaracao() const;
    // The number and name, then the binding.
    uint16_t ValidaCompleto() const;

private:
    TZelm *m_declaracao;
    bool m_fundo = false;
    QString m_niFundo;
    int16_t m_tipoFonteFundo = 0;
    QString m_codigoRetencao;
};
