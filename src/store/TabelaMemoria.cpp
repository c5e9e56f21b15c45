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
    static const QCollator instancia = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return instancia;
}

int compara(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return static_cast<int>(!a.isNull()) - static_cast<int>(!b.isNull());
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
    return colador().compare(a.toString(), b.toString());
}

bool confere(const QVariant &valor, const QVariant &procurado, unsigned opcoes)
{
    if (valor.isNull() || procurado.isNull())
        return valor.isNull() && procurado.isNull();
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
    for (int i = static_cast<int>(colunas.size()) - 1; i >= 0; --i)
        m_indicePorNome.insert(colunas[i].toUpper(), i);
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
    return campo(colunaExigida(coluna));
}

void TabelaMemoria::defineCampo(int coluna, const QVariant &valor)
{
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
    valores.resize(static_cast<size_t>(m_colunas.size()));
    m_linhas.push_back(std::move(valores));
    m_visiveis.push_back(m_linhas.size() - 1);
    posiciona(quantidadeLinhas() - 1);
}

void TabelaMemoria::exclui()
{
    if (m_posicao < 0)
        throw ErroBanco(QStringLiteral("Não há linha atual."));
    const size_t removida = armazenada(m_posicao);
    m_linhas.erase(m_linhas.begin() + static_cast<std::ptrdiff_t>(removida));
    m_visiveis.erase(m_visiveis.begin() + m_posicao);
    for (size_t &indice : m_visiveis) {
        if (indice > removida)
            --indice;
    }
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
    primeiro();
}

bool TabelaMemoria::localiza(const QStringList &colunas, const QVariantList &valores, unsigned opcoes)
{
    if (colunas.size() != valores.size())
        throw ErroBanco(QStringLiteral("Localização com colunas e valores em número diferente."));
    std::vector<int> indices;
    for (const QString &coluna : colunas)
        indices.push_back(colunaExigida(coluna));
    for (int linha = 0; linha < quantidadeLinhas(); ++linha) {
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
    ordena(QList<Ordem>());
}

void TabelaMemoria::aplicaVisao()
{
    const bool tinhaAtual = m_posicao >= 0;
    const size_t atual = tinhaAtual ? armazenada(m_posicao) : 0;
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (!m_filtro || m_filtro(RegistroTabela(*this, static_cast<int>(i))))
            m_visiveis.push_back(i);
    }
    if (!m_ordem.isEmpty()) {
        std::vector<std::pair<int, bool>> criterios;
        for (const Ordem &criterio : m_ordem)
            criterios.emplace_back(indiceColuna(criterio.coluna), criterio.decrescente);
        std::stable_sort(m_visiveis.begin(), m_visiveis.end(), [&](size_t a, size_t b) {
            for (const auto &[coluna, decrescente] : criterios) {
                const int resultado = compara(m_linhas[a][static_cast<size_t>(coluna)],
                                              m_linhas[b][static_cast<size_t>(coluna)]);
                if (resultado != 0)
                    return decrescente ? resultado > 0 : resultado < 0;
            }
            return false;
        });
    }
    const auto onde = std::find(m_visiveis.begin(), m_visiveis.end(), atual);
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
    if (comando.quantidadeColunas() != quantidadeColunas())
        throw ErroBanco(QStringLiteral("O resultado não tem as colunas da tabela."));
    while (comando.proximo()) {
        Linha linha(static_cast<size_t>(quantidadeColunas()));
        for (int i = 0; i < quantidadeColunas(); ++i)
            linha[static_cast<size_t>(i)] = comando.valor(i);
        m_linhas.push_back(std::move(linha));
        if (!m_filtro || m_filtro(RegistroTabela(*this, static_cast<int>(m_linhas.size() - 1))))
            m_visiveis.push_back(m_linhas.size() - 1);
    }
    if (!m_ordem.isEmpty())
        aplicaVisao();
    primeiro();
}
