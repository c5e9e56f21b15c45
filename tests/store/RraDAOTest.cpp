/*
 * Checks the storage of accumulated-income items against the declaration database that the fixture
 * provides. The tests save through m_dao and read back into fresh objects that carry just a kind
 * and a key, so the values compared have been through the database. Other tests walk the items of
 * one kind in key order while rows of the other kind lie between them, or write rows by plain SQL
 * to reach states that the setters would not produce. The last test needs no database: it compares
 * the text and the parameters of a search filter.
 */
#include "store/RraDAO.h"
#include "domain/anexos/Rra.h"
#include "store/ItensTeste.h"
#include "store/PesquisaRra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Takes a base without check digits and has the domain routine add them, so the tests hold no
// literal digits; an error in that routine would therefore not show up here.
QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

class RraDAOTest : public TesteComItens
{
protected:
    RraDAOTest() : m_dao(m_declaracao) {}

    // A saved item of the kind for the CPF base given.
    int32_t grava(uint8_t tipo, const QString &base, const QString &nome, const QString &processo = QString())
    {
        // The kind is given at construction: 1 matches TipoDeclarante and 2 matches TipoJustica in
        // the tests that read these items back.
        TkroRra rra(&m_declaracao, tipo);
        rra.Beneficiario().SetNi(ni(base));
        rra.Beneficiario().Nome().SetTexto(nome);
        // EquivalenteENomes repeats this text to build an equal item, so the two must change
        // together.
        rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
        rra.Processo().SetNumero(processo);
        // Month 1 is January: CaminhadaEmBlocos fills VL_RENDIME_JAN and reads it through
        // GetRendimento(1).
        rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
        rra.Valores().GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(3));
        m_dao.Grava(rra);
        return rra.GetId();
    }

    // Runs one statement outside the DAO, with the parameters bound by position from 0. It reaches
    // the database through TColecao, not through the fixture's members, which is why it can be
    // static.
    static void executa(const QString &sql, const QVariantList &parametros = {})
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando comando(transacao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            comando.defineParametro(i, parametros.at(i));
        comando.executa();
        // Commits explicitly, so that the DAO finds the change when the test reads through it
        // next.
        transacao.confirma();
    }

    // Built from m_declaracao, which belongs to the base fixture and therefore exists before this
    // member does.
    TkroRraDAO m_dao;
};

// A first save inserts and hands out the key; a second save of an object that carries that key
// must update the same row.
TEST_F(RraDAOTest, GravaInsereEAtualizaMantendoAChave)
{
    TkroRra rra(&m_declaracao, TkroRra::TipoDeclarante);
    rra.Beneficiario().SetNi(ni(QStringLiteral("444555666")));
    rra.Beneficiario().Nome().SetTexto(QStringLiteral("DIEGO ALVES"));
    rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    // The lawyer is the beneficiary himself: saved under his name.
    rra.Advogado().SetNi(ni(QStringLiteral("444555666")));
    // Differs from the beneficiary's name on purpose: the save has to replace it, because both
    // carry the same CPF.
    rra.Advogado().Nome().SetTexto(QStringLiteral("OUTRO NOME"));
    rra.InMolestia().Limpa();
    // 12345678 ten-thousandths are 1234.5678, so storage that kept two decimals would fail the
    // comparison after the read.
    rra.Valores().GetRendimento(2).SetValor(Dinheiro::deDecimilesimos(12345678));
    rra.Valores().GetQtdeMeses(2).SetTexto(QStringLiteral("12,5"));
    m_dao.Grava(rra);
    const int32_t chave = rra.GetId();
    ASSERT_GT(chave, 0);
    // Read from the saved object itself, before any reload: Grava corrects the name in memory as
    // well as in the row.
    EXPECT_EQ(rra.Advogado().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    // A save also resets the change marks, in the item and in its monthly values.
    EXPECT_FALSE(rra.IdentificacaoAlterada());
    EXPECT_FALSE(rra.Valores().Alterado());

    TkroRra lido(&m_declaracao, TkroRra::TipoDeclarante);
    lido.SetId(chave);
    m_dao.Busca(lido);
    EXPECT_EQ(lido.Beneficiario().GetNi(), ni(QStringLiteral("444555666")));
    EXPECT_EQ(lido.Beneficiario().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(lido.Advogado().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(lido.InMolestia().GetTexto(), QStringLiteral("N"));
    // The date was never set, and it comes back as 30/12/1899, day zero of the Delphi date count,
    // instead of an empty text.
    EXPECT_EQ(lido.DataLaudo().GetTexto(), QStringLiteral("30/12/1899"));
    EXPECT_EQ(lido.Processo().GetTexto(), QString());
    EXPECT_EQ(lido.Valores().GetRendimento(2).GetValor(), Dinheiro::deDecimilesimos(12345678));
    EXPECT_EQ(lido.Valores().GetQtdeMeses(2).GetTexto(), QStringLiteral("12,5"));

    // Clearing a part that was stored checks that the update overwrites the old lawyer with
    // nothing and does not skip empty fields.
    lido.Advogado().Limpa();
    lido.Natureza().SetTexto(QStringLiteral("PENSAO ATRASADA"));
    m_dao.Grava(lido);
    EXPECT_EQ(lido.GetId(), chave);
    TkroRra denovo(&m_declaracao, TkroRra::TipoDeclarante);
    denovo.SetId(chave);
    m_dao.Busca(denovo);
    EXPECT_EQ(denovo.Natureza().GetTexto(), QStringLiteral("PENSAO ATRASADA"));
    EXPECT_TRUE(denovo.Advogado().GetNi().isEmpty());
    // A total of 1 shows that the second save added no row.
    EXPECT_EQ(m_dao.TotalPorTipo(denovo), 1);
}

TEST_F(RraDAOTest, NavegacaoPosicaoETotais)
{
    TkroRra rra(&m_declaracao, TkroRra::TipoJustica);
    EXPECT_FALSE(m_dao.ExisteRra());
    EXPECT_EQ(m_dao.TotalPorTipo(rra), 0);
    // The last of an empty kind leaves the item as it was.
    rra.Beneficiario().SetNi(ni(QStringLiteral("111222333")));
    m_dao.Ultimo(rra);
    EXPECT_EQ(rra.GetId(), 0);
    EXPECT_EQ(rra.Beneficiario().GetNi(), ni(QStringLiteral("111222333")));

    // The keys kept in a, b and c are those of kind 2. The item of kind 1 saved between a and b
    // must be skipped by each step and left out of the totals.
    const int32_t a =
        grava(2, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"), QStringLiteral("123AB"));
    grava(1, QStringLiteral("222333444"), QStringLiteral("BRUNO LIMA"));
    const int32_t b =
        grava(2, QStringLiteral("333444555"), QStringLiteral("CARLA DIAS"), QStringLiteral("456"));
    const int32_t c =
        grava(2, QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"), QStringLiteral("789"));
    EXPECT_TRUE(m_dao.ExisteRra());
    EXPECT_EQ(m_dao.TotalPorTipo(rra), 3);

    m_dao.Primeiro(rra);
    EXPECT_EQ(rra.GetId(), a);
    EXPECT_EQ(rra.Processo().GetTexto(), QStringLiteral("123AB"));
    // Positions count from 1 within the kind, so the position of the last item equals the total, 3
    // here.
    EXPECT_EQ(m_dao.Posicao(rra), 1);
    m_dao.Proximo(rra);
    EXPECT_EQ(rra.GetId(), b);
    EXPECT_EQ(m_dao.Posicao(rra), 2);
    m_dao.Ultimo(rra);
    EXPECT_EQ(rra.GetId(), c);
    EXPECT_EQ(m_dao.Posicao(rra), m_dao.TotalPorTipo(rra));
    m_dao.Anterior(rra);
    EXPECT_EQ(rra.GetId(), b);
    EXPECT_EQ(rra.GetTipo(), 2);

    // A deletion is committed at once: another reader no longer sees it.
    m_dao.Exclui(rra);
    EXPECT_EQ(m_dao.TotalPorTipo(rra), 2);
    // The search runs its own query, apart from the DAO's navigation; with b gone it must find a
    // and c.
    TCriteriosPesquisaRra criterios;
    criterios.tipo = 2;
    EXPECT_EQ(PesquisaRra(criterios).size(), 2U);
}

// The walk reads the rows of its kind a block at a time: every item of the
// kind once, in key order, both ways across several blocks with the other
// kind in between; a save is seen by the next step.
TEST_F(RraDAOTest, CaminhadaEmBlocos)
{
    // The items written below carry no name; the walk takes it from this row through the kind and
    // number of the beneficiary.
    executa(QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES ('1', '100000001', 'BENEFICIARIO DE TESTE')"));
    executa(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 900) DO BEGIN "
                           "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "IN_MOLESTIA, VL_RENDIME_JAN) VALUES (0, IIF(MOD(:I, 2) = 0, '1', '2'), '1', "
                           "'100000001', 'SALARIOS ATRASADOS', 'N', :I); I = I + 1; END END"));
    TkroRra rra(&m_declaracao, TkroRra::TipoDeclarante);
    std::vector<int32_t> chaves;
    // Stepping past the last item leaves a key that is not positive, and that ends the loop.
    for (m_dao.Primeiro(rra); rra.GetId() > 0; m_dao.Proximo(rra)) {
        // The n-th item of the kind was the 2n-th row written.
        ASSERT_EQ(rra.Valores().GetRendimento(1).GetValor(),
                  Dinheiro::deInteiro(2 * static_cast<int64_t>(chaves.size())));
        ASSERT_EQ(rra.Beneficiario().Nome().GetTexto(), QStringLiteral("BENEFICIARIO DE TESTE"));
        chaves.push_back(rra.GetId());
    }
    ASSERT_EQ(chaves.size(), 450U);
    EXPECT_TRUE(std::is_sorted(chaves.begin(), chaves.end()));
    // The kind survives the end of the walk; the backward walk below starts from this same object
    // and relies on it.
    EXPECT_EQ(rra.GetTipo(), TkroRra::TipoDeclarante);

    std::vector<int32_t> atras;
    for (m_dao.Ultimo(rra); rra.GetId() > 0; m_dao.Anterior(rra))
        atras.push_back(rra.GetId());
    // The form of std::equal with four iterators also compares the lengths, so a missing or
    // repeated item fails too.
    EXPECT_TRUE(std::equal(atras.rbegin(), atras.rend(), chaves.begin(), chaves.end()));

    m_dao.Primeiro(rra);
    // 249 steps from the first item lead to the 250th, which is chaves.at(249).
    for (int passo = 0; passo < 249; ++passo)
        m_dao.Proximo(rra);
    ASSERT_EQ(rra.GetId(), chaves.at(249));
    // Saves through a second object, so that rra knows nothing of the change. The DAO must not
    // serve the old text from rows it had already read when rra steps away and returns.
    TkroRra alterado(&m_declaracao, TkroRra::TipoDeclarante);
    alterado.SetId(rra.GetId());
    m_dao.Busca(alterado);
    alterado.Natureza().SetTexto(QStringLiteral("PENSAO ATRASADA"));
    m_dao.Grava(alterado);
    m_dao.Proximo(rra);
    EXPECT_EQ(rra.GetId(), chaves.at(250));
    m_dao.Anterior(rra);
    EXPECT_EQ(rra.GetId(), chaves.at(249));
    EXPECT_EQ(rra.Natureza().GetTexto(), QStringLiteral("PENSAO ATRASADA"));
}

TEST_F(RraDAOTest, EquivalenteENomes)
{
    grava(1, QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"));
    TkroRra outro(&m_declaracao, TkroRra::TipoDeclarante);
    outro.Beneficiario().SetNi(ni(QStringLiteral("444555666")));
    outro.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    // Same CPF, same nature and no process on either side count as the same item; a process number
    // on one side alone makes them differ.
    EXPECT_TRUE(m_dao.JaExiste(outro));
    outro.Processo().SetNumero(QStringLiteral("123"));
    EXPECT_FALSE(m_dao.JaExiste(outro));
    // The lookup takes the nine-digit base without check digits, and an unknown base yields an
    // empty name, not an error.
    EXPECT_EQ(m_dao.NomeBeneficiario(QStringLiteral("444555666"), tniCpf), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(m_dao.NomeBeneficiario(QStringLiteral("999888777"), tniCpf), QString());
}

// Values the strict setters refuse load as they are.
TEST_F(RraDAOTest, CargaTolerante)
{
    const int32_t chave =
        grava(2, QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"), QStringLiteral("1"));
    // Plain SQL goes around the setters, which is how these values get into the row.
    executa(
        QStringLiteral("UPDATE RRA_ITEM SET NATUREZA = '1234', RRA_PROCESSO = 'A-B', NR_PF_PJ = '000000000' "
                       "WHERE RRA_ITEM_ID = ?"),
        {chave});
    TkroRra rra(&m_declaracao, TkroRra::TipoJustica);
    rra.SetId(chave);
    m_dao.Busca(rra);
    EXPECT_EQ(rra.Natureza().GetTexto(), QStringLiteral("1234"));
    EXPECT_EQ(rra.Processo().GetTexto(), QStringLiteral("A-B"));
    EXPECT_EQ(rra.Beneficiario().GetBase(), QStringLiteral("000000000"));
}

// Values typed by the user must travel as parameters and never inside the SQL text.
TEST(PesquisaRraFiltro, ParametrosLiterais)
{
    TCriteriosPesquisaRra criterios;
    criterios.tipo = 2;
    // Becomes 123456789%: the punctuation goes, and so does the tenth digit, because the column is
    // compared on nine digits without check digits.
    criterios.cpf = QStringLiteral("123.456.789-0");
    criterios.cpfInicio = true;
    // The apostrophe needs no treatment in a parameter, while the typed % is escaped with a
    // backslash so that it matches itself. The outer % signs come from Contem.
    criterios.nome = QStringLiteral("o'brien%");
    criterios.criterioNome = TCriteriosPesquisaRra::Nome::Contem;
    criterios.criterioNiAdvogado = TCriteriosPesquisaRra::NiAdvogado::SomentePJ;
    QVariantList parametros;
    const QString condicao = MontaFiltroRra(criterios, parametros);
    EXPECT_EQ(condicao, QStringLiteral("where rra.in_tipo_rra = CAST(? AS VARCHAR(320))"
                                       " and rra.NR_PF_PJ like CAST(? AS VARCHAR(320)) escape '\\'"
                                       " and UPPER(ben.nm_nm_empr) like CAST(? AS VARCHAR(320)) escape '\\'"
                                       " and rra.IN_PF_PJ_ADVOGADO = 2"));
    // The order must follow the question marks in the text; the lawyer's kind adds none, as it is
    // written as the literal 2.
    EXPECT_EQ(parametros, (QVariantList{QStringLiteral("2"), QStringLiteral("123456789%"),
                                        QStringLiteral("%O'BRIEN\\%%")}));
    // A full CNPJ has 14 digits; the last two are check digits and are dropped, leaving 12.
    EXPECT_EQ(PrefixoNiPesquisa(QStringLiteral("11.222.333/0001-81")), QStringLiteral("112223330001"));
}

} // namespace
