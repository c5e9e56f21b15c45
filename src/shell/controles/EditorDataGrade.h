#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

// The typing of a "dd/MM/yyyy" date, shared by the grids' date cell and the
// date field: digits go over the text with the slashes put in, a slash
// moves past the one there or completes a one-digit day or month ("5/"
// gives "05/", a day "0/" gives "01/"), other characters are dropped. A
// first digit into an empty or wholly selected text starts a new date.
namespace DigitacaoData {
// Handles a printable key; false for a key it leaves to the edit (none
// printed, or with Ctrl or Alt).
bool TrataTecla(QLineEdit &edit, const QKeyEvent &evento, const std::function<void(QChar)> &iniciaData);
// Puts the digit at the cursor, over the text, and moves past a slash.
void Digita(QLineEdit &edit, QChar digito);
} // namespace DigitacaoData

// The date cell of the grids.
class TEditorDataGrade : public QLineEdit
{
public:
    explicit TEditorDataGrade(QWidget *pai);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    // The first digit typed into an empty date; base: the date begins with it.
    virtual void IniciaData(QChar digito);
};
