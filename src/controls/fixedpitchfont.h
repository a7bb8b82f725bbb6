#pragma once
// A font whose characters all have one width, for text that must line up
// in columns (GUIDs, the run-time parameters).
//
// The desktop's fixed font is not always fixed-pitch: a theme with no fixed
// font set hands out its proportional one. So the font is checked, and
// replaced by the first fixed-pitch font on a known path when it fails.

#include <QFont>
#include <QStringList>

// Whether every printable ASCII character of `font` takes the same room:
// fixed-pitch by the font's own word or by measure.
bool IsFixedPitch(const QFont &font);

// The families tried after the monospace style hint, in this order.
QStringList KnownFixedPitchFamilies();

// `systemFixed` when it is fixed-pitch; else, at its size, the font the
// monospace style hint gives, or else the first of KnownFixedPitchFamilies()
// that is fixed-pitch here. `systemFixed` itself when none is.
QFont FixedPitchFontFrom(const QFont &systemFixed);

// FixedPitchFontFrom the desktop's fixed font.
QFont FixedPitchFont();

// Where the desktop's fixed font comes from: QFontDatabase unless replaced
// (tests give a proportional one). nullptr puts QFontDatabase back.
using TSystemFixedFontSource = QFont (*)();
void SetSystemFixedFontSource(TSystemFixedFontSource source);
