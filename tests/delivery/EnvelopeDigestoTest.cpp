/*
 * Checks the file digests, the size reading and the CRC-32 control number against known vectors
 * and against results computed directly with Qt and zlib. The fixture writes files into the test's
 * folder and hands their paths to the functions. Failure shows as an empty optional from the MD5
 * and control calculations, and as -1 from the size.
 */
#include "delivery/Digesto.h"
#include "support/PastaPrograma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

class DigestoTest : public TesteComPasta
{
protected:
    // The QFile closes on return, so the bytes are flushed before a digest function opens the
    // path. A name used twice is overwritten.
    QString Escreve(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        EXPECT_EQ(arquivo.write(conteudo), conteudo.size());
        return caminho;
    }
    QString Falta() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("falta.DEC")); }
};

TEST_F(DigestoTest, Md5DosVetoresPublicados)
{
    const std::pair<QByteArray, QByteArray> vetores[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const auto &[texto, esperado] : vetores)
        EXPECT_EQ(CalculaMd5Arquivo(Escreve(QStringLiteral("v.txt"), texto))->toHex(), esperado)
            << texto.data();
}

TEST_F(DigestoTest, ParcialDeixaForaOFimDoArquivo)
{
    // More than one read block, with a partial last one.
    QByteArray grande((1 << 20) * 2 + 4099, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator gerador(11);
    for (char &byte : grande)
        byte = static_cast<char>(gerador.bounded(256));
    const QString caminho = Escreve(QStringLiteral("grande.bin"), grande);
    // Of the 2 MiB + 4099 bytes, leaving out 4099 ends exactly on a MiB boundary, leaving out 1
    // MiB ends inside a block, and leaving out the whole size gives the MD5 of no bytes.
    for (int64_t deixarFora :
         {int64_t{0}, int64_t{1}, int64_t{4099}, int64_t{1 << 20}, int64_t(grande.size())}) {
        EXPECT_EQ(CalculaMd5Parcial(caminho, deixarFora),
                  QCryptographicHash::hash(grande.left(grande.size() - deixarFora), QCryptographicHash::Md5))
            << deixarFora;
    }
    // One byte more than the file holds, a negative count, a missing file and a folder in place of
    // a file must all give no digest.
    EXPECT_FALSE(CalculaMd5Parcial(caminho, grande.size() + 1));
    EXPECT_FALSE(CalculaMd5Parcial(caminho, -1));
    EXPECT_FALSE(CalculaMd5Parcial(Falta(), 0));
    EXPECT_FALSE(CalculaMd5Arquivo(m_programa.caminho()));
}

TEST_F(DigestoTest, TamanhoDoArquivo)
{
    EXPECT_EQ(TamanhoArquivo(Escreve(QStringLiteral("t.txt"), "12345")), 5);
    // An empty file has size 0, which callers must be able to tell from the -1 of a failure.
    EXPECT_EQ(TamanhoArquivo(Escreve(QStringLiteral("vazio.txt"), "")), 0);
    EXPECT_EQ(TamanhoArquivo(Falta()), -1);
    EXPECT_EQ(TamanhoArquivo(m_programa.caminho()), -1);
}

// Blocks kept by the one who got them (the parallel digest keeps some) stay
// as read while the reader goes on past its own memories.
TEST_F(DigestoTest, BlocosGuardadosNaoSaoRelidos)
{
    constexpr qsizetype Bloco = 1 << 20;
    QByteArray conteudo(6 * Bloco + 17, Qt::Uninitialized);
    // The pattern gives the blocks different bytes, so a block overwritten by a later one would
    // show in the joined result.
    for (qsizetype i = 0; i < conteudo.size(); ++i)
        conteudo[i] = static_cast<char>(i * 7 / Bloco + i % 251);
    QFile arquivo(Escreve(QStringLiteral("grande.DEC"), conteudo));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QList<QByteArray> guardados;
    // Appending a QByteArray shares its data instead of copying it, so a reader that wrote again
    // into a kept block's memory would spoil the list.
    ASSERT_TRUE(
        LeBlocos(arquivo, conteudo.size(), [&](const QByteArray &bloco) { guardados.append(bloco); }));
    EXPECT_EQ(guardados.join(), conteudo);
}

// The parallel digest digests each block as it was given, in order, though
// the giver changes its copy at once; one dropped with blocks still waiting
// goes without waiting for them.
TEST(Md5ParaleloTest, DigereOsBlocosComoForamDados)
{
    QByteArray todos;
    QByteArray bloco;
    TMd5Paralelo md5;
    for (int i = 0; i < 200; ++i) {
        // Sizes run from 1000 to 1199 and the fill byte changes each time, so a lost or swapped
        // block changes the digest.
        bloco = QByteArray(1000 + i, static_cast<char>(i));
        todos += bloco;
        md5.Acrescenta(bloco);
        bloco.fill('x');
    }
    EXPECT_EQ(md5.Resultado(), QCryptographicHash::hash(todos, QCryptographicHash::Md5));

    // Resultado is not called here; the object is destroyed at the end of the scope with its four
    // blocks of 1 MiB.
    TMd5Paralelo interrompido;
    for (int i = 0; i < 4; ++i)
        interrompido.Acrescenta(QByteArray(1 << 20, 'a'));
}

TEST(DigestoParaTextoTest, UmCaracterePorByteQueVoltaAoByte)
{
    QByteArray digesto;
    // The values run from 0x80 to 0xE9, all above ASCII, where UTF-8 would not keep one character
    // for one byte.
    for (int i = 0; i < 16; ++i)
        digesto += static_cast<char>(0x80 + i * 7);
    const QString texto = DigestoParaTexto(digesto);
    EXPECT_EQ(texto.size(), 16);
    EXPECT_EQ(texto.toLatin1(), digesto);
}

TEST_F(DigestoTest, ControleTemDezDigitosComZerosAEsquerda)
{
    // The CRC-32 check value of "123456789" is 0xCBF43926.
    EXPECT_EQ(CalculaControleArquivo(Escreve(QStringLiteral("c.txt"), "123456789")),
              QStringLiteral("3421780262"));
    EXPECT_EQ(CalculaControleArquivo(Escreve(QStringLiteral("vazio.txt"), "")), QStringLiteral("0000000000"));
    EXPECT_FALSE(CalculaControleArquivo(Falta()));

    // A content whose CRC-32 is below one thousand million.
    QByteArray conteudo;
    uLong crc = 0;
    // The largest CRC-32, 4294967295, has ten digits, so a leading zero needs a value below
    // 1000000000. Nearly a quarter of the values are that low, so the search ends soon.
    for (int i = 0;; ++i) {
        conteudo = "FIMZELM|" + QByteArray::number(i) + "\r\n";
        crc = crc32_z(0, reinterpret_cast<const Bytef *>(conteudo.constData()),
                      static_cast<z_size_t>(conteudo.size()));
        if (crc < 1000000000u)
            break;
    }
    const std::optional<QString> controle =
        CalculaControleArquivo(Escreve(QStringLiteral("z.txt"), conteudo));
    ASSERT_TRUE(controle);
    EXPECT_EQ(controle->size(), 10);
    EXPECT_TRUE(controle->startsWith(u'0'));
    EXPECT_EQ(controle->toULongLong(), crc);
}

} // namespace
