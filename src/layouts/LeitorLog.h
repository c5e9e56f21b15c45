#pragma once

#include <QString>

#include <cstdint>

// One line of the analysis log, split into the six columns of the import
// result report.
struct TLinhaLog
{
    bool Valida = false; // the line begins "Linha: " with a number
    int32_t Linha = 0;
    QString Registro; // at most 15 characters, "Zelm" for the header
    QString Campo;    // at most 40
    QString Valor;    // at most 250
    QString Situacao; // "Erro" or "Aviso"
    QString Mensagem; // at most 250
};

// Reads a line the rule runner wrote. The columns are found by the labels
// it puts, so a value or a message holding ":" stays in its own column. A
// line without a category keeps the situation of the line before.
TLinhaLog LeLinhaLog(const QString &linha, const QString &situacaoAnterior = QString());
