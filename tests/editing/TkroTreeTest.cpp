/*
 * Checks the declaration tree by writing it out as one line of codes and comparing that with the
 * expected text. Switches set through DefineChave decide which nodes are there and which are
 * expanded, and each case applies its own to a new tree. Further tests cover the main window's
 * starting tree, the description kept for the chosen sheet, and selection by code, which must not
 * fire the tree's events.
 */
#include "editing/TkroTree.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
using C = TChaveArvore;

// The visible tree as text: one node a line, two spaces a level, "+" on an
// expanded node with children.
void escreve(const QTreeWidgetItem *no, int nivel, QStringList &linhas)
{
    // The children are counted as well, because a node without children can still carry the
    // expanded flag and would get a "+" that means nothing on screen.
    const bool aberto = no->childCount() > 0 && no->isExpanded();
    linhas << QString(nivel * 2, QLatin1Char(' ')) + no->data(0, Qt::UserRole).toString() +
                  (aberto ? QStringLiteral("+") : QString());
    for (int i = 0; i < no->childCount(); ++i)
        escreve(no->child(i), nivel + 1, linhas);
}

// The blank that joins the nodes adds to the indentation, so level 1 follows three blanks and
// level 2 five: "100   101   205     201". The number of blanks in an expected text therefore
// tells the depth.
QString visivel(TTkroTree &arvore)
{
    QStringList linhas;
    for (int i = 0; i < arvore.Arvore().topLevelItemCount(); ++i)
        escreve(arvore.Arvore().topLevelItem(i), 0, linhas);
    return linhas.join(QLatin1Char(' '));
}

struct Caso
{
    const char *nome;
    // A list of pairs and not a map, because the order counts: switching a group on can expand its
    // nodes, and a later mostraExpandido set to false closes them again, as the second case shows.
    std::vector<std::pair<C, bool>> chaves;
    const char *esperado;
};

const Caso Casos[] = {
    {"ao criar", {}, "100   101   205     201     202     203   150"},
    {"tudo ligado sem expandir",
     {{C::mostraFC, true},
      {C::mostraPlanoSaude, true},
      {C::mostraProcesso, true},
      {C::mostraDERC, true},
      {C::mostraRemessa, true},
      {C::mostraComprovante, true},
      {C::mostraRendimentosIsentos, true},
      {C::mostraRendimentosIsentosFC, true},
      {C::mostraRendimentosIsentosProc, true},
      {C::mostraMolestia, true},
      {C::mostraMolestiaAnexo, true},
      {C::mostraMolestiaProc, true},
      {C::mostraCompRendimentosTributaveis, true},
      {C::mostraCompRendimentosIsentos, true},
      {C::mostraCompTributacaoExclusiva, true},
      {C::mostraCompInformacoesComplementares, true},
      {C::mostraCompNaturezaRendimento, true},
      {C::mostraCompInfCompRetencoes, true},
      {C::mostraCompInfCompRetencoesOrgaos, true},
      {C::mostraExpandido, false}},
     "100   101   205     201     202     203     204     206   150 800   801 300   305     301     302     "
     "303 "
     "    304     306 400   405     401     402     403     406   450 500   500 700   701   702   703   704  "
     " 705 "
     "  706   707 600   601"},
    {"fundos ligados se expandem; a compensação do declarante sai, a dos fundos fica",
     {{C::mostraCompensacaoExigibilidade, false}, {C::mostraFC, true}},
     "100   101   205     201   150 300+   305+     301     302     303"},
    {"cada reconstrução expande só a sua faixa",
     {{C::mostraRemessa, true}, {C::mostraProcesso, true}},
     "100   101   205     201     202     203   150 400+   405+     401     402     403   450 600   601"},
    {"705 só com a natureza do rendimento; os dois nós 500",
     {{C::mostraComprovante, true}, {C::mostraCompNaturezaRendimento, true}, {C::mostraDERC, true}},
     "100   101   205     201     202     203   150 500+   500 700   705"},
    {"tudo expandido",
     {{C::mostraExpandido, true}, {C::mostraPlanoSaude, true}},
     "100+   101   205+     201     202     203   150 800+   801"},
};
} // namespace

TEST(TkroTreeTest, ArvoreVisivelSegueAsChaves)
{
    for (const Caso &caso : Casos) {
        // A new tree for each case, so that the switches of one do not carry over into the next.
        TTkroTree arvore(nullptr);
        for (const auto &[chave, valor] : caso.chaves)
            arvore.DefineChave(chave, valor);
        EXPECT_EQ(QString::fromUtf8(caso.esperado), visivel(arvore)) << caso.nome;
    }
}

TEST(TkroTreeTest, ArvoreDaJanelaPrincipalComecaComFundosProcessosRemessaEComprovanteAbertos)
{
    const auto arvore = TTkroTree::CriaPrincipal(nullptr);
    // 700 has no "+" because it has no children here, while the other groups from 300 on start
    // expanded.
    EXPECT_EQ(
        QStringLiteral("100+   101   205+     201     202     203   150 300+   305+     301     302     303 "
                       "400+   405+     401     402     403   450 700 600+   601"),
        visivel(*arvore));
    // The first sheet is already selected when the tree is created, with no call to
    // SelecionaFicha.
    EXPECT_EQ(101, arvore->NoSelecionado());
}

TEST(TkroTreeTest, DescricaoDeCadaFicha)
{
    const std::pair<int16_t, const char *> casos[] = {
        {205, "Beneficiário do declarante"},
        {201, "Beneficiário do declarante - Rendimentos tributáveis"},
        {202, "Beneficiário do declarante - Compensação de imposto por decisão judicial"},
        {203, "Beneficiário do declarante - Tributação com exigibilidade suspensa"},
        {204, "Beneficiário do declarante - Rendimentos isentos"},
        {206, "Beneficiário do declarante - Pensão, aposentadoria ou reforma por moléstia grave"},
        {150, "Beneficiário do declarante - Rendimentos recebidos acumuladamente"},
        {300, "Fundo ou clube de investimentos"},
        {305, "Fundo ou clube de investimentos"},
        {301, "Fundo ou clube de investimentos - Rendimentos tributáveis"},
        {302, "Fundo ou clube de investimentos - Compensação de imposto por decisão judicial"},
        {303, "Fundo ou clube de investimentos - Tributação com exigibilidade suspensa"},
        {304, "Fundo ou clube de investimentos - Rendimentos isentos"},
        {306, "Fundo ou clube de investimentos - Pensão, aposentadoria ou reforma por moléstia grave"},
        {400, "Justiça do trabalho/federal/estadual/Distrito Federal"},
        {405, "Justiça do trabalho/federal/estadual/Distrito Federal"},
        {401, "Justiça do trabalho/federal/estadual/Distrito Federal - Rendimentos tributáveis"},
        {402, "Justiça do trabalho/federal/estadual/Distrito Federal - Compensação de imposto por decisão "
              "judicial"},
        {403,
         "Justiça do trabalho/federal/estadual/Distrito Federal - Tributação com exigibilidade suspensa"},
        {406, "Justiça do trabalho/federal/estadual/Distrito Federal - Pensão, aposentadoria ou reforma por "
              "moléstia grave"},
        {450, "Justiça - Rendimentos recebidos acumuladamente"},
    };
    TTkroTree arvore(nullptr);
    for (const auto &[codigo, texto] : casos) {
        // 601 and 404 have no description and must leave the current one alone. Describing them
        // first shows that the text read below comes from codigo.
        arvore.DescreveFicha(601);
        arvore.DescreveFicha(404);
        arvore.DescreveFicha(codigo);
        // No node has the code 9999, so the selection stays where it is and the call just hands
        // back the last description, which makes it a way to read that text.
        EXPECT_EQ(QString::fromUtf8(texto), arvore.SelecionaFicha(9999)) << codigo;
    }
    // Codes without a description keep the last one.
    for (const int16_t codigo : {100, 101, 102, 404, 500, 601, 700, 705, 800})
        arvore.DescreveFicha(codigo);
    // 450 was the last code described in the loop above, so its text has to survive all nine
    // codes.
    EXPECT_EQ(QStringLiteral("Justiça - Rendimentos recebidos acumuladamente"), arvore.SelecionaFicha(9999));
}

TEST(TkroTreeTest, SelecionaFichaEscolheOPrimeiroNoDoCodigoSemDispararEvento)
{
    TTkroTree arvore(nullptr);
    // Brings in the two nodes with code 500, a top-level one and its child, needed to see which of
    // them the selection picks.
    arvore.DefineChave(C::mostraDERC, true);
    int eventos = 0;
    // The first callback must return a bool: it counts the call and, as the counter is then above
    // zero, answers true. All three share one counter, so a single event of whichever kind shows
    // up at the end.
    arvore.LigaEventos(
        {[&eventos] { return ++eventos > 0; }, [&eventos] { ++eventos; }, [&eventos] { ++eventos; }});

    EXPECT_EQ(QStringLiteral("Beneficiário do declarante - Rendimentos tributáveis"),
              arvore.SelecionaFicha(201));
    EXPECT_EQ(201, arvore.NoSelecionado());

    arvore.SelecionaFicha(500);
    ASSERT_NE(nullptr, arvore.Arvore().currentItem());
    // A node without a parent is a top-level one, so the outer 500 was chosen and not the child
    // with the same code.
    EXPECT_EQ(nullptr, arvore.Arvore().currentItem()->parent());

    // Not in the visible tree: nothing selected, the last description.
    EXPECT_EQ(QStringLiteral("Beneficiário do declarante - Rendimentos tributáveis"),
              arvore.SelecionaFicha(301));
    // 301 belongs to the funds, which are switched off here, so the selection stays on 500. The
    // text returned above is still that of 201: 500 has no description, and 301 did not bring in
    // its own because its node is missing.
    EXPECT_EQ(500, arvore.NoSelecionado());
    EXPECT_EQ(0, eventos);
}
