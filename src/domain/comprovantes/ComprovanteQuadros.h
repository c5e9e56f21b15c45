#pragma once

#include "domain/valores/DadoBasico.h"
#include "domain/valores/MonetarioTotal.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TRendimentoParcial;

// Section 3 of an individual's statement, taxable income, in the layout
// with the deductions by kind: lines 02 to 04 are the sums of the items'
// deductions, never typed.
class TQuadroRendTributaveis
{
public:
    TQuadroRendTributaveis();
    TQuadroRendTributaveis(const TQuadroRendTributaveis &) = delete;
    TQuadroRendTributaveis &operator=(const TQuadroRendTributaveis &) = delete;

    // "01. Total dos rendimentos (inclusive férias)": line 01 plus the value
    // of every partial income.
    TMonetario Linha1;
    TMonetarioTotal TotalLinha1;
    // Official pension contribution.
    TMonetario Linha2;
    TMonetarioTotal TotalLinha2;
    // Private pension and FAPI.
    TMonetario Linha3;
    TMonetarioTotal TotalLinha3;
    // Alimony.
    TMonetario Linha4;
    TMonetarioTotal TotalLinha4;
    // Tax withheld: line 05 plus the tax of every partial income.
    TMonetario Linha5;
    TMonetarioTotal TotalLinha5;
    // The items' yearly deductions, for the editor.
    TMonetario TotalDeducoes;

    // Each line value becomes the first member of its total.
    void AssociaTotais();
    void Limpa();
    // Lines 02 to 04; once a change is seen the answer stays true until
    // SetAlterado.
    bool Alterado() const;
    void SetAlterado(bool alterado);

private:
    mutable bool m_alterado = false;
};

// Line 01 of section 4: the portion of pensions of persons aged 65 or more,
// whose typed amount is capped by the calendar year's limit.
class TMonetarioMais65 : public TMonetario
{
public:
    const QString &GetAno() const { return m_ano; }
    void SetAno(const QString &ano) { m_ano = ano; }

protected:
    // Refuses, leaving the amount as it was, with 111 to 116 beyond the
    // year's limit and then with 108 beyond the general maximum.
    void VerificaLimiteDigitado(Dinheiro valor) const override;

private:
    QString m_ano;
};

// Section 4 of an individual's statement, exempt income.
class TQuadroRendIsentos
{
public:
    TQuadroRendIsentos() = default;
    TQuadroRendIsentos(const TQuadroRendIsentos &) = delete;
    TQuadroRendIsentos &operator=(const TQuadroRendIsentos &) = delete;

    TMonetarioMais65 Linha1;
    // Daily allowances and transport aid.
    TMonetario Linha2;
    // Pensions and retirement income exempt for serious illness.
    TMonetario Linha3;
    // Profits and dividends.
    TMonetario Linha4;
    // Paid to the holder or partner of a micro or small company.
    TMonetario Linha5;
    // Indemnities for termination of contract.
    TMonetario Linha6;
    // The parts of line 07.
    TMonetario Abono;
    TMonetario BolsaMedico;
    TMonetario VoluntarioCopa;
    TMonetario Contribuicoes8995;
    TMonetario AnualOutros;
    // "Outros", as the form shows it, and its description.
    TMonetario Linha7;
    TTexto DescricaoLinha7;

    // Whether the description already names the World Cup volunteers, the
    // grants and the allowance.
    bool TextoCopa = false;
    bool TextoBolsa = false;
    bool TextoAbono = false;

    void Limpa();
    // Any value or the description; once a change is seen the answer stays
    // true until SetAlterado.
    bool Alterado() const;
    void SetAlterado(bool alterado);

private:
    std::array<TMonetario *, 12> Valores();
    std::array<const TMonetario *, 12> Valores() const;

    mutable bool m_alterado = false;
};

// Section 5 of an individual's statement, income under exclusive taxation.
class TQuadroTribExclusiva
{
public:
    TQuadroTribExclusiva();
    TQuadroTribExclusiva(const TQuadroTribExclusiva &) = delete;
    TQuadroTribExclusiva &operator=(const TQuadroTribExclusiva &) = delete;

    // 13th salary.
    TMonetario Linha1;
    // Line 03: its value plus, for every partial income, what remains of
    // its income less what remains of its tax.
    TMonetario Linha3;
    TMonetarioTotal TotalLinha3;
    // Tax withheld on the 13th salary, read from the database.
    TMonetario Linha2;

    void AssociaTotal();
    void AdicionaParcial(TRendimentoParcial &parcial);
    void Limpa();
    // Set only through SetAlterado.
    bool Alterado() const { return m_alterado; }
    void SetAlterado(bool alterado) { m_alterado = alterado; }

private:
    bool m_alterado = false;
};

// One line of accumulated income received.
class TQuadroRRA
{
public:
    TQuadroRRA();
    TQuadroRRA(const TQuadroRRA &) = delete;
    TQuadroRRA &operator=(const TQuadroRRA &) = delete;

    TTexto Descricao;
    TTexto Processo;
    TTexto Natureza;
    TMonetario TotalRendimentos;
    TMonetario CustasJudiciais;
    TMonetario PrevidenciaOficial;
    TMonetario PensaoAlimenticia;
    TMonetario ImpostoRetido;
    TMonetario Molestia;
    TMonetario Parcela65;
    // Shown with one decimal.
    TMonetario Meses;

    // The number of months, at most 999,9.
    Dinheiro QuantidadeMeses() const;
};

class TQuadroListaRRA
{
public:
    TQuadroRRA &Adiciona();
    // The caller keeps the index in range.
    TQuadroRRA &Item(int indice) { return *m_itens[static_cast<size_t>(indice)]; }
    const TQuadroRRA &Item(int indice) const { return *m_itens[static_cast<size_t>(indice)]; }
    int Quantidade() const { return static_cast<int>(m_itens.size()); }
    void Limpa() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TQuadroRRA>> m_itens;
};
