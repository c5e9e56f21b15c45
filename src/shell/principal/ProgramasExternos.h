#pragma once

#include <QString>
#include <QUrl>

// Opens a file or an address with the program the desktop associates with
// it. False when none could be started.
bool ExecutaArquivo(const QString &caminhoOuEndereco);
// Opens the page in the web browser, with the wait cursor meanwhile.
bool AbrePaginaInternet(const QUrl &endereco);
