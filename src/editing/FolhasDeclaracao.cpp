/*
 * Holds the one table of functions that make the declaration's sheets. It is filled with the
 * default makers at the first FabricasFolhas() call, and an entry can be replaced through the
 * reference returned. RestauraFabricasFolhas puts the defaults back, which touches no sheet
 * already made.
 */
#include "editing/FolhasDeclaracao.h"

#include "editing/FrInformacoesZelm.h"
#include "editing/FrResumo.h"
#include "editing/SubstitutosFolhas.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "editing/comprovantes/FrComprovante.h"

namespace {
TFabricasFolhas fabricasPadrao()
{
    TFabricasFolhas fabricas;
    fabricas.Informacoes = [](QWidget *pai) -> std::unique_ptr<IQuadroInformacoes> {
        return std::make_unique<TFrInformacoesZelm>(pai);
    };
    fabricas.Beneficiarios = [](QWidget *pai,
                                TQuadroBeneficiarios quadro) -> std::unique_ptr<IQuadroBeneficiarios> {
        return std::make_unique<TFrBeneficiarios>(pai, quadro);
    };
    fabricas.Resumo = [](QWidget *pai) -> std::unique_ptr<IQuadroResumo> {
        return std::make_unique<TFrResumo>(pai);
    };
    fabricas.Comprovante = [](QWidget *pai) -> std::unique_ptr<IQuadroComprovante> {
        return std::make_unique<TFrComprovante>(pai);
    };
    // One class serves the four annex windows and is told by janela which of them it stands for.
    fabricas.Anexo = [](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        return std::make_unique<TSubstitutoAnexo>(pai, janela);
    };
    return fabricas;
}
} // namespace

TFabricasFolhas &FabricasFolhas()
{
    static TFabricasFolhas fabricas = fabricasPadrao();
    return fabricas;
}

void RestauraFabricasFolhas()
{
    FabricasFolhas() = fabricasPadrao();
}
