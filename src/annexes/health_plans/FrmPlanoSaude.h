#pragma once

#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/anexos/PlanoSaude.h"
#include "editing/FolhasDeclaracao.h"
#include "store/PlanoSaudeDAO.h"
#include "store/TabelaMemoria.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QFrame;
class TBotaoPainel;
class TZelm;
class TZelmEdit;
class TfrDependentesPlanoSaude;

// The editor of the declaration's collective health plans: operators, the
// holders of the operator shown and the dependants of the holder shown.
// Each level is written to the declaration database when the user leaves
// its panel (or, for a dependant, its row); there is no save command.
class TfrmPlanoSaude : public QWidget, public IJanelaAnexo
{
    Q_OBJECT

public:
    explicit TfrmPlanoSaude(QWidget *pai = nullptr);
    ~TfrmPlanoSaude() override;

    QWidget *Widget() override { return this; }
    void Inicializa(TZelm *declaracao) override;
    void Mostra(int32_t codigo) override;
    // Codes 53 (operator's CNPJ), 54 operator, 55 holder, 56 dependant; the
    // last argument names the field.
    void Posicionar(const QString &id, const QString &codigo, const QString &campo) override;
    bool Inicializado() const override { return m_declaracao != nullptr; }
    void Recarrega() override;
    // Saves what is shown when it changed; false after a refusal, with the
    // focus on the field concerned.
    bool ConfirmaEdicao() override;

    // What the dependants grid needs of the window.
    TZelm &Declaracao() const { return *m_declaracao; }
    TkroTitularPlanoSaude &Titular() { return *m_titular; }
    TkroDependentePlanoSaudeDAO &DependenteDAO() { return *m_dependenteDAO; }
    TkroPlanoSaudeDAO &PlanoSaudeDAO() { return *m_planoSaudeDAO; }
    void FocaPendente();
    void GuardaCopias();

private:
    enum class Painel { Nenhum, Operadora, Titular, Dependente };

    void CriaControles();
    // Binds the edits to the records shown, or unbinds them.
    void LigaCampos(bool ligado);
    Painel PainelDe(QWidget *controle) const;
    void MudouFoco(QWidget *antigo, QWidget *novo);
    // False when the field refused what it holds (its message shown).
    bool SaiDoCampo(QWidget *campo);
    bool SaiDoPainel(Painel painel);
    void EntraNoPainel(Painel painel);
    // Runs what leaving the panel with the focus would run, as a button
    // press does; false when a save was refused.
    bool ConfirmaPainelAtual();

    // Operators.
    void CarregaOperadoras();
    void CarregaOperadora();
    bool GravaOperadora();
    void InsereLinhaOperadora();
    void AlteraLinhaOperadora();
    void AtualizaContadorOperadora();
    void HabilitaBotoesOperadora();
    void GuardaCopiaOperadora();
    void RestauraOperadora();
    bool LocalizaOperadora(int32_t id);
    bool VerificaCnpj();
    bool VerificaRegistroAns();
    void LimpaOperadora();
    void NavegaOperadora(int destino);
    void IncluiOperadora();
    void ExcluiOperadora();
    void DesfazOperadora();
    void PesquisaOperadora();

    // Holders.
    void CarregaTitulares();
    void CarregaTitular();
    bool GravaTitular();
    void AtualizaContadorTitular();
    void HabilitaBotoesTitular();
    void GuardaCopiaTitular();
    void RestauraTitular();
    bool LocalizaTitular(int32_t id);
    bool VerificaCpf();
    void NavegaTitular(int destino);
    void IncluiTitular();
    void ExcluiTitular();
    void DesfazTitular();
    void PesquisaTitular();

    TZelm *m_declaracao = nullptr;
    std::unique_ptr<TkroPlanoSaude> m_operadora;
    std::unique_ptr<TkroPlanoSaude> m_copiaOperadora;
    std::unique_ptr<TkroPlanoSaudeDAO> m_planoSaudeDAO;
    std::unique_ptr<TkroTitularPlanoSaude> m_titular;
    std::unique_ptr<TkroTitularPlanoSaude> m_copiaTitular;
    std::unique_ptr<TkroTitularPlanoSaudeDAO> m_titularDAO;
    std::unique_ptr<TkroDependentePlanoSaudeDAO> m_dependenteDAO;
    TabelaMemoria m_cdsOperadora;
    TabelaMemoria m_cdsTitular;

    QFrame *m_pnlOperadora = nullptr;
    QFrame *m_pnlTitular = nullptr;
    TZelmEdit *m_edtCNPJOperadora = nullptr;
    TZelmEdit *m_edtRegistroANS = nullptr;
    TZelmEdit *m_edtNomeOperadora = nullptr;
    TZelmEdit *m_edtCPFTitular = nullptr;
    TZelmEdit *m_edtNomeTitular = nullptr;
    TZelmEdit *m_edtTitularValor = nullptr;
    QLabel *m_lblContadorOperadora = nullptr;
    QLabel *m_lblContadorTitular = nullptr;
    TBotaoPainel *m_btnPesquisaOperadora = nullptr;
    TBotaoPainel *m_btnPrimeiroOperadora = nullptr;
    TBotaoPainel *m_btnAnteriorOperadora = nullptr;
    TBotaoPainel *m_btnProximoOperadora = nullptr;
    TBotaoPainel *m_btnUltimoOperadora = nullptr;
    TBotaoPainel *m_btnIncluiOperadora = nullptr;
    TBotaoPainel *m_btnExcluiOperadora = nullptr;
    TBotaoPainel *m_btnDesfazOperadora = nullptr;
    TBotaoPainel *m_btnPesquisaTitular = nullptr;
    TBotaoPainel *m_btnPrimeiroTitular = nullptr;
    TBotaoPainel *m_btnAnteriorTitular = nullptr;
    TBotaoPainel *m_btnProximoTitular = nullptr;
    TBotaoPainel *m_btnUltimoTitular = nullptr;
    TBotaoPainel *m_btnIncluiTitular = nullptr;
    TBotaoPainel *m_btnExcluiTitular = nullptr;
    TBotaoPainel *m_btnDesfazTitular = nullptr;
    TfrDependentesPlanoSaude *m_dependentes = nullptr;

    Painel m_painelAtual = Painel::Nenhum;
    bool m_tratandoFoco = false;
    QMetaObject::Connection m_conexaoFoco;
};
