#pragma once
// Keeps a window's settings file up to date while the program runs, for a
// program that is ended by its desktop session rather than by Close: after
// the user's last input or a change of the window's size or place (a short
// pause first, so that typing a number writes once), when the session
// manager asks for its data, and on SIGTERM, SIGHUP or SIGINT, after which
// the program ends. Whether anything changed, and the writing itself, are
// the caller's (a write of nothing new is skipped there).

#include <QObject>

#include <functional>

class QTimer;
class QWidget;
class TSessionEndSignals;

class TSettingsKeeper : public QObject
{
    Q_OBJECT

public:
    // The pause after the last change before the file is written.
    static constexpr int DefaultDelayMs = 1000;

    // saveIfChanged writes the settings when they differ from the file's;
    // takeSavedState (run once the event loop has started and the window
    // stands where the window system put it) records what the file holds.
    // The keeper is a child of the window.
    TSettingsKeeper(QWidget *window, std::function<void()> saveIfChanged,
                    std::function<void()> takeSavedState);

    void SetDelay(int ms);
    // Something may have changed (a command that came without input, such
    // as a tray menu's): check after the pause.
    void Touch();
    // Checks at once (and stops a pending pause).
    void SaveNow();

signals:
    // The session asked the program to end: the settings are written, and
    // the event loop is told to end next.
    void ending(int signal);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EndRequested(int signal);

    QWidget *m_window;
    std::function<void()> m_saveIfChanged;
    QTimer *m_pause;
    TSessionEndSignals *m_endSignals;
};
