/*
 * Routes each operation on a number (base, check, format, check digits) to the CPF, CNPJ or
 * process routine that fits its kind. ObtemTipo makes that choice for the text it is given, so the
 * answer can follow the text asked about and not the number stored. It may also rewrite the kind
 * held, which makes the order of calls matter even among const methods. The check of a
 * special-situation date stands apart: it takes the kind from the stored number's length and
 * writes its findings to a list.
 */
#include "domain/valores/NiContribuinte.h"

#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

namespace {

constexpr uint16_t NiInvalido = 34;
constexpr uint16_t NiObrigatorio = 41;
constexpr uint16_t DataEventoNaoInformada = 127;
constexpr uint16_t DataSituacaoEspecialNaoPreenchida = 128;
constexpr uint16_t DataNaoInformadaPara = 129;
constexpr uint16_t TipoEventoNaoInformado = 130;

constexpr int16_t EncerramentoEspolio = 1;
constexpr int16_t SaidaDefinitiva = 2;

bool semData(const QString &data)
{
    const QString aparada = Apara(data);
    return aparada.isEmpty() || aparada == u"30/12/1899";
}

} // namespace

QString TNiContribuinte::ExtraiBase(const QString &texto) const
{
    // Separators go first because the cuts count characters; the base of a CPF is its 11 digits
    // less the last two.
    const QString limpo = RemoveSeparadores(texto);
    switch (ObtemTipo(limpo)) {
    case tniCpf:
        return limpo.left(9);
    case tniCnpj:
        return limpo.left(12);
    case tniProcesso:
        return limpo.left(20);
    default:
        return limpo;
    }
}

uint16_t TNiContribuinte::Valida(const QString &texto) const
{
    switch (ObtemTipo(texto)) {
    case tniCpf:
        return ValidaCpf(texto, Opcional());
    case tniCnpj:
        return ValidaCnpj(texto, m_matriz, Opcional());
    case tniProcesso:
        return TProcesso::ValidaProcesso(texto, Opcional());
    default:
        // A number of free kind is never optional.
        return texto.isEmpty() ? NiObrigatorio : NiInvalido;
    }
}

QString TNiContribuinte::Formata(const QString &texto) const
{
    switch (ObtemTipo(texto)) {
    case tniCpf:
        return FormataCpf(texto);
    case tniCnpj:
        return FormataCnpj(texto);
    default:
        return texto;
    }
}

QString TNiContribuinte::CalculaDigitos(const QString &base) const
{
    switch (ObtemTipo(base)) {
    case tniCpf:
        return CalculaDigitosCpf(base);
    case tniCnpj:
        return CalculaDigitosCnpj(base);
    default:
        return QString();
    }
}

TTipoNi TNiContribuinte::ObtemTipo(const QString &texto) const
{
    if (m_somenteCnpj && m_tipo != tniProcesso)
        return tniCnpj;
    // Twelve characters, a CNPJ without its check digits, is the shortest text that keeps the
    // kind. Below that the field itself is reset, so later texts are judged by their length too,
    // until SetTipo fixes a kind again.
    if (m_tipo == tniCnpj && texto.size() < 12)
        m_tipo = tniPorTamanho;
    return m_tipo != tniPorTamanho ? m_tipo : TipoNiPorTamanho(texto);
}

void TNiContribuinte::ValidaDataEvento(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                                       uint8_t objeto, const QString &dataEvento, int16_t tipoEvento,
                                       bool situacaoEspecial) const
{
    if (!situacaoEspecial)
        return;
    const auto anota = [&](uint16_t codigo, const QString &argumento) {
        AnotaErro(lista,
                  ETipoDataEventoInvalida(TErro::CreateOrigem(codigo, argumento, TErro::Erro, TErro::BotoesOk,
                                                              0, aQuemPertence, quemEh, objeto)));
    };
    // For a CNPJ only the date is checked, not the event type.
    if (TipoNiPorTamanho(GetNi()) == tniCnpj) {
        if (semData(dataEvento))
            anota(DataEventoNaoInformada, QString());
        return;
    }
    // Date and type are tested apart, so one call can note two findings: no date with type 0 gives
    // 128 and then 130.
    if (semData(dataEvento)) {
        if (tipoEvento == EncerramentoEspolio)
            anota(DataNaoInformadaPara, QStringLiteral("encerramento de espólio"));
        else if (tipoEvento == SaidaDefinitiva)
            anota(DataNaoInformadaPara, QStringLiteral("saída definitiva do país"));
        else
            anota(DataSituacaoEspecialNaoPreenchida, QString());
    }
    if (tipoEvento == 0 || tipoEvento == -1)
        anota(TipoEventoNaoInformado, QString());
}
