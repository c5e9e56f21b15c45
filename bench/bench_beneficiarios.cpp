// The beneficiary editor: 2,000 steps to the next item, the last, the first
// and a go-to by key through the editor against the same record loads of
// the item collection alone, at a tenth of the items and at all of them
// (the time of a step should not grow with the source); and the re-coding
// of a judicial process of 10,000 items against the collection's bulk save
// of the same items. Each run happens in a child process of its own, each
// path alternately with its floor.

#include "DeclaracaoBench.h"
#include "Relato.h"
#include "domain/declaracao/AnexoFC.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "store/Colecao.h"
#include "store/ColecaoAnexo.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {
using namespace DeclaracaoBench;

// A child takes one of these four as its first argument and runs that one side once. The two
// navigation modes share navega, which tests for --editor alone and treats the rest as the
// collection side.
const QString ArgEditor = QStringLiteral("--editor");
const QString ArgColecao = QStringLiteral("--colecao");
const QString ArgLote = QStringLiteral("--lote");
const QString ArgTroca = QStringLiteral("--troca");
// Counted after the load of the first item, so the source needs at least 2,001 items for each step
// to land on another one. The default tenth has 10,000; a ZELM_BENCH_LINHAS below 20,010 leaves
// the smaller declaration short of that.
constexpr int Passos = 2000;
// Fixed whatever the size of the declaration, because the process and its items are added to the
// smaller one.
constexpr int ItensProcesso = 10'000;
// The save and the re-coding run in separate processes and share nothing but the files, so this
// number is how trocaCodigo finds the process gravaProcesso left.
const QString NumeroProcesso = QStringLiteral("00012345620154010001");

// The declaration of `itens` items, opened as the main window has it.
void abre(TZelm &declaracao, int itens)
{
    InstalaColecoesZelm();
    abreDeclaracao(declaracao, itens);
}

double segundos(const QElapsedTimer &relogio)
{
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

// The steps through the editor, or the same loads through the collection.
Relato::Filho navega(const QString &modo, int itens)
{
    TZelm declaracao;
    abre(declaracao, itens);
    // Half the size taken as a key, "50000" for 100,000 items, which supposes that the
    // declaration's keys follow the order in which its items were made.
    const QString meio = QString::number(itens / 2);
    Relato::Filho filho;
    QElapsedTimer relogio;
    if (modo == ArgEditor) {
        // The window lives in this block and owns the editor through Qt's parent link, so both are
        // gone before LiberaColecoes releases the collections the editor was using.
        QWidget janela;
        auto *quadro = new TFrBeneficiarios(&janela, TQuadroBeneficiarios::FrBeneficiariosZelm);
        (new QVBoxLayout(&janela))->addWidget(quadro);
        janela.resize(1180, 740);
        janela.show();
        quadro->SetDeclaracao(&declaracao);
        quadro->Inicia(TFrBeneficiarios::TipoDeclarante, {});
        // Started once the window is shown and the editor filled, so building the frame stays out
        // of the figure and only the moves are timed.
        relogio.start();
        quadro->BbFirstClick();
        for (int i = 0; i < Passos; ++i)
            quadro->BbNextClick();
        quadro->BbLastClick();
        quadro->BbFirstClick();
        quadro->PosicionarBeneficiario(meio);
        filho.segundos = segundos(relogio);
        // The count is first, 2,000 next, last, first and go-to, 2,004 in all. It is given only
        // when the editor ended on the key asked for; the 0 given otherwise makes the parent stop.
        filho.vistos = quadro->ItemAtual()->GetChave() == meio ? Passos + 4 : 0;
        quadro->Encerra();
    } else {
        TColecaoZelmItem &colecao = Itens(declaracao);
        // Set before the first load, so that the floor steps record by record and not through the
        // sequential listing meant for reading a whole table.
        colecao.SetModoSequencial(false);
        TZelmItem item(declaracao, declaracao);
        relogio.start();
        colecao.CarregaPrimeiro(item);
        for (int i = 0; i < Passos; ++i)
            colecao.CarregaProximo(item);
        colecao.CarregaUltimo(item);
        colecao.CarregaPrimeiro(item);
        // The go-to uses an item of its own that carries just the key, so nothing left in the item
        // of the earlier steps takes part in the search.
        TZelmItem alvo(declaracao, declaracao);
        alvo.SetChave(meio);
        colecao.CarregaItem(alvo);
        filho.segundos = segundos(relogio);
        filho.vistos = alvo.GetChave() == meio ? Passos + 4 : 0;
    }
    declaracao.LiberaColecoes();
    return filho;
}

// A process of the smallest declaration with its items saved in bulk;
// answers the seconds of the saves.
Relato::Filho gravaProcesso(int itens)
{
    TZelm declaracao;
    abre(declaracao, itens);
    TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
    processo.Declarante().SetTipo(tniProcesso);
    processo.Declarante().SetNi(NumeroProcesso);
    processo.SetTipoProcesso(1);
    // Saved before the items and outside their clock, because the source they belong to takes its
    // key from this object just below.
    declaracao.GetAnexos().SalvaProcesso(processo);
    Relato::Filho filho;
    {
        // A second object for the same process, given only the key and the type: it is the owner
        // whose item collection receives the bulk save. The block ends its life, and the item's,
        // before the declaration's collections are released.
        TAnexoFC fonte(declaracao, TAnexoFC::TipoProcesso);
        fonte.SetChaveFonte(processo.GetChaveFonte());
        fonte.SetTipoProcesso(1);
        QElapsedTimer relogio;
        relogio.start();
        TColecaoZelmItem &colecao = Itens(fonte);
        colecao.SetModoSequencial(true);
        colecao.SetModoInterativo(false);
        // One item serves the 10,000 saves. What is common to them is set once here, and
        // preencheItem receives the row number for the rest.
        TZelmItem item(declaracao, fonte);
        item.SetTipoFonte(QStringLiteral("1"));
        item.SetItemProcesso(1);
        // Must differ from the 5928 that trocaCodigo asks for, otherwise the re-coding would have
        // nothing to change.
        item.CodigoRetencao().SetCodigo(QStringLiteral("5936"));
        for (int n = 1; n <= ItensProcesso; ++n) {
            preencheItem(item, n);
            colecao.SalvaItem(item);
        }
        // Released before the clock is read, so that the floor pays for closing its bulk save and
        // not just for the SalvaItem calls.
        fonte.LiberaColecoes();
        filho.segundos = segundos(relogio);
    }
    filho.vistos = ItensProcesso;
    declaracao.LiberaColecoes();
    return filho;
}

// The same process re-coded to the federal court through the editor.
Relato::Filho trocaCodigo(int itens)
{
    TZelm declaracao;
    abre(declaracao, itens);
    // Filled with the same type and number as in gravaProcesso, to serve as the search key; the
    // source key used further down is read from it after the search.
    TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
    processo.Declarante().SetTipo(tniProcesso);
    processo.Declarante().SetNi(NumeroProcesso);
    processo.SetTipoProcesso(1);
    Relato::Filho filho;
    // Without a saved process the empty result goes back with vistos at 0, which the parent
    // reports as a process not re-coded.
    if (!declaracao.GetAnexos().BuscaProcesso(processo))
        return filho;
    QWidget janela;
    auto *quadro = new TFrBeneficiarios(&janela, TQuadroBeneficiarios::FrBeneficiariosAdv);
    (new QVBoxLayout(&janela))->addWidget(quadro);
    janela.show();
    quadro->SetDeclaracao(&declaracao);
    quadro->Inicia(TFrBeneficiarios::TipoFonte, {});
    // The editor has to stand on the process before the change, since TrocaCodigoProcesso is told
    // only the new code and not which process to apply it to.
    quadro->PosicionarAnexo(processo.GetChaveFonte(), TAnexoFC::TipoProcesso);
    QElapsedTimer relogio;
    relogio.start();
    // The only call inside the clock. Its answer decides vistos, so a refused change, however
    // quick, never enters the comparison as a time.
    const bool trocou = quadro->TrocaCodigoProcesso(QStringLiteral("5928"));
    filho.segundos = segundos(relogio);
    filho.vistos = trocou ? ItensProcesso : 0;
    quadro->Encerra();
    declaracao.LiberaColecoes();
    return filho;
}

// Arguments are the mode, the folder and the size, at 1, 2 and 3. The folder is not read here
// because main has already applied it, which has to happen before a declaration is opened.
int executaFilho(const QStringList &argumentos)
{
    const QString &modo = argumentos.at(1);
    const int itens = argumentos.at(3).toInt();
    Relato::Filho filho;
    if (modo == ArgLote)
        filho = gravaProcesso(itens);
    else if (modo == ArgTroca)
        filho = trocaCodigo(itens);
    else
        filho = navega(modo, itens);
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so the variable is set before
    // it. A value already present is kept, which lets the run be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        QTemporaryDir pasta;
        // With the program name, a child has four arguments. Fewer mean the parent, which prepares
        // the folder and starts the children.
        if (argumentos.size() >= 4) {
            PastaPrograma::defineParaTestes(argumentos.at(2));
            return executaFilho(argumentos);
        }
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_beneficiarios: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        // The children open these same files in processes of their own, and copies are taken
        // below, so the connections used to make the declarations are dropped first.
        TColecao::LiberaConexoes();

        // The files the process's runs change, kept as made: each bulk save
        // starts from them, and each re-coding follows its own save.
        const auto arquivoDecimo = [decimo] {
            TZelm declaracao;
            abreDeclaracao(declaracao, decimo);
            return QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo());
        }();
        const QStringList originais{arquivoDecimo, PastaPrograma::catalogo()};
        QStringList copias;
        QDir(pasta.path()).mkdir(QStringLiteral("ORIGINAIS"));
        for (const QString &original : originais) {
            copias << pasta.filePath(QStringLiteral("ORIGINAIS/") + QFileInfo(original).fileName());
            if (!QFile::copy(original, copias.constLast())) {
                std::fputs("bench_beneficiarios: cópia da declaração não feita\n", stderr);
                return 1;
            }
        }

        // Gives back a function that starts one child, as intercala expects. Mode and size are
        // captured by value because that function is called after this one has returned.
        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                const Relato::Filho executado =
                    Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
                // A single failed run ends the whole benchmark, so no series is built on steps
                // that missed their item or on a change that was not made.
                if (executado.vistos == 0) {
                    std::fprintf(stderr, "bench_beneficiarios: %s\n",
                                 modo == ArgTroca ? "o processo não foi recodificado"
                                                  : "o item procurado não foi mostrado");
                    std::exit(1);
                }
                return executado;
            };
        };
        Relato::compara(
            QStringLiteral("navegação do editor de beneficiários"), QStringLiteral("%1 itens").arg(itens),
            QStringLiteral("primeiro, %1 próximos, último, primeiro e ir para um item pelo editor "
                           "numa fonte de %2 itens; piso: as mesmas cargas pela coleção de itens")
                .arg(Passos)
                .arg(itens),
            Relato::intercala(filho(ArgColecao, itens), filho(ArgEditor, itens)), 2.0);
        // Both sides take the same steps, so their totals stand in the
        // ratio of one step's time.
        Relato::compara(QStringLiteral("passo do editor de beneficiários por tamanho"),
                        QStringLiteral("%1 itens").arg(itens),
                        QStringLiteral("tempo de um passo com %1 itens (os %3 passos somados); piso: o mesmo "
                                       "passo com %2 itens")
                            .arg(itens)
                            .arg(decimo)
                            .arg(Passos + 4),
                        Relato::intercala(filho(ArgEditor, decimo), filho(ArgEditor, itens)), 1.2);

        // Puts both files back and then saves the process anew. The restoring happens in the
        // parent, while the time comes from the child's own clock, so it costs the floor nothing.
        const auto lote = [&] {
            for (qsizetype i = 0; i < originais.size(); ++i) {
                // QFile::copy does not overwrite, so the changed file has to go first.
                QFile::remove(originais.at(i));
                QFile::copy(copias.at(i), originais.at(i));
            }
            return filho(ArgLote, decimo)();
        };
        // The order of the sides matters: intercala runs the floor first in each round, and it is
        // the floor's save that leaves the process the re-coding then changes. Swapped, the first
        // re-coding would find no process and stop the run.
        Relato::compara(
            QStringLiteral("troca de justiça de um processo"), QStringLiteral("%1 itens").arg(ItensProcesso),
            QStringLiteral("os %1 itens de um processo com o código da nova justiça, numa transação; "
                           "piso: a gravação em lote dos mesmos itens pela coleção")
                .arg(ItensProcesso),
            Relato::intercala(lote, filho(ArgTroca, decimo)), 1.5);
        return 0;
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_beneficiarios: %s\n", qPrintable(erro.mensagem()));
    } catch (const TErro &erro) {
        std::fprintf(stderr, "bench_beneficiarios: %s\n", qPrintable(erro.GetMensagem()));
    }
    return 1;
}
