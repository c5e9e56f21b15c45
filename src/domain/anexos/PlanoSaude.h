#pragma once

#include "domain/anexos/RegistroAns.h"
#include "domain/valores/Contribuinte.h"
#include "domain/valores/Monetario.h"

#include <QString>

#include <cstdint>
#include <memory>

class TZelmAnexo;

// A collective health-plan operator: a company by CNPJ with its
// registration at the health-plan agency.
class TkroPlanoSaude
{
public:
    explicit TkroPlanoSaude(TZelmAnexo *anexo);
    // Without declaration; the kind of the number comes from the stored row.
    static std::unique_ptr<TkroPlanoSaude> CreateVazio();
    TkroPlanoSaude(const TkroPlanoSaude &) = delete;
    TkroPlanoSaude &operator=(const TkroPlanoSaude &) = delete;

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    TRegistroAns &RegistroAns() { return m_registro; }
    const TRegistroAns &RegistroAns() const { return m_registro; }
    TContribuinte &Operadora() { return m_operadora; }
    const TContribuinte &Operadora() const { return m_operadora; }
    TZelmAnexo *Anexo() const { return m_anexo; }
    void SetAnexo(TZelmAnexo *anexo) { m_anexo = anexo; }
    // Key 0, no registration, no number or name.
    void Limpa();

private:
    TkroPlanoSaude();

    int32_t m_id = 0;
    TRegistroAns m_registro;
    TContribuinte m_operadora;
    TZelmAnexo *m_anexo = nullptr;
};

// A holder of a plan: a person by CPF with the amount paid in the year.
class TkroTitularPlanoSaude
{
public:
    explicit TkroTitularPlanoSaude(TkroPlanoSaude *planoSaude);
    TkroTitularPlanoSaude(const TkroTitularPlanoSaude &) = delete;
    TkroTitularPlanoSaude &operator=(const TkroTitularPlanoSaude &) = delete;

    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    TMonetario &ValorPago() { return m_valorPago; }
    const TMonetario &ValorPago() const { return m_valorPago; }
    TContribuinte &Titular() { return m_titular; }
    const TContribuinte &Titular() const { return m_titular; }
    TkroPlanoSaude *PlanoSaude() const { return m_planoSaude; }
    void SetPlanoSaude(TkroPlanoSaude *planoSaude) { m_planoSaude = planoSaude; }
    void Limpa();

private:
    int32_t m_id = 0;
    TMonetario m_valorPago;
    TContribuinte m_titular{tniCpf};
    TkroPlanoSaude *m_planoSaude;
};

// One kind of dependency relation of the reference table.
struct TkroRelacaoDependencia
{
    QString TPRD_CD;
    QString TPRD_DESCRICAO;
};
