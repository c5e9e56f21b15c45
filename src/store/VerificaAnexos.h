#pragma once

#include "domain/verificacao/VerificaAnexos.h"
#include "store/Colecao.h"

#include <QHash>

class TZelm;

// Reads of the annex sheets for the verification walk, in the declaration's
// TransacaoFontes on its file. Each is a data-access object of its own.
class TConsultaRraZelm : public TColecao, public IConsultaRra
{
public:
    explicit TConsultaRraZelm(TZelm &declaracao);
    void AbreConsulta(Consulta &consulta) override;
    int32_t TotalPorTipo(const QString &tipo) override;
    std::unique_ptr<ILeituraAnexo<TLinhaRra>> ItensPorTipo(const QString &tipo) override;
};

class TConsultaPlanoSaudeZelm : public TColecao, public IConsultaPlanoSaude
{
public:
    explicit TConsultaPlanoSaudeZelm(TZelm &declaracao);
    void AbreConsulta(Consulta &consulta) override;
    int32_t TotalOperadoras() override;
    std::unique_ptr<ILeituraAnexo<TLinhaOperadora>> Operadoras() override;
    std::unique_ptr<ILeituraAnexo<TLinhaTitular>> Titulares(int32_t idOperadora) override;
    std::unique_ptr<ILeituraAnexo<TLinhaDependente>> Dependentes(int32_t idTitular) override;
};

class TConsultaRemessaZelm : public TColecao, public IConsultaRemessa
{
public:
    explicit TConsultaRemessaZelm(TZelm &declaracao);
    // On a transaction of another reader (the import's, on the template or
    // the declaration it fills).
    explicit TConsultaRemessaZelm(Transacao &transacao);
    void AbreConsulta(Consulta &consulta) override;
    int32_t Total() override;
    std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> ListaRemessas() override;
    std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> CarregaValores(int32_t idRemessa) override;
    bool ExistePais(int32_t codigo) override;
    bool PaisEmCache(int32_t codigo) override;
    bool ExisteRelacao(const QString &codigo) override;
    bool ExisteTipoRendimento(const QString &tipo) override;
    bool TipoRendimentoEmCache(int32_t tipo) override;
    bool CodigoRetencao(const QString &codigo, TLinhaCodigoRemessa &linha) override;
    bool FormaTributacao(int32_t forma, TLinhaFormaTributacao &linha) override;

private:
    // The lookup tables do not change while the program runs: each code is
    // asked of the database once, not once for every record that names it.
    QHash<int32_t, bool> m_paises;
    QHash<QString, bool> m_relacoes;
    QHash<QString, bool> m_tiposRendimento;
    // The last withholding code asked about and its row in the caches: the
    // payments of a beneficiary mostly repeat one code.
    QString m_ultimoCodigo;
    const TLinhaCodigoRemessa *m_ultimaLinha = nullptr;
    // The payments of one beneficiary after another: prepared once.
    Consulta m_valores{Consulta::Direcao::Unidirecional};
};

// Everything the walk reads, on one declaration: the sources through the
// declaration's source collection (made again for the current TipoAnexo
// whenever the walk releases it), the declarant's items through its item
// collection, the annex sheets through the readers above.
class TVerificaAnexosZelm : public IVerificaAnexos
{
public:
    explicit TVerificaAnexosZelm(TZelm &declaracao);
    ~TVerificaAnexosZelm() override;

    IConsultaFontes &Fontes() override;
    IBuscaFundoRaiz &FundosRaiz() override;
    int32_t QuantidadeItensDeclarante() override;
    std::unique_ptr<IItensFonte> ItensDeclarante() override;
    int32_t QuantidadeFontes(int16_t tipo) override;
    std::unique_ptr<ILeituraAnexo<TAnexoFC>> Fundos() override;
    IConsultaRra &Rra() override { return m_rra; }
    IConsultaPlanoSaude &PlanosSaude() override { return m_planos; }
    IConsultaRemessa &Remessas() override { return m_remessas; }

private:
    TZelm &m_declaracao;
    TConsultaRraZelm m_rra;
    TConsultaPlanoSaudeZelm m_planos;
    TConsultaRemessaZelm m_remessas;
};
