#pragma once
// "Start with the desktop": the XDG autostart entry that starts the program
// resident in the tray when the user logs in,
// $XDG_CONFIG_HOME/autostart/<desktop id>.desktop.

#include <QString>

// Where the entry lives (in the user's configuration folder).
QString AutostartFilePath();

// Whether the entry is there and not switched off by the desktop's own
// settings (Hidden=true, as the autostart rules have it).
bool AutostartEnabled();

// Writes the entry (Exec=quorvale --tray) or removes it. False, with the
// reason, when the file cannot be written or removed.
bool SetAutostart(bool on, QString &reason);
