/*
 * Repairs one database file by taking a copy of it through the Firebird services and swapping the
 * rebuilt file in. Repara derives three working files beside the original (.REP, .GBK, .FBK), each
 * the input of the next step, and hands the lines of the two validations to the registro callback.
 * A stop request ends in cancelada and an error in the catch block, and both remove the working
 * files. Within the repair only the swap touches the original, after confereAnexo has read the
 * result.
 */
#include "store/Reparo.h"

#include "domain/mensagens/Erro.h"
#include "store/arquivo/NomeBase.h"
#include "store/arquivo/TrocaArquivos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Servico.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {
constexpr uint16_t MensagemNomeArquivoInvalido = 121;

// Only the last extension is replaced, so A.B.FDB gives A.B.REP in the same folder.
QString trocaExtensao(const QString &caminho, const QString &extensao)
{
    const QFileInfo info(caminho);
    return info.dir().filePath(info.completeBaseName() + extensao);
}

// The restored file must open and read before it takes the original's place.
void confereAnexo(const QString &caminho, const Credenciais &credenciais)
{
    Conexao conexao;
    conexao.conecta(caminho, credenciais);
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    // RDB$RELATIONS is a system table of every Firebird database, so the test needs none of the
    // application's tables. The count is not looked at; getting a row is the proof.
    Comando consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    consulta.abre();
    if (!consulta.proximo())
        throw ErroBanco(QStringLiteral("O arquivo reparado não pôde ser lido."));
}
} // namespace

// registro must hold a function: Repara calls it untested, and an empty std::function throws when
// called. The stop function of Repara may be empty.
TReparo::TReparo(Credenciais credenciais, Registro registro)
    : m_credenciais(std::move(credenciais)), m_registro(std::move(registro))
{
}

bool TReparo::Repara(const QString &pastaDados, const QString &arquivo, const Parada &parada)
{
    const QString base = QDir(pastaDados).filePath(arquivo);
    const QString trabalho = trocaExtensao(base, QStringLiteral(".REP"));
    const QString copia = trocaExtensao(base, QStringLiteral(".GBK"));
    const QString novo = trocaExtensao(base, QStringLiteral(".FBK"));
    // The name comes from a catalogue row; the working files are removed at
    // the end, so none of them may be the declaration's own file.
    bool nomeValido = EhNomeBaseSimples(arquivo);
    // Case is ignored, so X.gbk is refused as well, even where the system tells it from its backup
    // name X.GBK.
    for (const QString &caminho : {trabalho, copia, novo})
        nomeValido = nomeValido && caminho.compare(base, Qt::CaseInsensitive) != 0;
    if (!nomeValido)
        throw ErroBanco(TErro::TextoMensagem(MensagemNomeArquivoInvalido));
    // An earlier swap may have stopped with the original moved aside, so it is settled before the
    // file's presence is tested.
    if (!RecuperaTroca(pastaDados))
        throw ErroBanco(QStringLiteral("Uma troca de arquivos interrompida não pôde ser concluída."));
    if (!QFileInfo(base).isFile())
        throw ErroBanco(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(base) +
                        QStringLiteral(" não foi encontrado."));
    const auto limpa = [&]() {
        QFile::remove(trabalho);
        QFile::remove(copia);
        QFile::remove(novo);
    };
    const Servico servico(m_credenciais);
    // The service goes on while this returns true; without a stop function it always does.
    const Servico::Progresso acompanha = [&parada](const QString &) { return !(parada && parada()); };
    const auto cancelada = [&]() {
        m_registro(QStringLiteral("   ... restauração cancelada !"));
        limpa();
        return false;
    };

    // As it is: file names here are case-sensitive.
    m_registro(QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(base));
    try {
        // QFile::copy does not overwrite, so leftovers of an earlier run would make the copy below
        // fail.
        limpa();
        if (!QFile::copy(base, trabalho))
            throw ErroBanco(QStringLiteral("Não foi possível copiar o arquivo para o reparo."));
        m_registro(QStringLiteral("Iniciando Validação"));
        m_registro(QStringLiteral("   procurando registros corrompidos ..."));
        for (const QString &linha : servico.repara(trabalho, Servico::IgnorarChecksum | Servico::Consertar))
            m_registro(QStringLiteral("   ") + linha);
        m_registro(QStringLiteral("   validando estrutura de páginas ..."));
        for (const QString &linha :
             servico.repara(trabalho, Servico::IgnorarChecksum | Servico::Validar | Servico::Completa))
            m_registro(QStringLiteral("   ") + linha);
        m_registro(QStringLiteral("Iniciando Cópia"));
        // False means stopped; an error of the service arrives as an exception instead.
        if (!servico.copia(trabalho, copia, acompanha))
            return cancelada();
        m_registro(QStringLiteral("Iniciando Restauração"));
        if (!servico.restaura(copia, novo, 500, acompanha))
            return cancelada();
        // The attachment is local to confereAnexo, so it is gone before the swap moves the file.
        confereAnexo(novo, m_credenciais);
        TTrocaArquivos troca(pastaDados);
        troca.Substitui(novo, base);
        troca.DefineAposMover(m_aposMover);
        if (!troca.Executa())
            throw ErroBanco(QStringLiteral("O arquivo reparado não pôde substituir o original."));
    } catch (...) {
        limpa();
        throw;
    }
    // The new file has already moved to the original's name; QFile::remove just returns false for
    // a name that is gone.
    limpa();
    m_registro(QStringLiteral("... concluída !"));
    return true;
}
