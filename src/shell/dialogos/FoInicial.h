#pragma once

#include <QDialog>

#include <functional>

class QRadioButton;
class TBarraBotoesDialogo;
class TColecaoZelm;
class TListaDeclaracoes;
class TZelm;

// The start dialog: create a new declaration, import data, or open one of
// the catalogue's declarations chosen from the filterable list.
class TFoInicial : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoInicial";

    explicit TFoInicial(QWidget *janelaPrincipal);

    // False when the list could not be opened.
    bool AbreLista();

    TListaDeclaracoes &Lista() const { return *m_lista; }
    QRadioButton *RbNova() const { return m_rbNova; }
    QRadioButton *RbImporta() const { return m_rbImporta; }
    QRadioButton *RbAbrir() const { return m_rbAbrir; }
    TBarraBotoesDialogo &Botoes() const { return *m_botoes; }

    void HabilitaOk(bool habilitar);

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QRadioButton *CriaOpcao(const char *nome, const QString &legenda, const QString &dica);
    void FormShow();
    void RbImportaClick();
    void RbAbrirClick();
    void OKBtnClick();
    void Posiciona();

    QWidget *m_janelaPrincipal;
    TListaDeclaracoes *m_lista = nullptr;
    QRadioButton *m_rbNova = nullptr;
    QRadioButton *m_rbImporta = nullptr;
    QRadioButton *m_rbAbrir = nullptr;
    TBarraBotoesDialogo *m_botoes = nullptr;
};

// The import the start dialog offers belongs to the import subsystem: the
// main window hands it over. It runs the import wizard over the catalogue
// and what follows it (catalogue refresh, report, release of the analysis
// state, menus) and answers whether the wizard ran to its end.
using TImportacaoInicial = std::function<bool(TColecaoZelm &catalogo)>;

// Shows the start dialog over the main window (null in tests: centred on
// the screen). True when `declaracao` holds a declaration loaded from the
// catalogue (opened, created or imported) that the main window should open.
// False at once while the dialog exists.
bool ExecutaInicial(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo,
                    const TImportacaoInicial &importa = {});
