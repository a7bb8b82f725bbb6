#include "fixedpitchfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

TSystemFixedFontSource g_systemFixedFontSource = nullptr;

// `font`'s size and weight on another face.
QFont Resized(QFont face, const QFont &font)
{
    if (font.pointSizeF() > 0)
        face.setPointSizeF(font.pointSizeF());
    else if (font.pixelSize() > 0)
        face.setPixelSize(font.pixelSize());
    face.setWeight(font.weight());
    return face;
}

} // namespace

// Fontconfig marks some monospace faces "dual width" (Noto Sans Mono: wide
// glyphs beyond ASCII) rather than fixed-pitch; what counts here is that
// every printable ASCII character takes the same room.
bool IsFixedPitch(const QFont &font)
{
    if (QFontInfo(font).fixedPitch())
        return true;
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != width)
            return false;
    }
    return width > 0;
}

QStringList KnownFixedPitchFamilies()
{
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace"),
            QStringLiteral("Liberation Mono"),  QStringLiteral("Noto Sans Mono"),
            QStringLiteral("Courier New"),      QStringLiteral("Courier")};
}

QFont FixedPitchFontFrom(const QFont &systemFixed)
{
    if (IsFixedPitch(systemFixed))
        return systemFixed;
    // No family: the font matcher goes by the hint alone.
    QFont hinted;
    hinted.setFamily(QString());
    hinted.setStyleHint(QFont::Monospace);
    hinted.setFixedPitch(true);
    hinted = Resized(hinted, systemFixed);
    if (IsFixedPitch(hinted))
        return hinted;
    for (const QString &family : KnownFixedPitchFamilies()) {
        const QFont known = Resized(QFont(family), systemFixed);
        if (IsFixedPitch(known))
            return known;
    }
    return systemFixed;
}

QFont FixedPitchFont()
{
    return FixedPitchFontFrom(g_systemFixedFontSource ? g_systemFixedFontSource()
                                                      : QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void SetSystemFixedFontSource(TSystemFixedFontSource source)
{
    g_systemFixedFontSource = source;
}
