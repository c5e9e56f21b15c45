#pragma once

#include "domain/declaracao/AnexoFC.h"
#include "domain/verificacao/BuscaFundoRaiz.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "store/Colecao.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TColecoesZelm;
class TZelm;

// The sources of a declaration other than the declarant's own part: funds
// or clubs (IN_TIPO 0) and judicial processes (IN_TIPO 1), the rows of
// FONTES above key 1, each held as a TAnexoFC with its lawyer and totals.
// Lists them for navigation, locates, inserts, updates and deletes them,
// steps through funds and processes, answers the duplicate and same-root
// questions and runs the two searches. Works in the declaration's
// TransacaoFontes; the totals go through the declaration's totals
// collection.
//
// Inserts and updates commit hard at once (which also ends the pending work
// of the other users of TransacaoFontes); a deletion commits retaining.
class TColecaoAnexo : public TColecaoDe<TAnexoFC>, public IConsultaFontes, public IBuscaFundoRaiz
{
public:
    // Directions of NavegaFundo and NavegaProcesso.
    static inline const QString DirecaoPrimeiro = QStringLiteral("PRI");
    static inline const QString DirecaoUltimo = QStringLiteral("ULT");
    static inline const QString DirecaoProximo = QStringLiteral("NEXT");
    static inline const QString DirecaoAnterior = QStringLiteral("PREV");

    // Answers of AnexoComRaizIgual and of the text form of FundoComRaizIgual.
    static inline const QString SemErro = QStringLiteral("SemErro");
    static inline const QString JaTemProcesso = QStringLiteral("JaTemProcesso");
    static inline const QString JaTemFundo = QStringLiteral("JaTemFundo");

    // Called by PesquisaFundos for each row: key, CNPJ base, name.
    using ResultadoFundo = std::function<void(int32_t chave, const QString &ni, const QString &nome)>;
    // Called by PesquisaProcessos for each row: key, process number, court
    // (1 federal, 2 labour, 3 state), the lawyer's kind digit, number
    // without check digits and name.
    using ResultadoProcesso = std::function<void(int32_t chave, const QString &numero, int32_t tipoProcesso,
                                                 const QString &tipoAdvogado, const QString &niAdvogado,
                                                 const QString &nomeAdvogado)>;

    // On the declaration's file, in the bundle's TransacaoFontes, listing all
    // sources. `tipo` is the sheet the editor serves (0 funds and clubs, 1
    // processes); the collection's own operations do not read it.
    TColecaoAnexo(TZelm &declaracao, TColecoesZelm &colecoes, int16_t tipo = TAnexoFC::TipoFundo);
    ~TColecaoAnexo() override;

    int16_t Tipo() const { return m_tipo; }
    void SetTipo(int16_t tipo) { m_tipo = tipo; }

    // What the main and count queries list: all sources (by kind and
    // number), the sources of one kind (by kind digit and number), or the
    // printing order (the count is left as it was).
    void PreparaListaAnexos();
    void PreparaListaPorTipo(int16_t tipo);
    void PreparaListaImpressao();
    void AbreConsulta(Consulta &consulta) override;
    // A list closed by a save or a change of list is read again and put
    // back on the last source loaded or saved before moving.
    void Anterior() override;
    void Proximo() override;
    void Ultimo() override;

    // The current row into a source, with its stored totals. The full
    // loader (summary recalculation) always sets the lawyer with its kind
    // and the court, and leaves the totals alone.
    void CarregaObjeto(TAnexoFC &fonte, Consulta &linha) override;
    void CarregaObjetoCompleto(TAnexoFC &fonte, Consulta &linha) override;
    // A row of the processes with their items into the walk's source,
    // through the lenient setters.
    static void CarregaProcessoValor(TAnexoFC &fonte, Consulta &linha);

    // By key when the source has one; else a process by number and court,
    // any other source by kind and number (then an unnamed source takes the
    // stored name). The main query stays on the row found.
    bool LocalizaAnexo(TAnexoFC &fonte);
    // Located, then loaded (its item collection is dropped first).
    bool CarregaAnexo(TAnexoFC &fonte);
    // Updates a stored source; inserts a new one with zeroed totals.
    void SalvaAnexo(TAnexoFC &fonte);
    // Writes the row (a new key when the source has none) and commits hard;
    // nothing while the declaration itself has no source key. True when a
    // row was inserted.
    bool SalvaFonte(TAnexoFC &fonte);
    // Deletes the source with its items and totals; the list returns to all
    // sources.
    void ExcluiAnexo(TAnexoFC &fonte);
    // The count grows by one without recounting.
    void IncrementaQuantidade();

    // Judicial processes.
    // The stored process of that number and court: key, lawyer and totals;
    // PosicaoProcesso is then its 1-based place among the processes.
    bool BuscaProcesso(TAnexoFC &fonte);
    int32_t PosicaoProcesso() const { return m_posicaoProcesso; }
    // Updates the stored process of that number and court under the
    // source's own key, or inserts a new one and gives the source its key.
    void SalvaProcesso(TAnexoFC &fonte);
    // The source becomes the first, last, next or previous process; it stays
    // as it was when there is none.
    void NavegaProcesso(TAnexoFC &fonte, const QString &direcao);
    int32_t QuantidadeProcessos();

    // Funds and clubs.
    void NavegaFundo(TAnexoFC &fonte, const QString &direcao);
    // 1-based place of the fund among the funds in key order; 0 when it
    // cannot be read.
    int32_t PosicaoFundo(const TAnexoFC &fonte);

    // Counts and questions.
    // Sources of kind 0 or 1; any other kind counts the beneficiaries abroad.
    int32_t QuantidadeAnexos(int16_t tipo);
    // IN_TIPO of the source of that key; 0 when there is none.
    int32_t TipoDoAnexo(int32_t chave);
    // A source of the other kind whose number begins with this source's root.
    bool ExisteAnexo(TAnexoFC &fonte);
    // The law firm's CNPJ root is a fund's.
    bool AdvogadoEhFundo(TAnexoFC &fonte);
    // SemErro, or the name of a fund whose CNPJ has the NI's root.
    void FundoComRaizIgual(const QString &ni, QString &resposta);
    // SemErro, JaTemProcesso or JaTemFundo for the first source (of the
    // declarant's own part excepted) whose number has the NI's root.
    void AnexoComRaizIgual(const QString &ni, QString &resposta);
    // Names kept for a beneficiary (kind 1 a person, else a company) and for
    // a lawyer; empty when there is none.
    void NomeBeneficiario(int32_t tipo, const QString &ni, QString &nome);
    void NomeAdvogado(int32_t tipo, const QString &ni, QString &nome);

    // Searches of the search dialogs; the options and filters are those of
    // PESQUISAR_FC and PESQUISAR_PROCESSO.
    void PesquisaFundos(int32_t opcaoCnpj, int32_t opcaoNome, const QString &filtroCnpj,
                        const QString &filtroNome, const ResultadoFundo &resultado);
    void PesquisaProcessos(int32_t opcaoNumero, int32_t opcaoNiAdvogado, int32_t opcaoNomeAdvogado,
                           const QString &filtroNumero, const QString &filtroNiAdvogado,
                           const QString &filtroNomeAdvogado, int32_t filtroTipoProcesso,
                           const ResultadoProcesso &resultado);

    // What the verification walks ask. The readers returned work through
    // this collection and are freed before it.
    // The source's items in item-key order (code, then beneficiary), read
    // once.
    std::unique_ptr<IItensFonte> ItensSomenteLeitura(TAnexoFC &fonte) override;
    // A company with this CNPJ base is a health-plan operator.
    bool OperadoraJaExiste(const QString &ni) override;
    // Every process with each of its items, in process order.
    std::unique_ptr<IProcessosValores> ProcessosValores() override;
    // That fund's name, which may be empty; nothing when no fund has the
    // NI's root.
    std::optional<QString> FundoComRaizIgual(const QString &ni) override;

private:
    TZelm &m_declaracao;
    TColecoesZelm &m_colecoes;
    int16_t m_tipo;
    int32_t m_posicaoProcesso = 0;
    Consulta m_consultaBuscaProcesso{Consulta::Direcao::Unidirecional};
    Consulta m_consultaNavegaProcesso{Consulta::Direcao::Unidirecional};
    Consulta m_consultaNavegaFundo{Consulta::Direcao::Unidirecional};
    Consulta m_consultaPosicaoFundo{Consulta::Direcao::Unidirecional};
    Consulta m_consultaPesquisaFundos{Consulta::Direcao::Unidirecional};
    Consulta m_consultaPesquisaProcessos{Consulta::Direcao::Unidirecional};

    // Opens the main query unless it is open; false when it cannot be.
    bool GaranteConsultaAberta();
    void ReabreNaUltimaChave();
    // IN_PF_PJ of a source: "2" for a CNPJ or a process number, "1" for a
    // person's number.
    static QString DigitoIdentificacao(const TDeclaranteAnexo &identificacao);
    // Key, number, name and kind of the current row; false (the source
    // cleared) when the list is empty.
    bool CarregaIdentificacao(TAnexoFC &fonte, Consulta &linha);
    // The source's totals from the totals collection.
    void CarregaResumo(TAnexoFC &fonte);
    // A new source's totals: zeroed, current, written.
    void GravaResumoNovo(TAnexoFC &fonte);
    // A count or a single value through a query of its own.
    int32_t ContaUm(const QString &sql, const QVariantList &parametros, const QString &coluna);
    void PreparaListas(const QString &selecao, const QString &contagem);
};
