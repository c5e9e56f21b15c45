#include "delivery/Gravacao.h"
#include "layouts/Linha.h"

#include <gtest/gtest.h>

namespace {
// Completion of stored bases: short CPFs are zero-filled; a base of any
// other length is written as stored.
TEST(GravacaoCamposTest, CompletaCpfECnpj)
{
    EXPECT_EQ(TfoGravacao::GeraCPF(QStringLiteral("123456789")), QStringLiteral("12345678909"));
    EXPECT_EQ(TfoGravacao::GeraCPF(QStringLiteral("12345678")), QStringLiteral("01234567890"));
    EXPECT_EQ(TfoGravacao::GeraCPF(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(TfoGravacao::GeraCPF(QStringLiteral("12345678A")), QStringLiteral("12345678A"));
    EXPECT_EQ(TfoGravacao::GeraCNPJ(QStringLiteral("112223330001")), QStringLiteral("11222333000181"));
    EXPECT_EQ(TfoGravacao::GeraCNPJ(QStringLiteral("11222333000")), QStringLiteral("11222333000"));
}

// Whole centavos, a half away from zero, from amounts as the database
// gives them back (binary floating point).
TEST(GravacaoCamposTest, ValoresEmCentavos)
{
    struct Caso
    {
        Dinheiro valor;
        const char *texto;
    };
    for (const Caso &caso :
         {Caso{Dinheiro::deReais(0.29), "29"}, Caso{Dinheiro::deReais(0.01), "1"},
          Caso{Dinheiro::deReais(1234.56), "123456"}, Caso{Dinheiro::deReais(0.005), "1"},
          Caso{Dinheiro::deReais(0.0049), "0"}, Caso{Dinheiro::deReais(1234.565), "123457"},
          Caso{Dinheiro::deDecimilesimos(-50), "-1"}, Caso{Dinheiro(), "0"}}) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TfoGravacao::TextoValor(caso.valor), QLatin1String(caso.texto));
    }
}

TEST(GravacaoCamposTest, BrancosNoLugarDeZerosSeparadoresEDatas)
{
    EXPECT_EQ(TfoGravacao::Substituistring(QStringLiteral("RTRT|0|0|0|5|0|"), QStringLiteral("|0|"),
                                           QStringLiteral("||")),
              QStringLiteral("RTRT||||5||"));
    EXPECT_EQ(
        TfoGravacao::Substituistring(QStringLiteral("RIO|10|"), QStringLiteral("|0|"), QStringLiteral("||")),
        QStringLiteral("RIO|10|"));
    EXPECT_EQ(TfoGravacao::TextoCampo(QStringLiteral("A|B\r\nC")), QStringLiteral("A B  C"));
    EXPECT_EQ(TfoGravacao::TextoCampo(QStringLiteral("SEM SEPARADOR")), QStringLiteral("SEM SEPARADOR"));
    EXPECT_EQ(TfoGravacao::TextoCampo(QStringLiteral("FIM|")), QStringLiteral("FIM "));
    // Every control character, not only the line breaks.
    const QChar controles[] = {QChar(0), QChar(0x01), QChar(u'\t'), QChar(0x1A), QChar(0x7F), QChar(0x81)};
    QString comControles = QStringLiteral("A");
    for (const QChar controle : controles)
        comControles += controle + QStringLiteral("B");
    EXPECT_EQ(TfoGravacao::TextoCampo(comControles), QStringLiteral("A B B B B B B"));
    // Exactly the characters of the control category become blanks.
    for (char32_t codigo = 0; codigo <= 0xFFFF; ++codigo) {
        const QChar caractere(static_cast<char16_t>(codigo));
        const bool troca = caractere == QLatin1Char('|') || caractere.category() == QChar::Other_Control;
        EXPECT_EQ(TfoGravacao::TextoCampo(QString(caractere)),
                  troca ? QStringLiteral(" ") : QString(caractere))
            << "U+" << std::hex << static_cast<unsigned>(codigo);
    }
    EXPECT_EQ(TfoGravacao::TextoData(QDate(2015, 9, 30)), QStringLiteral("20150930"));
    EXPECT_EQ(TfoGravacao::TextoData(QDate(987, 1, 5)), QStringLiteral("09870105"));
    EXPECT_EQ(TfoGravacao::TextoData(QDate(1899, 12, 30)), QString());
    EXPECT_EQ(TfoGravacao::TextoData(QDate()), QString());
}

// A free text as written is read back by the line splitter as the same
// text, in one field, whether or not it begins with a double quote.
TEST(GravacaoCamposTest, TextoLidoDeVoltaComoFoiEscrito)
{
    for (const char *texto : {"\"AVISO\" SOBRE O PAGAMENTO", "\"TEXTO COM BARRA\"", "\"", "\"\"", "\"ABERTO",
                              "MEIO \"CITADO\"", "SEM ASPAS", ""}) {
        SCOPED_TRACE(texto);
        const QString campo = TfoGravacao::EntreAspas(QLatin1String(texto));
        TLinhaStringList tokens;
        tokens.Separa(QStringLiteral("INF|12345678909|") + campo + QStringLiteral("|"));
        EXPECT_EQ(tokens.Quantidade(), 3);
        EXPECT_EQ(tokens.Tokens().value(2), QLatin1String(texto));
    }
    // A text that needs no quotes is written as it is.
    EXPECT_EQ(TfoGravacao::EntreAspas(QStringLiteral("MEIO \"CITADO\"")), QStringLiteral("MEIO \"CITADO\""));
}
} // namespace
