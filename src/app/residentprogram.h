#pragma once
// The program resident for a desktop session (quorvale --tray): the bus
// name that makes it the one instance, the tray icon and its menu, the
// copy of one new GUID (from the tray, the global shortcut or another
// start with --copy-guid), its notification, the autostart switch, and a
// window that hides instead of closing while the tray icon is there.

#include <QObject>
#include <QString>

#include "guidcopy.h"

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
class QWindow;
class TFormMain;
class TGlobalShortcut;
class TResidentService;

class TResidentProgram : public QObject
{
    Q_OBJECT

public:
    explicit TResidentProgram(TFormMain *window);
    ~TResidentProgram() override;

    enum class TStart
    {
        Resident,       // the bus name is ours
        AlreadyRunning, // another process holds it
        NoBus           // no session bus: a window of its own
    };
    // Takes the bus name, shows the tray icon (or, without a tray host, the
    // window, saying so on stderr) and binds the global shortcut where the
    // portal offers it.
    TStart Start(QString &reason);

    // One new GUID in form (empty: the chosen one) on the clipboard; true
    // with the text, false with the reason.
    bool CopyNewGuid(const QString &form, QString &textOrReason);
    // Shows and raises the window; token: the XDG activation token of the
    // start that asked for it.
    void ShowWindow(const QString &activationToken);
    // Saves the settings and ends the program.
    void Quit();

    QSystemTrayIcon *TrayIcon() const { return m_tray; }
    QMenu *Menu() const { return m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateTray();
    void FillMenu();
    // The texts of the menu in the current language.
    void SetTexts();
    // A copy from the menu, the icon or the shortcut: says why it failed.
    void CopyFromTray(const QString &form);
    void SetGuidKind(bool timeOrdered);
    // Lets the window system's time catch up before a second try at the
    // clipboard.
    void RefreshWindowSystemTime();

    TFormMain *m_window;
    TResidentService *m_service = nullptr;
    TGlobalShortcut *m_shortcut = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_formsMenu = nullptr;
    QMenu *m_kindMenu = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_random = nullptr;
    QAction *m_timeOrdered = nullptr;
    QAction *m_notify = nullptr;
    QAction *m_autostart = nullptr;
    QAction *m_show = nullptr;
    QAction *m_quit = nullptr;
    TGuidCopier m_copier;
    bool m_quitting = false;
    std::unique_ptr<QWindow> m_timeWindow;
    int m_timeRequests = 0;
};
