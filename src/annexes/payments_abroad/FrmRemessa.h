#pragma once

#include "annexes/payments_abroad/RemessaVisao.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "editing/FolhasDeclaracao.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class TfrValoresRemessa;
class TfrmRelFonteBeneficiario;
class TkroRemessaControlador;
class TkroRemessaDAO;

// The sheet of the beneficiaries resident abroad: one beneficiary at a time
// in the identification panel, stored through its controller as soon as the
// panel is left. The rows are read once and again after each write; the
// row shown is either one of them or a new one.
class TfrmRemessa final : public QWidget, public IJanelaAnexo, public IkroRemessaVisao
{
    Q_OBJECT

public:
    explicit TfrmRemessa(QWidget *pai);
    ~TfrmRemessa() override;

    // IJanelaAnexo
    QWidget *Widget() override { return this; }
    void Inicializa(TZelm *declaracao) override;
    void Mostra(int32_t codigo) override;
    void Posicionar(const QString &chave, const QString &tipoItem, const QString &campo) override;
    bool Inicializado() const override { return true; }
    void Recarrega() override;
    // Stores the row shown when it changed; false when a rule refused it.
    bool ConfirmaEdicao() override;

    // IkroRemessaVisao
    void AdicionaPais(const TkroPais &pais) override;
    void IncluiRemessa() override;
    QString GetBairro() const override;
    QString GetCdPais() const override;
    QString GetCidade() const override;
    QString GetComplemento() const override;
    QString GetCxPostal() const override;
    int32_t GetId() const override;
    QString GetCdRelFonteBeneficiario() const override;
    QString GetInTipoBeneficiario() const override;
    QString GetLogradouro() const override;
    QString GetNif() const override;
    QString GetInBenefDispensaNif() const override;
    QString GetInPaisDispensaNif() const override;
    QString GetNumero() const override;
    QString GetNi() const override;
    QString GetNome() const override;
    QString GetTelefone() const override;
    QString GetEstado() const override;
    void SetAoSalvar(Acao) override {}
    void SetAoExcluir(Acao) override {}
    void SetAoIncluir(Acao) override {}
    void SetAoHabilitarValores(Acao) override {}
    void SetAoMudarRegistro(Acao) override {}
    void SetAoLimparValores(Acao) override {}
    void SetAoValidarCampo(ValidacaoCampo acao) override { m_aoValidarCampo = std::move(acao); }
    void SetAoVerificarExistencia(Verificacao) override {}
    TZelm *GetDeclaracao() const override { return m_declaracao; }
    void SetFormValores(IkroValoresRemessaVisao *) override {}
    void MostraErro(const TkroErro &erro) override;
    void IrPara(int32_t) override {}

    // False when the payments grid refused to be left.
    bool FocaTipoBeneficiario();
    void FocaNi();
    // Whether the last store was refused; cleared when asked.
    bool EdicaoRecusada();
    void MarcaRecusada(bool recusada) { m_recusada = recusada; }
    // The declarant changed: the payments are read again.
    void atualizaFormExterno();

    // The payments grid is entered: the beneficiary must be complete, and
    // is stored first. False when the grid may not be used.
    bool EntraValores();
    // The payments of the beneficiary shown, through the controller.
    void CarregaValores();
    // A name is typed: payments may be added (the first one stores the
    // beneficiary).
    bool NomeInformado() const { return !GetNome().trimmed().isEmpty(); }

    // The buttons of the panel.
    void btnBbFirstClick();
    void btnBbPriorClick();
    void btnBbNextClick();
    void btnBbLastClick();
    void btnBbAddClick();
    void btnBbDeleteClick();
    void btnBbDesfazerClick();
    void btnPesquisarClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontaPainel();
    void MontaBotoes(QWidget *faixa);
    QLineEdit *NovoEdit(const char *nome, int largura);
    void Registra(int campo, QWidget *controle);

    void CarregaLinhas();
    void MostraLinha(int indice);
    void MostraNova();
    void Move(int indice);
    bool NovaIncompleta() const;
    void Cancela();
    void Alterado();

    void AplicaTipo();
    void AplicaNif();
    void MarcaMotivo(QCheckBox *caixa);
    void AtualizaRelacao();
    void AtualizaContador();
    void Habilita();

    bool SaiPainel();
    bool RegraNif();
    bool VerificaDuplicado();
    bool Grava();
    bool Recusa(QWidget *controle, const QString &mensagem);
    void ValidaSaida(QWidget *controle, QWidget *destino);
    bool ConfereCampo(uint8_t campo, QWidget *destino);
    void BuscaNome();
    void EscolheRelacao();
    bool DeclaranteEmpresa() const;

    TZelm *m_declaracao = nullptr;
    std::unique_ptr<TkroRemessaDAO> m_dao;
    std::unique_ptr<TkroRemessaControlador> m_controlador;
    ValidacaoCampo m_aoValidarCampo;

    std::vector<TLinhaRemessa> m_linhas;
    // Index in m_linhas of the row shown; -1 for a new row.
    int m_atual = -1;
    bool m_editando = false;
    bool m_carregando = false;
    bool m_recusada = false;
    bool m_incluindo = false;
    // A field's leave check is under way: the focus it moves leaves nothing.
    bool m_validandoSaida = false;
    QString m_nifLembrado;
    std::map<int, QWidget *> m_campos;

    QFrame *m_painel = nullptr;
    QComboBox *m_cbbInTipoBeneficiario = nullptr;
    QComboBox *m_cbbCdPais = nullptr;
    QLineEdit *m_edtNIF = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    QLineEdit *m_cbbRelFonteBeneficiario = nullptr;
    QToolButton *m_btnRelacao = nullptr;
    QLabel *m_wwdbedit3 = nullptr;
    QLabel *m_lbl2 = nullptr;
    QLabel *m_lbl3 = nullptr;
    QLineEdit *m_edtNI = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtLogradouro = nullptr;
    QLineEdit *m_edtNumero = nullptr;
    QLineEdit *m_edtComplemento = nullptr;
    QLineEdit *m_edtBairro = nullptr;
    QLineEdit *m_edtCxdPostal = nullptr;
    QLineEdit *m_edtCidade = nullptr;
    QLineEdit *m_edtEstado = nullptr;
    QLineEdit *m_edtTelefone = nullptr;
    QLabel *m_lblContador = nullptr;
    TfrValoresRemessa *m_frValores = nullptr;
    QWidget *m_grdValores = nullptr;
    QToolButton *m_btnBbFirst = nullptr;
    QToolButton *m_btnBbPrior = nullptr;
    QToolButton *m_btnBbNext = nullptr;
    QToolButton *m_btnBbLast = nullptr;
    QToolButton *m_btnPesquisar = nullptr;
    QToolButton *m_btnBbAdd = nullptr;
    QToolButton *m_btnBbDelete = nullptr;
    QToolButton *m_btnBbDesfazer = nullptr;
    // Made once and kept, so it offers the relation chosen last.
    TfrmRelFonteBeneficiario *m_frmRelFonteBeneficiario = nullptr;
};

// The key of the beneficiary last shown, saved or positioned.
extern QString RemessaAtual;
