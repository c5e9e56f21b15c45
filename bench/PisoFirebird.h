#pragma once

// The engine's own floor for the store benchmarks: Firebird's C++ interface
// alone, each statement prepared once with its message buffer laid out once
// by the statement's own metadata. Nothing of src/store is used here, so the
// figures are the engine's and not another path of ours. Each clock and
// the work's peak memory (Relato::zeraPico) start after the attach.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace PisoFirebird {
// Writes the parameters of one row straight into the message, by position,
// in the types the statement declares.
class Linha
{
public:
    virtual ~Linha() = default;
    virtual void inteiro(unsigned indice, int valor) = 0;
    virtual void real(unsigned indice, double valor) = 0;
    virtual void texto(unsigned indice, const QByteArray &bytes) = 0;
    virtual void nulo(unsigned indice) = 0;
};

struct Login
{
    QByteArray usuario;
    QByteArray senha;
};

// Seconds to run `sql` once per row, committing retaining every
// `porConfirmacao` rows and at the end.
double executa(const QString &arquivo, const Login &login, const QByteArray &sql, int linhas,
               int porConfirmacao, const std::function<void(int, Linha &)> &preenche);

// Seconds to run every statement of `insercoes` in turn once per row, in
// one read-committed transaction, committing retaining every
// `porConfirmacao` rows and at the end.
struct Insercao
{
    QByteArray sql;
    std::function<void(int, Linha &)> preenche;
};
double executaEmTurnos(const QString &arquivo, const Login &login, const std::vector<Insercao> &insercoes,
                       int linhas, int porConfirmacao);

// Rows fetched and seconds to read every row of `sql` (no parameters);
// `porLinha`, when given, takes each row's message as fetched, inside the
// clock.
struct Leitura
{
    int linhas = 0;
    double segundos = 0;
};
using PorLinha = std::function<void(const unsigned char *mensagem, unsigned tamanho)>;
Leitura le(const QString &arquivo, const Login &login, const QByteArray &sql, const PorLinha &porLinha = {});

// One attachment and one transaction held for several reads, as the program
// holds its declaration open: the engine opens the file once, at the
// attach, and each read finds its metadata and pages as the one before left
// them. Make it before the clock and reset the peak (Relato::zeraPico)
// after it; each le times its own read.
class Anexo
{
public:
    Anexo(const QString &arquivo, const Login &login);
    ~Anexo();
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;

    // Rows fetched and seconds to prepare `sql` (no parameters), lay its
    // message out once and read every row; `porLinha` as in PisoFirebird::le.
    Leitura le(const QByteArray &sql, const PorLinha &porLinha = {});

private:
    struct Dados;
    std::unique_ptr<Dados> m_dados;
};
// Rows fetched and seconds to attach each of `arquivos` in turn and read
// every row of `sql` there in a read-only transaction. The clock starts
// before the first attach; the peak is the caller's to reset.
Leitura leCada(const QStringList &arquivos, const Login &login, const QByteArray &sql);
} // namespace PisoFirebird
