/*
 * Creates a declaration's database collections on first use and controls how long they live. The
 * declaration's bundle holds the shared collections and transactions, while each source has a
 * smaller bundle for its items and revenue codes. Source items work in the declaration's
 * transaction and save their totals through its Resumos(), so they must be freed before it goes.
 * Each side can be destroyed first: a source bundle takes itself off the list, and the
 * declaration's bundle unplugs those that remain.
 */
#include "store/ColecoesZelm.h"

#include "domain/declaracao/Zelm.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoCodigoRetencao.h"
#include "store/ColecaoComprovante.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"

#include <stdexcept>
#include <vector>

// The collections of one source; the items work in the declaration's
// TransacaoColecoes, the revenue codes on the catalogue. Known to the
// declaration's bundle while both live (see m_colecoesFontes).
class TColecoesFonteZelm : public IColecoesFonte
{
public:
    // The declaration's bundle keeps only a raw pointer to this object, which is why copying is
    // disabled and the destructor must unregister it.
    TColecoesFonteZelm(TColecoesZelm &declaracao, TZelm &zelm, TZelmAnexo &fonte)
        : m_colecoes(&declaracao), m_declaracao(zelm), m_fonte(fonte)
    {
        m_colecoes->m_colecoesFontes.push_back(this);
    }
    ~TColecoesFonteZelm() override
    {
        // The items commit as they go, while the bundle that holds their
        // transaction is still here (else Desliga freed them already).
        Libera();
        if (m_colecoes != nullptr)
            std::erase(m_colecoes->m_colecoesFontes, this);
    }
    TColecoesFonteZelm(const TColecoesFonteZelm &) = delete;
    TColecoesFonteZelm &operator=(const TColecoesFonteZelm &) = delete;

    TColecaoZelmItem &Itens() override
    {
        // The callback looks up Resumos() at each save instead of keeping a reference, so it still
        // works after LiberaColecoes has freed and recreated that collection.
        if (!m_itens)
            m_itens = std::make_unique<TColecaoZelmItem>(
                m_declaracao, m_fonte, Colecoes().TransacaoColecoes(),
                [this](TResumo &resumo) { Colecoes().Resumos().SalvaResumo(resumo); });
        return *m_itens;
    }
    IBuscaCodigoRetencao &CodigosRetencao() override
    {
        if (!m_codigosRetencao) {
            // This collection takes only the source, so nothing else here would notice that the
            // declaration is gone. Itens() gets the same check through Colecoes().
            ExigeDeclaracao();
            m_codigosRetencao = std::make_unique<TColecaoCodigoRetencao>(m_fonte);
        }
        return *m_codigosRetencao;
    }
    void LiberaItens() override { m_itens.reset(); }
    void LiberaCodigosRetencao() override { m_codigosRetencao.reset(); }

    // The declaration's bundle is going: the collections go now, and no
    // other is made.
    void Desliga()
    {
        // The order matters: items may save their totals while being freed, and that goes through
        // m_colecoes, which must still be set.
        Libera();
        m_colecoes = nullptr;
    }

private:
    // The source reads its declaration, which may be gone once unplugged.
    void ExigeDeclaracao() const
    {
        if (m_colecoes == nullptr)
            throw std::logic_error("Coleções de uma fonte pedidas depois que a sua declaração fechou");
    }
    TColecoesZelm &Colecoes()
    {
        ExigeDeclaracao();
        return *m_colecoes;
    }
    void Libera()
    {
        m_itens.reset();
        m_codigosRetencao.reset();
    }

    // Null once the declaration's bundle has gone. From then on new collections are refused and
    // the destructor skips the unregistering.
    TColecoesZelm *m_colecoes;
    TZelm &m_declaracao;
    TZelmAnexo &m_fonte;
    std::unique_ptr<TColecaoZelmItem> m_itens;
    std::unique_ptr<TColecaoCodigoRetencao> m_codigosRetencao;
};

TColecoesZelm::TColecoesZelm(TZelm &declaracao) : m_declaracao(declaracao) {}

TColecoesZelm::~TColecoesZelm()
{
    // A source's items may still save their totals through this bundle.
    while (!m_colecoesFontes.empty()) {
        // Taken off the list before it is unplugged, so the loop moves on and the source bundle,
        // which may live longer, has no entry left to erase.
        TColecoesFonteZelm *fonte = m_colecoesFontes.back();
        m_colecoesFontes.pop_back();
        fonte->Desliga();
    }
}

TColecoesZelm &TColecoesZelm::De(TZelm &declaracao)
{
    // The declaration knows its collections only by interface. The cast yields null when they are
    // of another kind, and that is reported instead of being used.
    auto *colecoes = dynamic_cast<TColecoesZelm *>(&declaracao.Colecoes());
    if (colecoes == nullptr)
        throw std::logic_error("A declaração não tem as coleções do armazenamento");
    return *colecoes;
}

// The caller owns the result; this bundle only tracks it.
std::unique_ptr<IColecoesFonte> TColecoesZelm::CriaColecoesFonte(TZelmAnexo &fonte)
{
    return std::make_unique<TColecoesFonteZelm>(*this, m_declaracao, fonte);
}

TColecaoBeneficiario &TColecoesZelm::Beneficiarios()
{
    if (!m_beneficiarios)
        m_beneficiarios = std::make_unique<TColecaoBeneficiario>(m_transacaoColecoes,
                                                                 TColecaoZelm::ArquivoDe(m_declaracao));
    return *m_beneficiarios;
}

TColecaoAnexo &TColecoesZelm::Anexos()
{
    if (!m_anexos)
        m_anexos = std::make_unique<TColecaoAnexo>(m_declaracao, *this, m_declaracao.GetTipoAnexo());
    return *m_anexos;
}

TColecaoComprovante &TColecoesZelm::Comprovantes()
{
    if (!m_comprovantes)
        m_comprovantes = std::make_unique<TColecaoComprovante>(m_declaracao, m_transacaoColecoes);
    return *m_comprovantes;
}

TColecaoResumo &TColecoesZelm::Resumos()
{
    if (!m_resumos)
        m_resumos =
            std::make_unique<TColecaoResumo>(m_transacaoColecoes, TColecaoZelm::ArquivoDe(m_declaracao));
    return *m_resumos;
}

void TColecoesZelm::LiberaAnexos()
{
    m_anexos.reset();
}

// Each collection is built again when next asked for. References obtained earlier from the
// accessors are invalid after this call.
void TColecoesZelm::LiberaColecoes()
{
    m_anexos.reset();
    m_beneficiarios.reset();
    m_resumos.reset();
    m_comprovantes.reset();
}

void InstalaColecoesZelm()
{
    InstalaFabricaColecoes([](TZelm &declaracao) { return std::make_unique<TColecoesZelm>(declaracao); });
}

TColecaoBeneficiario &Beneficiarios(TZelm &declaracao)
{
    return TColecoesZelm::De(declaracao).Beneficiarios();
}

// Items belong to a source, not to the declaration's bundle, so they are reached through the
// source itself.
TColecaoZelmItem &Itens(TZelmAnexo &fonte)
{
    return fonte.GetItens();
}

TColecaoResumo &Resumos(TZelm &declaracao)
{
    return TColecoesZelm::De(declaracao).Resumos();
}
