/*
 * Exercises a declaration's beneficiary collection against a real database file that the fixture
 * fills with three persons and one company. Two lists are walked: the plain one, read sequentially
 * or by windows, shows beneficiaries with rows in ZELM_ITENS, while the statement one, reached
 * through the Rra calls, also takes in those found in RRA_ITEM alone. The collection keeps its
 * position between calls, so a step depends on the call before it, and a load by NI decides where
 * PosicionaRra starts. Rows are written over a separate connection and committed before the
 * collection reads them.
 */
#include "store/ColecaoBeneficiario.h"

#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
// The type is stored as "1" for a person and "2" for a company. The base is the number without its
// check digits, kept as text so that leading zeros survive.
struct Pessoa
{
    QString tipo;
    QString base;
    QString nome;
};

// Persons first, then companies, each in NI order. The last person has
// only an accumulated-income item; the company's base starts with zeros.
const Pessoa Ana{QStringLiteral("1"), QStringLiteral("111222333"), QStringLiteral("ANA")};
const Pessoa Bruno{QStringLiteral("1"), QStringLiteral("222333444"), QStringLiteral("BRUNO")};
const Pessoa Carla{QStringLiteral("1"), QStringLiteral("333444555"), QStringLiteral("CARLA")};
// The name sorts ahead of ANA while the type puts the company after the persons, so a listing by
// name and one by NI give different results.
const Pessoa Empresa{QStringLiteral("2"), QStringLiteral("001234567000"), QStringLiteral("AAA EMPRESA")};

// Builds the full NI that SetNi takes, whereas the table holds the bare base: nine digits for a
// person, twelve for a company. The type picks which check digit calculation applies.
QString comDigitos(const Pessoa &pessoa)
{
    return pessoa.base + (pessoa.tipo == QStringLiteral("1") ? TNi::CalculaDigitosCpf(pessoa.base)
                                                             : TNi::CalculaDigitosCnpj(pessoa.base));
}

class ColecaoBeneficiarioTest : public TesteComBanco
{
protected:
    ColecaoBeneficiarioTest()
    {
        // Must come before a test asks for a collection through Beneficiarios(); the destructor
        // undoes it.
        InstalaColecoesZelm();
        const QString cnpj =
            QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
        m_declaracao.GetContribuinte().SetNi(cnpj);
        m_declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
        m_declaracao.SetAnoCalendario(QStringLiteral("2015"));
        m_declaracao.SetCodigoNaturezaTolerante(0);
        // Comes before the connection below, which opens the file that GetArquivo() names for the
        // declaration.
        m_catalogo.IncluiDeclaracao(m_declaracao);

        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(m_declaracao.GetArquivo()), credenciaisTeste());
        Transacao transacao(conexao);
        int chave = 0;
        // This is neither NI order nor name order, so a sorted listing cannot come from the order
        // in which the rows were inserted.
        for (const Pessoa &pessoa : {Empresa, Carla, Ana, Bruno}) {
            Comando beneficiario(transacao, QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, "
                                                           "NM_NM_EMPR, NM_NM_EMPR_CV) VALUES (?, ?, ?, ?)"));
            beneficiario.defineParametro(0, pessoa.tipo);
            beneficiario.defineParametro(1, pessoa.base);
            beneficiario.defineParametro(2, pessoa.nome);
            beneficiario.defineParametro(3, pessoa.nome);
            beneficiario.executa();
            const bool soRra = pessoa.base == Carla.base;
            // Both statements take key, type and base in the same positions, so the binding below
            // serves either one.
            Comando item(
                transacao,
                soRra ? QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) "
                                       "VALUES (?, '1', ?, ?)")
                      : QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                                       "E_IN_PF_PJ, E_NR_PF_PJ) VALUES (?, 1, '0561', ?, ?)"));
            // One counter runs across both tables: the company gets 1, Carla 2, Ana 3 and Bruno 4.
            item.defineParametro(0, ++chave);
            item.defineParametro(1, pessoa.tipo);
            item.defineParametro(2, pessoa.base);
            item.executa();
        }
        // Until this commit the rows are invisible to other connections, and the collection does
        // not read through this one.
        transacao.confirma();
    }
    ~ColecaoBeneficiarioTest() override
    {
        // The collections are released while the declaration still exists; the empty factory then
        // keeps this setup from carrying over to the next test.
        m_declaracao.LiberaColecoes();
        InstalaFabricaColecoes({});
    }

    // Asked for again at each use, so the tests rely on getting the same collection back: order,
    // mode and position set through one call must hold in the next.
    TColecaoBeneficiario &colecao() { return Beneficiarios(m_declaracao); }

    TColecaoZelm m_catalogo;
    TZelm m_declaracao;
    // Declared after m_declaracao, whose address it takes; members are destroyed in reverse, so
    // the beneficiary goes first.
    TBeneficiarioZelm m_beneficiario{&m_declaracao};
};

TEST_F(ColecaoBeneficiarioTest, ListagemSequencialPorNiEPorNome)
{
    struct Caso
    {
        uint8_t ordem;
        QStringList nomes;
    };
    for (const Caso &caso : {Caso{TColecaoBeneficiario::PorNi, {Ana.nome, Bruno.nome, Empresa.nome}},
                             Caso{TColecaoBeneficiario::PorNome, {Empresa.nome, Ana.nome, Bruno.nome}}}) {
        // The second case finds the collection at the end of the first walk, so CarregaPrimeiro
        // also has to start over under the new order.
        colecao().SetOrdem(caso.ordem);
        colecao().SetModoSequencial(true);
        QStringList lidos;
        colecao().CarregaPrimeiro(m_beneficiario);
        // Here the end shows after a step beyond the last record, so the name is stored first and
        // the end tested after the step. By NI, the third step meets the end with three names
        // stored. The limit of ten stops a walk that never reports its end.
        while (lidos.size() < 10) {
            lidos << m_beneficiario.Nome().GetTexto();
            colecao().CarregaProximo(m_beneficiario);
            if (colecao().EstaNoFim())
                break;
        }
        EXPECT_EQ(caso.nomes, lidos);
    }
}

TEST_F(ColecaoBeneficiarioTest, JanelasNavegamNosDoisSentidos)
{
    colecao().SetModoSequencial(false);
    colecao().SetModoInterativo(true);
    colecao().CarregaPrimeiro(m_beneficiario);
    EXPECT_EQ(comDigitos(Ana), m_beneficiario.GetNi());
    EXPECT_TRUE(colecao().EstaNoInicio());
    colecao().CarregaProximo(m_beneficiario);
    EXPECT_EQ(Bruno.nome, m_beneficiario.Nome().GetTexto());
    colecao().CarregaUltimo(m_beneficiario);
    EXPECT_EQ(Empresa.nome, m_beneficiario.Nome().GetTexto());
    // Reported with the last record still loaded; the sequential walk needs one more step before
    // it says so.
    EXPECT_TRUE(colecao().EstaNoFim());
    // Carla lies between Bruno and the company in NI order but has no ZELM_ITENS row, so the step
    // back passes over her.
    colecao().CarregaAnterior(m_beneficiario);
    EXPECT_EQ(Bruno.nome, m_beneficiario.Nome().GetTexto());
    colecao().CarregaAtual(m_beneficiario);
    EXPECT_EQ(Bruno.nome, m_beneficiario.Nome().GetTexto());
}

TEST_F(ColecaoBeneficiarioTest, LocalizaCarregaEPosiciona)
{
    colecao().SetModoSequencial(false);
    TBeneficiarioZelm procurado(&m_declaracao);
    procurado.SetNi(comDigitos(Bruno));
    EXPECT_TRUE(colecao().CarregaBeneficiario(procurado));
    EXPECT_EQ(Bruno.nome, procurado.Nome().GetTexto());
    // A load by NI moves the collection too, not just the record passed in.
    EXPECT_EQ(comDigitos(Bruno), colecao().Atual().GetNi());

    // Unknown: the load empties the name, the positioning keeps what was typed.
    TBeneficiarioZelm desconhecido(&m_declaracao);
    const QString outro = QStringLiteral("444555666") + TNi::CalculaDigitosCpf(QStringLiteral("444555666"));
    desconhecido.SetNi(outro);
    desconhecido.Nome().SetTexto(QStringLiteral("DIGITADO"));
    // Positioning is tried before loading, since the load empties the name and would leave nothing
    // typed to check.
    EXPECT_FALSE(colecao().PosicionaBeneficiario(desconhecido));
    EXPECT_EQ(QStringLiteral("DIGITADO"), desconhecido.Nome().GetTexto());
    EXPECT_EQ(outro, desconhecido.GetNi());
    EXPECT_FALSE(colecao().CarregaBeneficiario(desconhecido));
    EXPECT_TRUE(desconhecido.Nome().GetTexto().isEmpty());

    TBeneficiarioZelm empresa(&m_declaracao);
    empresa.SetNi(comDigitos(Empresa));
    // With a known NI, positioning does fill the name, which was blank until here.
    EXPECT_TRUE(colecao().PosicionaBeneficiario(empresa));
    EXPECT_EQ(Empresa.nome, empresa.Nome().GetTexto());
}

TEST_F(ColecaoBeneficiarioTest, ListasDeComprovantesIncluemAcumulados)
{
    colecao().SetModoSequencial(false);
    // Carla is counted as well, unlike in the plain listing.
    EXPECT_EQ(4, colecao().Quantidade());
    colecao().PrimeiroRra(m_beneficiario);
    QStringList nomes{m_beneficiario.Nome().GetTexto()};
    for (int i = 0; i < 5 && !colecao().EstaNoFim(); ++i) {
        colecao().ProximoRra(m_beneficiario);
        nomes << m_beneficiario.Nome().GetTexto();
    }
    // The last beneficiary may be read twice, because a step past it stays on it; repeats are
    // dropped before comparing.
    nomes.removeDuplicates();
    EXPECT_EQ((QStringList{Ana.nome, Bruno.nome, Carla.nome, Empresa.nome}), nomes);

    // The walk ended on the company, so one step back reaches Carla, who belongs to this list.
    colecao().AnteriorRra(m_beneficiario);
    EXPECT_EQ(Carla.nome, m_beneficiario.Nome().GetTexto());

    // Positioning starts the list at the beneficiary itself, zeros kept.
    TBeneficiarioZelm empresa(&m_declaracao);
    empresa.SetNi(comDigitos(Empresa));
    ASSERT_TRUE(colecao().CarregaBeneficiario(empresa));
    TBeneficiarioZelm carregado(&m_declaracao);
    // The record passed in is blank: the starting point is the company that the load above left as
    // current.
    colecao().PosicionaRra(carregado);
    EXPECT_EQ(comDigitos(Empresa), carregado.GetNi());

    // The extremes follow type before base. Compared as plain text, the company's "001..." would
    // come ahead of Ana's "111...", yet Ana is the first and the company the last.
    EXPECT_EQ(Ana.base, colecao().NiExtremo(true));
    EXPECT_EQ(Empresa.base, colecao().NiExtremo(false));

    TBeneficiarioZelm carla(&m_declaracao);
    carla.SetNi(comDigitos(Carla));
    ASSERT_TRUE(colecao().CarregaBeneficiario(carla));
    // Carla's sole entry is in RRA_ITEM, and that is enough to count.
    EXPECT_TRUE(colecao().TemLancamentos());
    EXPECT_TRUE(mensagens().isEmpty());
}
// More statement beneficiaries than a window holds: the walk forward reads
// them window after window, each once and in order, and goes on the same
// way from a position or after a step back.
TEST_F(ColecaoBeneficiarioTest, ComprovantesEmVariasJanelas)
{
    constexpr int Lote = 250;
    {
        // The inner block closes this connection and its transaction before the collection starts
        // reading.
        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(m_declaracao.GetArquivo()), credenciaisTeste());
        Transacao transacao(conexao);
        // Every fifth one has only an accumulated-income item.
        Comando lote(
            transacao,
            QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= %1) DO BEGIN "
                           "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) "
                           "VALUES ('1', 500000000 + :N, 'LOTE', 'LOTE'); "
                           "IF (MOD(N, 5) = 0) THEN INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, "
                           "IN_PF_PJ, NR_PF_PJ) VALUES (0, '1', '1', 500000000 + :N); "
                           "ELSE INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                           "E_IN_PF_PJ, E_NR_PF_PJ) VALUES (0, 1, '0561', '1', 500000000 + :N); "
                           "N = N + 1; END END")
                .arg(Lote));
        lote.executa();
        transacao.confirma();
    }
    QStringList esperadas{Ana.base, Bruno.base, Carla.base};
    // The batch bases run from 500000001 to 500000250, after Carla's 333444555 and, being persons,
    // before the company. With the four from the fixture, 254 are expected.
    for (int n = 1; n <= Lote; ++n)
        esperadas << QString::number(500'000'000 + n);
    esperadas << Empresa.base;

    colecao().SetModoSequencial(false);
    colecao().PrimeiroRra(m_beneficiario);
    QStringList lidas{m_beneficiario.GetBase()};
    // The limit lets the list reach 255 entries, the 254 expected plus the repeated last one, and
    // stops a walk that would go on forever.
    while (!colecao().EstaNoFim() && lidas.size() <= esperadas.size()) {
        colecao().ProximoRra(m_beneficiario);
        lidas << m_beneficiario.GetBase();
    }
    // The step past the last one stays on it.
    ASSERT_EQ(lidas.takeLast(), Empresa.base);
    // Repeats are not removed here, so a beneficiary read twice or skipped where two windows meet
    // makes the lists differ.
    EXPECT_EQ(lidas, esperadas);

    TBeneficiarioZelm meio(&m_declaracao);
    // 150 is a multiple of 5, so this one has just an RRA_ITEM row and the load still has to find
    // it.
    meio.SetNi(QStringLiteral("500000150") + TNi::CalculaDigitosCpf(QStringLiteral("500000150")));
    ASSERT_TRUE(colecao().CarregaBeneficiario(meio));
    colecao().PosicionaRra(m_beneficiario);
    EXPECT_EQ(m_beneficiario.GetBase(), QStringLiteral("500000150"));
    for (int n = 151; n <= Lote; ++n) {
        colecao().ProximoRra(m_beneficiario);
        // An assertion, so that a walk gone astray stops at the first wrong base instead of
        // failing on up to a hundred in a row.
        ASSERT_EQ(m_beneficiario.GetBase(), QString::number(500'000'000 + n));
    }
    colecao().ProximoRra(m_beneficiario);
    EXPECT_EQ(m_beneficiario.GetBase(), Empresa.base);

    // Turning back and then forward again must neither skip nor repeat a record: the company,
    // 500000250, then the company once more.
    colecao().AnteriorRra(m_beneficiario);
    EXPECT_EQ(m_beneficiario.GetBase(), QString::number(500'000'000 + Lote));
    colecao().ProximoRra(m_beneficiario);
    EXPECT_EQ(m_beneficiario.GetBase(), Empresa.base);
    EXPECT_TRUE(mensagens().isEmpty());
}
} // namespace
