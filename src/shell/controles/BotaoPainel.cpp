/*
 * Sets up a flat caption button once, in its constructor: focus policy, caption colours and font
 * family, with the rest left to the base class.
 */
#include "shell/controles/BotaoPainel.h"

#include "shell/controles/CoresZelm.h"

TBotaoPainel::TBotaoPainel(const QString &caption, QWidget *parent) : TZelmButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetFlat(true);
    Scheme().SetSchemeColor(scZelm);
    // The normal, hovered and pressed captions share one colour.
    for (const auto indice :
         {TSchemeColors::ColorText, TSchemeColors::OverColorText, TSchemeColors::DownColorText})
        Scheme().SetCor(indice, CoresZelm::LegendaAtiva);
    Scheme().SetCor(TSchemeColors::DisabledColorText, CoresZelm::LegendaInativa);
    QFont fonte = font();
    fonte.setFamily(QStringLiteral("Arial"));
    setFont(fonte);
}
