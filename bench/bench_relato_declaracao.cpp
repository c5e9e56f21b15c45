// The complete declaration of 100,000 beneficiaries printed to PDF against
// its floor: a raw read of the same item rows, with their names and
// suspended and exempt rows, through a message laid out once, plus as many
// pages of text drawn with plain QPainter calls. The report's peak memory
// at a tenth of the items is measured too: a report that keeps its pages
// or rows would grow with them. Floor and path run alternately, each in a
// child process of its own.

#include "DeclaracaoBench.h"
#include "PaginasPiso.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "store/CredenciaisPrograma.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPiso = QStringLiteral("--piso");
const QString ArgRelatorio = QStringLiteral("--relatorio");
constexpr int Resolucao = 600;
// Lines of text cells one item of the fixture takes: the month titles and
// its six rows of amounts (income, the four deductions its code shows and
// tax withheld), each a title, twelve months, the year and the 13th; its
// heading's few cells are left out, so the floor draws no more than the
// report.
constexpr int LinhasPorItem = 7;
constexpr int CelulasPorLinha = 15;

// The rows the report reads: every item of the declarant with its name,
// suspended and exempt amounts, in the report's order.
const QByteArray SqlItens =
    QByteArrayLiteral("SELECT I.*, B.NM_NM_EMPR, J.*, S.* FROM ZELM_ITENS I "
                      "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = I.E_IN_PF_PJ AND B.NR_PF_PJ = I.E_NR_PF_PJ "
                      "LEFT JOIN JUDICIAIS J ON J.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK "
                      "LEFT JOIN ISENTOS S ON S.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK WHERE I.E_FONTE_DK = 1 "
                      "ORDER BY I.E_FONTE_DK, I.TRIB_TRIBU, I.E_IN_PF_PJ, I.E_NR_PF_PJ, I.ZELM_ITEM_DK");

// One run over the declaration of `itens` items; `paginas` is the report's
// page count, which the floor draws.
Relato::Filho executa(const QString &modo, const QString &pasta, int itens, int paginas)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    ReservaMemoriaPaginas();
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    if (!catalogo.AbreDeclaracao(declaracao))
        return {};
    const QString pdf = QDir(pasta).filePath(QStringLiteral("declaracao.pdf"));
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        Relato::zeraPico();
        // The raw read's own attach is not counted: the report's is made
        // before its clock too.
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                             {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()}, SqlItens);
        const int itensPorPagina = (leitura.linhas + paginas - 1) / paginas;
        filho.segundos =
            leitura.segundos +
            PaginasPiso::desenha(pdf, paginas,
                                 {QPageLayout::Landscape, itensPorPagina * LinhasPorItem, CelulasPorLinha},
                                 Resolucao);
        filho.vistos = leitura.linhas;
    } else {
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        TFoRelatoDeclaracaoDed form(declaracao);
        QPdfWriter escritor(pdf);
        escritor.setResolution(Resolucao);
        if (form.Relatorio().Imprime(escritor))
            filho.vistos = itens;
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    }
    filho.picoKb = Relato::picoMemoriaKb();
    QFile::remove(pdf);
    return filho;
}

// The report's page count over the declaration of `itens` items.
int contaPaginas(int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    if (!catalogo.AbreDeclaracao(declaracao))
        return 0;
    TFoRelatoDeclaracaoDed form(declaracao);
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
            std::fputs("bench_relato_declaracao: pasta temporária não criada\n", stderr);
            return 1;
        }
        InstalaColecoesZelm();
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        int paginas[2] = {0, 0};
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            criaDeclaracao(tamanhos[i]);
            paginas[i] = contaPaginas(tamanhos[i]);
            TColecao::LiberaConexoes();
        }
        Relato::Par pares[2];
        for (int i = 0; i < 2; ++i) {
            const auto lado = [&pasta, &tamanhos, &paginas, i](const QString &modo) {
                return [&pasta, &tamanhos, &paginas, i, modo] {
                    return Relato::executaFilho(
                        {modo, pasta.path(), QString::number(tamanhos[i]), QString::number(paginas[i])});
                };
            };
            pares[i] = Relato::intercala(lado(ArgPiso), lado(ArgRelatorio));
            Relato::compara(QStringLiteral("declaração completa em PDF"),
                            QStringLiteral("%1 beneficiários, %2 páginas").arg(tamanhos[i]).arg(paginas[i]),
                            QStringLiteral("o relatório das bandas, do comando ao arquivo; piso: leitura "
                                           "bruta dos mesmos itens e as mesmas páginas com QPainter"),
                            pares[i], 2.0);
        }
        // Qt's PDF writer keeps a little of every page it wrote, so the floor
        // grows with the pages too: the report may grow 10 MB beyond it.
        Relato::memoria(QStringLiteral("memória da declaração completa"),
                        QStringLiteral("pico do relatório com %1 beneficiários menos o pico com %2; piso: a "
                                       "mesma diferença da leitura bruta e das páginas com QPainter")
                            .arg(itens)
                            .arg(decimo),
                        static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
                        static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_relato_declaracao: %s\n", erro.what());
        return 1;
    }
    return 0;
}
