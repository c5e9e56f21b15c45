#pragma once

#include "delivery/EnvelopeFormato.h"
#include "delivery/GravacaoValores.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

// The envelope that closes a delivery file: named attributes that identify
// the declaration and protect the file, kept after the file's last byte.
// The digest and the control number cover every byte before the envelope.
//
// Readers elsewhere (the receipt, the lists of delivered files) find two
// values by text lines: the digest on the first line after line 1 that
// contains "id valor=", the control number on the first line after the
// trailer that contains "controle_qvt", each between the line's first '"'
// and its last three characters. The envelope's layout keeps both rules
// true whatever the declaration's data holds.

// Result codes of the envelope's operations: 0 success, a negative failure.
namespace CodigoEnvelope {
constexpr int32_t Ok = 0;
constexpr int32_t Inexistente = -1;
constexpr int32_t HandleInvalido = -2;
constexpr int32_t ArquivoInexistente = -3;
constexpr int32_t ErroGravacao = -4;
constexpr int32_t BufferInsuficiente = -5;
constexpr int32_t XmlMalFormatado = -6;
constexpr int32_t Danificado = -7;
constexpr int32_t AtributoNaoEncontrado = -8;
constexpr int32_t VersaoNaoEncontrada = -9;
constexpr int32_t ExercicioArquivoInvalido = -107;
constexpr int32_t AreaReservadaInvalida = -114;
constexpr int32_t HashInvalido = -117;
constexpr int32_t ControleInvalido = -120;
} // namespace CodigoEnvelope

// The text of a result code; empty for a code the envelope does not know.
QString TextoErroEnvelope(int32_t codigo);
// Shows the text of a result code in the message window; unknown codes
// show nothing.
void MensagemErroEnvelope(int32_t codigo);

// Blanks appended until the text is at least that wide; never cut.
QString CompletaComBrancos(const QString &texto, int largura);

// The attributes of one file's envelope. Abrir reads the envelope the file
// already carries, if any; SalvarEnvelope puts the attributes after the
// file's content, replacing an earlier envelope.
class TEnvelope
{
public:
    int32_t Abrir(const QString &caminho);
    int32_t Limpar();
    // Text and base64 attributes. A key set again keeps its place.
    int32_t SetValor(const QString &chave, const QString &valor);
    int32_t SetValorB64(const QString &chave, const QByteArray &bytes);
    int32_t SalvarEnvelope();
    // Bytes of the envelope at the end of the file, or a negative code.
    int64_t GetTamanhoEnvelope() const;

    // The value of a text attribute, the bytes of a base64 one.
    std::optional<QString> Valor(const QString &chave) const;
    std::optional<QByteArray> ValorB64(const QString &chave) const;

private:
    using Atributo = EnvelopeFormato::Atributo;
    int32_t Define(const QString &chave, const QString &valor, bool base64);
    const Atributo *Procura(const QString &chave) const;

    QString m_caminho;
    bool m_aberto = false;
    QList<Atributo> m_atributos;
};

// The 250-character reserved area of a run's values; empty when a value
// does not convert (special-situation flag not a number).
std::optional<QString> MontaAreaReservada(const TValoresEnvelope &valores);

// Sets the seventeen attributes of the run on the file just closed after its
// trailer and saves the envelope. uf: the two-letter state of transmission.
// avanca: called seven times as the work goes on. Any failure answers its
// negative code, and the file may then carry no envelope; 0 on success.
int32_t GravaEnvelope(const QString &caminho, const TValoresEnvelope &valores, const QString &uf,
                      const std::function<void()> &avanca = {});

// The text-line rules of the readers, for readers that walk the lines
// themselves. Lines are given without their line end.
namespace LinhaEnvelope {
bool EhLinhaDigesto(QStringView linha);
bool EhLinhaControle(QStringView linha);
// The same rules on a line's bytes: the marks are ASCII.
bool EhLinhaDigesto(QByteArrayView linha);
bool EhLinhaControle(QByteArrayView linha);
// Between the line's first '"' and its last three characters; empty when
// the line has no '"'.
QString Valor(QStringView linha);
} // namespace LinhaEnvelope

// The stored digest (base64) and the control number (ten digits) read from
// a delivery file by the text-line rules; nothing when the file cannot be
// read or has no such line.
std::optional<QString> LeDigestoEnvelope(const QString &caminho);
std::optional<QString> LeControleEnvelope(const QString &caminho);

// The digest of the file without its envelope, as the receipt compares it
// with the stored one: the MD5 in base64. Nothing on any failure.
std::optional<QString> CalculaDigestoDeclaracao(const QString &caminho);

// Both digests of a delivery file, each as the function above and
// LeDigestoEnvelope give it.
struct TDigestosDeclaracao
{
    std::optional<QString> calculado;
    std::optional<QString> guardado;
};

// One read of a delivery file for a reader that walks its lines, so that a
// large file is read once: each line, its bytes without the line end, goes
// to `linha` until that answers false, and the same blocks feed both
// digests. False when the file cannot be opened or a read fails before
// `linha` is done; a failed read leaves the digests unset.
bool PercorreDeclaracao(const QString &caminho, const std::function<bool(QByteArrayView)> &linha,
                        TDigestosDeclaracao &digestos);
