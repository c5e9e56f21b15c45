/*
 * Checks what the fields of a line say, once the shared analysis state holds the declarant's data,
 * the current block and the current revenue code. Each rule compares fields with that state and
 * returns true to accept the line; on refusal many of them also set the value, field label or
 * message arguments for the log. Many rules apply only to some blocks, record types or flags and
 * accept the line outside them, so a true result can also mean that the rule did not apply. Two
 * rules write to the shared state as well: the titular rule and the form of taxation rule.
 */
#include "domain/mensagens/CatalogoMensagens.h"
#include "domain/valores/Ni.h"
#include "layouts/ArquivoDados.h"
#include "layouts/Registro.h"
#include "layouts/RegrasAnalisador.h"

// The record rules on the values of a line, against the declarant read from
// the head of the file and the current revenue code.

using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// The comparison is exact, so callers that accept either case must convert the value first. An
// empty value matches none of the lists used here.
bool Um(const QString &valor, std::initializer_list<const char *> valores)
{
    for (const char *v : valores)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

const QLatin1String Sim("S");
} // namespace

// This and the next three rules return a flag of the declarant as it stands, so the flags must be
// in the state before a dependent record is checked.
bool TRegistro::ER_Declarante_flag_fc()
{
    return Estado().IndFundos;
}

bool TRegistro::ER_Declarante_flag_pse()
{
    return Estado().IndPlanoSaude;
}

bool TRegistro::ER_Declarante_flag_nao_Residentes()
{
    return Estado().IndExterior;
}

bool TRegistro::ER_Declarante_flag_processo()
{
    return Estado().IndProcessos;
}

// Decides whether the current revenue code admits this record type. Deduction records need the
// matching deduction flag, the sub judice group needs that flag too, and the exempt income records
// need their own exemption flag. ESPO, for example, passes only when the code has both the PO
// deduction and sub judice and the beneficiary is not a company.
bool TRegistro::ER_CodretValores()
{
    const TArquivoDados &e = Estado();
    const TCodigoRetencao &c = e.CodigoReceita;
    const bool pf = !e.BeneficiarioPJ;
    bool passa = true;
    if (e.BlocoAtual == 5) {
        // In block 5 the code's flags matter for RIP65 alone, which also requires a declarant type
        // other than 1; the other types pass.
        passa = m_tipo != T::RIP65 || (c.GetIsentoParcela65() && e.TipoDeclarante != 1);
    } else {
        switch (m_tipo) {
        case T::RTPO:
            passa = c.GetDeducaoPO() && pf;
            break;
        case T::RTPP:
            passa = c.GetDeducaoPP() && pf;
            break;
        case T::RTDP:
            passa = c.GetDeducaoDP() && pf;
            break;
        case T::RTPA:
            passa = c.GetDeducaoPA() && pf;
            break;
        case T::CJAA:
        case T::CJAC:
        case T::ESRT:
        case T::ESIR:
        case T::ESDJ:
            passa = c.GetSubJudice() && pf;
            break;
        case T::ESPO:
            passa = c.GetDeducaoPO() && c.GetSubJudice() && pf;
            break;
        case T::ESPP:
            passa = c.GetDeducaoPP() && c.GetSubJudice() && pf;
            break;
        case T::ESDP:
            passa = c.GetDeducaoDP() && c.GetSubJudice() && pf;
            break;
        case T::ESPA:
            passa = c.GetDeducaoPA() && c.GetSubJudice() && pf;
            break;
        case T::RIP65:
            passa = c.GetIsentoParcela65() && pf;
            break;
        case T::RIBMR:
            // From here on the exemption alone decides, whether the beneficiary is a person or a
            // company.
            passa = c.GetIsentoBolsaMedico();
            break;
        case T::RIDAC:
            passa = c.GetIsentoDiarias();
            break;
        case T::RIIRP:
            passa = c.GetIsentoIndenizacao();
            break;
        case T::RIAP:
            passa = c.GetIsentoAbono();
            break;
        case T::RIVC:
            passa = c.GetIsentoVoluntarioCopa();
            break;
        case T::RICAP:
            passa = c.GetIsentoContribuicoes8995();
            break;
        case T::RIMOG:
            passa = c.GetIsentoMolestia();
            break;
        case T::RIL96:
        case T::RIPTS:
            passa = c.GetIsentoLucros();
            break;
        case T::RIO:
            passa = c.GetIsentoOutros();
            break;
        default:
            // Types without a case are not tied to a flag of the code and pass.
            break;
        }
    }
    if (!passa)
        ValorLog = e.CodigoReceitaAtual;
    return passa;
}

// Field 14 may be filled only when the code admits it, the type is not one of the four listed
// below and the block is not 5. An empty field passes before the code is looked at.
bool TRegistro::ER_CodretValores13()
{
    const TArquivoDados &e = Estado();
    if (Campo(13).isEmpty())
        return true;
    const bool rra = e.BlocoAtual == 5;
    const bool semDecimo = m_tipo == T::RIDAC || m_tipo == T::RIIRP || m_tipo == T::RIAP || m_tipo == T::RIVC;
    if (e.CodigoReceita.GetDecimoTerceiro() && !semDecimo && !rra)
        return true;
    // The arguments name the first cause that applies: block 5, then the code itself, then the
    // record type under a code that would otherwise admit the value.
    if (rra)
        Argumentos = QStringLiteral("1889 registro ") + Campo(0);
    else if (!e.CodigoReceita.GetDecimoTerceiro())
        Argumentos = e.CodigoReceitaAtual;
    else
        Argumentos = e.CodigoReceitaAtual + QStringLiteral(" registro ") + Campo(0);
    return false;
}

// The line with its delimiters taken out and trimmed is not the identifier
// alone: read in place, without making that text.
bool TRegistro::ER_ValoresNaoNulosMensais()
{
    const QChar delimitador = QLatin1Char(DelimitadorCampo);
    auto margem = [delimitador](QChar c) { return c == delimitador || c.isSpace(); };
    QStringView texto = Linha->GetTexto();
    // Both ends are cut first, so that spaces around the identifier or after the last delimiter do
    // not count as content.
    while (!texto.isEmpty() && margem(texto.front()))
        texto = texto.sliced(1);
    while (!texto.isEmpty() && margem(texto.back()))
        texto.chop(1);
    const QString &identificador = Campo(0);
    qsizetype i = 0;
    for (QChar c : texto) {
        if (c == delimitador)
            continue;
        // The first character beyond or different from the identifier proves that there is a
        // value. With | as the delimiter, "RTPO|||" matches to the end and fails, while
        // "RTPO||500|" stops at the 5 and passes.
        if (i == identificador.size() || identificador[i] != c)
            return true;
        ++i;
    }
    return i != identificador.size();
}

bool TRegistro::ER_CodretPF()
{
    // Only a code marked "J" is refused; ER_CodretPJ does the same with "F", so a code with
    // another mark passes both.
    if (Estado().CodigoReceita.GetPfPjAmbos() != QLatin1String("J"))
        return true;
    MarcaCampoLog(Estado().CodigoReceitaAtual, QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::ER_CodretPJ()
{
    if (Estado().CodigoReceita.GetPfPjAmbos() != QLatin1String("F"))
        return true;
    MarcaCampoLog(Estado().CodigoReceitaAtual, QStringLiteral(" Campo: 2"));
    return false;
}

// Only the upper limit is checked: 11 characters for type 1 and 14 for type 2. Shorter numbers and
// other types pass here.
bool TRegistro::ER_TamanhoNiAdvogado()
{
    const QString tipo = Campo(3);
    const qsizetype tamanho = Campo(4).size();
    return !(tipo == QLatin1String("1") && tamanho > 11) && !(tipo == QLatin1String("2") && tamanho >= 15);
}

bool TRegistro::Sempre()
{
    return true;
}

bool TRegistro::ER_MemoriaRegistro()
{
    // Fails while the last identifier held in the state is still IDREC, and names the current
    // revenue code in the message.
    if (Estado().UltimoIdentificador != QLatin1String("IDREC"))
        return true;
    Argumentos = Estado().CodigoReceitaAtual;
    return false;
}

bool TRegistro::ER_JaExisteTitular()
{
    TArquivoDados &e = Estado();
    Argumentos = e.OperadoraAtual;
    // Once true the flag is not lowered here, so it keeps the fact that a titular was found after
    // TitularExiste changes for a later line.
    if (!e.PlanoSaudeNaBase)
        e.PlanoSaudeNaBase = e.TitularExiste;
    return !e.TitularExiste;
}

bool TRegistro::RN_FIMZELM()
{
    if (Campo(0) == QLatin1String("FIMZELM"))
        return true;
    RotuloRegistro = QStringLiteral(" Registro: FimZelm");
    RotuloCampo = QStringLiteral(" Campo: 1");
    return false;
}

bool TRegistro::RN_Fundo_ou_clube_de_investimento_valido()
{
    CodigoErro = TNi::ValidaCnpj(Campo(1), true, false);
    // Characters 9 to 12 of the number must be 0001. When only this part fails, CodigoErro stays
    // 0.
    return CodigoErro == 0 && Campo(1).mid(8, 4) == QLatin1String("0001");
}

bool TRegistro::RN_FCI_Diferente_Declarante()
{
    return Campo(1) != Estado().NiDeclarante;
}

bool TRegistro::RN_Beneficiario_FCI_Diferente_FC()
{
    if (Campo(1) != Estado().CnpjFundoAtual)
        return true;
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::RN_Socio_ostensivo_valido()
{
    // The list of natures in field 4 matters only when field 6 is S in either case; the next three
    // rules are built the same way on their own flags.
    if (Campo(5).toUpper() != Sim || Um(Campo(3), {"0", "8"}))
        return true;
    MarcaCampoLog(Campo(5), QStringLiteral(" Campo: 6"));
    return false;
}

bool TRegistro::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida()
{
    if (Campo(6).toUpper() != Sim || Um(Campo(3), {"0", "3", "4", "8"}))
        return true;
    MarcaCampoLog(Campo(6), QStringLiteral(" Campo: 7"));
    return false;
}

bool TRegistro::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida()
{
    if (Campo(7).toUpper() != Sim || Um(Campo(3), {"0", "3", "4", "8"}))
        return true;
    MarcaCampoLog(Campo(7), QStringLiteral(" Campo: 8"));
    return false;
}

bool TRegistro::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido()
{
    return Campo(8).toUpper() != Sim || Um(Campo(3), {"0", "1", "2", "3", "4", "8"});
}

bool TRegistro::RN_Beneficiario_Pessoa_Fisica_Valido()
{
    const TArquivoDados &e = Estado();
    if (e.TipoDeclarante != 1 || Campo(1) != e.NiDeclarante)
        return true;
    Argumentos = TNi::FormataNi(e.NiDeclarante);
    return false;
}

bool TRegistro::RN_Beneficiario_Pessoa_Juridica_Valido()
{
    const TArquivoDados &e = Estado();
    // Two revenue codes and the socio ostensivo flag lift the ban on the declarant being its own
    // beneficiary; declarant types other than 2 are not tested.
    if (Um(e.CodigoReceitaAtual, {"1708", "3426"}) || e.IndSocioOstensivo || e.TipoDeclarante != 2 ||
        Campo(1) != e.NiDeclarante)
        return true;
    const QString formatado = TNi::FormataNi(e.NiDeclarante);
    MarcaCampoLog(formatado, QStringLiteral(" Campo: 2"));
    Argumentos = formatado;
    return false;
}

bool TRegistro::RN_Beneficiario_Juridico_13_Valido()
{
    if (!Estado().BeneficiarioPJ)
        return true;
    const QString valor = Campo(13).trimmed();
    bool numero = false;
    const qlonglong quantia = valor.toLongLong(&numero);
    // Empty, blank and zero all mean no value, so "000" passes. Text that is not a number counts
    // as a value and fails for a company.
    if (valor.isEmpty() || (numero && quantia == 0))
        return true;
    MarcaCampoLog(Campo(13), QStringLiteral(" Campo: 14"));
    return false;
}

bool TRegistro::RN_Tipo_Evento_Valido()
{
    return Campo(6).toUpper() != Sim || Um(Campo(8), {"1", "2"});
}

bool TRegistro::RN_Registro_INF_Valido()
{
    return TRegrasAnalisador::ObtemInstancia().TemBeneficiarioPF;
}

bool TRegistro::RN_Olimpiada_valida()
{
    if (Campo(11) != Sim || Campo(8) == Sim)
        return true;
    RotuloCampo = QStringLiteral(" Campo:12");
    ValorLog = Campo(13);
    return false;
}

bool TRegistro::RN_CPF_nao_informado_dependente()
{
    return !(Campo(1).trimmed() + Campo(2)).isEmpty();
}

bool TRegistro::RN_Declarante_PJ()
{
    return Estado().TipoDeclarante != 1;
}

// Refuses values for months after the month of the event. Month 99 means no limit.
bool TRegistro::RN_Valor_apos_encerramento()
{
    const int mes = Estado().MesEvento;
    if (mes == 99)
        return true;
    if (m_tipo == T::VRPDE) {
        bool ok = false;
        // The month is characters 5 and 6 of the date: 20150820 gives 8, which fails when the
        // event month is 6. A month that cannot be read passes here.
        const int mesPagamento = Campo(1).mid(4, 2).toInt(&ok);
        if (!ok || mesPagamento <= mes)
            return true;
        MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
        return false;
    }
    // Field index and month number coincide, so with month 6 the indexes 7 to 12 must be empty,
    // and a value in 7 is logged as field 8. With month 12 the loop does not run.
    for (int campo = mes + 1; campo <= 12; ++campo)
        if (!Campo(campo).isEmpty()) {
            MarcaCampoLog(Campo(campo), QStringLiteral(" Campo: ") + QString::number(campo + 1));
            return false;
        }
    return true;
}

bool TRegistro::RN_Forma_de_tributacao_valido()
{
    TArquivoDados &e = Estado();
    if (Campo(6).isEmpty())
        return true;
    // The values are stored before the lookup is tested, so the state holds them even when there
    // is no lookup and the rule passes unchecked.
    e.ValorRemessa.formaTributacao = Campo(6);
    e.ValorRemessa.irrf = Campo(5);
    if (!e.ConsultaRemessa)
        return true;
    CodigoErro = ValidaFormaTributacaoRemessa(e.ValorRemessa, *e.ConsultaRemessa);
    if (CodigoErro == 0)
        return true;
    // The rule's text is replaced by the catalogue text of the code found, because one rule
    // reports several findings.
    SetMensagem(TValidadorAnalise::RN_Forma_de_tributacao_valido, CatalogoMensagens::Texto(CodigoErro));
    return false;
}
