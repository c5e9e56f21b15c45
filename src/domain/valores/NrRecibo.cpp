/*
 * Keeps a receipt number, leaving the strict setter's check to TNumeroRecibo.
 */
#include "domain/valores/NrRecibo.h"

#include "domain/mensagens/Erro.h"
#include "domain/valores/NumeroRecibo.h"

void TNrRecibo::SetTexto(const QString &texto)
{
    TDadoBasico::SetTexto(texto);
    m_texto = texto;
    if (Apara(texto).isEmpty()) {
        NotificaAlteracao();
        return;
    }
    const uint16_t codigo = TNumeroRecibo::Valida(texto);
    if (codigo == 0) {
        NotificaAlteracao();
        return;
    }
    // This call ends in the blank branch, so the value is emptied and the change notified before
    // the throw.
    SetTexto(QString());
    throw EZelmError(codigo, texto);
}

void TNrRecibo::SetTextoTolerante(const QString &texto)
{
    m_texto = texto;
}
