#pragma once
// What the window system lets the program do with its windows. Wayland
// compositors give a client neither its window's place on the screen nor a
// way to keep a window above the others; X11, Windows and the offscreen
// platform do both.

#include <QString>
#include <QStringView>

class QWidget;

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

// Puts a window in the band of topmost windows or takes it out, without
// moving or resizing it.
void SetTopmost(QWidget *window, bool on);

// Takes a topmost window out of the topmost band for as long as it lives, so
// that a modal window cannot hide behind it, and puts it back on every way out.
class TTopmostHandOver
{
public:
    TTopmostHandOver(QWidget *window, bool onTop) : m_window(window), m_onTop(onTop)
    {
        if (m_onTop)
            SetTopmost(m_window, false);
    }
    ~TTopmostHandOver()
    {
        if (m_onTop)
            SetTopmost(m_window, true);
    }
    TTopmostHandOver(const TTopmostHandOver &) = delete;
    TTopmostHandOver &operator=(const TTopmostHandOver &) = delete;

private:
    QWidget *m_window;
    bool m_onTop;
};
