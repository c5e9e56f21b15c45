/*
 * Covers the envelope that is appended to a finished declaration body: writing it, reading it
 * back, changing it and refusing it when it is damaged. Most tests write the fixed body Corpo, let
 * GravaEnvelope add the envelope from a TValoresEnvelope, and then read the file through TEnvelope
 * or by plain line searches. The digest and the control number cover the body alone, so the body's
 * bytes must stay the same through each envelope operation. The area_reservada tests need no file,
 * since MontaAreaReservada builds its 250 fixed positions from the values alone.
 */
#include "delivery/Envelope.h"
#include "delivery/Digesto.h"
#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "support/PastaPrograma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The envelope starts right after the line break of FIMZELM, so Corpo.size() is the offset at
// which the tests cut a file into body and envelope.
const QByteArray Corpo = "ZELM|2016|2015|N||L35QJS2|\r\n"
                         "RESPO|12345678909|FULANO DE TAL|61|33334444||||\r\n"
                         "DECPF|12345678909|FULANO DE TAL|N|N|N|N|||\r\n"
                         "IDREC|0561|\r\n"
                         "BPFDEC|98765432100|BELTRANO|||\r\n"
                         "RTRT|123456||||||||||||\r\n"
                         "FIMZELM|\r\n";

// A run of a person declarant in a normal situation,
// no funds, plans or event, R$ 1.234,56 of tax and 37 beneficiary records.
TValoresEnvelope ValoresPessoaFisica()
{
    // Both numbers are bases without check digits: 123456789 appears in the envelope as
    // 12345678909. The date 30/12/1899 stands for no event, just as an invalid QDate does.
    TValoresEnvelope valores;
    valores.tipoDeclaracao = QStringLiteral("N");
    valores.anoCalendario = QStringLiteral("2015");
    valores.anoReferencia = QStringLiteral("2016");
    valores.nomeDeclarante = QStringLiteral("Fulano de Tal");
    valores.niDeclaranteBase = QStringLiteral("123456789");
    valores.cpfResponsavelBase = QStringLiteral("123456789");
    valores.natureza = QStringLiteral("0");
    valores.situacaoEspecial = QStringLiteral("0");
    valores.dataEvento = QDate(1899, 12, 30);
    valores.impostoRetido = Dinheiro::deCentavos(100000);
    valores.impostoRra = Dinheiro::deCentavos(23456);
    valores.quantidadePF = 30;
    valores.quantidadePJ = 7;
    return valores;
}

// The pieces add up to 250 positions. The tax is 100000 + 23456 = 123456 centavos in fifteen
// digits, and the count is 30 + 7 = 37 records in nine.
const QString AreaPessoaFisica = QStringLiteral("0") + QStringLiteral("12345678909") + QStringLiteral("0") +
                                 QStringLiteral("0") + QString(10, u' ') + QStringLiteral("11") +
                                 QStringLiteral("000000000123456") + QString(8, u' ') + QStringLiteral("0") +
                                 QString(180, u' ') + QStringLiteral("00 2016") +
                                 QStringLiteral("000000037") + QString(4, u' ');

QByteArray LeTudo(const QString &caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return arquivo.readAll();
}

// Sixteen digest bytes always give 24 Base64 characters, the last two being "==".
QString Base64Md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toBase64());
}

// Computes the expected control number directly with zlib, in decimal and padded with zeros to ten
// digits, without going through the code under test.
QString ControleZlib(const QByteArray &bytes)
{
    const uLong crc =
        crc32_z(0, reinterpret_cast<const Bytef *>(bytes.constData()), static_cast<z_size_t>(bytes.size()));
    return QStringLiteral("%1").arg(static_cast<qulonglong>(crc), 10, 10, QLatin1Char('0'));
}

// The readers' rules, spelled out here on their own: the value stands
// between the line's first '"' and its last three characters.
QString ValorPelaRegra(const QByteArray &arquivo, const char *marca, bool aposTrailer)
{
    // Splitting on line feeds alone leaves the carriage return on the body's lines, so it is
    // removed below before the last three characters are counted.
    const QList<QByteArray> linhas = arquivo.split('\n');
    bool procurando = !aposTrailer;
    // The search starts at the second line, so the header line is never examined.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        QByteArray linha = linhas[i];
        if (linha.endsWith('\r'))
            linha.chop(1);
        // With aposTrailer, lines are skipped up to and including FIMZELM, so the marker is looked
        // for in the envelope alone.
        if (!procurando) {
            procurando = linha.toUpper().startsWith("FIMZELM");
            continue;
        }
        // The first line with the marker wins, so the same text in an earlier line would hide the
        // real value. For <x id valor="abc="/> the part after the first quote is abc="/> and
        // dropping three characters leaves abc=.
        if (linha.contains(marca)) {
            const QByteArray valor = linha.mid(linha.indexOf('"') + 1);
            return QString::fromLatin1(valor.left(valor.size() - 3));
        }
    }
    // Not a possible digest or control number, so a missing line cannot pass for a match.
    return QStringLiteral("<nenhuma>");
}

class EnvelopeTest : public TesteComPasta
{
protected:
    QString Escreve(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        EXPECT_EQ(arquivo.write(conteudo), conteudo.size());
        return caminho;
    }

    // Rewrites the file with the bare body each time, because GravaEnvelope refuses a file that
    // already has an envelope. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString Entrega(const TValoresEnvelope &valores = ValoresPessoaFisica())
    {
        const QString caminho = Escreve(QStringLiteral("ENTREGA.DEC"), Corpo);
        EXPECT_EQ(GravaEnvelope(caminho, valores, QStringLiteral("DF")), CodigoEnvelope::Ok);
        return caminho;
    }
};

TEST_F(EnvelopeTest, DigestoEControleCobremOCorpoEAsRegrasDeLinhaOsAcham)
{
    const QString caminho = Escreve(QStringLiteral("ENTREGA.DEC"), Corpo);
    int passos = 0;
    ASSERT_EQ(GravaEnvelope(caminho, ValoresPessoaFisica(), QStringLiteral("DF"), [&passos] { ++passos; }),
              CodigoEnvelope::Ok);
    // The progress callback runs seven times in a successful write of this body.
    EXPECT_EQ(passos, 7);

    const QByteArray arquivo = LeTudo(caminho);
    // Stops here if the body was changed, because the expected values below are computed from
    // Corpo.
    ASSERT_TRUE(arquivo.startsWith(Corpo));
    const QString digesto = Base64Md5(Corpo);
    const QString controle = ControleZlib(Corpo);
    EXPECT_EQ(digesto.size(), 24);

    EXPECT_EQ(ValorPelaRegra(arquivo, "id valor=", false), digesto);
    EXPECT_EQ(ValorPelaRegra(arquivo, "controle_qvt", true), controle);
    EXPECT_EQ(LeDigestoEnvelope(caminho), digesto);
    EXPECT_EQ(LeControleEnvelope(caminho), controle);

    // The receipt's side: the digest of the file less its envelope.
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(caminho), CodigoEnvelope::Ok);
    // GetTamanhoEnvelope is the number of bytes to leave out at the end of the file, so handing it
    // to CalculaMd5Parcial digests exactly the body.
    EXPECT_EQ(envelope.GetTamanhoEnvelope(), arquivo.size() - Corpo.size());
    EXPECT_EQ(CalculaMd5Parcial(caminho, envelope.GetTamanhoEnvelope()),
              QCryptographicHash::hash(Corpo, QCryptographicHash::Md5));
    EXPECT_EQ(CalculaDigestoDeclaracao(caminho), digesto);
}

TEST_F(EnvelopeTest, DezesseteAtributosNaOrdemComSeusValores)
{
    const QString caminho = Entrega();
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(caminho), CodigoEnvelope::Ok);

    const std::pair<const char *, const char *> textos[] = {
        {"retificadora", "0"},         {"sistema", "ZELM"},
        {"formulario", "2680"},        {"exercicio_kro", "2016"},
        {"exercicio_arquivo", "2015"}, {"versao_kro", "100"},
        {"certificavel", "1"},         {"uf", "DF"},
        {"competencia_periodo", "0"},  {"competencia_ano", "0"},
        {"nome", "Fulano de Tal"},     {"ni_tipo", "cpf"},
        {"nome_label", "Nome"},        {"ni", "12345678909"},
    };
    for (const auto &[chave, valor] : textos)
        EXPECT_EQ(envelope.Valor(QString::fromLatin1(chave)), QString::fromLatin1(valor)) << chave;
    // ValorB64 gives the decoded bytes: for hash_arquivo the sixteen raw digest bytes, where
    // LeDigestoEnvelope gives their Base64 text.
    EXPECT_EQ(envelope.ValorB64(QStringLiteral("area_reservada")), AreaPessoaFisica.toLatin1());
    EXPECT_EQ(envelope.ValorB64(QStringLiteral("hash_arquivo")),
              QCryptographicHash::hash(Corpo, QCryptographicHash::Md5));
    EXPECT_EQ(envelope.Valor(QStringLiteral("controle_qvt")), ControleZlib(Corpo));

    // In the order set, one line each between the envelope's first and last.
    const QList<QByteArray> linhas = LeTudo(caminho).mid(Corpo.size()).split('\n');
    // linhas[0] is the envelope's opening line and linhas[1] to linhas[17] are the attributes. The
    // loop below indexes on that basis, so a wrong count has to end the test here.
    ASSERT_EQ(linhas.size(), 17 + 3);
    const char *ordem[] = {"retificadora",
                           "sistema",
                           "formulario",
                           "exercicio_kro",
                           "exercicio_arquivo",
                           "versao_kro",
                           "certificavel",
                           "uf",
                           "competencia_periodo",
                           "competencia_ano",
                           "nome",
                           "ni_tipo",
                           "nome_label",
                           "ni",
                           "area_reservada",
                           "hash_arquivo",
                           "controle_qvt"};
    for (int i = 0; i < 17; ++i)
        EXPECT_TRUE(linhas[i + 1].startsWith(QByteArray("<") + ordem[i] + " ")) << linhas[i + 1].constData();
}

TEST_F(EnvelopeTest, EmpresaRetificadoraTemOsValoresDeCnpj)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    // S makes retificadora 1, where the N of the default values makes it 0.
    valores.tipoDeclaracao = QStringLiteral("S");
    // Twelve digits are the base of a CNPJ and nine that of a CPF. The length alone changes here,
    // and with it ni_tipo, nome_label and the two check digits, 81 in this case.
    valores.niDeclaranteBase = QStringLiteral("112223330001");
    valores.nomeDeclarante = QStringLiteral("Empresa Ltda");
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(Entrega(valores)), CodigoEnvelope::Ok);
    EXPECT_EQ(envelope.Valor(QStringLiteral("retificadora")), QStringLiteral("1"));
    EXPECT_EQ(envelope.Valor(QStringLiteral("ni_tipo")), QStringLiteral("cnpj"));
    EXPECT_EQ(envelope.Valor(QStringLiteral("nome_label")), QStringLiteral("Nome Empresarial"));
    EXPECT_EQ(envelope.Valor(QStringLiteral("ni")), QStringLiteral("11222333000181"));
}

TEST(AreaReservadaTest, ExemploDaPessoaFisicaSemFundosPlanosNemEvento)
{
    // The size is compared apart from the text, so a field of the wrong width is told from a wrong
    // value.
    const std::optional<QString> area = MontaAreaReservada(ValoresPessoaFisica());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->size(), 250);
    EXPECT_EQ(*area, AreaPessoaFisica);
}

// Gives most fields a value other than the default, so that one written in the wrong place or with
// the wrong width shows up at its own position.
TEST(AreaReservadaTest, CadaCampoEmSuaPosicao)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    valores.niDeclaranteBase = QStringLiteral("112223330001");
    valores.administraFundos = true;
    valores.natureza = QStringLiteral("3");
    valores.numeroReciboBase = QStringLiteral("1234567890");
    valores.situacaoEspecial = QStringLiteral("1");
    valores.impostoExterior = Dinheiro::deDecimilesimos(50); // half a centavo rounds up
    // The total is 100000 + 23456 + 1 + 1 = 123458 centavos, the second 1 being the half centavo
    // rounded up.
    valores.impostoJudicial = Dinheiro::deCentavos(1);
    valores.dataEvento = QDate(2015, 3, 5);
    valores.tipoEvento = 2;
    // One root more than the area can hold: 15 roots of 8 digits fill the 120 positions from 51 to
    // 170, and the sixteenth must be left out without moving what follows.
    for (int i = 1; i <= 16; ++i)
        valores.raizesFundos << QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
    // Two numbers of 12 digits take 24 of the 60 positions, and blanks fill the other 36.
    valores.operadorasPlanoSaude = {QStringLiteral("111111110001"), QStringLiteral("222222220001")};
    valores.copa = true;
    valores.olimpiada = true;
    // Nine digits, the most that the beneficiary count has room for.
    valores.quantidadePF = 123456789;
    valores.quantidadePJ = 0;

    const std::optional<QString> area = MontaAreaReservada(valores);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->size(), 250);
    // Positions as tabled, counted from 1.
    const auto campo = [&area](int inicio, int fim) { return area->mid(inicio - 1, fim - inicio + 1); };
    EXPECT_EQ(campo(2, 12), QStringLiteral("12345678909"));
    EXPECT_EQ(campo(13, 13), QStringLiteral("1"));
    EXPECT_EQ(campo(14, 14), QStringLiteral("3"));
    EXPECT_EQ(campo(15, 24), QStringLiteral("1234567890"));
    // The situation is written one higher than it is given: "1" comes out as the 2 at position 26,
    // and the "0" of the default values as 1.
    EXPECT_EQ(campo(25, 26), QStringLiteral("12"));
    EXPECT_EQ(campo(27, 41), QStringLiteral("000000000123458"));
    // Day, month and year without separators, so 5 March 2015 becomes 05032015.
    EXPECT_EQ(campo(42, 49), QStringLiteral("05032015"));
    EXPECT_EQ(campo(50, 50), QStringLiteral("2"));
    QString fundos;
    for (int i = 1; i <= 15; ++i)
        fundos += QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(campo(51, 170), fundos);
    EXPECT_EQ(campo(171, 230), QStringLiteral("111111110001222222220001") + QString(36, u' '));
    // One digit each for copa and olimpiada, a blank, and then the reference year.
    EXPECT_EQ(campo(231, 237), QStringLiteral("11 2016"));
    EXPECT_EQ(campo(238, 246), QStringLiteral("123456789"));
    EXPECT_EQ(campo(247, 250), QString(4, u' '));
}

TEST(AreaReservadaTest, FundosSoContamQuandoODeclaranteOsAdministra)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    // The list is filled but administraFundos is still false, so all 120 positions must stay
    // blank.
    valores.raizesFundos = {QStringLiteral("11222333")};
    EXPECT_EQ(MontaAreaReservada(valores)->mid(50, 120), QString(120, u' '));
    valores.administraFundos = true;
    // The second root has five digits and is padded to eight: 8 + 8 + 104 blanks make 120, and the
    // area keeps its 250 positions.
    valores.raizesFundos = {QStringLiteral("11222333"), QStringLiteral("44555")};
    // A short stored number keeps the places after it.
    EXPECT_EQ(MontaAreaReservada(valores)->mid(50, 120),
              QStringLiteral("1122233344555   ") + QString(104, u' '));
    EXPECT_EQ(MontaAreaReservada(valores)->size(), 250);
}

TEST(AreaReservadaTest, SemEventoDataEmBrancoETipoZero)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    // Both an invalid date and 30/12/1899 mean that there was no event.
    for (const QDate &data : {QDate(), QDate(1899, 12, 30)}) {
        valores.dataEvento = data;
        valores.tipoEvento = -1;
        // Positions 42 to 50: eight blanks for the date, and 0 for the type although -1 was given.
        EXPECT_EQ(MontaAreaReservada(valores)->mid(41, 9), QString(8, u' ') + u'0');
    }
}

TEST_F(EnvelopeTest, SituacaoEspecialQueNaoENumeroFalhaSemEnvelope)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    // The situation has to be a number, so a letter leaves the area without a result.
    valores.situacaoEspecial = QStringLiteral("X");
    EXPECT_FALSE(MontaAreaReservada(valores));
    const QString caminho = Escreve(QStringLiteral("ENTREGA.DEC"), Corpo);
    EXPECT_EQ(GravaEnvelope(caminho, valores, QStringLiteral("DF")), CodigoEnvelope::AreaReservadaInvalida);
    // A failure to build the area must not leave half an envelope behind: the file stays equal to
    // the body, byte for byte.
    EXPECT_EQ(LeTudo(caminho), Corpo);
}

TEST_F(EnvelopeTest, ArquivoQueJaTemEnvelopeNaoRecebeOutro)
{
    const QString caminho = Entrega();
    const QByteArray antes = LeTudo(caminho);
    // The envelope already there is reported as Danificado, and the file must not change, since a
    // second envelope after the first would leave it unreadable by its end.
    EXPECT_EQ(GravaEnvelope(caminho, ValoresPessoaFisica(), QStringLiteral("DF")),
              CodigoEnvelope::Danificado);
    EXPECT_EQ(LeTudo(caminho), antes);
    EXPECT_EQ(GravaEnvelope(QDir(m_programa.caminho()).filePath(QStringLiteral("falta.DEC")),
                            ValoresPessoaFisica(), QStringLiteral("DF")),
              CodigoEnvelope::ArquivoInexistente);
}

TEST_F(EnvelopeTest, NomeComMarcasEQuebrasNaoEnganaOsLeitores)
{
    TValoresEnvelope valores = ValoresPessoaFisica();
    // The name carries both search markers, quotes, a line break and characters that Windows-1252
    // does not have. Written raw, it would put a false marker ahead of the real lines, since nome
    // comes before hash_arquivo and controle_qvt.
    const QString nome = QStringLiteral("A \"id valor=\"X\"/>\r\ncontrole_qvt=\"9\"/> & <b> Łódź 😀 Ção");
    valores.nomeDeclarante = nome;
    const QString caminho = Entrega(valores);

    const QByteArray arquivo = LeTudo(caminho);
    // The plain line search must still skip the name and reach the real digest and control number.
    EXPECT_EQ(ValorPelaRegra(arquivo, "id valor=", false), Base64Md5(Corpo));
    EXPECT_EQ(ValorPelaRegra(arquivo, "controle_qvt", true), ControleZlib(Corpo));
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(caminho), CodigoEnvelope::Ok);
    // Escaping must be undone completely on reading, line break and emoji included.
    EXPECT_EQ(envelope.Valor(QStringLiteral("nome")), nome);
    // Letters the code page holds are kept as they are.
    EXPECT_TRUE(arquivo.contains(Win1252::codifica(u"Ção")));
}

TEST_F(EnvelopeTest, SalvarDeNovoTrocaOEnvelopeSemTocarOCorpo)
{
    const QString caminho = Entrega();
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(caminho), CodigoEnvelope::Ok);
    // Changes an attribute that GravaEnvelope already wrote; SetValor must replace its value and
    // leave the others.
    ASSERT_EQ(envelope.SetValor(QStringLiteral("uf"), QStringLiteral("SP")), CodigoEnvelope::Ok);
    ASSERT_EQ(envelope.SalvarEnvelope(), CodigoEnvelope::Ok);
    EXPECT_TRUE(LeTudo(caminho).startsWith(Corpo));
    EXPECT_EQ(CalculaDigestoDeclaracao(caminho), Base64Md5(Corpo));

    // A second object reads the file again, so the checks do not rest on values that the first one
    // still holds in memory.
    TEnvelope relido;
    ASSERT_EQ(relido.Abrir(caminho), CodigoEnvelope::Ok);
    EXPECT_EQ(relido.Valor(QStringLiteral("uf")), QStringLiteral("SP"));
    // The control number depends on the body alone, so changing uf does not alter it.
    EXPECT_EQ(relido.Valor(QStringLiteral("controle_qvt")), ControleZlib(Corpo));
    // Limpar drops the attributes and not the envelope itself: after saving, the file still ends
    // in an envelope that Abrir accepts.
    ASSERT_EQ(relido.Limpar(), CodigoEnvelope::Ok);
    ASSERT_EQ(relido.SalvarEnvelope(), CodigoEnvelope::Ok);
    TEnvelope vazio;
    ASSERT_EQ(vazio.Abrir(caminho), CodigoEnvelope::Ok);
    EXPECT_FALSE(vazio.Valor(QStringLiteral("uf")));
    // Body plus the remaining size must be the whole file, so nothing of the longer old envelope
    // may be left at the end.
    EXPECT_EQ(LeTudo(caminho).size(), Corpo.size() + vazio.GetTamanhoEnvelope());
}

TEST_F(EnvelopeTest, CodigosDeFalha)
{
    // An object that was never opened answers HandleInvalido to each operation that needs a file.
    TEnvelope fechado;
    EXPECT_EQ(fechado.Limpar(), CodigoEnvelope::HandleInvalido);
    EXPECT_EQ(fechado.SetValor(QStringLiteral("uf"), QStringLiteral("DF")), CodigoEnvelope::HandleInvalido);
    EXPECT_EQ(fechado.SalvarEnvelope(), CodigoEnvelope::HandleInvalido);
    // The size and the error codes share one return value, so a caller must check for a code
    // before using the result as a length.
    EXPECT_EQ(fechado.GetTamanhoEnvelope(), CodigoEnvelope::HandleInvalido);
    EXPECT_EQ(fechado.Abrir(QDir(m_programa.caminho()).filePath(QStringLiteral("falta.DEC"))),
              CodigoEnvelope::ArquivoInexistente);

    TEnvelope semEnvelope;
    // A file without an envelope can be opened; its absence shows in GetTamanhoEnvelope and not in
    // Abrir.
    ASSERT_EQ(semEnvelope.Abrir(Escreve(QStringLiteral("corpo.DEC"), Corpo)), CodigoEnvelope::Ok);
    EXPECT_EQ(semEnvelope.GetTamanhoEnvelope(), CodigoEnvelope::Inexistente);
    // The key becomes an element name in the envelope, so one with a blank and quotes is refused.
    EXPECT_EQ(semEnvelope.SetValor(QStringLiteral("Chave \"ruim\""), QString()),
              CodigoEnvelope::XmlMalFormatado);

    // Damage to a good envelope, each with its code.
    const QByteArray bom = LeTudo(Entrega());
    const QByteArray envelope = bom.mid(Corpo.size());
    // Each replacement used below has the length of the text it replaces, for example <uf txt with
    // two blanks for <uf texto. The envelope's size therefore stays right, and the damage is found
    // by the check meant for it and not as a wrong size.
    const auto troca = [&](const QByteArray &de, const QByteArray &para) {
        QByteArray danificado = envelope;
        danificado.replace(de, para);
        return Corpo + danificado;
    };
    QByteArray tamanhoErrado = bom;
    // The ten digits of the size start 14 bytes before the end of the file. 9999999999 is far more
    // than the file holds.
    tamanhoErrado.replace(bom.size() - 14, 10, "9999999999");
    const std::pair<QByteArray, int32_t> casos[] = {
        {tamanhoErrado, CodigoEnvelope::Danificado},
        {troca("versao=\"1\"", "versao=\"2\""), CodigoEnvelope::VersaoNaoEncontrada},
        {troca("<uf texto", "<uf txt  "), CodigoEnvelope::XmlMalFormatado},
        {troca("Fulano de Tal", "Fulano &x; Ta"), CodigoEnvelope::XmlMalFormatado},
    };
    // A new TEnvelope for each case, so no state from one damaged file reaches the next.
    for (const auto &[conteudo, codigo] : casos) {
        TEnvelope danificado;
        EXPECT_EQ(danificado.Abrir(Escreve(QStringLiteral("danificado.DEC"), conteudo)), codigo);
    }
}

TEST(MensagemErroEnvelopeTest, TextosDosCodigos)
{
    EXPECT_EQ(TextoErroEnvelope(-1), QStringLiteral("Envelope inexistente"));
    EXPECT_EQ(TextoErroEnvelope(-2), QStringLiteral("Handle Inválido"));
    EXPECT_EQ(TextoErroEnvelope(-9), QStringLiteral("Versão não encontrada"));
    EXPECT_EQ(TextoErroEnvelope(-114), QStringLiteral("Atributo “area_reservada” inválido"));
    EXPECT_EQ(TextoErroEnvelope(-120), QStringLiteral("Atributo “controle_qvt” inválido"));
    // Zero, positive numbers and codes in the gaps between the known ones have no text, and the
    // answer is empty rather than a general message.
    for (int32_t desconhecido : {0, -10, -99, -121, 1})
        EXPECT_TRUE(TextoErroEnvelope(desconhecido).isEmpty()) << desconhecido;
}

// Keeps the texts it is asked to show and answers Ok at once, so a test can read the messages
// without a window.
class ExibidorGravado : public IExibidorMensagens
{
public:
    int32_t Mostra(const QString &texto, const QString &, int32_t) override
    {
        textos << texto;
        return RespostaMensagem::Ok;
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}
    QStringList textos;
};

TEST(MensagemErroEnvelopeTest, MostraSoOsCodigosConhecidos)
{
    ExibidorGravado exibidor;
    InstalaExibidorMensagens(&exibidor);
    MensagemErroEnvelope(-4);
    // -50 is not a known code, so it must add nothing to the list.
    MensagemErroEnvelope(-50);
    // The installed pointer refers to a local object, so it has to be taken out before exibidor is
    // destroyed.
    InstalaExibidorMensagens(nullptr);
    EXPECT_EQ(exibidor.textos, QStringList{QStringLiteral("Erro ao gravar no arquivo")});
}

TEST(CompletaComBrancosTest, CompletaSemNuncaCortar)
{
    EXPECT_EQ(CompletaComBrancos(QStringLiteral("12"), 5), QStringLiteral("12   "));
    EXPECT_EQ(CompletaComBrancos(QString(), 3), QStringLiteral("   "));
    // A text longer than the width comes back whole: six characters for a width of 4. A
    // fixed-width field therefore needs its text cut beforehand.
    EXPECT_EQ(CompletaComBrancos(QStringLiteral("123456"), 4), QStringLiteral("123456"));
}

TEST(LinhaEnvelopeTest, ValorEntreAPrimeiraAspaEOsTresUltimos)
{
    EXPECT_EQ(LinhaEnvelope::Valor(u"<x id valor=\"abc=\"/>"), QStringLiteral("abc="));
    EXPECT_EQ(LinhaEnvelope::Valor(u"sem aspas"), QString());
    // Only one character follows the quote, fewer than the three to be dropped, so the value is
    // empty.
    EXPECT_EQ(LinhaEnvelope::Valor(u"\"a"), QString());
    EXPECT_TRUE(LinhaEnvelope::EhLinhaDigesto(u"<y id valor=\"\"/>"));
    // The marker is the whole text id valor=, so a line with b64 valor= is not taken for the
    // digest line.
    EXPECT_FALSE(LinhaEnvelope::EhLinhaDigesto(u"<y b64 valor=\"\"/>"));
    EXPECT_TRUE(LinhaEnvelope::EhLinhaControle(u"chave=\"controle_qvt\""));
}

} // namespace
