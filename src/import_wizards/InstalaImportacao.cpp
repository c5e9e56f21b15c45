/*
 * Runs the two import wizards and hooks them into the main window's table of services. Both
 * runners refresh the catalogue after the wizard, whatever it returned. The declaration runner
 * also reads the shared TArquivoDados instance for the report's log path, counters and names, so
 * it releases that instance last, after the report call has returned.
 */
#include "import_wizards/InstalaImportacao.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/RelatorioImportacao.h"
#include "import_wizards/anteriores/AssistImportacao.h"
#include "shell/impressao/Impressora.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/ColecaoZelm.h"

#include <QWidget>

namespace {
constexpr uint16_t MensagemSemImpressora = 104;
} // namespace

bool ExecutaImportacaoDeclaracao(QWidget *principal, TColecaoZelm &catalogo)
{
    QString texto;
    bool mostrarRelatorio = false;
    int rejeitados = 0;
    const bool resultado = ExecutaAssistenteImportacao(texto, catalogo, mostrarRelatorio, rejeitados);
    catalogo.Atualiza();
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (mostrarRelatorio && !ImpressoraPadrao().isEmpty()) {
        // ImportacaoInicial passes a null window, hence the check here and again below. With a
        // window, it stays disabled until the report call returns.
        if (principal != nullptr)
            principal->setEnabled(false);
        // Duplicated RRA is reported when RraNaBase and RraLido both hold; one alone is not
        // enough.
        ImprimeRelatorioImportacao(true, e.CaminhoLog(), e.NiDeclarante, e.RraNaBase && e.RraLido,
                                   e.GetMotivoInterrupcao(), TResumoImportacao::De(e), e.NomeDeclarante);
        if (principal != nullptr)
            principal->setEnabled(true);
    }
    TArquivoDados::LiberaArquivoDados();
    return resultado;
}

bool ExecutaImportacaoAnterior(TColecaoZelm &catalogo)
{
    QString texto;
    bool mostrarRelatorio = false;
    int rejeitados = 0;
    const bool resultado = ExecutaAssistenteImportacaoAnterior(texto, catalogo, mostrarRelatorio, rejeitados);
    // This edition's importer leaves no report to print; a missing printer is
    // still told, as for every report asked for.
    if (mostrarRelatorio && ImpressoraPadrao().isEmpty())
        MostraMensagem(TErro::TextoMensagem(MensagemSemImpressora), TErro::Aviso, TErro::BotoesOk, 0);
    catalogo.Atualiza();
    return resultado;
}

void InstalaImportacao()
{
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaImportacao = [](QWidget *principal, TColecaoZelm &catalogo) {
        ExecutaImportacaoDeclaracao(principal, catalogo);
    };
    servicos.ExecutaImportacaoAnterior = [](QWidget *, TColecaoZelm &catalogo) {
        ExecutaImportacaoAnterior(catalogo);
    };
    // Unlike the two commands above, which drop the result, this service hands it back to its
    // caller.
    servicos.ImportacaoInicial = [](TColecaoZelm &catalogo) {
        return ExecutaImportacaoDeclaracao(nullptr, catalogo);
    };
}
