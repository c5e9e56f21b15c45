#pragma once

#include "shell/impressao/DespachoImpressao.h"

#include <QStringList>

// The report wizard as the print commands see it: it notes each title it
// was opened with, is cancelled and prints nothing.
class TRelatoriosAnotados : public IRelatoriosImpressao
{
public:
    uint8_t ExecutaAssistenteRelatorios(QStringList &, TZelm &, const QString &titulo, QString &) override
    {
        titulos << titulo;
        return 0;
    }
    bool SemDados(TZelm &) override { return false; }
    void ImprimeTotaisPorCodigo(TZelm &, bool, bool) override {}
    void ImprimeListaBeneficiarios(TZelm &, bool) override {}
    void ImprimeRelatorioGerencial(bool) override {}
    void ImprimeDeclaracaoCompleta(TZelm &, bool) override {}
    void ImprimeRecibos(const QStringList &, bool, const QString &) override {}
    void ImprimeComprovantes(TZelm &, const QString &, bool) override {}
    void ImprimePendencias(bool) override {}
    void ImprimeTotalMensalPorCodigo(TZelm &, bool) override {}
    void ImprimeResumoDeclaracao(TZelm &, bool) override {}

    QStringList titulos;
};
