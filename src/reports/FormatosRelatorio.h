#pragma once

#include "domain/valores/Dinheiro.h"

#include <QFont>
#include <QString>

class TBanda;
class TControle;
class TZelm;

// What the declaration reports share: number and NI formats, dates, the
// capitalised names and their labels.
namespace FormatosRelatorio {

// "#,##0.00" under the program's regional settings: 1.234,56.
QString Valor(Dinheiro valor);
// A number base of 9 (CPF) or 12 (CNPJ) digits completed with its check
// digits and formatted; a full number only formatted; empty stays empty.
QString NiFormatado(const QString &ni);
// Each word with its first letter upper case and the rest lower case, words
// of two letters all lower case, each followed by a blank; `normaliza`
// first takes accents away and upper-cases as the catalogue does.
QString NomeCapitalizado(const QString &nome, bool normaliza);
// "DD/MM/YYYY", empty for the null date the database keeps for none.
QString Data(const QDate &data);
// "Tipo: Original" or "Tipo: Retificadora"; empty for any other kind.
QString TipoDeclaracao(const TZelm &declaracao);
// The special situation's event line of the totals reports: "Data do
// evento: " with the date and the event, empty without one.
QString LinhaEvento(const TZelm &declaracao);

// A label of the band in Arial.
TControle &Rotulo(TBanda &banda, const QString &nome, const QRectF &area, const QString &texto,
                  double pontos = 8, bool negrito = false,
                  int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

// An amount: right-aligned, in a smaller font when wider than its box.
TControle &Quantia(TBanda &banda, const QString &nome, const QRectF &area, double pontos = 8);
// A name or description a field may hold at its full length, in the box of
// a one-line label: wrapped at blanks onto as many lines as it takes, the
// band growing below it and kept together.
TControle &TextoLongo(TBanda &banda, const QString &nome, const QRectF &area, const QString &texto = {},
                      double pontos = 8);

} // namespace FormatosRelatorio
