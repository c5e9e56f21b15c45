#pragma once

#include <QString>

#include <memory>

class TAnexoFC;
class TZelmItem;

// The items of one source, read once in key order.
class IItensFonte
{
public:
    virtual ~IItensFonte() = default;
    // Loads the next item; false at the end.
    virtual bool CarregaProximo(TZelmItem &item) = 0;
};

// One row of the processes with their items: one per item, or one without
// item for a process that has none.
struct TLinhaProcessoValor
{
    QString chaveFonte;
    // "1" federal, "2" labour, "3" state or Federal District.
    QString tipoProcesso;
    // The law firm's CNPJ root is a fund's.
    bool advogadoEhFundo = false;
    bool temItem = false;
};

// The processes with their items, in process order.
class IProcessosValores
{
public:
    virtual ~IProcessosValores() = default;
    // Moves to the next row; false at the end.
    virtual bool Proxima(TLinhaProcessoValor &linha) = 0;
    // The current row's process, through the lenient setters (their
    // failures go to the values' attached lists).
    virtual void CarregaProcesso(TAnexoFC &fonte) = 0;
    virtual void CarregaItem(TZelmItem &item) = 0;
};

// What the verification walks ask of the declaration's stored sources.
class IConsultaFontes
{
public:
    virtual ~IConsultaFontes() = default;
    virtual std::unique_ptr<IItensFonte> ItensSomenteLeitura(TAnexoFC &fonte) = 0;
    // A company with this CNPJ is an operator of the health-plan sheet.
    virtual bool OperadoraJaExiste(const QString &ni) = 0;
    virtual std::unique_ptr<IProcessosValores> ProcessosValores() = 0;
};
