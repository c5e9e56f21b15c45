// The item's amounts checked month by month, then as a whole, for the
// pending-items list.
#include "domain/itens/ZelmItem.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ImpostoMensal.h"
#include "domain/itens/ZelmItemGridValida.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/NomePlausivel.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr uint16_t DeducoesAcimaLimite = 55;
constexpr uint16_t ImpostoAcimaLimite = 56;
constexpr uint16_t RetidoAcimaLimite = 58;
constexpr uint16_t NadaInformado = 59;
constexpr uint16_t DeducaoNaoAdmitida = 60;
constexpr uint16_t DecimoTerceiroNaoAdmitido = 61;
constexpr uint16_t SuspensoNaoAdmitido = 62;
constexpr uint16_t CompensacaoNaoAdmitida = 63;
constexpr uint16_t SuspensoSoPessoaFisica = 64;
constexpr uint16_t CompensacaoSoPessoaFisica = 65;
// These two numbers match CodigoExtinto8045 and CodigoExtinto2002 in ZelmItemValida.cpp; a change
// to one needs the other.
constexpr uint16_t Codigo8045Extinto = 117;
constexpr uint16_t CodigoExtinto = 118;
constexpr uint16_t Retido5706Dispensado = 136;
constexpr uint16_t LaudoPosteriorAoMes = 227;
constexpr uint16_t LaudoSemData = 229;
constexpr uint16_t OutrosSemDescricao = 238;
constexpr uint16_t DescricaoSemOutros = 239;
constexpr uint16_t RetidoAcimaTabela = 288;
constexpr uint16_t RetidoAcimaRendimentoAnual = 319;

constexpr uint8_t CampoIsentos = 50;

// The limits hold for one month and are exceeded only by a larger amount: exactly 20,000 raises
// nothing. The first two apply to a CPF, the third to other beneficiaries.
constexpr Dinheiro ImpostoMensalMaximo = Dinheiro::deInteiro(20'000);
constexpr Dinheiro DeducoesMensaisMaximo = Dinheiro::deInteiro(20'000);
constexpr Dinheiro RetidoMensalMaximo = Dinheiro::deInteiro(100'000);
constexpr Dinheiro Retido5706Minimo = Dinheiro::deInteiro(10);

// Codes whose withheld tax is compared with the progressive table, for a
// person paid by a declarant of nature 2.
const QStringList CodigosTabela{QStringLiteral("0561"), QStringLiteral("0588"), QStringLiteral("1895"),
                                QStringLiteral("1889"), QStringLiteral("3208"), QStringLiteral("3223"),
                                QStringLiteral("3277"), QStringLiteral("5204"), QStringLiteral("5557"),
                                QStringLiteral("8468"), QStringLiteral("5928"), QStringLiteral("5936"),
                                QStringLiteral("6891"), QStringLiteral("6904"), QStringLiteral("9385")};

constexpr std::array<const char16_t *, TSerieMensal::Meses> RotulosMes{
    u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun", u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez", u"13º"};

QString RotuloMes(int mes)
{
    // Months count from 1, so month 13 reads the last label. at() throws for a month outside 1 to
    // 13 instead of reading past the array.
    return QString::fromUtf16(RotulosMes.at(static_cast<size_t>(mes - 1)));
}

// The field codes of the three blocks of amounts, by the sheet of the item.
struct CamposBlocos
{
    uint8_t tributavel;
    uint8_t compensacao;
    uint8_t suspenso;
};

constexpr CamposBlocos BlocosDeclarante{25, 26, 27};
constexpr CamposBlocos BlocosFundo{33, 34, 35};
constexpr CamposBlocos BlocosProcesso{41, 42, 43};

using T = TRendimentosTributaveis;

bool AdmiteIsentos(const TCodigoRetencao &codigo)
{
    return codigo.GetIsentoParcela65() || codigo.GetIsentoDiarias() || codigo.GetIsentoBolsaMedico() ||
           codigo.GetIsentoVoluntarioCopa() || codigo.GetIsentoContribuicoes8995() ||
           codigo.GetIsentoIndenizacao() || codigo.GetIsentoAbono() || codigo.GetIsentoOutros() ||
           codigo.GetIsentoMolestia() || codigo.GetIsentoLucros();
}

// Kept apart from GetDeducao because Deducoes accepts either one for taxable amounts but only
// these kinds for suspended ones.
bool AdmiteEspecies(const TCodigoRetencao &codigo)
{
    return codigo.GetDeducaoPO() || codigo.GetDeducaoPP() || codigo.GetDeducaoDP() || codigo.GetDeducaoPA();
}

} // namespace

// One pass over one item. The constructor fixes what does not change from month to month, Executa
// runs the checks once, and the sums and the report flag gather state on the way, so an object
// cannot be run twice. Findings leave through Anota.
class TZelmItem::VerificacaoMeses
{
public:
    VerificacaoMeses(const TZelmItem &item, TErros *lista);
    void Executa();

private:
    void CodigosExtintos(int mes);
    void Molestia(int mes);
    void RegrasDoMes(int mes);
    void Deducoes(int mes);
    void SomaTabela(int mes);
    void SuspensoECompensacao();
    void EmpresaParaEmpresa();
    void DecimoTerceiro();
    void SemValores();
    void Codigo5706();
    void OutrosIsentos();

    void Anota(uint16_t codigo, uint8_t objeto, const QString &argumentos,
               TErro::Tipo tipo = TErro::Erro) const
    {
        m_item.Anota(m_lista, codigo, argumentos, objeto, tipo);
    }
    // Code, the text between, number, a blank, the month label.
    QString ArgumentosMes(const QString &meio, int mes) const
    {
        return m_codigo + meio + m_numero + u' ' + RotuloMes(mes);
    }
    QString ArgumentosItem() const { return m_codigo + u' ' + m_numero; }
    Dinheiro Tributavel(T::Serie serie, int mes) const
    {
        return m_item.m_tributaveis.GetSerie(serie).Mes(mes).GetValor();
    }
    // Income, deductions and withheld (tax not withheld) of the suspended
    // block with the judicial deposit.
    Dinheiro SomaSuspensa(int mes) const;
    Dinheiro SomaCompensada(int mes) const;

    // The item and its code are held by reference, so the item must outlive this object and stay
    // unchanged during the pass.
    const TZelmItem &m_item;
    TErros *m_lista;
    const TCodigoRetencao &m_codigoRetencao;
    const QString m_codigo;
    const QString m_numero;
    const TTipoNi m_tipoBeneficiario;
    const int m_ano;
    CamposBlocos m_campos;
    TZelmItemGridValida m_valida;
    // Set once the missing report date has been noted, so that an item with twelve such months
    // gets one warning.
    bool m_laudoAnotado = false;
    bool m_tabela = false;
    Dinheiro m_somaRetido;
    Dinheiro m_somaTabela;
};

TZelmItem::VerificacaoMeses::VerificacaoMeses(const TZelmItem &item, TErros *lista)
    : m_item(item), m_lista(lista), m_codigoRetencao(item.m_codigoRetencao),
      m_codigo(item.m_codigoRetencao.GetCodigo()), m_numero(item.m_beneficiario.GetNiFormatado()),
      m_tipoBeneficiario(item.m_beneficiario.GetTipo()), m_ano(item.m_declaracao->GetAnoCalendario().toInt()),
      m_campos(item.m_tipoFonte == u"0" ? BlocosDeclarante
                                        : (item.m_itemProcesso == 0 ? BlocosFundo : BlocosProcesso))
{
    // The table comparison needs all three conditions; otherwise both sums stay at zero and are
    // never compared.
    m_tabela = item.m_declaracao->GetCodigoNatureza() == 2 && CodigosTabela.contains(m_codigo) &&
               m_tipoBeneficiario == tniCpf;
}

Dinheiro TZelmItem::VerificacaoMeses::SomaSuspensa(int mes) const
{
    const TSubJudice &suspenso = m_item.m_subJudice;
    return suspenso.GetSerie(T::Rendimento).Mes(mes).GetValor() +
           suspenso.GetSerie(T::Deducao).Mes(mes).GetValor() +
           suspenso.GetSerie(T::ImpostoRetido).Mes(mes).GetValor() +
           suspenso.GetSerieDeposito().Mes(mes).GetValor();
}

Dinheiro TZelmItem::VerificacaoMeses::SomaCompensada(int mes) const
{
    const TCompensacao &compensacao = m_item.m_compensacao;
    return compensacao.GetSerieAnoAtual().Mes(mes).GetValor() +
           compensacao.GetSerieAnoAnterior().Mes(mes).GetValor();
}

// The monthly checks come first because the table comparison needs the sums of all thirteen
// months. The checks after it look at the item as a whole and do not depend on one another.
void TZelmItem::VerificacaoMeses::Executa()
{
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        CodigosExtintos(mes);
        Molestia(mes);
        // RegrasDoMes produces nothing but warnings, so it is skipped whole once the warning limit
        // is reached. Deducoes also notes errors and therefore tests the limit itself, halfway
        // through.
        if (!TErros::LimiteAvisosAtingido())
            RegrasDoMes(mes);
        Deducoes(mes);
        if (m_tabela)
            SomaTabela(mes);
    }
    // The yearly sums are compared, so months can offset each other: 300 withheld against 200 by
    // the table, then 100 against 250, gives 400 against 450 and no warning.
    if (m_tabela && m_somaRetido > m_somaTabela)
        Anota(RetidoAcimaTabela, m_campos.tributavel, ArgumentosItem(), TErro::Aviso);

    SuspensoECompensacao();
    EmpresaParaEmpresa();
    DecimoTerceiro();
    SemValores();
    Codigo5706();
    OutrosIsentos();
}

// Codes extinguished in earlier years may hold no amount in any month.
void TZelmItem::VerificacaoMeses::CodigosExtintos(int mes)
{
    // The year is not tested here and January is included, unlike in ValidaMesesPorCodigo. Code
    // 8045 is refused only for a CPF, the other three for any beneficiary.
    const bool extinto8045 = m_codigo == u"8045" && m_tipoBeneficiario == tniCpf;
    if (!extinto8045 && m_codigo != u"6799" && m_codigo != u"3249" && m_codigo != u"3251")
        return;
    const uint16_t mensagem = extinto8045 ? Codigo8045Extinto : CodigoExtinto;
    // The code is written twice, parted by a semicolon, as in "6799;6799" before the number and
    // month. Each block with an amount gets its own finding, so one month can yield three.
    const QString inicio = m_codigo + u';' + m_codigo;
    const Dinheiro zero;
    if (Tributavel(T::Rendimento, mes) + Tributavel(T::Deducao, mes) + Tributavel(T::ImpostoRetido, mes) >
        zero)
        Anota(mensagem, m_campos.tributavel, inicio + u' ' + m_numero + u' ' + RotuloMes(mes));
    if (SomaSuspensa(mes) > zero)
        Anota(mensagem, m_campos.suspenso,
              inicio + QStringLiteral(" Exigibilidade Suspensa ") + m_numero + u' ' + RotuloMes(mes));
    if (SomaCompensada(mes) > zero)
        Anota(mensagem, m_campos.compensacao,
              inicio + QString::fromUtf8(" Compensação ") + m_numero + u' ' + RotuloMes(mes));
}

// Illness-exempt income needs a report date, and not one after the month.
void TZelmItem::VerificacaoMeses::Molestia(int mes)
{
    if (!m_codigoRetencao.GetIsentoMolestia() || !m_item.m_inMolestia.Sim() ||
        Tributavel(T::Molestia, mes) <= Dinheiro())
        return;
    // The missing date is noted at the first month with such income. Later months skip this branch
    // and go on to the parsing, where a text that is not a date ends the check.
    if (m_item.m_dataLaudo.SemData() && !m_laudoAnotado) {
        Anota(LaudoSemData, m_campos.tributavel, ArgumentosItem() + u' ', TErro::Aviso);
        m_laudoAnotado = true;
        return;
    }
    const QDate laudo = QDate::fromString(Apara(m_item.m_dataLaudo.GetTexto()), QStringLiteral("dd/MM/yyyy"));
    // A date that was typed but cannot be read is silent here because Verifica already reports it
    // for the whole item.
    if (!laudo.isValid())
        return;
    // Both dates are moved to the first of their month, so the day does not count: a report of
    // 20/03 covers March but not February. Month 13 is treated as December, since a QDate with
    // month 13 would be invalid.
    const QDate inicioLaudo(laudo.year(), laudo.month(), 1);
    const QDate inicioMes(m_ano, std::min(mes, 12), 1);
    if (inicioLaudo > inicioMes)
        Anota(LaudoPosteriorAoMes, m_campos.tributavel, ArgumentosMes(QStringLiteral(" "), mes));
}

void TZelmItem::VerificacaoMeses::RegrasDoMes(int mes)
{
    // The arguments are written only for a month that has something to say.
    const auto drena = [this, mes](uint8_t objeto) {
        // Each query is drained before the next, under the field of its own block.
        // ValidaMesIsentos does not empty the list, so anything left from the suspended block
        // would be noted under the exempt field.
        while (m_valida.TemErros())
            Anota(m_valida.RetiraErro(), objeto, ArgumentosMes(QStringLiteral(" "), mes), TErro::Aviso);
    };
    m_valida.ValidaMesRendimentos(m_item, mes);
    drena(m_campos.tributavel);
    m_valida.ValidaMesSubJudice(m_item, mes);
    drena(m_campos.suspenso);
    if (AdmiteIsentos(m_codigoRetencao)) {
        m_valida.ValidaMesIsentos(m_item, mes);
        drena(CampoIsentos);
    }
}

void TZelmItem::VerificacaoMeses::Deducoes(int mes)
{
    const auto argumentos = [this, mes] { return ArgumentosMes(QStringLiteral(" "), mes); };
    const Dinheiro deducoes = Tributavel(T::Deducao, mes);
    const bool deducoesSuspensas = m_item.m_subJudice.GetSerie(T::Deducao).Mes(mes).GetValor() > Dinheiro();
    const bool pessoaFisica = m_tipoBeneficiario == tniCpf;
    const bool especies = AdmiteEspecies(m_codigoRetencao);

    // A code with GetDeducao but none of the separate kinds lets a CPF have taxable deductions,
    // while the same deduction in the suspended block is refused below. Beneficiaries other than a
    // CPF may have neither.
    if (deducoes > Dinheiro() && (!pessoaFisica || (!m_codigoRetencao.GetDeducao() && !especies)))
        Anota(DeducaoNaoAdmitida, m_campos.tributavel, argumentos());
    if (deducoesSuspensas && (!pessoaFisica || !especies))
        Anota(DeducaoNaoAdmitida, m_campos.tributavel,
              ArgumentosMes(QStringLiteral(" Exigibilidade Suspensa "), mes));

    // The refusals above are errors and are noted regardless of the limit; what follows is only
    // warnings.
    if (TErros::LimiteAvisosAtingido())
        return;
    if (pessoaFisica) {
        // For a CPF the month's total tax from GetTotalImpostoMes is measured; for the others,
        // only the tax withheld in the taxable block.
        if (m_item.GetTotalImpostoMes(mes).GetValor() > ImpostoMensalMaximo)
            Anota(ImpostoAcimaLimite, m_campos.tributavel, argumentos(), TErro::Aviso);
        if (deducoes > DeducoesMensaisMaximo)
            Anota(DeducoesAcimaLimite, m_campos.tributavel, argumentos(), TErro::Aviso);
    } else if (Tributavel(T::ImpostoRetido, mes) > RetidoMensalMaximo) {
        Anota(RetidoAcimaLimite, m_campos.tributavel, argumentos(), TErro::Aviso);
    }
}

void TZelmItem::VerificacaoMeses::SomaTabela(int mes)
{
    m_somaRetido += Tributavel(T::ImpostoRetido, mes);
    // The table is applied to the month's income with no deduction taken off, and month 13 is
    // calculated by itself like any other.
    m_somaTabela +=
        CalculaImpostoMensal(m_item.m_declaracao->GetAnoCalendario(), Tributavel(T::Rendimento, mes));
}

void TZelmItem::VerificacaoMeses::SuspensoECompensacao()
{
    const TSubJudice &suspenso = m_item.m_subJudice;
    // The deposit is asked about separately so that a deposit alone already counts as a suspended
    // amount.
    const bool temSuspenso = !suspenso.DepositoZerado() || !suspenso.TodosZerados();
    const bool temCompensacao = !m_item.m_compensacao.TodosZerados();
    // For a CPF the code decides, and GetSubJudice governs both blocks. For other beneficiaries
    // both are refused whatever the code admits.
    if (m_tipoBeneficiario == tniCpf) {
        if (temSuspenso && !m_codigoRetencao.GetSubJudice())
            Anota(SuspensoNaoAdmitido, m_campos.tributavel, ArgumentosItem());
        if (temCompensacao && !m_codigoRetencao.GetSubJudice())
            Anota(CompensacaoNaoAdmitida, m_campos.tributavel, ArgumentosItem());
    } else {
        if (temSuspenso)
            Anota(SuspensoSoPessoaFisica, m_campos.tributavel, ArgumentosItem());
        if (temCompensacao)
            Anota(CompensacaoSoPessoaFisica, m_campos.tributavel, ArgumentosItem());
    }
}

void TZelmItem::VerificacaoMeses::EmpresaParaEmpresa()
{
    if (m_tipoBeneficiario != tniCnpj || m_item.m_declaracao->GetContribuinte().GetTipo() != tniCnpj)
        return;
    const TRendimentosTributaveis &tributaveis = m_item.m_tributaveis;
    // Yearly totals are compared, so a single month may hold more tax than income. Equal totals
    // pass, and under code 6800 the excess is only a warning.
    if (tributaveis.GetSerie(T::Rendimento).Total().GetValor() <
        tributaveis.GetSerie(T::ImpostoRetido).Total().GetValor())
        Anota(RetidoAcimaRendimentoAnual, m_campos.tributavel, ArgumentosItem(),
              m_codigo == u"6800" ? TErro::Aviso : TErro::Erro);
}

void TZelmItem::VerificacaoMeses::DecimoTerceiro()
{
    // A CNPJ never has a thirteenth salary, even under a code that admits it. Past this line any
    // amount in month 13 is an error, noted separately for each of the three blocks.
    if (m_codigoRetencao.GetDecimoTerceiro() && m_tipoBeneficiario != tniCnpj)
        return;
    constexpr int mes = TSerieMensal::DecimoTerceiro;
    const Dinheiro zero;
    const Dinheiro tributavel =
        Tributavel(T::Rendimento, mes) + Tributavel(T::Deducao, mes) + Tributavel(T::ImpostoRetido, mes);
    if (tributavel > zero)
        Anota(DecimoTerceiroNaoAdmitido, m_campos.tributavel, ArgumentosMes(QStringLiteral(" "), mes));
    if (SomaSuspensa(mes) > zero)
        Anota(DecimoTerceiroNaoAdmitido, m_campos.tributavel,
              ArgumentosMes(QStringLiteral(" Exigibilidade Suspensa "), mes));
    if (SomaCompensada(mes) > zero)
        Anota(DecimoTerceiroNaoAdmitido, m_campos.tributavel,
              ArgumentosMes(QString::fromUtf8(" Compensação "), mes));
}

// One amount in any block is enough to silence this. The deposit and the yearly exempt amounts are
// asked about one by one beside the monthly ones, so a new kind of amount must be added here too.
void TZelmItem::VerificacaoMeses::SemValores()
{
    const TRendimentosIsentos &isentos = m_item.m_isentos;
    const TSubJudice &suspenso = m_item.m_subJudice;
    if (m_item.m_tributaveis.TodosZerados() && suspenso.TodosZerados() &&
        suspenso.GetSerieDeposito().TodosZerados() && m_item.m_compensacao.TodosZerados() &&
        isentos.MesesZerados() && isentos.AnualLucros().Zerado() && isentos.AnualTitularSocio().Zerado() &&
        isentos.AnualOutros().Zerado())
        Anota(NadaInformado, m_campos.tributavel, ArgumentosItem());
}

// Beneficiaries of code 5706 with a yearly tax of at most 10,00 need not be
// declared.
void TZelmItem::VerificacaoMeses::Codigo5706()
{
    // Exactly 10 is still dispensed, and so is zero: an empty 5706 item gets this warning as well
    // as NadaInformado.
    if (m_codigo == u"5706" && !TErros::LimiteAvisosAtingido() &&
        m_item.m_tributaveis.GetSerie(T::ImpostoRetido).Total().GetValor() <= Retido5706Minimo)
        Anota(Retido5706Dispensado, m_campos.tributavel, m_numero, TErro::Aviso);
}

// The yearly amount and its description must come together. With an amount, the description has to
// pass NomePlausivel; with zero, any text that is not blank is refused. The field codes
// distinguish only source type 0 from the rest, so funds and processes share 59 and 60.
void TZelmItem::VerificacaoMeses::OutrosIsentos()
{
    const TRendimentosIsentos &isentos = m_item.m_isentos;
    const bool declarante = m_item.m_tipoFonte == u"0";
    const QString argumentos =
        QStringLiteral(": ") + m_item.m_beneficiario.GetCodigoRetencao() + u' ' + m_numero;
    const QString descricao = isentos.DescricaoOutros().GetTexto();
    const Dinheiro valor = isentos.AnualOutros().GetValor();
    if (valor > Dinheiro() && !NomePlausivel(descricao))
        Anota(OutrosSemDescricao, declarante ? 52 : 60, argumentos);
    else if (valor == Dinheiro() && !Apara(descricao).isEmpty())
        Anota(DescricaoSemOutros, declarante ? 51 : 59, argumentos);
}

void TZelmItem::VerificaMeses(TErros *lista) const
{
    // The checker lives only for this call and the item is not changed; the results are whatever
    // was added to the list.
    VerificacaoMeses(*this, lista).Executa();
}
