// The generation wizard end to end on a declaration of 100,000 person
// beneficiaries: the state typed, the pending-items check through its frame,
// the folder proposed, the delivery file written, up to the transmit
// question; against the engine's floor of that work (the writer's raw reads
// and a file of the same size written), and against the same walk and the
// same writer run directly. The three run in turn, each in a child process
// of its own.

#include "DeclaracaoBench.h"
#include "PisoGravacao.h"
#include "Relato.h"
#include "delivery/ArquivoZelm.h"
#include "domain/ambiente/Configuracao.h"
#include "transmission/AssistGeracao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgDireto = QStringLiteral("--direto");
const QString ArgAssistente = QStringLiteral("--assistente");
const QString ArgPiso = QStringLiteral("--piso");

void avanca(TFoAssistGeracao &assistente)
{
    assistente.findChild<QAbstractButton *>(QStringLiteral("btnNext"))->click();
}

// The wizard as the user goes through it, from the state typed to the
// transmit question; the written file's size in kB, 0 when it was not
// written.
int pelaJanela(TZelm &declaracao, TColecaoZelm &catalogo)
{
    TFoAssistGeracao assistente(nullptr, declaracao, catalogo);
    assistente.show();
    assistente.DBLCUF->lineEdit()->setText(QStringLiteral("DF"));
    avanca(assistente);
    avanca(assistente);
    avanca(assistente);
    if (assistente.ResultadoGravacao() != TArquivoZelm::Gravado)
        return 0;
    const int kb = static_cast<int>(QFileInfo(assistente.ArquivoDeclaracao()).size() / 1024);
    QFile::remove(assistente.ArquivoDeclaracao());
    return kb;
}

// The walk over a frame that keeps nothing, then the writer, as the wizard
// calls them; the file's size in kB, 0 when it was not written.
int direto(TZelm &declaracao, int itens)
{
    const Caminhada caminhada = percorre(declaracao);
    declaracao.LiberaColecoes();
    if (caminhada.erros > 0)
        return 0;
    TGeracaoArquivo geracao;
    geracao.declaracoes = {Ano + declaracao.GetContribuinte().GetNi().left(12)};
    geracao.raizDeclaracoesGravadas = PastaPrograma::programa();
    geracao.uf = QStringLiteral("DF");
    geracao.estimativaRegistros = itens;
    const QString pasta = TArquivoZelm::PastaDeclaracao(declaracao, geracao.raizDeclaracoesGravadas);
    QDir().mkpath(pasta);
    QString caminho = QDir(pasta).filePath(TFoAssistGeracao::NomeArquivoDeclaracao(declaracao));
    TArquivoZelm gravacao;
    if (gravacao.GravaArquivo(caminho, declaracao, geracao) != TArquivoZelm::Gravado) {
        std::fprintf(stderr, "bench_assist_geracao: %s\n", qPrintable(gravacao.MensagemErro()));
        return 0;
    }
    const int kb = static_cast<int>(QFileInfo(caminho).size() / 1024);
    QFile::remove(caminho);
    return kb;
}

// One run on the declaration of `itens` items, opened before the clock as
// the user has it when choosing the command.
Relato::Filho executa(const QString &modo, int itens)
{
    InstalaColecoesZelm();
    TConfiguracao().GravaUnidadeAssistG(PastaPrograma::programa());
    TColecaoZelm catalogo;
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    Resumos(declaracao);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        filho = PisoGravacao::grava(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                                    QDir(PastaPrograma::programa()).filePath(QStringLiteral("PISO.dec")));
        filho.picoKb = Relato::picoMemoriaKb();
        declaracao.LiberaColecoes();
        return filho;
    }
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    filho.vistos = modo == ArgAssistente ? pelaJanela(declaracao, catalogo) : direto(declaracao, itens);
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.picoKb = Relato::picoMemoriaKb();
    declaracao.LiberaColecoes();
    return filho;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    return principal("bench_assist_geracao", aplicacao.arguments(), executa, [](int itens, const auto &lado) {
        PisoGravacao::defineTamanho(static_cast<qint64>(lado(ArgAssistente)().vistos) * 1024);
        const std::vector<Relato::Serie> series =
            Relato::intercalaTodos({lado(ArgPiso), lado(ArgDireto), lado(ArgAssistente)});
        const QString tamanho = QStringLiteral("%1 beneficiários").arg(itens);
        const QString caminho = QStringLiteral("do estado digitado à pergunta de transmissão: verificação "
                                               "pelo quadro, pasta, gravação (%1 kB)")
                                    .arg(series[2].vistos);
        Relato::compara(QStringLiteral("assistente de geração"), tamanho,
                        caminho +
                            QStringLiteral("; piso: SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK e "
                                           "SELECT * FROM BENEFICIARIOS pela interface bruta e um "
                                           "arquivo do mesmo tamanho gravado com as linhas lidas (%1 kB)")
                                .arg(series[0].vistos),
                        {series[0], series[2]}, 0);
        Relato::compara(QStringLiteral("assistente de geração sobre as chamadas diretas"), tamanho,
                        caminho + QStringLiteral("; piso: a mesma verificação e a mesma gravação chamadas "
                                                 "diretamente"),
                        {series[1], series[2]}, 1.2);
    });
}
