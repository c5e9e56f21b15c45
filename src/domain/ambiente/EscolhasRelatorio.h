#pragma once

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"

#include <QString>

// The values the report wizard keeps, spelt as the file holds them.
namespace EscolhaRelatorio {
inline const QString ListaBeneficiario = QStringLiteral("ListaBeneficiario");
inline const QString TotalMensalCodigo = QStringLiteral("TotalMensalCodigo");
inline const QString Gerencial = QStringLiteral("Gerencial");
inline const QString TotaisCodigo = QStringLiteral("TotaisCodigo");
inline const QString Analitico = QStringLiteral("Analitico");
inline const QString Sintetico = QStringLiteral("Sintetico");
inline const QString Declaracao = QStringLiteral("Declaracao");
inline const QString Recibo = QStringLiteral("Recibo");
inline const QString Visualizar = QStringLiteral("Visualizar");
inline const QString Imprimir = QStringLiteral("Imprimir");
inline const QString Alfabetica = QStringLiteral("Alfabetica");
inline const QString Cpf = QStringLiteral("CPF");
inline const QString Todos = QStringLiteral("Todos");
inline const QString Um = QStringLiteral("Um");
} // namespace EscolhaRelatorio

// The report wizard's last choices, kept in the data folder. Every value is a
// text; an empty one restores no choice.
class TEscolhasRelatorio
{
public:
    explicit TEscolhasRelatorio(const QString &arquivo = PastaPrograma::arquivoEscolhasRelatorio());

    // Relatorio
    QString Tipo() const;
    void GravaTipo(const QString &tipo) const;
    QString Detalhamento() const;
    void GravaDetalhamento(const QString &detalhamento) const;
    void GravaBase(const QString &base) const;
    QString Impressao() const;
    void GravaImpressao(const QString &impressao) const;

    // Beneficiarios
    QString Ordenacao() const;
    void GravaOrdenacao(const QString &ordenacao) const;

    // Comprovante
    QString BeneficiariosComprovante() const;
    void GravaBeneficiariosComprovante(const QString &beneficiarios) const;

private:
    TArquivoIni m_arquivo;
};
