/*
 * Ties an edit field to one observed value: text is read from the value and written back to it,
 * and a change the value reports makes the field show its text again. Rebinding and destruction
 * both unregister the field. In amount fields, a Shift+left press arms a drag, a long enough move
 * starts it, and a drop stores the dragged amount.
 */
#include "shell/controles/ZelmEdit.h"

#include "domain/valores/DragMonetario.h"
#include "shell/controles/AposEvento.h"

#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>

namespace {
// How far the mouse moves before a Shift+press becomes a drag.
constexpr int DistanciaArrasto = 20;
} // namespace

TZelmEdit::TZelmEdit(QWidget *parent) : TZelmCustomEdit(parent)
{
    setAcceptDrops(true);
}

TZelmEdit::~TZelmEdit()
{
    // The value may outlive the field and would otherwise keep notifying a destroyed observer.
    if (m_dado != nullptr)
        m_dado->RemoveObservador(this);
}

void TZelmEdit::SetDado(TDadoBasico *valor)
{
    if (valor != m_dado) {
        if (m_dado != nullptr)
            m_dado->RemoveObservador(this);
        m_dado = valor;
        if (m_dado != nullptr)
            m_dado->AdicionaObservador(this);
    }
    AtualizaTexto();
}

void TZelmEdit::AtualizaTexto()
{
    MostraTextoDado();
}

void TZelmEdit::ObservadoAlterado(IObservavel *)
{
    AtualizaTexto();
}

void TZelmEdit::ObservadoDestruido(IObservavel *)
{
    // The value is going away, so the pointer is dropped without unregistering; from here reads
    // give an empty text and writes are ignored.
    m_dado = nullptr;
}

QString TZelmEdit::ObtemTexto(bool formatado) const
{
    if (m_dado == nullptr)
        return QString();
    return formatado ? m_dado->GetTextoExibicao() : m_dado->GetTexto();
}

void TZelmEdit::AtribuiTexto(const QString &texto)
{
    if (m_dado != nullptr)
        m_dado->SetTexto(texto);
}

void TZelmEdit::mousePressEvent(QMouseEvent *evento)
{
    m_arrastoPendente = ArrastoMonetario() && evento->button() == Qt::LeftButton &&
                        (evento->modifiers() & Qt::ShiftModifier) != 0;
    m_inicioArrasto = evento->position().toPoint();
    TZelmCustomEdit::mousePressEvent(evento);
}

void TZelmEdit::mouseMoveEvent(QMouseEvent *evento)
{
    // The distance is horizontal plus vertical: 12 right and 8 down make 20 and start the drag, 12
    // and 7 do not.
    if (!m_arrastoPendente ||
        (evento->position().toPoint() - m_inicioArrasto).manhattanLength() < DistanciaArrasto) {
        TZelmCustomEdit::mouseMoveEvent(evento);
        return;
    }
    // Disarmed before the drag runs, so that one press starts at most one drag.
    m_arrastoPendente = false;
    ExecutaProtegido([this] {
        auto *arrasto = new QDrag(this);
        arrasto->setMimeData(new TDragMonetario(text()));
        // A message asked for while the drag runs waits until it has ended.
        const AposEvento::TDelicado arrastando;
        arrasto->exec(Qt::CopyAction);
    });
}

void TZelmEdit::dragEnterEvent(QDragEnterEvent *evento)
{
    dragMoveEvent(evento);
}

void TZelmEdit::dragMoveEvent(QDragMoveEvent *evento)
{
    if (ArrastoMonetario() && !isReadOnly() && qobject_cast<const TDragMonetario *>(evento->mimeData()))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TZelmEdit::dropEvent(QDropEvent *evento)
{
    const auto *dados = qobject_cast<const TDragMonetario *>(evento->mimeData());
    if (!ArrastoMonetario() || isReadOnly() || dados == nullptr) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
    // setText clears the modified flag, so it is raised by hand before the confirmation and
    // lowered afterwards.
    setText(dados->Monetario().GetTexto());
    setModified(true);
    ConfirmaEdicao();
    setModified(false);
}
