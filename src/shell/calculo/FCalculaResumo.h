#pragma once

#include <QDialog>

#include <cstdint>

class QProgressBar;
class TAnexoFC;
class TResumo;
class TZelm;
class TZelmAnexo;
class TZelmButton;
class IItensFonte;

// Rebuilds every summary of a declaration from its items: each item is read
// once and added into its source's summary and into a new whole-declaration
// total; each source's summary is written and the declaration's total is
// replaced. The whole total is marked current only when the run ends; a
// cancelled run writes nothing more, puts the declarant's summary back as it
// was and leaves the whole total marked stale.
class TFoCalculaResumo : public QDialog
{
    Q_OBJECT

public:
    TFoCalculaResumo(TZelm &declaracao, QWidget *janelaPrincipal);
    ~TFoCalculaResumo() override;

    const QProgressBar &Gauge() const { return *m_gauge; }
    TZelmButton &BbCancelar() const { return *m_bbCancelar; }
    bool Cancelado() const { return m_cancelado; }

    // The rebuild; closes the window with Accepted (1) when complete, 2 when
    // cancelled.
    void CalculaResumos();

public slots:
    // Esc and the window's close box cancel the walk instead of leaving it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // Adds every item of a source into its summary and into the new total;
    // false when cancelled on the way.
    bool SomaItens(IItensFonte &itens, TZelmAnexo &fonte, TResumo &resumoFonte, TResumo &novoTotal);
    bool SomaFontes(TResumo &novoTotal);
    void Avanca();

    TZelm &m_declaracao;
    QProgressBar *m_gauge;
    TZelmButton *m_bbCancelar;
    bool m_cancelado = false;
    bool m_emCurso = false;
};

// Runs the window modally over the declaration. 1 when every summary was
// rebuilt, 2 when the user cancelled, 0 while another run is open.
int ExecutaCalculaResumo(TZelm &declaracao, QWidget *janelaPrincipal = nullptr);
