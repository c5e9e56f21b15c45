// The pending-items walk of a whole declaration over its beneficiary items,
// against one raw SELECT of the item table, at a tenth of the items and at
// all of them. Floor and walk run alternately, each in a child process of
// its own, so that its peak memory is that of its work alone.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/VerificaAnexos.h"
#include "store/fb/ErroBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPercorre = QStringLiteral("--percorre");
const QString ArgPiso = QStringLiteral("--piso");

// One run in this process: the walk or the raw read. Prints the items
// seen, the seconds and the peak resident memory.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        Relato::zeraPico();
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                             {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
                             QByteArrayLiteral("SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK"));
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        // The attaches are start-up work, outside the clock as in the floor:
        // the declaration's, and the catalogue's, which the program holds
        // from its start and the walk reads the revenue codes from.
        Itens(declaracao);
        declaracao.LiberaColecoes();
        TColecaoZelm catalogo;
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        filho.vistos = percorre(declaracao).vistos;
        filho.segundos = relogio.elapsed() / 1000.0;
        declaracao.LiberaColecoes();
    }
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        if (argumentos.size() == 4)
            return executaFilho(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt());

        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_verifica: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, itens};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgPiso, tamanhos[i]), filho(ArgPercorre, tamanhos[i]));
            if (pares[i].piso.vistos != tamanhos[i])
                std::fprintf(stderr, "bench_verifica: o SELECT bruto viu %d itens\n", pares[i].piso.vistos);
            Relato::compara(QStringLiteral("verificação da declaração"),
                            QStringLiteral("%1 itens").arg(tamanhos[i]),
                            QStringLiteral("a verificação completa da declaração (%1 vistos); piso: SELECT * "
                                           "FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK pela interface bruta")
                                .arg(pares[i].caminho.vistos),
                            pares[i], 3.0);
        }
        Relato::memoria(
            QStringLiteral("memória da verificação"),
            QStringLiteral("pico de memória do trabalho com %1 itens menos o pico com %2, cada um no "
                           "seu processo; piso: a mesma diferença do SELECT bruto")
                .arg(itens)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_verifica: %s\n", erro.what());
        return 1;
    }
    return 0;
}
