/*
 * Holds one beneficiary of payments abroad, exchanges it with a plain row structure and checks its
 * fields. Verifica picks the rule for a field number and gives at most one finding; ValidaCampo
 * keeps that finding on its own, while ValidaTodos collects a list over a fixed order of fields.
 * The rules read neighbouring fields, above all the beneficiary type and the two waiver flags, so
 * the row should be loaded whole before a check. Country and relation codes are looked up through
 * m_consulta; while it is null, a code that was given counts as not found.
 */
#include "domain/anexos/Remessa.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/ambiente/UtilTexto.h"
#include "domain/declaracao/Zelm.h"
#include "domain/verificacao/BuscaFundoRaiz.h"
#include "domain/verificacao/VerificaAnexos.h"

namespace {

constexpr uint16_t TipoBeneficiarioAusente = 196;
constexpr uint16_t PaisAusente = 198;
constexpr uint16_t NifInvalido = 199;
constexpr uint16_t RelacaoInvalida = 200;
constexpr uint16_t NomeInvalido = 201;
constexpr uint16_t ComplementoInvalido = 202;
constexpr uint16_t CodigoPostalInvalido = 203;
constexpr uint16_t NumeroLogradouroInvalido = 204;
constexpr uint16_t CidadeInvalida = 205;
constexpr uint16_t LogradouroInvalido = 206;
constexpr uint16_t TelefoneInvalido = 207;
constexpr uint16_t BairroInvalido = 208;
constexpr uint16_t EstadoInvalido = 221;
constexpr uint16_t CnpjInvalido = 223;
constexpr uint16_t CpfInvalido = 224;
constexpr uint16_t PaisInexistente = 232;
constexpr uint16_t DispensaBeneficiarioInvalida = 283;
constexpr uint16_t DispensaPaisInvalida = 284;
constexpr uint16_t CaracteresInvalidos = 290;
constexpr uint16_t NifObrigatorio = 293;
constexpr uint16_t FilialDeFundo = 297;

// Findings made through this helper and the next carry type 0.
std::optional<TkroErro> Erro(uint16_t codigo, int32_t campo)
{
    return TkroErro::Create(codigo, 0, campo);
}

std::optional<TkroErro> ErroTexto(uint16_t codigo, const QString &texto, int32_t campo)
{
    return TkroErro::CreateTexto(codigo, texto, 0, campo);
}

// Exact match: an empty text or a lower-case "s" is refused.
bool SimNao(const QString &texto)
{
    return texto == QLatin1String("S") || texto == QLatin1String("N");
}

// Expects lower-case text and counts only the letters a to z, so a text whose only letters are
// accented has none.
bool TemLetra(const QString &minusculo)
{
    for (const QChar c : minusculo)
        if (c >= u'a' && c <= u'z')
            return true;
    return false;
}

} // namespace

TkroRemessa::TkroRemessa()
{
    // The beneficiary may have no CPF or CNPJ; VerificaNi accepts an empty number as well.
    SetOpcional(true);
}

// The row's inPfPj is not read: only the number goes to the base class. Findings of earlier checks
// are not cleared here.
void TkroRemessa::CarregaLinha(const TLinhaRemessa &linha)
{
    m_id = linha.id;
    m_nif = linha.nif;
    m_inBenefDispensaNif = linha.benefDispensaNif;
    m_inPaisDispensaNif = linha.paisDispensaNif;
    m_cdPais = linha.cdPais;
    m_inTipoBeneficiario = linha.tipoBeneficiario;
    m_cdRelFonteBeneficiario = linha.relacao;
    // A row without a number must clear the old one, or an object loaded twice would keep the
    // number of the previous row.
    const QString base = linha.ni.trimmed();
    if (base.isEmpty())
        TNi::Limpa();
    else
        SetBaseTolerante(base);
    m_nome = linha.nome;
    m_logradouro = linha.logradouro;
    m_numero = linha.numero;
    m_complemento = linha.complemento;
    m_bairro = linha.bairro;
    m_cxPostal = linha.cxPostal;
    m_cidade = linha.cidade;
    m_estado = linha.estado;
    m_telefone = linha.telefone;
}

// The reverse of CarregaLinha, except that inPfPj is worked out here from the kind of the number:
// "1" for CPF, "2" for CNPJ, otherwise empty.
TLinhaRemessa TkroRemessa::Linha() const
{
    TLinhaRemessa linha;
    linha.id = m_id;
    linha.nif = m_nif;
    linha.benefDispensaNif = m_inBenefDispensaNif;
    linha.paisDispensaNif = m_inPaisDispensaNif;
    linha.cdPais = m_cdPais;
    linha.tipoBeneficiario = m_inTipoBeneficiario;
    linha.relacao = m_cdRelFonteBeneficiario;
    const TTipoNi tipo = GetTipo();
    linha.inPfPj = tipo == tniCpf ? QStringLiteral("1") : tipo == tniCnpj ? QStringLiteral("2") : QString();
    linha.ni = GetNi().isEmpty() ? QString() : GetBase();
    linha.nome = m_nome;
    linha.logradouro = m_logradouro;
    linha.numero = m_numero;
    linha.complemento = m_complemento;
    linha.bairro = m_bairro;
    linha.cxPostal = m_cxPostal;
    linha.cidade = m_cidade;
    linha.estado = m_estado;
    linha.telefone = m_telefone;
    return linha;
}

// Replaces the previous single finding and leaves the list of ValidaTodos alone.
void TkroRemessa::ValidaCampo(uint8_t campo)
{
    m_erroCampo.reset();
    // Checked one at a time, the two waiver flags give no finding, although Verifica has a rule
    // for each.
    if (campo == CampoBenefDispensaNif || campo == CampoPaisDispensaNif)
        return;
    m_erroCampo = Verifica(campo);
}

void TkroRemessa::ValidaTodos()
{
    m_erros.clear();
    // PrimeiroErro prefers the single finding, so an old one left here would hide the new list.
    m_erroCampo.reset();
    // The order of the checks is the order of the list, so it decides which finding PrimeiroErro
    // returns. Numbers 2 and 7 are left out.
    static constexpr uint8_t Ordem[] = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (const uint8_t campo : Ordem)
        if (std::optional<TkroErro> erro = Verifica(campo))
            m_erros.push_back(std::move(*erro));
}

// The pointer leads into this object, so the next ValidaCampo or ValidaTodos can invalidate it;
// null means no finding.
const TkroErro *TkroRemessa::PrimeiroErro() const
{
    if (m_erroCampo)
        return &*m_erroCampo;
    return m_erros.empty() ? nullptr : &m_erros.front();
}

// Changes nothing in the object; a field number without a rule gives no finding.
std::optional<TkroErro> TkroRemessa::Verifica(uint8_t campo) const
{
    switch (campo) {
    case CampoTipoBeneficiario:
        return m_inTipoBeneficiario.isEmpty() ? Erro(TipoBeneficiarioAusente, CampoTipoBeneficiario)
                                              : std::nullopt;
    case CampoPais:
        // Without a beneficiary type the country is not judged, as the missing type is a finding
        // of its own.
        return m_inTipoBeneficiario.isEmpty() ? std::nullopt : VerificaPais(false);
    case CampoPaisCache:
        // The same rule against the cached countries, this time without waiting for the
        // beneficiary type.
        return VerificaPais(true);
    case CampoNif:
        return VerificaNif();
    case CampoBenefDispensaNif:
        return SimNao(m_inBenefDispensaNif) ? std::nullopt
                                            : Erro(DispensaBeneficiarioInvalida, CampoBenefDispensaNif);
    case CampoPaisDispensaNif:
        return SimNao(m_inPaisDispensaNif) ? std::nullopt : Erro(DispensaPaisInvalida, CampoPaisDispensaNif);
    case CampoRelacao:
        return VerificaRelacao();
    case CampoNi:
        return VerificaNi();
    case CampoNome:
        return VerificaNome();
    case CampoComplemento:
        return VerificaTextoLivre(campo, m_complemento, ComplementoInvalido,
                                  QStringLiteral("no complemento"));
    case CampoCxPostal:
        // SomenteDigitos answers true for an empty text, so an empty postal code passes; so does
        // an empty telephone below.
        return SomenteDigitos(m_cxPostal) ? std::nullopt : Erro(CodigoPostalInvalido, CampoCxPostal);
    case CampoNumero:
        // SomenteLetrasEDigitos refuses an empty text, so the empty number has to be let through
        // first.
        return m_numero.isEmpty() || SomenteLetrasEDigitos(m_numero)
                   ? std::nullopt
                   : Erro(NumeroLogradouroInvalido, CampoNumero);
    case CampoCidade:
        return VerificaTextoLivre(campo, m_cidade, CidadeInvalida, QStringLiteral("na cidade"));
    case CampoLogradouro:
        return VerificaTextoLivre(campo, m_logradouro, LogradouroInvalido, QStringLiteral("no logradouro"));
    case CampoTelefone:
        return SomenteDigitos(m_telefone) ? std::nullopt : Erro(TelefoneInvalido, CampoTelefone);
    case CampoBairro:
        return VerificaTextoLivre(campo, m_bairro, BairroInvalido, QStringLiteral("no bairro"));
    case CampoEstado:
        return VerificaTextoLivre(campo, m_estado, EstadoInvalido, QStringLiteral("no estado"));
    default:
        return std::nullopt;
    }
}

// A code that is not a number is no country of the table.
std::optional<TkroErro> TkroRemessa::VerificaPais(bool cache) const
{
    // A missing code is 198 and an unknown one 232; both are reported on CampoPais, also for the
    // cached check.
    if (m_cdPais.isEmpty())
        return Erro(PaisAusente, CampoPais);
    bool numero = false;
    const int32_t pais = m_cdPais.toInt(&numero);
    // The numero test comes first because a failed toInt yields 0, which must not be looked up as
    // a country.
    const bool existe =
        numero && m_consulta && (cache ? m_consulta->PaisEmCache(pais) : m_consulta->ExistePais(pais));
    return existe ? std::nullopt : Erro(PaisInexistente, CampoPais);
}

std::optional<TkroErro> TkroRemessa::VerificaNif() const
{
    const bool dispensaBeneficiario = m_inBenefDispensaNif == QLatin1String("S");
    const bool dispensaPais = m_inPaisDispensaNif == QLatin1String("S");
    // With no waiver the NIF is required, and with either waiver it must be empty: "123" with "S"
    // and "N" gives 293, an empty NIF with the same flags passes.
    if (m_nif.isEmpty() && m_inBenefDispensaNif == QLatin1String("N") &&
        m_inPaisDispensaNif == QLatin1String("N"))
        return Erro(NifObrigatorio, CampoNif);
    if (!m_nif.isEmpty() && (dispensaBeneficiario || dispensaPais))
        return Erro(NifObrigatorio, CampoNif);
    // Reached with both flags "S" only when the NIF is empty, since a filled one has already
    // returned above.
    if (dispensaBeneficiario && dispensaPais)
        return Erro(DispensaBeneficiarioInvalida, CampoPais);
    if (m_nif.contains(u'|'))
        return Erro(NifInvalido, CampoNif);
    return std::nullopt;
}

std::optional<TkroErro> TkroRemessa::VerificaRelacao() const
{
    const QString relacao = m_cdRelFonteBeneficiario.trimmed();
    // An empty relation is a finding only for a beneficiary of type "2" when the declarant is a
    // CNPJ; with no declaration attached it passes.
    if (relacao.isEmpty()) {
        const bool declaranteCnpj = m_zelm && m_zelm->GetContribuinte().GetTipo() == tniCnpj;
        return m_inTipoBeneficiario == QLatin1String("2") && declaranteCnpj
                   ? Erro(RelacaoInvalida, CampoRelacao)
                   : std::nullopt;
    }
    // A relation that was given is looked up whatever the beneficiary type.
    return m_consulta && m_consulta->ExisteRelacao(relacao) ? std::nullopt
                                                            : Erro(RelacaoInvalida, CampoRelacao);
}

std::optional<TkroErro> TkroRemessa::VerificaNi() const
{
    // Both forms must be blank for the number to count as absent; anything left in either one goes
    // on to ValidaNi.
    if (GetNiFormatado().trimmed().isEmpty() && GetNi().trimmed().isEmpty())
        return std::nullopt;
    if (const uint16_t codigo = ValidaNi())
        return Erro(codigo, CampoNi);
    const TTipoNi tipo = GetTipo();
    // The number must agree with the beneficiary type: a CPF under type "2" gives 223, a CNPJ
    // under type "1" gives 224.
    if (tipo == tniCpf && m_inTipoBeneficiario == QLatin1String("2"))
        return Erro(CnpjInvalido, CampoNi);
    if (tipo == tniCnpj && m_inTipoBeneficiario == QLatin1String("1"))
        return Erro(CpfInvalido, CampoNi);
    // Applies only while a verification is running for a fund administrator. The null tests must
    // stay ahead of the calls they guard, and the fund lookup comes last, so it runs only for a
    // type "2" number whose branch sorts above "0001" as text.
    if (m_zelm && m_fundos && m_zelm->GetVerificacaoEmCurso() && m_zelm->GetAdministradoraFundos() &&
        m_inTipoBeneficiario == QLatin1String("2") &&
        TNi::ObtemFilial(GetNi(), true) > QLatin1String("0001") &&
        m_fundos->FundoComRaizIgual(GetNi()).has_value())
        return ErroTexto(FilialDeFundo, GetNiFormatado(), CampoNi);
    return std::nullopt;
}

// As TextoValido, but the same punctuation sign twice in a row is refused
// too and a "|" has a message of its own.
std::optional<TkroErro> TkroRemessa::VerificaNome() const
{
    // Unlike the free texts, an empty name is a finding; a name of blanks only passes the loop and
    // fails at TemLetra.
    if (m_nome.isEmpty())
        return Erro(NomeInvalido, CampoNome);
    const QString minusculo = m_nome.toLower();
    QChar anterior;
    int iguais = 0;
    for (const QChar c : minusculo) {
        // Blanks are skipped without resetting the run, so "a a a a" counts as four equal letters,
        // and ". ." as a doubled sign.
        if (c == u' ')
            continue;
        if (c == u'|')
            return ErroTexto(CaracteresInvalidos,
                             m_inTipoBeneficiario == QLatin1String("2")
                                 ? QStringLiteral("no nome empresarial")
                                 : QStringLiteral("no nome"),
                             CampoNome);
        if (c == anterior) {
            // Three equal characters in a row pass and the fourth is refused; for the listed signs
            // the second already is.
            if (++iguais > 3 || QStringView(u",.:;").contains(c))
                return Erro(NomeInvalido, CampoNome);
        } else {
            iguais = 1;
        }
        anterior = c;
    }
    return TemLetra(minusculo) ? std::nullopt : Erro(NomeInvalido, CampoNome);
}

std::optional<TkroErro> TkroRemessa::VerificaTextoLivre(uint8_t campo, const QString &texto, uint16_t codigo,
                                                        const QString &palavras) const
{
    // These fields may be left blank. The test has to come first, because TextoValido refuses a
    // text without letters.
    if (texto.trimmed().isEmpty() || TextoValido(texto))
        return std::nullopt;
    // SemBarraVertical chooses between the field's own code and 290, whose message takes the words
    // naming the place. A city "123" fails for lack of a letter.
    return SemBarraVertical(texto) ? Erro(codigo, campo) : ErroTexto(CaracteresInvalidos, palavras, campo);
}

// MesmoBeneficiario compares NIFs in this form, so spellings that normalise alike count as one.
QString TkroRemessa::NifComoGravado(const QString &nif)
{
    return NormalizaNome(nif, false, 0);
}

// Type, country and NIF must agree. A NIF then settles the match, whatever the names and numbers
// say; without one, both the number and the normalised name must match.
bool TkroRemessa::MesmoBeneficiario(const TLinhaRemessa &uma, const TLinhaRemessa &outra)
{
    // Countries are compared as numbers, so "0249" equals "249", and codes that are not numbers
    // all read as 0.
    if (uma.tipoBeneficiario != outra.tipoBeneficiario || uma.cdPais.toInt() != outra.cdPais.toInt())
        return false;
    const QString nif = NifComoGravado(uma.nif);
    if (nif != NifComoGravado(outra.nif))
        return false;
    if (!nif.isEmpty())
        return true;
    // A person's apostrophe is written as a blank.
    const bool pessoa = uma.tipoBeneficiario == QLatin1String("1");
    return uma.ni.trimmed() == outra.ni.trimmed() &&
           NormalizaNome(uma.nome, pessoa, 0) == NormalizaNome(outra.nome, pessoa, 0);
}

// Needs at least one letter from a to z, no "|" and no character more than three times in a row,
// ignoring case and blanks.
bool TkroRemessa::TextoValido(const QString &texto)
{
    const QString minusculo = texto.toLower();
    QChar anterior;
    int iguais = 0;
    for (const QChar c : minusculo) {
        if (c == u' ')
            continue;
        if (c == u'|')
            return false;
        // Digits count as well: "Rua 1000" passes with three zeros, "Rua 10000" is refused.
        iguais = c == anterior ? iguais + 1 : 1;
        if (iguais > 3)
            return false;
        anterior = c;
    }
    return TemLetra(minusculo);
}

// At least one digit is required: "12A" passes, while "ABC", "12-A" and an empty text do not.
bool TkroRemessa::SomenteLetrasEDigitos(const QString &texto)
{
    bool digito = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return digito;
}
