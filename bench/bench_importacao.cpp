// The import pass of a layout-6 declaration file of 100,000 and 1,000,000
// lines, after its rule pass, against the engine writing the same rows by
// plain prepared INSERTs with the same commits; the peak memory of both
// sizes; and how soon a cancel set mid-pass is answered.

#include "ArquivoLeiaute.h"
#include "LinhaItem.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/Importacao.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Credenciais.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// A commit every this many groups, as the import pass makes them.
constexpr int GruposPorConfirmacao = 5002;

// A program folder of its own for each run, with fresh databases.
QString PreparaPrograma(const QString &pasta)
{
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta + QStringLiteral("/DADOS"));
    for (const char *banco : {"ZELM.FDB", "ZELM2016PD.FDB"}) {
        const QString destino = pasta + QStringLiteral("/DADOS/") + QLatin1String(banco);
        QFile::copy(QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QLatin1String(banco)), destino);
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return pasta;
}

// The floor: the item and the beneficiary row of every beneficiary of the
// file, by the engine's raw interface, committing as the pass does.
Relato::Filho Piso(int linhas, const QString &programa)
{
    const QString arquivo = programa + QStringLiteral("/DADOS/PISO.FDB");
    QFile::copy(programa + QStringLiteral("/DADOS/ZELM2016PD.FDB"), arquivo);
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    const int beneficiarios = BeneficiariosDoArquivo(linhas);
    const double itens = PisoFirebird::executa(
        arquivo, login, LinhaItem::insercao().toLatin1(), beneficiarios, GruposPorConfirmacao,
        [](int n, PisoFirebird::Linha &linha) {
            unsigned i = 0;
            linha.inteiro(i++, 1);
            linha.texto(i++, "0561");
            linha.texto(i++, "1");
            linha.texto(i++, BaseCpf(n).toLatin1());
            for (int serie = 0; serie < LinhaItem::Series; ++serie)
                for (int mes = 0; mes < LinhaItem::Meses; ++mes)
                    linha.real(i++, (mes < 2 && serie == 0) ? 1000.0 : (mes < 2 && serie == 6) ? 10.0 : 0.0);
            linha.nulo(i++);
            linha.nulo(i++);
            linha.nulo(i++);
            linha.texto(i++, "N");
            linha.nulo(i++);
            linha.nulo(i++);
        });
    const double nomes = PisoFirebird::executa(
        arquivo, login, "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', ?, ?)",
        beneficiarios, GruposPorConfirmacao, [](int n, PisoFirebird::Linha &linha) {
            linha.texto(0, BaseCpf(n).toLatin1());
            linha.texto(1, "BENEFICIARIO DA SILVA");
        });
    Relato::Filho filho;
    filho.vistos = beneficiarios;
    filho.segundos = itens + nomes;
    filho.picoKb = Relato::picoMemoriaKb();
    return filho;
}

// The declaration file made beforehand from the template with forced
// writes off and 512 page buffers: what a bulk write mode would give.
void PreparaEscritaAssincrona(const QString &programa, const QString &chave)
{
    const QString dados = programa + QStringLiteral("/DADOS/");
    const QString arquivo = dados + QStringLiteral("ZELM2016") + chave + QStringLiteral(".FDB");
    QFile::copy(dados + QStringLiteral("ZELM2016PD.FDB"), arquivo);
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcess::execute(QStringLiteral("gfix"),
                      {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-buffers"),
                       QStringLiteral("512"), arquivo, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
}

// The engine: the rule pass (not timed), then the import pass into a new
// declaration. With `cancela`, the pass is cancelled half-way and
// `segundos` is how long the cancel took to be answered; with `assincrona`
// the declaration's file is made with forced writes off.
Relato::Filho Motor(const QString &caminho, const QString &programa, bool cancela, bool assincrona)
{
    PastaPrograma::defineParaTestes(programa);
    InstalaColecoesZelm();
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    estado.VersaoLeiaute = 6;
    TBaseImportacao base;
    TFachadaAnalise analise(caminho);
    analise.SetBase(&base);
    if (!analise.Arquivo().Abre() || !analise.PreAnalisaArquivo())
        return {};
    analise.ExecutaPassagemRegras();
    analise.Arquivo().Fecha();
    if (!estado.Concluido() || estado.Erros() != 0) {
        std::fprintf(stderr, "bench_importacao: análise com %u erros\n", estado.Erros());
        return {};
    }
    if (assincrona)
        PreparaEscritaAssincrona(programa, estado.ChaveBase);
    TFachadaImportacao importacao(analise);
    const uint32_t metade = estado.GetNumeroLinha() / 2;
    QElapsedTimer cancelamento;
    if (cancela)
        importacao.Linha = [&](uint32_t linha) {
            if (linha == metade) {
                estado.Cancela();
                cancelamento.start();
            }
        };
    QElapsedTimer relogio;
    relogio.start();
    const bool importado = importacao.ExecutaPassagemImportacao(base);
    Relato::Filho filho;
    filho.segundos = static_cast<double>((cancela ? cancelamento : relogio).nsecsElapsed()) / 1e9;
    filho.vistos = static_cast<int>(estado.GetNumeroLinha());
    filho.picoKb = Relato::picoMemoriaKb();
    const bool aceito = importado && (cancela ? estado.Cancelado() : estado.Erros() == 0);
    if (!aceito)
        std::fprintf(stderr, "bench_importacao: %u erros, motivo %d\n", estado.Erros(),
                     estado.GetMotivoInterrupcao());
    TArquivoDados::LiberaArquivoDados();
    return aceito ? filho : Relato::Filho{};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    if (argumentos.size() == 5 && argumentos.at(1) == QLatin1String("--filho")) {
        const QString modo = argumentos.at(2);
        const Relato::Filho filho =
            modo == QLatin1String("piso")
                ? Piso(argumentos.at(3).toInt(), argumentos.at(4))
                : Motor(argumentos.at(3), argumentos.at(4), modo == QLatin1String("cancela"),
                        modo == QLatin1String("assincrono"));
        if (filho.vistos == 0)
            return 1;
        Relato::imprimeFilho(filho);
        return 0;
    }

    QTemporaryDir pasta;
    const int grande = Relato::linhas(1'000'000);
    const int pequeno = qMin(100'000, grande);
    Relato::Filho motor[2];
    Relato::Filho piso[2];
    const int tamanhos[2] = {pequeno, grande};
    for (int i = 0; i < 2; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(tamanhos[i]));
        GeraArquivo(arquivo, tamanhos[i]);
        piso[i] = Relato::executaFilho({QStringLiteral("--filho"), QStringLiteral("piso"),
                                        QString::number(tamanhos[i]),
                                        PreparaPrograma(pasta.filePath(QStringLiteral("piso")))});
        motor[i] = Relato::executaFilho({QStringLiteral("--filho"), QStringLiteral("motor"), arquivo,
                                         PreparaPrograma(pasta.filePath(QStringLiteral("motor")))});
        Relato::tempo(
            QStringLiteral("importação de arquivo"),
            QStringLiteral("passagem de importação, %1 linhas; piso: INSERTs preparados dos mesmos "
                           "itens e beneficiários pela interface do Firebird, com as mesmas confirmações")
                .arg(motor[i].vistos),
            motor[i].segundos, piso[i].segundos, 2.5);
    }
    // Whether a bulk write mode pays: the same pass into a file with forced
    // writes off, against the pass above (no target: it decides the mode).
    const QString maior = pasta.filePath(QStringLiteral("decl%1.txt").arg(grande));
    const Relato::Filho assincrono =
        Relato::executaFilho({QStringLiteral("--filho"), QStringLiteral("assincrono"), maior,
                              PreparaPrograma(pasta.filePath(QStringLiteral("assincrono")))});
    Relato::tempo(
        QStringLiteral("importação sem escrita forçada"),
        QStringLiteral("a mesma passagem, %1 linhas, num arquivo sem escrita forçada e com 512 buffers; "
                       "piso: a passagem no modo normal")
            .arg(assincrono.vistos),
        assincrono.segundos, motor[1].segundos, 0);
    Relato::memoria(QStringLiteral("importação de arquivo"),
                    QStringLiteral("pico de memória de %1 para %2 linhas; folga: 25% do pico com %1")
                        .arg(pequeno)
                        .arg(grande),
                    static_cast<double>(motor[1].picoKb - motor[0].picoKb) / 1024.0,
                    static_cast<double>(piso[1].picoKb - piso[0].picoKb) / 1024.0,
                    static_cast<double>(motor[0].picoKb) * 0.25 / 1024.0);
    const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(grande));
    const Relato::Filho cancela =
        Relato::executaFilho({QStringLiteral("--filho"), QStringLiteral("cancela"), arquivo,
                              PreparaPrograma(pasta.filePath(QStringLiteral("cancela")))});
    Relato::tempo(QStringLiteral("cancelamento da importação"),
                  QStringLiteral("da marca de cancelamento ao fim da passagem; piso: 0,5 s"),
                  cancela.segundos, 0.5, 1.0);
    return 0;
}
