#pragma once

#include <QString>

#include <cstdint>

// Rows of the fixed lookup tables of the payments-abroad sheet.
struct TkroPais
{
    int32_t TPAI_CD = 0;
    QString TPAI_NOME;
};

struct TkroFormaTributacao
{
    int32_t TFOT_CD_FORMA_TRIBUTACAO = 0;
    // "V" when the form is allowed with a zero IRRF.
    QString TFOT_IN_ZERO;
    QString TFOT_DESCRICAO;
    // "V" when allowed with a non-zero IRRF.
    QString TFOT_IN_NAO_ZERO;
};

struct TkroTipoRendimento
{
    int32_t TTIR_CD_TIPO_RENDIMENTO = 0;
    QString TTIR_DESCRICAO;
    // Revenue codes the type may not be used with.
    QString TTIR_TCRR_NAO_PERMITIDO;
};
