/*
 * Builds the OK and Cancelar bar that the list dialogs share and answers their Enter and Esc keys.
 * OK is two buttons stacked in one fixed-size place, one live and one permanently disabled;
 * HabilitaOk swaps them, and OkHabilitado reports whether the live one is in use.
 */
#include "shell/dialogos/BarraBotoesDialogo.h"

#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"

#include <QDialog>
#include <QKeyEvent>

#include <QHBoxLayout>
#include <QStackedLayout>

namespace {
constexpr int LarguraBotao = 75;
constexpr int AlturaBotao = 25;
constexpr int AlturaBarra = 41;

TBotaoPainel *criaBotao(const char *nome, const QString &legenda, QWidget *pai)
{
    auto *botao = new TBotaoPainel(legenda, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setFixedSize(LarguraBotao, AlturaBotao);
    QFont negrito = botao->font();
    negrito.setBold(true);
    botao->setFont(negrito);
    return botao;
}
} // namespace

TBarraBotoesDialogo::TBarraBotoesDialogo(const TNomes &nomes, QWidget *pai) : QFrame(pai)
{
    setFixedHeight(AlturaBarra);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    setPalette(paleta);

    // OK and its twin share one place.
    auto *lugarOk = new QWidget(this);
    lugarOk->setFixedSize(LarguraBotao, AlturaBotao);
    auto *pilha = new QStackedLayout(lugarOk);
    // The default mode shows just the current page; StackAll leaves visibility to HabilitaOk.
    pilha->setStackingMode(QStackedLayout::StackAll);
    m_ok = criaBotao(nomes.ok, QStringLiteral("&OK"), lugarOk);
    m_okInativo = criaBotao(nomes.okInativo, QStringLiteral("&OK"), lugarOk);
    m_okInativo->setEnabled(false);
    pilha->addWidget(m_okInativo);
    pilha->addWidget(m_ok);
    m_cancelar = criaBotao(nomes.cancelar, QStringLiteral("&Cancelar"), this);

    auto *layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(lugarOk);
    layout->addSpacing(12);
    layout->addWidget(m_cancelar);
    layout->addStretch();
    HabilitaOk(true);
}

void TBarraBotoesDialogo::HabilitaOk(bool habilitar)
{
    m_ok->setEnabled(habilitar);
    m_ok->setVisible(habilitar);
    m_okInativo->setVisible(!habilitar);
    (habilitar ? m_ok : m_okInativo)->raise();
}

bool TBarraBotoesDialogo::OkHabilitado() const
{
    // isHidden looks at the button's own flag. isVisible would also be false while the dialog is
    // not yet shown, and OK would seem disabled then.
    return m_ok->isEnabled() && !m_ok->isHidden();
}

// Runs the callback without looking at the OK button's state, so the callback itself must check
// whether OK can be used.
bool TBarraBotoesDialogo::TrataTecla(QKeyEvent *evento, QDialog &dialogo, const std::function<void()> &ok)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ok();
        return true;
    case Qt::Key_Escape:
        dialogo.reject();
        return true;
    default:
        return false;
    }
}
