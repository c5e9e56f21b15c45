#pragma once

#include "shell/controles/ZelmCustomEdit.h"

#include <QDate>
#include <QPointer>

class QCalendarWidget;
class QToolButton;

// The program's date field: "dd/MM/yyyy" typed in digits, with or without
// the slashes, over its blank display or over a date already there; a
// button (or Alt+Down) opens a calendar within the dates allowed. An empty
// field is no date (a null QDate). A text that is not a whole date within
// the range is refused when the field is left or a host commits it, with the
// field's own messages, and the focus stays with the text as typed.
class TEditData : public TZelmCustomEdit
{
    Q_OBJECT

public:
    explicit TEditData(QWidget *pai = nullptr);

    QDate Data() const { return m_data; }
    // Shows the date (null: blank) as the stored one; no signal.
    void SetData(const QDate &dia);
    void Limpa() { SetData(QDate()); }
    // A date field is pending while its text is not its date: it shows its
    // date again.
    void DescartaCampo() override { SetData(Data()); }
    void SetLimites(const QDate &minima, const QDate &maxima);
    QDate Minima() const { return m_minima; }
    QDate Maxima() const { return m_maxima; }
    // The messages of a text that is no date and of a date out of range.
    void SetMensagens(uint16_t invalida, uint16_t foraDosLimites);
    // A date typed with a one-digit day goes into the year of the range.
    void SetAnoDoDiaCurto(bool ligado) { m_anoDoDiaCurto = ligado; }

    QToolButton *BotaoCalendario() const { return m_botao; }
    // The calendar open now, or nullptr.
    QCalendarWidget *Calendario() const { return m_calendario; }
    void AbreCalendario();

signals:
    // A date typed, picked or emptied by the user was stored.
    void DataAlterada(const QDate &data);

protected:
    bool TemDado() const override { return true; }
    bool Pendente() const override;
    QString ObtemTexto(bool formatado) const override;
    void AtribuiTexto(const QString &texto) override;

    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void IniciaData(QChar digito);
    void AjustaAnoDoDiaCurto();
    void Escolhe(const QDate &dia);

    QDate m_data;
    QDate m_minima;
    QDate m_maxima;
    uint16_t m_mensagemInvalida = 0;
    uint16_t m_mensagemFora = 0;
    bool m_anoDoDiaCurto = false;
    // The day of the date being typed was given with one digit.
    bool m_diaCurto = false;
    QToolButton *m_botao;
    QPointer<QCalendarWidget> m_calendario;
};
