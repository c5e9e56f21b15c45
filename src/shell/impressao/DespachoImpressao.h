#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TZelm;

// The report side of the print entries: the report wizard and the report
// routines it leads to. `visualizar` shows the report in the preview window
// instead of printing it.
class IRelatoriosImpressao
{
public:
    virtual ~IRelatoriosImpressao() = default;

    // The wizard's action code, 0 when cancelled; `ni` is the beneficiary
    // chosen for a single income statement.
    virtual uint8_t ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao,
                                                const QString &titulo, QString &ni) = 0;
    // No items, payments abroad, sources, health-plan operators nor
    // accumulated income.
    virtual bool SemDados(TZelm &declaracao) = 0;
    virtual void ImprimeTotaisPorCodigo(TZelm &declaracao, bool visualizar, bool sintetico) = 0;
    virtual void ImprimeListaBeneficiarios(TZelm &declaracao, bool visualizar) = 0;
    virtual void ImprimeRelatorioGerencial(bool visualizar) = 0;
    virtual void ImprimeDeclaracaoCompleta(TZelm &declaracao, bool visualizar) = 0;
    // The delivery receipts of the files; `unico` with the receipt text the
    // delivery-file wizard produced for its one file.
    virtual void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &texto) = 0;
    virtual void ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar) = 0;
    // The pending-items list of the open verification window, when there is one.
    virtual void ImprimePendencias(bool visualizar) = 0;
    virtual void ImprimeTotalMensalPorCodigo(TZelm &declaracao, bool visualizar) = 0;
    virtual void ImprimeResumoDeclaracao(TZelm &declaracao, bool visualizar) = 0;
};

// Runs the report wizard for the kind the print entry chose and the report
// its answer names, on a copy of the open declaration.
class TDespachoImpressao
{
public:
    struct TJanela
    {
        // The open declaration, or null.
        std::function<TZelm *()> declaracaoAberta;
        std::function<bool()> catalogoVazio;
        std::function<bool()> fecharDeclaracao;
        // The gatekeeper.
        std::function<bool(const QString &nome)> podeAbrirForm;
    };

    TDespachoImpressao(IRelatoriosImpressao &relatorios, TJanela janela);

    // The wizard's title for a report kind.
    static QString Titulo(int32_t tipo);
    void MiImprimirClick(int32_t tipo);

private:
    void Executa(uint8_t codigo, TZelm &trabalho, const QStringList &arquivos, const QString &ni);

    IRelatoriosImpressao &m_relatorios;
    TJanela m_janela;
};
