#pragma once

#include "domain/declaracao/AdvogadoAnexo.h"
#include "domain/declaracao/DeclaranteAnexo.h"
#include "domain/declaracao/ZelmAnexo.h"

#include <cstdint>

class IBuscaFundoRaiz;
class IConsultaFontes;
class IQuadroVerifica;
class TErros;
class TZelm;
class TZelmItem;

// A source of items other than the declarant: an investment fund or club
// it administers (kind 0) or a judicial process where it holds deposits
// (kind 1, with the process's lawyer or law firm).
class TAnexoFC : public TZelmAnexo
{
public:
    static constexpr int16_t TipoFundo = TDeclaranteAnexo::TipoFundo;
    static constexpr int16_t TipoProcesso = TDeclaranteAnexo::TipoProcesso;

    explicit TAnexoFC(TZelm &declaracao, int16_t tipo = TipoFundo);
    ~TAnexoFC() override;

    TZelm &GetDeclaracao() override { return *m_declaracao; }
    const TZelm &GetDeclaracao() const override { return *m_declaracao; }

    int16_t GetTipoAnexoFC() const { return m_tipoAnexoFC; }
    TDeclaranteAnexo &Declarante() { return *m_declarante; }
    const TDeclaranteAnexo &Declarante() const { return *m_declarante; }
    TAdvogadoAnexo &Advogado() { return m_advogado; }
    const TAdvogadoAnexo &Advogado() const { return m_advogado; }
    TColecaoZelmItem &ColecaoItens() { return GetItens(); }

    // Keeps the list and gives the identification the declaration's list.
    void SetErros(TErros *lista) override;
    // Also clears the lawyer and the attached list; no court.
    void Limpa() override;
    // Also the court and the lawyer when the target is a fund or process.
    void CopiaPara(TZelmAnexo &outra) const override;

    // Number and name of a fund (fields 28, 29) or of a source of another
    // kind (36, 37), then 16 when the number is the declarant's.
    void ValidaIdentificacao(TErros *lista) const;

    // The pending-items walk of this fund or club: its identification, the
    // health-plan operators, then every item; the counter counts the items
    // of the whole declaration. Stops after the current item once the
    // frame is stopped.
    void Verifica(TErros &lista, IQuadroVerifica &quadro, int32_t &contador, IConsultaFontes &fontes,
                  IBuscaFundoRaiz &fundos);

    // The pending-items walk of every process of the declaration, this
    // source (of kind 1) loaded with each in turn.
    void VerificaProcesso(TErros &lista, IQuadroVerifica &quadro, int32_t &contador, IConsultaFontes &fontes,
                          IBuscaFundoRaiz &fundos);

    // Findings of the verification walks, appended to the list.
    // 271: the fund's CNPJ is a health-plan operator of the declaration.
    void VerificaOperadora(TErros *lista, bool operadoraJaExiste) const;
    // 133: a company beneficiary on the fund's own CNPJ root.
    void VerificaBeneficiario(TErros *lista, const TZelmItem &item) const;
    // 88 for a fund, 170 for a process: the source has no items.
    void VerificaSemBeneficiarios(TErros *lista) const;
    // 175 (warning), 233, 134 and 137 on the lawyer of a process;
    // advogadoEhFundo is the stored answer that the lawyer's CNPJ root is
    // a fund's.
    void VerificaAdvogado(TErros *lista, bool advogadoEhFundo) const;
    // 176 once per character that is no digit nor letter, 177 when the
    // number has fewer digits than letters.
    void VerificaNumeroProcesso(TErros *lista) const;

private:
    TZelm *m_declaracao;
    int16_t m_tipoAnexoFC;
    TDeclaranteAnexo *m_declarante;
    TAdvogadoAnexo m_advogado;
};
