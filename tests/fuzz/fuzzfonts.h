#pragma once
// For the fuzz targets that measure text with real fonts.

#include <QFont>
#include <QFontMetrics>
#include <QString>

// The first use of a font loads the system's font configuration, which can
// take seconds on a busy machine: done once before the first input, so that
// it is not mistaken for a slow input.
inline void FuzzLoadFonts(const QString &family)
{
    QFont font(family);
    font.setPointSize(8);
    (void)QFontMetrics(font).horizontalAdvance(QStringLiteral("Warm up"));
}
