// The health-plan editor opening an operator with many holders (its list of
// holders read into memory, the last one loaded), against Firebird's raw
// read of the same holders. Floor and editor run alternately, each in a
// child process of its own.
#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "annexes/health_plans/FrmPlanoSaude.h"
#include "store/CredenciaisPrograma.h"
#include "store/PlanoSaudeDAO.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace DeclaracaoBench;

namespace {

// The first argument of a child process; executa compares it with ArgPiso only, so any other mode
// opens the editor.
const QString ArgPiso = QStringLiteral("--piso");
const QString ArgEditor = QStringLiteral("--editor");

PisoFirebird::Login login()
{
    const Credenciais credenciais = CredenciaisPrograma();
    return {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
}

// Rebuilds the path of the declaration of size 0, the one criaOperadora makes and executa's editor
// branch prepares. All of them must keep that same 0, or the floor would read another file than
// the editor.
QString arquivoDeclaracao()
{
    return QDir(PastaPrograma::dados())
        .filePath(QStringLiteral("ZELM2016") + cnpjDoTamanho(0) + Ano + QStringLiteral(".FDB"));
}

// An operator with `titulares` holders, written by the engine at once;
// answers its key.
int32_t criaOperadora(int titulares)
{
    InstalaColecoesZelm();
    criaDeclaracao(0);
    TZelm declaracao;
    preparaDeclaracao(declaracao, 0);
    int32_t idOperadora = 0;
    {
        // The DAO and the operator, which points at the declaration, end with this block, before
        // the raw insert and before the collections are released. Only the key is carried out,
        // since every holder row refers to it.
        TkroPlanoSaudeDAO operadoras(declaracao);
        TkroPlanoSaude operadora(&declaracao);
        // Twelve digits; the two check digits are computed and appended to complete a 14-digit
        // CNPJ.
        const QString base = QStringLiteral("123456780001");
        operadora.Operadora().SetNi(base + TNi::CalculaDigitosCnpj(base));
        operadora.Operadora().Nome().SetTexto(QStringLiteral("OPERADORA DE TESTE SA"));
        operadora.RegistroAns().SetTexto(QStringLiteral("123455"));
        idOperadora = operadoras.Inclui(operadora);
    }
    // The literal '1' takes no parameter, so the three question marks are columns 0, 1 and 2 of
    // the row the lambda fills.
    PisoFirebird::executa(
        arquivoDeclaracao(), login(),
        QByteArrayLiteral("INSERT INTO TB_PS_TITULAR (TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, "
                          "TPT_VL_PAGO) VALUES (?, '1', ?, ?)"),
        titulares, 1000, [idOperadora](int n, PisoFirebird::Linha &linha) {
            linha.inteiro(0, idOperadora);
            // The offset gives each holder a distinct nine-digit number: n = 7 becomes 100000007.
            linha.texto(1, QByteArray::number(100'000'000 + n));
            linha.real(2, 150.25);
        });
    declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    return idOperadora;
}

// One run: the raw read, or the editor opened. The declaration is attached
// before the clock, as the program holds it from its opening.
Relato::Filho executa(const QString &modo, int32_t idOperadora)
{
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(arquivoDeclaracao(), login(),
                             QByteArrayLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(") +
                                 QByteArray::number(idOperadora) + ")");
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        InstalaColecoesZelm();
        TZelm declaracao;
        preparaDeclaracao(declaracao, 0);
        {
            // Built and dropped at once, only for the effect of its construction, so that this
            // cost stays outside the clock.
            TkroPlanoSaudeDAO anexa(declaracao);
        }
        TfrmPlanoSaude janela;
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        janela.Inicializa(&declaracao);
        janela.Mostra(800);
        // Whole milliseconds turned into seconds: 1234 becomes 1.234.
        filho.segundos = relogio.elapsed() / 1000.0;
        // The holders counted by the editor's position/total counter.
        const auto *contador = janela.findChild<QLabel *>(QStringLiteral("lblContadorTitular"));
        // Takes what follows the slash: "20000/20000" gives 20000. A missing label or a text
        // without a number gives 0, which main rejects.
        filho.vistos = contador == nullptr ? 0 : contador->text().section(u'/', 1).toInt();
        // The window outlives this call, so it is detached from the declaration before the
        // collections are released.
        janela.Inicializa(nullptr);
        declaracao.LiberaColecoes();
    }
    filho.picoKb = Relato::picoMemoriaKb();
    return filho;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // A child has the program name, mode, folder and operator key, four in all; with any other
        // count the process acts as the parent.
        if (argumentos.size() == 4) {
            // Comes before executa, because the database path is derived from this folder.
            PastaPrograma::defineParaTestes(argumentos.at(2));
            Relato::imprimeFilho(executa(argumentos.at(1), argumentos.at(3).toInt()));
            return 0;
        }
        // A fifth of the line count: 100,000 lines give 20,000 holders.
        const int titulares = Relato::linhas(100'000) / 5;
        // Deleted with its contents when this object is destroyed, so it must outlive every child
        // run.
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD))
            throw std::runtime_error("pasta temporária não criada");
        const QString idOperadora = QString::number(criaOperadora(titulares));

        // The returned closure runs later, inside intercala, so it copies modo, a parameter
        // already gone by then; the folder and the key live to the end of the try block.
        const auto lado = [&pasta, &idOperadora](const QString &modo) {
            return [&pasta, &idOperadora, modo] {
                return Relato::executaFilho({modo, pasta.path(), idOperadora});
            };
        };
        const Relato::Par par = Relato::intercala(lado(ArgPiso), lado(ArgEditor));
        // Both sides must have seen exactly the holders inserted, or the times would compare
        // different amounts of work.
        if (par.piso.vistos != titulares)
            throw std::runtime_error("a leitura bruta não viu todos os titulares");
        if (par.caminho.vistos != titulares)
            throw std::runtime_error("o editor não contou todos os titulares");
        Relato::compara(
            QStringLiteral("abertura do editor de planos de saúde"),
            QStringLiteral("%1 titulares").arg(titulares),
            QStringLiteral("uma operadora com %1 titulares aberta no editor (lista em memória e o "
                           "último titular carregado); piso: SELECT * FROM "
                           "CONSULT_TITULAR_POR_OPERADORA pela interface bruta")
                .arg(titulares),
            par, 2.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_plano_saude: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        // Also takes the runtime_errors thrown above; the temporary folder has already been
        // removed by unwinding when this runs.
        std::fprintf(stderr, "bench_plano_saude: %s\n", erro.what());
        return 1;
    }
    return 0;
}
