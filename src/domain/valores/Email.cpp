/*
 * Checks e-mail addresses with a character-by-character state machine and stores them. ValidaEmail
 * drives proximo over the text and returns a message code or 0. The strict setter turns a code
 * into an exception, the tolerant one into a list entry, and AdicionaErro checks the stored text
 * again for a full entry.
 */
#include "domain/valores/Email.h"

#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

namespace {

constexpr uint16_t EmailInvalido = 51;
constexpr uint16_t EmailNaoInformado = 52;
constexpr qsizetype TamanhoMaximo = 50;

bool ehLetra(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Everything outside ASCII is a byte from 128 to 255 once the text is
// stored, and those bytes are atom characters.
bool ehAtomo(QChar c)
{
    static const QString sinais = QStringLiteral("!#$%&'*+-=?^_`{}~");
    return ehLetra(c) || ehDigito(c) || sinais.contains(c) || c.unicode() >= 128;
}

// Position of the scan: local part, quoted text, then domain labels. Parado is final, and only
// EmRotulo may end an address. "a@b-c.com" goes EmAtomo, InicioRotulo, EmRotulo, AposHifen,
// EmRotulo, InicioRotulo, EmRotulo.
enum Estado {
    InicioLocal,
    EmAtomo,
    EmAspas,
    AposBarra,
    AposAspas,
    AposPontoLocal,
    InicioRotulo,
    EmRotulo,
    AposHifen,
    Parado
};

Estado proximo(Estado estado, QChar c, int &pontosDominio)
{
    switch (estado) {
    case InicioLocal:
    case AposPontoLocal:
        if (ehAtomo(c))
            return EmAtomo;
        return c == u'"' ? EmAspas : Parado;
    case EmAtomo:
        if (c == u'@')
            return InicioRotulo;
        if (c == u'.')
            return AposPontoLocal;
        return ehAtomo(c) ? EmAtomo : Parado;
    case EmAspas:
        if (c == u'\\')
            return AposBarra;
        if (c == u'"')
            return AposAspas;
        // Inside quotes "@", dots and blanks are plain characters; a bare carriage return is
        // refused, though AposBarra lets one through after a backslash.
        return c == u'\r' ? Parado : EmAspas;
    case AposBarra:
        return EmAspas;
    case AposAspas:
        if (c == u'@')
            return InicioRotulo;
        return c == u'.' ? AposPontoLocal : Parado;
    case InicioRotulo:
        return ehLetra(c) ? EmRotulo : Parado;
    case EmRotulo:
        if (c == u'.') {
            ++pontosDominio;
            return InicioRotulo;
        }
        if (c == u'-')
            return AposHifen;
        return ehLetra(c) || ehDigito(c) ? EmRotulo : Parado;
    case AposHifen:
        // Hyphens may repeat, but a letter or digit must follow before the next dot or the end.
        if (c == u'-')
            return AposHifen;
        return ehLetra(c) || ehDigito(c) ? EmRotulo : Parado;
    case Parado:
        break;
    }
    return Parado;
}

} // namespace

void TEmail::SetTexto(const QString &texto)
{
    if (const uint16_t codigo = ValidaEmail(texto)) {
        // The old address is not kept: the value is emptied and observers are told before the
        // exception leaves.
        Guarda(QString());
        throw EEmailInvalido(codigo, texto);
    }
    Guarda(texto);
}

void TEmail::SetTextoTolerante(const QString &texto)
{
    // The faulty text is stored as it came, so AdicionaErro can still report it later.
    Guarda(texto);
    if (const uint16_t codigo = ValidaEmail(texto))
        AnotaErro(m_listaErros, EEmailInvalido(codigo, texto));
}

void TEmail::Guarda(const QString &texto)
{
    m_texto = texto;
    NotificaAlteracao();
}

uint16_t TEmail::ValidaEmail(const QString &texto) const
{
    // The text is not trimmed: a lone blank is not empty and fails the scan even when the value is
    // optional.
    if (texto.isEmpty() && Opcional())
        return 0;
    if (texto.size() > TamanhoMaximo)
        return EmailInvalido;
    Estado estado = InicioLocal;
    int pontosDominio = 0;
    for (const QChar c : texto) {
        estado = proximo(estado, c, pontosDominio);
        if (estado == Parado)
            return EmailInvalido;
    }
    return estado == EmRotulo && pontosDominio > 0 ? 0 : EmailInvalido;
}

void TEmail::AdicionaErro(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                          uint8_t objeto) const
{
    const auto anota = [&](uint16_t codigo, const QString &argumento, TErro::Tipo tipo) {
        AnotaErro(lista, EEmailInvalido(TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, 0,
                                                            aQuemPertence, quemEh, objeto)));
    };
    // An empty required address already fails as an error with 51, so the 52 warning is left for
    // an empty optional one.
    if (const uint16_t codigo = ValidaEmail(m_texto))
        anota(codigo, m_texto, TErro::Erro);
    else if (Apara(m_texto).isEmpty())
        anota(EmailNaoInformado, QString(), TErro::Aviso);
}
