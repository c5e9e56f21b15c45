/*
 * Checks how settings and report choices pass between getters, Grava methods and two INI files,
 * comparing both the answers and the exact bytes on disk. The tests work in the folder that the
 * fixture offers as m_programa, and expected paths are built from it. Reading tests put a file in
 * place with escreve before the first getter runs; writing tests call the Grava methods and
 * compare the result through conteudo. Messages about damaged files and refused values are caught
 * by a RegistroAvisos, which has to be in scope before the settings are first read. What was read
 * from disk is remembered outside the settings objects, so a test that swaps the file under the
 * same path must call TArquivoIni::EsqueceLeituras.
 */
#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EscolhasRelatorio.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

namespace {
using TAssistente = TConfiguracao::TAssistente;

// Opened without QIODevice::Text, so the \r\n line ends reach the comparison untouched. A file
// that cannot be opened gives an empty array, just as an empty file does, and a comparison with
// expected bytes then fails.
QByteArray conteudo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this function when the open fails, which is why the return type is void;
// the calling test is marked as failed but goes on. WriteOnly truncates, so the bytes given become
// the whole file, and closing in the destructor puts them on disk before the caller reads.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

class ConfiguracaoTest : public TesteComPasta
{
protected:
    // Joins the path without creating the folder.
    QString copSeg() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("CopSeg")); }
};
} // namespace

// With no file, the defaults depend on the assistant: Copia gets the CopSeg folder and CopSeg.cmp,
// while Restauracao gets empty strings, so nothing is suggested to restore from.
TEST_F(ConfiguracaoTest, SemArquivoValemOsPadroes)
{
    const TConfiguracao config;
    EXPECT_FALSE(config.JahMostrou());
    EXPECT_TRUE(config.SincronizarComprovante());
    EXPECT_FALSE(config.ExibeAnalisador());
    EXPECT_TRUE(config.CopiaAutomatica());
    EXPECT_TRUE(config.ExibirAvisos());

    EXPECT_EQ(config.DirCsDefault(TAssistente::Copia), copSeg());
    EXPECT_EQ(config.DirCsUltimo(TAssistente::Copia), copSeg());
    EXPECT_EQ(config.ArqCsDefault(TAssistente::Copia), QStringLiteral("CopSeg.cmp"));
    EXPECT_EQ(config.ArqCsUltimo(TAssistente::Copia), QStringLiteral("CopSeg.cmp"));
    EXPECT_EQ(config.DirCsDefault(TAssistente::Restauracao), QString());
    EXPECT_EQ(config.DirCsUltimo(TAssistente::Restauracao), QString());
    EXPECT_EQ(config.ArqCsDefault(TAssistente::Restauracao), QString());
    EXPECT_EQ(config.ArqCsUltimo(TAssistente::Restauracao), QString());

    EXPECT_EQ(config.MascaraImportacao(), 0);
    EXPECT_EQ(config.DiretorioImportacao(), m_programa.caminho());
    EXPECT_EQ(config.UnidadeAssistG(), QStringLiteral("x"));
    EXPECT_EQ(config.DiretorioAssistG(), QStringLiteral("x"));
    EXPECT_EQ(config.DiscoGeracao(), QStringLiteral("c"));
    EXPECT_EQ(config.UsuarioBanco(), QStringLiteral("sysdba"));
    EXPECT_EQ(config.SenhaBanco(), QStringLiteral("quintorel"));
    // Answering defaults must not create the file. A getter that wrote back what it returned would
    // fail here.
    EXPECT_FALSE(QFile::exists(PastaPrograma::arquivoConfiguracao()));
}

// The Grava methods can be called on a const object because what they change is the file. The
// expected text fixes the order too: sections appear as they were first written and keys in the
// order of the calls, so moving a call above means moving its line below.
TEST_F(ConfiguracaoTest, GravaCadaChaveNaSuaSecao)
{
    const TConfiguracao config;
    config.GravaJahMostrou(false);
    config.GravaExibeAnalisador(false);
    config.GravaCopiaAutomatica(true);
    config.GravaDirCsDefault(copSeg());
    config.GravaDirCsUltimo(copSeg());
    config.GravaArqCsDefault(QStringLiteral("CopSeg.cmp"));
    config.GravaArqCsUltimo(QStringLiteral("CopSeg.cmp"));
    config.GravaArqImporta(QStringLiteral("/dados/DECLARACAO.TXT"));
    config.GravaMascaraImportacao(0);
    config.GravaDiretorioImportacao(m_programa.caminho());
    config.GravaExibirAvisos(true);
    config.GravaUnidadeAssistG(QStringLiteral("x"));
    config.GravaDiretorioAssistG(QStringLiteral("x"));
    config.GravaDiscoGeracao(QStringLiteral("c"));

    // Booleans are stored as 0 or 1. %1 is used twice, for both backup folders, and %2 is the
    // program folder. The two are filled in by a single arg call, so a percent sign followed by a
    // digit in the first path is not taken for a marker. The spelling of the keys counts, such as
    // dirCsUltimo beside DirCsDefault.
    const QString esperado = QStringLiteral("[Geral]\r\nJahMostrou=0\r\n"
                                            "[Analisador]\r\nexibe=0\r\n"
                                            "[Copia de Seguranca]\r\nautomatica=1\r\n"
                                            "DirCsDefault=%1\r\ndirCsUltimo=%1\r\n"
                                            "ArqCsDefault=CopSeg.cmp\r\nArqCsUltimo=CopSeg.cmp\r\n"
                                            "[Importacao]\r\nArqImporta=/dados/DECLARACAO.TXT\r\n"
                                            "Mascara=0\r\nDiretorio=%2\r\n"
                                            "[Verificacao de Pendencia]\r\nexibirAvisos=1\r\n"
                                            "[AssistG]\r\nunidade=x\r\ndiretorio=x\r\n"
                                            "[Geracao]\r\nDisco=c\r\n")
                                 .arg(copSeg(), m_programa.caminho());
    EXPECT_EQ(conteudo(QDir(m_programa.caminho()).filePath("Zelm2016.ini")), esperado.toLatin1());
}

// Section and key names are found whatever their case: [GERAL] answers JahMostrou, and EXIBE under
// [analisador] answers ExibeAnalisador. The folders come back without their closing separators,
// both the double slash of /home/u/copias// and the single backslash after /media/pen. The value
// "d: [Disco]" shows that a bracket inside a value does not open a section.
TEST_F(ConfiguracaoTest, LeOQueOArquivoGuarda)
{
    escreve(PastaPrograma::arquivoConfiguracao(), "[GERAL]\r\nJahMostrou=1\r\nSincronizarComprovante=0\r\n"
                                                  "[analisador]\r\nEXIBE=1\r\n"
                                                  "[Copia de Seguranca]\r\nautomatica=0\r\n"
                                                  "DirCsDefault=/home/u/copias//\r\n"
                                                  "dirCsUltimo=/media/pen\\\r\n"
                                                  "ArqCsDefault=a.cmp\r\nArqCsUltimo=b.cmp\r\n"
                                                  "[Importacao]\r\nMascara=3\r\nDiretorio=/home/u\r\n"
                                                  "[Verificacao de Pendencia]\r\nexibirAvisos=0\r\n"
                                                  "[AssistG]\r\nunidade=D\r\ndiretorio=D:\r\n"
                                                  "[Geracao]\r\nDisco=d: [Disco]\r\n"
                                                  "[BancoDados]\r\nUsuario=zelm\r\nSenha=s3gr3d0\r\n");
    const TConfiguracao config;
    EXPECT_TRUE(config.JahMostrou());
    EXPECT_FALSE(config.SincronizarComprovante());
    EXPECT_TRUE(config.ExibeAnalisador());
    EXPECT_FALSE(config.CopiaAutomatica());
    // Once the file holds the values both assistants answer alike; the difference between them
    // lies in the defaults.
    for (const TAssistente assistente : {TAssistente::Copia, TAssistente::Restauracao}) {
        EXPECT_EQ(config.DirCsDefault(assistente), QStringLiteral("/home/u/copias"));
        EXPECT_EQ(config.DirCsUltimo(assistente), QStringLiteral("/media/pen"));
        EXPECT_EQ(config.ArqCsDefault(assistente), QStringLiteral("a.cmp"));
        EXPECT_EQ(config.ArqCsUltimo(assistente), QStringLiteral("b.cmp"));
    }
    EXPECT_EQ(config.MascaraImportacao(), 3);
    EXPECT_EQ(config.DiretorioImportacao(), QStringLiteral("/home/u"));
    EXPECT_FALSE(config.ExibirAvisos());
    EXPECT_EQ(config.UnidadeAssistG(), QStringLiteral("D"));
    EXPECT_EQ(config.DiretorioAssistG(), QStringLiteral("D:"));
    EXPECT_EQ(config.DiscoGeracao(), QStringLiteral("d: [Disco]"));
    EXPECT_EQ(config.UsuarioBanco(), QStringLiteral("zelm"));
    EXPECT_EQ(config.SenhaBanco(), QStringLiteral("s3gr3d0"));
    // Every key above, and a second object on the file, read it once.
    EXPECT_EQ(TConfiguracao().UsuarioBanco(), QStringLiteral("zelm"));
    // The counter is static, so 1 also requires that reads made by earlier tests are no longer
    // counted.
    EXPECT_EQ(TArquivoIni::LeiturasDoDisco(), 1);
}

// Text that is neither 0 nor 1 falls to opposite sides: automatica=yes reads as off,
// exibirAvisos=no reads as on. A backup is thus not switched on by an unclear value, and warnings
// are not hidden by one.
TEST_F(ConfiguracaoTest, SoUmLigaACopiaAutomaticaESoZeroEscondeAvisos)
{
    escreve(PastaPrograma::arquivoConfiguracao(),
            "[Copia de Seguranca]\r\nautomatica=yes\r\n[Verificacao de Pendencia]\r\nexibirAvisos=no\r\n");
    const TConfiguracao config;
    EXPECT_FALSE(config.CopiaAutomatica());
    EXPECT_TRUE(config.ExibirAvisos());

    // The same object has to see its own writes. If the remembered content were not updated along
    // with the file, these reads would still answer from "yes" and "no".
    config.GravaCopiaAutomatica(true);
    config.GravaExibirAvisos(false);
    EXPECT_TRUE(config.CopiaAutomatica());
    EXPECT_FALSE(config.ExibirAvisos());
}

// Report choices live in a file of their own, Zelm.ini in the data folder, and have no defaults: a
// choice not yet made reads as an empty string, which the caller has to handle.
TEST_F(ConfiguracaoTest, EscolhasDoRelatorioNaPastaDeDados)
{
    const TEscolhasRelatorio escolhas;
    EXPECT_EQ(escolhas.Tipo(), QString());
    EXPECT_EQ(escolhas.Detalhamento(), QString());
    EXPECT_EQ(escolhas.Impressao(), QString());
    EXPECT_EQ(escolhas.Ordenacao(), QString());
    EXPECT_EQ(escolhas.BeneficiariosComprovante(), QString());

    escolhas.GravaTipo(EscolhaRelatorio::TotalMensalCodigo);
    escolhas.GravaDetalhamento(EscolhaRelatorio::Sintetico);
    escolhas.GravaBase(EscolhaRelatorio::Recibo);
    escolhas.GravaImpressao(EscolhaRelatorio::Visualizar);
    escolhas.GravaOrdenacao(EscolhaRelatorio::Cpf);
    escolhas.GravaBeneficiariosComprovante(EscolhaRelatorio::Um);

    // One object writes to three sections. Ordenacao goes under [Beneficiarios], while the choice
    // of beneficiaries for the receipt is the key Beneficiarios under [Comprovante]. Base is
    // checked here alone, as it is not read back below.
    EXPECT_EQ(conteudo(QDir(m_programa.dados()).filePath("Zelm.ini")),
              QByteArray("[Relatorio]\r\nTipo=TotalMensalCodigo\r\nDetalhamento=Sintetico\r\nBase=Recibo\r\n"
                         "Impressao=Visualizar\r\n"
                         "[Beneficiarios]\r\nOrdenacao=CPF\r\n"
                         "[Comprovante]\r\nBeneficiarios=Um\r\n"));
    // A new object shares no members with escolhas, so these answers cannot come from values the
    // first one kept for itself.
    const TEscolhasRelatorio relidas;
    EXPECT_EQ(relidas.Tipo(), QStringLiteral("TotalMensalCodigo"));
    EXPECT_EQ(relidas.Detalhamento(), QStringLiteral("Sintetico"));
    EXPECT_EQ(relidas.Impressao(), QStringLiteral("Visualizar"));
    EXPECT_EQ(relidas.Ordenacao(), QStringLiteral("CPF"));
    EXPECT_EQ(relidas.BeneficiariosComprovante(), QStringLiteral("Um"));
}

namespace {
// Message displayer that records texts instead of opening windows. The constructor installs the
// object and the destructor passes nullptr rather than putting an earlier displayer back, so two
// of them must not overlap: the end of one would take the other away.
class RegistroAvisos : public IExibidorMensagens
{
public:
    RegistroAvisos() { InstalaExibidorMensagens(this); }
    ~RegistroAvisos() override { InstalaExibidorMensagens(nullptr); }
    // A copy would not be installed itself, yet its destructor would uninstall the original.
    RegistroAvisos(const RegistroAvisos &) = delete;
    RegistroAvisos &operator=(const RegistroAvisos &) = delete;
    // Returns the answer for a closed window of the given style, so code that asks a question goes
    // on without a user.
    int32_t Mostra(const QString &texto, const QString &, int32_t estilo) override
    {
        textos << texto;
        return RespostaJanelaFechada(estilo);
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}
    QStringList textos;
};
} // namespace

// A damaged settings file is not parsed: the user is told once, the
// defaults are used and the file stays as it was.
TEST_F(ConfiguracaoTest, ArquivoDanificadoDaPadroesAvisaUmaVezENaoEAlterado)
{
    // Each damaged body starts with a valid JahMostrou=1. Had any of it been parsed, JahMostrou()
    // would answer true instead of the default. This line is 100 KiB long, above the 64 KiB limit,
    // while the whole file stays well below 1 MiB, so the line rule alone can refuse it.
    const QByteArray linhaLonga = "[Geral]\r\nJahMostrou=1\r\nx=" + QByteArray(100 * 1024, 'a') + "\r\n";
    // The filler alone is exactly 1 MiB, and the lines before it push the file over the limit. It
    // is also a line of more than 64 KiB, yet the expected cause is the size, so size has to be
    // checked before line length.
    const QByteArray grande = "[Geral]\r\nJahMostrou=1\r\n" + QByteArray(1024 * 1024, ';') + "\r\n";
    QByteArray binario = "[Geral]\r\nJahMostrou=1\r\n";
    // The zero byte is appended as a single char because a string literal passed as const char *
    // would end at it.
    binario.append('\0').append("\x01\xff\xfe");
    struct Caso
    {
        const char *nome;
        QByteArray bytes; // empty: a folder in the file's place
        // Part of the message the user must see. It contains accents, hence the fromUtf8 below.
        const char *causa;
    };
    for (const Caso &caso : {Caso{"binário", binario, "não é um arquivo de texto"},
                             Caso{"maior que 1 MiB", grande, "é maior que 1 MiB"},
                             Caso{"linha de 100 KiB", linhaLonga, "linha com mais de 64 KiB"},
                             Caso{"pasta", QByteArray(), "não pôde ser aberto"}}) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = PastaPrograma::arquivoConfiguracao();
        // The previous round may have left a file or a folder at this path. Each of the two calls
        // clears one kind and has no effect on the other.
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
        // The rounds share one path, so without this the reading remembered from the previous
        // round could answer for the new content.
        TArquivoIni::EsqueceLeituras();
        if (caso.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(arquivo));
        else
            escreve(arquivo, caso.bytes);
        // Created anew in each round and before the first getter, so the count starts at zero and
        // the first message is not missed.
        RegistroAvisos avisos;
        const TConfiguracao config;
        EXPECT_FALSE(config.JahMostrou());
        EXPECT_EQ(config.UsuarioBanco(), QStringLiteral("sysdba"));
        // A refused file cannot be written to either. The setter throws, and the byte comparison
        // at the end of the round confirms that the damaged content survived the attempt.
        EXPECT_THROW(config.GravaJahMostrou(true), TErro);
        // Two reads and a failed write must give one message between them. ASSERT is needed
        // because first() requires a list that is not empty.
        ASSERT_EQ(avisos.textos.size(), 1);
        EXPECT_TRUE(avisos.textos.first().contains(arquivo)) << avisos.textos.first().toStdString();
        EXPECT_TRUE(avisos.textos.first().contains(QString::fromUtf8(caso.causa)))
            << avisos.textos.first().toStdString();
        // The folder case has no bytes to compare.
        if (!caso.bytes.isEmpty()) {
            EXPECT_EQ(conteudo(arquivo), caso.bytes);
        }
    }
}

// A single value can be refused without rejecting the file. A user name of 200 characters is
// replaced by the default, and the message must name file, section and key so that the user can
// find the entry.
TEST_F(ConfiguracaoTest, UsuarioLongoDemaisAvisaComArquivoSecaoEChave)
{
    escreve(PastaPrograma::arquivoConfiguracao(), "[BancoDados]\r\nUsuario=" + QByteArray(200, 'u') + "\r\n");
    RegistroAvisos avisos;
    // Two separate temporaries ask for the same value and one message is expected, so the record
    // of having warned must be kept outside TConfiguracao.
    EXPECT_EQ(TConfiguracao().UsuarioBanco(), QStringLiteral("sysdba"));
    EXPECT_EQ(TConfiguracao().UsuarioBanco(), QStringLiteral("sysdba"));
    ASSERT_EQ(avisos.textos.size(), 1);
    for (const QString &parte :
         {PastaPrograma::arquivoConfiguracao(), QStringLiteral("[BancoDados]"), QStringLiteral("Usuario")})
        EXPECT_TRUE(avisos.textos.first().contains(parte)) << parte.toStdString();
}
