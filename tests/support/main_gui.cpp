#include "support/ExcecaoEmEvento.h"

#include "shell/controles/AposEvento.h"
#include "shell/controles/RegraSaida.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/principal/IdiomaQt.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
ExcecaoEmEvento::TTratador tratadorExcecao;

// As the program's application does: what a focus change or a menu put off
// runs as the outermost delivery returns, so a key sent by a test has shown
// its message when the test reads it.
class TAplicacaoTeste final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receptor, QEvent *evento) override
    {
        const AposEvento::TEntrega entrega(receptor, evento);
        try {
            return QApplication::notify(receptor, evento);
        } catch (const std::exception &erro) {
            // Let through, it would unwind every open dialog's loop.
            if (tratadorExcecao)
                tratadorExcecao(erro);
            else
                ADD_FAILURE() << "exceção lançada de um evento: " << erro.what();
        }
        return false;
    }
};
} // namespace

void ExcecaoEmEvento::Define(TTratador tratador)
{
    tratadorExcecao = std::move(tratador);
}

int main(int argc, char **argv)
{
    // Headless, the windows stand on the screens the program is meant for:
    // a 1366x768 one, the primary, and a 1024x768 one to its right. The
    // platform makes primary the screen whose name sorts first.
    QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        plataforma = "offscreen:configfile=" ZELM_TELAS_TESTE;
    qputenv("QT_QPA_PLATFORM", plataforma);
    // As the program's start does, before the application object exists.
    FixaLocalidadeDoSistema();
    TAplicacaoTeste app(argc, argv);
    TRegraSaida::Instancia();
    // As the program's start does.
    InstalaJanelasNaTela();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
