#pragma once

#include "domain/valores/Dinheiro.h"
#include "store/Campo.h"
#include "store/fb/CampoMensagem.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace Motor {
class MensagemEntrada;
class Status;
} // namespace Motor
namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird
class Transacao;

// A statement prepared once on the connection of a transaction and run as
// often as needed with new values for its "?" parameters. Running it starts
// the transaction when inactive. A SELECT (or a selectable procedure) is
// opened and read row by row; EXECUTE PROCEDURE leaves its outputs as the
// current row. Columns are read by position or by name (any letter case).
// The input message is laid out once, by the statement's own metadata:
// values that need no conversion are written straight into it, and only a
// run with some other value builds a message of its own for the engine to
// convert.
// The statement belongs to the attachment it was prepared on: once its
// connection leaves, it is stale and refuses to run.
class Comando
{
public:
    Comando(Transacao &transacao, const QString &sql);
    ~Comando();
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;

    const QString &sql() const { return m_sql; }
    Transacao &transacao() const { return m_transacao; }
    bool obsoleto() const;
    // True for statements that return rows through a cursor.
    bool retornaLinhas() const;
    // True for statements that change the schema (CREATE, ALTER, DROP...).
    bool alteraEsquema() const;

    int quantidadeParametros() const { return static_cast<int>(m_parametros.size()); }
    // An invalid QVariant is NULL; see Motor::le for the types accepted.
    void defineParametro(int indice, const QVariant &valor);
    // Money travels as reais.
    void defineParametro(int indice, Dinheiro valor);
    // Typed setters for loops: straight into the message when the parameter
    // has that type, as defineParametro otherwise.
    void defineInteiro(int indice, qint64 valor);
    void defineReal(int indice, double valor);
    void defineTexto(int indice, const QString &valor);
    void defineNulo(int indice);
    // Every parameter back to NULL.
    void limpaParametros();

    void executa();
    void abre();
    // Moves to the next row; false (and no current row) past the last one.
    bool proximo();
    void fecha();
    bool aberto() const { return m_cursor != nullptr; }
    bool temLinha() const { return m_temLinha; }

    int quantidadeColunas() const { return static_cast<int>(m_colunas.size()); }
    QString nomeColuna(int indice) const;
    // -1 when there is no such column.
    int indiceColuna(const QString &nome) const;
    QVariant valor(int indice) const;
    QVariant valor(const QString &nome) const;
    Campo campo(int indice) const { return Campo(valor(indice)); }
    // campo(indice).real() without a QVariant for floating columns, the
    // amounts read for every month of every item; the others alike for the
    // columns of their kind, the rows of the delivery file.
    double real(int indice) const;
    // An exact numeric column as it is, in ten-thousandths; a floating one
    // rounded to them.
    Dinheiro dinheiro(int indice) const;
    bool nulo(int indice) const;
    QString texto(int indice) const;
    int64_t inteiro(int indice) const;
    QDate data(int indice) const;
    Campo campo(const QString &nome) const { return Campo(valor(nome)); }

private:
    void exigeColuna(int indice) const;
    void exigeAtual() const;
    // The column of the current row.
    const Motor::CampoMensagem &colunaAtual(int indice) const;
    int indiceExigido(const QString &nome) const;
    const Motor::CampoMensagem &parametro(int indice) const;
    void marcaDireto(int indice, bool direto);
    // The input message of the next run; `propria` holds one built for
    // values the engine converts.
    unsigned char *mensagemEntrada(std::unique_ptr<Motor::MensagemEntrada> &propria,
                                   Firebird::IMessageMetadata *&metadados);

    Transacao &m_transacao;
    QString m_sql;
    std::shared_ptr<const uint64_t> m_geracaoConexao;
    uint64_t m_geracao = 0;
    Firebird::IStatement *m_comando = nullptr;
    Firebird::IMessageMetadata *m_entrada = nullptr;
    Firebird::IMessageMetadata *m_saida = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    unsigned m_tipo = 0;
    // Values the message cannot hold as they are; the others are in it.
    std::vector<QVariant> m_parametros;
    std::vector<Motor::CampoMensagem> m_camposEntrada;
    std::vector<unsigned char> m_mensagem;
    std::vector<bool> m_pendente;
    int m_pendentes = 0;
    std::vector<Motor::CampoMensagem> m_colunas;
    QHash<QString, int> m_indicePorNome;
    std::vector<unsigned char> m_linha;
    // One status for every fetch: a new one for each row cost more than
    // reading the row's fields.
    std::unique_ptr<Motor::Status> m_estadoLeitura;
    bool m_temLinha = false;
};
