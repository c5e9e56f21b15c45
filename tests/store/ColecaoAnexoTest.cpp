/*
 * Tests the collection of a declaration's extra sources, funds and court processes: saving,
 * finding, moving through them, listing, deleting and searching. A source is built in memory
 * without a key, and saving it inserts or updates the row in FONTES and writes the key back into
 * the same object. Results are checked twice over, through the collection and by SQL on a separate
 * connection, which sees just what has been committed. The collection keeps one current list with
 * its count; the Prepara calls choose what it holds, and deleting a source sets it back to all
 * sources. Moving by key with NavegaFundo and NavegaProcesso follows another order than that list.
 */
#include "store/ColecaoAnexo.h"
#include "domain/declaracao/Resumo.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "store/ItensTeste.h"
#include "support/ConteudoBanco.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {
// Twelve digits without check digits. The first eight are the root shared by the branches of a
// company, 22333444 for Alfa and 33444555 for Beta, and the tests on equal roots depend on these
// prefixes.
const QString FundoAlfa = QStringLiteral("223334440001");
const QString FundoBeta = QStringLiteral("334445550001");
const QString ProcessoUm = QStringLiteral("00012345620158260100");
const QString ProcessoDois = QStringLiteral("00098765420155020001");
// A process number on Beta's CNPJ root.
const QString ProcessoRaizBeta = QStringLiteral("33444555000120150001");
const QString Ana = QStringLiteral("111222333");
const QString Bruno = QStringLiteral("222333444");
const QString Carla = QStringLiteral("333444555");
// A law firm on Alfa's CNPJ root.
const QString EscritorioRaizAlfa = QStringLiteral("223334440002");

// The values used in the objects. In FONTES the column TIPO_PROCESSO holds one more, 1 for Federal
// and 2 for Trabalho, and 0 for a fund.
constexpr uint8_t Federal = 0;
constexpr uint8_t Trabalho = 1;

// For the numbers of persons and companies. Process numbers are passed on as they stand.
QString comDigitos(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

class ColecaoAnexoTest : public TesteComItens
{
protected:
    TColecaoAnexo &anexos() { return TColecoesZelm::De(m_declaracao).Anexos(); }

    // Gives a fund that is not stored yet and has no key; the caller owns it and decides whether
    // to save it.
    std::unique_ptr<TAnexoFC> fundo(const QString &base, const QString &nome)
    {
        auto fonte = std::make_unique<TAnexoFC>(m_declaracao, TAnexoFC::TipoFundo);
        fonte->Declarante().SetNi(comDigitos(base));
        fonte->Declarante().Nome().SetTexto(nome);
        return fonte;
    }

    // Gives an unsaved process. Its number goes in unchanged, while the lawyer's gets its check
    // digits.
    std::unique_ptr<TAnexoFC> processo(const QString &numero, uint8_t justica, const QString &advogado,
                                       const QString &nome)
    {
        auto fonte = std::make_unique<TAnexoFC>(m_declaracao, TAnexoFC::TipoProcesso);
        fonte->Declarante().SetNi(numero);
        fonte->SetTipoProcesso(justica);
        fonte->Advogado().SetNi(comDigitos(advogado));
        fonte->Advogado().Nome().SetTexto(nome);
        return fonte;
    }

    // An item of a fund or process with income in January.
    void salvaItem(TAnexoFC &fonte, const QString &codigo, const QString &base, const QString &nome)
    {
        // The item belongs to the source it is built with, and it is saved through the items of
        // that same source, which must have been saved before so that it has a key.
        TZelmItem item(m_declaracao, fonte);
        item.CodigoRetencao().SetCodigo(codigo);
        item.Beneficiario().SetNi(comDigitos(base));
        item.Beneficiario().Nome().SetTexto(nome);
        item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
        // An ASSERT inside a helper leaves the helper and not the test, so the test goes on after
        // a failure here.
        ASSERT_EQ(Itens(fonte).SalvaItem(item), 1);
    }

    // What is stored, read on a connection of its own.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {})
    {
        // A row turns up here once the collection has confirmed it, so these reads also prove that
        // saving commits.
        return LinhasArquivo(m_arquivo, sql, parametros);
    }

    int conta(const QString &sql, const QVariantList &parametros = {})
    {
        // The default values of value(0) turn an empty result into 0, so a query without rows does
        // not break the test.
        return linhas(sql, parametros).value(0).value(0).toInt();
    }

    // Runs and commits a statement on a connection of its own.
    void executa(const QString &sql, const QVariantList &parametros = {})
    {
        ExecutaNoArquivo(m_arquivo, sql, parametros);
    }
};

TEST_F(ColecaoAnexoTest, FundoNovoGanhaChaveResumoZeradoERecarrega)
{
    // The declarant's own row in FONTES, with key 1, is not counted; the SQL checks leave it out
    // with FONTE_DK > 1.
    EXPECT_EQ(anexos().Quantidade(), 0);
    auto alfa = fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"));
    // Nothing is written while the declaration has no source key of its own.
    m_declaracao.SetChaveFonte(QString());
    EXPECT_FALSE(anexos().SalvaFonte(*alfa));
    EXPECT_TRUE(alfa->GetChaveFonte().isEmpty());
    // With a source key in the declaration again, the same object can be saved.
    m_declaracao.SetChaveFonte(QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK > 1")), 0);

    anexos().SalvaAnexo(*alfa);
    const QString chave = alfa->GetChaveFonte();
    ASSERT_FALSE(chave.isEmpty());
    // Counted once before the insert, then grown by one.
    EXPECT_EQ(anexos().Quantidade(), 1);

    const auto fontes =
        linhas(QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO, "
                              "COALESCE(NR_ADVOGADO, '') FROM FONTES WHERE FONTE_DK = ?"),
               {chave.toInt()});
    ASSERT_EQ(fontes.size(), 1);
    // The number is stored without check digits, and a fund has process type 0 and no lawyer.
    EXPECT_EQ(fontes[0],
              (QVariantList{QStringLiteral("2"), FundoAlfa, QStringLiteral("FUNDO ALFA"), 0, 0, QString()}));
    // Saving a new source also creates its summary row, marked OK and with zero totals.
    const auto resumo = linhas(
        QStringLiteral("SELECT OK, TOT_REND, TOT_BENEF FROM RESUMOS WHERE E_FONTE_DK = ?"), {chave.toInt()});
    ASSERT_EQ(resumo.size(), 1);
    EXPECT_EQ(resumo[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(resumo[0][1].toDouble(), 0);

    // Found again by its number, with its key and name.
    TAnexoFC lido(m_declaracao);
    // The number is all that is set; key, name and type have to come from the stored row.
    lido.Declarante().SetNi(comDigitos(FundoAlfa));
    ASSERT_TRUE(anexos().CarregaAnexo(lido));
    EXPECT_EQ(lido.GetChaveFonte(), chave);
    EXPECT_EQ(lido.Declarante().Nome().GetTexto(), QStringLiteral("FUNDO ALFA"));
    EXPECT_EQ(lido.Declarante().GetNi(), comDigitos(FundoAlfa));
    EXPECT_EQ(lido.Declarante().GetTipoFonte(), TAnexoFC::TipoFundo);

    // A second save updates the same row and keeps its totals.
    executa(QStringLiteral("UPDATE RESUMOS SET TOT_REND = 50 WHERE E_FONTE_DK = ?"), {chave.toInt()});
    lido.Declarante().Nome().SetTexto(QStringLiteral("FUNDO ALFA DOIS"));
    // The object now carries its key, so saving updates that row, and the count stays at 1.
    anexos().SalvaAnexo(lido);
    EXPECT_EQ(lido.GetChaveFonte(), chave);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK > 1")), 1);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK = ?"), {chave.toInt()})[0][0],
        QStringLiteral("FUNDO ALFA DOIS"));
    EXPECT_DOUBLE_EQ(
        linhas(QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = ?"), {chave.toInt()})[0][0]
            .toDouble(),
        50);
    EXPECT_EQ(anexos().Quantidade(), 1);
}

TEST_F(ColecaoAnexoTest, ProcessoDeMesmoNumeroEJusticaAtualizaOutraJusticaInsere)
{
    auto um = processo(ProcessoUm, Trabalho, Ana, QStringLiteral("ANA ADVOGADA"));
    anexos().SalvaProcesso(*um);
    const QString chave = um->GetChaveFonte();
    ASSERT_FALSE(chave.isEmpty());
    // The stored process type is 2 for Trabalho, which is 1 in the object, and the lawyer's number
    // has no check digits.
    const QVariantList esperado{QStringLiteral("2"),           ProcessoUm, 1, 2, QStringLiteral("1"), Ana,
                                QStringLiteral("ANA ADVOGADA")};
    const QString colunas =
        QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO, IN_PF_PJ_ADVOGADO, "
                       "NR_ADVOGADO, NM_ADVOGADO FROM FONTES WHERE FONTE_DK = ?");
    EXPECT_EQ(linhas(colunas, {chave.toInt()}).value(0), esperado);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RESUMOS WHERE E_FONTE_DK = ?"), {chave.toInt()}), 1);

    // The same number and court, typed again with another lawyer: the stored
    // process is updated, never stored twice.
    auto mesmo = processo(ProcessoUm, Trabalho, Bruno, QStringLiteral("BRUNO ADVOGADO"));
    // This object has no key. The stored process is found by number and court, its lawyer is
    // replaced, and its key is written into the object.
    anexos().SalvaProcesso(*mesmo);
    EXPECT_EQ(mesmo->GetChaveFonte(), chave);
    EXPECT_EQ(anexos().QuantidadeProcessos(), 1);
    EXPECT_EQ(linhas(colunas, {chave.toInt()}).value(0).value(5), Bruno);

    // Another court is another process; the caller's source gets its key.
    auto federal = processo(ProcessoUm, Federal, Carla, QStringLiteral("CARLA ADVOGADA"));
    anexos().SalvaProcesso(*federal);
    EXPECT_FALSE(federal->GetChaveFonte().isEmpty());
    EXPECT_NE(federal->GetChaveFonte(), chave);
    EXPECT_EQ(anexos().QuantidadeProcessos(), 2);
    // The summary in the caller's object is filled as well, so it can be used without loading the
    // source again.
    EXPECT_EQ(federal->GetResumo().GetOk(), 1);

    TAnexoFC busca(m_declaracao, TAnexoFC::TipoProcesso);
    busca.Declarante().SetNi(ProcessoUm);
    // Two processes now share the number, so the court must be set for the search to find the
    // right one.
    busca.SetTipoProcesso(Federal);
    ASSERT_TRUE(anexos().BuscaProcesso(busca));
    EXPECT_EQ(busca.GetChaveFonte(), federal->GetChaveFonte());
    // Positions count from 1, and the search has moved the current position to the process it
    // found.
    EXPECT_EQ(anexos().PosicaoProcesso(), 2);
    EXPECT_EQ(busca.Advogado().GetNi(), comDigitos(Carla));
}

TEST_F(ColecaoAnexoTest, NavegaProcessosComAdvogadoEJustica)
{
    auto um = processo(ProcessoUm, Trabalho, Ana, QStringLiteral("ANA ADVOGADA"));
    auto dois = processo(ProcessoDois, Federal, Bruno, QStringLiteral("BRUNO ADVOGADO"));
    anexos().SalvaProcesso(*um);
    // Stored between the two processes, so the step from one to the other must pass over a fund's
    // key.
    anexos().SalvaAnexo(*fundo(FundoAlfa, QStringLiteral("FUNDO ALFA")));
    anexos().SalvaProcesso(*dois);

    TAnexoFC lido(m_declaracao, TAnexoFC::TipoProcesso);
    // Each step starts from the key that lido holds at that moment, so the calls below depend on
    // their order.
    const auto navega = [&](const QString &direcao) {
        anexos().NavegaProcesso(lido, direcao);
        return lido.GetChaveFonte();
    };
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoPrimeiro), um->GetChaveFonte());
    EXPECT_EQ(lido.Declarante().GetNi(), ProcessoUm);
    EXPECT_EQ(lido.GetTipoProcesso(), Trabalho);
    EXPECT_EQ(lido.Advogado().GetNi(), comDigitos(Ana));
    EXPECT_EQ(lido.Advogado().Nome().GetTexto(), QStringLiteral("ANA ADVOGADA"));
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoProximo), dois->GetChaveFonte());
    EXPECT_EQ(lido.GetTipoProcesso(), Federal);
    EXPECT_EQ(lido.Advogado().Nome().GetTexto(), QStringLiteral("BRUNO ADVOGADO"));
    // Past the last one the source stays as it was.
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoProximo), dois->GetChaveFonte());
    // Having stayed on the last process, a step back reaches the first one, which shows that the
    // failed step did not move past the end.
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoAnterior), um->GetChaveFonte());
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoUltimo), dois->GetChaveFonte());

    // A stored name the editor's setter would refuse is still read.
    executa(QStringLiteral("UPDATE FONTES SET NM_ADVOGADO = ? WHERE FONTE_DK = ?"),
            {QStringLiteral("ANA # ADVOGADA"), um->GetChaveFonte().toInt()});
    // The setter refuses this name, so reading must fill it in by another way; otherwise a stored
    // row could not be shown.
    EXPECT_THROW(lido.Advogado().Nome().SetTexto(QStringLiteral("ANA # ADVOGADA")), TErro);
    EXPECT_EQ(navega(TColecaoAnexo::DirecaoPrimeiro), um->GetChaveFonte());
    EXPECT_EQ(lido.Advogado().Nome().GetTexto(), QStringLiteral("ANA # ADVOGADA"));
}

TEST_F(ColecaoAnexoTest, NavegaFundosPosicaoELista)
{
    TAnexoFC vazio(m_declaracao);
    vazio.SetChaveFonte(QStringLiteral("77"));
    // With no fund stored, the object is left as it was: key 77 stays and no number is filled in.
    anexos().NavegaFundo(vazio, TColecaoAnexo::DirecaoPrimeiro);
    EXPECT_EQ(vazio.GetChaveFonte(), QStringLiteral("77"));
    EXPECT_TRUE(vazio.Declarante().GetNi().isEmpty());

    // Beta is stored first: it comes first by key, second by number.
    auto beta = fundo(FundoBeta, QStringLiteral("FUNDO BETA"));
    auto alfa = fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"));
    auto um = processo(ProcessoUm, Trabalho, Ana, QStringLiteral("ANA ADVOGADA"));
    anexos().SalvaAnexo(*beta);
    // Gives the process a key between those of the two funds, so moving among funds and counting
    // their positions must leave it out.
    anexos().SalvaProcesso(*um);
    anexos().SalvaAnexo(*alfa);

    TAnexoFC lido(m_declaracao);
    anexos().NavegaFundo(lido, TColecaoAnexo::DirecaoPrimeiro);
    EXPECT_EQ(lido.GetChaveFonte(), beta->GetChaveFonte());
    EXPECT_EQ(lido.Declarante().Nome().GetTexto(), QStringLiteral("FUNDO BETA"));
    EXPECT_EQ(lido.Declarante().GetNi(), comDigitos(FundoBeta));
    anexos().NavegaFundo(lido, TColecaoAnexo::DirecaoProximo);
    EXPECT_EQ(lido.GetChaveFonte(), alfa->GetChaveFonte());
    anexos().NavegaFundo(lido, TColecaoAnexo::DirecaoAnterior);
    EXPECT_EQ(lido.GetChaveFonte(), beta->GetChaveFonte());
    anexos().NavegaFundo(lido, TColecaoAnexo::DirecaoUltimo);
    EXPECT_EQ(lido.GetChaveFonte(), alfa->GetChaveFonte());
    // Positions follow the keys from 1. Alfa is the third source stored but the second fund.
    EXPECT_EQ(anexos().PosicaoFundo(*beta), 1);
    EXPECT_EQ(anexos().PosicaoFundo(*alfa), 2);

    // The list of funds goes by number, and is counted as such.
    anexos().PreparaListaPorTipo(TAnexoFC::TipoFundo);
    EXPECT_EQ(anexos().Quantidade(), 2);
    // Moving through the prepared list goes by number, so Alfa, 22333444, precedes Beta, 33444555,
    // the reverse of the order by key above.
    anexos().CarregaPrimeiro(lido);
    EXPECT_EQ(lido.GetChaveFonte(), alfa->GetChaveFonte());
    anexos().CarregaProximo(lido);
    EXPECT_EQ(lido.GetChaveFonte(), beta->GetChaveFonte());

    // All sources: funds, then processes; a fund read after a process keeps
    // none of the process's lawyer or court.
    anexos().PreparaListaAnexos();
    EXPECT_EQ(anexos().Quantidade(), 3);
    // The whole list is Alfa, Beta and the process: its last entry is the process and the one
    // before it is Beta.
    anexos().CarregaUltimo(lido);
    EXPECT_EQ(lido.GetChaveFonte(), um->GetChaveFonte());
    EXPECT_EQ(lido.Declarante().GetNi(), ProcessoUm);
    EXPECT_EQ(lido.Advogado().GetNi(), comDigitos(Ana));
    anexos().CarregaAnterior(lido);
    EXPECT_EQ(lido.GetChaveFonte(), beta->GetChaveFonte());
    EXPECT_EQ(lido.Declarante().GetNi(), comDigitos(FundoBeta));
    EXPECT_TRUE(lido.Advogado().GetNi().isEmpty());
    // The same object held a process a moment ago, so loading a fund has to reset these fields and
    // not just leave them untouched.
    EXPECT_EQ(lido.GetTipoProcesso(), TZelmAnexo::SemTipoProcesso);
}

TEST_F(ColecaoAnexoTest, ExcluirFonteLevaItensEResumoEVoltaALista)
{
    auto alfa = fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"));
    auto beta = fundo(FundoBeta, QStringLiteral("FUNDO BETA"));
    auto um = processo(ProcessoUm, Trabalho, Ana, QStringLiteral("ANA ADVOGADA"));
    anexos().SalvaAnexo(*alfa);
    anexos().SalvaAnexo(*beta);
    anexos().SalvaProcesso(*um);
    salvaItem(*alfa, QStringLiteral("3426"), Carla, QStringLiteral("CARLA"));
    // Kept before the deletion, because the checks below need the key of a source that is gone.
    const int chave = alfa->GetChaveFonte().toInt();
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS WHERE E_FONTE_DK = ?"), {chave}), 1);

    // Narrows the list to funds first, so that the deletion has something to undo.
    anexos().PreparaListaPorTipo(TAnexoFC::TipoFundo);
    EXPECT_EQ(anexos().Quantidade(), 2);
    anexos().ExcluiAnexo(*alfa);

    // The same key is looked for in the three tables: the source, its items and its summary must
    // be gone together.
    for (const QString &sql : {QStringLiteral("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = ?"),
                               QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS WHERE E_FONTE_DK = ?"),
                               QStringLiteral("SELECT COUNT(*) FROM RESUMOS WHERE E_FONTE_DK = ?")})
        EXPECT_EQ(conta(sql, {chave}), 0) << sql.toStdString();
    // The list holds every source again: Beta and the process.
    EXPECT_EQ(anexos().Quantidade(), 2);
    TAnexoFC lido(m_declaracao);
    // The count is 2 before and after, Alfa and Beta then Beta and the process, so it cannot show
    // the change. The last entry can: it is the process, which a list of funds would not hold.
    anexos().CarregaUltimo(lido);
    EXPECT_EQ(lido.GetChaveFonte(), um->GetChaveFonte());
    // The other sources keep their summaries; just the deleted one's is removed.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RESUMOS WHERE E_FONTE_DK = ?"),
                    {um->GetChaveFonte().toInt()}),
              1);
}

TEST_F(ColecaoAnexoTest, MesmaRaizDeFundoEDeProcesso)
{
    anexos().SalvaAnexo(*fundo(FundoAlfa, QStringLiteral("FUNDO ALFA")));
    anexos().SalvaProcesso(*processo(ProcessoRaizBeta, Trabalho, Ana, QStringLiteral("ANA ADVOGADA")));
    const QString declarante = m_declaracao.GetContribuinte().GetNi();
    // The declarant's own row holds its number and is never an answer.
    ASSERT_TRUE(linhas(QStringLiteral("SELECT NR_PF_PJ FROM FONTES WHERE FONTE_DK = 1"))
                    .value(0)
                    .value(0)
                    .toString()
                    .startsWith(declarante.left(8)));

    // Covers another branch of a stored fund, a root known through a process alone, a root not
    // stored, the declarant's own number and an empty number. Beta is not saved as a fund in this
    // test, so the fund question finds nothing for it.
    const std::vector<std::tuple<QString, QString, QString>> casos{
        // NI, fund answer, source answer.
        {comDigitos(QStringLiteral("223334440002")), QStringLiteral("FUNDO ALFA"), TColecaoAnexo::JaTemFundo},
        {comDigitos(FundoBeta), TColecaoAnexo::SemErro, TColecaoAnexo::JaTemProcesso},
        {comDigitos(QStringLiteral("998887770001")), TColecaoAnexo::SemErro, TColecaoAnexo::SemErro},
        {declarante, TColecaoAnexo::SemErro, TColecaoAnexo::SemErro},
        {QString(), TColecaoAnexo::SemErro, TColecaoAnexo::SemErro},
    };
    for (const auto &[ni, fundoEsperado, anexoEsperado] : casos) {
        SCOPED_TRACE(ni.toStdString());
        // One text takes both answers, so each call must overwrite it, also when nothing is found.
        QString resposta;
        anexos().FundoComRaizIgual(ni, resposta);
        EXPECT_EQ(resposta, fundoEsperado);
        IBuscaFundoRaiz &porta = anexos();
        // The same question through the interface gives an optional value, empty when no fund
        // matches; value_or brings both forms to one expected answer.
        EXPECT_EQ(porta.FundoComRaizIgual(ni).value_or(TColecaoAnexo::SemErro), fundoEsperado);
        anexos().AnexoComRaizIgual(ni, resposta);
        EXPECT_EQ(resposta, anexoEsperado);
    }

    // A fund finds a process on its root, not another fund.
    EXPECT_TRUE(anexos().ExisteAnexo(*fundo(FundoBeta, QStringLiteral("FUNDO BETA"))));
    EXPECT_FALSE(anexos().ExisteAnexo(*fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"))));
    // Even while the list holds funds only.
    anexos().PreparaListaPorTipo(TAnexoFC::TipoFundo);
    EXPECT_TRUE(anexos().ExisteAnexo(*fundo(FundoBeta, QStringLiteral("FUNDO BETA"))));

    anexos().PreparaListaPorTipo(TAnexoFC::TipoProcesso);
    // The list holds processes at this point, yet the fund must be found. The law firm is another
    // company number on Alfa's root, and Bruno's is a person's number, which matches no fund.
    // Neither process is saved.
    EXPECT_TRUE(anexos().AdvogadoEhFundo(
        *processo(ProcessoDois, Federal, EscritorioRaizAlfa, QStringLiteral("ESCRITORIO ALFA"))));
    EXPECT_FALSE(anexos().AdvogadoEhFundo(*processo(ProcessoDois, Federal, Bruno, QStringLiteral("BRUNO"))));
}

// A fund stored without a name is still a fund: its branches paid by the
// declarant are refused.
TEST_F(ColecaoAnexoTest, FundoSemNomeAindaRecusaSuaFilial)
{
    // The fund question is answered with the fund's name, which is empty here, so the check must
    // not take an empty name to mean that no fund was found.
    anexos().SalvaAnexo(*fundo(FundoAlfa, QString()));
    m_declaracao.SetAdministradoraFundos(true);
    // Passing the declaration twice makes the declarant itself the source of the item.
    TZelmItem item(m_declaracao, m_declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("5706"));
    item.Beneficiario().SetNi(comDigitos(QStringLiteral("223334440002")));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("FILIAL DO FUNDO"));
    item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
    TErros lista;
    // The collection goes in as the second argument so that the check can ask it about the
    // beneficiary's root, which 223334440002 shares with Alfa.
    item.Verifica(&lista, anexos());
    QList<uint16_t> codigos;
    for (int i = 0; i < lista.Count(); ++i)
        codigos << lista.GetItem(i).Codigo();
    EXPECT_TRUE(codigos.contains(297)) << codigos.size();
}

TEST_F(ColecaoAnexoTest, ItensDaFonteEmOrdemDeCodigoEBeneficiario)
{
    auto alfa = fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"));
    auto beta = fundo(FundoBeta, QStringLiteral("FUNDO BETA"));
    anexos().SalvaAnexo(*alfa);
    anexos().SalvaAnexo(*beta);
    // Saved out of order on purpose: 6800 comes first, and Carla before Bruno. The names are all
    // alike, so sorting by name could not produce the expected result.
    salvaItem(*alfa, QStringLiteral("6800"), Ana, QStringLiteral("BENEFICIARIO"));
    salvaItem(*alfa, QStringLiteral("3426"), Carla, QStringLiteral("BENEFICIARIO"));
    salvaItem(*alfa, QStringLiteral("3426"), Bruno, QStringLiteral("BENEFICIARIO"));
    salvaItem(*beta, QStringLiteral("3426"), Ana, QStringLiteral("BENEFICIARIO"));

    IConsultaFontes &fontes = anexos();
    const auto itens = fontes.ItensSomenteLeitura(*alfa);
    TZelmItem item(m_declaracao, *alfa);
    QStringList lidos;
    // Each call fills the same item with the next row and answers false at the end, leaving the
    // loop.
    while (itens->CarregaProximo(item))
        lidos << item.Beneficiario().GetBase();
    // By code, then beneficiary; none of the other fund's.
    EXPECT_EQ(lidos, QStringList({Bruno, Carla, Ana}));
    EXPECT_FALSE(itens->CarregaProximo(item));

    auto gama = fundo(QStringLiteral("445556660001"), QStringLiteral("FUNDO GAMA"));
    anexos().SalvaAnexo(*gama);
    TZelmItem vazio(m_declaracao, *gama);
    // A source without items answers false on the first call.
    EXPECT_FALSE(fontes.ItensSomenteLeitura(*gama)->CarregaProximo(vazio));
}

TEST_F(ColecaoAnexoTest, OperadoraDePlanoDeSaude)
{
    executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA(?, ?, ?, ?)"),
            {QStringLiteral("2"), FundoAlfa, QStringLiteral("123456"), QStringLiteral("OPERADORA ALFA")});
    IConsultaFontes &fontes = anexos();
    // Asks with the number as it is stored, without check digits.
    EXPECT_TRUE(fontes.OperadoraJaExiste(FundoAlfa));
    EXPECT_FALSE(fontes.OperadoraJaExiste(FundoBeta));
}

TEST_F(ColecaoAnexoTest, ProcessosComSeusItensEmOrdem)
{
    auto um = processo(ProcessoUm, Trabalho, EscritorioRaizAlfa, QStringLiteral("ESCRITORIO ALFA"));
    auto dois = processo(ProcessoDois, Federal, Bruno, QStringLiteral("BRUNO ADVOGADO"));
    // Alfa is needed as a fund so that the first process's lawyer, on the same root, is
    // recognised. The fund itself must not appear among the processes.
    anexos().SalvaAnexo(*fundo(FundoAlfa, QStringLiteral("FUNDO ALFA")));
    anexos().SalvaProcesso(*um);
    anexos().SalvaProcesso(*dois);
    // Carla is saved before Ana and must come out first, though Ana's number is lower: here the
    // items follow the order in which they were stored.
    salvaItem(*um, QStringLiteral("5936"), Carla, QStringLiteral("CARLA"));
    salvaItem(*um, QStringLiteral("5936"), Ana, QStringLiteral("ANA"));

    IConsultaFontes &fontes = anexos();
    const auto processos = fontes.ProcessosValores();
    TAnexoFC fonte(m_declaracao, TAnexoFC::TipoProcesso);
    TZelmItem item(m_declaracao, fonte);
    std::vector<std::tuple<QString, QString, bool, bool>> vistas;
    QStringList beneficiarios;
    TLinhaProcessoValor linha;
    // Proxima moves to the next row and fills linha; the two Carrega calls then read from that
    // row. A process gives one row for each item, or a single row with temItem false when it has
    // none, and CarregaItem is called just when an item is there.
    while (processos->Proxima(linha)) {
        vistas.emplace_back(linha.chaveFonte, linha.tipoProcesso, linha.advogadoEhFundo, linha.temItem);
        // The same object is filled on each turn, so the checks also show that a later process
        // leaves nothing of the one before.
        processos->CarregaProcesso(fonte);
        EXPECT_EQ(fonte.GetChaveFonte(), linha.chaveFonte);
        if (linha.temItem) {
            processos->CarregaItem(item);
            beneficiarios << item.Beneficiario().GetBase();
            EXPECT_EQ(item.CodigoRetencao().GetCodigo(), QStringLiteral("5936"));
            EXPECT_EQ(fonte.Declarante().GetNi(), ProcessoUm);
            EXPECT_EQ(fonte.Advogado().GetNi(), comDigitos(EscritorioRaizAlfa));
            EXPECT_EQ(fonte.GetTipoProcesso(), Trabalho);
        } else {
            EXPECT_EQ(fonte.Declarante().GetNi(), ProcessoDois);
            EXPECT_EQ(fonte.Advogado().Nome().GetTexto(), QStringLiteral("BRUNO ADVOGADO"));
        }
    }
    const QString chaveUm = um->GetChaveFonte();
    const QString chaveDois = dois->GetChaveFonte();
    // The type here is the stored one, "2" for Trabalho and "1" for Federal, and not the value
    // used in the object.
    EXPECT_EQ(vistas, (std::vector<std::tuple<QString, QString, bool, bool>>{
                          {chaveUm, QStringLiteral("2"), true, true},
                          {chaveUm, QStringLiteral("2"), true, true},
                          {chaveDois, QStringLiteral("1"), false, false}}));
    EXPECT_EQ(beneficiarios, QStringList({Carla, Ana}));
}

TEST_F(ColecaoAnexoTest, ContagensNomesEPesquisas)
{
    auto alfa = fundo(FundoAlfa, QStringLiteral("FUNDO ALFA"));
    auto beta = fundo(FundoBeta, QStringLiteral("CLUBE BETA"));
    auto um = processo(ProcessoUm, Trabalho, Ana, QStringLiteral("ANA ADVOGADA"));
    anexos().SalvaAnexo(*alfa);
    anexos().SalvaAnexo(*beta);
    anexos().SalvaProcesso(*um);
    // A remittance is stored in another table than the sources, yet it is what the count for type
    // 2 finds below.
    executa(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                       "VALUES (?, ?, ?, ?)"),
        {1, 105, QStringLiteral("1"), QStringLiteral("JOHN DOE")});

    EXPECT_EQ(anexos().QuantidadeAnexos(TAnexoFC::TipoFundo), 2);
    EXPECT_EQ(anexos().QuantidadeAnexos(TAnexoFC::TipoProcesso), 1);
    EXPECT_EQ(anexos().QuantidadeAnexos(2), 1);
    EXPECT_EQ(anexos().TipoDoAnexo(um->GetChaveFonte().toInt()), 1);
    EXPECT_EQ(anexos().TipoDoAnexo(alfa->GetChaveFonte().toInt()), 0);

    QString nome;
    anexos().NomeAdvogado(1, Ana, nome);
    EXPECT_EQ(nome, QStringLiteral("ANA ADVOGADA"));
    // The first argument is the kind of number, 1 for a person and 2 for a company. The same
    // digits under the other kind find nobody, and the name left from the call before must be
    // cleared.
    anexos().NomeAdvogado(2, Ana, nome);
    EXPECT_TRUE(nome.isEmpty());
    // The name is looked up among stored beneficiaries, so an item for Carla has to be saved
    // first.
    salvaItem(*alfa, QStringLiteral("3426"), Carla, QStringLiteral("CARLA"));
    anexos().NomeBeneficiario(1, Carla, nome);
    EXPECT_EQ(nome, QStringLiteral("CARLA"));

    QStringList fundos;
    // The search hands over one result at a time; joining key, number and name into a text lets a
    // single comparison check the results and their count.
    const auto guardaFundo = [&](int32_t chave, const QString &ni, const QString &nomeFundo) {
        fundos << QString::number(chave) + u' ' + ni + u' ' + nomeFundo;
    };
    // A CNPJ beginning with the text; then a name holding the word.
    anexos().PesquisaFundos(1, -1, QStringLiteral("2233"), QString(), guardaFundo);
    EXPECT_EQ(fundos,
              QStringList({alfa->GetChaveFonte() + u' ' + FundoAlfa + QStringLiteral(" FUNDO ALFA")}));
    fundos.clear();
    // Each criterion is a mode and a text: -1 leaves it out, and here 1 asks for a beginning and 2
    // for a part. BETA stands at the end of CLUBE BETA, so a match on the beginning would miss it.
    anexos().PesquisaFundos(-1, 2, QString(), QStringLiteral("BETA"), guardaFundo);
    EXPECT_EQ(fundos,
              QStringList({beta->GetChaveFonte() + u' ' + FundoBeta + QStringLiteral(" CLUBE BETA")}));

    QStringList processos;
    const auto guardaProcesso = [&](int32_t chave, const QString &numero, int32_t tipo,
                                    const QString &tipoAdv, const QString &niAdv, const QString &nomeAdv) {
        processos
            << QStringList{QString::number(chave), numero, QString::number(tipo), tipoAdv, niAdv, nomeAdv}
                   .join(u'|');
    };
    // Searches by the lawyer's number alone. The process type handed back is the stored 2.
    anexos().PesquisaProcessos(-1, 1, -1, QString(), Ana, QString(), 0, guardaProcesso);
    EXPECT_EQ(processos, QStringList({QStringList{um->GetChaveFonte(), ProcessoUm, QStringLiteral("2"),
                                                  QStringLiteral("1"), Ana, QStringLiteral("ANA ADVOGADA")}
                                          .join(u'|')}));
    processos.clear();
    // With 1 as the value before the callback, and no text to search for, the one stored process,
    // of type 2, is not reported.
    anexos().PesquisaProcessos(-1, 255, -1, QString(), QString(), QString(), 1, guardaProcesso);
    EXPECT_TRUE(processos.isEmpty());
}

} // namespace
