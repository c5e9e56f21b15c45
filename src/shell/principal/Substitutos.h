#pragma once

#include "shell/impressao/DespachoImpressao.h"
#include "shell/principal/QuadroDeclaracao.h"

#include <QWidget>

#include <array>

class TZelm;
class TColecaoZelm;

// Stand-ins for the sheets that are not built yet. Each shows, in its own
// place, that the sheet is not built, and keeps just enough state for the
// main window to run around it.

class TSubstitutoQuadroDeclaracao final : public QWidget, public IQuadroDeclaracao
{
    Q_OBJECT

public:
    explicit TSubstitutoQuadroDeclaracao(QWidget *pai);

    // IQuadroDeclaracao does not derive from QWidget, so this is how a holder of the interface
    // reaches the widget. Both are the same object with a single lifetime.
    QWidget *Widget() override { return this; }
    void Inicia(const TPosicionarCampoEvent &, QWidget *) override {}
    void Encerra() override {}
    void SetDeclaracao(TZelm *) override {}
    void SetColecao(TColecaoZelm *) override {}
    void AtualizaColecao() override {}
    void SetSincronizarComprovante(bool) override {}
    // Goes back to the first page, so PaginaAtiva answers TsInformacoes whatever was selected
    // before.
    void OcultaAbas() override { m_pagina = TPaginaDeclaracao::TsInformacoes; }
    void LigaEventosArvore(const TEventosArvore &) override {}
    // The callback is not kept, so SelecionaPagina changes m_pagina without anything being run
    // afterwards.
    void LigaMudancaPagina(const std::function<void()> &) override {}
    // Nothing can be edited here, so the commits answer true; false would tell the caller that a
    // value was refused and its message shown.
    bool ConfirmaEdicao() override { return true; }
    bool ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios) override { return true; }
    bool ConfirmaEdicaoComprovante() override { return true; }
    bool ConfirmaFolhaAtual() override { return true; }
    TPaginaDeclaracao PaginaAtiva() const override { return m_pagina; }
    void SelecionaPagina(TPaginaDeclaracao pagina) override { m_pagina = pagina; }
    void SelecionaPaginaAnterior() override {}
    void SetContextoAjudaPaginas(int32_t) override {}
    // False is the interface's answer for a control that could not take the focus; there are no
    // controls here.
    bool Foca(const QString &, const QString &, const QString &) override { return false; }
    QString ControleAtivo() const override { return QString(); }
    // Answers that no frame has a source collection, in line with the 0 of TipoDoAnexo and the
    // empty positioning calls.
    bool TemColecaoAnexos(TQuadroBeneficiarios) const override { return false; }
    int TipoDoAnexo(TQuadroBeneficiarios, int) override { return 0; }
    void PosicionarAnexo(TQuadroBeneficiarios, const QString &, int) override {}
    void PosicionarBeneficiario(TQuadroBeneficiarios, const QString &) override {}
    void RefazTelaDependeCodigo(TQuadroBeneficiarios) override {}
    void FrameEnter(TQuadroBeneficiarios) override {}
    void PosicionarBeneficiarioComprovante(const QString &) override {}
    bool NomeComprovantePodeFocar() const override { return false; }
    void CarregaComprovante() override {}
    void PosicionarRemessa(const QString &, const QString &, const QString &) override {}
    void PosicionarPlanoSaude(const QString &, const QString &, const QString &) override {}
    void PosicionarRra(const QString &, const QString &, uint8_t) override {}
    // The three flags only record the request, so the matching getters agree with the last call
    // although no tab appears.
    void MostraFundos(bool mostra) override { m_fundos = mostra; }
    void MostraProcessos(bool mostra) override { m_processos = mostra; }
    void MostraComprovante(bool mostra) override { m_comprovante = mostra; }
    bool FundosMostrados() const override { return m_fundos; }
    bool ProcessosMostrados() const override { return m_processos; }
    bool ComprovanteMostrado() const override { return m_comprovante; }
    // Any code is accepted unchecked and given back by FichaAtual, which answers 0 before the
    // first call.
    void MostraFicha(int32_t codigo) override { m_ficha = codigo; }
    int32_t FichaAtual() const override { return m_ficha; }
    void DefineDescricao(TQuadroBeneficiarios, const QString &) override {}

private:
    TPaginaDeclaracao m_pagina = TPaginaDeclaracao::TsInformacoes;
    bool m_fundos = false;
    bool m_processos = false;
    bool m_comprovante = false;
    int32_t m_ficha = 0;
};

// Holds switches but no nodes, hence no selection, no sheet description and no clicks to report.
class TSubstitutoArvore final : public QWidget, public IArvoreNavegacao
{
    Q_OBJECT

public:
    explicit TSubstitutoArvore(QWidget *pai);

    QWidget *Widget() override { return this; }
    bool Chave(TChaveArvore chave) const override;
    void DefineChave(TChaveArvore chave, bool valor) override;
    QString SelecionaFicha(int16_t) override { return QString(); }
    // Stays -1 even after SelecionaFicha, because there is no node that could be selected.
    int32_t NoSelecionado() const override { return -1; }
    void LigaEventos(const TEventosNavegacao &) override {}

private:
    // The braces set every switch to false at the start. The enum's numeric value is the index, so
    // the array must be at least as long as the enum.
    std::array<bool, QuantidadeChavesArvore> m_chaves{};
};

// The windows and work not built yet: each says so in the message window.
bool SubstitutoImportacaoInicial(TColecaoZelm &catalogo);
void SubstitutoTransmissao(QWidget *principal);
void SubstitutoImportacao(QWidget *principal, TColecaoZelm &catalogo);
bool SubstitutoAssistGeracao(QString &texto, TZelm &declaracao, TColecaoZelm &catalogo);
void SubstitutoPendencias(TZelm &declaracao, const TPosicionarCampoEvent &posicionarCampo);
void SubstitutoAjuda(int32_t contexto);

// The report wizard, which is not built yet: it says so and is cancelled,
// so no report routine is ever reached.
class TSubstitutoRelatorios final : public IRelatoriosImpressao
{
public:
    uint8_t ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao, const QString &titulo,
                                        QString &ni) override;
    // True reports that there is nothing to print, which fits the empty print routines below.
    bool SemDados(TZelm &) override { return true; }
    void ImprimeTotaisPorCodigo(TZelm &, bool, bool) override {}
    void ImprimeListaBeneficiarios(TZelm &, bool) override {}
    void ImprimeRelatorioGerencial(bool) override {}
    void ImprimeDeclaracaoCompleta(TZelm &, bool) override {}
    void ImprimeRecibos(const QStringList &, bool, const QString &) override {}
    // Unlike the other print routines it shows a message, so a direct request for the statement is
    // not silent.
    void ImprimeComprovantes(TZelm &, const QString &, bool) override;
    void ImprimePendencias(bool) override {}
    void ImprimeTotalMensalPorCodigo(TZelm &, bool) override {}
    void ImprimeResumoDeclaracao(TZelm &, bool) override {}
};
