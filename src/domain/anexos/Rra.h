#pragma once

#include "domain/anexos/RraGrade.h"
#include "domain/anexos/ValoresRra.h"
#include "domain/itens/DadosItem.h"
#include "domain/valores/Contribuinte.h"
#include "domain/valores/NaturezaRra.h"
#include "domain/valores/NrProcesso.h"

#include <cstdint>
#include <memory>

class TErros;
class TZelm;
struct TLinhaRra;

// One accumulated-income item (revenue code 1889) of a declaration: the
// beneficiary (CPF), the nature of the income, the process, the lawyer or
// law firm, the serious-illness data and twelve months of values. Kind 1 is
// paid by the declarant (its process is optional), kind 2 through the
// courts.
class TkroRra : public IRraGrade
{
public:
    static constexpr uint8_t TipoDeclarante = 1;
    static constexpr uint8_t TipoJustica = 2;

    // Not bound to a declaration when declaracao is null.
    TkroRra(TZelm *declaracao, uint8_t tipo);
    explicit TkroRra(uint8_t tipo) : TkroRra(nullptr, tipo) {}
    TkroRra(const TkroRra &) = delete;
    TkroRra &operator=(const TkroRra &) = delete;

    int32_t GetId() const override { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    uint8_t GetTipo() const { return m_tipo; }
    // Kind 1 makes the process optional.
    void SetTipo(uint8_t tipo);
    TZelm *Anexo() const { return m_declaracao; }
    void SetAnexo(TZelm *declaracao) { m_declaracao = declaracao; }

    TContribuinte &Beneficiario() { return m_beneficiario; }
    const TContribuinte &Beneficiario() const { return m_beneficiario; }
    TNaturezaRra &Natureza() { return m_natureza; }
    const TNaturezaRra &Natureza() const { return m_natureza; }
    TNrProcesso &Processo() { return m_processo; }
    const TNrProcesso &Processo() const { return m_processo; }
    TContribuinte &Advogado() { return m_advogado; }
    const TContribuinte &Advogado() const { return m_advogado; }
    TInMolestia &InMolestia() { return m_inMolestia; }
    const TInMolestia &InMolestia() const { return m_inMolestia; }
    TDataLaudo &DataLaudo() { return m_dataLaudo; }
    const TDataLaudo &DataLaudo() const { return m_dataLaudo; }
    TValoresRra &Valores() { return m_valores; }
    const TValoresRra &Valores() const { return m_valores; }

    // A new entry: no key, every part empty, illness "N", values zero; the
    // kind stays.
    void Limpa();
    // Fills the item from a stored row as it is, whatever its faults, so
    // that the checks can report them; the item is then unchanged.
    void CarregaLinha(const TLinhaRra &linha);
    // Some part of the identification changed (the values are not looked
    // at).
    bool IdentificacaoAlterada() const;
    // The identification and the values unchanged.
    void MarcaInalterado();

    // The checks append their findings (object 57 for kind 1, 58 for kind
    // 2) to the list and return it; the identification checks end with the
    // checks of months 1 to 12.
    TErros &ValidaIdentificacao(TErros &lista) const;
    void ValidaMes(int mes, TErros &lista) const;
    TErros &ValidaValores(TErros &lista) const;

    TSerieMensal &GetSerie(Serie serie) override;
    int MesEvento() const override;

private:
    class Verificacao;

    int32_t m_id = 0;
    TContribuinte m_beneficiario{tniCpf};
    TNaturezaRra m_natureza;
    TNrProcesso m_processo;
    TContribuinte m_advogado;
    TInMolestia m_inMolestia;
    TDataLaudo m_dataLaudo;
    TZelm *m_declaracao = nullptr;
    TValoresRra m_valores;
    uint8_t m_tipo = TipoDeclarante;
};

// Makes the items of either kind; any other kind makes nothing.
class TRraTipoFactory
{
public:
    TRraTipoFactory() = delete;
    static std::unique_ptr<TkroRra> CriaRra(TZelm *declaracao, uint8_t tipo);
    static std::unique_ptr<TkroRra> CriaRraSemDeclaracao(uint8_t tipo) { return CriaRra(nullptr, tipo); }
};
