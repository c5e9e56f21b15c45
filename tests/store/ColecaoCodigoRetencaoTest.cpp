/*
 * Checks how a retention code is looked up in the catalogue and how lists of codes are opened for
 * a choice. BuscaCodigo takes a record holding year, sheet and code, fills in the rest, and tells
 * through GetEncontradoPor whether the year's list, the year and code, or the code alone gave the
 * answer. Year and sheet in the record may change to those of the row found, so callers have to
 * look at them afterwards. The declaration behind the collection supplies the nature that decides
 * some exempt-income flags. The list tests use their own connection and pass a query to the static
 * Abre functions, then read it through codigos().
 */
#include "store/ColecaoCodigoRetencao.h"

#include "domain/declaracao/Zelm.h"
#include "store/Consulta.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
// A fund or process source of a declaration.
class FonteDaDeclaracao : public TZelmAnexo
{
public:
    // The base class receives a taxpayer of its own, while the declaration is held by reference
    // and must outlive this source.
    explicit FonteDaDeclaracao(TZelm &declaracao)
        : TZelmAnexo(std::make_unique<TContribuinte>()), m_declaracao(declaracao)
    {
        SetChaveFonte(QStringLiteral("2"));
    }
    TZelm &GetDeclaracao() override { return m_declaracao; }
    const TZelm &GetDeclaracao() const override { return m_declaracao; }
    void SetErros(TErros *lista) override { SetListaErros(lista); }

private:
    TZelm &m_declaracao;
};

// Reaches the collection's catalogue transaction, to change a row behind its
// back.
class ColecaoComTransacao : public TColecaoCodigoRetencao
{
public:
    using TColecaoCodigoRetencao::TColecaoCodigoRetencao;
    // The pointer must already be set when this is called; the test that uses it asks after a
    // first lookup.
    Transacao &TransacaoCatalogo() { return *m_transacaoCatalogo; }
};

// Fills in the three search keys and nothing else, so whatever else a record holds after a lookup
// came from the row found.
TCodigoRetencao pedido(const QString &ano, const QString &anexo, const QString &codigo)
{
    TCodigoRetencao registro;
    registro.SetAno(ano);
    registro.SetAnexo(anexo);
    registro.SetCodigo(codigo);
    return registro;
}

class ColecaoCodigoRetencaoTest : public TesteComBanco
{
protected:
    // The declaration stays in memory and is not added to a catalogue of declarations: a year and
    // a nature are all these lookups are given.
    ColecaoCodigoRetencaoTest()
    {
        m_declaracao.SetAnoCalendarioTolerante(QStringLiteral("2016"));
        m_declaracao.SetCodigoNaturezaTolerante(0);
    }

    TZelm m_declaracao;
};

TEST_F(ColecaoCodigoRetencaoTest, CodigoDoAnoEDaFichaVemDaListaDoAno)
{
    TColecaoCodigoRetencao colecao(m_declaracao);
    TCodigoRetencao codigo = pedido(QStringLiteral("2016"), QStringLiteral("0"), QStringLiteral("0561"));
    ASSERT_TRUE(colecao.BuscaCodigo(codigo));
    // Year, sheet and code all match a row, so the first search is enough.
    EXPECT_EQ(colecao.GetEncontradoPor(), TColecaoCodigoRetencao::PelaListaDoAno);
    EXPECT_EQ(codigo.GetResumo(), QStringLiteral("Rendimento do trabalho assalariado"));
    EXPECT_EQ(codigo.GetPfPjAmbos(), QStringLiteral("F"));
    EXPECT_EQ(codigo.GetRegime(), QStringLiteral("C"));
    EXPECT_TRUE(codigo.GetDeducaoPO());
    EXPECT_TRUE(codigo.GetDeducaoDP());
    EXPECT_TRUE(codigo.GetDecimoTerceiro());
    EXPECT_TRUE(codigo.GetSubJudice());
    EXPECT_TRUE(codigo.GetIsentoBolsaMedico()) << "nature 0 admits the medical-resident grant";
    EXPECT_FALSE(codigo.GetIsentoVoluntarioCopa());
    // One admitted kind of exempt income is enough: the resident grant is, the volunteer one is
    // not.
    EXPECT_TRUE(codigo.GetTemIsentos());
}

TEST_F(ColecaoCodigoRetencaoTest, FichasEAnosQueFaltamCaemNasOutrasBuscas)
{
    struct Caso
    {
        const char *ano;
        const char *anexo;
        const char *codigo;
        TColecaoCodigoRetencao::EncontradoPor encontradoPor;
        // Null when the row may come from whichever other year holds the code; the test then
        // checks just that the year differs from the one asked for.
        const char *anoAchado;
        const char *anexoAchado;
    };
    // 6800 is missing from sheet 0 in 2016 but stands on sheet 1, so the answer changes the sheet.
    // 5928 stands on sheets 0 and 2, and each request keeps its own. 1889 and 3579 have no row in
    // the years asked for, which leaves the search by code alone.
    const Caso casos[] = {
        {"2016", "0", "6800", TColecaoCodigoRetencao::PeloAnoECodigo, "2016", "1"},
        {"2016", "0", "5928", TColecaoCodigoRetencao::PelaListaDoAno, "2016", "0"},
        {"2016", "2", "5928", TColecaoCodigoRetencao::PelaListaDoAno, "2016", "2"},
        {"2009", "0", "1889", TColecaoCodigoRetencao::PeloCodigo, nullptr, "3"},
        {"2004", "0", "3579", TColecaoCodigoRetencao::PeloCodigo, nullptr, "0"},
    };
    // One collection serves all the cases, so an earlier answer must not leak into a later one:
    // 5928 is asked for twice in a row with different sheets.
    TColecaoCodigoRetencao colecao(m_declaracao);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        TCodigoRetencao codigo = pedido(QString::fromLatin1(caso.ano), QString::fromLatin1(caso.anexo),
                                        QString::fromLatin1(caso.codigo));
        ASSERT_TRUE(colecao.BuscaCodigo(codigo));
        EXPECT_EQ(colecao.GetEncontradoPor(), caso.encontradoPor);
        EXPECT_EQ(codigo.GetAnexo(), QString::fromLatin1(caso.anexoAchado));
        if (caso.anoAchado)
            EXPECT_EQ(codigo.GetAno(), QString::fromLatin1(caso.anoAchado));
        else
            EXPECT_NE(codigo.GetAno(), QString::fromLatin1(caso.ano)) << "a row of another year";
    }
}

TEST_F(ColecaoCodigoRetencaoTest, CodigoDeNenhumAnoDeixaORegistroComoEstava)
{
    TColecaoCodigoRetencao colecao(m_declaracao);
    TCodigoRetencao codigo = pedido(QStringLiteral("2016"), QStringLiteral("0"), QStringLiteral("9999"));
    // A value typed beforehand shows whether a failed search touches the record.
    codigo.SetResumo(QStringLiteral("DIGITADO"));
    EXPECT_FALSE(colecao.BuscaCodigo(codigo));
    EXPECT_EQ(colecao.GetEncontradoPor(), TColecaoCodigoRetencao::NaoEncontrado);
    EXPECT_EQ(codigo.GetResumo(), QStringLiteral("DIGITADO"));
    EXPECT_EQ(codigo.GetAno(), QStringLiteral("2016"));
}

TEST_F(ColecaoCodigoRetencaoTest, MesmaPerguntaRespondidaSemConsulta)
{
    ColecaoComTransacao colecao(m_declaracao);
    TCodigoRetencao primeiro = pedido(QStringLiteral("2016"), QStringLiteral("0"), QStringLiteral("0588"));
    ASSERT_TRUE(colecao.BuscaCodigo(primeiro));
    // Run in the collection's own transaction, the change is visible to its later queries without
    // a commit. The statement names no year, so the rows of 2015 change along with those of 2016.
    Comando(colecao.TransacaoCatalogo(),
            QStringLiteral("UPDATE CODRET SET RESUMO = 'MUDOU' WHERE COD_RETENCAO = '0588'"))
        .executa();

    TCodigoRetencao segundo = pedido(QStringLiteral("2016"), QStringLiteral("0"), QStringLiteral("0588"));
    ASSERT_TRUE(colecao.BuscaCodigo(segundo));
    // The old text proves that the answer was remembered: a new query would have brought MUDOU.
    EXPECT_EQ(segundo.GetResumo(), primeiro.GetResumo());

    // Changing just the year forces a new read, which also proves that the update did reach the
    // table.
    TCodigoRetencao outroAno = pedido(QStringLiteral("2015"), QStringLiteral("0"), QStringLiteral("0588"));
    ASSERT_TRUE(colecao.BuscaCodigo(outroAno));
    EXPECT_EQ(outroAno.GetResumo(), QStringLiteral("MUDOU")) << "another year is read again";
}

TEST_F(ColecaoCodigoRetencaoTest, FonteDeFundoListaSoSuaFicha)
{
    FonteDaDeclaracao fundo(m_declaracao);
    // Built on the fund and not on the declaration, which narrows the year's list to the fund's
    // sheet.
    TColecaoCodigoRetencao colecao(fundo);
    TCodigoRetencao financeiro = pedido(QStringLiteral("2016"), QStringLiteral("1"), QStringLiteral("3426"));
    ASSERT_TRUE(colecao.BuscaCodigo(financeiro));
    EXPECT_EQ(colecao.GetEncontradoPor(), TColecaoCodigoRetencao::PelaListaDoAno);
    EXPECT_EQ(financeiro.GetAnexo(), QStringLiteral("1"));

    // 0561 is not on the fund's list, so the second search finds it on sheet 0. A true result
    // therefore does not mean that the code suits the sheet asked for.
    TCodigoRetencao salario = pedido(QStringLiteral("2016"), QStringLiteral("1"), QStringLiteral("0561"));
    ASSERT_TRUE(colecao.BuscaCodigo(salario));
    EXPECT_EQ(colecao.GetEncontradoPor(), TColecaoCodigoRetencao::PeloAnoECodigo);
    EXPECT_EQ(salario.GetAnexo(), QStringLiteral("0"))
        << "the declarant's sheet, which the item check refuses";
}

TEST_F(ColecaoCodigoRetencaoTest, NaturezaDoDeclaranteDecideIsentosDependentes)
{
    // Replaces the fixture's nature 0 before the collection is built. The request is the same one
    // that admits the resident grant under nature 0, so the difference comes from the declaration
    // and not from the row.
    m_declaracao.SetCodigoNaturezaTolerante(3);
    TColecaoCodigoRetencao colecao(m_declaracao);
    TCodigoRetencao codigo = pedido(QStringLiteral("2016"), QStringLiteral("0"), QStringLiteral("0561"));
    ASSERT_TRUE(colecao.BuscaCodigo(codigo));
    EXPECT_FALSE(codigo.GetIsentoBolsaMedico());
    EXPECT_TRUE(codigo.GetIsentoLucros());
}

class ListasDeCodigosTest : public ColecaoCodigoRetencaoTest
{
protected:
    ListasDeCodigosTest()
    {
        // The members already exist when this body runs, so m_transacao was built on a connection
        // not yet open; connecting comes before the first query.
        m_conexao.conecta(QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        m_consulta.defineTransacao(&m_transacao);
    }

    // Starts again from the first row at each call and keeps order and repeats as the query gives
    // them, which the exact comparisons below depend on.
    QStringList codigos()
    {
        QStringList lidos;
        for (m_consulta.primeiro(); !m_consulta.eof(); m_consulta.proximo())
            lidos << m_consulta.campo(QStringLiteral("COD_RETENCAO")).texto();
        return lidos;
    }

    // The order of these three matters: the transaction needs the connection to be built, and
    // destruction in reverse drops the query before the transaction and the transaction before the
    // connection.
    Conexao m_conexao;
    Transacao m_transacao{m_conexao};
    Consulta m_consulta;
};

TEST_F(ListasDeCodigosTest, ListasPorNaturezaTipoEFaixa)
{
    // The same query object is opened again for each list, so the codes are copied out before the
    // next call replaces them.
    TColecaoCodigoRetencao::AbreCodigosPorNatureza(m_declaracao, m_consulta, 0, QStringLiteral("0"));
    const QStringList daFicha = codigos();
    EXPECT_TRUE(daFicha.contains(QStringLiteral("0561")));
    // The list for a choice is narrower than the lookup: BuscaCodigo finds 5928 on sheet 0 for a
    // declaration of nature 0.
    EXPECT_FALSE(daFicha.contains(QStringLiteral("5928"))) << "5928 is only for nature 1 on this sheet";
    EXPECT_FALSE(daFicha.contains(QStringLiteral("6800")));
    EXPECT_FALSE(daFicha.contains(QStringLiteral("4085"))) << "a code of nature 2 only";

    TColecaoCodigoRetencao::AbreCodigosPorNatureza(m_declaracao, m_consulta, 1, QStringLiteral("0"));
    // An exact comparison, which pins the ascending order as well as the contents.
    EXPECT_EQ(codigos(),
              (QStringList{QStringLiteral("1895"), QStringLiteral("5928"), QStringLiteral("5936")}));

    TColecaoCodigoRetencao::AbreCodigosPorNaturezaETipo(m_declaracao, m_consulta, QStringLiteral("J"), 0,
                                                        QStringLiteral("0"));
    const QStringList paraEmpresas = codigos();
    EXPECT_TRUE(paraEmpresas.contains(QStringLiteral("1708")));
    EXPECT_TRUE(paraEmpresas.contains(QStringLiteral("5204")));
    // The catalogue marks 0561 with "F", so a list asked for with "J" leaves it out.
    EXPECT_FALSE(paraEmpresas.contains(QStringLiteral("0561")));

    // The higher bound is passed first, and the codes returned must still lie from 3000 to 3999.
    // Comparing them as text agrees with numeric order because they all have four digits.
    TColecaoCodigoRetencao::AbreCodigosPorFaixa(m_declaracao, m_consulta, QStringLiteral("3999"),
                                                QStringLiteral("3000"), 0, QStringLiteral("0"));
    for (const QString &codigo : codigos())
        EXPECT_TRUE(codigo >= QStringLiteral("3000") && codigo <= QStringLiteral("3999"))
            << codigo.toStdString();

    // Takes neither nature nor sheet, so codes of different sheets, such as 0561 and 6800, can
    // appear together.
    TColecaoCodigoRetencao::AbreCodigosDistintos(m_declaracao, m_consulta);
    const QStringList distintos = codigos();
    EXPECT_EQ(distintos.count(QStringLiteral("3426")), 1) << "one row though two sheets hold it";
    EXPECT_TRUE(distintos.contains(QStringLiteral("6800")));
}
} // namespace

// A code typed longer than any code (the field takes it) is not found: it
// is never sent to the database, where it would not fit the column and end
// the program as a database failure.
TEST_F(ColecaoCodigoRetencaoTest, CodigoMaisLongoQueOsCodigosNaoEAchado)
{
    TColecaoCodigoRetencao colecao(m_declaracao);
    // All three have five characters where the codes have four. "05610" and "0561 " begin with a
    // real code, so cutting or trimming the text to fit would wrongly find 0561.
    for (const char *digitado : {"05610", "QAL35", "0561 "}) {
        TCodigoRetencao codigo =
            pedido(QStringLiteral("2015"), QStringLiteral("0"), QString::fromLatin1(digitado));
        EXPECT_FALSE(colecao.BuscaCodigo(codigo)) << digitado;
        EXPECT_EQ(colecao.GetEncontradoPor(), TColecaoCodigoRetencao::NaoEncontrado) << digitado;
    }
    // Checks that no lookup ended the program, which a plain false result would not reveal.
    EXPECT_EQ(encerramentos(), 0);
}
