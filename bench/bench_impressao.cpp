// A band report of text and amounts per row printed to PDF, beside the same
// lines drawn with plain QPainter calls onto the same kind of PDF writer.
// Each run happens in a child process of its own, so that its peak resident
// memory is that of the run alone; the parent prints the time per page of
// both at 10,000 pages, run alternately, with their ratio, and the growth of
// the peaks from 1,000 to 10,000 pages.

#include "Relato.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {
const QString ArgBandas = QStringLiteral("--bandas");
const QString ArgPiso = QStringLiteral("--piso");
constexpr double AlturaLinha = 18;
constexpr double AlturaRodape = 20;
constexpr int Resolucao = 600;

QString Nome(int linha)
{
    return QStringLiteral("BENEFICIÁRIO NÚMERO %1 DA SILVA").arg(linha);
}

QString Valor(int linha, int coluna)
{
    const qint64 centavos = static_cast<qint64>(linha) * 7919 + coluna * 104729;
    return QStringLiteral("%L1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

QFont Fonte()
{
    return QFont(QStringLiteral("Arial"), 8);
}

// Rows per page the band report fits between margins and footer.
int LinhasPorPagina(const TRelatorioBandas &relatorio)
{
    const double util =
        relatorio.TamanhoPagina().height() - 2 * (10 / 25.4 * UnidadesPorPolegada) - AlturaRodape;
    return static_cast<int>(util / AlturaLinha);
}

double Bandas(const QString &arquivo, int paginas)
{
    TRelatorioBandas relatorio(QStringLiteral("Bench"));
    int atual = 0;
    TBanda &detalhe = relatorio.Detalhe(AlturaLinha);
    TControle &nome =
        detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("nome"), QRectF(0, 0, 300, 16));
    nome.fonte = Fonte();
    nome.valor = [&] { return Nome(atual); };
    for (int coluna = 0; coluna < 3; ++coluna) {
        TControle &valor = detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("valor"),
                                            QRectF(310 + coluna * 140, 0, 130, 16));
        valor.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        valor.fonte = Fonte();
        valor.valor = [&atual, coluna] { return Valor(atual, coluna); };
    }
    TControle &pagina =
        relatorio.RodapePagina(AlturaRodape)
            .Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("pagina"), QRectF(600, 0, 110, 16));
    pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    pagina.fonte = Fonte();
    relatorio.DefineLinhas(paginas * LinhasPorPagina(relatorio), [&](int linha) { atual = linha + 1; });

    QElapsedTimer relogio;
    relogio.start();
    QPdfWriter pdf(arquivo);
    pdf.setResolution(Resolucao);
    relatorio.Imprime(pdf);
    return static_cast<double>(relogio.nsecsElapsed()) / 1e6;
}

// The same lines at the same places, fonts and paper with plain calls.
double Piso(const QString &arquivo, int paginas)
{
    TRelatorioBandas medida(QStringLiteral("Piso"));
    const int porPagina = LinhasPorPagina(medida);
    const QSizeF tamanho = medida.TamanhoPagina();
    const double margem = 10 / 25.4 * UnidadesPorPolegada;

    QElapsedTimer relogio;
    relogio.start();
    QPdfWriter pdf(arquivo);
    pdf.setResolution(Resolucao);
    pdf.setPageLayout(medida.Layout());
    QPainter pintor(&pdf);
    const double escala = Resolucao / UnidadesPorPolegada;
    pintor.scale(escala, escala);
    pintor.setFont(FonteDispositivo(Fonte(), Resolucao));
    int linha = 0;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (pagina > 1)
            pdf.newPage();
        for (int i = 0; i < porPagina; ++i) {
            ++linha;
            const double y = margem + i * AlturaLinha;
            pintor.drawText(QRectF(margem, y, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, Nome(linha));
            for (int coluna = 0; coluna < 3; ++coluna)
                pintor.drawText(QRectF(margem + 310 + coluna * 140, y, 130, 16),
                                Qt::AlignRight | Qt::AlignVCenter, Valor(linha, coluna));
        }
        pintor.drawText(QRectF(margem + 600, tamanho.height() - margem - AlturaRodape, 110, 16),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(pagina));
    }
    pintor.end();
    return static_cast<double>(relogio.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() == 4) {
        // Both runs on the same memory set-up the program's printing uses.
        ReservaMemoriaPaginas();
        const int paginas = argumentos[2].toInt();
        const double ms =
            argumentos[1] == ArgBandas ? Bandas(argumentos[3], paginas) : Piso(argumentos[3], paginas);
        Relato::imprimeFilho({paginas, ms / 1000, Relato::picoMemoriaKb()});
        return 0;
    }

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bench.pdf"));
    const auto filho = [&arquivo](const QString &modo, int paginas) {
        return Relato::executaFilho({modo, QString::number(paginas), arquivo});
    };
    const Relato::Filho bandas1 = filho(ArgBandas, 1000);
    const Relato::Filho piso1 = filho(ArgPiso, 1000);
    const Relato::Par par =
        Relato::intercala([&] { return filho(ArgPiso, 10000); }, [&] { return filho(ArgBandas, 10000); });

    const double msPagina = par.caminho.melhor() * 1000 / 10000;
    const double msPiso = par.piso.melhor() * 1000 / 10000;
    std::printf("relatório de bandas em PDF: %.3f ms por página; QPainter direto: %.3f ms por página "
                "(melhores rodadas)\n",
                msPagina, msPiso);
    Relato::compara(
        QStringLiteral("impressão: relatório de bandas, 10.000 páginas em PDF"),
        QStringLiteral("10.000 páginas"),
        QStringLiteral("detalhe de texto e valores por linha, contra as mesmas linhas com QPainter"), par,
        1.5);
    const double mb = 1024.0;
    std::printf("pico de memória: 1.000 páginas %ld KB, 10.000 páginas %ld KB, razão %.2f (meta até 1,10)\n",
                bandas1.picoKb, par.caminho.picoKb,
                bandas1.picoKb > 0 ? static_cast<double>(par.caminho.picoKb) / bandas1.picoKb : 0.0);
    // Ten times the pages may take at most a tenth more memory than at
    // 1,000 pages, beside what the PDF writer itself takes more.
    Relato::memoria(QStringLiteral("impressão: pico de memória de 1.000 a 10.000 páginas"),
                    QStringLiteral("crescimento do pico do relatório de bandas, contra o do QPainter direto"),
                    (par.caminho.picoKb - bandas1.picoKb) / mb, (par.piso.picoKb - piso1.picoKb) / mb,
                    bandas1.picoKb / mb / 10);
    return 0;
}
