#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The context paragraphs of a fine notice by its type, one memo line each:
// the late-delivery wording (types 1 to 7, the reduction sentence by type)
// or the incorrect-information wording (type 8); none for other types.
// valor: "R$ " and the fine; ano: the calendar year.
QStringList ParagrafosNotificacao(QChar tipo, const QString &valor, const QString &ano);
