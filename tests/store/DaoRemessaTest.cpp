/*
 * Exercises the storage of beneficiaries abroad and of their payments, together with the lookup
 * tables and the search that serve them. The tests write through a DAO and then read back, either
 * through the DAO or with plain SQL on a second connection, which shows what really reached the
 * file. A payment needs the key of a beneficiary inserted before it. The copies of the lookup
 * tables are shared by the DAO objects, and a static counter tells how often they were loaded.
 */
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "store/CachesRemessa.h"
#include "store/ItensTeste.h"
#include "store/PesquisaRemessa.h"
#include "store/RemessaDAO.h"
#include "store/TabelasRemessaDAO.h"
#include "store/ValorRemessaDAO.h"
#include "support/ConteudoBanco.h"

#include <QDate>

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

// The helpers fill in an acceptable beneficiary or payment. A test then alters single fields, so
// that a refusal or a mismatch can be traced to the field that was changed.
class DaoRemessaTest : public TesteComItens
{
protected:
    // Statements on the declaration's file in a connection of their own.
    QVariant executa(const QString &sql, const QVariantList &parametros = {})
    {
        return ExecutaNoArquivo(m_arquivo, sql, parametros);
    }
    int conta(const char *tabela)
    {
        // A table name cannot be bound as a parameter, so it is joined to the statement; the
        // callers pass literals.
        return executa(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }

    // A company in the United States, its name with blanks around.
    static void preenche(TkroRemessa &remessa)
    {
        remessa.SetInTipoBeneficiario(QStringLiteral("2"));
        remessa.SetCdPais(QStringLiteral("249"));
        remessa.SetNif(QStringLiteral("NIF-77"));
        remessa.SetInBenefDispensaNif(QStringLiteral("N"));
        remessa.SetInPaisDispensaNif(QStringLiteral("N"));
        // Twelve base digits followed by their computed check digits. The table keeps the twelve
        // alone, so a test can tell whether the check digits were dropped.
        remessa.SetNiTolerante(QStringLiteral("112223330001") +
                               TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")));
        // The outer blanks show the trimming, and the apostrophe shows that a quote in a name does
        // not break the statement.
        remessa.SetNome(QStringLiteral("  ACME O'BRIEN LTD  "));
        remessa.SetCdRelFonteBeneficiario(QStringLiteral("900"));
        remessa.SetCidade(QStringLiteral("BOSTON"));
    }
    int32_t inclui(TkroRemessaDAO &dao)
    {
        TkroRemessa remessa;
        preenche(remessa);
        // The optional is dereferenced without a test, so the row must be one that Inclui accepts.
        // Repeated calls store equal data under different keys: Inclui itself does not refuse a
        // duplicate.
        return *dao.Inclui(remessa);
    }
    static TkroValorRemessa pagamento(int32_t remessa)
    {
        TkroValorRemessa valor;
        valor.SetIdRemessa(remessa);
        // Dates and amounts are handed over as text, day first and with a decimal comma. The four
        // decimals of the tax below show that amounts are not rounded to cents.
        valor.SetData(QStringLiteral("10/03/2015"));
        valor.SetCdRetencao(QStringLiteral("0473"));
        valor.SetCdTipoRendimento(QStringLiteral("110"));
        valor.SetCdFormaTributacao(QStringLiteral("10"));
        valor.SetVlRendimentoPago(QStringLiteral("1500,29"));
        valor.SetVlIrrf(QStringLiteral("0,1234"));
        return valor;
    }
};

} // namespace

// The key is the one the database gave; the row reads back as written, the
// number without its check digits and the name trimmed.
TEST_F(DaoRemessaTest, BeneficiarioIdaEVolta)
{
    TkroRemessaDAO dao(m_declaracao);
    EXPECT_TRUE(dao.ListaRemessas().empty());
    TkroRemessa remessa;
    preenche(remessa);
    // A key set by the caller must be ignored. The odd value makes it visible if the insertion
    // were to use it.
    remessa.SetId(12345);
    const std::optional<int32_t> id = dao.Inclui(remessa);
    ASSERT_TRUE(id.has_value());
    EXPECT_NE(*id, 12345);
    // Read by SQL because the DAO's getters would not show which form of the number the column
    // holds.
    EXPECT_EQ(executa(QStringLiteral("SELECT TREM_NI FROM TB_REMESSA")).toString(),
              QStringLiteral("112223330001"));
    EXPECT_EQ(executa(QStringLiteral("SELECT TREM_IN_PF_PJ FROM TB_REMESSA")).toString(),
              QStringLiteral("2"));

    // The update goes by the key in the object, so the generated key has to replace 12345 first.
    remessa.SetId(*id);
    remessa.SetCidade(QStringLiteral("NEW YORK"));
    EXPECT_TRUE(dao.Atualiza(remessa));
    const auto lidas = dao.ListaRemessas();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0]->GetId(), *id);
    // The stored twelve digits must come back as the same number the object held before it was
    // written.
    EXPECT_EQ(lidas[0]->GetNi(), remessa.GetNi());
    EXPECT_EQ(lidas[0]->GetNome(), QStringLiteral("ACME O'BRIEN LTD"));
    EXPECT_EQ(lidas[0]->GetCidade(), QStringLiteral("NEW YORK"));
    EXPECT_EQ(lidas[0]->GetCdPais(), QStringLiteral("249"));
    EXPECT_EQ(lidas[0]->GetCdRelFonteBeneficiario(), QStringLiteral("900"));
    EXPECT_EQ(dao.Total(), 1);

    // The row itself counts: the caller tells a duplicate. NIFs compare as
    // the delivery file writes them, whatever their letter case; the kind
    // and the country still tell beneficiaries apart.
    EXPECT_TRUE(dao.JaExiste(remessa));
    remessa.SetNif(QStringLiteral("nif-77"));
    EXPECT_TRUE(dao.JaExiste(remessa));
    // From here one field at a time differs from the stored row, and each is put back before the
    // next changes. A false answer therefore has a single cause.
    remessa.SetCdPais(QStringLiteral("23"));
    EXPECT_FALSE(dao.JaExiste(remessa));
    remessa.SetCdPais(QStringLiteral("249"));
    remessa.SetInTipoBeneficiario(QStringLiteral("1"));
    EXPECT_FALSE(dao.JaExiste(remessa));
    remessa.SetInTipoBeneficiario(QStringLiteral("2"));
    remessa.SetNif(QStringLiteral("OUTRO"));
    EXPECT_FALSE(dao.JaExiste(remessa));
}

// A country that is not a number never reaches the table.
TEST_F(DaoRemessaTest, PaisQueNaoEhNumeroNaoSeGrava)
{
    TkroRemessaDAO dao(m_declaracao);
    TkroRemessa remessa;
    preenche(remessa);
    remessa.SetCdPais(QStringLiteral("EUA"));
    // The refusal is an empty optional, not an exception or a message. JaExiste gets the same
    // unreadable country and simply answers false.
    EXPECT_FALSE(dao.Inclui(remessa).has_value());
    EXPECT_FALSE(dao.JaExiste(remessa));
    EXPECT_EQ(conta("TB_REMESSA"), 0);
    EXPECT_TRUE(mensagens().isEmpty());
}

// Dates, codes and exact amounts; the zero date stands for no date.
TEST_F(DaoRemessaTest, PagamentoIdaEVolta)
{
    TkroRemessaDAO remessas(m_declaracao);
    const int32_t remessa = inclui(remessas);
    TkroValorRemessaDAO dao(m_declaracao);
    TkroValorRemessa valor = pagamento(remessa);
    const std::optional<int32_t> primeiro = dao.Inclui(valor);
    ASSERT_TRUE(primeiro.has_value());
    // The same object is inserted again without a date and with zero amounts, giving a second row
    // with its own key.
    valor.SetData({});
    valor.SetVlRendimentoPago(QStringLiteral("0"));
    valor.SetVlIrrf(QStringLiteral("0"));
    const std::optional<int32_t> semData = dao.Inclui(valor);
    ASSERT_TRUE(semData.has_value());
    // An empty date is written as 30 December 1899, not as null; the list below has to turn it
    // back into empty text.
    EXPECT_EQ(executa(QStringLiteral("SELECT TVRE_DATA FROM TB_VALOR_REMESSA WHERE TVRE_ID = ?"), {*semData})
                  .toDate(),
              QDate(1899, 12, 30));

    const auto lidos = dao.ListaValores(remessa);
    ASSERT_EQ(lidos.size(), 2u);
    // By date: the zero date first.
    EXPECT_EQ(lidos[0]->GetId(), *semData);
    // Zero amounts return as "0", not as empty text, so zero and blank stay distinct.
    EXPECT_EQ(lidos[0]->GetData(), QString());
    EXPECT_EQ(lidos[0]->GetVlRendimentoPago(), QStringLiteral("0"));
    EXPECT_EQ(lidos[0]->GetVlIrrf(), QStringLiteral("0"));
    EXPECT_EQ(lidos[1]->GetData(), QStringLiteral("10/03/2015"));
    EXPECT_EQ(lidos[1]->GetVlRendimentoPago(), QStringLiteral("1500,29"));
    EXPECT_EQ(lidos[1]->GetVlIrrf(), QStringLiteral("0,1234"));
    EXPECT_EQ(lidos[1]->GetCdTipoRendimento(), QStringLiteral("110"));
    EXPECT_EQ(lidos[1]->GetCdFormaTributacao(), QStringLiteral("10"));
    EXPECT_EQ(lidos[1]->GetIdRemessa(), remessa);

    // Built anew because the object now holds the undated payment. Its key is set so that the
    // update reaches the first row.
    valor = pagamento(remessa);
    valor.SetId(*primeiro);
    valor.SetVlIrrf(QStringLiteral("99"));
    EXPECT_TRUE(dao.Atualiza(valor));
    // Still at index 1: the date did not change, and the undated row sorts before it.
    EXPECT_EQ(dao.ListaValores(remessa)[1]->GetVlIrrf(), QStringLiteral("99"));
    EXPECT_TRUE(dao.Exclui(*semData));
    EXPECT_EQ(dao.ListaValores(remessa).size(), 1u);
}

// Texts that do not read are refused before anything is written.
TEST_F(DaoRemessaTest, PagamentoIlegivelNaoSeGrava)
{
    TkroRemessaDAO remessas(m_declaracao);
    const int32_t remessa = inclui(remessas);
    TkroValorRemessaDAO dao(m_declaracao);
    // Each case spoils one field of a good payment. An empty income is refused although "0" is
    // accepted, and 31/02/2015 has the right shape but names a day that does not exist.
    const std::function<void(TkroValorRemessa &)> casos[] = {
        [](TkroValorRemessa &v) { v.SetVlIrrf(QStringLiteral("abc")); },
        [](TkroValorRemessa &v) { v.SetVlRendimentoPago({}); },
        [](TkroValorRemessa &v) { v.SetCdTipoRendimento(QStringLiteral("ABC")); },
        [](TkroValorRemessa &v) { v.SetCdFormaTributacao({}); },
        [](TkroValorRemessa &v) { v.SetData(QStringLiteral("31/02/2015")); },
    };
    for (const auto &muda : casos) {
        TkroValorRemessa valor = pagamento(remessa);
        muda(valor);
        EXPECT_FALSE(dao.Inclui(valor).has_value());
    }
    // One count after the loop covers the five cases, since a row left by any of them would remain
    // in the table.
    EXPECT_EQ(conta("TB_VALOR_REMESSA"), 0);
}

// A beneficiary goes with its payments, in one transaction: a failure after
// the payments were deleted leaves both tables as they were.
TEST_F(DaoRemessaTest, ExclusaoDoBeneficiarioComSeusPagamentos)
{
    TkroRemessaDAO remessas(m_declaracao);
    TkroValorRemessaDAO valores(m_declaracao);
    // Both beneficiaries hold the same data, so the deletion can only tell them apart by key.
    const int32_t fica = inclui(remessas);
    const int32_t sai = inclui(remessas);
    // One payment for the row that stays and two for the one that goes: 3 before the deletion and
    // 1 after it. The uneven numbers show whose payments were removed.
    valores.Inclui(pagamento(fica));
    valores.Inclui(pagamento(sai));
    valores.Inclui(pagamento(sai));

    executa(QStringLiteral("CREATE EXCEPTION E_TESTE_REMESSA 'falha de teste'"));
    // The trigger fails only for a row whose city is FALHA. It acts on the beneficiary's table, so
    // the payments' deletion runs normally and the failure comes after it.
    executa(QStringLiteral("CREATE TRIGGER T_TESTE_REMESSA FOR TB_REMESSA BEFORE DELETE AS "
                           "BEGIN IF (OLD.TREM_CIDADE = 'FALHA') THEN EXCEPTION E_TESTE_REMESSA; END"));
    executa(QStringLiteral("UPDATE TB_REMESSA SET TREM_CIDADE = 'FALHA' WHERE TREM_ID = ?"), {sai});
    // The database error reaches the test as this exception. The counts of 2 and 3 afterwards show
    // that the payments already deleted came back with the rollback.
    EXPECT_THROW(remessas.Exclui(sai), EstadoProcesso::EncerramentoInterceptado);
    EXPECT_EQ(conta("TB_REMESSA"), 2);
    EXPECT_EQ(conta("TB_VALOR_REMESSA"), 3);

    // With another city the trigger lets the same row go, so the second attempt differs from the
    // first only in the failure.
    executa(QStringLiteral("UPDATE TB_REMESSA SET TREM_CIDADE = 'BOSTON' WHERE TREM_ID = ?"), {sai});
    TkroRemessaDAO outra(m_declaracao);
    EXPECT_TRUE(outra.Exclui(sai));
    EXPECT_EQ(conta("TB_REMESSA"), 1);
    EXPECT_EQ(conta("TB_VALOR_REMESSA"), 1);
}

// The copies of the lookup tables are read once, on one connection; a blank
// form is answered without them.
TEST_F(DaoRemessaTest, TabelasDeConsultaECopias)
{
    // Kept for comparison because the copies may already be loaded when this test starts; the
    // first check has to hold in both situations.
    const int antes = TCachesRemessa::Leituras();
    TkroFormaTributacaoDAO formas(m_declaracao);
    EXPECT_FALSE(formas.CarregaLookup(QStringLiteral("  "), QStringLiteral("0")));
    EXPECT_EQ(TCachesRemessa::Leituras(), antes);

    TkroPaisDAO paises(m_declaracao);
    EXPECT_TRUE(paises.CarregaLookup(249));
    EXPECT_FALSE(paises.CarregaLookup(999));
    TkroPaisDAO outro(m_declaracao);
    EXPECT_TRUE(outro.CarregaLookup(586));
    // Two separate DAO objects have looked up countries by now. At most one load shows that the
    // copies do not belong to a single object.
    EXPECT_LE(TCachesRemessa::Leituras(), 1);
    EXPECT_TRUE(paises.ExistePais(249));
    EXPECT_FALSE(paises.ExistePais(999));
    EXPECT_FALSE(paises.ListaPaises().empty());

    // The amount takes part in the answer, not only the code. Form 10 is found with 0,01 but not
    // with 0, while form 40 is found with an empty amount but not with a negative one. Code 99
    // fails whatever the amount, as no such form exists.
    EXPECT_TRUE(formas.CarregaLookup(QStringLiteral("40"), QString()));
    EXPECT_TRUE(formas.CarregaLookup(QStringLiteral("10"), QStringLiteral("0,01")));
    EXPECT_FALSE(formas.CarregaLookup(QStringLiteral("10"), QStringLiteral("0")));
    EXPECT_FALSE(formas.CarregaLookup(QStringLiteral("40"), QStringLiteral("-1")));
    EXPECT_FALSE(formas.CarregaLookup(QStringLiteral("99"), QStringLiteral("0")));

    TkroTipoRendimentoDAO tipos(m_declaracao);
    EXPECT_TRUE(tipos.CarregaLookup(QStringLiteral("110")));
    EXPECT_FALSE(tipos.CarregaLookup(QStringLiteral("ABC")));
    EXPECT_TRUE(tipos.ExisteTipo(QStringLiteral("110")));
    EXPECT_FALSE(tipos.ExisteTipo(QStringLiteral("ABC")));

    TkroCdRetencaoRemessaDAO codigos(m_declaracao);
    TCodigoRetencao codigo;
    // This lookup returns nothing: it completes the object it receives, found by the code already
    // set in it.
    codigo.SetCodigo(QStringLiteral("9466"));
    codigos.CarregaLookup(codigo);
    EXPECT_EQ(codigo.GetPfPjAmbos(), QStringLiteral("F"));
    // An unknown code is reported by emptying the code in the object, so a caller has to look
    // there for the outcome.
    codigo.SetCodigo(QStringLiteral("1234"));
    codigos.CarregaLookup(codigo);
    EXPECT_TRUE(codigo.GetCodigo().isEmpty());
    // Countries, forms, income types and retention codes have all been consulted, and the total is
    // still a single load.
    EXPECT_EQ(TCachesRemessa::Leituras(), 1);
}

// The central bank's table under its three-digit codes, Brasil left out:
// every code once, the first of two codes that share their first three digits.
TEST_F(DaoRemessaTest, TabelaDePaises)
{
    const std::vector<TkroPais> lista = TkroPaisDAO(m_declaracao).ListaPaises();
    std::map<int32_t, QString> porCodigo;
    // emplace refuses a key that is already there, so a repeated code makes the expectation fail
    // and prints that code.
    for (const TkroPais &pais : lista)
        EXPECT_TRUE(porCodigo.emplace(pais.TPAI_CD, pais.TPAI_NOME).second) << pais.TPAI_CD;
    EXPECT_EQ(porCodigo.size(), 245u);
    // Code 105 is Brasil's; count is used because it does not add the key to the map.
    EXPECT_EQ(porCodigo.count(105), 0u);
    const std::map<int32_t, QString> conhecidos{
        {13, QStringLiteral("AFEGANISTAO")},
        {150, QStringLiteral("GUERNSEY, ILHA DO CANAL (INCLUI ALDERNEY E SARK)")},
        {249, QStringLiteral("ESTADOS UNIDOS")},
        {488, QStringLiteral("MAURITANIA")},
        {586, QStringLiteral("PARAGUAI")},
        {756, QStringLiteral("AFRICA DO SUL")}};
    // For a missing code operator[] gives an empty name, which shows up as a mismatch. It also
    // adds the key, so the size has to be checked before this loop.
    for (const auto &[codigo, nome] : conhecidos)
        EXPECT_EQ(porCodigo[codigo], nome) << codigo;
}

// The nature reaches the statement as a parameter, taken literally.
TEST_F(DaoRemessaTest, CodigosPorNatureza)
{
    TkroCdRetencaoRemessaDAO dao(m_declaracao);
    const auto todos = dao.ListaCodigos();
    const auto natureza2 = dao.ListaCodigosPorNatureza(QStringLiteral("2"));
    ASSERT_FALSE(natureza2.empty());
    // The expected number is worked out from the full list by looking for the digit 2 in each
    // code's natures, independently of the statement under test.
    size_t esperados = 0;
    for (const auto &codigo : todos)
        esperados += codigo->GetNatDeclarante().contains(u'2') ? 1 : 0;
    EXPECT_EQ(natureza2.size(), esperados);
    // Strictly fewer, so a filter that let everything through would fail.
    EXPECT_LT(natureza2.size(), todos.size());
    // As LIKE wildcards these two would match rows, and the quoted text would do so if it were
    // joined to the statement. Taken literally, none of them occurs in a nature.
    EXPECT_TRUE(dao.ListaCodigosPorNatureza(QStringLiteral("%")).empty());
    EXPECT_TRUE(dao.ListaCodigosPorNatureza(QStringLiteral("_")).empty());
    EXPECT_TRUE(dao.ListaCodigosPorNatureza(QStringLiteral("2' OR '1'='1")).empty());
    EXPECT_TRUE(mensagens().isEmpty());
}

// Each criterion alone and together; typed texts match themselves only, a
// quote included.
TEST_F(DaoRemessaTest, PesquisaPorCadaCriterio)
{
    TkroRemessaDAO dao(m_declaracao);
    // Hides the fixture's helper of the same name and varies exactly the fields the search can
    // filter by.
    const auto inclui = [&dao](const char *tipo, const char *pais, const char *nif, const QString &ni,
                               const char *nome) {
        TkroRemessa remessa;
        preenche(remessa);
        remessa.SetInTipoBeneficiario(QLatin1String(tipo));
        remessa.SetCdPais(QLatin1String(pais));
        remessa.SetNif(QLatin1String(nif));
        remessa.SetNiTolerante(ni);
        remessa.SetNome(QLatin1String(nome));
        return *dao.Inclui(remessa);
    };
    const QString cnpj =
        QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
    const QString cpf = QStringLiteral("123456789") + TNi::CalculaDigitosCpf(QStringLiteral("123456789"));
    // The names and NIFs carry an apostrophe, a percent sign and an underscore on purpose, so the
    // searches below can tell literal text from SQL syntax.
    const int32_t acme = inclui("2", "249", "US-100", cnpj, "ACME O'BRIEN LTD");
    const int32_t joao = inclui("1", "586", "PY_7", cpf, "JOAO 100% SILVA");
    // Country 999 is not in the country table. The row is stored, yet the search without criteria
    // finds two rows and not three.
    const int32_t semPais = inclui("1", "999", "XX", {}, "SEM PAIS");
    (void)semPais;

    TPesquisaRemessa pesquisa(m_declaracao);
    // Keeps the order in which the search gives its results, so comparing vectors checks the order
    // as well.
    const auto ids = [&pesquisa](const TCriteriosRemessa &criterios) {
        std::vector<int32_t> achados;
        for (const TResultadoRemessa &resultado : pesquisa.Executa(criterios))
            achados.push_back(resultado.id);
        return achados;
    };
    using V = std::vector<int32_t>;
    // The criteria stand in the order kind, country, NIF, number, name, and an empty one does not
    // restrict the search.
    EXPECT_EQ(ids({}), (V{acme, joao}));
    EXPECT_EQ(ids({QStringLiteral("1"), {}, {}, {}, {}}), V{joao});
    EXPECT_EQ(ids({{}, QStringLiteral("249"), {}, {}, {}}), V{acme});
    // Typed text matches the beginning of the field: "US" finds "US-100".
    EXPECT_EQ(ids({{}, {}, QStringLiteral("US"), {}, {}}), V{acme});
    EXPECT_EQ(ids({{}, {}, QStringLiteral("PY_"), {}, {}}), V{joao});
    // As a wildcard the underscore would stand for the P of "PY_7" and find it; taken literally it
    // finds nothing.
    EXPECT_EQ(ids({{}, {}, QStringLiteral("_Y"), {}, {}}), V{});
    // The number may be typed with punctuation and check digits, although the row holds only the
    // twelve base digits.
    EXPECT_EQ(ids({{}, {}, {}, TNi::FormataCnpj(cnpj), {}}), V{acme});
    // A part is enough: without the point it reads 123456, the beginning of 123456789.
    EXPECT_EQ(ids({{}, {}, {}, QStringLiteral("123.456"), {}}), V{joao});
    EXPECT_EQ(ids({{}, {}, {}, {}, QStringLiteral("ACME O'B")}), V{acme});
    EXPECT_EQ(ids({{}, {}, {}, {}, QStringLiteral("JOAO 100%")}), V{joao});
    EXPECT_EQ(ids({{}, {}, {}, {}, QStringLiteral("%")}), V{});
    // Names are compared with their letter case, unlike the NIFs in JaExiste.
    EXPECT_EQ(ids({{}, {}, {}, {}, QStringLiteral("acme")}), V{});
    EXPECT_EQ(ids({{}, {}, {}, {}, QStringLiteral("' OR '1'='1")}), V{});
    // Each criterion alone has a match, kind 2 in ACME and country 586 in JOAO, but no row meets
    // both.
    EXPECT_EQ(ids({QStringLiteral("2"), QStringLiteral("586"), {}, {}, {}}), V{});
    const std::vector<TResultadoRemessa> acmeLido = pesquisa.Executa({{}, QStringLiteral("249"), {}, {}, {}});
    ASSERT_EQ(acmeLido.size(), 1u);
    // The result brings the country's name besides the fields of the row, and the number without
    // check digits.
    EXPECT_EQ(acmeLido[0].nomePais, QStringLiteral("ESTADOS UNIDOS"));
    EXPECT_EQ(acmeLido[0].ni, QStringLiteral("112223330001"));
    EXPECT_TRUE(mensagens().isEmpty());
}
