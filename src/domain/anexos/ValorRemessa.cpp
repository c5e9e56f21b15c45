/*
 * Holds one payment of a beneficiary abroad as texts, moves it to and from its stored row, and
 * checks its fields. ValidaCampo and ValidaTodos both go through Verifica, which picks the rule
 * for a field number and turns its code into an error. The rules for the revenue code, income type
 * and form of taxation also read the beneficiary, its declaration and its lookups through
 * m_remessa, so these must be set first. Fields depend on one another: the form is judged with the
 * IRRF, and the income type with the revenue code.
 */
#include "domain/anexos/ValorRemessa.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/anexos/Remessa.h"
#include "domain/declaracao/Zelm.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <iterator>
#include <utility>

namespace {

constexpr uint16_t CodigoReceitaExclusivoPJ = 67;
constexpr uint16_t CodigoReceitaExclusivoPF = 68;
constexpr uint16_t CodigoReceitaNatureza = 69;
constexpr uint16_t DataPagamentoInvalida = 209;
constexpr uint16_t CodigoReceitaInvalido = 211;
constexpr uint16_t IrrfInvalido = 214;
constexpr uint16_t TipoRendimentoInvalido = 215;
constexpr uint16_t RendimentoZero = 216;
constexpr uint16_t FormaNaoPermitidaIrrfZero = 218;
constexpr uint16_t FormaNaoPermitidaIrrfNaoZero = 219;
constexpr uint16_t TipoRendimentoInexistente = 220;
constexpr uint16_t TipoRendimentoSoPessoaFisica = 311;
constexpr uint16_t TipoRendimentoSoCopa = 312;
constexpr uint16_t TipoRendimentoSoOlimpiada = 313;
constexpr uint16_t TipoRendimentoSoCodigos = 314;
constexpr uint16_t CodigoReceitaPais = 317;
constexpr uint16_t TipoRendimentoCodigo = 318;

// Compares the whole text with each value, so "0240" does not match "240".
bool Um(const QString &texto, std::initializer_list<const char16_t *> valores)
{
    for (const char16_t *valor : valores)
        if (texto == QStringView(valor))
            return true;
    return false;
}

} // namespace

// Amounts are stored as given, even when they do not read as numbers, so that the checks can
// report them. The results of earlier checks stay until the next check replaces them.
void TkroValorRemessa::CarregaLinha(const TLinhaValorRemessa &linha)
{
    m_id = linha.id;
    m_data = linha.data;
    m_cdRetencao = linha.codigoRetencao;
    m_cdTipoRendimento = linha.tipoRendimento;
    m_cdFormaTributacao = linha.formaTributacao;
    m_vlRendimentoPago = linha.rendimentoPago;
    m_vlIrrf = linha.irrf;
}

// Takes the texts out of the row, which the caller must not read afterwards without filling it
// again.
void TkroValorRemessa::CarregaLinha(TLinhaValorRemessa &&linha)
{
    m_id = linha.id;
    m_data = std::move(linha.data);
    m_cdRetencao = std::move(linha.codigoRetencao);
    m_cdTipoRendimento = std::move(linha.tipoRendimento);
    m_cdFormaTributacao = std::move(linha.formaTributacao);
    m_vlRendimentoPago = std::move(linha.rendimentoPago);
    m_vlIrrf = std::move(linha.irrf);
}

TLinhaValorRemessa TkroValorRemessa::Linha() const
{
    TLinhaValorRemessa linha;
    linha.id = m_id;
    linha.data = m_data;
    linha.codigoRetencao = m_cdRetencao;
    linha.tipoRendimento = m_cdTipoRendimento;
    linha.formaTributacao = m_cdFormaTributacao;
    linha.rendimentoPago = m_vlRendimentoPago;
    linha.irrf = m_vlIrrf;
    return linha;
}

void TkroValorRemessa::ValidaCampo(uint8_t campo)
{
    m_erroCampo = Verifica(campo);
}

void TkroValorRemessa::ValidaTodos()
{
    m_erros.clear();
    m_erroCampo.reset();
    // The income type is checked by its stricter variant, the one that also looks at the
    // declaration and the revenue code. Each field adds one error at most, so the list has up to
    // six, in this order.
    static constexpr uint8_t Ordem[] = {CampoData,      CampoCdRetencao, CampoTipoRendimentoCodigo,
                                        CampoValorPago, CampoIrrf,       CampoFormaTributacao};
    for (const uint8_t campo : Ordem)
        if (std::optional<TkroErro> erro = Verifica(campo))
            m_erros.push_back(std::move(*erro));
}

// The single-field result goes before the list. The pointer leads into this object and must not be
// kept across another check.
const TkroErro *TkroValorRemessa::PrimeiroErro() const
{
    if (m_erroCampo)
        return &*m_erroCampo;
    return m_erros.empty() ? nullptr : &m_erros.front();
}

// Built from the ten-thousandths at once, in one allocation: every payment
// read turns two amounts into these texts.
QString TkroValorRemessa::TextoValor(Dinheiro valor)
{
    const int64_t decimilesimos = valor.decimilesimos();
    // The negation is done on the unsigned value because the lowest 64-bit number has no positive
    // counterpart and negating it as signed would overflow.
    const uint64_t absoluto =
        decimilesimos < 0 ? 0 - static_cast<uint64_t>(decimilesimos) : static_cast<uint64_t>(decimilesimos);
    // Sign, twenty digits, comma and four decimals at most, written from the end.
    char16_t texto[26];
    char16_t *const fim = texto + std::size(texto);
    char16_t *inicio = fim;
    uint64_t fracao = absoluto % Dinheiro::Escala;
    if (fracao != 0) {
        // Trailing zeros are dropped while casas keeps count of the places left, so that leading
        // zeros are still written. A fraction of 5000 becomes ",5" and one of 500 becomes ",05".
        int casas = 4;
        for (; fracao % 10 == 0; fracao /= 10)
            --casas;
        for (; casas > 0; --casas, fracao /= 10)
            *--inicio = static_cast<char16_t>(u'0' + fracao % 10);
        *--inicio = u',';
    }
    uint64_t inteira = absoluto / Dinheiro::Escala;
    // The loop runs at least once, so an amount below one still gets its "0", as in "0,5".
    do {
        *--inicio = static_cast<char16_t>(u'0' + inteira % 10);
        inteira /= 10;
    } while (inteira != 0);
    if (decimilesimos < 0)
        *--inicio = u'-';
    return QString(reinterpret_cast<const QChar *>(inicio), fim - inicio);
}

std::optional<TkroErro> TkroValorRemessa::Verifica(uint8_t campo) const
{
    // Code 0 means no error. The field number passed here is the one reported, so the import
    // variants and the income type by code appear under the number of the main field.
    const auto erro = [](uint16_t codigo, int32_t noCampo) -> std::optional<TkroErro> {
        if (!codigo)
            return std::nullopt;
        return TkroErro::Create(codigo, 0, noCampo);
    };
    switch (campo) {
    case CampoData:
        return erro(m_data.isEmpty() ? DataPagamentoInvalida : 0, CampoData);
    case CampoValorPago: {
        // An empty amount is as much a zero as "0"; "0,5" is not examined.
        const bool zero = m_vlRendimentoPago.isEmpty() ||
                          (SomenteDigitos(m_vlRendimentoPago) &&
                           Dinheiro::leTexto(m_vlRendimentoPago).value_or(Dinheiro()) == Dinheiro());
        return erro(zero ? RendimentoZero : 0, CampoValorPago);
    }
    case CampoCdRetencao:
    case CampoCdRetencaoImportacao:
        return erro(VerificaCdRetencao(), CampoCdRetencao);
    case CampoFormaTributacao:
    case CampoFormaTributacaoImportacao:
        return erro(VerificaFormaTributacao(), CampoFormaTributacao);
    case CampoIrrf:
        return erro(Dinheiro::leTexto(m_vlIrrf) ? 0 : IrrfInvalido, CampoIrrf);
    case CampoTipoRendimento:
        return erro(VerificaTipoRendimento(), CampoTipoRendimento);
    case CampoTipoRendimentoCodigo:
        return erro(VerificaTipoRendimentoCodigo(), CampoTipoRendimento);
    default:
        return std::nullopt;
    }
}

uint16_t TkroValorRemessa::VerificaCdRetencao() const
{
    const TZelm *declaracao = m_remessa ? m_remessa->Zelm() : nullptr;
    IConsultaRemessa *consulta = m_remessa ? m_remessa->Consulta() : nullptr;
    TLinhaCodigoRemessa codigo;
    // With no beneficiary, declaration or lookups the code is reported as invalid, the same as one
    // the lookup does not find. Past this line m_remessa is known not to be null.
    if (!declaracao || !consulta || !consulta->CodigoRetencao(m_cdRetencao, codigo))
        return CodigoReceitaInvalido;
    const QString &tipo = m_remessa->GetInTipoBeneficiario();
    // The beneficiary's kind may come as a number or as a letter; both become the letter the code
    // table uses. Any other text gives an empty letter, which only a code open to both kinds ("A")
    // accepts.
    const QString letra = Um(tipo, {u"1", u"F"})   ? QStringLiteral("F")
                          : Um(tipo, {u"2", u"J"}) ? QStringLiteral("J")
                                                   : QString();
    // Without a nature the identification section already reports it.
    const uint8_t natureza = declaracao->GetCodigoNatureza();
    // The accepted natures are listed as single digits: nature 2 passes when the text contains
    // "2".
    if (natureza <= 9 && !codigo.naturezasValidas.contains(QChar(u'0' + natureza)))
        return CodigoReceitaNatureza;
    if (!declaracao->GetAdministradoraFundos() && codigo.inFundoClube == QLatin1String("S"))
        return CodigoReceitaInvalido;
    // A beneficiary of kind "1" with a code marked "J" gets CodigoReceitaExclusivoPJ; a company
    // with a code marked "F" gets the other one.
    if (codigo.tpBeneficiario != letra && codigo.tpBeneficiario != QLatin1String("A"))
        return codigo.tpBeneficiario == QLatin1String("J") ? CodigoReceitaExclusivoPJ
                                                           : CodigoReceitaExclusivoPF;
    if (m_cdRetencao == QLatin1String("0610") && m_remessa->GetCdPais() != QLatin1String("586"))
        return CodigoReceitaPais;
    return 0;
}

// A form with other characters than digits is not examined; an IRRF that
// does not read is left to the IRRF's own check.
uint16_t TkroValorRemessa::VerificaFormaTributacao() const
{
    const QString &forma = m_cdFormaTributacao;
    if (!SomenteDigitos(forma))
        return 0;
    // An empty IRRF counts as zero here, so the form must then be one allowed without tax.
    const std::optional<Dinheiro> irrf = m_vlIrrf.isEmpty() ? Dinheiro() : Dinheiro::leTexto(m_vlIrrf);
    if (!irrf)
        return 0;
    IConsultaRemessa *consulta = m_remessa ? m_remessa->Consulta() : nullptr;
    TLinhaFormaTributacao linha;
    // The blank test comes before the conversion, because toInt would turn a blank form into 0 and
    // look that up. An IRRF of "0" needs "V" in inZero and one of "150" needs it in inNaoZero; a
    // negative one fits neither and is refused. Missing lookups refuse the form as well.
    const bool permitida = !forma.trimmed().isEmpty() && consulta &&
                           consulta->FormaTributacao(forma.toInt(), linha) &&
                           ((*irrf > Dinheiro() && linha.inNaoZero == QLatin1String("V")) ||
                            (*irrf == Dinheiro() && linha.inZero == QLatin1String("V")));
    if (permitida)
        return 0;
    return *irrf == Dinheiro() ? FormaNaoPermitidaIrrfZero : FormaNaoPermitidaIrrfNaoZero;
}

uint16_t TkroValorRemessa::VerificaTipoRendimento() const
{
    const QString &tipo = m_cdTipoRendimento;
    if (tipo.size() < 3)
        return TipoRendimentoInvalido;
    const bool empresa = m_remessa && m_remessa->GetInTipoBeneficiario() == QLatin1String("2");
    if (empresa && Um(tipo, {u"240", u"250"}))
        return TipoRendimentoInvalido;
    IConsultaRemessa *consulta = m_remessa ? m_remessa->Consulta() : nullptr;
    // The type is looked up by its text, and missing lookups count as not found.
    return consulta && consulta->ExisteTipoRendimento(tipo) ? 0 : TipoRendimentoInexistente;
}

// The first rule broken decides the code, so the order matters: a company with type 240 is told
// that the type is for individuals before the declaration's own flag is looked at. The tests on
// the declaration are skipped when there is none.
uint16_t TkroValorRemessa::VerificaTipoRendimentoCodigo() const
{
    const QString &tipo = m_cdTipoRendimento;
    const TZelm *declaracao = m_remessa ? m_remessa->Zelm() : nullptr;
    const bool empresa = m_remessa && m_remessa->GetInTipoBeneficiario() == QLatin1String("2");
    const bool copa = Um(tipo, {u"240", u"250"});
    if (tipo.size() < 3)
        return TipoRendimentoInvalido;
    if (empresa && copa)
        return TipoRendimentoSoPessoaFisica;
    if (declaracao && !declaracao->GetCopa() && copa)
        return TipoRendimentoSoCopa;
    if (declaracao && !declaracao->GetOlimpiada() && tipo == QLatin1String("260"))
        return TipoRendimentoSoOlimpiada;
    // Comes after the declaration's flag: a company using 260 where that flag is off gets
    // TipoRendimentoSoOlimpiada instead.
    if (tipo == QLatin1String("260") && empresa)
        return TipoRendimentoSoPessoaFisica;
    if (tipo == QLatin1String("270") && !Um(m_cdRetencao, {u"0473", u"9412", u"0610"}))
        return TipoRendimentoSoCodigos;
    bool numero = false;
    const int32_t codigo = tipo.toInt(&numero);
    IConsultaRemessa *consulta = m_remessa ? m_remessa->Consulta() : nullptr;
    // A type such as "12A" has the right length but does not convert, and is reported as
    // nonexistent together with those missing from the cache.
    if (!numero || !consulta || !consulta->TipoRendimentoEmCache(codigo))
        return TipoRendimentoInexistente;
    // The counterpart of the rule for type 270: code 0610 accepts only types 110 and 270. So 0610
    // with 270 passes both rules, 0473 with 270 passes, and 0610 with 120 is refused here.
    if (m_cdRetencao == QLatin1String("0610") && !Um(tipo, {u"110", u"270"}))
        return TipoRendimentoCodigo;
    return 0;
}
