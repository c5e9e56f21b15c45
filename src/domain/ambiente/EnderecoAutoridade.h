#pragma once

#include <QString>
#include <QUrl>

// The authority's home page: where the transmitter is downloaded and where
// a delivered declaration's processing is looked up.
inline const QString EnderecoAutoridade = QStringLiteral("www.qvt.gov.br");
inline const QUrl EnderecoQvt(QStringLiteral("https://") + EnderecoAutoridade + u'/');
