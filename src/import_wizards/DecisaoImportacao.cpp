/*
 * Settles what happens to an imported beneficiary that the declaration already holds.
 * DecideAcaoZelmItem adds the stored and imported records into a third, shows the yearly totals of
 * all three, then waits on the decision page by pumping events. The answer is left as an action on
 * the imported item and, when asked for, as the decision for all in the shared TArquivoDados;
 * nothing is stored here. RBDecideAcaoClick opens the way forward once an option is marked.
 */
#include "import_wizards/AssistImportacao2010.h"

#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

namespace {
using RT = TRendimentosTributaveis;
using RI = TRendimentosIsentos;

// Months count from 1 to Meses. Each target month is overwritten, not accumulated: 100 stored and
// 50 imported give 150, whatever `soma` held before.
void SomaSerie(const TSerieMensal &a, const TSerieMensal &b, TSerieMensal &soma)
{
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
        soma.Mes(mes).SetValor(a.Mes(mes).GetValor() + b.Mes(mes).GetValor());
}

// The yearly totals each tab shows, in its column order.
std::array<std::vector<Dinheiro>, 4> Totais(const TZelmItem &item)
{
    auto total = [](const TSerieMensal &serie) { return serie.Total().GetValor(); };
    const TRendimentosTributaveis &t = item.Tributaveis();
    const TSubJudice &s = item.SubJudice();
    const TRendimentosIsentos &i = item.Isentos();
    // List order is column order in m_totais, so moving an entry puts its amount under another
    // column. The tabs have 7, 2, 7 and 9 entries; 9 is also the row size of m_totais, so a longer
    // list needs a larger array.
    return {std::vector<Dinheiro>{total(t.GetSerie(RT::Rendimento)), total(t.GetSerie(RT::DeducaoPO)),
                                  total(t.GetSerie(RT::ImpostoRetido)), total(t.GetSerie(RT::DeducaoPP)),
                                  total(t.GetSerie(RT::DeducaoDP)), total(t.GetSerie(RT::DeducaoPA)),
                                  total(t.GetSerie(RT::Molestia))},
            {total(item.Compensacao().GetSerieAnoAtual()), total(item.Compensacao().GetSerieAnoAnterior())},
            {total(s.GetSerie(RT::Rendimento)), total(s.GetSerie(RT::DeducaoPO)),
             total(s.GetSerie(RT::ImpostoRetido)), total(s.GetSerieDeposito()),
             total(s.GetSerie(RT::DeducaoPP)), total(s.GetSerie(RT::DeducaoDP)),
             total(s.GetSerie(RT::DeducaoPA))},
            {total(i.GetSerie(RI::Parcela65)), total(i.GetSerie(RI::BolsaMedico)),
             total(i.GetSerie(RI::Diarias)), total(i.GetSerie(RI::Indenizacao)), total(i.GetSerie(RI::Abono)),
             total(i.GetSerie(RI::VoluntarioCopa)), i.AnualLucros().GetValor(),
             i.AnualTitularSocio().GetValor(), i.AnualOutros().GetValor()}};
}

// Fills the sums before the user chooses, because the panel shows them as its third row. Only the
// amounts listed here are written; a series added to the item must be added here too, or the
// consolidated record lacks its sum.
void Consolida(const TZelmItem &atual, const TZelmItem &importado, TZelmItem &consolidado)
{
    const RT::Serie tributaveis[] = {RT::Rendimento, RT::DeducaoPO,     RT::DeducaoPP, RT::DeducaoDP,
                                     RT::DeducaoPA,  RT::ImpostoRetido, RT::Molestia};
    for (RT::Serie serie : tributaveis) {
        SomaSerie(atual.Tributaveis().GetSerie(serie), importado.Tributaveis().GetSerie(serie),
                  consolidado.Tributaveis().GetSerie(serie));
        SomaSerie(atual.SubJudice().GetSerie(serie), importado.SubJudice().GetSerie(serie),
                  consolidado.SubJudice().GetSerie(serie));
    }
    SomaSerie(atual.SubJudice().GetSerieDeposito(), importado.SubJudice().GetSerieDeposito(),
              consolidado.SubJudice().GetSerieDeposito());
    SomaSerie(atual.Compensacao().GetSerieAnoAtual(), importado.Compensacao().GetSerieAnoAtual(),
              consolidado.Compensacao().GetSerieAnoAtual());
    SomaSerie(atual.Compensacao().GetSerieAnoAnterior(), importado.Compensacao().GetSerieAnoAnterior(),
              consolidado.Compensacao().GetSerieAnoAnterior());
    for (RI::Serie serie :
         {RI::Parcela65, RI::BolsaMedico, RI::Diarias, RI::Indenizacao, RI::Abono, RI::VoluntarioCopa})
        SomaSerie(atual.Isentos().GetSerie(serie), importado.Isentos().GetSerie(serie),
                  consolidado.Isentos().GetSerie(serie));
    // These three are single yearly amounts without months, so they are added directly instead of
    // through SomaSerie.
    consolidado.Isentos().AnualLucros().SetValor(atual.Isentos().AnualLucros().GetValor() +
                                                 importado.Isentos().AnualLucros().GetValor());
    consolidado.Isentos().AnualTitularSocio().SetValor(atual.Isentos().AnualTitularSocio().GetValor() +
                                                       importado.Isentos().AnualTitularSocio().GetValor());
    consolidado.Isentos().AnualOutros().SetValor(atual.Isentos().AnualOutros().GetValor() +
                                                 importado.Isentos().AnualOutros().GetValor());
}
} // namespace

// Rows of m_totais run three to a tab: stored, imported, consolidated. Tab 2 with row 1 (imported)
// is index 2 * 3 + 1 = 7, and the last index is 3 * 3 + 2 = 11.
void TFoAssistImportacao2010::MostraTotais(const TZelmItem &atual, const TZelmItem &importado,
                                           const TZelmItem &consolidado)
{
    const std::array<std::vector<Dinheiro>, 4> linhas[] = {Totais(atual), Totais(importado),
                                                           Totais(consolidado)};
    for (size_t aba = 0; aba < 4; ++aba)
        for (size_t coluna = 0; coluna < linhas[0][aba].size(); ++coluna) {
            // Each column as wide as its longest total, so none shows cut.
            int largura = LarguraMinimaTotal;
            // The width is known only after all three rows are measured, hence a second loop to
            // apply it. A text 50 pixels wide asks for 50 + 12 = 62; one of 20 gives 32 and stays
            // at the minimum of 40.
            for (size_t linha = 0; linha < 3; ++linha) {
                QLineEdit *total = m_totais[aba * 3 + linha][coluna];
                total->setText(linhas[linha][aba][coluna].textoExibicao());
                largura =
                    std::max(largura, total->fontMetrics().horizontalAdvance(total->text()) + MargemTotal);
            }
            for (size_t linha = 0; linha < 3; ++linha)
                m_totais[aba * 3 + linha][coluna]->setMinimumWidth(largura);
        }
}

// Returns only after the user has decided, stopped the run or the wizard is gone; in each case
// `importado` carries an action by then.
void TFoAssistImportacao2010::DecideAcaoZelmItem(const TZelmItem &atual, TZelmItem &importado,
                                                 TZelmItem &consolidado)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    Consolida(atual, importado, consolidado);
    MostraTotais(atual, importado, consolidado);
    // Any type other than CNPJ is announced as CPF.
    const bool pessoa = atual.Beneficiario().GetTipo() != tniCnpj;
    LbBenefJaConsta->setText(
        (pessoa ? QStringLiteral("O beneficiário CPF ") : QStringLiteral("O beneficiário CNPJ ")) +
        atual.Beneficiario().GetNiFormatado() +
        QStringLiteral(" já consta na base para o código de receita ") + atual.CodigoRetencao().GetCodigo() +
        QStringLiteral("."));
    HabilitaAvancar(false);
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity
    // is lifted while the previous beneficiary's choice is cleared.
    for (QRadioButton *opcao : {RBManter, RBSubstitui, RBComplementa}) {
        opcao->setAutoExclusive(false);
        opcao->setChecked(false);
        opcao->setAutoExclusive(true);
    }
    CBTodosReg->setChecked(false);
    TrocaPagina(PaginaDecisao);
    // Called with the panel already current and before the wait: a hook that changes the page here
    // makes the loop below end at once.
    if (DecisaoMostrada)
        DecisaoMostrada();
    // The pass waits here while the user decides; Avançar or Cancelar brings
    // the progress page back.
    const QPointer<TFoAssistImportacao2010> viva(this);
    // Handling events may destroy the wizard, so the guarded pointer is tested before PaginaAtual
    // touches the object.
    while (!viva.isNull() && PaginaAtual() == PaginaDecisao)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // With the wizard gone no member may be used; `e` stays usable because it refers to the shared
    // instance, not to a member. Stopping counts as keeping the stored record, for this item and
    // as the decision for all.
    if (viva.isNull() || e.Cancelado()) {
        importado.SetAcao(TZelmItem::AcaoManter);
        e.DecisaoParaTodos = TZelmItem::AcaoManter;
        return;
    }
    // RBComplementa is the remaining case and is not tested: RBDecideAcaoClick enables advancing
    // only with one of the three checked.
    const uint8_t decisao = RBManter->isChecked()      ? TZelmItem::AcaoManter
                            : RBSubstitui->isChecked() ? TZelmItem::AcaoSubstituir
                                                       : TZelmItem::AcaoSomar;
    importado.SetAcao(decisao);
    if (CBTodosReg->isChecked())
        e.DecisaoParaTodos = decisao;
    HabilitaAvancar(false);
}

void TFoAssistImportacao2010::RBDecideAcaoClick()
{
    HabilitaAvancar(RBManter->isChecked() || RBSubstitui->isChecked() || RBComplementa->isChecked());
}
