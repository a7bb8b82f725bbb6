#pragma once
// Counts and row numbers as the list, the footer and the status line show
// them.

#include <QString>

// Decimal digits in groups of three from the right, joined by the separator:
// 1234567 -> "1 234 567". Negative values keep their sign in front.
QString GroupDigits(qint64 value, QChar separator = QLatin1Char(' '));
