#include "shell/controles/EditData.h"

#include "domain/mensagens/Erro.h"
#include "shell/controles/EditorDataGrade.h"
#include "shell/dialogos/UtilJanelas.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {
const QString Formato = QStringLiteral("dd/MM/yyyy");
constexpr int TamanhoData = 10;

// The whole date typed, with or without its slashes; null for anything else.
QDate LeData(const QString &texto)
{
    QString digitos = texto.trimmed();
    if (digitos.size() == TamanhoData && digitos.at(2) == u'/' && digitos.at(5) == u'/')
        digitos.remove(u'/');
    if (digitos.size() != TamanhoData - 2)
        return {};
    for (const QChar caractere : digitos)
        if (!caractere.isDigit() || caractere.unicode() > 127)
            return {};
    return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
}

// The field's message, naming the text typed where the message has a place
// for it.
TErro ErroDoCampo(uint16_t mensagem, const QString &texto)
{
    return TErro(mensagem, TErro::TextoMensagem(mensagem).contains(QStringLiteral("%s")) ? texto : QString());
}
} // namespace

TEditData::TEditData(QWidget *pai) : TZelmCustomEdit(pai), m_botao(new QToolButton(this))
{
    SetLimiteTexto(TamanhoData);
    m_botao->setObjectName(QStringLiteral("botaoCalendario"));
    m_botao->setArrowType(Qt::DownArrow);
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setCursor(Qt::ArrowCursor);
    m_botao->setToolTip(QStringLiteral("Calendário"));
    connect(m_botao, &QToolButton::clicked, this, &TEditData::AbreCalendario);
    // Room for the whole date beside the button.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                    m_botao->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
}

void TEditData::SetData(const QDate &dia)
{
    m_data = dia.isValid() ? dia : QDate();
    m_diaCurto = false;
    MostraTexto(ObtemTexto(false));
    setModified(false);
}

void TEditData::SetLimites(const QDate &minima, const QDate &maxima)
{
    m_minima = minima;
    m_maxima = maxima;
}

void TEditData::SetMensagens(uint16_t invalida, uint16_t foraDosLimites)
{
    m_mensagemInvalida = invalida;
    m_mensagemFora = foraDosLimites;
}

// A text refused and shown again as typed is still to be stored.
bool TEditData::Pendente() const
{
    return isModified() || text() != ObtemTexto(false);
}

QString TEditData::ObtemTexto(bool) const
{
    return m_data.isValid() ? m_data.toString(Formato) : QString();
}

void TEditData::AtribuiTexto(const QString &texto)
{
    QDate dia;
    if (!texto.trimmed().isEmpty()) {
        dia = LeData(texto);
        if (!dia.isValid())
            throw ErroDoCampo(m_mensagemInvalida, texto.trimmed());
        if ((m_minima.isValid() && dia < m_minima) || (m_maxima.isValid() && dia > m_maxima))
            throw ErroDoCampo(m_mensagemFora, texto.trimmed());
    }
    const bool mudou = dia != m_data;
    m_data = dia;
    // A date pasted without its slashes is shown as stored.
    if (text() != ObtemTexto(false))
        setText(ObtemTexto(false));
    if (mudou)
        emit DataAlterada(m_data);
}

void TEditData::IniciaData(QChar digito)
{
    clear();
    m_diaCurto = false;
    DigitacaoData::Digita(*this, digito);
}

// The typing aid of a one-digit day: the date goes into the range's year.
void TEditData::AjustaAnoDoDiaCurto()
{
    const QString texto = text();
    if (!m_anoDoDiaCurto || !m_diaCurto || !m_maxima.isValid() || texto.size() != TamanhoData)
        return;
    m_diaCurto = false;
    const QString ano = QString::number(m_maxima.year());
    if (texto.right(4) == ano)
        return;
    setText(texto.left(6) + ano);
}

void TEditData::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Down && (evento->modifiers() & Qt::AltModifier) != 0) {
        evento->accept();
        AbreCalendario();
        return;
    }
    const QString antes = text();
    // A one-digit day is seen by the slash typed after it.
    const bool diaCurto = antes.size() == 1 && cursorPosition() == 1 && evento->text() == QStringLiteral("/");
    if (!isReadOnly() &&
        DigitacaoData::TrataTecla(*this, *evento, [this](QChar digito) { IniciaData(digito); })) {
        evento->accept();
        if (diaCurto && text().size() == 3)
            m_diaCurto = true;
        AjustaAnoDoDiaCurto();
        if (text() != antes)
            setModified(true);
        return;
    }
    TZelmCustomEdit::keyPressEvent(evento);
}

void TEditData::resizeEvent(QResizeEvent *evento)
{
    TZelmCustomEdit::resizeEvent(evento);
    const int moldura = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int altura = height() - 2 * moldura;
    const int largura = std::min(m_botao->sizeHint().width(), altura + 4);
    m_botao->setGeometry(width() - moldura - largura, moldura, largura, altura);
    setTextMargins(0, 0, largura, 0);
}

void TEditData::changeEvent(QEvent *evento)
{
    TZelmCustomEdit::changeEvent(evento);
    if (evento->type() == QEvent::EnabledChange)
        m_botao->setEnabled(isEnabled());
}

// The calendar takes no focus: the field keeps it, and the keys typed while
// it is open move its day (arrows, Page Up and Down), pick it (Enter) or
// close it (Esc).
void TEditData::AbreCalendario()
{
    if (!isEnabled() || m_calendario)
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    auto *calendario = new QCalendarWidget(this);
    calendario->setWindowFlags(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setObjectName(QStringLiteral("calendarioData"));
    calendario->setFocusPolicy(Qt::NoFocus);
    for (QWidget *filho : calendario->findChildren<QWidget *>())
        filho->setFocusPolicy(Qt::NoFocus);
    if (m_minima.isValid() || m_maxima.isValid())
        calendario->setDateRange(m_minima.isValid() ? m_minima : QDate(1752, 9, 14),
                                 m_maxima.isValid() ? m_maxima : QDate(9999, 12, 31));
    const QDate digitada = LeData(text());
    calendario->setSelectedDate(digitada.isValid() ? digitada : m_data.isValid() ? m_data : m_minima);
    connect(calendario, &QCalendarWidget::clicked, this, &TEditData::Escolhe);
    connect(calendario, &QCalendarWidget::activated, this, &TEditData::Escolhe);
    calendario->installEventFilter(this);
    m_calendario = calendario;
    PosicionaPopup(*calendario, *this);
    calendario->show();
}

void TEditData::Escolhe(const QDate &dia)
{
    if (m_calendario)
        m_calendario->close();
    // A field only shown lets its calendar be looked at.
    if (isReadOnly())
        return;
    setText(dia.toString(Formato));
    setModified(true);
    ConfirmaEdicao();
}

bool TEditData::eventFilter(QObject *objeto, QEvent *evento)
{
    // The kind first: the calendar being destroyed still sends events here,
    // and is then no calendar to compare with.
    if (evento->type() != QEvent::KeyPress || objeto != m_calendario)
        return TZelmCustomEdit::eventFilter(objeto, evento);
    const QDate dia = m_calendario->selectedDate();
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_Escape:
        m_calendario->close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Escolhe(dia);
        break;
    case Qt::Key_Left:
        m_calendario->setSelectedDate(dia.addDays(-1));
        break;
    case Qt::Key_Right:
        m_calendario->setSelectedDate(dia.addDays(1));
        break;
    case Qt::Key_Up:
        m_calendario->setSelectedDate(dia.addDays(-7));
        break;
    case Qt::Key_Down:
        m_calendario->setSelectedDate(dia.addDays(7));
        break;
    case Qt::Key_PageUp:
        m_calendario->setSelectedDate(dia.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        m_calendario->setSelectedDate(dia.addMonths(1));
        break;
    default:
        break;
    }
    return true;
}
