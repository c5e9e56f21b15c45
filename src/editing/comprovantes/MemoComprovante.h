#pragma once

#include "shell/controles/ZelmMemo.h"

// A complementary-information memo of an income statement. Its limits hold
// for typed, pasted and dropped text alike, so the store never gets a text
// it cannot take: a person's memo takes 500 characters in 15 lines, a
// company's 200 characters, and a key pressed on a company's memo of
// exactly 15 lines drops its last line.
class TMemoComprovante : public TZelmMemo
{
    Q_OBJECT

public:
    enum class TLimite : uint8_t { PessoaFisica, PessoaJuridica };

    TMemoComprovante(TLimite limite, QWidget *parent = nullptr);

    int MaximoCaracteres() const;
    // The warning of the limit the text passes; empty within the limits.
    QString Excesso() const;
    // The text within the limits is stored; otherwise the warning is shown,
    // the memo takes the focus back and keeps the text.
    bool ConfirmaLimites();

    static const QString AvisoLinhas;
    static const QString AvisoCaracteres;

signals:
    // Left with its text stored.
    void Deixado();

protected:
    void focusOutEvent(QFocusEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void insertFromMimeData(const QMimeData *origem) override;

private:
    // Whether inserting `texto` over the selection keeps the limits; false
    // shows the warning.
    bool Cabe(const QString &texto) const;
    void Avisa(const QString &aviso) const;

    TLimite m_limite;
};
