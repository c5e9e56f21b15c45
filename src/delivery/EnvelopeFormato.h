#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

// The envelope's layout on disk, and nothing else: every other part of the
// program goes through Envelope.h. Windows-1252 text lines ended by CR LF:
//
//   <envelope versao="1">
//   <nome texto valor="..."/>
//   <area_reservada b64 valor="..."/>
//   <hash_arquivo b64 id valor="..."/>
//   <controle_qvt texto valor="0123456789"/>
//   </envelope tamanho="0000000734">
//
// The last line has a fixed width and tells the envelope's size in bytes,
// so the envelope is found from the end of the file. Readers take a value
// from between a line's first '"' and its last three characters, so the
// value is the line's only quoted text and every value line ends with "/>.
// The digest's line is the one line that holds "id valor=" and the control
// number's the one that holds "controle_qvt": values are escaped so that
// neither "=" nor "_" ever comes from data.
namespace EnvelopeFormato {

struct Atributo
{
    QString chave;
    QString valor; // for a base64 attribute, the base64 text
    bool base64 = false;
};

inline const QString ChaveDigesto = QStringLiteral("hash_arquivo");
inline const QString ChaveControle = QStringLiteral("controle_qvt");
inline constexpr char MarcaDigesto[] = "id valor=";
inline constexpr char MarcaControle[] = "controle_qvt";
// The fixed-width last line, its line end included.
constexpr int64_t TamanhoRodape = 34;

// A key is lower-case ASCII letters, digits and "_".
bool ChaveValida(const QString &chave);

QByteArray Monta(const QList<Atributo> &atributos);

// Reads the size from the last bytes of a file: -1 when they are not the
// envelope's last line.
int64_t TamanhoPeloRodape(QByteArrayView ultimosBytes);

// Reads a whole envelope; answers 0 or the negative code of what is wrong.
int32_t Le(QByteArrayView envelope, QList<Atributo> &atributos);

} // namespace EnvelopeFormato
