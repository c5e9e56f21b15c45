// Next through the income statements on their page: the time of one step
// over a declaration of 100,000 beneficiaries (or ZELM_BENCH_LINHAS) and of
// a tenth of them, each against the floor of loading the same statements
// straight through the statement collection. Each run happens in a child
// process of its own.

#include "DeclaracaoBench.h"
#include "Relato.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "editing/comprovantes/FrComprovante.h"
#include "store/Colecao.h"
#include "store/ColecaoComprovante.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPagina = QStringLiteral("--pagina");
const QString ArgPiso = QStringLiteral("--piso");
constexpr int Passos = 500;

// `Passos` steps from the first statement, by the page's Next or by the
// collection's load of the same beneficiaries.
Relato::Filho percorre(const QString &modo, int itens)
{
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    Relato::Filho filho;
    filho.vistos = Passos;
    QElapsedTimer relogio;
    if (modo == ArgPagina) {
        QWidget janela;
        auto *quadro = new TFrComprovante(&janela);
        (new QVBoxLayout(&janela))->addWidget(quadro);
        janela.resize(1000, 640);
        janela.show();
        quadro->SetDeclaracao(&declaracao);
        quadro->Inicia();
        quadro->SetGeracao(true);
        quadro->SetEntradaArvore(true);
        quadro->MostraNo(700);
        Relato::zeraPico();
        relogio.start();
        for (int passo = 0; passo < Passos; ++passo)
            quadro->BbNextClick();
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
        quadro->Encerra();
    } else {
        TBeneficiarioZelm beneficiario(&declaracao);
        TComprovantePF comprovante(beneficiario);
        TColecaoComprovante &comprovantes = declaracao.GetComprovantes();
        Relato::zeraPico();
        relogio.start();
        for (int passo = 1; passo <= Passos; ++passo) {
            const QString base = QString::number(100'000'000 + passo + 1);
            beneficiario.SetNi(base + TNi::CalculaDigitosCpf(base));
            comprovante.Limpa();
            comprovantes.CarregaComprovante(comprovante);
        }
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    }
    declaracao.LiberaColecoes();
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
        QTemporaryDir pasta;
        if (argumentos.size() >= 4) {
            PastaPrograma::defineParaTestes(argumentos.at(2));
            Relato::Filho filho = percorre(argumentos.at(1), argumentos.at(3).toInt());
            filho.picoKb = Relato::picoMemoriaKb();
            Relato::imprimeFilho(filho);
            return 0;
        }
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_comprovantes: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = std::max(Relato::linhas(100'000), 10 * (Passos + 2));
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        // The figures are of all the steps, which a step's hundredths of a
        // second would hide; the ratios are those of one step.
        Relato::compara(QStringLiteral("comprovante: Próximo"), QStringLiteral("%1 beneficiários").arg(itens),
                        QStringLiteral("%1 passos; piso: a carga dos mesmos comprovantes pela coleção de "
                                       "comprovantes")
                            .arg(Passos),
                        Relato::intercala(filho(ArgPiso, itens), filho(ArgPagina, itens)), 3.0);
        Relato::compara(QStringLiteral("comprovante: Próximo, escala"),
                        QStringLiteral("%1 beneficiários").arg(itens),
                        QStringLiteral("%1 passos; piso: %1 passos entre %2").arg(Passos).arg(decimo),
                        Relato::intercala(filho(ArgPagina, decimo), filho(ArgPagina, itens)), 1.2);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_comprovantes: %s\n", erro.what());
        return 1;
    }
    return 0;
}
