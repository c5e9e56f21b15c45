#pragma once

#include "annexes/payments_abroad/ValoresRemessaVisao.h"
#include "domain/anexos/TabelasRemessa.h"

#include <QStringList>

#include <vector>

// The payments view the beneficiaries' controller makes for its payments'
// controller: never shown (the window's own grid edits the payments), it
// keeps what it is given, so its choices and its filter can be read.
class TValoresRemessaOcultos : public IkroValoresRemessaVisao
{
public:
    struct TCodigo
    {
        QString codigo;
        QString pfPjAmbos;
    };

    void LimpaValores() override { m_valores.clear(); }
    void AjustaPeriodo() override { ++m_ajustesPeriodo; }
    void AdicionaValor(const TkroValorRemessa &valor) override;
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

    QString GetCdFormaTributacao() const override { return {}; }
    QString GetCdRetencao() const override { return {}; }
    QString GetCdTipoRendimento() const override { return {}; }
    QString GetData() const override { return {}; }
    int32_t GetId() const override { return 0; }
    QString GetIrrf() const override { return {}; }
    QString GetValorPago() const override { return {}; }
    void SetId(int32_t) override {}
    TZelm *GetDeclaracao() const override { return m_declaracao; }
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }

    // The codes offered under the filter.
    QStringList CodigosOferecidos() const;
    const std::vector<TCodigo> &Codigos() const { return m_codigos; }
    const std::vector<TkroTipoRendimento> &Tipos() const { return m_tipos; }
    const std::vector<TkroFormaTributacao> &Formas() const { return m_formas; }
    // Keys of the payments shown.
    const std::vector<int32_t> &Valores() const { return m_valores; }
    int AjustesPeriodo() const { return m_ajustesPeriodo; }
    bool Habilitado() const { return m_habilitado; }
    const QString &Filtro() const { return m_filtro; }

private:
    TZelm *m_declaracao = nullptr;
    std::vector<TCodigo> m_codigos;
    std::vector<TkroTipoRendimento> m_tipos;
    std::vector<TkroFormaTributacao> m_formas;
    std::vector<int32_t> m_valores;
    int m_ajustesPeriodo = 0;
    bool m_habilitado = false;
    QString m_filtro;
    Acao m_aoIncluir;
    Acao m_aoAlterar;
    Acao m_aoExcluir;
    ValidacaoCampo m_aoValidarCampo;
};
