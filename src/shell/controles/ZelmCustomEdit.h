#pragma once

#include "shell/controles/CampoEmEdicao.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <optional>

class TErro;

// Kind of input a field's key filter admits.
enum class TTipoDeDado : uint8_t { AlfaNumerico = 0, Numerico = 1, ApenasNumeros = 2 };

// What the amount filter makes of one typed character.
struct TFiltroValor
{
    bool aceito = false;
    // The character to insert (either separator key types ",").
    QChar caractere;
    // The amount is complete: the focus moves on once the character is in.
    bool avanca = false;
};

// The amount filter of edits and grid cells: at most maxDigitos integer
// digits, one decimal separator, two decimal places (the second, or the first
// when the integer part admits only 3 digits, completes the amount).
TFiltroValor FiltraTeclaValor(const QString &texto, int inicioSelecao, int tamanhoSelecao, QChar caractere,
                              int maxDigitos);

// The focused control of the control's window is a Cancel button, so the
// field is being left by Cancel and its text is not committed.
bool CancelamentoEmCursoJanela(const QWidget *controle);

// Runs an event handler's work: a program error is shown in its own window,
// anything else as a plain error, so that nothing reaches the event loop.
// False when something was raised.
bool ExecutaProtegido(const std::function<void()> &trabalho);

// The message number of the last field that refused its text; hosts read it
// to learn whether a field is holding an error.
class TErroEdit
{
public:
    static void SetCodigo(uint16_t codigo);
    // The number, cleared by the reading; 0 when no field refused.
    static uint16_t ObtemCodigo();
};

// The program's single-line field: a key filter by kind of input, fixed Enter
// and Esc, and a commit protocol that writes the typed text into a bound
// value when the field is left or a host asks (ConfirmaEdicao). A refused
// text is shown with the value's message and the focus comes back to the
// field with the text as typed.
class TZelmCustomEdit : public QLineEdit, public ICampoEmEdicao
{
    Q_OBJECT

public:
    using Evento = std::function<void(TZelmCustomEdit *sender)>;

    explicit TZelmCustomEdit(QWidget *parent = nullptr);

    TTipoDeDado TipoDeDado() const { return m_tipoDeDado; }
    void SetTipoDeDado(TTipoDeDado tipo) { m_tipoDeDado = tipo; }
    // The text never grows past the visible width of the box.
    bool Limitado() const { return m_limitado; }
    void SetLimitado(bool limitado) { m_limitado = limitado; }
    // Enter moves to the next control when no OnPressEnter is set.
    bool AutoAvanco() const { return m_autoAvanco; }
    void SetAutoAvanco(bool autoAvanco) { m_autoAvanco = autoAvanco; }
    // Largest number of characters that typing and pasting reach (0: no
    // limit); a text the program shows is never cut.
    int LimiteTexto() const { return m_limiteTexto; }
    void SetLimiteTexto(int limite) { m_limiteTexto = limite; }
    Evento OnPressEnter;
    // A check of the typed text before it reaches the bound value; a TErro
    // raised here refuses the text, the value keeping what it held.
    Evento AntesDeModificar;
    // After a typed text was stored into the bound value; a TErro raised here
    // refuses the text like the value's own check.
    Evento AposModificar;

    // Stores a modified text into the bound value. False when it was refused:
    // the message has been shown and the focus is back in the field.
    bool ConfirmaEdicao();
    // The text the last commit refused is still shown as typed: the next
    // commit checks it again. A way out calls it, so that it never drops
    // that text without a word.
    void RetomaTextoRecusado();
    // The field in hand: a text refused before is checked again.
    bool ConfirmaCampo() override;
    void DescartaCampo() override;
    // The form's focused control is a Cancel button: commits are skipped.
    bool CancelamentoEmCurso() const;
    // Moves the focus to the next control of the window, after the current
    // event.
    void AvancaFoco();

protected:
    virtual bool TemDado() const { return false; }
    // The text is still to be stored into the value.
    virtual bool Pendente() const { return isModified(); }
    // The display form when formatado, else the raw editing form.
    virtual QString ObtemTexto(bool formatado) const;
    // May raise a TErro.
    virtual void AtribuiTexto(const QString &texto);

    // The text shown again: display form unless the field has the focus.
    void MostraTextoDado();
    void MostraTexto(const QString &texto);

    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    bool FiltraCaractere(QKeyEvent *evento);
    void Cola();
    int Espaco() const;
    void Recusa(const TErro &erro);
    void DevolveFoco();

    TTipoDeDado m_tipoDeDado = TTipoDeDado::AlfaNumerico;
    bool m_limitado = false;
    bool m_autoAvanco = false;
    int m_limiteTexto = 0;
    bool m_mantemTextoAoEntrar = false;
    // Entered and not yet left (a menu or another window may have the
    // focus for a while).
    bool m_dentro = false;
    // The focus is being taken back after a refusal.
    bool m_devolvendoFoco = false;
    bool m_confirmando = false;
    // What the last commit refused, until the program shows another text.
    std::optional<QString> m_textoRecusado;
};
