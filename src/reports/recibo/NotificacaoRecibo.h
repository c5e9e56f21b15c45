#pragma once

#include "domain/valores/Dinheiro.h"

#include <QString>

#include <array>

struct TExtratoDeclaracao;

// The notice record ("NC") of a receipt: a fine for late delivery or for
// incorrect information, a summons to explain a difference in the number of
// beneficiaries, or both, with what their pages and the payment slip show.
struct TNotificacao
{
    bool notificacao = false;
    bool intimacao = false;
    QChar tipo;
    QString local;
    QString meses;
    Dinheiro icd;
    QString regraMulta;
    Dinheiro multa;
    QString matricula;
    QString auditor;
    bool auditorFiscal = false;
    QString prazo;
    QString dataPeriodo;
    QString vencimento;
    QString quantidadeAnterior;
    QString quantidadePosterior;
    QString gruposIncorretos;
    // The fine halved for payment in full, a half cent rounded up.
    QString valorPagar;
    QString numeroNotificacao;
    QString numeroIntimacao;

    // The wording goes by the type read as a number: a record whose type
    // is not a digit (or missing) is no notice the program can print.
    bool TipoNumerico() const { return tipo >= u'0' && tipo <= u'9'; }
    // Type 8: the difference between the two counts, without sign.
    QString DiferencaQuantidades() const;
};

// Reads the record; the declarant and the receipt number come from the
// extract.
TNotificacao LeNotificacao(const QString &nc, const TExtratoDeclaracao &extrato);

// The two modulus-11 check digits of a notice or summons number's
// 12-digit base (weights 2 to 14 from the right); empty for any other base.
QString DigitosNotificacao(const QString &base);
// The notice (or summons) number of a receipt number ("99.99.99.99.99-99")
// and the declarant's number (separators allowed).
QString NumeroNotificacao(const QString &numeroRecibo, const QString &ni, bool intimacao);
// Half of an amount in cents, a half cent rounded up, as "1.234,56".
QString MetadeArredondada(Dinheiro valor);
