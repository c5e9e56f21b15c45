#pragma once

#include "domain/valores/Dinheiro.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct TDigestosDeclaracao;

// What the delivery receipt shows of a declaration, read back from the
// delivery file itself so that the receipt shows exactly what was
// delivered: counts and totals of the extract (by item number), header,
// declarant, responsible person, the funds, the control and receipt numbers.
struct TExtratoDeclaracao
{
    static constexpr int Itens = 35;
    // Amounts of items 03 to 34, counts of items 01, 02, 20, 21, 26 and 27.
    std::array<Dinheiro, Itens> valores{};
    std::array<int64_t, Itens> contagens{};
    // Five formatted CNPJs a row at most, none twice.
    QList<QStringList> fundos;

    QString anoReferencia;
    QString anoCalendario;
    QString exercicio;
    bool retificadora = false;

    // "J" company, "F" person.
    QChar tipoDeclarante;
    QString ni;
    QString niFormatado;
    QString nome;
    QChar natureza;
    QString situacaoEspecial;
    QString linhaEvento;
    // dd/mm/yyyy of a special-situation declaration's event, else empty.
    QString dataEvento;

    QString cpfResponsavel;
    QString nomeResponsavel;
    QString ddd;
    QString fone;
    QString ramal;
    QString fax;
    QString email;

    QString controle;
    QString numeroRecibo;

    bool Empresa() const { return tipoDeclarante == u'J'; }
    // A special-situation declaration: reference and calendar years equal.
    bool Especial() const { return anoReferencia == anoCalendario; }
    QString Tipo() const;
    int TotalFundos() const;
};

// The walk over a delivery file from its header to "FIMZELM|", then on to
// the control-number line of its envelope, on the one read of the file
// that also gives its digests (the delivery module's). A value field that
// is not a number, a declarant or fund number that does not check, or a
// file that cannot be read up to its trailer raises TErro 7 (the
// declaration was corrupted after it was written).
TExtratoDeclaracao LeExtratoDeclaracao(const QString &caminho, TDigestosDeclaracao &digestos);

// A phone as the receipt prints it: nine digits or more as characters 1
// to 5, "-", characters 6 to 9 ("91234-5678"); fewer with "-" before the
// last four ("3333-4444"); empty stays empty.
QString FormataFoneRecibo(const QString &fone);
