// The beneficiary search over a declaration of 100,000 beneficiaries: a
// name typed, "all the words" chosen, "Executar" clicked and the list
// filled, once for a word every beneficiary has and once for a word none
// has, against the engine running and fetching, by its raw interface, the
// least statement that gives the same rows. Floor and search run
// alternately, each in a child process.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/FrPesquisarZelm.h"
#include "store/Colecao.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/PesquisaBeneficiarios.h"
#include "store/TabelaMemoria.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPiso = QStringLiteral("--piso");
const QString ArgPisoNomes = QStringLiteral("--piso-nomes");
const QString ArgPesquisa = QStringLiteral("--pesquisa");

// The least statement the engine must run for the rows of a name with
// every word of `palavra`: the items with their sources and beneficiaries,
// then the accumulated-income rows, with the name written in. When few
// beneficiaries have the name, the names are read first and only their
// items (none for a name nobody has); when every beneficiary has it, every
// item is read anyway, and the engine's own order, from the sources,
// costs least.
QByteArray consultaPiso(const QByteArray &palavra, bool nomesPrimeiro)
{
    const QByteArray como = " LIKE '%" + palavra + "%'\n";
    return "Select D.E_FONTE_DK, D.ZELM_ITEM_DK, D.TRIB_TRIBU, B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR, "
           "C.NR_PF_PJ AS FONTE, C.IN_TIPO from BENEFICIARIOS B\n"
           "  JOIN ZELM_ITENS D ON D.E_IN_PF_PJ = B.IN_PF_PJ AND D.E_NR_PF_PJ = B.NR_PF_PJ\n"
           "  JOIN FONTES C ON D.E_FONTE_DK = C.FONTE_DK\n"
           "Where B.NM_NM_EMPR_CV" +
           como +
           (nomesPrimeiro ? QByteArray("PLAN JOIN (B NATURAL, D INDEX (IDX_ZELM_ITENS_BENEFICIARIO), C INDEX "
                                       "(PK_FONTES))\n")
                          : QByteArray()) +
           "union all\n"
           "Select 1, rra.rra_item_id, CAST('1889' as varchar(4)), rra.in_pf_pj, "
           "CAST(rra.nr_pf_pj as varchar(20)), ben.nm_nm_empr, rra.rra_processo, "
           "CAST(rra.in_tipo_rra as smallint)\nfrom rra_item rra\njoin beneficiarios ben on rra.in_pf_pj = "
           "ben.in_pf_pj and rra.nr_pf_pj = ben.nr_pf_pj\nWhere BEN.NM_NM_EMPR_CV" +
           como;
}

// One run: the search through its frame, or the raw query. The declaration
// is opened and the frame shown before the clock, as the user has them.
Relato::Filho executa(const QString &modo, int itens, const QString &palavra)
{
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    Relato::Filho filho;
    if (modo == ArgPiso || modo == ArgPisoNomes) {
        const Credenciais credenciais = CredenciaisPrograma();
        Relato::zeraPico();
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(PastaPrograma::dados() + QLatin1Char('/') + declaracao.GetArquivo(),
                             {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
                             consultaPiso(palavra.toLatin1(), modo == ArgPisoNomes));
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        // An open declaration has its file attached (its totals are read on
        // opening), as the floor has its own before its clock.
        Resumos(declaracao);
        TFrPesquisarZelm quadro;
        quadro.resize(1000, 600);
        quadro.show();
        quadro.Inicia(declaracao, {}, nullptr);
        quadro.CbCriteriosNome()->setCurrentIndex(TCriteriosPesquisa::TodasPalavras - 1);
        quadro.DbcbNome()->setEditText(palavra);
        QCoreApplication::processEvents();
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        quadro.TbExecutar()->click();
        QCoreApplication::processEvents();
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
        filho.vistos = static_cast<int>(quadro.Resultado().quantidadeLinhas());
        quadro.Encerra();
    }
    filho.picoKb = Relato::picoMemoriaKb();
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
        if (argumentos.size() == 5) {
            PastaPrograma::defineParaTestes(argumentos.at(2));
            Relato::imprimeFilho(executa(argumentos.at(1), argumentos.at(3).toInt(), argumentos.at(4)));
            return 0;
        }
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_pesquisa: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        criaDeclaracao(itens);
        TColecao::LiberaConexoes();
        const auto filho = [&](const QString &modo, const QString &palavra) {
            return [&pasta, modo, palavra, itens] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(itens), palavra});
            };
        };
        struct Caso
        {
            QString palavra;
            QString nome;
            QString piso;
            const char *comoPiso;
        };
        for (const Caso &caso :
             {Caso{QStringLiteral("TESTE"), QStringLiteral("todos"), ArgPiso, "dos itens aos nomes"},
              Caso{QStringLiteral("NINGUEM"), QStringLiteral("nenhum"), ArgPisoNomes,
                   "os nomes primeiro, sem ler item"}}) {
            const Relato::Par par =
                Relato::intercala(filho(caso.piso, caso.palavra), filho(ArgPesquisa, caso.palavra));
            Relato::compara(
                QStringLiteral("pesquisa de beneficiários, %1").arg(caso.nome),
                QStringLiteral("%1 beneficiários").arg(itens),
                QStringLiteral("todas as palavras de \"%1\" (%2 achados), Executar e a lista "
                               "preenchida; piso: a menor consulta das mesmas linhas (%3) e a sua "
                               "leitura pela interface bruta")
                    .arg(caso.palavra)
                    .arg(par.caminho.vistos)
                    .arg(QLatin1String(caso.comoPiso)),
                par, 2.0);
        }
        return 0;
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_pesquisa: %s\n", qPrintable(erro.mensagem()));
    }
    return 1;
}
