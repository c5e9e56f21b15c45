/*
 * Gives the payments grid its model, cell editors, painting and footer of totals, while the frame
 * TfrValoresRemessa keeps the rows. The model asks the frame for the text to show; the delegate
 * opens an editor on the current cell, fills it from TextoEdicao and hands the typed text to
 * AceitaTexto, so what a row takes is decided in the frame. The date cell's calendar button is
 * painted while the cell is closed and is a real button in the open editor, both placed by
 * AreaBotaoCalendario.
 */
#include "annexes/payments_abroad/GradeValoresRemessa.h"

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "shell/controles/ColagemDigitada.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/ZelmGridMensagens.h"
#include "shell/dialogos/UtilJanelas.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// After 11 integer digits and the comma, a length of 14 leaves room for two more digits.
constexpr int DigitosInteiros = 11;
constexpr int TamanhoValor = 14;

// Tells a typed character from a command key: arrows carry no text, Backspace carries a control
// character that is not printable, and Ctrl or Alt combinations are commands. The editors that
// filter by this let such keys through to Qt.
bool Digitado(const QKeyEvent *tecla)
{
    return !tecla->text().isEmpty() && tecla->text().at(0).isPrint() &&
           (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// Where a date cell shows its calendar button: at its right, square.
QRect AreaBotaoCalendario(const QRect &celula)
{
    // The side is the cell's height, but at most a third of its width, so the text keeps its room.
    // QRect::right() is the last pixel inside, hence the + 1: a cell 90 wide and 20 high at x 0
    // has its button on x 70 to 89; at 30 wide the side falls to 10.
    const int lado = std::min(celula.height(), celula.width() / 3);
    return {celula.right() - lado + 1, celula.top(), lado, celula.height()};
}

bool AltBaixo(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier) != 0;
}

// Alt+Down on the date cell that is only selected opens its calendar, as
// in the cell being typed; the grid does not take it as a move down.
class TAltBaixoAbreCalendario final : public QObject
{
public:
    TAltBaixoAbreCalendario(QTableView &grade, TDelegadoValoresRemessa &delegado)
        : QObject(&grade), m_grade(grade), m_delegado(delegado)
    {
        grade.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != &m_grade ||
            (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride))
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (!AltBaixo(tecla) || m_grade.currentIndex().column() != TfrValoresRemessa::ColData)
            return false;
        // ShortcutOverride comes before the key press. Accepting it tells Qt that the grid wants
        // the key, which then arrives as a plain KeyPress instead of firing a shortcut.
        if (evento->type() == QEvent::ShortcutOverride) {
            evento->accept();
            return true;
        }
        m_delegado.AbreCalendario();
        return true;
    }

private:
    QTableView &m_grade;
    TDelegadoValoresRemessa &m_delegado;
};

bool Enter(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

bool ColunaValor(int coluna)
{
    return coluna == TfrValoresRemessa::ColValorPago || coluna == TfrValoresRemessa::ColIrrf;
}

} // namespace

TModeloValoresRemessa::TModeloValoresRemessa(const TfrValoresRemessa &quadro, QObject *pai)
    : QAbstractTableModel(pai), m_quadro(quadro)
{
}

int TModeloValoresRemessa::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : m_quadro.Quantidade();
}

int TModeloValoresRemessa::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : TfrValoresRemessa::Colunas;
}

QVariant TModeloValoresRemessa::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::DisplayRole)
        return m_quadro.TextoCelula(indice.row(), indice.column());
    // A code's description longer than its column is read whole here.
    if (papel == Qt::ToolTipRole && !ColunaValor(indice.column()))
        return m_quadro.TextoCelula(indice.row(), indice.column());
    if (papel == Qt::TextAlignmentRole)
        return ColunaValor(indice.column()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The vertical header marks row m_atual and gives the others an empty text, in place of the row
// numbers Qt shows by default.
QVariant TModeloValoresRemessa::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Vertical)
        return secao == m_atual ? QStringLiteral("\u25B6") : QString();
    // Indexed by column number, so the titles must keep the order of the frame's columns, with one
    // for each column below Colunas.
    static const char *const titulos[] = {
        "Data", "Código de receita", "Tipo de rendimento", "Forma de tributação", "Valor pago em R$", "IRRF"};
    return secao >= 0 && secao < TfrValoresRemessa::Colunas ? QString::fromUtf8(titulos[secao]) : QString();
}

Qt::ItemFlags TModeloValoresRemessa::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

// The mark is dropped inside the reset, so no row carries it until MarcaAtual is called again. An
// old row number kept here could mark a different payment.
void TModeloValoresRemessa::Reinicia()
{
    beginResetModel();
    m_atual = -1;
    endResetModel();
}

void TModeloValoresRemessa::LinhaMudou(int linha)
{
    emit dataChanged(index(linha, 0), index(linha, TfrValoresRemessa::Colunas - 1));
}

// m_atual changes before the signals go out, because a view answering them calls headerData, which
// compares against it. The old row is announced to lose the mark and the new one to gain it. The
// old row may be gone by now: moving from row 4 to row 1 in a grid left with 3 rows announces row
// 1 only.
void TModeloValoresRemessa::MarcaAtual(int linha)
{
    const int anterior = m_atual;
    m_atual = linha;
    if (anterior >= 0 && anterior < rowCount())
        emit headerDataChanged(Qt::Vertical, anterior, anterior);
    if (linha >= 0 && linha < rowCount())
        emit headerDataChanged(Qt::Vertical, linha, linha);
}

TEditorDataRemessa::TEditorDataRemessa(const TfrValoresRemessa &quadro, QWidget *pai)
    : TEditorDataGrade(pai), m_quadro(quadro), m_botao(new QToolButton(this))
{
    // The calendar's button, as the program's date field has it; it takes
    // no focus, so the cell stays open while it is clicked.
    m_botao->setObjectName(QStringLiteral("botaoCalendario"));
    m_botao->setArrowType(Qt::DownArrow);
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setCursor(Qt::ArrowCursor);
    m_botao->setToolTip(QStringLiteral("Calendário"));
    connect(m_botao, &QToolButton::clicked, this, &TEditorDataRemessa::AbreCalendario);
}

// The right text margin equals the button's width, which keeps the date from running under it.
void TEditorDataRemessa::resizeEvent(QResizeEvent *evento)
{
    TEditorDataGrade::resizeEvent(evento);
    const QRect botao = AreaBotaoCalendario(rect());
    m_botao->setGeometry(botao);
    setTextMargins(0, 0, botao.width(), 0);
}

// The first digit of an empty date gives the day (or its first digit) and
// January of the calendar year; the part still to type is selected.
void TEditorDataRemessa::IniciaData(QChar digito)
{
    const QString ano = m_quadro.AnoCalendario();
    // Typing 2 gives day 20 and selects the 0, the digit still to come. Typing 7 gives day 07 and
    // selects the month, since no day starts with 7. Typing 0 gives day 01 with the 1 selected.
    if (digito == u'0') {
        setText(QStringLiteral("01/01/") + ano);
        setSelection(1, 1);
    } else if (digito <= u'3') {
        setText(QString(digito) + QStringLiteral("0/01/") + ano);
        setSelection(1, 1);
    } else {
        setText(QStringLiteral("0") + digito + QStringLiteral("/01/") + ano);
        setSelection(3, 2);
    }
}

void TEditorDataRemessa::AbreCalendario()
{
    // The named child is the sign that a calendar is open, so a second request returns here.
    // WA_DeleteOnClose removes it once closed, and a later request makes a new one.
    if (findChild<QCalendarWidget *>(QStringLiteral("calendarioRemessa")) != nullptr)
        return;
    auto *calendario = new QCalendarWidget(this);
    calendario->setWindowFlags(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setObjectName(QStringLiteral("calendarioRemessa"));
    calendario->setDateRange(m_quadro.DataMinima(), m_quadro.DataMaxima());
    const QDate digitada = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    calendario->setSelectedDate(digitada.isValid() ? digitada : m_quadro.DataMinima());
    // Choosing only writes the text into the editor; the row gets it through setModelData when the
    // editor is committed. The focus comes back so that typing goes on in the cell.
    connect(calendario, &QCalendarWidget::activated, this, [this, calendario](QDate escolhida) {
        setText(escolhida.toString(QStringLiteral("dd/MM/yyyy")));
        calendario->close();
        setFocus();
    });
    // Qt sends activated for Enter or a double click; passing clicked on to it lets a single click
    // choose the date.
    connect(calendario, &QCalendarWidget::clicked, calendario, &QCalendarWidget::activated);
    PosicionaPopup(*calendario, *this);
    calendario->show();
    calendario->setFocus();
}

void TEditorDataRemessa::keyPressEvent(QKeyEvent *evento)
{
    if (AltBaixo(evento)) {
        AbreCalendario();
        return;
    }
    TEditorDataGrade::keyPressEvent(evento);
}

TEditorValorRemessa::TEditorValorRemessa(QWidget *pai) : QLineEdit(pai)
{
    setMaxLength(TamanhoValor);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TEditorValorRemessa::keyPressEvent(QKeyEvent *evento)
{
    if (!Digitado(evento)) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    const QChar caractere = evento->text().at(0);
    const QString texto = text();
    if (caractere == u',') {
        // Judged on the text the key leaves: a selected comma goes with it.
        QString depois = texto;
        // With "12,34" and its ",3" selected, the text left is "124", which has no comma, so the
        // new one is taken; with nothing selected it is refused.
        if (hasSelectedText())
            depois.remove(selectionStart(), selectedText().size());
        if (!depois.contains(u','))
            QLineEdit::keyPressEvent(evento);
        return;
    }
    if (!caractere.isDigit())
        return;
    // Typing 2 after "12345678901" first makes "12345678901," and then "12345678901,2"; the digit
    // goes after the comma even if the cursor stood in the middle of the number. With a selection
    // the digit replaces it, so no comma is added.
    if (texto.size() >= DigitosInteiros && !texto.contains(u',') && !hasSelectedText()) {
        setText(texto + u',');
        end(false);
    }
    QLineEdit::keyPressEvent(evento);
}

TComboValoresRemessa::TComboValoresRemessa(const QStringList &opcoes, QWidget *pai) : QComboBox(pai)
{
    // The order matters: setEditable creates the line edit with Qt's default completer, and
    // setCompleter(nullptr) can remove it only once the line edit exists. NoInsert keeps a typed
    // code from being added to the list on Enter.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The code typed is the code taken: nothing is completed for the user.
    setCompleter(nullptr);
    addItems(opcoes);
    AlargaListaAoTexto(*this);
    // The line edit's keys come through the combo, its focus proxy.
    installEventFilter(this);
}

bool TComboValoresRemessa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == this && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (Digitado(tecla) && !tecla->text().at(0).isDigit())
            return true;
    }
    return QComboBox::eventFilter(objeto, evento);
}

TDelegadoValoresRemessa::TDelegadoValoresRemessa(TfrValoresRemessa &quadro, QTableView &grade)
    : TDelegadoGradeMensagens(&grade), m_quadro(quadro), m_grade(grade)
{
    new TAltBaixoAbreCalendario(grade, *this);
}

// The button is as wide as the row is high, so the default row height serves as its width; in a
// narrow column AreaBotaoCalendario makes it smaller.
int TDelegadoValoresRemessa::LarguraBotaoCalendario(const QTableView &grade)
{
    return grade.verticalHeader()->defaultSectionSize();
}

void TDelegadoValoresRemessa::AbreCalendario()
{
    const QModelIndex atual = m_grade.currentIndex();
    if (atual.column() != TfrValoresRemessa::ColData)
        return;
    // A hidden m_editor is one the view has closed but not yet deleted, so it counts as none.
    // edit() leads to createEditor, which sets m_editor anew before the cast below; if that is
    // null or no date editor, nothing opens.
    if (m_editor == nullptr || !m_editor->isVisible())
        m_grade.edit(atual);
    if (auto *data = dynamic_cast<TEditorDataRemessa *>(m_editor.data()))
        data->AbreCalendario();
}

bool TDelegadoValoresRemessa::editorEvent(QEvent *evento, QAbstractItemModel *modelo,
                                          const QStyleOptionViewItem &opcao, const QModelIndex &indice)
{
    if (evento->type() == QEvent::MouseButtonPress && indice.column() == TfrValoresRemessa::ColData &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
        AreaBotaoCalendario(opcao.rect).contains(static_cast<QMouseEvent *>(evento)->position().toPoint())) {
        // The press makes the cell current first, through the grid's own
        // checks of the row left; the calendar opens once it is.
        const QPersistentModelIndex celula(indice);
        QMetaObject::invokeMethod(
            this,
            [this, celula] {
                if (celula.isValid() && m_grade.currentIndex() == celula)
                    AbreCalendario();
            },
            Qt::QueuedConnection);
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
}

QWidget *TDelegadoValoresRemessa::createEditor(QWidget *pai, const QStyleOptionViewItem &,
                                               const QModelIndex &indice) const
{
    // Only the current cell is typed into: a row refused as Enter leaves it
    // selects the offending cell, and the cell Enter was heading for must not
    // take the keys meant for it.
    if (indice != m_grade.currentIndex())
        return nullptr;
    QWidget *editor = nullptr;
    switch (indice.column()) {
    case TfrValoresRemessa::ColData:
        editor = new TEditorDataRemessa(m_quadro, pai);
        break;
    case TfrValoresRemessa::ColCdRetencao:
    case TfrValoresRemessa::ColTipoRendimento:
    case TfrValoresRemessa::ColFormaTributacao:
        editor = new TComboValoresRemessa(m_quadro.Opcoes(indice.column()), pai);
        break;
    default:
        editor = new TEditorValorRemessa(pai);
        break;
    }
    editor->setObjectName(QStringLiteral("editorValor%1").arg(indice.column()));
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        ColagemDigitada::Instala(*combo, *combo->lineEdit());
    else
        ColagemDigitada::Instala(*editor, *static_cast<QLineEdit *>(editor));
    m_editor = editor;
    return editor;
}

void TDelegadoValoresRemessa::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    const QString texto = m_quadro.TextoEdicao(indice.row(), indice.column());
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // Setting the index to -1 also empties the line edit, so it must come before setEditText.
        combo->setCurrentIndex(-1);
        combo->setEditText(texto);
        combo->lineEdit()->selectAll();
    } else if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
        linha->setText(texto);
        // With the whole amount selected, a first digit typed over 11 digits replaces them, as
        // TEditorValorRemessa adds its comma only when nothing is selected.
        linha->selectAll();
    }
}

void TDelegadoValoresRemessa::setModelData(QWidget *editor, QAbstractItemModel *,
                                           const QModelIndex &indice) const
{
    // An item chosen from the list arrives as its whole "code-description" text, a typed one as
    // the bare code; both go to the frame unparsed.
    QString texto;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        texto = combo->currentText();
    else if (auto *linha = qobject_cast<QLineEdit *>(editor))
        texto = linha->text();
    m_quadro.AceitaTexto(indice.row(), indice.column(), texto);
}

// An editor the view already closed is hidden, waiting to be deleted.
void TDelegadoValoresRemessa::Descarta()
{
    if (QWidget *editor = m_editor; editor != nullptr && editor->isVisible()) {
        // Cleared before the signal, so a second call finds no editor to close. commitData is not
        // emitted, which is what drops the typed text.
        m_editor = nullptr;
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

bool TDelegadoValoresRemessa::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *editor = qobject_cast<QWidget *>(objeto);
    if (editor != nullptr && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Committing comes before closing, as the text must be read while the editor is still
        // open. EditNextItem then asks the view to edit the next cell. Shift+Enter is left to the
        // base class.
        if (Enter(tecla) && (tecla->modifiers() & Qt::ShiftModifier) == 0) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            // The editor goes first, so the frame puts its question with no half-typed cell open.
            Descarta();
            m_quadro.PerguntaCancelar();
            return true;
        }
    }
    return TDelegadoGradeMensagens::eventFilter(objeto, evento);
}

// Rows alternate their colours; the current cell is black and bold, the
// others dark grey. The text is laid in the part of the cell the grid
// shows, elided where it does not fit there: a column cut at the grid's
// edge never shows part of an amount as another amount.
void TDelegadoValoresRemessa::paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
                                    const QModelIndex &indice) const
{
    const bool atual = indice == m_grade.currentIndex();
    pintor->save();
    // The Moldura colour is used only while the grid itself has the focus; otherwise the current
    // cell keeps its row's colour and is told by its black bold text.
    pintor->fillRect(opcao.rect, atual && m_grade.hasFocus() ? CoresZelm::Moldura
                                 : indice.row() % 2 != 0     ? CoresZelm::LinhaImpar
                                                             : CoresZelm::LinhaPar);
    QFont fonte = opcao.font;
    fonte.setBold(atual);
    pintor->setFont(fonte);
    pintor->setPen(atual ? QColor(Qt::black) : CoresZelm::Texto);
    // A cell 120 wide at x 500 in a viewport 560 wide shows 60 pixels, and 54 are left for the
    // text after 3 on each side.
    QRect area = opcao.rect.intersected(m_grade.viewport()->rect()).adjusted(3, 0, -3, 0);
    // In a date cell 90 by 20 at x 0 the button starts at 70, so the text ends at 67.
    if (indice.column() == TfrValoresRemessa::ColData)
        area.setRight(std::min(area.right(), AreaBotaoCalendario(opcao.rect).left() - 3));
    if (area.width() > 0) {
        const auto alinhamento = static_cast<Qt::Alignment>(indice.data(Qt::TextAlignmentRole).toInt());
        pintor->drawText(
            area, alinhamento,
            QFontMetrics(fonte).elidedText(indice.data().toString(), Qt::ElideRight, area.width()));
    }
    if (indice.column() == TfrValoresRemessa::ColData) {
        // The calendar's button, drawn as the cell's editor shows it.
        QStyleOptionToolButton botao;
        // initFrom fills in the rect of the whole grid, so the cell's own rect must be set after
        // it.
        botao.initFrom(&m_grade);
        botao.rect = AreaBotaoCalendario(opcao.rect);
        botao.arrowType = Qt::DownArrow;
        botao.features = QStyleOptionToolButton::Arrow;
        botao.subControls = QStyle::SC_ToolButton;
        botao.state |= QStyle::State_Raised;
        m_grade.style()->drawComplexControl(QStyle::CC_ToolButton, &botao, pintor, &m_grade);
    }
    pintor->restore();
}

TRodapeValoresRemessa::TRodapeValoresRemessa(QTableView &grade, QWidget *pai) : QWidget(pai), m_grade(grade)
{
    setObjectName(QStringLiteral("rodapeValores"));
    setFixedHeight(QFontMetrics(font()).height() + 8);
    // paintEvent takes the column positions from the header and stores none, so a change of width
    // or layout there needs a repaint here.
    connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(grade.horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { update(); });
}

void TRodapeValoresRemessa::DefineTextos(const QString &pago, const QString &irrf)
{
    m_pago = pago;
    m_irrf = irrf;
    update();
}

// White bold on the heading colour, which keeps the text readable. Only
// the columns the grid shows have their totals, each within what the grid
// shows of its column, as its cells.
void TRodapeValoresRemessa::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), CoresZelm::Janela);
    QFont fonte = font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    const QHeaderView *cabecalho = m_grade.horizontalHeader();
    // Brings the viewport's left edge into footer coordinates; mapTo needs the footer's parent to
    // be an ancestor of the grid. With the grid at x 10, its viewport 20 further in and the footer
    // at x 10, origem is 10 + 20 - 10 = 20.
    const int origem = m_grade.mapTo(parentWidget(), m_grade.viewport()->pos()).x() - x();
    const QRect vista(origem, 0, m_grade.viewport()->width(), height());
    const auto celula = [&](int coluna, const QString &texto, Qt::Alignment alinhamento) {
        // sectionViewportPosition already counts the horizontal scroll, so a column partly
        // scrolled out starts left of origem and is cut by the intersection; one wholly out of
        // view leaves an empty area.
        const QRect area = QRect(origem + cabecalho->sectionViewportPosition(coluna), 0,
                                 cabecalho->sectionSize(coluna), height())
                               .intersected(vista);
        if (area.isEmpty())
            return;
        pintor.fillRect(area.adjusted(0, 0, -1, 0), CoresZelm::Titulo);
        pintor.setPen(Qt::white);
        const QRect dentro = area.adjusted(3, 0, -3, 0);
        // When only 4 pixels of a column show, dentro is -2 wide, so the width given to elidedText
        // is held at 0.
        pintor.drawText(dentro, alinhamento | Qt::AlignVCenter,
                        pintor.fontMetrics().elidedText(texto, Qt::ElideRight, std::max(dentro.width(), 0)));
    };
    celula(TfrValoresRemessa::ColTipoRendimento, QStringLiteral("Total:"), Qt::AlignRight);
    // The empty text still paints the heading colour, so the band runs on from the label to the
    // amounts.
    celula(TfrValoresRemessa::ColFormaTributacao, QString(), Qt::AlignRight);
    celula(TfrValoresRemessa::ColValorPago, m_pago, Qt::AlignRight);
    celula(TfrValoresRemessa::ColIrrf, m_irrf, Qt::AlignRight);
}
