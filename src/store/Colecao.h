#pragma once

#include "store/Consulta.h"
#include "store/Procedimento.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

class Conexao;
class Transacao;

// A declaration file that could not be attached or made (damaged, missing
// and not replaced, a folder that refuses it). The user was already told;
// the caller only stops what it was doing.
class EArquivoDeclaracao : public std::exception
{
public:
    explicit EArquivoDeclaracao(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    const QString &Arquivo() const { return m_arquivo; }
    const char *what() const noexcept override { return "arquivo da declaração"; }

private:
    QString m_arquivo;
};

// Base of every persistent collection and data-access object. It holds the
// two process-wide connections (catalogue, and the declaration being worked
// on), gives each collection its transactions on them, runs queries and
// procedures under one failure policy, keeps a cached record count and
// begin/end flags for record-by-record navigation, and checks and upgrades
// the version of each database file it attaches.
//
// A database failure is fatal: the database's message is shown, a flag of
// EstadoProcesso is set and the process ends (EstadoProcesso::EncerraProcesso).
//
// The destructor commits retaining the declaration transaction; C++ runs
// the base operation there, so a descendant that overrides
// SalvaAlteracoesRetendo calls its own from its destructor.
class TColecao
{
public:
    TColecao();
    virtual ~TColecao();
    TColecao(const TColecao &) = delete;
    TColecao &operator=(const TColecao &) = delete;

    // Sets the collection's parameters on the query and opens it.
    virtual void AbreConsulta(Consulta &consulta) = 0;
    virtual void SetModoInterativo(bool ligado) { m_interativo = ligado; }
    virtual void SetModoImportacao(bool ligado) { m_importacao = ligado; }
    // The declaration transaction; nothing happens when it is missing or
    // inactive (IniciaTransacao starts it, or commits retaining when active).
    virtual void SalvaAlteracoes();
    virtual void SalvaAlteracoesRetendo();
    virtual void DesfazAlteracoes();
    virtual void DesfazAlteracoesRetendo();
    virtual void IniciaTransacao();
    // Moves on the current query; Primeiro opens it again.
    virtual void Primeiro();
    virtual void Anterior();
    virtual void Proximo();
    virtual void Ultimo();
    // Attaches the declaration connection to a file of the data folder,
    // copied from the template when `forcar`. A missing file is first looked
    // for in an unfinished swap, then replaced by the template only when the
    // user agrees. Throws EArquivoDeclaracao, after telling the user, when
    // the file is refused, cannot be attached or cannot be made; a file made
    // here is then removed.
    virtual void AbreBancoDeclaracao(const QString &arquivo, bool forcar);

    static Conexao *ObtemBancoCatalogo();
    static Conexao *ObtemBancoDeclaracao();
    // A new connection on the template becomes the declaration connection.
    static void AbreBancoModelo();
    // The engine takes a while to attach a file: the template is attached on
    // another thread while the caller goes on, and AbreBancoModelo(anexacao)
    // waits for it and makes it the declaration connection. The attaching
    // thread touches nothing but its own connection.
    using AnexacaoModelo = std::future<std::unique_ptr<Conexao>>;
    static AnexacaoModelo IniciaAnexacaoModelo();
    static void AbreBancoModelo(AnexacaoModelo &anexacao);
    // A separate connection on the template, owned by the caller.
    static std::unique_ptr<Conexao> CriaConexaoModelo();

    // False, doing nothing, once the catalogue is unavailable.
    static bool ExecutaProcedure(Procedimento &procedimento);
    bool ExecutaConsulta(Consulta &consulta);
    bool AbreDataSet(Consulta &consulta);
    // As AbreDataSet, but a failure is shown, sets Abortado and answers false.
    static bool TentaAbrirDataSet(Consulta &consulta);
    // As TentaAbrirDataSet, then `linha` for each row in turn: a forward-only
    // query is read once, and a failure while reading is shown the same way.
    static bool TentaPercorrer(Consulta &consulta, const std::function<void()> &linha);

    int32_t Quantidade();
    void RecalculaQuantidade();
    // A collection that can tell it holds rows without counting them says
    // so here; the base counts.
    virtual bool Vazia() { return Quantidade() < 1; }
    bool EstaNoInicio() { return m_inicio || Vazia(); }
    bool EstaNoFim() { return m_fim || Vazia(); }
    // Commits retaining, then opens the current query again in a fresh
    // transaction.
    void Atualiza();
    void NaoFazNada() {}

    bool ModoInterativo() const { return m_interativo; }
    bool ModoImportacao() const { return m_importacao; }
    // VERSAO of the last accepted version check (-1 before one), and
    // GERACAO of the last declaration check.
    int32_t VersaoBanco() const { return m_versao; }
    const QString &TextoGeracao() const { return m_geracao; }

    // Test hook: both process-wide connections leave and are dropped.
    static void LiberaConexoes();

protected:
    // Creates the catalogue transaction, connects the catalogue when needed
    // and checks its version.
    void AbreBancoCatalogo();
    // The catalogue collection's failures make the catalogue unavailable
    // instead of aborting the declaration.
    virtual bool ColecaoDoCatalogo() const { return false; }
    // The flag a failure of this collection's queries sets.
    bool &FlagDeFalha() const;
    void DefineFlagsNavegacao(bool inicio, bool fim)
    {
        m_inicio = inicio;
        m_fim = fim;
    }

    int32_t m_quantidade = -1;
    Conexao *m_bancoDeclaracao = nullptr;
    Conexao *m_bancoCatalogo = nullptr;
    // Owned by the descendant or its owner, never by the base.
    Transacao *m_transacaoDeclaracao = nullptr;
    std::unique_ptr<Transacao> m_transacaoCatalogo;
    // Returns one row with the column "Total".
    Consulta m_consultaContagem{Consulta::Direcao::Bidirecional};
    // For DELETE and similar commands run through ExecutaConsulta.
    Consulta m_comando{Consulta::Direcao::Unidirecional};
    Procedimento m_procedimento;
    int32_t m_ultimaChave = -1;
    Consulta m_consulta{Consulta::Direcao::Bidirecional};
    Consulta *m_consultaAtual = &m_consulta;

private:
    void VerificaVersaoCatalogo();
    void VerificaVersaoDeclaracao();
    void AtualizaVersaoCatalogo();
    void AtualizaVersaoDeclaracao();
    static bool CorrigeCodigosRetencao(Transacao &transacao);

    bool m_interativo = false;
    bool m_inicio = false;
    bool m_fim = false;
    bool m_importacao = false;
    int32_t m_versao = -1;
    QString m_geracao;
};

// A collection that loads domain objects of type T from its rows.
template <typename T> class TColecaoDe : public TColecao
{
public:
    // Copy the current row of the query into the object; the full form adds
    // the columns only some screens need.
    virtual void CarregaObjeto(T &objeto, Consulta &consulta) = 0;
    virtual void CarregaObjetoCompleto(T &objeto, Consulta &consulta) = 0;

    virtual void CarregaPrimeiro(T &objeto)
    {
        Primeiro();
        if (PosicaoVazia())
            return;
        CarregaObjeto(objeto, *m_consultaAtual);
        DefineFlagsNavegacao(true, Vazia());
    }
    virtual void CarregaAnterior(T &objeto)
    {
        Anterior();
        if (PosicaoVazia())
            return;
        CarregaObjeto(objeto, *m_consultaAtual);
        DefineFlagsNavegacao(m_consultaAtual->bof(), Vazia());
    }
    virtual void CarregaProximo(T &objeto)
    {
        Proximo();
        if (PosicaoVazia())
            return;
        CarregaObjeto(objeto, *m_consultaAtual);
        const bool fim = m_consultaAtual->eof();
        DefineFlagsNavegacao(Vazia(), fim);
    }
    virtual void CarregaProximoCompleto(T &objeto)
    {
        Proximo();
        if (PosicaoVazia())
            return;
        CarregaObjetoCompleto(objeto, *m_consultaAtual);
        const bool fim = m_consultaAtual->eof();
        DefineFlagsNavegacao(Vazia(), fim);
    }
    virtual void CarregaUltimo(T &objeto)
    {
        Ultimo();
        if (PosicaoVazia())
            return;
        CarregaObjeto(objeto, *m_consultaAtual);
        DefineFlagsNavegacao(Vazia(), true);
    }
    virtual void CarregaAtual(T &objeto)
    {
        if (PosicaoVazia())
            return;
        CarregaObjeto(objeto, *m_consultaAtual);
        const bool vazia = Vazia();
        DefineFlagsNavegacao(vazia, vazia);
    }

private:
    // An empty position is at the beginning and at the end at once.
    bool PosicaoVazia()
    {
        if (!m_consultaAtual->vazia())
            return false;
        DefineFlagsNavegacao(true, true);
        return true;
    }
};
