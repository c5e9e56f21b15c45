#include "shell/assistentes/EstadoNovo.h"

#include "shell/assistentes/AssistNovo.h"

TEstadoNovo::TEstadoNovo(TFormAssistNovo &assistente, int numero) : m_assistente(assistente), m_numero(numero)
{
}

void TEstadoNovo::MostraPagina()
{
    m_assistente.MostraPasso(m_numero);
}

void TEstadoNovo::Executa()
{
    m_assistente.ExecutaPasso(m_numero);
}

void TEstadoNovo::Processa()
{
    MostraPagina();
    if (!NaoConcluido()) {
        // A step stays done unless Aguarda clears the mark; then it is not
        // run again rather than waited on without end.
        Aguarda();
        if (!NaoConcluido())
            return;
        MostraPagina();
    }
    Executa();
}

TEstadoResposta::TEstadoResposta(TFormAssistNovo &assistente, int numero, Resposta resposta)
    : TEstadoNovo(assistente, numero), m_resposta(std::move(resposta))
{
}
