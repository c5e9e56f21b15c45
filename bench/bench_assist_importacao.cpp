// The declaration-file import wizard end to end on a layout-6 file of
// 100,000 and 1,000,000 lines: the file typed on page 1, Avançar to page 4
// (the pre-scan), Avançar to page 7 (the rule pass and the import pass),
// against the engine's floor of the same work (the least reading of the
// file and the raw import of PisoImportacao.h), and against the same
// pre-scan, rule pass and import pass called directly; and the wizard's
// peak memory at both sizes.

#include "ArquivoLeiaute.h"
#include "PisoImportacao.h"
#include "Relato.h"
#include "domain/ambiente/PastaPrograma.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/Importacao.h"
#include "import_wizards/AssistImportacao2010.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Conexao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {
Relato::Filho Fim(const QElapsedTimer &relogio, bool aceito)
{
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    Relato::Filho filho;
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.vistos = static_cast<int>(estado.GetNumeroLinha());
    filho.picoKb = Relato::picoMemoriaKb();
    if (!aceito || estado.Erros() != 0) {
        std::fprintf(stderr, "bench_assist_importacao: %u erros, motivo %d\n", estado.Erros(),
                     estado.GetMotivoInterrupcao());
        return {};
    }
    return filho;
}

// The bare passes: the three as the wizard calls them, with nothing around.
Relato::Filho Passagens(const QString &caminho)
{
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    TArquivoDados &estado = TArquivoDados::ObtemInstancia();
    estado.VersaoLeiaute = 6;
    TBaseImportacao base;
    TFachadaAnalise analise(caminho);
    analise.SetBase(&base);
    if (!analise.Arquivo().Abre() || !analise.PreAnalisaArquivo())
        return {};
    analise.ExecutaPassagemRegras();
    analise.Arquivo().Fecha();
    if (!estado.Concluido())
        return {};
    TFachadaImportacao importacao(analise);
    const bool importado = importacao.ExecutaPassagemImportacao(base);
    return Fim(relogio, importado);
}

// The wizard as a user drives it; its questions never come for a clean file.
Relato::Filho Assistente(const QString &caminho, TColecaoZelm &catalogo)
{
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    TFoAssistImportacao2010 assistente(nullptr, catalogo);
    assistente.show();
    auto *avancar = assistente.findChild<QAbstractButton *>(QStringLiteral("btnNext"));
    assistente.EdArquivo->setText(caminho);
    avancar->click();
    if (assistente.PaginaAtual() != TFoAssistImportacao2010::PaginaDeclarante)
        return {};
    avancar->click();
    return Fim(relogio, assistente.PaginaAtual() == TFoAssistImportacao2010::PaginaResumo);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    if (argumentos.size() == 5 && argumentos.at(1) == QLatin1String("--filho")) {
        PastaPrograma::defineParaTestes(argumentos.at(4));
        InstalaColecoesZelm();
        // Start-up work outside the clock and the work's peak: the engine
        // up with the catalogue attached, as the program has it.
        Conexao conexao;
        conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
        TColecaoZelm catalogo;
        catalogo.Atualiza();
        const QString modo = argumentos.at(2);
        const Relato::Filho filho =
            modo == QLatin1String("piso") ? PisoImportacao::importa(0, argumentos.at(4), argumentos.at(3))
            : modo == QLatin1String("passagens") ? Passagens(argumentos.at(3))
                                                 : Assistente(argumentos.at(3), catalogo);
        TArquivoDados::LiberaArquivoDados();
        if (filho.vistos == 0)
            return 1;
        Relato::imprimeFilho(filho);
        return 0;
    }

    QTemporaryDir pasta;
    const int grande = Relato::linhas(1'000'000);
    const int pequeno = qMin(100'000, grande);
    const int tamanhos[2] = {pequeno, grande};
    const auto filho = [&pasta](const char *modo, const QString &arquivo) {
        return [&pasta, modo, arquivo] {
            return Relato::executaFilho(
                {QStringLiteral("--filho"), QLatin1String(modo), arquivo,
                 PisoImportacao::preparaPrograma(pasta.filePath(QLatin1String(modo)), ZELM_DADOS_BUILD)});
        };
    };
    Relato::Par pares[2];
    for (int i = 0; i < 2; ++i) {
        const QString arquivo = pasta.filePath(QStringLiteral("decl%1.txt").arg(tamanhos[i]));
        GeraArquivo(arquivo, tamanhos[i]);
        const std::vector<Relato::Serie> series = Relato::intercalaTodos(
            {filho("piso", arquivo), filho("passagens", arquivo), filho("assistente", arquivo)});
        pares[i] = {series[0], series[2]};
        const QString tamanho = QStringLiteral("%1 linhas").arg(tamanhos[i]);
        const QString caminho = QStringLiteral("do arquivo digitado na página 1 à página 7 (pré-análise, "
                                               "passagem de regras e de importação)");
        Relato::compara(QStringLiteral("assistente de importação"), tamanho,
                        caminho +
                            QStringLiteral("; piso: a leitura mínima do arquivo e a importação bruta "
                                           "(arquivo criado do modelo, linha no catálogo, beneficiários "
                                           "e itens, agregado dos resumos)"),
                        pares[i], 0);
        Relato::compara(QStringLiteral("assistente de importação sobre as passagens diretas"), tamanho,
                        caminho + QStringLiteral("; piso: as mesmas três passagens chamadas diretamente"),
                        {series[1], series[2]}, 1.1);
    }
    Relato::memoria(
        QStringLiteral("assistente de importação"),
        QStringLiteral("crescimento do pico de memória do trabalho de %1 para %2 linhas; meta: até 10 MB")
            .arg(pequeno)
            .arg(grande),
        static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0, 0.0, 10.0);
    return 0;
}
