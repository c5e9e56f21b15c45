/*
 * Reads the sources and items unordered, turns the texts that decide the order into integer ranks,
 * and sorts the items in memory so that the report can ask for each one by position. Carrega fills
 * m_fontes first, because every item keeps its source as an index into that vector. Names stay as
 * bytes in the one buffer m_nomes, with an offset and size in each item. Antes reads both, so the
 * final sort runs only after ranks and names are complete.
 */
#include "reports/lista/OrdemListaBeneficiarios.h"

#include "domain/ambiente/Win1252.h"
#include "reports/lista/SqlListaBeneficiarios.h"
#include "store/fb/Comando.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {
using TTexto = std::optional<QByteArray>;

// Null stays apart from empty text, since the two sort differently; the text is encoded to
// Windows-1252 so that later comparisons run over single bytes of that character set.
TTexto Texto(const Comando &linha, int coluna)
{
    if (linha.nulo(coluna))
        return std::nullopt;
    return Win1252::codifica(linha.texto(coluna));
}

// As the database compares its texts: no value first, then byte by byte
// with the shorter one taken as padded with blanks.
int ComparaTexto(const char *a, qsizetype tamanhoA, const char *b, qsizetype tamanhoB)
{
    // A negative size stands for no value and its pointer is not read: no value against "X" gives
    // 0 - 1 = -1, and two missing values give 0.
    if (tamanhoA < 0 || tamanhoB < 0)
        return (tamanhoA >= 0) - (tamanhoB >= 0);
    const qsizetype comum = std::min(tamanhoA, tamanhoB);
    if (const int ordem = std::memcmp(a, b, static_cast<size_t>(comum)); ordem != 0)
        return ordem;
    // The rest of the longer text is weighed against blanks: "AB" equals "AB  ", while "AB"
    // followed by a tab sorts before "AB", as a tab is below a blank.
    for (qsizetype i = comum; i < tamanhoA; ++i)
        if (a[i] != ' ')
            return static_cast<unsigned char>(a[i]) < ' ' ? -1 : 1;
    for (qsizetype i = comum; i < tamanhoB; ++i)
        if (b[i] != ' ')
            return static_cast<unsigned char>(b[i]) < ' ' ? 1 : -1;
    return 0;
}

// Maps a missing text to size -1 and an empty one to size 0, the convention of the byte version.
int ComparaTexto(const TTexto &a, const TTexto &b)
{
    return ComparaTexto(a ? a->constData() : nullptr, a ? a->size() : -1, b ? b->constData() : nullptr,
                        b ? b->size() : -1);
}

// Each value's rank among `valores` by `compara`, equal values sharing it.
template <typename T, typename Compara>
std::vector<int32_t> Ranks(const std::vector<T> &valores, Compara compara)
{
    // Indexes are sorted rather than values, so each rank can be written back at the value's own
    // place: B, A, B gives the order 1, 0, 2 or 1, 2, 0 and the ranks 1, 0, 1.
    std::vector<size_t> ordem(valores.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::sort(ordem.begin(), ordem.end(),
              [&](size_t a, size_t b) { return compara(valores[a], valores[b]) < 0; });
    std::vector<int32_t> ranks(valores.size());
    int32_t rank = 0;
    for (size_t i = 0; i < ordem.size(); ++i) {
        if (i > 0 && compara(valores[ordem[i - 1]], valores[ordem[i]]) != 0)
            ++rank;
        ranks[ordem[i]] = rank;
    }
    return ranks;
}
} // namespace

void TOrdemListaBeneficiarios::Carrega(Transacao &transacao)
{
    m_fontes.clear();
    m_itens.clear();
    m_nomes.clear();

    // Needed only until the ranks are made; `chaves` and m_fontes are filled in step, so one index
    // serves both.
    struct TChaveFonte
    {
        int64_t chave;
        TTexto tipo;
        TTexto numero;
    };
    std::vector<TChaveFonte> chaves;
    QHash<int64_t, int32_t> indiceFonte;
    {
        Comando fontes(transacao, SqlListaBeneficiarios::ChavesFontes());
        fontes.abre();
        while (fontes.proximo()) {
            indiceFonte.insert(fontes.inteiro(0), static_cast<int32_t>(m_fontes.size()));
            TFonte fonte;
            fonte.ordem = static_cast<int32_t>(fontes.inteiro(1));
            m_fontes.push_back(fonte);
            chaves.push_back({fontes.inteiro(0), Texto(fontes, 2), Texto(fontes, 3)});
        }
    }
    const std::vector<int32_t> porNumero = Ranks(
        chaves, [](const TChaveFonte &a, const TChaveFonte &b) { return ComparaTexto(a.numero, b.numero); });
    // The key settles equal kinds, so sources with different keys get different ranks; it is
    // compared rather than subtracted, which could overflow.
    const std::vector<int32_t> porTipo = Ranks(chaves, [](const TChaveFonte &a, const TChaveFonte &b) {
        const int tipo = ComparaTexto(a.tipo, b.tipo);
        return tipo != 0 ? tipo : (a.chave > b.chave) - (a.chave < b.chave);
    });
    for (size_t i = 0; i < m_fontes.size(); ++i) {
        m_fontes[i].porNumero = porNumero[i];
        m_fontes[i].porTipo = porTipo[i];
    }

    {
        // Room for every key and name at once: grown by doubling, the
        // vectors would hold up to three times what they need meanwhile.
        Comando tamanho(transacao, SqlListaBeneficiarios::TamanhoChavesItens());
        tamanho.abre();
        if (tamanho.proximo()) {
            m_itens.reserve(static_cast<size_t>(tamanho.inteiro(0)));
            if (!tamanho.nulo(1))
                m_nomes.reserve(static_cast<qsizetype>(tamanho.inteiro(1)));
        }
    }

    // Each distinct code is stored once, and until the ranks exist an item's codigo is its index
    // here.
    std::vector<TTexto> codigos;
    QHash<QByteArray, int32_t> indiceCodigo;
    // Items without a code share one entry kept outside the hash, so they are not mixed with an
    // empty code.
    int32_t semCodigo = -1;
    Comando itens(transacao, SqlListaBeneficiarios::ChavesItens());
    itens.abre();
    while (itens.proximo()) {
        // An item of no known source is not listed.
        const auto fonte = indiceFonte.constFind(itens.inteiro(1));
        if (fonte == indiceFonte.constEnd())
            continue;
        TItem item;
        item.item = itens.inteiro(0);
        item.fonte = *fonte;
        const TTexto codigo = Texto(itens, 2);
        if (!codigo) {
            if (semCodigo < 0) {
                semCodigo = static_cast<int32_t>(codigos.size());
                codigos.push_back(codigo);
            }
            item.codigo = semCodigo;
        } else {
            auto indice = indiceCodigo.constFind(*codigo);
            if (indice == indiceCodigo.constEnd()) {
                indice = indiceCodigo.insert(*codigo, static_cast<int32_t>(codigos.size()));
                codigos.push_back(codigo);
            }
            item.codigo = *indice;
        }
        const TTexto tipo = Texto(itens, 3);
        // A missing or empty kind becomes the zero byte, which sorts before the others.
        item.tipoBeneficiario = tipo && !tipo->isEmpty() ? tipo->at(0) : '\0';
        // Without a name the item keeps its default size of -1, which ComparaTexto places first.
        if (const TTexto nome = Texto(itens, 4)) {
            item.inicioNome = static_cast<int32_t>(m_nomes.size());
            item.tamanhoNome = static_cast<int16_t>(nome->size());
            m_nomes.append(*nome);
        }
        m_itens.push_back(item);
    }
    itens.fecha();

    const std::vector<int32_t> rankCodigo =
        Ranks(codigos, [](const TTexto &a, const TTexto &b) { return ComparaTexto(a, b); });
    // Replaces the index by the rank: codes first met as "B", "A" have indexes 0, 1 and ranks 1,
    // 0. Antes compares these as numbers, so this must come before the sort.
    for (TItem &item : m_itens)
        item.codigo = rankCodigo[static_cast<size_t>(item.codigo)];
    std::sort(m_itens.begin(), m_itens.end(), [this](const TItem &a, const TItem &b) { return Antes(a, b); });
}

// Goes on to the next criterion only on a tie. The item key comes last, so items with different
// keys never tie and the result doesn't depend on the order of reading.
bool TOrdemListaBeneficiarios::Antes(const TItem &a, const TItem &b) const
{
    const TFonte &fa = m_fontes[static_cast<size_t>(a.fonte)];
    const TFonte &fb = m_fontes[static_cast<size_t>(b.fonte)];
    if (fa.ordem != fb.ordem)
        return fa.ordem < fb.ordem;
    if (a.codigo != b.codigo)
        return a.codigo < b.codigo;
    if (fa.porNumero != fb.porNumero)
        return fa.porNumero < fb.porNumero;
    const int nome = ComparaTexto(m_nomes.constData() + a.inicioNome, a.tamanhoNome,
                                  m_nomes.constData() + b.inicioNome, b.tamanhoNome);
    if (nome != 0)
        return nome < 0;
    if (fa.porTipo != fb.porTipo)
        return fa.porTipo < fb.porTipo;
    // Compared as unsigned, because a plain char may be signed and would put bytes above 127
    // first.
    if (a.tipoBeneficiario != b.tipoBeneficiario)
        return static_cast<unsigned char>(a.tipoBeneficiario) <
               static_cast<unsigned char>(b.tipoBeneficiario);
    return a.item < b.item;
}
