// The RRA editor walking every item of one kind from the first to the last
// with "Próximo beneficiário", the position/total counter shown at each
// step, against one raw SELECT of the same rows, the two run alternately.
// Each run happens in a child process of its own, so that its peak resident
// memory is that of the run alone; the parent builds declarations of a
// tenth of the items and of all of them.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "annexes/rra/FrmRra.h"
#include "domain/anexos/Rra.h"
#include "store/Colecao.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPercorre = QStringLiteral("--percorre");
const QString ArgPiso = QStringLiteral("--piso");

// Items of kind 1 written at once by the engine, each with a name.
void criaItens(int itens)
{
    // Both commands run in one transaction on the new declaration's own connection. The size
    // passed to preparaDeclaracao tells the two declarations apart, and abreDeclaracao later gets
    // the same number to reopen the right one.
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    catalogo.IncluiDeclaracao(declaracao);
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        // One name row is enough for every item: the block below gives each item this same person,
        // '1' and '100000001'.
        Comando nomes(transacao, QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                                "VALUES ('1', '100000001', 'BENEFICIARIO DE TESTE')"));
        nomes.executa();
        Comando bloco(transacao,
                      QStringLiteral("EXECUTE BLOCK (QUANTOS INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                                     "WHILE (I < QUANTOS) DO BEGIN "
                                     "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, "
                                     "NATUREZA, IN_MOLESTIA, VL_RENDIME_JAN, QTDE_MESES_JAN) VALUES "
                                     "(0, '1', '1', '100000001', 'SALARIOS ATRASADOS', 'N', 1000, 2); "
                                     "I = I + 1; END END"));
        bloco.defineParametro(0, itens);
        bloco.executa();
        // The children read the file from other processes, and they see these rows only once they
        // are committed.
        transacao.confirma();
    }
    // The inner block has already ended the commands and their transaction, so none of them is
    // still using a connection when these are released.
    TColecao::LiberaConexoes();
}

// Runs one side in this process and prints its result for the parent. Any mode other than the raw
// read's is taken as the walk, and a database error goes up to main, which turns it into exit code
// 1.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Leitura leitura = PisoFirebird::le(
            QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
            {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
            QByteArrayLiteral("SELECT * FROM RRA_ITEM WHERE IN_TIPO_RRA = '1' ORDER BY RRA_ITEM_ID"));
        // The clock here is the raw reader's own, so opening the declaration above is not part of
        // the floor's time.
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        // Making the window and the first item are start-up work, outside
        // the clock.
        TfrmRra janela(nullptr, TkroRra::TipoDeclarante);
        janela.Inicializa(&declaracao);
        janela.Mostra(150);
        auto *proximo = janela.findChild<QAbstractButton *>(QStringLiteral("btnProximoBeneficiarioAtivo"));
        auto *primeiro = janela.findChild<QAbstractButton *>(QStringLiteral("btnPrimeiroBeneficiarioAtivo"));
        auto *contador = janela.findChild<QLabel *>(QStringLiteral("lblContadorBeneficiario"));
        // Qt ignores click() on a disabled button, so it is enabled first to make sure that the
        // walk starts from the first item.
        primeiro->setEnabled(true);
        primeiro->click();
        QElapsedTimer relogio;
        relogio.start();
        // The first item is already on show, so the count starts at 1: ten items take nine clicks
        // and give 10. The walk ends when the editor disables its next button.
        int vistos = 1;
        while (proximo->isEnabled()) {
            proximo->click();
            ++vistos;
        }
        filho.segundos = relogio.elapsed() / 1000.0;
        // arg() replaces both markers at once, so 100000 items give "100000/100000". Only the
        // final text is compared, and a mismatch is reported by turning the count negative.
        const QString esperado = QStringLiteral("%1/%1").arg(itens);
        filho.vistos = contador->text() == esperado ? vistos : -vistos;
        janela.Inicializa(nullptr);
    }
    // The peak is a high-water mark, so it still includes the window destroyed at the end of the
    // branch above, and the start-up work left out of the time.
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin when QApplication is built, so this must come first. It lets
    // the window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // Three arguments after the program name (mode, folder, size) mark a child run; otherwise
        // this is the parent.
        if (argumentos.size() == 4)
            return executaFilho(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt());

        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_rra: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaItens(tamanho);

        const auto filho = [&](const QString &modo, int tamanho) {
            return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
        };
        // Only the peak memory of these two runs is used, in the last report, so they stay outside
        // the alternation.
        const Relato::Filho piso10 = filho(ArgPiso, decimo);
        const Relato::Filho caminhada10 = filho(ArgPercorre, decimo);
        const Relato::Par par =
            Relato::intercala([&] { return filho(ArgPiso, itens); },
                              [&] {
                                  const Relato::Filho caminhada = filho(ArgPercorre, itens);
                                  // A wrong count only prints a warning; the run's figures still
                                  // enter the comparison.
                                  if (caminhada.vistos != itens)
                                      std::fprintf(stderr,
                                                   "bench_rra: o editor passou por %d itens, contador "
                                                   "errado se negativo\n",
                                                   caminhada.vistos);
                                  return caminhada;
                              });
        Relato::compara(
            QStringLiteral("RRA: do primeiro ao último"), QStringLiteral("%1 itens").arg(itens),
            QStringLiteral("o editor de RRA do declarante percorre %1 itens com \"Próximo "
                           "beneficiário\", o contador mostrado a cada passo; piso: SELECT * FROM "
                           "RRA_ITEM do tipo 1 pela interface bruta")
                .arg(itens),
            par, 3.0);
        // Subtracting the smaller run's peak removes the fixed cost of the process. With 100,000
        // items, what remains is the growth caused by the 90,000 extra ones, converted from KB to
        // MB.
        Relato::memoria(
            QStringLiteral("memória do RRA"),
            QStringLiteral("pico de memória residente com %1 itens menos o pico com %2, cada um no "
                           "seu processo; piso: a mesma diferença do SELECT bruto")
                .arg(itens)
                .arg(decimo),
            (par.caminho.picoKb - caminhada10.picoKb) / 1024.0, (par.piso.picoKb - piso10.picoKb) / 1024.0,
            10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_rra: %s\n", erro.what());
        return 1;
    }
    return 0;
}
