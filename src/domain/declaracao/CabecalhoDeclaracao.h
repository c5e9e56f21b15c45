#pragma once

#include <QString>

#include <cstdint>

// The header of a delivered declaration file, as the lists of delivered
// files and the receipt show it.
struct TCabecalhoDeclaracao
{
    int32_t TipoPessoa = 0; // 1 person, 2 company
    QString Ni;             // as written in the file
    int32_t AnoCalendario = 0;
    QString Nome;
    QString NumeroRecibo;   // the 12-digit control number, or empty
    QString TipoDeclaracao; // "O" original, "R" rectifying
};

enum class TSituacaoCabecalho {
    Ok,
    ArquivoNaoAberto,
    ErroLeitura,
    // Fewer than the three lines of header, responsible person and declarant.
    ArquivoCurto,
    // A header or declarant line that does not read.
    LinhaMalformada,
};

// Reads the header from the file: the calendar year and the rectification
// field of line 1, the declarant of line 3, and the control number of the
// envelope's "controle_qvt" line (empty when that line is missing or does not
// hold ten characters). Anything but Ok leaves the header as it was.
TSituacaoCabecalho LeCabecalhoDeclaracao(TCabecalhoDeclaracao &cabecalho, const QString &arquivo);
