#pragma once

#include <QString>
#include <QStringList>

// Names cleaned for delivery files and reports: trimmed, a to z in upper
// case, the accented letters of Portuguese made plain (others stay as they
// are), single blanks. With trocaApostrofo an apostrophe becomes a blank,
// except while the report kind chosen in the main window (tipoImpressao) is 1
// or 3 to 9.
QString NormalizaNome(QString texto, bool trocaApostrofo, int tipoImpressao);
// The same, in the caller's own text, for loops that reuse one line.
void NormalizaNomeNoLugar(QString &texto, bool trocaApostrofo, int tipoImpressao);

// Upper case with every accented letter made plain; any other character
// outside ASCII becomes a blank.
QString RemoveAcentos(const QString &texto);

// The words of a text, split at blanks and at ' , - . / : ; in order. With
// removeParticulas the words DE, DA, DO, DAS, DOS and EM are left out;
// without it a text that ends in a separator ends in an empty word.
QStringList SeparaPalavras(const QString &texto, bool removeParticulas);
