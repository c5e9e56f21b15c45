#pragma once

#include "shell/assistentes/EstadoNovo.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>

#include <memory>
#include <vector>

class QStackedWidget;
class TBotaoPainel;

// Base of every wizard: the pages above, the Cancelar, Voltar, Avançar and
// Concluir buttons below, and the table of steps that decides where each
// button leads. A concrete wizard gives its pages (DefinePagina), adds its
// steps in order (AdicionaPasso or AdicionaEstado), implements MostraPasso
// and ExecutaPasso, and ends its constructor with ExecutaEstadoAtual, which
// shows and runs step 1.
class TFormAssistNovo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaximoEstados = 15;
    enum Evento { EventoAvancar = 3, EventoConcluir = 4 };

    explicit TFormAssistNovo(QWidget *parent = nullptr);
    ~TFormAssistNovo() override;

    // Ends the wizard when the current index is 0 (OK) or -1, or when it was
    // cancelled (Cancel); otherwise shows and runs the current step.
    virtual void ExecutaEstadoAtual();
    // The step ExecutaEstadoAtual runs, for a wizard that does not start
    // at step 1.
    void DefineEstadoInicial(int indice) { m_indiceAtual = indice; }
    // A wizard keeps the user on a step by answering false.
    virtual bool PodeSair(int indice);
    // Steps are numbered in the order they are added, from 1.
    void AdicionaEstado(std::unique_ptr<TEstadoNovo> estado);
    TEstadoNovo &AdicionaPasso(TEstadoResposta::Resposta resposta);
    // Shows the page of a step and sets the buttons for it.
    virtual void MostraPasso(int numero) = 0;
    virtual void Cancela() { m_cancelado = true; }
    virtual void ExecutaPasso(int numero) = 0;
    // Marks the step last run; wizards branch on it to their error page.
    void SetConcluido(bool valor);

    void HabilitaCancelar(bool valor);
    void HabilitaVoltar(bool valor);
    void HabilitaAvancar(bool valor);
    void HabilitaConcluir(bool valor);
    void HabilitaBotoes(bool cancelar, bool voltar, bool avancar, bool concluir);
    // The last page of a wizard may turn Concluir into a closing button.
    void DefineBotaoConcluir(const QString &texto, const QPixmap &figura = QPixmap());

    // The page of a step; the wizard takes it over.
    void DefinePagina(int numero, QWidget *pagina);
    // Hides the page on display and shows that of the step.
    void TrocaPagina(int numero);

    void SetContextoAjuda(int contexto);
    int ContextoAjuda() const { return m_contextoAjuda; }

    int PaginaAtual() const { return m_paginaAtual; }
    int IndiceAtual() const { return m_indiceAtual; }
    int QuantidadeEstados() const { return static_cast<int>(m_estados.size()); }
    TEstadoNovo *Estado(int indice) const;
    TEstadoNovo *EstadoAtual() const { return m_estadoAtual; }
    bool Cancelado() const { return m_cancelado; }
    bool PodeAvancar() const { return m_podeAvancar; }

    void BtnRetornarClick();
    // A wizard that acts on Avançar while a step waits (a choice asked in
    // the middle of a pass) replaces it, calling this one to move on.
    virtual void BtnAvancarClick();
    void BtnOKClick();
    virtual void CancelBtnClick();

    // Esc, the close box and a cancelling caller all go through Cancelar.
    void reject() override;
    // A wizard opens at its pages' least size, centred where its caller
    // placed it or, placed by none, over the window it belongs to; within
    // the screen.
    void setVisible(bool visivel) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    // A step's work that ends early asks for the event to go on to the
    // step it names, as its answer to the event would.
    void SetContinua(bool valor) { m_continua = valor; }

private:
    void Navega(int evento);
    void Encerra(int resultado);

    std::vector<std::unique_ptr<TEstadoNovo>> m_estados;
    QHash<int, QWidget *> m_paginas;
    QStackedWidget *m_areaPaginas;
    TBotaoPainel *m_btnCancel;
    TBotaoPainel *m_btnPrior;
    TBotaoPainel *m_btnNext;
    TBotaoPainel *m_btnFinish;
    TEstadoNovo *m_estadoAtual = nullptr;
    int m_paginaAtual = 1;
    int m_indiceAtual = 1;
    int m_contextoAjuda = 0;
    bool m_podeAvancar = true;
    bool m_emNavegacao = false;
    bool m_emCancelamento = false;
    bool m_continua = false;
    bool m_cancelado = false;
};
