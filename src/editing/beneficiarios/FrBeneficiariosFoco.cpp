// Focus flows of the beneficiary editor: the entries that send the focus on
// to what must be filled first, Enter and Tab, the code list's opening and
// closing, and the keys the source's numbers accept.

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/FoPendencias.h"
#include "editing/TransicoesFoco.h"
#include "editing/beneficiarios/ComboCodigo.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace {
// Of the codes that Valida may hand back, these are the ones MostraFalhaDoItem treats apart: the
// first changes the text shown, the other two change where the focus goes.
constexpr uint16_t MensagemNomeAlgarismos = 80;
constexpr uint16_t MensagemExclusivoPj = 67;
constexpr uint16_t MensagemExclusivoPf = 68;

// Null is accepted, so a caller can pass the result of a search that found nothing. isVisible is
// also false when a parent is hidden, so a grid on a tab page that is not showing counts as
// unreachable.
bool podeFocar(const QWidget *controle)
{
    return controle != nullptr && controle->isVisible() && controle->isEnabled();
}

bool ehEnter(const QKeyEvent *tecla)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

bool ehTab(const QKeyEvent *tecla)
{
    // Shift+Tab normally comes as Key_Backtab; the modifier test also turns away a Key_Tab that
    // carries Shift, so going backwards keeps Qt's own order.
    return tecla->key() == Qt::Key_Tab && (tecla->modifiers() & Qt::ShiftModifier) == 0;
}

// With Ctrl only the copy and the paste reach the source's numbers.
bool atalhoRecusado(const QKeyEvent *tecla)
{
    // True means refuse. Only letters fall in the range, so Ctrl+X and Ctrl+A are refused while
    // Ctrl+Home passes.
    return (tecla->modifiers() & Qt::ControlModifier) != 0 && tecla->key() >= Qt::Key_A &&
           tecla->key() <= Qt::Key_Z && tecla->key() != Qt::Key_C && tecla->key() != Qt::Key_V;
}

// A process number takes digits and ASCII letters.
bool caractereRecusadoProcesso(const QKeyEvent *tecla)
{
    const QString texto = tecla->text();
    // Arrows have no text and Backspace gives a control character, so both pass and the field can
    // still be edited. Ctrl combinations are judged by atalhoRecusado instead.
    if (texto.isEmpty() || !texto.at(0).isPrint() || (tecla->modifiers() & Qt::ControlModifier) != 0)
        return false;
    // isLetterOrNumber alone would let accented letters in, hence the bound: "ç" is 231 and is
    // refused, "-" fails the second test, "a" and "7" pass.
    const QChar c = texto.at(0);
    return c.unicode() > 127 || !c.isLetterOrNumber();
}

// The item buttons' panel: a focus sent from there goes to the NI edit.
bool noPainelDeBotoes(const QWidget *controle)
{
    return controle != nullptr && controle->parentWidget() != nullptr &&
           controle->parentWidget()->objectName() == u"pnlBotoes";
}
} // namespace

// The flows move the focus through here so that two rules hold for all of them: an open pendencies
// window gets out of the way, and a move that starts in the button panel ends in the number,
// whatever target was asked for.
void TFrBeneficiarios::FocaControle(QWidget *controle)
{
    if (TFoPendencias *pendencias = TFoPendencias::Instancia();
        pendencias != nullptr && pendencias->isVisible() && !pendencias->isMinimized() &&
        !pendencias->isMaximized())
        pendencias->showMinimized();
    // This reads where the focus is now, so it has to come before setFocus. It also replaces a
    // null target.
    if (noPainelDeBotoes(QApplication::focusWidget()))
        controle = m_deCpfCnpjBenef;
    if (controle != nullptr)
        controle->setFocus(Qt::OtherFocusReason);
}

// Wires up the focus handling. The controls are dereferenced at once, so they must have been
// created before this runs.
void TFrBeneficiarios::LigaFoco()
{
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    m_deCpfCnpjBenef->SetAutoAvanco(true);
    m_deNomeBenef->OnPressEnter = [this](TZelmCustomEdit *) { DeNomeBenefPressEnter(); };
    // The kind of number is judged by its length. Unless that is a CPF's, the fund's name comes
    // next; a CPF goes on in tab order. TeclaFonte makes the same test for Tab, so the two must
    // change together.
    m_deCnpjFundo->OnPressEnter = [this](TZelmCustomEdit *) {
        if (TNi::TipoNiPorTamanho(m_deCnpjFundo->text()) != tniCpf)
            FocaControle(m_deNomeFundo);
        else
            focusNextPrevChild(true);
    };
    m_deNomeFundo->OnPressEnter = [this](TZelmCustomEdit *) { FocaControle(m_deCpfCnpjBenef); };
    // Without a lawyer's number there is no name to ask for, so Enter skips straight to the
    // beneficiary.
    m_deCpfCnpjAdvogado->OnPressEnter = [this](TZelmCustomEdit *) {
        FocaControle(m_deCpfCnpjAdvogado->text().isEmpty() ? static_cast<QWidget *>(m_deCpfCnpjBenef)
                                                           : m_deNomeAdvogado);
    };
    m_deNomeAdvogado->OnPressEnter = [this](TZelmCustomEdit *) { FocaControle(m_deCpfCnpjBenef); };

    m_dblcCodRet->AntesDeAbrir = [this] { return DblcCodRetBeforeDropDown(); };
    m_dblcCodRet->AoAbrir = [this] { DblcCodRetDropDown(); };
    // The pick is in the combo only once the list has closed.
    m_dblcCodRet->AoFechar = [this] { QTimer::singleShot(0, this, [this] { DblcCodRetCloseUp(); }); };

    // The Enter and Tab rules of these four are in TeclaFonte, which tells them apart by object;
    // the filter lets this form see their keys first.
    for (QObject *alvo : std::initializer_list<QObject *>{m_cmbTipoProcesso, m_chkMolestia, m_edtDataMolestia,
                                                          m_dgsRendimentosIsentos})
        alvo->installEventFilter(this);

    // Tab goes as the item is filled in: number, name, code, then the values.
    const std::initializer_list<QWidget *> ordem = {
        m_deCpfCnpjBenef,      m_deNomeBenef,          m_dblcCodRet,
        m_chkMolestia,         m_edtDataMolestia,      m_dgrRendimentosDeducoes,
        m_dgcCompensacao,      m_dgsSubJudiceDeducoes, m_dgsRendimentosIsentos,
        m_edtAnualLucrosDiv96, m_edtAnualTitularSocio, m_edtAnualEspecificarOutros,
        m_edtAnualOutros};
    // setTabOrder links one pair at a time, so the list is walked front to back with two
    // neighbouring iterators: 13 controls give 12 links.
    for (auto anterior = ordem.begin(), proximo = anterior + 1; proximo != ordem.end(); ++anterior, ++proximo)
        QWidget::setTabOrder(*anterior, *proximo);

    TTransicoesFoco &transicoes = TTransicoesFoco::Instancia();
    // m_iniciado is read when the focus moves, not when the handler is registered, so focus
    // changes during start-up are ignored without registering again later.
    const auto entrada = [this](void (TFrBeneficiarios::*handler)()) {
        return [this, handler] {
            if (m_iniciado)
                (this->*handler)();
        };
    };
    const auto saida = [this](void (TFrBeneficiarios::*handler)(QWidget *)) {
        return [this, handler](QWidget *destino) {
            if (m_iniciado)
                (this->*handler)(destino);
        };
    };
    // Only the number and the name need a check on leaving; the others pass an empty exit handler.
    transicoes.Registra(m_deCpfCnpjBenef, entrada(&TFrBeneficiarios::DeCpfCnpjBenefEnter),
                        saida(&TFrBeneficiarios::DeCpfCnpjBenefExit));
    transicoes.Registra(m_deNomeBenef, entrada(&TFrBeneficiarios::DeNomeBenefEnter),
                        saida(&TFrBeneficiarios::DeNomeBenefExit));
    transicoes.Registra(m_dblcCodRet, entrada(&TFrBeneficiarios::DblcCodRetEnter), {});
    transicoes.Registra(m_cmbTipoProcesso, entrada(&TFrBeneficiarios::cmbTipoProcessoEnter), {});
    transicoes.Registra(m_deCpfCnpjAdvogado, entrada(&TFrBeneficiarios::DeCpfCnpjAdvogadoEnter), {});
    transicoes.Registra(m_deNomeAdvogado, entrada(&TFrBeneficiarios::DeNomeAdvogadoEnter), {});
}

void TFrBeneficiarios::Timer1Timer()
{
    m_timer1->stop();
    // The window's own focusWidget is used because it still names the control when the window is
    // not active, where QApplication::focusWidget may be null.
    if (QWidget *ativo = window()->focusWidget())
        ativo->setFocus(Qt::OtherFocusReason);
}

void TFrBeneficiarios::DeCpfCnpjBenefEnter()
{
    // The focus may have moved on before this handler runs. Redirecting then would pull it away
    // from where it has gone, so the enter handlers begin with this test.
    if (QApplication::focusWidget() != m_deCpfCnpjBenef)
        return;
    if (Fundos() && m_deNomeFundo->text().trimmed().isEmpty() && podeFocar(m_deNomeFundo)) {
        FocaControle(m_deNomeFundo);
    } else if (Processos()) {
        // A process is asked for its number first and then its type; once both are there the focus
        // stays in the beneficiary's number.
        if (m_deNrProcesso->text().isEmpty())
            FocaControle(m_deNrProcesso);
        else if (m_cmbTipoProcesso->currentIndex() < 0)
            FocaControle(m_cmbTipoProcesso);
    }
}

void TFrBeneficiarios::DeNomeBenefEnter()
{
    if (QApplication::focusWidget() != m_deNomeBenef || !m_item)
        return;
    // The item and the edit can differ, for instance when the number was wiped from the edit but
    // not yet from the item, so a blank in either one sends the focus back.
    if (m_item->Beneficiario().GetNi().isEmpty() || m_deCpfCnpjBenef->text().isEmpty())
        FocaControle(m_deCpfCnpjBenef);
}

bool TFrBeneficiarios::NiNomeECodigo() const
{
    // Before its source is stored an item has nothing to check yet.
    return m_fonte != nullptr && !m_fonte->GetChaveFonte().isEmpty() && !m_deCpfCnpjBenef->text().isEmpty() &&
           !m_deNomeBenef->text().trimmed().isEmpty() && !m_dblcCodRet->currentText().trimmed().isEmpty();
}

// Tells whether this entry has not been refused yet, and remembers it. Because of that side effect
// it should be called once per refusal: a second call with the same entry answers false.
bool TFrBeneficiarios::RecusaNova()
{
    // The separator keeps text in different fields from reading alike: "12" and "3" give another
    // key than "1" and "23".
    const QString entrada =
        m_deCpfCnpjBenef->text() + u'|' + m_deNomeBenef->text() + u'|' + m_dblcCodRet->currentText();
    if (entrada == m_recusaMostrada)
        return false;
    m_recusaMostrada = entrada;
    return true;
}

void TFrBeneficiarios::MostraFalhaDoItem(uint16_t codigo, QWidget *foco)
{
    // Zero means the item is valid. Forgetting the last refusal lets the same entry be reported
    // again if it fails later.
    if (codigo == 0) {
        m_recusaMostrada.clear();
        return;
    }
    // A repeated refusal neither shows the message nor moves the focus, so the user can leave the
    // field without correcting it first.
    if (!RecusaNova())
        return;
    // A name with digits is named as typed; the item's other refusals name
    // its beneficiary.
    if (codigo == MensagemNomeAlgarismos) {
        MostraErro(codigo, m_deNomeBenef->text());
        FocaControle(m_deNomeBenef);
        return;
    }
    MostraErro(codigo, TNi::FormataNi(TNi::RemoveSeparadores(m_deCpfCnpjBenef->text())));
    // A code meant for the other kind of beneficiary is mended in the code,
    // where the user may type it.
    if ((codigo == MensagemExclusivoPj || codigo == MensagemExclusivoPf) && podeFocar(m_dblcCodRet) &&
        !m_dblcCodRet->lineEdit()->isReadOnly())
        foco = m_dblcCodRet;
    FocaControle(foco);
}

void TFrBeneficiarios::Panel2Exit(QWidget *destino)
{
    // The values are filled in after the number, the name and the code:
    // the first of them still empty takes the focus back.
    if (destino == nullptr || !m_pcZelmItem->isAncestorOf(destino))
        return;
    // Tested in the order of filling in. The casts give the branches one common pointer type, and
    // the null of a complete item is turned away by podeFocar below.
    QWidget *falta = m_deCpfCnpjBenef->text().isEmpty()          ? static_cast<QWidget *>(m_deCpfCnpjBenef)
                     : m_deNomeBenef->text().trimmed().isEmpty() ? static_cast<QWidget *>(m_deNomeBenef)
                     : m_dblcCodRet->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(m_dblcCodRet)
                                                                       : nullptr;
    if (podeFocar(falta))
        FocaControle(falta);
}

void TFrBeneficiarios::DeCpfCnpjBenefExit(QWidget *destino)
{
    // The flag is cleared before SaiNi runs, so an exit raised from within SaiNi does not start it
    // again.
    if (std::exchange(m_niPorSair, false))
        SaiNi();
    // SaiNi may have moved the focus elsewhere; the check for missing fields applies only if the
    // focus really reached its destination.
    if (QApplication::focusWidget() == destino)
        Panel2Exit(destino);
}

void TFrBeneficiarios::DeNomeBenefExit(QWidget *destino)
{
    // This goes first because it may send the focus back. The comparison with destino below then
    // fails, and the item is not validated while a field is still missing. A move to the button
    // panel is not validated either.
    Panel2Exit(destino);
    if (!m_item || QApplication::focusWidget() != destino || noPainelDeBotoes(destino) || !NiNomeECodigo())
        return;
    // The typed name has to be confirmed before Valida is asked; if that fails, the exit ends
    // here.
    if (!m_deNomeBenef->ConfirmaEdicao())
        return;
    MostraFalhaDoItem(m_item->Valida(), m_deNomeBenef);
}

void TFrBeneficiarios::DblcCodRetEnter()
{
    // The combo is editable, so the focus may be on the combo itself or on its inner line edit.
    QWidget *foco = QApplication::focusWidget();
    if ((foco != m_dblcCodRet && foco != m_dblcCodRet->lineEdit()) || !m_item)
        return;
    if (m_item->Beneficiario().GetNi().isEmpty()) {
        FocaControle(m_deCpfCnpjBenef);
        return;
    }
    // A missing name leads to the number, whose Enter goes on to the name. If the name cannot take
    // the focus, the user could not fill it in, so it is not demanded.
    if (m_item->Beneficiario().Nome().GetTexto().trimmed().isEmpty() && podeFocar(m_deNomeBenef)) {
        FocaControle(m_deCpfCnpjBenef);
        return;
    }
    if (Processos() && m_cmbTipoProcesso->currentIndex() < 0) {
        FocaControle(m_cmbTipoProcesso);
        return;
    }
    AtualizaTituloRetido();
}

// Focuses the first grid that can be reached, or leaves the focus alone if there is none. The
// exempt grid must stay last in the list, because leaving it out is done by breaking off the loop.
void TFrBeneficiarios::PrimeiraGradeVisivel(bool comIsentos)
{
    for (QWidget *grade :
         {static_cast<QWidget *>(m_dgrRendimentosDeducoes), static_cast<QWidget *>(m_dgcCompensacao),
          static_cast<QWidget *>(m_dgsSubJudiceDeducoes), static_cast<QWidget *>(m_dgsRendimentosIsentos)}) {
        if (!comIsentos && grade == m_dgsRendimentosIsentos)
            break;
        if (podeFocar(grade)) {
            FocaControle(grade);
            return;
        }
    }
}

void TFrBeneficiarios::DeNomeBenefPressEnter()
{
    // A blank name is held even for a process: the first branch needs a name, so the blank one
    // falls through to the test below.
    const bool vazio = m_deNomeBenef->text().trimmed().isEmpty();
    if (Processos() && !vazio) {
        // The combo of a process is the court's: the values come next.
        if (podeFocar(m_chkMolestia) && m_pnlChkMolestia->isVisible())
            FocaControle(m_chkMolestia);
        else
            PrimeiraGradeVisivel(false);
        return;
    }
    if (vazio) {
        if (podeFocar(m_deNomeBenef))
            FocaControle(m_deNomeBenef);
    } else if (podeFocar(m_dblcCodRet)) {
        FocaControle(m_dblcCodRet);
    }
}

void TFrBeneficiarios::DblcCodRetPressEnter()
{
    if (Processos())
        return;
    // While the illness panel shows, it comes before the values. If neither of its controls can
    // take the focus, Enter does nothing.
    if (m_pnlMolestia->isVisible()) {
        if (podeFocar(m_chkMolestia))
            FocaControle(m_chkMolestia);
        else if (podeFocar(m_edtDataMolestia))
            FocaControle(m_edtDataMolestia);
        return;
    }
    QWidget *pagina = m_pcZelmItem->currentWidget();
    FocaControle(pagina == m_tsCompensacao          ? static_cast<QWidget *>(m_dgcCompensacao)
                 : pagina == m_tsSubJudice          ? static_cast<QWidget *>(m_dgsSubJudiceDeducoes)
                 : pagina == m_tsRendimentosIsentos ? static_cast<QWidget *>(m_dgsRendimentosIsentos)
                                                    : static_cast<QWidget *>(m_dgrRendimentosDeducoes));
}

// Answers whether the list may open. A read-only code refuses without touching the focus; a
// missing number or name refuses and sends the focus there.
bool TFrBeneficiarios::DblcCodRetBeforeDropDown()
{
    if (m_dblcCodRet->lineEdit()->isReadOnly())
        return false;
    if (m_deCpfCnpjBenef->text().isEmpty()) {
        FocaControle(m_deCpfCnpjBenef);
        return false;
    }
    if (m_item && m_item->Beneficiario().Nome().GetTexto().trimmed().isEmpty() && podeFocar(m_deNomeBenef)) {
        // The number's Enter leads on to the name.
        FocaControle(m_deCpfCnpjBenef);
        // Posted rather than sent, so the key is handled after this call has returned. Qt takes
        // ownership of a posted event and deletes it, which is why it is created with new and not
        // freed here.
        QCoreApplication::postEvent(m_deCpfCnpjBenef,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return false;
    }
    return true;
}

void TFrBeneficiarios::DblcCodRetDropDown()
{
    // Opens the list on the code already typed. findText gives -1 when no entry matches, and the
    // index is then left alone.
    const int indice = m_dblcCodRet->findText(m_dblcCodRet->currentText().trimmed());
    if (indice >= 0) {
        // Without the blocker, this change of index would reach the combo's listeners as if the
        // user had picked a code.
        const QSignalBlocker bloqueio(m_dblcCodRet);
        m_dblcCodRet->setCurrentIndex(indice);
    }
}

void TFrBeneficiarios::DblcCodRetCloseUp()
{
    // The order matters: AtualizaCodigo runs for a process too, and only the move to the values is
    // skipped there. A nonzero result leaves the focus where it is.
    if (!m_iniciado || !m_item || AtualizaCodigo() != 0 || Processos())
        return;
    // The page has to change first, since podeFocar rejects grids on a hidden page.
    m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    if (podeFocar(m_dgrRendimentosDeducoes))
        FocaControle(m_dgrRendimentosDeducoes);
    else if (podeFocar(m_dgcCompensacao))
        FocaControle(m_dgcCompensacao);
    else if (podeFocar(m_dgsSubJudiceDeducoes))
        FocaControle(m_dgsSubJudiceDeducoes);
}

void TFrBeneficiarios::PnChaveZelmItemEnter()
{
    if (m_tipo != TipoFonte || !m_anexo)
        return;
    const QString numero = Processos() ? m_deNrProcesso->text() : m_deCnpjFundo->text();
    // A stored key or a number already typed is enough to leave the focus alone; only a source
    // with neither is sent to its first field.
    if (!m_anexo->GetChaveFonte().isEmpty() || !numero.isEmpty())
        return;
    if (podeFocar(m_deCnpjFundo))
        FocaControle(m_deCnpjFundo);
    else if (podeFocar(m_deNomeFundo))
        FocaControle(m_deNomeFundo);
}

void TFrBeneficiarios::PCZelmItemEnter()
{
    // A source without a key takes the focus, but an item that exists is still refreshed below.
    // Without an item, either branch ends before the refresh.
    if (m_tipo == TipoFonte && m_anexo && m_anexo->GetChaveFonte().isEmpty() && podeFocar(m_deCnpjFundo)) {
        FocaControle(m_deCnpjFundo);
    } else if (!m_item) {
        FocaControle(m_deCpfCnpjBenef);
        return;
    }
    if (!m_item)
        return;
    RefazTela();
    SincronizaArvore();
}

void TFrBeneficiarios::cmbTipoProcessoEnter()
{
    if (QApplication::focusWidget() != m_cmbTipoProcesso)
        return;
    // Taken before the checks, so it holds the index found on entry even when the focus is sent on
    // to the process number.
    m_indiceJustica = m_cmbTipoProcesso->currentIndex();
    if (m_deNrProcesso->text().isEmpty()) {
        FocaControle(m_deNrProcesso);
        return;
    }
    // The lawyer's number opens only once the process has both a number and a type; an index of -1
    // means no type is chosen.
    if (m_indiceJustica >= 0)
        m_deCpfCnpjAdvogado->setEnabled(true);
}

void TFrBeneficiarios::DeCpfCnpjAdvogadoEnter()
{
    if (QApplication::focusWidget() != m_deCpfCnpjAdvogado)
        return;
    if (m_deNrProcesso->text().isEmpty())
        FocaControle(m_deNrProcesso);
    else if (m_cmbTipoProcesso->currentIndex() < 0)
        FocaControle(m_cmbTipoProcesso);
}

void TFrBeneficiarios::chkMolestiaPressEnter(bool volta)
{
    if (volta) {
        focusNextPrevChild(false);
        return;
    }
    // The date comes first, then the exempt grid if its page is current; otherwise the tab order
    // decides.
    if (podeFocar(m_edtDataMolestia) && m_pnlDtMolestia->isVisible()) {
        FocaControle(m_edtDataMolestia);
    } else if (m_pcZelmItem->currentWidget() == m_tsRendimentosIsentos &&
               podeFocar(m_dgsRendimentosIsentos)) {
        FocaControle(m_dgsRendimentosIsentos);
    } else {
        focusNextPrevChild(true);
    }
}

void TFrBeneficiarios::edtDataMolestiaPressEnter(bool volta)
{
    if (volta)
        focusNextPrevChild(false);
    else
        PrimeiraGradeVisivel(true);
}

// Returns true when the key has been dealt with or refused and must not reach the control; false
// leaves it to the control's usual handling.
bool TFrBeneficiarios::TeclaFonte(QObject *objeto, QKeyEvent *tecla)
{
    const bool volta = (tecla->modifiers() & Qt::ShiftModifier) != 0;
    if (objeto == m_deNrProcesso)
        return atalhoRecusado(tecla) || caractereRecusadoProcesso(tecla);
    if (objeto == m_deCnpjFundo) {
        if (ehTab(tecla) && TNi::TipoNiPorTamanho(m_deCnpjFundo->text()) != tniCpf) {
            FocaControle(m_deNomeFundo);
            return true;
        }
        return atalhoRecusado(tecla);
    }
    // With no type chosen this is passed over, so Enter and Tab keep their usual effect.
    if (objeto == m_cmbTipoProcesso && (ehEnter(tecla) || ehTab(tecla)) &&
        m_cmbTipoProcesso->currentIndex() >= 0) {
        FocaControle(m_deCpfCnpjAdvogado);
        return true;
    }
    if (objeto == m_chkMolestia && ehEnter(tecla)) {
        chkMolestiaPressEnter(volta);
        return true;
    }
    if (objeto == m_edtDataMolestia && ehEnter(tecla)) {
        edtDataMolestiaPressEnter(volta);
        return true;
    }
    if (objeto == m_dgsRendimentosIsentos && ehTab(tecla)) {
        // Tab leaves the exempt grid for the annual income from its last
        // month's first column.
        const TZelmCustomGrid::TAreaEditavel area = m_dgsRendimentosIsentos->ObtemAreaEditavel();
        // Both row and column must match; from any other cell Tab stays with the grid.
        if (m_dgsRendimentosIsentos->Row() == area.ultimaLinha &&
            m_dgsRendimentosIsentos->Col() == area.primeiraColuna && podeFocar(m_edtAnualLucrosDiv96)) {
            FocaControle(m_edtAnualLucrosDiv96);
            return true;
        }
    }
    return false;
}
