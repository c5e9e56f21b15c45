/*
 * Turns a file that cannot be read into a Portuguese reason or a retry question. MotivoSemLeitura
 * tests existence, kind, access and size in that order, and the first failure gives the text. An
 * empty string means no obstacle was found, and MotivoSemLinha builds on that.
 */
#include "import_wizards/AberturaArquivo.h"

#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QFile>
#include <QFileInfo>

namespace AberturaArquivo {
QString PerguntaEmTresLinhas(const QString &caminho)
{
    return TextoSemAcesso + QLatin1Char('\n') + caminho + QStringLiteral("\nTentar novamente?");
}

QString PerguntaEmUmaLinha(const QString &caminho)
{
    return QStringLiteral("Não foi possível abrir o arquivo ") + caminho +
           QStringLiteral(". Tentar Novamente?");
}

bool TentaDeNovo(const QString &pergunta)
{
    return TFormMessageZelm::Mostra(pergunta, Titulo, EstiloMensagem::Pergunta | EstiloMensagem::SimNao) ==
           RespostaMensagem::Sim;
}

QString MotivoSemLeitura(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists())
        return TextoInexistente;
    // A folder, device or pipe is never read: it could block the window.
    if (!info.isFile())
        return TextoNaoEhArquivo;
    // Opened only to test access; the local QFile closes on return.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return TextoSemAcesso;
    return info.size() == 0 ? TextoVazio : QString();
}

QString MotivoSemLinha(const QString &caminho)
{
    const QString motivo = MotivoSemLeitura(caminho);
    // A readable, non-empty file leaves only a blank first line as the cause.
    return motivo.isEmpty() ? TextoPrimeiraLinhaVazia : motivo;
}
} // namespace AberturaArquivo
