#pragma once

#include "domain/comprovantes/Comprovante.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/valores/Monetario.h"

#include <memory>
#include <vector>

// One month of one revenue code on a company's statement, with the nature of
// income the user may write over the code's own text.
class TRendimentoMensalPJ
{
public:
    TRendimentoMensalPJ(const TCodigoRetencao &codigo, int mes) : m_codigo(codigo), m_mes(mes) {}
    TRendimentoMensalPJ(const TRendimentoMensalPJ &) = delete;
    TRendimentoMensalPJ &operator=(const TRendimentoMensalPJ &) = delete;

    // Trimmed; the code's own text (in any case) clears the override.
    void SetNaturezaRendimento(const QString &texto);
    // The override, or the code's RESUMO.
    QString GetNaturezaRendimento() const;
    const QString &GetCodigo() const { return m_codigo.GetCodigo(); }
    bool UsaNaturezaPadrao() const { return m_natureza.isEmpty(); }
    // The IN4 attribute of the code.
    bool AtributoCodigo() const { return m_codigo.GetIn4(); }
    // 1 to 12.
    int GetMes() const { return m_mes; }

    TMonetario &Rendimento() { return m_rendimento; }
    const TMonetario &Rendimento() const { return m_rendimento; }
    TMonetario &Imposto() { return m_imposto; }
    const TMonetario &Imposto() const { return m_imposto; }

    bool Alterado() const { return m_alterado; }
    void SetAlterado(bool alterado) { m_alterado = alterado; }

private:
    const TCodigoRetencao &m_codigo;
    int m_mes;
    QString m_natureza;
    TMonetario m_rendimento;
    TMonetario m_imposto;
    bool m_alterado = false;
};

// The income statement of a company: one line per revenue code and month
// with income, with the two complementary texts.
class TComprovantePJ : public TComprovante
{
public:
    using TComprovante::TComprovante;
    ~TComprovantePJ() override;

    bool Alterado() const override;
    void SetAlterado(bool alterado) override;
    bool PossuiDados() const override { return m_temIn4 || m_temOutros; }
    void AdicionaItem(const TZelmItem &item) override;
    void Limpa() override;
    void LimpaListas();

    int QuantidadeMeses() const { return static_cast<int>(m_meses.size()); }
    // The caller keeps the index in range.
    TRendimentoMensalPJ &Mes(int indice) { return *m_meses[static_cast<size_t>(indice)]; }
    const TRendimentoMensalPJ &Mes(int indice) const { return *m_meses[static_cast<size_t>(indice)]; }
    // Of the line of that code and month; -1 when none.
    int IndiceMes(const QString &codigo, int mes) const;

    // Some line is of a code with the IN4 attribute; some is of another.
    bool TemIn4() const { return m_temIn4; }
    bool TemOutros() const { return m_temOutros; }

private:
    // Declared before the lines that refer to them.
    std::vector<std::unique_ptr<TCodigoRetencao>> m_codigos;
    std::vector<std::unique_ptr<TRendimentoMensalPJ>> m_meses;
    bool m_temIn4 = false;
    bool m_temOutros = false;
};
