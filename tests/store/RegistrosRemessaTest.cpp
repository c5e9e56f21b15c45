/*
 * Checks the field rules of a foreign-remittance beneficiary and of its payments, and the order in
 * which the full check reports them. A fixture holds one faultless beneficiary and one faultless
 * payment; table-driven tests copy their rows into fresh records, apply the change of a case and
 * validate a single field number, which may report its finding on another field. Payments reach
 * the declaration's flags through the beneficiary they are linked to, so the three objects must be
 * connected before validating. Further tests run ValidaTodos, cover the check of a fund's branch
 * and pin down the text form of amounts.
 */
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/verificacao/BuscaFundoRaiz.h"
#include "store/CachesRemessa.h"
#include "store/ItensTeste.h"
#include "store/VerificaAnexos.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a number whose check digits are right: nine digits give a CPF and twelve a CNPJ. Cases
// that use it therefore fail for the reason under test and not for a wrong digit.
QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

struct Esperado
{
    // The default code 0 means that no finding is expected, which is what {} stands for in the
    // case tables. The field is the one the finding carries, which can differ from the one
    // validated: beneficiary field 3 with two waivers reports 283 on field 1.
    Esperado(uint16_t c = 0, int32_t f = 0, QString e = {}) : codigo(c), campo(f), extra(std::move(e)) {}
    uint16_t codigo;
    int32_t campo;
    QString extra;
};

// The records bound to a declaration of their own file and asking the
// lookups of that file and of the template.
class RegistrosRemessaTest : public TesteComItens
{
protected:
    RegistrosRemessaTest() : m_consulta(m_declaracao)
    {
        // The record keeps pointers to the declaration and the lookups, so a flag set on
        // m_declaracao later in a test takes effect at the next validation.
        m_remessa.SetZelm(&m_declaracao);
        m_remessa.SetConsulta(&m_consulta);
        m_remessa.SetInTipoBeneficiario(QStringLiteral("1"));
        m_remessa.SetCdPais(QStringLiteral("249"));
        m_remessa.SetNif(QStringLiteral("NIF123"));
        m_remessa.SetInBenefDispensaNif(QStringLiteral("N"));
        m_remessa.SetInPaisDispensaNif(QStringLiteral("N"));
        m_remessa.SetNome(QStringLiteral("JOHN SMITH"));
        m_remessa.SetLogradouro(QStringLiteral("MAIN STREET"));
        m_remessa.SetNumero(QStringLiteral("10"));
        m_remessa.SetCidade(QStringLiteral("BOSTON"));
        // The payment rules depend on the beneficiary's type and country, which the payment reads
        // through this link.
        m_valor.SetRemessa(&m_remessa);
        m_valor.SetData(QStringLiteral("10/03/2015"));
        m_valor.SetCdRetencao(QStringLiteral("0473"));
        m_valor.SetCdTipoRendimento(QStringLiteral("110"));
        m_valor.SetCdFormaTributacao(QStringLiteral("10"));
        m_valor.SetVlRendimentoPago(QStringLiteral("1000"));
        m_valor.SetVlIrrf(QStringLiteral("150"));
    }

    static std::vector<Esperado> achados(const std::vector<TkroErro> &erros)
    {
        std::vector<Esperado> lista;
        for (const TkroErro &erro : erros)
            lista.push_back({erro.Codigo(), erro.Campo(), erro.TextoExtra()});
        return lista;
    }

    // Declared in order of use: the beneficiary points to the lookups and the payment to the
    // beneficiary, and members are destroyed in reverse, so neither outlives what it points to.
    TConsultaRemessaZelm m_consulta;
    TkroRemessa m_remessa;
    TkroValorRemessa m_valor;
};

void ConfereCampo(const TkroErro *erro, const Esperado &esperado, const char *nome)
{
    // With code 0 the finding must be absent. The conditional prints the code of an unwanted
    // finding and avoids reading through a null pointer when there is none.
    if (esperado.codigo == 0) {
        EXPECT_EQ(erro, nullptr) << nome << " " << (erro ? erro->Codigo() : 0);
        return;
    }
    // A failed ASSERT returns from this function, which protects the dereferences below; the
    // caller's loop still goes on to the next case.
    ASSERT_NE(erro, nullptr) << nome;
    EXPECT_EQ(erro->Codigo(), esperado.codigo) << nome;
    EXPECT_EQ(erro->Campo(), esperado.campo) << nome;
    EXPECT_EQ(erro->TextoExtra(), esperado.extra) << nome;
}

} // namespace

// Each case changes the faultless beneficiary and checks one field alone.
TEST_F(RegistrosRemessaTest, CadaCampoDoBeneficiarioComSuaMensagem)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TkroRemessa &)> muda;
        uint8_t campo;
        Esperado esperado;
    };
    const auto tipo = [](const char *t) {
        return [t](TkroRemessa &r) { r.SetInTipoBeneficiario(QLatin1String(t)); };
    };
    // In the name cases below, blanks do not break a run of equal letters: JO N N N N is refused
    // just like JOHNNNN.
    const auto nome = [](const char *n) { return [n](TkroRemessa &r) { r.SetNome(QString::fromUtf8(n)); }; };
    const auto nada = [](TkroRemessa &) {};
    const Caso casos[] = {
        {"tipo vazio", tipo(""), 0, {196, 0}},
        {"país sem tipo não é examinado",
         [](TkroRemessa &r) {
             // Field 1 leaves the country alone while the type is missing. Field 2 has no such
             // condition: further down, the country 999 gives 232 even without a type.
             r.SetInTipoBeneficiario({});
             r.SetCdPais({});
         },
         1,
         {}},
        {"país vazio", [](TkroRemessa &r) { r.SetCdPais({}); }, 1, {198, 1}},
        {"país fora da tabela", [](TkroRemessa &r) { r.SetCdPais(QStringLiteral("999")); }, 1, {232, 1}},
        {"país que não é número", [](TkroRemessa &r) { r.SetCdPais(QStringLiteral("EUA")); }, 1, {232, 1}},
        {"país da cópia", nada, 2, {}},
        {"país fora da cópia, sem tipo",
         [](TkroRemessa &r) {
             r.SetInTipoBeneficiario({});
             r.SetCdPais(QStringLiteral("999"));
         },
         2,
         {232, 1}},
        {"país vazio na cópia", [](TkroRemessa &r) { r.SetCdPais({}); }, 2, {198, 1}},
        {"NIF com barra", [](TkroRemessa &r) { r.SetNif(QStringLiteral("12|3")); }, 3, {199, 3}},
        {"NIF e motivo ausentes", [](TkroRemessa &r) { r.SetNif({}); }, 3, {293, 3}},
        {"NIF com país dispensado",
         [](TkroRemessa &r) { r.SetInPaisDispensaNif(QStringLiteral("S")); },
         3,
         {293, 3}},
        {"dois motivos",
         [](TkroRemessa &r) {
             // Two waivers at once give 283, reported on field 1, whereas a NIF together with one
             // waiver gives 293 on field 3.
             r.SetNif({});
             r.SetInBenefDispensaNif(QStringLiteral("S"));
             r.SetInPaisDispensaNif(QStringLiteral("S"));
         },
         3,
         {283, 1}},
        {"um motivo sem NIF",
         [](TkroRemessa &r) {
             // One waiver is enough to stand in for the NIF; with neither, a case above gives 293.
             r.SetNif({});
             r.SetInBenefDispensaNif(QStringLiteral("S"));
         },
         3,
         {}},
        {"motivo inválido não se confere só",
         [](TkroRemessa &r) { r.SetInBenefDispensaNif(QStringLiteral("X")); },
         4,
         {}},
        {"relação fora da tabela",
         [](TkroRemessa &r) { r.SetCdRelFonteBeneficiario(QStringLiteral("999")); },
         6,
         {200, 6}},
        {"empresa sem relação", tipo("2"), 6, {200, 6}},
        {"pessoa sem relação", nada, 6, {}},
        {"relação com brancos",
         [](TkroRemessa &r) { r.SetCdRelFonteBeneficiario(QStringLiteral(" 900 ")); },
         6,
         {}},
        {"relação pela importação",
         [](TkroRemessa &r) { r.SetCdRelFonteBeneficiario(QStringLiteral("999")); },
         7,
         {}},
        {"NI com dígito errado",
         [](TkroRemessa &r) { r.SetNiTolerante(QStringLiteral("12345678900")); },
         8,
         {35, 8}},
        {"CPF de empresa",
         [](TkroRemessa &r) {
             // The CPF has valid check digits, so the finding is 223 for a CPF given to type 2,
             // and not 35 for a wrong digit.
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             r.SetNiTolerante(ni(QStringLiteral("123456789")));
         },
         8,
         {223, 8}},
        {"CNPJ de pessoa",
         [](TkroRemessa &r) { r.SetNiTolerante(ni(QStringLiteral("112223330001"))); },
         8,
         {224, 8}},
        {"nome vazio", nome(""), 9, {201, 9}},
        {"dois brancos entre as palavras", nome("JOHN  SMITH"), 9, {}},
        {"quatro letras iguais", nome("JOHNNNN"), 9, {201, 9}},
        {"quatro letras iguais entre brancos", nome("JO N N N N"), 9, {201, 9}},
        {"vírgula repetida", nome("JOHN,, SMITH"), 9, {201, 9}},
        {"ponto repetido", nome("J.. SMITH"), 9, {201, 9}},
        {"barra no nome de pessoa", nome("JOHN|SMITH"), 9, {290, 9, QStringLiteral("no nome")}},
        {"barra no nome de empresa",
         [](TkroRemessa &r) {
             // The type decides the wording: the same bar in a name of type 1 gives "no nome".
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             r.SetNome(QStringLiteral("ACME|LTD"));
         },
         9,
         {290, 9, QStringLiteral("no nome empresarial")}},
        {"nome só de dígitos", nome("12345"), 9, {201, 9}},
        {"complemento com número",
         [](TkroRemessa &r) { r.SetComplemento(QStringLiteral("APTO 2")); },
         10,
         {}},
        {"complemento só de dígitos",
         [](TkroRemessa &r) { r.SetComplemento(QStringLiteral("12")); },
         10,
         {202, 10}},
        {"complemento com barra",
         [](TkroRemessa &r) { r.SetComplemento(QStringLiteral("APTO|2")); },
         10,
         {290, 10, QStringLiteral("no complemento")}},
        {"código postal com hífen",
         [](TkroRemessa &r) { r.SetCxPostal(QStringLiteral("123-45")); },
         11,
         {203, 11}},
        {"código postal de dígitos", [](TkroRemessa &r) { r.SetCxPostal(QStringLiteral("12345")); }, 11, {}},
        {"número com letra", [](TkroRemessa &r) { r.SetNumero(QStringLiteral("10A")); }, 12, {}},
        {"número com barra", [](TkroRemessa &r) { r.SetNumero(QStringLiteral("10/2")); }, 12, {204, 12}},
        {"número sem dígito", [](TkroRemessa &r) { r.SetNumero(QStringLiteral("ABC")); }, 12, {204, 12}},
        {"número vazio", [](TkroRemessa &r) { r.SetNumero({}); }, 12, {}},
        {"cidade sem letra", [](TkroRemessa &r) { r.SetCidade(QStringLiteral("1234")); }, 13, {205, 13}},
        {"cidade com barra",
         [](TkroRemessa &r) { r.SetCidade(QStringLiteral("NEW|YORK")); },
         13,
         {290, 13, QStringLiteral("na cidade")}},
        {"logradouro repetido",
         [](TkroRemessa &r) { r.SetLogradouro(QStringLiteral("AAAA STREET")); },
         14,
         {206, 14}},
        {"telefone com hífen",
         [](TkroRemessa &r) { r.SetTelefone(QStringLiteral("555-1234")); },
         15,
         {207, 15}},
        {"bairro sem letra", [](TkroRemessa &r) { r.SetBairro(QStringLiteral("99")); }, 16, {208, 16}},
        {"bairro com barra",
         [](TkroRemessa &r) { r.SetBairro(QStringLiteral("A|B")); },
         16,
         {290, 16, QStringLiteral("no bairro")}},
        {"estado com barra",
         [](TkroRemessa &r) { r.SetEstado(QStringLiteral("NY|NJ")); },
         17,
         {290, 17, QStringLiteral("no estado")}},
        {"estado sem letra", [](TkroRemessa &r) { r.SetEstado(QStringLiteral("123")); }, 17, {221, 17}},
        {"campo além da folha", tipo(""), 18, {}},
    };
    for (const Caso &caso : casos) {
        // A new record for every case keeps a change or a finding from reaching the next one.
        TkroRemessa remessa;
        remessa.SetZelm(&m_declaracao);
        remessa.SetConsulta(&m_consulta);
        remessa.CarregaLinha(m_remessa.Linha());
        caso.muda(remessa);
        // A number past the last field checks nothing: 18 gives no finding although the type is
        // empty.
        remessa.ValidaCampo(caso.campo);
        ConfereCampo(remessa.PrimeiroErro(), caso.esperado, caso.nome);
        EXPECT_EQ(remessa.SemErros(), caso.esperado.codigo == 0) << caso.nome;
        // Validating one field leaves its result in the single-field slot; the list belongs to
        // ValidaTodos.
        EXPECT_TRUE(remessa.Erros().empty()) << caso.nome;
    }
}

// The full check runs the fields in the sheet's order, waivers included,
// and empties the single-field result.
TEST_F(RegistrosRemessaTest, ValidaTodosNaOrdemDaFolha)
{
    EXPECT_EQ(m_remessa.PrimeiroErro(), nullptr);
    m_remessa.SetInTipoBeneficiario({});
    // Adds no finding of its own, because the country is not examined while the type is empty;
    // that is why five changes yield four findings.
    m_remessa.SetCdPais({});
    // Validating field 4 alone accepts this value, as a case above shows, but the full check
    // reports it as 283 on field 4.
    m_remessa.SetInBenefDispensaNif(QStringLiteral("X"));
    m_remessa.SetNome(QStringLiteral("JOHN|SMITH"));
    m_remessa.SetTelefone(QStringLiteral("555-1234"));
    // Leaves a single-field result behind so that the test can see ValidaTodos clear it.
    m_remessa.ValidaCampo(TkroRemessa::CampoNome);
    ASSERT_FALSE(m_remessa.SemErros());

    m_remessa.ValidaTodos();

    EXPECT_FALSE(m_remessa.ErroCampo().has_value());
    const std::vector<Esperado> lista = achados(m_remessa.Erros());
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[0].codigo, 196);
    EXPECT_EQ(lista[1].codigo, 283);
    EXPECT_EQ(lista[1].campo, 4);
    EXPECT_EQ(lista[2].codigo, 290);
    EXPECT_EQ(lista[2].extra, QStringLiteral("no nome"));
    EXPECT_EQ(lista[3].codigo, 207);
    EXPECT_EQ(m_remessa.PrimeiroErro()->Codigo(), 196);
    // The catalogue text, formatted when the finding was made.
    EXPECT_EQ(m_remessa.PrimeiroErro()->Mensagem(), QStringLiteral("Informe o tipo de beneficiário."));
    EXPECT_EQ(m_remessa.Erros()[2].Mensagem(), QStringLiteral("Caracteres inválidos no nome: |."));

    // With the faults undone, a second full check must start its list afresh; if it appended, the
    // four old findings would remain.
    m_remessa.SetInTipoBeneficiario(QStringLiteral("1"));
    m_remessa.SetCdPais(QStringLiteral("249"));
    m_remessa.SetInBenefDispensaNif(QStringLiteral("N"));
    m_remessa.SetNome(QStringLiteral("JOHN SMITH"));
    m_remessa.SetTelefone(QStringLiteral("5551234"));
    m_remessa.ValidaTodos();
    EXPECT_TRUE(m_remessa.SemErros());
}

// A company that is a branch of one of the declarant's funds is refused only
// while the verification runs for a declarant that administers funds.
TEST_F(RegistrosRemessaTest, FilialDeFundoSoNaVerificacao)
{
    struct Fundos : IBuscaFundoRaiz
    {
        // Plays the part of the fund lookup: numbers under the root 99887766 match a fund, others
        // give nullopt.
        std::optional<QString> FundoComRaizIgual(const QString &numero) override
        {
            return numero.startsWith(QLatin1String("99887766")) ? std::optional<QString>(QString())
                                                                : std::nullopt;
        }
    } fundos;
    m_remessa.SetFundos(&fundos);
    m_remessa.SetInTipoBeneficiario(QStringLiteral("2"));
    m_remessa.SetCdRelFonteBeneficiario(QStringLiteral("900"));
    m_remessa.SetNiTolerante(ni(QStringLiteral("998877660002")));
    // Administering funds is not enough: with no verification running, the first check below
    // accepts the branch.
    m_declaracao.SetAdministradoraFundos(true);

    m_remessa.ValidaCampo(TkroRemessa::CampoNi);
    EXPECT_TRUE(m_remessa.SemErros());

    m_declaracao.SetVerificacaoEmCurso(true);
    m_remessa.ValidaCampo(TkroRemessa::CampoNi);
    ASSERT_NE(m_remessa.PrimeiroErro(), nullptr);
    EXPECT_EQ(m_remessa.PrimeiroErro()->Codigo(), 297);
    EXPECT_EQ(m_remessa.PrimeiroErro()->TextoExtra(), TNi::FormataCnpj(ni(QStringLiteral("998877660002"))));

    // Same root, but with 0001 as the establishment, the head office: it is accepted even while
    // the verification runs, so the refusal concerns branches.
    m_remessa.SetNiTolerante(ni(QStringLiteral("998877660001")));
    m_remessa.ValidaCampo(TkroRemessa::CampoNi);
    EXPECT_TRUE(m_remessa.SemErros());
    m_declaracao.SetVerificacaoEmCurso(false);
}

// Each case changes the faultless payment, on declarations of different
// natures and flags, and checks one field as the window or the import asks.
TEST_F(RegistrosRemessaTest, CadaCampoDoPagamentoComSuaMensagem)
{
    struct Caso
    {
        const char *nome;
        // Receives the declaration and the beneficiary as well, because a payment's rules depend
        // on the flags and nature of the one and on the type and country of the other.
        std::function<void(TZelm &, TkroRemessa &, TkroValorRemessa &)> muda;
        uint8_t campo;
        Esperado esperado;
    };
    using R = TkroRemessa;
    using V = TkroValorRemessa;
    // Adapts a change that touches the payment alone to the three-argument form. The function is
    // captured by copy because the returned lambda outlives this call.
    const auto valor = [](std::function<void(V &)> f) { return [f](TZelm &, R &, V &v) { f(v); }; };
    // Fields 4 and 5 check the form of taxation against the IRRF, and both report on field 4: form
    // 10 with a zero or empty IRRF gives 218, and form 40 with the fixture's 150 gives 219.
    const Caso casos[] = {
        {"sem data", valor([](V &v) { v.SetData({}); }), 0, {209, 0}},
        {"valor zero", valor([](V &v) { v.SetVlRendimentoPago(QStringLiteral("0")); }), 1, {216, 1}},
        {"valor vazio", valor([](V &v) { v.SetVlRendimentoPago({}); }), 1, {216, 1}},
        {"valor com decimais", valor([](V &v) { v.SetVlRendimentoPago(QStringLiteral("0,5")); }), 1, {}},
        {"código fora da tabela", valor([](V &v) { v.SetCdRetencao(QStringLiteral("9999")); }), 2, {211, 2}},
        {"código de fundos sem administrar",
         valor([](V &v) { v.SetCdRetencao(QStringLiteral("0490")); }),
         2,
         {211, 2}},
        {"código de fundos administrando",
         [](TZelm &z, R &, V &v) {
             z.SetAdministradoraFundos(true);
             v.SetCdRetencao(QStringLiteral("0490"));
         },
         3,
         {}},
        {"código fora da natureza",
         [](TZelm &z, R &, V &v) {
             // The loop starts every declaration at nature 0, so this case has to choose the
             // nature that 9453 does not go with.
             z.SetCodigoNaturezaTolerante(1);
             v.SetCdRetencao(QStringLiteral("9453"));
         },
         2,
         {69, 2}},
        {"código de pessoa para empresa",
         [](TZelm &, R &r, V &v) {
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             v.SetCdRetencao(QStringLiteral("9466"));
         },
         2,
         {68, 2}},
        {"código de ambos para empresa",
         [](TZelm &, R &r, V &) { r.SetInTipoBeneficiario(QStringLiteral("2")); },
         2,
         {}},
        {"transporte rodoviário do Paraguai",
         [](TZelm &, R &r, V &v) {
             // Code 0610 is accepted for country 586; with the fixture's 249, the next case gives
             // 317.
             r.SetCdPais(QStringLiteral("586"));
             v.SetCdRetencao(QStringLiteral("0610"));
         },
         2,
         {}},
        {"transporte rodoviário de outro país",
         valor([](V &v) { v.SetCdRetencao(QStringLiteral("0610")); }),
         2,
         {317, 2}},
        {"transporte rodoviário com outro tipo",
         [](TZelm &, R &r, V &v) {
             // Country and code agree here, so the finding 318 comes from pairing 0610 with type
             // 100.
             r.SetCdPais(QStringLiteral("586"));
             v.SetCdRetencao(QStringLiteral("0610"));
             v.SetCdTipoRendimento(QStringLiteral("100"));
         },
         8,
         {318, 7}},
        {"IRRF zero e forma que não o admite",
         valor([](V &v) { v.SetVlIrrf(QStringLiteral("0")); }),
         4,
         {218, 4}},
        {"IRRF vazio e forma que não o admite", valor([](V &v) { v.SetVlIrrf({}); }), 4, {218, 4}},
        {"IRRF positivo e forma de isenção",
         valor([](V &v) { v.SetCdFormaTributacao(QStringLiteral("40")); }),
         5,
         {219, 4}},
        {"forma vazia", valor([](V &v) { v.SetCdFormaTributacao({}); }), 4, {219, 4}},
        {"forma com letra não se examina",
         valor([](V &v) { v.SetCdFormaTributacao(QStringLiteral("1A")); }),
         4,
         {}},
        {"IRRF vazio", valor([](V &v) { v.SetVlIrrf({}); }), 6, {214, 6}},
        {"IRRF que não é número", valor([](V &v) { v.SetVlIrrf(QStringLiteral("abc")); }), 6, {214, 6}},
        {"tipo curto", valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("99")); }), 7, {215, 7}},
        {"tipo da Copa para empresa na janela",
         [](TZelm &, R &r, V &v) {
             // Field 7 gives 215 here, while field 8 gives 311 for the same data further down;
             // both report on field 7, so changing which number is passed changes the message.
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             v.SetCdTipoRendimento(QStringLiteral("240"));
         },
         7,
         {215, 7}},
        {"tipo da Copa sem indicador na janela",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("240")); }),
         7,
         {}},
        {"tipo fora da tabela",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("999")); }),
         7,
         {220, 7}},
        {"tipo que não é número",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("ABC")); }),
         7,
         {220, 7}},
        {"tipo que não é número pela importação",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("ABC")); }),
         8,
         {220, 7}},
        {"tipo da Copa para empresa",
         [](TZelm &, R &r, V &v) {
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             v.SetCdTipoRendimento(QStringLiteral("240"));
         },
         8,
         {311, 7}},
        {"tipo da Copa sem indicador",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("250")); }),
         8,
         {312, 7}},
        {"tipo da Copa com indicador",
         [](TZelm &z, R &, V &v) {
             z.SetCopa(true);
             v.SetCdTipoRendimento(QStringLiteral("250"));
         },
         8,
         {}},
        {"tipo olímpico sem indicador",
         valor([](V &v) { v.SetCdTipoRendimento(QStringLiteral("260")); }),
         8,
         {313, 7}},
        {"tipo olímpico para empresa",
         [](TZelm &z, R &r, V &v) {
             // The Olympic flag is on, so the 313 of the case before cannot arise and the 311
             // comes from the beneficiary's type.
             z.SetOlimpiada(true);
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             v.SetCdTipoRendimento(QStringLiteral("260"));
         },
         8,
         {311, 7}},
        {"tipo de fretes com fretes",
         valor([](V &v) {
             // Type 270 goes with code 9412; the next case pairs it with 1234 and gets 314.
             v.SetCdRetencao(QStringLiteral("9412"));
             v.SetCdTipoRendimento(QStringLiteral("270"));
         }),
         8,
         {}},
        {"tipo de fretes com outro código",
         valor([](V &v) {
             v.SetCdRetencao(QStringLiteral("1234"));
             v.SetCdTipoRendimento(QStringLiteral("270"));
         }),
         8,
         {314, 7}},
        {"campo além dos pagamentos", valor([](V &v) { v.SetData({}); }), 9, {}},
    };
    for (const Caso &caso : casos) {
        // Cases set flags and a nature on the declaration, so a shared one would carry them into
        // later cases.
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(m_declaracao.GetContribuinte().GetNi());
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(0);
        TkroRemessa remessa;
        remessa.SetZelm(&declaracao);
        // The lookups stay those built on m_declaracao; the flags and nature under test come from
        // the local declaration.
        remessa.SetConsulta(&m_consulta);
        remessa.CarregaLinha(m_remessa.Linha());
        TkroValorRemessa pagamento;
        pagamento.CarregaLinha(m_valor.Linha());
        pagamento.SetRemessa(&remessa);
        caso.muda(declaracao, remessa, pagamento);
        pagamento.ValidaCampo(caso.campo);
        ConfereCampo(pagamento.PrimeiroErro(), caso.esperado, caso.nome);
    }
}

// The full check of a payment: date, code, type for the code, amount,
// IRRF and form, in that order.
TEST_F(RegistrosRemessaTest, ValidaTodosDoPagamentoNaOrdem)
{
    m_valor.ValidaTodos();
    EXPECT_TRUE(m_valor.SemErros());
    m_valor.SetData({});
    m_valor.SetCdRetencao(QStringLiteral("9999"));
    m_valor.SetCdTipoRendimento(QStringLiteral("250"));
    m_valor.SetVlRendimentoPago(QStringLiteral("0"));
    // One empty IRRF is reported twice: 214 for the missing amount and 218 because form 10 does
    // not admit it. Hence five changes give six findings.
    m_valor.SetVlIrrf({});
    m_valor.ValidaTodos();
    const std::vector<Esperado> lista = achados(m_valor.Erros());
    std::vector<uint16_t> codigos;
    for (const Esperado &e : lista)
        codigos.push_back(e.codigo);
    // The sequence is part of the expectation and does not follow the field numbers: the code and
    // the type are reported before the amount, which is field 1.
    EXPECT_EQ(codigos, (std::vector<uint16_t>{209, 211, 312, 216, 214, 218}));
}

// Amounts keep their shortest text.
TEST(TextoValorRemessa, FormaMaisCurta)
{
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro()), QStringLiteral("0"));
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deInteiro(1500)), QStringLiteral("1500"));
    // 29 cents are 2900 ten-thousandths; the trailing zeros are dropped, but in 0,1005 below the
    // inner ones stay.
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deCentavos(29)), QStringLiteral("0,29"));
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deDecimilesimos(12345)), QStringLiteral("1,2345"));
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deInteiro(1234567)), QStringLiteral("1234567"));
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deDecimilesimos(1005)), QStringLiteral("0,1005"));
    // The whole part is zero, so the sign cannot come from it and must be written separately:
    // -5000 ten-thousandths are -0,5.
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deDecimilesimos(-5000)), QStringLiteral("-0,5"));
    EXPECT_EQ(TkroValorRemessa::TextoValor(Dinheiro::deInteiro(-12)), QStringLiteral("-12"));
}
