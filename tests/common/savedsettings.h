#pragma once
// What a main window keeps in its settings file: the window is closed, which
// writes the file as at the end of a session, and the file is read back.

#include "isolatedsettings.h"
#include "settingsfile.h"

#include <QSize>
#include <QWidget>

inline TSettings SavedSettings(QWidget &window, const TIsolatedSettings &settings)
{
    window.close();
    TSettings saved;
    TSettingsFile file(settings.SettingsFile(), settings.ConfigDir());
    // A desktop larger than any window the tests make: the bounds come back
    // as they were written.
    file.Load(saved, QSize(16384, 16384), false);
    return saved;
}
