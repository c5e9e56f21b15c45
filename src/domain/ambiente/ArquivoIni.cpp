/*
 * Loads, searches and rewrites ini files through a map of their lines, held for the life of the
 * process. Reads and writes alike get the lines from carrega, which goes to leDoDisco only the
 * first time, and then find their place with localiza. GravaString changes the lines and hands all
 * of them to salva, so comments and lines it does not understand survive a write. The typed
 * methods convert and go through the string ones. The map and the counter are shared without a
 * lock, so calls must come from one thread at a time.
 */
#include "domain/ambiente/ArquivoIni.h"

#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace {
constexpr uint16_t MensagemArquivoInacessivel = 95;
const QString FimDeLinha = QStringLiteral("\r\n");

constexpr qint64 TamanhoMaximo = 1024 * 1024;
constexpr qsizetype LinhaMaxima = 64 * 1024;

struct TConteudo
{
    // False when the file exists but was refused. The lines are then empty, so a write must be
    // refused too, or it would replace the whole file with the one new key.
    QStringList linhas;
    bool legivel = true;
};

int &leiturasDoDisco()
{
    static int leituras = 0;
    return leituras;
}

// Why a settings file is not parsed, or nothing when it may be.
QString causaRecusa(const QByteArray &bytes)
{
    if (bytes.size() > TamanhoMaximo)
        return QStringLiteral("é maior que 1 MiB");
    if (bytes.contains('\0'))
        return QStringLiteral("não é um arquivo de texto");
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0)
            fim = bytes.size();
        // The length takes in a CR but not the LF: 65536 bytes pass and 65537 do not. A last line
        // without LF is measured up to the end of the bytes.
        if (fim - inicio > LinhaMaxima)
            return QStringLiteral("tem uma linha com mais de 64 KiB");
        inicio = fim + 1;
    }
    return QString();
}

void avisaRecusa(const QString &caminho, const QString &causa)
{
    MostraMensagem(QStringLiteral("O arquivo de configuração ") + caminho + QStringLiteral(" ") + causa +
                       QStringLiteral(" e não foi lido. O programa usará os valores padrão e não alterará "
                                      "esse arquivo."),
                   TErro::Aviso, TErro::BotoesOk, 0);
}

TConteudo leDoDisco(const QString &caminho)
{
    TConteudo conteudo;
    QFile arquivo(caminho);
    // A missing file counts as an empty, readable one and not as a read from disk, so the first
    // write can create it.
    if (!QFileInfo::exists(caminho))
        return conteudo;
    ++leiturasDoDisco();
    // A large file is refused before anything of it is read.
    QString causa;
    QByteArray bytes;
    if (QFileInfo(caminho).isFile() && QFileInfo(caminho).size() > TamanhoMaximo) {
        causa = QStringLiteral("é maior que 1 MiB");
    } else if (!arquivo.open(QIODevice::ReadOnly)) {
        causa = QStringLiteral("não pôde ser aberto");
    } else {
        // Asks for one byte beyond the limit, so that a file that grew after the size test, or has
        // no regular size, still shows itself as too large in causaRecusa.
        bytes = arquivo.read(TamanhoMaximo + 1);
        causa = arquivo.error() != QFileDevice::NoError ? QStringLiteral("não pôde ser lido")
                                                        : causaRecusa(bytes);
    }
    if (!causa.isEmpty()) {
        conteudo.legivel = false;
        avisaRecusa(caminho, causa);
        return conteudo;
    }
    // The end of the last line leaves an empty piece behind: "a", LF, "b", LF splits into "a", "b"
    // and an empty text, which is dropped. Splitting an empty text still gives one piece, so
    // last() has something to look at.
    conteudo.linhas = Win1252::decodifica(bytes).split(u'\n');
    if (conteudo.linhas.last().isEmpty())
        conteudo.linhas.removeLast();
    for (QString &linha : conteudo.linhas) {
        if (linha.endsWith(u'\r'))
            linha.chop(1);
    }
    return conteudo;
}

// Every settings file is read once per process; writes go through this copy
// to the disk.
std::map<QString, TConteudo> &lidos()
{
    static std::map<QString, TConteudo> arquivos;
    return arquivos;
}

TConteudo &carrega(const QString &caminho)
{
    // The key is the path exactly as given, so objects share a copy only when they spell it alike.
    // A refused file is kept here as well, which is why its warning does not come back. The
    // reference returned stays valid when other files are added, but not after EsqueceLeituras.
    auto it = lidos().find(caminho);
    if (it == lidos().end())
        it = lidos().emplace(caminho, leDoDisco(caminho)).first;
    return it->second;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QString> nomeSecao(const QString &linha)
{
    const QString aparada = linha.trimmed();
    if (!aparada.startsWith(u'['))
        return std::nullopt;
    // Without a closing bracket the name runs to the end of the line: "[Geral" and "[Geral] x"
    // both give "Geral".
    const qsizetype fim = aparada.indexOf(u']');
    return aparada.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
}

bool ehComentario(const QString &linha)
{
    const QString aparada = linha.trimmed();
    return aparada.startsWith(u';') || aparada.isEmpty();
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QString> nomeChave(const QString &linha)
{
    if (ehComentario(linha))
        return std::nullopt;
    const qsizetype igual = linha.indexOf(u'=');
    if (igual < 0)
        return std::nullopt;
    return linha.left(igual).trimmed();
}

bool mesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the lines: its section's header, the end of that
// section and the key's own line, each -1 when absent. The first section of
// the name and the first key of the name in it are the ones that count.
struct TPosicao
{
    qsizetype secao = -1;
    qsizetype fimSecao = -1;
    qsizetype chave = -1;
};

TPosicao localiza(const QStringList &linhas, const QString &secao, const QString &chave)
{
    TPosicao posicao;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (const auto nome = nomeSecao(linhas[i])) {
            if (posicao.secao >= 0)
                break;
            if (mesmoNome(*nome, secao))
                posicao.secao = i;
            continue;
        }
        if (posicao.secao < 0)
            continue;
        // Stops after the last line that is neither blank nor a comment, so a new key goes above
        // the blank lines that part two sections. With the header at 0, a key at 1, a blank at 2
        // and the next header at 3, the result is 2.
        if (!ehComentario(linhas[i]))
            posicao.fimSecao = i + 1;
        if (posicao.chave < 0) {
            const auto nome = nomeChave(linhas[i]);
            if (nome && mesmoNome(*nome, chave))
                posicao.chave = i;
        }
    }
    // A section with nothing but blanks and comments takes its first key right under the header.
    if (posicao.secao >= 0 && posicao.fimSecao < 0)
        posicao.fimSecao = posicao.secao + 1;
    return posicao;
}

void salva(const QString &caminho, const QStringList &linhas)
{
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + FimDeLinha;
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failure
    // at any step leaves the old settings whole.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Win1252::codifica(texto)) < 0 ||
        !arquivo.commit())
        throw TErro(MensagemArquivoInacessivel, caminho);
}
} // namespace

TArquivoIni::TArquivoIni(QString caminho) : m_caminho(std::move(caminho)) {}

int TArquivoIni::LeiturasDoDisco()
{
    return leiturasDoDisco();
}

void TArquivoIni::EsqueceLeituras()
{
    lidos().clear();
    leiturasDoDisco() = 0;
}

QString TArquivoIni::LeString(const QString &secao, const QString &chave, const QString &padrao) const
{
    const TConteudo &conteudo = carrega(m_caminho);
    const TPosicao posicao = localiza(conteudo.linhas, secao, chave);
    if (posicao.chave < 0)
        return padrao;
    const QString &linha = conteudo.linhas[posicao.chave];
    // Only the first "=" separates, so "a=b=c" gives "b=c". A key with nothing after the sign
    // gives an empty text and not the default.
    return linha.mid(linha.indexOf(u'=') + 1).trimmed();
}

bool TArquivoIni::LeBooleano(const QString &secao, const QString &chave, bool padrao) const
{
    return LeInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

int TArquivoIni::LeInteiro(const QString &secao, const QString &chave, int padrao) const
{
    bool ok = false;
    // A number too large for an int also fails to convert: 3000000000 yields the default.
    const int valor = LeString(secao, chave, QString()).toInt(&ok, 10);
    return ok ? valor : padrao;
}

void TArquivoIni::GravaString(const QString &secao, const QString &chave, const QString &valor) const
{
    TConteudo &conteudo = carrega(m_caminho);
    if (!conteudo.legivel)
        throw TErro(MensagemArquivoInacessivel, m_caminho);
    // Kept so that a failed save can be undone; otherwise later reads would answer with a value
    // the disk never received.
    QStringList linhasAntes = conteudo.linhas;
    QString limpo = valor;
    // A break left in the value would be read back as a line of its own, perhaps as another key or
    // section. Each character is replaced singly, so a CR LF leaves two blanks.
    limpo.replace(u'\r', u' ').replace(u'\n', u' ');

    QStringList &linhas = conteudo.linhas;
    const TPosicao posicao = localiza(linhas, secao, chave);
    if (posicao.chave >= 0) {
        const QString &antiga = linhas[posicao.chave];
        // The key's spelling comes from the old line, without the blanks around it: " Nome = x"
        // set to "y" becomes "Nome=y".
        linhas[posicao.chave] = antiga.left(antiga.indexOf(u'=')).trimmed() + u'=' + limpo;
    } else if (posicao.secao >= 0) {
        linhas.insert(posicao.fimSecao, chave + u'=' + limpo);
    } else {
        linhas.append(u'[' + secao + u']');
        linhas.append(chave + u'=' + limpo);
    }
    try {
        salva(m_caminho, linhas);
    } catch (const TErro &) {
        linhas = std::move(linhasAntes);
        throw;
    }
}

void TArquivoIni::GravaBooleano(const QString &secao, const QString &chave, bool valor) const
{
    GravaString(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void TArquivoIni::GravaInteiro(const QString &secao, const QString &chave, int valor) const
{
    GravaString(secao, chave, QString::number(valor));
}
