#include "apputils.h"

#include <QDir>

#include <algorithm>

QColor DarkenColor(const QColor &color, int percent)
{
    const auto darken = [percent](int c) { return std::clamp(c - (c * percent) / 100, 0, 255); };
    return QColor(darken(color.red()), darken(color.green()), darken(color.blue()));
}

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString ProgramFolderPath(const QString &folder)
{
    // Only a "." part goes: a dot that ends a folder's name is part of the
    // name, and dropping it would point every later lookup elsewhere.
    return QDir::cleanPath(folder);
}

QString FillCountMarker(const QString &text, const QString &value)
{
    QString out = text;
    const qsizetype x = out.indexOf(QLatin1String("%x"), 0, Qt::CaseInsensitive);
    if (x >= 0)
        out.replace(x, 2, QStringLiteral("%s"));
    const qsizetype s = out.indexOf(QLatin1String("%s"));
    if (s >= 0)
        out.replace(s, 2, value);
    return out;
}
