#pragma once

#include "domain/mensagens/Erros.h"

#include <QDialog>

#include <memory>

class TBarraBotoesDialogo;
class TColecaoZelm;
class TListaDeclaracoes;
class TZelm;

// Lists the catalogue's declarations with the filters of the open dialog;
// each ticked one loses its catalogue row and its database file once the
// user confirms.
class TFoExcluiDeclaracao : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *NomeJanela = "FoExcluiDeclaracao";

    TFoExcluiDeclaracao(QWidget *janelaPrincipal, TColecaoZelm &colecao);
    ~TFoExcluiDeclaracao() override;

    // False when the list could not be opened.
    bool AbreLista();

    TListaDeclaracoes &Lista() const { return *m_lista; }
    TBarraBotoesDialogo &Botoes() const { return *m_botoes; }

    void HabilitaOk(bool habilitar);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Exclui();

    QWidget *m_janelaPrincipal;
    TColecaoZelm &m_colecao;
    TErros m_erros;
    std::unique_ptr<TZelm> m_declaracao;
    TListaDeclaracoes *m_lista = nullptr;
    TBarraBotoesDialogo *m_botoes = nullptr;
};

// True when the user confirmed the deletion of the ticked declarations.
// False on Cancel, on a "Não" to the question and at once while the dialog
// exists.
bool ExecutaExcluiDeclaracao(QWidget *janelaPrincipal, TColecaoZelm &colecao);
