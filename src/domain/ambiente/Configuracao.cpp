/*
 * Ties the program's settings to their sections and keys in the ini file and supplies the defaults
 * for those it reads. It keeps no values of its own: getters ask TArquivoIni each time and the
 * Grava methods write at once, so a new value is seen by the next read. Some defaults are worked
 * out at the call, from the program's folders or the user's documents folder. Where a stored value
 * cannot serve, as with an empty PDF folder or too long a login, the getter puts the default in
 * its place.
 */
#include "domain/ambiente/Configuracao.h"

#include "domain/mensagens/ExibidorMensagens.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/Pastas.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// These names stand in the files already on users' disks. Changing one, other than in its case,
// would leave the stored values unread and bring the defaults back.
const QString Geral = QStringLiteral("Geral");
const QString Analisador = QStringLiteral("Analisador");
const QString CopiaSeguranca = QStringLiteral("Copia de Seguranca");
const QString Importacao = QStringLiteral("Importacao");
const QString VerificacaoPendencia = QStringLiteral("Verificacao de Pendencia");
const QString AssistG = QStringLiteral("AssistG");
const QString Geracao = QStringLiteral("Geracao");
const QString BancoDados = QStringLiteral("BancoDados");
const QString Impressao = QStringLiteral("Impressao");
// The longest login the database engine takes.
constexpr qsizetype TamanhoMaximoUsuario = 31;

// The stored forms of a yes or no for the settings that are compared as text; they match what
// GravaBooleano writes.
const QString Ligado = QStringLiteral("1");
const QString Desligado = QStringLiteral("0");

QString textoBooleano(bool valor)
{
    return valor ? Ligado : Desligado;
}
} // namespace

TConfiguracao::TConfiguracao(const QString &arquivo) : m_arquivo(arquivo) {}

bool TConfiguracao::JahMostrou() const
{
    return m_arquivo.LeBooleano(Geral, QStringLiteral("JahMostrou"), false);
}

void TConfiguracao::GravaJahMostrou(bool jahMostrou) const
{
    m_arquivo.GravaBooleano(Geral, QStringLiteral("JahMostrou"), jahMostrou);
}

bool TConfiguracao::SincronizarComprovante() const
{
    // Taken as on when the key is missing or does not hold a whole number.
    return m_arquivo.LeBooleano(Geral, QStringLiteral("SincronizarComprovante"), true);
}

bool TConfiguracao::ExibeAnalisador() const
{
    return m_arquivo.LeBooleano(Analisador, QStringLiteral("exibe"), false);
}

void TConfiguracao::GravaExibeAnalisador(bool exibe) const
{
    m_arquivo.GravaBooleano(Analisador, QStringLiteral("exibe"), exibe);
}

bool TConfiguracao::CopiaAutomatica() const
{
    // Compared as text, so only "1" means on: "2", which LeBooleano would take as true, means off
    // here. A missing key means on.
    return m_arquivo.LeString(CopiaSeguranca, QStringLiteral("automatica"), Ligado) == Ligado;
}

void TConfiguracao::GravaCopiaAutomatica(bool automatica) const
{
    m_arquivo.GravaString(CopiaSeguranca, QStringLiteral("automatica"), textoBooleano(automatica));
}

// Only the copying wizard is offered the default. For any other value of assistente a missing key
// gives an empty text, which the caller must be ready for.
QString TConfiguracao::LeBackup(const QString &chave, TAssistente assistente,
                                const QString &padraoCopia) const
{
    return m_arquivo.LeString(CopiaSeguranca, chave,
                              assistente == TAssistente::Copia ? padraoCopia : QString());
}

QString TConfiguracao::DirCsDefault(TAssistente assistente) const
{
    // The folder is stored as given and goes through RemoveBarraFinal on each read, so a value
    // typed into the file by hand is treated the same way.
    return RemoveBarraFinal(
        LeBackup(QStringLiteral("DirCsDefault"), assistente, PastaPrograma::copiaSeguranca()));
}

void TConfiguracao::GravaDirCsDefault(const QString &pasta) const
{
    m_arquivo.GravaString(CopiaSeguranca, QStringLiteral("DirCsDefault"), pasta);
}

QString TConfiguracao::DirCsUltimo(TAssistente assistente) const
{
    return RemoveBarraFinal(
        LeBackup(QStringLiteral("DirCsUltimo"), assistente, PastaPrograma::copiaSeguranca()));
}

// The backup wizard has always spelt this key with a small "d"; a new file
// keeps that spelling.
void TConfiguracao::GravaDirCsUltimo(const QString &pasta) const
{
    // Key names compare without regard to case, so DirCsUltimo finds this key, and a file that
    // already spells it with a capital keeps its spelling.
    m_arquivo.GravaString(CopiaSeguranca, QStringLiteral("dirCsUltimo"), pasta);
}

QString TConfiguracao::ArqCsDefault(TAssistente assistente) const
{
    return LeBackup(QStringLiteral("ArqCsDefault"), assistente, NomesArquivos::CopiaPadrao);
}

void TConfiguracao::GravaArqCsDefault(const QString &arquivo) const
{
    m_arquivo.GravaString(CopiaSeguranca, QStringLiteral("ArqCsDefault"), arquivo);
}

QString TConfiguracao::ArqCsUltimo(TAssistente assistente) const
{
    return LeBackup(QStringLiteral("ArqCsUltimo"), assistente, NomesArquivos::CopiaPadrao);
}

void TConfiguracao::GravaArqCsUltimo(const QString &arquivo) const
{
    m_arquivo.GravaString(CopiaSeguranca, QStringLiteral("ArqCsUltimo"), arquivo);
}

void TConfiguracao::GravaArqImporta(const QString &caminho) const
{
    m_arquivo.GravaString(Importacao, QStringLiteral("ArqImporta"), caminho);
}

int TConfiguracao::MascaraImportacao() const
{
    // A missing key and a value that is not a whole number both give 0, so a caller cannot tell
    // them from a stored 0.
    return m_arquivo.LeInteiro(Importacao, QStringLiteral("Mascara"), 0);
}

void TConfiguracao::GravaMascaraImportacao(int mascara) const
{
    m_arquivo.GravaInteiro(Importacao, QStringLiteral("Mascara"), mascara);
}

QString TConfiguracao::DiretorioImportacao() const
{
    // Until a folder has been stored, the import starts from the program's own folder.
    return m_arquivo.LeString(Importacao, QStringLiteral("Diretorio"), PastaPrograma::programa());
}

void TConfiguracao::GravaDiretorioImportacao(const QString &pasta) const
{
    m_arquivo.GravaString(Importacao, QStringLiteral("Diretorio"), pasta);
}

bool TConfiguracao::ExibirAvisos() const
{
    // The opposite leaning to CopiaAutomatica: only "0" turns the warnings off, so an empty or odd
    // value leaves them on.
    return m_arquivo.LeString(VerificacaoPendencia, QStringLiteral("exibirAvisos"), Ligado) != Desligado;
}

void TConfiguracao::GravaExibirAvisos(bool exibir) const
{
    m_arquivo.GravaString(VerificacaoPendencia, QStringLiteral("exibirAvisos"), textoBooleano(exibir));
}

QString TConfiguracao::PastaPdf() const
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString padrao = QDir(documentos).filePath(QStringLiteral("Zelm2016"));
    const QString pasta = m_arquivo.LeString(Impressao, QStringLiteral("PastaPdf"), padrao);
    // The default given to LeString covers only a missing key. A line "PastaPdf=" with nothing
    // after it would give an empty path, so it is replaced here as well.
    return pasta.isEmpty() ? padrao : pasta;
}

QString TConfiguracao::UnidadeAssistG() const
{
    // Without a stored value the answer is "x", the same as if "x" had been stored.
    return m_arquivo.LeString(AssistG, QStringLiteral("unidade"), QStringLiteral("x"));
}

void TConfiguracao::GravaUnidadeAssistG(const QString &unidade) const
{
    m_arquivo.GravaString(AssistG, QStringLiteral("unidade"), unidade);
}

QString TConfiguracao::DiretorioAssistG() const
{
    return m_arquivo.LeString(AssistG, QStringLiteral("diretorio"), QStringLiteral("x"));
}

void TConfiguracao::GravaDiretorioAssistG(const QString &pasta) const
{
    m_arquivo.GravaString(AssistG, QStringLiteral("diretorio"), pasta);
}

QString TConfiguracao::DiscoGeracao() const
{
    // The default is the letter alone, with no colon or slash, so a caller that builds a path must
    // add them.
    return m_arquivo.LeString(Geracao, QStringLiteral("Disco"), QStringLiteral("c"));
}

void TConfiguracao::GravaDiscoGeracao(const QString &disco) const
{
    m_arquivo.GravaString(Geracao, QStringLiteral("Disco"), disco);
}

QString TConfiguracao::UsuarioBanco() const
{
    const QString padrao = QStringLiteral("sysdba");
    const QString usuario = m_arquivo.LeString(BancoDados, QStringLiteral("Usuario"), padrao);
    // The limit itself is allowed: 31 characters are returned as stored, while 32 go on to the
    // warning and the default.
    if (usuario.size() <= TamanhoMaximoUsuario)
        return usuario;
    // The engine refuses a longer login with a text of its own; the user is
    // told where the value is, once, and the default is used.
    static bool avisado = false;
    // The flag belongs to the function and not to the object, so one warning serves the whole
    // process, while the default is returned at every call. It is set before the message appears,
    // so that a call made while the message is open does not bring up a second one.
    if (!avisado) {
        avisado = true;
        MostraMensagem(QStringLiteral("O valor da chave Usuario da seção [BancoDados] do arquivo ") +
                           m_arquivo.Caminho() +
                           QStringLiteral(" tem mais de 31 caracteres e não pode ser usado. O programa usará "
                                          "o usuário padrão."),
                       TErro::Aviso, TErro::BotoesOk, 0);
    }
    return padrao;
}

QString TConfiguracao::SenhaBanco() const
{
    return m_arquivo.LeString(BancoDados, QStringLiteral("Senha"), QStringLiteral("quintorel"));
}
