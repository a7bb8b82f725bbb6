#pragma once
// Gives a test its own empty configuration folder for as long as this object
// lives, so that a main window neither reads the user's settings file nor
// leaves one behind for the next test.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TIsolatedSettings
{
public:
    TIsolatedSettings()
        : m_old(qgetenv("XDG_CONFIG_HOME")), m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    }
    ~TIsolatedSettings()
    {
        if (m_hadOld)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TIsolatedSettings(const TIsolatedSettings &) = delete;
    TIsolatedSettings &operator=(const TIsolatedSettings &) = delete;

    // The configuration folder and the settings file a window uses in it.
    QString ConfigDir() const { return m_dir.path(); }
    QString SettingsFile() const { return m_dir.path() + QStringLiteral("/quorvale/quorvale.ini"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld;
};
