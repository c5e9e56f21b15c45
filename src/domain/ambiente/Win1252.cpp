#include "domain/ambiente/Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {
constexpr const char *NomeCodificacao = "windows-1252";

// Opening a converter costs far more than converting a field, and every
// column read and parameter written passes here; so each thread keeps one
// of each kind, opened where it lives: ICU reports refused characters to the
// address the converter had when opened, so a converter is never moved.
// Without the converter no stored text could be read or written correctly,
// so a Qt built without it cannot run the program.
template <typename Conversor> Conversor &abre(std::optional<Conversor> &conversor)
{
    conversor.emplace(NomeCodificacao, QStringConverter::Flag::Stateless);
    if (!conversor->isValid())
        qFatal("Qt has no windows-1252 converter");
    return *conversor;
}

// A converter that met an error keeps it, so the encoder is opened again
// after one.
QStringEncoder &codificadorDaThread()
{
    thread_local std::optional<QStringEncoder> codificador;
    if (!codificador || codificador->hasError())
        return abre(codificador);
    return *codificador;
}

QStringDecoder &decodificadorDaThread()
{
    thread_local std::optional<QStringDecoder> decodificador;
    if (!decodificador)
        return abre(decodificador);
    return *decodificador;
}

// False when some character could not be encoded.
bool codificaSemErro(QStringView texto, QByteArray &bytes)
{
    QStringEncoder &codificador = codificadorDaThread();
    bytes = codificador.encode(texto);
    return !codificador.hasError();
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
        QByteArray caractere;
        resultado += codificaSemErro(texto.mid(i, tamanho), caractere) ? caractere : QByteArray("?");
        i += tamanho;
    }
    return resultado;
}

// Plain ASCII is the same in windows-1252 and Latin-1, whose conversions
// need no converter; almost every text read or written is ASCII.
bool Ascii(QStringView texto)
{
    for (const QChar c : texto) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool Ascii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

namespace Win1252 {

QByteArray codifica(QStringView texto)
{
    if (Ascii(texto))
        return texto.toLatin1();
    QByteArray bytes;
    if (codificaSemErro(texto, bytes))
        return bytes;
    return codificaComSubstituicao(texto);
}

QString decodifica(QByteArrayView bytes)
{
    if (Ascii(bytes))
        return QString::fromLatin1(bytes);
    return decodificadorDaThread().decode(bytes);
}

} // namespace Win1252
