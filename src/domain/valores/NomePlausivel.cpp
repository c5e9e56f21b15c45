/*
 * Tells a plausible description from filler in one pass over the lowercased text, stopping at the
 * first sign against it.
 */
#include "domain/valores/NomePlausivel.h"

#include "domain/valores/DadoBasico.h"

namespace {

bool pontuacao(QChar c)
{
    return c == u',' || c == u'.' || c == u':' || c == u';';
}

} // namespace

bool NomePlausivel(const QString &texto)
{
    const QString nome = Apara(texto).toLower();
    if (nome.isEmpty())
        return false;
    int repeticoes = 1;
    bool temLetra = false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        if (c == u'|')
            return false;
        if (i > 0 && c == nome.at(i - 1)) {
            ++repeticoes;
            // Case is ignored and blanks count as well, so "Aaaa" fails at its fourth character;
            // ",," already fails at its second.
            if (repeticoes == 4 || pontuacao(c))
                return false;
        } else {
            repeticoes = 1;
        }
        if (c >= u'a' && c <= u'z')
            temLetra = true;
    }
    // A text with a letter is never made of digits only.
    return temLetra;
}
