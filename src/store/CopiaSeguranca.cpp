#include "store/CopiaSeguranca.h"

#include "domain/ambiente/NomesArquivos.h"
#include "store/arquivo/NomeBase.h"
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

bool legivel(const QString &caminho)
{
    QFile arquivo(caminho);
    return QFileInfo(caminho).isFile() && arquivo.open(QIODevice::ReadOnly);
}
} // namespace

std::optional<QStringList> ArquivosDoBanco(const QString &pastaDados, const Credenciais &credenciais)
{
    const QDir dados(pastaDados);
    const QString catalogo = dados.filePath(NomesArquivos::Catalogo);
    if (!legivel(catalogo))
        return std::nullopt;
    QStringList arquivos{catalogo};
    Conexao conexao;
    conexao.conecta(catalogo, credenciais);
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    Comando consulta(transacao, QStringLiteral("SELECT ARQUIVO FROM ZELMS ORDER BY IN_PF_PJ, NR_PF_PJ"));
    consulta.abre();
    while (consulta.proximo()) {
        const QString nome = consulta.campo(0).texto();
        if (!EhNomeBaseSimples(nome) || !legivel(dados.filePath(nome)))
            return std::nullopt;
        arquivos << dados.filePath(nome);
    }
    return arquivos;
}

ResultadoCompressao GravaCopia(IArquivoCompactado &arquivo, const QStringList &arquivos,
                               const QString &destino, const IArquivoCompactado::Progresso &progresso)
{
    const QString temporario = destino + QStringLiteral(".tmp");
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
        QFile::remove(temporario);
        throw;
    }
    if (resultado == ResultadoCompressao::Sucesso &&
        std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(destino).constData()) != 0)
        resultado = ResultadoCompressao::Falha;
    if (resultado != ResultadoCompressao::Sucesso)
        QFile::remove(temporario);
    return resultado;
}

void RegistraPastaCopia(const QString &pasta)
{
    QSettings registro(NomesArquivos::RegistroOrganizacao, NomesArquivos::RegistroAplicacao);
    registro.setValue(ChaveRegistro, pasta);
    registro.sync();
}

QString PastaCopiaRegistrada()
{
    const QSettings registro(NomesArquivos::RegistroOrganizacao, NomesArquivos::RegistroAplicacao);
    return registro.value(ChaveRegistro).toString();
}
