/*
 * Rows stay in m_linhas in the order they arrived, while m_visiveis lists the indices of those
 * that are seen, in the order they are seen. Row numbers from callers and the cursor are places in
 * m_visiveis, and armazenada turns them into places in m_linhas. Setting a filter or an order goes
 * through aplicaVisao, which rebuilds the list and puts the cursor back on its row. Code that
 * changes m_linhas must therefore keep m_visiveis and the cursor in step with it. Unknown columns,
 * rows out of range and writes without a current row throw ErroBanco.
 */
#include "store/TabelaMemoria.h"

#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace {
bool ehNumero(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

const QCollator &colador()
{
    // Built on the first call and shared by later comparisons, so a sort doesn't set up the locale
    // for each pair.
    static const QCollator instancia = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instancia;
}

int compara(const QVariant &a, const QVariant &b)
{
    // The difference of the two flags puts NULL first: NULL against a value gives 0 - 1 = -1, and
    // two NULLs give 0.
    if (a.isNull() || b.isNull())
        return static_cast<int>(!a.isNull()) - static_cast<int>(!b.isNull());
    // Numbers of different types meet as doubles, so an int 2 and a double 2.0 are equal.
    if (ehNumero(a) && ehNumero(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime() ? -1 : (b.toDateTime() < a.toDateTime() ? 1 : 0);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // Read in place: a sort compares each text many times. Equal texts
        // (a column the whole list shares) need no collation.
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        return x == y ? 0 : colador().compare(x, y);
    }
    // Other pairs of types are compared by their text, so the number 10 comes before the text "9".
    return colador().compare(a.toString(), b.toString());
}

// One criterion of a sort, its values read once from every row seen: a sort
// compares each row many times, and reading the values in place from rows
// spread over memory, through QVariant, cost more than the comparisons. A
// column of numbers or of texts (NULL aside) keeps them typed, side by side;
// any other mix keeps its values and compares them as compara does. The
// rows are walked twice for every criterion at once: observa, then guarda.
class CriterioOrdem
{
public:
    CriterioOrdem(int coluna, bool decrescente)
        : m_coluna(static_cast<size_t>(coluna)), m_decrescente(decrescente)
    {
    }

    size_t coluna() const { return m_coluna; }

    void observa(const QVariant &valor)
    {
        // The other values are compared with the first one only, which is enough to tell that a
        // column of numbers or of texts never varies.
        if (m_primeiro == nullptr)
            m_primeiro = &valor;
        else if (m_iguais)
            m_iguais = ::compara(*m_primeiro, valor) == 0;
        // A NULL says nothing about the column's type, so the values 1, NULL, 3 still count as
        // numbers. It has already taken part in the equality test above.
        if (valor.isNull())
            return;
        m_soNumeros = m_soNumeros && ehNumero(valor);
        m_soTextos = m_soTextos && valor.typeId() == QMetaType::QString;
    }

    // After every row was observed: room for `linhas` rows when the
    // criterion decides anything.
    void prepara(size_t linhas)
    {
        // A column of NULLs alone leaves both flags true and is taken as numbers; its values are
        // all equal, so the criterion is dropped.
        m_tipo = m_soNumeros ? Tipo::Numeros : m_soTextos ? Tipo::Textos : Tipo::Valores;
        // Equal numbers or texts in every row decide nothing: nothing is
        // kept. Mixed values may be equal two by two and not all alike.
        m_decide = !m_iguais || m_tipo == Tipo::Valores;
        if (!m_decide)
            return;
        // Room is made for the whole table and not just the rows seen, because guarda and compara
        // use a row's place in m_linhas as the index.
        m_nulos.resize(linhas);
        if (m_tipo == Tipo::Numeros)
            m_numeros.resize(linhas);
        else if (m_tipo == Tipo::Textos)
            m_textos.resize(linhas);
        else
            m_valores.resize(linhas);
    }

    void guarda(size_t linha, const QVariant &valor)
    {
        // Set before the branches below, which read it to skip a NULL; the slot of a NULL number
        // or text is never read by compara.
        m_nulos[linha] = valor.isNull();
        if (m_tipo == Tipo::Valores)
            m_valores[linha] = &valor;
        else if (m_nulos[linha])
            return;
        else if (m_tipo == Tipo::Numeros)
            m_numeros[linha] = valor.toDouble();
        else
            m_textos[linha] = *static_cast<const QString *>(valor.constData());
    }

    // False when every row holds the same number or text.
    bool decide() const { return m_decide; }
    bool decrescente() const { return m_decrescente; }

    // Takes places in m_linhas, both already given to guarda. It is for criteria that decide: the
    // others have no storage to read.
    int compara(size_t a, size_t b) const
    {
        // Mixed values need no look at m_nulos, since the general comparison orders NULL itself.
        if (m_tipo == Tipo::Valores)
            return ::compara(*m_valores[a], *m_valores[b]);
        if (m_nulos[a] || m_nulos[b])
            return static_cast<int>(!m_nulos[a]) - static_cast<int>(!m_nulos[b]);
        if (m_tipo == Tipo::Numeros) {
            const double x = m_numeros[a];
            const double y = m_numeros[b];
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const QStringView x = m_textos[a];
        const QStringView y = m_textos[b];
        // A text shared by many rows is equal without reading it.
        if (x.data() == y.data() && x.size() == y.size())
            return 0;
        return x == y ? 0 : colador().compare(x, y);
    }

private:
    enum class Tipo { Numeros, Textos, Valores };
    size_t m_coluna;
    bool m_decrescente;
    // Points into the table's own row, as do m_textos and m_valores: rows must not be added,
    // changed or removed while a criterion is in use.
    const QVariant *m_primeiro = nullptr;
    bool m_iguais = true;
    bool m_soNumeros = true;
    bool m_soTextos = true;
    Tipo m_tipo = Tipo::Valores;
    bool m_decide = true;
    // By the row's place in the table; the texts are read where the rows
    // keep them.
    std::vector<char> m_nulos;
    std::vector<double> m_numeros;
    std::vector<QStringView> m_textos;
    std::vector<const QVariant *> m_valores;
};

bool confere(const QVariant &valor, const QVariant &procurado, unsigned opcoes)
{
    // NULL is found only by searching for NULL; it doesn't match an empty text or a zero.
    if (valor.isNull() || procurado.isNull())
        return valor.isNull() && procurado.isNull();
    // The options act only when both sides are text. With both set, "maria" finds "Maria Silva";
    // with none, the whole text must agree, letter case included. No collation is used here,
    // unlike in a sort.
    if (valor.typeId() == QMetaType::QString && procurado.typeId() == QMetaType::QString) {
        const Qt::CaseSensitivity caixa =
            (opcoes & TabelaMemoria::SemDiferencaMaiusculas) != 0 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if ((opcoes & TabelaMemoria::ChaveParcial) != 0)
            return valor.toString().startsWith(procurado.toString(), caixa);
        return valor.toString().compare(procurado.toString(), caixa) == 0;
    }
    if (ehNumero(valor) && ehNumero(procurado))
        return valor.toDouble() == procurado.toDouble();
    return valor == procurado;
}
} // namespace

QVariant RegistroTabela::valor(int coluna) const
{
    // Only the column is checked. The index is a place in m_linhas and not a visible row, which
    // lets a filter read a row before it is known to be seen.
    if (coluna < 0 || coluna >= m_tabela.quantidadeColunas())
        throw ErroBanco(QStringLiteral("Coluna %1 inexistente.").arg(coluna));
    return m_tabela.m_linhas[static_cast<size_t>(m_indice)][static_cast<size_t>(coluna)];
}

QVariant RegistroTabela::valor(const QString &coluna) const
{
    return valor(m_tabela.colunaExigida(coluna));
}

TabelaMemoria::TabelaMemoria(const QStringList &colunas)
{
    defineColunas(colunas);
}

void TabelaMemoria::defineColunas(const QStringList &colunas)
{
    limpa();
    m_colunas = colunas;
    m_indicePorNome.clear();
    // Going backwards lets the first of two columns with the same name win, as insert replaces the
    // earlier entry: for A, B, a the key "A" gets 2 and then 0.
    for (int i = static_cast<int>(colunas.size()) - 1; i >= 0; --i)
        m_indicePorNome.insert(colunas[i].toUpper(), i);
    // A filter or an order made for the old columns could name some that are gone, so both are
    // dropped.
    m_filtro = nullptr;
    m_ordem.clear();
}

int TabelaMemoria::indiceColuna(const QString &nome) const
{
    return m_indicePorNome.value(nome.toUpper(), -1);
}

int TabelaMemoria::colunaExigida(const QString &nome) const
{
    const int indice = indiceColuna(nome);
    if (indice < 0)
        throw ErroBanco(QStringLiteral("Coluna %1 inexistente.").arg(nome));
    return indice;
}

size_t TabelaMemoria::armazenada(int linha) const
{
    // The range check that the reads, writes and moves by visible row depend on, as the indexing
    // after it checks nothing.
    if (linha < 0 || linha >= quantidadeLinhas())
        throw ErroBanco(QStringLiteral("Linha %1 inexistente.").arg(linha));
    return m_visiveis[static_cast<size_t>(linha)];
}

QVariant TabelaMemoria::valor(int linha, int coluna) const
{
    return RegistroTabela(*this, static_cast<int>(armazenada(linha))).valor(coluna);
}

QVariant TabelaMemoria::valor(int linha, const QString &coluna) const
{
    return valor(linha, colunaExigida(coluna));
}

void TabelaMemoria::defineValor(int linha, int coluna, const QVariant &valor)
{
    if (coluna < 0 || coluna >= quantidadeColunas())
        throw ErroBanco(QStringLiteral("Coluna %1 inexistente.").arg(coluna));
    m_linhas[armazenada(linha)][static_cast<size_t>(coluna)] = valor;
}

void TabelaMemoria::posiciona(int linha)
{
    // Called for its check alone: a row out of range throws before the cursor or its flags change.
    armazenada(linha);
    m_posicao = linha;
    m_bof = false;
    m_eof = false;
}

void TabelaMemoria::primeiro()
{
    m_posicao = vazia() ? -1 : 0;
    m_bof = true;
    m_eof = vazia();
}

void TabelaMemoria::ultimo()
{
    // An empty table gives 0 - 1 = -1, the mark for no current row.
    m_posicao = quantidadeLinhas() - 1;
    m_eof = true;
    m_bof = vazia();
}

void TabelaMemoria::proximo()
{
    if (m_posicao + 1 < quantidadeLinhas()) {
        ++m_posicao;
        m_bof = false;
        m_eof = false;
    } else {
        // The cursor stays on the last row, so a loop must test eof and not the position. The bof
        // flag is left alone: in a table of one row both can be true.
        m_eof = true;
    }
}

void TabelaMemoria::anterior()
{
    if (m_posicao > 0) {
        --m_posicao;
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

Campo TabelaMemoria::campo(int coluna) const
{
    if (m_posicao < 0)
        return Campo();
    return Campo(valor(m_posicao, coluna));
}

Campo TabelaMemoria::campo(const QString &coluna) const
{
    // The name is resolved first, so an unknown column throws even when there is no current row.
    return campo(colunaExigida(coluna));
}

void TabelaMemoria::defineCampo(int coluna, const QVariant &valor)
{
    // Unlike reading, which gives an empty field, writing needs a current row.
    if (m_posicao < 0)
        throw ErroBanco(QStringLiteral("Não há linha atual."));
    defineValor(m_posicao, coluna, valor);
}

void TabelaMemoria::defineCampo(const QString &coluna, const QVariant &valor)
{
    defineCampo(colunaExigida(coluna), valor);
}

void TabelaMemoria::acrescenta(Linha valores)
{
    if (valores.size() > static_cast<size_t>(m_colunas.size()))
        throw ErroBanco(QStringLiteral("Linha com mais valores que colunas."));
    // Missing values become NULL: two values in a table of three columns leave the third NULL.
    // Every stored row thus has one value per column, which the indexing elsewhere relies on.
    valores.resize(static_cast<size_t>(m_colunas.size()));
    m_linhas.push_back(std::move(valores));
    m_visiveis.push_back(m_linhas.size() - 1);
    posiciona(quantidadeLinhas() - 1);
}

void TabelaMemoria::exclui()
{
    if (m_posicao < 0)
        throw ErroBanco(QStringLiteral("Não há linha atual."));
    // Taken before anything is erased, because the loop below still needs the old place.
    const size_t removida = armazenada(m_posicao);
    m_linhas.erase(m_linhas.begin() + static_cast<std::ptrdiff_t>(removida));
    m_visiveis.erase(m_visiveis.begin() + m_posicao);
    // Rows stored after the deleted one moved down by one. With m_visiveis {2, 0, 3} and the
    // cursor at 0, row 2 goes, {0, 3} is left and the 3 becomes 2.
    for (size_t &indice : m_visiveis) {
        if (indice > removida)
            --indice;
    }
    // posiciona would throw here, as an empty table has no row to stand on.
    if (vazia()) {
        primeiro();
        return;
    }
    posiciona(std::min(m_posicao, quantidadeLinhas() - 1));
}

void TabelaMemoria::limpa()
{
    m_linhas.clear();
    m_visiveis.clear();
    // Comes last because it reads m_visiveis to set the cursor and flags. The filter and the order
    // remain set for rows loaded later.
    primeiro();
}

bool TabelaMemoria::localiza(const QStringList &colunas, const QVariantList &valores, unsigned opcoes)
{
    if (colunas.size() != valores.size())
        throw ErroBanco(QStringLiteral("Localização com colunas e valores em número diferente."));
    std::vector<int> indices;
    // Names are resolved once, before the scan, so an unknown column throws even in an empty
    // table.
    for (const QString &coluna : colunas)
        indices.push_back(colunaExigida(coluna));
    for (int linha = 0; linha < quantidadeLinhas(); ++linha) {
        // With no columns asked for, nothing can fail and the first row matches.
        bool achou = true;
        for (size_t i = 0; i < indices.size() && achou; ++i)
            achou = confere(valor(linha, indices[i]), valores[static_cast<qsizetype>(i)], opcoes);
        if (achou) {
            posiciona(linha);
            return true;
        }
    }
    return false;
}

void TabelaMemoria::defineFiltro(Filtro filtro)
{
    m_filtro = std::move(filtro);
    aplicaVisao();
}

void TabelaMemoria::removeFiltro()
{
    defineFiltro(nullptr);
}

void TabelaMemoria::ordena(const QList<Ordem> &ordem)
{
    // Names are checked before the order is stored: a bad one throws and leaves the old order in
    // force, and aplicaVisao can look columns up without checking again.
    for (const Ordem &criterio : ordem)
        colunaExigida(criterio.coluna);
    m_ordem = ordem;
    aplicaVisao();
}

void TabelaMemoria::ordena(const QStringList &colunas)
{
    QList<Ordem> ordem;
    for (const QString &coluna : colunas)
        ordem << Ordem{coluna, false};
    ordena(ordem);
}

void TabelaMemoria::removeOrdem()
{
    // With no criteria the rows return to the order in which they are stored.
    ordena(QList<Ordem>());
}

void TabelaMemoria::aplicaVisao()
{
    const bool tinhaAtual = m_posicao >= 0;
    // The stored place is remembered because it survives the rebuild, while the visible position
    // doesn't. It must be read before m_visiveis is cleared.
    const size_t atual = tinhaAtual ? armazenada(m_posicao) : 0;
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (!m_filtro || m_filtro(RegistroTabela(*this, static_cast<int>(i))))
            m_visiveis.push_back(i);
    }
    if (!m_ordem.isEmpty()) {
        std::vector<CriterioOrdem> criterios;
        criterios.reserve(static_cast<size_t>(m_ordem.size()));
        for (const Ordem &criterio : m_ordem)
            criterios.emplace_back(indiceColuna(criterio.coluna), criterio.decrescente);
        for (const size_t linha : m_visiveis) {
            for (CriterioOrdem &criterio : criterios)
                criterio.observa(m_linhas[linha][criterio.coluna()]);
        }
        for (CriterioOrdem &criterio : criterios)
            criterio.prepara(m_linhas.size());
        std::erase_if(criterios, [](const CriterioOrdem &criterio) { return !criterio.decide(); });
        for (const size_t linha : m_visiveis) {
            for (CriterioOrdem &criterio : criterios)
                criterio.guarda(linha, m_linhas[linha][criterio.coluna()]);
        }
        // The first criterion that tells the rows apart decides. For city ascending and value
        // descending, (A, 1) and (A, 5) tie on city, then 1 against 5 gives -1, which is not above
        // 0, so (A, 5) goes first. Descending also sends NULL to the end.
        const auto antes = [&criterios](size_t a, size_t b) {
            for (const CriterioOrdem &criterio : criterios) {
                const int resultado = criterio.compara(a, b);
                if (resultado != 0)
                    return criterio.decrescente() ? resultado > 0 : resultado < 0;
            }
            // Full ties must give false both ways: the sort algorithms require it, and it lets
            // equal rows keep their order.
            return false;
        };
        // Rows already in order stay as a stable sort would leave them.
        if (!criterios.empty() && !std::is_sorted(m_visiveis.begin(), m_visiveis.end(), antes))
            std::stable_sort(m_visiveis.begin(), m_visiveis.end(), antes);
    }
    const auto onde = std::find(m_visiveis.begin(), m_visiveis.end(), atual);
    // Without a current row, atual is 0 and could match a real row, hence the flag. A row the
    // filter now hides sends the cursor to the first one.
    if (tinhaAtual && onde != m_visiveis.end())
        posiciona(static_cast<int>(onde - m_visiveis.begin()));
    else
        primeiro();
}

void TabelaMemoria::carrega(Comando &comando)
{
    if (m_colunas.isEmpty()) {
        QStringList colunas;
        for (int i = 0; i < comando.quantidadeColunas(); ++i)
            colunas << comando.nomeColuna(i);
        defineColunas(colunas);
    }
    // Only the number of columns is compared, and values go in by position, so the statement must
    // give them in the table's order.
    if (comando.quantidadeColunas() != quantidadeColunas())
        throw ErroBanco(QStringLiteral("O resultado não tem as colunas da tabela."));
    // Each value built in its place: a row of blanks assigned over cost as
    // much again as reading it.
    while (comando.proximo()) {
        Linha linha;
        linha.reserve(static_cast<size_t>(quantidadeColunas()));
        for (int i = 0; i < quantidadeColunas(); ++i)
            linha.push_back(comando.valor(i));
        m_linhas.push_back(std::move(linha));
        // The row must already be in m_linhas, where the filter reads it by its index.
        if (!m_filtro || m_filtro(RegistroTabela(*this, static_cast<int>(m_linhas.size() - 1))))
            m_visiveis.push_back(m_linhas.size() - 1);
    }
    // The order can only be applied once all rows are in, and the old ones are sorted together
    // with the new.
    if (!m_ordem.isEmpty())
        aplicaVisao();
    primeiro();
}
