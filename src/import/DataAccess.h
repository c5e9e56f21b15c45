#pragma once

#include "domain/verificacao/VerificaAnexos.h"
#include "import/Analise.h"
#include "store/Colecao.h"
#include "store/fb/Transacao.h"

#include <QString>

#include <cstdint>

// The import's access to the declaration database it fills: the keys that
// link the records of one import, and the lookups the passes ask.
class TDataAccess : public TColecao, public IConsultaAnalise
{
public:
    // On the declaration connection as it is: the template, for the rule
    // pass of a declaration not yet in the catalogue. Its transaction only
    // reads, so nothing can land in the template.
    TDataAccess();
    // On a declaration file of the data folder, made from the template when
    // it is missing.
    explicit TDataAccess(const QString &arquivo);
    ~TDataAccess() override;

    void AbreConsulta(Consulta &) override {}

    // 0 when there is none.
    int32_t BuscaOperadora(const QString &ni) override;
    int32_t BuscaTitular(int32_t idOperadora, const QString &cpf) override;
    int32_t BuscaRemessa(const TLinhaRemessa &remessa) override;
    // Only the first 9 characters of the number are compared.
    bool ExisteBeneficiario(const QString &tipo, const QString &ni);
    bool ExisteRraBeneficiario(const QString &cpf);
    // The name given: a person or company already stored keeps its own
    // name, so an imported row adds its values without renaming it.
    QString NomeGuardadoOu(const QString &tipo, const QString &ni, const QString &nome);
    // Whether the beneficiary already has an item under this source and
    // revenue code: the one the item procedure's duplicate check finds.
    bool ExisteItem(int32_t fonte, const QString &codigo, const QString &tipo, const QString &ni);
    // The key of the stored source a file's source is, 0 when there is none:
    // a fund (kind 0) by its CNPJ, a process (kind 1) by its number and
    // court, as the source editor finds them.
    int32_t BuscaFonte(int16_t tipo, const QString &numero, int32_t tipoProcesso);
    bool ExisteRra() override;
    bool JaExisteRra(const TItemRraAnalise &item) override;
    // Every source's summary marked out of date, in this object's
    // transaction: the declaration's opening recalculates them.
    void MarcaResumosDesatualizados();
    // The payments-abroad tables, read in this object's transaction.
    IConsultaRemessa &Remessas() override;

    // The transactions the import's writers work in: the declaration's, and
    // the catalogue's (made on first use).
    Transacao &TransacaoImportacao() { return m_transacao; }
    Transacao &TransacaoCatalogo();
    // The file of a new declaration, made for this import: it stays only once
    // the catalogue row naming it is committed (a fatal ending removes it
    // before that, TBaseImportacao::Fecha otherwise).
    void DefineArquivoNovo(const QString &caminho);
    const QString &ArquivoProvisorio() const { return m_arquivoProvisorio; }
    // Commits the catalogue's row of the declaration, which a new
    // declaration's import leaves pending until its end.
    void ConfirmaCatalogo();

    int32_t FonteAtual = 0;
    int32_t OperadoraAtual = 0;
    int32_t TitularAtual = 0;
    QString CodigoReceitaAtual;
    int32_t RemessaExistente = 0;

private:
    void Prepara();
    int32_t ExecutaInteiro(Procedimento &procedimento, const char *saida);

    Transacao m_transacao;
    Procedimento m_operadora{QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE")};
    Procedimento m_titular{QStringLiteral("CONSULT_PS_TITULAR_JA_EXISTE")};
    Procedimento m_beneficiario{QStringLiteral("BUSCA_BENEFICIARIO")};
    Procedimento m_rraExiste{QStringLiteral("RRA_ITEM_EXISTE")};
    Procedimento m_nome{QStringLiteral("CONSULT_PS_BUSCA_NOME")};
    // Asked for every beneficiary under a standing replace or sum: prepared
    // once, on the first.
    Consulta m_item{Consulta::Direcao::Unidirecional};
    // Asked for every fund and process of the file.
    Consulta m_fonte{Consulta::Direcao::Unidirecional};
    std::unique_ptr<IConsultaRemessa> m_remessas;
    QString m_arquivoProvisorio;
};

// The database an import works on, opened once per pass: the template for
// the rule pass of a new declaration, else the declaration's own file.
class TBaseImportacao
{
public:
    ~TBaseImportacao();
    // For a new declaration, starts attaching the template on another thread
    // so that Abre waits only for what is left of it.
    void IniciaModelo();
    // AbreBaseImportacao.
    TDataAccess &Abre();
    // FechaBaseImportacao. The file of a new declaration whose catalogue row
    // was never committed is removed.
    void Fecha();
    // The data access freed, the declaration connection left attached: the
    // declaration's opening takes it over, or the process's end closes it.
    void Libera() { m_dados.reset(); }
    TDataAccess *Dados() { return m_dados.get(); }

private:
    bool m_abertaNestaExecucao = false;
    TColecao::AnexacaoModelo m_modelo;
    std::unique_ptr<TDataAccess> m_dados;
};
