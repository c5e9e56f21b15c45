#pragma once

#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QDialog>

class QPlainTextEdit;
class QSplitter;
class QTableView;
class TBarraBotoesDialogo;
class TBotaoPainel;
class TColecaoZelm;
class TModeloRepararBanco;

// The consistency check and repair of one declaration's database file: the
// user picks a declaration of the catalogue and starts the run, which
// validates, backs up and restores the file and puts the restored file in
// its place, writing each step in the log. One run per window; a stop
// during the backup or the restore leaves the file as it was.
class TFoRepararBanco : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoRepararBanco";

    explicit TFoRepararBanco(QWidget *janelaPrincipal);
    ~TFoRepararBanco() override;

    // Lists the declarations on the catalogue connection the collection
    // keeps. False when the list could not be opened (already shown).
    bool AbreLista(TColecaoZelm &colecao);

    QTableView *DBGrDeclaracao() const { return m_grade; }
    QPlainTextEdit *Memo1() const { return m_memo; }
    TBotaoPainel *OKBtn() const;
    TBotaoPainel *BitBtn2() const;
    TBotaoPainel *SpeedButton1() const { return m_parar; }

    // Start, after the user's confirmation, on the selected declaration.
    void OKBtnClick();
    // Asks whether to stop a running check; the run stops at its next turn.
    void SpeedButton1Click();
    // While a check runs the window stays; closing asks to stop instead.
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Iniciar();
    void MostraExecucao(bool executando);

    QWidget *m_janelaPrincipal;
    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};
    Consulta m_consulta;
    TModeloRepararBanco *m_modelo = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableView *m_grade = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TBarraBotoesDialogo *m_botoes = nullptr;
    TBotaoPainel *m_parar = nullptr;
    bool m_pararSolicitado = false;
    bool m_naoConcluida = false;
    bool m_executando = false;
};

// Runs the window modally, owned by the main window, on the catalogue's
// declarations. The declaration connection is left first, so that no file
// to be worked on stays attached. False at once while the window exists,
// and when the list cannot be opened; no button of the window gives true.
bool ExecutaRepararBanco(QWidget *janelaPrincipal, TColecaoZelm &colecao);
