#pragma once

#include "domain/anexos/RraGrade.h"
#include "shell/controles/ZelmGridMeses.h"

// The month grid of one accumulated-income item: income, serious-illness
// exempt income, official pension, alimony, tax withheld, the exempt portion
// of persons over 65, legal costs and the number of months, with a totals
// row and no 13th salary. The illness and exempt-portion columns are shown
// or hidden by switches, a hidden column being skipped by the mapping.
class TZelmGridRra : public TZelmGridMeses
{
    Q_OBJECT

public:
    explicit TZelmGridRra(QWidget *parent = nullptr);

    // Not owned; the grid is painted again.
    void SetRra(IRraGrade *rra);
    IRraGrade *Rra() const { return m_rra; }
    // The grid shows an accumulated-income item, never a beneficiary item.
    void SetItem(TZelmItem *) = delete;

    bool MostraMolestia() const { return m_mostraMolestia; }
    void SetMostraMolestia(bool valor) { AlteraChave(m_mostraMolestia, valor); }
    bool MostraParcelaIsenta() const { return m_mostraParcelaIsenta; }
    void SetMostraParcelaIsenta(bool valor) { AlteraChave(m_mostraParcelaIsenta, valor); }

    int ColunaModelo(int coluna) const override;

protected:
    TSerieMensal *Serie(int coluna) const override;
    bool TemRegistro() const override { return m_rra != nullptr; }
    int MesEvento() const override;
    bool AceitaArrasto() const override;
    void AtribuiTextoCelula(int coluna, int linha, const QString &texto) override;
    int MaxDigitosInteiros() const override;
    void AjustaDimensoes() override;

private:
    void AlteraChave(bool &chave, bool valor);

    IRraGrade *m_rra = nullptr;
    bool m_mostraMolestia = true;
    bool m_mostraParcelaIsenta = true;
};
