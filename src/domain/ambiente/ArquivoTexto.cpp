/*
 * Opens, reads and writes a text file line by line, converting the text through Win1252. Both
 * public openers end in Abre, which closes the file in hand and repeats the attempt until it
 * succeeds or the user gives up. A failed read or write sets m_erro, which stops further reading
 * and makes FimArquivo throw until Fecha, or a new opening, clears it.
 */
#include "domain/ambiente/ArquivoTexto.h"

#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr uint16_t MensagemArquivoInacessivel = 95;

QString textoPergunta(const QString &nome, TArquivoTexto::TPergunta pergunta)
{
    if (pergunta == TArquivoTexto::TPergunta::EmTresLinhas)
        return QStringLiteral("Não foi possível abrir o arquivo.\n") + nome +
               QStringLiteral("\nTentar novamente?");
    return QStringLiteral("Não foi possível abrir o arquivo ") + nome + QStringLiteral(". Tentar Novamente?");
}

bool usuarioQuerTentarDeNovo(const QString &nome, TArquivoTexto::TPergunta pergunta)
{
    return MostraMensagem(textoPergunta(nome, pergunta), TErro::Confirmacao, TErro::BotoesSimNao, 0) ==
           RespostaMensagem::Sim;
}
} // namespace

bool TArquivoTexto::AbreEscrita(const QString &nome)
{
    // The result is not needed: a folder that could not be made shows up as a failed opening,
    // where the user is asked.
    QDir().mkpath(QFileInfo(nome).absolutePath());
    return Abre(nome, QIODevice::WriteOnly | QIODevice::Truncate, TPergunta::EmUmaLinha);
}

bool TArquivoTexto::AbreLeitura(const QString &nome, TPergunta pergunta)
{
    return Abre(nome, QIODevice::ReadOnly, pergunta);
}

bool TArquivoTexto::Abre(const QString &nome, QIODevice::OpenMode modo, TPergunta pergunta)
{
    Fecha();
    m_arquivo.setFileName(nome);
    // Only a regular file is read: opening a pipe blocks, and a device may
    // never end.
    const bool leitura = !(modo & QIODevice::WriteOnly);
    // Both tests run again after each question, so a file that appears meanwhile is opened.
    while ((leitura && !QFileInfo(nome).isFile()) || !m_arquivo.open(modo)) {
        if (!usuarioQuerTentarDeNovo(nome, pergunta))
            return false;
    }
    return true;
}

void TArquivoTexto::Fecha()
{
    m_arquivo.close();
    m_erro = false;
}

bool TArquivoTexto::LeLinha(QString &linha)
{
    linha.clear();
    if (m_erro)
        return false;
    const QByteArray bytes = m_arquivo.readLine();
    // readLine gives empty bytes both at the end and on failure, so the error must be looked at
    // first.
    if (m_arquivo.error() != QFileDevice::NoError) {
        m_erro = true;
        return false;
    }
    // A blank line still carries its line end, so no bytes at all means the end of the file.
    if (bytes.isEmpty())
        return false;
    linha = Win1252::decodifica(bytes);
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return true;
}

bool TArquivoTexto::GravaLinha(const QString &linha)
{
    const QByteArray bytes = Win1252::codifica(linha) + "\r\n";
    if (m_arquivo.write(bytes) != bytes.size()) {
        m_erro = true;
        return false;
    }
    return true;
}

bool TArquivoTexto::FimArquivo() const
{
    if (m_erro)
        throw TErro(MensagemArquivoInacessivel, m_arquivo.fileName());
    return m_arquivo.atEnd();
}
