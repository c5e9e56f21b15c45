/*
 * Exercises backup, restore, repair and the file swap beneath them on real databases in a
 * temporary program folder. A backup packs database files into a zip; a restore expands it into a
 * staging folder, checks it, and only then swaps it into the data folder, in that order. Most
 * tests take a picture of the data, by bytes or by rows, and compare it after a success, a refusal
 * or a failure. The last groups start this same program as a child that kills itself in mid-swap,
 * then run the recovery and demand a whole old or whole new set.
 */
#include "store/CopiaSeguranca.h"
#include "store/Reparo.h"
#include "store/Restauracao.h"

#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/arquivo/TrocaArquivos.h"
#include "support/BancoTeste.h"
#include "support/ConteudoBanco.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>
#include <zip.h>

#include <stdexcept>

#include <csignal>
#include <unistd.h>

namespace {

// One entry of a hand-made archive. The name goes in unchecked, so it can be a path or a reserved
// name, and the mode says whether the entry is a regular file (0100644) or a symbolic link
// (0120777).
struct TEntradaForjada
{
    QByteArray nome;
    QByteArray conteudo;
    zip_uint32_t modoUnix = 0100644;
};

// Builds the archive with libzip directly, because the program's own writer takes files from disk
// and these entries need names and modes of the test's choosing.
void gravaZipForjado(const QString &caminho, const std::vector<TEntradaForjada> &entradas)
{
    int erro = 0;
    zip_t *zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(zip, nullptr);
    for (const TEntradaForjada &entrada : entradas) {
        // The buffer is neither copied nor freed by libzip (last argument 0) and is read only at
        // zip_close, so the entries must live until then. The caller's vector does.
        zip_source_t *fonte = zip_source_buffer(zip, entrada.conteudo.constData(),
                                                static_cast<zip_uint64_t>(entrada.conteudo.size()), 0);
        const zip_int64_t indice = zip_file_add(zip, entrada.nome.constData(), fonte, 0);
        ASSERT_GE(indice, 0);
        // For a Unix entry the mode sits in the upper 16 bits of the external attributes: 0100644
        // is 0x81A4 and is stored as 0x81A40000.
        ASSERT_EQ(zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(indice), 0, ZIP_OPSYS_UNIX,
                                                   entrada.modoUnix << 16),
                  0);
    }
    // libzip writes the archive here, so a source that can't be read shows up as a failure of this
    // call.
    ASSERT_EQ(zip_close(zip), 0);
}

// Maps each name in a folder to its bytes, hidden files included. Subfolders are listed with empty
// content, so a forgotten one still makes two pictures differ. The keys come out sorted, and a
// folder that doesn't exist gives an empty map.
QMap<QString, QByteArray> arquivosDe(const QString &pasta)
{
    QMap<QString, QByteArray> resultado;
    const QStringList nomes =
        QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &nome : nomes) {
        QFile arquivo(QDir(pasta).filePath(nome));
        resultado.insert(nome, arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray());
    }
    return resultado;
}

class CopiaSegurancaTest : public TesteComBanco
{
protected:
    CopiaSegurancaTest()
    {
        InstalaColecoesZelm();
        // Settings written by the tests go to a temporary folder instead of the user's own. The
        // path counts only for QSettings objects made after this call, so it is set before any
        // test body runs.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registro.path());
    }
    // The collection factory is global, so it is emptied here to keep this fixture's setting from
    // reaching other tests.
    ~CopiaSegurancaTest() override { InstalaFabricaColecoes({}); }

    QString dados(const QString &nome = QString()) const { return QDir(m_programa.dados()).filePath(nome); }
    QString staging() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("TEMP")); }
    QString copia(const QString &nome) const
    {
        // The folder is made on the way, so callers can write to the answered path at once.
        // Repeating mkpath on an existing folder does no harm.
        QDir(m_programa.caminho()).mkpath(QStringLiteral("CopSeg"));
        return QDir(m_programa.caminho()).filePath(QStringLiteral("CopSeg/") + nome);
    }

    // Creates a declaration of the calendar year 2015 and answers its file.
    QString cria(const QString &base, const QString &nome)
    {
        // The number comes without check digits, and its length chooses how they are computed: 9
        // digits make an 11-digit CPF, 12 make a 14-digit CNPJ. For example, 123456789 becomes
        // 12345678909.
        const QString ni =
            base + (base.size() == 9 ? TNi::CalculaDigitosCpf(base) : TNi::CalculaDigitosCnpj(base));
        TColecaoZelm catalogo;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(ni);
        declaracao.GetContribuinte().Nome().SetTexto(nome);
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        // The nature code follows the kind of number: 9 for the 11 digits of a person, 0 for a
        // company.
        declaracao.SetCodigoNaturezaTolerante(ni.size() == 11 ? 9 : 0);
        declaracao.GetNiEstabelecimento().SetNi(ni);
        catalogo.IncluiDeclaracao(declaracao);
        const QString arquivo = TColecaoZelm::NomeArquivo(declaracao);
        // The connections are let go before the name is answered, because the tests go on to copy,
        // delete or replace the file from outside the collections.
        TColecao::LiberaConexoes();
        return arquivo;
    }

    void executa(const QString &arquivo, const QString &sql, const QVariantList &parametros = {})
    {
        ExecutaNoArquivo(dados(arquivo), sql, parametros);
    }

    // The catalogue and every declaration file, row by row.
    QMap<QString, ConteudoBanco> retrato()
    {
        QMap<QString, ConteudoBanco> resultado;
        // The pattern also takes in the catalogue ZELM.FDB and the template ZELM2016PD.FDB, so two
        // declarations give four entries.
        const QStringList nomes = QDir(dados()).entryList({QStringLiteral("ZELM*.FDB")}, QDir::Files);
        for (const QString &nome : nomes)
            resultado.insert(nome, LeConteudoBanco(dados(nome)));
        return resultado;
    }

    // A database copy of two declarations, then data that differ from it: a
    // renamed catalogue row and a third declaration. Answers the copy.
    QString copiaEDadosDepoisDela()
    {
        cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
        cria(QStringLiteral("112223330001"), QStringLiteral("EMPRESA LTDA"));
        const QString arquivo = gravaCopiaDoBanco(QStringLiteral("CopSeg.cmp"));
        // There is no WHERE, so both rows registered so far become "X". The third declaration is
        // added afterwards and keeps its name.
        executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
                {QStringLiteral("X")});
        cria(QStringLiteral("987654321"), QStringLiteral("OUTRA PESSOA"));
        return arquivo;
    }

    QString gravaCopiaDoBanco(const QString &nome)
    {
        const std::optional<QStringList> arquivos = ArquivosDoBanco(dados(), credenciaisTeste());
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // With no list, value_or lets the helper go on to report the failed backup as well.
        EXPECT_TRUE(arquivos);
        const QString destino = copia(nome);
        EXPECT_EQ(GravaCopia(m_zip, arquivos.value_or(QStringList()), destino, {}),
                  ResultadoCompressao::Sucesso);
        return destino;
    }

    QTemporaryDir m_registro;
    TArquivoCompactadoZip m_zip;
};

TEST_F(CopiaSegurancaTest, CopiaDoBancoRestauradaIgualLinhaALinha)
{
    const QString primeira = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QString segunda = cria(QStringLiteral("112223330001"), QStringLiteral("EMPRESA LTDA"));
    const QMap<QString, ConteudoBanco> antes = retrato();
    ASSERT_EQ(antes.size(), 4); // catalogue, template, two declarations
    const QString arquivo = gravaCopiaDoBanco(QStringLiteral("CopSeg.cmp"));
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".zelmtmp")));
    // The template is left out of the copy. The order matters in this comparison and isn't that of
    // the file names: the one with 123456789 comes before the one with 112223330001.
    EXPECT_EQ(m_zip.ListaArquivos(arquivo).value_or(QStringList()),
              (QStringList{QStringLiteral("ZELM.FDB"), primeira, segunda}));

    // Later work that the restore must undo: a changed name and a third file.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"),
            {QStringLiteral("X")});
    const QString terceira = cria(QStringLiteral("987654321"), QStringLiteral("OUTRA PESSOA"));

    // The three steps build on each other: Expande fills the staging folder, ConfereBanco reads
    // what lies there, and SubstituiBanco brings it into the data folder.
    TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
    ASSERT_EQ(restauracao.Expande(arquivo, {}), ResultadoCompressao::Sucesso);
    ASSERT_TRUE(restauracao.ConfereBanco());
    EXPECT_EQ(restauracao.QuantidadeCopia(), 2);
    EXPECT_EQ(restauracao.AnoCopia(), 2016);
    ASSERT_TRUE(restauracao.SubstituiBanco());
    // The third declaration isn't in the copy, so its file has to go: a restore replaces the whole
    // set instead of merging into it.
    EXPECT_FALSE(QFile::exists(dados(terceira)));
    EXPECT_EQ(retrato(), antes);
    QStringList esperados{QStringLiteral("ZELM.FDB"), primeira, segunda, QStringLiteral("ZELM2016PD.FDB")};
    // The map's keys are sorted, so the expected names must be too. Comparing the full list also
    // shows that no journal or set-aside file stays behind, and that the template, absent from the
    // copy, is still there.
    esperados.sort();
    EXPECT_EQ(arquivosDe(dados()).keys(), esperados);
}

TEST_F(CopiaSegurancaTest, CopiaDeUmaDeclaracaoRegistradaDeNovo)
{
    const QString arquivo = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const ConteudoBanco declaracao = LeConteudoBanco(dados(arquivo));
    const ConteudoBanco catalogo = LeConteudoBanco(dados(QStringLiteral("ZELM.FDB")));
    // The file name is ZELM2016, the number, the year and .FDB. From position 8, the 11 digits of
    // a CPF and the 4 of the year make the 15 characters taken here.
    const QString destino = copia(QStringLiteral("ZELM2016") + arquivo.mid(8, 15) + QStringLiteral(".dbk"));
    ASSERT_EQ(GravaCopia(m_zip, {dados(arquivo)}, destino, {}), ResultadoCompressao::Sucesso);

    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));
    // Both the row and the file are removed, so the restore has to bring back the file and
    // register it in the catalogue.
    QFile::remove(dados(arquivo));

    TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
    ASSERT_EQ(restauracao.Expande(destino, {}), ResultadoCompressao::Sucesso);
    ASSERT_TRUE(restauracao.ConfereDeclaracao());
    EXPECT_EQ(restauracao.TipoPessoa(), QStringLiteral("1"));
    EXPECT_EQ(restauracao.AnoCalendario(), QStringLiteral("2015"));
    ASSERT_TRUE(restauracao.RestauraDeclaracao());
    EXPECT_EQ(LeConteudoBanco(dados(arquivo)), declaracao);
    // The registered row is the declaration's own; only its key is new, and
    // an empty responsible number is registered as none.
    const auto semChave = [](ConteudoBanco c) {
        // Drops the text up to the first bar, which is the key, then turns a null between bars
        // into an empty field: "7|A|<NULL>|B" becomes "A||B". The lambda takes its argument by
        // value, so the pictures themselves aren't changed.
        for (QString &linha : c[QStringLiteral("ZELMS")])
            linha =
                linha.section(QLatin1Char('|'), 1).replace(QStringLiteral("|<NULL>|"), QStringLiteral("||"));
        return c;
    };
    EXPECT_EQ(semChave(LeConteudoBanco(dados(QStringLiteral("ZELM.FDB"))))[QStringLiteral("ZELMS")]
                  .join(u'\n')
                  .toStdString(),
              semChave(catalogo)[QStringLiteral("ZELMS")].join(u'\n').toStdString());
}

// The copy's header is registered as the start-up registration reads it:
// an unknown nature becomes 8 and an empty type "O".
TEST_F(CopiaSegurancaTest, CopiaDeUmaDeclaracaoRegistradaPelosValoresTolerantes)
{
    const QString arquivo = cria(QStringLiteral("112223330001"), QStringLiteral("EMPRESA LTDA"));
    // This changes the header inside the declaration's own file, not the catalogue, and does so
    // before the backup, so the odd values travel in the copy.
    executa(arquivo, QStringLiteral("UPDATE ZELMS SET IN_NATUREZADECLAR = 77, IN_RETIFIC = ''"));
    // Here the name holds 14 digits of a CNPJ and 4 of the year, hence 18 characters instead of
    // 15.
    const QString destino = copia(QStringLiteral("ZELM2016") + arquivo.mid(8, 18) + QStringLiteral(".dbk"));
    ASSERT_EQ(GravaCopia(m_zip, {dados(arquivo)}, destino, {}), ResultadoCompressao::Sucesso);
    // Without the row, the values read below can come only from the registration made by the
    // restore.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));

    TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
    ASSERT_EQ(restauracao.Expande(destino, {}), ResultadoCompressao::Sucesso);
    ASSERT_TRUE(restauracao.ConfereDeclaracao());
    ASSERT_TRUE(restauracao.RestauraDeclaracao());
    const QList<QVariantList> linha =
        LinhasArquivo(dados(QStringLiteral("ZELM.FDB")),
                      QStringLiteral("SELECT IN_NATUREZADECLAR, IN_RETIFIC, NM_NM_EMPR, ARQUIVO FROM ZELMS"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 8);
    EXPECT_EQ(linha[0][1].toString(), QStringLiteral("O"));
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("EMPRESA LTDA"));
    EXPECT_EQ(linha[0][3].toString(), arquivo);
}

// A declaration with every indicator on keeps them all in the list of
// declarations when its copy is restored over its own row (the wizard's
// "Sim") or into a catalogue without it: the row is read from the copy in
// full, not only as far as the start-up registration needs.
TEST_F(CopiaSegurancaTest, CopiaDeUmaDeclaracaoRegistradaComTodosOsIndicadores)
{
    const QString base = QStringLiteral("112223330001");
    TZelm declaracao;
    declaracao.GetContribuinte().SetNi(base + TNi::CalculaDigitosCnpj(base));
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA LTDA"));
    declaracao.SetAnoCalendario(QStringLiteral("2015"));
    declaracao.SetCodigoNaturezaTolerante(0);
    declaracao.GetNiEstabelecimento().SetNi(declaracao.GetContribuinte().GetNi());
    declaracao.SetTipoDeclaracao(QStringLiteral("R"));
    declaracao.GetNrRecibo().SetTexto(QStringLiteral("123456789091"));
    declaracao.SetAdministradoraFundos(true);
    declaracao.SetDepositariaJudicial(true);
    declaracao.SetPlanoSaude(true);
    declaracao.SetServicoNotarial(true);
    declaracao.SetCopa(true);
    declaracao.SetOlimpiada(true);
    declaracao.SetRemessa(true);
    declaracao.SetLucrosDividendos(true);
    declaracao.SetPagamentoTitularMicro(true);
    declaracao.SetSocioOstensivo(true);
    {
        // The catalogue lives only in this block, so it is gone before the connections are
        // released below.
        TColecaoZelm catalogo;
        catalogo.IncluiDeclaracao(declaracao);
    }
    const QString arquivo = TColecaoZelm::NomeArquivo(declaracao);
    // The declaration outlives the block, so its own collections are released first and the shared
    // connections after them.
    declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    // The row but its key, an empty responsible number read as none.
    const auto linha = [this] {
        // The catalogue is read afresh at each call. All its rows are joined, so a second row left
        // by a restore would make the text differ from the first reading.
        QStringList linhas = LeConteudoBanco(dados(QStringLiteral("ZELM.FDB")))[QStringLiteral("ZELMS")];
        for (QString &l : linhas)
            l = l.section(QLatin1Char('|'), 1).replace(QStringLiteral("|<NULL>|"), QStringLiteral("||"));
        return linhas.join(u'\n').toStdString();
    };
    // Taken before any restore, this is the reference for both passes below.
    const std::string registrada = linha();
    const auto indicadores = [this] {
        const QVariantList l = LinhasArquivo(dados(QStringLiteral("ZELM.FDB")),
                                             QStringLiteral("SELECT IN_PLANOSAUDE, IN_REMESSA FROM ZELMS"))
                                   .value(0);
        return (l.value(0).toString() + l.value(1).toString()).toStdString();
    };
    // The two columns mark "on" differently, one with 1 and the other with S, which gives "1S".
    // Checking it first makes sure the indicators were really stored before the copy is made.
    ASSERT_EQ(indicadores(), "1S");
    const QString destino = copia(QStringLiteral("ZELM2016") + arquivo.mid(8, 18) + QStringLiteral(".dbk"));
    ASSERT_EQ(GravaCopia(m_zip, {dados(arquivo)}, destino, {}), ResultadoCompressao::Sucesso);

    // The first pass restores over the existing row and the second into a catalogue emptied just
    // before. Both must end with the same single row.
    for (const bool semLinha : {false, true}) {
        SCOPED_TRACE(semLinha ? "sem a linha" : "sobre a linha");
        if (semLinha)
            executa(QStringLiteral("ZELM.FDB"), QStringLiteral("DELETE FROM ZELMS"));
        TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
        ASSERT_EQ(restauracao.Expande(destino, {}), ResultadoCompressao::Sucesso);
        ASSERT_TRUE(restauracao.ConfereDeclaracao());
        ASSERT_TRUE(restauracao.RestauraDeclaracao());
        EXPECT_EQ(indicadores(), "1S");
        EXPECT_EQ(linha(), registrada);
    }
}

TEST_F(CopiaSegurancaTest, ArquivoHostilOuDanificadoRecusadoSemTocarNosDados)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QString bom = gravaCopiaDoBanco(QStringLiteral("bom.cmp"));
    // Taken after the good backup, so the comparison at the end covers only what the refused
    // archives might have changed.
    const QMap<QString, QByteArray> antes = arquivosDe(dados());
    const QString forjado = copia(QStringLiteral("forjado.cmp"));
    // A plain catalogue entry comes first in every forged archive, so a refusal must also leave
    // none of it in the staging folder.
    const TEntradaForjada catalogo{"ZELM.FDB", "dados"};
    // The entries are a path that climbs out of the folder, an absolute path, a symbolic link
    // whose content is its target, and two plain names that don't belong in a copy: the template
    // and the settings file.
    const TEntradaForjada hostis[] = {
        {"../x", "fora"},
        {"/tmp/zelm-restauracao-x", "fora"},
        {"ZELM2016123456789092015.FDB", "/etc/passwd", 0120777},
        {"ZELM2016PD.FDB", "modelo"},
        {"Zelm2016.ini", "configuracao"},
    };
    for (const TEntradaForjada &hostil : hostis) {
        SCOPED_TRACE(hostil.nome.constData());
        gravaZipForjado(forjado, {catalogo, hostil});
        TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
        EXPECT_EQ(restauracao.Expande(forjado, {}), ResultadoCompressao::Falha);
        EXPECT_TRUE(arquivosDe(staging()).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/zelm-restauracao-x")));
    // The staging folder is TEMP inside the program folder, so "../x" would land exactly here.
    EXPECT_FALSE(QFile::exists(QDir(m_programa.caminho()).filePath(QStringLiteral("x"))));

    QFile arquivo(bom);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // The whole archive is read before it is damaged, so the truncated file is the first half of a
    // good one and not of the spoiled one.
    const QByteArray inteiro = arquivo.readAll();
    const QString truncado = copia(QStringLiteral("truncado.cmp"));
    QFile saida(truncado);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    // Zip keeps its central directory at the end, so half a file has lost it.
    saida.write(inteiro.left(inteiro.size() / 2));
    saida.close();
    // Reading left the position at the end of the file. The seek puts the damage inside the
    // archive instead of after it.
    arquivo.seek(inteiro.size() / 3);
    arquivo.write(QByteArray(4096, '\x55'));
    arquivo.close();
    for (const QString &ruim : {bom, truncado}) {
        SCOPED_TRACE(ruim.toStdString());
        TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
        EXPECT_EQ(restauracao.Expande(ruim, {}), ResultadoCompressao::Falha);
        // The swap is asked for although the expansion failed, and it must refuse by itself
        // without relying on the caller to stop.
        EXPECT_FALSE(restauracao.SubstituiBanco());
    }
    EXPECT_EQ(arquivosDe(dados()), antes);
}

// Declares `tamanho` as the uncompressed size of every entry, in its local
// header and in the central directory, whatever the entry holds.
void forjaTamanho(const QString &caminho, quint32 tamanho)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    QByteArray bytes = arquivo.readAll();
    // Writes the size byte by byte, lowest first, at a fixed distance from each signature: 1000 is
    // 0x3E8 and becomes E8 03 00 00. The search runs over raw bytes, so an entry whose data held a
    // signature would be changed there too.
    const auto grava = [&bytes, tamanho](const QByteArray &assinatura, qsizetype deslocamento) {
        for (qsizetype i = bytes.indexOf(assinatura); i >= 0; i = bytes.indexOf(assinatura, i + 4))
            for (int b = 0; b < 4; ++b)
                bytes[i + deslocamento + b] = static_cast<char>((tamanho >> (8 * b)) & 0xff);
    };
    // The uncompressed size lies 22 bytes into a local header and 24 bytes into a central
    // directory record. Both are changed so that they agree with each other.
    grava(QByteArray("PK\x03\x04", 4), 22);
    grava(QByteArray("PK\x01\x02", 4), 24);
    // The length is unchanged, so writing from the start replaces every byte and nothing old is
    // left at the end.
    arquivo.seek(0);
    arquivo.write(bytes);
}

// Entries past the cap, past the free space, or larger than they declare are
// refused; nothing is left in the staging folder and the data are untouched.
TEST_F(CopiaSegurancaTest, ArquivoQueExpandeDemaisRecusado)
{
    cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, QByteArray> antes = arquivosDe(dados());
    const QString grande = copia(QStringLiteral("grande.cmp"));
    // A run of 1048576 equal bytes packs into a very small archive, so only its expanded size can
    // go past the limits.
    gravaZipForjado(grande, {{"ZELM.FDB", QByteArray(1 << 20, 'A')}});
    const QString forjado = copia(QStringLiteral("forjado.cmp"));
    gravaZipForjado(forjado, {{"ZELM.FDB", QByteArray(1 << 20, 'A')}});
    forjaTamanho(forjado, 1000);

    struct Caso
    {
        const char *nome;
        QString arquivo;
        quint64 maximo;
        qint64 livre;
    };
    // Each case trips one limit and leaves the other wide. A cap of 1000 or a free space of 1000
    // is below the 1048576 declared; the forged entry declares 1000, which passes both, so it has
    // to be caught by what it really expands to.
    for (const Caso &caso :
         {Caso{"teto", grande, 1000, qint64(1) << 40},
          Caso{"espaço livre", grande, TArquivoCompactadoZip::TamanhoMaximoEntrada, 1000},
          Caso{"tamanho forjado", forjado, TArquivoCompactadoZip::TamanhoMaximoEntrada, qint64(1) << 40}}) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own archive object, so its limits don't reach m_zip or the next case.
        TArquivoCompactadoZip zip;
        zip.DefineTamanhoMaximoEntrada(caso.maximo);
        // The free space is supplied by the test, so the outcome doesn't depend on the disk it
        // runs on.
        zip.DefineEspacoLivre([&caso](const QString &) { return caso.livre; });
        TRestauracao restauracao(dados(), staging(), zip, credenciaisTeste());
        EXPECT_EQ(restauracao.Expande(caso.arquivo, {}), ResultadoCompressao::Falha);
        EXPECT_TRUE(arquivosDe(staging()).isEmpty());
        EXPECT_EQ(arquivosDe(dados()), antes);
    }
}

TEST_F(CopiaSegurancaTest, AnoOuArquivoFaltandoNaCopiaRecusados)
{
    const QString declaracao = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    // The year is changed only while the copy is made and is put back right after, so the copy is
    // of another year while the live data are not.
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE VERSAO SET ANO = 2015"));
    const QString outroAno = gravaCopiaDoBanco(QStringLiteral("2015.cmp"));
    executa(QStringLiteral("ZELM.FDB"), QStringLiteral("UPDATE VERSAO SET ANO = 2016"));
    const QString semDeclaracao = copia(QStringLiteral("incompleta.cmp"));
    // The catalogue in this copy still lists the declaration, but the declaration's file isn't
    // packed with it.
    ASSERT_EQ(GravaCopia(m_zip, {dados(QStringLiteral("ZELM.FDB"))}, semDeclaracao, {}),
              ResultadoCompressao::Sucesso);
    const QMap<QString, QByteArray> antes = arquivosDe(dados());
    for (const QString &copia : {outroAno, semDeclaracao}) {
        TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
        // The archive itself is sound and expands. It is the check of its contents that refuses
        // it.
        ASSERT_EQ(restauracao.Expande(copia, {}), ResultadoCompressao::Sucesso);
        EXPECT_FALSE(restauracao.ConfereBanco());
        // A refused copy is never swapped in, even when asked to.
        EXPECT_FALSE(restauracao.SubstituiBanco());
    }
    EXPECT_EQ(arquivosDe(dados()), antes);
    EXPECT_TRUE(QFile::exists(dados(declaracao)));
}

TEST_F(CopiaSegurancaTest, FalhaNoMeioDaTrocaDevolveOsDadosAntigos)
{
    const QString arquivo = copiaEDadosDepoisDela();
    // Taken after the third declaration was added, so the old data to be given back differ from
    // the copy in both rows and files.
    const QMap<QString, QByteArray> antes = arquivosDe(dados());

    TRestauracao restauracao(dados(), staging(), m_zip, credenciaisTeste());
    ASSERT_EQ(restauracao.Expande(arquivo, {}), ResultadoCompressao::Sucesso);
    ASSERT_TRUE(restauracao.ConfereBanco());
    // The function is called with the number of moves made so far. Throwing at five leaves
    // finished moves to undo, and SubstituiBanco has to turn the exception into a plain false. If
    // the swap never reached five, it would succeed and the test would fail.
    restauracao.DefineAposMover([](int feitos) {
        if (feitos == 5)
            throw std::runtime_error("disco cheio");
    });
    EXPECT_FALSE(restauracao.SubstituiBanco());
    // Names and bytes are both compared, so a file still set aside or a journal left behind would
    // show.
    EXPECT_EQ(arquivosDe(dados()), antes);
}

TEST_F(CopiaSegurancaTest, GravacaoQueFalhaNaoTocaNaCopiaAnterior)
{
    const QString destino = copia(QStringLiteral("CopSeg.cmp"));
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior");
    anterior.close();
    // The source doesn't exist, so this backup fails while an older archive already stands under
    // the target name.
    EXPECT_EQ(GravaCopia(m_zip, {dados(QStringLiteral("NAOEXISTE.FDB"))}, destino, {}),
              ResultadoCompressao::Falha);
    const QString naPasta = copia(QStringLiteral("pasta.cmp"));
    // A folder stands under the target name, so the finished archive can't take its place.
    QDir().mkpath(naPasta);
    EXPECT_EQ(GravaCopia(m_zip, {dados(QStringLiteral("ZELM.FDB"))}, naPasta, {}),
              ResultadoCompressao::Falha);
    // Only the two names made by the test may be there: neither failure leaves a temporary file.
    EXPECT_EQ(arquivosDe(QFileInfo(destino).path()).keys(),
              (QStringList{QStringLiteral("CopSeg.cmp"), QStringLiteral("pasta.cmp")}));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("anterior"));
}

// What a killed backup left beside its target goes with the next backup;
// the older archive there is not touched.
TEST_F(CopiaSegurancaTest, TemporarioDeCopiaInterrompidaRemovidoNaProxima)
{
    const QString anterior = copia(QStringLiteral("CopSeg.cmp"));
    // Two forms of leftover are tried: the bare .zelmtmp ending, and the same with a further
    // suffix after it.
    const QStringList sobras{anterior + QStringLiteral(".zelmtmp"),
                             anterior + QStringLiteral(".zelmtmp.Ab12Cd")};
    for (const QString &caminho : QStringList{anterior} + sobras) {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("anterior");
    }
    // A file with another temporary-looking ending must stay, so the cleaning can't go by .tmp
    // alone.
    const QString alheio = copia(QStringLiteral("notas.tmp"));
    QFile(anterior).copy(alheio);
    // The new backup has a different target from the one the leftovers belong to, so they have to
    // be found in the folder and not only under the new name.
    EXPECT_EQ(GravaCopia(m_zip, {dados(QStringLiteral("ZELM.FDB"))}, copia(QStringLiteral("Outra.cmp")), {}),
              ResultadoCompressao::Sucesso);
    EXPECT_EQ(arquivosDe(QFileInfo(anterior).path()).keys(),
              (QStringList{QStringLiteral("CopSeg.cmp"), QStringLiteral("Outra.cmp"),
                           QStringLiteral("notas.tmp")}));
    EXPECT_EQ(arquivosDe(QFileInfo(anterior).path()).value(QStringLiteral("CopSeg.cmp")),
              QByteArray("anterior"));
}

TEST_F(CopiaSegurancaTest, ReparoTrocaOArquivoPelaCopiaRestaurada)
{
    const QString arquivo = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const ConteudoBanco antes = LeConteudoBanco(dados(arquivo));
    // The log is declared before the repair object because the callback holds a reference to it.
    QStringList registro;
    TReparo reparo(credenciaisTeste(), [&registro](const QString &linha) { registro << linha; });
    ASSERT_TRUE(reparo.Repara(dados(), arquivo));
    // A path on this system is shown as it is: its case matters.
    EXPECT_EQ(registro.first(), QStringLiteral("ARQUIVO: ") + dados(arquivo));
    // Only the presence of these steps is checked. The positions that are fixed are the first line
    // and the last.
    for (const QString &passo : {QStringLiteral("Iniciando Validação"), QStringLiteral("Iniciando Cópia"),
                                 QStringLiteral("Iniciando Restauração")})
        EXPECT_TRUE(registro.contains(passo)) << passo.toStdString();
    EXPECT_EQ(registro.last(), QStringLiteral("... concluída !"));
    EXPECT_EQ(LeConteudoBanco(dados(arquivo)), antes);
    // The full list of names shows that the repair's intermediate files are gone.
    EXPECT_EQ(arquivosDe(dados()).keys(),
              (QStringList{QStringLiteral("ZELM.FDB"), arquivo, QStringLiteral("ZELM2016PD.FDB")}));
}

TEST_F(CopiaSegurancaTest, ReparoParadoDeixaOArquivoComoEstava)
{
    const QString arquivo = cria(QStringLiteral("123456789"), QStringLiteral("JOSE DA SILVA"));
    const QMap<QString, QByteArray> antes = arquivosDe(dados());
    const ConteudoBanco linhas = LeConteudoBanco(dados(arquivo));
    QStringList registro;
    TReparo reparo(credenciaisTeste(), [&registro](const QString &linha) { registro << linha; });
    // The third argument is asked whether to stop and says yes at once, so the repair must answer
    // false and end its log with the cancellation.
    EXPECT_FALSE(reparo.Repara(dados(), arquivo, [] { return true; }));
    EXPECT_EQ(registro.last(), QStringLiteral("   ... restauração cancelada !"));
    EXPECT_FALSE(registro.contains(QStringLiteral("... concluída !")));
    // Only the names are compared here, joined into one text so that a failure prints them
    // readably.
    EXPECT_EQ(arquivosDe(dados()).keys().join(u' ').toStdString(), antes.keys().join(u' ').toStdString());
    // The validation's mending may touch the file's header; its rows stay.
    EXPECT_EQ(LeConteudoBanco(dados(arquivo)), linhas);
}

TEST_F(CopiaSegurancaTest, PastaDaCopiaNoRegistro)
{
    // The path need not exist: it is only stored and read back, in the settings folder that the
    // fixture redirected.
    RegistraPastaCopia(QStringLiteral("/algum/lugar/CopSeg"));
    EXPECT_EQ(PastaCopiaRegistrada(), QStringLiteral("/algum/lugar/CopSeg"));
}

TEST(NumeroPorExtensoTest, QuantidadesEmPalavras)
{
    // The texts are compared exactly, capitals and closing space included. The thousands part ends
    // in " e " and the rest is joined to it: 2345 gives "duas Mil e " followed by "trezentas e
    // quarenta e cinco".
    const std::pair<double, const char *> casos[] = {
        {0, "zero"},
        {1, "uma"},
        {2, "duas"},
        {10, "dez"},
        {21, "vinte e uma"},
        {100, "Cem"},
        {115, "cento e quinze"},
        {250, "duzentas e cinquenta"},
        {1000, "uma Mil e "},
        {1001, "uma Mil e uma"},
        {2345, "duas Mil e trezentas e quarenta e cinco"},
    };
    for (const auto &[valor, texto] : casos)
        EXPECT_EQ(NumeroPorExtenso(valor), QString::fromUtf8(texto)) << valor;
}
} // namespace

namespace {
// The parent passes the request to its child in this environment variable, as the folder, a bar
// and the number of moves.
const char *const VariavelFilho = "ZELM_TROCA_FILHO";
// Tells a swap that ran to its end from 0, which a skipped child test would give, and from 1,
// which means the swap failed.
constexpr int SaidaSemMorte = 3;
const QStringList NomesTroca{QStringLiteral("ZELM.FDB"), QStringLiteral("ZELM2016A.FDB"),
                             QStringLiteral("ZELM2016B.FDB")};

// The data folder holds the old set ("velho" in every file, plus a file the
// new set drops), the staging folder the new one.
void preparaTroca(const QString &pasta)
{
    // Everything from the round before is deleted, including what a killed child left, so each
    // round starts from the same state.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta + QStringLiteral("/DADOS"));
    QDir().mkpath(pasta + QStringLiteral("/TEMP"));
    const auto grava = [](const QString &caminho, const QByteArray &conteudo) {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    };
    for (const QString &nome : NomesTroca) {
        grava(pasta + QStringLiteral("/DADOS/") + nome, "velho " + nome.toUtf8());
        grava(pasta + QStringLiteral("/TEMP/") + nome, "novo " + nome.toUtf8());
    }
    // This file has no counterpart in the staging folder, so the old set has four files and the
    // new one three. A mix of the two can't pass for either.
    grava(pasta + QStringLiteral("/DADOS/ZELM2016C.FDB"), "velho C");
}

QMap<QString, QByteArray> conteudoDe(const QString &pasta)
{
    QMap<QString, QByteArray> resultado;
    for (const QString &nome :
         QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile arquivo(QDir(pasta).filePath(nome));
        // What can't be opened for reading, such as a folder, is marked "<pasta>", so it isn't
        // taken for an empty file.
        resultado.insert(nome, arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<pasta>"));
    }
    return resultado;
}
} // namespace

// The process that dies: this test program run again with the swap to make,
// killed by SIGKILL after the given number of moves.
TEST(TrocaInterrompida, Filho)
{
    // An unset variable reads as empty text, which splits into one part and not two. In a normal
    // run of the whole program the test is therefore skipped.
    const QStringList pedido = qEnvironmentVariable(VariavelFilho).split(QLatin1Char('|'));
    if (pedido.size() != 2)
        GTEST_SKIP() << "só como processo filho";
    const QString dados = pedido[0] + QStringLiteral("/DADOS");
    const int morreApos = pedido[1].toInt();
    TTrocaArquivos troca(dados);
    // The swap is only described up to here: one file to set aside with nothing in its place and
    // three to replace. Nothing is meant to move until Executa.
    troca.Afasta(dados + QStringLiteral("/ZELM2016C.FDB"));
    for (const QString &nome : NomesTroca)
        troca.Substitui(pedido[0] + QStringLiteral("/TEMP/") + nome, dados + QLatin1Char('/') + nome);
    // The function is also called with 0, before the first move, so a request of 0 dies with
    // nothing moved.
    troca.DefineAposMover([morreApos](int feitos) {
        // SIGKILL can't be caught, so no destructor or undo runs and the disk keeps exactly what
        // the moves made so far left there.
        if (feitos == morreApos)
            ::kill(::getpid(), SIGKILL);
    });
    ::_exit(troca.Executa() ? SaidaSemMorte : 1);
}

// The swap is killed after move 0, 1, 2... until one run ends whole; after
// each crash the recovery run at start leaves the old set or the new one,
// whole, and nothing of the journal or the replaced files.
TEST(TrocaInterrompida, CadaQuedaDeixaOConjuntoAntigoOuONovo)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("programa"));
    const QString dados = pasta + QStringLiteral("/DADOS");
    preparaTroca(pasta);
    const QMap<QString, QByteArray> antigo = conteudoDe(dados);
    QMap<QString, QByteArray> novo;
    for (const QString &nome : NomesTroca)
        novo.insert(nome, "novo " + nome.toUtf8());
    bool terminou = false;
    int quedas = 0;
    // The seven moves give calls with 0 to 7, so k from 0 to 7 kills the child and k = 8 is never
    // reached, which lets it end whole. The limit of 20 only keeps a fault from looping on.
    for (int k = 0; k < 20 && !terminou; ++k) {
        preparaTroca(pasta);
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VariavelFilho), pasta + QLatin1Char('|') + QString::number(k));
        filho.setProcessEnvironment(ambiente);
        // The child is this same executable, found through /proc, and the filter makes it run only
        // the test that performs the swap.
        filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                    {QStringLiteral("--gtest_filter=TrocaInterrompida.Filho")});
        ASSERT_TRUE(filho.waitForFinished(60000));
        // A process ended by a signal is reported as a crash, so a normal exit means that the swap
        // ran to its end or failed by itself. The exit code then tells which.
        terminou = filho.exitStatus() == QProcess::NormalExit;
        if (terminou) {
            EXPECT_EQ(filho.exitCode(), SaidaSemMorte);
        } else {
            ++quedas;
            // Even a death before the first move must leave the swap pending, so the journal has
            // to be on disk by then.
            EXPECT_TRUE(TrocaPendente(dados)) << k;
        }
        // Recovery also runs after the swap that ended whole. With nothing left to recover it must
        // still answer true and keep the new set.
        ASSERT_TRUE(RecuperaTroca(dados));
        const QMap<QString, QByteArray> depois = conteudoDe(dados);
        // Whole maps are compared, so one file of the wrong set or one leftover of the journal
        // fails both sides.
        EXPECT_TRUE(depois == antigo || depois == novo) << "queda após o movimento " << k;
        if (terminou) {
            EXPECT_EQ(depois, novo);
        }
    }
    EXPECT_TRUE(terminou);
    // Four files go aside and three come in: a crash after each of the seven
    // moves and before the first.
    EXPECT_EQ(quedas, 8);
}

namespace {
// A variable of its own, apart from the simpler swap's, since this request has three parts:
// program folder, archive and number of moves.
const char *const VariavelRestauracaoFilho = "ZELM_RESTAURACAO_FILHO";

// Copies every file of one folder into another, emptied first.
void espelhaPasta(const QString &origem, const QString &destino)
{
    // The target is emptied first, so the journal and set-aside files of a killed round don't
    // reach the next one.
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    for (const QString &nome : QDir(origem).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(origem).filePath(nome), QDir(destino).filePath(nome)));
}
} // namespace

// The process that dies: a full restore of real databases, killed by
// SIGKILL after the given number of moves of its swap.
TEST(RestauracaoInterrompida, Filho)
{
    const QStringList pedido = qEnvironmentVariable(VariavelRestauracaoFilho).split(QLatin1Char('|'));
    if (pedido.size() != 3)
        GTEST_SKIP() << "só como processo filho";
    // The child has no fixture of its own. It works in the folder its parent prepared, so the
    // parent can look at the result afterwards.
    PastaPrograma::defineParaTestes(pedido[0]);
    TArquivoCompactadoZip zip;
    TRestauracao restauracao(PastaPrograma::dados(), pedido[0] + QStringLiteral("/TEMP"), zip,
                             credenciaisTeste());
    // A copy that can't be expanded or checked ends with 1, so it isn't mistaken for a death in
    // the swap or for a finished restore.
    if (restauracao.Expande(pedido[1], {}) != ResultadoCompressao::Sucesso || !restauracao.ConfereBanco())
        ::_exit(1);
    const int morreApos = pedido[2].toInt();
    restauracao.DefineAposMover([morreApos](int feitos) {
        if (feitos == morreApos)
            ::kill(::getpid(), SIGKILL);
    });
    ::_exit(restauracao.SubstituiBanco() ? SaidaSemMorte : 1);
}

// A full restore killed after each move of its swap, on real databases:
// after the recovery at start the catalogue and every declaration file read
// back as they were before the restore, or as the copy holds them.
TEST_F(CopiaSegurancaTest, RestauracaoMortaEmCadaMovimentoDeixaOBancoAntigoOuONovo)
{
    const QString arquivo = copiaEDadosDepoisDela();
    // The files are about to be copied and replaced as plain files, so no collection may still
    // hold a connection to them.
    TColecao::LiberaConexoes();
    // This reference copy lies beside the data folder and not in it, so the restores leave it
    // alone.
    const QString original = QDir(m_programa.caminho()).filePath(QStringLiteral("ORIGINAL"));
    espelhaPasta(dados(), original);
    const QMap<QString, ConteudoBanco> antigo = retrato();

    const auto executaFilho = [&](int morreApos) {
        // Each run starts again from the original files, whatever the run before did to them.
        espelhaPasta(original, dados());
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VariavelRestauracaoFilho),
                        m_programa.caminho() + QLatin1Char('|') + arquivo + QLatin1Char('|') +
                            QString::number(morreApos));
        filho.setProcessEnvironment(ambiente);
        filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                    {QStringLiteral("--gtest_filter=RestauracaoInterrompida.Filho")});
        EXPECT_TRUE(filho.waitForFinished(60000));
        // Death by signal becomes -1, which no exit code can be, so callers can tell it from a
        // failed restore (1) and a finished one (3).
        return filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : -1;
    };
    // A number of moves that is never reached lets one restore run to its end, and its result is
    // the "new" state that the rounds below are compared with.
    ASSERT_EQ(executaFilho(1000), SaidaSemMorte);
    const QMap<QString, ConteudoBanco> novo = retrato();
    // If old and new were equal, accepting either one would prove nothing.
    ASSERT_NE(novo, antigo);

    int quedas = 0;
    for (int k = 0; k < 30; ++k) {
        const int saida = executaFilho(k);
        // The first run that outlives its limit has no moves left to die after, so the rounds end
        // here.
        if (saida == SaidaSemMorte)
            break;
        // Any other code, such as 1 for a copy that failed to expand, stops the test instead of
        // being counted as a crash.
        ASSERT_EQ(saida, -1) << k;
        ++quedas;
        ASSERT_TRUE(TrocaPendente(dados())) << k;
        ASSERT_TRUE(RecuperaTroca(dados())) << k;
        // The recovery has to clear its own trace too, or the next start would take the swap for
        // unfinished.
        EXPECT_FALSE(TrocaPendente(dados())) << k;
        const QMap<QString, ConteudoBanco> depois = retrato();
        EXPECT_TRUE(depois == antigo || depois == novo) << "queda após o movimento " << k;
    }
    // Makes sure the rounds really died in the swap. A loop that ended at once would have checked
    // nothing.
    EXPECT_GT(quedas, 3);
}
