#pragma once

#include "store/fb/Transacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>

class Consulta;
class TabelaMemoria;
class TZelm;

// What the beneficiary search asks for. The typed texts travel as values
// only: the search never writes them into its SQL text.
struct TCriteriosPesquisa
{
    enum CriterioNi : uint8_t { Completo = 0, InicialCpf = 1, InicialCnpj = 2, SomentePF = 3, SomentePJ = 4 };
    enum CriterioNome : uint8_t { NomeExato = 1, NomeInicial = 2, PrimeiraPalavra = 3, TodasPalavras = 4 };
    // What is searched: the items of funds and clubs, of judicial processes,
    // of the declarant's own part, or of every source plus the
    // accumulated-income items. The beneficiary editor's pages and the menu
    // ask for theirs by these names.
    enum TipoPesquisa : int32_t {
        PesquisaFundos = 0,
        PesquisaProcessos = 1,
        PesquisaDeclarante = 2,
        PesquisaTodas = 3
    };

    int32_t tipoPesquisa = PesquisaTodas;
    CriterioNi criterioNi = Completo;
    // Completo: a valid CPF or CNPJ with its check digits (empty: no
    // condition); the initial parts: the typed digits.
    QString ni;
    CriterioNome criterioNome = NomeInicial;
    QString nome;
    // Used when it has all of its 4 characters.
    QString codigo;
};

// One revenue code offered to narrow the search.
struct TCodigoPesquisa
{
    QString codigo;
    QString descricao;
    // "F", "J" or "A".
    QString pfPj;
};

// Finds the beneficiaries of a declaration's items (and, for the search of
// every source, of its accumulated-income items) in the declaration's own
// database. The hits come as rows of the columns of Colunas(): the stored
// keys and the texts the list shows (CPF_CNPJ and NI_FONTE formatted with
// check digits, ORIGEM).
class TPesquisaBeneficiarios
{
public:
    explicit TPesquisaBeneficiarios(TZelm &declaracao);

    static const QStringList &Colunas();
    // The list's own order: by code, source, kind and beneficiary.
    static const QStringList &OrdemDaLista();

    // Replaces the rows of `resultado` (given the columns when it has none)
    // by the hits, in the list's order. False when the database could not
    // be read; its message was shown.
    bool Executa(const TCriteriosPesquisa &criterios, TabelaMemoria &resultado);
    // The same, over the beneficiaries that have an income statement (an item
    // or an accumulated-income item), one row each, by kind and NI; only the
    // CPF/CNPJ and name criteria count. The source columns hold constants.
    bool ExecutaComprovantes(const TCriteriosPesquisa &criterios, TabelaMemoria &resultado);

    // The codes of the catalogue for the search type: of the funds' sheet,
    // of the processes' sheet, or every code of the year (the declarant's
    // part and every source), all for the declarant's nature.
    QList<TCodigoPesquisa> Codigos(int32_t tipoPesquisa) const;

private:
    bool Percorre(Consulta &consulta, const QString &sql, const QVariantList &valores,
                  const std::function<void()> &linha);
    bool Conclui(Consulta &consulta, bool lido, TabelaMemoria &resultado);

    TZelm &m_declaracao;
    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};
};
