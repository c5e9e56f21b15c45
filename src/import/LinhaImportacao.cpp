/*
 * Reads the file for the import pass and hands over the approved lines as tokens. The verdicts
 * come from the shared TArquivoDados state, where the rule pass left them by line number, so both
 * passes must count lines alike.
 */
#include "import/LinhaImportacao.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "layouts/ArquivoDados.h"

void TLinhaI::SetTexto(const QString &texto, int64_t tamanho)
{
    m_texto = texto;
    m_tamanho = tamanho;
    m_separador.Separa(texto);
    m_tokens = m_separador.Tokens();
    m_quantidadeCampos = static_cast<int32_t>(m_separador.Quantidade()) - 2;
    // Comes after m_tokens is set, because GetCampo(0) reads from it.
    m_tipo = TipoRegistroDeNome(GetCampo(0));
}

QString TLinhaI::GetCampo(qsizetype i) const
{
    if (i < 0 || i >= m_tokens.size())
        return QString();
    return i == 0 ? m_tokens[0].toUpper() : m_tokens[i];
}

// "3|7|" empties tokens 3 and 7. They are emptied, not removed, so the other tokens keep their
// numbers; parts that are no number or lie past the last token are skipped.
void TLinhaI::LimpaCampos(const QString &lista)
{
    qsizetype inicio = 0;
    for (qsizetype barra = lista.indexOf(QLatin1Char('|')); barra >= 0;
         inicio = barra + 1, barra = lista.indexOf(QLatin1Char('|'), inicio)) {
        bool ok = false;
        const int campo = QStringView(lista).mid(inicio, barra - inicio).toInt(&ok);
        if (ok && campo >= 0 && campo < m_tokens.size())
            m_tokens[campo].clear();
    }
}

TArquivoI::TArquivoI(const QString &nome) : TArquivo(nome) {}

bool TArquivoI::LeLinha()
{
    if (m_fimLido || !m_leitor.Aberto())
        return false;
    QString texto;
    int64_t bytes = 0;
    bool cortada = false;
    if (!m_leitor.LeLinha(texto, bytes, cortada)) {
        if (m_leitor.Erro())
            MostraMensagem(QStringLiteral("erro"), TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    // The closing line itself is still counted and returned; the flag stops the next call.
    if (texto.size() == 8 && texto.contains(QLatin1String("FIMZELM|")))
        m_fimLido = true;
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    // Counted before the lookup below, which goes by the current line number.
    estado.ContaLinhaLida(bytes);
    if (estado.LinhaAprovada(estado.GetNumeroLinha())) {
        m_linha.SetTexto(texto, bytes);
        m_linha.LimpaCampos(estado.GetCamposInvalidos());
    }
    return true;
}
