/*
 * Paints and edits a table of texts on top of QTableView, whose model supplies only counts and
 * cell flags: texts come from ObtemTextoCelula while painting, and typed ones go back through
 * AtribuiTextoCelula. One in-place editor is created at the first opening, then shown over the
 * current cell and hidden again. Keys pressed in the grid and keys the editor hands over meet in
 * TrataTecla, and walks over the cells end in SelecionaCelula, which stores the open text before
 * the current cell changes. A refused text keeps the editor open and stops the move. When the
 * focus leaves, SaiuDaGrade drops or stores the text and returns to the first editable cell.
 */
#include "shell/controles/ZelmCustomGrid.h"

#include "domain/valores/DragMonetario.h"
#include "shell/controles/AposEvento.h"
#include "shell/controles/ColagemDigitada.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmCustomEdit.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {
// How far the mouse moves before a press on a cell becomes a drag.
constexpr int DistanciaArrasto = 12;

const QColor CorCabecalho = CoresZelm::DeValor(12619619);
const QColor CorTotais = CoresZelm::DeValor(10657687);
const QColor CorLinhaImpar = CoresZelm::DeValor(15525340);
const QColor CorLinhaPar = CoresZelm::DeValor(14867665);
const QColor CorMoldura = CoresZelm::DeValor(14602425);
const QColor CorTextoFixo = CoresZelm::DeValor(5395026);

// Totals colours are chosen by the cell's text, not by its position: "Totais" matches in any case,
// "TOTAIS 2" or a padded text does not.
bool EhTotais(const QString &texto)
{
    return texto.compare(QStringLiteral("TOTAIS"), Qt::CaseInsensitive) == 0;
}

bool EhEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// Shift+Tab arrives from Qt as Key_Backtab, so both keys count. With Ctrl or Alt held the key is
// left to others.
bool EhTab(const QKeyEvent *evento)
{
    return (evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab) &&
           (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// The keypad flag is masked out because arrow keys may carry it. Shift+arrow is no match, so
// inside the editor it still extends the text selection.
bool EhSeta(const QKeyEvent *evento)
{
    const int tecla = evento->key();
    return (tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up ||
            tecla == Qt::Key_Down) &&
           (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Codes below 32 are control characters: Backspace (8), Enter (13) and Esc (27) bring a text too,
// but are not typing.
bool EhCaractereDigitado(const QKeyEvent *evento)
{
    return !evento->text().isEmpty() && evento->text().at(0).unicode() >= 32 &&
           (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}
} // namespace

// The grid's shape for the view: counts and which cells may be selected; the
// texts are painted by the grid itself.
class TModeloGrade : public QAbstractTableModel
{
public:
    // The grid is both the model's QObject parent and the source of its answers, so the model
    // never outlives what it reads.
    explicit TModeloGrade(TZelmCustomGrid &grade) : QAbstractTableModel(&grade), m_grade(grade) {}

    // A table has no children below its cells, hence 0 for a valid parent.
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : m_grade.m_linhas; }
    int columnCount(const QModelIndex &pai = {}) const override
    {
        return pai.isValid() ? 0 : m_grade.m_colunas;
    }
    // Always empty, as TPintorGrade asks the grid itself. A changed text therefore sends no model
    // signal and shows up only after a Repinta.
    QVariant data(const QModelIndex &, int) const override { return {}; }
    // A cell that PodeEditarCelula refuses is neither enabled nor selectable, so a click on it
    // cannot make it current.
    Qt::ItemFlags flags(const QModelIndex &indice) const override
    {
        if (!indice.isValid() || !m_grade.PodeEditarCelula(indice.column(), indice.row()))
            return Qt::ItemNeverHasChildren;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }
    // The reset makes the view read both counts again, and also loses its current cell; callers
    // must note that cell beforehand.
    void Reinicia()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TZelmCustomGrid &m_grade;
};

class TPintorGrade : public QStyledItemDelegate
{
public:
    explicit TPintorGrade(TZelmCustomGrid &grade) : QStyledItemDelegate(&grade), m_grade(grade) {}

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // Only the rectangle and the cell position are used; the selection and focus state in the
        // option are ignored, since PintaCelula works out the focus itself.
        m_grade.PintaCelula(*pintor, opcao.rect, indice.column(), indice.row());
    }

private:
    TZelmCustomGrid &m_grade;
};

// The plain in-place editor: Enter and Tab belong to the grid's walk, Esc
// closes it without storing.
class TZelmCustomInplaceEdit : public QLineEdit
{
public:
    // A child of the viewport, so a rectangle from visualRect serves as its geometry unchanged. It
    // starts hidden because EditorAberto takes a hidden editor as closed.
    explicit TZelmCustomInplaceEdit(TZelmCustomGrid &grade) : QLineEdit(grade.viewport()), m_grade(grade)
    {
        setFrame(false);
        hide();
        ColagemDigitada::Instala(*this, *this);
    }

protected:
    // The typed character as it goes in; not accepted when refused.
    virtual TFiltroValor Filtra(QChar caractere) { return TFiltroValor{true, caractere, false}; }

    TZelmCustomGrid &Grade() const { return m_grade; }

    // The arrows move the current cell, also out of the open editor.
    bool m_setasDaGrade = false;

    // Accepting the shortcut override makes Enter and Esc arrive here as key presses instead of
    // triggering a shortcut of the window. Tab has to be caught at this level, because
    // QWidget::event turns it into a focus change before keyPressEvent would see it.
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::ShortcutOverride) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (EhEnter(tecla->key()) || tecla->key() == Qt::Key_Escape) {
                evento->accept();
                return true;
            }
        }
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (EhTab(tecla) || EhEnter(tecla->key()) || (m_setasDaGrade && EhSeta(tecla))) {
                m_grade.TrataTecla(tecla);
                return true;
            }
        }
        return QLineEdit::event(evento);
    }

    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() == Qt::Key_Escape) {
            m_grade.CancelaEditor();
            return;
        }
        // Only typed characters pass through the filter; cursor keys, deletions and Ctrl
        // combinations keep the line edit's own behaviour.
        if (!EhCaractereDigitado(evento)) {
            QLineEdit::keyPressEvent(evento);
            return;
        }
        evento->accept();
        const int limite = m_grade.EditLimit();
        // The selection is about to be replaced, so it does not count: with a limit of 5 and
        // "12345" holding 2 selected characters, 3 remain and one more fits. A limit of 0 lets
        // everything in.
        if (limite > 0 && text().size() - selectedText().size() >= limite)
            return;
        const TFiltroValor filtro = Filtra(evento->text().at(0));
        if (!filtro.aceito)
            return;
        insert(QString(filtro.caractere));
        // The Tab is posted, not sent, so this key is finished before the grid moves on and closes
        // the editor. During a paste no Tab is posted, or the walk would start while characters
        // are still coming in.
        if (filtro.avanca && !ColagemDigitada::EmCurso())
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }

    // Leaving counts only when the focus goes outside the grid. When CancelaEditor closes the
    // editor it first gives the focus to the grid, which the middle test recognises, so closing
    // does not run SaiuDaGrade.
    void focusOutEvent(QFocusEvent *evento) override
    {
        QLineEdit::focusOutEvent(evento);
        if (TRegraSaida::Deixado(this, evento) && QApplication::focusWidget() != &m_grade && isVisible())
            m_grade.SaiuDaGrade();
    }

private:
    TZelmCustomGrid &m_grade;
};

// The amount editor: right-aligned, the amount filter with the grid's
// integer digits, and amounts dragged out of it (Shift+press) or into it.
class TZelmInplaceEditMonetario : public TZelmCustomInplaceEdit
{
public:
    explicit TZelmInplaceEditMonetario(TZelmCustomGrid &grade) : TZelmCustomInplaceEdit(grade)
    {
        // An amount is typed over, not walked through.
        m_setasDaGrade = true;
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setAcceptDrops(true);
    }

protected:
    TFiltroValor Filtra(QChar caractere) override
    {
        // With a selection the character lands at its start, while the cursor may stand at either
        // end: for characters 2 to 5 selected rightwards the cursor is at 5 but the insertion
        // happens at 2.
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        return FiltraTeclaValor(text(), inicio, static_cast<int>(selectedText().size()), caractere,
                                Grade().MaxDigitosInteiros());
    }

    void mousePressEvent(QMouseEvent *evento) override
    {
        // Shift with the left button is taken for the drag, so it does not extend the selection
        // here as it would in a plain line edit.
        if (evento->button() != Qt::LeftButton || (evento->modifiers() & Qt::ShiftModifier) == 0) {
            TZelmCustomInplaceEdit::mousePressEvent(evento);
            return;
        }
        ExecutaProtegido([this] {
            auto *arrasto = new QDrag(this);
            arrasto->setMimeData(new TDragMonetario(text()));
            // A message asked for while the drag runs waits until it has ended.
            const AposEvento::TDelicado arrastando;
            arrasto->exec(Qt::CopyAction);
        });
    }

    // QDragEnterEvent derives from QDragMoveEvent, so entering and moving get the same answer.
    void dragEnterEvent(QDragEnterEvent *evento) override { dragMoveEvent(evento); }

    void dragMoveEvent(QDragMoveEvent *evento) override
    {
        // The cast recognises the program's own drag object by its type; a drag carrying ordinary
        // text is refused even if that text is an amount.
        if (qobject_cast<const TDragMonetario *>(evento->mimeData()))
            evento->acceptProposedAction();
        else
            evento->ignore();
    }

    void dropEvent(QDropEvent *evento) override
    {
        const auto *dados = qobject_cast<const TDragMonetario *>(evento->mimeData());
        if (dados == nullptr) {
            evento->ignore();
            return;
        }
        evento->acceptProposedAction();
        // The dropped amount replaces the whole text, ignoring cursor and selection. It reaches
        // the cell only when the editor is stored, and GuardaEditor does so without asking whether
        // the text was modified.
        setText(dados->Monetario().GetTexto());
    }
};

// Model and delegate are children of the grid and are destroyed with it. The model only keeps the
// reference at this point; the counts are read later, when the view asks for them.
TZelmCustomGrid::TZelmCustomGrid(QWidget *parent) : QTableView(parent), m_modelo(new TModeloGrade(*this))
{
    setModel(m_modelo);
    setItemDelegate(new TPintorGrade(*this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the style's minimum would keep a column or row from being made very narrow.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Qt's own editing is switched off, since AbreEditor decides when an editor opens and which
    // one. Tab navigation is off as well, because TrataTab walks the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

TZelmCustomGrid::~TZelmCustomGrid() = default;

// An open editor is closed without storing, as its cell may not exist under the new count. The
// current cell is read before the count changes, because the reset in RefazDimensoes forgets it.
void TZelmCustomGrid::SetColCount(int colunas)
{
    if (colunas == m_colunas)
        return;
    CancelaEditor();
    const QModelIndex atual = currentIndex();
    m_colunas = colunas;
    RefazDimensoes(atual.column(), atual.row());
}

void TZelmCustomGrid::SetRowCount(int linhas)
{
    if (linhas == m_linhas)
        return;
    CancelaEditor();
    const QModelIndex atual = currentIndex();
    m_linhas = linhas;
    RefazDimensoes(atual.column(), atual.row());
}

// The view forgets its current cell when the counts change; the grid always
// has one, so that typing goes somewhere and the cell is marked.
void TZelmCustomGrid::RefazDimensoes(int coluna, int linha)
{
    // The reset comes before Redimensiona so that AjustaDimensoes already finds as many columns
    // and rows in the view as the new counts say.
    m_modelo->Reinicia();
    Redimensiona();
    const TAreaEditavel area = ObtemAreaEditavel();
    // Nothing lies outside the fixed part, for example one row that is itself fixed (first 1, last
    // 0). The grid then has no current cell, and the return also keeps std::clamp from getting a
    // lower bound above the upper one.
    if (area.ultimaColuna < area.primeiraColuna || area.ultimaLinha < area.primeiraLinha)
        return;
    // A former cell outside the new area moves to the nearest edge: column 7 becomes 4 when the
    // area shrinks to columns 1 to 4. With no former cell (-1) the first one is taken.
    const int c =
        coluna < 0 ? area.primeiraColuna : std::clamp(coluna, area.primeiraColuna, area.ultimaColuna);
    const int r = linha < 0 ? area.primeiraLinha : std::clamp(linha, area.primeiraLinha, area.ultimaLinha);
    // The clamped cell may still be one that cannot be selected; the walk then goes forward to the
    // next that can.
    if (PodeEditarCelula(c, r))
        setCurrentIndex(m_modelo->index(r, c));
    else
        Caminha(c, r, Proxima);
}

// Repaints only. The current cell is fitted to the fixed columns the next time SetColCount or
// SetRowCount changes a count.
void TZelmCustomGrid::SetFixedCols(int colunas)
{
    m_colunasFixas = colunas;
    Repinta();
}

void TZelmCustomGrid::SetFixedRows(int linhas)
{
    m_linhasFixas = linhas;
    Repinta();
}

// Unlike the fixed counts, a new line width runs AjustaDimensoes again before the repaint.
void TZelmCustomGrid::SetGridLineWidth(int largura)
{
    m_larguraLinha = largura;
    Redimensiona();
}

// Gives -1 when there is no current cell; callers either test for it or go through PodeModificar,
// which refuses negative positions.
int TZelmCustomGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int TZelmCustomGrid::Row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void TZelmCustomGrid::SetMultiLinha(bool multiLinha)
{
    if (multiLinha == m_multiLinha)
        return;
    m_multiLinha = multiLinha;
    Repinta();
}

// The editor object stays alive between uses, so open means not hidden. isHidden is asked rather
// than isVisible, so an editor whose window is hidden for a while still counts as open and its
// text is still stored.
QLineEdit *TZelmCustomGrid::EditorAberto() const
{
    return m_editor && !m_editor->isHidden() ? m_editor.data() : nullptr;
}

QString TZelmCustomGrid::ObtemTextoCelula(int, int) const
{
    return QString();
}

// The text put into the editor is the displayed one unless a derived grid tells them apart.
QString TZelmCustomGrid::ObtemTextoEdicao(int coluna, int linha) const
{
    return ObtemTextoCelula(coluna, linha);
}

// Tells where the current cell may go, looking at the fixed sides only. The upper limits are not
// checked, so a caller must pass a position within the counts.
bool TZelmCustomGrid::PodeEditarCelula(int coluna, int linha) const
{
    return coluna >= m_colunasFixas && linha >= m_linhasFixas;
}

// Tells whether an editor may open. A read-only grid fails here but passes PodeEditarCelula, so
// its cells can still be walked and copied.
bool TZelmCustomGrid::PodeModificar(int coluna, int linha) const
{
    return !m_somenteLeitura && coluna >= 0 && linha >= 0 && PodeEditarCelula(coluna, linha);
}

// Both ends are inclusive: 5 columns with 1 fixed give 1 to 4. When no cell lies outside the fixed
// part the last is smaller than the first, which users of the area have to test.
TZelmCustomGrid::TAreaEditavel TZelmCustomGrid::ObtemAreaEditavel() const
{
    return {m_colunasFixas, m_linhasFixas, m_colunas - 1, m_linhas - 1};
}

// Takes any text and keeps nothing; since nothing is raised, GuardaEditor treats the text as
// accepted.
void TZelmCustomGrid::AtribuiTextoCelula(int, int, const QString &) {}

void TZelmCustomGrid::AjustaDimensoes() {}

void TZelmCustomGrid::Repinta()
{
    viewport()->update();
}

void TZelmCustomGrid::Redimensiona()
{
    AjustaDimensoes();
    Repinta();
}

void TZelmCustomGrid::SelecionaCelula(int coluna, int linha)
{
    // Storing comes first because GuardaEditor writes to the cell that is current at that moment;
    // after the move the text would land in the wrong cell. It is stored even when the target
    // turns out not to be selectable.
    if (!GuardaEditor() || !PodeEditarCelula(coluna, linha))
        return;
    setCurrentIndex(m_modelo->index(linha, coluna));
}

void TZelmCustomGrid::MoveCelula(Direcao direcao)
{
    const TAreaEditavel area = ObtemAreaEditavel();
    Caminha(Col() < 0 ? area.primeiraColuna : Col(), Row() < 0 ? area.primeiraLinha : Row(), direcao);
}

// The walk from a cell, which need not be one that may be selected.
void TZelmCustomGrid::Caminha(int c, int r, Direcao direcao)
{
    const TAreaEditavel area = ObtemAreaEditavel();
    const int largura = area.ultimaColuna - area.primeiraColuna + 1;
    const int altura = area.ultimaLinha - area.primeiraLinha + 1;
    if (largura < 1 || altura < 1)
        return;
    // The starting cell is remembered so that a full turn ends there, even if the cell itself may
    // not be selected.
    const int inicioC = c;
    const int inicioR = r;
    // Every cell of the area is looked at once at most.
    for (int passos = largura * altura; passos > 0; --passos) {
        // Each direction runs on into the next row or column and wraps at the end. In an area of
        // columns 1 to 4 and rows 1 to 3, Proxima goes from column 4, row 2 to column 1, row 3,
        // and from column 4, row 3 to column 1, row 1; Abaixo goes from column 2, row 3 to column
        // 3, row 1.
        switch (direcao) {
        case Proxima:
            if (++c > area.ultimaColuna) {
                c = area.primeiraColuna;
                if (++r > area.ultimaLinha)
                    r = area.primeiraLinha;
            }
            break;
        case Anterior:
            if (--c < area.primeiraColuna) {
                c = area.ultimaColuna;
                if (--r < area.primeiraLinha)
                    r = area.ultimaLinha;
            }
            break;
        case Abaixo:
            if (++r > area.ultimaLinha) {
                r = area.primeiraLinha;
                if (++c > area.ultimaColuna)
                    c = area.primeiraColuna;
            }
            break;
        case Acima:
            if (--r < area.primeiraLinha) {
                r = area.ultimaLinha;
                if (--c < area.primeiraColuna)
                    c = area.ultimaColuna;
            }
            break;
        }
        if ((c == inicioC && r == inicioR) || PodeEditarCelula(c, r))
            break;
    }
    // Tested again because the loop may have ended on a cell that cannot be selected. Coming back
    // to a selectable start still calls SelecionaCelula, so Enter in a grid with a single editable
    // cell stores the open text.
    if (PodeEditarCelula(c, r))
        SelecionaCelula(c, r);
}

void TZelmCustomGrid::CopiaCelula()
{
    const int c = Col();
    const int r = Row();
    if (c < 0 || r < 0)
        return;
    // A cell open to change is copied in its editing form, the same one the editor starts from;
    // other cells are copied as displayed.
    QApplication::clipboard()->setText(PodeModificar(c, r) ? ObtemTextoEdicao(c, r) : ObtemTextoCelula(c, r));
}

bool TZelmCustomGrid::FechaEditor()
{
    return GuardaEditor();
}

void TZelmCustomGrid::DescartaEditor()
{
    CancelaEditor();
}

// True when nothing is open or the text was stored and the editor closed; false means the caller
// must not move on.
bool TZelmCustomGrid::GuardaEditor()
{
    if (EditorAberto() == nullptr)
        return true;
    // A refusal shows a window, which can take the focus from the editor and bring control back
    // here through SaiuDaGrade. The inner call answers false, so the same text is not stored twice
    // or refused twice.
    if (m_guardando)
        return false;
    m_guardando = true;
    // The cell and the text are copied before the call, so whatever AtribuiTextoCelula does to the
    // grid cannot change what is being stored or where.
    const int c = Col();
    const int r = Row();
    const QString texto = m_editor->text();
    const bool aceito = ExecutaProtegido([&] { AtribuiTextoCelula(c, r, texto); });
    // Reached after an error as well, because ExecutaProtegido turns whatever was raised into
    // false.
    m_guardando = false;
    if (!aceito) {
        // The refused text stays as typed and fully selected, so the next character replaces it.
        m_editor->setFocus(Qt::OtherFocusReason);
        m_editor->selectAll();
        return false;
    }
    // The text is already stored, so cancelling at this point merely closes the editor.
    CancelaEditor();
    return true;
}

void TZelmCustomGrid::CancelaEditor()
{
    if (EditorAberto() == nullptr)
        return;
    // The grid takes the focus before the editor goes, so that the focus
    // does not wander to the next control.
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Hiding is all that closing takes; the old text stays in the widget until AbreEditor
    // overwrites it.
    m_editor->hide();
    Repinta();
}

// The whole text is selected when what comes next should replace it, as for typing, pasting or a
// double click. Otherwise the cursor goes to the end, as for F2.
void TZelmCustomGrid::AbreEditor(bool selecionaTudo)
{
    const int c = Col();
    const int r = Row();
    if (!PodeModificar(c, r))
        return;
    // The kind of editor and its font are settled at the first opening. Changing m_editorMonetario
    // afterwards does not replace an editor that already exists.
    if (!m_editor) {
        if (m_editorMonetario)
            m_editor = new TZelmInplaceEditMonetario(*this);
        else
            m_editor = new TZelmCustomInplaceEdit(*this);
        m_editor->setFont(font());
    }
    // Placed anew at each opening, because the same widget serves whichever cell is current.
    m_editor->setGeometry(visualRect(currentIndex()));
    m_editor->setText(ObtemTextoEdicao(c, r));
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    if (selecionaTudo)
        m_editor->selectAll();
    else
        m_editor->end(false);
}

void TZelmCustomGrid::SaiuDaGrade()
{
    // Left for a cancel button: what the open cell holds, a refused text
    // too, is dropped with the rest, unchecked, as the edits drop theirs.
    if (CancelamentoEmCursoJanela(this))
        CancelaEditor();
    // After the cancel branch no editor is open, so this answers true and the grid still goes back
    // to its first cell.
    if (!GuardaEditor()) {
        // The refused text stays in the editor, which takes the focus back
        // once the change that is going on has ended.
        DevolucaoFoco::Devolve(m_editor);
        return;
    }
    // The next visit starts at the first editable cell instead of where the user left.
    const TAreaEditavel area = ObtemAreaEditavel();
    VaiParaCanto(area.primeiraColuna, area.primeiraLinha, Proxima);
}

bool TZelmCustomGrid::TrataTab(bool paraTras)
{
    const TAreaEditavel area = ObtemAreaEditavel();
    const bool noFim = Col() == area.ultimaColuna && Row() == area.ultimaLinha;
    const bool noInicio = Col() == area.primeiraColuna && Row() == area.primeiraLinha;
    // Tab leaves the grid only from the last corner, and Shift+Tab only from the first; from other
    // cells they walk.
    if ((!paraTras && noFim) || (paraTras && noInicio)) {
        // A refused text keeps the focus inside. The call names the scroll area's version of the
        // focus change, passing over the item view's own one.
        if (GuardaEditor())
            QAbstractScrollArea::focusNextPrevChild(!paraTras);
    } else {
        MoveCelula(paraTras ? Anterior : Proxima);
    }
    // Always handled: even when a text is refused, the key must not go on to Qt's default focus
    // change.
    return true;
}

bool TZelmCustomGrid::TrataTecla(QKeyEvent *evento)
{
    const bool controle = (evento->modifiers() & Qt::ControlModifier) != 0;
    const int tecla = evento->key();
    const bool cola = controle && tecla == Qt::Key_V;
    // A key that moves chooses the cell again.
    if (!cola && !EhCaractereDigitado(evento) && tecla != Qt::Key_F2 && tecla != Qt::Key_Backspace &&
        tecla != Qt::Key_Delete)
        m_cliqueSemDigitacao = false;
    if (cola) {
        // The editor opens with everything selected so that the pasted text replaces the cell's.
        // After a click on a cell that cannot be changed nothing is pasted, as the text would go
        // into another cell, the current one.
        if (PodeModificar(Col(), Row()) && !m_cliqueSemDigitacao) {
            AbreEditor(true);
            ColagemDigitada::Cola(*m_editor, *m_editor);
        }
        // Consumed even when nothing was pasted.
        return true;
    }
    if (controle && tecla == Qt::Key_C) {
        CopiaCelula();
        return true;
    }
    if (EhTab(evento))
        return TrataTab(tecla == Qt::Key_Backtab || (evento->modifiers() & Qt::ShiftModifier) != 0);
    // Without a handler Enter is just another step forward, wrapping from the last cell to the
    // first.
    if (EhEnter(tecla) && OnPressEnter) {
        const TAreaEditavel area = ObtemAreaEditavel();
        if (Col() == area.ultimaColuna && Row() == area.ultimaLinha) {
            // Storing first means the handler runs only for an accepted text. The move that
            // follows finds no editor open, and the handler then sees the current cell already
            // past the end.
            if (GuardaEditor()) {
                MoveCelula(Proxima);
                ExecutaProtegido(OnPressEnter);
            }
            return true;
        }
    }
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Right shares Enter's walk, so at the end of a row it goes on to the next row, and Left
    // likewise goes back to the previous one.
    case Qt::Key_Right:
        MoveCelula(Proxima);
        return true;
    case Qt::Key_Left:
        MoveCelula(Anterior);
        return true;
    case Qt::Key_Up:
        MoveCelula(Acima);
        return true;
    case Qt::Key_Down:
        MoveCelula(Abaixo);
        return true;
    default:
        return TrataTeclaDePosicao(tecla, controle);
    }
}

bool TZelmCustomGrid::TrataTeclaDePosicao(int tecla, bool controle)
{
    const TAreaEditavel area = ObtemAreaEditavel();
    // VaiParaCelula searches towards the current cell, so these keys need one.
    if (Col() < 0 || Row() < 0)
        return false;
    switch (tecla) {
    case Qt::Key_Home:
        if (controle)
            VaiParaCanto(area.primeiraColuna, area.primeiraLinha, Proxima);
        else
            VaiParaCelula(area.primeiraColuna, Row());
        return true;
    case Qt::Key_End:
        if (controle)
            VaiParaCanto(area.ultimaColuna, area.ultimaLinha, Anterior);
        else
            VaiParaCelula(area.ultimaColuna, Row());
        return true;
    case Qt::Key_PageUp:
        // A page is cut at the edge of the area: with 10 rows per page and first row 1, row 12
        // goes to 2 and row 5 goes to 1.
        VaiParaCelula(Col(), std::max(area.primeiraLinha, Row() - LinhasPorPagina()));
        return true;
    case Qt::Key_PageDown:
        VaiParaCelula(Col(), std::min(area.ultimaLinha, Row() + LinhasPorPagina()));
        return true;
    default:
        return false;
    }
}

// The cell asked for, or the editable one nearest to it on the way back to
// the current cell.
void TZelmCustomGrid::VaiParaCelula(int coluna, int linha)
{
    const int atualC = Col();
    const int atualR = Row();
    // Each step comes one cell nearer, first along the columns and then the rows, so the loop ends
    // at the current cell at the latest. With the current column 4, Home asks for column 1; if 1
    // and 2 are refused, it stops at 3.
    while ((coluna != atualC || linha != atualR) && !PodeEditarCelula(coluna, linha)) {
        if (coluna != atualC)
            coluna += coluna < atualC ? 1 : -1;
        else
            linha += linha < atualR ? 1 : -1;
    }
    SelecionaCelula(coluna, linha);
}

// A corner of the area, or the first editable cell from it in the walk's
// order.
void TZelmCustomGrid::VaiParaCanto(int coluna, int linha, Direcao direcao)
{
    // The corner is tried first because Caminha steps away from its starting cell before looking
    // at any.
    if (PodeEditarCelula(coluna, linha)) {
        SelecionaCelula(coluna, linha);
        return;
    }
    Caminha(coluna, linha, direcao);
}

// The rows that fit in the view, as a page.
int TZelmCustomGrid::LinhasPorPagina() const
{
    // The current row's height stands for all rows. The lower limits of 1 avoid dividing by a zero
    // height and make a page move at least one row: a view 200 high with rows of 18 gives 11.
    const int altura = std::max(1, rowHeight(std::max(0, Row())));
    return std::max(1, viewport()->height() / altura);
}

bool TZelmCustomGrid::event(QEvent *evento)
{
    // Tab is taken before the base class sees it, as it would otherwise become a focus change and
    // never reach keyPressEvent.
    if (evento->type() == QEvent::KeyPress && EhTab(static_cast<QKeyEvent *>(evento)))
        return TrataTab(static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Backtab ||
                        (static_cast<QKeyEvent *>(evento)->modifiers() & Qt::ShiftModifier) != 0);
    // Claiming these keys brings Enter, copy and paste to TrataTecla even where the window has
    // shortcuts on them.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (EhEnter(tecla->key()) || tecla->matches(QKeySequence::Copy) ||
            tecla->matches(QKeySequence::Paste)) {
            evento->accept();
            return true;
        }
    }
    return QTableView::event(evento);
}

void TZelmCustomGrid::keyPressEvent(QKeyEvent *evento)
{
    if (TrataTecla(evento)) {
        evento->accept();
        return;
    }
    // Backspace and Delete start the editor on the cell's whole text, so
    // that the key empties it.
    const bool apaga = evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete;
    if (evento->key() == Qt::Key_F2 || apaga || EhCaractereDigitado(evento)) {
        evento->accept();
        // The key is already accepted, so typing on a cell that cannot be changed is swallowed and
        // does not travel on to the parent.
        if (!PodeModificar(Col(), Row()) || (m_cliqueSemDigitacao && EditorAberto() == nullptr))
            return;
        // A key that reaches the grid while its editor is open goes on in the
        // editor: opening it again would put the model's text back over what
        // has been typed.
        if (EditorAberto() == nullptr)
            AbreEditor(evento->key() != Qt::Key_F2);
        else
            m_editor->setFocus(Qt::OtherFocusReason);
        // The key that opened the editor is passed on to it, so the first character typed is not
        // lost. F2 only opens.
        if (evento->key() != Qt::Key_F2)
            QCoreApplication::sendEvent(m_editor, evento);
        return;
    }
    // The table view's own key handling is not called, so its built-in movement and search by
    // typing do not run. Ignored keys, such as Esc, go on to the parent widget.
    evento->ignore();
}

// Records where columns and rows stand when a mouse press brings the focus. The layout may change
// before mousePressEvent runs, and CelulaVista then finds the cell the user aimed at.
void TZelmCustomGrid::focusInEvent(QFocusEvent *evento)
{
    QTableView::focusInEvent(evento);
    m_colunasVistas.clear();
    m_linhasVistas.clear();
    if (evento->reason() != Qt::MouseFocusReason)
        return;
    // A column is noted under its ColunaModelo key rather than its position, so it is found again
    // if it moved; a row is noted under its own number.
    for (int c = 0; c < m_colunas; ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 0)
            m_colunasVistas.push_back({columnViewportPosition(c), columnWidth(c), ColunaModelo(c)});
    for (int r = 0; r < m_linhas; ++r)
        if (!isRowHidden(r) && rowHeight(r) > 0)
            m_linhasVistas.push_back({rowViewportPosition(r), rowHeight(r), r});
    // The press that gave the focus comes within this same delivery.
    QTimer::singleShot(0, this, [this] {
        m_colunasVistas.clear();
        m_linhasVistas.clear();
    });
}

// Gives the cell seen at the point when the focus came, at its present position. Invalid when
// nothing was recorded, when the point hit no recorded cell, or when the row or column is no
// longer there.
QModelIndex TZelmCustomGrid::CelulaVista(const QPoint &ponto) const
{
    const auto acha = [](const std::vector<TFaixaVista> &faixas, int posicao) {
        // A band includes its start but not its end: a column at 40 with width 30 covers 40 to 69,
        // so neighbours never share a pixel.
        for (const TFaixaVista &faixa : faixas)
            if (posicao >= faixa.inicio && posicao < faixa.inicio + faixa.tamanho)
                return faixa.chave;
        return -1;
    };
    const int linha = acha(m_linhasVistas, ponto.y());
    const int modelo = acha(m_colunasVistas, ponto.x());
    if (linha < 0 || linha >= m_linhas || modelo < 0)
        return {};
    for (int c = 0; c < m_colunas; ++c)
        if (ColunaModelo(c) == modelo && !isColumnHidden(c) && columnWidth(c) > 0)
            return m_modelo->index(linha, c);
    return {};
}

void TZelmCustomGrid::focusOutEvent(QFocusEvent *evento)
{
    m_colunasVistas.clear();
    m_linhasVistas.clear();
    m_cliqueSemDigitacao = false;
    QTableView::focusOutEvent(evento);
    // The focus passing to the grid's own editor is not a departure; storing now would close the
    // editor as it opens.
    if (!TRegraSaida::Deixado(this, evento) || (m_editor && QApplication::focusWidget() == m_editor))
        return;
    SaiuDaGrade();
}

void TZelmCustomGrid::resizeEvent(QResizeEvent *evento)
{
    QTableView::resizeEvent(evento);
    Redimensiona();
    // The editor does not follow the cell by itself, and a resize may have changed the column
    // widths.
    if (EditorAberto() != nullptr)
        m_editor->setGeometry(visualRect(currentIndex()));
}

void TZelmCustomGrid::currentChanged(const QModelIndex &atual, const QModelIndex &anterior)
{
    // mousePressEvent sets this flag before the view handles the press, so it survives only a
    // press that leaves the current cell where it was.
    m_cliqueSemDigitacao = false;
    QTableView::currentChanged(atual, anterior);
    Repinta();
}

void TZelmCustomGrid::mousePressEvent(QMouseEvent *evento)
{
    // A refused text keeps its cell.
    if (!GuardaEditor())
        return;
    QPoint ponto = evento->position().toPoint();
    const QModelIndex vista = CelulaVista(ponto);
    // The record serves a single press; later ones go by the live layout.
    m_colunasVistas.clear();
    m_linhasVistas.clear();
    // Laid out again since the user saw it: the press goes to the cell that
    // was under the pointer, where that cell is now.
    const bool movida = vista.isValid() && vista != indexAt(ponto);
    if (movida)
        ponto = visualRect(vista).center();
    // The press only prepares a drag; mouseMoveEvent starts it once the pointer has travelled far
    // enough.
    m_arrastoPendente = evento->button() == Qt::LeftButton && m_editorMonetario && !m_somenteLeitura;
    m_inicioArrasto = ponto;
    const QModelIndex clicada = indexAt(m_inicioArrasto);
    // A click on a cell outside the fixed part that cannot be changed holds back typing, because
    // the keys would otherwise go to the current cell, which is not the one clicked.
    m_cliqueSemDigitacao = clicada.isValid() && clicada.column() >= m_colunasFixas &&
                           clicada.row() >= m_linhasFixas && !PodeModificar(clicada.column(), clicada.row());
    if (!movida) {
        QTableView::mousePressEvent(evento);
        return;
    }
    // The base class finds the cell from the event's position, so the press is rebuilt with the
    // corrected point in local, window and global coordinates, keeping buttons and modifiers.
    QMouseEvent noLugar(evento->type(), QPointF(ponto), QPointF(viewport()->mapTo(window(), ponto)),
                        QPointF(viewport()->mapToGlobal(ponto)), evento->button(), evento->buttons(),
                        evento->modifiers(), evento->pointingDevice());
    QTableView::mousePressEvent(&noLugar);
}

void TZelmCustomGrid::mouseMoveEvent(QMouseEvent *evento)
{
    // The base class is not called for moves, so dragging the mouse does not change the current
    // cell.
    if (!m_arrastoPendente || (evento->buttons() & Qt::LeftButton) == 0)
        return;
    // The distance is the sum of both axes: 7 across and 4 down make 11 and still count as a
    // click, 7 and 5 make 12 and start the drag.
    if ((evento->position().toPoint() - m_inicioArrasto).manhattanLength() < DistanciaArrasto)
        return;
    // Cleared before the drag begins, so one press starts at most one.
    m_arrastoPendente = false;
    const QModelIndex origem = indexAt(m_inicioArrasto);
    if (!origem.isValid() || origem.column() < m_colunasFixas || origem.row() < m_linhasFixas)
        return;
    // The displayed text of the pressed cell is dragged, which need not be the current cell.
    const QString texto = ObtemTextoCelula(origem.column(), origem.row());
    ExecutaProtegido([this, &texto] {
        auto *arrasto = new QDrag(this);
        arrasto->setMimeData(new TDragMonetario(texto));
        // A message asked for while the drag runs waits until it has ended.
        const AposEvento::TDelicado arrastando;
        arrasto->exec(Qt::CopyAction);
    });
}

void TZelmCustomGrid::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QTableView::mouseDoubleClickEvent(evento);
    // As when typing starts the editor: what is typed replaces the value.
    if (indexAt(evento->position().toPoint()) == currentIndex())
        AbreEditor(true);
}

// Asked both while dragging and on the drop, so the pointer never promises a drop that is then
// refused here.
bool TZelmCustomGrid::CelulaAceitaSoltura(const QPoint &ponto, const QMimeData *dados) const
{
    if (!m_editorMonetario || m_somenteLeitura || !AceitaArrasto() ||
        qobject_cast<const TDragMonetario *>(dados) == nullptr)
        return false;
    const QModelIndex alvo = indexAt(ponto);
    return alvo.isValid() && PodeEditarCelula(alvo.column(), alvo.row());
}

void TZelmCustomGrid::dragEnterEvent(QDragEnterEvent *evento)
{
    dragMoveEvent(evento);
}

void TZelmCustomGrid::dragMoveEvent(QDragMoveEvent *evento)
{
    if (CelulaAceitaSoltura(evento->position().toPoint(), evento->mimeData()))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TZelmCustomGrid::dropEvent(QDropEvent *evento)
{
    const QPoint ponto = evento->position().toPoint();
    if (!CelulaAceitaSoltura(ponto, evento->mimeData())) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
    const QModelIndex alvo = indexAt(ponto);
    const QString texto = qobject_cast<const TDragMonetario *>(evento->mimeData())->Monetario().GetTexto();
    // Stored straight into the cell under the pointer, without an editor and without changing the
    // current cell; a refusal shows its message and the drop ends there.
    ExecutaProtegido([&] { AtribuiTextoCelula(alvo.column(), alvo.row(), texto); });
    Repinta();
}

void TZelmCustomGrid::MostraDicaCelula(const QPoint &ponto, QString &texto, bool &podeMostrar, QRect &area)
{
    // The point comes in the grid's coordinates while cells are found in the viewport's. The area
    // is moved back the same way, widened by one pixel on each side. With no cell under the point
    // the arguments keep what the caller put in.
    const QPoint noViewport = viewport()->mapFrom(this, ponto);
    const QModelIndex celula = indexAt(noViewport);
    if (!celula.isValid())
        return;
    area = visualRect(celula).translated(viewport()->pos()).adjusted(-1, -1, 1, 1);
    if (OnHint)
        ExecutaProtegido([&] { OnHint(celula.column(), celula.row(), texto, podeMostrar); });
}

void TZelmCustomGrid::PintaCelula(QPainter &pintor, const QRect &retangulo, int coluna, int linha)
{
    // The editor's focus counts as the grid's, so the cell stays marked while it is being edited.
    const bool focada =
        coluna == Col() && linha == Row() && (hasFocus() || (m_editor && m_editor->hasFocus()));
    pintor.save();
    // An error while drawing a cell is caught here, so the restore below still runs and the event
    // loop gets no exception.
    ExecutaProtegido([&] { DesenhaCelula(pintor, coluna, linha, retangulo, focada); });
    pintor.restore();
}

void TZelmCustomGrid::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                    bool focada)
{
    const QString texto = ObtemTextoCelula(coluna, linha);
    // The order decides overlaps: the focus mark wins over everything, and a cell in both a fixed
    // row and a fixed column is drawn as a header.
    if (focada)
        DesenhaCelulaFocadaLinha(pintor, retangulo, Esquerda, texto);
    else if (linha < m_linhasFixas)
        DesenhaCabecalho(pintor, retangulo, Esquerda, texto);
    else if (coluna < m_colunasFixas)
        DesenhaCelulaFixa(pintor, retangulo, linha, Centro, texto);
    else
        DesenhaCelulaValor(pintor, retangulo, linha, Esquerda, texto);
}

void TZelmCustomGrid::DesenhaCelulaFocada(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                          const QString &texto)
{
    QFont fonte = font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(EhTotais(texto) ? Qt::white : Qt::black);
    pintor.setBrush(EhTotais(texto) ? CorTotais : CorCabecalho);
    DesenhaTexto(pintor, retangulo, alinhamento, texto);
}

void TZelmCustomGrid::DesenhaCelulaFocadaLinha(QPainter &pintor, const QRect &retangulo,
                                               Alinhamento alinhamento, const QString &texto)
{
    DesenhaCelulaFocada(pintor, retangulo, alinhamento, texto);
}

void TZelmCustomGrid::DesenhaCabecalho(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                       const QString &texto)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.setBrush(CorCabecalho);
    // Filled here because a title in several lines paints no background of its own; the brush
    // serves the one-line case, where DesenhaTexto fills with it.
    pintor.fillRect(retangulo, CorCabecalho);
    DesenhaTitulo(pintor, retangulo, alinhamento, texto);
    DesenhaMoldura(pintor, retangulo);
}

void TZelmCustomGrid::DesenhaCelulaFixa(QPainter &pintor, const QRect &retangulo, int linha,
                                        Alinhamento alinhamento, const QString &texto)
{
    QFont fonte = font();
    if (EhTotais(texto)) {
        fonte.setBold(true);
        pintor.setPen(Qt::white);
        pintor.setBrush(CorTotais);
    } else {
        pintor.setPen(CorTextoFixo);
        pintor.setBrush(linha % 2 != 0 ? CorLinhaImpar : CorLinhaPar);
    }
    pintor.setFont(fonte);
    DesenhaTexto(pintor, retangulo, alinhamento, texto);
    DesenhaMoldura(pintor, retangulo);
}

void TZelmCustomGrid::DesenhaTituloTotais(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                          const QString &texto)
{
    QFont fonte = font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.fillRect(retangulo, CorTotais);
    DesenhaTitulo(pintor, retangulo, alinhamento, texto);
}

void TZelmCustomGrid::DesenhaCelulaTotal(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                         const QString &texto)
{
    QFont fonte = font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.setBrush(CorTotais);
    DesenhaTexto(pintor, retangulo, alinhamento, texto);
    DesenhaMoldura(pintor, retangulo);
}

void TZelmCustomGrid::DesenhaCelulaZebrada(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                           const QString &texto)
{
    pintor.setFont(font());
    pintor.setPen(Qt::black);
    pintor.setBrush(Row() % 2 != 0 ? CorLinhaPar : CorLinhaImpar);
    DesenhaTexto(pintor, retangulo, alinhamento, texto);
}

void TZelmCustomGrid::DesenhaCelulaValor(QPainter &pintor, const QRect &retangulo, int linha,
                                         Alinhamento alinhamento, const QString &texto)
{
    pintor.setFont(font());
    pintor.setPen(Qt::black);
    pintor.setBrush(linha % 2 != 0 ? CorLinhaImpar : CorLinhaPar);
    DesenhaTexto(pintor, retangulo, alinhamento, texto);
    DesenhaMoldura(pintor, retangulo);
}

// One line on the painter's brush, in the painter's pen and font.
void TZelmCustomGrid::DesenhaTexto(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                   const QString &texto)
{
    // The background comes from the painter's brush, so callers set it, along with pen and font,
    // before the call.
    pintor.fillRect(retangulo, pintor.brush());
    const QFontMetrics medidas(pintor.font());
    const int largura = medidas.horizontalAdvance(texto);
    int x = retangulo.left() + 3;
    // QRect::right() is the last pixel inside, hence the added 1. For left 10, width 100 and a
    // text 40 wide, x is 109 + 1 - 40 - 3 = 67, and the text ends 3 pixels before the edge.
    if (alinhamento == Direita)
        x = retangulo.right() + 1 - largura - 3;
    else if (alinhamento == Centro)
        x = retangulo.left() + retangulo.width() / 2 - largura / 2;
    // Centres the line's height in the cell: top 0, height 20 and a font height of 14 give 3.
    // drawText expects the baseline, so the ascent is added when drawing.
    const int y = retangulo.top() + retangulo.height() / 2 - medidas.height() / 2;
    pintor.save();
    // Keeps a text wider than the cell from running over its neighbours; the surrounding save and
    // restore limit the clip to this text.
    pintor.setClipRect(retangulo);
    pintor.drawText(x, y + medidas.ascent(), texto);
    pintor.restore();
}

// Draws the left edge only. It has to come after DesenhaTexto, whose fill would cover the line,
// and it leaves the painter with the frame's pen.
void TZelmCustomGrid::DesenhaMoldura(QPainter &pintor, const QRect &retangulo)
{
    pintor.setPen(CorMoldura);
    pintor.drawLine(retangulo.left(), retangulo.bottom(), retangulo.left(), retangulo.top());
}

void TZelmCustomGrid::DesenhaTitulo(QPainter &pintor, const QRect &retangulo, Alinhamento alinhamento,
                                    const QString &texto)
{
    if (!m_multiLinha) {
        DesenhaTexto(pintor, retangulo, alinhamento, texto);
        return;
    }
    // Lines are separated by the carriage return alone. Splitting an empty text still gives one
    // empty part, so the division by n below is never by zero.
    const QStringList linhas = texto.split(QChar(13));
    const auto n = static_cast<int>(linhas.size());
    const QFontMetrics medidas(pintor.font());
    const int alturaTexto = medidas.height();
    int faixa = retangulo.height() / n;
    int topo = retangulo.top();
    // Two lines are kept 3 pixels from top and bottom: a height of 40 gives bands of 17. With top
    // 0 and a font height of 14 the lines start at 3 + 8 - 7 = 4 and 3 + 17 + 8 - 7 = 21.
    if (n == 2) {
        faixa = (retangulo.height() - 6) / 2;
        topo += 3;
    }
    pintor.save();
    pintor.setClipRect(retangulo);
    for (int i = 0; i < n; ++i) {
        // Trimming also removes the line feed left over when the text uses CR LF, which would
        // otherwise count in the width.
        const QString linha = linhas[i].trimmed();
        const int largura = medidas.horizontalAdvance(linha);
        int x = retangulo.left() + 3;
        if (alinhamento == Direita)
            x = retangulo.right() + 1 - largura - 3;
        else if (alinhamento == Centro)
            x = retangulo.left() + retangulo.width() / 2 - largura / 2;
        const int y = topo + i * faixa + faixa / 2 - alturaTexto / 2;
        pintor.drawText(x, y + medidas.ascent(), linha);
    }
    pintor.restore();
}
