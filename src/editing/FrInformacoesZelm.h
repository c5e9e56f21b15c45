#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>

class Consulta;
class QComboBox;
class TZelmCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class TEditData;
class TZelmEdit;
class Transacao;

// The declarant and responsible-person sheet: the declarant's number, name
// and nature, the declaration's indicators, the special-situation event,
// original or rectifying, and the person responsible for filling in the
// declaration, picked from or typed into the catalogue's list.
class TFrInformacoesZelm final : public QWidget, public IQuadroInformacoes
{
    Q_OBJECT

public:
    explicit TFrInformacoesZelm(QWidget *pai);
    ~TFrInformacoesZelm() override;

    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }
    void SetColecao(TColecaoZelm *colecao) override { m_colecao = colecao; }
    void Inicia(TFrDeclaracao *declaracao) override;
    void Encerra() override;
    bool ConfirmaEdicao() override;

    void AssociaDeclarante();
    void AssociaResponsavel();
    static QString TextoSimNao(bool valor);

private:
    void CriaControles();
    void AjustaLeiaute();
    void AjustaIndicadoresNatureza(uint8_t codigo);
    void MostraIndicadores();
    void AbreLista();
    bool SalvaCabecalho();
    bool ProprioResponsavel() const;
    void TravaNomeResp();
    void CopiaLinha(int linha);
    int LinhaDoCpf(const QString &texto) const;
    void LimpaResponsavel();

    void DeNomeChange();
    void DeNomeExit(QWidget *destino);
    void DblcResponsavelCloseUp(int linha);
    // The responsible person's CPF stored, or refused with its message.
    bool DblcResponsavelExit();
    void DeNomeRespExit(QWidget *destino);
    void GbExit();
    void RbRetificadoraClick();
    // A date committed by the field reaches the declaration once the months
    // it removes are confirmed.
    void EdDataEventoChange();
    void AplicaDataEvento(const QDate &data);
    void FrameExit(QWidget *destino);

    TZelm *m_declaracao = nullptr;
    TColecaoZelm *m_colecao = nullptr;
    TFrDeclaracao *m_host = nullptr;
    bool m_carregado = false;
    std::unique_ptr<Transacao> m_transResponsaveis;
    std::unique_ptr<Consulta> m_qryResponsaveis;

    QLabel *m_lbCpfCgc = nullptr;
    QLabel *m_lbNomeRazaoS = nullptr;
    TZelmEdit *m_deCpfCnpj = nullptr;
    TZelmEdit *m_deNome = nullptr;
    QLabel *m_lbNatureza = nullptr;
    QLineEdit *m_edtNatureza = nullptr;
    QWidget *m_linhas = nullptr;
    QWidget *m_pnlEspecial = nullptr;
    QLabel *m_lbEspecial = nullptr;
    QWidget *m_pnlEvento = nullptr;
    QLabel *m_lbTipoEvento = nullptr;
    QComboBox *m_cbTipoEvento = nullptr;
    TEditData *m_edDataEvento = nullptr;
    QGroupBox *m_gbRespCnpj = nullptr;
    TZelmEdit *m_deRespNoCnpj = nullptr;
    QRadioButton *m_rbNao = nullptr;
    QRadioButton *m_rbSim = nullptr;
    TZelmEdit *m_deNrRecibo = nullptr;
    TZelmCombo *m_dblcResponsavel = nullptr;
    QStandardItemModel *m_listaResponsaveis = nullptr;
    TZelmEdit *m_deNomeResp = nullptr;
    TZelmEdit *m_deDDD = nullptr;
    TZelmEdit *m_deTelefone = nullptr;
    TZelmEdit *m_deRamal = nullptr;
    TZelmEdit *m_deFax = nullptr;
    TZelmEdit *m_deEmail = nullptr;
};
