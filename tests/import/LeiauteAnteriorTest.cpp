/*
 * Checks the reading of fixed-width records of an older declaration layout, and the unpacking of a
 * zipped declaration into the program's data folder. The first half builds lines in memory from
 * text and position pairs, passes them to the header and sample readers and compares the resulting
 * fields. The second half writes real zip files through libzip into the fixture's folder, unpacks
 * them and compares both the result code and the folder listing before and after. A refused
 * archive must leave that listing as it was.
 */
#include "import/LeiauteAnterior.h"
#include "import/DescompactaDeclaracao.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

using namespace LeiauteAnterior;

namespace {
// A fixed-width line with each text at its 1-based position, blanks between.
QString Linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString linha;
    for (const auto &[posicao, texto] : campos) {
        // Pads only when the line is too short, so fields may come in any order and a later one
        // can overwrite an earlier one. With 8 characters present and "1" at position 9, the line
        // grows to 9 and index 8 is replaced. The line ends with its furthest field, without
        // trailing blanks.
        if (linha.size() < posicao - 1 + texto.size())
            linha = linha.leftJustified(posicao - 1 + texto.size(), QLatin1Char(' '));
        linha.replace(posicao - 1, texto.size(), texto);
    }
    return linha;
}

// Only the fields that decide acceptance or the kind of declarant vary; positions 32, 36 and 42
// stay blank because no field covers them.
QString Cabecalho(const QString &tipo, const QString &zelm, const QString &situacao,
                  const QString &declarante)
{
    return Linha({{1, QStringLiteral("00000001")},
                  {9, tipo},
                  {10, QStringLiteral("11222333000181")},
                  {24, zelm},
                  {28, QStringLiteral("2008")},
                  {33, situacao},
                  {34, declarante},
                  {35, QStringLiteral("4")},
                  {37, QStringLiteral("2008")},
                  {41, QStringLiteral("1")},
                  {43, QStringLiteral("EMPRESA ANTIGA LTDA")}});
}
} // namespace

TEST(LeiauteAnteriorTest, CabecalhoDeEmpresaEDePessoa)
{
    const auto empresa = TCabecalho::Le(
        Cabecalho(QStringLiteral("1"), QStringLiteral("ZELM"), QStringLiteral("2"), QStringLiteral("2")));
    // ASSERT stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(empresa);
    EXPECT_EQ(empresa->ano, QStringLiteral("2008"));
    EXPECT_FALSE(empresa->situacaoNormal);
    EXPECT_FALSE(empresa->pessoa);
    EXPECT_EQ(empresa->natureza, 4);
    EXPECT_TRUE(empresa->depositaria);
    EXPECT_EQ(empresa->ni, QStringLiteral("11222333000181"));
    EXPECT_EQ(empresa->nome.trimmed(), QStringLiteral("EMPRESA ANTIGA LTDA"));
    EXPECT_TRUE(empresa->AnoConhecido());

    const auto pessoa = TCabecalho::Le(
        Cabecalho(QStringLiteral("1"), QStringLiteral("ZELM"), QStringLiteral("1"), QStringLiteral("1")));
    ASSERT_TRUE(pessoa);
    EXPECT_TRUE(pessoa->pessoa);
    EXPECT_TRUE(pessoa->situacaoNormal);
    // A CPF stands in positions 13 to 23.
    EXPECT_EQ(pessoa->ni, QStringLiteral("22333000181"));
}

TEST(LeiauteAnteriorTest, CabecalhoForaDoLeiaute)
{
    // Each row breaks one rule of a header that is otherwise accepted: record type, layout mark,
    // situation out of range, declarant out of range, situation blank.
    const QString casos[][4] = {{"2", "ZELM", "1", "2"},
                                {"1", "ZELX", "1", "2"},
                                {"1", "ZELM", "3", "2"},
                                {"1", "ZELM", "1", "0"},
                                {"1", "ZELM", " ", "2"}};
    for (const auto &caso : casos)
        EXPECT_FALSE(TCabecalho::Le(Cabecalho(caso[0], caso[1], caso[2], caso[3])))
            << caso[0].toStdString() << caso[1].toStdString();
    // Eight characters end before the record type at position 9, so a truncated line must be
    // refused too.
    EXPECT_FALSE(TCabecalho::Le(QStringLiteral("00000001")));
}

TEST(LeiauteAnteriorTest, ColunasDosDoisLeiautesDaAmostra)
{
    const QString valor = QStringLiteral("000000000012345");
    // Type 2, person beneficiary: its CPF in 32 to 42.
    const QString tipo2 = Linha({{1, QStringLiteral("00000002")},
                                 {9, QStringLiteral("2")},
                                 {10, QStringLiteral("11222333000181")},
                                 {24, QStringLiteral("0561")},
                                 {28, QStringLiteral("1")},
                                 {29, QStringLiteral("000")},
                                 {32, QStringLiteral("22233344405")},
                                 {43, QStringLiteral("MARIA")},
                                 {103, valor},
                                 {673, QStringLiteral("ABC")},
                                 {688, QStringLiteral("S")},
                                 {689, QStringLiteral("N")}});
    // Type 2 records have the same places in both years; only type 8 moves.
    for (const QString &ano : {QStringLiteral("2006"), QStringLiteral("2008")}) {
        const LinhaAmostra colunas = ColunasDe(tipo2, ano);
        EXPECT_EQ(colunas[0], QStringLiteral("00000002"));
        EXPECT_EQ(colunas[3], QStringLiteral("0561"));
        EXPECT_EQ(colunas[5], QStringLiteral("22233344405"));
        EXPECT_EQ(colunas[6].trimmed(), QStringLiteral("MARIA"));
        // The last two of the 15 digits are decimals and leading zeros go: 000000000012345 becomes
        // 123,45.
        EXPECT_EQ(colunas[7], QStringLiteral("123,45"));
        // Not all digits: the text as it is.
        EXPECT_EQ(colunas[45].trimmed(), QStringLiteral("ABC"));
        EXPECT_EQ(colunas[46], QStringLiteral("S"));
        EXPECT_EQ(colunas[47], QStringLiteral("N"));
    }
    // A company beneficiary: 29 to 42.
    QString empresa = tipo2;
    // Index 27 is position 28, the beneficiary kind. With "2" the number takes all 14 positions,
    // so the filler 000 at 29 comes back in front of the 11 digits.
    empresa.replace(27, 1, QStringLiteral("2"));
    EXPECT_EQ(ColunasDe(empresa, QStringLiteral("2006"))[5], QStringLiteral("00022233344405"));

    // Type 8 from 2007 on: three positions further, its CPF in 35 to 45.
    const QString tipo8 = Linha({{1, QStringLiteral("00000003")},
                                 {9, QStringLiteral("8")},
                                 {10, QStringLiteral("11222333000181999")},
                                 {27, QStringLiteral("3208")},
                                 {31, QStringLiteral("1")},
                                 {35, QStringLiteral("22233344405")},
                                 {46, QStringLiteral("JOAO")},
                                 {106, valor},
                                 {691, QStringLiteral("X")}});
    // The number in column 2 is 17 characters wide here instead of 14, which pushes all later
    // fields by three: the amount from 103 to 106, column 46 from 688 to 691.
    const LinhaAmostra novo = ColunasDe(tipo8, QStringLiteral("2007"));
    EXPECT_EQ(novo[2], QStringLiteral("11222333000181999"));
    EXPECT_EQ(novo[3], QStringLiteral("3208"));
    EXPECT_EQ(novo[5], QStringLiteral("22233344405"));
    EXPECT_EQ(novo[6].trimmed(), QStringLiteral("JOAO"));
    EXPECT_EQ(novo[7], QStringLiteral("123,45"));
    EXPECT_EQ(novo[46], QStringLiteral("X"));
    // The same record of a sample year before 2007 is read at the old places.
    EXPECT_EQ(ColunasDe(tipo8, QStringLiteral("2006"))[3], QStringLiteral("9993"));
}

namespace {
struct Membro
{
    QByteArray nome;
    QByteArray conteudo;
};

// The ASSERT macros need a void function and leave only this helper, so the calling test carries
// on after a failure here.
void GravaZip(const QString &caminho, const std::vector<Membro> &membros)
{
    int erro = 0;
    zip_t *zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(zip, nullptr);
    for (const Membro &membro : membros) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close, so
        // the members must outlive that call.
        zip_source_t *fonte = zip_source_buffer(zip, membro.conteudo.constData(),
                                                static_cast<zip_uint64_t>(membro.conteudo.size()), 0);
        ASSERT_GE(zip_file_add(zip, membro.nome.constData(), fonte, 0), 0) << zip_strerror(zip);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

class DescompactaDeclaracaoTest : public TesteComPasta
{
protected:
    QString arquivo() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("antiga.DEC")); }
    QString declar() const { return QDir(m_programa.dados()).filePath(QStringLiteral("Declar.txt")); }
    // The cast comes before the shift because 2 << 30 does not fit a 32-bit int; the default limit
    // is 2147483648 bytes.
    ResultadoCompressao descompacta(quint64 maximo = quint64(2) << 30)
    {
        TArquivoCompactadoZip zip;
        zip.DefineTamanhoMaximoEntrada(maximo);
        return DescompactaDeclaracao(zip, arquivo(), m_programa.dados(), {});
    }
    QStringList conteudoDados() const
    {
        // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
        // show up.
        return QDir(m_programa.dados()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};
} // namespace

TEST_F(DescompactaDeclaracaoTest, UmMembroViraODeclarDaPastaDeDados)
{
    GravaZip(arquivo(), {{"QUALQUER.TXT", "linha 1\r\nlinha 2\r\n"}});
    const QStringList antes = conteudoDados();
    ASSERT_EQ(descompacta(), ResultadoCompressao::Sucesso);
    QFile lido(declar());
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The CRLF line ends must come through byte for byte.
    EXPECT_EQ(lido.readAll(), QByteArray("linha 1\r\nlinha 2\r\n"));
    // Nothing else is left beside it.
    EXPECT_EQ(conteudoDados(), QStringList(antes) << QStringLiteral("Declar.txt"));
}

TEST_F(DescompactaDeclaracaoTest, ArquivosHostisOuDanificadosNaoMudamAPasta)
{
    // One refused archive: grava writes it at the given path and maximo is the size limit for
    // unpacking it.
    struct Caso
    {
        const char *nome;
        std::function<void(const QString &)> grava;
        quint64 maximo;
    };
    const quint64 padrao = quint64(2) << 30;
    const Caso casos[] = {
        {"dois membros",
         [](const QString &c) {
             GravaZip(c, {{"A.TXT", "a"}, {"B.TXT", "b"}});
         },
         padrao},
        {"nenhum membro",
         [](const QString &c) {
             // Written by hand because libzip by default leaves no file for an archive without
             // entries. The record is 4 + 18 = 22 bytes.
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The end record of an empty zip.
             f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
         },
         padrao},
        {"caminho para fora",
         [](const QString &c) {
             GravaZip(c, {{"../Declar.txt", "x"}});
         },
         padrao},
        {"pasta",
         [](const QString &c) {
             GravaZip(c, {{"sub/Declar.txt", "x"}});
         },
         padrao},
        {"acima do limite",
         [](const QString &c) {
             // 100 bytes of content against a limit of 50.
             GravaZip(c, {{"D.TXT", QByteArray(100, 'x')}});
         },
         50},
        {"não é zip",
         [](const QString &c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("isto nao e um arquivo compactado");
         },
         padrao},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A failed ASSERT in grava only leaves the lambda; without this removal the previous
        // case's archive would be unpacked again and could hide the failure.
        QFile::remove(arquivo());
        // An earlier hand-over file stays as it was.
        QFile anterior(declar());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
        // Closing flushes the text to disk before the unpacking runs.
        anterior.close();
        // Taken before the archive is written, so the comparison holds only while arquivo() lies
        // outside the data folder.
        const QStringList antes = conteudoDados();
        caso.grava(arquivo());
        EXPECT_EQ(descompacta(caso.maximo), ResultadoCompressao::Falha);
        EXPECT_EQ(conteudoDados(), antes);
        ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
        EXPECT_EQ(anterior.readAll(), QByteArray("anterior"));
        anterior.close();
    }
}

TEST_F(DescompactaDeclaracaoTest, ZipDanificadoNoMeioFalhaSemDeixarNada)
{
    // Differing numbers keep the compressed data well beyond the 264 bytes that the overwrite
    // below reaches.
    QByteArray grande;
    for (int i = 0; i < 20000; ++i)
        grande += QByteArray::number(i * 7919) + "\r\n";
    GravaZip(arquivo(), {{"D.TXT", grande}});
    QFile zip(arquivo());
    // ReadWrite keeps the existing content, where WriteOnly would truncate the archive.
    ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
    // Bytes of the compressed data overwritten: the CRC check refuses it.
    zip.seek(200);
    zip.write(QByteArray(64, '\x55'));
    zip.close();
    const QStringList antes = conteudoDados();
    EXPECT_EQ(descompacta(), ResultadoCompressao::Falha);
    // The error may appear only after part of the output was produced, so this also covers the
    // removal of partial files.
    EXPECT_EQ(conteudoDados(), antes);
}
