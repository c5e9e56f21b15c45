/*
 * Drives the item collection against a database file: tests save, load, move and delete items
 * through itens(), then check the item objects, the collection's counters and the stored rows. The
 * helpers linha and contaItens read those rows through connections of their own, so they see only
 * what the collection has committed. Reads follow one order: choose the mode and, where it
 * matters, the order, then CarregaPrimeiro, then the moves. Most expected amounts come from the
 * items novoItem builds, where the income of month m is 100 times m.
 */
#include "domain/declaracao/Resumo.h"
#include "domain/mensagens/Erro.h"
#include "store/ItensTeste.h"

#include <gtest/gtest.h>

namespace {
// Bases are NIs without their check digits: nine digits for a person, twelve for a company. The
// tables store this form, and tests append TNi's check digits when they need a whole NI. The first
// digits of Ana and Bruno differ, which nomeDe relies on.
const QString Ana = QStringLiteral("111222333");
const QString Bruno = QStringLiteral("222333444");
const QString Empresa = QStringLiteral("001234567000");

// A name follows its NI (names hold no digits).
QString nomeDe(const QString &base)
{
    // Ana's base starts with 1 and gives "NOME B"; Bruno's starts with 2 and gives "NOME C". Bases
    // sharing a first digit would share a name, and an empty base is not allowed because its first
    // character is read.
    return QStringLiteral("NOME ") + QChar(u'A' + base.at(0).digitValue());
}

// Adds to the fixture two readers that go around the collection, so a test can compare what the
// collection reports with what the tables hold.
class ColecaoZelmItemTest : public TesteComItens
{
protected:
    // Values of the stored item row of a beneficiary and code, by column.
    QVariantList linha(const QString &base, const QString &codigo, const QStringList &colunas)
    {
        // A new connection for each call keeps the answer independent of anything the collection
        // holds in memory. The objects are destroyed in reverse order: query, transaction,
        // connection.
        Conexao conexao;
        conexao.conecta(m_arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        // Column names cannot be bound as parameters, so they are joined into the text; the base
        // and the code are bound. The source is not part of the condition, so an item of another
        // source with the same pair would match too.
        Comando consulta(transacao, QStringLiteral("SELECT %1 FROM ZELM_ITENS WHERE E_NR_PF_PJ = ? AND "
                                                   "TRIB_TRIBU = ?")
                                        .arg(colunas.join(u", ")));
        consulta.defineParametro(0, base);
        consulta.defineParametro(1, codigo);
        consulta.abre();
        QVariantList valores;
        if (consulta.proximo())
            for (int i = 0; i < colunas.size(); ++i)
                valores << consulta.valor(i);
        return valores;
    }

    // Counts the committed rows of every source, unlike Quantidade(), which is the collection's
    // own count. The batch test depends on this difference to see when a commit happens.
    int contaItens()
    {
        Conexao conexao;
        conexao.conecta(m_arquivo, credenciaisTeste());
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS"));
        consulta.abre();
        consulta.proximo();
        return consulta.valor(0).toInt();
    }
};

// Amounts land in their columns; the deductions total is the sum of the
// kinds the code and the beneficiary admit; month 13 follows the code.
TEST_F(ColecaoZelmItemTest, SalvaValoresNasColunasComAsRegrasDoCodigo)
{
    // One code and beneficiary with the amounts expected after the save. The fields cover month 13
    // and January because those are where the rules of the code and of the beneficiary show.
    struct Caso
    {
        QString codigo;
        QString base;
        double rendimento13;
        double deducaoJan;
        double deducaoPoJan;
        double retido13;
    };
    // 0561 has the 13th; 0588 has not; 5936 pays companies, which have no
    // deductions.
    for (const Caso &caso : {Caso{QStringLiteral("0561"), Ana, 1300, 10, 1, 10},
                             Caso{QStringLiteral("0588"), Bruno, 0, 10, 1, 0},
                             Caso{QStringLiteral("5936"), Empresa, 1300, 0, 0, 10}}) {
        // All cases share the same assertions, so the code is added to each failure message.
        SCOPED_TRACE(caso.codigo.toStdString());
        auto item = novoItem(caso.codigo, caso.base, QStringLiteral("BENEFICIARIO"));
        EXPECT_EQ(itens().SalvaItem(*item), 1);
        EXPECT_FALSE(item->GetChave().isEmpty());
        // The order of this list fixes the indices used below: 0 is March income, 1 is month 13
        // income, and 6 is the month 13 deductions total.
        const QVariantList valores =
            linha(caso.base, caso.codigo,
                  {QStringLiteral("VL_RENDIME_MAR"), QStringLiteral("VL_RENDIME_13"),
                   QStringLiteral("VL_DEDUCAO_JAN"), QStringLiteral("VL_DEDUCAO_PO_JAN"),
                   QStringLiteral("VL_DEDUCAO_PA_13"), QStringLiteral("VL_RETIDO_13"),
                   QStringLiteral("VL_DEDUCAO_13")});
        // Stops here if the row is missing, since the indexed reads below need all seven values.
        ASSERT_EQ(valores.size(), 7);
        // March is month 3, so 3 times 100 gives 300 for all three codes.
        EXPECT_DOUBLE_EQ(valores[0].toDouble(), 300);
        EXPECT_DOUBLE_EQ(valores[1].toDouble(), caso.rendimento13);
        EXPECT_DOUBLE_EQ(valores[2].toDouble(), caso.deducaoJan);
        EXPECT_DOUBLE_EQ(valores[3].toDouble(), caso.deducaoPoJan);
        EXPECT_DOUBLE_EQ(valores[5].toDouble(), caso.retido13);
        // The item holds what was stored.
        EXPECT_EQ(item->Tributaveis().GetRendimento(13).GetValor(), Dinheiro::deReais(caso.rendimento13));
        // The save also changes the item in memory: for the company under 5936 the January
        // deduction must now read 0, as in its column.
        EXPECT_EQ(item->Tributaveis().GetDeducao(1).GetValor(), Dinheiro::deReais(caso.deducaoJan));
        EXPECT_EQ(item->Tributaveis().GetDeducao(13).GetValor(), Dinheiro::deReais(valores[6].toDouble()));
    }
}

TEST_F(ColecaoZelmItemTest, LeituraSequencialDevolveOsItensComSeusValores)
{
    // Each base gets its own name, so the name check in the loop shows that a name came with its
    // own row.
    for (const QString &base : {Ana, Bruno})
        itens().SalvaItem(*novoItem(QStringLiteral("0561"), base, nomeDe(base)));
    itens().SetOrdem(TColecaoZelmItem::OrdemChave);
    itens().SetModoSequencial(true);
    TZelmItem lido(m_declaracao, m_declaracao);
    QStringList bases;
    itens().CarregaPrimeiro(lido);
    // The limit of 5 ends the loop even if the end is never reported; the list comparison then
    // fails instead of the test hanging.
    while (bases.size() < 5) {
        bases << lido.Beneficiario().GetBase();
        EXPECT_EQ(lido.Tributaveis().GetRendimento(2).GetValor(), Dinheiro::deInteiro(200));
        EXPECT_EQ(lido.Tributaveis().GetDeducao(2).GetValor(), Dinheiro::deInteiro(10));
        EXPECT_EQ(lido.Beneficiario().Nome().GetTexto(), nomeDe(lido.Beneficiario().GetBase()));
        if (itens().EstaNoFim())
            break;
        // The end is tested again after the move because in sequential reading it is reached by
        // moving past the last item. Without the second test, the item left in lido could be
        // listed twice.
        itens().CarregaProximo(lido);
        if (itens().EstaNoFim())
            break;
    }
    EXPECT_EQ(bases, (QStringList{Ana, Bruno}));
}

// The sequential listing in each order: the judicial and exempt amounts of
// an item stay with it and are not carried into the items read after it.
TEST_F(ColecaoZelmItemTest, LeituraSequencialEmCadaOrdemComJudiciaisEIsentos)
{
    itens().SetModoSequencial(false);
    // Saved as Bruno/0561, Ana/0561, Ana/0588, so that each of the three orders gives a different
    // list.
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Bruno, nomeDe(Bruno)));
    auto comCompanheiros = novoItem(QStringLiteral("0561"), Ana, nomeDe(Ana));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        comCompanheiros->SubJudice().GetRendimento(mes).SetValor(Dinheiro::deInteiro(50));
        comCompanheiros->Isentos().GetParcela65(mes).SetValor(Dinheiro::deInteiro(30));
    }
    itens().SalvaItem(*comCompanheiros);
    itens().SalvaItem(*novoItem(QStringLiteral("0588"), Ana, nomeDe(Ana)));

    struct Caso
    {
        uint8_t ordem;
        QStringList esperados;
    };
    // The one item with judicial and exempt amounts, seen as "111222333/0561". Every other item
    // must read 0 for both.
    const QString anaJudicial = Ana + QStringLiteral("/0561");
    // Natural order is the order of saving. Key order goes by code and then beneficiary, so both
    // 0561 items come before 0588. Beneficiary order keeps Ana's two codes together ahead of
    // Bruno.
    for (const Caso &caso :
         {Caso{TColecaoZelmItem::OrdemNatural,
               {Bruno + QStringLiteral("/0561"), anaJudicial, Ana + QStringLiteral("/0588")}},
          Caso{TColecaoZelmItem::OrdemChave,
               {anaJudicial, Bruno + QStringLiteral("/0561"), Ana + QStringLiteral("/0588")}},
          Caso{TColecaoZelmItem::OrdemBeneficiario,
               {anaJudicial, Ana + QStringLiteral("/0588"), Bruno + QStringLiteral("/0561")}}}) {
        SCOPED_TRACE(caso.ordem);
        itens().SetOrdem(caso.ordem);
        itens().SetModoSequencial(true);
        // One object receives every row of a pass, so amounts left over from the previous row
        // would show in the next one.
        TZelmItem lido(m_declaracao, m_declaracao);
        QStringList vistos;
        itens().CarregaPrimeiro(lido);
        while (!itens().EstaNoFim() && vistos.size() < 5) {
            const QString visto = lido.Beneficiario().GetBase() + u'/' + lido.CodigoRetencao().GetCodigo();
            vistos << qPrintable(visto);
            const bool judicial = visto == anaJudicial;
            // In each order at least one item is read after Ana's 0561, so 50 or 30 carried
            // forward would break the expected 0.
            EXPECT_EQ(lido.SubJudice().GetRendimento(3).GetValor(), Dinheiro::deInteiro(judicial ? 50 : 0))
                << qPrintable(visto);
            EXPECT_EQ(lido.Isentos().GetParcela65(3).GetValor(), Dinheiro::deInteiro(judicial ? 30 : 0))
                << qPrintable(visto);
            EXPECT_EQ(lido.Tributaveis().GetRendimento(3).GetValor(), Dinheiro::deInteiro(300))
                << qPrintable(visto);
            EXPECT_EQ(lido.Beneficiario().Nome().GetTexto(), nomeDe(lido.Beneficiario().GetBase()));
            itens().CarregaProximo(lido);
        }
        EXPECT_EQ(vistos, caso.esperados);
    }
}

// The listings read one source: an item of a fund, stored before and
// between the declarant's items, is never listed with them.
TEST_F(ColecaoZelmItemTest, LeituraSequencialLeSoAFonteDaColecao)
{
    itens().SetModoSequencial(false);
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Bruno, nomeDe(Bruno)));
    {
        // The block closes this connection and its transaction before the collection saves again.
        Conexao conexao;
        conexao.conecta(m_arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        // The item below is attached to MAX(FONTE_DK), so the test needs this new source to hold
        // the highest key.
        Comando fundo(transacao, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ) "
                                                "VALUES (0, 1, '2', '001234567000')"));
        fundo.executa();
        Comando item(transacao,
                     QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                                    "E_IN_PF_PJ, E_NR_PF_PJ) SELECT 0, MAX(FONTE_DK), '0561', '1', ? "
                                    "FROM FONTES"));
        // The fund's item is Ana with 0561, a pair the declarant does not have. If it leaked into
        // a listing it would appear as "111222333/0561", which is not expected.
        item.defineParametro(0, Ana);
        item.executa();
        // Without this commit the collection, working on another connection, could not see the
        // fund's item and the test would prove nothing.
        transacao.confirma();
    }
    itens().SalvaItem(*novoItem(QStringLiteral("0588"), Ana, nomeDe(Ana)));
    for (uint8_t ordem : {TColecaoZelmItem::OrdemNatural, TColecaoZelmItem::OrdemChave,
                          TColecaoZelmItem::OrdemBeneficiario}) {
        SCOPED_TRACE(ordem);
        itens().SetOrdem(ordem);
        itens().SetModoSequencial(true);
        TZelmItem lido(m_declaracao, m_declaracao);
        QStringList vistos;
        itens().CarregaPrimeiro(lido);
        while (!itens().EstaNoFim() && vistos.size() < 5) {
            vistos << lido.Beneficiario().GetBase() + u'/' + lido.CodigoRetencao().GetCodigo();
            itens().CarregaProximo(lido);
        }
        // Only which items are listed matters here, so sorting lets one expected list serve all
        // three orders.
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{Ana + QStringLiteral("/0588"), Bruno + QStringLiteral("/0561")}));
    }
}

// Moving an item onto a code its beneficiary already has in the source is
// refused before anything is written.
TEST_F(ColecaoZelmItemTest, TrocaDeCodigoSobreItemExistenteDa48ENaoGrava)
{
    itens().SetModoSequencial(false);
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA")));
    auto item = novoItem(QStringLiteral("0588"), Ana, QStringLiteral("ANA"));
    itens().SalvaItem(*item);
    // Loads the stored 0588 item into a fresh object, identified by key, code and NI, so that the
    // later change of code is made on a loaded item.
    TZelmItem carregado(m_declaracao, m_declaracao);
    carregado.SetChave(item->GetChave());
    carregado.CodigoRetencao().SetCodigo(QStringLiteral("0588"));
    carregado.Beneficiario().SetNi(item->Beneficiario().GetNi());
    ASSERT_TRUE(itens().CarregaItem(carregado));
    carregado.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    // 999 marks the refused save: it must turn up in neither row afterwards.
    carregado.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(999));
    try {
        itens().SalvaItem(carregado);
        // Reached only if the save does not throw, which would mean the duplicate was accepted.
        FAIL() << "a troca de código deveria ser recusada";
    } catch (const EColecaoError &erro) {
        EXPECT_EQ(erro.Codigo(), 48);
        // The message arguments are the formatted NI and the code moved to, joined by a semicolon.
        EXPECT_EQ(erro.Argumentos(), carregado.Beneficiario().GetNiFormatado() + QStringLiteral(";0561"));
    }
    EXPECT_EQ(contaItens(), 2);
    // Both rows keep their January income of 100, so neither the target nor the moved item was
    // touched.
    EXPECT_DOUBLE_EQ(
        linha(Ana, QStringLiteral("0561"), {QStringLiteral("VL_RENDIME_JAN")}).value(0).toDouble(), 100);
    EXPECT_DOUBLE_EQ(
        linha(Ana, QStringLiteral("0588"), {QStringLiteral("VL_RENDIME_JAN")}).value(0).toDouble(), 100);
}

TEST_F(ColecaoZelmItemTest, ExcluirRestauraOResumo)
{
    itens().SetModoSequencial(false);
    TResumo &resumo = m_declaracao.GetResumo();
    // Both summaries start from zero so that the totals below come only from the items saved here.
    resumo.Zera();
    m_declaracao.GetResumoTotal().Zera();
    auto item = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    itens().SalvaItem(*item);
    // The totals after Ana alone serve as the baseline. The checks that they are above zero keep
    // the later comparisons from passing as 0 equal to 0.
    const Dinheiro rendimentos = resumo.TotRendimentos.GetValor();
    const Dinheiro deducoes = resumo.TotDeducoes.GetValor();
    EXPECT_GT(rendimentos, Dinheiro());
    EXPECT_GT(deducoes, Dinheiro());
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Bruno, QStringLiteral("BRUNO")));
    // Bruno's item carries the same amounts as Ana's, so the income total doubles.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), rendimentos + rendimentos);
    itens().ExcluiItem(*item);
    // Deleting Ana takes out her share and leaves Bruno's, which equals the baseline. The same
    // must hold in the overall summary.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), rendimentos);
    EXPECT_EQ(resumo.TotDeducoes.GetValor(), deducoes);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), rendimentos);
    EXPECT_EQ(contaItens(), 1);
    EXPECT_TRUE(linha(Ana, QStringLiteral("0561"), {QStringLiteral("ZELM_ITEM_DK")}).isEmpty());
}

// A new item of a beneficiary the declaration knows starts with its name.
TEST_F(ColecaoZelmItemTest, LocalizarItemNovoDeBeneficiarioConhecidoTrazONome)
{
    itens().SetModoSequencial(false);
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA MARIA")));
    TZelmItem novo(m_declaracao, m_declaracao);
    novo.CodigoRetencao().SetCodigo(QStringLiteral("0588"));
    novo.Beneficiario().SetNi(Ana + TNi::CalculaDigitosCpf(Ana));
    // False means Ana has no 0588 item yet. The name is still filled in, taken from her 0561 item,
    // since the test never sets it on novo.
    EXPECT_FALSE(itens().LocalizaItem(novo));
    EXPECT_EQ(novo.Beneficiario().Nome().GetTexto(), QStringLiteral("ANA MARIA"));
}

// Suspended and exempt amounts go to their companion rows and come back;
// clearing every judicial amount deletes the JUDICIAIS row.
TEST_F(ColecaoZelmItemTest, ValoresJudiciaisEIsentosNasLinhasCompanheiras)
{
    itens().SetModoSequencial(false);
    auto item = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        // Each kind has its own amount (50, 5, 7, 30, 1000), so a value written to the wrong
        // column cannot pass unnoticed.
        item->SubJudice().GetRendimento(mes).SetValor(Dinheiro::deInteiro(50));
        item->SubJudice().GetDeducaoPO(mes).SetValor(Dinheiro::deInteiro(5));
        item->Compensacao().GetAnoAtual(mes).SetValor(Dinheiro::deInteiro(7));
        item->Isentos().GetParcela65(mes).SetValor(Dinheiro::deInteiro(30));
    }
    item->Isentos().AnualLucros().SetValor(Dinheiro::deInteiro(1000));
    itens().SalvaItem(*item);
    const int chave = item->GetChave().toInt();
    Conexao conexao;
    conexao.conecta(m_arquivo, credenciaisTeste());
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    // Gives an invalid QVariant when there is no row, so isValid() can tell a missing row from a
    // stored zero. It holds the transaction by reference and can be used again once that is
    // restarted.
    const auto valor = [&](const QString &sql) {
        Comando consulta(transacao, sql);
        consulta.defineParametro(0, chave);
        consulta.abre();
        return consulta.proximo() ? consulta.valor(0) : QVariant();
    };
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RENDIME_MAR FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?")).toDouble(),
        50);
    // The stored suspended total is the sum of the kinds.
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_DEDUCAO_MAR FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_ANOATUAL_13 FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_RIP65_JAN FROM ISENTOS WHERE E_ZELM_ITEM_DK = ?")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("SELECT VL_ANUAL_LUCDIV FROM ISENTOS WHERE E_ZELM_ITEM_DK = ?")).toDouble(),
        1000);
    // Ends this reading before the collection loads and saves again.
    transacao.confirma();

    TZelmItem lido(m_declaracao, m_declaracao);
    itens().CarregaUltimo(lido);
    EXPECT_EQ(lido.GetChave(), item->GetChave());
    EXPECT_EQ(lido.SubJudice().GetRendimento(4).GetValor(), Dinheiro::deInteiro(50));
    EXPECT_EQ(lido.Compensacao().GetAnoAtual(13).GetValor(), Dinheiro::deInteiro(7));
    EXPECT_EQ(lido.Isentos().GetParcela65(2).GetValor(), Dinheiro::deInteiro(30));
    EXPECT_EQ(lido.Isentos().AnualLucros().GetValor(), Dinheiro::deInteiro(1000));

    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        lido.SubJudice().GetRendimento(mes).SetValor(Dinheiro());
        lido.SubJudice().GetDeducaoPO(mes).SetValor(Dinheiro());
        // The suspended total is loaded as a value of its own, 5 here, so it is cleared along with
        // its kind. The compensation is cleared too, because it is stored in the same JUDICIAIS
        // row.
        lido.SubJudice().GetDeducao(mes).SetValor(Dinheiro());
        lido.Compensacao().GetAnoAtual(mes).SetValor(Dinheiro());
    }
    itens().SalvaItem(lido);
    // The lambda runs on this transaction, which was ended above, so it must be started again
    // first.
    transacao.inicia();
    EXPECT_FALSE(valor(QStringLiteral("SELECT 1 FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?")).isValid());
    // The exempt amounts were not cleared, so the ISENTOS row must remain.
    EXPECT_TRUE(valor(QStringLiteral("SELECT 1 FROM ISENTOS WHERE E_ZELM_ITEM_DK = ?")).isValid());
}

// An item moved to another beneficiary and to a code without suspended
// taxation takes its JUDICIAIS row away with it, and keeps its own amounts.
TEST_F(ColecaoZelmItemTest, TrocaDeBeneficiarioECodigoApagaALinhaJudicial)
{
    itens().SetModoSequencial(false);
    auto item = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
        item->SubJudice().GetRendimento(mes).SetValor(Dinheiro::deInteiro(50));
    itens().SalvaItem(*item);
    // Keeps the original key, by which the JUDICIAIS row is looked up after the move.
    const int chave = item->GetChave().toInt();

    TZelmItem carregado(m_declaracao, m_declaracao);
    carregado.SetChave(item->GetChave());
    carregado.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    carregado.Beneficiario().SetNi(item->Beneficiario().GetNi());
    ASSERT_TRUE(itens().CarregaItem(carregado));
    // Code and beneficiary change in a single save, while the key stays that of the stored item.
    carregado.CodigoRetencao().SetCodigo(QStringLiteral("5706"));
    carregado.Beneficiario().SetNi(Bruno + TNi::CalculaDigitosCpf(Bruno));
    carregado.Beneficiario().Nome().SetTexto(QStringLiteral("BRUNO"));
    itens().SalvaItem(carregado);

    Conexao conexao;
    conexao.conecta(m_arquivo, credenciaisTeste());
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    Comando consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?"));
    consulta.defineParametro(0, chave);
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.valor(0).toInt(), 0);
    // The old pair no longer finds a row, and the new pair finds one with the March income of 300:
    // the item was moved, not copied.
    EXPECT_TRUE(linha(Ana, QStringLiteral("0561"), {QStringLiteral("ZELM_ITEM_DK")}).isEmpty());
    EXPECT_DOUBLE_EQ(
        linha(Bruno, QStringLiteral("5706"), {QStringLiteral("VL_RENDIME_MAR")}).value(0).toDouble(), 300);
}

// The editor's windows: first, next, last, previous, with the position of
// an item among its source's items.
TEST_F(ColecaoZelmItemTest, NavegacaoPorJanelas)
{
    const QStringList bases{Ana, Bruno, QStringLiteral("333444555")};
    for (const QString &base : bases)
        itens().SalvaItem(*novoItem(QStringLiteral("0561"), base, nomeDe(base)));
    itens().SetModoSequencial(false);
    TZelmItem item(m_declaracao, m_declaracao);
    itens().CarregaPrimeiro(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Ana);
    EXPECT_TRUE(itens().EstaNoInicio());
    // Positions count from 1 within the source given as first argument.
    EXPECT_EQ(itens().PosicaoItem(1, item.GetChave().toInt()), 1);
    itens().CarregaProximo(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Bruno);
    EXPECT_EQ(itens().PosicaoItem(1, item.GetChave().toInt()), 2);
    itens().CarregaUltimo(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), bases[2]);
    // In window navigation the end is reported while standing on the last item, unlike in
    // sequential reading, where it comes after it.
    EXPECT_TRUE(itens().EstaNoFim());
    itens().CarregaAnterior(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Bruno);
    EXPECT_EQ(itens().Quantidade(), 3);
    EXPECT_EQ(itens().TotalItensDeclaracao(), 3);

    // A new item saved while the last window is on display is shown as its
    // last row, without reading it back.
    itens().CarregaUltimo(item);
    const QString novaBase = QStringLiteral("444555666");
    auto novo = novoItem(QStringLiteral("0588"), novaBase, nomeDe(novaBase));
    EXPECT_EQ(itens().SalvaItem(*novo), 1);
    EXPECT_EQ(itens().Quantidade(), 4);
    itens().CarregaAtual(item);
    EXPECT_EQ(item.GetChave(), novo->GetChave());
    EXPECT_EQ(item.CodigoRetencao().GetCodigo(), QStringLiteral("0588"));
    // Code 0588 has no 13th, so the 1300 set by novoItem reads 0: the displayed row shows the
    // amounts as stored, not as first filled in.
    EXPECT_EQ(item.Tributaveis().GetRendimento(13).GetValor(), Dinheiro());

    // Deleting the last item moves to the one before it.
    itens().ExcluiItem(item);
    // ExcluiItem loads the neighbouring item into the same object it was given.
    EXPECT_EQ(item.Beneficiario().GetBase(), bases[2]);
    EXPECT_EQ(itens().Quantidade(), 3);
}

// A source opened with its count not yet made is walked without counting
// it; once its items are deleted, the walk finds it empty.
TEST_F(ColecaoZelmItemTest, FonteEsvaziadaDepoisDeNavegarSemContagem)
{
    for (const QString &base : {Ana, Bruno})
        itens().SalvaItem(*novoItem(QStringLiteral("0561"), base, nomeDe(base)));
    itens().SetModoSequencial(false);
    // Called after the saves so that the walk starts with the count not yet made.
    itens().Atualiza();
    TZelmItem item(m_declaracao, m_declaracao);
    itens().CarregaPrimeiro(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Ana);
    EXPECT_TRUE(itens().EstaNoInicio());
    itens().CarregaProximo(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Bruno);
    EXPECT_FALSE(itens().EstaNoInicio());

    itens().ExcluiItem(item);
    EXPECT_EQ(item.Beneficiario().GetBase(), Ana);
    itens().ExcluiItem(item);
    itens().CarregaPrimeiro(item);
    // With nothing left, the first load blanks the item instead of leaving Ana in it, and start
    // and end are both reported.
    EXPECT_TRUE(item.Beneficiario().GetBase().isEmpty());
    EXPECT_TRUE(itens().EstaNoInicio());
    EXPECT_TRUE(itens().EstaNoFim());
    EXPECT_EQ(itens().Quantidade(), 0);
}

// The position of an item: the distance from the source's first key while
// its keys run without a gap, counted once one is missing.
TEST_F(ColecaoZelmItemTest, PosicaoComESemLacunas)
{
    QStringList chaves;
    for (const QString &base : {Ana, Bruno, QStringLiteral("333444555"), QStringLiteral("444555666")}) {
        auto item = novoItem(QStringLiteral("0561"), base, nomeDe(base));
        itens().SalvaItem(*item);
        chaves << item->GetChave();
    }
    // Captures chaves by reference, so after a key is removed the same call measures the items
    // that remain.
    const auto posicoes = [this, &chaves] {
        QList<int> lista;
        for (const QString &chave : chaves)
            lista << itens().PosicaoItem(1, chave.toInt());
        return lista;
    };
    EXPECT_EQ(itens().TotalBeneficiariosFonte(1), 4);
    EXPECT_EQ(posicoes(), QList<int>({1, 2, 3, 4}));

    itens().SetModoSequencial(false);
    TZelmItem item(m_declaracao, m_declaracao);
    itens().CarregaPrimeiro(item);
    itens().CarregaProximo(item);
    // Confirms that the second item is the one about to be deleted, since the gap must fall in the
    // middle of the keys.
    ASSERT_EQ(item.GetChave(), chaves[1]);
    itens().ExcluiItem(item);
    chaves.removeAt(1);
    EXPECT_EQ(itens().TotalBeneficiariosFonte(1), 3);
    // The remaining keys are k, k+2 and k+3. Distance from the first key would give 1, 3, 4, so 1,
    // 2, 3 shows that the rows are counted.
    EXPECT_EQ(posicoes(), QList<int>({1, 2, 3}));
}

// Bulk work commits retaining after the save that brings the count above
// the limit, and not before: another connection sees nothing until then.
TEST_F(ColecaoZelmItemTest, ModoLoteConfirmaNoRitmoDoLimite)
{
    // Bulk work needs both settings: sequential mode on and interactive mode off.
    itens().SetModoSequencial(true);
    itens().SetModoInterativo(false);
    auto item = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    const auto salva = [&](int numero) {
        // Number 1 gives "100000001": nine digits and different for each number, so no two saves
        // meet on the same beneficiary.
        const QString base = QStringLiteral("%1").arg(100000000 + numero, 9, 10, QLatin1Char('0'));
        // The same object is saved again and again. Clearing the key left by the previous save
        // makes each one a new item.
        item->SetChave(QString());
        item->Beneficiario().SetNi(base + TNi::CalculaDigitosCpf(base));
        item->Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIARIO"));
        ASSERT_EQ(itens().SalvaItem(*item), 1);
    };
    int salvos = 0;
    while (salvos < TColecaoZelmItem::LimiteLote)
        salva(++salvos);
    // Exactly LimiteLote saves are still uncommitted, so the other connection counts none.
    EXPECT_EQ(contaItens(), 0);
    salva(++salvos);
    // The save numbered LimiteLote + 1 passes the limit and commits the whole batch, itself
    // included.
    EXPECT_EQ(contaItens(), TColecaoZelmItem::LimiteLote + 1);
    salva(++salvos);
    // One more save opens the next batch and stays invisible, which shows that the count started
    // again.
    EXPECT_EQ(contaItens(), TColecaoZelmItem::LimiteLote + 1);
    // Releasing the collections commits the unfinished batch, bringing the visible rows to
    // LimiteLote + 2.
    m_declaracao.LiberaColecoes();
    EXPECT_EQ(contaItens(), TColecaoZelmItem::LimiteLote + 2);
}
} // namespace
