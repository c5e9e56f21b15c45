/*
 * Checks the list that gathers errors and warnings, and the limit set on warnings. The warning
 * count belongs to the process and not to one list: adding to different lists raises the same
 * count, emptying a list leaves it alone, and building a list starts it again. A list built with
 * true refuses warnings past the limit but still takes errors, while one built without it keeps
 * everything.
 */
#include "domain/mensagens/Erros.h"

#include <gtest/gtest.h>

namespace {

// The arguments take effect only while the count is within the limit; past it CreateOrigem returns
// a blank warning.
TErro *aviso(uint16_t codigo = 59)
{
    return new TErro(TErro::CreateOrigem(codigo, QString(), TErro::Aviso, TErro::BotoesOk, 0,
                                         QStringLiteral("1"), QStringLiteral("cpf"), 3));
}

TErro *erro(uint16_t codigo = 35)
{
    return new TErro(TErro::CreateOrigem(codigo, QStringLiteral("abc"), TErro::Erro, TErro::BotoesOk, 0,
                                         QStringLiteral("1"), QStringLiteral("cpf"), 3));
}

void adicionaAvisos(TErros &lista, int quantidade)
{
    for (int i = 0; i < quantidade; ++i)
        lista.Adiciona(aviso());
}

TEST(Erros, LimiteDeAvisos)
{
    TErros lista(true);
    EXPECT_EQ(TErros::LimiteAvisos(), 5000);
    EXPECT_EQ(TErros::LimiteErros(), 5000);

    adicionaAvisos(lista, 5000);
    EXPECT_EQ(lista.Count(), 5000);
    // Holding exactly 5000 is still within the limit; it is the next warning, though not stored,
    // that turns the flag.
    EXPECT_FALSE(TErros::LimiteAvisosAtingido());
    EXPECT_TRUE(lista.SemErros());

    lista.Adiciona(aviso());
    EXPECT_EQ(lista.Count(), 5000);
    EXPECT_TRUE(TErros::LimiteAvisosAtingido());

    // Past the limit a warning is not even filled in, an error is whole.
    const TErro vazio = TErro::CreateOrigem(59, QStringLiteral("x"), TErro::Aviso, TErro::BotoesOk, 0,
                                            QStringLiteral("1"), QStringLiteral("cpf"), 3);
    EXPECT_EQ(vazio.Codigo(), 0);
    EXPECT_TRUE(vazio.Argumentos().isEmpty());
    EXPECT_TRUE(vazio.AQuemPertence().isEmpty());
    EXPECT_STREQ(vazio.what(), "");

    lista.Adiciona(erro());
    ASSERT_EQ(lista.Count(), 5001);
    EXPECT_FALSE(lista.SemErros());
    const TErro &ultimo = lista.GetItem(5000);
    EXPECT_EQ(ultimo.Codigo(), 35);
    EXPECT_EQ(ultimo.GetMensagem(), QStringLiteral("CPF inválido: abc."));
    EXPECT_EQ(ultimo.QuemEh(), QStringLiteral("cpf"));
}

TEST(Erros, ListaSemLimiteGuardaTudoMasConta)
{
    TErros lista;
    adicionaAvisos(lista, 5001);
    EXPECT_EQ(lista.Count(), 5001);
    EXPECT_TRUE(TErros::LimiteAvisosAtingido());
}

TEST(Erros, ContagemEhDoProcessoEReiniciaANovaLista)
{
    TErros verificacao(true);
    // Both lists must exist before the first warning is added, since building one restarts the
    // count.
    TErros outra;
    adicionaAvisos(verificacao, 2500);
    // 2500 + 2501 = 5001, one past the limit, although neither list is near it alone.
    adicionaAvisos(outra, 2501);
    EXPECT_TRUE(TErros::LimiteAvisosAtingido());
    verificacao.Adiciona(aviso());
    EXPECT_EQ(verificacao.Count(), 2500);

    // Emptying a list does not start the count again; a new list does.
    verificacao.Limpa();
    EXPECT_TRUE(TErros::LimiteAvisosAtingido());
    verificacao.Adiciona(aviso());
    EXPECT_EQ(verificacao.Count(), 0);

    // Building it is enough to reopen the older list to warnings; nothing is added to this one.
    const TErros nova;
    EXPECT_FALSE(TErros::LimiteAvisosAtingido());
    verificacao.Adiciona(aviso());
    EXPECT_EQ(verificacao.Count(), 1);
}

TEST(Erros, ContagemAlemDe65535)
{
    // A 16-bit count would wrap here, showing 70000 - 65536 = 4464.
    TErros lista;
    for (int i = 0; i < 70000; ++i)
        lista.Adiciona(new TErro(70));
    EXPECT_EQ(lista.Count(), 70000);
    EXPECT_EQ(lista.GetItem(69999).Codigo(), 70);
}

TEST(Erros, LimpaProcuraERemove)
{
    TErros lista;
    lista.Adiciona(new EContribuinteInvalido(35, QStringLiteral("abc")));
    lista.Adiciona(aviso(59));
    lista.Adiciona(erro(35));
    // A null pointer is ignored, so four calls leave three items.
    lista.Adiciona(nullptr);
    EXPECT_EQ(lista.Count(), 3);
    // The derived class survives storage; a copy into a plain TErro would lose it.
    EXPECT_NE(dynamic_cast<const EContribuinteInvalido *>(&lista.GetItem(0)), nullptr);
    EXPECT_TRUE(lista.ContemCodigo(59));
    EXPECT_FALSE(lista.ContemCodigo(36));

    // Takes out each entry with this code, here the first and the last, and the warning between
    // them moves to index 0.
    lista.RemoveCodigo(35);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.GetItem(0).Codigo(), 59);

    lista.Limpa();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(lista.SemErros());
}

} // namespace
