/*
 * Keeps the process's two database connections, catalogue and declaration, and gives collections
 * their shared way of opening files, running queries and ending transactions. Collections hold
 * plain pointers to connections owned here, so the connections must outlive them. Opening a file
 * attaches it, checks its VERSAO row and applies small version updates. Most database failures
 * show a message, set a process flag and end the process; the Tenta methods report and return
 * false instead, and an unusable declaration file raises EArquivoDeclaracao so the caller can go
 * on.
 */
#include "store/Colecao.h"

#include "store/ArquivoDanificado.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "store/CredenciaisPrograma.h"
#include "store/ExecutorScript.h"
#include "store/arquivo/NomeBase.h"
#include "store/arquivo/Sincroniza.h"
#include "store/arquivo/TrocaArquivos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>
#include <vector>

namespace {
constexpr int32_t AnoBanco = 2016;
// Files from 100 up are accepted. The code correction applies strictly between the two values: 110
// is corrected, while 100 and 120 are left alone.
constexpr int32_t VersaoMinima = 100;
constexpr int32_t VersaoCorrigida = 120;
constexpr int TamanhoGeracao = 50;
const QString VersaoPrograma = QStringLiteral("Versão 1.0");

const QString MensagemVersaoIncompativel =
    QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");
const QString QuebraLinha = QStringLiteral("\n");

// The two connections of the process. A connection replaced by the
// template's is kept as it is: collections may still point at it.
struct ConexoesProcesso
{
    // Null until first needed and again after LiberaConexoes. The declaration's connection object
    // is reused from file to file, but the template installs a new one.
    std::unique_ptr<Conexao> catalogo;
    std::unique_ptr<Conexao> declaracao;
    std::vector<std::unique_ptr<Conexao>> substituidas;
};

ConexoesProcesso &conexoes()
{
    // Created on first use and shared by all collections of the process.
    static ConexoesProcesso instancia;
    return instancia;
}

void exibeErro(const QString &texto)
{
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

// Shows the message, raises the flag if one is given, and ends the process. The flag goes up
// before the call that ends it, so code that intercepts the ending already sees the failure. Being
// noreturn, it lets callers omit a return after it.
[[noreturn]] void falhaFatal(const QString &texto, bool *flag)
{
    exibeErro(texto);
    if (flag != nullptr)
        *flag = true;
    EstadoProcesso::EncerraProcesso();
}

QString textoFalhaConexao(const QString &arquivo, const ErroBanco &erro)
{
    return QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") + arquivo +
           QStringLiteral(". Mensagem retornada: ") + erro.mensagem();
}

// A new declaration file, the template's copy, put on disk whole before it
// is attached. A folder that refuses it is told in the program's words.
void criaDoModelo(const QString &alvo)
{
    // QFile::copy does not overwrite, so a file already at the target has to go first.
    QFile::remove(alvo);
    if (!QFile::copy(PastaPrograma::modelo(), alvo) || !SincronizaArquivoEPasta(alvo)) {
        // A partial copy must not stay behind, or the next opening would find it and treat it as
        // an existing declaration.
        QFile::remove(alvo);
        exibeErro(QStringLiteral("Não foi possível criar o arquivo da declaração ") +
                  QDir::toNativeSeparators(alvo) +
                  QStringLiteral(": a pasta de dados não permite gravação ou o disco está cheio."));
        throw EArquivoDeclaracao(QFileInfo(alvo).fileName());
    }
    // QFile::copy carries over the permissions of the template, so the owner's write access is set
    // explicitly in case the template is read-only.
    QFile(alvo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
}

QString textoArquivoDanificado(const QString &arquivo, const ErroBanco &erro)
{
    const qint64 tamanho = QFileInfo(QDir(PastaPrograma::dados()).filePath(arquivo)).size();
    const QString causa = tamanho == 0 ? QStringLiteral("o arquivo está vazio")
                                       : QStringLiteral("o arquivo está danificado, incompleto ou não é "
                                                        "um banco de dados de declaração");
    return QStringLiteral("Não foi possível abrir a declaração do arquivo ") + arquivo +
           QStringLiteral(": ") + causa + QStringLiteral(".\n\nDetalhe: ") + erro.mensagem();
}

// A catalogued declaration whose file is gone: the user says whether to go
// on with an empty declaration in its place.
bool confirmaDeclaracaoVazia(const QString &arquivo)
{
    return MostraMensagem(QStringLiteral("O arquivo ") + arquivo +
                              QStringLiteral(" desta declaração não foi encontrado na pasta de dados. "
                                             "Deseja continuar com a declaração vazia?"),
                          TErro::Confirmacao, TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
}

// Connects, or ends the process with the connection message and Abortado.
void conectaDeclaracao(Conexao &conexao, const QString &arquivo)
{
    try {
        conexao.conecta(arquivo, CredenciaisPrograma());
    } catch (const ErroBanco &erro) {
        falhaFatal(textoFalhaConexao(arquivo, erro), &EstadoProcesso::Abortado);
    }
}

// Makes the template's connection the current declaration. The previous one is set aside without
// being disconnected and stays alive until LiberaConexoes.
void instalaModelo(std::unique_ptr<Conexao> modelo)
{
    ConexoesProcesso &processo = conexoes();
    if (processo.declaracao)
        processo.substituidas.push_back(std::move(processo.declaracao));
    processo.declaracao = std::move(modelo);
}

struct VersaoLida
{
    // An empty VERSAO table leaves these zeros, which fail the edition test in both version
    // checks.
    int32_t ano = 0;
    int32_t versao = 0;
    QString geracao;
};

// Read directly: a failure here is not the collections' failure policy.
VersaoLida leVersao(Conexao &conexao, bool comGeracao)
{
    // Uses a transaction of its own and lets ErroBanco through. For a declaration,
    // AbreBancoDeclaracao catches it and refuses the file as damaged.
    Transacao transacao(conexao);
    Comando consulta(transacao, QStringLiteral("SELECT * FROM VERSAO"));
    consulta.abre();
    VersaoLida lida;
    if (consulta.proximo()) {
        lida.ano = consulta.campo(QStringLiteral("ANO")).inteiro();
        lida.versao = consulta.campo(QStringLiteral("VERSAO")).inteiro();
        // GERACAO is asked for in declarations; the catalogue is read without it.
        if (comGeracao)
            lida.geracao = consulta.campo(QStringLiteral("GERACAO")).texto();
    }
    consulta.fecha();
    transacao.confirma();
    return lida;
}

// The version scripts' failures are ignored: what they did is undone.
template <typename Passo> void passoDeVersao(Conexao &conexao, Passo passo)
{
    // Runs one update in its own transaction and commits when the step answers true. On false or
    // on a database error the transaction goes out of scope uncommitted, so a correction and its
    // version number are stored together or not at all.
    try {
        Transacao transacao(conexao);
        if (passo(transacao))
            transacao.confirma();
    } catch (const ErroBanco &) {
        // The file keeps its version; the next attachment tries again.
    }
}

void atualiza(Transacao &transacao, const QString &sql, const QVariantList &valores)
{
    Comando comando(transacao, sql);
    // Values bind by position from 0, in the order of the question marks.
    for (qsizetype i = 0; i < valores.size(); ++i)
        comando.defineParametro(static_cast<int>(i), valores[i]);
    comando.executa();
}
} // namespace

TColecao::TColecao() = default;

TColecao::~TColecao()
{
    // Pending work is committed when a collection goes away, not undone. A failure here can raise
    // the intercepted ending, which must not leave a destructor.
    try {
        TColecao::SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

// Chooses the flag that a failed query raises: the catalogue's collections mark the database
// unavailable, the others mark the declaration aborted. It is a reference so that falhaFatal can
// set it.
bool &TColecao::FlagDeFalha() const
{
    return ColecaoDoCatalogo() ? EstadoProcesso::BancoIndisponivel : EstadoProcesso::Abortado;
}

// Commits and ends the transaction. Without one, or with one that is not active, there is nothing
// to save and the call does nothing; the other three save and undo methods follow the same rule.
void TColecao::SalvaAlteracoes()
{
    if (m_transacaoDeclaracao == nullptr || !m_transacaoDeclaracao->ativa())
        return;
    try {
        m_transacaoDeclaracao->confirma();
    } catch (const ErroBanco &erro) {
        falhaFatal(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") +
                       erro.mensagem(),
                   &EstadoProcesso::Abortado);
    }
}

// Commits but keeps the transaction going, so work can continue in it without a new start.
void TColecao::SalvaAlteracoesRetendo()
{
    if (m_transacaoDeclaracao == nullptr || !m_transacaoDeclaracao->ativa())
        return;
    try {
        m_transacaoDeclaracao->confirmaRetendo();
    } catch (const ErroBanco &erro) {
        falhaFatal(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") +
                       erro.mensagem(),
                   &EstadoProcesso::Abortado);
    }
}

// Undoes what is pending and ends the transaction.
void TColecao::DesfazAlteracoes()
{
    if (m_transacaoDeclaracao == nullptr || !m_transacaoDeclaracao->ativa())
        return;
    try {
        m_transacaoDeclaracao->desfaz();
    } catch (const ErroBanco &erro) {
        falhaFatal(TErro::FormataMensagem(307, erro.mensagem()), &EstadoProcesso::Abortado);
    }
}

// Undoes what is pending and keeps the transaction active for further work.
void TColecao::DesfazAlteracoesRetendo()
{
    if (m_transacaoDeclaracao == nullptr || !m_transacaoDeclaracao->ativa())
        return;
    try {
        m_transacaoDeclaracao->desfazRetendo();
    } catch (const ErroBanco &erro) {
        falhaFatal(TErro::FormataMensagem(307, erro.mensagem()), &EstadoProcesso::Abortado);
    }
}

void TColecao::IniciaTransacao()
{
    if (m_transacaoDeclaracao == nullptr)
        return;
    try {
        // Leaves an active transaction in both cases. If one is already running, its pending work
        // is committed here, so a later undo reaches back to this call and no further.
        if (m_transacaoDeclaracao->ativa())
            m_transacaoDeclaracao->confirmaRetendo();
        else
            m_transacaoDeclaracao->inicia();
    } catch (const ErroBanco &erro) {
        falhaFatal(TErro::FormataMensagem(308, erro.mensagem()), &EstadoProcesso::Abortado);
    }
}

// Goes to the first row by opening the query again through AbreConsulta, which derived collections
// override. The current query must have been set, as for the other three moves.
void TColecao::Primeiro()
{
    AbreConsulta(*m_consultaAtual);
}

void TColecao::Anterior()
{
    m_consultaAtual->anterior();
}

void TColecao::Proximo()
{
    m_consultaAtual->proximo();
}

void TColecao::Ultimo()
{
    m_consultaAtual->ultimo();
}

// Null before the first AbreBancoCatalogo and after LiberaConexoes. The connection stays owned by
// the process.
Conexao *TColecao::ObtemBancoCatalogo()
{
    return conexoes().catalogo.get();
}

// The answer can change when the template is installed, so a pointer kept from before then refers
// to the earlier connection.
Conexao *TColecao::ObtemBancoDeclaracao()
{
    return conexoes().declaracao.get();
}

void TColecao::AbreBancoCatalogo()
{
    // The transaction belongs to this collection, while the connection is shared and attached
    // once.
    m_transacaoCatalogo = std::make_unique<Transacao>();
    std::unique_ptr<Conexao> &catalogo = conexoes().catalogo;
    if (!catalogo)
        catalogo = std::make_unique<Conexao>();
    if (!catalogo->conectada()) {
        const QString arquivo = PastaPrograma::catalogo();
        // A swap cut by a crash is finished before its files are read.
        RecuperaTroca(PastaPrograma::dados());
        try {
            catalogo->conecta(arquivo, CredenciaisPrograma());
        } catch (const ErroBanco &erro) {
            // The flag keeps a second collection from repeating the message for the same failure.
            if (!EstadoProcesso::BancoIndisponivel)
                exibeErro(textoFalhaConexao(arquivo, erro));
            EstadoProcesso::BancoIndisponivel = true;
            EstadoProcesso::EncerraProcesso();
        }
    }
    // Done for each collection, also when the connection was already open; the version check below
    // is repeated too, which fills this object's m_versao.
    m_bancoCatalogo = catalogo.get();
    m_transacaoCatalogo->defineConexao(m_bancoCatalogo);
    if (m_bancoCatalogo->conectada())
        VerificaVersaoCatalogo();
}

// Points the shared declaration connection at a file in the data folder, creating it from the
// template when it is missing or when forcar asks for a fresh copy. An existing file has its
// version checked, a new copy does not. A version mismatch sets Abortado and returns normally, so
// callers test the flag; a file that cannot be used raises EArquivoDeclaracao.
void TColecao::AbreBancoDeclaracao(const QString &arquivo, bool forcar)
{
    const QString alvo = QDir(PastaPrograma::dados()).filePath(arquivo);
    std::unique_ptr<Conexao> &declaracao = conexoes().declaracao;
    // The same file, still attached, is left as it is: no copy, no check.
    const bool mesmoArquivo =
        declaracao && declaracao->conectada() && declaracao->arquivo().toUpper() == alvo.toUpper();
    bool preexistente = false;
    if (!mesmoArquivo) {
        if (!declaracao) {
            declaracao = std::make_unique<Conexao>();
        } else {
            try {
                // The old file is released before the target is touched, since a forced copy may
                // remove and replace files.
                declaracao->desconecta();
            } catch (const ErroBanco &) {
                // Left anyway; the new file is attached below.
            }
        }
        if (forcar || !QFileInfo::exists(alvo)) {
            // May throw, in which case the connection stays detached and the next call goes
            // through the whole opening again.
            criaDoModelo(alvo);
        } else {
            preexistente = true;
        }
        try {
            declaracao->conecta(alvo, CredenciaisPrograma());
            // Assigned before the check, because VerificaVersaoDeclaracao reads through this
            // pointer.
            m_bancoDeclaracao = declaracao.get();
            // A damaged file may attach and fail only when its pages are read.
            if (preexistente)
                VerificaVersaoDeclaracao();
        } catch (const ErroBanco &erro) {
            // A copy made just now is removed after a failed attachment, otherwise the next call
            // would take it for an existing declaration. It is detached first so that the file is
            // no longer held open.
            if (!preexistente) {
                try {
                    declaracao->desconecta();
                } catch (const ErroBanco &) {
                    // The file goes either way.
                }
                QFile::remove(alvo);
            }
            // Does not return: it shows the message and throws, so the assignments below run after
            // success.
            RecusaArquivoDanificado(arquivo, erro);
        }
    }
    // Also needed when the file was already attached, as this collection may not have pointed at
    // it yet.
    m_bancoDeclaracao = declaracao.get();
    if (m_transacaoDeclaracao != nullptr)
        m_transacaoDeclaracao->defineConexao(m_bancoDeclaracao);
}

// Checks a catalogued file before it is opened. A missing file is first sought in an interrupted
// swap; if it is still missing, the user must accept an empty declaration or EArquivoDeclaracao is
// thrown. Accepting creates nothing here: AbreBancoDeclaracao makes the copy when it finds no
// file.
void ConfereArquivoCatalogado(const QString &arquivo)
{
    const QString alvo = QDir(PastaPrograma::dados()).filePath(arquivo);
    // Names that are not plain file names are refused where they are used.
    if (!EhNomeBaseSimples(arquivo) || QFileInfo::exists(alvo))
        return;
    RecuperaTroca(PastaPrograma::dados());
    if (!QFileInfo::exists(alvo) && !confirmaDeclaracaoVazia(arquivo))
        throw EArquivoDeclaracao(arquivo);
}

// Detaches the current declaration, tells the user and throws. The detaching may fail on a damaged
// file, and that error is swallowed so the message and the exception still come out.
void RecusaArquivoDanificado(const QString &arquivo, const ErroBanco &erro)
{
    if (const std::unique_ptr<Conexao> &declaracao = conexoes().declaracao) {
        try {
            declaracao->desconecta();
        } catch (const ErroBanco &) {
            // Nothing more can be done with that file.
        }
    }
    exibeErro(textoArquivoDanificado(arquivo, erro));
    throw EArquivoDeclaracao(arquivo);
}

// Attaches the template itself, without copying it, and makes it the current declaration of the
// process.
void TColecao::AbreBancoModelo()
{
    auto modelo = std::make_unique<Conexao>();
    conectaDeclaracao(*modelo, PastaPrograma::modelo());
    instalaModelo(std::move(modelo));
}

TColecao::AnexacaoModelo TColecao::IniciaAnexacaoModelo()
{
    // Read here: the settings reader belongs to the calling thread.
    const QString arquivo = PastaPrograma::modelo();
    const Credenciais credenciais = CredenciaisPrograma();
    // The lambda holds copies of the path and credentials, so it does not depend on this call's
    // locals. An error while connecting is kept in the future and comes out at get(), on the
    // thread that asks for the result.
    return std::async(std::launch::async, [arquivo, credenciais] {
        auto modelo = std::make_unique<Conexao>();
        modelo->conecta(arquivo, credenciais);
        return modelo;
    });
}

void TColecao::AbreBancoModelo(AnexacaoModelo &anexacao)
{
    std::unique_ptr<Conexao> modelo;
    try {
        // Waits for the attachment if it is still running. A standard future gives its result
        // once, so the same anexacao cannot be used for a second call.
        modelo = anexacao.get();
    } catch (const ErroBanco &erro) {
        falhaFatal(textoFalhaConexao(PastaPrograma::modelo(), erro), &EstadoProcesso::Abortado);
    }
    instalaModelo(std::move(modelo));
}

// Gives the caller a connection to the template that it owns; the process's current declaration is
// not changed.
std::unique_ptr<Conexao> TColecao::CriaConexaoModelo()
{
    auto modelo = std::make_unique<Conexao>();
    conectaDeclaracao(*modelo, PastaPrograma::modelo());
    return modelo;
}

// Destroys every connection, those set aside included. Collections keep plain pointers to them, so
// none may be used after this call.
void TColecao::LiberaConexoes()
{
    ConexoesProcesso &processo = conexoes();
    processo.substituidas.clear();
    processo.declaracao.reset();
    processo.catalogo.reset();
}

// Answers false without running anything when the database is unavailable. A failure ends the
// process but raises no flag, unlike the query methods below.
bool TColecao::ExecutaProcedure(Procedimento &procedimento)
{
    if (EstadoProcesso::BancoIndisponivel)
        return false;
    try {
        procedimento.executa();
    } catch (const ErroBanco &erro) {
        falhaFatal(QStringLiteral("Não foi possível executar a procedure ") + procedimento.nome() +
                       QStringLiteral(". Mensagem retornada: ") + erro.mensagem(),
                   nullptr);
    }
    return true;
}

bool TColecao::ExecutaConsulta(Consulta &consulta)
{
    if (EstadoProcesso::BancoIndisponivel)
        return false;
    try {
        consulta.executa();
    } catch (const ErroBanco &erro) {
        falhaFatal(QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: ") +
                       erro.mensagem(),
                   &FlagDeFalha());
    }
    return true;
}

// Opens a query under the fatal policy: false means the database was already unavailable and the
// query was left unopened, while an error while opening ends the process. Lack of memory is caught
// apart because bad_alloc is not an ErroBanco.
bool TColecao::AbreDataSet(Consulta &consulta)
{
    if (EstadoProcesso::BancoIndisponivel)
        return false;
    try {
        consulta.abre();
    } catch (const std::bad_alloc &erro) {
        falhaFatal(
            QStringLiteral("Recurso de Memória insuficiente para esta operação. Esta execução do sistema "
                           "está instável.") +
                QuebraLinha +
                QStringLiteral("O programa será fechado automaticamente. Mensagem retornada: ") +
                QString::fromLatin1(erro.what()),
            &FlagDeFalha());
    } catch (const ErroBanco &erro) {
        falhaFatal(
            QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + erro.mensagem() +
                QStringLiteral(".") + QuebraLinha +
                QStringLiteral("O programa será fechado automaticamente. Por favor entrar em contato com "
                               "o suporte Zelm."),
            &FlagDeFalha());
    }
    return true;
}

bool TColecao::TentaAbrirDataSet(Consulta &consulta)
{
    // An empty function means no walk, so the query is left open for the caller to read.
    return TentaPercorrer(consulta, {});
}

// Opens the query and calls linha once per row, without ending the process on failure: the message
// is shown, Abortado is set and the answer is false. An error halfway comes after earlier rows
// were already handed over, so the caller must discard partial results. Errors of these two types
// thrown by linha itself are treated the same way.
bool TColecao::TentaPercorrer(Consulta &consulta, const std::function<void()> &linha)
{
    if (EstadoProcesso::BancoIndisponivel)
        return false;
    try {
        consulta.abre();
        if (linha) {
            for (; !consulta.eof(); consulta.proximo())
                linha();
        }
        return true;
    } catch (const std::bad_alloc &erro) {
        exibeErro(
            QStringLiteral("Recurso de Memória insuficiente para esta operação. Esta execução do sistema "
                           "está instável. Deve-se obrigatóriamente reiniciar o programa. Mensagem "
                           "retornada: ") +
            QString::fromLatin1(erro.what()));
    } catch (const ErroBanco &erro) {
        exibeErro(QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") +
                  erro.mensagem());
    }
    EstadoProcesso::Abortado = true;
    return false;
}

int32_t TColecao::Quantidade()
{
    // -1 means not counted yet; the count is then kept until RecalculaQuantidade or Atualiza
    // resets it. If the database is unavailable, the query is not opened and -1 is returned, so
    // the next call tries again.
    if (m_quantidade == -1) {
        m_consultaContagem.fecha();
        if (AbreDataSet(m_consultaContagem))
            m_quantidade = m_consultaContagem.campo(QStringLiteral("Total")).inteiro();
        m_consultaContagem.fecha();
    }
    return m_quantidade;
}

void TColecao::RecalculaQuantidade()
{
    // Clearing the kept value first is what makes Quantidade query again.
    m_quantidade = -1;
    Quantidade();
}

void TColecao::Atualiza()
{
    if (m_consultaAtual == nullptr)
        return;
    // The count is dropped as well, since rows committed by others may change it.
    m_quantidade = -1;
    // The order matters: pending work is saved, the query closed, its transaction ended, and then
    // the query reopened.
    SalvaAlteracoesRetendo();
    m_consultaAtual->fecha();
    // Nothing is pending after the commit retaining: ending the transaction
    // here only lets the reopened query see what others committed.
    Transacao *transacao = m_consultaAtual->transacao();
    if (transacao != nullptr && transacao->ativa()) {
        try {
            transacao->confirma();
        } catch (const ErroBanco &erro) {
            falhaFatal(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") +
                           erro.mensagem(),
                       &EstadoProcesso::Abortado);
        }
    }
    AbreDataSet(*m_consultaAtual);
}

void TColecao::VerificaVersaoCatalogo()
{
    const VersaoLida lida = leVersao(*m_bancoCatalogo, false);
    // -1 stays when the edition is refused, and the update step below is not reached.
    m_versao = -1;
    // A catalogue of another edition is refused and left as it is.
    if (lida.ano == AnoBanco && lida.versao >= VersaoMinima) {
        m_versao = lida.versao;
        AtualizaVersaoCatalogo();
        return;
    }
    // Shown once; later collections find the flag already set and stay silent.
    if (!EstadoProcesso::BancoIndisponivel)
        exibeErro(MensagemVersaoIncompativel);
    EstadoProcesso::BancoIndisponivel = true;
}

// The declaration's counterpart of the catalogue check, reading GERACAO as well. A refusal raises
// Abortado instead of throwing, and the connection stays attached.
void TColecao::VerificaVersaoDeclaracao()
{
    const VersaoLida lida = leVersao(*m_bancoDeclaracao, true);
    m_versao = -1;
    if (lida.ano == AnoBanco && lida.versao >= VersaoMinima) {
        m_versao = lida.versao;
        m_geracao = lida.geracao;
        AtualizaVersaoDeclaracao();
        return;
    }
    if (!EstadoProcesso::Abortado)
        exibeErro(MensagemVersaoIncompativel);
    EstadoProcesso::Abortado = true;
}

void TColecao::AtualizaVersaoCatalogo()
{
    // Nothing to correct at 100 or from 120 up; a catalogue at 110 goes on.
    if (m_versao == VersaoMinima || m_versao >= VersaoCorrigida)
        return;
    passoDeVersao(*m_bancoCatalogo, [](Transacao &transacao) {
        // A failed correction answers false, so the version number is not raised and the step is
        // tried again at the next check.
        if (!CorrigeCodigosRetencao(transacao))
            return false;
        atualiza(transacao, QStringLiteral("UPDATE VERSAO SET VERSAO = ?, ANO = ?"),
                 {VersaoCorrigida, AnoBanco});
        return true;
    });
}

void TColecao::AtualizaVersaoDeclaracao()
{
    // An empty GERACAO is filled with the program's version text, cut to 50 characters; the
    // present ten-character text fits whole. This step and the next have separate transactions, so
    // one can fail without undoing the other.
    if (m_geracao.isEmpty()) {
        passoDeVersao(*m_bancoDeclaracao, [](Transacao &transacao) {
            atualiza(transacao, QStringLiteral("UPDATE VERSAO SET GERACAO = ?"),
                     {VersaoPrograma.left(TamanhoGeracao)});
            return true;
        });
    }
    if (m_versao != VersaoMinima && m_versao < VersaoCorrigida) {
        passoDeVersao(*m_bancoDeclaracao, [](Transacao &transacao) {
            if (!CorrigeCodigosRetencao(transacao))
                return false;
            atualiza(transacao, QStringLiteral("UPDATE VERSAO SET VERSAO = ?"), {VersaoMinima});
            return true;
        });
    }
}

// Rewrites the deduction and exempt-income lists of codes 3540 and 3556 where anexo is 0. It does
// not commit; that is left to passoDeVersao. A database error becomes false, which stops the
// caller's step before its version update.
bool TColecao::CorrigeCodigosRetencao(Transacao &transacao)
{
    try {
        ExecutorScript(transacao).executa(QStringLiteral("UPDATE CODRET c\n"
                                                         " SET c.deducao = '1;2;3;4',\n"
                                                         " c.rendimentos_isentos = '1;5;6'\n"
                                                         " WHERE (c.anexo = '0')\n"
                                                         " AND ((c.cod_retencao = '3540')\n"
                                                         " OR (c.cod_retencao = '3556'))"));
        return true;
    } catch (const ErroBanco &) {
        return false;
    }
}
