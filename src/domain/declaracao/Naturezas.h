#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The option sheets a declarant nature is offered.
struct TOpcoesNatureza
{
    bool Notarial = false;
    bool PlanoSaude = false;
    bool FundoClube = false;
    bool Depositario = false;
    bool Remessa = false;
    bool SocioOstensivo = false;
    bool Copa = false;
    bool Olimpiada = false;
};

// A legal nature of the declarant, coded 0 to 9.
class TNatureza
{
public:
    TNatureza() = default;
    TNatureza(uint8_t codigo, const QString &descricao, const TOpcoesNatureza &opcoes);

    uint8_t GetCodigo() const { return m_codigo; }
    void SetCodigo(uint8_t codigo) { m_codigo = codigo; }
    const QString &GetDescricao() const { return m_descricao; }
    void SetDescricao(const QString &descricao) { m_descricao = descricao; }

    bool Notarial() const { return m_opcoes.Notarial; }
    bool PlanoSaude() const { return m_opcoes.PlanoSaude; }
    bool FundoClube() const { return m_opcoes.FundoClube; }
    bool Depositario() const { return m_opcoes.Depositario; }
    bool Remessa() const { return m_opcoes.Remessa; }
    bool SocioOstensivo() const { return m_opcoes.SocioOstensivo; }
    bool Copa() const { return m_opcoes.Copa; }
    bool Olimpiada() const { return m_opcoes.Olimpiada; }

private:
    uint8_t m_codigo = 0;
    QString m_descricao;
    TOpcoesNatureza m_opcoes;
};

// The ten natures, and those permitted to the current declarant (the
// declaration fills that list from the kind of the declarant's number).
class TNaturezas
{
public:
    static constexpr int Quantidade = 10;
    static constexpr uint8_t PessoaFisica = 9;

    TNaturezas();
    TNaturezas(const TNaturezas &) = delete;
    TNaturezas &operator=(const TNaturezas &) = delete;

    const std::array<TNatureza, Quantidade> &Lista() const { return m_lista; }
    const std::vector<const TNatureza *> &Permitidas() const { return m_permitidas; }

    // Null for a code outside 0 to 9.
    const TNatureza *NaturezaPorCodigo(int codigo) const;
    void AdicionaPermitida(const TNatureza *natureza) { m_permitidas.push_back(natureza); }
    void LimpaPermitidas() { m_permitidas.clear(); }
    // The texts a declarant may choose from, in list order: codes 5 to 7
    // have no text and are never offered.
    QStringList TextosPermitidos() const;

private:
    std::array<TNatureza, Quantidade> m_lista;
    std::vector<const TNatureza *> m_permitidas;
};
