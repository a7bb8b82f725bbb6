#pragma once
// Small helpers of the main window that need no widgets.

#include "digitgroups.h"

#include <QColor>
#include <QString>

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
