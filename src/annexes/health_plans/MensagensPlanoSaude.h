#pragma once

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <QString>

#include <cstdint>

// The catalogue messages of the health-plan windows, by kind.
namespace MensagensPlanoSaude {

inline void Erro(uint16_t codigo, const QString &argumento = QString())
{
    MostraMensagem(TErro::FormataMensagem(codigo, argumento), TErro::Erro, TErro::BotoesOk, 0);
}

// A database's own message.
inline void ErroTexto(const QString &texto)
{
    MostraMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

inline void Aviso(uint16_t codigo, const QString &argumento = QString())
{
    MostraMensagem(TErro::FormataMensagem(codigo, argumento), TErro::Aviso, TErro::BotoesOk, 0);
}

// True when the user answered Sim.
inline bool Confirma(uint16_t codigo, const QString &argumento)
{
    return TErro::ExibeMensagem(TErro::FormataMensagem(codigo, argumento), TErro::Confirmacao,
                                TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
}

} // namespace MensagensPlanoSaude
