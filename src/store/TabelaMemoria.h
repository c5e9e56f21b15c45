#pragma once

#include "store/Campo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class Comando;
class TabelaMemoria;

// One row of a table as a filter sees it.
class RegistroTabela
{
public:
    RegistroTabela(const TabelaMemoria &tabela, int indice) : m_tabela(tabela), m_indice(indice) {}
    QVariant valor(int coluna) const;
    QVariant valor(const QString &coluna) const;
    Campo campo(const QString &coluna) const { return Campo(valor(coluna)); }

private:
    const TabelaMemoria &m_tabela;
    int m_indice;
};

// The rows behind grids, lists, search results and report working tables:
// named columns, rows of values, a cursor, locate, filter and sort. Rows are
// numbered as they are seen, after the filter and in the sort order; rows
// added or changed while a filter or an order is set stay where they are
// until the filter or order is applied again.
//
// The cursor follows the usual dataset rules: after primeiro() the table is
// at its beginning (bof), after ultimo() at its end (eof); proximo() on the
// last row and anterior() on the first set eof or bof without moving; an
// empty table is at its beginning and at its end at once.
class TabelaMemoria
{
public:
    using Linha = std::vector<QVariant>;
    using Filtro = std::function<bool(const RegistroTabela &registro)>;
    struct Ordem
    {
        QString coluna;
        bool decrescente = false;
    };
    enum OpcaoLocalizacao : unsigned { SemDiferencaMaiusculas = 1, ChaveParcial = 2 };

    TabelaMemoria() = default;
    explicit TabelaMemoria(const QStringList &colunas);

    // New columns empty the table.
    void defineColunas(const QStringList &colunas);
    const QStringList &colunas() const { return m_colunas; }
    int quantidadeColunas() const { return static_cast<int>(m_colunas.size()); }
    // Any letter case; -1 when there is no such column.
    int indiceColuna(const QString &nome) const;

    int quantidadeLinhas() const { return static_cast<int>(m_visiveis.size()); }
    bool vazia() const { return m_visiveis.empty(); }
    QVariant valor(int linha, int coluna) const;
    QVariant valor(int linha, const QString &coluna) const;
    void defineValor(int linha, int coluna, const QVariant &valor);

    // Cursor.
    int posicao() const { return m_posicao; }
    void posiciona(int linha);
    void primeiro();
    void ultimo();
    void proximo();
    void anterior();
    bool bof() const { return m_bof || vazia(); }
    bool eof() const { return m_eof || vazia(); }
    // Values of the current row; NULL when there is none.
    Campo campo(int coluna) const;
    Campo campo(const QString &coluna) const;
    void defineCampo(int coluna, const QVariant &valor);
    void defineCampo(const QString &coluna, const QVariant &valor);

    // A new row (all NULL, or the values given) at the end; the cursor goes
    // to it.
    void acrescenta(Linha valores = {});
    // Deletes the current row; the cursor goes to the row that followed it,
    // or to the new last row.
    void exclui();
    // Every row goes; the columns stay.
    void limpa();

    // Moves the cursor to the first row whose columns hold the values; false
    // (cursor unmoved) when none does.
    bool localiza(const QStringList &colunas, const QVariantList &valores, unsigned opcoes = 0);

    // Only rows the filter accepts are seen; the order is kept.
    void defineFiltro(Filtro filtro);
    void removeFiltro();
    // Stable sort, NULL first, text in Portuguese alphabetical order
    // regardless of case. The cursor stays on its row.
    void ordena(const QList<Ordem> &ordem);
    void ordena(const QStringList &colunas);
    void removeOrdem();

    // Takes the columns of a statement's result (when the table has none)
    // and appends every row the statement still has to read.
    void carrega(Comando &comando);

private:
    friend class RegistroTabela;
    size_t armazenada(int linha) const;
    int colunaExigida(const QString &nome) const;
    void aplicaVisao();

    QStringList m_colunas;
    QHash<QString, int> m_indicePorNome;
    std::vector<Linha> m_linhas;
    std::vector<size_t> m_visiveis;
    Filtro m_filtro;
    QList<Ordem> m_ordem;
    int m_posicao = -1;
    bool m_bof = true;
    bool m_eof = true;
};
