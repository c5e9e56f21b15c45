#include "store/Reparo.h"

#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Servico.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <utility>

namespace {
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
        throw std::runtime_error("the restored file does not read");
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
            throw std::runtime_error("the original file cannot be moved aside");
        if (!QFile::rename(novo, base)) {
            QFile::rename(anterior, base);
            throw std::runtime_error("the repaired file cannot take the original's place");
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
