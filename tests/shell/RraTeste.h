/*
 * Keeps the monthly series of an accumulated-income item in an array, so code written against
 * IRraGrade can run without a database.
 */
#pragma once

#include "domain/itens/SerieMensal.h"
#include "shell/controles/ZelmGridRra.h"

#include <array>

// An accumulated-income item held in memory; its months are counted with
// one decimal.
class RraEmMemoria : public IRraGrade
{
public:
    RraEmMemoria()
    {
        TSerieMensal &meses = GetSerie(QtdeMeses);
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
            meses.Mes(mes).SetUmaCasaDecimal(true);
        meses.Total().SetUmaCasaDecimal(true);
    }

    // Series count from 1, so series 1 is at index 0; at() throws when the number is out of range.
    TSerieMensal &GetSerie(Serie serie) override { return m_series.at(serie - 1); }
    int MesEvento() const override { return m_mesEvento; }
    int32_t GetId() const override { return 0; }

    int m_mesEvento = 99;

private:
    std::array<TSerieMensal, QtdeMeses> m_series;
};
