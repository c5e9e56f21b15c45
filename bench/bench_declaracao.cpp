// Opening a declaration into the declaration frame and entering its
// summary, against the catalogue's own opening plus one aggregate query over
// the item table through the raw interface. Each run happens in a child
// process of its own, so that its peak resident memory is that of the run
// alone; the parent builds declarations of a tenth of the items and of all
// of them.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/FrDeclaracao.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/ErroBanco.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString Ano = QStringLiteral("2015");
// Every item carries this one code, so the aggregate must give exactly one row. Both modes check
// for that; a second code here would set off both warnings.
const QString Codigo = QStringLiteral("0561");
// The two modes travel as the child's first argument and come back to executaFilho as modo.
const QString ArgAbre = QStringLiteral("--abre");
const QString ArgPiso = QStringLiteral("--piso");

// The aggregate the summary's codes grid shows, read raw.
const QByteArray Agregado = QByteArrayLiteral("SELECT * FROM BUSCA_CODIGOS_DEC");

// A declarant of its own per size, so that each size has its own file.
QString cnpjDoTamanho(int itens)
{
    return DeclaracaoBench::cnpjDoTamanho(itens, u'2');
}

// The parent calls this to create a declaration and the child to find it again, so both must set
// the same fields. The size alone settles the declarant's number, which is why the child needs no
// more than the folder and the size.
void preparaDeclaracao(TZelm &declaracao, int itens)
{
    declaracao.GetContribuinte().SetNi(cnpjDoTamanho(itens));
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
    declaracao.SetAnoCalendario(Ano);
    declaracao.SetCodigoNaturezaTolerante(0);
}

void criaDeclaracao(int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    catalogo.IncluiDeclaracao(declaracao);
    TColecaoZelmItem &colecao = Itens(declaracao);
    // Both modes are set before the first SalvaItem, so they hold for the whole load.
    colecao.SetModoSequencial(true);
    colecao.SetModoInterativo(false);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(Codigo);
    for (int n = 1; n <= itens; ++n) {
        // The base has nine digits, 100000001 for n = 1, and the check digits complete it. Each n
        // gives a different beneficiary, so the summary's count can be held against the number of
        // items.
        const QString base = QString::number(100'000'000 + n);
        // One item object serves the whole loop, so its key is emptied on each turn instead of
        // carrying over from the item before.
        item.SetChave(QString());
        item.Beneficiario().SetNi(base + TNi::CalculaDigitosCpf(base));
        item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIARIO DE TESTE"));
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
            // The income runs from 3000 to 3999 and repeats every thousand items: n = 1234 gets
            // 3000 + 234 = 3234 in each month.
            item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(3000 + n % 1000));
            item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(100));
        }
        colecao.SalvaItem(item);
    }
    declaracao.LiberaColecoes();
}

// One run in this process: the frame's opening or the floor. Prints the
// beneficiaries the summary counts, the seconds and the peak resident
// memory.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    // The folder is set before the catalogue is made, because the program's paths come from it.
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    Relato::Filho filho;
    {
        // This block destroys the frame first, then the declaration and the catalogue it was given
        // pointers to, and all three are gone before the connections are released below.
        TColecaoZelm catalogo;
        TZelm declaracao;
        preparaDeclaracao(declaracao, itens);
        // The main window makes its frame once, before any declaration.
        std::unique_ptr<TFrDeclaracao> quadro;
        // In floor mode the pointer stays null, and that branch does not touch it. Building the
        // frame falls before the peak is reset and the clock started, so its time is not counted.
        if (modo == ArgAbre)
            quadro = std::make_unique<TFrDeclaracao>(nullptr);
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        if (!catalogo.AbreDeclaracao(declaracao)) {
            std::fputs("bench_declaracao: declaração não encontrada\n", stderr);
            return 1;
        }
        if (modo == ArgPiso) {
            // The clock is read at once, before the count and the second attachment, so that only
            // the catalogue's opening goes into the sum. It counts whole milliseconds: 1234
            // becomes 1.234 seconds.
            const double abertura = relogio.elapsed() / 1000.0;
            filho.vistos =
                static_cast<int>(declaracao.GetResumoTotal().QtdBeneficiarios.GetValor().parteInteira());
            // The raw query's own attachment is not counted.
            const Credenciais credenciais = CredenciaisPrograma();
            const PisoFirebird::Leitura leitura =
                PisoFirebird::le(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                                 {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()}, Agregado);
            // The floor adds two separate timings: an opening of 0.250 s and a query of 0.040 s
            // give 0.290 s.
            filho.segundos = abertura + leitura.segundos;
            if (leitura.linhas != 1)
                std::fprintf(stderr, "bench_declaracao: o agregado deu %d linhas\n", leitura.linhas);
        } else {
            // The declaration and its catalogue are handed over before Inicia, and the summary is
            // entered last. The clock stops right after; the frame is not shown and no event loop
            // runs here, so painting is not part of the figure.
            quadro->SetDeclaracao(&declaracao);
            quadro->SetColecao(&catalogo);
            quadro->setEnabled(true);
            quadro->Inicia({}, nullptr);
            quadro->OcultaAbas();
            quadro->SelecionaPagina(TPaginaDeclaracao::TsResumo);
            filho.segundos = relogio.elapsed() / 1000.0;
            // The grid is looked up by object name after the time is taken. A missing grid or a
            // wrong row count only prints a warning, and the run still reports its figures.
            const auto *codigos = quadro->findChild<QTableView *>(QStringLiteral("DbgCodigos"));
            if (codigos == nullptr || codigos->model() == nullptr || codigos->model()->rowCount() != 1)
                std::fputs("bench_declaracao: o resumo não mostrou o código\n", stderr);
            filho.vistos =
                static_cast<int>(declaracao.GetResumoTotal().QtdBeneficiarios.GetValor().parteInteira());
            // The frame is closed while the declaration's collections still exist; they are
            // released just below.
            quadro->Encerra();
        }
        declaracao.LiberaColecoes();
    }
    TColecao::LiberaConexoes();
    // The peak is a maximum since zeraPico, so releasing the collections and connections first
    // does not lower it.
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is built. A value already in the environment
    // is kept, so the run can also be made on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // Four arguments (program, mode, folder and size) mark a child, which does its one run and
        // leaves before any folder or declaration is created.
        if (argumentos.size() == 4)
            return executaFilho(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt());

        QTemporaryDir pasta;
        if (!pasta.isValid() || !QDir(pasta.path()).mkpath(QStringLiteral("DADOS"))) {
            std::fputs("bench_declaracao: pasta temporária não criada\n", stderr);
            return 1;
        }
        PastaPrograma::defineParaTestes(pasta.path());
        for (const QString &arquivo : {PastaPrograma::modelo(), PastaPrograma::catalogo()}) {
            const QString origem =
                QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QFileInfo(arquivo).fileName());
            QFile::copy(origem, arquivo);
            // The copies take the permissions of the build's files, and the parent has to write to
            // them.
            QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        InstalaColecoesZelm();
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        // The parent lets go of its connections before the first child opens the same files.
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            // The mode and the size are captured by value because the inner function outlives the
            // call that made it. The folder can be held by reference, as it lives until the end of
            // the try block.
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        // Both pairs are kept past the loop, the tenth at 0 and the full size at 1, because the
        // memory report needs the two together.
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgPiso, tamanhos[i]), filho(ArgAbre, tamanhos[i]));
            if (pares[i].caminho.vistos != tamanhos[i] || pares[i].piso.vistos != tamanhos[i])
                std::fprintf(stderr, "bench_declaracao: o resumo contou %d beneficiários, o piso %d\n",
                             pares[i].caminho.vistos, pares[i].piso.vistos);
            Relato::compara(QStringLiteral("abertura da declaração"),
                            QStringLiteral("%1 itens").arg(tamanhos[i]),
                            QStringLiteral("abrir a declaração no quadro da declaração e entrar no resumo; "
                                           "piso: AbreDeclaracao do catálogo e o agregado do resumo "
                                           "(BUSCA_CODIGOS_DEC) pela interface bruta"),
                            pares[i], 1.5);
        }
        // Subtracting the smaller run's peak cancels what any run costs, such as Qt itself, and
        // leaves the growth with the items. Peaks of 180,000 and 150,000 KB would give 30,000 /
        // 1024, about 29.3 MB, for the other nine tenths of the items.
        Relato::memoria(
            QStringLiteral("memória da abertura"),
            QStringLiteral("pico de memória do trabalho com %1 itens menos o pico com %2, cada um "
                           "no seu processo; piso: a mesma diferença do piso")
                .arg(itens)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 2.0);
    } catch (const ErroBanco &erro) {
        // A database error inside a child also ends here, as the child's run is within the same
        // try, and its exit code is then 1.
        std::fprintf(stderr, "bench_declaracao: %s\n", erro.what());
        return 1;
    }
    return 0;
}
