/*
 * Checks the CRC-32 routines in two forms: a register carried from piece to piece, and the sum of
 * a whole file. Results are compared with a known check value and with zlib's own.
 */
#include "store/arquivo/Crc32.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The check value of CRC-32 over the text "123456789".
constexpr uint32_t ValorConferencia = 0xCBF43926u;

TEST(Crc32Test, RegistroEncadeadoSobreUmTextoQueCresce)
{
    // The register starts with every bit set and is inverted only after the last piece; the empty
    // piece in the middle must leave it unchanged.
    uint32_t registro = 0xFFFFFFFFu;
    for (const char *parte : {"1", "2345", "", "6789"})
        registro = CalculaCRC32(QByteArrayView(parte), registro);
    EXPECT_EQ(~registro, ValorConferencia);
}

class Crc32ArquivoTest : public TesteComPasta
{
protected:
    QString escreve(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return caminho;
    }
};

TEST_F(Crc32ArquivoTest, IgualAoDaZlibSobreOArquivoInteiro)
{
    EXPECT_EQ(CalculaCRC32Arquivo(escreve(QStringLiteral("conferencia.txt"), "123456789")), ValorConferencia);
    EXPECT_EQ(CalculaCRC32Arquivo(escreve(QStringLiteral("vazio.txt"), QByteArray())), 0u);

    // Several read blocks and a partial last one.
    QByteArray grande(200 * 1024 + 17, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator gerador(7);
    for (char &byte : grande)
        byte = static_cast<char>(gerador.bounded(256));
    const auto esperado = static_cast<uint32_t>(crc32_z(
        0, reinterpret_cast<const Bytef *>(grande.constData()), static_cast<z_size_t>(grande.size())));
    EXPECT_EQ(CalculaCRC32Arquivo(escreve(QStringLiteral("grande.bin"), grande)), esperado);

    // A file that cannot be found gives no value, which differs from the 0 of an empty file.
    EXPECT_EQ(CalculaCRC32Arquivo(QDir(m_programa.caminho()).filePath(QStringLiteral("falta.bin"))),
              std::nullopt);
}

} // namespace
