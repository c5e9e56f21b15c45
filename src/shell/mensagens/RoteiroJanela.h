#pragma once

#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

// Test hook of the program's modal windows: a script set for the next
// window of a kind runs once that window is shown, in place of the user. It
// drives the window with events and closes it; a window the script leaves
// open is cancelled when the script returns, so a test never blocks on one.
template <typename TJanela> class TRoteiroJanela
{
public:
    using Roteiro = std::function<void(TJanela &janela)>;

    static void DefineProximo(Roteiro roteiro) { proximo() = std::move(roteiro); }
    static bool Pendente() { return static_cast<bool>(proximo()); }
    static void Limpa() { proximo() = nullptr; }

    // For the run functions, just before the window is shown modally.
    static void Agenda(TJanela *janela)
    {
        Roteiro roteiro = std::exchange(proximo(), nullptr);
        if (!roteiro)
            return;
        QTimer::singleShot(0, janela, [alvo = QPointer<TJanela>(janela), roteiro = std::move(roteiro)] {
            if (alvo.isNull())
                return;
            roteiro(*alvo);
            if (!alvo.isNull() && alvo->isVisible())
                alvo->reject();
        });
    }

private:
    static Roteiro &proximo()
    {
        static Roteiro roteiro;
        return roteiro;
    }
};
