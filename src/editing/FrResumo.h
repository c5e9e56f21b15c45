#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QWidget>

#include <memory>

class Consulta;
class ModeloTabelaMemoria;
class QGroupBox;
class QTabWidget;
class QTableView;
class TEditData;
class TModeloResumos;
class TZelmEdit;
class Transacao;

// The "Resumo" sheet: on "Geral" the declaration's totals, each edit bound
// to the declaration's total summary so it follows every item saved, the
// date of the last delivery file, the volumes and the revenue codes used;
// on "Discriminado" the totals of each source, read anew on every entry.
class TFrResumo final : public QWidget, public IQuadroResumo
{
    Q_OBJECT

public:
    explicit TFrResumo(QWidget *pai);
    ~TFrResumo() override;

    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }
    void Inicia() override;
    void Encerra() override;
    void SetComFundos(bool comFundos) override;
    void SetComProcessos(bool comProcessos) override { m_comProcessos = comProcessos; }
    void FrameEnter() override;

    // The text of the detail query after the last entry.
    QString SqlDiscriminado() const;
    // What a drag from a cell of the detail grid carries; nullptr for a
    // cell that holds no amount.
    std::unique_ptr<class TDragMonetario> CriaArrasto(const QModelIndex &indice) const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaGeral(QWidget *pagina);
    void CriaDiscriminado(QWidget *pagina);
    void AtualizaDataGeracao();
    void PosicionaGrupos();
    void ReabreConsultas();

    TZelm *m_declaracao = nullptr;
    bool m_comFundos = false;
    bool m_comProcessos = false;
    bool m_judiciais = false;
    std::unique_ptr<Transacao> m_transacao;
    std::unique_ptr<Consulta> m_qryResumos;
    std::unique_ptr<Consulta> m_qryCodigos;

    QTabWidget *m_pgResumo = nullptr;
    QWidget *m_tsGeral = nullptr;
    QWidget *m_tsDiscriminado = nullptr;
    QGroupBox *m_gbTotais = nullptr;
    QGroupBox *m_gbCompensacao = nullptr;
    QGroupBox *m_gbSubJudice = nullptr;
    QGroupBox *m_gbGravacao = nullptr;
    QGroupBox *m_gbCodigos = nullptr;
    TZelmEdit *m_deTotBen = nullptr;
    TZelmEdit *m_deTotRend = nullptr;
    TZelmEdit *m_deTotDed = nullptr;
    TZelmEdit *m_deTotIrrf = nullptr;
    TZelmEdit *m_deTotAnoAtual = nullptr;
    TZelmEdit *m_deTotAnosAnteriores = nullptr;
    TZelmEdit *m_deTotRendSubJud = nullptr;
    TZelmEdit *m_deTotDedSubJud = nullptr;
    TZelmEdit *m_deTotIrrfSubJud = nullptr;
    TZelmEdit *m_deTotDepSubJud = nullptr;
    TEditData *m_dtpDataGera = nullptr;
    TZelmEdit *m_deQtdVolumes = nullptr;
    QTableView *m_grdCodigos = nullptr;
    QTableView *m_grdResumos = nullptr;
    ModeloTabelaMemoria *m_modeloCodigos = nullptr;
    TModeloResumos *m_modeloResumos = nullptr;
    QPoint m_inicioArrasto;
    QModelIndex m_celulaArrasto;
};
