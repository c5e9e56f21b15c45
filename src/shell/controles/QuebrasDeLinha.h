#pragma once

#include <QString>

// The message catalogue and the windows' texts break lines with a carriage
// return (alone or before a line feed), which a label draws as a blank:
// every such text passes here on its way to a label.
QString ComQuebrasDeLinha(const QString &texto);
