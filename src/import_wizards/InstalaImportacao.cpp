#include "import_wizards/InstalaImportacao.h"

#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/RelatorioImportacao.h"
#include "shell/impressao/Impressora.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/ColecaoZelm.h"

#include <QWidget>

bool ExecutaImportacaoDeclaracao(QWidget *principal, TColecaoZelm &catalogo)
{
    QString texto;
    bool mostrarRelatorio = false;
    int rejeitados = 0;
    const bool resultado = ExecutaAssistenteImportacao(texto, catalogo, mostrarRelatorio, rejeitados);
    catalogo.Atualiza();
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (mostrarRelatorio && !ImpressoraPadrao().isEmpty()) {
        if (principal != nullptr)
            principal->setEnabled(false);
        ImprimeRelatorioImportacao(true, e.CaminhoLog(), e.NiDeclarante, e.RraNaBase && e.RraLido,
                                   e.GetMotivoInterrupcao(), TResumoImportacao::De(e), e.NomeDeclarante);
        if (principal != nullptr)
            principal->setEnabled(true);
    }
    TArquivoDados::LiberaArquivoDados();
    return resultado;
}

void InstalaImportacao()
{
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaImportacao = [](QWidget *principal, TColecaoZelm &catalogo) {
        ExecutaImportacaoDeclaracao(principal, catalogo);
    };
    servicos.ImportacaoInicial = [](TColecaoZelm &catalogo) {
        return ExecutaImportacaoDeclaracao(nullptr, catalogo);
    };
}
