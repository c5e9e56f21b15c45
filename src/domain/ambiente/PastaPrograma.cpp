/*
 * Builds the program's paths from a single base, the folder returned by programa(). Each path is
 * computed anew at every call, so a folder set by defineParaTestes takes effect on the next one.
 * Nothing here creates a folder or checks that it exists.
 */
#include "domain/ambiente/PastaPrograma.h"

#include "domain/ambiente/NomesArquivos.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// A local static is built on first use, so it is ready even for code that runs during static
// initialisation.
QString &pastaDefinida()
{
    static QString pasta;
    return pasta;
}
} // namespace

namespace PastaPrograma {

QString programa()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    return QCoreApplication::applicationDirPath();
}

QString dados()
{
    return QDir(programa()).filePath(NomesArquivos::PastaDados);
}

QString copiaSeguranca()
{
    return QDir(programa()).filePath(NomesArquivos::PastaCopiaSeguranca);
}

QString arquivoConfiguracao()
{
    return QDir(programa()).filePath(NomesArquivos::Configuracao);
}

QString arquivoEscolhasRelatorio()
{
    return QDir(dados()).filePath(NomesArquivos::EscolhasRelatorio);
}

QString catalogo()
{
    return QDir(dados()).filePath(NomesArquivos::Catalogo);
}

QString modelo()
{
    return QDir(dados()).filePath(NomesArquivos::Modelo);
}

QString declaracoesGravadas()
{
    // Starts from the user's home, not from programa(), so defineParaTestes does not move this
    // folder.
    return QDir(QDir::homePath())
        .filePath(NomesArquivos::PastaDeclaracoesGravadas + u'/' + NomesArquivos::PastaSistemaGravadas);
}

void defineParaTestes(const QString &pasta)
{
    pastaDefinida() = pasta;
}

} // namespace PastaPrograma
