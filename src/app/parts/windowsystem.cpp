#include "windowsystem.h"

#include <QGuiApplication>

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
