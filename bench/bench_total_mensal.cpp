// The monthly totals by code of a declaration of 100,000 beneficiaries
// printed to PDF, against the floor of the least raw reads that give the
// same totals, with Firebird's own interface, plus the same number of pages drawn with
// plain QPainter calls onto the same kind of PDF writer; and the growth of
// the report's peak memory from a tenth of the beneficiaries to all of
// them. Floor and path run alternately, each in a child process of its own.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "reports/mensal/RelatoTotalMensal.h"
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

const QString ArgMensal = QStringLiteral("--mensal");
const QString ArgPiso = QStringLiteral("--piso");
constexpr int Resolucao = 600;

QString ArquivoDeclaracao(int itens)
{
    return QDir(PastaPrograma::dados())
        .filePath(QStringLiteral("ZELM2016") + cnpjDoTamanho(itens) + Ano + QStringLiteral(".FDB"));
}

void AbreNoCatalogo(TColecaoZelm &catalogo, TZelm &declaracao, int itens)
{
    InstalaColecoesZelm();
    preparaDeclaracao(declaracao, itens);
    if (!catalogo.AbreDeclaracao(declaracao))
        throw ErroBanco(QStringLiteral("declaração de %1 itens não encontrada").arg(itens));
}

Relato::Filho Mensal(const QString &pdf, int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    AbreNoCatalogo(catalogo, declaracao, itens);
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    TFoRelatoTotalMensalCodigo2010 form(declaracao);
    QPdfWriter escritor(pdf);
    escritor.setResolution(Resolucao);
    Relato::Filho filho;
    if (form.Relatorio().Imprime(escritor))
        filho.vistos = form.Relatorio().PaginaAtual();
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return filho;
}

// The least reads that give the same totals, written apart from the
// report's own statements so that a costly one of them shows: the sources
// and the year's codes, the tables the fixture leaves empty grouped by
// code, then the items' eight series of thirteen months summed exactly by
// source and code in one grouped pass.
QList<QByteArray> LeiturasPiso()
{
    static const char *const series[] = {"RENDIME",    "DEDUCAO",    "RETIDO",     "DEDUCAO_PO",
                                         "DEDUCAO_PP", "DEDUCAO_DP", "DEDUCAO_PA", "MOLESTIA"};
    static const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                        "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    QStringList somas;
    for (const char *serie : series)
        for (const char *mes : meses)
            somas << QStringLiteral("SUM(CAST(VL_%1_%2 AS NUMERIC(18,2)))")
                         .arg(QLatin1String(serie), QLatin1String(mes));
    return {QByteArrayLiteral("SELECT * FROM FONTES"),
            QByteArrayLiteral("SELECT * FROM CODRET WHERE ANO = '") + Ano.toLatin1() + '\'',
            QByteArrayLiteral("SELECT I.TRIB_TRIBU, COUNT(*) FROM ISENTOS S JOIN ZELM_ITENS I ON "
                              "I.ZELM_ITEM_DK = S.E_ZELM_ITEM_DK GROUP BY 1"),
            QByteArrayLiteral("SELECT I.TRIB_TRIBU, COUNT(*) FROM JUDICIAIS J JOIN ZELM_ITENS I ON "
                              "I.ZELM_ITEM_DK = J.E_ZELM_ITEM_DK GROUP BY 1"),
            QByteArrayLiteral("SELECT IN_TIPO_RRA, COUNT(*) FROM RRA_ITEM GROUP BY 1"),
            QByteArrayLiteral("SELECT TVRE_CD_RETENCAO, EXTRACT(MONTH FROM TVRE_DATA), COUNT(*) FROM "
                              "TB_VALOR_REMESSA GROUP BY 1, 2"),
            QStringLiteral("SELECT E_FONTE_DK, TRIB_TRIBU, %1 FROM ZELM_ITENS GROUP BY 1, 2")
                .arg(somas.join(QStringLiteral(", ")))
                .toLatin1()};
}

// The least reads, then the pages: the header, one block of month rows and
// the footer on each.
Relato::Filho Piso(const QString &pdf, int itens, int paginas)
{
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    // One attachment for every read, made before the clock and the peak as
    // the report has its declaration open before its own.
    PisoFirebird::Anexo anexo(ArquivoDeclaracao(itens), login);
    Relato::zeraPico();
    double segundosLeitura = 0;
    PisoFirebird::Leitura leitura;
    for (const QByteArray &sql : LeiturasPiso()) {
        leitura = anexo.le(sql);
        segundosLeitura += leitura.segundos;
    }

    TRelatorioBandas medida(QStringLiteral("Piso"));
    medida.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    const double margem = 10 / 25.4 * UnidadesPorPolegada;
    const double largura = medida.LarguraUtil();
    const double c = largura / 14;
    QElapsedTimer relogio;
    relogio.start();
    QPdfWriter escritor(pdf);
    escritor.setResolution(Resolucao);
    escritor.setPageLayout(medida.Layout());
    QPainter pintor(&escritor);
    const double escala = Resolucao / UnidadesPorPolegada;
    pintor.scale(escala, escala);
    const QFont titulo = FonteDispositivo(QFont(QStringLiteral("Arial"), 14, QFont::Bold), Resolucao);
    const QFont texto = FonteDispositivo(QFont(QStringLiteral("Arial"), 8), Resolucao);
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (pagina > 1)
            escritor.newPage();
        pintor.setFont(titulo);
        pintor.drawText(QRectF(margem + 140, margem + 2, 400, 22), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Total mensal por código"));
        pintor.setFont(texto);
        double y = margem + 140;
        for (int linha = 0; linha < 4; ++linha, y += 26) {
            pintor.drawText(QRectF(margem + 5, y, largura, 12), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("Rendimentos tributáveis"));
            for (int k = 0; k < 14; ++k)
                pintor.drawText(QRectF(margem + k * c, y + 12, c - 2, 12), Qt::AlignRight | Qt::AlignVCenter,
                                QStringLiteral("300.000.000,00"));
        }
        pintor.drawText(
            QRectF(margem + largura - 160, medida.TamanhoPagina().height() - margem - 19, 160, 16),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1").arg(pagina));
    }
    pintor.end();
    Relato::Filho filho;
    filho.vistos = leitura.linhas > 0 ? paginas : 0;
    filho.segundos = segundosLeitura + static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return filho;
}

int Paginas(int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    AbreNoCatalogo(catalogo, declaracao, itens);
    TFoRelatoTotalMensalCodigo2010 form(declaracao);
    const int paginas = form.Relatorio().ContaPaginas();
    declaracao.LiberaColecoes();
    return paginas;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        if (argumentos.size() >= 4) {
            // Both sides on the memory set-up printing uses.
            ReservaMemoriaPaginas();
            PastaPrograma::defineParaTestes(argumentos.at(2));
            const QString pdf = QDir(argumentos.at(2)).filePath(QStringLiteral("mensal.pdf"));
            const int itens = argumentos.at(3).toInt();
            Relato::Filho filho = argumentos.at(1) == ArgMensal
                                      ? Mensal(pdf, itens)
                                      : Piso(pdf, itens, argumentos.value(4).toInt());
            if (filho.vistos == 0)
                return 1;
            filho.picoKb = Relato::picoMemoriaKb();
            Relato::imprimeFilho(filho);
            return 0;
        }

        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_total_mensal: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        int paginas[2] = {};
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            criaDeclaracao(tamanhos[i]);
            TColecao::LiberaConexoes();
            paginas[i] = Paginas(tamanhos[i]);
            TColecao::LiberaConexoes();
        }

        Relato::Par pares[2];
        for (int i = 0; i < 2; ++i) {
            const QString tamanho = QString::number(tamanhos[i]);
            const QString paginasTexto = QString::number(paginas[i]);
            pares[i] = Relato::intercala(
                [&] {
                    return Relato::executaFilho({ArgPiso, pasta.path(), tamanho, paginasTexto});
                },
                [&] {
                    return Relato::executaFilho({ArgMensal, pasta.path(), tamanho});
                });
            Relato::compara(
                QStringLiteral("total mensal por código em PDF"),
                QStringLiteral("%1 beneficiários, %2 páginas").arg(tamanhos[i]).arg(paginas[i]),
                QStringLiteral("a consulta mestra, as consultas auxiliares, as tabelas de trabalho e as "
                               "páginas; piso: as leituras cruas mínimas dos mesmos totais (os itens "
                               "somados por fonte e código num só agrupamento) e as mesmas páginas com "
                               "QPainter"),
                pares[i], 2.0);
        }
        Relato::memoria(
            QStringLiteral("memória do total mensal por código"),
            QStringLiteral("pico com %1 beneficiários menos o pico com %2; piso: a mesma diferença da "
                           "leitura crua com as páginas em QPainter")
                .arg(itens)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_total_mensal: %s\n", erro.what());
        return 1;
    }
    return 0;
}
