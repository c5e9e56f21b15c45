#pragma once

#include "shell/controles/BotoesPesquisa.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;
class TZelmButton;
struct TLinhaPesquisaRra;

// Positions the editor of the kind on an item: its key, the field to
// focus ("-1": the CPF) and the go-to code (57 or 58).
using TPosicionarRra = std::function<void(const QString &id, const QString &campo, uint8_t codigo)>;

// The search of the accumulated-income items of one kind (flag 0 the
// declarant's, 1 the courts') by beneficiary, process and lawyer; it
// positions the editor on the row chosen and stays open.
class TfrmPesquisarRra : public QDialog
{
    Q_OBJECT

public:
    // Modal; refused while a search window exists.
    static void Executa(int flag, TPosicionarRra posicionar, QWidget *pai);

    TfrmPesquisarRra(int flag, TPosicionarRra posicionar, QWidget *pai);
    ~TfrmPesquisarRra() override;

    void Limpar();
    // False when a number under "Completo" was refused (its message shown).
    bool Executar();
    void Posicionar();
    bool PodePosicionar() const;
    int Resultados() const;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void CriaControles();
    void MostraResultado(const std::vector<TLinhaPesquisaRra> &linhas);
    void HabilitaPosicionar(bool habilitado);

    int m_flag;
    TPosicionarRra m_posicionar;
    QComboBox *m_cbbCPF = nullptr;
    QComboBox *m_cbbCriterioCPF = nullptr;
    QComboBox *m_cbbNome = nullptr;
    QComboBox *m_cbbCriterioNome = nullptr;
    QLabel *m_label1 = nullptr;
    QComboBox *m_cbbProcesso = nullptr;
    QComboBox *m_cbbNIAdv = nullptr;
    QComboBox *m_cbbCriterioNIAdv = nullptr;
    QComboBox *m_cbbNomeAdv = nullptr;
    QComboBox *m_cbbCriterioNomeAdv = nullptr;
    TBotoesPesquisa m_botoes;
    QTableWidget *m_gridResultado = nullptr;
};
