/*
 * Edits a bound text in its raw form while the memo has the focus and shows its display form
 * otherwise. Entering loads and selects the text; leaving cleans the lines, stores them through
 * ConfirmaEdicao and reloads. The document's modified flag decides whether there is anything to
 * store, and two flags keep focus changes during a store or a refusal from starting another one.
 */
#include "shell/controles/ZelmMemo.h"

#include "domain/mensagens/Erro.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmCustomEdit.h"

#include <QFocusEvent>
#include <QPointer>

TZelmMemo::TZelmMemo(QWidget *parent) : QPlainTextEdit(parent) {}

TZelmMemo::~TZelmMemo()
{
    // The value may outlive the memo and must not notify a destroyed observer.
    if (m_texto != nullptr)
        m_texto->RemoveObservador(this);
}

void TZelmMemo::SetTexto(TTexto *valor)
{
    if (valor != m_texto) {
        if (m_texto != nullptr)
            m_texto->RemoveObservador(this);
        m_texto = valor;
        if (m_texto != nullptr)
            m_texto->AdicionaObservador(this);
    }
    AtualizaTexto();
}

void TZelmMemo::AtualizaTexto()
{
    setPlainText(ObtemTexto(!hasFocus()));
    document()->setModified(false);
}

void TZelmMemo::ObservadoAlterado(IObservavel *)
{
    AtualizaTexto();
}

void TZelmMemo::ObservadoDestruido(IObservavel *)
{
    m_texto = nullptr;
}

QString TZelmMemo::ObtemTexto(bool formatado) const
{
    if (m_texto == nullptr)
        return QString();
    return formatado ? m_texto->GetTextoExibicao() : m_texto->GetTexto();
}

void TZelmMemo::AtribuiTexto(const QString &texto)
{
    if (m_texto != nullptr)
        m_texto->SetTexto(texto);
}

bool TZelmMemo::ConfirmaEdicao()
{
    // With nothing to store, or while the window is being cancelled, the answer is true; a call
    // made during a store gets false.
    if (!TemDado() || !document()->isModified() || CancelamentoEmCursoJanela(this) || m_confirmando)
        return !m_confirmando;
    m_confirmando = true;
    bool aceito = true;
    try {
        AtribuiTexto(toPlainText());
    } catch (const TErro &erro) {
        aceito = false;
        Recusa(erro);
    }
    m_confirmando = false;
    return aceito;
}

void TZelmMemo::Recusa(const TErro &erro)
{
    if (!hasFocus()) {
        m_devolvendoFoco = true;
        // The memo may be destroyed before the callback runs, hence the guarded pointer.
        QPointer<TZelmMemo> memo(this);
        DevolucaoFoco::Devolve(this, [memo] {
            if (memo)
                memo->m_devolvendoFoco = false;
        });
    }
    erro.Exibe();
}

// From the last line to the first: blank lines go, the others lose every "|".
void TZelmMemo::LimpaLinhas()
{
    QStringList linhas = toPlainText().split(QLatin1Char('\n'));
    // Going backwards, a removal does not shift the lines still to be visited.
    for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
        if (linhas[i].trimmed().isEmpty())
            linhas.removeAt(i);
        else
            linhas[i].remove(QLatin1Char('|'));
    }
    const QString limpo = linhas.join(QLatin1Char('\n'));
    if (limpo == toPlainText())
        return;
    setPlainText(limpo);
    // setPlainText clears the modified flag, and without it ConfirmaEdicao would not store the
    // cleaned text.
    document()->setModified(true);
}

void TZelmMemo::focusInEvent(QFocusEvent *evento)
{
    QPlainTextEdit::focusInEvent(evento);
    // Back from a menu or another window: the memo was never left.
    if (m_dentro)
        return;
    m_dentro = true;
    // A refused text is still marked as modified, so it is not overwritten on return.
    if (!document()->isModified() && TemDado()) {
        AtualizaTexto();
        selectAll();
    }
}

void TZelmMemo::focusOutEvent(QFocusEvent *evento)
{
    QPlainTextEdit::focusOutEvent(evento);
    if (!TRegraSaida::Deixado(this, evento) || m_devolvendoFoco || m_confirmando)
        return;
    m_dentro = false;
    LimpaLinhas();
    if (!ConfirmaEdicao())
        return;
    AtualizaTexto();
}
