#pragma once

#include "store/TabelaMemoria.h"

#include <QWidget>

#include <functional>
#include <memory>

class ModeloTabelaMemoria;
class QComboBox;
class QTableView;
class TBeneficiarioZelm;
class TPesquisaBeneficiarios;
class TZelm;
class TZelmButton;

// "Pesquisar comprovante de rendimentos": finds the beneficiaries that have
// an income statement by CPF/CNPJ and name; a double click on a row moves
// the statement page to it and leaves the window open. Modeless and on top,
// it belongs to the statement page, which closes it with the declaration.
class TFrmPesquisarComprovante : public QWidget
{
    Q_OBJECT

public:
    // The kind ("1" or "2") and NI without check digits of the chosen row.
    using TEscolha = std::function<void(const QString &tipo, const QString &base)>;

    explicit TFrmPesquisarComprovante(QWidget *dono);
    ~TFrmPesquisarComprovante() override;

    void Inicia(TZelm &declaracao, const TEscolha &escolha);

    void TbExecutarClick();
    void TbLimparClick();
    // The row of the grid's current index.
    void Escolhe(int linha);

    QComboBox *DbcbCPFCNPJ() const { return m_cpfCnpj; }
    QComboBox *CbCriteriosCPFCNPJ() const { return m_criteriosCpfCnpj; }
    QComboBox *DbcbNome() const { return m_nome; }
    QComboBox *CbCriteriosNome() const { return m_criteriosNome; }
    QTableView *Grade() const { return m_grade; }
    const TabelaMemoria &Resultado() const { return m_resultado; }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TEscolha m_escolha;
    std::unique_ptr<TBeneficiarioZelm> m_item;
    std::unique_ptr<TPesquisaBeneficiarios> m_pesquisa;
    TabelaMemoria m_resultado;
    ModeloTabelaMemoria *m_modelo = nullptr;
    QComboBox *m_cpfCnpj = nullptr;
    QComboBox *m_criteriosCpfCnpj = nullptr;
    QComboBox *m_nome = nullptr;
    QComboBox *m_criteriosNome = nullptr;
    QTableView *m_grade = nullptr;
    TZelmButton *m_localizar = nullptr;
    TZelmButton *m_localizarInativo = nullptr;
};
