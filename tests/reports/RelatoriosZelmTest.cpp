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
    EXPECT_FALSE(m_relatorios.SemDados(declaracao));
}

// The reports still to come say so in the user's language.
TEST_F(RelatoriosZelmTest, RelatoriosAindaIndisponiveisAvisam)
{
    cria(cnpj());
    m_relatorios.ImprimeRecibos({}, false, QString());
    EXPECT_EQ(mensagens(),
              (QStringList{TRelatoriosZelm::TextoIndisponivel(QStringLiteral("Recibo de entrega"))}));
    EXPECT_EQ(mensagens().value(0),
              QStringLiteral("O relatório \"Recibo de entrega\" ainda não está disponível nesta versão."));
}
} // namespace
