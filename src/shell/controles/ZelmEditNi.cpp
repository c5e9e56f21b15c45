/*
 * Passes the field's text to and from its value, formatted or plain as the caller asks; unbound,
 * it reads empty and ignores writes.
 */
#include "shell/controles/ZelmEditNi.h"

#include "domain/valores/Ni.h"

TZelmEditNi::TZelmEditNi(QWidget *parent) : TZelmCustomEdit(parent)
{
    SetLimiteTexto(14);
    SetTipoDeDado(TTipoDeDado::ApenasNumeros);
}

QString TZelmEditNi::ObtemTexto(bool formatado) const
{
    if (Ni == nullptr)
        return QString();
    return formatado ? Ni->GetNiFormatado() : Ni->GetNi();
}

void TZelmEditNi::AtribuiTexto(const QString &texto)
{
    if (Ni != nullptr)
        Ni->SetNi(texto);
}
