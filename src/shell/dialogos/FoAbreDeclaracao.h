#pragma once

#include <QDialog>
#include <QString>

class TBarraBotoesDialogo;
class TColecaoZelm;
class TListaDeclaracoes;
class TZelm;

// The captions its callers give the open-declaration dialog.
namespace TituloAbreDeclaracao {
inline const QString Abrir = QStringLiteral("Abrir declaração");
inline const QString Gravacao = QStringLiteral("Abrir declaração para gravação");
inline const QString Importacao = QStringLiteral("Importação - Abrir Declaração");
} // namespace TituloAbreDeclaracao

// Chooses one declaration of the catalogue and loads it into the
// declaration object; a row that cannot be loaded keeps it open.
class TFoAbreDeclaracao : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoAbreDeclaracao";

    TFoAbreDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo);

    // False when the list could not be opened.
    bool AbreLista();

    TListaDeclaracoes &Lista() const { return *m_lista; }
    TBarraBotoesDialogo &Botoes() const { return *m_botoes; }

    void HabilitaOk(bool habilitar);
    // Loads the current row's declaration and closes with OK.
    void OKBtnClick();

    // Placed over its owner before it shows, each time: the window system
    // takes the place with the window.
    void setVisible(bool visivel) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QWidget *m_janelaPrincipal;
    TZelm &m_declaracao;
    TColecaoZelm &m_catalogo;
    TListaDeclaracoes *m_lista = nullptr;
    TBarraBotoesDialogo *m_botoes = nullptr;
};

// Shows the dialog with the caller's caption (TituloAbreDeclaracao). True
// when a declaration was loaded into `declaracao`; false on Cancel (the
// declaration then stays cleared) and at once while the dialog exists.
bool ExecutaAbreDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo,
                           const QString &titulo);
