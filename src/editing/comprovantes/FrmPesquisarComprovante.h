#pragma once

#include "shell/dialogos/QuadroPesquisaBeneficiarios.h"

#include <functional>

class TZelm;

// "Pesquisar comprovante de rendimentos": finds the beneficiaries that have
// an income statement by CPF/CNPJ and name; a double click on a row moves
// the statement page to it and leaves the window open. Modeless and on top,
// it belongs to the statement page, which closes it with the declaration.
class TFrmPesquisarComprovante : public TQuadroPesquisaBeneficiarios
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

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TEscolha m_escolha;
};
