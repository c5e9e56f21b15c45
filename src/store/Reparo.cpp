#include "store/Reparo.h"

#include "domain/mensagens/Erro.h"
#include "store/arquivo/NomeBase.h"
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
    Comando consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    consulta.abre();
    if (!consulta.proximo())
        throw ErroBanco(QStringLiteral("O arquivo reparado não pôde ser lido."));
}
} // namespace

TReparo::TReparo(Credenciais credenciais, Registro registro)
    : m_credenciais(std::move(credenciais)), m_registro(std::move(registro))
{
}

bool TReparo::Repara(const QString &pastaDados, const QString &arquivo, const Parada &parada)
{
    const QString base = QDir(pastaDados).filePath(arquivo);
    const QString copia = trocaExtensao(base, QStringLiteral(".GBK"));
    const QString novo = trocaExtensao(base, QStringLiteral(".FBK"));
    const QString anterior = trocaExtensao(base, QStringLiteral(".ANT"));
    // The name comes from a catalogue row; the working files are removed at
    // the end, so none of them may be the declaration's own file.
    bool nomeValido = EhNomeBaseSimples(arquivo);
    for (const QString &trabalho : {copia, novo, anterior})
        nomeValido = nomeValido && trabalho.compare(base, Qt::CaseInsensitive) != 0;
    if (!nomeValido)
        throw ErroBanco(TErro::TextoMensagem(MensagemNomeArquivoInvalido));
    const auto limpa = [&]() {
        QFile::remove(copia);
        QFile::remove(novo);
    };
    const Servico servico(m_credenciais);
    const Servico::Progresso acompanha = [&parada](const QString &) { return !(parada && parada()); };
    const auto cancelada = [&]() {
        m_registro(QStringLiteral("   ... restauração cancelada !"));
        limpa();
        return false;
    };

    m_registro(QStringLiteral("ARQUIVO: ") + QDir::toNativeSeparators(base).toUpper());
    try {
        m_registro(QStringLiteral("Iniciando Validação"));
        m_registro(QStringLiteral("   procurando registros corrompidos ..."));
        for (const QString &linha : servico.repara(base, Servico::IgnorarChecksum | Servico::Consertar))
            m_registro(QStringLiteral("   ") + linha);
        m_registro(QStringLiteral("   validando estrutura de páginas ..."));
        for (const QString &linha :
             servico.repara(base, Servico::IgnorarChecksum | Servico::Validar | Servico::Completa))
            m_registro(QStringLiteral("   ") + linha);
        m_registro(QStringLiteral("Iniciando Cópia"));
        QFile::remove(copia);
        if (!servico.copia(base, copia, acompanha))
            return cancelada();
        m_registro(QStringLiteral("Iniciando Restauração"));
        QFile::remove(novo);
        if (!servico.restaura(copia, novo, 500, acompanha))
            return cancelada();
        confereAnexo(novo, m_credenciais);
        QFile::remove(anterior);
        if (!QFile::rename(base, anterior))
            throw ErroBanco(QStringLiteral("O arquivo original não pôde ser renomeado."));
        if (!QFile::rename(novo, base)) {
            QFile::rename(anterior, base);
            throw ErroBanco(QStringLiteral("O arquivo reparado não pôde substituir o original."));
        }
    } catch (...) {
        limpa();
        throw;
    }
    QFile::remove(anterior);
    limpa();
    m_registro(QStringLiteral("... concluída !"));
    return true;
}
