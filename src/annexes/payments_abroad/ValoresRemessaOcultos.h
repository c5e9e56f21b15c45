#pragma once

#include "annexes/payments_abroad/ValoresRemessaVisao.h"
#include "domain/anexos/TabelasRemessa.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <QStringList>

#include <utility>
#include <vector>

// The payments view the beneficiaries' controller makes for its payments'
// controller: never shown. It keeps what it is given, so the window's
// payments grid reads its choices, its filter and the payments loaded, and
// hands it the payment to store (Grava, Exclui), which the controller reads
// through the getters.
class TValoresRemessaOcultos : public IkroValoresRemessaVisao
{
public:
    struct TCodigo
    {
        QString codigo;
        QString descricao;
        QString pfPjAmbos;
    };

    void LimpaValores() override { m_valores.clear(); }
    void AjustaPeriodo() override { ++m_ajustesPeriodo; }
    void AdicionaValores(std::vector<TLinhaValorRemessa> valores) override;
    void AdicionaCdRetencao(const TCodigoRetencao &codigo) override;
    void AdicionaTipoRendimento(const TkroTipoRendimento &tipo) override { m_tipos.push_back(tipo); }
    void AdicionaFormaTributacao(const TkroFormaTributacao &forma) override { m_formas.push_back(forma); }
    void MostraErro(const TkroErro &erro) override;
    void FiltraCdRetencao(const QString &tipo) override { m_filtro = tipo; }
    void SetAoIncluir(Acao acao) override { m_aoIncluir = std::move(acao); }
    void SetAoAlterar(Acao acao) override { m_aoAlterar = std::move(acao); }
    void SetAoExcluir(Acao acao) override { m_aoExcluir = std::move(acao); }
    void SetAoValidarCampo(ValidacaoCampo acao) override { m_aoValidarCampo = std::move(acao); }
    void HabilitaValores(bool habilita) override { m_habilitado = habilita; }

    QString GetCdFormaTributacao() const override { return m_atual.formaTributacao; }
    QString GetCdRetencao() const override { return m_atual.codigoRetencao; }
    QString GetCdTipoRendimento() const override { return m_atual.tipoRendimento; }
    QString GetData() const override { return m_atual.data; }
    int32_t GetId() const override { return m_atual.id; }
    QString GetIrrf() const override { return m_atual.irrf; }
    QString GetValorPago() const override { return m_atual.rendimentoPago; }
    void SetId(int32_t id) override { m_atual.id = id; }
    TZelm *GetDeclaracao() const override { return m_declaracao; }
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }

    // The codes offered under the filter.
    QStringList CodigosOferecidos() const;
    const std::vector<TCodigo> &Codigos() const { return m_codigos; }
    const std::vector<TkroTipoRendimento> &Tipos() const { return m_tipos; }
    const std::vector<TkroFormaTributacao> &Formas() const { return m_formas; }
    // The payments of the beneficiary last loaded, by date, until the grid
    // takes them: it moves them into its own rows instead of copying them.
    const std::vector<TLinhaValorRemessa> &Valores() const { return m_valores; }
    std::vector<TLinhaValorRemessa> TomaValores() { return std::exchange(m_valores, {}); }
    // Stores a payment through the controller: inserted when it has no key
    // yet. The key it has afterwards; 0 when the store refused it.
    int32_t Grava(const TLinhaValorRemessa &valor);
    void Exclui(int32_t id);
    int AjustesPeriodo() const { return m_ajustesPeriodo; }
    bool Habilitado() const { return m_habilitado; }
    const QString &Filtro() const { return m_filtro; }

private:
    TZelm *m_declaracao = nullptr;
    std::vector<TCodigo> m_codigos;
    std::vector<TkroTipoRendimento> m_tipos;
    std::vector<TkroFormaTributacao> m_formas;
    std::vector<TLinhaValorRemessa> m_valores;
    TLinhaValorRemessa m_atual;
    int m_ajustesPeriodo = 0;
    bool m_habilitado = false;
    QString m_filtro;
    Acao m_aoIncluir;
    Acao m_aoAlterar;
    Acao m_aoExcluir;
    ValidacaoCampo m_aoValidarCampo;
};
