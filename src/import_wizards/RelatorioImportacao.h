#pragma once

#include "layouts/ArquivoDados.h"
#include "shell/impressao/ProtocoloRelatorio.h"

#include <QFile>
#include <QString>

#include <cstdint>

// The counters of a run as the import result report shows them.
struct TResumoImportacao
{
    uint32_t Avisos = 0;
    uint32_t Erros = 0;
    uint32_t RegistrosRejeitados = 0;
    uint32_t BeneficiariosRejeitados = 0;
    uint32_t BeneficiariosConsolidados = 0;
    uint32_t BeneficiariosSubstituidos = 0;
    uint32_t BeneficiariosAdicionados = 0;
    uint32_t Remessas = 0;
    uint32_t RraProcesso = 0;
    uint32_t RraDeclarante = 0;
    uint32_t ProcessosEstadual = 0;
    uint32_t ProcessosFederal = 0;
    uint32_t ProcessosTrabalho = 0;
    uint32_t Fundos = 0;
    // Holders and dependants, summed.
    uint32_t TitularesRejeitados = 0;
    uint32_t TitularesAdicionados = 0;
    uint32_t Operadoras = 0;

    static TResumoImportacao De(const TArquivoDados &estado);
    // Any of the counters that call for the report on their own.
    bool PedeRelatorio() const;
};

// "FoRelatoErrosImp2010", the "Relatório de importação": the summary of a
// run, the reason it ended early, then one row per line of the analysis log
// in batches of 500 pages while previewed.
class TFoRelatoErrosImp2010 : public TFormRelatorio
{
public:
    static constexpr int PaginasPorLote = 500;

    TFoRelatoErrosImp2010(const QString &log, const QString &ni, bool rraDuplicado, TMotivoInterrupcao motivo,
                          const TResumoImportacao &resumo, const QString &nome);
    ~TFoRelatoErrosImp2010() override;

    // The reason texts for a run's reason and RRA state, in order.
    static QStringList Motivos(TMotivoInterrupcao motivo, bool rraDuplicado);
    // "CPF: ..." or "CNPJ: ..." with the name.
    static QString TituloDeclarante(const QString &ni, const QString &nome);

private:
    void CriaBandas(const TResumoImportacao &resumo, const QString &ni, const QString &nome);
    bool ProximaLinha();

    QString m_log;
    QFile m_arquivo;
    TMotivoInterrupcao m_motivo;
    bool m_rraDuplicado;
    bool m_primeiroLote = true;
    QString m_situacao;
    QString m_linha;
    QString m_registro;
    QString m_campo;
    QString m_valor;
    QString m_mensagem;
};

// Prints the report of a run (in the preview when `visualizar`); nothing
// when the log is missing or neither a counter above nor a reason calls for
// it.
void ImprimeRelatorioImportacao(bool visualizar, const QString &log, const QString &ni, bool rraDuplicado,
                                TMotivoInterrupcao motivo, const TResumoImportacao &resumo,
                                const QString &nome);
