/*
 * Checks one accumulated-income item and appends what it finds to the caller's list, without
 * changing the item. ValidaIdentificacao looks at the beneficiary, nature, process and lawyer and
 * then runs ValidaMes for each month, while ValidaValores judges the year as a whole and has to be
 * called separately. Findings go through the nested Verificacao, which adds the item's key and the
 * object of its kind. An item without a declaration can still be checked, but the comparisons with
 * the declarant and the nature are then skipped.
 */
#include "domain/anexos/Rra.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Naturezas.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ImpostoMensal.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"

namespace {

constexpr uint16_t DeclaranteBeneficiario = 1;
constexpr uint16_t ValoresZerados = 59;
constexpr uint16_t DeducoesMaiores = 168;
constexpr uint16_t DeducoesIguais = 169;
constexpr uint16_t MolestiaAntesDoLaudo = 227;
constexpr uint16_t LaudoSemData = 229;
constexpr uint16_t ParcelaIsentaInicioAno = 230;
constexpr uint16_t ParcelaIsenta = 231;
constexpr uint16_t MesesSemValores = 286;
constexpr uint16_t ValoresSemMeses = 287;
constexpr uint16_t RetidoAcimaDaTabela = 288;
constexpr uint16_t MesesAcimaDoLimite = 289;
constexpr uint16_t AdvogadoIgualDeclarante = 291;

constexpr uint8_t ObjetoRraDeclarante = 57;
constexpr uint8_t ObjetoRraJustica = 58;
constexpr uint8_t NaturezaPessoaJuridicaPublica = 2;
// Monthly limits of the exempt portion, given in cents: 1787.77 for January to March 2015 and
// 1903.98 otherwise.
constexpr Dinheiro LimiteParcelaInicio2015 = Dinheiro::deCentavos(178777);
constexpr Dinheiro LimiteParcela = Dinheiro::deCentavos(190398);
// The number of months is held in the same ten-thousandths type as the amounts, so this reads
// 999.9 months.
constexpr Dinheiro LimiteMeses = Dinheiro::deDecimilesimos(9'999'000);

const char16_t *const Meses[] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun",
                                 u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez"};

Dinheiro Valor(const TValoresRra &valores, TRendimentosTributaveis::Serie serie, int mes)
{
    return valores.GetSerie(serie).Mes(mes).GetValor();
}

} // namespace

// The findings of one item: who they belong to and how they are written.
class TkroRra::Verificacao
{
public:
    Verificacao(const TkroRra &rra, TErros &lista) : m_rra(rra), m_lista(lista) {}

    // Records whatever code it gets, so callers test for 0 first. The finding is an error unless
    // the caller passes Aviso, and quemEh names the field it belongs to.
    void anota(uint16_t codigo, const QString &quemEh, const QString &argumento = QString(),
               TErro::Tipo tipo = TErro::Erro) const
    {
        const uint8_t objeto = m_rra.m_tipo == TipoDeclarante ? ObjetoRraDeclarante
                               : m_rra.m_tipo == TipoJustica  ? ObjetoRraJustica
                                                              : 0;
        AnotaErro(&m_lista, TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, 0,
                                                QString::number(m_rra.m_id), quemEh, objeto));
    }

    // Gives a text such as "1889 <CPF> Mar" for month 3. The month indexes the name table directly
    // and must be 1 to 12.
    QString TextoMes(int mes) const
    {
        return QStringLiteral("1889 ") + m_rra.m_beneficiario.GetNiFormatado() + u' ' +
               QString::fromUtf16(Meses[mes - 1]);
    }

    // Empty without a declaration: the comparison with "2015" then fails and the year converts to
    // 0.
    QString AnoCalendario() const
    {
        return m_rra.m_declaracao ? m_rra.m_declaracao->GetAnoCalendario() : QString();
    }

private:
    const TkroRra &m_rra;
    TErros &m_lista;
};

TErros &TkroRra::ValidaIdentificacao(TErros &lista) const
{
    const Verificacao v(*this, lista);
    const QString cpf = m_beneficiario.GetNi();
    // The validators return 0 when there is nothing to report, which is why each result is tested
    // as it is declared.
    if (const uint16_t codigo = TNi::ValidaNi(cpf, tniCpf, false, false))
        v.anota(codigo, QStringLiteral("cpfBeneficiario"), cpf);
    if (m_declaracao) {
        const TContribuinte &declarante = m_declaracao->GetContribuinte();
        // An empty CPF is left to the check above, and a declarant with a CNPJ cannot be the same
        // person as the beneficiary.
        if (declarante.GetTipo() == tniCpf && !cpf.isEmpty() && cpf == declarante.GetNi())
            v.anota(DeclaranteBeneficiario, QStringLiteral("cpfBeneficiario"),
                    m_beneficiario.GetNiFormatado());
    }
    // The validator works on a local copy; the finding quotes the text as the item holds it.
    QString nome = m_beneficiario.Nome().GetTexto();
    if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCpf, false))
        v.anota(codigo, QStringLiteral("nomeBeneficiario"), m_beneficiario.Nome().GetTexto());
    if (const uint16_t codigo = m_natureza.Valida())
        v.anota(codigo, QStringLiteral("natureza"));
    if (const uint16_t codigo = TNrProcesso::ValidaNumero(m_processo.GetTexto(), m_tipo == TipoDeclarante))
        v.anota(codigo, QStringLiteral("processo"));
    // The lawyer is optional, and the number decides: without one, a lawyer's name alone is not
    // checked.
    if (!m_advogado.GetNi().isEmpty()) {
        const QString ni = m_advogado.GetNi();
        // The number's length gives its kind, which then selects the rules for the number and the
        // name and the wording of the finding.
        const TTipoNi tipo = TNi::TipoNiPorTamanho(ni);
        if (const uint16_t codigo = TNi::ValidaNi(ni, tipo, false, false))
            v.anota(codigo, QStringLiteral("niAdvogado"), ni);
        if (m_declaracao) {
            const TContribuinte &declarante = m_declaracao->GetContribuinte();
            if (tipo == declarante.GetTipo() && ni == declarante.GetNi())
                v.anota(AdvogadoIgualDeclarante, QStringLiteral("niAdvogado"),
                        tipo == tniCpf ? QStringLiteral("CPF;advogado;CPF")
                                       : QStringLiteral("CNPJ;escritório de advocacia;CNPJ"));
        }
        QString nomeAdvogado = m_advogado.Nome().GetTexto();
        if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nomeAdvogado, tipo, false))
            v.anota(codigo, QStringLiteral("nomeAdvogado"), m_advogado.Nome().GetTexto());
    }
    for (int mes = 1; mes < TSerieMensal::DecimoTerceiro; ++mes)
        ValidaMes(mes, lista);
    return lista;
}

void TkroRra::ValidaMes(int mes, TErros &lista) const
{
    const Verificacao v(*this, lista);
    const QString quemEh = QStringLiteral("valores");
    const TValoresRra &valores = m_valores;
    using R = TRendimentosTributaveis;
    const Dinheiro parcela = valores.GetParcelaIsenta65(mes).GetValor();
    // A zero portion in these months goes to the other branch, where it cannot exceed the limit
    // either. For example, 1800.00 in February 2015 is reported, but in April 2015 it stays under
    // 1903.98.
    if (v.AnoCalendario() == QLatin1String("2015") && parcela != Dinheiro() && mes <= 3) {
        if (parcela > LimiteParcelaInicio2015)
            v.anota(ParcelaIsentaInicioAno, quemEh, v.TextoMes(mes), TErro::Aviso);
    } else if (parcela > LimiteParcela) {
        v.anota(ParcelaIsenta, quemEh, v.TextoMes(mes), TErro::Aviso);
    }
    const Dinheiro rendimento = Valor(valores, R::Rendimento, mes);
    const Dinheiro molestia = Valor(valores, R::Molestia, mes);
    const Dinheiro meses = valores.GetQtdeMeses(mes).GetValor();
    const bool semRendimento = rendimento == Dinheiro() && molestia == Dinheiro();
    // Months without income are reported only while the verification runs; a direct call outside
    // it passes over them. The opposite case, income without months, is a warning at any time.
    if (semRendimento && meses > Dinheiro() && EstadoProcesso::VerificacaoEmAndamento)
        v.anota(MesesSemValores, quemEh, v.TextoMes(mes));
    if (!semRendimento && meses == Dinheiro())
        v.anota(ValoresSemMeses, quemEh, v.TextoMes(mes), TErro::Aviso);
    // Withheld tax, both deductions and costs are added and compared with the taxable income
    // alone. With income of 500.00, a total of 500.00 gives the "equal" warning and 600.00 the
    // "greater" one; a month with only illness income and 50.00 of costs also counts as greater.
    const Dinheiro total = Valor(valores, R::ImpostoRetido, mes) + Valor(valores, R::DeducaoPO, mes) +
                           Valor(valores, R::DeducaoPA, mes) + valores.GetCustas(mes).GetValor();
    // Without this test an empty month, zero against zero, would be reported as equal.
    if (total != Dinheiro()) {
        if (total > rendimento)
            v.anota(DeducoesMaiores, quemEh, v.TextoMes(mes), TErro::Aviso);
        else if (total == rendimento)
            v.anota(DeducoesIguais, quemEh, v.TextoMes(mes), TErro::Aviso);
    }
}

TErros &TkroRra::ValidaValores(TErros &lista) const
{
    const Verificacao v(*this, lista);
    const TValoresRra &valores = m_valores;
    using R = TRendimentosTributaveis;
    const bool molestia = m_inMolestia.Sim();
    const QString laudo = m_dataLaudo.GetTexto();
    if (molestia && m_dataLaudo.SemData())
        v.anota(LaudoSemData, QStringLiteral("data"), QString(), TErro::Aviso);
    const TNatureza *natureza = m_declaracao ? m_declaracao->GetNatureza() : nullptr;
    // The comparison with the tax table applies to one nature of declarant and to kind 1 only;
    // with no declaration or no nature it is skipped.
    if (natureza && natureza->GetCodigo() == NaturezaPessoaJuridicaPublica && m_tipo == TipoDeclarante) {
        // The expected tax is calculated month by month, but only the yearly sums are compared, so
        // an excess in one month can be offset by a shortfall in another.
        Dinheiro retido;
        Dinheiro previsto;
        for (int mes = 1; mes < TSerieMensal::DecimoTerceiro; ++mes) {
            retido += Valor(valores, R::ImpostoRetido, mes);
            previsto += CalculaImpostoMensal(v.AnoCalendario(), Valor(valores, R::Rendimento, mes));
        }
        if (retido > previsto)
            v.anota(RetidoAcimaDaTabela, QStringLiteral("valores"), QString(), TErro::Aviso);
    }
    // The date is compared and cut as text in the form dd/mm/yyyy; an empty text and this fixed
    // date are passed over.
    if (molestia && !laudo.isEmpty() && laudo != QLatin1String("31/12/1899")) {
        // "15/04/2015" gives month 4 and year 2015. In calendar year 2015, illness income in
        // January, February or March is then an error, one for each month, while April itself is
        // accepted.
        const int mesLaudo = laudo.mid(3, 2).toInt();
        const int anoLaudo = laudo.mid(6, 4).toInt();
        if (anoLaudo >= v.AnoCalendario().toInt()) {
            for (int mes = 1; mes < TSerieMensal::DecimoTerceiro && mes < mesLaudo; ++mes) {
                if (Valor(valores, R::Molestia, mes) > Dinheiro())
                    v.anota(MolestiaAntesDoLaudo, QStringLiteral("valores"), v.TextoMes(mes));
            }
        }
    }
    if (m_valores.TodosZerados())
        v.anota(ValoresZerados, QStringLiteral("valores"));
    // Looks at the sum over the year, so months that are each acceptable can still exceed the
    // limit together.
    if (m_valores.QtdeMeses().Total().GetValor() > LimiteMeses)
        v.anota(MesesAcimaDoLimite, QStringLiteral("valores"));
    return lista;
}
