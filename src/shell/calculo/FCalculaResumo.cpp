/*
 * Recomputes a declaration's summaries from its items behind a modal progress window.
 * ExecutaCalculaResumo opens the window and lets a timer start CalculaResumos inside the dialog's
 * own event loop. SomaItens then walks the declarant's items and, if the declaration administers
 * funds or is a judicial depositary, SomaFontes walks the other sources through the same method.
 * Events are pumped between items, so a cancel only raises m_cancelado, which the loops test.
 * CalculaResumos alone decides at the end what is kept, and then closes the window.
 */
#include "shell/calculo/FCalculaResumo.h"

#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmCustomEdit.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoResumo.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <cmath>

namespace {
// Points at the dialog on ExecutaCalculaResumo's stack and owns nothing. It is set only while
// exec() runs, so a second call reached through the pumped events is refused.
TFoCalculaResumo *g_calculadoraResumoAberta = nullptr;

// Kept apart from QDialog's own Rejected (0) and Accepted (1); 0 is also the answer when another
// run is open.
constexpr int ResultadoCancelado = 2;

// The declarant's own items in key order, read once in the declaration's
// own transaction.
class TItensDeclarante : public IItensFonte
{
public:
    explicit TItensDeclarante(TZelm &declaracao)
        : m_itens(declaracao, declaracao, TColecoesZelm::De(declaracao).TransacaoColecoes(), {}, true)
    {
        m_itens.SetOrdem(TColecaoZelmItem::OrdemChave);
        m_itens.SetModoSequencial(true);
    }

    int32_t TotalItensDeclaracao() { return m_itens.TotalItensDeclaracao(); }

    // The first call positions the collection and judges by emptiness, later calls by the end
    // mark, so a caller can loop on the result alone.
    bool CarregaProximo(TZelmItem &item) override
    {
        if (!m_iniciada) {
            m_iniciada = true;
            m_itens.CarregaPrimeiro(item);
            return !m_itens.Vazia();
        }
        m_itens.CarregaProximo(item);
        return !m_itens.EstaNoFim();
    }

private:
    TColecaoZelmItem m_itens;
    bool m_iniciada = false;
};

// Gives the "#rrggbb" form that a style sheet accepts.
QString Cor(uint32_t valor)
{
    return CoresZelm::DeValor(valor).name();
}
} // namespace

TFoCalculaResumo::TFoCalculaResumo(TZelm &declaracao, QWidget *janelaPrincipal)
    : QDialog(janelaPrincipal), m_declaracao(declaracao)
{
    setObjectName(QStringLiteral("FoCalculaResumo"));
    setWindowTitle(QStringLiteral("Resumo da Declaração"));
    setFixedSize(383, 127);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#FoCalculaResumo { background: %1; }").arg(Cor(15921906)));

    auto *shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setGeometry(11, 8, 361, 65);
    shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: %1; border: 1px solid %2; }")
                              .arg(Cor(15591647), Cor(14602425)));

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setGeometry(27, 25, 329, 24);
    m_gauge->setAlignment(Qt::AlignCenter);
    m_gauge->setValue(0);
    m_gauge->setStyleSheet(QStringLiteral("QProgressBar { background: %1; color: %2; border: 1px solid %3; }"
                                          "QProgressBar::chunk { background: blue; }")
                               .arg(Cor(15921906), Cor(5395026), Cor(14602425)));

    auto *pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    // The strip sits at the bottom of the fixed window: 127 - 41 = 86, and 86 + 41 fills the
    // height.
    pnl1->setGeometry(0, 127 - 41, 383, 41);
    pnl1->setStyleSheet(QStringLiteral("QFrame#pnl1 { background: %1; border-top: 1px solid %2; }")
                            .arg(Cor(15921906), Cor(14602425)));

    m_bbCancelar = new TZelmButton(QStringLiteral("&Cancelar"), pnl1);
    m_bbCancelar->setObjectName(QStringLiteral("BbCancelar"));
    m_bbCancelar->setGeometry(7, 8, 90, 25);
    m_bbCancelar->SetFlat(true);
    m_bbCancelar->setFocusPolicy(Qt::NoFocus);
    // Only the flag is raised. A click before the timer fires counts too, as CalculaResumos never
    // clears it and then ends at once with the cancelled result.
    connect(m_bbCancelar, &QAbstractButton::clicked, this, [this] { m_cancelado = true; });
}

TFoCalculaResumo::~TFoCalculaResumo() = default;

// During a run the dialog must stay open until CalculaResumos has put the summaries in order and
// called done() itself; outside a run it closes as usual.
void TFoCalculaResumo::reject()
{
    m_cancelado = true;
    if (!m_emCurso)
        QDialog::reject();
}

void TFoCalculaResumo::closeEvent(QCloseEvent *evento)
{
    m_cancelado = true;
    if (m_emCurso)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void TFoCalculaResumo::Avanca()
{
    // Items beyond the estimated maximum leave the bar full.
    m_gauge->setValue(std::min(m_gauge->value() + 1, m_gauge->maximum()));
}

bool TFoCalculaResumo::SomaItens(IItensFonte &itens, TZelmAnexo &fonte, TResumo &resumoFonte,
                                 TResumo &novoTotal)
{
    TZelmItem atual(m_declaracao, fonte);
    // Passed as the item's former state, so that AtualizaItem adds the whole of the current item
    // instead of a difference.
    const TZelmItem vazio(m_declaracao, fonte);
    for (bool temItem = itens.CarregaProximo(atual); temItem && !m_cancelado;
         temItem = itens.CarregaProximo(atual)) {
        // A click on Cancelar takes effect here.
        QCoreApplication::processEvents();
        // The loop condition was tested before the events ran; without this second test the item
        // in hand would still be added after a cancel.
        if (m_cancelado)
            break;
        resumoFonte.AtualizaItem(vazio, atual);
        novoTotal.AtualizaItem(vazio, atual);
        Avanca();
    }
    // A source without items also answers true, so its zeroed summary is still written.
    return !m_cancelado;
}

// The funds, clubs and processes, each summed and written as soon as its
// items are all read.
bool TFoCalculaResumo::SomaFontes(TResumo &novoTotal)
{
    TColecoesZelm &colecoes = TColecoesZelm::De(m_declaracao);
    TColecaoAnexo anexos(m_declaracao, colecoes);
    TAnexoFC fonte(m_declaracao);
    fonte.Limpa();
    anexos.CarregaPrimeiro(fonte);
    for (bool temFonte = !anexos.Vazia(); temFonte && !m_cancelado; temFonte = !anexos.EstaNoFim()) {
        // A reference obtained from fonte, so it has to be saved before fonte is cleared for the
        // next source.
        TResumo &resumo = fonte.GetResumo();
        resumo.Zera();
        std::unique_ptr<IItensFonte> itens = anexos.ItensSomenteLeitura(fonte);
        if (SomaItens(*itens, fonte, resumo, novoTotal)) {
            resumo.SetOk(1);
            m_declaracao.GetResumoTotal().SetOk(1);
            colecoes.Resumos().SalvaResumo(resumo);
        }
        // The reader was made for this fonte and is released before fonte is emptied and loaded
        // again.
        itens.reset();
        fonte.Limpa();
        if (m_cancelado)
            break;
        anexos.CarregaProximoCompleto(fonte);
    }
    return !m_cancelado;
}

void TFoCalculaResumo::CalculaResumos()
{
    m_emCurso = true;
    TResumo &resumoDeclarante = m_declaracao.GetResumo();
    // The copy must be taken before the Zera below, as it is the only way back for the declarant's
    // old values.
    TResumo anterior(&m_declaracao);
    resumoDeclarante.CopiaPara(anterior);
    TResumo novoTotal(&m_declaracao);
    novoTotal.Zera();
    resumoDeclarante.Zera();
    m_gauge->setValue(0);

    // Tells the ending whether the new declarant summary is already stored; if so, a later cancel
    // or failure among the other sources must not put the old values back over it.
    bool declaranteGravado = false;
    // A cancel leaves the lambda by a plain return and is no failure, which is why the ending
    // tests m_cancelado as well as completo.
    const bool completo = ExecutaProtegido([&] {
        TItensDeclarante itens(m_declaracao);
        // Two per cent of slack over the item count: 120 items give 122.4, cut to 122. The jump to
        // the maximum after the walk fills the rest.
        m_gauge->setMaximum(static_cast<int>(std::floor(1.02 * itens.TotalItensDeclaracao())));
        if (!SomaItens(itens, m_declaracao, resumoDeclarante, novoTotal))
            return;
        resumoDeclarante.SetOk(1);
        TColecoesZelm::De(m_declaracao).Resumos().SalvaResumo(resumoDeclarante);
        declaranteGravado = true;
        if (m_declaracao.GetAdministradoraFundos() || m_declaracao.GetDepositariaJudicial())
            SomaFontes(novoTotal);
    });
    m_gauge->setValue(m_gauge->maximum());
    // Cleared before done(), so that reject and closeEvent no longer hold the window open.
    m_emCurso = false;

    TResumo &total = m_declaracao.GetResumoTotal();
    if (!completo || m_cancelado) {
        // What was summed so far is no total: a declarant's summary left
        // unwritten is put back, and the whole total keeps its values. A
        // cancel keeps its flag too (a finished fund or process marked it
        // current); a failure leaves it to be rebuilt next time.
        if (!declaranteGravado)
            anterior.CopiaPara(resumoDeclarante);
        if (!completo)
            total.SetOk(0);
        done(ResultadoCancelado);
        return;
    }
    novoTotal.CopiaPara(total);
    total.SetOk(1);
    done(QDialog::Accepted);
}

int ExecutaCalculaResumo(TZelm &declaracao, QWidget *janelaPrincipal)
{
    if (g_calculadoraResumoAberta != nullptr)
        return 0;
    TFoCalculaResumo janela(declaracao, janelaPrincipal);
    g_calculadoraResumoAberta = &janela;
    QPointer<TFoCalculaResumo> guarda(&janela);
    // Armed before exec() because exec() blocks; the delay leaves the window time to appear before
    // the walk starts.
    QTimer::singleShot(100, &janela, [guarda] {
        if (guarda)
            guarda->CalculaResumos();
    });
    const int resultado = janela.exec();
    g_calculadoraResumoAberta = nullptr;
    return resultado;
}
