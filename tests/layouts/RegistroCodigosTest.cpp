/*
 * Checks which revenue codes an IDREC line may carry: the code must exist for the calendar year,
 * suit the current block and not come before the previous code. The fixture installs the
 * collections on a test database and sets up a company declarant for 2016. Each test then sets the
 * block and the last records by hand, runs one line through idrec and reads the outcome from the
 * end of the log.
 */
#include "AnaliseTeste.h"
#include "RegistroTeste.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "layouts/RegrasAnalisador.h"
#include "store/ColecoesZelm.h"
#include "support/ConteudoBanco.h"

#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
// IDREC lines checked against the revenue codes of the catalogue.
class CodigosReceita : public TesteAnaliseComBanco
{
protected:
    CodigosReceita()
    {
        InstalaColecoesZelm();
        estado().AnoCalendario = QStringLiteral("2016");
        estado().Declaracao().SetCodigoNaturezaTolerante(0);
        estado().Declaracao().GetContribuinte().SetNiTolerante(QStringLiteral("11222333000181"));
        estado().UltimoNivel1 = T::DECPJ;
    }

    bool idrec(const char *codigo, uint8_t bloco)
    {
        // The block must be set before the line is checked, because the same code can pass in one
        // block and fail in another. The tests use 0 for the declarant, 2 for the fund and 5 for
        // RRA.
        estado().BlocoAtual = bloco;
        RegistroTeste r(T::IDREC, 2, {"Er_OrdemCodRet"});
        return r.valida(QStringLiteral("IDREC|") + QString::fromLatin1(codigo) + QLatin1Char('|'));
    }
};
} // namespace

TEST_F(CodigosReceita, CodigoDoAnoEDoBloco)
{
    // Under PSE an IDREC is refused for its place, whatever its code, so the level is set back
    // before the codes are tried.
    estado().UltimoNivel1 = T::PSE;
    EXPECT_FALSE(idrec("0561", 0));
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("associado a um registro do tipo DECPF, DECPJ, FCI, PROC, RRA.")));
    estado().UltimoNivel1 = T::DECPJ;
    // A code of another year only.
    ExecutaNoArquivo(
        PastaPrograma::catalogo(),
        QStringLiteral("INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, PF_PJ_AMBOS, NAT_DECLARANTE) "
                       "VALUES ('2010', '9998', '0', 'A', '0123489')"));
    const qsizetype linhasLog = log().size();
    EXPECT_TRUE(idrec("0561", 0));
    EXPECT_EQ(log().size(), linhasLog);

    // 9998 exists, but for 2010, and the message names the year; 9999 below gets the message about
    // the block instead.
    EXPECT_FALSE(idrec("9998", 0));
    EXPECT_EQ(log().last(),
              QStringLiteral("Linha: 00  Registro: IDREC   Campo: 2 Valor: 9998      Erro: O Código de "
                             "receita 9998 não é válido para esse ano-calendário."));

    EXPECT_FALSE(idrec("9999", 0));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral(
        "Valor: 9999      Erro: Código de receita inválido ou não permitido para o bloco de beneficiários do "
        "declarante.")))
        << log().last().toStdString();

    // A fund's code outside the fund block, and inside it.
    EXPECT_FALSE(idrec("6800", 0));
    // The fund source has to be open before its code is tried. The same 6800 that failed in block
    // 0 then passes in block 2.
    estado().AbreFonte(TAnexoFC::TipoFundo);
    EXPECT_TRUE(idrec("6800", 2));
    EXPECT_EQ(estado().Declaracao().GetTipoAnexo(), TAnexoFC::TipoFundo);
}

TEST_F(CodigosReceita, BlocoRraSoAceita1889)
{
    // RRA must be both the last block and marked as seen, so that the line is refused for its code
    // and not for its place.
    TRegrasAnalisador::ObtemInstancia().UltimoBloco = T::RRA;
    TRegrasAnalisador::ObtemInstancia().SetVisto(T::RRA, true);
    estado().UltimoNivel1 = T::RRA;
    EXPECT_FALSE(idrec("0561", 5));
    EXPECT_EQ(log().last(),
              QStringLiteral("Linha: 00  Registro: IDREC   Campo: 2 Valor: 0561      Erro: Código de "
                             "receita inválido ou não permitido para o bloco de rendimentos recebidos "
                             "acumuladamente."));
    EXPECT_TRUE(idrec("1889", 5)) << log().last().toStdString();
}

TEST_F(CodigosReceita, OrdemDosCodigos)
{
    // Codes must ascend: 0561 after 3208 is out of order.
    estado().CodigoReceitaAtual = QStringLiteral("3208");
    EXPECT_FALSE(idrec("0561", 0));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Erro: Código de receita fora de ordem 0561.")));
    // RRA blocks repeat the code 1889: no order among them.
    EXPECT_TRUE(idrec("1889", 5)) << log().last().toStdString();
}
