/*
 * Exercises the naming, lookup and writing of declaration files inside the test's own folder,
 * first through rules that need no database and then with a stored declaration. The plain tests
 * fill a TZelm by hand and ask TArquivoZelm about receipt names, receipt presence, free space and
 * the stops that come before writing. The later ones fix the clock and the free space, run
 * GravaArquivo and read the result back through the envelope functions. GetDataGeracao is the sign
 * of a completed write: it holds a date after Gravado and stays invalid after a refusal, a cancel
 * or a failure to create the file.
 */
#include "delivery/ArquivoZelm.h"
#include "delivery/Envelope.h"
#include "delivery/GravacaoTeste.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/Relogio.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Cpf = QStringLiteral("12345678909");
const QString Cnpj = QStringLiteral("11222333000181");

// Creates the missing folders first, so a test can name a path at any depth, and truncates a file
// that is already there. When the ASSERT fails it leaves Toca but not the calling test.
void Toca(const QString &caminho, const QByteArray &conteudo = "x")
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// Gives empty bytes both for an empty file and for one that cannot be opened, so a match with a
// non-empty text also proves that the file is there.
QByteArray Conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

class ArquivoZelmTest : public TesteComPasta
{
protected:
    // The calendar year stays at 2015, which gives the 2016 of the expected names and folder, one
    // year later.
    void declarante(const QString &ni, const QString &tipo = QStringLiteral("O"), bool especial = false)
    {
        m_declaracao.GetContribuinte().SetNiTolerante(ni);
        m_declaracao.SetAnoCalendario(QStringLiteral("2015"));
        m_declaracao.SetTipoDeclaracaoTolerante(tipo);
        m_declaracao.SetSituacaoEspecial(especial);
    }
    QString raiz() const { return m_programa.caminho(); }
    // Joins the folder and the name computed by the class under test, so Toca(recibo()) puts a
    // receipt where GravaArquivo looks for it.
    QString recibo() const
    {
        return QDir(TArquivoZelm::PastaDeclaracao(m_declaracao, raiz()))
            .filePath(TArquivoZelm::NomeRecibo(m_declaracao));
    }

    TZelm m_declaracao;
};

// O and R choose ORIGI or RETIF on their own, but the word for a special situation depends on the
// declarant too: ESPOLIOSAIDA for a CPF, EXTINCAO for a CNPJ.
TEST_F(ArquivoZelmTest, NomeDoReciboPorTipoESituacao)
{
    const std::tuple<QString, QString, bool, QString> casos[] = {
        {Cpf, QStringLiteral("O"), false, QStringLiteral("12345678909-ZELM-2016-2015-ORIGI-NORMAL.rec")},
        {Cnpj, QStringLiteral("R"), false, QStringLiteral("11222333000181-ZELM-2016-2015-RETIF-NORMAL.rec")},
        {Cpf, QStringLiteral("O"), true, QStringLiteral("12345678909-ZELM-2016-2015-ORIGI-ESPOLIOSAIDA.rec")},
        {Cnpj, QStringLiteral("R"), true, QStringLiteral("11222333000181-ZELM-2016-2015-RETIF-EXTINCAO.rec")},
    };
    for (const auto &[ni, tipo, especial, nome] : casos) {
        declarante(ni, tipo, especial);
        EXPECT_EQ(TArquivoZelm::NomeRecibo(m_declaracao), nome);
    }
    // m_declaracao still holds the last case of the loop, so the folder carries the CNPJ.
    EXPECT_EQ(TArquivoZelm::PastaDeclaracao(m_declaracao, QStringLiteral("/raiz")),
              QStringLiteral("/raiz/Declaracoes Gravadas QVT/Zelm2016/11222333000181/2015"));
}

TEST_F(ArquivoZelmTest, ReciboAchadoEmQualquerCaixaEErroDeLeituraDito)
{
    declarante(Cpf);
    TArquivoZelm arquivo;
    EXPECT_EQ(arquivo.NomeArquivoRecibo(m_declaracao, raiz()), TArquivoZelm::TRecibo::Ausente);

    const QString pasta = TArquivoZelm::PastaDeclaracao(m_declaracao, raiz());
    // Another .rec in the same folder must not count as this declaration's receipt.
    Toca(QDir(pasta).filePath(QStringLiteral("outro.rec")));
    EXPECT_EQ(arquivo.NomeArquivoRecibo(m_declaracao, raiz()), TArquivoZelm::TRecibo::Ausente);
    // The extension is upper-cased with the rest, so finding this file takes a comparison that
    // ignores case.
    Toca(QDir(pasta).filePath(TArquivoZelm::NomeRecibo(m_declaracao).toUpper()));
    EXPECT_EQ(arquivo.NomeArquivoRecibo(m_declaracao, raiz()), TArquivoZelm::TRecibo::Existe);

    // A folder of that name that cannot be listed.
    QDir(pasta).removeRecursively();
    // Toca writes a plain file at the folder's own path: the path exists but has no listing, which
    // must come back as ErroLeitura and not as Ausente.
    Toca(pasta);
    EXPECT_EQ(arquivo.NomeArquivoRecibo(m_declaracao, raiz()), TArquivoZelm::TRecibo::ErroLeitura);
}

TEST_F(ArquivoZelmTest, RegraDoEspacoLivre)
{
    TArquivoZelm arquivo;
    QString pastaPerguntada;
    arquivo.DefineEspacoLivre([&pastaPerguntada](const QString &pasta) {
        pastaPerguntada = pasta;
        return int64_t{10485760};
    });
    // (10 MB - 100 KB) / 730 = 14223 records.
    EXPECT_TRUE(arquivo.CabeNoDisco(QStringLiteral("/alvo"), 14222));
    // 10485760 - 102400 leaves 10383360 bytes, which is 14223 whole records of 730. The estimate
    // has to stay below that number, so 14222 fits and 14223 does not.
    EXPECT_FALSE(arquivo.CabeNoDisco(QStringLiteral("/alvo"), 14223));
    EXPECT_EQ(pastaPerguntada, QStringLiteral("/alvo"));

    // Beyond 32 bits, and a reading that failed.
    arquivo.DefineEspacoLivre([](const QString &) { return int64_t{8} * 1024 * 1024 * 1024 * 1024; });
    // 8 TiB holds about twelve thousand million records of 730 bytes, so ten thousand million fit;
    // neither number can be held in 32 bits.
    EXPECT_TRUE(arquivo.CabeNoDisco(QStringLiteral("/alvo"), 10'000'000'000));
    arquivo.DefineEspacoLivre([](const QString &) { return int64_t{0}; });
    // With nothing free, the 100 KB reserve alone takes the sum below zero, so even an estimate of
    // zero records is refused.
    EXPECT_FALSE(arquivo.CabeNoDisco(QStringLiteral("/alvo"), 0));

    // The real reading: this test's folder has room for one record.
    arquivo.DefineEspacoLivre({});
    // The folders in this path do not exist yet, and the reading must still give an answer for
    // them.
    EXPECT_TRUE(arquivo.CabeNoDisco(QDir(raiz()).filePath(QStringLiteral("ainda/nao/existe")), 1));
}

TEST_F(ArquivoZelmTest, ApagaOReciboDeEntregaQueSobrou)
{
    const QString sobra = QDir(m_programa.dados()).filePath(NomesArquivos::Recibo);
    Toca(sobra);
    // Construction is the whole action: the leftover receipt is deleted by the constructor, before
    // any method is called.
    const TArquivoZelm arquivo;
    EXPECT_FALSE(QFile::exists(sobra));
}

// The rules that stop a run before the writer starts; none needs a database.
TEST_F(ArquivoZelmTest, ParadasAntesDeGravar)
{
    declarante(Cpf);
    const QString anterior = QDir(TArquivoZelm::PastaDeclaracao(m_declaracao, raiz()))
                                 .filePath(QStringLiteral("12345678909-ZELM-2016-2015-ORIGI-NORMAL.DEC"));
    // An earlier declaration file whose bytes must outlive the refusals below.
    Toca(anterior, "FIMZELM|\r\n");
    TGeracaoArquivo geracao;
    geracao.raizDeclaracoesGravadas = raiz();
    geracao.estimativaRegistros = 10;

    struct Caso
    {
        const char *nome;
        // Runs after the default free space is set, so a case can replace it.
        std::function<void(TArquivoZelm &)> prepara;
        uint16_t resultado;
    };
    // The cases share one folder and depend on their order: the second leaves a receipt behind,
    // and the third removes it before it spoils the folder.
    const Caso casos[] = {
        {"too little free space",
         [](TArquivoZelm &a) { a.DefineEspacoLivre([](const QString &) { return 1000; }); },
         TArquivoZelm::SemEspaco},
        {"receipt exists", [this](TArquivoZelm &) { Toca(recibo()); }, TArquivoZelm::ReciboExistente},
        {"receipt folder unreadable",
         [this](TArquivoZelm &) {
             // The folder moves to x with the earlier file inside and a plain file takes its
             // place, so the receipt cannot be looked up and the answer is NaoCriado.
             QFile::remove(recibo());
             QFile::rename(TArquivoZelm::PastaDeclaracao(m_declaracao, raiz()),
                           raiz() + QStringLiteral("/x"));
             Toca(TArquivoZelm::PastaDeclaracao(m_declaracao, raiz()));
         },
         TArquivoZelm::NaoCriado},
    };
    for (const Caso &caso : casos) {
        TArquivoZelm arquivo;
        // One TiB, so that the space rule does not stop the two receipt cases first.
        arquivo.DefineEspacoLivre([](const QString &) { return int64_t{1} << 40; });
        caso.prepara(arquivo);
        // GravaArquivo can change the path it is given, so each case starts from a fresh copy.
        QString caminho = anterior;
        EXPECT_EQ(arquivo.GravaArquivo(caminho, m_declaracao, geracao), caso.resultado) << caso.nome;
        EXPECT_FALSE(m_declaracao.GetDataGeracao().isValid()) << caso.nome;
    }
    EXPECT_EQ(Conteudo(raiz() + QStringLiteral("/x/") + QFileInfo(anterior).fileName()), "FIMZELM|\r\n");
}

// With the writer on a declaration stored through the collections.
class ArquivoZelmGravacaoTest : public TesteGravacao
{
protected:
    void SetUp() override
    {
        // The number is stored without its two check digits: 112223330001 here becomes
        // 11222333000181 in the envelope. The key in declaracoes below is the year followed by the
        // same twelve digits.
        declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
        registra();
        salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                     Dinheiro::deCentavos(100000), Dinheiro::deCentavos(15055));
        m_geracao.declaracoes = {QStringLiteral("2015112223330001")};
        m_geracao.raizDeclaracoesGravadas = m_programa.caminho();
        m_geracao.uf = QStringLiteral("DF");
        m_geracao.estimativaRegistros = 1;
        m_arquivoZelm.DefineEspacoLivre([](const QString &) { return int64_t{1} << 30; });
        Relogio::fixa(QDateTime(QDate(2016, 3, 10), QTime(9, 30)));
    }
    // The clock is fixed through a static call and does not belong to the fixture, so without this
    // reset later tests could still see 10 March 2016.
    void TearDown() override { Relogio::fixa(QDateTime()); }

    // Ends in a lower-case .dec, which lets the tests see that GravaArquivo turns it into .DEC.
    QString destino() const
    {
        return QDir(TArquivoZelm::PastaDeclaracao(m_declaracao, m_programa.caminho()))
            .filePath(TArquivoZelm::NomeRecibo(m_declaracao)
                          .replace(QStringLiteral(".rec"), QStringLiteral(".dec")));
    }

    TGeracaoArquivo m_geracao;
    TArquivoZelm m_arquivoZelm;
};

TEST_F(ArquivoZelmGravacaoTest, GravaComEnvelopeEDataDeGeracao)
{
    // GravaArquivo does not create this folder; without it the answer would be NaoCriado.
    QDir().mkpath(QFileInfo(destino()).absolutePath());
    QString caminho = destino();
    ASSERT_EQ(m_arquivoZelm.GravaArquivo(caminho, m_declaracao, m_geracao), TArquivoZelm::Gravado)
        << m_arquivoZelm.MensagemErro().toStdString();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral(".DEC")));
    EXPECT_EQ(TArquivoZelm::UltimoArquivoGravado(), caminho);
    EXPECT_EQ(m_declaracao.GetDataGeracao(), QDateTime(QDate(2016, 3, 10), QTime(9, 30)));

    const QByteArray corpoGravado = corpo(caminho);
    EXPECT_TRUE(corpoGravado.startsWith("ZELM|2016|2015|N||L35QJS2|\r\n"));
    EXPECT_EQ(
        LeDigestoEnvelope(caminho),
        QString::fromLatin1(QCryptographicHash::hash(corpoGravado, QCryptographicHash::Md5).toBase64()));
    EXPECT_EQ(CalculaDigestoDeclaracao(caminho), LeDigestoEnvelope(caminho));
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(caminho), CodigoEnvelope::Ok);
    EXPECT_EQ(envelope.Valor(QStringLiteral("ni")), QStringLiteral("11222333000181"));
    EXPECT_EQ(envelope.Valor(QStringLiteral("uf")), QStringLiteral("DF"));
    const QByteArray area = *envelope.ValorB64(QStringLiteral("area_reservada"));
    EXPECT_EQ(area.size(), 250);
    // Offsets count from 0: the CPF of the person responsible, then the tax of 15055 centavos
    // padded to fifteen digits, then one beneficiary padded to nine.
    EXPECT_EQ(area.mid(1, 11), "98765432100");
    EXPECT_EQ(area.mid(26, 15), "000000000015055");
    EXPECT_EQ(area.mid(237, 9), "000000001");
}

TEST_F(ArquivoZelmGravacaoTest, SobrescritaRecusadaDeixaOArquivoAnterior)
{
    QDir().mkpath(QFileInfo(destino()).absolutePath());
    // The old file ends in .DEC while caminho asks for .dec, so the question must be about the
    // name that would really be written.
    const QString existente = destino().replace(QStringLiteral(".dec"), QStringLiteral(".DEC"));
    Toca(existente, "ANTERIOR\r\n");
    QString pergunta;
    m_geracao.retornos.confirma = [&pergunta](const QString &texto) {
        pergunta = texto;
        return false;
    };
    QString caminho = destino();
    EXPECT_EQ(m_arquivoZelm.GravaArquivo(caminho, m_declaracao, m_geracao), TArquivoZelm::Cancelado);
    EXPECT_EQ(pergunta, QStringLiteral("Esta declaração já foi gravada, deseja sobrescrevê-la?"));
    EXPECT_EQ(Conteudo(existente), "ANTERIOR\r\n");
    EXPECT_EQ(QDir(QFileInfo(existente).absolutePath()).entryList(QDir::Files),
              QStringList{QFileInfo(existente).fileName()});
    EXPECT_FALSE(m_declaracao.GetDataGeracao().isValid());
}

TEST_F(ArquivoZelmGravacaoTest, DestinoQueNaoPodeSerCriado)
{
    // The folder is not there: nothing can be created in it.
    QString caminho = destino();
    EXPECT_EQ(m_arquivoZelm.GravaArquivo(caminho, m_declaracao, m_geracao), TArquivoZelm::NaoCriado);
    // The refusal must not create the folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(destino()).absolutePath()));
    EXPECT_FALSE(m_declaracao.GetDataGeracao().isValid());
}

TEST_F(ArquivoZelmGravacaoTest, CancelamentoNaoDeixaArquivo)
{
    const QString pasta = QFileInfo(destino()).absolutePath();
    QDir().mkpath(pasta);
    m_geracao.copiaTxt = true;
    // Answers yes from the first time it is asked, with the text copy requested as well, so
    // neither output may remain.
    m_geracao.retornos.cancelado = [] { return true; };
    QString caminho = destino();
    EXPECT_EQ(m_arquivoZelm.GravaArquivo(caminho, m_declaracao, m_geracao), TArquivoZelm::Cancelado);
    // Hidden names are listed too, so a leftover file whose name starts with a dot would also be
    // seen.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(m_declaracao.GetDataGeracao().isValid());
}

} // namespace
