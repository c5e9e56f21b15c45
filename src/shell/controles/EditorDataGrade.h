#pragma once

#include <QLineEdit>

// The date cell of the grids: "dd/MM/yyyy" typed in digits, the slashes put
// in by the editor; over a date already there each digit replaces the one
// under the cursor. Other characters are dropped.
class TEditorDataGrade : public QLineEdit
{
public:
    explicit TEditorDataGrade(QWidget *pai);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    // The first digit typed into an empty date; base: the date begins with it.
    virtual void IniciaData(QChar digito);
    // Puts the digit at the cursor, over the text, and moves past a slash.
    void Digita(QChar digito);

private:
    void PulaBarra();
};
