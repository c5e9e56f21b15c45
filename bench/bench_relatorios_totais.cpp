// The beneficiary list and the totals by code (analytic) of a declaration of
// 100,000 beneficiaries (or ZELM_BENCH_LINHAS) printed to PDF, each against
// the floor of a raw Firebird read of the same item rows plus the same
// number of pages drawn with plain QPainter calls into a QPdfWriter; and the
// growth of each report's peak memory from a tenth of that size to all of
// it, beside the floor's growth with the same pages. Each run happens in a
// child process of its own.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/totais/RelatoTotaisCodigo.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgLista = QStringLiteral("--lista");
const QString ArgTotais = QStringLiteral("--totais");
const QString ArgPiso = QStringLiteral("--piso");
const QString ArgPaginas = QStringLiteral("--paginas");
constexpr int Resolucao = 1200;
// Text lines the floor draws per page: about what a page of either report
// holds.
constexpr int LinhasPorPagina = 40;

std::unique_ptr<TFormRelatorio> Form(const QString &modo, TZelm &declaracao)
{
    if (modo == ArgLista)
        return std::make_unique<TFoRelatoListBenef2010>(declaracao);
    return std::make_unique<TFoRelatoBenefPorCodigo2010>(declaracao, true);
}

// The report to PDF, as printing to the PDF printer does.
Relato::Filho Relatorio(const QString &modo, int itens, const QString &arquivo)
{
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    // The item collection attaches the declaration's file.
    Itens(declaracao);
    Relato::Filho filho;
    ReservaMemoriaPaginas();
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    {
        const std::unique_ptr<TFormRelatorio> form = Form(modo, declaracao);
        QPdfWriter pdf(arquivo);
        pdf.setResolution(Resolucao);
        form->Relatorio().Imprime(pdf);
        filho.vistos = form->Relatorio().PaginaAtual();
    }
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    declaracao.LiberaColecoes();
    return filho;
}

// The pages a report makes, counted without drawing.
int Paginas(const QString &modo, int itens)
{
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    // The item collection attaches the declaration's file.
    Itens(declaracao);
    const int paginas = Form(modo, declaracao)->Relatorio().ContaPaginas();
    declaracao.LiberaColecoes();
    return paginas;
}

// A raw read of the items with their names, then `paginas` pages of text
// lines drawn straight into the PDF writer.
Relato::Filho Piso(int itens, int paginas, const QString &arquivo)
{
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    const QString banco = QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo());
    const Credenciais credenciais = CredenciaisPrograma();
    ReservaMemoriaPaginas();
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const PisoFirebird::Leitura leitura = PisoFirebird::le(
        banco, {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
        "SELECT I.TRIB_TRIBU, I.E_IN_PF_PJ, I.E_NR_PF_PJ, B.NM_NM_EMPR, I.VL_RENDIME_JAN, I.VL_RETIDO_JAN "
        "FROM ZELM_ITENS I JOIN BENEFICIARIOS B ON B.IN_PF_PJ = I.E_IN_PF_PJ AND B.NR_PF_PJ = I.E_NR_PF_PJ "
        "LEFT JOIN JUDICIAIS J ON J.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK "
        "LEFT JOIN ISENTOS S ON S.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK");
    {
        QPdfWriter pdf(arquivo);
        pdf.setResolution(Resolucao);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter pintor(&pdf);
        const double escala = Resolucao / UnidadesPorPolegada;
        pintor.scale(escala, escala);
        pintor.setFont(FonteDispositivo(QFont(QStringLiteral("Arial"), 8), Resolucao));
        int linha = 0;
        for (int pagina = 1; pagina <= paginas; ++pagina) {
            if (pagina > 1)
                pdf.newPage();
            for (int i = 0; i < LinhasPorPagina; ++i) {
                ++linha;
                const double y = 48 + i * 16;
                pintor.drawText(QRectF(30, y, 300, 14), Qt::AlignLeft | Qt::AlignVCenter,
                                QStringLiteral("Beneficiário %1 - BENEFICIARIO DE TESTE").arg(linha));
                pintor.drawText(QRectF(340, y, 110, 14), Qt::AlignRight | Qt::AlignVCenter,
                                QStringLiteral("%L1,00").arg(3000 + linha % 1000));
            }
        }
    }
    Relato::Filho filho;
    filho.vistos = leitura.linhas;
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return filho;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        if (argumentos.size() >= 5) {
            // modo, pasta, itens, arquivo [, páginas]
            PastaPrograma::defineParaTestes(argumentos.at(2));
            const QString modo = argumentos.at(1);
            const int itens = argumentos.at(3).toInt();
            Relato::Filho filho;
            if (modo == ArgPaginas)
                filho.vistos = Paginas(argumentos.at(4), itens);
            else if (modo == ArgPiso)
                filho = Piso(itens, argumentos.value(5).toInt(), argumentos.at(4));
            else
                filho = Relatorio(modo, itens, argumentos.at(4));
            filho.picoKb = Relato::picoMemoriaKb();
            Relato::imprimeFilho(filho);
            return 0;
        }
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_relatorios_totais: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = std::max(Relato::linhas(100'000), 100);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        TColecao::LiberaConexoes();
        const QString arquivo = pasta.filePath(QStringLiteral("bench.pdf"));

        for (const QString &modo : {ArgLista, ArgTotais}) {
            const QString nome = modo == ArgLista ? QStringLiteral("lista de beneficiários")
                                                  : QStringLiteral("totais por código (analítico)");
            const auto paginasDe = [&, modo](int tamanho) {
                return Relato::executaFilho({ArgPaginas, pasta.path(), QString::number(tamanho), modo})
                    .vistos;
            };
            const int paginas = paginasDe(itens);
            const int paginasDecimo = paginasDe(decimo);
            const auto caminho = [&, modo](int tamanho) {
                return [&pasta, &arquivo, modo, tamanho] {
                    return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho), arquivo});
                };
            };
            const auto piso = [&pasta, &arquivo](int tamanho, int paginasPiso) {
                return [&pasta, &arquivo, tamanho, paginasPiso] {
                    return Relato::executaFilho({ArgPiso, pasta.path(), QString::number(tamanho), arquivo,
                                                 QString::number(paginasPiso)});
                };
            };
            const Relato::Par todos = Relato::intercala(piso(itens, paginas), caminho(itens));
            Relato::compara(QStringLiteral("relatório: %1 em PDF").arg(nome),
                            QStringLiteral("%1 beneficiários, %2 páginas").arg(itens).arg(paginas),
                            QStringLiteral("piso: leitura crua dos itens e as mesmas páginas com QPainter"),
                            todos, 2.0);
            // The PDF writer keeps something of every page until the end:
            // the floor's own growth with the same pages is the baseline.
            const Relato::Par decimos = Relato::intercala(piso(decimo, paginasDecimo), caminho(decimo), 1);
            const double mb = 1024.0;
            Relato::memoria(
                QStringLiteral("relatório: %1, pico de memória").arg(nome),
                QStringLiteral(
                    "pico a %1 menos o pico a %2 beneficiários; piso: a mesma diferença da leitura "
                    "crua com as páginas em QPainter")
                    .arg(itens)
                    .arg(decimo),
                static_cast<double>(todos.caminho.picoKb - decimos.caminho.picoKb) / mb,
                static_cast<double>(todos.piso.picoKb - decimos.piso.picoKb) / mb, 10);
        }
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_relatorios_totais: %s\n", erro.what());
        return 1;
    }
    return 0;
}
