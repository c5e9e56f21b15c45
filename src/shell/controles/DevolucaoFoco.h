#pragma once

#include <functional>

class QWidget;

// A field that refuses what it holds as the focus leaves it takes the focus
// back once the change going on has ended (a field on a page not shown has
// its page shown first). Until it has it again the focus
// only passes through the other fields: none of them runs its own leave
// check, so one refusal never starts another field's.
namespace DevolucaoFoco {
// Gives the focus back to `campo` after the current event; `aoVoltar` runs
// once it is back.
void Devolve(QWidget *campo, const std::function<void()> &aoVoltar = {});
// True while the focus is on its way back to a field other than `campo`:
// `campo` is only passed through and is not to be checked as it is left.
bool DeOutroCampo(const QWidget *campo);
// True while the focus is on its way back to a refused field: the change
// that takes it there leaves nothing.
bool EmCurso();

// Marks `campo` as the field the focus is going back to while the caller
// moves it there itself.
class TRetorno
{
public:
    explicit TRetorno(QWidget *campo);
    ~TRetorno();
    TRetorno(const TRetorno &) = delete;
    TRetorno &operator=(const TRetorno &) = delete;
};
} // namespace DevolucaoFoco
