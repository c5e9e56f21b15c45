/*
 * Cleans names and splits texts into words, one character at a time. NormalizaNome and
 * RemoveAcentos share the ASCII upper-casing but not the accent table: the first changes just the
 * letters listed in ComAcento and keeps other characters, the second covers more accents and
 * blanks whatever it does not know. SeparaPalavras is independent of both and keeps the case of
 * its words.
 */
#include "domain/ambiente/NormalizacaoTexto.h"

namespace {
// The accented letters a name loses, each above its plain letter.
constexpr QStringView ComAcento = u"ÀÁÂÃàáâãÇçÉÊéêÍíÓÔÕóôõÚÜúü";
// Paired with ComAcento by position, so both must keep the same length and order: Ç, at index 8,
// gives the C at index 8.
constexpr QStringView SemAcento = u"AAAAAAAACCEEEEIIOOOOOOUUUU";

QChar letraNormalizada(QChar c)
{
    // Every letter of the list is above the ASCII and Latin-1 symbols: the
    // search is left for the few that may be accented.
    if (c.unicode() < u'À')
        return c;
    const qsizetype posicao = ComAcento.indexOf(c);
    return posicao < 0 ? c : SemAcento[posicao];
}

// Expects a character outside ASCII; a plain letter would come back as a blank. The ranges stop
// short of neighbours that are not accented vowels, so Æ, × and Ø become blanks too.
QChar letraSemAcento(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'À' && u <= u'Å') || (u >= u'à' && u <= u'å'))
        return u'A';
    if (u == u'Ç' || u == u'ç')
        return u'C';
    if ((u >= u'È' && u <= u'Ë') || (u >= u'è' && u <= u'ë'))
        return u'E';
    if ((u >= u'Ì' && u <= u'Ï') || (u >= u'ì' && u <= u'ï'))
        return u'I';
    if (u == u'Ñ' || u == u'ñ')
        return u'N';
    if ((u >= u'Ò' && u <= u'Ö') || (u >= u'ò' && u <= u'ö'))
        return u'O';
    if ((u >= u'Ù' && u <= u'Ü') || (u >= u'ù' && u <= u'ü'))
        return u'U';
    if (u == u'Ÿ' || u == u'Ý' || u == u'ý' || u == u'ÿ')
        return u'Y';
    return u' ';
}

QChar maiusculaAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - u'a' + u'A') : c;
}

// Report kinds whose names keep their apostrophes.
bool mantemApostrofo(int tipoImpressao)
{
    return tipoImpressao == 1 || (tipoImpressao >= 3 && tipoImpressao <= 9);
}

bool ehSeparadorPalavras(QChar c)
{
    return QStringView(u" ',-./:;").contains(c);
}

bool ehParticula(const QString &palavra)
{
    static const QStringList particulas{QStringLiteral("DE"),  QStringLiteral("DA"),  QStringLiteral("DO"),
                                        QStringLiteral("DAS"), QStringLiteral("DOS"), QStringLiteral("EM")};
    // Compared in upper case, so "da" and "Da" count as particles as well.
    return particulas.contains(palavra.toUpper());
}
} // namespace

QString NormalizaNome(QString texto, bool trocaApostrofo, int tipoImpressao)
{
    NormalizaNomeNoLugar(texto, trocaApostrofo, tipoImpressao);
    return texto;
}

void NormalizaNomeNoLugar(QString &texto, bool trocaApostrofo, int tipoImpressao)
{
    // Kind 2, for instance, lets the apostrophe go, while kind 4 keeps it even when the caller
    // asks for the change.
    const bool troca = trocaApostrofo && !mantemApostrofo(tipoImpressao);
    // Run for every line of a delivery file. No letter grows, so each is
    // written at or before where it was read.
    const QStringView aparado = QStringView(texto).trimmed();
    // The offset is taken before the call to data() below, which may move a shared text to a new
    // buffer and leave the view pointing at the old one. From there on just the offset and the
    // size are used.
    const qsizetype primeiro = aparado.data() - texto.constData();
    const qsizetype tamanho = aparado.size();
    QChar *const inicio = texto.data();
    QChar *fim = inicio;
    for (qsizetype i = 0; i < tamanho; ++i) {
        QChar c = letraNormalizada(maiusculaAscii(inicio[primeiro + i]));
        if (troca && c == u'\'')
            c = u' ';
        // Tested after the apostrophe has become a blank, so "D' AVILA" ends as "D AVILA" and not
        // with two blanks. The check against inicio keeps fim[-1] inside the buffer.
        if (c == u' ' && fim != inicio && fim[-1] == u' ')
            continue;
        *fim++ = c;
    }
    texto.truncate(fim - inicio);
}

QString RemoveAcentos(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    // One character out for each one in, so positions in the text are kept; a character stored as
    // a surrogate pair becomes two blanks.
    for (const QChar c : texto)
        resultado += c.unicode() < 128 ? maiusculaAscii(c) : letraSemAcento(c);
    return resultado;
}

QStringList SeparaPalavras(const QString &texto, bool removeParticulas)
{
    QStringList lista;
    QString palavra;
    const auto acrescenta = [&] {
        if (!(removeParticulas && ehParticula(palavra)))
            lista.append(palavra);
        palavra.clear();
    };
    for (const QChar c : texto) {
        if (!ehSeparadorPalavras(c)) {
            palavra += c;
        } else if (!palavra.isEmpty()) {
            // Acts just when a word is open, so a run of separators such as ", " yields no empty
            // word in between.
            acrescenta();
        }
    }
    // The last word has no separator after it and is added here. Without particle removal, "ANA,"
    // gives "ANA" and an empty word, and ", ," gives one empty word; an empty text gives an empty
    // list either way.
    if (!palavra.isEmpty() || (!removeParticulas && !texto.isEmpty()))
        acrescenta();
    return lista;
}
