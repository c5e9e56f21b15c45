#include "AplicacaoZelm.h"
#include "InstanciaUnica.h"
#include "SinaisEncerramento.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "store/ColecoesZelm.h"

#include <QTimer>

#include <cstdlib>

namespace {
const QString Titulo = QStringLiteral("Zelm 2016");
// Names a picture of the main window to write once it is shown; the
// program then ends without its opening sequence. "-" writes no picture.
const char *const VariavelCaptura = "ZELM_CAPTURA";

void traz(QWidget *janela)
{
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
}

void capturaEEncerra(TZelm2016 &principal, const QString &arquivo)
{
    QTimer::singleShot(0, &principal, [&principal, arquivo] {
        if (arquivo != QStringLiteral("-"))
            principal.grab().save(arquivo, "PNG");
        std::quick_exit(EXIT_SUCCESS);
    });
}
} // namespace

int main(int argc, char **argv)
{
    TAplicacaoZelm aplicacao(argc, argv);
    TInstanciaUnica instancia(TInstanciaUnica::NomeMarcador(PastaPrograma::programa()));
    if (instancia.ExisteInstanciaAnterior())
        return EXIT_SUCCESS;
    QCoreApplication::processEvents();
    QGuiApplication::setApplicationDisplayName(Titulo);
    TExibidorMensagensJanela::Instala();
    InstalaColecoesZelm();

    TZelm2016 principal;
    if (EstadoProcesso::ErroFormatoRegional || EstadoProcesso::BancoIndisponivel)
        return EstadoProcesso::CodigoSaidaFalhaFatal;
    instancia.AoSerChamada([&principal] { traz(&principal); });
    // A signal ends the program as leaving it does, without the question;
    // open dialogs' own loops end with it.
    const TSinaisEncerramento sinais([&principal] {
        principal.EncerraSemPerguntar();
        std::quick_exit(EXIT_SUCCESS);
    });
    QCoreApplication::processEvents();
    principal.show();
    principal.setEnabled(true);
    const QString captura = qEnvironmentVariable(VariavelCaptura);
    if (!captura.isEmpty())
        capturaEEncerra(principal, captura);
    else if (!EstadoProcesso::BancoIndisponivel)
        QTimer::singleShot(0, &principal, [&principal] { principal.AbrirDialogoInicial(); });
    return QApplication::exec();
}
