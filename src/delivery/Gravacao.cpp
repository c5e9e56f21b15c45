/*
 * Writes a declaration from the database to a delivery file and, if asked, a text copy.
 * GravaDeclaracao settles the name and the overwrite question, opens temporary files beside the
 * final ones and turns whatever Grava throws into a message and a result. Grava runs the record
 * generators in file order; their lines gather in m_saida and reach both files through
 * DescarregaSaida. After the trailer the files are closed, the delivery file gets its envelope,
 * and both are synced and renamed into place.
 */
#include "delivery/Gravacao.h"

#include "delivery/Envelope.h"
#include "delivery/GravacaoConsultas.h"
#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "store/CredenciaisPrograma.h"
#include "store/arquivo/Sincroniza.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <typeinfo>

namespace {
const QString PerguntaSobrescrever = QStringLiteral("Esta declaração já foi gravada, deseja sobrescrevê-la?");
constexpr qsizetype LimiteSaida = 1 << 16;
// How much is written between two requests that the disk start writing.
constexpr qsizetype LimiteDisco = 1 << 20;

std::filesystem::path CaminhoSistema(const QString &caminho)
{
    // Uses Qt's own encoding of file names, so that std::filesystem and QFile mean the same file.
    return std::filesystem::path(QFile::encodeName(caminho).toStdString());
}

QString NomeClasse(const std::exception &erro)
{
    int estado = 0;
    // The demangled name is allocated with malloc and must be released with free, which accepts
    // null. If demangling fails, the raw type name is used.
    char *nome = abi::__cxa_demangle(typeid(erro).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromLatin1(estado == 0 && nome != nullptr ? nome : typeid(erro).name());
    std::free(nome);
    return texto;
}

QString TextoFalha(const QString &classe, const QString &mensagem)
{
    return QStringLiteral("Exception class name = ") + classe + QStringLiteral("\nException message = ") +
           mensagem +
           QStringLiteral("\n\nEntre em contato com o Varnelia do Brasil \ne informe a mensagem acima.");
}

// A file under a unique temporary name beside the final one, removed when
// it goes away unless it was renamed onto the final name.
std::unique_ptr<QTemporaryFile> ArquivoTemporario(const QString &caminhoFinal)
{
    // The same folder keeps the later rename within one file system, where it can replace the
    // final file in a single step.
    const QFileInfo final(caminhoFinal);
    auto arquivo =
        std::make_unique<QTemporaryFile>(final.dir().filePath(final.fileName() + QStringLiteral(".XXXXXX")));
    if (!arquivo->open())
        return nullptr;
    return arquivo;
}
} // namespace

TfoGravacao::TfoGravacao(TParametrosGravacao parametros, TRetornosGravacao retornos)
    : m_parametros(std::move(parametros)), m_retornos(std::move(retornos))
{
}

TfoGravacao::~TfoGravacao() = default;

uint16_t TfoGravacao::GravaDeclaracao(QString &caminho)
{
    m_valores = TValoresEnvelope();
    m_valores.copiaTxt = m_parametros.copiaTxt;
    m_mensagemErro.clear();
    m_progresso = 0;
    m_pendenteDisco = 0;
    // The + 1 keeps the divisor above zero when the maximum is under 100. A maximum of 1000 gives
    // 11, so progress is reported at 11, 22, 33 and so on.
    m_passoAtualizacao = m_parametros.maximoProgresso / 100 + 1;
    m_cancelado = false;
    m_codigosMolestia.clear();
    m_codigosMolestiaLidos = false;

    // Replaces the last three characters, so the path must come with a three-letter extension:
    // "a.tmp" becomes "a.DEC". The caller sees the new name even if the run is then cancelled.
    caminho = caminho.left(caminho.size() - 3) + QStringLiteral("DEC");
    std::error_code erro;
    // The error_code form does not throw on a file system error, which matters here, outside the
    // try block.
    const bool existe = std::filesystem::exists(CaminhoSistema(caminho), erro);
    if (erro) {
        m_mensagemErro = TErro::FormataMensagem(NaoCriado, QString());
        return NaoCriado;
    }
    if (existe) {
        const bool sobrescreve = m_retornos.confirma
                                     ? m_retornos.confirma(PerguntaSobrescrever)
                                     : MostraMensagem(PerguntaSobrescrever, TErro::Confirmacao,
                                                      TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
        if (!sobrescreve)
            return Cancelado;
    }
    m_caminho = caminho;
    m_arquivo = ArquivoTemporario(caminho);
    if (m_arquivo && m_parametros.copiaTxt)
        m_copiaTxt = ArquivoTemporario(CaminhoTxt());
    if (!m_arquivo || (m_parametros.copiaTxt && !m_copiaTxt)) {
        m_arquivo.reset();
        m_copiaTxt.reset();
        return NaoCriado;
    }

    uint16_t resultado = Gravado;
    m_saida.reserve(LimiteSaida);
    try {
        Grava();
        if (m_cancelado)
            resultado = Cancelado;
    } catch (const TErro &falha) {
        // TErro is itself a std::exception, so this handler has to come before the general one.
        m_mensagemErro = TextoFalha(NomeClasse(falha), falha.GetMensagem());
    } catch (const std::exception &falha) {
        m_mensagemErro = TextoFalha(NomeClasse(falha), QString::fromUtf8(falha.what()));
    }
    if (!m_mensagemErro.isEmpty())
        resultado = NaoCriado;
    // Released in the reverse order of creation, since the queries refer to the transaction and
    // the transaction to the connection. After a complete run they are already empty.
    m_consultas.reset();
    m_transacao.reset();
    m_conexao.reset();
    // Whatever was not renamed onto its final name goes away here.
    m_copiaTxt.reset();
    m_arquivo.reset();
    // A cancelled or failed run can leave unwritten lines here, and they must not open the next
    // file.
    m_saida.clear();
    if (m_retornos.progresso)
        m_retornos.progresso(m_parametros.maximoProgresso);
    return resultado;
}

QString TfoGravacao::CaminhoTxt() const
{
    return m_caminho.left(m_caminho.size() - 3) + QStringLiteral("TXT");
}

void TfoGravacao::Grava()
{
    m_conexao = std::make_unique<Conexao>();
    m_conexao->conecta(m_parametros.arquivoBanco, CredenciaisPrograma());
    m_transacao = std::make_unique<Transacao>(*m_conexao);
    m_consultas = std::make_unique<Consultas>(*m_transacao);

    // A cancellation is remembered, so once one test answers true the generators below are all
    // skipped.
    if (!Interrompido())
        GeraCabecalho();
    if (!Interrompido())
        GeraRespo();
    if (!Interrompido())
        GeraIDREC();
    if (!Interrompido())
        GeraFCI();
    if (!Interrompido())
        GeraProcesso();
    if (!Interrompido())
        GeraRRA();
    if (!Interrompido())
        GeraPlanoSaude();
    if (!Interrompido())
        GeraRemessa();
    if (!Interrompido())
        GeraInfoComp();
    if (Interrompido())
        return;
    LeListasEnvelope();
    // Closes the files, whose contents must be complete before GravaEnvelope opens the delivery
    // file by name.
    FinalizaProcesso();
    m_consultas.reset();
    m_transacao.reset();
    m_conexao.reset();
    // The last point where a cancellation counts; from here on the run ends in files in place or
    // in an error.
    if (Interrompido())
        return;

    const int32_t envelope =
        GravaEnvelope(m_arquivo->fileName(), m_valores, m_parametros.uf, [this] { AvancaProgresso(); });
    if (envelope != CodigoEnvelope::Ok)
        throw TErro(NaoCriado, TextoErroEnvelope(envelope));

    // Each file reaches the disk before its name does. The text copy first:
    // the delivery file is the last thing to appear.
    for (QTemporaryFile *arquivo : {m_arquivo.get(), m_copiaTxt.get()}) {
        if (arquivo != nullptr && !SincronizaArquivo(arquivo->fileName()))
            throw TErro(NaoCriado, arquivo->fileName());
    }
    if (m_copiaTxt) {
        // Auto-removal is switched off after the rename, not before, so that a rename that throws
        // still leaves the temporary file to be deleted.
        std::filesystem::rename(CaminhoSistema(m_copiaTxt->fileName()), CaminhoSistema(CaminhoTxt()));
        m_copiaTxt->setAutoRemove(false);
    }
    std::filesystem::rename(CaminhoSistema(m_arquivo->fileName()), CaminhoSistema(m_caminho));
    m_arquivo->setAutoRemove(false);
    // The new names are entries of the folder, which is synced apart from the files' contents.
    SincronizaPasta(QFileInfo(m_caminho).absolutePath());
}

void TfoGravacao::EscreveLinha(const QString &linha)
{
    // Encoded and written a buffer at a time, not a line at a time.
    m_saida += linha;
    m_saida += QLatin1String("\r\n");
    if (m_saida.size() >= LimiteSaida)
        DescarregaSaida();
}

// Takes text that already has its CR LF line ends, since none are added here.
void TfoGravacao::EscreveLinhas(const QString &linhas)
{
    m_saida += linhas;
    if (m_saida.size() >= LimiteSaida)
        DescarregaSaida();
}

void TfoGravacao::DescarregaSaida()
{
    if (m_saida.isEmpty())
        return;
    const QByteArray bytes = Win1252::codifica(m_saida);
    // Emptied, not released: the buffer is filled again at once.
    m_saida.truncate(0);
    // The text copy holds the same bytes up to the trailer.
    const std::initializer_list<QTemporaryFile *> arquivos = {m_arquivo.get(), m_copiaTxt.get()};
    for (QTemporaryFile *arquivo : arquivos) {
        if (arquivo != nullptr && arquivo->write(bytes) != bytes.size())
            throw TErro(NaoCriado, arquivo->errorString());
    }
    // The disk writes while the next rows are read, and the sync that ends
    // the run finds little left to write.
    m_pendenteDisco += bytes.size();
    // Counts the bytes of one file, not of both. At one byte per character, 16 full buffers of
    // 65536 reach the limit.
    if (m_pendenteDisco < LimiteDisco)
        return;
    m_pendenteDisco = 0;
    for (QTemporaryFile *arquivo : arquivos) {
        if (arquivo == nullptr)
            continue;
        // Qt's own buffer must be handed to the system first, or the request on the handle would
        // miss those bytes.
        if (!arquivo->flush())
            throw TErro(NaoCriado, arquivo->errorString());
        AdiantaGravacaoArquivo(arquivo->handle());
    }
}

// The width counts the normalised text without its quotes, because cutting comes after normalising
// and before quoting. A negative largura means no cut.
QString TfoGravacao::Nome(const QString &texto, bool trocaApostrofo, qsizetype largura) const
{
    const QString nome = NormalizaNome(TextoCampo(texto), trocaApostrofo, m_parametros.tipoImpressao);
    return EntreAspas(largura < 0 ? nome : Corta(nome, largura));
}

// Asks the callback until it first answers true, then keeps that answer for the rest of the run.
// Without a callback the run cannot be cancelled.
bool TfoGravacao::Interrompido()
{
    if (!m_cancelado && m_retornos.cancelado && m_retornos.cancelado())
        m_cancelado = true;
    return m_cancelado;
}

void TfoGravacao::AvancaProgresso()
{
    ++m_progresso;
    if (m_retornos.progresso && m_progresso % m_passoAtualizacao == 0)
        m_retornos.progresso(m_progresso);
}

void TfoGravacao::FinalizaProcesso()
{
    // The reader looks for the control number only after this line, so it must come after the
    // records and before the envelope.
    EscreveLinha(QStringLiteral("FIMZELM|"));
    DescarregaSaida();
    for (QTemporaryFile *arquivo : {m_arquivo.get(), m_copiaTxt.get()}) {
        if (arquivo == nullptr)
            continue;
        // close() returns no result, so a failure to write the last bytes has to be caught at the
        // flush.
        if (!arquivo->flush())
            throw TErro(NaoCriado, arquivo->errorString());
        arquivo->close();
    }
}
