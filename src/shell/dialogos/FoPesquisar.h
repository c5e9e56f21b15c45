#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QDialog>

#include <cstdint>

class TFrPesquisarZelm;
class TZelm;

// The search window: the beneficiary search frame over the open
// declaration, modal and on top of the main window. Closing it ends the
// frame and frees the window, so the next search builds it anew.
class TFoPesquisar : public QDialog
{
    Q_OBJECT

public:
    explicit TFoPesquisar(QWidget *principal);
    ~TFoPesquisar() override;

    // The window while it exists.
    static TFoPesquisar *Instancia();

    TFrPesquisarZelm &FrPesquisarZelm() const { return *m_frPesquisarZelm; }

    // Always allows the close: stops the frame and releases the window.
    bool FormCloseQuery();
    void done(int resultado) override;
    // A window closed while its own loop runs is released once the loop has
    // returned: a message opened inside that loop (a field's leave check as
    // the focus comes back) must not see it deleted under the focus change.
    int exec() override;

protected:
    // Sits at the bottom of the main window, centred across it.
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    QWidget *m_principal;
    TFrPesquisarZelm *m_frPesquisarZelm = nullptr;
    bool m_encerrada = false;
    bool m_executando = false;
};

// The caption of the window for a search type.
QString TituloPesquisa(int32_t Tipo);

// Builds the window for the declaration when none exists, then shows it
// modally in its normal state. Tipo: 0 funds and clubs, 1 judicial
// processes, 2 the declarant's own part, anything else every source.
void ExecutaPesquisar(TZelm &Declaracao, int32_t Tipo, const TPosicionarCampoEvent &PosicionarCampo,
                      QWidget *Principal);
