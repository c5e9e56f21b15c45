#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <cstdint>

class IVerificadorRecibo;

// Why a delivery file's receipt is not printed; Imprime when it is.
enum class TStatusRecibo : uint8_t {
    Imprime = 0,
    // The receipt's information was changed after it was written.
    Corrompido = 1,
    // The delivery file is not the one delivered (its digest differs).
    DigestoDiferente = 2,
    // The authentication plug-in is installed but cannot be used.
    BibliotecaInutilizavel = 3,
    // The receipt belongs to another declarant.
    NiDiferente = 4,
};

// The pending-item lists of a receipt, in the order of its VC line.
enum ListaPendencias { BatimentoDarf = 0, BatimentoMoxal = 1, Rejeitadas = 2 };

// A receipt file (".REC") as the authority's transmission leaves it: HC,
// RC, an optional NC, VC and TC lines, each closed by a CRC-32 control
// value over every line before it.
struct TReciboEntrega
{
    TStatusRecibo status = TStatusRecibo::Imprime;
    QString codigoAutenticacao;
    int dia = 0, mes = 0, ano = 0, hora = 0, minuto = 0, segundo = 0;
    // The notice record, empty when the receipt carries none.
    QString linhaNotificacao;
    std::array<QStringList, 3> pendencias;

    // Invalid when the reception parts do not form one.
    QDate DataRecepcao() const { return QDate(ano, mes, dia); }
    // dd/mm/yyyy and hh:nn:ss with two-digit parts, the year as it came.
    QString TextoData() const;
    QString TextoHora() const;
    int TotalPendencias() const;
};

// Reads and checks the receipt of the declarant `ni` (its number as the
// delivery file writes it) whose delivery file has control number
// `controle`. A file that cannot be opened, once the retry question is
// answered No, is refused as corrupted.
TReciboEntrega LeReciboEntrega(const QString &arquivo, const QString &ni, const QString &controle,
                               IVerificadorRecibo &verificador);

// The five control values of the chain; nc is empty without a notice.
bool ConfereControlesRecibo(const QString &hc, const QString &rc, const QString &vc, const QString &tc,
                            const QString &nc);

// The CRC-32 register carried over the bytes from `semente`, without the
// final complement.
uint32_t CalculaCrcTexto(QByteArrayView texto, uint32_t semente);
// A control value: the complemented CRC-32 of the text (Windows-1252) from
// all bits set, as ten decimal digits.
QString ControleRecibo(const QString &texto);
