// The income statements of every beneficiary printed to PDF against the
// floor of a raw read of the same rows plus as many pages drawn with plain
// QPainter calls onto the same kind of PDF writer, at a tenth of the
// beneficiaries and at all of them; and the growth of the run's peak
// memory between the two. Floor and path run alternately, each in a child
// process of its own.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/comprovantes/FigurasComprovante.h"
#include "reports/comprovantes/ImprComprovante.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "shell/impressao/relatorio/Pagina.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoBeneficiario.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

// The parent passes one of these as a child's first argument. The child tests only for ArgPiso, so
// any other word runs the statement path.
const QString ArgComprovantes = QStringLiteral("--comprovantes");
const QString ArgPiso = QStringLiteral("--piso");
// Dots per inch of the floor's PDF. The writer, the painter's scale and the device font all take
// it from here, since a mismatch would change the size of the text against its boxes.
constexpr int Resolucao = 1200;

// What a person's statement page holds: about 120 captions and values,
// forty rules and bars, and the emblem.
void DesenhaPagina(QPainter &pintor, int pagina, const QString &nome, double margem, double largura)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(8);
    pintor.setFont(FonteDispositivo(fonte, Resolucao));
    double y = margem;
    // Rows are 22 units apart, so the last one starts at margem + 858 and the loop leaves y at
    // margem + 880, where the page label goes.
    for (int i = 0; i < 40; ++i, y += 22) {
        pintor.fillRect(QRectF(margem, y, largura, 1), Qt::gray);
        pintor.drawText(QRectF(margem + 4, y + 12, largura / 2, 10), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Nome"));
        pintor.drawText(QRectF(margem + 4, y + 2, largura - 140, 14), Qt::AlignLeft | Qt::AlignVCenter,
                        i % 4 == 0 ? nome
                                   : QStringLiteral("%1. Total dos rendimentos (inclusive férias)").arg(i));
        // The amount changes with page and row, so pages do not repeat the same text. Page 1234,
        // row 5 gives 3000 + 234 + 5 = 3239; the remainder keeps the largest at 4038.
        pintor.drawText(QRectF(margem + largura - 134, y + 2, 130, 14), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("%L1,00").arg(3000 + pagina % 1000 + i));
    }
    pintor.drawText(QRectF(margem + largura - 80, y + 2, 80, 14), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("Pág. 1"));
}

// Returns the seconds of the read plus those of the drawing, and leaves in paginas the number of
// rows read, which the caller reports as items seen.
double Piso(const QString &arquivoBanco, const QString &arquivoPdf, int &paginas)
{
    const Credenciais credenciais = CredenciaisPrograma();
    Relato::zeraPico();
    // The read's own clock leaves its attach out, as the path's does.
    const PisoFirebird::Leitura leitura = PisoFirebird::le(
        arquivoBanco, {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
        QByteArrayLiteral("SELECT I.E_NR_PF_PJ, B.NM_NM_EMPR, I.VL_RENDIME_JAN, I.VL_RENDIME_FEV, "
                          "I.VL_RENDIME_MAR, I.VL_RENDIME_ABR, I.VL_RENDIME_MAI, I.VL_RENDIME_JUN, "
                          "I.VL_RENDIME_JUL, I.VL_RENDIME_AGO, I.VL_RENDIME_SET, I.VL_RENDIME_OUT, "
                          "I.VL_RENDIME_NOV, I.VL_RENDIME_DEZ, I.VL_RETIDO_JAN, I.VL_RETIDO_DEZ "
                          "FROM ZELM_ITENS I JOIN BENEFICIARIOS B "
                          "ON B.IN_PF_PJ = I.E_IN_PF_PJ AND B.NR_PF_PJ = I.E_NR_PF_PJ "
                          "ORDER BY I.E_IN_PF_PJ, I.E_NR_PF_PJ"));
    // One page is drawn for each row of the join, so the page count follows the stored items. With
    // no rows nothing is drawn and the child exits with 1.
    paginas = leitura.linhas;
    // Started only after the read, whose seconds come in leitura and are added at the end. Loading
    // the emblem counts as drawing time.
    QElapsedTimer relogio;
    relogio.start();
    const QImage brasao = FigurasComprovante::Brasao();
    QPdfWriter pdf(arquivoPdf);
    pdf.setResolution(Resolucao);
    // Set before the painter opens the writer, so that the first page already has this layout. The
    // paper margins are zero because the drawing adds its own 10 mm.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter pintor(&pdf);
    const double escala = Resolucao / UnidadesPorPolegada;
    pintor.scale(escala, escala);
    const double margem = 10 / 25.4 * UnidadesPorPolegada;
    // The width between the margins: 210 mm of A4 less 10 mm on each side leaves 190 mm, turned
    // into drawing units.
    const double largura = 210 / 25.4 * UnidadesPorPolegada - 2 * margem;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        // The writer opens with its first page ready; a call before page 1 would put a blank sheet
        // in front.
        if (pagina > 1)
            pdf.newPage();
        pintor.drawImage(QRectF(margem, margem, 56, 56), brasao);
        DesenhaPagina(pintor, pagina, QStringLiteral("BENEFICIARIO DE TESTE"), margem, largura);
    }
    // Ending the painter completes the PDF, so it comes before the clock is read.
    pintor.end();
    return leitura.segundos + static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

double Comprovantes(TZelm &declaracao, const QString &pastaPdf)
{
    // The folder is not an argument of ImprimeComprovantes, so it goes through the settings file
    // and must be written before the call.
    TArquivoIni(PastaPrograma::arquivoConfiguracao())
        .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), pastaPdf);
    // The closing question about opening the file is answered No.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    // Attached before the clock starts, as the floor's read is.
    Beneficiarios(declaracao).NiExtremo(true);
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    ImprimeComprovantes(declaracao, QString(), false);
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

// The body of a child process: its arguments are the mode, the program folder and the number of
// beneficiaries. The exit code is 0 only when the run saw something.
int executaFilho(const QStringList &argumentos)
{
    const QString &modo = argumentos.at(1);
    // Comes first because the data folder and the settings file used below are found through
    // PastaPrograma.
    PastaPrograma::defineParaTestes(argumentos.at(2));
    const int itens = argumentos.at(3).toInt();
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    const QString pastaPdf = QDir(argumentos.at(2)).filePath(QStringLiteral("pdf-%1").arg(itens));
    // Runs of the same size share this folder, in both modes. A PDF left by an earlier run would
    // otherwise pass for the output of this one.
    QDir(pastaPdf).removeRecursively();
    QDir().mkpath(pastaPdf);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        filho.segundos = Piso(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                              QDir(pastaPdf).filePath(QStringLiteral("piso.pdf")), filho.vistos);
    } else {
        filho.segundos = Comprovantes(declaracao, pastaPdf);
        // Seen: the beneficiaries, once a file was written.
        const QFileInfoList feitos = QDir(pastaPdf).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        filho.vistos = !feitos.isEmpty() && feitos.first().size() > 0 ? itens : 0;
    }
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return filho.vistos > 0 ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform while being constructed. A value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // The program name plus the three arguments given by the parent's filho lambda mark a
        // child process.
        if (argumentos.size() == 4) {
            // Both sides on the memory set-up printing uses.
            ReservaMemoriaPaginas();
            return executaFilho(argumentos);
        }
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_impressao_comprovantes: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        // Drops the parent's connections to the new declarations before child processes open the
        // same files.
        TColecao::LiberaConexoes();

        // Gives back a callable instead of a result, so that intercala can start a new child for
        // each round. Mode and size are captured by value because they are parameters that end
        // with the outer call.
        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgPiso, tamanhos[i]), filho(ArgComprovantes, tamanhos[i]));
            Relato::compara(QStringLiteral("comprovantes de rendimentos impressos em PDF"),
                            QStringLiteral("%1 beneficiários").arg(tamanhos[i]),
                            QStringLiteral("um comprovante por beneficiário; piso: a leitura crua das mesmas "
                                           "linhas e as mesmas páginas com QPainter"),
                            pares[i], 2.0);
        }
        // The peaks are in KB and become MB here: growing from 81,920 to 92,160 KB counts as 10.0,
        // the same figure as the fixed allowance in the last argument.
        Relato::memoria(
            QStringLiteral("memória dos comprovantes de rendimentos"),
            QStringLiteral("pico com %1 beneficiários menos o pico com %2; piso: a mesma diferença "
                           "da leitura crua e das páginas com QPainter")
                .arg(itens)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const ErroBanco &erro) {
        // Database errors from a child's run also end here, as executaFilho is called inside the
        // same try.
        std::fprintf(stderr, "bench_impressao_comprovantes: %s\n", erro.what());
        return 1;
    }
    return 0;
}
