#include "store/RraDAO.h"
#include "domain/anexos/Rra.h"
#include "store/ItensTeste.h"
#include "store/PesquisaRra.h"

#include <gtest/gtest.h>

namespace {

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
        TkroRra rra(&m_declaracao, tipo);
        rra.Beneficiario().SetNi(ni(base));
        rra.Beneficiario().Nome().SetTexto(nome);
        rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
        rra.Processo().SetNumero(processo);
        rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
        rra.Valores().GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(3));
        m_dao.Grava(rra);
        return rra.GetId();
    }

    static void executa(const QString &sql, const QVariantList &parametros = {})
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando comando(transacao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            comando.defineParametro(i, parametros.at(i));
        comando.executa();
        transacao.confirma();
    }

    TkroRraDAO m_dao;
};

TEST_F(RraDAOTest, GravaInsereEAtualizaMantendoAChave)
{
    TkroRra rra(&m_declaracao, TkroRra::TipoDeclarante);
    rra.Beneficiario().SetNi(ni(QStringLiteral("444555666")));
    rra.Beneficiario().Nome().SetTexto(QStringLiteral("DIEGO ALVES"));
    rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    // The lawyer is the beneficiary himself: saved under his name.
    rra.Advogado().SetNi(ni(QStringLiteral("444555666")));
    rra.Advogado().Nome().SetTexto(QStringLiteral("OUTRO NOME"));
    rra.InMolestia().Limpa();
    rra.Valores().GetRendimento(2).SetValor(Dinheiro::deDecimilesimos(12345678));
    rra.Valores().GetQtdeMeses(2).SetTexto(QStringLiteral("12,5"));
    m_dao.Grava(rra);
    const int32_t chave = rra.GetId();
    ASSERT_GT(chave, 0);
    EXPECT_EQ(rra.Advogado().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    EXPECT_FALSE(rra.IdentificacaoAlterada());
    EXPECT_FALSE(rra.Valores().Alterado());

    TkroRra lido(&m_declaracao, TkroRra::TipoDeclarante);
    lido.SetId(chave);
    m_dao.Busca(lido);
    EXPECT_EQ(lido.Beneficiario().GetNi(), ni(QStringLiteral("444555666")));
    EXPECT_EQ(lido.Beneficiario().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(lido.Advogado().Nome().GetTexto(), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(lido.InMolestia().GetTexto(), QStringLiteral("N"));
    EXPECT_EQ(lido.DataLaudo().GetTexto(), QStringLiteral("30/12/1899"));
    EXPECT_EQ(lido.Processo().GetTexto(), QString());
    EXPECT_EQ(lido.Valores().GetRendimento(2).GetValor(), Dinheiro::deDecimilesimos(12345678));
    EXPECT_EQ(lido.Valores().GetQtdeMeses(2).GetTexto(), QStringLiteral("12,5"));

    lido.Advogado().Limpa();
    lido.Natureza().SetTexto(QStringLiteral("PENSAO ATRASADA"));
    m_dao.Grava(lido);
    EXPECT_EQ(lido.GetId(), chave);
    TkroRra denovo(&m_declaracao, TkroRra::TipoDeclarante);
    denovo.SetId(chave);
    m_dao.Busca(denovo);
    EXPECT_EQ(denovo.Natureza().GetTexto(), QStringLiteral("PENSAO ATRASADA"));
    EXPECT_TRUE(denovo.Advogado().GetNi().isEmpty());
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
    TCriteriosPesquisaRra criterios;
    criterios.tipo = 2;
    EXPECT_EQ(PesquisaRra(criterios).size(), 2U);
}

TEST_F(RraDAOTest, EquivalenteENomes)
{
    grava(1, QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"));
    TkroRra outro(&m_declaracao, TkroRra::TipoDeclarante);
    outro.Beneficiario().SetNi(ni(QStringLiteral("444555666")));
    outro.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    EXPECT_TRUE(m_dao.JaExiste(outro));
    outro.Processo().SetNumero(QStringLiteral("123"));
    EXPECT_FALSE(m_dao.JaExiste(outro));
    EXPECT_EQ(m_dao.NomeBeneficiario(QStringLiteral("444555666"), tniCpf), QStringLiteral("DIEGO ALVES"));
    EXPECT_EQ(m_dao.NomeBeneficiario(QStringLiteral("999888777"), tniCpf), QString());
}

// Values the strict setters refuse load as they are.
TEST_F(RraDAOTest, CargaTolerante)
{
    const int32_t chave =
        grava(2, QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"), QStringLiteral("1"));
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

TEST(PesquisaRraFiltro, ParametrosLiterais)
{
    TCriteriosPesquisaRra criterios;
    criterios.tipo = 2;
    criterios.cpf = QStringLiteral("123.456.789-0");
    criterios.cpfInicio = true;
    criterios.nome = QStringLiteral("o'brien%");
    criterios.criterioNome = TCriteriosPesquisaRra::Nome::Contem;
    criterios.criterioNiAdvogado = TCriteriosPesquisaRra::NiAdvogado::SomentePJ;
    QVariantList parametros;
    const QString condicao = MontaFiltroRra(criterios, parametros);
    EXPECT_EQ(condicao, QStringLiteral("where rra.in_tipo_rra = CAST(? AS VARCHAR(320))"
                                       " and rra.NR_PF_PJ like CAST(? AS VARCHAR(320)) escape '\\'"
                                       " and UPPER(ben.nm_nm_empr) like CAST(? AS VARCHAR(320)) escape '\\'"
                                       " and rra.IN_PF_PJ_ADVOGADO = 2"));
    EXPECT_EQ(parametros, (QVariantList{QStringLiteral("2"), QStringLiteral("123456789%"),
                                        QStringLiteral("%O'BRIEN\\%%")}));
    EXPECT_EQ(PrefixoNiPesquisa(QStringLiteral("11.222.333/0001-81")), QStringLiteral("112223330001"));
}

} // namespace
