/*
 * Keeps the amounts of an individual's statement, section by section, with their totals, clearing
 * and change flags. Totals are linked to the addresses of their line values, in the constructors
 * and again after each clearing, which is why the sections cannot be copied. Partial incomes join
 * the exclusive taxation total through AdicionaParcial. Where a section searches its values for
 * changes, it remembers a positive answer until SetAlterado resets both the section and its
 * values.
 */
#include "domain/comprovantes/ComprovanteQuadros.h"

#include "domain/comprovantes/ComprovanteTotais.h"
#include "domain/mensagens/Erro.h"

#include <algorithm>
#include <array>

namespace {
// Given in ten-thousandths: 9,999,000 is 999.9 months.
constexpr Dinheiro MaximoMeses = Dinheiro::deDecimilesimos(9'999'000);

// The limits of the 65-or-over portion by calendar year; years are compared
// as text, and later years have only the general limit.
struct LimiteMais65
{
    // Both years belong to the period.
    const char16_t *anoInicial;
    const char16_t *anoFinal;
    Dinheiro limite;
    // Number of the message raised when the limit is passed.
    uint16_t mensagem;
};
// The periods do not overlap, so at most one row applies to a year. Limits are in cents: 1,170,000
// is 11,700.00.
constexpr std::array<LimiteMais65, 6> LimitesMais65{{
    {u"", u"2001", Dinheiro::deCentavos(1'170'000), 111},
    {u"2002", u"2005", Dinheiro::deCentavos(1'623'144), 112},
    {u"2006", u"2006", Dinheiro::deCentavos(1'624'944), 113},
    {u"2007", u"2007", Dinheiro::deCentavos(1'707'797), 114},
    {u"2008", u"2008", Dinheiro::deCentavos(1'784'653), 115},
    {u"2009", u"2009", Dinheiro::deCentavos(1'864'967), 116},
}};
} // namespace

// Section 3 -----------------------------------------------------------------

TQuadroRendTributaveis::TQuadroRendTributaveis()
{
    AssociaTotais();
}

void TQuadroRendTributaveis::AssociaTotais()
{
    TotalLinha1.AdicionaParcela(&Linha1);
    TotalLinha2.AdicionaParcela(&Linha2);
    TotalLinha3.AdicionaParcela(&Linha3);
    TotalLinha4.AdicionaParcela(&Linha4);
    TotalLinha5.AdicionaParcela(&Linha5);
}

void TQuadroRendTributaveis::Limpa()
{
    for (TMonetario *valor : {&Linha1, &Linha2, &Linha3, &Linha4, &Linha5, &TotalDeducoes})
        valor->Limpa();
    for (TMonetarioTotal *total : {&TotalLinha1, &TotalLinha2, &TotalLinha3, &TotalLinha4, &TotalLinha5})
        total->Limpa();
    // Must follow the clearing of the totals, so that each starts again with its own line as a
    // member.
    AssociaTotais();
}

bool TQuadroRendTributaveis::Alterado() const
{
    if (!m_alterado)
        m_alterado = Linha2.Alterado() || Linha3.Alterado() || Linha4.Alterado();
    return m_alterado;
}

void TQuadroRendTributaveis::SetAlterado(bool alterado)
{
    m_alterado = alterado;
    for (TMonetario *valor : {&Linha1, &Linha2, &Linha3, &Linha4, &Linha5, &TotalDeducoes})
        valor->SetAlterado(alterado);
}

// Section 4 -----------------------------------------------------------------

void TMonetarioMais65::VerificaLimiteDigitado(Dinheiro valor) const
{
    for (const LimiteMais65 &linha : LimitesMais65) {
        // Text order agrees with number order because the years have four digits. For 2007 the
        // limit is 17,077.97, so 17,077.98 raises 114 while 17,077.97 passes; 2010 matches no row.
        const bool noPeriodo = m_ano >= QStringView(linha.anoInicial) && m_ano <= QStringView(linha.anoFinal);
        if (noPeriodo && valor > linha.limite)
            throw EMonetarioInvalido(linha.mensagem);
    }
    // Runs last, so an amount beyond both limits reports the year's message.
    TMonetario::VerificaLimite(valor);
}

std::array<TMonetario *, 12> TQuadroRendIsentos::Valores()
{
    // Clearing, change detection and flag resetting all go through this list, so a new amount must
    // be added here, in the const twin below and in the array size.
    return {&Linha1,      &Linha2, &Linha3,      &Linha4,         &Linha5,
            &Linha6,      &Abono,  &BolsaMedico, &VoluntarioCopa, &Contribuicoes8995,
            &AnualOutros, &Linha7};
}

std::array<const TMonetario *, 12> TQuadroRendIsentos::Valores() const
{
    return {&Linha1,      &Linha2, &Linha3,      &Linha4,         &Linha5,
            &Linha6,      &Abono,  &BolsaMedico, &VoluntarioCopa, &Contribuicoes8995,
            &AnualOutros, &Linha7};
}

void TQuadroRendIsentos::Limpa()
{
    for (TMonetario *valor : Valores())
        valor->Limpa();
    DescricaoLinha7.Limpa();
    // The description has just been emptied, so it no longer names any of these.
    TextoCopa = false;
    TextoBolsa = false;
    TextoAbono = false;
}

bool TQuadroRendIsentos::Alterado() const
{
    if (!m_alterado) {
        const auto valores = Valores();
        m_alterado =
            DescricaoLinha7.Alterado() ||
            std::any_of(valores.begin(), valores.end(), [](const TMonetario *v) { return v->Alterado(); });
    }
    return m_alterado;
}

void TQuadroRendIsentos::SetAlterado(bool alterado)
{
    m_alterado = alterado;
    for (TMonetario *valor : Valores())
        valor->SetAlterado(alterado);
    DescricaoLinha7.SetAlterado(alterado);
}

// Section 5 -----------------------------------------------------------------

TQuadroTribExclusiva::TQuadroTribExclusiva()
{
    AssociaTotal();
}

void TQuadroTribExclusiva::AssociaTotal()
{
    TotalLinha3.AdicionaParcela(&Linha3);
}

void TQuadroTribExclusiva::AdicionaParcial(TRendimentoParcial &parcial)
{
    TotalLinha3.AdicionaParcela(&parcial.RendimentoRestante());
    TotalLinha3.AdicionaParcelaNegativa(&parcial.ImpostoRestante());
}

void TQuadroTribExclusiva::Limpa()
{
    Linha1.Limpa();
    Linha2.Limpa();
    Linha3.Limpa();
    TotalLinha3.Limpa();
    AssociaTotal();
}

// Accumulated income ----------------------------------------------------------

TQuadroRRA::TQuadroRRA()
{
    Meses.SetUmaCasaDecimal(true);
}

Dinheiro TQuadroRRA::QuantidadeMeses() const
{
    // Meses keeps the value it was given; only the answer is capped, so 1,200 months are returned
    // as 999.9.
    return std::min(Meses.GetValor(), MaximoMeses);
}

TQuadroRRA &TQuadroListaRRA::Adiciona()
{
    // Each line is allocated on its own, so the returned reference survives later additions and
    // ends with Limpa.
    m_itens.push_back(std::make_unique<TQuadroRRA>());
    return *m_itens.back();
}
