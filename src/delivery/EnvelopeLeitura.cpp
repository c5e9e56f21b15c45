#include "delivery/Envelope.h"

#include "delivery/Digesto.h"
#include "domain/ambiente/Win1252.h"

#include <QFile>

namespace {
constexpr qsizetype TamanhoFimValor = 3;
constexpr QByteArrayView Trailer("FIMZELM");

QString TextoLinha(QByteArray linha)
{
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    return Win1252::decodifica(linha);
}

bool EhTrailer(const QByteArray &linha)
{
    return linha.left(Trailer.size()).toUpper() == Trailer;
}

// The first line that holds the mark, after line 1, or after the trailer
// when aposTrailer is set. The marks are ASCII, so the bytes are searched
// as they are and only the line found is decoded.
std::optional<QString> ValorDaLinha(const QString &caminho, const char *marca, bool aposTrailer)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    arquivo.readLine();
    bool procurando = !aposTrailer;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine();
        if (arquivo.error() != QFileDevice::NoError)
            return std::nullopt;
        if (!procurando) {
            procurando = EhTrailer(linha);
        } else if (linha.contains(marca)) {
            return LinhaEnvelope::Valor(TextoLinha(linha));
        }
    }
    return std::nullopt;
}
} // namespace

namespace LinhaEnvelope {

bool EhLinhaDigesto(QStringView linha)
{
    return linha.contains(QLatin1StringView(EnvelopeFormato::MarcaDigesto));
}

bool EhLinhaControle(QStringView linha)
{
    return linha.contains(QLatin1StringView(EnvelopeFormato::MarcaControle));
}

QString Valor(QStringView linha)
{
    const qsizetype aspas = linha.indexOf(u'"');
    if (aspas < 0)
        return QString();
    return linha.mid(aspas + 1).chopped(std::min(TamanhoFimValor, linha.size() - aspas - 1)).toString();
}

} // namespace LinhaEnvelope

std::optional<QString> LeDigestoEnvelope(const QString &caminho)
{
    return ValorDaLinha(caminho, EnvelopeFormato::MarcaDigesto, false);
}

std::optional<QString> LeControleEnvelope(const QString &caminho)
{
    return ValorDaLinha(caminho, EnvelopeFormato::MarcaControle, true);
}

std::optional<QString> CalculaDigestoDeclaracao(const QString &caminho)
{
    TEnvelope envelope;
    if (envelope.Abrir(caminho) != CodigoEnvelope::Ok)
        return std::nullopt;
    int64_t tamanho = envelope.GetTamanhoEnvelope();
    if (tamanho == CodigoEnvelope::Inexistente)
        tamanho = 0;
    if (tamanho < 0)
        return std::nullopt;
    const std::optional<QByteArray> digesto = CalculaMd5Parcial(caminho, tamanho);
    if (!digesto)
        return std::nullopt;
    return QString::fromLatin1(DigestoParaTexto(*digesto).toLatin1().toBase64());
}
