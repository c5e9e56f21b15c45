// The management report over 1,000 declarations to PDF, each read on its
// own connection, against the floor of a raw attach of each file with one
// aggregate query over the tables the report totals, plus as many pages of
// text drawn with plain QPainter calls. Every catalogue row names the same
// small file, so the disk holds one copy and both sides read the same bytes.
// Floor and report run alternately, each in a child process.

#include "DeclaracaoBench.h"
#include "PaginasPiso.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPiso = QStringLiteral("--piso");
// The floor touches every table the report must total, once each, in one
// statement per attachment: the least work that reads what the report reads.
const QByteArray TabelasDoRelatorio = QByteArrayLiteral(
    "SELECT COUNT(*), SUM(VL_RENDIME_JAN), SUM(VL_RETIDO_JAN) FROM ZELM_ITENS "
    "UNION ALL SELECT COUNT(*), SUM(VL_RIP65_JAN), SUM(VL_DAC_JAN) FROM ISENTOS "
    "UNION ALL SELECT COUNT(*), SUM(VL_RENDIME_JAN), SUM(VL_RETIDO_JAN) FROM JUDICIAIS "
    "UNION ALL SELECT COUNT(*), SUM(TVRE_VL_RENDIMENTO_PAGO), SUM(TVRE_VL_IRRF) FROM TB_VALOR_REMESSA "
    "UNION ALL SELECT COUNT(*), SUM(VL_RENDIME_JAN), SUM(VL_RETIDO_JAN) FROM RRA_ITEM "
    "UNION ALL SELECT COUNT(*), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION) FROM FONTES");
const QString ArgRelatorio = QStringLiteral("--relatorio");
constexpr int ItensPorDeclaracao = 20;
constexpr int Resolucao = 600;
// Lines of text cells one declaration's block takes: identification,
// quantities, totals and codes.
constexpr int LinhasPorDeclaracao = 16;
constexpr int CelulasPorLinha = 4;

Relato::Filho executa(const QString &modo, const QString &pasta, int declaracoes, int paginas)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    ReservaMemoriaPaginas();
    // The program as the user has it: the catalogue and a declaration open.
    TColecaoZelm catalogo;
    TZelm cabecalho;
    preparaDeclaracao(cabecalho, ItensPorDeclaracao);
    if (!catalogo.AbreDeclaracao(cabecalho))
        return {};
    const QString pdf = QDir(pasta).filePath(QStringLiteral("gerencial.pdf"));
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const QString arquivo = QDir(PastaPrograma::dados()).filePath(cabecalho.GetArquivo());
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < declaracoes; ++i)
            filho.vistos += PisoFirebird::le(arquivo, login, TabelasDoRelatorio).linhas > 0 ? 1 : 0;
        const int porPagina = (declaracoes + paginas - 1) / paginas;
        PaginasPiso::desenha(pdf, paginas,
                             {QPageLayout::Portrait, porPagina * LinhasPorDeclaracao, CelulasPorLinha},
                             Resolucao);
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    } else {
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        TFoRelatoGerencial form;
        QPdfWriter escritor(pdf);
        escritor.setResolution(Resolucao);
        if (form.Relatorio().Imprime(escritor))
            filho.vistos = declaracoes;
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    }
    filho.picoKb = Relato::picoMemoriaKb();
    QFile::remove(pdf);
    return filho;
}

// The catalogue row of the one declaration made, copied until the
// catalogue lists `declaracoes` of them.
void copiaNoCatalogo(int declaracoes)
{
    Conexao conexao;
    conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando copia(transacao,
                  QStringLiteral("EXECUTE BLOCK (QUANTOS INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN "
                                 "WHILE (I < QUANTOS) DO BEGIN "
                                 "INSERT INTO ZELMS SELECT * FROM ZELMS WHERE ZELM_DK = "
                                 "(SELECT MIN(ZELM_DK) FROM ZELMS); I = I + 1; END END"));
    copia.defineParametro(0, declaracoes);
    copia.executa();
    transacao.confirma();
}

int contaPaginas()
{
    TFoRelatoGerencial form;
    return form.Relatorio().ContaPaginas();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    try {
        if (argumentos.size() == 5) {
            const Relato::Filho filho = executa(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt(),
                                                argumentos.at(4).toInt());
            if (filho.vistos == 0)
                return 1;
            Relato::imprimeFilho(filho);
            return 0;
        }
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_gerencial: pasta temporária não criada\n", stderr);
            return 1;
        }
        InstalaColecoesZelm();
        criaDeclaracao(ItensPorDeclaracao);
        const int declaracoes = Relato::linhas(1'000);
        copiaNoCatalogo(declaracoes);
        const int paginas = contaPaginas();
        TColecao::LiberaConexoes();
        const auto lado = [&pasta, declaracoes, paginas](const QString &modo) {
            return [&pasta, modo, declaracoes, paginas] {
                return Relato::executaFilho(
                    {modo, pasta.path(), QString::number(declaracoes), QString::number(paginas)});
            };
        };
        Relato::compara(
            QStringLiteral("relatório gerencial em PDF"),
            QStringLiteral("%1 declarações, %2 páginas").arg(declaracoes).arg(paginas),
            QStringLiteral("cada declaração na sua conexão: contagens, somas e seu bloco; piso: anexação "
                           "bruta e uma consulta de totais das mesmas tabelas por arquivo e as mesmas "
                           "páginas com QPainter"),
            Relato::intercala(lado(ArgPiso), lado(ArgRelatorio)), 1.5);
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_gerencial: %s\n", erro.what());
        return 1;
    }
    return 0;
}
