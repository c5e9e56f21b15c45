/*
 * Checks the text that TErro::TextoMensagem returns for each code, in two ways. Chosen entries are
 * compared letter for letter, and sweeps over the codes below Quantidade pin which numbers share a
 * trait, such as a question mark, a count of %s or a closing full stop. The sweeps turn a
 * condition on the text into a set of codes, so a failure shows which numbers differ and not just
 * that something did.
 */
#include "domain/mensagens/CatalogoMensagens.h"
#include "domain/mensagens/Erro.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tries the condition on codes 0 to Quantidade - 1 and collects those that pass. An empty result
// means that no text has the trait, which is how the tests below state that something never
// occurs.
std::set<int> numerosOnde(const std::function<bool(const QString &)> &condicao)
{
    std::set<int> numeros;
    for (uint16_t codigo = 0; codigo < CatalogoMensagens::Quantidade; ++codigo) {
        if (condicao(TErro::TextoMensagem(codigo)))
            numeros.insert(codigo);
    }
    return numeros;
}

TEST(CatalogoMensagens, VaiDeSemErroAMensagemDeFim)
{
    EXPECT_EQ(CatalogoMensagens::Quantidade, 321);
    EXPECT_EQ(TErro::TextoMensagem(0), QStringLiteral("Sem erro"));
    EXPECT_EQ(TErro::TextoMensagem(320), QStringLiteral("Mensagem de fim"));
    // Codes run from 0 to 320, so 321 is the first one past the end; it gives an empty text and
    // not a failure.
    EXPECT_TRUE(TErro::TextoMensagem(321).isEmpty());
    // Since an empty text is the answer for a code out of range, no code inside the range may have
    // one.
    EXPECT_TRUE(numerosOnde([](const QString &texto) { return texto.isEmpty(); }).empty());
}

// Texts with the traps a copy falls into: quotes, backslash, dashes, double
// and trailing blanks, line breaks, accents.
TEST(CatalogoMensagens, TextosComoOSistemaOsEscreve)
{
    const struct
    {
        uint16_t codigo;
        // Decoded with fromUtf8 in the comparison, so the accents and the long dash match only
        // while this source is kept in UTF-8.
        const char *texto;
    } casos[] = {
        {1, "O declarante não pode ser beneficiário dele mesmo: %s"},
        {13, "Confirma a exclusão do beneficiário %s para o código %s?"},
        {28, "Indicador de tipo de declaração diferente de \"O\" (original) ou \"R\" (retificadora)"},
        {33, "Fundos ou clubes de investimentos preenchidos.  Não serão gravados para a entrega na QVT"},
        {100,
         "Existe recibo de entrega na pasta C:\\Declaracoes Gravadas QVT, indicando que a declaração já foi "
         "transmitida à QVT. Para regravar a declaração apague o recibo de entrega, ou caso ainda precise "
         "imprimir o recibo, salve antes os arquivos - declaração e recibo, em local seguro"},
        {106, "Houve um erro de inicialização do banco de dados. Mensagem retornada: "},
        {117, "O código de receita %s, conforme ADE Dravel nº 9/2002, a partir de 17 de janeiro de 2002, "
              "aplica-se "
              "somente a beneficiário pessoa jurídica"},
        {139,
         "O arquivo selecionado é uma cópia de segurança. Utilize a opção ferramentas - cópia de segurança – "
         "restaurar: %s"},
        {140, "Arquivo com extensão \"dbk\" é uma cópia de segurança. Utilize a opção ferramentas - cópia de "
              "segurança - restaurar "},
        {192, "Indicador de natureza do declarante  ausente"},
        {238, "Outros (especificar) inválido ou não informado%s"},
        {290, "Caracteres inválidos %s: |"},
        {296, "Já existe declaração para o CNPJ %s, ano-calendário %s.\rPara restaurar a cópia de segurança "
              "de outro "
              "estabelecimento é necessário excluir a declaração constante na base.\rCertifique-se de que a "
              "declaração não é mais necessária"},
        {299,
         "Já existe Zelm para o declarante no ano-calendário. As informações constantes do registro DECPJ "
         "serão desconsideradas."},
        {313, "Tipo de rendimento permitido somente se a opção \"Efetuou pagamentos relacionados aos Jogos "
              "Olímpicos 2016 e Paraolímpicos 2016\" igual a \"Sim\""},
        {314,
         "Esse tipo de rendimento só pode ser utilizado com os seguintes códigos: 0473 - Rendas e Proventos "
         "de "
         "Qualquer Natureza ou 9412 - Fretes Internacionais ou 0610 - Transporte Rodoviário Internacional de "
         "Carga "},
        {319, "O valor total anual retido é maior que o rendimento tributável"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TErro::TextoMensagem(caso.codigo), QString::fromUtf8(caso.texto))
            << "mensagem " << caso.codigo;
}

TEST(CatalogoMensagens, SoAsPerguntasTemInterrogacao)
{
    // The whole set is compared, so a question mark gained or lost in any text fails here. It also
    // affects formatting, as a message that ends in "?" gets no full stop.
    const std::set<int> perguntas{13, 14, 15, 126, 171, 245, 246, 249, 252, 263, 280, 302, 303};
    EXPECT_EQ(numerosOnde([](const QString &texto) { return texto.contains(u'?'); }), perguntas);
}

TEST(CatalogoMensagens, QuantidadeDeMarcadores)
{
    // Gives the codes whose text holds exactly this many %s. Code 13 has one for the beneficiary
    // and one for the code, so it belongs to the set for 2.
    const auto comMarcadores = [](qsizetype quantidade) {
        return numerosOnde([quantidade](const QString &texto) { return texto.count(u"%s") == quantidade; });
    };
    EXPECT_EQ(comMarcadores(2), (std::set<int>{13, 46, 47, 48, 241, 296}));
    EXPECT_EQ(comMarcadores(3), (std::set<int>{291}));
    EXPECT_TRUE(numerosOnde([](const QString &texto) { return texto.count(u"%s") > 3; }).empty());
}

TEST(CatalogoMensagens, SoDuasTerminamComPonto)
{
    // Formatting adds its full stop without looking for one already there, so code 299 comes out
    // ending in two.
    EXPECT_EQ(numerosOnde([](const QString &texto) { return texto.endsWith(u'.'); }),
              (std::set<int>{299, 304}));
}

TEST(CatalogoMensagens, NumerosDeMesmoTexto)
{
    // Codes in a pair share one text, so the text alone cannot tell which of them was raised. 46
    // and 241 are such a pair, and both appear in the two-placeholder set above.
    const std::pair<uint16_t, uint16_t> pares[] = {{1, 182},   {19, 133},  {22, 23},   {45, 74},
                                                   {46, 241},  {49, 201},  {70, 71},   {131, 172},
                                                   {134, 173}, {137, 174}, {149, 151}, {152, 153}};
    for (const auto &[um, outro] : pares)
        EXPECT_EQ(TErro::TextoMensagem(um), TErro::TextoMensagem(outro)) << um << " e " << outro;
    // The match does not extend to neighbours: 149 equals 151, while 150 between them differs.
    EXPECT_NE(TErro::TextoMensagem(149), TErro::TextoMensagem(150));
}

} // namespace
