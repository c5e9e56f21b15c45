/*
 * Reads, edits and replaces the block of attributes that ends a delivery file. Abrir loads the
 * attributes into memory and closes the file again; the setters change only that list, and
 * SalvarEnvelope reopens the file by its path to write them. Setting, clearing and saving need a
 * successful Abrir first and otherwise answer HandleInvalido. Finding the block from the end of
 * the file is done in one place, shared by opening, saving and measuring, while EnvelopeFormato
 * knows its bytes.
 */
#include "delivery/Envelope.h"

#include "delivery/EnvelopeFormato.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <QFile>

#include <utility>

namespace {
using EnvelopeFormato::TamanhoRodape;

struct TextoCodigo
{
    int32_t codigo;
    const char16_t *texto;
};

// Success has no entry, so code 0 yields an empty text and opens no message window.
constexpr TextoCodigo TextosErro[] = {
    {-1, u"Envelope inexistente"},
    {-2, u"Handle Inválido"},
    {-3, u"Arquivo Inexistente"},
    {-4, u"Erro ao gravar no arquivo"},
    {-5, u"Buffer insuficiente"},
    {-6, u"XML mal formatado"},
    {-7, u"Envelope danificado"},
    {-8, u"Atributo não encontrado"},
    {-9, u"Versão não encontrada"},
    {-100, u"Atributo “versao” inválido"},
    {-101, u"Atributo “desenvolvimento” inválido"},
    {-102, u"Atributo “certificavel” inválido"},
    {-103, u"Atributo “retificadora” inválido"},
    {-104, u"Atributo “sistema” inválido"},
    {-105, u"Atributo “formulario” inválido"},
    {-106, u"Atributo “exercicio_kro” inválido"},
    {-107, u"Atributo “exercicio_arquivo” inválido"},
    {-108, u"Atributo “comp_periodo” inválido"},
    {-109, u"Atributo “comp_ano” inválido"},
    {-110, u"Atributo “nome” inválido"},
    {-111, u"Atributo “nome_label” inválido"},
    {-112, u"Atributo “ni” inválido"},
    {-113, u"Atributo “ni_tipo” inválido"},
    {-114, u"Atributo “area_reservada” inválido"},
    {-115, u"Atributo “versao_kro” inválido"},
    {-116, u"Atributo “uf” inválido"},
    {-117, u"Atributo “hash_arquivo” inválido"},
    {-118, u"Atributo “assinatura” inválido"},
    {-119, u"Atributo “assinatura_bytes” inválido"},
    {-120, u"Atributo “controle_qvt” inválido"},
};

// The envelope at the end of an open file: its size (0 when the file has
// none) or a negative code; the attributes go to atributos when given.
int64_t LeEnvelopeDoArquivo(QFile &arquivo, QList<EnvelopeFormato::Atributo> *atributos)
{
    const int64_t tamanhoArquivo = arquivo.size();
    // A file too short for a trailer simply has no envelope, which is not a failure.
    if (tamanhoArquivo < TamanhoRodape)
        return 0;
    if (!arquivo.seek(tamanhoArquivo - TamanhoRodape))
        return CodigoEnvelope::Danificado;
    const QByteArray rodape = arquivo.read(TamanhoRodape);
    if (rodape.size() != TamanhoRodape)
        return CodigoEnvelope::Danificado;
    // The last bytes tell how long the envelope is. A negative answer means they are not an
    // envelope's trailer, so the file counts as having none.
    const int64_t tamanho = EnvelopeFormato::TamanhoPeloRodape(rodape);
    if (tamanho < 0)
        return 0;
    // A size larger than the file itself would seek before its first byte.
    if (tamanho > tamanhoArquivo || !arquivo.seek(tamanhoArquivo - tamanho))
        return CodigoEnvelope::Danificado;
    const QByteArray envelope = arquivo.read(tamanho);
    if (envelope.size() != tamanho)
        return CodigoEnvelope::Danificado;
    // Parsed even when the caller wants only the size, so that SalvarEnvelope never cuts a file by
    // the size of an envelope that does not read well. The local list keeps the caller's untouched
    // on failure.
    QList<EnvelopeFormato::Atributo> lidos;
    if (const int32_t codigo = EnvelopeFormato::Le(envelope, lidos); codigo != CodigoEnvelope::Ok)
        return codigo;
    if (atributos)
        *atributos = std::move(lidos);
    return tamanho;
}
} // namespace

QString TextoErroEnvelope(int32_t codigo)
{
    for (const TextoCodigo &item : TextosErro) {
        if (item.codigo == codigo)
            return QString::fromUtf16(item.texto);
    }
    return QString();
}

void MensagemErroEnvelope(int32_t codigo)
{
    const QString texto = TextoErroEnvelope(codigo);
    if (!texto.isEmpty())
        MostraMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

// "AB" at width 5 becomes "AB" and three blanks; a text of six characters comes back whole.
QString CompletaComBrancos(const QString &texto, int largura)
{
    return texto.leftJustified(largura, u' ');
}

// State is dropped before the file is tried, so a failed opening leaves the object closed and
// without attributes of an earlier file. A file without an envelope opens well, with an empty
// list.
int32_t TEnvelope::Abrir(const QString &caminho)
{
    m_aberto = false;
    m_atributos.clear();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return CodigoEnvelope::ArquivoInexistente;
    const int64_t tamanho = LeEnvelopeDoArquivo(arquivo, &m_atributos);
    if (tamanho < 0)
        return static_cast<int32_t>(tamanho);
    m_caminho = caminho;
    m_aberto = true;
    return CodigoEnvelope::Ok;
}

// Empties the list in memory only; the file keeps its envelope until SalvarEnvelope.
int32_t TEnvelope::Limpar()
{
    if (!m_aberto)
        return CodigoEnvelope::HandleInvalido;
    m_atributos.clear();
    return CodigoEnvelope::Ok;
}

int32_t TEnvelope::SetValor(const QString &chave, const QString &valor)
{
    return Define(chave, valor, false);
}

// Base64 text is pure ASCII, so the Latin-1 conversion loses nothing.
int32_t TEnvelope::SetValorB64(const QString &chave, const QByteArray &bytes)
{
    return Define(chave, QString::fromLatin1(bytes.toBase64()), true);
}

// The key is checked before the list is touched, so a refused one changes nothing. Setting an
// existing key replaces its value and its kind together, so a text attribute can become a base64
// one.
int32_t TEnvelope::Define(const QString &chave, const QString &valor, bool base64)
{
    if (!m_aberto)
        return CodigoEnvelope::HandleInvalido;
    if (!EnvelopeFormato::ChaveValida(chave))
        return CodigoEnvelope::XmlMalFormatado;
    for (Atributo &atributo : m_atributos) {
        if (atributo.chave == chave) {
            atributo = {chave, valor, base64};
            return CodigoEnvelope::Ok;
        }
    }
    m_atributos.append({chave, valor, base64});
    return CodigoEnvelope::Ok;
}

int32_t TEnvelope::SalvarEnvelope()
{
    if (!m_aberto)
        return CodigoEnvelope::HandleInvalido;
    QFile arquivo(m_caminho);
    // Tested apart because opening for reading and writing would create a missing file.
    if (!arquivo.exists())
        return CodigoEnvelope::ArquivoInexistente;
    if (!arquivo.open(QIODevice::ReadWrite))
        return CodigoEnvelope::ErroGravacao;
    // The envelope the file carries now is the one replaced, whatever was
    // read when it was opened.
    const int64_t anterior = LeEnvelopeDoArquivo(arquivo, nullptr);
    if (anterior < 0)
        return static_cast<int32_t>(anterior);
    const QByteArray envelope = EnvelopeFormato::Monta(m_atributos);
    // The body is what precedes the old envelope: a file of 1000 bytes with an envelope of 300 is
    // cut to 700, and the new one starts there. With no envelope, nothing is cut.
    const int64_t corpo = arquivo.size() - anterior;
    // Writes are buffered, so the flush is what brings a full disk to light here.
    if (!arquivo.resize(corpo) || !arquivo.seek(corpo) || arquivo.write(envelope) != envelope.size() ||
        !arquivo.flush())
        return CodigoEnvelope::ErroGravacao;
    arquivo.close();
    return arquivo.error() == QFileDevice::NoError ? CodigoEnvelope::Ok : CodigoEnvelope::ErroGravacao;
}

// Measures the file as it is on disk; attributes set but not yet saved do not count. No envelope,
// 0 inside, becomes Inexistente here.
int64_t TEnvelope::GetTamanhoEnvelope() const
{
    if (!m_aberto)
        return CodigoEnvelope::HandleInvalido;
    QFile arquivo(m_caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return CodigoEnvelope::ArquivoInexistente;
    const int64_t tamanho = LeEnvelopeDoArquivo(arquivo, nullptr);
    return tamanho == 0 ? CodigoEnvelope::Inexistente : tamanho;
}

// The pointer leads into the list and holds only until the list is changed.
const TEnvelope::Atributo *TEnvelope::Procura(const QString &chave) const
{
    for (const Atributo &atributo : m_atributos) {
        if (atributo.chave == chave)
            return &atributo;
    }
    return nullptr;
}

// A base64 attribute answers nothing here, just as a text one does in ValorB64, so encoded text is
// not taken for a plain value.
std::optional<QString> TEnvelope::Valor(const QString &chave) const
{
    const Atributo *atributo = Procura(chave);
    if (!atributo || atributo->base64)
        return std::nullopt;
    return atributo->valor;
}

std::optional<QByteArray> TEnvelope::ValorB64(const QString &chave) const
{
    const Atributo *atributo = Procura(chave);
    if (!atributo || !atributo->base64)
        return std::nullopt;
    return QByteArray::fromBase64(atributo->valor.toLatin1());
}
