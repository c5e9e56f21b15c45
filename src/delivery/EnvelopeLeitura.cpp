#include "delivery/Envelope.h"

#include "delivery/Digesto.h"
#include "domain/ambiente/Win1252.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string_view>

namespace {
constexpr qsizetype TamanhoFimValor = 3;
constexpr QByteArrayView Trailer("FIMZELM");

QByteArrayView SemFimDeLinha(QByteArrayView linha)
{
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    return linha;
}

QString TextoLinha(QByteArrayView linha)
{
    return Win1252::decodifica(SemFimDeLinha(linha));
}

bool Contem(QByteArrayView linha, const char *marca)
{
    return std::string_view(linha.data(), static_cast<size_t>(linha.size())).find(marca) !=
           std::string_view::npos;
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

// Bytes at the end of the file that the digest leaves out: its envelope,
// none counting as 0. Nothing when the envelope cannot be read.
std::optional<int64_t> TamanhoEnvelope(const QString &caminho)
{
    TEnvelope envelope;
    if (envelope.Abrir(caminho) != CodigoEnvelope::Ok)
        return std::nullopt;
    const int64_t tamanho = envelope.GetTamanhoEnvelope();
    if (tamanho == CodigoEnvelope::Inexistente)
        return 0;
    if (tamanho < 0)
        return std::nullopt;
    return tamanho;
}

QString DigestoBase64(const QByteArray &digesto)
{
    return QString::fromLatin1(DigestoParaTexto(digesto).toLatin1().toBase64());
}

// The lines of one read, block after block, for the walker and for the
// stored digest's rule; a line begun in one block ends in a later one.
class TLinhasDeclaracao
{
public:
    explicit TLinhasDeclaracao(const std::function<bool(QByteArrayView)> &linha) : m_linha(linha) {}

    void Bloco(QByteArrayView bloco)
    {
        // A block without the mark holds no digest line of its own; a mark
        // across two blocks is in the line carried from one to the other,
        // which is always looked at.
        m_marcaNoBloco = m_procuraDigesto && LinhaEnvelope::EhLinhaDigesto(bloco);
        const char *const fim = bloco.data() + bloco.size();
        const char *inicio = bloco.data();
        while (!Concluido()) {
            const char *quebra =
                static_cast<const char *>(std::memchr(inicio, '\n', static_cast<size_t>(fim - inicio)));
            if (!quebra) {
                m_resto.append(inicio, fim - inicio);
                return;
            }
            ++quebra;
            if (m_resto.isEmpty()) {
                Linha(QByteArrayView(inicio, quebra), m_marcaNoBloco);
            } else {
                m_resto.append(inicio, quebra - inicio);
                Linha(m_resto, true);
                m_resto.clear();
            }
            inicio = quebra;
        }
    }

    // The last line, when the file does not end with a line end.
    void Fim()
    {
        if (!m_resto.isEmpty() && !Concluido())
            Linha(m_resto, true);
        m_resto.clear();
    }

    bool Andando() const { return m_andando; }
    const std::optional<QString> &Guardado() const { return m_guardado; }

private:
    bool Concluido() const { return !m_andando && !m_procuraDigesto; }

    void Linha(QByteArrayView linha, bool podeTerMarca)
    {
        linha = SemFimDeLinha(linha);
        if (m_procuraDigesto && podeTerMarca && !m_primeira && LinhaEnvelope::EhLinhaDigesto(linha)) {
            m_guardado = LinhaEnvelope::Valor(Win1252::decodifica(linha));
            m_procuraDigesto = false;
        }
        m_primeira = false;
        if (m_andando)
            m_andando = m_linha(linha);
    }

    const std::function<bool(QByteArrayView)> &m_linha;
    QByteArray m_resto;
    bool m_primeira = true;
    bool m_andando = true;
    bool m_procuraDigesto = true;
    bool m_marcaNoBloco = false;
    std::optional<QString> m_guardado;
};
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

bool EhLinhaDigesto(QByteArrayView linha)
{
    return Contem(linha, EnvelopeFormato::MarcaDigesto);
}

bool EhLinhaControle(QByteArrayView linha)
{
    return Contem(linha, EnvelopeFormato::MarcaControle);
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
    const std::optional<int64_t> envelope = TamanhoEnvelope(caminho);
    if (!envelope)
        return std::nullopt;
    const std::optional<QByteArray> digesto = CalculaMd5Parcial(caminho, *envelope);
    if (!digesto)
        return std::nullopt;
    return DigestoBase64(*digesto);
}

bool PercorreDeclaracao(const QString &caminho, const std::function<bool(QByteArrayView)> &linha,
                        TDigestosDeclaracao &digestos)
{
    digestos = {};
    // Only a regular file: opening a pipe blocks, and a device may never end.
    if (!QFileInfo(caminho).isFile())
        return false;
    const std::optional<int64_t> envelope = TamanhoEnvelope(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const int64_t tamanho = arquivo.size();
    const bool calcula = envelope && *envelope <= tamanho;
    int64_t restanteDigesto = calcula ? tamanho - *envelope : 0;
    // The digest is computed on a thread of its own beside the walk over
    // the same blocks, and waited for only at the end.
    TMd5Paralelo md5;
    TLinhasDeclaracao linhas(linha);
    const bool lido = LeBlocos(arquivo, tamanho, [&](const QByteArray &bloco) {
        if (restanteDigesto >= bloco.size())
            md5.Acrescenta(bloco);
        else if (restanteDigesto > 0)
            md5.Acrescenta(bloco.first(static_cast<qsizetype>(restanteDigesto)));
        restanteDigesto -= std::min<int64_t>(restanteDigesto, bloco.size());
        linhas.Bloco(bloco);
    });
    if (!lido)
        return !linhas.Andando();
    linhas.Fim();
    if (calcula)
        digestos.calculado = DigestoBase64(md5.Resultado());
    digestos.guardado = linhas.Guardado();
    return true;
}
