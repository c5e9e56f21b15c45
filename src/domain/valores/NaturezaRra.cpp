/*
 * Checks and stores a free-text description. ValidaNatureza works on an upper-case copy in a
 * single pass, so "aAaA" counts as a run of four equal characters, while the text itself is stored
 * as given.
 */
#include "domain/valores/NaturezaRra.h"

#include "domain/mensagens/Erro.h"

namespace {
constexpr uint16_t NaturezaRraInvalida = 282;
}

uint16_t TNaturezaRra::ValidaNatureza(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    const QString maiusculas = texto.toUpper();
    if (maiusculas.size() < 4 || maiusculas.size() > 50)
        return NaturezaRraInvalida;
    static const QString Pontuacao = QStringLiteral(",-./:;");
    QChar anterior;
    int repeticoes = 0;
    bool temLetra = false;
    bool soDigitos = true;
    for (const QChar c : maiusculas) {
        if (c == u'|')
            return NaturezaRraInvalida;
        if (c >= u'A' && c <= u'Z')
            temLetra = true;
        if (!c.isDigit())
            soDigitos = false;
        // Blanks neither count nor break a run: "A A A A" is refused like "AAAA", and ". ." like
        // "..".
        if (c == u' ')
            continue;
        repeticoes = c == anterior ? repeticoes + 1 : 1;
        anterior = c;
        if (repeticoes > 3 || (repeticoes > 1 && Pontuacao.contains(c)))
            return NaturezaRraInvalida;
    }
    return (soDigitos || !temLetra) ? NaturezaRraInvalida : 0;
}

void TNaturezaRra::SetTexto(const QString &texto)
{
    // Stored first because Valida reads the member. On refusal the text stays but observers are
    // not told; SetNatureza notifies once it has passed.
    m_natureza = texto;
    if (const uint16_t codigo = Valida())
        throw TErro(codigo, texto);
    SetNatureza(texto);
}

void TNaturezaRra::SetNatureza(const QString &natureza)
{
    m_natureza = natureza;
    NotificaAlteracao();
}

void TNaturezaRra::Limpa()
{
    m_natureza.clear();
    NotificaAlteracao();
}
