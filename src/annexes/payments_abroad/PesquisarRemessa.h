#pragma once

#include "shell/controles/BotoesPesquisa.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;
class TZelm;
class TZelmButton;
struct TResultadoRemessa;

// Positions the payments-abroad editor: key, go-to code, field.
using TPosicionaRemessa = std::function<void(const QString &id, const QString &codigo, const QString &campo)>;

// The search of the beneficiaries abroad of the open declaration by kind,
// country and the starts of the NIF, the CPF/CNPJ and the name. Modeless:
// the editor makes a new one at each request and owns it; a pick positions
// the editor and closes the search.
class TfrmPesquisarRemessa final : public QDialog
{
    Q_OBJECT

public:
    TfrmPesquisarRemessa(const TZelm &declaracao, TPosicionaRemessa posiciona, QWidget *pai);
    ~TfrmPesquisarRemessa() override;

    // The countries offered, in the editor's order.
    void AdicionaPais(const QString &nome, const QString &codigo);

    void Executar();
    void Limpar();
    void Posicionar();
    bool PodePosicionar() const;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void MostraResultado(const std::vector<TResultadoRemessa> &linhas);
    void HabilitaPosicionar(bool habilitado);

    const TZelm &m_declaracao;
    TPosicionaRemessa m_posiciona;
    QComboBox *m_cbbCdPais = nullptr;
    QComboBox *m_cbbInTipoBeneficiario = nullptr;
    QLineEdit *m_edtNIF = nullptr;
    QLineEdit *m_edtNI = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QTableWidget *m_grd1 = nullptr;
    TBotoesPesquisa m_botoes;
};
