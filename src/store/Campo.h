#pragma once

#include "domain/valores/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>

// One value of a row (of a result set or of an in-memory table) read as the
// caller needs it. NULL reads as empty text, zero, no date.
class Campo
{
public:
    Campo() = default;
    explicit Campo(QVariant valor) : m_valor(std::move(valor)) {}

    bool nulo() const { return m_valor.isNull(); }
    const QVariant &valor() const { return m_valor; }
    QString texto() const;
    int32_t inteiro() const;
    int64_t inteiro64() const;
    double real() const;
    // Reais of a money column, rounded to the nearest ten-thousandth.
    Dinheiro dinheiro() const;
    QDate data() const;
    QDateTime dataHora() const;

private:
    QVariant m_valor;
};

// A valid date as "dd/MM/yyyy", written by hand: a locale-aware format for
// every row of a listing costs more than the rest of the row.
QString TextoData(const QDate &data);
// The same as "yyyyMMdd", the dates of the delivery file, at the end of a
// text being built.
void AcrescentaDataCompacta(QString &texto, const QDate &data);
