// The pre-scan and rule pass of a layout-6 declaration file of 100,000 and
// 1,000,000 lines, against reading, decoding and cutting the same file at
// its delimiters with nothing allocated per field, and against the same
// with every CPF's digits checked and every amount parsed;
// the peak memory of both sizes; and how soon a cancel set mid-pass is
// answered.

#include "ArquivoLeiaute.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Conexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The floor: the least work of reading the same file (PercorreCampos).
Relato::Filho Piso(const QString &caminho)
{
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const CamposLidos lidos = PercorreCampos(caminho);
    Relato::Filho filho;
    filho.vistos = lidos.linhas;
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.picoKb = Relato::picoMemoriaKb();
    return lidos.campos > 0 ? filho : Relato::Filho{};
}

// The floor that also checks every CPF's digits and parses every amount
// (ConfereCampos): what no rule pass can skip.
Relato::Filho PisoConferido(const QString &caminho)
{
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const CamposConferidos conferidos = ConfereCampos(caminho);
    Relato::Filho filho;
    filho.vistos = conferidos.linhas;
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.picoKb = Relato::picoMemoriaKb();
    return conferidos.cpfs > 0 && conferidos.soma > 0 ? filho : Relato::Filho{};
}

// The engine: pre-scan and rule pass on the template of a new declaration.
// With `cancela`, the pass is cancelled half-way and `segundos` is how long
// the cancel took to be answered.
Relato::Filho Motor(const QString &caminho, const QString &programa, bool cancela)
{
    PastaPrograma::defineParaTestes(programa);
    InstalaColecoesZelm();
    // The program has the database engine up from its start, with the
    // catalogue attached: that start (loading the engine and its libraries)
    // is start-up work, outside the clock as in the floor. The pass still
    // attaches the template itself.
    Conexao catalogo;
    catalogo.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
    Relato::zeraPico();
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    estado.VersaoLeiaute = 6;
    TBaseImportacao base;
    TFachadaAnalise fachada(caminho);
    fachada.SetBase(&base);
    const uint32_t metade = static_cast<uint32_t>(QFile(caminho).size() / 90);
    QElapsedTimer cancelamento;
    if (cancela)
        fachada.Linha = [&](uint32_t linha) {
            if (linha == metade) {
                estado.Cancela();
                cancelamento.start();
            }
        };
    QElapsedTimer relogio;
    relogio.start();
    Relato::Filho filho;
    if (fachada.Arquivo().Abre() && fachada.PreAnalisaArquivo())
        fachada.ExecutaPassagemRegras();
    filho.segundos = static_cast<double>((cancela ? cancelamento : relogio).nsecsElapsed()) / 1e9;
    filho.vistos = static_cast<int>(estado.GetNumeroLinha());
    filho.picoKb = Relato::picoMemoriaKb();
    const bool aceito =
        cancela ? estado.GetMotivoInterrupcao() == 1 : estado.Concluido() && estado.Erros() == 0;
    if (!aceito)
        std::fprintf(stderr, "bench_leiaute: %u erros, motivo %d\n", estado.Erros(),
                     estado.GetMotivoInterrupcao());
    base.Fecha();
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
            modo == QLatin1String("piso") ? Piso(argumentos.at(3))
            : modo == QLatin1String("piso-conferido")
                ? PisoConferido(argumentos.at(3))
                : Motor(argumentos.at(3), argumentos.at(4), modo == QLatin1String("cancela"));
        if (filho.vistos == 0)
            return 1;
        Relato::imprimeFilho(filho);
        return 0;
    }

    QTemporaryDir programa;
    const QDir pasta(programa.path());
    pasta.mkpath(QStringLiteral("DADOS"));
    for (const char *banco : {"ZELM.FDB", "ZELM2016PD.FDB"}) {
        const QString destino = pasta.filePath(QStringLiteral("DADOS/") + QLatin1String(banco));
        QFile::copy(QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QLatin1String(banco)), destino);
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const int grande = Relato::linhas(1'000'000);
    const int pequeno = qMin(100'000, grande);
    Relato::Par pares[2];
    const int tamanhos[2] = {pequeno, grande};
    for (int i = 0; i < 2; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(tamanhos[i]));
        GeraArquivo(arquivo, tamanhos[i]);
        const auto filho = [&](const char *modo) {
            return [&arquivo, &programa, modo] {
                return Relato::executaFilho(
                    {QStringLiteral("--filho"), QLatin1String(modo), arquivo, programa.path()});
            };
        };
        const std::vector<Relato::Serie> series =
            Relato::intercalaTodos({filho("piso"), filho("piso-conferido"), filho("motor")});
        pares[i] = {series[0], series[2]};
        const QString linhas = QStringLiteral("%1 linhas").arg(pares[i].caminho.vistos);
        Relato::compara(QStringLiteral("análise de arquivo"), linhas,
                        QStringLiteral("pré-análise e passagem de regras; piso: leitura, decodificação e "
                                       "separação do mesmo arquivo sem alocar por linha nem por campo"),
                        pares[i], 4.0);
        Relato::compara(QStringLiteral("análise de arquivo sobre a conferência mínima"), linhas,
                        QStringLiteral("pré-análise e passagem de regras; piso: a mesma leitura com os "
                                       "dígitos de cada CPF conferidos e cada valor mensal convertido"),
                        {series[1], series[2]}, 0);
    }
    Relato::memoria(QStringLiteral("análise de arquivo"),
                    QStringLiteral("pico de memória do trabalho de %1 para %2 linhas; folga: 25% do pico "
                                   "com %1")
                        .arg(pequeno)
                        .arg(grande),
                    static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
                    static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0,
                    static_cast<double>(pares[0].caminho.picoKb) * 0.25 / 1024.0);
    const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(grande));
    const Relato::Filho cancela = Relato::executaFilho(
        {QStringLiteral("--filho"), QStringLiteral("cancela"), arquivo, programa.path()});
    Relato::tempo(QStringLiteral("cancelamento da análise"),
                  QStringLiteral("da marca de cancelamento ao fim da passagem; piso: 0,5 s"),
                  cancela.segundos, 0.5, 1.0);
    return 0;
}
