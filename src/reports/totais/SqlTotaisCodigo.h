#pragma once

#include <QString>

// The report's own queries on the declaration database. Values come in as
// parameters; sums add amounts cast to NUMERIC(18,2) so that they are exact.
namespace SqlTotaisCodigo {

// Every revenue code of the payments abroad.
QString CodigosRemessa();
// COD_RETENCAO and PF_PJ_AMBOS of the year given as parameter.
QString CodigosAno();
// A row when the declarant has an item or a fund or process exists.
QString ExistemItensOuFontes();
// The sources in printing order: key, kind, number, name, lawyer's kind,
// number and name, court.
QString Fontes();
// The accumulated income, one row per beneficiary of a process, lawyer and
// nature (analytic) or per process, lawyer and nature with its count
// (synthetic); items whose beneficiary has no name row are left out.
// `beneficiarioAntesNatureza` orders a line's beneficiary before its nature.
QString RraAnalitico(bool beneficiarioAntesNatureza = false);
QString RraSintetico();
// The payments abroad per code: code, description (empty without its
// row), count, income and tax sums.
QString ValoresPorCodigo();
// The payments of the code given: name, income, tax.
QString BeneficiariosRemessa();

} // namespace SqlTotaisCodigo
