#include "domain/Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char *NomeCodificacao = "windows-1252";

// Without the converter no stored text could be read or written correctly, so
// a Qt built without it cannot run the program.
template <typename Conversor> Conversor criaConversor()
{
    Conversor conversor(NomeCodificacao, QStringConverter::Flag::Stateless);
    if (!conversor.isValid())
        qFatal("Qt has no windows-1252 converter");
    return conversor;
}

// ICU substitutes its own control character for what it cannot encode, which
// would pass silently through a file; so an unencodable text is encoded again
// one character at a time and each refused character becomes "?".
QByteArray codificaComSubstituicao(QStringView texto)
{
    QByteArray resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype tamanho = (texto[i].isHighSurrogate() && i + 1 < texto.size()) ? 2 : 1;
        // A converter that met an error keeps it; each character gets its own.
        auto codificador = criaConversor<QStringEncoder>();
        const QByteArray caractere = codificador.encode(texto.mid(i, tamanho));
        resultado += codificador.hasError() ? QByteArray("?") : caractere;
        i += tamanho;
    }
    return resultado;
}
} // namespace

namespace Win1252 {

QByteArray codifica(QStringView texto)
{
    auto codificador = criaConversor<QStringEncoder>();
    QByteArray bytes = codificador.encode(texto);
    if (!codificador.hasError())
        return bytes;
    return codificaComSubstituicao(texto);
}

QString decodifica(QByteArrayView bytes)
{
    auto decodificador = criaConversor<QStringDecoder>();
    return decodificador.decode(bytes);
}

} // namespace Win1252
