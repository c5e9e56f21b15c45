/*
 * Puts one report-side object in front of another: calls are passed on with their arguments
 * unchanged, except ImprimePendencias, which this class answers itself. The target is not held as
 * an object but fetched through a stored function at the moment of the call, so it may be created
 * or replaced after this one is built. A forward keeps no state of its own between calls.
 */
#pragma once

#include "shell/impressao/DespachoImpressao.h"

#include <functional>
#include <utility>

// The report side as installed, with the pending-items list's print entries
// printing the open pending-items window's list.
class TRelatoriosComPendencias final : public IRelatoriosImpressao
{
public:
    explicit TRelatoriosComPendencias(std::function<IRelatoriosImpressao &()> relatorios)
        : m_relatorios(std::move(relatorios))
    {
    }

    // arquivos and ni go through as references, so what the target writes in them reaches the
    // caller.
    uint8_t ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao, const QString &titulo,
                                        QString &ni) override
    {
        return m_relatorios().ExecutaAssistenteRelatorios(arquivos, declaracao, titulo, ni);
    }
    bool SemDados(TZelm &declaracao) override { return m_relatorios().SemDados(declaracao); }
    void ImprimeTotaisPorCodigo(TZelm &declaracao, bool visualizar, bool sintetico) override
    {
        m_relatorios().ImprimeTotaisPorCodigo(declaracao, visualizar, sintetico);
    }
    void ImprimeListaBeneficiarios(TZelm &declaracao, bool visualizar) override
    {
        m_relatorios().ImprimeListaBeneficiarios(declaracao, visualizar);
    }
    void ImprimeRelatorioGerencial(bool visualizar) override
    {
        m_relatorios().ImprimeRelatorioGerencial(visualizar);
    }
    void ImprimeDeclaracaoCompleta(TZelm &declaracao, bool visualizar) override
    {
        m_relatorios().ImprimeDeclaracaoCompleta(declaracao, visualizar);
    }
    void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &texto) override
    {
        m_relatorios().ImprimeRecibos(arquivos, unico, texto);
    }
    void ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar) override
    {
        m_relatorios().ImprimeComprovantes(declaracao, ni, visualizar);
    }
    // Takes no declaration and does not fetch the target through m_relatorios.
    void ImprimePendencias(bool visualizar) override;
    void ImprimeTotalMensalPorCodigo(TZelm &declaracao, bool visualizar) override
    {
        m_relatorios().ImprimeTotalMensalPorCodigo(declaracao, visualizar);
    }
    void ImprimeResumoDeclaracao(TZelm &declaracao, bool visualizar) override
    {
        m_relatorios().ImprimeResumoDeclaracao(declaracao, visualizar);
    }

private:
    // Must hold a function before the first forwarded call: calling an empty std::function throws
    // std::bad_function_call.
    std::function<IRelatoriosImpressao &()> m_relatorios;
};
