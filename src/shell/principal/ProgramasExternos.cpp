#include "shell/principal/ProgramasExternos.h"

#include <QDesktopServices>
#include <QGuiApplication>

bool ExecutaArquivo(const QString &caminhoOuEndereco)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(caminhoOuEndereco));
}

bool AbrePaginaInternet(const QUrl &endereco)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool aberta = QDesktopServices::openUrl(endereco);
    QGuiApplication::restoreOverrideCursor();
    return aberta;
}
