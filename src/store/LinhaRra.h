#pragma once

#include "domain/verificacao/VerificaAnexos.h"
#include "store/Campo.h"
#include "store/Consulta.h"

#include <QStringList>

#include <functional>

// The monthly columns of an accumulated-income row in storage order: eight
// series ("VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
// "VL_MOLESTIA", "VL_CUSTAS", "VL_RIP65", "QTDE_MESES") of twelve months
// ("_JAN" to "_DEZ").
const QStringList &ColunasMensaisRra();
// The series of a row in the order of ColunasMensaisRra.
std::array<TLinhaRra::Serie *, 8> SeriesRra(TLinhaRra &linha);

// The select of whole rows with the names kept for both numbers, to be
// followed by a condition and an order: the beneficiary's name as
// NM_NM_EMPR, the lawyer's as NM_NM_EMPR_ADVOGADO, the table as "rra". With
// `primeiras` above 0 only that many rows come.
QString SelecaoLinhasRra(int primeiras = 0);
// Fills a row from the current row of such a select, column by position.
void LeLinhaSelecionadaRra(const Consulta &consulta, TLinhaRra &linha);

// Fills a row from the columns of a query or the outputs of a procedure,
// read by name: RRA_ITEM_ID, NR_PF_PJ, NM_NM_EMPR, IN_TIPO_RRA, NATUREZA,
// RRA_PROCESSO, NR_ADVOGADO, NM_NM_EMPR_ADVOGADO, IN_MOLESTIA, DATA_LAUDO
// and the monthly columns. A missing date reads as empty text.
void LeLinhaRra(const std::function<Campo(const QString &coluna)> &campo, TLinhaRra &linha);
