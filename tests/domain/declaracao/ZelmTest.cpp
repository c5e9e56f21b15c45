/*
 * Exercises the declaration against collections faked in memory. The fixture installs a factory
 * that hands out the fakes, and these count in one shared Registro what was created, released or
 * reopened. The other tests cover the rules of the fields: strict setters raise an EZelmError with
 * a message number, tolerant setters of the declaration add the message to an attached TErros, and
 * the Valida methods return the number, 0 meaning accepted. The calendar year has the widest
 * reach, since event dates, the special situation, the layout step and several indicators depend
 * on it.
 */
#include "domain/declaracao/Zelm.h"
#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/mensagens/Erros.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Reads UTF-8, which accented literals need; the two helpers below get by with Latin-1 because
// their input is digits.
QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Takes the first twelve digits and appends the check digits worked out by TNi, so the result
// passes the digit check.
QString Cnpj(const char *base12)
{
    const QString base = QString::fromLatin1(base12);
    return base + TNi::CalculaDigitosCnpj(base);
}

// The same for a person's number, from its first nine digits.
QString Cpf(const char *base9)
{
    const QString base = QString::fromLatin1(base9);
    return base + TNi::CalculaDigitosCpf(base);
}

// The number of the message an operation raised, 0 when it raised none.
template <typename Operacao> uint16_t CodigoLancado(Operacao operacao)
{
    // An EZelmError becomes its number. Another kind of exception is not caught here and makes the
    // test fail.
    try {
        operacao();
    } catch (const EZelmError &erro) {
        return erro.Codigo();
    }
    return 0;
}

// What the fake storage saw, shared by the bundles of one test.
struct Registro
{
    // Creations and releases are counted apart, so a test can tell an object that was reused from
    // one that was dropped and built again.
    int colecoesCriadas = 0;
    int fontesCriadas = 0;
    int codigosCriados = 0;
    int codigosLiberados = 0;
    int colecoesLiberadas = 0;
    int totaisReabertos = 0;
    // Stored taxable income by source key.
    std::map<QString, Dinheiro> rendimentos;
};

// Finds no code, whatever is asked. The tests that use it watch when the object is built and
// released, not its answers.
class CodigosVazios : public IBuscaCodigoRetencao
{
public:
    bool BuscaCodigo(TCodigoRetencao &) override { return false; }
};

// Stands in for the stored summaries, with the taxable income as the one stored amount.
class ResumosGuardados : public IColecaoResumo
{
public:
    explicit ResumosGuardados(Registro &registro) : m_registro(registro) {}
    void CarregaResumo(TResumo &resumo) override
    {
        // The key comes from the declaration behind the summary, so the summary must have one.
        // When the key is not stored the summary is left as it came, not cleared.
        const auto achado = m_registro.rendimentos.find(resumo.GetFonte()->GetChaveFonte());
        if (achado != m_registro.rendimentos.end())
            resumo.TotRendimentos.SetValor(achado->second);
    }
    // Counts the call and leaves the total as it is.
    void ReabreTotal(TResumo &) override { ++m_registro.totaisReabertos; }

private:
    Registro &m_registro;
};

// The collections of one source. The retention codes are built on first use and can be dropped and
// built again; the items are not provided.
class ColecoesDeFonte : public IColecoesFonte
{
public:
    explicit ColecoesDeFonte(Registro &registro) : m_registro(registro) {}
    // A test that reaches the items fails with this error instead of going on with a made-up
    // collection.
    TColecaoZelmItem &Itens() override { throw std::logic_error("sem itens"); }
    IBuscaCodigoRetencao &CodigosRetencao() override
    {
        // The counter moves when an object is really built, so two requests in a row add 1, and a
        // request after a release adds another.
        if (!m_codigos) {
            m_codigos = std::make_unique<CodigosVazios>();
            ++m_registro.codigosCriados;
        }
        return *m_codigos;
    }
    void LiberaItens() override {}
    void LiberaCodigosRetencao() override
    {
        // A release with nothing loaded is not counted.
        if (m_codigos)
            ++m_registro.codigosLiberados;
        m_codigos.reset();
    }

private:
    Registro &m_registro;
    std::unique_ptr<CodigosVazios> m_codigos;
};

// What the factory hands to a declaration. Summaries are answered from the registry and source
// collections are built on request, while beneficiaries, sources and receipts throw if a test asks
// for them.
class ColecoesDeTeste : public IColecoesDeclaracao
{
public:
    explicit ColecoesDeTeste(Registro &registro) : m_registro(registro), m_resumos(registro) {}
    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &) override
    {
        // Counts each new bundle, so a total of 2 shows that the earlier one was not reused.
        ++m_registro.fontesCriadas;
        return std::make_unique<ColecoesDeFonte>(m_registro);
    }
    TColecaoBeneficiario &Beneficiarios() override { throw std::logic_error("sem beneficiários"); }
    TColecaoAnexo &Anexos() override { throw std::logic_error("sem fontes"); }
    TColecaoComprovante &Comprovantes() override { throw std::logic_error("sem comprovantes"); }
    IColecaoResumo &Resumos() override { return m_resumos; }
    void LiberaAnexos() override {}
    // The summaries stay alive after the release; the call is just counted.
    void LiberaColecoes() override { ++m_registro.colecoesLiberadas; }

private:
    Registro &m_registro;
    ResumosGuardados m_resumos;
};

class ZelmTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture's declaration already exists at this point. That works because the factory
        // is looked up on the first use of a collection, not during construction.
        InstalaFabricaColecoes([this](TZelm &) {
            ++registro.colecoesCriadas;
            return std::make_unique<ColecoesDeTeste>(registro);
        });
    }
    // The installed factory holds a pointer to this fixture and would outlive it, so an empty one
    // takes its place before the fixture is destroyed.
    void TearDown() override { InstalaFabricaColecoes({}); }

    // Must stay declared before the declaration, so that it is destroyed after it: the fakes the
    // declaration holds keep references to this object.
    Registro registro;
    TZelm zelm;
};

// A company and a person. The kind of number decides which natures the declaration accepts.
const QString Empresa = Cnpj("112223330001");
const QString Pessoa = Cpf("529982247");

TEST_F(ZelmTeste, NovaDeclaracao)
{
    EXPECT_EQ(zelm.GetAnoCalendario(), q("2015"));
    EXPECT_EQ(zelm.GetAnoCalendarioVigente(), q("2015"));
    EXPECT_EQ(zelm.GetTipoDeclaracao(), q("O"));
    EXPECT_EQ(zelm.GetExercicio(), q("2016"));
    EXPECT_EQ(zelm.GetCodigoNatureza(), 8);
    EXPECT_EQ(zelm.GetChaveFonte(), q("1"));
    EXPECT_EQ(zelm.GetMesEvento(), 99);
    EXPECT_EQ(zelm.GetTipoProcesso(), 255);
    EXPECT_FALSE(zelm.GetSituacaoEspecial());
    // The year already reads 2015, yet no nature is permitted: construction alone does not fill
    // that list.
    EXPECT_TRUE(zelm.GetNaturezas().Permitidas().empty());
    EXPECT_TRUE(zelm.GetChave().isEmpty());
    EXPECT_EQ(zelm.GetResumoTotal().GetFonte(), &zelm);
    EXPECT_EQ(zelm.GetResumo().GetFonte(), &zelm);
    // Building a declaration and reading its plain fields must not call the factory.
    EXPECT_EQ(registro.colecoesCriadas, 0);
}

TEST(Zelm, SemFabricaAsColecoesSaoErroDeProgramacao)
{
    // This test runs without the fixture and clears the factory itself, so the result does not
    // depend on which tests ran before it.
    InstalaFabricaColecoes({});
    TZelm zelm;
    EXPECT_THROW(zelm.GetResumos(), std::logic_error);
    EXPECT_THROW(zelm.GetCodigosRetencao(), std::logic_error);
}

TEST_F(ZelmTeste, ColecoesCriadasUmaVezNoPrimeiroUso)
{
    zelm.GetResumos();
    zelm.GetCodigosRetencao();
    zelm.GetCodigosRetencao();
    // Three requests lead to one factory call: summaries and codes come from the same collections
    // object, and the second request for codes finds them built.
    EXPECT_EQ(registro.colecoesCriadas, 1);
    EXPECT_EQ(registro.fontesCriadas, 1);
    EXPECT_EQ(registro.codigosCriados, 1);

    // The release drops the bundle of the source but keeps the collections object. The next
    // request for codes therefore builds a second bundle without another call to the factory.
    zelm.LiberaColecoes();
    EXPECT_EQ(registro.colecoesLiberadas, 1);
    zelm.GetCodigosRetencao();
    EXPECT_EQ(registro.colecoesCriadas, 1);
    EXPECT_EQ(registro.fontesCriadas, 2);
}

TEST_F(ZelmTeste, AnoCalendarioEstrito)
{
    // The years 2003 and 2016 pass, while 2002 and 2017 raise 74, as do letters, an empty text and
    // a leading space. A refused year does not keep the earlier 2015; it leaves the year empty.
    // 2016, one past the current year, also turns the special situation on.
    const struct
    {
        const char *ano;
        uint16_t codigo;
        const char *anoFinal;
        bool situacaoEspecial;
    } casos[] = {
        {"2015", 0, "2015", false}, {"2003", 0, "2003", false}, {"2016", 0, "2016", true},
        {"2002", 74, "", false},    {"2017", 74, "", false},    {"20a5", 74, "", false},
        {"", 74, "", false},        {" 2015", 74, "", false},
    };
    for (const auto &caso : casos) {
        TZelm declaracao;
        EXPECT_EQ(CodigoLancado([&] { declaracao.SetAnoCalendario(q(caso.ano)); }), caso.codigo) << caso.ano;
        EXPECT_EQ(declaracao.GetAnoCalendario(), q(caso.anoFinal)) << caso.ano;
        EXPECT_EQ(declaracao.GetSituacaoEspecial(), caso.situacaoEspecial) << caso.ano;
    }
}

TEST_F(ZelmTeste, AnoCalendarioTolerante)
{
    TErros erros;
    zelm.SetErros(&erros);
    // The number and the refused text go to the list instead of an exception, but the year ends
    // empty just as with the strict setter.
    zelm.SetAnoCalendarioTolerante(q("2002"));
    EXPECT_TRUE(zelm.GetAnoCalendario().isEmpty());
    ASSERT_EQ(erros.Count(), 1);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 74);
    EXPECT_EQ(erros.GetItem(0).Argumentos(), q("2002"));

    // The lenient setter does not turn the special situation on.
    zelm.SetAnoCalendarioTolerante(q("2016"));
    EXPECT_EQ(zelm.GetAnoCalendario(), q("2016"));
    EXPECT_FALSE(zelm.GetSituacaoEspecial());
    EXPECT_EQ(erros.Count(), 1);
}

TEST_F(ZelmTeste, TrocaDeAnoLiberaCodigosDeRetencao)
{
    // The codes have to be loaded first, or there would be nothing to release and the counter
    // could not move.
    zelm.GetCodigosRetencao();
    // Setting the year already in use is no change and keeps the loaded codes. Moving to 2014
    // drops them, and the next request builds them again.
    zelm.SetAnoCalendario(q("2015"));
    EXPECT_EQ(registro.codigosLiberados, 0);
    zelm.SetAnoCalendario(q("2014"));
    EXPECT_EQ(registro.codigosLiberados, 1);
    zelm.GetCodigosRetencao();
    EXPECT_EQ(registro.codigosCriados, 2);
}

TEST_F(ZelmTeste, SituacaoEspecialObrigatoriaNoAnoSeguinte)
{
    zelm.SetAnoCalendario(q("2016"));
    ASSERT_TRUE(zelm.GetSituacaoEspecial());
    // One year past the current one the situation cannot be turned off: the setter raises 25 and
    // the flag stays on. Back in 2015 the same call is accepted.
    EXPECT_EQ(CodigoLancado([&] { zelm.SetSituacaoEspecial(false); }), 25);
    EXPECT_TRUE(zelm.GetSituacaoEspecial());

    zelm.SetAnoCalendario(q("2015"));
    zelm.SetSituacaoEspecial(false);
    EXPECT_FALSE(zelm.GetSituacaoEspecial());
}

TEST_F(ZelmTeste, IndicadoresDoAno)
{
    // The step follows the year and the special situation. In these cases a special declaration
    // has the step of an ordinary one of the year before: 2006 special and 2005 ordinary both give
    // 4, 2009 special and 2008 ordinary both give 7. The second indicator depends on the year
    // alone and is first true for 2006.
    const struct
    {
        const char *ano;
        bool especial;
        uint8_t passo;
        bool posterior2005;
    } casos[] = {
        {"2003", false, 2, false}, {"2003", true, 1, false}, {"2005", false, 4, false},
        {"2006", true, 4, true},   {"2009", true, 7, true},  {"2008", false, 7, true},
    };
    for (const auto &caso : casos) {
        TZelm declaracao;
        declaracao.SetAnoCalendario(q(caso.ano));
        declaracao.SetSituacaoEspecial(caso.especial);
        EXPECT_EQ(declaracao.GetPassoLeiaute(), caso.passo) << caso.ano << caso.especial;
        EXPECT_EQ(declaracao.GetAnoPosterior2005(), caso.posterior2005) << caso.ano;
    }
    // A year without a step of its own keeps the last one.
    TZelm declaracao;
    // This leaves the step at 6, and 2015 does not replace it. The step thus depends on the years
    // set before, which is why each case above starts from a new declaration.
    declaracao.SetAnoCalendario(q("2007"));
    declaracao.SetAnoCalendario(q("2015"));
    EXPECT_EQ(declaracao.GetPassoLeiaute(), 6);
}

TEST_F(ZelmTeste, TipoDeclaracao)
{
    zelm.SetTipoDeclaracao(q("R"));
    EXPECT_EQ(zelm.GetTipoDeclaracao(), q("R"));
    // Unlike a refused year, a refused type leaves the old value in place, here R.
    EXPECT_EQ(CodigoLancado([&] { zelm.SetTipoDeclaracao(q("X")); }), 28);
    EXPECT_EQ(zelm.GetTipoDeclaracao(), q("R"));

    TErros erros;
    zelm.SetErros(&erros);
    // Case matters: a small o is not taken for O.
    zelm.SetTipoDeclaracaoTolerante(q("o"));
    EXPECT_EQ(zelm.GetTipoDeclaracao(), q("R"));
    ASSERT_EQ(erros.Count(), 1);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 28);
}

TEST_F(ZelmTeste, DataEventoDaOMes)
{
    // The month is taken from the date, except that both December dates give 99 instead of 12.
    const struct
    {
        const char *data;
        uint8_t mes;
    } casos[] = {
        {"15/03/2015", 3}, {"15/12/2015", 99}, {"30/12/1899", 99}, {"01/01/2015", 1}, {"", 3},
    };
    // Each case starts from March; an empty date leaves the month alone.
    for (const auto &caso : casos) {
        zelm.SetDataEvento(q("15/03/2015"));
        zelm.SetDataEvento(q(caso.data));
        EXPECT_EQ(zelm.GetMesEvento(), caso.mes) << caso.data;
        EXPECT_EQ(zelm.GetDataEvento(), q(caso.data));
    }
}

TEST_F(ZelmTeste, ValidaDataEvento)
{
    // 132 marks a date outside the calendar year and 125 a text that is not a full, real date. The
    // limits are inclusive: 01/01/2015 and 31/12/2015 pass, 01/01/2016 does not. Blank masks of
    // either length pass, and so does 30/12/1899, long or short, although it lies outside the
    // year. Other two-digit years, a one-digit month or a trailing space give 125.
    const struct
    {
        const char *data;
        uint16_t codigo;
    } casos[] = {
        {"31/12/2015", 0},    {"01/01/2015", 0},   {"01/01/2016", 132}, {"31/12/2014", 132},
        {"31/02/2015", 125},  {"1a/02/2015", 125}, {"30/12/1899", 0},   {"30/12/99", 0},
        {"  /  /    ", 0},    {"  /  /  ", 0},     {"15/03/15", 125},   {"15/3/2015", 125},
        {"15/03/2015 ", 125},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(zelm.ValidaDataEvento(q(caso.data)), caso.codigo) << caso.data;

    // Without a year any date passes.
    zelm.SetAnoCalendarioTolerante(q("1998"));
    EXPECT_EQ(zelm.ValidaDataEvento(q("01/01/2016")), 0);
    // The date must still be a real one when there is no year to compare it with.
    EXPECT_EQ(zelm.ValidaDataEvento(q("31/02/2015")), 125);
}

TEST_F(ZelmTeste, NaturezasPermitidasPeloTipoDoDeclarante)
{
    // A person is allowed nature 9 alone and a company six others; without a number both groups
    // are allowed. Codes 5, 6 and 7 are in none of the lists.
    const struct
    {
        QString ni;
        std::vector<uint8_t> permitidas;
    } casos[] = {
        {Pessoa, {9}},
        {Empresa, {0, 1, 2, 3, 4, 8}},
        {QString(), {0, 1, 2, 3, 4, 8, 9}},
    };
    for (const auto &caso : casos) {
        TZelm declaracao;
        declaracao.GetContribuinte().SetNiTolerante(caso.ni);
        declaracao.SetAnoCalendario(q("2015"));
        std::vector<uint8_t> codigos;
        for (const TNatureza *natureza : declaracao.GetNaturezas().Permitidas())
            codigos.push_back(natureza->GetCodigo());
        // The comparison is ordered, so the permitted natures have to come out by ascending code.
        EXPECT_EQ(codigos, caso.permitidas) << caso.ni.toStdString();
    }
}

TEST_F(ZelmTeste, ValidaCodigoNatureza)
{
    // 27 means that the code does not exist, 193 that it exists but does not suit the declarant. A
    // company with code 10 gets 27, with code 9 it gets 193. Without a number there is nothing to
    // contradict, and 9 passes.
    const struct
    {
        QString ni;
        uint8_t codigo;
        uint16_t esperado;
    } casos[] = {
        {Empresa, 9, 193}, {Empresa, 0, 0},   {Empresa, 10, 27},   {Pessoa, 0, 193},
        {Pessoa, 9, 0},    {QString(), 9, 0}, {QString(), 12, 27},
    };
    for (const auto &caso : casos) {
        TZelm declaracao;
        declaracao.GetContribuinte().SetNiTolerante(caso.ni);
        EXPECT_EQ(declaracao.ValidaCodigoNatureza(caso.codigo), caso.esperado)
            << caso.ni.toStdString() << " " << int(caso.codigo);
    }
}

TEST_F(ZelmTeste, CodigoNaturezaTolerante)
{
    TErros erros;
    zelm.SetErros(&erros);
    zelm.GetContribuinte().SetNi(Empresa);
    zelm.SetCodigoNaturezaTolerante(0);
    EXPECT_EQ(zelm.GetCodigoNatureza(), 0);
    // A company cannot have nature 9. The earlier code 0 stays, being a nature like the others and
    // not a mark for none.
    zelm.SetCodigoNaturezaTolerante(9);
    EXPECT_EQ(zelm.GetCodigoNatureza(), 0);
    ASSERT_EQ(erros.Count(), 1);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 193);
}

TEST_F(ZelmTeste, ValidaNatureza)
{
    // A second table, with the same codes at other addresses: natures taken from it are accepted,
    // so the check cannot rest on pointers.
    const TNaturezas outras;
    zelm.GetContribuinte().SetNi(Empresa);
    zelm.SetAnoCalendario(q("2015"));
    const TNatureza *semTexto = outras.NaturezaPorCodigo(5);
    // The second argument decides whether a nature without text may pass: code 5 gives 0 with true
    // and 192 with false. It does not excuse an unknown code, as 11 gives 27 even with true.
    EXPECT_EQ(zelm.ValidaNatureza(nullptr, true), 0);
    EXPECT_EQ(zelm.ValidaNatureza(semTexto, true), 0);
    EXPECT_EQ(zelm.ValidaNatureza(semTexto, false), 192);
    EXPECT_EQ(zelm.ValidaNatureza(outras.NaturezaPorCodigo(3), false), 0);
    const TNatureza desconhecida(11, q("Outra"), {});
    EXPECT_EQ(zelm.ValidaNatureza(&desconhecida, true), 27);
    EXPECT_EQ(CodigoLancado([&] { zelm.SetNatureza(&desconhecida); }), 27);
    EXPECT_EQ(zelm.GetCodigoNatureza(), 8);

    TErros erros;
    zelm.SetErros(&erros);
    zelm.SetNaturezaTolerante(outras.NaturezaPorCodigo(4));
    // The declaration keeps its own entry for code 4, not the pointer it was given, so it does not
    // depend on how long the other table lives.
    EXPECT_EQ(zelm.GetNatureza(), zelm.GetNaturezas().NaturezaPorCodigo(4));
    EXPECT_EQ(erros.Count(), 0);
}

TEST_F(ZelmTeste, SocioOstensivoSoForaDaPessoaFisica)
{
    zelm.SetSocioOstensivo(true);
    EXPECT_TRUE(zelm.GetSocioOstensivo());
    zelm.SetSocioOstensivo(false);
    EXPECT_FALSE(zelm.GetSocioOstensivo());

    zelm.SetNatureza(zelm.GetNaturezas().NaturezaPorCodigo(9));
    // With nature 9, or below with none at all, asking for true raises nothing and the flag stays
    // false. Callers must read it back to know.
    zelm.SetSocioOstensivo(true);
    EXPECT_FALSE(zelm.GetSocioOstensivo());

    zelm.SetNatureza(nullptr);
    zelm.SetSocioOstensivo(true);
    EXPECT_FALSE(zelm.GetSocioOstensivo());
}

TEST_F(ZelmTeste, IndicadoresQueDependemDoAno)
{
    zelm.SetAdministradoraFundos(true);
    zelm.SetDepositariaJudicial(true);
    EXPECT_TRUE(zelm.GetAdministradoraFundos());
    EXPECT_TRUE(zelm.GetDepositariaJudicial());

    // A year refused by the lenient setter is empty, which sorts below both.
    zelm.SetAnoCalendarioTolerante(q("1998"));
    // Both flags were true a moment ago; asking for true again without a year raises nothing and
    // ends in false.
    zelm.SetAdministradoraFundos(true);
    zelm.SetDepositariaJudicial(true);
    EXPECT_FALSE(zelm.GetAdministradoraFundos());
    EXPECT_FALSE(zelm.GetDepositariaJudicial());
}

TEST_F(ZelmTeste, ContagensComValorDeExibicao)
{
    zelm.SetNumeroEstabelecimentos(3);
    zelm.SetNumeroDisquetes(12);
    EXPECT_EQ(zelm.GetNumeroEstabelecimentos(), 3);
    EXPECT_EQ(zelm.GetNumeroEstabelecimentosValor().GetTextoExibicao(), q("3"));
    EXPECT_EQ(zelm.GetNumeroDisquetesValor().GetTextoExibicao(), q("12"));
}

TEST(NrRecibo, SetTextoEstrito)
{
    TNrRecibo recibo;
    recibo.SetTexto(q("123456789091"));
    EXPECT_EQ(recibo.GetTexto(), q("123456789091"));
    EXPECT_TRUE(recibo.Alterado());

    try {
        // Differs from the accepted number in the last digit alone, which is enough for the digit
        // check to refuse it.
        recibo.SetTexto(q("123456789092"));
        ADD_FAILURE() << "aceitou dígitos errados";
    } catch (const EZelmError &erro) {
        EXPECT_EQ(erro.Codigo(), 42);
        EXPECT_EQ(erro.Argumentos(), q("123456789092"));
    }
    // The refused text is found in the exception, not in the receipt, which loses the earlier
    // number as well.
    EXPECT_TRUE(recibo.GetTexto().isEmpty());

    // A blank text passes without a digit check and is stored as given, both spaces included.
    recibo.SetTexto(q("  "));
    EXPECT_EQ(recibo.GetTexto(), q("  "));

    recibo.SetAlterado(false);
    // The tolerant setter takes a text of the wrong length, and it does not set the changed mark,
    // which was reset just before to show this.
    recibo.SetTextoTolerante(q("999"));
    EXPECT_EQ(recibo.GetTexto(), q("999"));
    EXPECT_FALSE(recibo.Alterado());
}

TEST_F(ZelmTeste, CopiaParaEscolheNaturezaDoMesmoCodigo)
{
    zelm.SetChave(q("17"));
    zelm.GetContribuinte().SetNi(Empresa);
    zelm.GetContribuinte().Nome().SetTextoTolerante(q("EMPRESA DE TESTE"));
    zelm.SetAnoCalendario(q("2014"));
    zelm.SetAdministradoraFundos(true);
    zelm.SetCodigoNaturezaTolerante(3);
    // Needs a nature other than 9, here 3; otherwise the flag would stay false and the copy would
    // have nothing to show.
    zelm.SetSocioOstensivo(true);
    zelm.SetModoImportacao(2);
    zelm.GetResponsavel().SetNi(Pessoa);
    zelm.GetResumoTotal().TotRetido.SetValor(Dinheiro::deInteiro(40));
    zelm.GetResumo().TotRendimentos.SetValor(Dinheiro::deInteiro(70));
    // Set to differ from the O of a new declaration, so the last check can tell that the type was
    // not copied.
    zelm.SetTipoDeclaracao(q("R"));

    TZelm alvo;
    zelm.CopiaPara(alvo);
    EXPECT_EQ(alvo.GetChave(), q("17"));
    EXPECT_EQ(alvo.GetAnoCalendario(), q("2014"));
    EXPECT_TRUE(alvo.GetAdministradoraFundos());
    EXPECT_EQ(alvo.GetContribuinte().GetNi(), Empresa);
    EXPECT_EQ(alvo.GetContribuinte().Nome().GetTexto(), q("EMPRESA DE TESTE"));
    ASSERT_NE(alvo.GetNatureza(), nullptr);
    EXPECT_EQ(alvo.GetNatureza()->GetCodigo(), 3);
    // The copy must point into its own table. A pointer into the table of the original would
    // dangle once that declaration is gone.
    EXPECT_EQ(alvo.GetNatureza(), alvo.GetNaturezas().NaturezaPorCodigo(3));
    EXPECT_TRUE(alvo.GetSocioOstensivo());
    EXPECT_EQ(alvo.GetModoImportacao(), 2);
    EXPECT_EQ(alvo.GetResponsavel().GetNi(), Pessoa);
    EXPECT_EQ(alvo.GetResumoTotal().TotRetido.GetValor(), Dinheiro::deInteiro(40));
    EXPECT_EQ(alvo.GetResumo().TotRendimentos.GetValor(), Dinheiro::deInteiro(70));
    // Fields outside the copy keep their own values.
    EXPECT_EQ(alvo.GetTipoDeclaracao(), q("O"));
}

TEST_F(ZelmTeste, LimpaVoltaAoEstadoInicial)
{
    TErros erros;
    zelm.SetErros(&erros);
    zelm.SetChave(q("5"));
    zelm.GetContribuinte().SetNi(Empresa);
    zelm.SetAnoCalendario(q("2014"));
    zelm.SetCodigoNaturezaTolerante(2);
    zelm.SetTipoDeclaracao(q("R"));
    zelm.SetNumeroDisquetes(4);
    zelm.SetRemessa(true);
    zelm.GetResumoTotal().TotRetido.SetValor(Dinheiro::deInteiro(1));
    // Leaves one message in the list and the year empty, so that the clearing has both to put
    // right.
    zelm.SetAnoCalendarioTolerante(q("x"));
    ASSERT_EQ(erros.Count(), 1);
    // Creates the collections object; without it there would be nothing on which to count the
    // release.
    zelm.GetResumos();

    zelm.Limpa();
    EXPECT_TRUE(zelm.GetChave().isEmpty());
    EXPECT_EQ(zelm.GetAnoCalendario(), q("2015"));
    EXPECT_TRUE(zelm.GetContribuinte().GetNi().isEmpty());
    EXPECT_EQ(zelm.GetCodigoNatureza(), 8);
    EXPECT_TRUE(zelm.GetNaturezas().Permitidas().empty());
    EXPECT_EQ(zelm.GetTipoDeclaracao(), q("O"));
    EXPECT_EQ(zelm.GetNumeroDisquetes(), 0);
    // The clearing empties the attached list although the caller owns it, so messages still needed
    // must be read before.
    EXPECT_EQ(erros.Count(), 0);
    EXPECT_EQ(registro.colecoesLiberadas, 1);
    EXPECT_TRUE(zelm.GetResumoTotal().TotRetido.Zerado());
    // Indicators are not part of the clearing.
    EXPECT_TRUE(zelm.GetRemessa());
}

TEST_F(ZelmTeste, CarregaResumosDaPropriaFonte)
{
    // 1 is the source key of a new declaration, so the fake storage finds this income for it.
    registro.rendimentos[q("1")] = Dinheiro::deInteiro(1500);
    // A leftover in the total: loading has to clear it first, so withheld tax ends at zero while
    // income becomes 1500.
    zelm.GetResumoTotal().TotRetido.SetValor(Dinheiro::deInteiro(9));
    zelm.CarregaResumos();
    EXPECT_EQ(zelm.GetResumo().TotRendimentos.GetValor(), Dinheiro::deInteiro(1500));
    EXPECT_EQ(zelm.GetResumoTotal().TotRendimentos.GetValor(), Dinheiro::deInteiro(1500));
    EXPECT_TRUE(zelm.GetResumoTotal().TotRetido.Zerado());
    EXPECT_EQ(zelm.GetResumoTotal().GetOk(), 1);
    EXPECT_EQ(registro.totaisReabertos, 0);
}

TEST_F(ZelmTeste, CarregaResumosDeAdministradoraDeixaTotalZerado)
{
    registro.rendimentos[q("1")] = Dinheiro::deInteiro(1500);
    // With this flag on, the declaration's own summary still loads 1500, but the amount is not
    // carried to the total. The total is left at zero and passed once to ReabreTotal, which the
    // fake just counts.
    zelm.SetDepositariaJudicial(true);
    zelm.CarregaResumos();
    EXPECT_EQ(zelm.GetResumo().TotRendimentos.GetValor(), Dinheiro::deInteiro(1500));
    EXPECT_TRUE(zelm.GetResumoTotal().TotRendimentos.Zerado());
    EXPECT_EQ(registro.totaisReabertos, 1);
}

TEST_F(ZelmTeste, TempoDecorrido)
{
    Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(10, 0, 0)));
    // The first call marks the start, and each later call measures from the one before. From
    // 10:00:00 to 11:02:03 on the next day gives 1d 01:02:03; the third call, five seconds later,
    // gives 5 seconds and not the whole time.
    zelm.TempoDecorrido();
    Relogio::fixa(QDateTime(QDate(2016, 3, 2), QTime(11, 2, 3)));
    EXPECT_EQ(zelm.TempoDecorrido(), q("1d 01:02:03"));
    Relogio::fixa(QDateTime(QDate(2016, 3, 2), QTime(11, 2, 8)));
    EXPECT_EQ(zelm.TempoDecorrido(), q("0d 00:00:05"));
    // The clock is set through a static call and outlives the test, so the fixed moment must not
    // be left behind for later ones.
    Relogio::fixa(QDateTime());
}

TEST_F(ZelmTeste, AtribuiDataGeracaoUsaORelogio)
{
    // No date exists until it is assigned. The moment then comes from Relogio, which is why an
    // exact comparison with the fixed time works.
    EXPECT_FALSE(zelm.GetDataGeracao().isValid());
    const QDateTime momento(QDate(2016, 2, 10), QTime(9, 30));
    Relogio::fixa(momento);
    zelm.AtribuiDataGeracao();
    EXPECT_EQ(zelm.GetDataGeracao(), momento);
    Relogio::fixa(QDateTime());
}

} // namespace
