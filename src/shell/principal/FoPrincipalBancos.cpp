/*
 * Offers to put declaration databases found in the data folder into the catalogue. File names are
 * filtered first, then the user accepts the offer or, on refusing it, is asked whether the files
 * should be deleted. Accepted files are opened one at a time: the version row decides whether the
 * declaration header is read and written to the catalogue. Unreadable and incompatible files are
 * gathered in separate lists during the loop. They are reported, and the incompatible ones deleted
 * if the user agreed, only after the loop has ended.
 */
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/principal/FoPrincipal.h"
#include "store/CabecalhoTolerante.h"
#include "store/ColecaoZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
constexpr int32_t AnoBanco = 2016;
// A floor, while AnoBanco must match exactly: year 2016 with version 120 is accepted, 2016 with 99
// is not, nor is any other year.
constexpr int32_t VersaoMinima = 100;
constexpr uint16_t MensagemUmIncompativel = 300;
constexpr uint16_t MensagemIncompativeis = 301;
constexpr uint16_t MensagemNaoAbre = 95;

bool pergunta(const QString &texto)
{
    return MostraMensagem(texto, TErro::Confirmacao, TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
}

// The declaration files of the data folder: "ZELM2016", at least fifteen
// characters of number and year, ".FDB", in any letter case; the catalogue
// and the template are not among them.
QStringList arquivosDeclaracao()
{
    // The shortest name that passes has 27 characters: 8 of prefix, 15 in the middle and 4 of
    // extension.
    static const QRegularExpression nome(QStringLiteral("^ZELM2016.{15,}\\.FDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList encontrados;
    // Hidden and system files are asked for too, so a file with those attributes is still found.
    // The names come without a folder, and the caller joins them to the data folder.
    const QStringList todos =
        QDir(PastaPrograma::dados()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &arquivo : todos) {
        const QString maiusculo = arquivo.toUpper();
        if (maiusculo == NomesArquivos::Catalogo.toUpper() || maiusculo == NomesArquivos::Modelo.toUpper())
            continue;
        if (nome.match(arquivo).hasMatch())
            encontrados << arquivo;
    }
    return encontrados;
}

enum class TVersaoArquivo { Compativel, Incompativel, Ilegivel };

// Reads only the first row of VERSAO. A missing row and a database error both give Ilegivel, which
// keeps the file out of the list that may be deleted.
TVersaoArquivo versaoDoArquivo(Transacao &transacao)
{
    try {
        Comando consulta(transacao, QStringLiteral("SELECT * FROM VERSAO"));
        consulta.abre();
        if (!consulta.proximo())
            return TVersaoArquivo::Ilegivel;
        const bool compativel = consulta.campo(QStringLiteral("ANO")).inteiro() == AnoBanco &&
                                consulta.campo(QStringLiteral("VERSAO")).inteiro() >= VersaoMinima;
        return compativel ? TVersaoArquivo::Compativel : TVersaoArquivo::Incompativel;
    } catch (const ErroBanco &) {
        return TVersaoArquivo::Ilegivel;
    }
}

} // namespace

// FormCreate calls this only when the database is available and the catalogue is empty.
void TZelm2016::VerificaExistenciaBancos()
{
    const QStringList arquivos = arquivosDeclaracao();
    if (arquivos.isEmpty())
        return;
    const bool um = arquivos.size() == 1;
    const QString oferta =
        um ? QStringLiteral(
                 "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que "
                 "essa declaração fique disponível para trabalho?")
           : QStringLiteral("Existem ") + QString::number(arquivos.size()) +
                 QStringLiteral(
                     " arquivos de banco de dados de declaração no diretório de trabalho. Deseja que "
                     "essas declarações fiquem disponíveis para trabalho?");
    const QDir dados(PastaPrograma::dados());
    // Refusing both questions leaves the files as they are, and in either case none of them is
    // catalogued.
    if (!pergunta(oferta)) {
        if (pergunta(um ? QStringLiteral("Deseja que este arquivo seja excluído?")
                        : QStringLiteral("Deseja que estes arquivos sejam excluídos?")))
            for (const QString &arquivo : arquivos)
                QFile::remove(dados.filePath(arquivo));
        return;
    }

    // Only a file whose version row was read and found to be of another
    // edition may be deleted; one that cannot be read is only reported.
    bool perguntouExclusao = false;
    bool excluirIncompativeis = false;
    // Holds full paths, as QFile::remove needs them; ilegiveis holds bare names, as they are shown
    // in the message.
    QStringList incompativeis;
    QStringList ilegiveis;
    TErros erros;
    // One object serves all the files. It keeps a pointer to erros, which is declared before it
    // and so is destroyed after it.
    TZelm declaracao;
    declaracao.SetErros(&erros);
    const Credenciais credenciais = CredenciaisPrograma();
    for (const QString &arquivo : arquivos) {
        const QString caminho = dados.filePath(arquivo);
        Conexao banco;
        try {
            banco.conecta(caminho, credenciais);
        } catch (const ErroBanco &) {
            ilegiveis << arquivo;
            continue;
        }
        Transacao transacao(banco);
        // Override cursors stack, so each way out of the iteration from here on needs its own
        // restore. The incompatible case restores before asking, so the question is not shown
        // under a busy cursor.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const TVersaoArquivo versao = versaoDoArquivo(transacao);
        if (versao == TVersaoArquivo::Ilegivel) {
            QApplication::restoreOverrideCursor();
            ilegiveis << arquivo;
            continue;
        }
        if (versao == TVersaoArquivo::Incompativel) {
            QApplication::restoreOverrideCursor();
            incompativeis << caminho;
            // Asked once, at the first incompatible file; the answer holds for those found later.
            // The removal waits for the end of the loop, when the Conexao of each file is out of
            // scope.
            if (!perguntouExclusao) {
                perguntouExclusao = true;
                excluirIncompativeis = pergunta(
                    QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível com "
                                   "esta versão do programa sejam excluídos?"));
            }
            continue;
        }
        try {
            Comando linha(transacao,
                          QStringLiteral("SELECT * FROM ZELMS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
            linha.abre();
            // Only the first row in the query's order is loaded, whatever number the table holds.
            if (linha.proximo())
                CarregaCabecalhoTolerante(linha, declaracao, arquivo);
            linha.fecha();
            transacao.desfaz();
            // An empty name means that no header was loaded, as when ZELMS has no row, and nothing
            // is written.
            if (!declaracao.GetArquivo().isEmpty())
                ColecaoCatalogo().GravaCatalogo(declaracao);
        } catch (const ErroBanco &) {
            // A row that cannot be copied is skipped.
        } catch (const TErro &) {
            // Nor can one whose values the declaration refuses.
        }
        // Reached after a caught error too. Without it, a file with no row would find the name
        // left by the file before it and write that declaration again.
        declaracao.SetArquivo(QString());
        QApplication::restoreOverrideCursor();
    }

    if (incompativeis.size() == 1)
        MostraMensagem(TErro::FormataMensagem(MensagemUmIncompativel, QString()), TErro::Informacao,
                       TErro::BotoesOk, 0);
    else if (incompativeis.size() > 1)
        MostraMensagem(TErro::FormataMensagem(MensagemIncompativeis, QString::number(incompativeis.size())),
                       TErro::Informacao, TErro::BotoesOk, 0);
    for (const QString &arquivo : ilegiveis)
        MostraMensagem(TErro::FormataMensagem(MensagemNaoAbre, arquivo), TErro::Erro, TErro::BotoesOk, 0);
    if (excluirIncompativeis)
        for (const QString &caminho : incompativeis)
            QFile::remove(caminho);
}
