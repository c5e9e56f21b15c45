/*
 * Finds the files that make up a database copy and writes them into an archive. The list comes
 * from the catalogue, opened through its own connection, and each file is test-opened before it is
 * listed. Writing works under a temporary name beside the target, and that name becomes the
 * target's only after the compressed file was flushed. The folder of the last copy is kept apart
 * in the application's settings, and the two steps above do not touch it.
 */
#include "store/CopiaSeguranca.h"

#include "domain/ambiente/NomesArquivos.h"
#include "store/arquivo/NomeBase.h"
#include "store/arquivo/Sincroniza.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {
const QString ChaveRegistro = QStringLiteral("DirCsDefault");

// A backup's archive is written under the target's name plus this suffix
// (and the archive library's own suffix after it while it writes).
const QString SufixoTemporario = QStringLiteral(".zelmtmp");

// What a backup killed in that folder left behind: files of the backups'
// own temporary pattern only.
void removeTemporariosAntigos(const QString &pasta)
{
    const QDir dir(pasta);
    // The second pattern catches the archive library's own suffix: for a target "a.zip" both
    // "a.zip.zelmtmp" and "a.zip.zelmtmp.x" go.
    const QStringList sobras = dir.entryList({QStringLiteral("*") + SufixoTemporario,
                                              QStringLiteral("*") + SufixoTemporario + QStringLiteral(".*")},
                                             QDir::Files | QDir::Hidden);
    for (const QString &sobra : sobras)
        QFile::remove(dir.filePath(sobra));
}

bool legivel(const QString &caminho)
{
    // Opening the file is the real test, since it also meets locks and permissions; isFile() keeps
    // out folders, and the destructor closes the file again.
    QFile arquivo(caminho);
    return QFileInfo(caminho).isFile() && arquivo.open(QIODevice::ReadOnly);
}
} // namespace

std::optional<QStringList> ArquivosDoBanco(const QString &pastaDados, const Credenciais &credenciais,
                                           QString *ilegivel)
{
    const QDir dados(pastaDados);
    const QString catalogo = dados.filePath(NomesArquivos::Catalogo);
    if (!legivel(catalogo))
        return std::nullopt;
    QStringList arquivos{catalogo};
    // Connection, transaction and command are declared in this order so that they are destroyed in
    // reverse on every return, the connection last.
    Conexao conexao;
    conexao.conecta(catalogo, credenciais);
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    Comando consulta(transacao, QStringLiteral("SELECT ARQUIVO FROM ZELMS ORDER BY IN_PF_PJ, NR_PF_PJ"));
    consulta.abre();
    while (consulta.proximo()) {
        const QString nome = consulta.campo(0).texto();
        // The name comes from a table, so it is checked as a plain name before it is joined to the
        // data folder.
        if (!EhNomeBaseSimples(nome) || !legivel(dados.filePath(nome))) {
            if (ilegivel == nullptr)
                return std::nullopt;
            *ilegivel = nome;
            return arquivos;
        }
        arquivos << dados.filePath(nome);
    }
    return arquivos;
}

ResultadoCompressao GravaCopia(IArquivoCompactado &arquivo, const QStringList &arquivos,
                               const QString &destino, const IArquivoCompactado::Progresso &progresso)
{
    const QString temporario = destino + SufixoTemporario;
    // This clears leftovers of earlier copies to other target names too, so two copies must not
    // run into one folder at once.
    removeTemporariosAntigos(QFileInfo(destino).absolutePath());
    for (const QString &caminho : arquivos) {
        if (!arquivo.AdicionaArquivo(caminho)) {
            arquivo.CancelarCompressao();
            return ResultadoCompressao::Falha;
        }
    }
    ResultadoCompressao resultado = ResultadoCompressao::Falha;
    try {
        resultado = arquivo.Comprimir(temporario, progresso);
    } catch (...) {
        // An exception from the compression or its progress callback must not leave a partial
        // archive behind.
        QFile::remove(temporario);
        throw;
    }
    // The archive reaches the disk before its name does.
    if (resultado == ResultadoCompressao::Sucesso &&
        (!SincronizaArquivo(temporario) ||
         std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) !=
             0 ||
         !SincronizaPasta(QFileInfo(destino).absolutePath())))
        resultado = ResultadoCompressao::Falha;
    // After success the temporary name no longer exists, because the rename took it; on other
    // results the partial file is deleted.
    if (resultado != ResultadoCompressao::Sucesso)
        QFile::remove(temporario);
    return resultado;
}

void RegistraPastaCopia(const QString &pasta)
{
    QSettings registro(NomesArquivos::RegistroOrganizacao, NomesArquivos::RegistroAplicacao);
    registro.setValue(ChaveRegistro, pasta);
    // Writes the value out now instead of waiting for the settings object's destruction.
    registro.sync();
}

QString PastaCopiaRegistrada()
{
    const QSettings registro(NomesArquivos::RegistroOrganizacao, NomesArquivos::RegistroAplicacao);
    return registro.value(ChaveRegistro).toString();
}
