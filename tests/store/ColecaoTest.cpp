/*
 * Checks the base of the collections: opening the catalogue and declaration databases with their
 * version check, moving through rows with a cached count, transactions, and what happens when a
 * database call fails. ColecaoTeste is a small collection over CODRET that makes protected parts
 * reachable. Most tests prepare a file with altera(), let a collection open it, call
 * LiberaConexoes and then read the file again through a new connection. Process-wide state is
 * involved throughout: the shared connections, the flags of EstadoProcesso and the recorded
 * messages and terminations.
 */
#include "store/Colecao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {
const QString Incompativel =
    QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");
// File name alone; caminho() adds the data folder when a test touches the file itself.
const QString Declaracao = QStringLiteral("ZELM2016123456789092016.FDB");

// A collection of revenue codes over the declaration or the catalogue.
class ColecaoTeste : public TColecaoDe<QString>
{
public:
    // Binds the four statements to one transaction. It may be null for tests that just open the
    // catalogue and run none of them. The two queries must keep the same WHERE, or the count would
    // not match the rows that are navigated.
    explicit ColecaoTeste(Transacao *transacao = nullptr)
    {
        m_transacaoDeclaracao = transacao;
        m_consulta.defineTransacao(transacao);
        m_consultaContagem.defineTransacao(transacao);
        m_comando.defineTransacao(transacao);
        m_procedimento.defineTransacao(transacao);
        m_consulta.defineSql(QStringLiteral("SELECT COD_RETENCAO FROM CODRET WHERE ANO = ? AND ANEXO = '0' "
                                            "ORDER BY COD_RETENCAO"));
        m_consultaContagem.defineSql(
            QStringLiteral("SELECT COUNT(*) AS Total FROM CODRET WHERE ANO = ? AND ANEXO = '0'"));
    }

    // Sets the year in both queries and drops the cached count, as -1 makes the next Quantidade()
    // count again. Without the reset the count of the previous year would remain.
    void DefineAno(const QString &ano)
    {
        m_consulta.defineParametro(0, ano);
        m_consultaContagem.defineParametro(0, ano);
        m_quantidade = -1;
    }

    // Opens through AbreDataSet, so a failing query follows the failure policy, as the
    // AbrirConsulta case expects.
    void AbreConsulta(Consulta &consulta) override { AbreDataSet(consulta); }
    void CarregaObjeto(QString &objeto, Consulta &consulta) override
    {
        objeto = consulta.campo(QStringLiteral("COD_RETENCAO")).texto();
    }
    void CarregaObjetoCompleto(QString &objeto, Consulta &consulta) override
    {
        CarregaObjeto(objeto, consulta);
    }

    using TColecao::AbreBancoCatalogo;
    // Inside this class the name Comando means this method and hides the statement class of the
    // same name.
    Consulta &Comando() { return m_comando; }
    Procedimento &ProcedimentoPrincipal() { return m_procedimento; }
};

// The catalogue collection's failures fall on the catalogue.
class ColecaoCatalogoTeste : public ColecaoTeste
{
public:
    explicit ColecaoCatalogoTeste(Transacao *transacao) : ColecaoTeste(transacao) {}

protected:
    // Turns the flag raised by a failure from Abortado into BancoIndisponivel.
    bool ColecaoDoCatalogo() const override { return true; }
};

class ColecaoTest : public TesteComBanco
{
protected:
    QString caminho(const QString &arquivo) const { return QDir(m_programa.dados()).filePath(arquivo); }

    // Runs statements on a file while nothing else holds it.
    static void altera(const QString &arquivo, const QStringList &comandos)
    {
        // The connection lives for this call only. The statements share one transaction and are
        // committed together, so a later statement that throws leaves none of them applied.
        Conexao conexao;
        conexao.conecta(arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        for (const QString &sql : comandos)
            Comando(transacao, sql).executa();
        transacao.confirma();
    }

    // Values of the first row, or an empty list when there is none. It attaches anew and so sees
    // committed data; tests that check the work of a collection call LiberaConexoes beforehand.
    static QVariantList le(const QString &arquivo, const QString &sql)
    {
        Conexao conexao;
        conexao.conecta(arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        Comando consulta(transacao, sql);
        consulta.abre();
        QVariantList valores;
        if (consulta.proximo()) {
            for (int i = 0; i < consulta.quantidadeColunas(); ++i)
                valores << consulta.valor(i);
        }
        return valores;
    }

    // Year, version and generation, in this order: callers take the first two with mid(0, 2) and
    // the generation with value(2).
    static QVariantList versao(const QString &arquivo)
    {
        return le(arquivo, QStringLiteral("SELECT ANO, VERSAO, GERACAO FROM VERSAO"));
    }

    // The row that the correction of a version 110 file rewrites; comparing it shows whether the
    // correction ran.
    static QVariantList codigo3540(const QString &arquivo)
    {
        return le(arquivo, QStringLiteral("SELECT DEDUCAO, RENDIMENTOS_ISENTOS FROM CODRET "
                                          "WHERE ANO = '2016' AND ANEXO = '0' AND COD_RETENCAO = '3540'"));
    }

    // value(2) gives an invalid value for an empty list, so a file without a VERSAO row counts as
    // not marked.
    static bool marcado(const QString &arquivo)
    {
        return versao(arquivo).value(2) == QStringLiteral("marca");
    }

public:
    // Revenue codes of a year no real row has, for the navigation.
    static void codigosDeTeste(Conexao &conexao)
    {
        // Uses the caller's connection but a transaction of its own, committed at the end, so a
        // read committed transaction of a collection finds the four codes.
        Transacao transacao(conexao);
        Comando insercao(
            transacao,
            QStringLiteral("INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO) VALUES ('1999', ?, '0')"));
        for (const char *codigo : {"0001", "0002", "0003", "0004"}) {
            insercao.defineParametro(0, QString::fromLatin1(codigo));
            insercao.executa();
        }
        transacao.confirma();
    }

protected:
    static const QString DesfazCodigo3540;
    static const QString Marca;
};

// Puts code 3540 in the state before the correction, whether or not the row exists. The correction
// must turn T and 1 into 1;2;3;4 and 1;5;6.
const QString ColecaoTest::DesfazCodigo3540 =
    QStringLiteral("UPDATE OR INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO, DEDUCAO, RENDIMENTOS_ISENTOS) "
                   "VALUES ('2016', '3540', '0', 'T', '1') MATCHING (ANO, COD_RETENCAO, ANEXO)");
// A value that is not in the model, used to tell whether a file was changed, kept or overwritten.
const QString ColecaoTest::Marca = QStringLiteral("UPDATE VERSAO SET GERACAO = 'marca'");

TEST_F(ColecaoTest, CatalogoNaVersao100EhAceitoSemMudanca)
{
    const QVariantList antes = versao(PastaPrograma::catalogo());
    ColecaoTeste colecao;
    colecao.AbreBancoCatalogo();
    EXPECT_EQ(colecao.VersaoBanco(), 100);
    EXPECT_TRUE(TColecao::ObtemBancoCatalogo()->conectada());
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
    EXPECT_TRUE(mensagens().isEmpty());
    // Closes the shared connections, so the file is read after the collection's work on it is
    // over.
    TColecao::LiberaConexoes();
    EXPECT_EQ(versao(PastaPrograma::catalogo()), antes);
}

TEST_F(ColecaoTest, CatalogoNaVersao110EhCorrigidoEVai120)
{
    altera(PastaPrograma::catalogo(), {QStringLiteral("UPDATE VERSAO SET VERSAO = 110"), DesfazCodigo3540});
    {
        // The inner scope destroys the collection before LiberaConexoes takes away the connections
        // it uses.
        ColecaoTeste colecao;
        colecao.AbreBancoCatalogo();
        // The collection goes on reporting the version it found, 110, although the file is already
        // at 120.
        EXPECT_EQ(colecao.VersaoBanco(), 110);
    }
    TColecao::LiberaConexoes();
    EXPECT_EQ(versao(PastaPrograma::catalogo()).mid(0, 2), QVariantList({2016, 120}));
    EXPECT_EQ(codigo3540(PastaPrograma::catalogo()), QVariantList({"1;2;3;4", "1;5;6"}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ColecaoTest, CorrecaoQueFalhaNaoMudaAVersao)
{
    altera(PastaPrograma::catalogo(), {QStringLiteral("UPDATE VERSAO SET VERSAO = 110")});
    // Without this column the correction cannot write its values, which makes it fail.
    altera(PastaPrograma::catalogo(), {QStringLiteral("ALTER TABLE CODRET DROP RENDIMENTOS_ISENTOS")});
    {
        ColecaoTeste colecao;
        colecao.AbreBancoCatalogo();
    }
    TColecao::LiberaConexoes();
    // Still 110, so the next opening would try the correction again. The failure is silent and the
    // catalogue stays usable.
    EXPECT_EQ(versao(PastaPrograma::catalogo()).mid(0, 2), QVariantList({2016, 110}));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
}

TEST_F(ColecaoTest, CatalogoIncompativelAvisaUmaVezENaoEhReescrito)
{
    // One case has a version that is not accepted, the other an accepted version with the wrong
    // year. The second also undoes code 3540, to show that the correction is not applied to a file
    // of another year.
    const QStringList casos[] = {
        {QStringLiteral("UPDATE VERSAO SET VERSAO = 99")},
        {QStringLiteral("UPDATE VERSAO SET ANO = 2015, VERSAO = 110"), DesfazCodigo3540}};
    for (const QStringList &caso : casos) {
        // The order matters: connections are released before the files are replaced, and the flag
        // left by the previous case is cleared, as it would keep the next opening from doing its
        // work.
        TColecao::LiberaConexoes();
        EstadoProcesso::BancoIndisponivel = false;
        m_programa.copiaBancosDoBuild();
        altera(PastaPrograma::catalogo(), caso);
        const QVariantList antes = versao(PastaPrograma::catalogo());
        const QVariantList codigoAntes = codigo3540(PastaPrograma::catalogo());
        // Messages add up over the cases, so each case compares just those that came after this
        // point.
        const int mensagensAntes = static_cast<int>(mensagens().size());
        {
            ColecaoTeste primeira;
            primeira.AbreBancoCatalogo();
            // The second opening finds the catalogue already unavailable: it shows no further
            // message and has no version, hence -1.
            ColecaoTeste segunda;
            segunda.AbreBancoCatalogo();
            EXPECT_EQ(segunda.VersaoBanco(), -1);
        }
        EXPECT_TRUE(EstadoProcesso::BancoIndisponivel) << caso.first().toStdString();
        EXPECT_EQ(mensagens().mid(mensagensAntes), QStringList({Incompativel})) << caso.first().toStdString();
        EXPECT_EQ(encerramentos(), 0);
        TColecao::LiberaConexoes();
        EXPECT_EQ(versao(PastaPrograma::catalogo()), antes);
        EXPECT_EQ(codigo3540(PastaPrograma::catalogo()), codigoAntes);
    }
}

TEST_F(ColecaoTest, DeclaracaoNaVersao110VaiA100ERecebeGeracao)
{
    // The file has to exist beforehand, since a missing one would be created from the model and
    // skip the version check.
    QFile::copy(PastaPrograma::modelo(), caminho(Declaracao));
    altera(caminho(Declaracao),
           {QStringLiteral("UPDATE VERSAO SET VERSAO = 110, GERACAO = NULL"), DesfazCodigo3540});
    // Declared outside the scope of the collection, whose destructor still works with it.
    Transacao transacao(Transacao::Tipo::LeituraConfirmada);
    {
        ColecaoTeste colecao(&transacao);
        colecao.AbreBancoDeclaracao(Declaracao, false);
        EXPECT_EQ(colecao.VersaoBanco(), 110);
        // Opening the declaration is what ties the transaction to its connection.
        EXPECT_EQ(transacao.conexao(), TColecao::ObtemBancoDeclaracao());
    }
    TColecao::LiberaConexoes();
    // From the same 110 a declaration goes to 100, not to 120 like the catalogue, and it also
    // receives the missing generation.
    EXPECT_EQ(versao(caminho(Declaracao)), QVariantList({2016, 100, QStringLiteral("Versão 1.0")}));
    EXPECT_EQ(codigo3540(caminho(Declaracao)), QVariantList({"1;2;3;4", "1;5;6"}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ColecaoTest, DeclaracaoIncompativelAbortaENaoEhReescrita)
{
    QFile::copy(PastaPrograma::modelo(), caminho(Declaracao));
    // A version that would normally be corrected, but in a file of another year. The null
    // generation shows at the end that nothing was written.
    altera(caminho(Declaracao),
           {QStringLiteral("UPDATE VERSAO SET ANO = 2015, VERSAO = 110, GERACAO = NULL")});
    {
        ColecaoTeste colecao;
        colecao.AbreBancoDeclaracao(Declaracao, false);
        EXPECT_EQ(colecao.VersaoBanco(), -1);
    }
    // An incompatible declaration raises Abortado, whereas an incompatible catalogue raises
    // BancoIndisponivel.
    EXPECT_TRUE(EstadoProcesso::Abortado);
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
    EXPECT_EQ(mensagens(), QStringList({Incompativel}));
    TColecao::LiberaConexoes();
    EXPECT_EQ(versao(caminho(Declaracao)), QVariantList({2015, 110, QVariant()}));
}

TEST_F(ColecaoTest, DeclaracaoNovaVemDoModeloSemVerificacao)
{
    // Gives the model a version that would be corrected if it were checked. The new declaration
    // keeps 110, which shows that the check was skipped.
    altera(PastaPrograma::modelo(), {QStringLiteral("UPDATE VERSAO SET VERSAO = 110")});
    {
        ColecaoTeste colecao;
        colecao.AbreBancoDeclaracao(Declaracao, false);
        EXPECT_EQ(colecao.VersaoBanco(), -1);
    }
    TColecao::LiberaConexoes();
    ASSERT_TRUE(QFile::exists(caminho(Declaracao)));
    EXPECT_EQ(versao(caminho(Declaracao)).value(1), 110);
}

TEST_F(ColecaoTest, MesmoArquivoEmQualquerCaixaNaoMexeNaConexao)
{
    ColecaoTeste primeira;
    primeira.AbreBancoDeclaracao(Declaracao, false);
    Conexao *conexao = TColecao::ObtemBancoDeclaracao();
    Transacao transacao(*conexao);
    // Left uncommitted on purpose: the transaction would not remain active if the connection were
    // closed and opened again.
    Comando(transacao, Marca).executa();
    ColecaoTeste segunda;
    // Even with forcing requested, a name that differs in case alone is the file already open, so
    // neither the copy nor the reconnection takes place.
    segunda.AbreBancoDeclaracao(Declaracao.toLower(), true);
    EXPECT_EQ(TColecao::ObtemBancoDeclaracao(), conexao);
    EXPECT_TRUE(transacao.ativa()) << "the connection was not left";
    EXPECT_EQ(segunda.VersaoBanco(), -1) << "no version check";
}

TEST_F(ColecaoTest, ForcarSobrescreveComOModelo)
{
    QFile::copy(PastaPrograma::modelo(), caminho(Declaracao));
    // The mark stands for the user's data; it must be gone after the forced opening.
    altera(caminho(Declaracao), {Marca});
    {
        ColecaoTeste colecao;
        colecao.AbreBancoDeclaracao(Declaracao, true);
    }
    TColecao::LiberaConexoes();
    EXPECT_FALSE(marcado(caminho(Declaracao)));
    EXPECT_EQ(versao(caminho(Declaracao)), versao(PastaPrograma::modelo()));
}

TEST_F(ColecaoTest, ModeloViraABaseDaDeclaracaoSemDerrubarAAnterior)
{
    ColecaoTeste colecao;
    colecao.AbreBancoDeclaracao(Declaracao, false);
    // The old connection is kept by the collections' side, so the pointer is still valid after the
    // model takes its place.
    Conexao *anterior = TColecao::ObtemBancoDeclaracao();
    TColecao::AbreBancoModelo();
    EXPECT_EQ(TColecao::ObtemBancoDeclaracao()->arquivo(), PastaPrograma::modelo());
    EXPECT_TRUE(TColecao::ObtemBancoDeclaracao()->conectada());
    EXPECT_TRUE(anterior->conectada()) << "collections may still use it";
    // This connection belongs to the caller and is not the shared one, so it ends with the
    // pointer.
    const std::unique_ptr<Conexao> separada = TColecao::CriaConexaoModelo();
    EXPECT_TRUE(separada->conectada());
    EXPECT_NE(separada.get(), TColecao::ObtemBancoDeclaracao());
}

TEST_F(ColecaoTest, NavegaCarregandoComContagemEmCache)
{
    Transacao transacao(Transacao::Tipo::LeituraConfirmada);
    ColecaoTeste colecao(&transacao);
    colecao.AbreBancoDeclaracao(Declaracao, false);
    // Comes after the opening because it needs the shared connection.
    codigosDeTeste(*TColecao::ObtemBancoDeclaracao());
    colecao.DefineAno(QStringLiteral("1999"));
    // The first call counts the rows and keeps the result, which the end of the test relies on.
    const int32_t total = colecao.Quantidade();
    ASSERT_EQ(total, 4);
    QString codigo;
    colecao.CarregaPrimeiro(codigo);
    EXPECT_EQ(codigo, QStringLiteral("0001"));
    EXPECT_TRUE(colecao.EstaNoInicio());
    EXPECT_FALSE(colecao.EstaNoFim());
    const QString primeiro = codigo;
    colecao.CarregaProximo(codigo);
    EXPECT_GT(codigo, primeiro);
    EXPECT_FALSE(colecao.EstaNoInicio());
    colecao.CarregaUltimo(codigo);
    EXPECT_TRUE(colecao.EstaNoFim());
    const QString ultimo = codigo;
    // Moving on from the last row stays there and gives the same code.
    colecao.CarregaProximo(codigo);
    EXPECT_EQ(codigo, ultimo);
    EXPECT_TRUE(colecao.EstaNoFim());
    colecao.CarregaAnterior(codigo);
    EXPECT_LT(codigo, ultimo);
    EXPECT_FALSE(colecao.EstaNoFim());

    // Adds a fifth code from another transaction. The collection may see the row, but its count
    // remains 4 until RecalculaQuantidade.
    Transacao outra(*TColecao::ObtemBancoDeclaracao());
    Comando(outra,
            QStringLiteral("INSERT INTO CODRET (ANO, COD_RETENCAO, ANEXO) VALUES ('1999', '9999', '0')"))
        .executa();
    outra.confirma();
    EXPECT_EQ(colecao.Quantidade(), total) << "cached";
    colecao.RecalculaQuantidade();
    EXPECT_EQ(colecao.Quantidade(), total + 1);
}

TEST_F(ColecaoTest, ColecaoVaziaEstaNoInicioENoFim)
{
    Transacao transacao;
    ColecaoTeste colecao(&transacao);
    colecao.AbreBancoDeclaracao(Declaracao, false);
    colecao.DefineAno(QStringLiteral("1900"));
    // A text that no row has, to show that loading from an empty collection leaves the object
    // untouched.
    QString codigo = QStringLiteral("nada");
    colecao.CarregaPrimeiro(codigo);
    EXPECT_EQ(codigo, QStringLiteral("nada"));
    EXPECT_TRUE(colecao.Vazia());
    EXPECT_TRUE(colecao.EstaNoInicio());
    EXPECT_TRUE(colecao.EstaNoFim());
}

TEST_F(ColecaoTest, DestruirConfirmaRetendoOQueFicou)
{
    // Outlives the collection, so its state can be examined after the destructor has run.
    Transacao transacao;
    {
        ColecaoTeste colecao(&transacao);
        colecao.AbreBancoDeclaracao(Declaracao, false);
        colecao.IniciaTransacao();
        colecao.Comando().defineSql(Marca);
        EXPECT_TRUE(colecao.ExecutaConsulta(colecao.Comando()));
    }
    // Committing with retention keeps the transaction open. The rollback that follows can undo
    // only what came after that commit, so the mark survives.
    EXPECT_TRUE(transacao.ativa());
    transacao.desfaz();
    TColecao::LiberaConexoes();
    EXPECT_TRUE(marcado(caminho(Declaracao)));
}

TEST_F(ColecaoTest, ConexaoQueFalhaEncerraOProcesso)
{
    // With the file gone the connection cannot be made.
    QFile::remove(PastaPrograma::catalogo());
    ColecaoTeste colecao;
    // In the tests the end of the process is turned into this exception, so the code after the
    // call is not reached, just as when the process really ends.
    EXPECT_THROW(colecao.AbreBancoCatalogo(), EstadoProcesso::EncerramentoInterceptado);
    EXPECT_EQ(encerramentos(), 1);
    EXPECT_TRUE(EstadoProcesso::BancoIndisponivel);
    ASSERT_EQ(mensagens().size(), 1);
    // Only the beginning is compared, because the rest is the text returned by the database.
    EXPECT_TRUE(mensagens()[0].startsWith(
        QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") +
        PastaPrograma::catalogo() + QStringLiteral(". Mensagem retornada: ")))
        << mensagens()[0].toStdString();
}

// Each failure of the policy: its message, its flag, the end of the process.
struct CasoFalha
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char *nome;
    std::function<void(ColecaoTeste &)> falha;
    // The beginning alone, as the end depends on the database's own message.
    QString inicioMensagem;
    // The flag the failure must raise, or null when it raises none.
    bool *flag;
};

// Found by GoogleTest when it prints a parameter; without it the struct would be shown as raw
// bytes.
void PrintTo(const CasoFalha &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class PoliticaFalhaTest : public ColecaoTest, public ::testing::WithParamInterface<CasoFalha>
{
};

TEST_P(PoliticaFalhaTest, MostraSinalizaEEncerra)
{
    Transacao transacao;
    ColecaoTeste colecao(&transacao);
    colecao.AbreBancoDeclaracao(Declaracao, false);
    // Remains false only if the failing call does not return, which is the point of the policy.
    bool continuou = false;
    EXPECT_THROW(
        {
            GetParam().falha(colecao);
            continuou = true;
        },
        EstadoProcesso::EncerramentoInterceptado);
    EXPECT_FALSE(continuou);
    EXPECT_EQ(encerramentos(), 1);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith(GetParam().inicioMensagem)) << mensagens()[0].toStdString();
    // Checks both directions: Abortado must be set when the case names it and must stay clear for
    // the null flag of the Procedure case.
    EXPECT_EQ(EstadoProcesso::Abortado, GetParam().flag == &EstadoProcesso::Abortado);
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PoliticaFalhaTest,
    ::testing::Values(
        CasoFalha{
            "Commit",
            [](ColecaoTeste &colecao) {
                // Four rows with the same year, which a unique index on ANO cannot accept.
                ColecaoTest::codigosDeTeste(*TColecao::ObtemBancoDeclaracao());
                colecao.IniciaTransacao();
                // Firebird builds the index at commit, so executing the statement passes and the
                // duplicates are reported by SalvaAlteracoes.
                colecao.Comando().defineSql(QStringLiteral("CREATE UNIQUE INDEX IDX_TESTE ON CODRET (ANO)"));
                colecao.ExecutaConsulta(colecao.Comando());
                colecao.SalvaAlteracoes();
            },
            QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: attempt to store "
                           "duplicate value"),
            &EstadoProcesso::Abortado},
        CasoFalha{
            "Consulta",
            [](ColecaoTeste &colecao) {
                colecao.Comando().defineSql(QStringLiteral("DELETE FROM NAO_EXISTE"));
                colecao.ExecutaConsulta(colecao.Comando());
            },
            QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: Dynamic SQL Error"),
            &EstadoProcesso::Abortado},
        CasoFalha{"AbrirConsulta",
                  [](ColecaoTeste &colecao) {
                      // The value does not fit the ANO parameter, so the failure comes when
                      // Primeiro opens the query.
                      colecao.DefineAno(QStringLiteral("muito longo para o parâmetro"));
                      colecao.Primeiro();
                  },
                  QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: "),
                  &EstadoProcesso::Abortado},
        CasoFalha{"Procedure",
                  [](ColecaoTeste &colecao) {
                      Procedimento &procedimento = colecao.ProcedimentoPrincipal();
                      procedimento.defineNome(QStringLiteral("NAO_EXISTE"));
                      TColecao::ExecutaProcedure(procedimento);
                  },
                  QStringLiteral("Não foi possível executar a procedure NAO_EXISTE. Mensagem retornada: "),
                  nullptr}),
    [](const ::testing::TestParamInfo<CasoFalha> &caso) { return std::string(caso.param.nome); });

TEST_F(ColecaoTest, AbrirConsultaFalhaComATextoCompleto)
{
    Transacao transacao;
    // It is opened on a declaration, yet its failure counts as the catalogue's: the kind of
    // collection decides the flag, not the file.
    ColecaoCatalogoTeste colecao(&transacao);
    colecao.AbreBancoDeclaracao(Declaracao, false);
    colecao.DefineAno(QStringLiteral("muito longo"));
    EXPECT_THROW(colecao.Primeiro(), EstadoProcesso::EncerramentoInterceptado);
    ASSERT_EQ(mensagens().size(), 1);
    // The parameterized cases compare the start of the message; this one compares its closing
    // sentences.
    EXPECT_TRUE(
        mensagens()[0].endsWith(QStringLiteral(".\nO programa será fechado automaticamente. Por favor "
                                               "entrar em contato com o suporte Zelm.")));
    EXPECT_TRUE(EstadoProcesso::BancoIndisponivel) << "the catalogue collection's failure";
    EXPECT_FALSE(EstadoProcesso::Abortado);
}

TEST_F(ColecaoTest, IniciarTransacaoSemBancoEncerra)
{
    // No database is opened, so the transaction has no connection to start on.
    Transacao transacao;
    ColecaoTeste colecao(&transacao);
    EXPECT_THROW(colecao.IniciaTransacao(), EstadoProcesso::EncerramentoInterceptado);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith(
        QStringLiteral("Não foi possível iniciar a transação. Mensagem retornada: ")));
    EXPECT_TRUE(EstadoProcesso::Abortado);
}

TEST_F(ColecaoTest, TentaAbrirConsultaQuebradaResponde0EContinua)
{
    ColecaoTeste colecao;
    colecao.AbreBancoCatalogo();
    Transacao transacao(*TColecao::ObtemBancoCatalogo());
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    // The tolerant variant reports the failure and raises the flag like AbreDataSet, but it
    // returns false and lets the process go on.
    EXPECT_FALSE(TColecao::TentaAbrirDataSet(consulta));
    EXPECT_TRUE(EstadoProcesso::Abortado);
    EXPECT_EQ(encerramentos(), 0);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(
        mensagens()[0].startsWith(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ")));
    // The same query object works again with a valid statement, even though Abortado is still set.
    consulta.defineSql(QStringLiteral("SELECT COUNT(*) FROM ZELMS"));
    EXPECT_TRUE(TColecao::TentaAbrirDataSet(consulta));
}

TEST_F(ColecaoTest, CatalogoIndisponivelNaoExecutaNada)
{
    Transacao transacao;
    ColecaoTeste colecao(&transacao);
    colecao.AbreBancoDeclaracao(Declaracao, false);
    // Set after the declaration is open, so just the calls below meet it.
    EstadoProcesso::BancoIndisponivel = true;
    colecao.Comando().defineSql(Marca);
    // This statement would succeed if it were run, so the false comes from the flag.
    EXPECT_FALSE(colecao.ExecutaConsulta(colecao.Comando()));
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    // This one would fail if it were run; the absence of messages below shows that it never
    // reached the database.
    consulta.defineSql(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    EXPECT_FALSE(colecao.AbreDataSet(consulta));
    EXPECT_FALSE(TColecao::TentaAbrirDataSet(consulta));
    Procedimento procedimento(QStringLiteral("NAO_EXISTE"));
    EXPECT_FALSE(TColecao::ExecutaProcedure(procedimento));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(encerramentos(), 0);
}
} // namespace
