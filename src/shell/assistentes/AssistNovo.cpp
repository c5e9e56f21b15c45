/*
 * Drives a wizard as a small state machine: a button or key hands an event to the current step,
 * the step names the next one, and that one is entered and run. Navega holds this loop and may
 * cross several steps in one pass, while BtnRetornarClick only goes back and shows a page.
 * m_indiceAtual carries the position throughout; 0 ends the wizard accepted, -1 or m_cancelado
 * ends it rejected, and each ending goes through Encerra. The flags m_emNavegacao and
 * m_emCancelamento keep an action that arrives in the middle of a step's work from starting a
 * second pass of its kind.
 */
#include "shell/assistentes/AssistNovo.h"

#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/UtilJanelas.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
QWidget *Painel(const QString &nome, QWidget *parent)
{
    auto *painel = new QWidget(parent);
    painel->setObjectName(nome);
    painel->setAutoFillBackground(true);
    return painel;
}

TBotaoPainel *Botao(const QString &nome, const QString &caption, QWidget *parent, int x)
{
    auto *botao = new TBotaoPainel(caption, parent);
    botao->setObjectName(nome);
    // 10 pixels below the bar's top edge, of which the line takes one.
    botao->setGeometry(x, 9, 90, 25);
    return botao;
}
} // namespace

TFormAssistNovo::TFormAssistNovo(QWidget *parent) : QDialog(parent)
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    setPalette(paleta);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_areaPaginas = new QStackedWidget(this);
    layout->addWidget(m_areaPaginas, 1);

    QWidget *inferior = Painel(QStringLiteral("PnInferior"), this);
    // One pixel goes to the line and the other 40 to the two button panels.
    inferior->setFixedHeight(41);
    layout->addWidget(inferior);
    auto *linha = new QWidget(inferior);
    linha->setObjectName(QStringLiteral("LinhaRodape"));
    QPalette paletaLinha = linha->palette();
    paletaLinha.setColor(QPalette::Window, CoresZelm::Moldura);
    linha->setPalette(paletaLinha);
    linha->setAutoFillBackground(true);
    linha->setFixedHeight(1);
    auto *barra = new QVBoxLayout(inferior);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    barra->addWidget(linha);
    auto *lados = new QHBoxLayout;
    lados->setContentsMargins(0, 0, 0, 0);
    barra->addLayout(lados, 1);

    QWidget *esquerda = Painel(QStringLiteral("PnEsquerda"), inferior);
    esquerda->setFixedWidth(137);
    QWidget *direita = Painel(QStringLiteral("PnDireita"), inferior);
    // Room for three buttons of 90 pixels at x 40, 140 and 240: they stand 10 apart, and the last
    // one ends at 330, 10 short of the edge. A wider button or another x means changing this width
    // too.
    direita->setFixedWidth(340);
    lados->addWidget(esquerda);
    lados->addStretch(1);
    lados->addWidget(direita);

    m_btnCancel = Botao(QStringLiteral("btnCancel"), tr("Cancelar"), esquerda, 10);
    m_btnPrior = Botao(QStringLiteral("btnPrior"), tr("Voltar"), direita, 40);
    m_btnNext = Botao(QStringLiteral("btnNext"), tr("Avançar"), direita, 140);
    m_btnFinish = Botao(QStringLiteral("btnFinish"), tr("Concluir"), direita, 240);
    connect(m_btnCancel, &QAbstractButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_btnPrior, &QAbstractButton::clicked, this, &TFormAssistNovo::BtnRetornarClick);
    connect(m_btnNext, &QAbstractButton::clicked, this, [this] { BtnAvancarClick(); });
    connect(m_btnFinish, &QAbstractButton::clicked, this, &TFormAssistNovo::BtnOKClick);

    resize(524, 240);
}

TFormAssistNovo::~TFormAssistNovo() = default;

void TFormAssistNovo::setVisible(bool visivel)
{
    if (visivel && !isVisible() && !isMaximized()) {
        // Read before the layout is activated, because activating it may enlarge the window and so
        // shift its centre.
        const QRect colocada = frameGeometry();
        const bool colocadaPorQuemAbre = testAttribute(Qt::WA_Moved);
        // The pages' least size is taken now, not as the window shows: a
        // wizard that grew after it was placed would stand off its place.
        layout()->activate();
        if (colocadaPorQuemAbre) {
            QRect lugar(QPoint(), frameGeometry().size());
            // Growth is shared by both sides: a window placed 524 wide that needs 600 moves 38
            // pixels to the left, before it is fitted to the screen area.
            lugar.moveCenter(colocada.center());
            move(pos() + (DentroDaArea(lugar, AreaDaTela(lugar)).topLeft() - frameGeometry().topLeft()));
        } else {
            CentraSobre(*this, JanelaDona(parentWidget()));
        }
    }
    QDialog::setVisible(visivel);
}

// Turns the 1-based step number into a position in m_estados. The ending indexes 0 and -1, and
// numbers past the table, give null, which Navega and ExecutaEstadoAtual rely on to tell a step
// from an ending.
TEstadoNovo *TFormAssistNovo::Estado(int indice) const
{
    if (indice < 1 || indice > QuantidadeEstados())
        return nullptr;
    return m_estados[static_cast<size_t>(indice - 1)].get();
}

void TFormAssistNovo::ExecutaEstadoAtual()
{
    if (m_cancelado || m_indiceAtual == -1) {
        Encerra(QDialog::Rejected);
    } else if (m_indiceAtual == 0) {
        Encerra(QDialog::Accepted);
    } else if (TEstadoNovo *estado = Estado(m_indiceAtual)) {
        // Set before the step runs, so that a SetConcluido called from inside its work marks this
        // step and not the one before.
        m_estadoAtual = estado;
        estado->Processa();
    }
}

bool TFormAssistNovo::PodeSair(int)
{
    return true;
}

void TFormAssistNovo::AdicionaEstado(std::unique_ptr<TEstadoNovo> estado)
{
    if (QuantidadeEstados() == MaximoEstados)
        throw std::length_error("a wizard has at most 15 steps");
    m_estados.push_back(std::move(estado));
}

TEstadoNovo &TFormAssistNovo::AdicionaPasso(TEstadoResposta::Resposta resposta)
{
    auto estado = std::make_unique<TEstadoResposta>(*this, QuantidadeEstados() + 1, std::move(resposta));
    // Taken before the pointer is moved away. It stays valid as more steps are added, since the
    // vector holds pointers and the steps themselves do not move.
    TEstadoNovo &referencia = *estado;
    AdicionaEstado(std::move(estado));
    return referencia;
}

void TFormAssistNovo::SetConcluido(bool valor)
{
    if (m_estadoAtual != nullptr)
        m_estadoAtual->SetConcluido(valor);
}

void TFormAssistNovo::HabilitaCancelar(bool valor)
{
    m_btnCancel->setEnabled(valor);
}

void TFormAssistNovo::HabilitaVoltar(bool valor)
{
    m_btnPrior->setEnabled(valor);
}

void TFormAssistNovo::HabilitaAvancar(bool valor)
{
    m_btnNext->setEnabled(valor);
    // Enter calls BtnAvancarClick without passing through the button, so the disabled button alone
    // would not stop it; this flag does.
    m_podeAvancar = valor;
}

void TFormAssistNovo::HabilitaConcluir(bool valor)
{
    m_btnFinish->setEnabled(valor);
}

void TFormAssistNovo::HabilitaBotoes(bool cancelar, bool voltar, bool avancar, bool concluir)
{
    HabilitaCancelar(cancelar);
    HabilitaVoltar(voltar);
    HabilitaAvancar(avancar);
    HabilitaConcluir(concluir);
}

void TFormAssistNovo::DefineBotaoConcluir(const QString &texto, const QPixmap &figura)
{
    m_btnFinish->setText(texto);
    m_btnFinish->SetGlyph(figura);
}

void TFormAssistNovo::DefinePagina(int numero, QWidget *pagina)
{
    // The stack becomes the page's parent and deletes it with the wizard.
    m_areaPaginas->addWidget(pagina);
    m_paginas.insert(numero, pagina);
}

void TFormAssistNovo::TrocaPagina(int numero)
{
    if (QWidget *pagina = m_paginas.value(numero))
        m_areaPaginas->setCurrentWidget(pagina);
    // Recorded even when no page has this number; the page on display then stays.
    m_paginaAtual = numero;
}

void TFormAssistNovo::SetContextoAjuda(int contexto)
{
    m_contextoAjuda = contexto;
    for (TZelmButton *botao : {m_btnCancel, m_btnPrior, m_btnNext, m_btnFinish})
        botao->SetContextoAjuda(contexto);
}

// Runs one pass. The current step answers the event, the step it names is entered and run, and
// while m_continua holds the same event goes to that new step. PodeSair is asked before each move,
// not just the first, and a refusal leaves m_indiceAtual unchanged. The rollback frees
// m_emNavegacao on each way out, exceptions included.
void TFormAssistNovo::Navega(int evento)
{
    QScopedValueRollback<bool> guarda(m_emNavegacao, true);
    do {
        if (!PodeSair(m_indiceAtual))
            return;
        const int anterior = m_indiceAtual;
        if (TEstadoNovo *atual = Estado(anterior)) {
            // Stored before the next step runs, because that step's work may change it through
            // SetContinua; the loop reads it only afterwards.
            m_continua = atual->TrataEvento(evento);
            const int proximo = atual->ProximoEstado();
            // A step beyond the table leaves the wizard where it is.
            if (proximo > QuantidadeEstados())
                return;
            m_indiceAtual = proximo;
            if (TEstadoNovo *novo = Estado(m_indiceAtual))
                novo->Entra(anterior);
        }
        ExecutaEstadoAtual();
        // Once the wizard has ended there is no step left to hand the event to.
    } while (m_continua && m_indiceAtual > 0 && !m_cancelado);
}

void TFormAssistNovo::BtnAvancarClick()
{
    if (m_podeAvancar && !m_emNavegacao)
        Navega(EventoAvancar);
}

void TFormAssistNovo::BtnOKClick()
{
    if (!m_emNavegacao)
        Navega(EventoConcluir);
}

// Goes to the step that the current one names as its previous. It calls MostraPagina and not
// Processa, so m_estadoAtual still points at the step last run. Where there is no previous step
// the index stays.
void TFormAssistNovo::BtnRetornarClick()
{
    if (!m_emNavegacao) {
        QScopedValueRollback<bool> guarda(m_emNavegacao, true);
        const TEstadoNovo *atual = Estado(m_indiceAtual);
        if (TEstadoNovo *anterior = atual != nullptr ? Estado(atual->EstadoAnterior()) : nullptr) {
            m_indiceAtual = anterior->Numero();
            anterior->MostraPagina();
        }
    }
    m_podeAvancar = true;
}

void TFormAssistNovo::CancelBtnClick()
{
    if (m_emCancelamento)
        return;
    QScopedValueRollback<bool> guarda(m_emCancelamento, true);
    // Ends the wizard even if Cancela or ExecutaEstadoAtual throws, or an override of them does
    // not end it. Being declared after guarda, it runs first, while m_emCancelamento still turns
    // away a nested cancel.
    const auto fim = qScopeGuard([this] { Encerra(QDialog::Rejected); });
    Cancela();
    ExecutaEstadoAtual();
}

void TFormAssistNovo::reject()
{
    CancelBtnClick();
}

void TFormAssistNovo::keyPressEvent(QKeyEvent *evento)
{
    // Enter is taken here so that QDialog does not click its default button with it; it means
    // Avançar whichever button has the focus.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnAvancarClick();
        break;
    case Qt::Key_Escape:
        CancelBtnClick();
        break;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFormAssistNovo::Encerra(int resultado)
{
    // Ending twice (Cancelar after the last step ended it) must not tell the
    // caller twice.
    if (isVisible())
        QDialog::done(resultado);
    else
        setResult(resultado);
}
