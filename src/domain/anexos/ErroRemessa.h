#pragma once

#include <QString>

#include <cstdint>

// One finding of a check of the payments-abroad sheet: the sheet's field,
// the message number and its text, formatted when the finding is made.
class TkroErro
{
public:
    static TkroErro Create(uint16_t codigo, uint8_t tipo, int32_t campo);
    // The argument text (";"-separated) is kept as TextoExtra.
    static TkroErro CreateTexto(uint16_t codigo, const QString &texto, uint8_t tipo, int32_t campo);

    int32_t Campo() const { return m_campo; }
    const QString &Mensagem() const { return m_mensagem; }
    uint8_t Tipo() const { return m_tipo; }
    uint16_t Codigo() const { return m_codigo; }
    const QString &TextoExtra() const { return m_textoExtra; }

    void SetTextoExtra(const QString &texto) { m_textoExtra = texto; }
    void SetMensagem(const QString &texto) { m_mensagem = texto; }

private:
    TkroErro(uint16_t codigo, const QString &texto, uint8_t tipo, int32_t campo);

    int32_t m_campo = 0;
    QString m_mensagem;
    uint8_t m_tipo = 0;
    uint16_t m_codigo = 0;
    QString m_textoExtra;
};
