#include "windowsystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

QString &PlatformNameOverride()
{
    static QString name;
    return name;
}

} // namespace

TWindowSystemTraits WindowSystemTraitsOf(QStringView platformName)
{
    TWindowSystemTraits traits;
    if (platformName.startsWith(u"wayland", Qt::CaseInsensitive)) {
        traits.KeepsAbove = false;
        traits.ReportsPosition = false;
    }
    return traits;
}

QString CurrentPlatformName()
{
    const QString &name = PlatformNameOverride();
    return name.isEmpty() ? QGuiApplication::platformName() : name;
}

void SetPlatformNameOverride(const QString &name)
{
    PlatformNameOverride() = name;
}

void SetTopmost(QWidget *window, bool on)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
    QWindow *handle = window->windowHandle();
    if (!handle) {
        // No native window yet: the flag goes with it when it is made.
        window->setWindowFlags(flags);
        return;
    }
    // Changing the widget's flags would destroy and re-create the native
    // window: a new id, a flicker, and a new place in the task bar. The
    // window that exists takes the hint instead, and the widget only
    // records it.
    window->overrideWindowFlags(flags);
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
}
