// The checks of a whole item: before a save, and the extinct-code month
// rules the beneficiary editor asks for.
#include "domain/itens/ZelmItem.h"

#include "domain/declaracao/Zelm.h"

namespace {

constexpr uint16_t NaturezaPropria = 1;
constexpr uint16_t ItemSemFonte = 8;
constexpr uint16_t CodigoSoFundo = 17;
constexpr uint16_t CodigoNaoDeclarante = 18;
constexpr uint16_t CodigoSoPessoaJuridica = 67;
constexpr uint16_t CodigoSoPessoaFisica = 68;
constexpr uint16_t CodigoNaoNatureza = 69;
constexpr uint16_t CodigoInexistente = 72;
constexpr uint16_t CodigoOutroAno = 73;
constexpr uint16_t CodigoExtinto8045 = 117;
constexpr uint16_t CodigoExtinto2002 = 118;
constexpr uint16_t CodigoExtintoJaneiro2003 = 119;
constexpr uint16_t CodigoExtintoFevereiro2003 = 120;
constexpr uint16_t CodigoNaoProcesso = 123;
constexpr uint16_t CodigoNaoDepositaria = 143;
constexpr uint16_t ProcessoFederal = 179;
constexpr uint16_t ProcessoTrabalhista = 180;
constexpr uint16_t ProcessoEstadual = 181;
constexpr uint16_t AutoBeneficiarioProibido = 182;
constexpr uint16_t CodigoSoProcesso = 186;
constexpr uint16_t CodigoVazio = 234;
constexpr uint16_t Codigo1889ForaDoLugar = 294;

constexpr uint8_t JusticaFederal = 0;
constexpr uint8_t JusticaTrabalho = 1;
constexpr uint8_t JusticaEstadual = 2;

// The match is exact and is made on the text as given: nothing is trimmed, and an empty list
// answers false.
bool eCodigo(const QString &codigo, std::initializer_list<const char16_t *> lista)
{
    for (const char16_t *outro : lista)
        if (codigo == QStringView(outro))
            return true;
    return false;
}

// Code 1889 has one message of its own for every place where it does not belong, so callers pass
// the message they would otherwise give and this swaps it for 294.
uint16_t codigo1889Ou(const QString &codigo, uint16_t outro)
{
    return codigo == u"1889" ? Codigo1889ForaDoLugar : outro;
}

} // namespace

bool TZelmItem::BuscaCodigo()
{
    return m_fonte->GetCodigosRetencao().BuscaCodigo(m_codigoRetencao);
}

// Answers the first message number found, 0 when there is none. The keys come first, since the
// later steps look up codes and rules through the source and the declaration. A beneficiary that
// fails its own check hides any trouble with the code.
uint16_t TZelmItem::Valida()
{
    if (m_fonte->GetChaveFonte().isEmpty() || m_declaracao->GetChave().isEmpty())
        return ItemSemFonte;
    if (const uint16_t codigo = m_beneficiario.Valida())
        return codigo;
    if (const uint16_t codigo = ValidaCodigoRetencao())
        return codigo;
    return ValidaCodigoBeneficiario();
}

// The declarant paying itself under a code of its own sheet.
bool TZelmItem::AutoBeneficiario() const
{
    // Roots are compared, not whole numbers, so another branch of the declarant's company also
    // counts as the declarant. The kinds must agree too, and codes 1708 and 3426 are exempt.
    const TContribuinte &declarante = m_declaracao->GetContribuinte();
    return declarante.GetRaiz() == m_beneficiario.GetRaiz() &&
           !eCodigo(m_codigoRetencao.GetCodigo(), {u"1708", u"3426"}) && !FonteEhAnexo() &&
           declarante.GetTipo() == m_beneficiario.GetTipo() && m_codigoRetencao.GetAnexo() == u"0";
}

uint16_t TZelmItem::RegraProcesso()
{
    const QString &codigo = m_codigoRetencao.GetCodigo();
    // Either sign is enough for a process item: a code of sheet 2, or a code tied to some kind of
    // court. Only a code with neither is refused here.
    if (m_codigoRetencao.GetAnexo() != u"2" &&
        m_codigoRetencao.GetTipoJustica() == TCodigoRetencao::NenhumaJustica)
        return codigo1889Ou(codigo, CodigoNaoProcesso);
    if (!FonteEhAnexo())
        return 0;
    const uint8_t justica = m_fonte->GetTipoProcesso();
    // The year is compared as text, which orders four-digit years correctly. The match of court
    // and code starts with 2006; 2005 still passes with any code that got this far.
    if (justica == TZelmAnexo::SemTipoProcesso || !(m_declaracao->GetAnoCalendario() > u"2005"))
        return 0;
    // Each court accepts a single code: 5936 for labour, 5928 for federal, 1895 for state. A
    // labour process under 5928 therefore answers 180. A court value outside these three falls
    // through to 0.
    if (justica == JusticaTrabalho && codigo != u"5936")
        return ProcessoTrabalhista;
    if (justica == JusticaFederal && codigo != u"5928")
        return ProcessoFederal;
    if (justica == JusticaEstadual && codigo != u"1895")
        return ProcessoEstadual;
    return 0;
}

uint16_t TZelmItem::RegraFolha() const
{
    const QString &codigo = m_codigoRetencao.GetCodigo();
    const QString &anexo = m_codigoRetencao.GetAnexo();
    // A source of type 0 takes only codes of sheet 0. A sheet 2 code gets the message that it
    // belongs to processes, before the special case of 1889 is considered.
    if (m_tipoFonte == u"0" && anexo != u"0")
        return anexo == u"2" ? CodigoSoProcesso : codigo1889Ou(codigo, CodigoNaoDeclarante);
    if (m_fonte->GetContribuinte().GetTipo() != tniProcesso &&
        m_fonte->GetTipoProcesso() == TZelmAnexo::SemTipoProcesso && m_tipoFonte == u"1" && anexo != u"1")
        return codigo1889Ou(codigo, CodigoSoFundo);
    const uint8_t natureza = m_declaracao->GetCodigoNatureza();
    if (!m_codigoRetencao.GetNatDeclarante().contains(QString::number(natureza))) {
        // This only picks a more precise message for a nature the code does not list; a code that
        // lists the nature never gets here, whatever GetDepositariaJudicial answers.
        if (eCodigo(codigo, {u"5928", u"5936"}) && m_declaracao->GetDepositariaJudicial())
            return CodigoNaoDepositaria;
        return CodigoNaoNatureza;
    }
    // The full numbers must be equal here. A payment to another branch of the same root passes
    // this rule and is left to ValidaCodigoBeneficiario, which compares the first eight digits.
    if (m_declaracao->GetContribuinte().GetNi() != m_beneficiario.GetNi() || !AutoBeneficiario())
        return 0;
    // Natures 1 and 2 are refused before GetSocioOstensivo is read, so that flag excuses only the
    // other natures.
    if (natureza == 1 || natureza == 2)
        return NaturezaPropria;
    return m_declaracao->GetSocioOstensivo() ? 0 : AutoBeneficiarioProibido;
}

// A code for persons only paid to a company, or the other way round,
// overrides any earlier answer.
uint16_t TZelmItem::RegraTipoBeneficiario(uint16_t codigo) const
{
    // ValidaCodigoRetencao passes its answer so far: 73 becomes 68 when a CNPJ is paid under an
    // "F" code. ValidaCodigoBeneficiario passes 0 to use the rule alone. Other combinations hand
    // the argument back unchanged.
    const TTipoNi tipo = m_beneficiario.GetTipo();
    const QString &pfPj = m_codigoRetencao.GetPfPjAmbos();
    if (tipo == tniCnpj && pfPj == u"F")
        return CodigoSoPessoaFisica;
    if (tipo == tniCpf && pfPj == u"J")
        return CodigoSoPessoaJuridica;
    return codigo;
}

// A blank code answers 234 whether or not the lookup finds an entry for it. The year is tested
// before the sheet rules, so a code of another year never reaches RegraProcesso or RegraFolha. A
// failed lookup returns at once, without the rule on the kind of beneficiary.
uint16_t TZelmItem::ValidaCodigoRetencao()
{
    const bool vazio = Apara(m_codigoRetencao.GetCodigo()).isEmpty();
    if (!BuscaCodigo())
        return vazio ? CodigoVazio : CodigoInexistente;
    uint16_t codigo = 0;
    if (vazio)
        codigo = CodigoVazio;
    else if (m_codigoRetencao.GetAno() != m_declaracao->GetAnoCalendario())
        codigo = CodigoOutroAno;
    else if (m_itemProcesso == 1)
        codigo = RegraProcesso();
    else
        codigo = RegraFolha();
    return RegraTipoBeneficiario(codigo);
}

uint16_t TZelmItem::ValidaCodigoBeneficiario()
{
    // An unknown code is not repeated here: ValidaCodigoRetencao, which callers run first, has
    // already reported it.
    if (!BuscaCodigo())
        return 0;
    if (const uint16_t codigo = RegraTipoBeneficiario(0))
        return codigo;
    const QString declarante = m_declaracao->GetContribuinte().GetNi();
    const QString beneficiario = m_beneficiario.GetNi();
    const bool socio = m_declaracao->GetSocioOstensivo();
    // A CPF has 11 digits, so a longer number is a CNPJ, whose first eight digits are the root
    // shared by its branches. A declarant with a CPF goes on to the comparison of whole numbers
    // below.
    if (declarante.size() > 11 && beneficiario.left(8) == declarante.left(8)) {
        if (!AutoBeneficiario())
            return 0;
        const uint8_t natureza = m_declaracao->GetCodigoNatureza();
        // GetSocioOstensivo is consulted for natures 0, 3 and 8 alone. With nature 1, for example,
        // the answer is 1 even when the flag is set.
        if (natureza == 0 || natureza == 3 || natureza == 8)
            return socio ? 0 : AutoBeneficiarioProibido;
        return NaturezaPropria;
    }
    if (declarante == beneficiario && AutoBeneficiario())
        return socio ? 0 : AutoBeneficiarioProibido;
    return 0;
}

uint16_t TZelmItem::ValidaAnoCodigo()
{
    if (BuscaCodigo() && m_codigoRetencao.GetAno() != m_declaracao->GetAnoCalendario())
        return CodigoOutroAno;
    return 0;
}

// Stops at the first month that breaks a rule and answers its message, without saying which month.
// It does no lookup and relies on the code text alone.
uint16_t TZelmItem::ValidaMesesPorCodigo() const
{
    const QString &ano = m_declaracao->GetAnoCalendario();
    const QString &codigo = m_codigoRetencao.GetCodigo();
    const bool extinto2002 = ano >= u"2002" && ((codigo == u"8045" && m_beneficiario.GetTipo() == tniCpf) ||
                                                eCodigo(codigo, {u"6799", u"3249", u"3251"}));
    const bool extintoJaneiro = ano == u"2003" && eCodigo(codigo, {u"6904", u"6891"});
    const bool extintoFevereiro = ano == u"2003" && eCodigo(codigo, {u"6875", u"6883", u"9060", u"8863"});
    using T = TRendimentosTributaveis;
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        auto valor = [mes](const T &serie, T::Serie qual) {
            return serie.GetSerie(qual).Mes(mes).GetValor();
        };
        const Dinheiro tributavel = valor(m_tributaveis, T::Rendimento) + valor(m_tributaveis, T::Deducao) +
                                    valor(m_tributaveis, T::ImpostoRetido);
        // January is free, and the thirteenth salary, month 13, is caught along with February to
        // December. Suspended and compensated amounts count only for this group; the two 2003
        // groups below look at taxable amounts alone.
        if (extinto2002 && mes >= 2) {
            const Dinheiro suspenso = valor(m_subJudice, T::Rendimento) + valor(m_subJudice, T::Deducao) +
                                      valor(m_subJudice, T::ImpostoRetido) +
                                      m_subJudice.GetSerieDeposito().Mes(mes).GetValor();
            const Dinheiro compensado = m_compensacao.GetSerieAnoAtual().Mes(mes).GetValor() +
                                        m_compensacao.GetSerieAnoAnterior().Mes(mes).GetValor();
            if (tributavel > Dinheiro() || suspenso > Dinheiro() || compensado > Dinheiro())
                return codigo == u"8045" ? CodigoExtinto8045 : CodigoExtinto2002;
        }
        if (extintoJaneiro && mes == 1 && tributavel > Dinheiro())
            return CodigoExtintoJaneiro2003;
        // The 2003 groups differ in reach: 6904 and 6891 are refused for January only, these four
        // codes for January and February.
        if (extintoFevereiro && mes <= 2 && tributavel > Dinheiro())
            return CodigoExtintoFevereiro2003;
    }
    return 0;
}
