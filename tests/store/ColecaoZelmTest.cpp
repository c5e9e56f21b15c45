/*
 * Checks how declarations are created, found, saved, re-keyed and deleted when each one lives in
 * two places: a row in the shared catalogue ZELM.FDB and a database file of its own. A test drives
 * one lazily built collection object, then reads the files back with direct SQL on a separate
 * connection, so that what reached the disk is compared and not what the objects remember.
 * Refusals are checked twice, by the error code or exception and by the rows and files that must
 * remain unchanged. Tests that rename, remove or damage a file first drop the declaration's
 * collections, the collection object and the shared connections, in that order.
 */
#include "store/ColecaoZelm.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace {
const QString RaizCnpj = QStringLiteral("11222333");
// Twelve digits, the eight of the root plus the four of the establishment. The database columns
// hold this form, without the two check digits.
const QString BaseCnpj = RaizCnpj + QStringLiteral("0001");
const QString BaseCpf = QStringLiteral("123456789");
const QString BaseResponsavel = QStringLiteral("987654321");

// Appends the two check digits to a twelve-digit base, so 112223330001 becomes 11222333000181.
// Passing a number that already has its check digits would give one that is too long.
QString cnpj(const QString &base = BaseCnpj)
{
    return base + TNi::CalculaDigitosCnpj(base);
}

// Same idea for a person: the nine digits 123456789 become 12345678909, and the length of 11 is
// what later marks the number as a CPF.
QString cpf(const QString &base = BaseCpf)
{
    return base + TNi::CalculaDigitosCpf(base);
}

// A declaration ready to be created: declarant, year, nature, responsible.
void preenche(TZelm &declaracao, const QString &ni, const QString &nome)
{
    declaracao.GetContribuinte().SetNi(ni);
    declaracao.GetContribuinte().Nome().SetTexto(nome);
    declaracao.SetAnoCalendario(QStringLiteral("2015"));
    // The length alone picks the nature: 11 digits is a person and gets 9, while a 14-digit CNPJ
    // gets 0.
    declaracao.SetCodigoNaturezaTolerante(ni.size() == 11 ? 9 : 0);
    declaracao.GetNiEstabelecimento().SetNi(ni);
    declaracao.GetResponsavel().SetNi(cpf(BaseResponsavel));
    declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
    declaracao.GetResponsavel().Email().SetTexto(QStringLiteral("maria@exemplo.com.br"));
}

// Owns the collection under test and the installed collection factory for the length of one test.
// Each test starts with no collection object, and the first call to colecao() builds it.
class ColecaoZelmTest : public TesteComBanco
{
protected:
    ColecaoZelmTest() { InstalaColecoesZelm(); }
    ~ColecaoZelmTest() override
    {
        // The collection must go before the factory is emptied. Left to the member's own
        // destruction, it would outlive this body and be torn down with no factory installed.
        m_colecao.reset();
        InstalaFabricaColecoes({});
    }

    QString caminho(const QString &arquivo) const { return QDir(m_programa.dados()).filePath(arquivo); }

    // The rows a query returns on a file, read through a connection of the
    // test's own.
    QList<QVariantList> linhas(const QString &arquivo, const QString &sql,
                               const QVariantList &parametros = {})
    {
        return LinhasArquivo(caminho(arquivo), sql, parametros);
    }

    void executa(const QString &arquivo, const QString &sql, const QVariantList &parametros = {})
    {
        ExecutaNoArquivo(caminho(arquivo), sql, parametros);
    }

    // COUNT(*) gives one row even for an empty table, so the [0][0] access has a value to read
    // when nothing is catalogued.
    int contaCatalogo()
    {
        return linhas(QStringLiteral("ZELM.FDB"), QStringLiteral("SELECT COUNT(*) FROM ZELMS"))[0][0].toInt();
    }

    // Built on first use and kept until m_colecao is reset. A test that resets it gets a fresh
    // object from the next call, with nothing carried over from the old one.
    TColecaoZelm &colecao()
    {
        if (!m_colecao)
            m_colecao = std::make_unique<TColecaoZelm>();
        return *m_colecao;
    }

    // Creates a declaration and leaves it in `declaracao`.
    void cria(TZelm &declaracao, const QString &ni, const QString &nome)
    {
        preenche(declaracao, ni, nome);
        // Creation also fills in the key and the file name on the object, which the tests then use
        // to find the row and the file.
        colecao().IncluiDeclaracao(declaracao);
    }

    std::unique_ptr<TColecaoZelm> m_colecao;
};

TEST_F(ColecaoZelmTest, NovaDeclaracaoCriaLinhaDoCatalogoEArquivoProprio)
{
    // One kind of declarant with the values its rows should hold: ni is the full number, base is
    // the same number without check digits, and tipo is the text stored in IN_PF_PJ.
    struct Caso
    {
        QString ni;
        QString tipo;
        QString base;
        int natureza;
    };
    const QList<Caso> casos{{cnpj(), QStringLiteral("2"), BaseCnpj, 0},
                            {cpf(), QStringLiteral("1"), BaseCpf, 9}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString());
        TZelm declaracao;
        cria(declaracao, caso.ni, QStringLiteral("DECLARANTE"));
        // The name carries the full number, check digits included, followed by the calendar year:
        // for the person it is ZELM2016123456789092015.FDB. The columns checked below hold the
        // shorter base instead.
        const QString arquivo = QStringLiteral("ZELM2016") + caso.ni + QStringLiteral("2015.FDB");
        EXPECT_EQ(arquivo, declaracao.GetArquivo());
        EXPECT_FALSE(declaracao.GetChave().isEmpty());
        ASSERT_TRUE(QFile::exists(caminho(arquivo)));

        const auto catalogo =
            linhas(QStringLiteral("ZELM.FDB"),
                   QStringLiteral("SELECT ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                                  "IN_NATUREZADECLAR, ARQUIVO, RESP_PF FROM ZELMS WHERE NR_PF_PJ = ?"),
                   {caso.base});
        // Stops the test here when the row is not there, since the lines below index the first row
        // directly.
        ASSERT_EQ(1, catalogo.size());
        EXPECT_EQ(declaracao.GetChave().toInt(), catalogo[0][0].toInt());
        EXPECT_EQ(caso.tipo, catalogo[0][1].toString());
        EXPECT_EQ(QStringLiteral("2015"), catalogo[0][3].toString());
        EXPECT_EQ(caso.natureza, catalogo[0][5].toInt());
        EXPECT_EQ(arquivo, catalogo[0][6].toString());
        // The responsible person is stored by the nine-digit base as well, and the name sits in a
        // separate RESPONSAVEIS table under that same base.
        EXPECT_EQ(BaseResponsavel, catalogo[0][7].toString());
        EXPECT_EQ(QStringLiteral("MARIA RESPONSAVEL"),
                  linhas(QStringLiteral("ZELM.FDB"),
                         QStringLiteral("SELECT NM_RESP FROM RESPONSAVEIS WHERE NR_PF = ?"),
                         {BaseResponsavel})[0][0]
                      .toString());

        const auto propria =
            linhas(arquivo, QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM ZELMS"));
        ASSERT_EQ(1, propria.size());
        EXPECT_EQ(caso.base, propria[0][1].toString());
        // A new file already holds the declarant as source 1, together with a summary row for that
        // source whose total is zero and whose OK column is 1.
        const auto fonte = linhas(arquivo, QStringLiteral("SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 1"));
        ASSERT_EQ(1, fonte.size());
        EXPECT_EQ(caso.base, fonte[0][0].toString());
        const auto resumo =
            linhas(arquivo, QStringLiteral("SELECT TOT_REND, OK FROM RESUMOS WHERE E_FONTE_DK = 1"));
        ASSERT_EQ(1, resumo.size());
        EXPECT_EQ(0.0, resumo[0][0].toDouble());
        EXPECT_EQ(1, resumo[0][1].toInt());
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ColecaoZelmTest, SegundaCriacaoDaMesmaDeclaracaoRecusadaSemGravarNada)
{
    struct Caso
    {
        QString ni;
        uint16_t mensagem;
    };
    // The error code depends on the kind of declarant: 46 for a company, 47 for a person.
    for (const Caso &caso : {Caso{cnpj(), 46}, Caso{cpf(), 47}}) {
        TZelm primeira;
        cria(primeira, caso.ni, QStringLiteral("PRIMEIRA"));
        // Counted anew in each round, because the company from the first round is still catalogued
        // when the person is tried: the values are 1 and then 2.
        const int antes = contaCatalogo();

        TZelm segunda;
        preenche(segunda, caso.ni, QStringLiteral("SEGUNDA"));
        try {
            colecao().IncluiDeclaracao(segunda);
            // Reached when no error was thrown. It records a failure without leaving the test, so
            // the checks on the stored data still run.
            ADD_FAILURE() << "sem erro";
        } catch (const EColecaoError &erro) {
            EXPECT_EQ(caso.mensagem, erro.Codigo());
            // The arguments join the formatted number and the year with a semicolon, giving the
            // message its two values in one string.
            EXPECT_EQ(segunda.GetContribuinte().GetNiFormatado() + QStringLiteral(";2015"),
                      erro.Argumentos());
        }
        EXPECT_EQ(antes, contaCatalogo());
        // Both objects compute the same file name, so a creation that wrote its file before
        // checking for the duplicate would show SEGUNDA here.
        EXPECT_EQ(
            QStringLiteral("PRIMEIRA"),
            linhas(primeira.GetArquivo(), QStringLiteral("SELECT NM_NM_EMPR FROM ZELMS"))[0][0].toString());
    }
}

TEST_F(ColecaoZelmTest, LocalizaCarregaSalvaEExclui)
{
    {
        // The inner block ends the life of the object that wrote the data, so the values read
        // further down have to come from storage.
        TZelm declaracao;
        cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
        declaracao.SetRemessa(true);
        declaracao.SetPlanoSaude(true);
        declaracao.GetResponsavel().Fone().Ddd().SetTexto(QStringLiteral("61"));
        declaracao.GetResponsavel().Fone().Numero().SetTexto(QStringLiteral("33334444"));
        colecao().SalvaDeclaracao(declaracao);
    }
    EXPECT_EQ(1, colecao().Quantidade());

    // Found by identity; another year only lends the name.
    TZelm outroAno;
    outroAno.GetContribuinte().SetNi(cnpj());
    outroAno.SetAnoCalendario(QStringLiteral("2014"));
    // The result is false because the identity includes the year, yet the declarant's name is
    // still filled in from the 2015 row.
    EXPECT_FALSE(colecao().LocalizaDeclaracao(outroAno));
    EXPECT_EQ(QStringLiteral("EMPRESA LTDA"), outroAno.GetContribuinte().Nome().GetTexto());

    TZelm lida;
    lida.GetContribuinte().SetNi(cnpj());
    lida.SetAnoCalendario(QStringLiteral("2015"));
    // Number and year are enough to open it. Opening fills the object from storage and makes this
    // file the current declaration database, as the checks on DeclaracaoPropria and
    // ObtemBancoDeclaracao show.
    ASSERT_TRUE(colecao().AbreDeclaracao(lida));
    EXPECT_EQ(QStringLiteral("EMPRESA LTDA"), lida.GetContribuinte().Nome().GetTexto());
    EXPECT_EQ(0, lida.GetCodigoNatureza());
    EXPECT_TRUE(lida.GetRemessa());
    EXPECT_TRUE(lida.GetPlanoSaude());
    EXPECT_FALSE(lida.GetAdministradoraFundos());
    EXPECT_EQ(cnpj(), lida.GetNiEstabelecimento().GetNi());
    EXPECT_EQ(cpf(BaseResponsavel), lida.GetResponsavel().GetNi());
    EXPECT_EQ(QStringLiteral("33334444"), lida.GetResponsavel().Fone().Numero().GetTexto());
    EXPECT_EQ(QStringLiteral("maria@exemplo.com.br"), lida.GetResponsavel().Email().GetTexto());
    EXPECT_EQ(QStringLiteral("EMPRESA LTDA"),
              colecao().DeclaracaoPropria().GetContribuinte().Nome().GetTexto());
    // Both paths are put in upper case so that a difference in letter case alone does not count as
    // another file.
    EXPECT_EQ(caminho(lida.GetArquivo()).toUpper(), TColecao::ObtemBancoDeclaracao()->arquivo().toUpper());

    // Saved under the same key, in both databases.
    lida.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA NOVA LTDA"));
    colecao().SalvaDeclaracao(lida);
    // Still one row: saving an object that has its key updates that row and does not add a second.
    EXPECT_EQ(1, contaCatalogo());
    EXPECT_EQ(QStringLiteral("EMPRESA NOVA LTDA"),
              linhas(lida.GetArquivo(), QStringLiteral("SELECT NM_NM_EMPR FROM ZELMS"))[0][0].toString());
    TZelm porChave;
    // The key is the one value set, so number, year and file name must all come from the catalogue
    // row.
    porChave.SetChave(lida.GetChave());
    ASSERT_TRUE(colecao().AbreDeclaracao(porChave));
    EXPECT_EQ(QStringLiteral("EMPRESA NOVA LTDA"), porChave.GetContribuinte().Nome().GetTexto());

    // A new CNPJ: the row is re-keyed and the move of the file is left to
    // the caller.
    const QString anterior = lida.GetArquivo();
    const QString novoCnpj = cnpj(QStringLiteral("445556660001"));
    lida.GetContribuinte().SetNi(novoCnpj);
    colecao().GravaDeclaracao(lida);
    EXPECT_TRUE(lida.GetRenomearArquivo());
    EXPECT_EQ(anterior, lida.GetArquivoAnterior());
    EXPECT_EQ(TColecaoZelm::NomeArquivo(lida), lida.GetArquivo());
    const auto movida =
        linhas(QStringLiteral("ZELM.FDB"), QStringLiteral("SELECT NR_PF_PJ, ARQUIVO FROM ZELMS"));
    // The row was changed in place: there is one, and it already names the new file although the
    // disk still has the old one.
    ASSERT_EQ(1, movida.size());
    EXPECT_EQ(QStringLiteral("445556660001"), movida[0][0].toString());
    EXPECT_EQ(lida.GetArquivo(), movida[0][1].toString());

    // No file exists yet under the new name, and the deletion must accept that. The row goes,
    // while the file under the former name stays, because deletion works from the current name and
    // does not follow GetArquivoAnterior.
    colecao().ExcluiDeclaracao(lida);
    EXPECT_EQ(0, contaCatalogo());
    EXPECT_FALSE(QFile::exists(caminho(lida.GetArquivo())));
    EXPECT_TRUE(QFile::exists(caminho(anterior)));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ColecaoZelmTest, ArquivoForaDaPastaDeDadosRecusadoSemExcluirNada)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    const QString proprio = caminho(declaracao.GetArquivo());
    const QString fora = QDir(m_programa.caminho()).filePath(QStringLiteral("x.FDB"));
    // A real copy is placed outside the data folder, so that a deletion that followed the stored
    // name would have something to remove and the check below would notice.
    QFile::copy(proprio, fora);
    // Four forms that are not a plain file name: a path through the parent, an absolute path, a
    // path into a subfolder, and the parent folder itself.
    for (const QString &nome :
         {QStringLiteral("../x.FDB"), fora, QStringLiteral("sub/x.FDB"), QStringLiteral("..")}) {
        SCOPED_TRACE(nome.toStdString());
        executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET ARQUIVO = ?"), {nome});
        // The row was changed through another connection, so the collection has to be refreshed
        // before it can see the new name.
        colecao().Atualiza();
        TZelm lida;
        lida.SetChave(declaracao.GetChave());
        ASSERT_TRUE(colecao().AbreDeclaracao(lida));
        // Opening succeeds and hands the name back exactly as stored. It is the deletion that
        // refuses it, with code 121.
        EXPECT_EQ(nome, lida.GetArquivo());
        try {
            colecao().ExcluiDeclaracao(lida);
            ADD_FAILURE() << "sem erro";
        } catch (const EColecaoError &erro) {
            EXPECT_EQ(121, erro.Codigo());
        }
        // The refusal covers the whole operation: the row stays along with both files.
        EXPECT_EQ(1, contaCatalogo());
        EXPECT_TRUE(QFile::exists(fora));
        EXPECT_TRUE(QFile::exists(proprio));
    }
}

TEST_F(ColecaoZelmTest, ArquivoAbertoNaoEExcluido)
{
    TZelm declaracao;
    cria(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
    const QString arquivo = caminho(declaracao.GetArquivo());
    {
        // Holds the file open for the length of this block. It is destroyed at the closing brace,
        // and the same deletion then goes through.
        Conexao aberta;
        aberta.conecta(arquivo, credenciaisTeste());
        try {
            colecao().ExcluiDeclaracao(declaracao);
            ADD_FAILURE() << "sem erro";
        } catch (const EColecaoError &erro) {
            EXPECT_EQ(98, erro.Codigo());
            EXPECT_EQ(declaracao.GetContribuinte().GetNiFormatado(), erro.Argumentos());
        }
        EXPECT_TRUE(QFile::exists(arquivo));
        // Saving pending changes after the refusal shows that no half-done removal of the row was
        // waiting to be written.
        colecao().SalvaAlteracoes();
        EXPECT_EQ(1, contaCatalogo());
    }
    // Once nobody holds it, the declaration goes with its file.
    colecao().ExcluiDeclaracao(declaracao);
    EXPECT_EQ(0, contaCatalogo());
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ColecaoZelmTest, SincronizaIndicadoresSoLiga)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    // A fund source makes the declarant an administrator of funds.
    executa(declaracao.GetArquivo(),
            QStringLiteral(
                "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, TIPO_PROCESSO) "
                "VALUES (2, 0, '2', ?, 'FUNDO', 0)"),
            {QStringLiteral("998887770001")});
    // Set in memory and never saved, which lets the test tell apart what synchronising keeps in
    // the object from what it writes.
    declaracao.SetRemessa(true);
    colecao().SincronizaIndicadores(declaracao);
    // The stored data gives no ground for this flag, yet it stays on: synchronising turns
    // indicators on where the data calls for it and does not clear those already set.
    EXPECT_TRUE(declaracao.GetRemessa());
    EXPECT_TRUE(declaracao.GetAdministradoraFundos());
    EXPECT_FALSE(declaracao.GetDepositariaJudicial());
    const auto flags = linhas(QStringLiteral("ZELM.FDB"),
                              QStringLiteral("SELECT IN_ADM_FC, IN_ADVOGADO, IN_REMESSA FROM ZELMS"));
    EXPECT_EQ(1, flags[0][0].toInt());
    EXPECT_EQ(0, flags[0][1].toInt());
    // The catalogue still says N, because the call recorded the indicator it derived and not the
    // other flags held by the object.
    EXPECT_EQ(QStringLiteral("N"), flags[0][2].toString());
}

TEST_F(ColecaoZelmTest, OutroEstabelecimentoDaMesmaRaiz)
{
    TZelm matriz;
    preenche(matriz, cnpj(), QStringLiteral("EMPRESA LTDA"));
    matriz.SetRemessa(true);
    colecao().IncluiDeclaracao(matriz);

    // Same eight-digit root 11222333 with establishment 0002, so the two numbers differ in the
    // last four digits of the base and in the check digits.
    const QString baseFilial = RaizCnpj + QStringLiteral("0002");
    TZelm filial;
    filial.GetContribuinte().SetNi(cnpj(baseFilial));
    filial.SetAnoCalendario(QStringLiteral("2015"));
    // The branch has no row of its own. Its name, nature and flags are taken from the row of the
    // other establishment with the same root and year.
    EXPECT_TRUE(colecao().CarregaCabecalhoCatalogo(filial));
    EXPECT_EQ(QStringLiteral("EMPRESA LTDA"), filial.GetContribuinte().Nome().GetTexto());
    EXPECT_EQ(0, filial.GetCodigoNatureza());
    EXPECT_TRUE(filial.GetRemessa());
    // Returns the base of the row that was found, twelve digits without check digits, and not the
    // branch's own number.
    EXPECT_EQ(BaseCnpj, colecao().NiDoCatalogo(filial));
    EXPECT_TRUE(colecao().ExisteOutroEstabelecimento(filial));
    EXPECT_TRUE(colecao().CnpjJaDeclarado(filial));
    EXPECT_TRUE(colecao().RaizCnpjOcupada(baseFilial, QStringLiteral("2015")));
    // A base does not count as occupying its own root: 0001 is the one catalogued, so asking for
    // it gives false while asking for 0002 gives true. The year must match too, as the 2014 query
    // shows.
    EXPECT_FALSE(colecao().RaizCnpjOcupada(BaseCnpj, QStringLiteral("2015")));
    EXPECT_FALSE(colecao().RaizCnpjOcupada(baseFilial, QStringLiteral("2014")));

    // The declaration itself, or a person, has no other establishment.
    EXPECT_FALSE(colecao().CarregaCabecalhoCatalogo(matriz));
    EXPECT_FALSE(colecao().ExisteOutroEstabelecimento(matriz));
    TZelm pessoa;
    preenche(pessoa, cpf(), QStringLiteral("FULANO DE TAL"));
    EXPECT_FALSE(colecao().CarregaCabecalhoCatalogo(pessoa));
    EXPECT_FALSE(colecao().CnpjJaDeclarado(pessoa));
}

TEST_F(ColecaoZelmTest, ArquivoQueSobrouEmDiscoESubstituidoNaCriacao)
{
    TZelm declaracao;
    preenche(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
    const QString arquivo = caminho(TColecaoZelm::NomeArquivo(declaracao));
    {
        // The inner block closes this file before the creation starts, so the leftover bytes are
        // on disk and no handle is held on them.
        QFile sobra(arquivo);
        ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
        sobra.write("restos");
    }
    colecao().IncluiDeclaracao(declaracao);
    // A count of one can be read only if the leftover text was replaced by a proper database
    // holding just the new declaration.
    EXPECT_EQ(1, linhas(declaracao.GetArquivo(), QStringLiteral("SELECT COUNT(*) FROM ZELMS"))[0][0].toInt());
}

TEST_F(ColecaoZelmTest, AbrirCarregaOsTotaisGravados)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    declaracao.GetResumo().TotRendimentos.SetValor(Dinheiro::deReais(1234.56));
    declaracao.GetResumo().QtdBeneficiarios.SetValor(Dinheiro::deInteiro(3));
    // Writes the totals to the declaration's own file. The object opened below is a different one,
    // so it cannot get them from memory.
    Resumos(declaracao).SalvaResumo(declaracao.GetResumo());

    TZelm lida;
    lida.SetChave(declaracao.GetChave());
    ASSERT_TRUE(colecao().AbreDeclaracao(lida));
    EXPECT_EQ(Dinheiro::deReais(1234.56), lida.GetResumo().TotRendimentos.GetValor());
    EXPECT_EQ(Dinheiro::deInteiro(3), lida.GetResumo().QtdBeneficiarios.GetValor());
    // No other source was added, so the overall total equals the summary of the declarant's own
    // source.
    EXPECT_EQ(Dinheiro::deReais(1234.56), lida.GetResumoTotal().TotRendimentos.GetValor());
}

TEST_F(ColecaoZelmTest, RegistroDeArquivoExistenteSoNoCatalogo)
{
    TZelm declaracao;
    cria(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
    const QString arquivo = declaracao.GetArquivo();
    // Removes the row and leaves the file, which is the state of a declaration that exists on disk
    // but is unknown to the catalogue.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));
    colecao().Atualiza();

    // Without a key the object counts as not yet catalogued, so GravaCatalogo adds a row and puts
    // the new key back in the object.
    declaracao.SetChave(QString());
    colecao().GravaCatalogo(declaracao);
    const auto linha = linhas(QStringLiteral("ZELM.FDB"),
                              QStringLiteral("SELECT ZELM_DK, ARQUIVO, IN_NATUREZADECLAR FROM ZELMS"));
    ASSERT_EQ(1, linha.size());
    EXPECT_EQ(declaracao.GetChave().toInt(), linha[0][0].toInt());
    EXPECT_EQ(arquivo, linha[0][1].toString());
    EXPECT_EQ(9, linha[0][2].toInt());
}

TEST_F(ColecaoZelmTest, SituacaoDaEntregaEDataDeEncerramento)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    // The two values go to different places: the status to the catalogue row, the closing date to
    // the declaration's own file.
    colecao().AtualizaStatus(declaracao, 2);
    colecao().GravaDataEncerramento(declaracao, QDate(2015, 6, 30));
    EXPECT_EQ(
        2, linhas(QStringLiteral("ZELM.FDB"), QStringLiteral("SELECT IN_STATUS FROM ZELMS"))[0][0].toInt());
    EXPECT_EQ(
        QDate(2015, 6, 30),
        linhas(declaracao.GetArquivo(), QStringLiteral("SELECT DATA_EVENTO FROM ZELMS"))[0][0].toDate());
}
TEST_F(ColecaoZelmTest, ColecoesDaDeclaracaoVemDoArmazenamento)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    TColecaoZelmItem &itens = Itens(declaracao);
    // Addresses are compared, not contents: the free function and the declaration's own accessor
    // must give the same object, or changes made through one would be missed by the other.
    EXPECT_EQ(&itens, &declaracao.GetItens());
    EXPECT_EQ(0, itens.Quantidade());
    EXPECT_EQ(&Beneficiarios(declaracao), &declaracao.GetBeneficiarios());
    EXPECT_TRUE(Beneficiarios(declaracao).Vazia());
    EXPECT_EQ(&TColecoesZelm::De(declaracao).Resumos(), &declaracao.GetResumos());
    // Dropped collections come back on the next use.
    declaracao.LiberaColecoes();
    // The collection is asked for again, because the reference taken above belongs to the set that
    // was just dropped.
    EXPECT_EQ(0, Itens(declaracao).Quantidade());
}
} // namespace

// A file whose name differs from the computed one only in letter case is
// opened under its own name, totals included, and no copy is made beside it.
TEST_F(ColecaoZelmTest, ArquivoComOutraCaixaAbertoPeloNomeDoCatalogo)
{
    TZelm declaracao;
    cria(declaracao, cnpj(), QStringLiteral("EMPRESA LTDA"));
    declaracao.GetResumo().TotRendimentos.SetValor(Dinheiro::deReais(1234.56));
    Resumos(declaracao).SalvaResumo(declaracao.GetResumo());
    const QString minusculo = declaracao.GetArquivo().toLower();
    // The file must have no open connection before it is renamed, so the collections, the
    // collection object and the shared connections are released first.
    declaracao.LiberaColecoes();
    m_colecao.reset();
    TColecao::LiberaConexoes();
    ASSERT_TRUE(QFile::rename(caminho(declaracao.GetArquivo()), caminho(minusculo)));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET ARQUIVO = ?"), {minusculo});

    TZelm lida;
    lida.SetChave(declaracao.GetChave());
    ASSERT_TRUE(colecao().AbreDeclaracao(lida));
    EXPECT_EQ(Dinheiro::deReais(1234.56), lida.GetResumo().TotRendimentos.GetValor());
    // Saving the row must keep the stored lower-case name and not replace it with the computed
    // one, which the last check confirms.
    colecao().GravaCatalogo(lida);
    lida.LiberaColecoes();
    EXPECT_TRUE(QFile::exists(caminho(minusculo)));
    // This check needs a file system that tells letter case apart, where a second file under the
    // computed name would show up.
    EXPECT_FALSE(QFile::exists(caminho(declaracao.GetArquivo())));
    EXPECT_EQ(
        linhas(QStringLiteral("ZELM.FDB"), QStringLiteral("SELECT ARQUIVO FROM ZELMS"))[0][0].toString(),
        minusculo);
}

// A catalogued declaration whose file is gone is not replaced by an empty
// one unless the user says so.
TEST_F(ColecaoZelmTest, ArquivoAusentePerguntaENaoCriaSemConcordancia)
{
    TZelm declaracao;
    cria(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
    const QString arquivo = declaracao.GetArquivo();
    declaracao.LiberaColecoes();
    m_colecao.reset();
    TColecao::LiberaConexoes();
    ASSERT_TRUE(QFile::remove(caminho(arquivo)));

    TZelm lida;
    lida.SetChave(declaracao.GetChave());
    // The row is found, but the missing file ends the opening with an exception after one message
    // that names the file.
    EXPECT_THROW(colecao().AbreDeclaracao(lida), EArquivoDeclaracao);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().contains(arquivo)) << mensagens().first().toStdString();
    EXPECT_FALSE(QFile::exists(caminho(arquivo)));
    // The failure stays with this declaration: the program was not asked to close.
    EXPECT_EQ(encerramentos(), 0);
}

// Damaged files give the program's message naming the file, are left as
// they were, and the process goes on.
TEST_F(ColecaoZelmTest, ArquivoDanificadoRecusadoComMensagemSemTocarNele)
{
    struct Caso
    {
        const char *nome;
        qint64 tamanho; // -1: half of the file
        const char *causa;
    };
    for (const Caso &caso : {Caso{"metade", -1, "danificado"}, Caso{"vazio", 0, "vazio"}}) {
        SCOPED_TRACE(caso.nome);
        m_colecao.reset();
        TColecao::LiberaConexoes();
        // Both cases use the same CPF and year, so the row from the first would make the second
        // creation fail as a duplicate.
        executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));
        // The pattern also matches ZELM2016PD.FDB, which is skipped by name. ZELM.FDB does not
        // match it and stays, with its table now empty.
        for (const QString &sobra : QDir(m_programa.dados()).entryList({QStringLiteral("ZELM2016?*.FDB")}))
            if (sobra != QStringLiteral("ZELM2016PD.FDB"))
                QFile::remove(caminho(sobra));
        TZelm declaracao;
        cria(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
        const QString arquivo = declaracao.GetArquivo();
        declaracao.LiberaColecoes();
        m_colecao.reset();
        TColecao::LiberaConexoes();
        QFile danificado(caminho(arquivo));
        // A negative size stands for half the current length, so a file of 1000 bytes would be cut
        // to 500. The other case cuts it to 0.
        ASSERT_TRUE(danificado.resize(caso.tamanho < 0 ? danificado.size() / 2 : caso.tamanho));
        ASSERT_TRUE(danificado.open(QIODevice::ReadOnly));
        // Read after the damage, so the later comparison is with the shortened file and not with
        // the healthy one.
        const QByteArray antes = danificado.readAll();
        danificado.close();
        // Messages add up over both cases, so the check is for one more than before: 1 after the
        // first case and 2 after the second.
        const qsizetype vistas = mensagens().size();

        TZelm lida;
        lida.SetChave(declaracao.GetChave());
        EXPECT_THROW(colecao().AbreDeclaracao(lida), EArquivoDeclaracao);
        ASSERT_EQ(mensagens().size(), vistas + 1);
        const QString &texto = mensagens().last();
        EXPECT_TRUE(
            texto.startsWith(QStringLiteral("Não foi possível abrir a declaração do arquivo ") + arquivo))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(caso.causa))) << texto.toStdString();
        // The engine may rewrite its header page on attaching; the file keeps
        // its place and its size.
        EXPECT_EQ(QFileInfo(caminho(arquivo)).size(), antes.size());
        EXPECT_EQ(encerramentos(), 0);
    }
}

// A data folder that refuses the new file: the message, and neither a file
// nor a catalogue row is left behind.
TEST_F(ColecaoZelmTest, CriacaoRecusadaPelaPastaNaoDeixaNada)
{
    TZelm declaracao;
    preenche(declaracao, cpf(), QStringLiteral("FULANO DE TAL"));
    const QString arquivo = TColecaoZelm::NomeArquivo(declaracao);
    // A folder in the file's place cannot be replaced by the copy; running
    // as root, a read-only folder would not refuse it.
    ASSERT_TRUE(QDir(m_programa.dados()).mkpath(arquivo + QStringLiteral("/ocupado")));
    EXPECT_THROW(colecao().IncluiDeclaracao(declaracao), EArquivoDeclaracao);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(
        mensagens().first().startsWith(QStringLiteral("Não foi possível criar o arquivo da declaração")))
        << mensagens().first().toStdString();
    // The path does exist, as the folder made above, so the check asks whether it is a regular
    // file and not whether it exists.
    EXPECT_FALSE(QFileInfo(caminho(arquivo)).isFile());
    EXPECT_EQ(contaCatalogo(), 0);
    EXPECT_EQ(encerramentos(), 0);
}
