/*
 * Tests how a beneficiary depends on the declaration it belongs to and on the fund that pays it.
 * Each number is built from its base digits plus calculated check digits, set on a beneficiary,
 * and judged by the code a validation returns, where 0 means accepted.
 */
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"

#include <gtest/gtest.h>

namespace {

QString Cnpj(const char *base12)
{
    const QString base = QString::fromLatin1(base12);
    return base + TNi::CalculaDigitosCnpj(base);
}

QString Cpf(const char *base9)
{
    const QString base = QString::fromLatin1(base9);
    return base + TNi::CalculaDigitosCpf(base);
}

const QString Fundo = Cnpj("778889990001");

TEST(BeneficiarioZelm, VinculoComADeclaracao)
{
    TZelm zelm;
    TErros erros;
    zelm.SetErros(&erros);
    TBeneficiarioZelm beneficiario(&zelm);
    EXPECT_EQ(beneficiario.GetDeclaracao(), &zelm);
    EXPECT_EQ(beneficiario.ListaErros(), &erros);
    EXPECT_EQ(beneficiario.GetTipo(), tniPorTamanho);

    beneficiario.SetNi(Cpf("529982247"));
    beneficiario.Nome().SetTextoTolerante(QStringLiteral("ANA DE TESTE"));
    EXPECT_EQ(beneficiario.ValidaCompleto(), 0);

    // Same number and name as the accepted beneficiary above, so the missing declaration alone
    // explains code 11. With no declaration there is no error list to report to either.
    TBeneficiarioZelm solto(nullptr);
    solto.SetNi(Cpf("529982247"));
    solto.Nome().SetTextoTolerante(QStringLiteral("ANA DE TESTE"));
    EXPECT_EQ(solto.ListaErros(), nullptr);
    EXPECT_EQ(solto.ValidaDeclaracao(), 11);
    EXPECT_EQ(solto.ValidaCompleto(), 11);
}

TEST(BeneficiarioZelm, FundoNaoPodeSerBeneficiarioDeleMesmo)
{
    // The rule compares the eight-digit CNPJ root, not the whole number: branches 0001 and 0002 of
    // 77888999 both give 133, while root 11222333 gives 0.
    const struct
    {
        QString ni;
        int16_t tipoFonte;
        uint16_t esperado;
    } casos[] = {
        {Fundo, 0, 133},
        {Cnpj("778889990002"), 0, 133},
        {Cnpj("112223330001"), 0, 0},
        // A person is never of the fund's group; a process source has no
        // such rule.
        {Cpf("778889990"), 0, 0},
        {Fundo, 1, 0},
    };
    TZelm zelm;
    for (const auto &caso : casos) {
        TBeneficiarioZelm beneficiario(&zelm);
        beneficiario.SetFundo(Fundo, caso.tipoFonte);
        beneficiario.SetNi(caso.ni);
        EXPECT_EQ(beneficiario.ValidaNiFundo(), caso.esperado)
            << caso.ni.toStdString() << " " << caso.tipoFonte;
    }

    // The same number gave 133 with the fund set, so 0 here shows that clearing removes the
    // restriction.
    TBeneficiarioZelm beneficiario(&zelm);
    beneficiario.SetFundo(Fundo, 0);
    beneficiario.LimpaFundo();
    beneficiario.SetNi(Fundo);
    EXPECT_EQ(beneficiario.ValidaNiFundo(), 0);
}

} // namespace
