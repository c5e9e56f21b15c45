#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Stored and exchanged text (databases, delivery and import files, settings
// files) is single-byte Windows-1252; inside the program it is QString. This
// is the one place that converts between them.
namespace Win1252 {
// A character that Windows-1252 cannot hold becomes "?".
QByteArray codifica(QStringView texto);
QString decodifica(QByteArrayView bytes);
} // namespace Win1252
