#pragma once

#include "editing/DeclaracaoTeste.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <utility>

// A declaration with the parts the totals and beneficiary-list reports
// show, printed to a PDF folder of the test's own.
class TesteDeclaracaoTotais : public TesteDeclaracao
{
protected:
    TesteDeclaracaoTotais();
    ~TesteDeclaracaoTotais() override;

    using Valores = QList<std::pair<const char *, double>>;

    static void beneficiario(const char *tipo, const char *ni, const char *nome);
    // An item of the source (a key or a subquery) with amounts in reais.
    static void item(const QString &fonte, const char *codigo, const char *tipo, const char *ni,
                     const char *nome, const Valores &valores = {});
    // The suspended or exempt row of the last item.
    static void doUltimo(const char *tabela, const QList<std::pair<const char *, QVariant>> &valores);
    // A fund (tipo 0) or a process (tipo 1, court 1 to 3) with its lawyer;
    // answers a subquery of its key.
    static QString fonte(int tipo, const char *ni, const char *nome, int tribunal = 0,
                         const QVariantList &advogado = {});
    static void rra(const char *tipo, const char *processo, const char *advogado, const char *cpf,
                    const char *nome, const Valores &valores);
    static void remessa(const char *nif, const char *nome, const char *tipo, const char *ni);
    static void valorRemessa(const char *data, const char *codigo, double rendimento, double irrf);

    // The company fixture: declarant items of several codes, a fund, a
    // process of each court, accumulated income of both kinds and
    // payments abroad of two codes.
    void criaEmpresaCompleta();

    // Runs `imprime` with the PDF printer and answers the pages' text.
    QStringList imprime(const std::function<void()> &imprime);

    QTemporaryDir m_pdfs;
    QStringList m_paginas;
    int m_paginasPdf = 0;
};
