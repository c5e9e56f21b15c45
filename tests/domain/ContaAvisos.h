#pragma once

#include "domain/valores/DadoBasico.h"

// Counts the notices a value gives its observers.
class ContaAvisos : public IObservador
{
public:
    virtual ~ContaAvisos() = default;
    void ObservadoAlterado(IObservavel *) override { ++alteracoes; }
    void ObservadoDestruido(IObservavel *) override { ++destruicoes; }

    int alteracoes = 0;
    int destruicoes = 0;
};
