#pragma once
// Small helpers of the main window that need no widgets.

#include <QColor>
#include <QString>

// Decimal digits in groups of three from the right, joined by the separator:
// 1234567 -> "1 234 567". Negative values keep their sign in front.
QString GroupDigits(qint64 value, QChar separator = QLatin1Char(' '));

// Each of red, green and blue becomes c - c * percent / 100, within 0..255.
QColor DarkenColor(const QColor &color, int percent);

// A colour given in the Windows COLORREF layout (0x00BBGGRR).
QColor ColorFromBgr(quint32 bgr);

// The program folder as the program keeps it: no trailing separator and no
// "." part; a folder name that ends in a dot keeps it.
QString ProgramFolderPath(const QString &folder);

// Replaces the first "%x" (any case) by "%s", then the first "%s" by the
// value; a text with neither marker is returned unchanged.
QString FillCountMarker(const QString &text, const QString &value);
