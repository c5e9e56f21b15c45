/*
 * Small text helpers for words, digit checks, padding and fixed-width fields. Word numbers and
 * field positions count from 1, and lookups that find nothing return an empty text instead of
 * failing.
 */
#include "domain/ambiente/UtilTexto.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr int TamanhoMaximoCampo = 15;

QStringList palavras(const QString &texto)
{
    return texto.split(u' ', Qt::SkipEmptyParts);
}

// Accepts ASCII digits alone, unlike QChar::isDigit, which takes the digits of other scripts too.
bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool ehSeparador(QChar c)
{
    return c == u'-' || c == u'.' || c == u'/';
}
} // namespace

int ContaPalavras(const QString &texto)
{
    return static_cast<int>(palavras(texto).size());
}

QString ObtemPalavra(const QString &texto, int n)
{
    // The same list ContaPalavras counts, so every n from 1 to that count is valid.
    const QStringList lista = palavras(texto);
    if (n < 1 || n > lista.size())
        return QString();
    return lista[n - 1].trimmed();
}

QString ObtemPalavraCapitalizada(const QString &texto, int n)
{
    QString palavra = ObtemPalavra(texto, n).toLower();
    // Two-letter words stay in lower case: "DE" gives "de", "SILVA" gives "Silva". An empty word
    // has no first letter to change.
    if (palavra.size() != 2 && !palavra.isEmpty())
        palavra[0] = palavra[0].toUpper();
    return palavra;
}

bool ContemDigito(const QString &texto, bool vazioConta)
{
    if (texto.isEmpty())
        return vazioConta;
    return std::any_of(texto.begin(), texto.end(), ehDigito);
}

bool SomenteDigitos(const QString &texto)
{
    // An empty text passes, as it does in the two checks below; callers that need a digit must
    // test for empty first.
    return std::all_of(texto.begin(), texto.end(), ehDigito);
}

bool SomenteDigitosSeparadores(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return ehDigito(c) || ehSeparador(c); });
}

bool SomenteZeros(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u'0'; });
}

QString CompletaZerosNumero(int64_t numero, int largura)
{
    return QString::number(numero).rightJustified(largura, u'0');
}

QString CompletaZeros(const QString &texto, int largura)
{
    // Trims before measuring, so " 12" at width 3 gives "012"; a text longer than the width is not
    // cut.
    return texto.trimmed().rightJustified(largura, u'0');
}

QString CompletaZerosEsquerda(const QString &texto, int largura)
{
    QString resultado = texto;
    // Trims just while padding: " 7" at width 3 becomes "07", then "007", but " 12" already has
    // the width and keeps its blank.
    while (resultado.size() < largura)
        resultado = u'0' + resultado.trimmed();
    return resultado;
}

QString AlinhaTexto(const QString &texto, int largura, QChar preenchimento, bool preencheEsquerda)
{
    const QString preenchido = preencheEsquerda ? texto.rightJustified(largura, preenchimento)
                                                : texto.leftJustified(largura, preenchimento);
    // Cuts from the right whichever side was filled: "ABCDE" at width 3 gives "ABC".
    return preenchido.left(largura);
}

QString CortaAposUltimo(const QString &texto, QChar caractere)
{
    // "a/b/c" cut at "/" gives "a/b/", the separator included. Without the character the result is
    // empty, whereas ExtraiAposUltimo returns the whole text.
    return texto.left(texto.lastIndexOf(caractere) + 1);
}

QString ExtraiAposUltimo(const QString &texto, QChar caractere)
{
    return texto.mid(texto.lastIndexOf(caractere) + 1);
}

QString ExtraiValorCampo(const QString &linha, int inicio, int tamanho)
{
    const QString campo = linha.mid(inicio - 1, tamanho).left(TamanhoMaximoCampo);
    // The empty test is needed because SomenteDigitos accepts an empty text, which would otherwise
    // come out as "0,00". A field with a blank or another non-digit is returned as it stands.
    if (campo.isEmpty() || !SomenteDigitos(campo))
        return campo;
    // At most 15 digits reach this point, which fit in 64 bits. "12345" gives "123,45", and "7"
    // gives "0,07" thanks to the two-digit padding.
    const qint64 centavos = campo.toLongLong();
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar(u'0'));
}
