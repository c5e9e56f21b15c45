#include "shell/controles/ZelmCustomEdit.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/ColagemDigitada.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Integer digits of an amount field.
constexpr int DigitosInteiros = 11;
const QChar SeparadorDecimal(QLatin1Char(','));

uint16_t g_codigoErroEdit = 0;

bool EhEnter(const QKeyEvent *evento)
{
    return evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
}

// A push button that closes its window as Cancel.
bool EhBotaoCancelar(QWidget *controle)
{
    if (const auto *botao = qobject_cast<const TZelmButton *>(controle))
        return botao->ModalResult() == mrCancel;
    auto *botao = qobject_cast<QAbstractButton *>(controle);
    const auto *caixa = botao ? qobject_cast<const QDialogButtonBox *>(botao->parentWidget()) : nullptr;
    return caixa != nullptr && caixa->buttonRole(botao) == QDialogButtonBox::RejectRole;
}
} // namespace

TFiltroValor FiltraTeclaValor(const QString &texto, int inicioSelecao, int tamanhoSelecao, QChar caractere,
                              int maxDigitos)
{
    const int s = inicioSelecao;
    const int e = inicioSelecao + tamanhoSelecao;
    int p = static_cast<int>(texto.indexOf(SeparadorDecimal)) + 1;
    if (p == 0 || (s <= p && p < e))
        p = static_cast<int>(texto.size()) + 1;
    const int b = p - tamanhoSelecao;

    TFiltroValor resultado;
    if (caractere == QLatin1Char('.') || caractere == QLatin1Char(',')) {
        resultado.aceito = b > s && s <= maxDigitos;
        resultado.caractere = SeparadorDecimal;
        return resultado;
    }
    if (!caractere.isDigit() || caractere.unicode() > 127)
        return resultado;
    resultado.caractere = caractere;
    if (b > s) {
        resultado.aceito = s < maxDigitos && b <= maxDigitos;
    } else if (b == s) {
        resultado.aceito = true;
        resultado.avanca = maxDigitos == 3;
    } else if (s == b + 1) {
        resultado.aceito = true;
        resultado.avanca = true;
    }
    return resultado;
}

bool CancelamentoEmCursoJanela(const QWidget *controle)
{
    const QWidget *janela = controle->window();
    return janela != nullptr && EhBotaoCancelar(janela->focusWidget());
}

bool ExecutaProtegido(const std::function<void()> &trabalho)
{
    try {
        trabalho();
        return true;
    } catch (const TErro &erro) {
        erro.Exibe();
    } catch (const std::exception &erro) {
        MostraMensagem(QString::fromLocal8Bit(erro.what()), TErro::Erro, TErro::BotoesOk, 0);
    }
    return false;
}

void TErroEdit::SetCodigo(uint16_t codigo)
{
    g_codigoErroEdit = codigo;
}

uint16_t TErroEdit::ObtemCodigo()
{
    const uint16_t codigo = g_codigoErroEdit;
    g_codigoErroEdit = 0;
    return codigo;
}

TZelmCustomEdit::TZelmCustomEdit(QWidget *parent) : QLineEdit(parent) {}

QString TZelmCustomEdit::ObtemTexto(bool) const
{
    return text();
}

void TZelmCustomEdit::AtribuiTexto(const QString &) {}

// The program may fill the field being edited before anything was typed in
// it (a name found by its number as the focus comes in): the new text is
// selected whole, as Tab selects it, so that what is typed replaces it. The
// same text shown again keeps the cursor and the selection where they are.
void TZelmCustomEdit::MostraTextoDado()
{
    const QString texto = ObtemTexto(!hasFocus());
    if (texto == text()) {
        setModified(false);
        return;
    }
    const bool preenchido = hasFocus() && !isModified();
    MostraTexto(texto);
    if (preenchido)
        selectAll();
}

// The display form of a value may be longer than what is typed (a CPF's
// dots and dash, an area code's parentheses): the box's own length never
// cuts it, the typing limit is LimiteTexto.
void TZelmCustomEdit::MostraTexto(const QString &texto)
{
    if (texto.size() > maxLength()) {
        if (m_limiteTexto <= 0)
            m_limiteTexto = maxLength();
        setMaxLength(std::numeric_limits<int16_t>::max());
    }
    m_textoRecusado.reset();
    setText(texto);
}

bool TZelmCustomEdit::CancelamentoEmCurso() const
{
    return CancelamentoEmCursoJanela(this);
}

void TZelmCustomEdit::AvancaFoco()
{
    QPointer<TZelmCustomEdit> edit(this);
    QTimer::singleShot(0, this, [edit] {
        if (edit && edit->hasFocus())
            edit->focusNextChild();
    });
}

bool TZelmCustomEdit::ConfirmaEdicao()
{
    if (!TemDado() || !Pendente() || CancelamentoEmCurso())
        return true;
    if (m_confirmando)
        return false;
    m_confirmando = true;
    bool aceito = true;
    try {
        if (AntesDeModificar)
            AntesDeModificar(this);
        AtribuiTexto(text());
        if (AposModificar)
            AposModificar(this);
    } catch (const TErro &erro) {
        aceito = false;
        Recusa(erro);
    }
    m_confirmando = false;
    return aceito;
}

void TZelmCustomEdit::RetomaTextoRecusado()
{
    if (m_textoRecusado == text())
        setModified(true);
}

bool TZelmCustomEdit::ConfirmaCampo()
{
    RetomaTextoRecusado();
    return ConfirmaEdicao();
}

void TZelmCustomEdit::DescartaCampo()
{
    m_textoRecusado.reset();
    if (TemDado())
        ExecutaProtegido([this] { MostraTextoDado(); });
    setModified(false);
}

void TZelmCustomEdit::Recusa(const TErro &erro)
{
    m_mantemTextoAoEntrar = true;
    m_textoRecusado = text();
    TErroEdit::SetCodigo(erro.Codigo());
    DevolveFoco();
    erro.Exibe();
    selectAll();
    setModified(false);
}

void TZelmCustomEdit::DevolveFoco()
{
    if (hasFocus())
        return;
    // The focus has already moved on: it is taken back once the change that
    // is going on has ended.
    m_devolvendoFoco = true;
    QPointer<TZelmCustomEdit> edit(this);
    DevolucaoFoco::Devolve(this, [edit] {
        if (!edit)
            return;
        edit->selectAll();
        edit->m_devolvendoFoco = false;
    });
}

void TZelmCustomEdit::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    // Back from a menu or another window: the field was never left.
    if (m_dentro)
        return;
    m_dentro = true;
    if (!m_mantemTextoAoEntrar && TemDado()) {
        ExecutaProtegido([this] { MostraTexto(ObtemTexto(false)); });
        selectAll();
    }
    m_mantemTextoAoEntrar = false;
}

void TZelmCustomEdit::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    // A menu or another window takes the focus for a while: the typed text
    // stays as it is, and the host commits it before running a command.
    if (!TRegraSaida::Deixado(this, evento) || m_devolvendoFoco || m_confirmando)
        return;
    m_dentro = false;
    if (!ConfirmaEdicao())
        return;
    ExecutaProtegido([this] { MostraTexto(ObtemTexto(true)); });
    setModified(false);
}

bool TZelmCustomEdit::event(QEvent *evento)
{
    if (evento->type() == QEvent::ShortcutOverride) {
        // Enter and Esc belong to the field, not to the window's buttons.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (EhEnter(tecla) || tecla->key() == Qt::Key_Escape) {
            evento->accept();
            return true;
        }
    }
    return QLineEdit::event(evento);
}

void TZelmCustomEdit::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        ExecutaProtegido([this] { MostraTexto(ObtemTexto(false)); });
        setModified(false);
        selectAll();
        evento->accept();
        return;
    }
    if (EhEnter(evento)) {
        evento->accept();
        if (OnPressEnter)
            ExecutaProtegido([this] { OnPressEnter(this); });
        else if (m_autoAvanco)
            AvancaFoco();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        Cola();
        evento->accept();
        return;
    }
    if (!evento->text().isEmpty() && evento->text().at(0).unicode() >= 32 &&
        (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        if (!FiltraCaractere(evento))
            evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

// The menu's paste is Ctrl+V's: the field's length and kind of input hold
// for it too.
void TZelmCustomEdit::contextMenuEvent(QContextMenuEvent *evento)
{
    const std::unique_ptr<QMenu> menu = ColagemDigitada::MenuDoTexto(*this, [this] { Cola(); });
    menu->exec(evento->globalPos());
    evento->accept();
}

// Room left for typed or pasted characters, the selection replaced.
int TZelmCustomEdit::Espaco() const
{
    if (m_limiteTexto <= 0)
        return std::numeric_limits<int>::max();
    return m_limiteTexto - static_cast<int>(text().size() - selectedText().size());
}

// A digits-only field refuses a paste that is not made of digits alone.
void TZelmCustomEdit::Cola()
{
    const QString texto = QApplication::clipboard()->text();
    if (isReadOnly() || (m_tipoDeDado == TTipoDeDado::ApenasNumeros && !SomenteDigitos(texto)))
        return;
    insert(texto.left(std::max(Espaco(), 0)));
}

// Inserts the typed character when the kind of input admits it.
bool TZelmCustomEdit::FiltraCaractere(QKeyEvent *evento)
{
    const QChar caractere = evento->text().at(0);
    QChar inserido = caractere;
    bool avanca = false;
    switch (m_tipoDeDado) {
    case TTipoDeDado::AlfaNumerico:
        break;
    case TTipoDeDado::ApenasNumeros:
        if (!caractere.isDigit() || caractere.unicode() > 127)
            return false;
        break;
    case TTipoDeDado::Numerico: {
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        const int tamanho = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
        const TFiltroValor filtro = FiltraTeclaValor(text(), inicio, tamanho, caractere, DigitosInteiros);
        if (!filtro.aceito)
            return false;
        inserido = filtro.caractere;
        avanca = filtro.avanca;
        break;
    }
    }
    if (Espaco() < 1)
        return false;
    if (m_limitado) {
        QString depois = text();
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        depois.replace(inicio, selectedText().size(), inserido);
        const QMargins margens = textMargins();
        if (fontMetrics().horizontalAdvance(depois) >
            contentsRect().width() - margens.left() - margens.right() - 4)
            return false;
    }
    if (inserido == caractere) {
        QLineEdit::keyPressEvent(evento);
    } else {
        insert(QString(inserido));
        evento->accept();
    }
    if (avanca)
        AvancaFoco();
    return true;
}
