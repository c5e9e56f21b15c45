// The management report over 1,000 declarations to PDF, each read on its
// own connection, against the floor of a raw attach of each of the same
// 1,000 files with one aggregate query over the tables the report totals,
// plus as many pages of text drawn with plain QPainter calls. The files are
// copies of one small declaration, each under its own declarant in the
// catalogue. Floor and report run alternately, each in a child process.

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
constexpr int TabelasLidas = 6;
const QString ArgRelatorio = QStringLiteral("--relatorio");
constexpr int ItensPorDeclaracao = 20;
constexpr int Resolucao = 600;
// Lines of text cells one declaration's block takes: identification,
// quantities, totals and codes.
constexpr int LinhasPorDeclaracao = 16;
constexpr int CelulasPorLinha = 4;

// The file of the declaration `indice` (from 0): the first is the one
// declaration made, each other one has a declarant of its own.
QString arquivoDaDeclaracao(int indice)
{
    TZelm declaracao;
    if (indice == 0)
        preparaDeclaracao(declaracao, ItensPorDeclaracao);
    else
        declaracao.GetContribuinte().SetNi(cnpjDoTamanho(indice, u'2'));
    declaracao.SetAnoCalendario(Ano);
    return TColecaoZelm::NomeArquivo(declaracao);
}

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
        QStringList arquivos;
        for (int i = 0; i < declaracoes; ++i)
            arquivos << QDir(PastaPrograma::dados()).filePath(arquivoDaDeclaracao(i));
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        // One row of totals per table the report reads, in every file.
        const PisoFirebird::Leitura leitura = PisoFirebird::leCada(arquivos, login, TabelasDoRelatorio);
        filho.vistos = leitura.linhas / TabelasLidas;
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

// The one declaration made, copied to a file of its own for each other
// declarant, and the catalogue row of each copy, until the catalogue lists
// `declaracoes` files; false when a copy could not be made.
bool copiaDeclaracoes(int declaracoes)
{
    const QDir dados(PastaPrograma::dados());
    const QString original = dados.filePath(arquivoDaDeclaracao(0));
    Conexao conexao;
    conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando copia(transacao, QStringLiteral("INSERT INTO ZELMS SELECT * FROM ZELMS WHERE ZELM_DK = "
                                            "(SELECT MIN(ZELM_DK) FROM ZELMS)"));
    Comando muda(transacao, QStringLiteral("UPDATE ZELMS SET NR_PF_PJ = ?, ARQUIVO = ? "
                                           "WHERE ZELM_DK = (SELECT MAX(ZELM_DK) FROM ZELMS)"));
    for (int i = 1; i < declaracoes; ++i) {
        const QString arquivo = arquivoDaDeclaracao(i);
        if (!QFile::copy(original, dados.filePath(arquivo)))
            return false;
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(cnpjDoTamanho(i, u'2'));
        copia.executa();
        muda.defineParametro(0, declaracao.GetContribuinte().GetBase());
        muda.defineParametro(1, arquivo);
        muda.executa();
    }
    transacao.confirma();
    return true;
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
        if (!copiaDeclaracoes(declaracoes)) {
            std::fputs("bench_gerencial: cópias da declaração não criadas\n", stderr);
            return 1;
        }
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
            QStringLiteral("cada declaração no seu arquivo e na sua conexão: contagens, somas e seu bloco; "
                           "piso: anexação bruta de cada um dos mesmos arquivos e uma consulta de totais "
                           "das mesmas tabelas em cada um, e as mesmas páginas com QPainter"),
            Relato::intercala(lado(ArgPiso), lado(ArgRelatorio)), 1.5);
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_gerencial: %s\n", erro.what());
        return 1;
    }
    return 0;
}
