#pragma once

#include "editing/DeclaracaoTeste.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>

// Declarations for the monthly totals and the summary, written straight
// into the declaration's database, and their reports printed to PDF.
class MensalResumoFixture : public TesteDeclaracao
{
public:
    using Valores = QList<std::pair<const char *, QVariant>>;

protected:
    MensalResumoFixture();
    ~MensalResumoFixture() override;

    static void beneficiario(const char *tipo, const char *ni, const char *nome);
    // An item of the source (a select of its key) with its amounts.
    static void item(const QString &fonte, const char *codigo, const char *tipo, const char *ni,
                     const char *nome, const Valores &valores = {});
    // The suspended or exempt row of the last item.
    static void doUltimo(const char *tabela, const Valores &valores);
    // A fund (kind 0) or a process (kind 1, of the court kind) with its
    // lawyer; answers the select of its key.
    static QString fonte(int tipo, const char *ni, const char *nome, int justica = 0,
                         const QVariantList &advogado = {});
    static void rra(const char *tipo, const char *cpf, const char *nome, const Valores &valores);
    // A beneficiary abroad (kind "1" person, "2" company); answers its key.
    static int remessa(const char *tipo, const char *nome);
    // A value of a beneficiary abroad, of the income kind `tipo` and the
    // taxation form `forma`.
    static void valorRemessa(int remessa, const char *codigo, const QVariant &data, double pago, double irrf,
                             int tipo = 100, int forma = 10);
    static void planoSaude(double titular, double dependente);

    // The company's declaration of the fixture: items of the declarant
    // under six codes, a fund, processes of the three court kinds with each
    // kind of lawyer, accumulated income of both kinds, payments abroad and
    // a health plan.
    void empresaCompleta();
    // A person's small declaration without the World Cup flag.
    void pessoaSimples();
    // A company whose few beneficiaries fill every field to its limit: each
    // monthly amount the largest the program takes, every name of 150
    // characters, the "Outros" description of 100. Each code has one such
    // beneficiary, so a month's sum is still an amount a field holds. The
    // longest text of each lookup table a report shows is there too: a
    // revenue code's description, a payment abroad's code, income kind and
    // taxation form, a country, a relation to the source, a 30-character NIF.
    void valoresExtremos();
    // A text of `tamanho` characters: words starting with `inicio`.
    static QString TextoLongo(const QString &inicio, int tamanho = 150);

    // Prints through `imprime` to the PDF folder and answers the pages.
    QStringList imprimePaginas(const std::function<void()> &imprime);

    QTemporaryDir m_pdfs;
    QString m_ultimoPdf;
};
