/*
 * Checks a total that adds some monetary values, subtracts others and follows them as they change
 * or die. A member's change marks the total stale and notifies its observers, but the sum is
 * worked out at the next read. The total does not own its members: a destroyed one drops out of
 * the sum, and clearing or destroying the total cuts its links to them.
 */
#include "domain/valores/MonetarioTotal.h"

#include "../ContaAvisos.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
Dinheiro reais(int64_t inteiro)
{
    return Dinheiro::deInteiro(inteiro);
}

// A = 100,00 and B = 30,00 added, C = 20,00 subtracted.
class MonetarioTotalTest : public ::testing::Test
{
protected:
    MonetarioTotalTest()
    {
        a->SetValor(reais(100));
        b.SetValor(reais(30));
        c.SetValor(reais(20));
        total.AdicionaParcela(a.get());
        total.AdicionaParcelaNegativa(&c);
        total.AdicionaParcela(&b); // still among the added, before C
    }

    // Declared first: it outlives the values it watches.
    ContaAvisos avisos;
    // Held by pointer so that a test can destroy this member while the total is still alive.
    std::unique_ptr<TMonetario> a = std::make_unique<TMonetario>();
    TMonetario b;
    TMonetario c;
    // Declared last and so destroyed first, while its members still exist to be unlinked.
    TMonetarioTotal total;
};
} // namespace

TEST_F(MonetarioTotalTest, SomaPositivasESubtraiNegativas)
{
    // 100 + 30 - 20.
    EXPECT_EQ(total.GetValor(), reais(110));
    EXPECT_EQ(total.QuantidadePositivas(), 2);
    EXPECT_EQ(total.GetTextoExibicao(), QStringLiteral("110,00"));
}

TEST_F(MonetarioTotalTest, MudancaDeParcelaSoInvalidaERecalculaNaLeitura)
{
    // This read brings the total up to date, so the stale state seen below comes from the change
    // to A. TotalValido has to be checked before the next GetValor, which recalculates and makes
    // it valid again.
    EXPECT_EQ(total.GetValor(), reais(110));
    total.AdicionaObservador(&avisos);
    total.SetAlterado(false);
    a->SetValor(Dinheiro());
    EXPECT_FALSE(total.TotalValido());
    EXPECT_TRUE(total.Alterado());
    EXPECT_EQ(avisos.alteracoes, 1);
    EXPECT_EQ(total.GetValor(), reais(10));
    EXPECT_TRUE(total.TotalValido());
}

TEST_F(MonetarioTotalTest, ParcelaDestruidaSaiDaSoma)
{
    a->SetValor(Dinheiro());
    a.reset();
    EXPECT_EQ(total.QuantidadeParcelas(), 2);
    EXPECT_EQ(total.QuantidadePositivas(), 1);
    EXPECT_EQ(total.GetValor(), reais(10));
    // B is still added and C still subtracted.
    b.SetValor(reais(50));
    // 50 - 20; had C slipped in among the added members, this would be 70,00.
    EXPECT_EQ(total.GetValor(), reais(30));
}

TEST_F(MonetarioTotalTest, ParcelaNegativaPodeDeixarOTotalNegativo)
{
    // 100 + 30 - 500 gives -370, which the unsigned reads show as zero.
    c.SetValor(reais(500));
    EXPECT_EQ(total.GetValorComSinal(), reais(-370));
    EXPECT_EQ(total.GetValor(), Dinheiro());
    EXPECT_EQ(total.GetTexto(), QStringLiteral("0,00"));
}

TEST_F(MonetarioTotalTest, TotalNaoEhAtribuidoDiretamente)
{
    // The amount comes from the members alone, so direct sets are ignored without an exception.
    total.SetValor(reais(1));
    total.SetTexto(QStringLiteral("5,00"));
    EXPECT_EQ(total.GetValor(), reais(110));
}

TEST_F(MonetarioTotalTest, LimpaSoltaAsParcelas)
{
    total.AdicionaObservador(&avisos);
    total.Limpa();
    EXPECT_EQ(avisos.alteracoes, 1);
    EXPECT_EQ(total.QuantidadeParcelas(), 0);
    EXPECT_EQ(total.GetValor(), Dinheiro());
    // After Limpa the total no longer listens to B, so the observer's count stays at the single
    // notice from the clear.
    b.SetValor(reais(99));
    EXPECT_EQ(avisos.alteracoes, 1);
    EXPECT_EQ(total.GetValor(), Dinheiro());
}

TEST_F(MonetarioTotalTest, ParcelaRepetidaContaDuasVezesESaiInteira)
{
    // B now counts twice: 100 + 30 + 30 - 20 = 140. The next value is both added and subtracted,
    // so it cancels out.
    total.AdicionaParcela(&b);
    EXPECT_EQ(total.GetValor(), reais(140));
    auto d = std::make_unique<TMonetario>();
    d->SetValor(reais(7));
    total.AdicionaParcela(d.get());
    total.AdicionaParcelaNegativa(d.get());
    EXPECT_EQ(total.GetValor(), reais(140));
    // Both links to the dying value must go, or the total would keep a dangling pointer; A and the
    // two entries of B remain as the 3 added.
    d.reset();
    EXPECT_EQ(total.QuantidadePositivas(), 3);
    EXPECT_EQ(total.GetValor(), reais(140));
}

TEST(MonetarioTotal, TotalDestruidoAvisaObservadoresESoltaAsParcelas)
{
    TMonetario parcela;
    ContaAvisos avisos;
    {
        // The inner scope ends the total while its member and its observer are still alive.
        TMonetarioTotal total;
        total.AdicionaParcela(&parcela);
        total.AdicionaObservador(&avisos);
    }
    EXPECT_EQ(avisos.destruicoes, 1);
    // The member no longer knows the freed total.
    parcela.SetValor(reais(5));
    EXPECT_EQ(avisos.alteracoes, 0);
}

TEST(MonetarioTotal, TotalDeTotaisSegueAsParcelasDeBaixo)
{
    TMonetario x;
    TMonetario y;
    TMonetarioTotal parcial;
    TMonetarioTotal geral;
    parcial.AdicionaParcela(&x);
    geral.AdicionaParcela(&parcial);
    geral.AdicionaParcela(&y);
    x.SetValor(reais(3));
    y.SetValor(reais(4));
    EXPECT_EQ(geral.GetValor(), reais(7));
    // Both totals have already been read with x at 3, so the new 14 requires the change to travel
    // from x through parcial to geral.
    x.SetValor(reais(10));
    EXPECT_EQ(geral.GetValor(), reais(14));
}
