/*
 * Turns a list of keyed values into the text envelope that closes a delivery file, and back again.
 * Monta writes an opening line, one line per attribute and a fixed-width last line that holds the
 * total size. Le goes the other way: it checks that size first, then the opening line and its
 * version, then matches the attribute lines one at a time. Escapa and Desescapa are a pair, and a
 * character escaped by one must be understood by the other.
 */
#include "delivery/EnvelopeFormato.h"

#include "delivery/Envelope.h"
#include "domain/ambiente/Win1252.h"

#include <QRegularExpression>
#include <QStringList>

namespace EnvelopeFormato {

namespace {
const QString Abertura = QStringLiteral("<envelope versao=\"");
const QString Versao = QStringLiteral("1");
const QString FimAbertura = QStringLiteral("\">");
const QByteArray InicioRodape = "</envelope tamanho=\"";
const QByteArray FimRodape = "\">\r\n";
// InicioRodape takes 20 bytes, these digits 10 and FimRodape 4, which makes the 34 of
// TamanhoRodape; none of them can change alone.
constexpr int LarguraTamanho = 10;
const QString FimLinha = QStringLiteral("\r\n");

// Tells whether a character may stand as it is in a text value. "=" and "_" are refused although
// they are harmless as markup, because the line marks are recognised by them.
bool CaractereLivre(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
    switch (c.unicode()) {
    case u'&':
    case u'"':
    case u'<':
    case u'>':
    case u'=':
    case u'_':
        return false;
    default:
        break;
    }
    if (c.unicode() < 0x80)
        return true;
    // A character the file's code page cannot hold travels as a reference.
    return Win1252::codifica(QStringView(&c, 1)) != "?";
}

// Entities for the markup characters, numeric references for everything
// else that could end a line, open a marker or be lost in the code page.
QString Escapa(const QString &valor)
{
    QString saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        // A surrogate pair becomes one reference to the whole code point: U+1F600 gives
        // "&#128512;", not two halves.
        if (c.isHighSurrogate() && i + 1 < valor.size() && valor[i + 1].isLowSurrogate()) {
            saida += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, valor[i + 1]));
            ++i;
        } else if (c == u'&') {
            saida += QStringLiteral("&amp;");
        } else if (c == u'"') {
            saida += QStringLiteral("&quot;");
        } else if (c == u'<') {
            saida += QStringLiteral("&lt;");
        } else if (c == u'>') {
            saida += QStringLiteral("&gt;");
        } else if (CaractereLivre(c)) {
            saida += c;
        } else {
            // Decimal code of the character: "A_B=1" leaves as "A&#95;B&#61;1".
            saida += QStringLiteral("&#%1;").arg(c.unicode());
        }
    }
    return saida;
}

// Undoes Escapa. Answers false on an "&" without a ";", an unknown entity or a bad number, and
// valor may then hold part of the text.
bool Desescapa(const QString &texto, QString &valor)
{
    valor.clear();
    valor.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] != u'&') {
            valor += texto[i++];
            continue;
        }
        const qsizetype fim = texto.indexOf(u';', i);
        if (fim < 0)
            return false;
        // The name between "&" and ";": for "&#95;" it is "#95", whose digits give code 95, "_".
        const QStringView entidade = QStringView(texto).mid(i + 1, fim - i - 1);
        if (entidade == u"amp") {
            valor += u'&';
        } else if (entidade == u"quot") {
            valor += u'"';
        } else if (entidade == u"lt") {
            valor += u'<';
        } else if (entidade == u"gt") {
            valor += u'>';
        } else if (entidade.startsWith(u'#')) {
            bool ok = false;
            const uint codigo = entidade.mid(1).toUInt(&ok);
            if (!ok || codigo > 0x10FFFF)
                return false;
            const char32_t ponto = codigo;
            valor += QString::fromUcs4(&ponto, 1);
        } else {
            return false;
        }
        i = fim + 1;
    }
    return true;
}

QString LinhaAtributo(const Atributo &atributo)
{
    QString linha =
        u'<' + atributo.chave + (atributo.base64 ? QStringLiteral(" b64") : QStringLiteral(" texto"));
    // "id" marks the digest, the value that identifies the file's content.
    if (atributo.chave == ChaveDigesto)
        linha += QStringLiteral(" id");
    // Base64 text goes out unescaped, so the caller must supply real base64: a quote in it would
    // end the value early.
    linha += QStringLiteral(" valor=\"") + (atributo.base64 ? atributo.valor : Escapa(atributo.valor)) +
             QStringLiteral("\"/>");
    return linha;
}

const QRegularExpression &PadraoAtributo()
{
    static const QRegularExpression padrao(
        QStringLiteral("^<([a-z0-9_]+) (texto|b64)( id)? valor=\"([^\"]*)\"/>$"));
    return padrao;
}

const QRegularExpression &PadraoBase64()
{
    // An empty value matches as well.
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    return padrao;
}
} // namespace

bool ChaveValida(const QString &chave)
{
    static const QRegularExpression padrao(QStringLiteral("^[a-z0-9_]+$"));
    return padrao.match(chave).hasMatch();
}

QByteArray Monta(const QList<Atributo> &atributos)
{
    QString texto = Abertura + Versao + FimAbertura + FimLinha;
    for (const Atributo &atributo : atributos)
        texto += LinhaAtributo(atributo) + FimLinha;
    QByteArray envelope = Win1252::codifica(texto);
    // Measured on the encoded bytes and with the last line counted in before it is appended. With
    // no attributes the opening line takes 23 bytes, so the size is 23 + 34 = 57, written as
    // "0000000057".
    const int64_t tamanho = envelope.size() + TamanhoRodape;
    envelope += InicioRodape;
    envelope += QByteArray::number(static_cast<qlonglong>(tamanho)).rightJustified(LarguraTamanho, '0');
    envelope += FimRodape;
    return envelope;
}

int64_t TamanhoPeloRodape(QByteArrayView ultimosBytes)
{
    if (ultimosBytes.size() != TamanhoRodape || !ultimosBytes.startsWith(InicioRodape) ||
        !ultimosBytes.endsWith(FimRodape))
        return -1;
    const QByteArrayView numero = ultimosBytes.sliced(InicioRodape.size(), LarguraTamanho);
    bool ok = false;
    const qlonglong tamanho = numero.toByteArray().toLongLong(&ok);
    // A size below 34 could not even hold the last line, so it is refused like an unreadable one.
    return ok && tamanho >= TamanhoRodape ? tamanho : -1;
}

int32_t Le(QByteArrayView envelope, QList<Atributo> &atributos)
{
    // The length is tested first because last() needs that many bytes. The -1 of a bad last line
    // never equals a size, so it ends here too.
    if (envelope.size() < TamanhoRodape || TamanhoPeloRodape(envelope.last(TamanhoRodape)) != envelope.size())
        return CodigoEnvelope::Danificado;
    QStringList linhas = Win1252::decodifica(envelope).split(FimLinha);
    // The text ends with a line end, so the split leaves an empty last part.
    if (linhas.size() < 3 || !linhas.last().isEmpty())
        return CodigoEnvelope::Danificado;
    linhas.removeLast();
    const QString &abertura = linhas.first();
    if (!abertura.startsWith(Abertura) || !abertura.endsWith(FimAbertura))
        return CodigoEnvelope::Danificado;
    if (abertura.mid(Abertura.size(), abertura.size() - Abertura.size() - FimAbertura.size()) != Versao)
        return CodigoEnvelope::VersaoNaoEncontrada;

    QList<Atributo> lidos;
    // Starts after the opening line and stops before the last one, which the size check has
    // already matched.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QRegularExpressionMatch partes = PadraoAtributo().match(linhas[i]);
        if (!partes.hasMatch())
            return CodigoEnvelope::XmlMalFormatado;
        Atributo atributo;
        atributo.chave = partes.captured(1);
        atributo.base64 = partes.captured(2) == u"b64";
        // The id mark must be there for the digest's key and absent for the others, or a search
        // for the mark would find the wrong line.
        if (partes.hasCaptured(3) != (atributo.chave == ChaveDigesto))
            return CodigoEnvelope::XmlMalFormatado;
        if (atributo.base64) {
            atributo.valor = partes.captured(4);
            if (!PadraoBase64().match(atributo.valor).hasMatch())
                return CodigoEnvelope::XmlMalFormatado;
        } else if (!Desescapa(partes.captured(4), atributo.valor)) {
            return CodigoEnvelope::XmlMalFormatado;
        }
        lidos.append(atributo);
    }
    // Handed over at the end, so a failed read leaves the caller's list as it was.
    atributos = lidos;
    return CodigoEnvelope::Ok;
}

} // namespace EnvelopeFormato
