#pragma once

#include "domain/anexos/PlanoSaude.h"

#include <QString>

#include <cstdint>

// Birth-date texts: stored "yyyymmdd"; typed and checked "ddmmyyyy" (or
// "dd/mm/yyyy", or "ddmmyy").
QString RemoveBarras(const QString &texto);
// "yyyymmdd" as "ddmmyyyy".
QString InverteDataAaaaMmDd(const QString &texto);
// "ddmmyyyy" as "dd/mm/yyyy"; other lengths unchanged.
QString FormataDataNascimento(const QString &texto);

// A dependant of a holder, with or without CPF.
class TkroDependentePlanoSaude
{
public:
    explicit TkroDependentePlanoSaude(TkroTitularPlanoSaude *titular);
    TkroDependentePlanoSaude(const TkroDependentePlanoSaude &) = delete;
    TkroDependentePlanoSaude &operator=(const TkroDependentePlanoSaude &) = delete;

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    TContribuinte &Dependente() { return m_dependente; }
    const TContribuinte &Dependente() const { return m_dependente; }
    // "yyyymmdd", or empty.
    const QString &DataNascimento() const { return m_dataNascimento; }
    void SetDataNascimento(const QString &data) { m_dataNascimento = data; }
    const QString &CdRelacao() const { return m_cdRelacao; }
    void SetCdRelacao(const QString &codigo) { m_cdRelacao = codigo; }
    TkroTitularPlanoSaude *Titular() const { return m_titular; }
    void SetTitular(TkroTitularPlanoSaude *titular) { m_titular = titular; }
    TMonetario &ValorPago() { return m_valorPago; }
    const TMonetario &ValorPago() const { return m_valorPago; }
    // The relation code stays.
    void Limpa();

    // 0, 254, 253, 267, 268 or 274 for a birth date as "ddmmyyyy" (or
    // "dd/mm/yyyy", or "ddmmyy").
    static uint16_t ValidaDataNascimento(const QString &data, const QString &anoCalendario,
                                         bool situacaoEspecial, const QString &dataEvento);
    // Over 17 by the calendar year, from a "yyyymmdd" birth date.
    static bool MaiorDeIdade(const QString &dataNascimento, const QString &anoCalendario);
    static QString RemoveSeparadores(const QString &texto);
    // "ddmmyyyy" (with or without "/") as "yyyymmdd"; "ddmmyy" as "yymmdd".
    static QString DataAaaaMmDd(const QString &data);
    static QString FormataCpf(const QString &texto);

private:
    int32_t m_id = 0;
    TContribuinte m_dependente{tniCpf};
    QString m_dataNascimento;
    QString m_cdRelacao;
    TkroTitularPlanoSaude *m_titular;
    TMonetario m_valorPago;
};
