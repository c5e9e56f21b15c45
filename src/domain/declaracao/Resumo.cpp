/*
 * Keeps a source's totals in step with its items without adding them all up again. AtualizaItem
 * takes an item's old and new states, adjusts the beneficiary count from their keys and moves each
 * total by the difference between the two. Zera and CopiaPara treat the eighteen values as one
 * ordered list of pointers. The flag for judicial amounts is apart from these: it changes only
 * when PossuiJudiciais is called.
 */
#include "domain/declaracao/Resumo.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"

#include <array>
#include <type_traits>

namespace {
// Below this year the declaration had no suspended-enforceability amounts.
const QString PrimeiroAnoSubJudice = QStringLiteral("2001");

// The yearly total plus the 13th salary, the amount a summary counts.
Dinheiro ValorAnual(const TSerieMensal &serie)
{
    return serie.Total().GetValorComSinal() + serie.Mes(TSerieMensal::DecimoTerceiro).GetValorComSinal();
}

// The eighteen values in the order of the members.
template <typename Resumo> auto Valores(Resumo &resumo)
{
    using Valor = std::conditional_t<std::is_const_v<Resumo>, const TMonetario, TMonetario>;
    // Zera and CopiaPara see only the values listed here, so a new total must be added to this
    // list and its size raised. A const summary yields const pointers, which lets CopiaPara read
    // its source through the same list.
    return std::array<Valor *, 18>{&resumo.QtdBeneficiarios,
                                   &resumo.TotRendimentos,
                                   &resumo.TotDeducoes,
                                   &resumo.TotRetido,
                                   &resumo.TotCompensacaoAnoAtual,
                                   &resumo.TotCompensacaoAnosAnteriores,
                                   &resumo.TotRendSubJudice,
                                   &resumo.TotDedSubJudice,
                                   &resumo.TotRetidoSubJudice,
                                   &resumo.TotDepositoSubJudice,
                                   &resumo.TotIsentos,
                                   &resumo.TotRemessa,
                                   &resumo.TotRetidoRemessa,
                                   &resumo.QtdOperadoras,
                                   &resumo.QtdTitulares,
                                   &resumo.QtdDependentes,
                                   &resumo.TotPagoDependentes,
                                   &resumo.TotPagoTitulares};
}

void AplicaDiferenca(TMonetario &total, const TSerieMensal &antiga, const TSerieMensal &nova)
{
    // With a total of 1000, an item going from 300 to 450 gives 1000 + 450 - 300 = 1150. A new
    // item has an empty old series and adds its whole amount; a deleted one takes its whole amount
    // away.
    total.SetValor(total.GetValorComSinal() + ValorAnual(nova) - ValorAnual(antiga));
}
} // namespace

TResumo::TResumo(TZelmAnexo *fonte) : m_fonte(fonte) {}

void TResumo::Zera()
{
    m_ok = 1;
    for (TMonetario *valor : Valores(*this))
        valor->SetValor(Dinheiro());
}

uint8_t TResumo::CopiaPara(TResumo &outro) const
{
    const auto origem = Valores(*this);
    const auto destino = Valores(outro);
    // Position i names the same member in both arrays. The signed value is copied so that a
    // negative total keeps its sign. The target keeps its own source and its own judicial flag.
    for (size_t i = 0; i < origem.size(); ++i)
        destino[i]->SetValor(origem[i]->GetValorComSinal());
    outro.m_ok = m_ok;
    return m_ok;
}

bool TResumo::PossuiJudiciais()
{
    const Dinheiro zero;
    // Compensation totals count as well as the suspended ones. The stored answer is a snapshot:
    // later updates do not refresh it, so call this again before relying on GetTemJudiciais.
    m_temJudiciais = TotRendSubJudice.GetValor() > zero || TotDedSubJudice.GetValor() > zero ||
                     TotRetidoSubJudice.GetValor() > zero || TotDepositoSubJudice.GetValor() > zero ||
                     TotCompensacaoAnoAtual.GetValor() > zero ||
                     TotCompensacaoAnosAnteriores.GetValor() > zero;
    return m_temJudiciais;
}

void TResumo::AtualizaItem(const TZelmItem &antigo, TZelmItem &novo)
{
    const bool antigaVazia = antigo.GetChave().isEmpty();
    const bool novaVazia = novo.GetChave().isEmpty();
    const bool somado = novo.GetAcao() == TZelmItem::AcaoSomar;
    const Dinheiro um = Dinheiro::deInteiro(1);
    // Two empty keys must be tested before the removal branch, which would otherwise subtract one.
    // A filled key replacing an empty one adds a beneficiary, unless the action is AcaoSomar; a
    // filled key replaced by an empty one removes one; two filled keys leave the count alone.
    if (antigaVazia && novaVazia && !somado)
        QtdBeneficiarios.SetValor(QtdBeneficiarios.GetValorComSinal() + um);
    else if (novaVazia)
        QtdBeneficiarios.SetValor(QtdBeneficiarios.GetValorComSinal() - um);
    else if (antigaVazia && !somado)
        QtdBeneficiarios.SetValor(QtdBeneficiarios.GetValorComSinal() + um);

    // Runs before the differences below, because it rewrites the deductions of the new state that
    // TotDeducoes is about to read. This is why the new item is not const.
    if (TZelmAnexo::DeducaoEspecializada() && !novo.GetDeducaoEspecializada())
        novo.Tributaveis().CalculaDeducoes();

    using S = TRendimentosTributaveis;
    const TRendimentosTributaveis &tribAntigo = antigo.Tributaveis();
    const TRendimentosTributaveis &tribNovo = novo.Tributaveis();
    AplicaDiferenca(TotRendimentos, tribAntigo.GetSerie(S::Rendimento), tribNovo.GetSerie(S::Rendimento));
    AplicaDiferenca(TotDeducoes, tribAntigo.GetSerie(S::Deducao), tribNovo.GetSerie(S::Deducao));
    AplicaDiferenca(TotRetido, tribAntigo.GetSerie(S::ImpostoRetido), tribNovo.GetSerie(S::ImpostoRetido));
    AplicaDiferenca(TotCompensacaoAnoAtual, antigo.Compensacao().GetSerieAnoAtual(),
                    novo.Compensacao().GetSerieAnoAtual());
    AplicaDiferenca(TotCompensacaoAnosAnteriores, antigo.Compensacao().GetSerieAnoAnterior(),
                    novo.Compensacao().GetSerieAnoAnterior());
    TotIsentos.SetValor(Dinheiro());

    // Years are compared as text, which orders four-digit years correctly: "2000" stops here and
    // "2001" goes on. An empty year also stops here, leaving the suspended totals as they were.
    if (novo.Declaracao().GetAnoCalendario() < PrimeiroAnoSubJudice)
        return;
    const TSubJudice &subAntigo = antigo.SubJudice();
    const TSubJudice &subNovo = novo.SubJudice();
    AplicaDiferenca(TotRendSubJudice, subAntigo.GetSerie(S::Rendimento), subNovo.GetSerie(S::Rendimento));
    AplicaDiferenca(TotDedSubJudice, subAntigo.GetSerie(S::Deducao), subNovo.GetSerie(S::Deducao));
    AplicaDiferenca(TotRetidoSubJudice, subAntigo.GetSerie(S::ImpostoRetido),
                    subNovo.GetSerie(S::ImpostoRetido));
    AplicaDiferenca(TotDepositoSubJudice, subAntigo.GetSerieDeposito(), subNovo.GetSerieDeposito());
}
