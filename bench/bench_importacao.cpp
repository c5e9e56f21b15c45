// The import of a layout-6 declaration file of 100,000 and 1,000,000
// lines: its import pass against the engine's floor of the same result
// (PisoImportacao.h), and the whole import from the first line read
// against the least reading of the file plus that floor; the same two
// for a corrected payroll of the same beneficiaries imported, with
// "Substituir" for all, over the declaration that holds them; the work's
// peak memory at both sizes; and how soon a cancel set mid-pass is
// answered. After every run but the cancelled one, each side's declaration
// is checked against the file (ConfereImportacao.h).

#include "ArquivoLeiaute.h"
#include "ConfereImportacao.h"
#include "PisoImportacao.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/itens/ZelmItem.h"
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

// With `reimporta`, the file goes over the declaration of `programa` that
// already holds its beneficiaries, under a standing "Substituir": every
// beneficiary's stored item is replaced.
Relato::Filho Importa(const QString &caminho, const QString &programa, Modo modo, bool reimporta = false)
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
    estado.DeclaracaoExiste = reimporta;
    if (reimporta)
        estado.DecisaoParaTodos = TZelmItem::AcaoSubstituir;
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
            filho = PisoImportacao::importa(argumentos.at(4).toInt(), programa, QString());
        else if (modo == QLatin1String("piso-ponta"))
            filho = PisoImportacao::importa(0, programa, caminho);
        else if (modo.startsWith(QLatin1String("piso-reimporta")))
            filho = PisoImportacao::reimporta(argumentos.at(4).toInt(), programa,
                                              modo.endsWith(QLatin1String("ponta")) ? caminho : QString());
        else if (modo.startsWith(QLatin1String("reimporta")))
            filho = Importa(caminho, programa,
                            modo == QLatin1String("reimporta-ponta") ? Modo::PontaAPonta : Modo::Importacao,
                            true);
        else
            filho = Importa(caminho, programa,
                            modo == QLatin1String("ponta")        ? Modo::PontaAPonta
                            : modo == QLatin1String("cancela")    ? Modo::Cancela
                            : modo == QLatin1String("assincrono") ? Modo::Assincrona
                                                                  : Modo::Importacao);
        if (filho.vistos == 0)
            return 1;
        // A cancelled pass leaves part of the file by design.
        if (modo != QLatin1String("cancela")) {
            const QString diferencas =
                ConfereImportacao::diferencas(PisoImportacao::arquivoDeclaracao(programa), caminho);
            if (!diferencas.isEmpty()) {
                std::fprintf(stderr, "bench_importacao: %s deixou a declaração diferente do arquivo: %s\n",
                             qPrintable(modo), qPrintable(diferencas));
                return 1;
            }
        }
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
            return Relato::executaFilho(
                {QStringLiteral("--filho"), QLatin1String(modo), arquivo, QString::number(linhas),
                 PisoImportacao::preparaPrograma(pasta.filePath(QLatin1String(modo)), ZELM_DADOS_BUILD)});
        };
    };
    // The same over a copy of `guardada`, whose declaration holds the file.
    const auto sobre = [&pasta](const QString &guardada, const char *modo, const QString &arquivo,
                                int linhas) {
        return [&pasta, guardada, modo, arquivo, linhas] {
            return Relato::executaFilho(
                {QStringLiteral("--filho"), QLatin1String(modo), arquivo, QString::number(linhas),
                 PisoImportacao::copiaPrograma(guardada, pasta.filePath(QLatin1String(modo)))});
        };
    };
    Relato::Par importacao[2];
    for (int i = 0; i < 2; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(tamanhos[i]));
        GeraArquivo(arquivo, tamanhos[i]);
        const QString tamanho = QStringLiteral("%1 linhas").arg(tamanhos[i]);
        importacao[i] = Relato::intercala(filho("piso", arquivo, tamanhos[i]), filho("motor", arquivo, 0));
        Relato::compara(QStringLiteral("importação de arquivo"), tamanho,
                        QStringLiteral("passagem de importação; piso: o arquivo da declaração criado do "
                                       "modelo, a sua linha no catálogo, os mesmos beneficiários e itens, "
                                       "um após o outro, numa transação de leitura confirmada da interface "
                                       "do Firebird, com as mesmas confirmações, e o agregado dos resumos"),
                        importacao[i], 2.5);
        Relato::compara(QStringLiteral("importação de ponta a ponta"), tamanho,
                        QStringLiteral("da primeira linha lida à declaração relida com os seus resumos "
                                       "(passagem de regras e de importação); piso: a leitura mínima do "
                                       "arquivo e o mesmo piso da passagem de importação"),
                        Relato::intercala(filho("piso-ponta", arquivo, 0), filho("ponta", arquivo, 0)), 4.0);
        // A corrected payroll file taken again: the same beneficiaries over
        // the declaration the import above left, copied for each run, every
        // amount changed and one name in ten. The health plan and the
        // payment abroad stay out: the rule pass refuses a holder or a payee
        // already stored.
        const QString guardada = pasta.filePath(QStringLiteral("motor"));
        const QString folha = pasta.filePath(QStringLiteral("folha%1.txt").arg(tamanhos[i]));
        GeraArquivo(folha, tamanhos[i], Conteudo::FolhaCorrigida);
        const int beneficiarios = BeneficiariosDoArquivo(tamanhos[i]);
        Relato::compara(
            QStringLiteral("reimportação substituindo todos"), tamanho,
            QStringLiteral("passagem de importação de uma folha corrigida (todos os valores mudados, "
                           "um nome em dez) dos mesmos beneficiários sobre a declaração que já os "
                           "contém, com \"Substituir\" para todos; piso: na mesma declaração, "
                           "cada item guardado achado pelo beneficiário, fonte e código e "
                           "regravado num só comando onde difere, o nome regravado só onde "
                           "difere, da interface do Firebird, com as mesmas confirmações, e o "
                           "agregado dos resumos; itens, somas e nomes conferidos dos dois lados"),
            Relato::intercala(sobre(guardada, "piso-reimporta", folha, beneficiarios),
                              sobre(guardada, "reimporta", folha, 0)),
            2.5);
        Relato::compara(
            QStringLiteral("reimportação substituindo todos de ponta a ponta"), tamanho,
            QStringLiteral("da primeira linha lida à declaração relida com os seus resumos; piso: "
                           "a leitura mínima do arquivo e o mesmo piso da reimportação"),
            Relato::intercala(sobre(guardada, "piso-reimporta-ponta", folha, beneficiarios),
                              sobre(guardada, "reimporta-ponta", folha, 0)),
            4.0);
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
