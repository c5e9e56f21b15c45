#pragma once

#include "editing/FolhasDeclaracao.h"
#include "shell/principal/QuadroDeclaracao.h"

#include <QWidget>

#include <array>
#include <memory>

class QStackedWidget;
class Transacao;

// The frame of an open declaration: one page per sheet, no tabs shown, the
// page chosen by the tree, the go-to-field callback and the main window's
// keys. It hosts the sheets and the annex windows, switches the optional
// pages, and commits the sheets before a command.
class TFrDeclaracao final : public QWidget, public IQuadroDeclaracao
{
    Q_OBJECT

public:
    explicit TFrDeclaracao(QWidget *pai);
    ~TFrDeclaracao() override;

    QWidget *Widget() override { return this; }
    void Inicia(const TPosicionarCampoEvent &posicionarCampo, QWidget *principal) override;
    void Encerra() override;
    void SetDeclaracao(TZelm *declaracao) override;
    void SetColecao(TColecaoZelm *colecao) override;
    void AtualizaColecao() override {}
    void SetSincronizarComprovante(bool sincronizar) override;
    void OcultaAbas() override;
    void LigaEventosArvore(const TEventosArvore &eventos) override;
    void LigaMudancaPagina(const std::function<void()> &aoMudar) override { m_aoMudarPagina = aoMudar; }
    bool ConfirmaEdicao() override;
    bool ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios quadro) override;
    bool ConfirmaEdicaoComprovante() override;
    bool ConfirmaFolhaAtual() override;
    TPaginaDeclaracao PaginaAtiva() const override;
    void SelecionaPagina(TPaginaDeclaracao pagina) override;
    void SelecionaPaginaAnterior() override;
    void SetContextoAjudaPaginas(int32_t contexto) override { m_contextoAjuda = contexto; }
    bool Foca(const QString &quadro, const QString &pagina, const QString &controle) override;
    QString ControleAtivo() const override;
    bool TemColecaoAnexos(TQuadroBeneficiarios quadro) const override;
    int TipoDoAnexo(TQuadroBeneficiarios quadro, int id) override;
    void PosicionarAnexo(TQuadroBeneficiarios quadro, const QString &valor, int tipo) override;
    void PosicionarBeneficiario(TQuadroBeneficiarios quadro, const QString &valor) override;
    void RefazTelaDependeCodigo(TQuadroBeneficiarios quadro) override;
    void FrameEnter(TQuadroBeneficiarios quadro) override;
    void PosicionarBeneficiarioComprovante(const QString &valor) override;
    bool NomeComprovantePodeFocar() const override;
    void CarregaComprovante() override;
    void PosicionarRemessa(const QString &id, const QString &codigo, const QString &valor) override;
    void PosicionarPlanoSaude(const QString &id, const QString &codigo, const QString &valor) override;
    void PosicionarRra(const QString &id, const QString &valor, uint8_t codigo) override;
    void MostraFundos(bool mostra) override;
    void MostraProcessos(bool mostra) override;
    void MostraComprovante(bool mostra) override;
    bool FundosMostrados() const override { return m_fundos; }
    bool ProcessosMostrados() const override { return m_processos; }
    bool ComprovanteMostrado() const override { return m_comprovante; }
    void MostraFicha(int32_t codigo) override;
    int32_t FichaAtual() const override { return m_fichaAtual; }
    void DefineDescricao(TQuadroBeneficiarios quadro, const QString &descricao) override;

    // After an event date removed the values past its month: what the
    // sheets hold in memory is read again.
    void RecarregaAposEncerramento();

    int32_t ContextoAjuda() const { return m_contextoAjuda; }
    bool PaginaHabilitada(TPaginaDeclaracao pagina) const;
    bool AbaVisivel(TPaginaDeclaracao pagina) const;
    QString TituloPagina(TPaginaDeclaracao pagina) const;
    IQuadroBeneficiarios &Beneficiarios(TQuadroBeneficiarios quadro);

private:
    // The sheets, built when a declaration is first opened: a start that
    // opens none builds none.
    struct TFolhas
    {
        std::unique_ptr<IQuadroInformacoes> informacoes;
        std::array<std::unique_ptr<IQuadroBeneficiarios>, 3> beneficiarios;
        std::unique_ptr<IQuadroResumo> resumo;
        std::unique_ptr<IQuadroComprovante> comprovante;
        std::array<std::unique_ptr<IJanelaAnexo>, 4> anexos;
    };

    void CriaPaginas();
    TFolhas &Folhas();
    void CriaFolhas();
    QWidget *Pagina(TPaginaDeclaracao pagina) const;
    // The sheet in hand on that page; nullptr for a page that holds no
    // record.
    IFolhaEmMao *Folha(TPaginaDeclaracao pagina);
    // A sheet refused with the focus on one of its fields while another
    // page is shown: its page comes up, so the field is seen.
    void MostraPaginaDoFoco();
    // Commits the field in hand, then every sheet in hand in its order.
    bool ConfirmaFolhas();
    // The page guard, then the change and its handler; false when refused.
    bool MudaPagina(TPaginaDeclaracao pagina);
    void AtivaPagina(TPaginaDeclaracao pagina);
    void MostraComprovantes(int32_t codigo);
    void FocaSePuder(QWidget *widget) const;
    QWidget *Controle(const QWidget *quadro, const char *nome) const;
    void EntrouInformacoes();

    TZelm *m_declaracao = nullptr;
    TColecaoZelm *m_colecao = nullptr;
    bool m_fundos = false;
    bool m_comprovante = false;
    bool m_processos = false;
    TPosicionarCampoEvent m_posicionarCampo;
    std::function<void()> m_aoMudarPagina;
    int32_t m_fichaAtual = 0;
    int32_t m_contextoAjuda = 0;
    std::unique_ptr<Transacao> m_qryDeclaracao;

    QStackedWidget *m_pgDeclaracao = nullptr;
    std::array<QWidget *, 11> m_paginas{};
    std::array<bool, 11> m_abas{};
    std::array<QString, 11> m_titulos;
    std::unique_ptr<TFolhas> m_folhas;
};
