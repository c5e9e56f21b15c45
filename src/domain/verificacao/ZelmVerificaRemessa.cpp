/*
 * Checks the remittances abroad: each beneficiary, then the payments under it, and also offers
 * single-field checks of one payment to other callers. VerificaRemessas loads each row into a
 * reused object, passes on its errors, compares its NIF with those already seen and calls
 * VerificaValoresRemessa for the payments. Both methods share two title marks held in the
 * declaration, so the section heading appears once and the beneficiary's once per beneficiary,
 * whichever of them meets the first finding. Each finding lowers m_exteriorSemPendencias, which
 * decides the caller's final line.
 */
#include "domain/declaracao/Zelm.h"

#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <QSet>

#include <utility>

namespace {

constexpr uint16_t RemessaSemValores = 222;
constexpr uint16_t NifInvalido = 199;
constexpr int CampoNif = 3;

constexpr uint8_t ObjetoRemessa = 7;
constexpr uint8_t ObjetoValorRemessa = 8;

void anota(TErros &lista, uint16_t codigo, const QString &quemEh, int32_t idRemessa, uint8_t objeto,
           const QString &argumento = QString())
{
    AnotaErro(&lista, EZelmError(TErro::CreateOrigem(codigo, argumento, TErro::Erro, TErro::BotoesOk, 0,
                                                     QString::number(idRemessa), quemEh, objeto)));
}

// One payment checked alone on one field, as the import's rules ask.
uint16_t ValidaCampoValor(const TLinhaValorRemessa &linhaValor, const TLinhaRemessa &linhaRemessa,
                          IConsultaRemessa &consulta, const TZelm *declaracao, uint8_t campo)
{
    // The payment keeps a pointer to this object, so it is declared first and thereby destroyed
    // last.
    TkroRemessa remessa;
    remessa.CarregaLinha(linhaRemessa);
    remessa.SetZelm(declaracao);
    remessa.SetConsulta(&consulta);
    TkroValorRemessa valor;
    valor.CarregaLinha(linhaValor);
    valor.SetRemessa(&remessa);
    valor.ValidaCampo(campo);
    // Only the first error counts, and 0 means the field was accepted. The code is copied out
    // before the objects that own it go away.
    const TkroErro *erro = valor.PrimeiroErro();
    return erro ? erro->Codigo() : 0;
}

} // namespace

uint16_t ValidaCodigoRetencaoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao)
{
    return ValidaCampoValor(valor, remessa, consulta, &declaracao,
                            TkroValorRemessa::CampoCdRetencaoImportacao);
}

uint16_t ValidaTipoRendimentoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao)
{
    return ValidaCampoValor(valor, remessa, consulta, &declaracao,
                            TkroValorRemessa::CampoTipoRendimentoCodigo);
}

uint16_t ValidaFormaTributacaoRemessa(const TLinhaValorRemessa &valor, IConsultaRemessa &consulta)
{
    // Works with an empty remittance row and no declaration, so the answer cannot depend on the
    // beneficiary or on the declaration's data.
    return ValidaCampoValor(valor, TLinhaRemessa{}, consulta, nullptr,
                            TkroValorRemessa::CampoFormaTributacaoImportacao);
}

void TZelm::VerificaRemessas(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                             IVerificaAnexos &anexos)
{
    lista.Limpa();
    m_tituloExteriorIncluido = false;
    const std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> remessas = anexos.Remessas().ListaRemessas();
    TkroRemessa remessa;
    remessa.SetZelm(this);
    remessa.SetConsulta(&anexos.Remessas());
    remessa.SetFundos(&anexos.FundosRaiz());
    // Kind, country and NIF as the delivery file writes them, of the
    // beneficiaries seen: a second one the file would write as the same line.
    QSet<QString> chavesNif;
    TLinhaRemessa linha;
    while (!quadro.Interrompida() && remessas->Proxima(linha)) {
        // Lowered for each beneficiary, while the section mark above is lowered once for the whole
        // walk.
        m_tituloBeneficiarioIncluido = false;
        remessa.CarregaLinha(linha);
        remessa.ValidaTodos();
        // Writes any missing headings before the finding and transfers it at once, so the list is
        // empty again for the next one.
        const auto anotaErro = [&](uint16_t codigo, int campo, const QString &argumento) {
            m_exteriorSemPendencias = false;
            if (!m_tituloExteriorIncluido)
                quadro.AdicionaTituloExterior();
            m_tituloExteriorIncluido = true;
            if (!m_tituloBeneficiarioIncluido)
                quadro.AdicionaTituloBeneficiario(remessa.GetNome());
            m_tituloBeneficiarioIncluido = true;
            anota(lista, codigo, QString::number(campo), remessa.GetId(), ObjetoRemessa, argumento);
            quadro.TransfereErros(lista);
            lista.Limpa();
        };
        for (const TkroErro &erro : remessa.Erros())
            anotaErro(erro.Codigo(), erro.Campo(), erro.TextoExtra());
        const QString nif = TkroRemessa::NifComoGravado(linha.nif);
        // Beneficiaries without a NIF are not compared with each other; otherwise the second one
        // of the same kind and country would be reported.
        if (!nif.isEmpty()) {
            // The country goes through a number, so "063" and "63" give the same key. The bars
            // keep the parts apart: without them "1" with "23" and "12" with "3" would both read
            // "123".
            const QString chave = linha.tipoBeneficiario + QLatin1Char('|') +
                                  QString::number(linha.cdPais.toInt()) + QLatin1Char('|') + nif;
            // Only the repeats are reported; the first beneficiary with the key has already been
            // passed by then.
            if (chavesNif.contains(chave))
                anotaErro(NifInvalido, CampoNif, QString());
            chavesNif.insert(chave);
        }
        if (!remessa.SemErros()) {
            quadro.TransfereErros(lista);
            lista.Limpa();
        }
        VerificaValoresRemessa(linha, lista, quadro, contador, anexos);
        // VerificaValoresRemessa does not empty the list after its last transfer, so it is done
        // here, before the next beneficiary adds to it.
        lista.Limpa();
        quadro.SetVerificados(++contador);
        quadro.ProcessaMensagens();
    }
}

void TZelm::VerificaValoresRemessa(const TLinhaRemessa &linhaRemessa, TErros &lista,
                                   IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                                   IVerificaAnexos &anexos)
{
    // Uses the same marks as the beneficiary check, so headings already written there are not
    // repeated for the payments.
    const auto titulos = [&] {
        m_exteriorSemPendencias = false;
        if (!m_tituloExteriorIncluido)
            quadro.AdicionaTituloExterior();
        m_tituloExteriorIncluido = true;
        if (!m_tituloBeneficiarioIncluido)
            quadro.AdicionaTituloBeneficiario(linhaRemessa.nome);
        m_tituloBeneficiarioIncluido = true;
    };
    TkroRemessa remessa;
    remessa.SetZelm(this);
    remessa.SetConsulta(&anexos.Remessas());
    remessa.CarregaLinha(linhaRemessa);
    const std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> valores =
        anexos.Remessas().CarregaValores(remessa.GetId());
    TkroValorRemessa valor;
    valor.SetRemessa(&remessa);
    TLinhaValorRemessa linha;
    bool algum = false;
    while (!quadro.Interrompida() && valores->Proxima(linha)) {
        algum = true;
        lista.Limpa();
        // The row can be moved from because nothing reads it afterwards and the next Proxima fills
        // it again.
        valor.CarregaLinha(std::move(linha));
        valor.SetIdRemessa(remessa.GetId());
        valor.ValidaTodos();
        if (!valor.SemErros()) {
            titulos();
            // Written for each payment with errors, ahead of its findings, so that they can be
            // told apart by date.
            quadro.AdicionaLinha(QStringLiteral("10         Data - ") + valor.GetData());
            for (const TkroErro &erro : valor.Erros())
                anota(lista, erro.Codigo(), QString::number(erro.Campo()), remessa.GetId(),
                      ObjetoValorRemessa);
            quadro.TransfereErros(lista);
        }
        quadro.SetVerificados(++contador);
    }
    // A beneficiary without payments is an error, but only if the read ran to its end; an
    // interrupted one says nothing about what was left.
    if (!algum && !quadro.Interrompida()) {
        lista.Limpa();
        titulos();
        anota(lista, RemessaSemValores, QStringLiteral("0"), remessa.GetId(), ObjetoValorRemessa);
        quadro.TransfereErros(lista);
    }
}
