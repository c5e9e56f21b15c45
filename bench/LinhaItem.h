/*
 * Builds the text of an INSERT into ZELM_ITENS and fills its parameters with amounts derived from
 * the row number. Only position ties a value to its column: the column list and the filler both
 * walk the series first and the months inside each, so a change of order in one must be made in
 * the other.
 */
#pragma once

// The item row every store benchmark writes: a person's salary with
// official pension, tax withheld and the 13th, the other series empty.

#include "PisoFirebird.h"

#include <QString>
#include <QStringList>

namespace LinhaItem {
constexpr int Series = 8;
constexpr int Meses = 13;
constexpr int Valores = Series * Meses;

// Amounts repeat every 1000 rows: for n = 1234 the income is 2000 + 234 = 2234 in each month and
// in the 13th, whose index is 12.
inline double valor(int n, int serie, int mes)
{
    if (serie == 7 && mes == 12)
        return 0;
    switch (serie) {
    case 0:
        return 2000 + n % 1000;
    case 1:
    case 2:
        return 220;
    case 6:
        return 75.5;
    default:
        return 0;
    }
}

inline QString marcas(int quantidade)
{
    QStringList interrogacoes;
    for (int i = 0; i < quantidade; ++i)
        interrogacoes << QStringLiteral("?");
    return interrogacoes.join(QStringLiteral(", "));
}

inline QString colunasValores()
{
    static const char *const series[Series] = {"RENDIME",    "DEDUCAO",    "DEDUCAO_PO", "DEDUCAO_PP",
                                               "DEDUCAO_DP", "DEDUCAO_PA", "RETIDO",     "MOLESTIA"};
    static const char *const meses[Meses] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                             "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    QStringList colunas;
    for (const char *serie : series)
        for (const char *mes : meses)
            colunas << QStringLiteral("VL_%1_%2").arg(QLatin1String(serie), QLatin1String(mes));
    return colunas.join(QStringLiteral(", "));
}

// 114 parameters: source, code, kind, NI, the amounts and the six closing
// columns.
inline QString insercao()
{
    // The placeholders must match the columns one for one: 4 + 8 * 13 + 6 = 114.
    return QStringLiteral("INSERT INTO ZELM_ITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, %1, "
                          "E_PROCESSO, E_VARA, E_MUNICIPIO, IN_MOLESTIA, DATA_LAUDO, DEDUCAO_ESPECIALIZADA) "
                          "VALUES (%2)")
        .arg(colunasValores(), marcas(4 + Valores + 6));
}

inline void preencheBruta(int n, PisoFirebird::Linha &linha)
{
    unsigned i = 0;
    linha.inteiro(i++, 1);
    linha.texto(i++, QByteArrayLiteral("0561"));
    linha.texto(i++, QByteArrayLiteral("1"));
    linha.texto(i++, QByteArray::number(100'000'000 + n));
    for (int serie = 0; serie < Series; ++serie)
        for (int mes = 0; mes < Meses; ++mes)
            linha.real(i++, valor(n, serie, mes));
    // These three closing columns get empty text, not null; the report date below is the one null
    // of the row.
    for (int k = 0; k < 3; ++k)
        linha.texto(i++, QByteArray());
    linha.texto(i++, QByteArrayLiteral("N"));
    linha.nulo(i++);
    linha.texto(i, QByteArrayLiteral("T"));
}
} // namespace LinhaItem
