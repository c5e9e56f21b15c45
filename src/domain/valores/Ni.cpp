/*
 * Validates, completes and formats CPF, CNPJ and process numbers. The setters strip separators,
 * run the Valida of the concrete type and keep both the bare and the formatted number; the strict
 * ones raise EContribuinteInvalido, the tolerant ones store anyway and send the failure to the
 * error list. The static functions work on bare text and can pick the type from its length. CPF
 * and CNPJ share one check-digit calculation, which differs in base length and highest weight.
 */
#include "domain/valores/Ni.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr uint16_t CnpjNaoMatriz = 20;
constexpr uint16_t NiInvalido = 34;
constexpr uint16_t CpfInvalido = 35;
constexpr uint16_t CnpjInvalido = 36;
constexpr uint16_t ProcessoInvalido = 37;
constexpr uint16_t CpfNaoInformado = 38;
constexpr uint16_t CnpjNaoInformado = 39;
constexpr uint16_t ProcessoObrigatorio = 40;
constexpr uint16_t ProcessoComCaracteresInvalidos = 176;
constexpr uint16_t ProcessoComMaisLetrasQueDigitos = 177;
constexpr uint16_t CpfResponsavelInvalido = 195;

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool ehLetraSemAcento(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Modulus 11 over the base, twice: the second pass includes the first digit.
// Weights run from 2 up to the maximum, from the last character backwards,
// and start again at 2.
// False when the base is not `tamanho` digits.
bool calculaDigitos(QStringView base, qsizetype tamanho, int pesoMaximo, QChar (&resultado)[2])
{
    // A failure leaves `resultado` untouched, so callers must look at the answer before using it.
    if (base.size() != tamanho)
        return false;
    // The base and the first digit, as numbers: no copy of the text.
    std::array<int, 16> digitos{};
    for (qsizetype i = 0; i < tamanho; ++i) {
        const QChar c = base.at(i);
        if (!ehDigito(c))
            return false;
        // Two more slots are filled after the base, so `tamanho` + 2 must fit the 16 available;
        // the bases in use have 9 and 12 digits.
        digitos[static_cast<size_t>(i)] = c.unicode() - u'0';
    }
    // For the CPF base 123456789 the first sum is 9*2 + 8*3 + ... + 1*10 = 210, remainder 1, digit
    // 0. The second pass starts from that 0 with weight 2 and reaches 1*11: the sum is 255,
    // remainder 2, digit 9. The result is "09".
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        int peso = 2;
        for (qsizetype i = tamanho + passo - 1; i >= 0; --i) {
            soma += peso * digitos[static_cast<size_t>(i)];
            // With a maximum of 9, the twelve CNPJ digits get 2 to 9 and then 2 to 5. With 11, a
            // CPF never starts again, since its second pass ends exactly at 11.
            peso = peso == pesoMaximo ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        // A remainder of 1 would give 10, which is not a single digit, so 0 and 1 both become 0.
        const int digito = resto < 2 ? 0 : 11 - resto;
        digitos[static_cast<size_t>(tamanho + passo)] = digito;
        resultado[passo] = QChar(u'0' + digito);
    }
    return true;
}

QString calculaDigitos(const QString &base, qsizetype tamanho, int pesoMaximo)
{
    QChar resultado[2];
    return calculaDigitos(base, tamanho, pesoMaximo, resultado) ? QString(resultado, 2) : QString();
}

const QStringList &cpfsRejeitados()
{
    // These numbers all have correct check digits, so the calculation alone would accept them.
    static const QStringList lista = QStringLiteral("00000000000 11111111111 22222222222 33333333333 "
                                                    "44444444444 55555555555 66666666666 77777777777 "
                                                    "88888888888 99999999999 00000000191")
                                         .split(u' ');
    return lista;
}

// Eight zeros and eight ones are roots in use.
const QStringList &raizesCnpjRejeitadas()
{
    static const QStringList lista =
        QStringLiteral("22222222 33333333 44444444 55555555 66666666 77777777 88888888 99999999").split(u' ');
    return lista;
}

} // namespace

void TNi::SetNi(const QString &texto)
{
    const QString ni = RemoveSeparadores(texto);
    // Checked before anything is stored, so a refused number leaves the old one and its formatted
    // text in place.
    if (const uint16_t codigo = Valida(ni))
        throw EContribuinteInvalido(codigo, FormataNi(ni));
    m_ni = ni;
    m_niFormatado = Formata(ni);
    NotificaAlteracao();
}

void TNi::SetNiTolerante(const QString &texto)
{
    const QString ni = RemoveSeparadores(texto);
    const uint16_t codigo = Valida(ni);
    // Both forms are stored before the notice, so observers never see a new number beside the old
    // formatted text. The finding is added last.
    m_ni = ni;
    m_niFormatado = Formata(ni);
    NotificaAlteracao();
    if (codigo)
        AnotaErro(m_listaErros, EContribuinteInvalido(codigo, ni));
}

void TNi::Limpa()
{
    m_ni.clear();
    m_niFormatado.clear();
    NotificaAlteracao();
}

void TNi::SetBase(const QString &base)
{
    const QString limpa = RemoveSeparadores(base);
    // The completed number still goes through the whole check of SetNi, so a base can be refused
    // too, for instance when it is on a list of rejected numbers.
    SetNi(limpa + CalculaDigitos(limpa));
}

void TNi::SetBaseTolerante(const QString &base)
{
    const QString limpa = RemoveSeparadores(base);
    SetNiTolerante(limpa + CalculaDigitos(limpa));
}

QString TNi::RemoveSeparadores(const QString &texto)
{
    // Most numbers are stored bare: those are returned as they are.
    const auto separador = [](QChar c) { return c == u'-' || c == u'.' || c == u'/'; };
    // Other characters, blanks included, are not removed here and are left for the validation to
    // refuse.
    if (std::none_of(texto.begin(), texto.end(), separador))
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c != u'-' && c != u'.' && c != u'/')
            resultado += c;
    }
    return resultado;
}

TTipoNi TNi::TipoNiPorTamanho(const QString &texto)
{
    const qsizetype tamanho = texto.size();
    // 9 is a CPF without its check digits and 11 a complete one; a length of 10 has no type.
    if (tamanho == 9 || tamanho == 11)
        return tniCpf;
    if (tamanho >= 12 && tamanho <= 14)
        return tniCnpj;
    if (tamanho >= 15 && tamanho <= 20)
        return tniProcesso;
    // Also stands for "no type found": FormataNi then returns the text as it is and ValidaNi
    // answers NiInvalido.
    return tniPorTamanho;
}

QString TNi::FormataNi(const QString &texto)
{
    switch (TipoNiPorTamanho(texto)) {
    case tniCpf:
        return FormataCpf(texto);
    case tniCnpj:
        return FormataCnpj(texto);
    default:
        return texto;
    }
}

uint16_t TNi::ValidaNi(const QString &texto, TTipoNi tipo, bool matriz, bool opcional)
{
    // An empty text has no type by length, so the optional rule is reached only when the caller
    // names the type. The same goes for process numbers shorter than 15 characters.
    switch (tipo == tniPorTamanho ? TipoNiPorTamanho(texto) : tipo) {
    case tniCpf:
        return ValidaCpf(texto, opcional);
    case tniCnpj:
        return ValidaCnpj(texto, matriz, opcional);
    case tniProcesso:
        return TProcesso::ValidaProcesso(texto, opcional);
    default:
        return NiInvalido;
    }
}

QString TNi::CalculaDigitosNi(const QString &base)
{
    // The length picks the type, but the calculation needs exactly 9 or 12 digits: a complete
    // number of 11 or 14 gets an empty answer.
    switch (TipoNiPorTamanho(base)) {
    case tniCpf:
        return CalculaDigitosCpf(base);
    case tniCnpj:
        return CalculaDigitosCnpj(base);
    default:
        return QString();
    }
}

QString TNi::ComDigitos(const QString &base)
{
    QChar digitos[2];
    // The CPF base is tried first, then the CNPJ base. Anything else, such as a number that
    // already has its digits, comes back unchanged.
    const bool cpf = calculaDigitos(base, 9, 11, digitos);
    if (!cpf && !calculaDigitos(base, 12, 9, digitos))
        return base;
    // One allocation: lists of tens of thousands of stored numbers pass here.
    QString completo(base.size() + 2, Qt::Uninitialized);
    std::copy(base.begin(), base.end(), completo.begin());
    completo[base.size()] = digitos[0];
    completo[base.size() + 1] = digitos[1];
    return completo;
}

QString TNi::FormataCpf(const QString &texto)
{
    // A 9-digit base also counts as a CPF by length, but is returned without punctuation.
    // "12345678909" becomes "123.456.789-09".
    if (texto.size() != 11)
        return texto;
    const QStringView v(texto);
    QString formatado;
    formatado.reserve(14);
    formatado.append(v.first(3)).append(u'.').append(v.sliced(3, 3)).append(u'.');
    formatado.append(v.sliced(6, 3)).append(u'-').append(v.sliced(9));
    return formatado;
}

QString TNi::FormataCnpj(const QString &texto)
{
    // "12345678000100" becomes "12.345.678/0001-00". Shorter texts that count as CNPJ by length
    // stay as they are.
    if (texto.size() != 14)
        return texto;
    const QStringView v(texto);
    QString formatado;
    formatado.reserve(18);
    formatado.append(v.first(2)).append(u'.').append(v.sliced(2, 3)).append(u'.').append(v.sliced(5, 3));
    formatado.append(u'/').append(v.sliced(8, 4)).append(u'-').append(v.sliced(12));
    return formatado;
}

uint16_t TNi::ValidaCpf(const QString &texto, bool opcional)
{
    if (texto.isEmpty())
        return opcional ? 0 : CpfNaoInformado;
    if (texto.size() != 11)
        return CpfInvalido;
    // The digits are calculated again from the first nine and compared with the last two. An empty
    // answer means that the base holds something other than digits.
    const QString digitos = CalculaDigitosCpf(texto.left(9));
    if (digitos.isEmpty() || digitos != texto.mid(9))
        return CpfInvalido;
    if (cpfsRejeitados().contains(texto))
        return CpfInvalido;
    return 0;
}

uint16_t TNi::ValidaCnpj(const QString &texto, bool matriz, bool opcional)
{
    if (texto.isEmpty())
        return opcional ? 0 : CnpjNaoInformado;
    if (texto.size() != 14)
        return CnpjInvalido;
    // Characters 9 to 12 are the branch number, between the eight-digit root and the check digits;
    // "0000" is no branch.
    const QString filial = texto.mid(8, 4);
    if (filial == u"0000")
        return CnpjInvalido;
    const QString digitos = CalculaDigitosCnpj(texto.left(12));
    if (digitos.isEmpty() || digitos != texto.mid(12))
        return CnpjInvalido;
    // Compared by root alone, so a rejected root is refused whatever its branch.
    if (raizesCnpjRejeitadas().contains(texto.left(8)))
        return CnpjInvalido;
    // Comes last so that code 20 means a number that is otherwise valid but belongs to a branch
    // other than "0001".
    if (matriz && filial != u"0001")
        return CnpjNaoMatriz;
    return 0;
}

QString TNi::CalculaDigitosCpf(const QString &base)
{
    return calculaDigitos(base, 9, 11);
}

QString TNi::CalculaDigitosCnpj(const QString &base)
{
    return calculaDigitos(base, 12, 9);
}

QString TNi::ObtemFilial(const QString &texto, bool opcional)
{
    // The full check is needed because lengths 12 and 13 also count as CNPJ; without it, a branch
    // could be cut from an incomplete number.
    if (TipoNiPorTamanho(texto) != tniCnpj || ValidaCnpj(texto, false, opcional) != 0)
        return QString();
    return texto.mid(8, 4);
}

int TNi::ContaCaracteresNaoBrancos(const QString &texto)
{
    return static_cast<int>(std::count_if(texto.begin(), texto.end(), [](QChar c) { return c != u' '; }));
}

QString TCpf::ExtraiBase(const QString &texto) const
{
    // A complete number loses its check digits here, so it can be given to SetBase again; a
    // shorter text comes back whole.
    return RemoveSeparadores(texto).left(9);
}

uint16_t TCpf::Valida(const QString &texto) const
{
    return ValidaCpf(texto, Opcional());
}

uint16_t TRespCnpj::Valida(const QString &texto) const
{
    // Every CPF failure becomes code 195, a missing number included.
    return TCpf::Valida(texto) == 0 ? 0 : CpfResponsavelInvalido;
}

QString TCnpj::ExtraiBase(const QString &texto) const
{
    return RemoveSeparadores(texto).left(12);
}

uint16_t TCnpj::Valida(const QString &texto) const
{
    return ValidaCnpj(texto, m_matriz, Opcional());
}

uint16_t TProcesso::ValidaProcesso(const QString &texto, bool opcional)
{
    if (texto.isEmpty())
        return opcional ? 0 : ProcessoObrigatorio;
    // Has to be asked apart, since zeros are digits and would pass the counts below.
    if (SomenteZeros(texto))
        return ProcessoInvalido;
    int digitos = 0;
    int letras = 0;
    for (const QChar c : texto) {
        if (ehDigito(c))
            ++digitos;
        else if (ehLetraSemAcento(c))
            ++letras;
        else
            return ProcessoComCaracteresInvalidos;
    }
    // Equal counts pass: "AB12" is accepted, "ABC12" is refused with 177.
    if (digitos < letras)
        return ProcessoComMaisLetrasQueDigitos;
    // Reached after the character checks, so a text that is too long and also holds a "#" answers
    // 176. No minimum length is required.
    if (texto.size() > 20)
        return ProcessoInvalido;
    return 0;
}
