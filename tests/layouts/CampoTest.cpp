/*
 * Tests how a single field checks its value: size, format and allowed values first, then the named
 * rules given to it. Each test builds a TCampo with its own limits, runs it through verifica and
 * looks at what was logged, where an empty text means that the value passed. Named rules also use
 * the shared analysis state, such as the declarant's kind or the lawyer's number, so the order of
 * the checks within a test matters.
 */
#include "layouts/Campo.h"
#include "AnaliseTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
class Campos : public TesteAnalise
{
protected:
    // Checks one value; the log line written, if any.
    static QString verifica(TCampo &campo, const QString &valor)
    {
        campo.RotuloRegistro = QStringLiteral(" Registro: RESPO");
        campo.Numero = QStringLiteral("2");
        campo.Valor = valor;
        // Counts the lines before and after because the log grows through the whole test. Of
        // several new lines, just the last comes back.
        const qsizetype antes = log().size();
        campo.Valida();
        const QStringList depois = log();
        return depois.size() > antes ? depois.last() : QString();
    }
};

QString mensagem(const QString &linhaLog)
{
    // The marker is 6 characters long, hence the step. A line without it, such as a warning, comes
    // back whole.
    const qsizetype i = linhaLog.indexOf(QStringLiteral("Erro: "));
    return i < 0 ? linhaLog : linhaLog.mid(i + 6);
}
} // namespace

TEST_F(Campos, RegrasPadraoNosLimites)
{
    struct Caso
    {
        uint8_t formato;
        bool variavel;
        uint16_t tamanho;
        const char *permitidos;
        bool branco;
        const char *valor;
        const char *falha; // message, or nullptr when it passes
    };
    const char *tamanhoMaximo = "Tamanho máximo do campo excedido.";
    const char *menor = "Tamanho de campo menor que o esperado.";
    const char *formato = "Campo contém  caracteres não permitidos.";
    const char *obrigatorio = "Campo obrigatório e não informado.";
    const char *conteudo = "Campo não foi preenchido com o valor previsto.";
    // At a fixed size of 8, seven characters are too few and nine too many. An empty value passes
    // where blanks are allowed, even beside a list of allowed values. Letter case does not count:
    // s passes against S|N.
    const Caso casos[] = {
        {TCampo::Data, false, 8, "", false, "2016010", menor},
        {TCampo::Data, false, 8, "", false, "201601011", tamanhoMaximo},
        {TCampo::Data, false, 8, "", true, "", nullptr},
        {TCampo::Data, false, 8, "", false, "", obrigatorio},
        {TCampo::Digitos, true, 8, "", false, "12A4", formato},
        {TCampo::Digitos, true, 8, "", false, "1234", nullptr},
        {TCampo::Texto, true, 8, "", false, "A\"|\"B", formato},
        {TCampo::Livre, true, 8, "", false, "A|B", nullptr},
        {TCampo::Texto, false, 1, "S|N", false, "s", nullptr},
        {TCampo::Texto, false, 1, "S|N", false, "X", conteudo},
        // The allowed values are matched as a substring; the format check
        // still refuses the delimiter.
        {TCampo::Texto, false, 1, "S|N", false, "|", formato},
        {TCampo::Texto, false, 1, "S|N", true, "", nullptr},
        {TCampo::Texto, false, 4, "2015|2016", false, "2016", nullptr},
        {TCampo::Texto, false, 4, "2015|2016", false, "2014", conteudo},
        {TCampo::Texto, false, 1, "SN", false, "N", nullptr},
        {TCampo::Texto, false, 4, "ZELM", false, "Zelm", nullptr},
    };
    for (const Caso &c : casos) {
        // The final 0 makes these failures errors; with 2 they would be warnings, which mensagem
        // returns whole.
        TCampo campo(QStringLiteral("x"), c.formato, c.variavel, c.tamanho, QString::fromLatin1(c.permitidos),
                     c.branco, 0);
        const QString valor = QString::fromLatin1(c.valor);
        const QString falha = verifica(campo, valor);
        if (c.falha)
            EXPECT_EQ(mensagem(falha), QString::fromUtf8(c.falha)) << c.valor;
        else
            EXPECT_TRUE(falha.isEmpty()) << c.valor << " " << falha.toStdString();
    }
}

TEST_F(Campos, ValorDigitosInvalidoEsvaziadoEValorDoLogCortado)
{
    TCampo digitos(QStringLiteral("x"), TCampo::Digitos, true, 30, QString(), false, 0);
    // Twenty characters fit the limit of 30, so the letters alone cause the failure. The log keeps
    // the first 15, and the field itself ends up empty.
    const QString linha = verifica(digitos, QStringLiteral("1234567890ABCDEFGHIJ"));
    EXPECT_TRUE(digitos.Valor.isEmpty());
    EXPECT_EQ(linha,
              QStringLiteral("Linha: 00  Registro: RESPO   Campo: 2  Valor: 1234567890ABCDE      Erro: Campo "
                             "contém  caracteres não permitidos."));
}

TEST_F(Campos, Classe2ContaAvisoEParaNaPrimeiraFalha)
{
    // The value has two of the four characters, so the size check fails first. A later failure of
    // the telephone rule would have put its own message last.
    TCampo campo(QStringLiteral("x"), TCampo::Digitos, false, 4, QString(), true, 2, {"RN_Telefone_valido"});
    EXPECT_TRUE(campo.EClasse2());
    EXPECT_TRUE(
        verifica(campo, QStringLiteral("12")).contains(QStringLiteral("Aviso: Tamanho de campo menor")));
    // A warning still leaves the field invalid, but counts under Avisos and not under Erros.
    EXPECT_FALSE(campo.Valido);
    EXPECT_EQ(estado().Avisos(), 1u);
    EXPECT_EQ(estado().Erros(), 0u);
}

TEST_F(Campos, OrdemDoBeneficiarioDoDeclarante)
{
    TCampo campo(QStringLiteral("x"), TCampo::Digitos, true, 14, QString(), false, 0, {"ER_OrdemBenefDec"});
    // The next key must be greater than this one: an equal number is a duplicate, 11144477735
    // comes before it and is out of order, 33344455506 passes.
    estado().ChaveBeneficiarioDeclarante = ChaveBeneficiarioDeclarante(QStringLiteral("22233344405"));
    EXPECT_EQ(mensagem(verifica(campo, QStringLiteral("22233344405"))),
              QStringLiteral("Registro duplicado para o beneficiário do declarante."));
    EXPECT_EQ(mensagem(verifica(campo, QStringLiteral("11144477735"))),
              QStringLiteral("Registro fora de ordem para beneficiário do declarante."));
    EXPECT_TRUE(verifica(campo, QStringLiteral("33344455506")).isEmpty());
    // A short number is padded to 14 digits after the J, so keys of this kind have one width and
    // compare as text.
    EXPECT_EQ(ChaveBeneficiarioDeclarante(QStringLiteral("191")), QStringLiteral("J00000000000191"));
}

TEST_F(Campos, AdvogadoDoProcesso)
{
    // The three fields depend on each other through the state, so they are checked in the order
    // kind, number, name. The name rules need the number left by the field before.
    TCampo tipo(QStringLiteral("tipo"), TCampo::Texto, true, 1, QString(), true, 0, {"RN_Tipo_Advogado"});
    TCampo ni(QStringLiteral("ni"), TCampo::Digitos, true, 14, QString(), true, 0,
              {"ER_CPF_CNPJ_Advogado_TamanhoValido", "RN_CNPJ_AdvogadoValido", "RN_CPF_AdvogadoValido"});
    TCampo nome(QStringLiteral("nome"), TCampo::Texto, true, 150, QString(), true, 0,
                {"RN_Nome_AdvogadoValido", "RN_Tamanho_Nome_advogado", "ER_NI_Nome_Obrigatorio"});
    struct Caso
    {
        const char *tipo;
        const char *ni;
        const char *nome;
        const char *falha; // nullptr when all pass
    };
    const Caso casos[] = {
        {"", "", "", nullptr},
        {"1", "11144477735", "JOSE DA SILVA", nullptr},
        {"2", "11222333000181", "ESCRITORIO LTDA", nullptr},
        {"1", "11144477736", "JOSE DA SILVA", "CPF inválido."},
        {"2", "123", "", "CPF/CNPJ inválido."},
        {"", "", "JOSE DA SILVA",
         "Nome sem preenchimento do tipo de advogado/escritório de advocacia no campo 4."},
        {"1", "", "JOSE DA SILVA", "CPF/CNPJ obrigatório quando o nome do advogado for informado."},
        {"1", "11144477735", "", "Nome obrigatório quando CPF/CNPJ do advogado for informado."},
        // The kind comes from the number when it is not given.
        {"", "11222333000181", "ESCRITORIO LTDA", nullptr},
    };
    for (const Caso &c : casos) {
        const qsizetype antes = log().size();
        TListaValidadores::Restaura();
        verifica(tipo, QString::fromLatin1(c.tipo));
        verifica(ni, QString::fromLatin1(c.ni));
        verifica(nome, QString::fromLatin1(c.nome));
        const QStringList depois = log();
        if (c.falha) {
            const QStringList novas = depois.mid(antes);
            // A row may write more than one message, so the expected one is sought among its new
            // lines.
            EXPECT_TRUE(std::any_of(novas.begin(), novas.end(), [&c](const QString &l) {
                return l.endsWith(QString::fromUtf8(c.falha));
            })) << novas.join(QLatin1Char('\n')).toStdString();
        } else {
            // The text after << is built only on failure, when new lines exist, so last() has one
            // to return.
            EXPECT_EQ(depois.size(), antes) << c.ni << " " << c.nome << " " << depois.last().toStdString();
        }
    }
    EXPECT_EQ(estado().NiAdvogado, QStringLiteral("11222333000181"));

    TCampo longo(QStringLiteral("nome"), TCampo::Texto, true, 150, QString(), true, 0,
                 {"RN_Tamanho_Nome_advogado"});
    // With just the length rule here, the kind is set by hand. For kind 1 sixty letters pass and
    // 61 bring a warning, though the field has class 0; kind 2 takes 61.
    estado().TipoNiAdvogado = 1;
    EXPECT_TRUE(verifica(longo, QString(60, QLatin1Char('A'))).isEmpty());
    EXPECT_TRUE(verifica(longo, QString(61, QLatin1Char('A')))
                    .endsWith(QStringLiteral(
                        "Aviso: Nome de pessoa física não pode ter mais de sessenta caracteres.")));
    estado().TipoNiAdvogado = 2;
    EXPECT_TRUE(verifica(longo, QString(61, QLatin1Char('A'))).isEmpty());
}

TEST_F(Campos, DataDoLaudoIndevida)
{
    TCampo laudo(QStringLiteral("laudo"), TCampo::Data, false, 8, QString(), true, 2,
                 {"ER_Data_do_Laudo_indevido"});
    EXPECT_TRUE(verifica(laudo, QString()).isEmpty());
    EXPECT_TRUE(verifica(laudo, QStringLiteral("20150301")).isEmpty()); // no revenue code yet
    estado().CodigoReceitaAtual = QStringLiteral("0561");
    estado().TipoDeclarante = 2;
    EXPECT_EQ(
        verifica(laudo, QStringLiteral("20150301")),
        QStringLiteral("Linha: 00  Registro: RESPO   Campo: 2  Valor: 20150301     Aviso: Data do laudo não "
                       "permitida para o código de receita informado."));
    // The exemption of the revenue code makes the report date acceptable for declarant kind 2;
    // kind 1 gets a message in spite of it.
    estado().CodigoReceita.SetIsentoMolestia(true);
    EXPECT_TRUE(verifica(laudo, QStringLiteral("20150301")).isEmpty());
    estado().TipoDeclarante = 1;
    EXPECT_FALSE(verifica(laudo, QStringLiteral("20150301")).isEmpty());
}
