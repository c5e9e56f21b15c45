/*
 * Keeps two text files in step, one message and one rejected line at a time. Writing runs Inicia,
 * Registra for each rejected line, then Finaliza; reading runs AbreLeitura, then ProximoErro until
 * the end. Both directions share the same two file objects, so starting one closes whatever the
 * other had open.
 */
#include "import/LogErros.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr uint16_t MensagemNomeInvalido = 121;
constexpr uint16_t MensagemArquivoInacessivel = 95;

QString NaPasta(const QString &nome)
{
    return QDir(TLogErros::Pasta()).filePath(nome);
}
} // namespace

QString TLogErros::Pasta()
{
    return QDir(PastaPrograma::dados()).filePath(NomesArquivos::PastaErrosImportacao);
}

bool TLogErros::NomeValido(const QString &nome)
{
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') &&
           !nome.contains(u'\\') && !nome.contains(QChar(0));
}

bool TLogErros::DefineNome(const QString &nomeLog)
{
    // Closed even when the name is then refused, so files of the previous log do not stay open
    // under a changed name.
    FechaArquivos();
    if (!NomeValido(nomeLog)) {
        m_nomeLog.clear();
        TErro(MensagemNomeInvalido).Exibe();
        return false;
    }
    m_nomeLog = nomeLog;
    return true;
}

QString TLogErros::ArquivoMensagens() const
{
    return NaPasta(m_nomeLog + NomesArquivos::ExtensaoMensagensErro);
}

QString TLogErros::ArquivoLinhas() const
{
    return NaPasta(m_nomeLog + NomesArquivos::ExtensaoLinhasErro);
}

bool TLogErros::Inicia(const QString &nomeLog)
{
    if (!DefineNome(nomeLog))
        return false;
    // If the second file fails to open, the first is closed as well, so the pair is not left half
    // open.
    if (m_mensagens.AbreEscrita(NaPasta(NomesArquivos::MensagensErroImportacao)) &&
        m_linhas.AbreEscrita(NaPasta(NomesArquivos::LinhasErroImportacao)))
        return true;
    FechaArquivos();
    return false;
}

void TLogErros::Registra(int64_t linha, const QString &mensagem, const QString &textoLinha)
{
    // The message is inserted last, so a "%1" inside it stays as text.
    m_mensagens.GravaLinha(QStringLiteral("Linha: %1 - %2").arg(linha).arg(mensagem));
    m_linhas.GravaLinha(textoLinha);
}

bool TLogErros::Finaliza()
{
    const bool gravados = !m_mensagens.Erro() && !m_linhas.Erro();
    // The files are closed before Move, as Windows can refuse to rename an open file.
    FechaArquivos();
    if (!gravados) {
        TErro(MensagemArquivoInacessivel,
              QDir::toNativeSeparators(NaPasta(NomesArquivos::MensagensErroImportacao)))
            .Exibe();
        return false;
    }
    // The messages file goes first. If it fails, the lines file keeps its working name; if only
    // the second fails, the first has already been moved.
    return Move(NaPasta(NomesArquivos::MensagensErroImportacao), ArquivoMensagens()) &&
           Move(NaPasta(NomesArquivos::LinhasErroImportacao), ArquivoLinhas());
}

bool TLogErros::Move(const QString &origem, const QString &destino)
{
    // QFile::rename does not overwrite, so an existing destination has to be removed first.
    const bool movido =
        (!QFileInfo::exists(destino) || QFile::remove(destino)) && QFile::rename(origem, destino);
    if (!movido)
        TErro(MensagemArquivoInacessivel, QDir::toNativeSeparators(destino)).Exibe();
    return movido;
}

bool TLogErros::AbreLeitura(const QString &nomeLog)
{
    if (!DefineNome(nomeLog))
        return false;
    if (m_mensagens.AbreLeitura(ArquivoMensagens()) && m_linhas.AbreLeitura(ArquivoLinhas()))
        return true;
    FechaArquivos();
    return false;
}

bool TLogErros::ProximoErro(QString &mensagem, QString &linha)
{
    // Both reads happen before the results are combined; joined directly with &&, a failed first
    // read would skip the second and leave the files out of step.
    const bool temMensagem = m_mensagens.LeLinha(mensagem);
    const bool temLinha = m_linhas.LeLinha(linha);
    return temMensagem && temLinha;
}

bool TLogErros::FimLeitura() const
{
    // A file that is not open counts as the end, so a loop on this stops.
    return !m_mensagens.Aberto() || !m_linhas.Aberto() || m_mensagens.FimArquivo() || m_linhas.FimArquivo();
}

bool TLogErros::Reinicia()
{
    // Opening by name again starts at the top, which needs m_nomeLog still set.
    return m_mensagens.AbreLeitura(ArquivoMensagens()) && m_linhas.AbreLeitura(ArquivoLinhas());
}

void TLogErros::FechaArquivos()
{
    m_mensagens.Fecha();
    m_linhas.Fecha();
}
