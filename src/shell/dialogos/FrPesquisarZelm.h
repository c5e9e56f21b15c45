#pragma once

#include "shell/dialogos/QuadroPesquisaBeneficiarios.h"
#include "shell/principal/QuadroDeclaracao.h"
#include "store/PesquisaBeneficiarios.h"

#include <cstdint>

class QComboBox;
class TZelm;

// Finds beneficiaries of the open declaration by CPF/CNPJ, name and revenue
// code, lists one row per item (and per accumulated-income item for the
// search of every source), and takes the user to the chosen row through
// the go-to-field callback.
class TFrPesquisarZelm : public TQuadroPesquisaBeneficiarios
{
    Q_OBJECT

public:
    explicit TFrPesquisarZelm(QWidget *pai = nullptr);
    ~TFrPesquisarZelm() override;

    // A TCriteriosPesquisa::TipoPesquisa; every source shows the origin
    // column. Set before Inicia.
    int32_t TipoPesquisa() const { return m_tipoPesquisa; }
    void SetTipoPesquisa(int32_t tipo) { m_tipoPesquisa = tipo; }
    // Selection only: no code, no source column, no going to a hit.
    bool SelBeneficiario() const { return m_selBeneficiario; }
    void SetSelBeneficiario(bool selecionar) { m_selBeneficiario = selecionar; }

    void Inicia(TZelm &Declaracao, const TPosicionarCampoEvent &PosicionarCampo, QWidget *Principal);
    // Forgets the declaration and the callback.
    void Encerra();
    bool Iniciado() const { return m_declaracao != nullptr; }

    void ExecutarClick();
    void TbLimparClick();
    // Takes the main window to the current row.
    void TbLocalizarClick();
    QString CpfCnpjSelecionado() const;

    QComboBox *DblcCodRet() const { return m_codigo; }

signals:
    // After a double click on the list has been handled.
    void OnGridDblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void PreparaColunas();
    void HabilitaPosicionar(bool habilitar);
    void OrdenaPor(int coluna);

    int32_t m_tipoPesquisa = TCriteriosPesquisa::PesquisaTodas;
    bool m_selBeneficiario = false;
    TZelm *m_declaracao = nullptr;
    TPosicionarCampoEvent m_posicionarCampo;
    QWidget *m_principal = nullptr;
    QComboBox *m_codigo = nullptr;
    QWidget *m_painelCodigo = nullptr;
};
