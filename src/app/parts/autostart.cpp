/*
 * Keeps a desktop autostart entry for the program's tray mode in the user's config folder.
 * AutostartFilePath names the file after the desktop id. AutostartEnabled reads it, and
 * SetAutostart removes it or writes a fixed entry that starts the program with --tray, setting
 * reason only when a step fails.
 */
#include "autostart.h"

#include "desktopid.h"
#include "platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString AutostartFilePath()
{
    return platform::UserConfigFolder() + QStringLiteral("/autostart/") + QLatin1String(DesktopAppId) +
           QStringLiteral(".desktop");
}

bool AutostartEnabled()
{
    QFile file(AutostartFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A line that reads exactly "Hidden=true" once trimmed (for example " Hidden=true\r") counts
    // as disabled; any other content, even an empty file, counts as enabled.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.trimmed() == "Hidden=true")
            return false;
    return true;
}

bool SetAutostart(bool on, QString &reason)
{
    const QString path = AutostartFilePath();
    if (!on) {
        // Turning autostart off also succeeds when there is no file to remove.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        reason = QStringLiteral("cannot remove %1").arg(path);
        return false;
    }
    // mkpath succeeds when the folder already exists, too.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        reason = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // QSaveFile replaces the entry only on commit, so a failed write leaves any earlier entry as
    // it was.
    QSaveFile file(path);
    const QByteArray entry = QByteArrayLiteral("[Desktop Entry]\n"
                                               "Type=Application\n"
                                               "Name=Quorvale\n"
                                               "Comment=GUIDs on the clipboard from the system tray\n"
                                               "Exec=quorvale --tray\n"
                                               "Icon=quorvale\n"
                                               "Terminal=false\n"
                                               "X-GNOME-Autostart-enabled=true\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size() || !file.commit()) {
        reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
