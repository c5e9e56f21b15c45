#include "store/arquivo/ArquivoCompactadoZip.h"

#include "store/arquivo/NomeBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct DescartaZip
{
    void operator()(zip_t *zip) const { zip_discard(zip); }
};
using Zip = std::unique_ptr<zip_t, DescartaZip>;

struct FechaEntrada
{
    void operator()(zip_file_t *entrada) const { zip_fclose(entrada); }
};
using EntradaAberta = std::unique_ptr<zip_file_t, FechaEntrada>;

constexpr qint64 TamanhoBloco = 1 << 16;
// The usual zip tools' default level: libzip's own default is the slowest
// one, which gains little on database pages and takes several times longer.
constexpr zip_uint32_t NivelCompressao = 6;

QByteArray nomeNativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

// Marks a run and clears a cancellation left from an earlier one, so that a
// Cancelar pressed while nothing ran stops nothing.
class TExecucao
{
public:
    TExecucao(bool &emAndamento, bool &cancelado) : m_emAndamento(emAndamento)
    {
        m_emAndamento = true;
        cancelado = false;
    }
    ~TExecucao() { m_emAndamento = false; }
    TExecucao(const TExecucao &) = delete;
    TExecucao &operator=(const TExecucao &) = delete;

private:
    bool &m_emAndamento;
};

// Hands each percentage to the caller once.
class TAvisoProgresso
{
public:
    explicit TAvisoProgresso(const IArquivoCompactado::Progresso &progresso) : m_progresso(progresso) {}

    void Informa(int32_t percentual)
    {
        if (percentual == m_ultimo || !m_progresso)
            return;
        m_ultimo = percentual;
        m_progresso(percentual);
    }

private:
    const IArquivoCompactado::Progresso &m_progresso;
    int32_t m_ultimo = -1;
};

// What libzip's callbacks reach while the archive is written. An exception of
// the caller's callback must not cross libzip: it stops the work and is
// raised again once libzip has returned.
struct TEstadoCompressao
{
    TAvisoProgresso aviso;
    const bool &cancelado;
    std::exception_ptr excecao;
};

void progressoCompressao(zip_t *, double fracao, void *dados)
{
    auto *estado = static_cast<TEstadoCompressao *>(dados);
    if (estado->excecao)
        return;
    try {
        estado->aviso.Informa(static_cast<int32_t>(fracao * 100));
    } catch (...) {
        estado->excecao = std::current_exception();
    }
}

int cancelamentoCompressao(zip_t *, void *dados)
{
    const auto *estado = static_cast<const TEstadoCompressao *>(dados);
    return estado->cancelado || estado->excecao ? 1 : 0;
}

struct TEntradaZip
{
    zip_uint64_t indice = 0;
    QString nome;
    zip_uint64_t tamanho = 0;
};

// Plain files only: a link, folder or device entry could make the expansion
// write outside the target folder or somewhere it did not mean to.
bool ehArquivoComum(zip_t *zip, zip_uint64_t indice)
{
    constexpr zip_uint32_t AtributoPastaDos = 0x10;
    constexpr zip_uint32_t MascaraTipoUnix = 0170000;
    constexpr zip_uint32_t TipoArquivoUnix = 0100000;
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(zip, indice, 0, &sistema, &atributos) != 0)
        return false;
    if ((atributos & AtributoPastaDos) != 0)
        return false;
    if (sistema != ZIP_OPSYS_UNIX && sistema != ZIP_OPSYS_OS_X)
        return true;
    const zip_uint32_t tipo = (atributos >> 16) & MascaraTipoUnix;
    return tipo == 0 || tipo == TipoArquivoUnix;
}

// The archive's entries, or nothing when any of them could not be expanded
// safely into a folder under its plain name.
std::optional<std::vector<TEntradaZip>> leEntradas(zip_t *zip)
{
    const zip_int64_t quantidade = zip_get_num_entries(zip, 0);
    if (quantidade < 0)
        return std::nullopt;
    std::vector<TEntradaZip> entradas;
    QSet<QString> nomes;
    for (zip_uint64_t indice = 0; indice < static_cast<zip_uint64_t>(quantidade); ++indice) {
        zip_stat_t dados;
        zip_stat_init(&dados);
        if (zip_stat_index(zip, indice, 0, &dados) != 0 || (dados.valid & ZIP_STAT_NAME) == 0 ||
            (dados.valid & ZIP_STAT_SIZE) == 0)
            return std::nullopt;
        const QString nome = QString::fromUtf8(dados.name);
        const QString chave = nome.toCaseFolded();
        if (!EhNomeBaseSimples(nome) || !ehArquivoComum(zip, indice) || nomes.contains(chave))
            return std::nullopt;
        nomes.insert(chave);
        entradas.push_back({indice, nome, dados.size});
    }
    return entradas;
}

Zip abreParaLeitura(const QString &arquivo)
{
    int erro = 0;
    return Zip(zip_open(nomeNativo(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro));
}

// Copies one entry into an open file; false on a read or write failure, a
// damaged entry (its CRC is checked at the end) or when avanca says stop.
template <typename Avanca>
bool copiaEntrada(zip_t *zip, const TEntradaZip &entrada, QFile &saida, Avanca avanca)
{
    EntradaAberta leitura(zip_fopen_index(zip, entrada.indice, 0));
    if (!leitura)
        return false;
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    zip_uint64_t copiados = 0;
    for (;;) {
        const zip_int64_t lidos = zip_fread(leitura.get(), bloco.data(), TamanhoBloco);
        if (lidos < 0)
            return false;
        if (lidos == 0)
            break;
        // An entry that holds more than it declares is stopped before the
        // excess reaches the disk.
        copiados += static_cast<zip_uint64_t>(lidos);
        if (copiados > entrada.tamanho || saida.write(bloco.constData(), lidos) != lidos)
            return false;
        if (!avanca(static_cast<zip_uint64_t>(lidos)))
            return false;
    }
    return copiados == entrada.tamanho && zip_fclose(leitura.release()) == 0 && saida.flush();
}

// A folder of an entry's name cannot be replaced by a file; found before
// anything is written, so that the expansion fails without a change.
bool cabemNaPasta(const std::vector<TEntradaZip> &entradas, const QDir &pasta)
{
    return std::none_of(entradas.cbegin(), entradas.cend(), [&](const TEntradaZip &entrada) {
        const QFileInfo destino(pasta.filePath(entrada.nome));
        return destino.isDir() && !destino.isSymLink();
    });
}

} // namespace

bool TArquivoCompactadoZip::AdicionaArquivo(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    const QString nome = arquivo.fileName();
    if (!arquivo.isFile() || !arquivo.isReadable() || !EhNomeBaseSimples(nome))
        return false;
    // Entries go by plain name, so two files of one name would collide.
    const bool repetido = std::any_of(m_fila.cbegin(), m_fila.cend(), [&](const QString &outro) {
        return QFileInfo(outro).fileName().compare(nome, Qt::CaseInsensitive) == 0;
    });
    if (repetido)
        return false;
    m_fila.append(arquivo.absoluteFilePath());
    return true;
}

ResultadoCompressao TArquivoCompactadoZip::Comprimir(const QString &destino, const Progresso &progresso)
{
    if (m_emAndamento)
        return ResultadoCompressao::Falha;
    const QStringList arquivos = std::exchange(m_fila, {});
    if (arquivos.isEmpty())
        return ResultadoCompressao::Falha;
    TExecucao execucao(m_emAndamento, m_cancelado);
    TEstadoCompressao estado{TAvisoProgresso(progresso), m_cancelado, {}};
    estado.aviso.Informa(0);
    if (m_cancelado)
        return ResultadoCompressao::Cancelada;

    // libzip writes beside the target and renames only a complete archive
    // over it, so a failed or cancelled run leaves the target as it was.
    int erro = 0;
    Zip zip(zip_open(nomeNativo(destino).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro));
    if (!zip)
        return ResultadoCompressao::Falha;
    for (const QString &arquivo : arquivos) {
        zip_source_t *fonte = zip_source_file(zip.get(), nomeNativo(arquivo).constData(), 0, 0);
        if (!fonte)
            return ResultadoCompressao::Falha;
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        const zip_int64_t indice = zip_file_add(zip.get(), nome.constData(), fonte, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(fonte);
            return ResultadoCompressao::Falha;
        }
        if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE,
                                     NivelCompressao) != 0)
            return ResultadoCompressao::Falha;
    }
    zip_register_progress_callback_with_state(zip.get(), 0.01, progressoCompressao, nullptr, &estado);
    zip_register_cancel_callback_with_state(zip.get(), cancelamentoCompressao, nullptr, &estado);
    const bool gravou = zip_close(zip.get()) == 0;
    if (gravou)
        static_cast<void>(zip.release());
    else
        zip.reset();
    if (estado.excecao)
        std::rethrow_exception(estado.excecao);
    if (!gravou)
        return m_cancelado ? ResultadoCompressao::Cancelada : ResultadoCompressao::Falha;
    estado.aviso.Informa(100);
    return ResultadoCompressao::Sucesso;
}

void TArquivoCompactadoZip::CancelarCompressao()
{
    m_cancelado = true;
    m_fila.clear();
}

ResultadoCompressao TArquivoCompactadoZip::Descomprimir(const QString &arquivo, const QString &pasta,
                                                        const Progresso &progresso)
{
    if (m_emAndamento)
        return ResultadoCompressao::Falha;
    TExecucao execucao(m_emAndamento, m_cancelado);
    TAvisoProgresso aviso(progresso);
    aviso.Informa(0);
    const QDir destino(pasta);
    if (!QFileInfo(pasta).isDir())
        return ResultadoCompressao::Falha;
    const Zip zip = abreParaLeitura(arquivo);
    if (!zip)
        return ResultadoCompressao::Falha;
    const std::optional<std::vector<TEntradaZip>> entradas = leEntradas(zip.get());
    if (!entradas || !cabemNaPasta(*entradas, destino))
        return ResultadoCompressao::Falha;

    // Each entry within the cap, and all of them within the free space, by
    // the sizes they declare; the copy holds each to its declared size.
    zip_uint64_t total = 0;
    for (const TEntradaZip &entrada : *entradas) {
        if (entrada.tamanho > m_maximoEntrada)
            return ResultadoCompressao::Falha;
        total += entrada.tamanho;
    }
    const qint64 livre = m_espacoLivre ? m_espacoLivre(pasta) : QStorageInfo(pasta).bytesAvailable();
    if (livre < 0 || total > static_cast<zip_uint64_t>(livre))
        return ResultadoCompressao::Falha;
    zip_uint64_t feitos = 0;
    const auto avanca = [&](zip_uint64_t bytes) {
        feitos += bytes;
        aviso.Informa(total == 0 ? 100 : static_cast<int32_t>(std::min(feitos, total) * 100 / total));
        return !m_cancelado;
    };

    // Every file is first expanded in full under a new name of its own, made
    // exclusively (never through an existing name or link); a damaged archive
    // or a cancellation thus leaves the folder as it was.
    std::vector<std::unique_ptr<QTemporaryFile>> expandidos;
    for (const TEntradaZip &entrada : *entradas) {
        auto temporario =
            std::make_unique<QTemporaryFile>(destino.filePath(entrada.nome + QStringLiteral(".XXXXXX")));
        if (!temporario->open() || !copiaEntrada(zip.get(), entrada, *temporario, avanca))
            return ResultadoCompressao::Falha;
        temporario->close();
        expandidos.push_back(std::move(temporario));
    }
    // Renaming replaces a file, or a link, of the entry's name at once; a
    // link is never followed.
    for (std::size_t i = 0; i < expandidos.size(); ++i) {
        std::error_code erro;
        std::filesystem::rename(QFileInfo(expandidos[i]->fileName()).filesystemFilePath(),
                                QFileInfo(destino.filePath((*entradas)[i].nome)).filesystemFilePath(), erro);
        if (erro)
            return ResultadoCompressao::Falha;
        expandidos[i]->setAutoRemove(false);
    }
    aviso.Informa(100);
    return ResultadoCompressao::Sucesso;
}

std::optional<QStringList> TArquivoCompactadoZip::ListaArquivos(const QString &arquivo)
{
    const Zip zip = abreParaLeitura(arquivo);
    if (!zip)
        return std::nullopt;
    const std::optional<std::vector<TEntradaZip>> entradas = leEntradas(zip.get());
    if (!entradas)
        return std::nullopt;
    QStringList nomes;
    for (const TEntradaZip &entrada : *entradas)
        nomes.append(entrada.nome);
    return nomes;
}
