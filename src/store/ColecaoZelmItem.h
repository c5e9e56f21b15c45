#pragma once

#include "store/Colecao.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TComprovante;
class TResumo;
class TZelm;
class TZelmAnexo;
class TZelmItem;

// The beneficiary items of one source of a declaration (the declarant's own
// part, a fund or club, a judicial process): rows of ZELM_ITENS with their
// JUDICIAIS and ISENTOS companions.
//
// Two configurations: screen navigation (windows of rows around the last
// key, for the editor) and the sequential listing (one forward pass in
// natural, key or beneficiary order, for walks and bulk work). Two modes:
// interactive (every save looks the item up, may refuse a key clash with
// 48, and commits retaining at once) and bulk (no lookup; a commit
// retaining after the save that brings the count above LimiteLote).
class TColecaoZelmItem : public TColecaoDe<TZelmItem>
{
public:
    // Saves, or rows read, between two commits retaining in bulk work.
    static constexpr int32_t LimiteLote = 50000;
    // Columns of the item row every item procedure and V_ZELM_ITEM_LINHA
    // return.
    static constexpr int ColunasLinha = 118;

    enum Ordem : uint8_t { OrdemNatural = 0, OrdemChave = 1, OrdemBeneficiario = 2, OrdemVerificacao = 3 };
    // Outcomes of SalvaItem beyond RESULTADO: nothing could be written.
    static constexpr uint8_t NadaGravado = 0;

    // Writes a summary through the totals collection.
    using GravaResumo = std::function<void(TResumo &resumo)>;

    // Works in `transacao` (the declaration's TransacaoColecoes) on the
    // declaration's file. A read-only collection prepares no procedure.
    TColecaoZelmItem(TZelm &declaracao, TZelmAnexo &fonte, Transacao &transacao, GravaResumo gravaResumo,
                     bool somenteLeitura = false);
    ~TColecaoZelmItem() override;

    // Configuration.
    void SetOrdem(uint8_t ordem) { m_ordem = ordem; }
    void SetModoSequencial(bool ligado);
    bool ModoSequencial() const { return m_sequencial; }
    void AbreConsulta(Consulta &consulta) override;
    void SetModoInterativo(bool ligado) override;
    void SetModoImportacao(bool ligado) override;

    // Navigation.
    void Primeiro() override;
    void Anterior() override;
    void Proximo() override;
    void Ultimo() override;
    void CarregaPrimeiro(TZelmItem &item) override;
    void CarregaAnterior(TZelmItem &item) override;
    void CarregaProximo(TZelmItem &item) override;
    void CarregaUltimo(TZelmItem &item) override;
    void CarregaAtual(TZelmItem &item) override;
    // A row in the current query answers without the count.
    bool Vazia() override;

    // Loaders: the row of an item procedure into an item. CarregaObjeto is
    // the navigation loader (it remembers what it loaded); the stored-state
    // loader serves the save and the statements; the list loader the process
    // verification.
    void CarregaObjeto(TZelmItem &item, Consulta &linha) override;
    void CarregaObjetoCompleto(TZelmItem &item, Consulta &linha) override { CarregaObjeto(item, linha); }
    void CarregaItemGravado(TZelmItem &item, Consulta &linha);
    // The stored state from an item row followed by the columns of its
    // JUDICIAIS and its ISENTOS row (NULL without one), so that no companion
    // is looked up; the statements' set read uses it.
    void CarregaItemComCompanheiros(TZelmItem &item, const Consulta &linha);
    void CarregaItemLista(TZelmItem &item, Consulta &linha);
    void CarregaJudicial(TZelmItem &item);
    void LimpaJudicial(TZelmItem &item);
    void CarregaIsento(TZelmItem &item);
    void LimpaIsento(TZelmItem &item);

    // Lookup of an item by its identity (key, code, beneficiary, process).
    bool LocalizaItem(TZelmItem &item);
    bool CarregaItem(TZelmItem &item);

    // Counts.
    int32_t TotalItensDeclaracao();
    int32_t TotalBeneficiariosFonte(int32_t chaveFonte);
    // 1-based position of an item among its source's items in key order.
    int32_t PosicaoItem(int32_t chaveFonte, int32_t chaveItem);

    // Feeds an income statement with every item of its beneficiary, of
    // every source, as stored.
    void MontaComprovante(TComprovante &comprovante);

    // Saving and deleting. SalvaItem answers NadaGravado, or RESULTADO of
    // INCLUI_ATU_ZELM_ITEM (1 added, 2 replaced, 3 summed); raises
    // EColecaoError 48 when a changed item would take another's identity.
    uint8_t SalvaItem(TZelmItem &item);
    void SalvaJudicial(TZelmItem &item, bool excluir);
    void SalvaIsento(TZelmItem &item, bool excluir);
    bool ExisteOutroItem(TZelmItem &item);
    void ExcluiItem(TZelmItem &item);

    int32_t UltimaChave() const { return m_ultimaChave; }

private:
    struct Janelas;

    QString ChaveFonte() const;
    QVariant ChaveFonteInteira() const;
    bool Empresa(const TZelmItem &item) const;
    void BuscaCodigo(TZelmItem &item);
    // Lookup query of the configuration that the mode uses.
    Consulta &ConsultaLocalizacao();
    // With `comChave` false the key and the process data are left out.
    void DefineLocalizacao(Consulta &consulta, const TZelmItem &item, bool comChave);
    // A stored date as the item holds it: "dd/MM/yyyy", "30/12/1899" for none.
    static QString TextoData(const QDate &data);
    int32_t ContaTotal(const QString &sql, const QVariantList &parametros);
    void CarregaComuns(TZelmItem &item, const Consulta &linha);
    // CarregaItemGravado without the companion rows.
    void CarregaLinhaGravada(TZelmItem &item, const Consulta &linha);
    void CarregaLinhaItem(TZelmItem &item, Consulta &linha, const QString &anexo);
    void FechaJanelasExtremas();
    bool UltimaJanelaAtual() const;
    void ReposicionaAtual();
    bool ConsultaAtualVazia() const;
    bool SemItens(const Consulta &lida);
    void AbreJanela(Consulta &janela);
    void EspelhaGravacao(bool novo, TZelmItem &item, int32_t chave);
    void MarcaCompanheiro(const char *coluna, bool existe);
    void GravaResumoFonte();
    void FimLote();

    TZelm &m_declaracao;
    TZelmAnexo &m_fonte;
    GravaResumo m_gravaResumo;
    int32_t m_contadorLinhas = 0;
    bool m_sequencial = false;
    bool m_somenteLeitura;
    // "1" when the source is a fund, club or process, "0" otherwise.
    QString m_marcadorFonte;
    uint8_t m_ordem = OrdemNatural;
    uint8_t m_controleDuplicatas = 0;
    std::unique_ptr<TZelmItem> m_copiaCarregada;
    std::unique_ptr<TZelmItem> m_itemConflito;
    std::unique_ptr<TZelmItem> m_estadoGravado;
    Consulta m_consultaJudicial{Consulta::Direcao::Unidirecional};
    Consulta m_consultaIsento{Consulta::Direcao::Unidirecional};
    Consulta m_consultaItensBeneficiario{Consulta::Direcao::Unidirecional};
    // The listing of the sequential configuration, forward only.
    Consulta m_listagem{Consulta::Direcao::Unidirecional};
    // Lookup of the sequential listing.
    Consulta m_localizacaoSequencial{Consulta::Direcao::Unidirecional};
    // Windows of the navigation: first, previous, next, last.
    std::unique_ptr<Janelas> m_janelas;
    Procedimento m_procedimentoJudicial;
    Procedimento m_procedimentoIsento;
};
