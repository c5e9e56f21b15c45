/*
 * Checks and stores a process number made of letters and digits. SetTexto checks what it has just
 * stored, while SetNumero and Limpa change the value and notify without a check.
 */
#include "domain/valores/NrProcesso.h"

#include "domain/mensagens/Erro.h"

namespace {
constexpr uint16_t ProcessoInvalido = 37;
constexpr uint16_t ProcessoObrigatorio = 40;
constexpr uint16_t CaractereInvalidoProcesso = 176;
constexpr uint16_t ProcessoSemNumeros = 177;
constexpr int TamanhoMaximoProcesso = 20;
} // namespace

uint16_t TNrProcesso::ValidaNumero(const QString &texto, bool opcional)
{
    if (texto.isEmpty() && !opcional)
        return ProcessoObrigatorio;
    if (texto.size() > TamanhoMaximoProcesso)
        return ProcessoInvalido;
    if (texto.isEmpty())
        return 0;
    int digitos = 0;
    int letras = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++letras;
        else
            return CaractereInvalidoProcesso;
    }
    // A tie passes: "AB12" is accepted, "ABC12" gives 177.
    return digitos < letras ? ProcessoSemNumeros : 0;
}

void TNrProcesso::SetTexto(const QString &texto)
{
    // Valida reads the field, so the text goes in first; on failure it stays there and the throw
    // comes before NotificaAlteracao is reached.
    m_numero = texto;
    if (const uint16_t codigo = Valida())
        throw TErro(codigo, texto);
    SetNumero(texto);
}

void TNrProcesso::SetNumero(const QString &numero)
{
    m_numero = numero;
    NotificaAlteracao();
}

void TNrProcesso::Limpa()
{
    m_numero.clear();
    NotificaAlteracao();
}
