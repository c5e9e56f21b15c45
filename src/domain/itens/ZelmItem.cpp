/*
 * Holds one beneficiary's amounts under one source, with tax totals that watch the series beneath
 * them. The constructor settles the source kind, prefills the beneficiary of a fund, hands on the
 * error list and links the series to the totals, so callers write amounts into the series and only
 * read the totals. Copying, emptying and change marking go through the parts one by one, and a
 * part added to the class needs its own line in each of them.
 */
#include "domain/itens/ZelmItem.h"

#include "domain/declaracao/DeclaranteAnexo.h"
#include "domain/declaracao/Zelm.h"

namespace {

const QString FonteDeclarante = QStringLiteral("0");
const QString FonteAnexo = QStringLiteral("1");
// The kind of a fund source, as the source's identification holds it.
constexpr int16_t TipoFonteFundo = 0;

} // namespace

TZelmItem::TZelmItem(TZelm &declaracao, TZelmAnexo &fonte)
    : m_declaracao(&declaracao), m_fonte(&fonte), m_beneficiario(&declaracao)
{
    if (FonteEhAnexo() && fonte.GetTipoProcesso() == TZelmAnexo::SemTipoProcesso) {
        // A fund's identification holds its stored source kind.
        const auto *identificacao = dynamic_cast<const TDeclaranteAnexo *>(&fonte.GetContribuinte());
        // An identification that is not a TDeclaranteAnexo makes the cast null, and the source
        // kind then falls back to 0.
        m_beneficiario.SetFundo(fonte.GetContribuinte().GetNi(),
                                identificacao ? identificacao->GetTipoFonte() : TipoFonteFundo);
    }
    // Without a list in the declaration the item starts with none, and SetErros can attach one
    // later.
    if (TErros *lista = declaracao.GetErros())
        SetErros(lista);
    m_tipoFonte = FonteEhAnexo() ? FonteAnexo : FonteDeclarante;

    // The yearly tax total adds up the yearly totals of three series. Those cover months 1 to 12,
    // so tax on the 13th salary does not enter it.
    m_impostoTotal.AdicionaParcela(&m_tributaveis.GetSerie(TRendimentosTributaveis::ImpostoRetido).Total());
    m_impostoTotal.AdicionaParcela(&m_compensacao.GetSerieAnoAtual().Total());
    m_impostoTotal.AdicionaParcela(&m_compensacao.GetSerieAnoAnterior().Total());
    // Month 13 does have a monthly total here. With 100 withheld, 20 compensated for the year and
    // 5 for previous years in March, the total of month 3 is 125.
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        TMonetarioTotal &total = m_impostoMes.at(static_cast<size_t>(mes - 1));
        total.AdicionaParcela(&m_tributaveis.GetImpostoRetido(mes));
        total.AdicionaParcela(&m_compensacao.GetAnoAtual(mes));
        total.AdicionaParcela(&m_compensacao.GetAnoAnterior(mes));
    }
    m_deducaoEspecializada = TZelmAnexo::DeducaoEspecializada();
}

TZelmItem::~TZelmItem() = default;

bool TZelmItem::FonteEhAnexo() const
{
    // The declarant's own part is the declaration itself; every other
    // source is a fund, club or process.
    return m_fonte != static_cast<TZelmAnexo *>(m_declaracao);
}

// The positions are not the enum values: the deductions total is series 2 but stands at position
// 1, and the illness-exempt income is series 1 but stands last. Rows are matched by position, so
// reordering this list would put amounts in the wrong columns.
std::array<TSerieMensal *, TZelmItem::QuantidadeSeriesItem> TZelmItem::SeriesItem()
{
    using T = TRendimentosTributaveis;
    TRendimentosTributaveis &t = m_tributaveis;
    return {&t.GetSerie(T::Rendimento),    &t.GetSerie(T::Deducao),   &t.GetSerie(T::DeducaoPO),
            &t.GetSerie(T::DeducaoPP),     &t.GetSerie(T::DeducaoDP), &t.GetSerie(T::DeducaoPA),
            &t.GetSerie(T::ImpostoRetido), &t.GetSerie(T::Molestia)};
}

// The last two positions come from the item's ordinary compensation, not from the suspended
// amounts, so writing through them also moves the tax totals.
std::array<TSerieMensal *, TZelmItem::QuantidadeSeriesJudiciais> TZelmItem::SeriesJudiciais()
{
    using T = TRendimentosTributaveis;
    TSubJudice &s = m_subJudice;
    return {&s.GetSerie(T::Rendimento),          &s.GetSerie(T::Deducao),   &s.GetSerie(T::DeducaoPO),
            &s.GetSerie(T::DeducaoPP),           &s.GetSerie(T::DeducaoDP), &s.GetSerie(T::DeducaoPA),
            &s.GetSerie(T::ImpostoRetido),       &s.GetSerieDeposito(),     &m_compensacao.GetSerieAnoAtual(),
            &m_compensacao.GetSerieAnoAnterior()};
}

std::array<TSerieMensal *, TZelmItem::QuantidadeSeriesIsentos> TZelmItem::SeriesIsentos()
{
    using I = TRendimentosIsentos;
    TRendimentosIsentos &i = m_isentos;
    return {&i.GetSerie(I::Parcela65),        &i.GetSerie(I::BolsaMedico), &i.GetSerie(I::Diarias),
            &i.GetSerie(I::Indenizacao),      &i.GetSerie(I::Abono),       &i.GetSerie(I::VoluntarioCopa),
            &i.GetSerie(I::Contribuicoes8995)};
}

void TZelmItem::SetErros(TErros *lista)
{
    m_erros = lista;
    m_beneficiario.SetErros(lista);
    m_tributaveis.SetErros(lista);
    m_subJudice.SetErros(lista);
    m_isentos.SetErros(lista);
    m_compensacao.SetErros(lista);
}

void TZelmItem::SetCodigoRetencao(const TCodigoRetencao &codigo)
{
    // Alterado does not ask the code, so the change has to be recorded in the cache by hand.
    m_codigoRetencao.CopiaAtributos(codigo);
    m_alteradoCache = true;
}

const TMonetarioTotal &TZelmItem::GetTotalImpostoMes(int mes) const
{
    // Month 1 is at index 0. Month 0 or 14 falls outside the array and raises std::out_of_range.
    return m_impostoMes.at(static_cast<size_t>(mes - 1));
}

void TZelmItem::CalculaLiquidoMes(int mes, TMonetario &alvo) const
{
    auto valor = [&](TRendimentosTributaveis::Serie serie) {
        return m_tributaveis.GetSerie(serie).Mes(mes).GetValor();
    };
    using T = TRendimentosTributaveis;
    // Subtracts the four kinds rather than the stored deductions total, so the result does not
    // depend on CalculaDeducoes having run. Income 1000, kinds 100, 50, 0 and 0 and month tax 150
    // leave 700.
    alvo.SetValor(valor(T::Rendimento) - valor(T::DeducaoPO) - valor(T::DeducaoPP) - valor(T::DeducaoDP) -
                  valor(T::DeducaoPA) - GetTotalImpostoMes(mes).GetValor());
}

void TZelmItem::Limpa()
{
    m_chave.clear();
    m_tributaveis.Limpa();
    m_subJudice.Limpa();
    m_isentos.Limpa();
    m_compensacao.Limpa();
    m_beneficiario.Limpa();
    // A beneficiary that is still a fund after being emptied loses its number but keeps the kind
    // of its fund source.
    if (m_beneficiario.GetFundo())
        m_beneficiario.SetFundo(QString(), m_beneficiario.GetTipoFonteFundo());
    m_codigoRetencao.Limpa();
    m_processo.Limpa();
    m_vara.Limpa();
    m_municipio.Limpa();
    m_dataLaudo.Limpa();
    m_inMolestia.Limpa();
}

// Copies contents only: the target keeps its own source, source kind, action, process mark and
// error list pointer.
void TZelmItem::CopiaPara(TZelmItem &alvo) const
{
    alvo.m_deducaoEspecializada = m_deducaoEspecializada;
    alvo.m_chave = m_chave;
    m_beneficiario.CopiaPara(alvo.m_beneficiario);
    alvo.m_codigoRetencao.CopiaAtributos(m_codigoRetencao);
    m_tributaveis.CopiaPara(alvo.m_tributaveis);
    m_subJudice.CopiaPara(alvo.m_subJudice);
    m_isentos.CopiaPara(alvo.m_isentos);
    m_compensacao.CopiaPara(alvo.m_compensacao);
    m_processo.CopiaPara(alvo.m_processo);
    m_vara.CopiaPara(alvo.m_vara);
    m_municipio.CopiaPara(alvo.m_municipio);
    m_dataLaudo.CopiaPara(alvo.m_dataLaudo);
    m_inMolestia.CopiaPara(alvo.m_inMolestia);
}

bool TZelmItem::Alterado() const
{
    // The parts are asked only while no change is known, and the first changed one ends the
    // search.
    if (!m_alteradoCache)
        m_alteradoCache = m_beneficiario.Alterado() || m_tributaveis.Alterado() || m_compensacao.Alterado() ||
                          m_subJudice.Alterado() || m_processo.Alterado() || m_vara.Alterado() ||
                          m_municipio.Alterado() || m_isentos.Alterado();
    return m_alteradoCache;
}

void TZelmItem::SetAlterado(bool alterado)
{
    // Clearing the cache alone would not last: the next Alterado would ask the parts and find the
    // old marks again.
    m_alteradoCache = alterado;
    m_beneficiario.SetAlterado(alterado);
    m_tributaveis.SetAlterado(alterado);
    m_compensacao.SetAlterado(alterado);
    m_subJudice.SetAlterado(alterado);
    m_isentos.SetAlterado(alterado);
    m_processo.SetAlterado(alterado);
    m_vara.SetAlterado(alterado);
    m_municipio.SetAlterado(alterado);
    m_dataLaudo.SetAlterado(alterado);
    m_inMolestia.SetAlterado(alterado);
}

void TZelmItem::ZeraDecimoTerceiro()
{
    constexpr int Mes13 = TSerieMensal::DecimoTerceiro;
    using T = TRendimentosTributaveis;
    // The deductions total is a stored series of its own and does not follow the four kinds, so it
    // is zeroed as well. Yearly totals do not move, since month 13 is not part of them.
    for (T::Serie serie : {T::Rendimento, T::Molestia, T::DeducaoPO, T::DeducaoPA, T::DeducaoDP, T::DeducaoPP,
                           T::ImpostoRetido, T::Deducao})
        m_tributaveis.GetSerie(serie).Mes(Mes13).SetValor(Dinheiro());
    // With the withheld tax already zeroed above, these two bring the tax total of month 13 to
    // zero.
    m_compensacao.GetAnoAtual(Mes13).SetValor(Dinheiro());
    m_compensacao.GetAnoAnterior(Mes13).SetValor(Dinheiro());
    for (T::Serie serie : {T::Rendimento, T::DeducaoPO, T::DeducaoPA, T::DeducaoDP, T::DeducaoPP, T::Deducao,
                           T::ImpostoRetido})
        m_subJudice.GetSerie(serie).Mes(Mes13).SetValor(Dinheiro());
    m_subJudice.GetDepositoJudicial(Mes13).SetValor(Dinheiro());
    using I = TRendimentosIsentos;
    for (I::Serie serie :
         {I::Parcela65, I::BolsaMedico, I::Diarias, I::Indenizacao, I::Abono, I::VoluntarioCopa})
        m_isentos.GetSerie(serie).Mes(Mes13).SetValor(Dinheiro());
}

void TZelmItem::LimpaMolestia()
{
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
        m_tributaveis.GetMolestia(mes).SetValor(Dinheiro());
}
