/*
 * Splits a line into tokens and judges whether it can be taken as a record at all. SetTexto must
 * come first: it runs the splitter and derives the field count and the identifier. Valida then
 * runs the two rules the constructor adds, one that finds the record type and one that looks for
 * the closing delimiter, both relying on the counts SetTexto left.
 */
#include "layouts/Linha.h"

#include <algorithm>

using V = TValidadorAnalise;

namespace {
const QString RegistroDesconhecido = QStringLiteral(" Registro: XXXXX");
const QString CampoDesconhecido = QStringLiteral(" Campo: XXXXX");
const QString TextoSemDelimitador = QStringLiteral("Linha não termina com delimitador pipe \"|\"");
} // namespace

// Text between a closing quote and the next delimiter becomes a token of its own: "a"b|c| gives a,
// b, c and the empty last one. A quote left open takes the rest of the text, delimiters included.
void TLinhaStringList::Separa(const QString &texto)
{
    m_tokens.clear();
    m_quantidade = 0;
    const QChar aspas = QLatin1Char('"');
    const QChar delimitador = QLatin1Char(DelimitadorCampo);
    const QChar *const inicio = texto.constData();
    const QChar *const fim = inicio + texto.size();
    const QChar *p = inicio;
    while (p < fim) {
        if (*p == aspas) {
            QString token;
            ++p;
            while (p < fim) {
                if (*p == aspas) {
                    if (p + 1 < fim && p[1] == aspas) {
                        token += aspas;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                token += *p++;
            }
            m_tokens.append(std::move(token));
        } else {
            // A field without quotes is the text up to the next delimiter,
            // made in one piece.
            const QChar *ate = std::find(p, fim, delimitador);
            m_tokens.emplace_back(p, ate - p);
            p = ate;
        }
        ++m_quantidade;
        if (p < fim && *p == delimitador) {
            if (p == fim - 1)
                m_tokens.emplace_back();
            ++p;
        }
    }
}

TLinha::TLinha()
{
    AdicionaRegra(V::ER_RegistroDesconhecido);
    AdicionaRegra(V::ER_NumeroDeDelimitadores);
}

const TRegras::TabelaOperacoes &TLinha::Operacoes() const
{
    static const TabelaOperacoes tabela = [] {
        TabelaOperacoes t = TabelaGenerica();
        t[static_cast<size_t>(V::ER_RegistroDesconhecido)] = Chama<TLinha, &TLinha::ER_RegistroDesconhecido>;
        t[static_cast<size_t>(V::ER_NumeroDeDelimitadores)] =
            Chama<TLinha, &TLinha::ER_NumeroDeDelimitadores>;
        return t;
    }();
    return tabela;
}

void TLinha::SetTexto(const QString &texto, int64_t tamanhoLido, bool cortada)
{
    m_texto = texto;
    m_tamanho = tamanhoLido;
    m_cortada = cortada;
    m_tokens.Separa(texto);
    // The identifier and the empty token after the closing delimiter are not fields: A|x|y| makes
    // four tokens and two fields. An empty text gives -2.
    m_quantidadeCampos = static_cast<int32_t>(m_tokens.Tokens().size()) - 2;
    m_identificador = m_tokens.Tokens().isEmpty() ? QString() : m_tokens.Tokens()[0].toUpper();
}

const QString &TLinha::GetCampo(qsizetype i) const
{
    static const QString vazio;
    const QStringList &tokens = m_tokens.Tokens();
    if (i < 0 || i >= tokens.size())
        return vazio;
    return i == 0 ? m_identificador : tokens[i];
}

bool TLinha::ER_RegistroDesconhecido()
{
    // Below zero there are fewer than two tokens, so token 0 may not exist and must not be read.
    if (m_quantidadeCampos < 0) {
        RotuloRegistro = RegistroDesconhecido;
        RotuloCampo = CampoDesconhecido;
        return false;
    }
    const QString &identificador = m_tokens.Tokens()[0];
    const int tipo = BuscaTipoRegistro(identificador);
    if (tipo < 0) {
        RotuloRegistro = QStringLiteral(" Registro: ") + identificador;
        RotuloCampo = CampoDesconhecido;
        return false;
    }
    // Set on success alone: after a failure Tipo still holds what it held before.
    Tipo = static_cast<TTipoRegistro>(tipo);
    return true;
}

bool TLinha::ER_NumeroDeDelimitadores()
{
    // The counts agree just when the line ends with the delimiter. A|x| has three tokens and
    // Quantidade 2, so 2 - 1 equals its 1 field; A|x has two of each, and 1 is not 0.
    if (!m_cortada && m_tokens.Quantidade() - 1 == m_quantidadeCampos)
        return true;
    RotuloRegistro = QStringLiteral(" Registro: ") + m_identificador;
    // The end of a line the reader cut was never seen: the line is told as
    // longer than its record allows, whatever it ends with.
    SetMensagem(V::ER_NumeroDeDelimitadores, m_cortada ? TextoLinhaLonga : TextoSemDelimitador);
    return false;
}

bool TLinha::Valida()
{
    // The record label is made only when a rule fails: ER_RegistroDesconhecido
    // and ER_NumeroDeDelimitadores put the line's identifier in it.
    RotuloCampo = CampoDesconhecido;
    RotuloRegistro = RegistroDesconhecido;
    ExecutaRegras();
    // The labels the rules make last only while ExecutaRegras runs. Afterwards the record label is
    // empty for a valid line, and both labels are the unknown marks for a failed one.
    if (Valido) {
        RotuloRegistro.clear();
    } else {
        RotuloRegistro = RegistroDesconhecido;
        RotuloCampo = CampoDesconhecido;
    }
    return Valido;
}
