/*
 * Moves values between Qt types and the raw message buffers in which Firebird takes parameters and
 * returns rows. descreve turns a message's metadata into fields with type, scale and offsets, and
 * the readers and writers use those to find a value and its null flag. Parameters go in by two
 * routes: escreveDireto and the typed writers fill the declared layout and return false when a
 * value does not suit it, while MensagemEntrada builds a layout around the values and leaves
 * conversion to the engine. On the way out, le handles the general case, blobs included, and the
 * typed readers avoid QVariant.
 */
#include "store/fb/Mensagem.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/ErroBanco.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtNumeric>

#include <cmath>
#include <cstring>
#include <ibase.h>
#include <limits>

namespace {
// ISC_DATE counts days from 17/11/1858; ISC_TIME ten-thousandths of a second.
constexpr qint64 DiaJulianoBase = 2400001;
// Fields in this character set carry raw bytes and are not decoded as text.
constexpr unsigned CharSetOctetos = 1;
// Serves both as the read buffer's size and as the largest piece written to a blob at once.
constexpr unsigned TamanhoSegmento = 32768;

// Copies the bytes instead of casting the pointer, because a position in a byte buffer need not be
// aligned for T.
template <typename T> T leBinario(const unsigned char *origem)
{
    T valor;
    std::memcpy(&valor, origem, sizeof(T));
    return valor;
}

template <typename T> void escreveBinario(unsigned char *destino, T valor)
{
    std::memcpy(destino, &valor, sizeof(T));
}

// The engine gives decimals a negative scale: 12345 with scale -2 becomes 12345 / 10^2 = 123.45.
// Unscaled values stay exact as qint64, while scaled ones become a double and may lose digits
// beyond its precision.
QVariant escalado(qint64 valor, int escala)
{
    if (escala == 0)
        return valor;
    return static_cast<double>(valor) / std::pow(10.0, -escala);
}

QVariant texto(const char *bytes, unsigned tamanho, unsigned charSet)
{
    if (charSet == CharSetOctetos)
        return QByteArray(bytes, tamanho);
    return Win1252::decodifica(QByteArrayView(bytes, tamanho));
}

// Day 0 gives Julian day 2400001, the base date itself; day 40587 gives 2440588, which is
// 01/01/1970.
QDate data(ISC_DATE dias)
{
    return QDate::fromJulianDay(dias + DiaJulianoBase);
}

// Drops the last decimal digit, as QTime stops at milliseconds: 12345 ten-thousandths become 1234
// ms.
QTime hora(ISC_TIME fracoes)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(fracoes / 10));
}

ISC_DATE diasIsc(const QDate &valor)
{
    return static_cast<ISC_DATE>(valor.toJulianDay() - DiaJulianoBase);
}

// The last millisecond of the day gives 863999990, which fits in the unsigned 32 bits of ISC_TIME.
// An invalid QTime counts as midnight.
ISC_TIME fracoesIsc(const QTime &valor)
{
    return static_cast<ISC_TIME>(valor.msecsSinceStartOfDay()) * 10;
}

// Reads a whole blob into memory through the given transaction. The blob interface is released on
// both ways out: by close when it succeeds, by hand when a call throws.
QByteArray leBlob(ISC_QUAD identificador, Firebird::IAttachment *anexo, Firebird::ITransaction *transacao)
{
    Motor::Status status;
    Firebird::IBlob *blob = anexo->openBlob(&status, transacao, &identificador, 0, nullptr);
    QByteArray conteudo;
    try {
        char segmento[TamanhoSegmento];
        unsigned lidos = 0;
        for (;;) {
            const int resultado = blob->getSegment(&status, sizeof(segmento), segmento, &lidos);
            // RESULT_SEGMENT means the segment was larger than the buffer and its rest comes with
            // the next call, so it is data and not an end. A segment of 50000 bytes arrives as
            // 32768 and then 17232. Other results, such as the end of the blob, leave the loop.
            if (resultado != Firebird::IStatus::RESULT_OK && resultado != Firebird::IStatus::RESULT_SEGMENT)
                break;
            conteudo.append(segmento, lidos);
        }
        blob->close(&status);
    } catch (const ErroBanco &) {
        blob->release();
        throw;
    }
    return conteudo;
}

// Stores the bytes as a new blob and returns the identifier that goes into the parameter. Empty
// content skips the loop and yields an empty blob, which is not the same as a null.
ISC_QUAD criaBlob(const QByteArray &conteudo, Firebird::IAttachment *anexo, Firebird::ITransaction *transacao)
{
    Motor::Status status;
    ISC_QUAD identificador{};
    Firebird::IBlob *blob = anexo->createBlob(&status, transacao, &identificador, 0, nullptr);
    try {
        // 70000 bytes go out as pieces of 32768, 32768 and 4464.
        for (qsizetype inicio = 0; inicio < conteudo.size(); inicio += TamanhoSegmento) {
            const auto tamanho =
                static_cast<unsigned>(std::min<qsizetype>(TamanhoSegmento, conteudo.size() - inicio));
            blob->putSegment(&status, tamanho, conteudo.constData() + inicio);
        }
        blob->close(&status);
    } catch (const ErroBanco &) {
        blob->release();
        throw;
    }
    return identificador;
}

bool ehTexto(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray;
}

// Byte arrays pass unchanged; other values go through their text form and are encoded in WIN1252.
// defineTipo measures with this function and escreve writes with it, so the two must keep agreeing
// on the size.
QByteArray bytesDoTexto(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QByteArray ? valor.toByteArray()
                                                   : Win1252::codifica(valor.toString());
}

// Type, length and character set a value travels in; blob parameters keep
// their type and receive the text or bytes as a new blob.
void defineTipo(Firebird::IMetadataBuilder *construtor, Motor::Status &status, unsigned indice,
                unsigned tipoDeclarado, const QVariant &valor)
{
    // Subtype and scale are reset along with the type. If a declared scale of -2 stayed, a plain
    // 12 written by escreve would be taken as 0.12.
    auto define = [&](unsigned tipo, unsigned tamanho, unsigned charSet = 0) {
        construtor->setType(&status, indice, tipo);
        construtor->setSubType(&status, indice, 0);
        construtor->setScale(&status, indice, 0);
        construtor->setLength(&status, indice, tamanho);
        construtor->setCharSet(&status, indice, charSet);
    };
    // A null keeps the declared type because escreve writes only its flag.
    if (valor.isNull() || (tipoDeclarado == SQL_BLOB && ehTexto(valor)))
        return;
    switch (valor.typeId()) {
    case QMetaType::Bool:
        define(SQL_BOOLEAN, sizeof(FB_BOOLEAN));
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        define(SQL_LONG, sizeof(ISC_LONG));
        return;
    // UInt needs the wider type: 3000000000 does not fit a signed 32-bit integer.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        define(SQL_INT64, sizeof(ISC_INT64));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        define(SQL_DOUBLE, sizeof(double));
        return;
    case QMetaType::QString:
        // The length is counted in encoded bytes, not characters. Empty text is declared one byte
        // long, while the length prefix written later is still 0.
        define(SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, bytesDoTexto(valor).size())),
               Motor::CharSetWin1252);
        return;
    case QMetaType::QByteArray:
        // Declared as octets so that the engine does not treat the bytes as WIN1252 text.
        define(SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, valor.toByteArray().size())),
               CharSetOctetos);
        return;
    case QMetaType::QDate:
        define(SQL_TYPE_DATE, sizeof(ISC_DATE));
        return;
    case QMetaType::QTime:
        define(SQL_TYPE_TIME, sizeof(ISC_TIME));
        return;
    case QMetaType::QDateTime:
        define(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
        return;
    default:
        throw ErroBanco(QStringLiteral("Tipo de parâmetro não suportado: %1.")
                            .arg(QString::fromLatin1(valor.typeName())));
    }
}

// Writes one value in the layout that defineTipo chose. The cases below cover the types chosen
// there plus the blobs that keep their own, so a new parameter type has to be added in both
// functions.
void escreve(const Motor::CampoMensagem &campo, unsigned char *buffer, const QVariant &valor,
             Firebird::IAttachment *anexo, Firebird::ITransaction *transacao)
{
    unsigned char *destino = buffer + campo.deslocamento;
    // The flag is a short of its own, away from the value: -1 marks a null and 0 a value.
    escreveBinario<short>(buffer + campo.deslocamentoNulo, valor.isNull() ? -1 : 0);
    if (valor.isNull())
        return;
    switch (campo.tipo) {
    case SQL_BLOB:
        // The message holds only the identifier; the content has already gone to the engine when
        // it is written.
        escreveBinario(destino, criaBlob(bytesDoTexto(valor), anexo, transacao));
        return;
    case SQL_BOOLEAN:
        escreveBinario<FB_BOOLEAN>(destino, valor.toBool() ? FB_TRUE : FB_FALSE);
        return;
    case SQL_LONG:
        escreveBinario<ISC_LONG>(destino, valor.toInt());
        return;
    case SQL_INT64:
        escreveBinario<ISC_INT64>(destino, valor.toLongLong());
        return;
    case SQL_DOUBLE:
        escreveBinario<double>(destino, valor.toDouble());
        return;
    case SQL_VARYING: {
        const QByteArray bytes = bytesDoTexto(valor);
        escreveBinario<ISC_USHORT>(destino, static_cast<ISC_USHORT>(bytes.size()));
        // The copy has no bound check of its own: the field was sized in defineTipo from these
        // same bytes.
        std::memcpy(destino + sizeof(ISC_USHORT), bytes.constData(), static_cast<size_t>(bytes.size()));
        return;
    }
    case SQL_TYPE_DATE:
        escreveBinario<ISC_DATE>(destino, diasIsc(valor.toDate()));
        return;
    case SQL_TYPE_TIME:
        escreveBinario<ISC_TIME>(destino, fracoesIsc(valor.toTime()));
        return;
    case SQL_TIMESTAMP: {
        const QDateTime momento = valor.toDateTime();
        escreveBinario<ISC_TIMESTAMP>(destino,
                                      ISC_TIMESTAMP{diasIsc(momento.date()), fracoesIsc(momento.time())});
        return;
    }
    default:
        throw ErroBanco(QStringLiteral("Tipo de parâmetro não suportado: %1.").arg(campo.tipo));
    }
}
} // namespace

namespace Motor {
// Only the flag changes; the value bytes keep whatever the buffer held before.
void escreveNulo(const CampoMensagem &campo, unsigned char *buffer)
{
    escreveBinario<short>(buffer + campo.deslocamentoNulo, -1);
}

// Writes straight into the declared type. Every refusal comes before the first write, so false
// leaves the buffer as it was.
bool escreveInteiro(const CampoMensagem &campo, unsigned char *buffer, qint64 valor)
{
    unsigned char *destino = buffer + campo.deslocamento;
    // A scaled field is turned into 0, which matches no case and ends in the refusal: the integer
    // 12 would have to be stored as 1200 at scale -2, and that is not done here.
    switch (campo.escala == 0 ? campo.tipo : 0) {
    case SQL_SHORT:
        // Checked before narrowing, since 40000 would otherwise wrap to a negative short.
        if (valor < std::numeric_limits<ISC_SHORT>::min() || valor > std::numeric_limits<ISC_SHORT>::max())
            return false;
        escreveBinario<ISC_SHORT>(destino, static_cast<ISC_SHORT>(valor));
        break;
    case SQL_LONG:
        if (valor < std::numeric_limits<ISC_LONG>::min() || valor > std::numeric_limits<ISC_LONG>::max())
            return false;
        escreveBinario<ISC_LONG>(destino, static_cast<ISC_LONG>(valor));
        break;
    case SQL_INT64:
        escreveBinario<ISC_INT64>(destino, valor);
        break;
    case SQL_DOUBLE:
        // Exact in a double up to 2^53.
        if (valor < -(qint64(1) << 53) || valor > (qint64(1) << 53))
            return false;
        escreveBinario<double>(destino, static_cast<double>(valor));
        break;
    default:
        return false;
    }
    escreveBinario<short>(buffer + campo.deslocamentoNulo, 0);
    return true;
}

// Accepts only a field declared as double; a scaled number or a float is refused, not converted.
bool escreveReal(const CampoMensagem &campo, unsigned char *buffer, double valor)
{
    if (campo.tipo != SQL_DOUBLE)
        return false;
    escreveBinario<double>(buffer + campo.deslocamento, valor);
    escreveBinario<short>(buffer + campo.deslocamentoNulo, 0);
    return true;
}

bool escreveTexto(const CampoMensagem &campo, unsigned char *buffer, const QString &valor)
{
    // Text longer than the parameter is left to the engine, which decides
    // between trimming spaces and refusing it; so is fixed-length text.
    if (campo.tipo != SQL_VARYING || campo.charSet != CharSetWin1252 ||
        valor.size() > static_cast<qsizetype>(campo.tamanho))
        return false;
    const QByteArray bytes = Win1252::codifica(valor);
    const auto tamanho = static_cast<unsigned>(bytes.size());
    // The encoded byte count is what has to fit the field. The test on characters above only
    // spares the encoding of text that is plainly too long.
    if (tamanho > campo.tamanho)
        return false;
    unsigned char *destino = buffer + campo.deslocamento;
    escreveBinario<ISC_USHORT>(destino, static_cast<ISC_USHORT>(tamanho));
    std::memcpy(destino + sizeof(ISC_USHORT), bytes.constData(), tamanho);
    escreveBinario<short>(buffer + campo.deslocamentoNulo, 0);
    return true;
}

// Writes a value without building new metadata, choosing the writer by the value's type. False
// means that nothing was written. QTime and QByteArray values are among those refused here,
// although MensagemEntrada takes them.
bool escreveDireto(const CampoMensagem &campo, unsigned char *buffer, const QVariant &valor)
{
    if (valor.isNull()) {
        escreveNulo(campo, buffer);
        return true;
    }
    unsigned char *destino = buffer + campo.deslocamento;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // The range is judged against the declared field, so an unsigned 3000000000 is refused by
        // a 32-bit column and accepted by an unscaled 64-bit one.
        return escreveInteiro(campo, buffer, valor.toLongLong());
    case QMetaType::Double:
        return escreveReal(campo, buffer, valor.toDouble());
    case QMetaType::QString:
        return escreveTexto(campo, buffer, valor.toString());
    case QMetaType::Bool:
        if (campo.tipo != SQL_BOOLEAN)
            return false;
        escreveBinario<FB_BOOLEAN>(destino, valor.toBool() ? FB_TRUE : FB_FALSE);
        break;
    case QMetaType::QDate:
        if (campo.tipo != SQL_TYPE_DATE)
            return false;
        escreveBinario<ISC_DATE>(destino, diasIsc(valor.toDate()));
        break;
    case QMetaType::QDateTime: {
        if (campo.tipo != SQL_TIMESTAMP)
            return false;
        const QDateTime momento = valor.toDateTime();
        escreveBinario<ISC_TIMESTAMP>(destino,
                                      ISC_TIMESTAMP{diasIsc(momento.date()), fracoesIsc(momento.time())});
        break;
    }
    default:
        return false;
    }
    // Reached by the boolean, date and timestamp cases; the typed writers called above set the
    // flag themselves. It also clears a null left by an earlier use of the buffer.
    escreveBinario<short>(buffer + campo.deslocamentoNulo, 0);
    return true;
}

// Copies what the readers and writers need out of the metadata, in message order, so that they can
// work on the buffer without asking the engine again. The offsets are valid only for buffers laid
// out by this same metadata.
std::vector<CampoMensagem> descreve(Firebird::IMessageMetadata *metadados)
{
    Status status;
    const unsigned quantidade = metadados->getCount(&status);
    std::vector<CampoMensagem> campos(quantidade);
    for (unsigned i = 0; i < quantidade; ++i) {
        CampoMensagem &campo = campos[i];
        const char *apelido = metadados->getAlias(&status, i);
        // A column without an alias falls back to its field name.
        campo.nome = QString::fromLatin1(
            apelido != nullptr && *apelido != '\0' ? apelido : metadados->getField(&status, i));
        campo.tipo = metadados->getType(&status, i);
        campo.subtipo = metadados->getSubType(&status, i);
        campo.escala = metadados->getScale(&status, i);
        campo.tamanho = metadados->getLength(&status, i);
        campo.charSet = metadados->getCharSet(&status, i);
        campo.deslocamento = metadados->getOffset(&status, i);
        campo.deslocamentoNulo = metadados->getNullOffset(&status, i);
    }
    return campos;
}

bool nulo(const CampoMensagem &campo, const unsigned char *buffer)
{
    return leBinario<short>(buffer + campo.deslocamentoNulo) != 0;
}

// The field must be an SQL_DOUBLE: unlike the other typed readers, this one does not check the
// type and cannot refuse. A null comes back as 0.0, so a caller that has to tell them apart asks
// nulo first.
double leReal(const CampoMensagem &campo, const unsigned char *buffer)
{
    if (nulo(campo, buffer))
        return 0.0;
    return leBinario<double>(buffer + campo.deslocamento);
}

// False means the field is not decodable text and valor is untouched. A null gives a null QString,
// whereas stored empty text gives true with an empty one.
bool leTexto(const CampoMensagem &campo, const unsigned char *buffer, QString &valor)
{
    if (campo.charSet == CharSetOctetos || (campo.tipo != SQL_VARYING && campo.tipo != SQL_TEXT))
        return false;
    if (nulo(campo, buffer)) {
        valor = QString();
        return true;
    }
    const unsigned char *inicio = buffer + campo.deslocamento;
    if (campo.tipo == SQL_VARYING) {
        const auto *origem = reinterpret_cast<const char *>(inicio + sizeof(ISC_USHORT));
        // A varying field starts with its length in two bytes, and only that many of the bytes
        // after it belong to the value.
        valor = Win1252::decodifica(QByteArrayView(origem, leBinario<ISC_USHORT>(inicio)));
        return true;
    }
    // The blank is one byte in the character set: the padding goes before decoding.
    const auto *origem = reinterpret_cast<const char *>(inicio);
    // Fixed text fills the whole field: AB in a field of five bytes ends in three blanks, and the
    // loop brings the length from 5 down to 2. Text of blanks alone becomes empty.
    unsigned tamanho = campo.tamanho;
    while (tamanho > 0 && origem[tamanho - 1] == ' ')
        --tamanho;
    valor = Win1252::decodifica(QByteArrayView(origem, tamanho));
    return true;
}

namespace {
// The integer an exact number is stored as, whatever its scale; false for
// other kinds. A null reads as zero.
bool leArmazenado(const CampoMensagem &campo, const unsigned char *buffer, qint64 &valor)
{
    const unsigned char *origem = buffer + campo.deslocamento;
    switch (campo.tipo) {
    case SQL_SHORT:
        valor = leBinario<ISC_SHORT>(origem);
        break;
    case SQL_LONG:
        valor = leBinario<ISC_LONG>(origem);
        break;
    case SQL_INT64:
        valor = leBinario<ISC_INT64>(origem);
        break;
    default:
        return false;
    }
    // Tested after the type, so that a null in an exact field still returns true and a field of
    // another kind still returns false.
    if (nulo(campo, buffer))
        valor = 0;
    return true;
}
} // namespace

// The scale is tested first because 12.34 at scale -2 is stored as 1234 and would otherwise pass
// for a whole number.
bool leInteiro(const CampoMensagem &campo, const unsigned char *buffer, qint64 &valor)
{
    return campo.escala == 0 && leArmazenado(campo, buffer, valor);
}

// Reads an exact number as a count of ten-thousandths, without passing through a double. 12.34 at
// scale -2 is stored as 1234; 4 - 2 leaves two places, the factor is 100 and the result is 123400.
bool leDecimilesimos(const CampoMensagem &campo, const unsigned char *buffer, qint64 &valor)
{
    qint64 armazenado = 0;
    // More than four decimals would have to be cut, so such fields are refused, as are positive
    // scales.
    if (campo.escala < -4 || campo.escala > 0 || !leArmazenado(campo, buffer, armazenado))
        return false;
    qint64 fator = 1;
    for (int casas = 4 + campo.escala; casas > 0; --casas)
        fator *= 10;
    // A 64-bit value can overflow here: at scale 0 the limit is 922337203685477. When this returns
    // false, valor must not be used.
    return !qMulOverflow(armazenado, fator, &valor);
}

// Accepts dates and timestamps, dropping the time of the latter. A null gives an invalid QDate and
// still returns true.
bool leData(const CampoMensagem &campo, const unsigned char *buffer, QDate &valor)
{
    const unsigned char *origem = buffer + campo.deslocamento;
    if (campo.tipo == SQL_TYPE_DATE)
        valor = data(leBinario<ISC_DATE>(origem));
    else if (campo.tipo == SQL_TIMESTAMP)
        valor = data(leBinario<ISC_TIMESTAMP>(origem).timestamp_date);
    else
        return false;
    if (nulo(campo, buffer))
        valor = QDate();
    return true;
}

// Reads a field of any supported type into a QVariant, with an invalid one for null. The
// attachment and transaction are used only for blobs, whose content lies outside the buffer.
QVariant le(const CampoMensagem &campo, const unsigned char *buffer, Firebird::IAttachment *anexo,
            Firebird::ITransaction *transacao)
{
    if (nulo(campo, buffer))
        return QVariant();
    const unsigned char *origem = buffer + campo.deslocamento;
    switch (campo.tipo) {
    case SQL_TEXT: {
        QVariant valor = texto(reinterpret_cast<const char *>(origem), campo.tamanho, campo.charSet);
        // Only decoded text loses its padding. Octets keep the full field length, because a
        // trailing byte equal to a blank may be data.
        if (valor.typeId() == QMetaType::QString) {
            QString semPreenchimento = valor.toString();
            while (semPreenchimento.endsWith(u' '))
                semPreenchimento.chop(1);
            return semPreenchimento;
        }
        return valor;
    }
    case SQL_VARYING:
        return texto(reinterpret_cast<const char *>(origem + sizeof(ISC_USHORT)),
                     leBinario<ISC_USHORT>(origem), campo.charSet);
    case SQL_SHORT: {
        const QVariant valor = escalado(leBinario<ISC_SHORT>(origem), campo.escala);
        // escalado returns a qint64 for unscaled values; this brings it back to int, so 16-bit and
        // 32-bit columns give an int and 64-bit ones a qint64.
        return campo.escala == 0 ? QVariant(valor.toInt()) : valor;
    }
    case SQL_LONG: {
        const QVariant valor = escalado(leBinario<ISC_LONG>(origem), campo.escala);
        return campo.escala == 0 ? QVariant(valor.toInt()) : valor;
    }
    case SQL_INT64:
        return escalado(leBinario<ISC_INT64>(origem), campo.escala);
    case SQL_FLOAT:
        return static_cast<double>(leBinario<float>(origem));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return leBinario<double>(origem);
    case SQL_TYPE_DATE:
        return data(leBinario<ISC_DATE>(origem));
    case SQL_TYPE_TIME:
        return hora(leBinario<ISC_TIME>(origem));
    case SQL_TIMESTAMP: {
        const auto momento = leBinario<ISC_TIMESTAMP>(origem);
        // The stored timestamp names no time zone, and QDateTime takes the date and time as local.
        return QDateTime(data(momento.timestamp_date), hora(momento.timestamp_time));
    }
    case SQL_BOOLEAN:
        return leBinario<FB_BOOLEAN>(origem) != FB_FALSE;
    case SQL_BLOB: {
        const QByteArray conteudo = leBlob(leBinario<ISC_QUAD>(origem), anexo, transacao);
        // Text blobs become a QString; other subtypes, and text in octets, stay as bytes.
        if (campo.subtipo == isc_blob_text && campo.charSet != CharSetOctetos)
            return Win1252::decodifica(conteudo);
        return conteudo;
    }
    case SQL_NULL:
        return QVariant();
    default:
        throw ErroBanco(QStringLiteral("Tipo de coluna não suportado em %1.").arg(campo.nome));
    }
}

// Builds the message in two steps: first a layout adapted to the values, then a buffer of that
// layout with the values in it. Values are matched to the declared parameters by index, so the
// caller gives one for each, in order. Text for blob parameters is stored during the second step,
// inside the given transaction.
MensagemEntrada::MensagemEntrada(Firebird::IMessageMetadata *declarados, const std::vector<QVariant> &valores,
                                 Firebird::IAttachment *anexo, Firebird::ITransaction *transacao)
{
    Status status;
    Firebird::IMetadataBuilder *construtor = declarados->getBuilder(&status);
    try {
        // The declared type is read from the original metadata, since the builder's copy is the
        // one being changed.
        for (unsigned i = 0; i < valores.size(); ++i)
            defineTipo(construtor, status, i, declarados->getType(&status, i), valores[i]);
        m_metadados = construtor->getMetadata(&status);
    } catch (const ErroBanco &) {
        construtor->release();
        throw;
    }
    construtor->release();
    try {
        // The length is known only now, after the types are settled. Starting from zeros leaves no
        // stray bytes in the gaps between fields or behind null flags.
        m_buffer.assign(m_metadados->getMessageLength(&status), 0);
        // The offsets must come from the new metadata: a changed type or length moves the fields
        // that follow it.
        const std::vector<CampoMensagem> campos = descreve(m_metadados);
        for (unsigned i = 0; i < valores.size(); ++i)
            escreve(campos[i], m_buffer.data(), valores[i], anexo, transacao);
    } catch (const ErroBanco &) {
        // A constructor that throws gets no destructor call, so the metadata has to be released
        // here.
        m_metadados->release();
        throw;
    }
}

MensagemEntrada::~MensagemEntrada()
{
    if (m_metadados != nullptr)
        m_metadados->release();
}
} // namespace Motor
