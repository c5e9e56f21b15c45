#pragma once

#include "shell/controles/ZelmGridMeses.h"

#include <map>

class TRendimentosTributaveis;

// The month grids with optional columns: the serious-illness exempt income
// and the deduction columns are shown or hidden by switches, a hidden column
// being skipped by the mapping from displayed to model columns.
class TZelmGridMesesDeducoes : public TZelmGridMeses
{
    Q_OBJECT

public:
    explicit TZelmGridMesesDeducoes(QWidget *parent = nullptr);

    bool Molestia() const { return m_molestia; }
    void SetMolestia(bool valor) { AlteraChave(m_molestia, valor); }
    bool Deducao() const { return m_deducao; }
    void SetDeducao(bool valor) { AlteraChave(m_deducao, valor); }
    bool DeducaoPO() const { return m_deducaoPO; }
    void SetDeducaoPO(bool valor) { AlteraChave(m_deducaoPO, valor); }
    bool DeducaoPP() const { return m_deducaoPP; }
    void SetDeducaoPP(bool valor) { AlteraChave(m_deducaoPP, valor); }
    bool DeducaoDP() const { return m_deducaoDP; }
    void SetDeducaoDP(bool valor) { AlteraChave(m_deducaoDP, valor); }
    bool DeducaoPA() const { return m_deducaoPA; }
    void SetDeducaoPA(bool valor) { AlteraChave(m_deducaoPA, valor); }
    // Set by the host while the beneficiary's serious-illness view is shown.
    bool ModoMolestia = false;

    // Replaces one title of the table (captions that depend on the revenue
    // code); it stays over the standard titles until the host replaces it.
    void SetTituloColuna(int coluna, const QString &texto);

    int ColunaModelo(int coluna) const override;

protected:
    bool CelulaTravada(int coluna, int linha) const override;
    void AjustaDimensoes() override;
    // The ten titles, single-line or on several lines.
    virtual QStringList TitulosPadrao(bool multiLinha) const = 0;
    // The month's deductions total again from its four kinds, after one of
    // them (model columns 4 to 7) changed.
    void RecalculaDeducoesMes(TRendimentosTributaveis &valores, int coluna, int mes) const;

private:
    void AlteraChave(bool &chave, bool valor);
    void AplicaTitulos();

    std::map<int, QString> m_titulosHost;
    bool m_molestia = false;
    bool m_deducao = true;
    bool m_deducaoPO = true;
    bool m_deducaoPP = true;
    bool m_deducaoDP = true;
    bool m_deducaoPA = true;
};

// Taxable income, serious-illness exempt income, deductions by kind and tax
// withheld.
class TZelmGridRendimentosDeducoes : public TZelmGridMesesDeducoes
{
    Q_OBJECT

public:
    explicit TZelmGridRendimentosDeducoes(QWidget *parent = nullptr);

protected:
    QStringList TitulosPadrao(bool multiLinha) const override;
    TSerieMensal *Serie(int coluna) const override;
    void AtribuiValor(int coluna, int linha, const QString &texto) override;
};

// Taxation with suspended enforceability: the same columns with the judicial
// deposit; the deductions total is not shown.
class TZelmGridSubJudiceDeducoes : public TZelmGridMesesDeducoes
{
    Q_OBJECT

public:
    explicit TZelmGridSubJudiceDeducoes(QWidget *parent = nullptr);

protected:
    QStringList TitulosPadrao(bool multiLinha) const override;
    TSerieMensal *Serie(int coluna) const override;
    void AtribuiValor(int coluna, int linha, const QString &texto) override;
};
