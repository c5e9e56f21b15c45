/*
 * Assigns both wizard functions to the shared services table, so it must run before either service
 * is called.
 */
#include "transmission/InstalaTransmissao.h"

#include "shell/principal/FoPrincipalServicos.h"
#include "transmission/AssistGeracao.h"
#include "transmission/AssistTransmissao.h"

void InstalaTransmissao()
{
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaAssistGeracao = ExecutaAssistGeracao;
    servicos.ExecutaTransmissao = ExecutaAssistTransmissao;
}
