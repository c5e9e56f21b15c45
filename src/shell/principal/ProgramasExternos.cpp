/*
 * Hands files and web addresses to the program the desktop associates with them, holding scope
 * guards for the length of each call.
 */
#include "shell/principal/ProgramasExternos.h"

#include "domain/ambiente/SinaisProcesso.h"
#include "shell/controles/Ampulheta.h"

#include <QDesktopServices>

bool ExecutaArquivo(const QString &caminhoOuEndereco)
{
    // The program started takes termination signals as any other does.
    const SinaisProcesso::TLiberados liberados;
    // fromUserInput accepts a plain path as well as a web address.
    return QDesktopServices::openUrl(QUrl::fromUserInput(caminhoOuEndereco));
}

bool AbrePaginaInternet(const QUrl &endereco)
{
    const Ampulheta espera;
    const SinaisProcesso::TLiberados liberados;
    return QDesktopServices::openUrl(endereco);
}
