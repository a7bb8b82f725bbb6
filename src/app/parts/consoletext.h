#pragma once
// What the window program tells a terminal: its version and a short help
// when no display can show the About window or the manual, and a filter that
// keeps two harmless warnings of Qt's offscreen platform out of the logs of
// unattended runs.

#include <QString>
#include <QStringView>

namespace console {

// "quorvale 1.1" and a line break.
QString VersionText();

// The version line, a short usage, and where the manual is: the file Help
// would open, or the online address. `formatCount` is how many built-in
// forms there are and `formatRange` names their indexes ("0 to 18"), both as
// the GUID engine's table decides.
QString HelpText(const QString &manual, int formatCount, const QString &formatRange);

// Writes the text to standard output in the locale's encoding. False when
// it could not be written whole (a closed or full output).
bool WriteToStandardOutput(const QString &text);

// The two warnings the offscreen platform gives on every run without a
// desktop session: resizing a window it never shows, and the missing
// XDG_RUNTIME_DIR it falls back from.
bool IsOffscreenNoise(QStringView message);

// Drops those warnings from here on and hands every other message to the
// handler that was there before.
void InstallOffscreenNoiseFilter();

} // namespace console
