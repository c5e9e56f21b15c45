#pragma once

#include <QString>

// The program folder is the executable's folder; tests point it at a
// temporary folder of their own so they never touch the build's files.
namespace PastaPrograma {
QString programa();
QString dados();
QString copiaSeguranca();
QString arquivoConfiguracao();
QString arquivoEscolhasRelatorio();
QString catalogo();
QString modelo();
// "Declaracoes Gravadas QVT/Zelm2016" under the user's home folder, where
// delivery files are written and looked for by default.
QString declaracoesGravadas();

// Test hook: an empty path returns to the executable's folder.
void defineParaTestes(const QString &pasta);
} // namespace PastaPrograma
