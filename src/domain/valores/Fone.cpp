/*
 * Checks, stores and formats the area code, number and extension of a phone. Each part has two
 * ways in: the strict one checks before storing and raises EFoneInvalido on refusal, the tolerant
 * one stores first and then sends a failure to the part's own error list. Accepted text ends in
 * Guarda either way, which tells the observers. TFone passes its calls on to the parts and can
 * check a stored part again for the pending-items list.
 */
#include "domain/valores/Fone.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

namespace {

constexpr uint16_t DddInvalido = 53;
constexpr uint16_t FoneCurto = 85;
constexpr uint16_t RamalInvalido = 87;
constexpr uint16_t FoneIniciaComZero = 242;

} // namespace

void TParteFone::SetTextoTolerante(const QString &texto)
{
    Guarda(texto);
    // The derived part's Valida judges the text as stored, so the finding carries what the part
    // now holds.
    if (const uint16_t codigo = Valida(m_texto))
        AnotaErro(m_listaErros, EFoneInvalido(codigo, m_texto));
}

void TParteFone::Guarda(const QString &texto)
{
    // Stored before the notice, so an observer that reads the part gets the new text. Nothing is
    // compared: storing the same text notifies again.
    m_texto = texto;
    NotificaAlteracao();
}

void TFoneDDD::SetTexto(const QString &texto)
{
    const QString ddd = Apara(texto);
    if (const uint16_t codigo = ValidaDdd(ddd)) {
        // Emptied through Guarda and not Limpa, so observers hear of it before the error is
        // raised.
        Guarda(QString());
        throw EFoneInvalido(codigo);
    }
    Guarda(ddd);
}

void TFoneDDD::SetTextoTolerante(const QString &texto)
{
    TParteFone::SetTextoTolerante(Apara(texto));
}

QString TFoneDDD::GetTextoExibicao() const
{
    return GetTexto().isEmpty() ? QString() : u'(' + GetTexto() + u')';
}

uint16_t TFoneDDD::ValidaDdd(const QString &texto) const
{
    const QString ddd = Apara(texto);
    if (ddd.isEmpty() && Opcional())
        return 0;
    if (ddd.size() == 2 && SomenteDigitos(ddd) && ddd.at(0) != u'0')
        return 0;
    return DddInvalido;
}

void TFoneNumero::SetTexto(const QString &texto)
{
    if (const uint16_t codigo = ValidaNumeroFone(texto)) {
        Guarda(QString());
        throw EFoneInvalido(codigo);
    }
    Guarda(texto);
}

void TFoneNumero::SetTextoTolerante(const QString &texto)
{
    // Left as typed, "00000000" would fail for its leading zero; as an empty text it passes for an
    // optional number.
    TParteFone::SetTextoTolerante(Opcional() && SomenteZeros(texto) ? QString() : texto);
}

QString TFoneNumero::GetTextoExibicao() const
{
    const QString numero = GetTexto();
    if (numero.size() < 5)
        return numero;
    // "12345678" shows as "1234-5678"; the part before the dash grows with longer numbers.
    return numero.left(numero.size() - 4) + u'-' + numero.right(4);
}

uint16_t TFoneNumero::ValidaNumeroFone(const QString &texto) const
{
    // Tested before the length, so "0123" answers 242 and not 85.
    if (texto.startsWith(u'0'))
        return FoneIniciaComZero;
    if (texto.isEmpty() && Opcional())
        return 0;
    if (texto.size() >= 8 && SomenteDigitos(texto))
        return 0;
    return FoneCurto;
}

void TFoneRamal::SetTexto(const QString &texto)
{
    if (const uint16_t codigo = ValidaRamal(texto))
        throw EFoneInvalido(codigo, texto);
    Guarda(texto);
}

uint16_t TFoneRamal::ValidaRamal(const QString &texto)
{
    return SomenteDigitos(texto) ? 0 : RamalInvalido;
}

void TFone::SetErros(TErros *lista)
{
    m_ddd.SetErros(lista);
    m_numero.SetErros(lista);
    m_ramal.SetErros(lista);
}

void TFone::Limpa()
{
    m_ddd.Limpa();
    m_numero.Limpa();
    m_ramal.Limpa();
}

namespace {

void anotaParte(TErros *lista, const TParteFone &parte, const QString &aQuemPertence, const QString &quemEh,
                uint8_t objeto)
{
    // The stored text is checked afresh, so an empty optional area code or number leaves no
    // finding.
    if (const uint16_t codigo = parte.Valida(parte.GetTexto()))
        AnotaErro(lista,
                  EFoneInvalido(TErro::CreateOrigem(codigo, parte.GetTexto(), TErro::Erro, TErro::BotoesOk, 0,
                                                    aQuemPertence, quemEh, objeto)));
}

} // namespace

void TFone::AdicionaErroDdd(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                            uint8_t objeto) const
{
    anotaParte(lista, m_ddd, aQuemPertence, quemEh, objeto);
}

void TFone::AdicionaErroNumero(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                               uint8_t objeto) const
{
    anotaParte(lista, m_numero, aQuemPertence, quemEh, objeto);
}
