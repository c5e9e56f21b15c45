#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// Word, digit and padding helpers on texts. Words are separated by blanks;
// positions and word numbers count from 1.

int ContaPalavras(const QString &texto);
// The n-th word, trimmed; empty when there are fewer words.
QString ObtemPalavra(const QString &texto, int n);
// The n-th word in lower case with a capital first letter; a word of two
// letters (a particle such as "da") stays all lower case.
QString ObtemPalavraCapitalizada(const QString &texto, int n);

// An empty text answers vazioConta.
bool ContemDigito(const QString &texto, bool vazioConta);
// These answer true for an empty text.
bool SomenteDigitos(const QString &texto);
bool SomenteDigitosSeparadores(const QString &texto);
bool SomenteZeros(const QString &texto);

// "0" added on the left up to the width; a longer text is kept whole.
QString CompletaZerosNumero(int64_t numero, int largura);
// The trimmed text with "0" added on the left up to the width.
QString CompletaZeros(const QString &texto, int largura);
// As CompletaZeros, but a text already as wide as the width is kept as it
// is, blanks included.
QString CompletaZerosEsquerda(const QString &texto, int largura);
// Padded with the fill character on the left (preencheEsquerda) or on the
// right, then cut to the width.
QString AlinhaTexto(const QString &texto, int largura, QChar preenchimento, bool preencheEsquerda);

// The text up to and including the last occurrence of the character; empty
// when it does not occur.
QString CortaAposUltimo(const QString &texto, QChar caractere);
// The text after the last occurrence of the character; the whole text when it
// does not occur.
QString ExtraiAposUltimo(const QString &texto, QChar caractere);

// A field of a fixed-width line, at most 15 characters. A field of digits
// only is an amount with two implied decimals, returned as "123,45"; any other
// field is returned as it is.
QString ExtraiValorCampo(const QString &linha, int inicio, int tamanho);
