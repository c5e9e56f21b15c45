// The payments-abroad editor showing a beneficiary with many payments in
// its grid (read through the payments' controller, shown and painted),
// against Firebird's raw read of the same payments. Floor and editor run
// alternately, each in a child process of its own.
#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRemessa.h"
#include "domain/anexos/Remessa.h"
#include "store/CredenciaisPrograma.h"
#include "store/RemessaDAO.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

using namespace DeclaracaoBench;

namespace {

// The parent passes one of these as a child's first argument. Only this one is ever compared, so
// any other word runs the editor.
const QString ArgPiso = QStringLiteral("--piso");
const QString ArgGrade = QStringLiteral("--grade");

PisoFirebird::Login login()
{
    const Credenciais credenciais = CredenciaisPrograma();
    return {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
}

// The path is put together from the declarant's number and the year, with no declaration object,
// so the raw read needs no collections. It depends on the data folder, so a child must set its
// program folder before calling this.
QString arquivoDeclaracao()
{
    return QDir(PastaPrograma::dados())
        .filePath(QStringLiteral("ZELM2016") + cnpjDoTamanho(0) + Ano + QStringLiteral(".FDB"));
}

// A beneficiary with `pagamentos` payments, written by the engine at once;
// answers its key.
int32_t criaRemessa(int pagamentos)
{
    // The beneficiary goes in through the DAO, which yields its key; the payments then go in by
    // raw INSERT, each row carrying that key.
    InstalaColecoesZelm();
    criaDeclaracao(0);
    TZelm declaracao;
    preparaDeclaracao(declaracao, 0);
    int32_t idRemessa = 0;
    {
        TkroRemessaDAO remessas(declaracao);
        TkroRemessa remessa;
        remessa.SetInTipoBeneficiario(QStringLiteral("1"));
        remessa.SetCdPais(QStringLiteral("249"));
        remessa.SetNif(QStringLiteral("NIF1"));
        remessa.SetInBenefDispensaNif(QStringLiteral("N"));
        remessa.SetInPaisDispensaNif(QStringLiteral("N"));
        remessa.SetNome(QStringLiteral("JOHN SMITH"));
        // An empty result becomes 0, the value tested below as failure, so no payment is written
        // under a missing beneficiary.
        idRemessa = remessas.Inclui(remessa).value_or(0);
    }
    if (idRemessa == 0)
        throw std::runtime_error("beneficiário não gravado");
    // Parameters count from 0 in the order of the question marks: key, day offset, amount paid,
    // tax withheld. The other columns are the same in every row.
    PisoFirebird::executa(
        arquivoDeclaracao(), login(),
        QByteArrayLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                          "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                          "TVRE_VL_IRRF) VALUES (0, ?, DATEADD(CAST(? AS INTEGER) DAY TO DATE '2015-01-01'), "
                          "'0473', 110, 10, ?, ?)"),
        pagamentos, 1000, [idRemessa](int n, PisoFirebird::Linha &linha) {
            linha.inteiro(0, idRemessa);
            // Keeps every date inside 2015: n = 0 gives 1 January, n = 364 gives 31 December and n
            // = 365 starts again at 1 January.
            linha.inteiro(1, n % 365);
            linha.real(2, 1500.75 + n);
            linha.real(3, 150.25);
        });
    // The parent lets go of the declaration here, before main starts the child processes that open
    // the same file.
    declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    return idRemessa;
}

// One run: the raw read, or the editor positioned on the beneficiary. The
// declaration is attached and the window shown before the clock, as the
// user has them.
Relato::Filho executa(const QString &modo, int32_t idRemessa)
{
    Relato::Filho filho;
    if (modo == ArgPiso) {
        // The seconds come from the reader's own measurement, so this branch starts no clock.
        const PisoFirebird::Leitura leitura = PisoFirebird::le(
            arquivoDeclaracao(), login(),
            QByteArrayLiteral("SELECT * FROM CONSULT_VL_POR_REMESSA(") + QByteArray::number(idRemessa) + ")");
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        InstalaColecoesZelm();
        TZelm declaracao;
        preparaDeclaracao(declaracao, 0);
        // The program holds the declaration attached from its opening.
        {
            TkroRemessaDAO anexa(declaracao);
        }
        TfrmRemessa janela(nullptr);
        janela.resize(1280, 700);
        janela.show();
        janela.Inicializa(&declaracao);
        // Events left by showing and initialising the window are handled now, or their cost would
        // fall inside the measured time.
        QApplication::processEvents();
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        janela.Posicionar(QString::number(idRemessa), QStringLiteral("8"), QStringLiteral("-1"));
        // repaint() paints before it returns; update() would only queue the painting, and the
        // clock would stop without it.
        janela.repaint();
        filho.segundos = relogio.elapsed() / 1000.0;
        const auto *valores = janela.findChild<TfrValoresRemessa *>();
        // A missing grid counts as 0 payments, which the parent's check on the count turns into an
        // error.
        filho.vistos = valores == nullptr ? 0 : valores->Quantidade();
        // The window drops its pointer to the declaration before the collections are released.
        janela.Inicializa(nullptr);
        declaracao.LiberaColecoes();
    }
    filho.picoKb = Relato::picoMemoriaKb();
    return filho;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since the platform plugin is chosen there; a value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        // Four arguments mean a child: program name, mode, folder and beneficiary key. Otherwise
        // this is the parent, which makes the data and starts the children.
        if (argumentos.size() == 4) {
            PastaPrograma::defineParaTestes(argumentos.at(2));
            Relato::imprimeFilho(executa(argumentos.at(1), argumentos.at(3).toInt()));
            return 0;
        }
        const int pagamentos = Relato::linhas(10'000);
        QTemporaryDir pasta;
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD))
            throw std::runtime_error("pasta temporária não criada");
        const QString idRemessa = QString::number(criaRemessa(pagamentos));

        // The inner lambda outlives this call, so it copies modo; the folder and the key are held
        // by reference because they last until the end of the try block.
        const auto lado = [&pasta, &idRemessa, pagamentos](const QString &modo) {
            return [&pasta, &idRemessa, modo, pagamentos] {
                const Relato::Filho filho = Relato::executaFilho({modo, pasta.path(), idRemessa});
                // A run that saw fewer or more payments than were written would give a meaningless
                // time, so it ends the benchmark before any comparison.
                if (filho.vistos != pagamentos)
                    throw std::runtime_error(modo == ArgPiso ? "a leitura bruta não viu todos os pagamentos"
                                                             : "a grade não mostrou todos os pagamentos");
                return filho;
            };
        };
        const Relato::Par par = Relato::intercala(lado(ArgPiso), lado(ArgGrade));
        Relato::compara(QStringLiteral("pagamentos ao exterior na grade"),
                        QStringLiteral("%1 pagamentos").arg(pagamentos),
                        QStringLiteral("um beneficiário com %1 pagamentos mostrado no editor (lidos pelo "
                                       "controlador, postos na grade e pintados); piso: SELECT * FROM "
                                       "CONSULT_VL_POR_REMESSA pela interface bruta")
                            .arg(pagamentos),
                        par, 3.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_grade_remessa: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_grade_remessa: %s\n", erro.what());
        return 1;
    }
    return 0;
}
