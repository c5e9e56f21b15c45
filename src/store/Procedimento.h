#pragma once

#include "domain/valores/Dinheiro.h"
#include "store/Campo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class Comando;
class Transacao;

// A stored procedure run with EXECUTE PROCEDURE. Its inputs are learnt from
// the database when it is first run (and again when the connection
// changed), so they can be set by name in any order or by their declared
// position; inputs not set go as NULL. The outputs are read by name after
// the run.
class Procedimento
{
public:
    explicit Procedimento(const QString &nome = QString());
    ~Procedimento();
    Procedimento(const Procedimento &) = delete;
    Procedimento &operator=(const Procedimento &) = delete;

    void defineNome(const QString &nome);
    const QString &nome() const { return m_nome; }
    void defineTransacao(Transacao *transacao);
    Transacao *transacao() const { return m_transacao; }

    // The declared inputs in order; reads them from the database if needed.
    const QStringList &entradas();
    void defineParametro(const QString &entrada, const QVariant &valor);
    void defineParametro(const QString &entrada, Dinheiro valor);
    void defineParametro(int indice, const QVariant &valor);
    void limpaParametros();

    // Throws ErroBanco; the collections run it under their failure policy.
    void executa();
    Campo saida(const QString &nome) const;

private:
    Comando &preparado();
    int indiceEntrada(const QString &entrada);

    QString m_nome;
    Transacao *m_transacao = nullptr;
    QStringList m_entradas;
    // Input positions by upper-case name, resolved once per preparation.
    QHash<QString, int> m_indicePorNome;
    // Values by position; they outlive a new preparation of the statement.
    std::vector<QVariant> m_valores;
    std::unique_ptr<Comando> m_comando;
};
