/*
 * Builds findings whose message is formatted once, on construction, from the number and the
 * argument text; changing the argument text afterwards leaves the message as it was.
 */
#include "domain/anexos/ErroRemessa.h"

#include "domain/mensagens/Erro.h"

TkroErro::TkroErro(uint16_t codigo, const QString &texto, uint8_t tipo, int32_t campo)
    : m_campo(campo), m_mensagem(TErro::FormataMensagem(codigo, texto)), m_tipo(tipo), m_codigo(codigo),
      m_textoExtra(texto)
{
}

TkroErro TkroErro::Create(uint16_t codigo, uint8_t tipo, int32_t campo)
{
    return TkroErro(codigo, QString(), tipo, campo);
}

TkroErro TkroErro::CreateTexto(uint16_t codigo, const QString &texto, uint8_t tipo, int32_t campo)
{
    return TkroErro(codigo, texto, tipo, campo);
}
