/*
 * Walks the remittances and their payments and reports the errors found to the verification frame.
 * VerificaRemessas reads one remittance at a time, checks its own fields through ValidaRemessa and
 * then passes it to VerificaValoresRemessa for its payments. Both carry errors in the one list,
 * which is emptied before new errors go in, and share two flags that make a heading appear once
 * and only when an error needs it. Both loops stop reading when the user interrupts.
 */
#include "domain/Zelm.h"

#include "domain/AnotaErro.h"
#include "domain/Erros.h"
#include "domain/QuadroVerifica.h"
#include "domain/UtilTexto.h"
#include "domain/VerificaAnexos.h"

#include <vector>

namespace {

constexpr uint16_t TipoBeneficiarioAusente = 196;
constexpr uint16_t PaisAusente = 198;
constexpr uint16_t NifInvalido = 199;
constexpr uint16_t NomeInvalido = 201;
constexpr uint16_t CodigoPostalInvalido = 203;
constexpr uint16_t NumeroLogradouroInvalido = 204;
constexpr uint16_t TelefoneInvalido = 207;
constexpr uint16_t DataPagamentoInvalida = 209;
constexpr uint16_t IrrfInvalido = 214;
constexpr uint16_t RendimentoZero = 216;
constexpr uint16_t RemessaSemValores = 222;
constexpr uint16_t DispensaBeneficiarioInvalida = 283;
constexpr uint16_t DispensaPaisInvalida = 284;
constexpr uint16_t CaracteresInvalidos = 290;
constexpr uint16_t NifObrigatorio = 293;

// Passed on as the error's objeto, which tells an error of a remittance from one of its payments,
// since both carry the remittance's id.
constexpr uint8_t ObjetoRemessa = 7;
constexpr uint8_t ObjetoValorRemessa = 8;

bool SimNao(const QString &texto)
{
    return texto == QLatin1String("S") || texto == QLatin1String("N");
}

// Takes ASCII letters and digits with at least one digit among them: "12A" passes, "KM" and "12-A"
// do not. An empty text gives false, so a caller that allows one must test for it first.
bool SomenteLetrasEDigitos(const QString &texto)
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

// The checks of a beneficiary abroad that need no reference table, in the
// order of its fields.
std::vector<TkroErro> ValidaRemessa(const TLinhaRemessa &remessa)
{
    std::vector<TkroErro> erros;
    erros.reserve(8);
    // The field number is not shown as it stands: VerificaRemessas turns it into text and passes
    // it to anota as quemEh.
    const auto erro = [&erros](uint8_t campo, uint16_t codigo, const QString &extra = QString()) {
        erros.push_back(TkroErro{campo, codigo, extra});
    };
    if (remessa.tipoBeneficiario.isEmpty())
        erro(0, TipoBeneficiarioAusente);
    // Asked only when the type is filled in, so a blank record gets the type error without this
    // one on top.
    if (!remessa.tipoBeneficiario.isEmpty() && remessa.cdPais.isEmpty())
        erro(1, PaisAusente);
    const bool dispensaBeneficiario = remessa.benefDispensaNif == QLatin1String("S");
    const bool dispensaPais = remessa.paisDispensaNif == QLatin1String("S");
    // The three cases exclude one another, so at most one error comes from them. An empty nif is
    // accepted when exactly one exemption is "S"; with both at "S" the remittance is refused
    // whatever the nif holds.
    if (remessa.nif.isEmpty() && !dispensaBeneficiario && !dispensaPais)
        erro(3, NifObrigatorio);
    else if (dispensaBeneficiario && dispensaPais)
        erro(1, DispensaBeneficiarioInvalida);
    else if (!remessa.nif.isEmpty() && remessa.nif.contains(u'|'))
        erro(3, NifInvalido);
    // An answer is required for both exemptions: an empty text or a small "s" fails as well.
    if (!SimNao(remessa.benefDispensaNif))
        erro(4, DispensaBeneficiarioInvalida);
    if (!SimNao(remessa.paisDispensaNif))
        erro(5, DispensaPaisInvalida);
    if (remessa.nome.isEmpty())
        erro(9, NomeInvalido);
    else if (remessa.nome.contains(u'|'))
        erro(9, CaracteresInvalidos,
             remessa.tipoBeneficiario == QLatin1String("2") ? QStringLiteral("no nome empresarial")
                                                            : QStringLiteral("no nome"));
    // This field and the next two are optional, so an empty one passes and only a filled one is
    // tested.
    if (!remessa.cxPostal.isEmpty() && !SomenteDigitos(remessa.cxPostal))
        erro(11, CodigoPostalInvalido);
    if (!remessa.numero.isEmpty() && !SomenteLetrasEDigitos(remessa.numero))
        erro(12, NumeroLogradouroInvalido);
    if (!remessa.telefone.isEmpty() && !SomenteDigitos(remessa.telefone))
        erro(15, TelefoneInvalido);
    return erros;
}

std::vector<TkroErro> ValidaValorRemessa(const TLinhaValorRemessa &valor)
{
    std::vector<TkroErro> erros;
    erros.reserve(3);
    if (valor.data.isEmpty())
        erros.push_back(TkroErro{0, DataPagamentoInvalida, QString()});
    // A stored amount always reads; only a zero one is refused.
    if (Dinheiro::leTexto(valor.rendimentoPago) == Dinheiro())
        erros.push_back(TkroErro{1, RendimentoZero, QString()});
    if (valor.irrf.isEmpty())
        erros.push_back(TkroErro{6, IrrfInvalido, QString()});
    return erros;
}

// Only puts the error in the list; nothing reaches the frame until the caller runs TransfereErros.
void anota(TErros &lista, uint16_t codigo, const QString &quemEh, int32_t idRemessa, uint8_t objeto,
           const QString &argumento = QString())
{
    AnotaErro(&lista, EZelmError(TErro::CreateOrigem(codigo, argumento, TErro::Erro, TErro::BotoesOk, 0,
                                                     QString::number(idRemessa), quemEh, objeto)));
}

} // namespace

void TZelm::VerificaRemessas(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                             IVerificaAnexos &anexos)
{
    lista.Limpa();
    // Reset once for the walk, while the beneficiary flag is reset for each remittance: two faulty
    // beneficiaries give one outer heading and two of their own.
    m_tituloExteriorIncluido = false;
    const std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> remessas = anexos.Remessas().ListaRemessas();
    TLinhaRemessa remessa;
    while (!quadro.Interrompida() && remessas->Proxima(remessa)) {
        m_tituloBeneficiarioIncluido = false;
        const std::vector<TkroErro> erros = ValidaRemessa(remessa);
        for (const TkroErro &erro : erros) {
            // Only lowered during the walk, so it has to be true beforehand for its final value to
            // tell whether errors were found.
            m_exteriorSemPendencias = false;
            // Headings go straight to the frame while the error waits in the list, so they must be
            // added before the transfer to come first.
            if (!m_tituloExteriorIncluido)
                quadro.AdicionaTituloExterior();
            m_tituloExteriorIncluido = true;
            if (!m_tituloBeneficiarioIncluido)
                quadro.AdicionaTituloBeneficiario(remessa.nome);
            m_tituloBeneficiarioIncluido = true;
            anota(lista, erro.codigo, QString::number(erro.campo), remessa.id, ObjetoRemessa,
                  erro.textoExtra);
            quadro.TransfereErros(lista);
            lista.Limpa();
        }
        if (!erros.empty()) {
            quadro.TransfereErros(lista);
            lista.Limpa();
        }
        // Runs even when the remittance has errors of its own. It relies on the heading flags as
        // the loop above left them, so that the name is not repeated.
        VerificaValoresRemessa(remessa, lista, quadro, contador, anexos);
        lista.Limpa();
        // One counter serves remittances and payments: a remittance with three payments adds four.
        quadro.SetVerificados(++contador);
        quadro.ProcessaMensagens();
    }
}

void TZelm::VerificaValoresRemessa(const TLinhaRemessa &remessa, TErros &lista,
                                   IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                                   IVerificaAnexos &anexos)
{
    const auto titulos = [&] {
        m_exteriorSemPendencias = false;
        if (!m_tituloExteriorIncluido)
            quadro.AdicionaTituloExterior();
        m_tituloExteriorIncluido = true;
        if (!m_tituloBeneficiarioIncluido)
            quadro.AdicionaTituloBeneficiario(remessa.nome);
        m_tituloBeneficiarioIncluido = true;
    };
    // Opened while the caller's reader of remittances is still in use, so the two must be able to
    // stay open together.
    const std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> valores =
        anexos.Remessas().CarregaValores(remessa.id);
    TLinhaValorRemessa valor;
    bool algum = false;
    while (!quadro.Interrompida() && valores->Proxima(valor)) {
        algum = true;
        lista.Limpa();
        const std::vector<TkroErro> erros = ValidaValorRemessa(valor);
        if (!erros.empty()) {
            titulos();
            // Added before the transfer, so that the payment's errors follow its date.
            quadro.AdicionaLinha(QStringLiteral("10         Data - ") + valor.data);
            for (const TkroErro &erro : erros)
                anota(lista, erro.codigo, QString::number(erro.campo), remessa.id, ObjetoValorRemessa);
            quadro.TransfereErros(lista);
        }
        quadro.SetVerificados(++contador);
    }
    // The interruption is tested again because a walk stopped before the first payment also leaves
    // algum false, which would wrongly report a remittance without payments.
    if (!algum && !quadro.Interrompida()) {
        lista.Limpa();
        titulos();
        anota(lista, RemessaSemValores, QStringLiteral("0"), remessa.id, ObjetoValorRemessa);
        quadro.TransfereErros(lista);
    }
}
