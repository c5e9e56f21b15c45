#pragma once

#include "store/fb/CampoMensagem.h"
#include "store/fb/Firebird.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

// Messages of the engine: a buffer laid out by its metadata, one slot and
// one null flag per field. Only the layer's own sources include this.
namespace Motor {
std::vector<CampoMensagem> descreve(Firebird::IMessageMetadata *metadados);

// The value of a field as the program holds it: NULL an invalid QVariant,
// text a QString (CHAR without its padding), whole numbers int or qlonglong,
// scaled and floating numbers double, dates QDate, timestamps QDateTime,
// times QTime, text blobs QString and other blobs QByteArray.
QVariant le(const CampoMensagem &campo, const unsigned char *buffer, Firebird::IAttachment *anexo,
            Firebird::ITransaction *transacao);

// Writes a value straight into a message laid out by the statement's own
// metadata when it needs no conversion by the engine (same type, or a whole
// number into a wider one, text that fits); false, and nothing written,
// otherwise. NULL always fits.
bool escreveDireto(const CampoMensagem &campo, unsigned char *buffer, const QVariant &valor);
bool escreveInteiro(const CampoMensagem &campo, unsigned char *buffer, qint64 valor);
bool escreveReal(const CampoMensagem &campo, unsigned char *buffer, double valor);
bool escreveTexto(const CampoMensagem &campo, unsigned char *buffer, const QString &valor);
void escreveNulo(const CampoMensagem &campo, unsigned char *buffer);

// A DOUBLE PRECISION field; NULL reads as 0.
double leReal(const CampoMensagem &campo, const unsigned char *buffer);

// Typed reads for the loops that read every row, each giving what le and
// Campo give together (NULL as empty text, zero, no date) without a
// QVariant; false, and nothing read, for a field of another kind.
bool nulo(const CampoMensagem &campo, const unsigned char *buffer);
// Text in the database's character set, CHAR without its padding.
bool leTexto(const CampoMensagem &campo, const unsigned char *buffer, QString &valor);
// Whole numbers without a scale.
bool leInteiro(const CampoMensagem &campo, const unsigned char *buffer, qint64 &valor);
bool leData(const CampoMensagem &campo, const unsigned char *buffer, QDate &valor);
// An exact number (an integer type with up to four decimal places) in
// ten-thousandths, as stored: unlike Campo, no floating point in between,
// so a sum beyond what a double holds to the ten-thousandth stays exact.
// False for other kinds, or a value too large for ten-thousandths.
bool leDecimilesimos(const CampoMensagem &campo, const unsigned char *buffer, qint64 &valor);

// An input message built from the values of the parameters: each value
// travels in its own type and the engine converts it to the parameter's.
class MensagemEntrada
{
public:
    MensagemEntrada(Firebird::IMessageMetadata *declarados, const std::vector<QVariant> &valores,
                    Firebird::IAttachment *anexo, Firebird::ITransaction *transacao);
    ~MensagemEntrada();
    MensagemEntrada(const MensagemEntrada &) = delete;
    MensagemEntrada &operator=(const MensagemEntrada &) = delete;

    Firebird::IMessageMetadata *metadados() const { return m_metadados; }
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    Firebird::IMessageMetadata *m_metadados = nullptr;
    std::vector<unsigned char> m_buffer;
};
} // namespace Motor
