/*
 * Fills a declaration with items whose sort keys collide on purpose, loads their order through
 * TOrdemListaBeneficiarios, and compares it key by key with what an ORDER BY query returns. The
 * items must be stored before the load, and both readings go through one transaction, so they are
 * compared over the same stored rows.
 */
#include "reports/lista/OrdemListaBeneficiarios.h"

#include "DeclaracaoTotaisTeste.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class OrdemListaBeneficiariosTest : public TesteDeclaracaoTotais
{
};

// The order made in memory is the one the database gives the same rows:
// accented and lower-case names, blanks at the end, no name, one name for
// a person and a company, one beneficiary twice, sources of each order
// and their numbers under each code.
TEST_F(OrdemListaBeneficiariosTest, IgualAOrdemDoBanco)
{
    cria(cnpj());
    // Sources are passed as SQL that yields a key; the declarant's is the literal 1, which the
    // query below also tests for.
    const QString declarante = QStringLiteral("1");
    // Fund B is created before fund A although its number is higher, so sorting by creation
    // instead of by number would show up under codes 6800 and 6813.
    const QString fundoB = fonte(0, "222222220001", "FUNDO B");
    const QString fundoA = fonte(0, "111111110001", "FUNDO A");
    const QString processo = fonte(1, "0001234-55.2015", "JUSTICA", 2);
    const struct
    {
        QString fonte;
        const char *codigo, *tipo, *ni, *nome;
    } itens[] = {
        {declarante, "3208", "2", "998887770001", "ZECA LTDA"},
        {declarante, "0561", "1", "100000001", "ÁLVARO"},
        {declarante, "0561", "1", "100000002", "ZULMIRA"},
        {declarante, "0561", "1", "100000003", "ANA  "},
        {declarante, "0561", "1", "100000004", "ANA"},
        {declarante, "0561", "2", "100000004000", "ANA"},
        {declarante, "0561", "1", "100000005", "ana"},
        {declarante, "0561", "1", "100000006", "SEM NOME"},
        {declarante, "0561", "1", "100000004", "ANA"},
        {fundoB, "6800", "1", "100000007", "BETO"},
        {fundoA, "6800", "1", "100000008", "BETO"},
        {fundoA, "6813", "1", "100000007", "BETO"},
        {fundoB, "6813", "1", "100000001", "ÁLVARO"},
        {processo, "5928", "1", "100000009", "CAIO"},
        {declarante, "0588", "1", "100000009", "CAIO"},
    };
    for (const auto &i : itens)
        item(i.fonte, i.codigo, i.tipo, i.ni, i.nome);
    // The name can only become NULL after the insert, since item() takes it as text; this number
    // belongs to a single beneficiary.
    executa(QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = NULL WHERE NR_PF_PJ = '100000006'"));

    Transacao transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    TOrdemListaBeneficiarios ordem;
    ordem.Carrega(transacao);
    std::vector<int64_t> obtida;
    for (size_t i = 0; i < ordem.Quantidade(); ++i)
        obtida.push_back(ordem.Item(i));

    // The declarant and sources without TIPO_PROCESSO share group -1, so code 3208, stored first,
    // still follows 0561 and 0588. The item key comes last to settle full ties, such as the two
    // identical items of 100000004, leaving one possible order.
    Comando banco(transacao,
                  QStringLiteral("SELECT DI.ZELM_ITEM_DK FROM ZELM_ITENS DI\n"
                                 "INNER JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK\n"
                                 "INNER JOIN BENEFICIARIOS BE\n"
                                 "ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ\n"
                                 "ORDER BY CASE WHEN FO.FONTE_DK = 1 OR FO.TIPO_PROCESSO IS NULL THEN -1 "
                                 "ELSE FO.TIPO_PROCESSO END, DI.TRIB_TRIBU, FO.NR_PF_PJ, BE.NM_NM_EMPR, "
                                 "FO.IN_PF_PJ, DI.E_FONTE_DK, BE.IN_PF_PJ, DI.ZELM_ITEM_DK"));
    banco.abre();
    std::vector<int64_t> esperada;
    while (banco.proximo())
        esperada.push_back(banco.inteiro(0));
    // The inner joins drop an item lacking its source or beneficiary, so the count of 15 is
    // checked first; two equally short lists would otherwise match.
    ASSERT_EQ(esperada.size(), std::size(itens));
    EXPECT_EQ(obtida, esperada);
}
} // namespace
