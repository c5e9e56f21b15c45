#pragma once

#include "shell/impressao/DespachoImpressao.h"

#include <functional>

class QWidget;
class TColecaoZelm;

// The program's report side: the report wizard, the reports built so far,
// the pending-items list of the open verification window, and for the
// reports still to come a plain notice that they are not available yet.
class TRelatoriosZelm final : public IRelatoriosImpressao
{
public:
    struct TJanela
    {
        std::function<QWidget *()> principal;
        std::function<TColecaoZelm &()> catalogo;
    };

    explicit TRelatoriosZelm(TJanela janela);

    uint8_t ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao, const QString &titulo,
                                        QString &ni) override;
    bool SemDados(TZelm &declaracao) override;
    void ImprimeTotaisPorCodigo(TZelm &declaracao, bool visualizar, bool sintetico) override;
    void ImprimeListaBeneficiarios(TZelm &declaracao, bool visualizar) override;
    void ImprimeRelatorioGerencial(bool visualizar) override;
    void ImprimeDeclaracaoCompleta(TZelm &declaracao, bool visualizar) override;
    void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &texto) override;
    void ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar) override;
    void ImprimePendencias(bool visualizar) override;
    void ImprimeTotalMensalPorCodigo(TZelm &declaracao, bool visualizar) override;
    void ImprimeResumoDeclaracao(TZelm &declaracao, bool visualizar) override;

private:
    TJanela m_janela;
};
