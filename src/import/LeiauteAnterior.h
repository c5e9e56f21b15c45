#pragma once

#include <QString>

#include <array>
#include <optional>

// The fixed-width declaration files of the calendar years 2003 to 2010, as
// far as the previous-years wizard reads them: the header record that names
// the declarant, and the fields of a record shown in its sample.
namespace LeiauteAnterior {

// Columns of a sample row: sequence, type, declarant, code, beneficiary
// kind, beneficiary, name, 39 amounts and two flags.
constexpr int ColunasAmostra = 48;
using LinhaAmostra = std::array<QString, ColunasAmostra>;

// The type of a record, position 9; empty for a shorter line.
QString TipoRegistro(const QString &linha);
// Types the header search stops at, and types the sample shows.
bool TipoProcurado(const QString &linha);
bool TipoAmostrado(const QString &linha);
// A line that opens the older packed formats, passed over.
bool LinhaZelm(const QString &linha);

struct TCabecalho
{
    QString ano;
    bool situacaoNormal = true;
    bool pessoa = false;
    // Position 35 when it is a digit.
    std::optional<int> natureza;
    bool depositaria = false;
    QString nome;
    // 13 to 23 for a person, 10 to 23 for a company.
    QString ni;
    // 10 to 23 whatever the kind.
    QString niCompleto;

    // Nothing when the line is no header record: type "1", "ZELM" at 24,
    // situation and declarant kind "1" or "2".
    static std::optional<TCabecalho> Le(const QString &linha);
    // The years the layout covers.
    bool AnoConhecido() const;
};

// The year of positions 37 to 40 that chooses the sample's layout.
QString AnoAmostra(const QString &linha);
// The sample columns of a record line under the sample year.
LinhaAmostra ColunasDe(const QString &linha, const QString &anoAmostra);

} // namespace LeiauteAnterior
