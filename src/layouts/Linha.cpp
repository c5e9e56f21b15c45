#include "layouts/Linha.h"

using V = TValidadorAnalise;

namespace {
const QString RegistroDesconhecido = QStringLiteral(" Registro: XXXXX");
const QString CampoDesconhecido = QStringLiteral(" Campo: XXXXX");
} // namespace

void TLinhaStringList::Separa(const QString &texto)
{
    m_tokens.clear();
    m_quantidade = 0;
    const QChar aspas = QLatin1Char('"');
    const QChar delimitador = QLatin1Char(DelimitadorCampo);
    const qsizetype fim = texto.size();
    qsizetype i = 0;
    while (i < fim) {
        QString token;
        if (texto[i] == aspas) {
            ++i;
            while (i < fim) {
                if (texto[i] == aspas) {
                    if (i + 1 < fim && texto[i + 1] == aspas) {
                        token += aspas;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token += texto[i++];
            }
        } else {
            const qsizetype proximo = texto.indexOf(delimitador, i);
            const qsizetype ate = proximo < 0 ? fim : proximo;
            token = texto.mid(i, ate - i);
            i = ate;
        }
        m_tokens.append(token);
        ++m_quantidade;
        if (i < fim && texto[i] == delimitador) {
            if (i == fim - 1)
                m_tokens.append(QString());
            ++i;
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
    m_quantidadeCampos = static_cast<int32_t>(m_tokens.Tokens().size()) - 2;
    m_identificador = m_tokens.Tokens().isEmpty() ? QString() : m_tokens.Tokens()[0].toUpper();
}

QString TLinha::GetCampo(qsizetype i) const
{
    const QStringList &tokens = m_tokens.Tokens();
    if (i < 0 || i >= tokens.size())
        return QString();
    return i == 0 ? m_identificador : tokens[i];
}

bool TLinha::ER_RegistroDesconhecido()
{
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
