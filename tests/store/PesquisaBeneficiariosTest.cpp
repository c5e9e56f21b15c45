#include "store/PesquisaBeneficiarios.h"

#include "store/PesquisaBeneficiariosTeste.h"
#include "store/TabelaMemoria.h"

#include <gtest/gtest.h>

namespace {

class PesquisaBeneficiariosTest : public TesteComBeneficiarios
{
protected:
    // Each hit as its origin and the first word of the name, sorted.
    QStringList acha(const TCriteriosPesquisa &criterios)
    {
        TPesquisaBeneficiarios pesquisa(m_declaracao);
        EXPECT_TRUE(pesquisa.Executa(criterios, m_resultado));
        QStringList achados;
        for (int linha = 0; linha < m_resultado.quantidadeLinhas(); ++linha)
            achados << m_resultado.valor(linha, QStringLiteral("ORIGEM")).toString() + QLatin1Char(' ') +
                           m_resultado.valor(linha, QStringLiteral("NM_NM_EMPR"))
                               .toString()
                               .section(QLatin1Char(' '), 0, 0);
        achados.sort();
        return achados;
    }

    TabelaMemoria m_resultado;
};

struct Caso
{
    const char *descricao;
    TCriteriosPesquisa criterios;
    QStringList achados;
};

TCriteriosPesquisa porNome(TCriteriosPesquisa::CriterioNome criterio, const QString &nome, int tipo = 3)
{
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = tipo;
    criterios.criterioNome = criterio;
    criterios.nome = nome;
    return criterios;
}

TCriteriosPesquisa porNi(TCriteriosPesquisa::CriterioNi criterio, const QString &ni,
                         const QString &codigo = {})
{
    TCriteriosPesquisa criterios;
    criterios.criterioNi = criterio;
    criterios.ni = ni;
    criterios.codigo = codigo;
    return criterios;
}

TEST_F(PesquisaBeneficiariosTest, CriteriosAchamAsLinhasCertas)
{
    using C = TCriteriosPesquisa;
    const QList<Caso> casos{
        {"typed accents and apostrophe, start of name",
         porNome(C::NomeInicial, QStringLiteral("josé d'á")),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"exact name", porNome(C::NomeExato, QStringLiteral("Jose D'Avila")), {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"a lone apostrophe is a character",
         porNome(C::TodasPalavras, QStringLiteral("'")),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"percent is no wildcard", porNome(C::TodasPalavras, QStringLiteral("100%")), {"DEC 100%"}},
        {"underscore is no wildcard",
         porNome(C::TodasPalavras, QStringLiteral("maria_")),
         {"JUST MARIA_SILVA", "RRA PROC MARIA_SILVA"}},
        {"first word then the others in order",
         porNome(C::PrimeiraPalavra, QStringLiteral("1000 ltda")),
         {"FCI 1000"}},
        {"a name as long as the field", porNome(C::NomeInicial, QString(150, QLatin1Char('J'))), {}},
        {"escapes make a pattern longer than the field",
         porNome(C::TodasPalavras, QString(120, QLatin1Char('%'))),
         {}},
        {"the words keep their order", porNome(C::TodasPalavras, QStringLiteral("ltda 100")), {}},
        {"funds only", porNome(C::NomeInicial, QString(), 0), {"FCI 1000"}},
        {"processes only", porNome(C::NomeInicial, QString(), 1), {"JUST MARIA_SILVA"}},
        {"the declarant's part only",
         porNome(C::NomeInicial, QString(), 2),
         {"DEC 100%", "DEC JOSÉ", "DEC MARIAXSILVA"}},
        {"complete CPF",
         porNi(C::Completo, comDigitos(QStringLiteral("111444777"))),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"CNPJ prefix: no accumulated income", porNi(C::InicialCnpj, QStringLiteral("2233")), {"DEC 100%"}},
        {"CPF prefix",
         porNi(C::InicialCpf, QStringLiteral("2225")),
         {"JUST MARIA_SILVA", "RRA PROC MARIA_SILVA"}},
        {"only PF ignores a typed CNPJ",
         porNi(C::SomentePF, QStringLiteral("22333444000155")),
         {"DEC JOSÉ", "DEC MARIAXSILVA", "JUST MARIA_SILVA", "RRA DEC JOSÉ", "RRA PROC MARIA_SILVA"}},
        {"only PJ", porNi(C::SomentePJ, QString()), {"DEC 100%", "FCI 1000"}},
        {"a full code leaves accumulated income out",
         porNi(C::Completo, QString(), QStringLiteral("0561")),
         {"DEC JOSÉ", "DEC MARIAXSILVA"}},
        {"code 1889 keeps it",
         porNi(C::Completo, QString(), QStringLiteral("1889")),
         {"RRA DEC JOSÉ", "RRA PROC MARIA_SILVA"}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(acha(caso.criterios), caso.achados) << caso.descricao;
}

TEST_F(PesquisaBeneficiariosTest, LinhasTrazemOsTextosDaLista)
{
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = 3;
    acha(criterios);
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("334445550001"))}));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("CPF_CNPJ")).texto(),
              TNi::FormataNi(comDigitos("334445550001")));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(),
              TNi::FormataNi(comDigitos("445556660001")));
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("222555888"))}));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(), QStringLiteral("0001234"));
    // The declarant's own items: its number formatted like any source's.
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("111444777"))}));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(),
              TNi::FormataNi(m_declaracao.GetContribuinte().GetNi()));
    ASSERT_TRUE(m_resultado.localiza({QStringLiteral("ORIGEM")}, {QStringLiteral("RRA PROC")}));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("TRIB_TRIBU")).texto(), QStringLiteral("1889"));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(), QStringLiteral("RRA-2"));
}

} // namespace
