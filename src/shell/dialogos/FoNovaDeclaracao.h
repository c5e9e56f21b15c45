#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class TBarraBotoesDialogo;
class TColecaoZelm;
class TEditData;
class TZelm;

// Asks whether the new declarant is a company or a person.
class TfrmTipoDeclarante : public QDialog
{
    Q_OBJECT

public:
    // Shown centred over the main window, the new-declaration dialog
    // itself not being on screen yet.
    TfrmTipoDeclarante(QWidget *pai, const QWidget *janelaPrincipal);

    bool PessoaJuridica() const;
    bool PessoaFisica() const;
    QRadioButton *RbPJ() const { return m_rbPJ; }
    QRadioButton *RbPF() const { return m_rbPF; }
    TBarraBotoesDialogo &Botoes() const { return *m_botoes; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    const QWidget *m_janelaPrincipal;
    QRadioButton *m_rbPJ;
    QRadioButton *m_rbPF;
    TBarraBotoesDialogo *m_botoes;
};

// Creates a declaration in the catalogue: a company or a person declarant,
// its number, year, name, special situation and, for a company, its nature
// and the indicators that decide which sheets it has. The declaration is
// created only once the user confirms it.
class TFoNovaDeclaracao : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoNovaDeclaracao";

    TFoNovaDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &colecao);

    // Shows the company/person chooser; false when it was not answered OK.
    bool EscolheTipoDeclarante();
    void ConfiguraPessoaFisica();
    void ConfiguraPessoaJuridica();
    bool PessoaJuridica() const { return m_pessoaJuridica; }

    QLineEdit *EdtNI() const { return m_edtNI; }
    QComboBox *CbAnoRet() const { return m_cbAnoRet; }
    QLineEdit *DeNome() const { return m_deNome; }
    QRadioButton *RbSim() const { return m_rbSim; }
    QRadioButton *RbNao() const { return m_rbNao; }
    QComboBox *CbbTipoEvento() const { return m_cbbTipoEvento; }
    TEditData *EdtDataEvento() const { return m_edtDataEvento; }
    QComboBox *CbbTipoDeclarante() const { return m_cbbTipoDeclarante; }
    QCheckBox *Indicador(const char *nome) const;
    TBarraBotoesDialogo &Botoes() const { return *m_botoes; }

    void AjustaNatureza(int codigo);
    void AtualizaBotaoOk();
    void BbOkClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct TPainelIndicador
    {
        QFrame *painel;
        QCheckBox *caixa;
    };

    void CriaCampos();
    void CriaSituacaoEspecial();
    void CriaIndicadores();
    void AplicaPaleta();
    void Posiciona();
    TPainelIndicador &Painel(const char *caixa);
    void EmpilhaPaineis(const QList<const char *> &visiveis);

    void CbAnoRetChange(int indice);
    void cbbCbTipoDeclaranteChange(int indice);
    void rbRbSimEncerramentoClick();
    void rbRbNaoEncerramentoClick();
    void edtNIEnter();
    bool edtNIExit();
    bool DeNomeExit();
    bool NaturezaInformada();
    void DeNomeKeyPress();
    // The other establishment rule; false when it refused the number.
    bool AplicaRegraRaiz();
    void HabilitaEscolhasLivres(bool habilitar);
    void CopiaIndicadores();
    bool CampoValido() const;
    QString RotuloNi() const;
    void DevolveFoco(QWidget *campo);
    void EnterAvanca(QKeyEvent *evento);

    QWidget *m_janelaPrincipal;
    TZelm &m_declaracao;
    TColecaoZelm &m_colecao;
    bool m_pessoaJuridica = true;
    QLabel *m_lblNI = nullptr;
    QLineEdit *m_edtNI = nullptr;
    QComboBox *m_cbAnoRet = nullptr;
    QLabel *m_lblNome = nullptr;
    QLineEdit *m_deNome = nullptr;
    QFrame *m_grpSitEspecial = nullptr;
    QLabel *m_lblSitEspecial = nullptr;
    QRadioButton *m_rbSim = nullptr;
    QRadioButton *m_rbNao = nullptr;
    QFrame *m_pnlTipoEvento = nullptr;
    QComboBox *m_cbbTipoEvento = nullptr;
    TEditData *m_edtDataEvento = nullptr;
    QFrame *m_pnlNatureza = nullptr;
    QComboBox *m_cbbTipoDeclarante = nullptr;
    QList<TPainelIndicador> m_indicadores;
    TBarraBotoesDialogo *m_botoes = nullptr;
};

// True when the declaration was created; `declaracao` then holds it for the
// main window to open. False on Cancel and at once while the dialog exists.
bool ExecutaNovaDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &colecao);
