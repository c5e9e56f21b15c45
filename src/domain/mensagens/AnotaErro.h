#pragma once

#include "domain/mensagens/Erros.h"

#include <utility>

// Appends a finding to the error list attached to a value. A value without
// a list drops its findings: lenient setters must never stop a load.
template <typename Erro> void AnotaErro(TErros *lista, Erro erro)
{
    if (lista)
        lista->Adiciona(new Erro(std::move(erro)));
}
