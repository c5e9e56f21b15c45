/*
 * Exercises TArquivoCompactadoZip on real files in the fixture's programme folder: it queues
 * files, compresses them into one archive, lists it and expands it again, with cancelling, errors
 * and malformed archives along the way. The fixture writes three source files and keeps their
 * contents in m_arquivos, which later serves as the expected result. AdicionaArquivo fills the
 * queue and Comprimir uses it up, so each compression needs its files added again. Several tests
 * compare retrato() snapshots from before and after a failed run, so that a stray or half-replaced
 * file shows up.
 */
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/arquivo/NomeBase.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

void escreve(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(conteudo), conteudo.size());
}

// Gives an empty array when the file can't be opened, so a missing file and an empty one look the
// same here.
QByteArray le(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Bytes that do not compress, so that the archive is as large as its files.
QByteArray bytesAleatorios(qsizetype tamanho, quint32 semente)
{
    QRandomGenerator gerador(semente);
    QByteArray bytes(tamanho, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(gerador.bounded(256));
    return bytes;
}

// Every entry of a folder with its content; links show as their target.
QMap<QString, QByteArray> retrato(const QString &pasta)
{
    QMap<QString, QByteArray> conteudo;
    // Hidden and System bring in dot files, broken links and special files, so that leftovers a
    // plain listing would pass over still count as a difference.
    const auto filtro = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QFileInfo &item : QDir(pasta).entryInfoList(filtro)) {
        // Tested before reading, because le() would follow the link and show the content of its
        // target. A subfolder can't be opened as a file, so it shows with empty content and isn't
        // descended into.
        if (item.isSymLink())
            conteudo.insert(item.fileName(), "-> " + item.symLinkTarget().toUtf8());
        else
            conteudo.insert(item.fileName(), le(item.filePath()));
    }
    return conteudo;
}

// An archive written entry by entry, so that a test can give it what an
// attacker would: any name, a link entry.
struct TEntradaForjada
{
    QByteArray nome;
    QByteArray conteudo;
    // Type and permissions in octal: 0100644 is a regular file, 0120777 a link, 040755 a folder
    // and 010644 a FIFO.
    zip_uint32_t modoUnix = 0100644;
};

void gravaZipForjado(const QString &caminho, const std::vector<TEntradaForjada> &entradas)
{
    int erro = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at this path, so a loop can write to
    // the same name again.
    zip_t *zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(zip, nullptr);
    for (const TEntradaForjada &entrada : entradas) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it when zip_close
        // writes the archive, so entradas must live until then.
        zip_source_t *fonte = zip_source_buffer(zip, entrada.conteudo.constData(),
                                                static_cast<zip_uint64_t>(entrada.conteudo.size()), 0);
        ASSERT_NE(fonte, nullptr);
        // With flags 0 an exact duplicate name is an error, but zelm.fdb beside ZELM.FDB is added
        // as a separate entry.
        const zip_int64_t indice = zip_file_add(zip, entrada.nome.constData(), fonte, 0);
        ASSERT_GE(indice, 0) << entrada.nome.constData() << ": " << zip_strerror(zip);
        // The Unix mode sits in the upper 16 bits of the external attributes: 0100644 is 0x81A4,
        // stored as 0x81A40000.
        ASSERT_EQ(zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(indice), 0, ZIP_OPSYS_UNIX,
                                                   entrada.modoUnix << 16),
                  0);
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

class ArquivoCompactadoTest : public TesteComPasta
{
protected:
    void SetUp() override
    {
        const QDir raiz(m_programa.caminho());
        for (const char *pasta : {"origem1", "origem2", "destino", "CopSeg"})
            raiz.mkpath(QString::fromLatin1(pasta));
        // Two files that don't compress and one that does. The map sorts by key, so
        // adicionaTodos() queues ZELM.FDB first and ZELM20161234567890122016.FDB last; the tests
        // for a damaged archive and for a folder in the way rely on that order.
        m_arquivos = {
            {QStringLiteral("origem1/ZELM.FDB"), bytesAleatorios(300 * 1024, 1)},
            {QStringLiteral("origem2/ZELM20161234567890122016.FDB"), bytesAleatorios(200 * 1024, 2)},
            {QStringLiteral("origem2/ZELM20160000000000019.FDB"), QByteArray(5000, 'z')},
        };
        for (auto [nome, conteudo] : m_arquivos.asKeyValueRange())
            escreve(caminho(nome), conteudo);
    }

    QString caminho(const QString &relativo) const { return QDir(m_programa.caminho()).filePath(relativo); }
    QString arquivo() const { return caminho(QStringLiteral("CopSeg/CopSeg.cmp")); }
    QString destino() const { return caminho(QStringLiteral("destino")); }

    void adicionaTodos()
    {
        for (const QString &nome : m_arquivos.keys())
            ASSERT_TRUE(m_zip.AdicionaArquivo(caminho(nome))) << nome.toStdString();
    }

    void gravaArquivo()
    {
        adicionaTodos();
        ASSERT_EQ(m_zip.Comprimir(arquivo(), {}), ResultadoCompressao::Sucesso);
    }

    QMap<QString, QByteArray> m_arquivos;
    TArquivoCompactadoZip m_zip;
};

TEST_F(ArquivoCompactadoTest, ComprimeEDescomprimeArquivosDePastasDiferentesPeloNome)
{
    adicionaTodos();
    std::vector<int32_t> percentuais;
    ASSERT_EQ(m_zip.Comprimir(arquivo(), [&](int32_t p) { percentuais.push_back(p); }),
              ResultadoCompressao::Sucesso);
    EXPECT_EQ(percentuais.front(), 0);
    EXPECT_EQ(percentuais.back(), 100);
    EXPECT_TRUE(std::is_sorted(percentuais.begin(), percentuais.end()));
    EXPECT_GT(percentuais.size(), 3u);
    EXPECT_THAT(retrato(caminho(QStringLiteral("CopSeg"))).keys(), ElementsAre("CopSeg.cmp"));

    // Entries carry the base name only, without origem1 or origem2. value_or turns a refused
    // archive into an empty list, so the check fails with a message and doesn't read an empty
    // optional.
    EXPECT_THAT(
        m_zip.ListaArquivos(arquivo()).value_or(QStringList()),
        UnorderedElementsAre("ZELM.FDB", "ZELM20161234567890122016.FDB", "ZELM20160000000000019.FDB"));
    // The queue went with the archive.
    EXPECT_EQ(m_zip.Comprimir(caminho(QStringLiteral("CopSeg/outro.cmp")), {}), ResultadoCompressao::Falha);

    escreve(QDir(destino()).filePath(QStringLiteral("ZELM.FDB")), "antigo");
    escreve(QDir(destino()).filePath(QStringLiteral("outro.txt")), "fica");
    percentuais.clear();
    ASSERT_EQ(m_zip.Descomprimir(arquivo(), destino(), [&](int32_t p) { percentuais.push_back(p); }),
              ResultadoCompressao::Sucesso);
    EXPECT_EQ(percentuais.front(), 0);
    EXPECT_EQ(percentuais.back(), 100);
    EXPECT_TRUE(std::is_sorted(percentuais.begin(), percentuais.end()));
    EXPECT_GT(percentuais.size(), 3u);

    QMap<QString, QByteArray> esperado{{QStringLiteral("outro.txt"), "fica"}};
    for (auto [nome, conteudo] : m_arquivos.asKeyValueRange())
        esperado.insert(QFileInfo(nome).fileName(), conteudo);
    EXPECT_EQ(retrato(destino()), esperado);
}

TEST_F(ArquivoCompactadoTest, OsProgramasDeZipListamETestamOArquivo)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    gravaArquivo();
    // With -l unzip lists the entries, and with -t it also expands each one and checks its CRC, so
    // a second program confirms the format.
    for (const char *opcao : {"-l", "-t"}) {
        QProcess processo;
        processo.start(unzip, {QString::fromLatin1(opcao), arquivo()});
        ASSERT_TRUE(processo.waitForFinished());
        const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
        EXPECT_EQ(processo.exitCode(), 0) << opcao << "\n" << saida.toStdString();
        for (const QString &nome : m_arquivos.keys())
            EXPECT_TRUE(saida.contains(QFileInfo(nome).fileName())) << opcao << "\n" << saida.toStdString();
    }
}

TEST_F(ArquivoCompactadoTest, CancelarDuranteACompressaoNaoDeixaArquivoNoDestino)
{
    for (const bool destinoExiste : {false, true}) {
        SCOPED_TRACE(destinoExiste ? "target exists" : "new target");
        QFile::remove(arquivo());
        if (destinoExiste)
            escreve(arquivo(), "copia anterior");
        const auto antes = retrato(caminho(QStringLiteral("CopSeg")));
        // The same names were queued in the round before. A name already queued is refused, so
        // this works only because the cancelled run emptied the queue.
        adicionaTodos();
        std::vector<int32_t> percentuais;
        const auto progresso = [&](int32_t p) {
            percentuais.push_back(p);
            if (p > 0)
                m_zip.CancelarCompressao();
        };
        EXPECT_EQ(m_zip.Comprimir(arquivo(), progresso), ResultadoCompressao::Cancelada);
        EXPECT_LT(percentuais.back(), 100);
        EXPECT_EQ(retrato(caminho(QStringLiteral("CopSeg"))), antes);
    }
}

TEST_F(ArquivoCompactadoTest, CancelarSemCompressaoEmAndamentoSoEsvaziaAFila)
{
    m_zip.CancelarCompressao();
    ASSERT_TRUE(m_zip.AdicionaArquivo(caminho(QStringLiteral("origem1/ZELM.FDB"))));
    // Drops ZELM.FDB from the queue. The cancel must not carry over to the next Comprimir, which
    // has to succeed with the second file alone.
    m_zip.CancelarCompressao();
    ASSERT_TRUE(m_zip.AdicionaArquivo(caminho(QStringLiteral("origem2/ZELM20160000000000019.FDB"))));
    ASSERT_EQ(m_zip.Comprimir(arquivo(), {}), ResultadoCompressao::Sucesso);
    EXPECT_THAT(m_zip.ListaArquivos(arquivo()).value_or(QStringList()),
                ElementsAre("ZELM20160000000000019.FDB"));
}

TEST_F(ArquivoCompactadoTest, ErroNoAvisoDeProgressoParaACompressaoESeguePara0Chamador)
{
    adicionaTodos();
    const auto progresso = [](int32_t p) {
        if (p > 0)
            throw std::runtime_error("falha no aviso");
    };
    EXPECT_THROW(m_zip.Comprimir(arquivo(), progresso), std::runtime_error);
    // The target folder was empty before, so an unfinished archive or temporary file left behind
    // by the exception would show here.
    EXPECT_TRUE(retrato(caminho(QStringLiteral("CopSeg"))).isEmpty());
    // The run is over: the next one works.
    gravaArquivo();
}

TEST_F(ArquivoCompactadoTest, AdicionaArquivoRecusaOQueNaoPodeSerEntrada)
{
    ASSERT_TRUE(m_zip.AdicionaArquivo(caminho(QStringLiteral("origem1/ZELM.FDB"))));
    // A real file in another folder, so that only its name can be the reason for the refusal:
    // names that differ just in case count as equal.
    escreve(caminho(QStringLiteral("origem2/zelm.fdb")), "outro");
    const struct
    {
        const char *caso;
        QString caminho;
    } recusados[] = {
        {"missing file", caminho(QStringLiteral("origem1/falta.FDB"))},
        {"folder", caminho(QStringLiteral("origem1"))},
        {"same name again", caminho(QStringLiteral("origem1/ZELM.FDB"))},
        {"same name in another case", caminho(QStringLiteral("origem2/zelm.fdb"))},
    };
    for (const auto &recusado : recusados)
        EXPECT_FALSE(m_zip.AdicionaArquivo(recusado.caminho)) << recusado.caso;
}

TEST_F(ArquivoCompactadoTest, ArquivoDanificadoFalhaSemTocarNaPasta)
{
    gravaArquivo();
    const QByteArray integro = le(arquivo());
    // The archive is a little over 500 KiB, with about the first 300 KiB taken up by ZELM.FDB.
    // Three quarters of the way is about 375 KiB, inside the last file, and XOR with 0x55 changes
    // the byte whatever its value.
    QByteArray dadoTrocado = integro;
    // Inside the second large file, after the first one was expanded whole.
    dadoTrocado[dadoTrocado.size() * 3 / 4] =
        static_cast<char>(dadoTrocado[dadoTrocado.size() * 3 / 4] ^ 0x55);
    const struct
    {
        const char *caso;
        QByteArray conteudo;
    } danificados[] = {
        {"not an archive", "texto qualquer"},
        {"cut in half", integro.left(integro.size() / 2)},
        {"changed data byte", dadoTrocado},
        {"empty file", QByteArray()},
    };
    escreve(QDir(destino()).filePath(QStringLiteral("ZELM.FDB")), "original");
    const auto antes = retrato(destino());
    for (const auto &danificado : danificados) {
        SCOPED_TRACE(danificado.caso);
        const QString caminhoDanificado = caminho(QStringLiteral("CopSeg/danificado.cmp"));
        escreve(caminhoDanificado, danificado.conteudo);
        EXPECT_EQ(m_zip.Descomprimir(caminhoDanificado, destino(), {}), ResultadoCompressao::Falha);
        EXPECT_EQ(retrato(destino()), antes);
    }
    EXPECT_EQ(m_zip.Descomprimir(caminho(QStringLiteral("CopSeg/falta.cmp")), destino(), {}),
              ResultadoCompressao::Falha);
    EXPECT_EQ(m_zip.Descomprimir(arquivo(), caminho(QStringLiteral("falta")), {}),
              ResultadoCompressao::Falha);
    EXPECT_EQ(retrato(destino()), antes);
}

TEST_F(ArquivoCompactadoTest, CancelarDuranteADescompressaoFalhaSemTocarNaPasta)
{
    gravaArquivo();
    escreve(QDir(destino()).filePath(QStringLiteral("ZELM.FDB")), "original");
    const auto antes = retrato(destino());
    const auto progresso = [&](int32_t p) {
        if (p >= 80)
            m_zip.CancelarCompressao();
    };
    // A cancelled expansion returns Falha, whereas a cancelled compression returns Cancelada.
    // ZELM.FDB must keep its old content even though the cancel comes at 80 percent or later.
    EXPECT_EQ(m_zip.Descomprimir(arquivo(), destino(), progresso), ResultadoCompressao::Falha);
    EXPECT_EQ(retrato(destino()), antes);
}

TEST_F(ArquivoCompactadoTest, EntradasQueSairiamDaPastaRecusamOArquivoInteiro)
{
    const QString forjado = caminho(QStringLiteral("CopSeg/forjado.cmp"));
    // One level down, so that ../x would land in destino, where the check on its keys would find
    // it.
    const QString pastaDestino = caminho(QStringLiteral("destino/interna"));
    QDir().mkpath(pastaDestino);
    // An acceptable entry that goes first in each archive. It must not be expanded either, which
    // shows that one bad entry refuses the whole archive.
    const TEntradaForjada comum{"ZELM.FDB", "dados", 0100644};
    const TEntradaForjada perigosas[] = {
        {"../x", "fora"},
        {"../../x", "fora"},
        {"/tmp/zelm-absoluto", "fora"},
        {"a/b", "sub"},
        {"a\\b", "sub"},
        {"C:x", "drive"},
        {"sub/", "", 040755},
        {".", "ponto"},
        {"..", "pontos"},
        {"", "vazio"},
        {"ligacao", "/etc/passwd", 0120777},
        {"ligacao", "../x", 0120777},
        {"fifo", "", 010644},
        {"zelm.fdb", "repetido"},
    };
    for (const TEntradaForjada &perigosa : perigosas) {
        SCOPED_TRACE(perigosa.nome.constData());
        gravaZipForjado(forjado, {comum, perigosa});
        EXPECT_EQ(m_zip.ListaArquivos(forjado), std::nullopt);
        EXPECT_EQ(m_zip.Descomprimir(forjado, pastaDestino, {}), ResultadoCompressao::Falha);
        EXPECT_TRUE(retrato(pastaDestino).isEmpty());
        EXPECT_THAT(retrato(destino()).keys(), ElementsAre("interna"));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zelm-absoluto")));
    // The counter-check: the same first entry alone is accepted, so the refusals above come from
    // the second entry.
    gravaZipForjado(forjado, {comum});
    EXPECT_EQ(m_zip.Descomprimir(forjado, pastaDestino, {}), ResultadoCompressao::Sucesso);
}

TEST_F(ArquivoCompactadoTest, LigacaoExistenteNaPastaESubstituidaSemSerSeguida)
{
    gravaArquivo();
    const QString fora = caminho(QStringLiteral("fora.txt"));
    escreve(fora, "fora");
    const QString ligacao = QDir(destino()).filePath(QStringLiteral("ZELM.FDB"));
    ASSERT_TRUE(QFile::link(fora, ligacao));
    ASSERT_EQ(m_zip.Descomprimir(arquivo(), destino(), {}), ResultadoCompressao::Sucesso);
    EXPECT_EQ(le(fora), "fora");
    EXPECT_FALSE(QFileInfo(ligacao).isSymLink());
    EXPECT_EQ(le(ligacao), m_arquivos.value(QStringLiteral("origem1/ZELM.FDB")));
}

TEST_F(ArquivoCompactadoTest, PastaComONomeDeUmaEntradaFalhaSemTocarNaPasta)
{
    gravaArquivo();
    // The folder bears the name of the last entry, so the others would come first.
    QDir(destino()).mkdir(QStringLiteral("ZELM20161234567890122016.FDB"));
    // ZELM.FDB is the first entry. If files were replaced one at a time until the folder got in
    // the way, it would already hold new content when the run failed.
    escreve(QDir(destino()).filePath(QStringLiteral("ZELM.FDB")), "antigo");
    const auto antes = retrato(destino());
    EXPECT_EQ(m_zip.Descomprimir(arquivo(), destino(), {}), ResultadoCompressao::Falha);
    EXPECT_EQ(retrato(destino()), antes);
}

TEST(NomeBaseTest, SoAceitaNomeDiretoDentroDaPasta)
{
    // Only the whole names . and .. are special: three dots, or two dots inside a name, are
    // accepted.
    for (const char *aceito : {"ZELM.FDB", "copsegauto.cmp", "declar.txt", "...", "a..b", "nome com espaço"})
        EXPECT_TRUE(EhNomeBaseSimples(QString::fromUtf8(aceito))) << aceito;
    // Backslashes and a drive colon are refused alongside slashes, as are a tab and a line break
    // inside a name.
    for (const char *recusado :
         {"", ".", "..", "../x", "/abs", "a/b", "a\\b", "..\\x", "C:x", "sub/", "a\tb", "a\nb"})
        EXPECT_FALSE(EhNomeBaseSimples(QString::fromUtf8(recusado))) << recusado;
}

} // namespace
