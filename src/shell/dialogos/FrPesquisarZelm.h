#pragma once

#include "shell/principal/QuadroDeclaracao.h"
#include "store/TabelaMemoria.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QTableView;
class TBeneficiarioZelm;
class TPesquisaBeneficiarios;
class TZelmButton;
class ModeloTabelaMemoria;
class TZelm;

// Finds beneficiaries of the open declaration by CPF/CNPJ, name and revenue
// code, lists one row per item (and per accumulated-income item for the
// search of every source), and takes the user to the chosen row through
// the go-to-field callback.
class TFrPesquisarZelm : public QWidget
{
    Q_OBJECT

public:
    explicit TFrPesquisarZelm(QWidget *pai = nullptr);
    ~TFrPesquisarZelm() override;

    // 0 funds and clubs, 1 judicial processes, 2 the declarant's own part,
    // 3 every source with the origin column; set before Inicia.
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

    QComboBox *DbcbCPFCNPJ() const { return m_cpfCnpj; }
    QComboBox *CbCriteriosCPFCNPJ() const { return m_criteriosCpfCnpj; }
    QComboBox *DbcbNome() const { return m_nome; }
    QComboBox *CbCriteriosNome() const { return m_criteriosNome; }
    QComboBox *DblcCodRet() const { return m_codigo; }
    QTableView *Grade() const { return m_grade; }
    TZelmButton *TbExecutar() const { return m_executar; }
    TZelmButton *TbLimpar() const { return m_limpar; }
    TZelmButton *TbLocalizar() const { return m_localizar; }
    TZelmButton *TbLocalizarInativo() const { return m_localizarInativo; }
    const TabelaMemoria &Resultado() const { return m_resultado; }

signals:
    // After a double click on the list has been handled.
    void OnGridDblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void LigaAtalhos();
    void PreparaColunas();
    void HabilitaPosicionar(bool habilitar);
    void OrdenaPor(int coluna);

    int32_t m_tipoPesquisa = 3;
    bool m_selBeneficiario = false;
    TZelm *m_declaracao = nullptr;
    TPosicionarCampoEvent m_posicionarCampo;
    QWidget *m_principal = nullptr;
    // Validates a typed CPF/CNPJ or an exact name as the editor would.
    std::unique_ptr<TBeneficiarioZelm> m_item;
    std::unique_ptr<TPesquisaBeneficiarios> m_pesquisa;

    TabelaMemoria m_resultado;
    ModeloTabelaMemoria *m_modelo = nullptr;
    QComboBox *m_cpfCnpj = nullptr;
    QComboBox *m_criteriosCpfCnpj = nullptr;
    QComboBox *m_nome = nullptr;
    QComboBox *m_criteriosNome = nullptr;
    QComboBox *m_codigo = nullptr;
    QWidget *m_painelCodigo = nullptr;
    QTableView *m_grade = nullptr;
    TZelmButton *m_executar = nullptr;
    TZelmButton *m_limpar = nullptr;
    TZelmButton *m_localizar = nullptr;
    TZelmButton *m_localizarInativo = nullptr;
};
