/*
 * Watches the application's key events on behalf of the main window and turns Alt chords into page
 * changes and button clicks. DaJanela first narrows the events to one receiver per key. A
 * ShortcutOverride then decides whether a menu shortcut or the window gets the key, and the
 * KeyPress goes to FormKeyDown, which commits the field in hand, asks the sheet if the page is to
 * change, and passes the key to the handler of the page then shown. A true from eventFilter ends
 * the key there; false lets the control have it.
 */
#include "shell/principal/FiltroTeclas.h"

#include "domain/declaracao/Zelm.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/FoPrincipal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace {
using P = TPaginaDeclaracao;

bool ehModificador(int chave)
{
    return chave == Qt::Key_Alt || chave == Qt::Key_AltGr || chave == Qt::Key_Control ||
           chave == Qt::Key_Shift || chave == Qt::Key_Meta;
}

bool comAlt(const QKeyEvent &tecla)
{
    return tecla.modifiers().testFlag(Qt::AltModifier);
}

bool doTeclado(const QKeyEvent &tecla)
{
    return tecla.modifiers().testFlag(Qt::KeypadModifier);
}

bool ehAnterior(int chave)
{
    return chave == Qt::Key_PageUp || chave == Qt::Key_Left;
}

bool ehProxima(int chave)
{
    return chave == Qt::Key_PageDown || chave == Qt::Key_Right;
}

// The sheet Alt with that letter shows.
std::optional<P> PaginaDaLetra(int chave)
{
    switch (chave) {
    case Qt::Key_C:
        return P::TsComprovante;
    case Qt::Key_I:
        return P::TsInformacoes;
    case Qt::Key_B:
        return P::TsBeneficiariosZelm;
    case Qt::Key_U:
        return P::TsFundos;
    case Qt::Key_J:
        return P::TsAdvogado;
    default:
        return std::nullopt;
    }
}

// An Alt chord is a command, never typing: a text field that the key
// passes to would otherwise take its letter as text.
bool digitaria(const QObject *objeto, const QKeyEvent &tecla)
{
    const bool campoTexto = qobject_cast<const QLineEdit *>(objeto) != nullptr ||
                            qobject_cast<const QAbstractSpinBox *>(objeto) != nullptr ||
                            qobject_cast<const QTextEdit *>(objeto) != nullptr ||
                            qobject_cast<const QPlainTextEdit *>(objeto) != nullptr;
    // Ctrl together with Alt is let through, because AltGr arrives that way on Windows and does
    // type characters.
    return campoTexto && comAlt(tecla) && !tecla.modifiers().testFlag(Qt::ControlModifier) &&
           !tecla.text().isEmpty() && tecla.text().at(0).isPrint();
}
} // namespace

// The window is the parent and so destroys the filter with itself. Installing it on the
// application lets it see keys sent to the child controls as well.
TFiltroTeclas::TFiltroTeclas(TZelm2016 &principal) : QObject(&principal), m_principal(principal)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool TFiltroTeclas::DaJanela(QObject *objeto) const
{
    const auto *widget = qobject_cast<const QWidget *>(objeto);
    if (widget == nullptr || widget->window() != &m_principal)
        return false;
    const QWidget *foco = QApplication::focusWidget();
    const bool focoNaJanela = foco != nullptr && foco->window() == &m_principal;
    // Qt offers an ignored key to each parent in turn, and an application filter sees every offer.
    // Matching one widget alone keeps a single press from running its command several times; with
    // the focus outside the window, the window itself is that widget.
    return widget == (focoNaJanela ? foco : &m_principal);
}

bool TFiltroTeclas::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress) || !DaJanela(objeto))
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tipo == QEvent::ShortcutOverride) {
        // Not accepted: the command's shortcut runs instead of the control
        // taking the key.
        if (AtalhoDeComando(*tecla)) {
            tecla->ignore();
            return true;
        }
        // Accepted: no shortcut sees the key, which comes back as a key
        // press.
        if (TeclaDaJanela(*tecla)) {
            tecla->accept();
            return true;
        }
        return false;
    }
    // FormKeyDown is called first for its effects; digitaria then stops a printable Alt chord that
    // it left unhandled.
    return FormKeyDown(*tecla) || digitaria(objeto, *tecla);
}

bool TFiltroTeclas::AtalhoDeComando(const QKeyEvent &tecla) const
{
    // The keypad flag is masked out so that a Ctrl chord typed there still equals the shortcut of
    // an action; Shift stays and has to match.
    const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
    if (!modificadores.testFlag(Qt::ControlModifier) || modificadores.testFlag(Qt::AltModifier))
        return false;
    const QKeySequence sequencia(QKeyCombination(modificadores, static_cast<Qt::Key>(tecla.key())));
    const QList<QAction *> acoes = m_principal.findChildren<QAction *>();
    return std::any_of(acoes.begin(), acoes.end(), [&sequencia](const QAction *acao) {
        return acao->isEnabled() && acao->isVisible() && acao->shortcut() == sequencia;
    });
}

bool TFiltroTeclas::TeclaDaJanela(const QKeyEvent &tecla) const
{
    if (!comAlt(tecla))
        return false;
    const int chave = tecla.key();
    // Plus and minus of the keypad are claimed even with no declaration open, the sheet letters
    // only while one is.
    if (doTeclado(tecla) && (chave == Qt::Key_Plus || chave == Qt::Key_Minus))
        return true;
    return PaginaDaLetra(chave).has_value() && m_principal.DeclaracaoAberta();
}

bool TFiltroTeclas::FormKeyDown(const QKeyEvent &tecla)
{
    const int chave = tecla.key();
    // A modifier pressed by itself is no command yet: without this test, Shift pressed while Alt
    // is held would already commit the field in hand.
    if (!comAlt(tecla) || ehModificador(chave))
        return false;
    // Alt+Down opens the focused control's calendar or list, on every page,
    // with the text in hand still unchecked.
    if (chave == Qt::Key_Down)
        return false;
    // Swallowed ahead of the commit, so digits typed with Alt held neither store the field nor
    // reach a page.
    if (doTeclado(tecla) && chave >= Qt::Key_0 && chave <= Qt::Key_9)
        return true;
    // The window's close that follows commits through the way out's gate.
    if (chave == Qt::Key_F4)
        return false;
    // A refusal abandons the command before any page changes; in a text field digitaria still
    // keeps the letter out of the text.
    if (!ConfirmaEdicaoControleAtivo(&m_principal))
        return false;
    // Has to precede MudaPagina, whose call to DeclaracaoAtual would build a declaration if there
    // were none.
    if (!m_principal.DeclaracaoAberta())
        return true;
    // A letter that changes the sheet asks the sheet in hand first.
    if (const std::optional<P> destino = PaginaDaLetra(chave);
        destino && *destino != m_principal.Quadro().PaginaAtiva() && !m_principal.ConfirmaTrocaDeFolha())
        return true;

    // The page is changed first and read again below, so the handler is that of the new sheet:
    // Alt+B pressed on TsInformacoes ends in TeclaBeneficiarios, which has no use for B and
    // returns false.
    MudaPagina(chave);
    const bool mais = doTeclado(tecla) && chave == Qt::Key_Plus;
    const bool menos = doTeclado(tecla) && chave == Qt::Key_Minus;
    switch (const P pagina = m_principal.Quadro().PaginaAtiva()) {
    case P::TsInformacoes:
    case P::TsResumo:
        return false;
    case P::TsBeneficiariosZelm:
        return TeclaBeneficiarios(chave, mais, menos);
    case P::TsFundos:
    case P::TsAdvogado:
        return TeclaFonte(pagina, chave, mais, menos);
    case P::TsComprovante:
        return TeclaComprovante(chave);
    default:
        return true;
    }
}

void TFiltroTeclas::MudaPagina(int chave)
{
    IQuadroDeclaracao &quadro = m_principal.Quadro();
    const TZelm &declaracao = m_principal.DeclaracaoAtual();
    switch (chave) {
    case Qt::Key_C:
        if (m_principal.ComprovanteMostrado()) {
            quadro.SelecionaPagina(P::TsComprovante);
            if (auto *painel = Pagina(P::TsComprovante)->findChild<QWidget *>(QStringLiteral("Panel2")))
                painel->setFocus();
        }
        break;
    case Qt::Key_I:
        quadro.SelecionaPagina(P::TsInformacoes);
        break;
    case Qt::Key_B:
        quadro.SelecionaPagina(P::TsBeneficiariosZelm);
        break;
    case Qt::Key_U:
        // A fund or process sheet that the declaration does not use is not selected, and the page
        // stays as it was.
        if (declaracao.GetAdministradoraFundos())
            quadro.SelecionaPagina(P::TsFundos);
        break;
    case Qt::Key_J:
        if (declaracao.GetDepositariaJudicial())
            quadro.SelecionaPagina(P::TsAdvogado);
        break;
    default:
        break;
    }
}

bool TFiltroTeclas::TeclaBeneficiarios(int chave, bool mais, bool menos)
{
    const P pagina = P::TsBeneficiariosZelm;
    if (chave == Qt::Key_Backspace)
        Aciona(pagina, "BbDesfazer");
    else if (chave == Qt::Key_Insert || mais)
        Aciona(pagina, "BbAdd");
    else if (chave == Qt::Key_Delete || menos)
        Aciona(pagina, "BbDelete");
    else
        return AcionaNavegacao(pagina, chave);
    // The key is used up even if the button was missing or disabled and nothing was clicked.
    return true;
}

bool TFiltroTeclas::TeclaFonte(TPaginaDeclaracao pagina, int chave, bool mais, bool menos)
{
    // Moving between records leaves the key to the control as well.
    if (AcionaNavegacao(pagina, chave))
        return false;

    const auto *painel = Pagina(pagina)->findChild<QWidget *>(QStringLiteral("PnIdentificacaoFundo"));
    const QWidget *foco = QApplication::focusWidget();
    // The focus picks between two sets of buttons: inside PnIdentificacaoFundo Alt+Insert clicks
    // BbAddFundo, anywhere else on the sheet BbAdd.
    const bool fonte = painel != nullptr && foco != nullptr && painel->isAncestorOf(foco);
    if (chave == Qt::Key_Backspace)
        Aciona(pagina, fonte ? "BbDesfazerFundo" : "BbDesfazer");
    else if (chave == Qt::Key_Insert || mais)
        Aciona(pagina, fonte ? "BbAddFundo" : "BbAdd");
    else if (chave == Qt::Key_Delete || menos)
        Aciona(pagina, fonte ? "BbDeleteFundo" : "BbDelete");
    else
        return false;
    return true;
}

bool TFiltroTeclas::TeclaComprovante(int chave)
{
    const P pagina = P::TsComprovante;
    if (chave == Qt::Key_N) {
        auto *natureza = Pagina(pagina)->findChild<QWidget *>(QStringLiteral("NaturezaPJ"));
        // Climbs to the nearest tab widget, which is not the direct parent because Qt keeps the
        // pages in an inner stack. Without a NaturezaPJ the loop does not run, and a negative
        // index means that it is no page of that tab widget.
        for (QWidget *acima = natureza; acima != nullptr; acima = acima->parentWidget()) {
            if (auto *abas = qobject_cast<QTabWidget *>(acima)) {
                const int indice = abas->indexOf(natureza);
                if (indice >= 0 && abas->isTabVisible(indice))
                    abas->setCurrentIndex(indice);
                break;
            }
        }
        return true;
    }
    if (chave == Qt::Key_Backspace) {
        Aciona(pagina, "BbCancel");
        return true;
    }
    return AcionaNavegacao(pagina, chave);
}

// True says that the key is a navigation key, not that a button was clicked.
bool TFiltroTeclas::AcionaNavegacao(TPaginaDeclaracao pagina, int chave) const
{
    if (ehAnterior(chave))
        Aciona(pagina, "BbPrior");
    else if (ehProxima(chave))
        Aciona(pagina, "BbNext");
    else if (chave == Qt::Key_End)
        Aciona(pagina, "BbLast");
    else if (chave == Qt::Key_Home)
        Aciona(pagina, "BbFirst");
    else
        return false;
    return true;
}

QWidget *TFiltroTeclas::Pagina(TPaginaDeclaracao pagina) const
{
    QWidget *quadro = m_principal.Quadro().Widget();
    auto *achada = quadro->findChild<QWidget *>(NomePagina(pagina));
    // A page not found by name widens the search to the whole frame. Otherwise it stays within the
    // page, since names such as BbNext are asked for on several sheets.
    return achada != nullptr ? achada : quadro;
}

void TFiltroTeclas::Aciona(TPaginaDeclaracao pagina, const char *botao) const
{
    auto *alvo = Pagina(pagina)->findChild<QAbstractButton *>(QString::fromLatin1(botao));
    // click runs the connected slots before it returns, so the command is over when the key
    // handler goes on.
    if (alvo != nullptr && alvo->isEnabled())
        alvo->click();
}
