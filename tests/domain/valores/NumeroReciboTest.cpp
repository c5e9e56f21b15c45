/*
 * Checks a receipt number of ten digits plus two check digits: their calculation, the validation,
 * and the mask put on and taken off. A last test covers a plain text item, which marks itself as
 * changed without notifying its observers.
 */
#include "domain/valores/NumeroRecibo.h"
#include "domain/itens/TextoItem.h"

#include "../ContaAvisos.h"

#include <gtest/gtest.h>

TEST(NumeroRecibo, CalculaDigitos)
{
    // Weights 2 to 11 from the right add up to 255, remainder 2 modulo 11, so the first digit is
    // 11 - 2 = 9. With that 9 appended, weights 2 to 12 give 318, remainder 10, so the second is
    // 1.
    EXPECT_EQ(TNumeroRecibo::CalculaDigitos(QStringLiteral("1234567890")), QStringLiteral("91"));
    // A remainder of 1, or of 0, gives the digit 0.
    EXPECT_EQ(TNumeroRecibo::CalculaDigitos(QStringLiteral("0000000006")), QStringLiteral("04"));
    // Here 1 x 2 + 3 x 3 = 11 leaves remainder 0; the second sum, 3 + 12 = 15, leaves 4 and gives
    // 7.
    EXPECT_EQ(TNumeroRecibo::CalculaDigitos(QStringLiteral("0000000031")), QStringLiteral("07"));
    // Anything but ten digits yields an empty string.
    EXPECT_EQ(TNumeroRecibo::CalculaDigitos(QStringLiteral("123456789")), QString());
    EXPECT_EQ(TNumeroRecibo::CalculaDigitos(QStringLiteral("123456789a")), QString());
}

TEST(NumeroRecibo, Valida)
{
    // Twelve zeros are refused although the remainder rule would give them the check digits 00.
    // The masked form is refused too, so separators must be removed first.
    const struct
    {
        const char *texto;
        uint16_t esperado;
    } casos[] = {
        {"123456789091", 0}, {"000000000604", 0},       {"123456789092", 42}, {"000000000000", 42},
        {"12345678909", 42}, {"12.34.56.78.90-91", 42}, {"12345678909a", 42}, {"", 42},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TNumeroRecibo::Valida(QString::fromUtf8(caso.texto)), caso.esperado) << caso.texto;
}

TEST(NumeroRecibo, FormataERemoveSeparadores)
{
    EXPECT_EQ(TNumeroRecibo::Formata(QStringLiteral("123456789091")), QStringLiteral("12.34.56.78.90-91"));
    // A text without the twelve digits comes back unmasked.
    EXPECT_EQ(TNumeroRecibo::Formata(QStringLiteral("12345678909")), QStringLiteral("12345678909"));
    const QString semSeparadores = TNumeroRecibo::RemoveSeparadores(QStringLiteral("12.34.56.78.90-91/"));
    EXPECT_EQ(semSeparadores, QStringLiteral("123456789091"));
    EXPECT_EQ(TNumeroRecibo::Valida(semSeparadores), 0);
}

TEST(TextoItem, GuardaComoDigitadoMarcaAlteradoSemAvisar)
{
    ContaAvisos avisos;
    TVara vara;
    vara.AdicionaObservador(&avisos);
    vara.SetTexto(QStringLiteral(" 2ª Vara "));
    EXPECT_EQ(vara.GetTexto(), QStringLiteral(" 2ª Vara "));
    EXPECT_EQ(vara.GetTextoExibicao(), QStringLiteral(" 2ª Vara "));
    EXPECT_TRUE(vara.Alterado());
    EXPECT_EQ(avisos.alteracoes, 0);

    TVara outra;
    vara.CopiaPara(outra);
    EXPECT_EQ(outra.GetTexto(), vara.GetTexto());
    // The copy takes the text but not the changed mark.
    EXPECT_FALSE(outra.Alterado());

    // The mark is reset first, to show that Limpa does not set it again.
    vara.SetAlterado(false);
    vara.Limpa();
    EXPECT_TRUE(vara.GetTexto().isEmpty());
    EXPECT_FALSE(vara.Alterado());
    EXPECT_EQ(avisos.alteracoes, 0);
}
