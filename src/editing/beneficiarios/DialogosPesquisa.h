#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TZelm;

// What a pick of a search hands back: the source key (FONTE_DK).
using TPosicionaFonte = std::function<void(int32_t chave)>;

// The common frame of the two source searches: criteria above, the
// "&Executar", "&Limpar" and "&Posicionar" buttons, the result grid. A pick
// ("&Posicionar" or a double click) calls the owner back and leaves the
// window open.
class TPesquisaFonte : public QDialog
{
    Q_OBJECT

public:
    TPesquisaFonte(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona);

    void btnTbExecutarClick();
    void btnTbLimparClick();
    void btnPosicionarClick();
    QTableView *Grade() const { return m_grade; }
    QStandardItemModel *Resultado() const { return m_resultado; }
    bool PodePosicionar() const;

protected:
    // Runs the search, appending the rows; answers how many.
    virtual int Pesquisa() = 0;
    virtual void LimpaCriterios() = 0;
    void CriaGrade(const QStringList &titulos, const QList<int> &larguras);
    void AdicionaLinha(int32_t chave, const QStringList &valores);
    QWidget *Criterios() const { return m_criterios; }

    TZelm &m_declaracao;

private:
    void HabilitaPosicionar(bool habilitar);

    TPosicionaFonte m_posiciona;
    QWidget *m_criterios = nullptr;
    QTableView *m_grade = nullptr;
    QStandardItemModel *m_resultado = nullptr;
    QPushButton *m_btnPosicionar = nullptr;
    QPushButton *m_btnPosicionarInativo = nullptr;
};

// "Pesquisar justiça do trabalho/federal/estadual/Distrito Federal".
class TfrmPesquisarProcesso final : public TPesquisaFonte
{
    Q_OBJECT

public:
    TfrmPesquisarProcesso(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona);
    static void Executa(QWidget *pai, TZelm &declaracao, const TPosicionaFonte &posiciona);

    // The parameters of the last search, in the procedure's order.
    QVariantList UltimosParametros() const { return m_parametros; }

protected:
    int Pesquisa() override;
    void LimpaCriterios() override;

private:
    QComboBox *m_cbbNrProcesso = nullptr;
    QComboBox *m_cbbOpcaoFiltroNProcesso = nullptr;
    QComboBox *m_cmbTipoProcesso = nullptr;
    QComboBox *m_cbbCPFCNPJAdv = nullptr;
    QComboBox *m_cbbOpcaoFiltroCPFCNPJAdv = nullptr;
    QComboBox *m_cbbNomeAdv = nullptr;
    QComboBox *m_cbbOpcaoFiltroNomeAdv = nullptr;
    QVariantList m_parametros;
};

// "Pesquisar fundo ou clube de investimento".
class TfrmPesquisarFundo final : public TPesquisaFonte
{
    Q_OBJECT

public:
    TfrmPesquisarFundo(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona);
    static void Executa(QWidget *pai, TZelm &declaracao, const TPosicionaFonte &posiciona);

    QVariantList UltimosParametros() const { return m_parametros; }

protected:
    int Pesquisa() override;
    void LimpaCriterios() override;

private:
    QComboBox *m_cbbCNPJ = nullptr;
    QComboBox *m_cbbCbCriteriosCPFCNPJ = nullptr;
    QComboBox *m_cbbNome = nullptr;
    QComboBox *m_cbbCbCriteriosNome = nullptr;
    QVariantList m_parametros;
};
