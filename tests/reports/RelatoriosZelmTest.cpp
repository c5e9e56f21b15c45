/*
 * Checks when a declaration counts as having nothing to print.
 */
#include "reports/RelatoriosZelm.h"

#include "editing/DeclaracaoTeste.h"

#include <gtest/gtest.h>

namespace {
class RelatoriosZelmTest : public TesteDeclaracao
{
protected:
    RelatoriosZelmTest()
        : m_relatorios(
              {[]() -> QWidget * { return nullptr; }, [this]() -> TColecaoZelm & { return catalogo(); }})
    {
    }

    // Built from two callbacks: one gives no parent window, the other asks the fixture for its
    // catalogue at each call.
    TRelatoriosZelm m_relatorios;
};

// Nothing to print until the declaration holds any part: here accumulated
// income alone.
TEST_F(RelatoriosZelmTest, SemDadosAteHaverAlgumaParte)
{
    TZelm &declaracao = cria(cnpj());
    EXPECT_TRUE(m_relatorios.SemDados(declaracao));
    executa(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) "
                           "VALUES (0, '2', '1', '123456789')"));
    // The same object now answers differently, so the inserted row alone is enough.
    EXPECT_FALSE(m_relatorios.SemDados(declaracao));
}
} // namespace
