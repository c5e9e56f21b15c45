#pragma once

#include "domain/declaracao/ColecoesDeclaracao.h"
#include "store/ColecaoBeneficiario.h"
#include "store/ColecaoResumo.h"
#include "store/fb/Transacao.h"

#include <memory>
#include <vector>

class TColecoesFonteZelm;
class TZelm;

// What one declaration keeps open on its database file: the transaction
// of the source collections and the walk's direct queries
// (TransacaoFontes), the transaction of the item, beneficiary, statement
// and totals collections (TransacaoColecoes), and those collections, each
// created on first use against the file attached at that moment.
class TColecoesZelm : public IColecoesDeclaracao
{
public:
    explicit TColecoesZelm(TZelm &declaracao);
    ~TColecoesZelm() override;

    // The store's bundle of a declaration (created on first use).
    static TColecoesZelm &De(TZelm &declaracao);

    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &fonte) override;
    TColecaoBeneficiario &Beneficiarios() override;
    TColecaoAnexo &Anexos() override;
    TColecaoComprovante &Comprovantes() override;
    TColecaoResumo &Resumos() override;
    void LiberaAnexos() override;
    void LiberaColecoes() override;

    // read_committed, rec_version, nowait; attached by the first collection
    // that uses them.
    Transacao &TransacaoFontes() { return m_transacaoFontes; }
    Transacao &TransacaoColecoes() { return m_transacaoColecoes; }

private:
    friend class TColecoesFonteZelm;

    TZelm &m_declaracao;
    // Declared first, so they outlive the collections that work in them.
    Transacao m_transacaoFontes{Transacao::Tipo::LeituraConfirmada};
    Transacao m_transacaoColecoes{Transacao::Tipo::LeituraConfirmada};
    std::unique_ptr<TColecaoBeneficiario> m_beneficiarios;
    std::unique_ptr<TColecaoResumo> m_resumos;
    std::unique_ptr<TColecaoComprovante> m_comprovantes;
    std::unique_ptr<TColecaoAnexo> m_anexos;
    // The source bundles made here that are still alive: each takes itself
    // out when it goes, and this bundle frees their collections before its
    // own go.
    std::vector<TColecoesFonteZelm *> m_colecoesFontes;
};

// Installs the factory through which every declaration gets its bundle.
void InstalaColecoesZelm();

// The store's collections of a declaration, for layers that need their
// full interface.
TColecaoBeneficiario &Beneficiarios(TZelm &declaracao);
// The items of a source (the declaration itself, or a fund or process).
TColecaoZelmItem &Itens(TZelmAnexo &fonte);
TColecaoResumo &Resumos(TZelm &declaracao);
