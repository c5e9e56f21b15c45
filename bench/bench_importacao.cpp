// The import of a layout-6 declaration file of 100,000 and 1,000,000
// lines: its import pass against the engine writing the same rows by plain
// prepared INSERTs in one transaction with the same commits, and the whole
// import from the first line read against the least reading of the file
// plus those INSERTs; the work's peak memory at both sizes; and how soon a
// cancel set mid-pass is answered.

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
#include "store/fb/Conexao.h"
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

// The floor: the beneficiary row and the item of every beneficiary of the
// file in turn, as the pass writes them, in one read-committed transaction
// of the engine's raw interface, committing as the pass does. With
// `caminho`, the file is read first by its least work (PercorreCampos),
// for the end-to-end figure.
Relato::Filho Piso(int linhas, const QString &programa, const QString &caminho)
{
    const QString arquivo = programa + QStringLiteral("/DADOS/PISO.FDB");
    QFile::copy(programa + QStringLiteral("/DADOS/ZELM2016PD.FDB"), arquivo);
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    if (!caminho.isEmpty())
        linhas = PercorreCampos(caminho).linhas;
    const double leitura = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    const int beneficiarios = BeneficiariosDoArquivo(linhas);
    const PisoFirebird::Insercao nome{
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', ?, ?)",
        [](int n, PisoFirebird::Linha &linha) {
            linha.texto(0, BaseCpf(n).toLatin1());
            linha.texto(1, "BENEFICIARIO DA SILVA");
        }};
    const PisoFirebird::Insercao item{
        LinhaItem::insercao().toLatin1(), [](int n, PisoFirebird::Linha &linha) {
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
        }};
    Relato::Filho filho;
    filho.vistos = linhas;
    filho.segundos = leitura + PisoFirebird::executaEmTurnos(arquivo, login, {nome, item}, beneficiarios,
                                                             GruposPorConfirmacao);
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

// What a run of the engine times: the import pass alone; the rule pass
// and the import pass together, from the first line read to the
// declaration read again with its summaries; how soon a cancel set
// half-way through the import pass is answered; the import pass into a
// declaration file made with forced writes off.
enum class Modo { Importacao, PontaAPonta, Cancela, Assincrona };

Relato::Filho Motor(const QString &caminho, const QString &programa, Modo modo)
{
    PastaPrograma::defineParaTestes(programa);
    InstalaColecoesZelm();
    // The program has the engine up with its catalogue attached from its
    // start: start-up work, outside the clock and the work's peak.
    Conexao catalogo;
    catalogo.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
    Relato::zeraPico();
    QElapsedTimer pontaAPonta;
    pontaAPonta.start();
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
    if (modo == Modo::Assincrona)
        PreparaEscritaAssincrona(programa, estado.ChaveBase);
    TFachadaImportacao importacao(analise);
    const uint32_t metade = estado.GetNumeroLinha() / 2;
    QElapsedTimer cancelamento;
    if (modo == Modo::Cancela)
        importacao.Linha = [&](uint32_t linha) {
            if (linha == metade) {
                estado.Cancela();
                cancelamento.start();
            }
        };
    // The import pass's own peak, apart from the rule pass's, unless the
    // whole import is measured.
    if (modo != Modo::PontaAPonta)
        Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const bool importado = importacao.ExecutaPassagemImportacao(base);
    const QElapsedTimer &parado = modo == Modo::Cancela       ? cancelamento
                                  : modo == Modo::PontaAPonta ? pontaAPonta
                                                              : relogio;
    Relato::Filho filho;
    filho.segundos = static_cast<double>(parado.nsecsElapsed()) / 1e9;
    filho.vistos = static_cast<int>(estado.GetNumeroLinha());
    filho.picoKb = Relato::picoMemoriaKb();
    const bool aceito = importado && (modo == Modo::Cancela ? estado.Cancelado() : estado.Erros() == 0);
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
    if (argumentos.size() == 6 && argumentos.at(1) == QLatin1String("--filho")) {
        const QString modo = argumentos.at(2);
        const QString &caminho = argumentos.at(3);
        const QString &programa = argumentos.at(5);
        Relato::Filho filho;
        if (modo == QLatin1String("piso"))
            filho = Piso(argumentos.at(4).toInt(), programa, QString());
        else if (modo == QLatin1String("piso-ponta"))
            filho = Piso(0, programa, caminho);
        else
            filho = Motor(caminho, programa,
                          modo == QLatin1String("ponta")        ? Modo::PontaAPonta
                          : modo == QLatin1String("cancela")    ? Modo::Cancela
                          : modo == QLatin1String("assincrono") ? Modo::Assincrona
                                                                : Modo::Importacao);
        if (filho.vistos == 0)
            return 1;
        Relato::imprimeFilho(filho);
        return 0;
    }

    QTemporaryDir pasta;
    const int grande = Relato::linhas(1'000'000);
    const int pequeno = qMin(100'000, grande);
    const int tamanhos[2] = {pequeno, grande};
    // Each run in a program folder of its own, with fresh databases.
    const auto filho = [&pasta](const char *modo, const QString &arquivo, int linhas) {
        return [&pasta, modo, arquivo, linhas] {
            return Relato::executaFilho({QStringLiteral("--filho"), QLatin1String(modo), arquivo,
                                         QString::number(linhas),
                                         PreparaPrograma(pasta.filePath(QLatin1String(modo)))});
        };
    };
    Relato::Par importacao[2];
    for (int i = 0; i < 2; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(tamanhos[i]));
        GeraArquivo(arquivo, tamanhos[i]);
        const QString tamanho = QStringLiteral("%1 linhas").arg(tamanhos[i]);
        importacao[i] = Relato::intercala(filho("piso", arquivo, tamanhos[i]), filho("motor", arquivo, 0));
        Relato::compara(QStringLiteral("importação de arquivo"), tamanho,
                        QStringLiteral("passagem de importação; piso: os mesmos beneficiários e itens, um "
                                       "após o outro, numa transação de leitura confirmada da interface "
                                       "do Firebird, com as mesmas confirmações"),
                        importacao[i], 2.5);
        Relato::compara(QStringLiteral("importação de ponta a ponta"), tamanho,
                        QStringLiteral("da primeira linha lida à declaração relida com os seus resumos "
                                       "(passagem de regras e de importação); piso: a leitura mínima do "
                                       "arquivo e as mesmas inserções"),
                        Relato::intercala(filho("piso-ponta", arquivo, 0), filho("ponta", arquivo, 0)), 4.0);
    }
    // Whether a bulk write mode pays: the same pass into a file with forced
    // writes off, against the pass above (no target: it decides the mode).
    const QString maior = pasta.filePath(QStringLiteral("decl%1.txt").arg(grande));
    Relato::compara(QStringLiteral("importação sem escrita forçada"), QStringLiteral("%1 linhas").arg(grande),
                    QStringLiteral("a mesma passagem num arquivo sem escrita forçada e com 512 buffers; "
                                   "piso: a passagem no modo normal"),
                    Relato::intercala(filho("motor", maior, 0), filho("assincrono", maior, 0)), 0);
    Relato::memoria(QStringLiteral("importação de arquivo"),
                    QStringLiteral("pico de memória do trabalho de %1 para %2 linhas; folga: 25% do pico "
                                   "com %1")
                        .arg(pequeno)
                        .arg(grande),
                    static_cast<double>(importacao[1].caminho.picoKb - importacao[0].caminho.picoKb) / 1024.0,
                    static_cast<double>(importacao[1].piso.picoKb - importacao[0].piso.picoKb) / 1024.0,
                    static_cast<double>(importacao[0].caminho.picoKb) * 0.25 / 1024.0);
    const Relato::Filho cancela = filho("cancela", maior, 0)();
    Relato::tempo(QStringLiteral("cancelamento da importação"),
                  QStringLiteral("da marca de cancelamento ao fim da passagem; piso: 0,5 s"),
                  cancela.segundos, 0.5, 1.0);
    return 0;
}
