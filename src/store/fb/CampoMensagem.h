#pragma once

#include <QString>

namespace Motor {
// How one field lies in a message buffer of the engine.
struct CampoMensagem
{
    QString nome;
    unsigned tipo = 0;
    int subtipo = 0;
    int escala = 0;
    unsigned tamanho = 0;
    unsigned charSet = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
};
} // namespace Motor
