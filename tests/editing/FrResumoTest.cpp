/*
 * Drives the summary frame inside a real, shown window and reads back what it displays: edit
 * texts, tab and box visibility, table cells, column headings and geometry. Most tests create a
 * declaration through the base fixture, optionally fill the source and summary tables by SQL,
 * start the frame with inicia() and call FrameEnter() before checking. Controls are found by
 * object name, so renaming one in the frame breaks the lookups here. The heading test needs no
 * window and works on the model alone.
 */
#include "editing/DeclaracaoTeste.h"

#include "domain/declaracao/Resumo.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/DragMonetario.h"
#include "editing/FrResumo.h"
#include "editing/ModeloResumos.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmEdit.h"
#include "store/ColecaoZelmItem.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
using C = TModeloResumos::Coluna;

// Twelve digits, without the two check digits; ColunasCalculadasEFormatos computes and appends
// them to get the displayed number.
const QString BaseFundo = QStringLiteral("998887770001");
const QString Processo = QStringLiteral("00012345620154010001");
} // namespace

class FrResumoTest : public TesteDeclaracao
{
protected:
    // Encerra() comes first, while the frame still exists, because resetting the window deletes
    // the frame as its child. Tests that already closed the frame reach this too, so Encerra() has
    // to bear a second call.
    ~FrResumoTest() override
    {
        // Null when a test never called inicia(), as in TituloDoNumeroPeloAnoCalendario.
        if (m_quadro != nullptr)
            m_quadro->Encerra();
        m_janela.reset();
    }

    // Builds a new window and frame on each call. The previous window, with its frame, is
    // destroyed by the assignment to m_janela, so a test that calls this in a loop closes the old
    // frame first.
    TFrResumo &inicia(TZelm &declaracao, bool fundos = false, bool processos = false)
    {
        m_janela = std::make_unique<QWidget>();
        auto *coluna = new QVBoxLayout(m_janela.get());
        m_quadro = new TFrResumo(m_janela.get());
        coluna->addWidget(m_quadro);
        m_janela->resize(1000, 560);
        // The declaration and both flags are in place before Inicia(), and the window is shown
        // last, so visibility and geometry can be checked once it is exposed.
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->SetComFundos(fundos);
        m_quadro->SetComProcessos(processos);
        m_quadro->Inicia();
        m_janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        return *m_quadro;
    }

    // Gives nullptr when no child has that name and type. The helpers below dereference the result
    // directly, so a wrong name crashes the test instead of failing an expectation.
    template <typename T = QWidget> T *controle(const char *nome)
    {
        return m_quadro->findChild<T *>(QString::fromLatin1(nome));
    }

    QString texto(const char *edit) { return controle<TZelmEdit>(edit)->text(); }

    QTableView &detalhe() { return *controle<QTableView>("DbgResumos"); }

    // Display texts of one column in row order; an empty model gives an empty list.
    QStringList coluna(int indice)
    {
        QStringList valores;
        const QAbstractItemModel *modelo = detalhe().model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            valores << modelo->index(linha, indice).data().toString();
        return valores;
    }

    // Tells whether the tab is offered at all, not whether its page is the current one.
    bool discriminadoVisivel()
    {
        auto *abas = controle<QTabWidget>("PgResumo");
        return abas->isTabVisible(abas->indexOf(controle("TsDiscriminado")));
    }

    // A fund and a judicial process beside the declarant's own source, each
    // with totals.
    static void criaFontes()
    {
        executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (2, 0, 'J', ?, 'FUNDO DE INVESTIMENTO')"),
                {BaseFundo});
        executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (3, 1, 'J', ?, 'VARA DO TRABALHO')"),
                {Processo});
        // Matching on the source key overwrites a summary row that already exists for it, so each
        // source ends up with the totals given here.
        const QString insere = QStringLiteral("UPDATE OR INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, "
                                              "TOT_REND, TOT_IRRF, OK) VALUES (?, ?, ?, ?, 1) "
                                              "MATCHING (E_FONTE_DK)");
        // Amounts large enough to show thousands separators: 1234 is expected as "1.234" and
        // 1234567.8 as "1.234.567,80".
        executa(insere, {1, 1234, 1234567.8, 100});
        executa(insere, {2, 2, 2000, 20});
        executa(insere, {3, 3, 3000, 30});
    }

    // Owns the window and, through Qt parenting, the frame that m_quadro points to.
    std::unique_ptr<QWidget> m_janela;
    TFrResumo *m_quadro = nullptr;
};

// No FrameEnter() stands between saving the item and reading the totals, so the edits must follow
// the save by themselves.
TEST_F(FrResumoTest, TotaisSeguemAGravacaoDeUmItem)
{
    TZelm &declaracao = cria(cnpj());
    TFrResumo &quadro = inicia(declaracao);
    quadro.FrameEnter();
    EXPECT_EQ(QStringLiteral("0"), texto("DeTotBen"));
    EXPECT_EQ(QStringLiteral("0,00"), texto("DeTotRend"));

    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    item.Beneficiario().SetNi(cpf());
    item.Beneficiario().Nome().SetTexto(QStringLiteral("ANA DE SOUZA"));
    item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(1500));
    item.Tributaveis().GetImpostoRetido(1).SetValor(Dinheiro::deInteiro(25));
    ASSERT_EQ(1, Itens(declaracao).SalvaItem(item));

    EXPECT_EQ(QStringLiteral("1"), texto("DeTotBen"));
    EXPECT_EQ(QStringLiteral("1.500,00"), texto("DeTotRend"));
    EXPECT_EQ(QStringLiteral("25,00"), texto("DeTotIrrf"));

    // The revenue codes are read on entering.
    quadro.FrameEnter();
    const QAbstractItemModel *codigos = controle<QTableView>("DbgCodigos")->model();
    ASSERT_EQ(1, codigos->rowCount());
    EXPECT_EQ(QStringLiteral("0561"), codigos->index(0, 0).data().toString());
    EXPECT_FALSE(codigos->index(0, 1).data().toString().isEmpty());

    // Closed, the edits hold nothing of the declaration.
    auto *rendimentos = controle<TZelmEdit>("DeTotRend");
    // The edit was looked up beforehand and outlives the closing. The 10 set afterwards must not
    // reach it.
    quadro.Encerra();
    declaracao.GetResumoTotal().TotRendimentos.SetValor(Dinheiro::deInteiro(10));
    EXPECT_EQ(nullptr, rendimentos->Dado());
    EXPECT_TRUE(rendimentos->text().isEmpty());
}

TEST_F(FrResumoTest, DiscriminadoEConsultaSeguemFundosEProcessos)
{
    // A bar stands for a line break in sql and separates the rows' source types in tipos. An empty
    // sql means the tab is hidden and the table has no rows.
    struct Caso
    {
        bool fundos;
        bool depositaria;
        bool processos;
        const char *sql;
        const char *tipos;
    };
    // With the depositary flag but no funds, type 0 is narrowed to source 1, so the fund (source
    // 2, also type 0) drops out and "Decl" remains. With funds on, the whole of type 0 is taken
    // and the narrowing disappears, as in the last case.
    const Caso casos[] = {
        {false, false, false, "", ""},
        {true, false, false, "select * from BUSCA_RESUMOS|where IN_TIPO = 0", "Adm|FC"},
        {false, true, true,
         "select * from BUSCA_RESUMOS|where ((IN_TIPO = 0) and (FONTE_DK = 1))|or IN_TIPO = 1",
         "Decl|Just Trab/Fed"},
        {false, true, false, "select * from BUSCA_RESUMOS|where ((IN_TIPO = 0) and (FONTE_DK = 1))", "Decl"},
        {true, true, true, "select * from BUSCA_RESUMOS|where IN_TIPO = 0|or IN_TIPO = 1",
         "Adm|FC|Just Trab/Fed"},
    };
    TZelm &declaracao = cria(cnpj());
    criaFontes();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.sql);
        declaracao.SetDepositariaJudicial(caso.depositaria);
        TFrResumo &quadro = inicia(declaracao, caso.fundos, caso.processos);
        quadro.FrameEnter();
        EXPECT_EQ(*caso.sql != '\0', discriminadoVisivel());
        EXPECT_EQ(QString::fromLatin1(caso.sql),
                  quadro.SqlDiscriminado().replace(QLatin1Char('\n'), QLatin1Char('|')));
        EXPECT_EQ(QString::fromLatin1(caso.tipos), coluna(C::TipoFonte).join(QLatin1Char('|')));
        // The next round's inicia() destroys this frame, so it is closed here first.
        quadro.Encerra();
    }
}

TEST_F(FrResumoTest, ColunasCalculadasEFormatos)
{
    TZelm &declaracao = cria(cnpj());
    criaFontes();
    declaracao.SetDepositariaJudicial(true);
    inicia(declaracao, true, true).FrameEnter();

    // mid(1) skips the declarant's own row. The fund's number appears completed and formatted, the
    // process number exactly as stored.
    EXPECT_EQ((QStringList{TNi::FormataCnpj(BaseFundo + TNi::CalculaDigitosCnpj(BaseFundo)), Processo}),
              coluna(C::CpfCnpj).mid(1));
    EXPECT_EQ((QStringList{QStringLiteral("1.234"), QStringLiteral("2"), QStringLiteral("3")}),
              coluna(C::TotBenef));
    EXPECT_EQ(QStringLiteral("1.234.567,80"), coluna(C::TotRend).value(0));
    EXPECT_EQ(QStringLiteral("VARA DO TRABALHO"), coluna(C::NomeEmpresarial).value(2));

    // A cell of an amount carries its value; a text cell carries nothing.
    std::unique_ptr<TDragMonetario> arrasto = m_quadro->CriaArrasto(detalhe().model()->index(0, C::TotRend));
    ASSERT_NE(nullptr, arrasto);
    EXPECT_EQ(Dinheiro::deReais(1234567.8), arrasto->Monetario().GetValor());
    EXPECT_EQ(nullptr, m_quadro->CriaArrasto(detalhe().model()->index(0, C::NomeEmpresarial)));
    EXPECT_EQ(nullptr, m_quadro->CriaArrasto(detalhe().model()->index(0, C::CpfCnpj)));
}

TEST_F(FrResumoTest, TituloDoNumeroPeloAnoCalendario)
{
    TabelaMemoria tabela;
    TModeloResumos modelo(tabela, nullptr);
    // The years sit on both sides of each change of heading: 2003 to 2004 and 2005 to 2006.
    const std::pair<const char *, const char *> casos[] = {
        {"2015", "Fonte Pagadora/\nNº do Processo"},
        {"2006", "Fonte Pagadora/\nNº do Processo"},
        {"2005", "Fonte Pagadora/\nAdvogado/Esc. Advocacia"},
        {"2004", "Fonte Pagadora/\nAdvogado/Esc. Advocacia"},
        {"2003", "Fonte Pagadora"},
    };
    for (const auto &[ano, titulo] : casos) {
        modelo.SetAnoCalendario(QString::fromLatin1(ano));
        // The headings contain "º", which takes two bytes in UTF-8, so fromLatin1 would garble it;
        // the years are plain ASCII.
        EXPECT_EQ(QString::fromUtf8(titulo), modelo.headerData(C::CpfCnpj, Qt::Horizontal).toString()) << ano;
    }
    EXPECT_EQ(QStringLiteral("Total de Imposto\nCompensado por\nDecisão Judicial\n(Ano Calendário)"),
              modelo.headerData(C::TotAnoAtu, Qt::Horizontal).toString());
}

TEST_F(FrResumoTest, JudiciaisMostramCaixasEColunas)
{
    TZelm &declaracao = cria(cnpj());
    criaFontes();
    declaracao.SetAdministradoraFundos(true);
    TFrResumo &quadro = inicia(declaracao, true);
    int topoGravacao[2] = {};
    // The order matters: the amount set in the second pass stays in the declaration, so the pass
    // without it must come first. One frame serves both, which also checks that an open frame
    // changes its layout.
    for (const bool judiciais : {false, true}) {
        SCOPED_TRACE(judiciais);
        // The compensation reaches the edit at once, the layout on entering.
        if (judiciais)
            declaracao.GetResumoTotal().TotCompensacaoAnoAtual.SetValor(Dinheiro::deInteiro(50));
        EXPECT_EQ(judiciais ? QStringLiteral("50,00") : QStringLiteral("0,00"), texto("DeTotAnoAtual"));
        quadro.FrameEnter();

        EXPECT_EQ(judiciais, controle("GbCompensacao")->isVisible());
        EXPECT_EQ(judiciais, controle("GbSubJudice")->isVisible());
        // Relies on the enumerators from TotAnoAtu to TotDepSubJud being consecutive; TotIrrf lies
        // outside the range and stays shown in both passes.
        for (int indice = C::TotAnoAtu; indice <= C::TotDepSubJud; ++indice)
            EXPECT_EQ(!judiciais, detalhe().isColumnHidden(indice)) << indice;
        EXPECT_FALSE(detalhe().isColumnHidden(C::TotIrrf));

        // Every box is whole and below the one before; the codes reach down
        // to the page's bottom margin.
        int fundo = 0;
        // Listed from top to bottom. A hidden box is skipped and leaves fundo at the last visible
        // one.
        for (const char *nome : {"GbTotais", "GbCompensacao", "GbSubJudice", "GbGravacao", "GbCodigos"}) {
            const QWidget *caixa = controle(nome);
            if (!caixa->isVisible())
                continue;
            EXPECT_GE(caixa->y(), fundo) << nome;
            EXPECT_GE(caixa->height(), caixa->minimumSizeHint().height()) << nome;
            fundo = caixa->geometry().bottom();
        }
        // QRect::bottom() is y + height - 1, hence the + 1: on a page 400 high the box must end at
        // 390, leaving a margin of 10.
        EXPECT_EQ(controle("TsGeral")->height() - 10, controle("GbCodigos")->geometry().bottom() + 1);
        topoGravacao[judiciais] = controle("GbGravacao")->y();
    }
    // The two extra boxes push the recording box down.
    EXPECT_LT(topoGravacao[0], topoGravacao[1]);
}

TEST_F(FrResumoTest, DataDeGravacaoSoComCalendarioQuandoGravada)
{
    TZelm &declaracao = cria(cnpj());
    TFrResumo &quadro = inicia(declaracao);
    auto *data = controle<TEditData>("DtpDataGera");
    quadro.FrameEnter();
    // isHidden() reports the button's own state, whereas isVisible() would also be false if a
    // parent were not shown.
    EXPECT_TRUE(data->BotaoCalendario()->isHidden());
    EXPECT_EQ(QString(), data->text());

    declaracao.SetDataGeracao(QDateTime(QDate(2016, 2, 20), QTime(10, 0)));
    quadro.FrameEnter();
    EXPECT_FALSE(data->BotaoCalendario()->isHidden());
    // Only the day is displayed; the 10:00 is dropped.
    EXPECT_EQ(QStringLiteral("20/02/2016"), data->text());
}
