#pragma once

#include <QDate>
#include <QDateTime>

// The one source of today's date and time. Tests fix it; nothing else in the
// program asks the system clock.
namespace Relogio {
QDateTime agora();
QDate hoje();

// Test hook: an invalid date-time returns to the system clock.
void fixa(const QDateTime &momento);
} // namespace Relogio
