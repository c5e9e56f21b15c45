#include "app/Partida.h"

#include "app/AplicacaoZelm.h"
#include "app/InstanciaUnica.h"
#include "app/SinaisEncerramento.h"

#include "annexes/InstalaAnexos.h"
#include "import_wizards/InstalaImportacao.h"
#include "reports/InstalaRelatorios.h"
#include "transmission/InstalaTransmissao.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/InstalaEdicao.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/IdiomaQt.h"
#include "store/ColecoesZelm.h"

#include <QTimer>

#include <cstdlib>

namespace {
void traz(QWidget *janela)
{
    if (janela->isMinimized())
        janela->showNormal();
    janela->raise();
    janela->activateWindow();
}
} // namespace

void EncerraPorSinal(TZelm2016 *janela)
{
    const bool guardado = janela == nullptr || janela->EncerraSemPerguntar();
    EstadoProcesso::EncerraProcesso(guardado ? EXIT_SUCCESS : EstadoProcesso::CodigoSaidaFalhaFatal);
}

int ExecutaZelm2016(TAplicacaoZelm &aplicacao, const std::function<void(TZelm2016 &)> &aoMostrar)
{
    TInstanciaUnica instancia(TInstanciaUnica::NomeMarcador(PastaPrograma::programa()));
    if (instancia.ExisteInstanciaAnterior())
        return EXIT_SUCCESS;
    QCoreApplication::processEvents();
    // No application display name: Qt would append it to every window's
    // title, and each title is the window's own.
    InstalaTraducoesQt();
    InstalaJanelasNaTela();
    TExibidorMensagensJanela::Instala();
    InstalaColecoesZelm();
    InstalaEdicao();
    InstalaAnexos();
    InstalaTransmissao();
    InstalaRelatorios();
    InstalaImportacao();

    // A signal ends the program as leaving it does, without the question;
    // open dialogs' own loops end with it. It is watched from before the main
    // window is made, so that one sent while the program starts is not fatal.
    TZelm2016 *janela = nullptr;
    const TSinaisEncerramento sinais([&janela] { EncerraPorSinal(janela); });
    TZelm2016 principal;
    if (EstadoProcesso::ErroFormatoRegional || EstadoProcesso::BancoIndisponivel)
        return EstadoProcesso::CodigoSaidaFalhaFatal;
    janela = &principal;
    instancia.AoSerChamada([&principal] { traz(&principal); });
    QCoreApplication::processEvents();
    principal.show();
    principal.setEnabled(true);
    if (aoMostrar)
        QTimer::singleShot(0, &principal, [&principal, aoMostrar] { aoMostrar(principal); });
    else if (!EstadoProcesso::BancoIndisponivel)
        QTimer::singleShot(0, &principal, [&principal] { principal.AbrirDialogoInicial(); });
    return aplicacao.exec();
}
