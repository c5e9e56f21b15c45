/*
 * Holds the table of functions through which the main window reaches its dialogs, reports and
 * external programs. ServicosPrincipal builds it from servicosPadrao on first use and returns it
 * by modifiable reference, so an entry replaced there is what callers get from then on.
 * RestauraServicosPrincipal puts the defaults back.
 */
#include "shell/principal/FoPrincipalServicos.h"

#include "shell/assistentes/AssistCopSeg.h"
#include "shell/assistentes/AssistRestCopSeg.h"
#include "shell/assistentes/CopiaAutomatica.h"
#include "shell/calculo/FCalculaResumo.h"
#include "shell/dialogos/FoInicial.h"
#include "shell/dialogos/FoNovidade.h"
#include "shell/dialogos/FoPesquisar.h"
#include "shell/dialogos/FoRepararBanco.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/ProgramasExternos.h"
#include "shell/principal/Substitutos.h"

#include <QUrl>

namespace {
TServicosPrincipal servicosPadrao()
{
    TServicosPrincipal servicos;
    // Each call makes a new object, which the caller owns through the returned pointer.
    servicos.CriaQuadroDeclaracao = [](QWidget *pai) -> std::unique_ptr<IQuadroDeclaracao> {
        return std::make_unique<TSubstitutoQuadroDeclaracao>(pai);
    };
    servicos.CriaArvore = [](QWidget *pai) -> std::unique_ptr<IArvoreNavegacao> {
        return std::make_unique<TSubstitutoArvore>(pai);
    };
    servicos.ExecutaInicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
        // Looked up when the dialog runs, so a replaced entry is honoured. Reading it while the
        // table is being built would re-enter the initialization of the static in
        // ServicosPrincipal.
        return ExecutaInicial(TZelm2016::Instancia(), declaracao, catalogo,
                              ServicosPrincipal().ImportacaoInicial);
    };
    servicos.ExecutaNovidade = [] { ExecutaNovidade(TZelm2016::Instancia()); };
    servicos.ExecutaCalculaResumo = [](TZelm &declaracao) {
        return ExecutaCalculaResumo(declaracao, TZelm2016::Instancia());
    };
    servicos.GravaCopiaAutomatica = GravaCopiaAutomatica;
    servicos.ExecutaCopiaSeguranca = [](QWidget *principal) {
        // Destroyed as soon as exec returns, instead of living on until its parent window goes.
        const auto assistente = std::make_unique<TFormAssistCopSeg>(principal);
        assistente->exec();
    };
    servicos.ExecutaRestauracao = ExecutaAssistRestCopSeg;
    servicos.ExecutaRepararBanco = [](QWidget *principal, TColecaoZelm &catalogo) {
        ExecutaRepararBanco(principal, catalogo);
    };
    servicos.ExecutaTransmissao = SubstitutoTransmissao;
    servicos.ExecutaImportacao = SubstitutoImportacao;
    servicos.ExecutaImportacaoAnterior = SubstitutoImportacao;
    servicos.ImportacaoInicial = SubstitutoImportacaoInicial;
    servicos.ExecutaAssistGeracao = SubstitutoAssistGeracao;
    servicos.ExecutaPendencias = SubstitutoPendencias;
    servicos.ExecutaPesquisar = ExecutaPesquisar;
    servicos.MostraAjuda = SubstitutoAjuda;
    servicos.Relatorios = []() -> IRelatoriosImpressao & {
        // Static because a reference to it is returned; the same object serves all calls and is
        // not renewed by RestauraServicosPrincipal.
        static TSubstitutoRelatorios relatorios;
        return relatorios;
    };
    servicos.AbreArquivo = [](const QString &caminho) { return ExecutaArquivo(caminho); };
    servicos.AbrePagina = AbrePaginaInternet;
    return servicos;
}
} // namespace

TServicosPrincipal &ServicosPrincipal()
{
    static TServicosPrincipal servicos = servicosPadrao();
    return servicos;
}

void RestauraServicosPrincipal()
{
    // Assigns over the same object, so references taken earlier stay valid and see the defaults.
    ServicosPrincipal() = servicosPadrao();
}
