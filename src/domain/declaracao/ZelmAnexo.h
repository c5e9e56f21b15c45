#pragma once

#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Resumo.h"
#include "domain/valores/Contribuinte.h"

#include <QString>

#include <cstdint>
#include <memory>

class TErros;
class TZelm;

// A source of beneficiary items: the declarant's own part (the declaration
// itself), a fund or club, or a judicial process. It owns its taxpayer, its
// totals and, through its bundle, its item and revenue-code collections.
class TZelmAnexo
{
public:
    static constexpr uint8_t SemTipoProcesso = 255;

    TZelmAnexo(const TZelmAnexo &) = delete;
    TZelmAnexo &operator=(const TZelmAnexo &) = delete;
    virtual ~TZelmAnexo();

    // The declaration this source belongs to (the declaration itself for
    // the declarant's own part).
    virtual TZelm &GetDeclaracao() = 0;
    virtual const TZelm &GetDeclaracao() const = 0;

    // Created on first use through the declaration's bundle.
    TColecaoZelmItem &GetItens();
    IBuscaCodigoRetencao &GetCodigosRetencao();
    TResumo &GetResumo();

    virtual void SetErros(TErros *lista) = 0;
    TErros *GetErros() const { return m_erros; }
    // Frees the item collection and the totals, clears the taxpayer and the
    // source key.
    virtual void Limpa();
    // Frees the item collection.
    virtual void LiberaColecoes();
    // Source key, taxpayer and totals.
    virtual void CopiaPara(TZelmAnexo &outra) const;

    void SetChaveFonte(const QString &chave) { m_chaveFonte = chave; }
    const QString &GetChaveFonte() const { return m_chaveFonte; }
    TContribuinte &GetContribuinte() { return *m_contribuinte; }
    const TContribuinte &GetContribuinte() const { return *m_contribuinte; }
    // Deductions are always held by kind.
    static bool DeducaoEspecializada() { return true; }
    uint8_t GetTipoProcesso() const { return m_tipoProcesso; }
    void SetTipoProcesso(uint8_t tipo) { m_tipoProcesso = tipo; }

protected:
    explicit TZelmAnexo(std::unique_ptr<TContribuinte> contribuinte);

    void SetListaErros(TErros *lista) { m_erros = lista; }
    // Frees the source's own collections (before the declaration's bundle
    // that made them goes).
    void LiberaColecoesFonte() { m_colecoesFonte.reset(); }
    // Frees only the revenue-code collection (its rows are per year).
    void LiberaCodigosRetencao();

private:
    IColecoesFonte &ColecoesFonte();

    std::unique_ptr<IColecoesFonte> m_colecoesFonte;
    QString m_chaveFonte;
    std::unique_ptr<TContribuinte> m_contribuinte;
    TErros *m_erros = nullptr;
    std::unique_ptr<TResumo> m_resumo;
    uint8_t m_tipoProcesso = SemTipoProcesso;
};
