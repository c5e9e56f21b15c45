#include "shell/principal/ProgramasExternos.h"

#include "domain/ambiente/SinaisProcesso.h"

#include <QDesktopServices>
#include <QGuiApplication>

bool ExecutaArquivo(const QString &caminhoOuEndereco)
{
    // The program started takes termination signals as any other does.
    const SinaisProcesso::TLiberados liberados;
    return QDesktopServices::openUrl(QUrl::fromUserInput(caminhoOuEndereco));
}

bool AbrePaginaInternet(const QUrl &endereco)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const SinaisProcesso::TLiberados liberados;
    const bool aberta = QDesktopServices::openUrl(endereco);
    QGuiApplication::restoreOverrideCursor();
    return aberta;
}
