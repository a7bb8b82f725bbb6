/*
 * Formats a signed whole number as decimal digits in groups of three, with the separator between
 * groups.
 */
#include "digitgroups.h"

QString GroupDigits(qint64 value, QChar separator)
{
    const bool negative = value < 0;
    // Negating after the cast to unsigned also gives the magnitude of the lowest qint64, which has
    // no positive counterpart.
    const QString digits = QString::number(negative ? -static_cast<quint64>(value) : quint64(value));
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        out += QLatin1Char('-');
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // For seven digits a separator goes before i = 1 and i = 4, giving 1 234 567.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}
