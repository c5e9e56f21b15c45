/*
 * Holds the fixed table of payer/beneficiary relations and looks a relation's text up by its code,
 * so the list offered and the text found come from the same rows.
 */
#include "annexes/payments_abroad/RelacoesRemessa.h"

const std::array<TRelacaoRemessa, 9> &RelacoesFonteBeneficiario()
{
    // Built once, on the first call, and shared by each later caller. The size is fixed at 9: a
    // tenth row would not compile, while a missing one would leave a last row with null pointers.
    static const std::array<TRelacaoRemessa, 9> relacoes{{
        {"500", "Fonte pagadora é matriz da beneficiária no exterior."},
        {"510", "Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior."},
        {"520",
         "A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do "
         "art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
        {"530",
         "A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º "
         "do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
        {"540",
         "A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo "
         "comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou "
         "jurídica."},
        {"550",
         "A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma "
         "terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos "
         "§§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
        {"560",
         "A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, "
         "distribuidor ou concessionário nas operações com bens, serviços e direitos."},
        {"570", "A fonte pagadora e a beneficiária mantém acordo de atuação conjunta."},
        {"900", "Não há relação entre a fonte pagadora e a beneficiária no exterior."},
    }};
    return relacoes;
}

QString TextoRelacao(const QString &cd)
{
    // The code must match whole, so "57" does not find "570". The texts carry accents and are
    // decoded as UTF-8; the codes are plain digits, for which Latin-1 is enough.
    for (const TRelacaoRemessa &relacao : RelacoesFonteBeneficiario())
        if (cd == QLatin1String(relacao.cd))
            return QString::fromUtf8(relacao.txt);
    return {};
}
