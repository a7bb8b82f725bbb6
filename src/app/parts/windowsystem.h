#pragma once
// What the window system lets the program do with its windows. Wayland
// compositors give a client neither its window's place on the screen nor a
// way to keep a window above the others; X11, Windows and the offscreen
// platform do both.

#include <QString>
#include <QStringView>

struct TWindowSystemTraits
{
    // A window can ask to stay above the others.
    bool KeepsAbove = true;
    // A window's position is reported, and a position set is honoured.
    bool ReportsPosition = true;
};

// The traits of a Qt platform plug-in by its name ("xcb", "wayland",
// "wayland-egl", "offscreen", "windows").
TWindowSystemTraits WindowSystemTraitsOf(QStringView platformName);

// The name of the platform the program runs on: Qt's, unless a test has
// put another in its place with SetPlatformNameOverride.
QString CurrentPlatformName();
// Tests act as if the program ran on `name`; an empty name ends that.
void SetPlatformNameOverride(const QString &name);
