/*
 * Checks the static rule table: lookup by name, categories and messages, and the filling of
 * message templates. Lookups and template filling leave the table as it is, but a replaced message
 * stays in it for the whole process until Restaura puts the original back. The expected indexes
 * and totals describe the table as a whole, so adding or moving rules can change them.
 */
#include "layouts/Validadores.h"

#include <gtest/gtest.h>

using V = TValidadorAnalise;

TEST(Validadores, NomesSemDiferencaDeCaixa)
{
    // Three spellings reach the same index, and an unknown name gives -1 instead of throwing. Nome
    // goes the other way and keeps the table's own casing, as in "Er_".
    EXPECT_EQ(TListaValidadores::IndiceRegra(QStringLiteral("RN_CPF_valido")), 64);
    EXPECT_EQ(TListaValidadores::IndiceRegra(QStringLiteral("rn_cpf_valido")), 64);
    EXPECT_EQ(TListaValidadores::IndiceRegra(QStringLiteral("RN_CPF_VALIDO")), 64);
    EXPECT_EQ(TListaValidadores::IndiceRegra(QStringLiteral("ER_RegraFinal")), 147);
    EXPECT_EQ(TListaValidadores::IndiceRegra(QStringLiteral("RN_Inexistente")), -1);
    EXPECT_EQ(TListaValidadores::Nome(V::Er_OrdemCodRet), QStringLiteral("Er_OrdemCodRet"));
}

TEST(Validadores, CategoriasEMensagensDaTabela)
{
    int avisos = 0;
    int semMensagem = 0;
    for (int i = 0; i < QuantidadeValidadores; ++i) {
        const TRegraNegocio &r = TListaValidadores::GetRegra(static_cast<V>(i));
        // Each comparison adds 0 or 1, so a rule that changes category or loses its message shifts
        // these totals.
        avisos += r.Categoria == TRegraNegocio::Aviso;
        semMensagem += r.Mensagem.isEmpty();
    }
    EXPECT_EQ(avisos, 17);
    EXPECT_EQ(semMensagem, 3);
    EXPECT_EQ(TListaValidadores::GetRegra(V::RN_Telefone_valido).Categoria, TRegraNegocio::Aviso);
    // Copied from the message catalogue by number.
    EXPECT_EQ(TListaValidadores::GetRegra(V::ER_CodigoReceitaExisteAno).Mensagem,
              QStringLiteral("O Código de receita %s não é válido para esse ano-calendário"));
    EXPECT_EQ(TListaValidadores::GetRegra(V::ER_NumeroDeDelimitadores).Mensagem,
              QStringLiteral("Linha não termina com delimitador pipe \"|\""));
    EXPECT_EQ(TListaValidadores::GetRegra(V::ER_Formato).Mensagem,
              QStringLiteral("Campo contém  caracteres não permitidos"));
}

TEST(Validadores, PreencheMensagem)
{
    struct Caso
    {
        QString modelo;
        // Values separated by semicolons, used from left to right; those beyond the last
        // placeholder are dropped, so "a;b" in a single "%s" gives "a".
        QString argumentos;
        QString esperado;
    };
    const QString processo = QStringLiteral("Registro fora de ordem para processo %s");
    // A period is added unless the filled text already ends in a period or a question mark; it is
    // the result that counts, so the argument "fim." gets no second one. In the last case ";;"
    // holds three empty arguments: the first "%s" goes together with the "%" after it, which
    // leaves "s%s"; the remaining placeholder is emptied with nothing behind it, and "s" plus the
    // period gives "s.".
    const Caso casos[] = {
        {processo, QStringLiteral("1 0001234"),
         QStringLiteral("Registro fora de ordem para processo 1 0001234.")},
        {processo, QString(), QStringLiteral("Registro fora de ordem para processo .")},
        {QStringLiteral("%s"), QStringLiteral("abc"), QStringLiteral("abc.")},
        {QStringLiteral("%s"), QStringLiteral("a;b"), QStringLiteral("a.")},
        {QStringLiteral("O %s do advogado não pode ser igual ao %s do declarante"),
         QStringLiteral("CPF;CNPJ"),
         QStringLiteral("O CPF do advogado não pode ser igual ao CNPJ do declarante.")},
        // A missing argument takes its placeholder and the blank after it.
        {QStringLiteral("O %s do advogado não pode ser igual ao %s do declarante"), QStringLiteral("CPF"),
         QStringLiteral("O CPF do advogado não pode ser igual ao do declarante.")},
        {QStringLiteral("Tentar Novamente?"), QString(), QStringLiteral("Tentar Novamente?")},
        {QStringLiteral("Valor %s?"), QStringLiteral("x"), QStringLiteral("Valor x?")},
        {QStringLiteral("Pronto."), QStringLiteral("x"), QStringLiteral("Pronto.")},
        {QStringLiteral("%s"), QStringLiteral("fim."), QStringLiteral("fim.")},
        {QStringLiteral(" "), QString(), QStringLiteral(" .")},
        {QString(), QString(), QStringLiteral(".")},
        // An argument is never read as a placeholder itself.
        {QStringLiteral("[%s]"), QStringLiteral("%s;y"), QStringLiteral("[%s].")},
        // The character after an emptied placeholder goes with it.
        {QStringLiteral("%s%s%s"), QStringLiteral(";;"), QStringLiteral("s.")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TListaValidadores::PreencheMensagem(c.modelo, c.argumentos), c.esperado)
            << c.modelo.toStdString();
}

TEST(Validadores, MensagemTrocadaValeAteRestaurar)
{
    // This changes the table shared by the other tests. The check that follows is an EXPECT, which
    // lets the test go on to Restaura when it fails; an ASSERT would return early and leave the
    // replaced text behind.
    TListaValidadores::SetMensagem(V::ER_OrdemBenefDec, QStringLiteral("Outro texto"));
    EXPECT_EQ(TListaValidadores::GetRegra(V::ER_OrdemBenefDec).Mensagem, QStringLiteral("Outro texto"));
    TListaValidadores::Restaura();
    EXPECT_EQ(TListaValidadores::GetRegra(V::ER_OrdemBenefDec).Mensagem,
              QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
}
