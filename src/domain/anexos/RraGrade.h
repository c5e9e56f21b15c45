#pragma once

#include <cstdint>

class TSerieMensal;

// An accumulated-income item as its month grid reads and writes it: the
// eight month series (months 1 to 12) and what the grid needs of the item's
// declaration and storage.
class IRraGrade
{
public:
    // The series in the grid's model column order.
    enum Serie : uint8_t {
        Rendimento = 1,
        Molestia,
        DeducaoPO,
        DeducaoPA,
        ImpostoRetido,
        ParcelaIsenta65,
        Custas,
        QtdeMeses,
    };

    virtual ~IRraGrade() = default;
    virtual TSerieMensal &GetSerie(Serie serie) = 0;
    // The event month of the item's declaration; 99 when it has no event.
    virtual int MesEvento() const = 0;
    // 0 until the item has been stored.
    virtual int32_t GetId() const = 0;
};
