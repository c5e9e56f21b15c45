#pragma once

#include <QString>

// The import wizards' words about the file the user named.
namespace AberturaArquivo {
inline const QString Titulo = QStringLiteral("Abrir Arquivo");
inline const QString TextoInexistente = QStringLiteral("O arquivo informado não existe.");
inline const QString TextoNaoEhArquivo = QStringLiteral("O local informado não é um arquivo.");
inline const QString TextoVazio = QStringLiteral("O arquivo está vazio.");
inline const QString TextoSemAcesso = QStringLiteral("Não foi possível abrir o arquivo.");
inline const QString TextoPrimeiraLinhaVazia = QStringLiteral("A primeira linha do arquivo está vazia.");

// "Não foi possível abrir o arquivo." with the path and "Tentar novamente?"
// on lines of their own.
QString PerguntaEmTresLinhas(const QString &caminho);
// "Não foi possível abrir o arquivo <path>. Tentar Novamente?"
QString PerguntaEmUmaLinha(const QString &caminho);
// The retry question, titled "Abrir Arquivo" with the question icon; true
// when the user asks to try again.
bool TentaDeNovo(const QString &pergunta);
// Why a path gives nothing to read (missing, not a regular file, not to be
// opened, empty): one of the texts above; empty when it can be read.
QString MotivoSemLeitura(const QString &caminho);
// Why a path gives no first line to read: one of the texts above.
QString MotivoSemLinha(const QString &caminho);
} // namespace AberturaArquivo
