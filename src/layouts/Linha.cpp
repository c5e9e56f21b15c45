#include "layouts/Linha.h"

#include <algorithm>

using V = TValidadorAnalise;

namespace {
// The identifier in upper case, made in the storage the string already has.
void CopiaMaiusculas(QString &destino, QStringView origem)
{
    for (QChar c : origem)
        if (c.unicode() >= 0x80) {
            destino = origem.toString().toUpper();
            return;
        }
    CopiaTexto(destino, origem);
    for (QChar &c : destino)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
}

const QString RegistroDesconhecido = QStringLiteral(" Registro: XXXXX");
const QString CampoDesconhecido = QStringLiteral(" Campo: XXXXX");
} // namespace

void TLinhaStringList::Separa(const QString &texto)
{
    m_texto = texto;
    m_buffer.resize(0);
    m_tokens.clear();
    m_quantidade = 0;
    const QChar aspas = QLatin1Char('"');
    const QChar delimitador = QLatin1Char(DelimitadorCampo);
    const QChar *const inicio = texto.constData();
    const QChar *const fim = inicio + texto.size();
    const QChar *p = inicio;
    while (p < fim) {
        if (*p == aspas) {
            // A quoted token is a view over the line unless it holds a
            // doubled quote: then it is copied, one quote for each pair.
            ++p;
            const qsizetype inicioBuffer = m_buffer.size();
            bool noBuffer = false;
            const QChar *trecho = p;
            while (p < fim && !(*p == aspas && (p + 1 == fim || p[1] != aspas))) {
                if (*p == aspas) {
                    m_buffer.append(trecho, p - trecho + 1);
                    noBuffer = true;
                    p += 2;
                    trecho = p;
                    continue;
                }
                ++p;
            }
            if (noBuffer) {
                m_buffer.append(trecho, p - trecho);
                m_tokens.push_back({inicioBuffer, m_buffer.size() - inicioBuffer, true});
            } else {
                m_tokens.push_back({trecho - inicio, p - trecho, false});
            }
            if (p < fim)
                ++p;
        } else {
            const QChar *ate = std::find(p, fim, delimitador);
            m_tokens.push_back({p - inicio, ate - p, false});
            p = ate;
        }
        ++m_quantidade;
        if (p < fim && *p == delimitador) {
            if (p == fim - 1)
                m_tokens.push_back({0, 0, false});
            ++p;
        }
    }
}

QStringView TLinhaStringList::Token(qsizetype i) const
{
    if (i < 0 || i >= Tamanho())
        return {};
    const TToken &token = m_tokens[static_cast<size_t>(i)];
    return QStringView(token.noBuffer ? m_buffer : m_texto).sliced(token.inicio, token.tamanho);
}

QStringList TLinhaStringList::Tokens() const
{
    QStringList tokens;
    tokens.reserve(Tamanho());
    for (qsizetype i = 0; i < Tamanho(); ++i)
        tokens.append(Token(i).toString());
    return tokens;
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
    m_quantidadeCampos = static_cast<int32_t>(m_tokens.Tamanho()) - 2;
    CopiaMaiusculas(m_identificador, m_tokens.Token(0));
}

QString TLinha::GetCampo(qsizetype i) const
{
    return i == 0 ? m_identificador : m_tokens.Token(i).toString();
}

QStringView TLinha::CampoTexto(qsizetype i) const
{
    return i == 0 ? QStringView(m_identificador) : m_tokens.Token(i);
}

bool TLinha::ER_RegistroDesconhecido()
{
    if (m_quantidadeCampos < 0) {
        RotuloRegistro = RegistroDesconhecido;
        RotuloCampo = CampoDesconhecido;
        return false;
    }
    // The identifier as written: "Zelm" is the header, other cases not.
    const QStringView escrito = m_tokens.Token(0);
    const QString identificador = escrito == m_identificador ? m_identificador : escrito.toString();
    const int tipo = BuscaTipoRegistro(identificador);
    if (tipo < 0) {
        RotuloRegistro = QStringLiteral(" Registro: ") + identificador;
        RotuloCampo = CampoDesconhecido;
        return false;
    }
    Tipo = static_cast<TTipoRegistro>(tipo);
    return true;
}

bool TLinha::ER_NumeroDeDelimitadores()
{
    if (!m_cortada && m_tokens.Quantidade() - 1 == m_quantidadeCampos)
        return true;
    RotuloRegistro = QStringLiteral(" Registro: ") + m_identificador;
    return false;
}

bool TLinha::Valida()
{
    // The record label is made only when a rule fails: ER_RegistroDesconhecido
    // and ER_NumeroDeDelimitadores put the line's identifier in it.
    RotuloCampo = CampoDesconhecido;
    RotuloRegistro = RegistroDesconhecido;
    ExecutaRegras();
    if (Valido) {
        RotuloRegistro.clear();
    } else {
        RotuloRegistro = RegistroDesconhecido;
        RotuloCampo = CampoDesconhecido;
    }
    return Valido;
}
