// A process killed in the middle of bulk work leaves a sound database with
// every row it had committed. The bulk work runs in a child: this same test
// program, started on the child case below.

#include "domain/ambiente/PastaPrograma.h"
#include "store/ItensTeste.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Servico.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {
const char *const VariavelPasta = "ZELM_ITENS_LOTE_PASTA";
const char *const VariavelArquivo = "ZELM_ITENS_LOTE_ARQUIVO";

QString arquivoProgresso(const QString &pasta)
{
    return pasta + QStringLiteral("/progresso.txt");
}

int leProgresso(const QString &pasta)
{
    QFile arquivo(arquivoProgresso(pasta));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed().toInt() : 0;
}

// What the engine's validation finds wrong. Pages a killed process had
// allocated for work it never committed are orphans, which the engine
// counts as warnings, not errors.
QStringList errosDeValidacao(const QString &arquivo)
{
    QStringList relatorio;
    try {
        relatorio = Servico(credenciaisTeste()).repara(arquivo, Servico::Validar | Servico::Completa);
    } catch (const ErroBanco &erro) {
        relatorio = erro.mensagem().split(u'\n');
    }
    QStringList erros;
    for (const QString &linha : relatorio)
        if (!linha.contains(QStringLiteral("warnings")) &&
            !linha.contains(QStringLiteral("Summary of validation errors")) && !linha.trimmed().isEmpty())
            erros << linha;
    return erros;
}

void declaranteTeste(TZelm &declaracao)
{
    const QString cnpj =
        QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
    declaracao.GetContribuinte().SetNi(cnpj);
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
    declaracao.SetAnoCalendario(QStringLiteral("2015"));
    declaracao.SetCodigoNaturezaTolerante(0);
}

// The child: saves items in bulk mode without end, telling after each
// commit how many rows it has committed.
TEST(ColecaoZelmItemFilho, SalvaEmLoteAteSerMorto)
{
    const QString pasta = qEnvironmentVariable(VariavelPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash test";
    PastaPrograma::defineParaTestes(pasta);
    TZelm declaracao;
    declaranteTeste(declaracao);
    declaracao.SetChave(QStringLiteral("1"));
    declaracao.SetArquivo(qEnvironmentVariable(VariavelArquivo));
    InstalaColecoesZelm();
    TColecaoZelmItem &itens = Itens(declaracao);
    itens.SetModoSequencial(true);
    itens.SetModoInterativo(false);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
    for (int salvos = 1;; ++salvos) {
        const QString base = QStringLiteral("%1").arg(100000000 + salvos, 9, 10, QLatin1Char('0'));
        item.SetChave(QString());
        item.Beneficiario().SetNi(base + TNi::CalculaDigitosCpf(base));
        item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIARIO"));
        ASSERT_EQ(itens.SalvaItem(item), 1);
        if (salvos % (TColecaoZelmItem::LimiteLote + 1) == 0) {
            QSaveFile progresso(arquivoProgresso(pasta));
            ASSERT_TRUE(progresso.open(QIODevice::WriteOnly));
            progresso.write(QByteArray::number(salvos));
            ASSERT_TRUE(progresso.commit());
        }
    }
}

class ColecaoZelmItemQuedaTest : public TesteComItens
{
};

TEST_F(ColecaoZelmItemQuedaTest, MortoNoMeioDoLoteDeixaOBancoIntegroComOQueConfirmou)
{
    // The child works alone on the file.
    m_declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(VariavelPasta), m_programa.caminho());
    ambiente.insert(QString::fromLatin1(VariavelArquivo), m_declaracao.GetArquivo());
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ColecaoZelmItemFilho.*")});
    ASSERT_TRUE(filho.waitForStarted());
    QDeadlineTimer prazo(300'000);
    while (leProgresso(m_programa.caminho()) < TColecaoZelmItem::LimiteLote + 1 && !prazo.hasExpired() &&
           filho.state() == QProcess::Running)
        QThread::msleep(100);
    ASSERT_EQ(filho.state(), QProcess::Running) << filho.readAllStandardOutput().toStdString();
    ASSERT_FALSE(prazo.hasExpired());
    // Well into the next batch, which is never committed.
    QThread::msleep(2000);
    filho.kill();
    ASSERT_TRUE(filho.waitForFinished());
    EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit);

    const int confirmados = leProgresso(m_programa.caminho());
    EXPECT_EQ(errosDeValidacao(m_arquivo), QStringList());
    Conexao conexao;
    conexao.conecta(m_arquivo, credenciaisTeste());
    Transacao transacao(conexao);
    Comando consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS"));
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    const int linhas = consulta.valor(0).toInt();
    EXPECT_GE(linhas, confirmados);
    EXPECT_GE(linhas, TColecaoZelmItem::LimiteLote + 1);
    // Only whole batches survive.
    EXPECT_EQ(linhas % (TColecaoZelmItem::LimiteLote + 1), 0);
}
} // namespace
