/*
 * Supplies the verification walks with two forward readers, one over the items of a single source
 * and one over all processes joined with their items. Nothing is read when a reader is created;
 * the first request opens the data, and each later one advances a row until the reader answers
 * false. The process reader uses two transactions, one for its own rows and one for the item
 * collection that completes them.
 */
#include "store/ColecaoAnexo.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

namespace {

// The items of one source in key order, read once through a read-only
// item collection in the declaration's TransacaoColecoes.
class TItensFonteColecao : public IItensFonte
{
public:
    TItensFonteColecao(TZelm &declaracao, TAnexoFC &fonte, Transacao &transacao)
        : m_itens(declaracao, fonte, transacao, {}, true)
    {
        m_itens.SetOrdem(TColecaoZelmItem::OrdemChave);
        m_itens.SetModoSequencial(true);
    }

    // The first call loads the first item and judges the end by whether the list is empty; later
    // calls advance and ask EstaNoFim. On false the item must not be used.
    bool CarregaProximo(TZelmItem &item) override
    {
        // A finished listing is not read again.
        if (m_fim)
            return false;
        if (m_iniciada) {
            m_itens.CarregaProximo(item);
            m_fim = m_itens.EstaNoFim();
        } else {
            m_iniciada = true;
            m_itens.CarregaPrimeiro(item);
            m_fim = m_itens.Vazia();
        }
        return !m_fim;
    }

private:
    TColecaoZelmItem m_itens;
    bool m_iniciada = false;
    bool m_fim = false;
};

// The processes with their items (ZELM_ITENS_PROC_VP), read forward in
// TransacaoFontes; each item's companion rows come through a read-only item
// collection of the walk's source.
class TProcessosValoresColecao : public IProcessosValores
{
public:
    TProcessosValoresColecao(TColecaoAnexo &colecao, TZelm &declaracao, Transacao &transacaoFontes,
                             Transacao &transacaoItens)
        : m_colecao(colecao), m_declaracao(declaracao), m_transacaoItens(transacaoItens)
    {
        m_linhas.defineTransacao(&transacaoFontes);
        m_linhas.defineSql(QStringLiteral("SELECT * FROM ZELM_ITENS_PROC_VP"));
    }

    bool Proxima(TLinhaProcessoValor &linha) override
    {
        // Tested before moving, so asking again after the last row does not advance the query
        // further.
        if (m_aberta && m_linhas.eof())
            return false;
        if (m_aberta) {
            m_linhas.proximo();
        } else {
            // Marked before the attempt, so the rows are opened at most once, even if opening
            // fails.
            m_aberta = true;
            if (!m_colecao.AbreDataSet(m_linhas))
                return false;
        }
        // Covers both an empty view and the step past the last row.
        if (m_linhas.eof())
            return false;
        linha.chaveFonte = QString::number(m_linhas.campo(QStringLiteral("E_FONTE_DK")).inteiro());
        linha.tipoProcesso = QString::number(m_linhas.campo(QStringLiteral("TIPO_PROCESSO")).inteiro());
        linha.advogadoEhFundo = m_linhas.campo(QStringLiteral("ADVOGADO_EH_FUNDO")).inteiro() == 1;
        // A null item key marks a process row without an item; the caller can check this before
        // asking for CarregaItem.
        linha.temItem = !m_linhas.campo(QStringLiteral("ZELM_ITEM_DK")).nulo();
        return true;
    }

    void CarregaProcesso(TAnexoFC &fonte) override { TColecaoAnexo::CarregaProcessoValor(fonte, m_linhas); }

    void CarregaItem(TZelmItem &item) override
    {
        // The collection is tied to a source object, compared by address. A walk that reuses one
        // object for all its processes therefore keeps a single collection.
        if (!m_itens || m_fonteItens != &item.Fonte()) {
            // Released first, so the old collection is gone before the new one is built.
            m_itens.reset();
            m_fonteItens = &item.Fonte();
            m_itens = std::make_unique<TColecaoZelmItem>(m_declaracao, item.Fonte(), m_transacaoItens,
                                                         TColecaoZelmItem::GravaResumo{}, true);
        }
        // Takes the row on which Proxima stopped, so it must be called before the next advance.
        m_itens->CarregaItemLista(item, m_linhas);
    }

private:
    TColecaoAnexo &m_colecao;
    TZelm &m_declaracao;
    Transacao &m_transacaoItens;
    Consulta m_linhas{Consulta::Direcao::Unidirecional};
    bool m_aberta = false;
    // Serves only for the address comparison and is never dereferenced.
    const TZelmAnexo *m_fonteItens = nullptr;
    std::unique_ptr<TColecaoZelmItem> m_itens;
};

} // namespace

std::unique_ptr<IItensFonte> TColecaoAnexo::ItensSomenteLeitura(TAnexoFC &fonte)
{
    return std::make_unique<TItensFonteColecao>(m_declaracao, fonte, m_colecoes.TransacaoColecoes());
}

std::unique_ptr<IProcessosValores> TColecaoAnexo::ProcessosValores()
{
    return std::make_unique<TProcessosValoresColecao>(*this, m_declaracao, m_colecoes.TransacaoFontes(),
                                                      m_colecoes.TransacaoColecoes());
}
