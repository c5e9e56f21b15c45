/*
 * Persists the report wizard's choices as plain texts in one settings file, each reader sharing
 * its section and key with its writer. A read falls back to an empty text when the key is absent,
 * so callers see no difference between "never chosen" and "stored empty". No value is checked
 * against the known spellings on the way in or out.
 */
#include "domain/ambiente/EscolhasRelatorio.h"

namespace {
const QString Relatorio = QStringLiteral("Relatorio");
// The same word serves as a section here and as a key under Comprovante: the sort order is at
// Beneficiarios/Ordenacao, while BeneficiariosComprovante reads Comprovante/Beneficiarios.
// Swapping the two arguments would read another entry.
const QString Beneficiarios = QStringLiteral("Beneficiarios");
const QString Comprovante = QStringLiteral("Comprovante");
} // namespace

TEscolhasRelatorio::TEscolhasRelatorio(const QString &arquivo) : m_arquivo(arquivo) {}

QString TEscolhasRelatorio::Tipo() const
{
    return m_arquivo.LeString(Relatorio, QStringLiteral("Tipo"), QString());
}

void TEscolhasRelatorio::GravaTipo(const QString &tipo) const
{
    m_arquivo.GravaString(Relatorio, QStringLiteral("Tipo"), tipo);
}

QString TEscolhasRelatorio::Detalhamento() const
{
    return m_arquivo.LeString(Relatorio, QStringLiteral("Detalhamento"), QString());
}

void TEscolhasRelatorio::GravaDetalhamento(const QString &detalhamento) const
{
    m_arquivo.GravaString(Relatorio, QStringLiteral("Detalhamento"), detalhamento);
}

void TEscolhasRelatorio::GravaBase(const QString &base) const
{
    m_arquivo.GravaString(Relatorio, QStringLiteral("Base"), base);
}

QString TEscolhasRelatorio::Impressao() const
{
    return m_arquivo.LeString(Relatorio, QStringLiteral("Impressao"), QString());
}

void TEscolhasRelatorio::GravaImpressao(const QString &impressao) const
{
    m_arquivo.GravaString(Relatorio, QStringLiteral("Impressao"), impressao);
}

QString TEscolhasRelatorio::Ordenacao() const
{
    return m_arquivo.LeString(Beneficiarios, QStringLiteral("Ordenacao"), QString());
}

void TEscolhasRelatorio::GravaOrdenacao(const QString &ordenacao) const
{
    m_arquivo.GravaString(Beneficiarios, QStringLiteral("Ordenacao"), ordenacao);
}

QString TEscolhasRelatorio::BeneficiariosComprovante() const
{
    return m_arquivo.LeString(Comprovante, QStringLiteral("Beneficiarios"), QString());
}

void TEscolhasRelatorio::GravaBeneficiariosComprovante(const QString &beneficiarios) const
{
    m_arquivo.GravaString(Comprovante, QStringLiteral("Beneficiarios"), beneficiarios);
}
