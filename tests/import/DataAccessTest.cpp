/*
 * Checks the lookups that an import makes in a declaration database before it stores anything. The
 * usual path is the same in each lookup test: CriaDeclaracao makes a database file for Chave,
 * extra rows go straight into that file, estado() is told the key and that the declaration exists,
 * and TBaseImportacao::Abre hands out the TDataAccess that is questioned until Fecha. Answers are
 * compared with the ids of the rows put in, with 0 standing for not found. The last test takes the
 * other path, where no declaration exists and the template database is read and must stay
 * unchanged.
 */
#include "import/DataAccess.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "import/DeclaracaoTeste.h"
#include "layouts/AnaliseTeste.h"
#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Names the fixture's file and is also the key given to estado().ChaveBase; both must agree for
// Abre to reach the rows inserted here. The file is ZELM2016112223330001812015.FDB.
const QString Chave = QStringLiteral("112223330001812015");

// A file's payee abroad as the lookup is given it.
TLinhaRemessa Remessa(const QString &tipo, const QString &nif, int pais, const QString &ni = QString(),
                      const QString &nome = QString())
{
    // The country goes in as text, so 105 becomes "105"; the number and name stay empty unless a
    // test looks for a payee without a NIF.
    TLinhaRemessa remessa;
    remessa.tipoBeneficiario = tipo;
    remessa.nif = nif;
    remessa.cdPais = QString::number(pais);
    remessa.ni = ni;
    remessa.nome = nome;
    return remessa;
}

// Reaches the access object's transaction, to try a write through it.
class DataAccessTeste : public TDataAccess
{
public:
    using TDataAccess::TDataAccess;
    // m_transacaoDeclaracao is reached through a derived class, and the inherited constructors let
    // the test build this object just as it would a TDataAccess.
    Transacao &TransacaoDados() { return *m_transacaoDeclaracao; }
};

// Ties the shared helpers to Chave, so a test cannot create one file and open another.
class BaseImportacao : public TesteAnaliseComBanco
{
protected:
    QString arquivoDeclaracao() const { return ArquivoDeclaracao(Chave); }
    IdsDeclaracao criaDeclaracao() const { return CriaDeclaracao(Chave); }
};
} // namespace

TEST_F(BaseImportacao, ConsultasNaDeclaracaoExistente)
{
    const IdsDeclaracao ids = criaDeclaracao();
    // Both values are set before Abre, which works out from them which file to open; NomeBase,
    // checked below, is the bare file name without its folder.
    estado().ChaveBase = Chave;
    estado().DeclaracaoExiste = true;
    TBaseImportacao base;
    TDataAccess &dados = base.Abre();
    EXPECT_EQ(estado().NomeBase, QStringLiteral("ZELM2016") + Chave + QStringLiteral(".FDB"));
    EXPECT_EQ(dados.BuscaOperadora(QStringLiteral("112223330001")), ids.operadora);
    EXPECT_EQ(dados.BuscaOperadora(QStringLiteral("999999999999")), 0);
    EXPECT_EQ(dados.BuscaTitular(ids.operadora, QStringLiteral("111444777")), ids.titular);
    // The holder does exist, but under operator 7; asking with 8 must give 0, since the same
    // person may be a holder under more than one operator.
    EXPECT_EQ(dados.BuscaTitular(ids.operadora + 1, QStringLiteral("111444777")), 0);
    // A payee without a NIF never meets one with a NIF.
    EXPECT_EQ(
        dados.BuscaRemessa(Remessa(QStringLiteral("1"), QString(), 105, {}, QStringLiteral("JANE DOE"))), 0);
    EXPECT_EQ(dados.BuscaRemessa(Remessa(QStringLiteral("1"), QStringLiteral("AB12"), 105)),
              ids.remessaComNif);
    // Same NIF and country as the stored row, but that row is of kind 1, so the kind is part of
    // the match.
    EXPECT_EQ(dados.BuscaRemessa(Remessa(QStringLiteral("2"), QStringLiteral("AB12"), 105)), 0);
    // The caller gives the full 11 digits while the table holds the first nine, 222333444; the
    // lookup has to bridge the two. The number refused next belongs to 111444777, who is stored as
    // a holder and not in BENEFICIARIOS.
    EXPECT_TRUE(dados.ExisteBeneficiario(QStringLiteral("1"), QStringLiteral("22233344405")));
    EXPECT_FALSE(dados.ExisteBeneficiario(QStringLiteral("1"), QStringLiteral("11144477735")));
    EXPECT_TRUE(dados.ExisteRra());
    EXPECT_TRUE(dados.ExisteRraBeneficiario(QStringLiteral("33344455566")));
    // The number is a parameter: a quote in it finds nothing and breaks nothing.
    EXPECT_FALSE(dados.ExisteRraBeneficiario(QStringLiteral("1' or '1'='1")));
    TItemRraAnalise item;
    item.Tipo = QStringLiteral("1");
    item.Cpf = QStringLiteral("33344455566");
    EXPECT_TRUE(dados.JaExisteRra(item));
    // Only the kind changes and the CPF stays, so a match on the CPF alone would fail here.
    item.Tipo = QStringLiteral("2");
    EXPECT_FALSE(dados.JaExisteRra(item));
    base.Fecha();
}

// A payee abroad is found by its NIF as the delivery file writes it
// (trimmed, upper-cased), as the sheet and the walk compare NIFs: a NIF that
// differs only in case or blanks is the same payee.
TEST_F(BaseImportacao, RemessaPeloNifComoGravado)
{
    const IdsDeclaracao ids = criaDeclaracao();
    // Stored in lower case with blanks around it, to show that the stored side is normalised too
    // and not just the value asked for.
    ExecutaNoArquivo(
        arquivoDeclaracao(),
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                       "TREM_NOME) VALUES (' cd34 ', 105, '2', 'ACME')"));
    // The insert gives no TREM_ID, so the id is read back by the row's name.
    const int32_t acme =
        LinhasArquivo(arquivoDeclaracao(),
                      QStringLiteral("SELECT TREM_ID FROM TB_REMESSA WHERE TREM_NOME = 'ACME'"))
            .value(0)
            .value(0)
            .toInt();
    estado().ChaveBase = Chave;
    estado().DeclaracaoExiste = true;
    TBaseImportacao base;
    TDataAccess &dados = base.Abre();
    // Trimming touches the ends only: "  Ab12 " is found, while "AB 12" keeps its inner blank and
    // is not. A NIF of blanks counts as none and must not meet a row that has one.
    const struct
    {
        const char *tipo;
        const char *nif;
        int32_t esperado;
    } casos[] = {{"1", "ab12", ids.remessaComNif},
                 {"1", "  Ab12 ", ids.remessaComNif},
                 {"2", "CD34", acme},
                 {"2", "cd34", acme},
                 {"1", "CD34", 0},
                 {"2", "AB12", 0},
                 {"1", "AB 12", 0},
                 {"1", "   ", 0}};
    for (const auto &caso : casos)
        EXPECT_EQ(dados.BuscaRemessa(Remessa(QLatin1String(caso.tipo), QLatin1String(caso.nif), 105)),
                  caso.esperado)
            << caso.tipo << " '" << caso.nif << "'";
    // The right NIF and kind with country 106 instead of 105 find nothing.
    EXPECT_EQ(dados.BuscaRemessa(Remessa(QStringLiteral("2"), QStringLiteral("CD34"), 106)), 0);
    base.Fecha();
}

// A payee without a NIF (waived) is found by its kind, country, CPF/CNPJ
// and name as the delivery file writes them.
TEST_F(BaseImportacao, RemessaSemNifPeloNumeroENome)
{
    criaDeclaracao();
    // The doubled quote is SQL for a single one, so the stored name is José  d'Ávila, with two
    // blanks, an apostrophe and accents for the comparison to level out.
    ExecutaNoArquivo(
        arquivoDeclaracao(),
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_BENEF_DISPENSA_NIF, "
            "TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME) VALUES (105, '1', 'S', 'N', '111222333', "
            "'José  d''Ávila')"));
    ExecutaNoArquivo(
        arquivoDeclaracao(),
        QStringLiteral(
            "INSERT INTO TB_REMESSA (TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_IN_BENEF_DISPENSA_NIF, "
            "TREM_IN_PAIS_DISPENSA_NIF, TREM_NOME) VALUES (105, '2', 'N', 'S', 'Acme Inc')"));
    // The name is passed as a parameter, so its apostrophe needs no doubling here.
    const auto id = [this](const char *nome) {
        return LinhasArquivo(arquivoDeclaracao(),
                             QStringLiteral("SELECT TREM_ID FROM TB_REMESSA WHERE TREM_NOME = ?"),
                             {QString::fromUtf8(nome)})
            .value(0)
            .value(0)
            .toInt();
    };
    const int32_t jose = id("José  d'Ávila");
    const int32_t acme = id("Acme Inc");
    // 0 is also the lookup's answer for not found, so a row that failed to be inserted would make
    // the cases below pass for the wrong reason.
    ASSERT_NE(jose, 0);
    ASSERT_NE(acme, 0);
    estado().ChaveBase = Chave;
    estado().DeclaracaoExiste = true;
    TBaseImportacao base;
    TDataAccess &dados = base.Abre();
    // The stored name matches JOSE D AVILA: accents go, the apostrophe turns into a blank and runs
    // of blanks become one. JOSE DAVILA fails because the apostrophe is not simply dropped. A
    // missing number is no wildcard, and a NIF that finds nothing, X1, does not fall back to the
    // name.
    const struct
    {
        const char *tipo;
        const char *nif;
        int pais;
        const char *ni;
        const char *nome;
        int32_t esperado;
    } casos[] = {{"1", "", 105, "111222333", "JOSE D AVILA", jose},
                 {"1", " ", 105, "111222333", "jose d avila", jose},
                 {"2", "", 105, "", "ACME INC", acme},
                 {"1", "", 105, "111222334", "JOSE D AVILA", 0},
                 {"1", "", 105, "", "JOSE D AVILA", 0},
                 {"1", "", 105, "111222333", "JOSE DAVILA", 0},
                 {"1", "", 106, "111222333", "JOSE D AVILA", 0},
                 {"2", "", 105, "111222333", "JOSE D AVILA", 0},
                 {"2", "X1", 105, "", "ACME INC", 0}};
    for (const auto &caso : casos)
        EXPECT_EQ(dados.BuscaRemessa(Remessa(QLatin1String(caso.tipo), QLatin1String(caso.nif), caso.pais,
                                             QLatin1String(caso.ni), QLatin1String(caso.nome))),
                  caso.esperado)
            << caso.tipo << ' ' << caso.pais << ' ' << caso.ni << ' ' << caso.nome;
    base.Fecha();
}

// With no declaration stored, the lookups run against the template; a write tried through the same
// transaction must fail with ErroBanco.
TEST_F(BaseImportacao, DeclaracaoNovaLeOModeloSemEscrever)
{
    TColecao::AbreBancoModelo();
    DataAccessTeste dados;
    EXPECT_FALSE(dados.ExisteRra());
    // Taken before the refused insert and compared at the end, so it covers both the attempted
    // write and the plain opening and closing.
    const ConteudoBanco antes = LeConteudoBanco(PastaPrograma::modelo());
    EXPECT_THROW(
        Comando(dados.TransacaoDados(), QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ) "
                                                       "VALUES ('1', '123456789')"))
            .executa(),
        ErroBanco);
    // Rolls back the transaction of the refused insert before the template is opened again through
    // TBaseImportacao.
    dados.TransacaoDados().desfaz();
    TBaseImportacao base;
    base.Abre();
    base.Fecha();
    EXPECT_EQ(LeConteudoBanco(PastaPrograma::modelo()), antes);
    EXPECT_FALSE(QFile::exists(arquivoDeclaracao()));
}
