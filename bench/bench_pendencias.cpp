// The pending-items check through its frame (list, grid, counters, saved
// list) against the bare walk into a port that keeps nothing, over the same
// declaration; the printed list of 5,000 errors and 5,000 warnings against
// the same lines drawn with plain QPainter calls; and the peak memory of
// the check at a tenth of the items and at all of them. Floor and path run
// alternately, each in a child process of its own.

#include "DeclaracaoBench.h"
#include "Relato.h"
#include "editing/FrZelmVerifica.h"
#include "editing/RelPendencias.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "store/Colecao.h"
#include "store/TabelaMemoria.h"
#include "store/VerificaAnexos.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {
using namespace DeclaracaoBench;

// The parent passes one of these as the child's first argument; executaFilho chooses the work by
// it.
const QString ArgQuadro = QStringLiteral("--quadro");
const QString ArgNulo = QStringLiteral("--nulo");
const QString ArgLista = QStringLiteral("--lista");
const QString ArgListaPiso = QStringLiteral("--lista-piso");
// Counts errors and warnings separately, so the printed list has 1 + 2 × 5,000 = 10,001 rows with
// its heading.
constexpr int Achados = 5000;
constexpr int Resolucao = 600;
const QString TextoErro =
    QStringLiteral("O código de receita 0561 deve estar associado ao registro do tipo RRA.");
const QString TextoAviso =
    QStringLiteral("Rendimento recebido acumuladamente preenchido sem a informação da quantidade de meses.");

// The check of the declaration of `itens` items, through the frame or the
// bare walk.
Relato::Filho verifica(const QString &modo, const QString &pasta, int itens)
{
    // Replaces the child's own empty folder, set in main, with the parent's, where the
    // declarations were created.
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    Relato::Filho filho;
    QElapsedTimer relogio;
    if (modo == ArgQuadro) {
        QWidget janela;
        // The window owns the frame and its layout, so both go when `janela` leaves the scope.
        auto *quadro = new TFrZelmVerifica(&janela);
        (new QVBoxLayout(&janela))->addWidget(quadro);
        janela.resize(610, 500);
        janela.show();
        quadro->SetDeclaracoes({TFrZelmVerifica::EntradaDeclaracao(declaracao.GetAnoCalendario(),
                                                                   declaracao.GetContribuinte().GetBase())});
        // The user starts the check on a frame already drawn: its first
        // paint, fonts loaded, is outside the clock.
        QCoreApplication::processEvents();
        // Reset only after the first paint, so that the peak reflects the check and not the
        // building of the window.
        Relato::zeraPico();
        relogio.start();
        quadro->ExecutaVerificacao(filho.vistos);
    } else {
        // Without a frame, the declaration's file and key are set by hand before the walk, outside
        // the clock.
        declaracao.SetArquivo(TColecaoZelm::NomeArquivo(declaracao));
        declaracao.SetChave(QStringLiteral("1"));
        Relato::zeraPico();
        relogio.start();
        filho.vistos = percorre(declaracao).vistos;
        // Releasing the collections counts in the floor's time, because the clock is read after
        // both branches.
        declaracao.LiberaColecoes();
    }
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return filho;
}

// A heading and 5,000 errors and 5,000 warnings, as the frame lists them.
void preencheLista(TabelaMemoria &lista)
{
    // The leading "08" marks a heading. The floor recognises the row by it and cuts it off before
    // drawing.
    lista.acrescenta({QStringLiteral("0811.222.333/0001-81     DECLARANTE LTDA     Ano-calendário: 2015"),
                      QString(), QString(), 255, 255});
    for (int i = 0; i < Achados; ++i) {
        // Errors and warnings alternate. The fourth column, 1 or 0, tells them apart and decides
        // the prefix the floor prints.
        lista.acrescenta({QStringLiteral("01") + TextoErro, QStringLiteral("1"), QString::number(i), 1, 22});
        lista.acrescenta({QStringLiteral("00") + TextoAviso, QStringLiteral("1"), QString::number(i), 0, 22});
    }
}

// Filling the list and creating the frame are not timed; building the report and writing the PDF
// are.
double imprimeLista(const QString &arquivo)
{
    TabelaMemoria lista(ColunasVerificacao::Todas());
    preencheLista(lista);
    TFrZelmVerifica quadro(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    TFoRelPendencias form(lista, quadro);
    QPdfWriter pdf(arquivo);
    pdf.setResolution(Resolucao);
    form.Relatorio().Imprime(pdf);
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

// The font is converted for Resolucao, so it fits only a writer set to that same resolution.
QFont arial(double pontos, bool negrito = false)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return FonteDispositivo(fonte, Resolucao);
}

// The same lines on as many pages with plain calls: title and rule, the
// rows, the totals, the footer.
double imprimeListaPiso(const QString &arquivo, int paginas)
{
    // Everything up to the clock is preparation. The report form is built here only to borrow its
    // page height and usable width, so the floor draws on the same area.
    TabelaMemoria lista(ColunasVerificacao::Todas());
    preencheLista(lista);
    TFrZelmVerifica quadro(nullptr);
    TFoRelPendencias medida(lista, quadro);
    const QSizeF tamanho = medida.Relatorio().TamanhoPagina();
    const double largura = medida.Relatorio().LarguraUtil();
    // A margin of 10 mm, turned into inches and then into the report's units.
    const double margem = 10 / 25.4 * UnidadesPorPolegada;
    const int linhas = lista.quantidadeLinhas();
    // Rounded up so that no row is left over: 10,001 rows on 200 pages give 51 per page, where 50
    // would lose the last row. The final pages may then carry only title and footer. `paginas`
    // must be above zero.
    const int porPagina = static_cast<int>(std::ceil(static_cast<double>(linhas) / paginas));
    const QFont titulo = arial(16, true);
    const QFont cabecalho = arial(10, true);
    const QFont texto = arial(8);

    QElapsedTimer relogio;
    relogio.start();
    QPdfWriter pdf(arquivo);
    pdf.setResolution(Resolucao);
    // Set before the painter starts, so that it already holds for the first page. The page has no
    // margins of its own because `margem` is added to the coordinates.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter pintor(&pdf);
    // From here on coordinates are in the report's units: UnidadesPorPolegada of them span one
    // inch, or 600 dots.
    pintor.scale(Resolucao / UnidadesPorPolegada, Resolucao / UnidadesPorPolegada);
    int linha = 0;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        // The writer opens with its first page ready; a new page here on the first turn would
        // leave a blank one.
        if (pagina > 1)
            pdf.newPage();
        pintor.setFont(titulo);
        pintor.drawText(QRectF(margem, margem + 4, largura - 140, 30), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Verificação de pendências"));
        pintor.drawLine(QPointF(margem, margem + 41), QPointF(margem + largura, margem + 41));
        // `linha` runs on across pages while `i` restarts, giving each row its place on the page.
        // Rows are 17 units apart, so the one with i = 3 starts 51 units below the first.
        for (int i = 0; i < porPagina && linha < linhas; ++i, ++linha) {
            const QString descricao = lista.valor(linha, 0).toString();
            const double y = margem + 44 + i * 17;
            if (descricao.startsWith(QLatin1String("08"))) {
                pintor.setFont(cabecalho);
                pintor.drawText(QRectF(margem + 20, y + 1, largura, 15), Qt::AlignLeft | Qt::AlignVCenter,
                                descricao.mid(2, 120));
                // The heading uses up one row position like any other line.
                continue;
            }
            pintor.setFont(texto);
            const QString prefixo =
                lista.valor(linha, 3).toInt() == 1 ? QStringLiteral("ERRO : ") : QStringLiteral("AVISO: ");
            // Drops the two-character code in front and cuts the description at 193 characters.
            pintor.drawText(QRectF(margem + 46, y + 1, largura, 15), Qt::AlignLeft | Qt::AlignTop,
                            prefixo + descricao.mid(2, 193));
        }
        // Needed again because the last font set may be the heading's, or the title's on a page
        // without rows.
        pintor.setFont(texto);
        // The footer is measured from the bottom of the page, so it stays in place however many
        // rows the page has.
        const double rodape = tamanho.height() - margem - 24;
        pintor.drawLine(QPointF(margem, rodape + 2), QPointF(margem + largura, rodape + 2));
        pintor.drawText(QRectF(margem, rodape + 5, 360, 16), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Declarante: 11.222.333/0001-81"));
        pintor.drawText(QRectF(margem + 380, rodape + 5, 160, 16), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Versão 1.0"));
        pintor.drawText(QRectF(margem + largura - 330, rodape + 5, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Data: 01/03/2016"));
        pintor.drawText(QRectF(margem + largura - 120, rodape + 5, 120, 16),
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1").arg(pagina));
    }
    // Finishes the document before the clock is read; left to the destructor, that work would
    // escape the floor's time.
    pintor.end();
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

// The second argument is a folder for the checks and a PDF path for the lists. The third is the
// number of items or, for the floor's list, of pages; the report's own list takes none.
int executaFilho(const QStringList &argumentos)
{
    const QString &modo = argumentos.at(1);
    Relato::Filho filho;
    if (modo == ArgLista) {
        filho.segundos = imprimeLista(argumentos.at(2));
    } else if (modo == ArgListaPiso) {
        filho.vistos = argumentos.at(3).toInt();
        filho.segundos = imprimeListaPiso(argumentos.at(2), filho.vistos);
    } else {
        filho = verifica(modo, argumentos.at(2), argumentos.at(3).toInt());
    }
    // The peak is a high-water mark, so reading it after the work's objects are gone still gives
    // the highest value reached.
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

// The same program plays both parts: without arguments it prepares the data and compares, and with
// them it does one measured run and prints the result for the parent.
int main(int argc, char **argv)
{
    // Has to come before QApplication, which loads the platform plugin when constructed. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        QTemporaryDir pasta;
        // The shortest child call, printing the report's list, has three entries: program, mode
        // and PDF path.
        if (argumentos.size() >= 3) {
            // Both sides of each pair on the memory set-up printing uses.
            ReservaMemoriaPaginas();
            PastaPrograma::defineParaTestes(pasta.path());
            return executaFilho(argumentos);
        }

        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_pendencias: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        // Both sizes are created once, in the parent; the children only open them.
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        // The children open these same declarations from other processes, so the parent lets go of
        // its connections first.
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            // Mode and size are captured by value because the inner function outlives this call;
            // the folder lives until the end of the block.
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgNulo, tamanhos[i]), filho(ArgQuadro, tamanhos[i]));
            Relato::compara(QStringLiteral("verificação de pendências pelo quadro"),
                            QStringLiteral("%1 itens").arg(pares[i].caminho.vistos),
                            QStringLiteral("a verificação pelo quadro, com a lista, a grade e os contadores; "
                                           "piso: a mesma caminhada num quadro que nada guarda"),
                            pares[i], 1.3);
        }
        // Subtracting the two peaks cancels what both sizes have in common and leaves the growth:
        // with 100,000 items, the memory added by the last 90,000. The division turns KB into MB.
        Relato::memoria(QStringLiteral("memória da verificação de pendências"),
                        QStringLiteral("pico do trabalho com %1 itens menos o pico com %2 pelo quadro; piso: "
                                       "a mesma diferença da caminhada num quadro que nada guarda")
                            .arg(itens)
                            .arg(decimo),
                        static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
                        static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);

        // Both sides write to this one path, each run replacing the PDF before it.
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("lista.pdf"));
        TabelaMemoria lista(ColunasVerificacao::Todas());
        preencheLista(lista);
        TFrZelmVerifica quadro(nullptr);
        TFoRelPendencias contagem(lista, quadro);
        // Counted once here and handed to the floor, which cannot paginate by itself, so both
        // sides produce the same number of pages.
        const int paginas = contagem.Relatorio().ContaPaginas();
        Relato::compara(
            QStringLiteral("lista de pendências impressa em PDF"), QStringLiteral("%1 páginas").arg(paginas),
            QStringLiteral("5.000 erros e 5.000 avisos; piso: as mesmas linhas com QPainter"),
            Relato::intercala(
                [&] {
                    return Relato::executaFilho({ArgListaPiso, arquivo, QString::number(paginas)});
                },
                [&] {
                    return Relato::executaFilho({ArgLista, arquivo});
                }),
            2.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_pendencias: %s\n", erro.what());
        return 1;
    }
    return 0;
}
