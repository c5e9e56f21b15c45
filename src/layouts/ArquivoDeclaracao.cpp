/*
 * Opens the declaration file by name, asking the user whether to try again on failure, and turns
 * it into lines of text. TArquivo owns the reader and fills the sample grid from it. TArquivoA
 * keeps one current line, replaced by each successful LeLinha, and answers the record rule that
 * the base constructor attaches. The file size on opening and the bytes of each line go to the
 * shared TArquivoDados. LePrimeiraLinha stands apart: it opens the file by itself and touches
 * neither the reader nor that shared state.
 */
#include "layouts/ArquivoDeclaracao.h"

#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "layouts/ArquivoDados.h"
#include "layouts/TabelasLeiaute.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using V = TValidadorAnalise;

namespace {
bool PerguntaRepete(const QString &nome)
{
    return MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo ") + nome +
                              QStringLiteral(". Tentar Novamente?"),
                          TErro::Erro, TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
}

// The longest line any layout allows: every field at its size, each with its
// delimiter.
qsizetype LinhaMaisLonga()
{
    // Worked out on the first call and kept, since it walks every field of every layout. A record
    // with fields of 5 and 11 characters counts 6 + 12 = 18.
    static const qsizetype maior = [] {
        qsizetype maior = 0;
        for (TVersaoLeiaute leiaute = PrimeiroLeiaute; leiaute <= LeiauteAtual; ++leiaute) {
            for (const TCamposRegistro &campos : TabelaCampos(leiaute)) {
                qsizetype tamanho = 0;
                for (const TDefinicaoCampo &campo : campos)
                    tamanho += campo.Tamanho + 1;
                maior = std::max(maior, tamanho);
            }
        }
        return maior;
    }();
    return maior;
}
} // namespace

TArquivo::TArquivo(const QString &nome) : m_nome(nome)
{
    AdicionaRegra(V::ER_RegistroZELM);
}

bool TArquivo::Abre()
{
    if (!QFileInfo::exists(m_nome))
        return true;
    while (!m_leitor.Abre(m_nome))
        if (!PerguntaRepete(m_nome))
            return false;
    // Reached only after a real opening, so a missing file leaves the shared size as it was.
    TArquivoDados::ObtemInstancia().DefineTamanhoArquivo(TamanhoArquivo());
    return true;
}

bool TArquivo::FimDeArquivo() const
{
    // A read error answers as the end of the file, so that a loop waiting for the end stops
    // instead of spinning on a broken reader.
    if (m_leitor.Erro()) {
        MostraMensagem(QStringLiteral("Erro de acesso ao arquivo."), TErro::Erro, TErro::BotoesOk, 0);
        return true;
    }
    return m_leitor.FimDeArquivo();
}

void TArquivo::Fecha()
{
    m_leitor.Fecha();
}

int64_t TArquivo::TamanhoArquivo() const
{
    const QFileInfo info(m_nome);
    return info.exists() ? info.size() : -1;
}

void TArquivo::CarregaAmostra(IGradeAmostra &grade)
{
    const QString titulo = QStringLiteral("Amostra das 20 primeiras linhas do arquivo.");
    // Existence is tested apart from opening so that a missing file gives just the title, without
    // a message.
    const bool aberto = QFileInfo::exists(m_nome) && m_leitor.Abre(m_nome);
    if (QFileInfo::exists(m_nome) && !aberto)
        MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo ") + m_nome, TErro::Erro,
                       TErro::BotoesOk, 0);
    grade.DefineTextoCelula(0, 0, titulo);
    grade.DefineLarguraColuna(0, 600);
    QString linha;
    int64_t bytes = 0;
    bool cortada = false;
    // Row 0 belongs to the title, so the file's lines start at row 1.
    for (int i = 1; aberto && i <= 19 && m_leitor.LeLinha(linha, bytes, cortada); ++i)
        grade.DefineTextoCelula(0, i, linha);
    grade.DefineTextoCelula(0, 0, titulo);
    Fecha();
}

TArquivoA::TArquivoA(const QString &nome) : TArquivo(nome) {}

const TRegras::TabelaOperacoes &TArquivoA::Operacoes() const
{
    static const TabelaOperacoes tabela = [] {
        TabelaOperacoes t = TabelaGenerica();
        t[static_cast<size_t>(V::ER_RegistroZELM)] = Chama<TArquivoA, &TArquivoA::ER_RegistroZELM>;
        return t;
    }();
    return tabela;
}

bool TArquivoA::ER_RegistroZELM()
{
    return m_linha.Tipo == TTipoRegistro::RZELM;
}

bool TArquivoA::LeLinha()
{
    QString texto;
    int64_t bytes = 0;
    bool cortada = false;
    // At the end m_linha keeps the last line read, and nothing more is counted.
    if (!m_leitor.LeLinha(texto, bytes, cortada))
        return false;
    m_linha.SetTexto(texto, bytes, cortada);
    TArquivoDados::ObtemInstancia().ContaLinhaLida(bytes);
    return true;
}

QString TArquivoA::LePrimeiraLinha(const QString &nome)
{
    // Only a regular file: a pipe or a device would block or never end.
    const QFileInfo info(nome);
    // An empty result also comes from a user who gives up retrying or from a blank first line, so
    // callers cannot tell these cases apart.
    if (!info.exists() || !info.isFile())
        return QString();
    QFile arquivo(nome);
    while (!arquivo.open(QIODevice::ReadOnly))
        if (!PerguntaRepete(nome))
            return QString();
    // Never more than the longest line the layouts allow, with its line break.
    QByteArray bytes = arquivo.read(LinhaMaisLonga() + 2);
    const qsizetype quebra = bytes.indexOf('\n');
    if (quebra >= 0)
        bytes.truncate(quebra);
    // Cutting at the line feed leaves the carriage return of a Windows line break: "ABC\r\n" is
    // first "ABC\r", then "ABC".
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return Win1252::decodifica(bytes);
}
