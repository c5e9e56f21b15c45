/*
 * Builds an individual's statement by summing items one at a time. AdicionaItem counts the item,
 * leaves regime F out, computes the item's totals once and sends them on by regime: C to sections
 * 3 and 4, E to sections 5 and 4, P to a partial income whose value and tax are filled in later.
 * The sections hold running sums, so Limpa has to come before a rebuild or the amounts would be
 * counted twice. m_totais owns the totals that m_principal points to and that the partial incomes
 * are built from, which decides the order of clearing.
 */
#include "domain/comprovantes/ComprovantePF.h"

#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/itens/ZelmItem.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {
constexpr int Decimo = TSerieMensal::DecimoTerceiro;

const QString TextoCopa = QStringLiteral("Benefícios indiretos e reembolso de despesas recebidos por "
                                         "Voluntários da Fifa, da Subsidiária Fifa no Brasil ou do LOC");
const QString TextoBolsa = QStringLiteral("Bolsas de estudo pagos ou creditados aos médicos-residentes");
const QString TextoAbono = QStringLiteral("Abono pecuniário");
const QString TextoContribuicoes = QStringLiteral("Contribuições 89/95-IN 1343/13");
// Codes of complementary pension plans whose benefits may include the
// contributions of 1989 to 1995.
const std::array<QString, 5> CodigosPrevidencia{QStringLiteral("3223"), QStringLiteral("3540"),
                                                QStringLiteral("5565"), QStringLiteral("3556"),
                                                QStringLiteral("3579")};
const QString CodigoPlr = QStringLiteral("3562");

// Sums are exact; nobody but the target's observers is told.
void Acrescenta(TMonetario &alvo, Dinheiro valor)
{
    alvo.SetValor(alvo.GetValor() + valor);
}

Dinheiro Decimo13(const TSerieMensal &serie)
{
    return serie.Mes(Decimo).GetValor();
}

Dinheiro Anual(const TSerieMensal &serie)
{
    return serie.Total().GetValor();
}
} // namespace

TComprovantePF::TComprovantePF(TBeneficiarioZelm &beneficiario) : TComprovante(beneficiario)
{
    if (const TZelm *declaracao = beneficiario.GetDeclaracao())
        m_quadro4.Linha1.SetAno(declaracao->GetAnoCalendario());
}

TComprovantePF::~TComprovantePF() = default;

bool TComprovantePF::Alterado() const
{
    // A true result is kept in m_alterado, so the parts are asked again only while no change has
    // been found.
    if (!m_alterado)
        m_alterado = m_quadro3.Alterado() || m_quadro4.Alterado() || m_quadro5.Alterado() ||
                     InfoCompl().Alterado() || m_natureza.Alterado() ||
                     std::any_of(m_parciais.begin(), m_parciais.end(),
                                 [](const auto &parcial) { return parcial->Alterado(); });
    return m_alterado;
}

void TComprovantePF::SetAlterado(bool alterado)
{
    // The parts must be set along with the base flag. If only that flag were cleared, the next
    // Alterado would find a part still changed and raise it again.
    TComprovante::SetAlterado(alterado);
    m_quadro3.SetAlterado(alterado);
    m_quadro4.SetAlterado(alterado);
    m_quadro5.SetAlterado(alterado);
    InfoCompl().SetAlterado(alterado);
    m_natureza.SetAlterado(alterado);
    for (const auto &parcial : m_parciais)
        parcial->SetAlterado(alterado);
}

bool TComprovantePF::PodeImprimir() const
{
    constexpr uint16_t DeducoesIncoerentes = 110;
    // ValidaDeducoes returns 0 in this layout, so the comparison holds and printing is allowed.
    return ValidaDeducoes() != DeducoesIncoerentes;
}

void TComprovantePF::Limpa()
{
    // The partial incomes were built over entries of m_totais, so they have to go before those
    // entries do.
    m_parciais.clear();
    m_quadro3.Limpa();
    m_quadro4.Limpa();
    m_quadro5.Limpa();
    m_listaRra.Limpa();
    // Points into m_totais and would dangle once that is cleared.
    m_principal = nullptr;
    m_totais.clear();
    m_natureza.Limpa();
    m_notaContribuicoes = false;
    m_valorNotaContribuicoes = Dinheiro();
    m_notaPlr = false;
    m_valorNotaPlr = Dinheiro();
    TComprovante::Limpa();
}

QString TComprovantePF::ResumoPrincipal() const
{
    return m_principal != nullptr ? m_principal->Codigo.GetResumo() : QString();
}

bool TComprovantePF::NaturezaPadrao() const
{
    // With no principal item the RESUMO is empty, so an empty nature also counts as the standard
    // one.
    return Apara(m_natureza.GetTexto()).toUpper() == ResumoPrincipal().toUpper();
}

int TComprovantePF::IndiceParcial(const QString &codigo) const
{
    // If two partial incomes share a code, the one added first is found.
    for (size_t i = 0; i < m_parciais.size(); ++i)
        if (m_parciais[i]->GetCodigo() == codigo)
            return static_cast<int>(i);
    return -1;
}

void TComprovantePF::AjustaParcial(int indice)
{
    if (indice < 0 || indice >= QuantidadeParciais())
        return;
    TRendimentoParcial &parcial = Parcial(indice);
    TMonetario &valor = parcial.Valor();
    TMonetario &imposto = parcial.Imposto();
    // The caps run in this order: value to the item's income, tax to the item's tax, then tax to
    // the value already capped. Comparing tax with value any earlier could let through a tax above
    // the final value.
    if (valor.GetValor() > parcial.TotalRendimentoItem())
        valor.SetValor(parcial.TotalRendimentoItem());
    if (imposto.GetValor() > parcial.TotalImpostoItem())
        imposto.SetValor(parcial.TotalImpostoItem());
    if (imposto.GetValor() > valor.GetValor())
        imposto.SetValor(valor.GetValor());
    // Read after the caps, so that the remainders are compared for the adjusted amounts. What is
    // left of the tax may not exceed what is left of the income; the excess moves into this tax.
    // With a tax of 100, 200 of tax remaining and 100 of income remaining, the tax becomes 200.
    const Dinheiro impostoRestante = parcial.ImpostoRestante().GetValor();
    const Dinheiro rendimentoRestante = parcial.RendimentoRestante().GetValor();
    if (impostoRestante > rendimentoRestante)
        imposto.SetValor(imposto.GetValor() + impostoRestante - rendimentoRestante);
    // The excess just added may have taken the tax past the item's own tax, so that cap is applied
    // again.
    if (imposto.GetValor() > parcial.TotalImpostoItem())
        imposto.SetValor(parcial.TotalImpostoItem());
}

void TComprovantePF::AdicionaItem(const TZelmItem &item)
{
    ContaItem(item);
    const QString &regime = item.CodigoRetencao().GetRegime();
    // Leaving before the totals are made keeps the item out of m_totais, so a statement with only
    // such items is counted but has PossuiDados false.
    if (regime == u"F")
        return;
    // Held by pointer so that the address stays the same when the vector grows: m_principal and
    // the partial incomes keep referring to it.
    m_totais.push_back(std::make_unique<TTotaisZelmItem>(item));
    TTotaisZelmItem &totais = *m_totais.back();
    EscolhePrincipal(totais);
    if (regime == u"C")
        AdicionaTributacaoComum(item, totais);
    else if (regime == u"E")
        AdicionaTributacaoExclusiva(item, totais);
    else if (regime == u"P")
        AdicionaParcial(totais);
    // The net 13th month goes to section 5 whatever the regime, P included. The same holds for the
    // notes below.
    Acrescenta(m_quadro5.Linha1, totais.LiquidoDecimoTerceiro.GetValor());
    AdicionaNotas(item, totais);
}

// The nature of income follows the item with the largest taxable income;
// on equal income the earlier one stays.
void TComprovantePF::EscolhePrincipal(TTotaisZelmItem &totais)
{
    // The first item is taken even with zero income, because m_principal is still null.
    if (m_principal != nullptr && totais.Rendimento.GetValor() <= m_principal->Rendimento.GetValor())
        return;
    // Overwrites the text each time the principal item changes, so a nature edited by the user
    // must be loaded after the last item is added.
    m_natureza.SetTexto(totais.Codigo.GetResumo());
    m_principal = &totais;
}

void TComprovantePF::AcrescentaDescricao(const QString &texto)
{
    TTexto &descricao = m_quadro4.DescricaoLinha7;
    descricao.SetTexto(descricao.GetTexto().isEmpty() ? texto
                                                      : descricao.GetTexto() + QStringLiteral(", ") + texto);
}

void TComprovantePF::AdicionaTributacaoComum(const TZelmItem &item, const TTotaisZelmItem &totais)
{
    const TRendimentosIsentos &isentos = item.Isentos();
    // The totals are joined below by these 13th-month amounts, read straight from the item's
    // exempt series.
    const Dinheiro bolsaDecimo = Decimo13(isentos.GetSerie(TRendimentosIsentos::BolsaMedico));
    const Dinheiro contribuicoesDecimo = Decimo13(isentos.GetSerie(TRendimentosIsentos::Contribuicoes8995));
    const Dinheiro outros = isentos.AnualOutros().GetValor();

    TQuadroRendIsentos &q4 = m_quadro4;
    Acrescenta(q4.Linha1, totais.Parcela65.GetValor());
    Acrescenta(q4.Linha2, totais.Diarias.GetValor());
    Acrescenta(q4.Linha6, totais.Indenizacao.GetValor());
    Acrescenta(q4.BolsaMedico, totais.BolsaMedico.GetValor() + bolsaDecimo);
    Acrescenta(q4.VoluntarioCopa, totais.VoluntarioCopa.GetValor());
    Acrescenta(q4.Abono, totais.Abono.GetValor());
    Acrescenta(q4.Linha3, totais.Molestia.GetValor());
    Acrescenta(q4.Linha4, isentos.AnualLucros().GetValor());
    Acrescenta(q4.Linha5, isentos.AnualTitularSocio().GetValor());
    Acrescenta(q4.AnualOutros, outros);
    Acrescenta(q4.Linha7, outros + totais.Abono.GetValor() + totais.VoluntarioCopa.GetValor() +
                              totais.BolsaMedico.GetValor() + bolsaDecimo +
                              totais.Contribuicoes8995.GetValor() + contribuicoesDecimo);
    Acrescenta(q4.Contribuicoes8995, totais.Contribuicoes8995.GetValor());

    // The amounts and flags are references into section 4. The loop therefore tests the sums over
    // the items so far, which is why it follows the additions, and setting a flag lasts beyond
    // this item, so each text enters the description once per statement.
    const std::array<std::tuple<const TMonetario &, bool &, const QString &>, 3> textos{{
        {q4.VoluntarioCopa, q4.TextoCopa, TextoCopa},
        {q4.BolsaMedico, q4.TextoBolsa, TextoBolsa},
        {q4.Abono, q4.TextoAbono, TextoAbono},
    }};
    for (const auto &[valor, jaDescrito, texto] : textos) {
        if (valor.GetValor() > Dinheiro() && !jaDescrito) {
            AcrescentaDescricao(texto);
            jaDescrito = true;
        }
    }
    // The item's own description is added for each item that has one, with no check for repeats.
    if (!isentos.DescricaoOutros().GetTexto().isEmpty())
        AcrescentaDescricao(isentos.DescricaoOutros().GetTexto());

    TQuadroRendTributaveis &q3 = m_quadro3;
    // Income and tax take only the amounts that are not suspended; the suspended ones are listed
    // by AdicionaInfoDepositosJudiciais. The deduction lines below include both.
    Acrescenta(q3.Linha1, totais.Rendimento.GetValor());
    Acrescenta(q3.Linha5, totais.Imposto.GetValor());
    Acrescenta(q3.TotalDeducoes, totais.Deducoes.GetValor() + totais.DeducoesSuspensas.GetValor());
    Acrescenta(q3.Linha2,
               totais.PrevidenciaOficial.GetValor() + totais.PrevidenciaOficialSuspensa.GetValor());
    Acrescenta(q3.Linha3,
               totais.PrevidenciaPrivada.GetValor() + totais.PrevidenciaPrivadaSuspensa.GetValor());
    Acrescenta(q3.Linha4, totais.PensaoAlimenticia.GetValor() + totais.PensaoAlimenticiaSuspensa.GetValor());
}

void TComprovantePF::AdicionaTributacaoExclusiva(const TZelmItem &item, const TTotaisZelmItem &totais)
{
    const TRendimentosIsentos &isentos = item.Isentos();
    Acrescenta(m_quadro5.Linha3,
               totais.Rendimento.GetValor() - totais.Deducoes.GetValor() - totais.Imposto.GetValor());
    if (!isentos.DescricaoOutros().GetTexto().isEmpty())
        AcrescentaDescricao(isentos.DescricaoOutros().GetTexto());
    if (isentos.AnualOutros().GetValor() > Dinheiro())
        Acrescenta(m_quadro4.Linha7, isentos.AnualOutros().GetValor());
    if (totais.Contribuicoes8995.GetValor() > Dinheiro()) {
        Acrescenta(m_quadro4.Contribuicoes8995, totais.Contribuicoes8995.GetValor());
        Acrescenta(m_quadro4.Linha7, totais.Contribuicoes8995.GetValor() +
                                         Decimo13(isentos.GetSerie(TRendimentosIsentos::Contribuicoes8995)));
    }
    if (totais.Molestia.GetValor() > Dinheiro())
        Acrescenta(m_quadro4.Linha3, totais.Molestia.GetValor());
}

// Its value and tax come later, from the stored compensable amounts.
void TComprovantePF::AdicionaParcial(TTotaisZelmItem &totais)
{
    m_parciais.push_back(std::make_unique<TRendimentoParcial>(totais));
    TRendimentoParcial &parcial = *m_parciais.back();
    // The section totals get the address of the amounts, not a figure, because value and tax are
    // still to be filled in. The partial income is held by pointer, so these addresses survive
    // growth of m_parciais.
    m_quadro3.TotalLinha1.AdicionaParcela(&parcial.Valor());
    m_quadro3.TotalLinha5.AdicionaParcela(&parcial.Imposto());
    m_quadro5.AdicionaParcial(parcial);
}

void TComprovantePF::AdicionaNotas(const TZelmItem &item, const TTotaisZelmItem &totais)
{
    const QString &codigo = totais.Codigo.GetCodigo();
    const Dinheiro contribuicoes = totais.Contribuicoes8995.GetValor();
    const bool previdencia =
        std::find(CodigosPrevidencia.begin(), CodigosPrevidencia.end(), codigo) != CodigosPrevidencia.end();
    // Other exempt income alone is enough to set the flag, while the value sums contributions
    // only. It may then stay at zero, and AdicionaInfoPrevidencia prints nothing.
    if (previdencia && (item.Isentos().AnualOutros().GetValor() > Dinheiro() || contribuicoes > Dinheiro())) {
        m_notaContribuicoes = true;
        m_valorNotaContribuicoes +=
            contribuicoes + Decimo13(item.Isentos().GetSerie(TRendimentosIsentos::Contribuicoes8995));
        // Searching the description keeps the text from being repeated when several items have
        // such contributions.
        if (contribuicoes > Dinheiro() && !m_quadro4.DescricaoLinha7.GetTexto().contains(TextoContribuicoes))
            AcrescentaDescricao(TextoContribuicoes);
    }
    const TRendimentosTributaveis &tributaveis = item.Tributaveis();
    const Dinheiro rendimento = Anual(tributaveis.GetSerie(TRendimentosTributaveis::Rendimento));
    if (codigo == CodigoPlr && rendimento > Dinheiro()) {
        m_notaPlr = true;
        // Net amount, summed over the items with this code: 20000 less a deduction of 2000 and tax
        // of 1500 adds 16500. It can come to zero or below, which AdicionaInfoPlr checks.
        m_valorNotaPlr += rendimento - Anual(tributaveis.GetSerie(TRendimentosTributaveis::DeducaoPA)) -
                          Anual(tributaveis.GetSerie(TRendimentosTributaveis::ImpostoRetido));
    }
}
