#pragma once

#include "domain/valores/Dinheiro.h"
#include "store/Campo.h"
#include "store/TabelaMemoria.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>

class Comando;
class Transacao;

// A query as the collections and windows use it: SQL text with "?"
// parameters, bound to a transaction, prepared when first opened (and again
// when its connection or text changed). A bidirectional query reads every
// row into its in-memory table on opening and moves freely over them; a
// unidirectional one reads row by row, forward only, for long walks and for
// statements that return no rows.
class Consulta
{
public:
    enum class Direcao { Bidirecional, Unidirecional };

    explicit Consulta(Direcao direcao = Direcao::Bidirecional);
    ~Consulta();
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    void defineTransacao(Transacao *transacao);
    Transacao *transacao() const { return m_transacao; }
    // A new text drops the values of the old one's parameters.
    void defineSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    // Values stay for every later opening until changed or cleared.
    void defineParametro(int indice, const QVariant &valor);
    void defineParametro(int indice, Dinheiro valor);
    void limpaParametros();

    // Throw ErroBanco; the collections run them under their failure policy.
    void abre();
    // Runs a statement that returns no rows; a procedure's outputs become
    // the current row.
    void executa();
    void fecha();
    bool ativa() const { return m_fonte != Fonte::Nenhuma; }

    // The dataset cursor rules of TabelaMemoria; a unidirectional query
    // refuses anterior() and ultimo(), and primeiro() opens it again.
    bool vazia() const;
    bool bof() const;
    bool eof() const;
    void primeiro();
    void proximo();
    void anterior();
    void ultimo();

    // Values of the current row; NULL when there is none.
    Campo campo(int coluna) const;
    Campo campo(const QString &coluna) const;
    // campo(coluna).dinheiro(), straight from the row being read.
    Dinheiro dinheiro(int coluna) const;
    // The same for campo(coluna).nulo(), texto(), inteiro() and data(): a
    // sheet read whole turns every field of every row through here.
    bool nulo(int coluna) const;
    QString texto(int coluna) const;
    int32_t inteiro(int coluna) const;
    QDate data(int coluna) const;
    // The rows read by a bidirectional query.
    TabelaMemoria &tabela() { return m_tabela; }
    const TabelaMemoria &tabela() const { return m_tabela; }

private:
    enum class Fonte { Nenhuma, Tabela, Comando };
    Comando &preparado();
    void exigeBidirecional(const char *operacao) const;

    Direcao m_direcao;
    Transacao *m_transacao = nullptr;
    QString m_sql;
    std::map<int, QVariant> m_parametros;
    std::unique_ptr<Comando> m_comando;
    TabelaMemoria m_tabela;
    Fonte m_fonte = Fonte::Nenhuma;
    bool m_bof = true;
};
