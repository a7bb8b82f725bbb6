/*
 * Keeps the program resident for a desktop session. It claims the bus name through
 * TResidentService, builds a tray icon with its menu, and binds a global shortcut. Every copy (an
 * icon click, a menu item, the shortcut, or a request passed in by the service) ends in
 * CopyNewGuid. CopyNewGuid formats the text with TGuidCopier from the window's session parameters
 * and output forms, then retries the clipboard after nudging the window-system time. The menus
 * read the window's settings and forms each time they open. An event filter turns closing the
 * window into hiding it while the tray icon is shown.
 */
#include "residentprogram.h"

#include "appicons.h"
#include "autostart.h"
#include "clipboardtext.h"
#include "desktopbus.h"
#include "formmain.h"
#include "outputformchoice.h"
#include "texts.h"
#include "windowsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QThread>
#include <QWindow>

#include <cstdio>

namespace {

// The trigger the portal is asked for; the desktop lets the user choose another.
const QString PreferredTrigger = QStringLiteral("CTRL+ALT+g");
const QString ShortcutId = QStringLiteral("copy-new-guid");

// Messages go to stderr because a resident program may have no window to show them in.
void Tell(const QString &message)
{
    std::fprintf(stderr, "quorvale: %s\n", qUtf8Printable(message));
}

} // namespace

// The service is a child of this object, so its callbacks, which capture this, cannot outlive it;
// this object in turn is a child of the window.
TResidentProgram::TResidentProgram(TFormMain *window) : QObject(window), m_window(window)
{
    m_service = new TResidentService(
        [this](const QString &form, QString &textOrReason) { return CopyNewGuid(form, textOrReason); },
        [this](const QString &token) { ShowWindow(token); }, this);
}

// Defined here, where QWindow is complete, because m_timeWindow is a std::unique_ptr to it.
TResidentProgram::~TResidentProgram() = default;

TResidentProgram::TStart TResidentProgram::Start(QString &reason)
{
    if (!desktop::SessionBusConnected()) {
        reason = QStringLiteral("no D-Bus session bus");
        return TStart::NoBus;
    }
    // A failed claim counts as AlreadyRunning only when another resident answers; any other
    // failure is treated like a missing bus, with Claim's reason.
    if (!m_service->Claim(reason))
        return desktop::ResidentRunning() ? TStart::AlreadyRunning : TStart::NoBus;
    CreateTray();
    // Closing the window only hides it while the icon can bring it back.
    m_window->installEventFilter(this);
    connect(m_window->Language(), &TLanguageMenu::languageChanged, this, &TResidentProgram::SetTexts);
    // Without a tray host the window is shown instead; the event filter then lets it close for
    // real, because the icon is not visible.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
    } else {
        Tell(QStringLiteral("no system tray on this desktop; opening the window"));
        m_window->show();
    }
    m_shortcut = new TGlobalShortcut(ShortcutId, GetString(QStringLiteral("Shortcut_CopyNew")),
                                     PreferredTrigger, this);
    connect(m_shortcut, &TGlobalShortcut::activated, this, [this] { CopyFromTray(QString()); });
    QString shortcutReason;
    // A shortcut that cannot be bound is only reported; the program still stays resident.
    if (!m_shortcut->Start(shortcutReason))
        Tell(shortcutReason +
             QStringLiteral("; bind `quorvale --copy-guid` in the desktop's keyboard settings"));
    return TStart::Resident;
}

void TResidentProgram::CreateTray()
{
    // The menu is parented to the window because a QMenu needs a widget parent and this object is
    // not one.
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    m_copy = m_menu->addAction(QString(), this, [this] { CopyFromTray(QString()); });
    m_copy->setObjectName(QStringLiteral("actTrayCopy"));
    m_formsMenu = m_menu->addMenu(QString());
    m_formsMenu->setObjectName(QStringLiteral("mnuTrayForms"));
    // The forms menu is rebuilt on every opening, so forms added in the window since then appear.
    connect(m_formsMenu, &QMenu::aboutToShow, this, &TResidentProgram::FillMenu);
    m_kindMenu = m_menu->addMenu(QString());
    m_kindMenu->setObjectName(QStringLiteral("mnuTrayKind"));
    // The group makes the two kinds exclusive; the check mark is set from the session each time
    // the menu opens, since the window can change the kind too.
    auto *kinds = new QActionGroup(m_kindMenu);
    m_random = m_kindMenu->addAction(QString(), this, [this] { SetGuidKind(false); });
    m_timeOrdered = m_kindMenu->addAction(QString(), this, [this] { SetGuidKind(true); });
    for (QAction *kind : {m_random, m_timeOrdered}) {
        kind->setCheckable(true);
        kinds->addAction(kind);
    }
    connect(m_kindMenu, &QMenu::aboutToShow, this, [this] {
        const bool timeOrdered = m_window->Session()->Parameters().GuidKind == TGuidKind::TimeOrdered;
        (timeOrdered ? m_timeOrdered : m_random)->setChecked(true);
    });
    m_menu->addSeparator();
    m_notify = m_menu->addAction(QString());
    m_notify->setObjectName(QStringLiteral("actTrayNotify"));
    m_notify->setCheckable(true);
    m_notify->setChecked(m_window->Settings()->TrayNotify());
    // Each toggle is saved at once rather than waiting for the window to close.
    connect(m_notify, &QAction::toggled, this, [this](bool on) {
        m_window->Settings()->SetTrayNotify(on);
        m_window->Settings()->SaveIfChanged();
    });
    m_autostart = m_menu->addAction(QString());
    m_autostart->setObjectName(QStringLiteral("actTrayAutostart"));
    m_autostart->setCheckable(true);
    m_autostart->setChecked(AutostartEnabled());
    // This uses triggered, which fires only on the user's click, so resetting the check after a
    // failure does not call this lambda again.
    connect(m_autostart, &QAction::triggered, this, [this](bool on) {
        QString reason;
        if (!SetAutostart(on, reason)) {
            Tell(reason);
            m_autostart->setChecked(AutostartEnabled());
        }
    });
    m_menu->addSeparator();
    m_show = m_menu->addAction(QString(), this, [this] { ShowWindow(QString()); });
    m_show->setObjectName(QStringLiteral("actTrayShow"));
    m_quit = m_menu->addAction(QString(), this, &TResidentProgram::Quit);
    m_quit->setObjectName(QStringLiteral("actTrayQuit"));

    m_tray = new QSystemTrayIcon(QuorvaleIcon(AppIconName.toString()), this);
    m_tray->setContextMenu(m_menu);
    // Only a click or a double click copies; the context click opens the menu by itself.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            CopyFromTray(QString());
    });
    // Texts and forms are set once here so the menu is complete before its first aboutToShow.
    SetTexts();
    FillMenu();
}

void TResidentProgram::SetTexts()
{
    m_copy->setText(GetString(QStringLiteral("Tray_CopyNew")));
    m_formsMenu->setTitle(GetString(QStringLiteral("Tray_CopyForm")));
    m_kindMenu->setTitle(GetString(QStringLiteral("Tray_GuidKind")));
    m_random->setText(GetString(QStringLiteral("Tray_KindRandom")));
    m_timeOrdered->setText(GetString(QStringLiteral("Tray_KindTimeOrdered")));
    m_notify->setText(GetString(QStringLiteral("Tray_Notify")));
    m_autostart->setText(GetString(QStringLiteral("Tray_Autostart")));
    m_show->setText(GetString(QStringLiteral("Tray_ShowWindow")));
    m_quit->setText(GetString(QStringLiteral("Tray_Quit")));
    m_tray->setToolTip(QStringLiteral("Quorvale: ") + GetString(QStringLiteral("Shortcut_CopyNew")));
}

void TResidentProgram::FillMenu()
{
    // Every built-in form by its index, then the user's forms by name, as
    // they stand when the menu opens.
    m_formsMenu->clear();
    for (int i = 0; i < GuidFormatCount; ++i) {
        // Access keys 0 to 9, then A to I before the index.
        const QString index = QString::number(i);
        // Index 3 gives "&3  name"; index 12 gives "&C  12  name", because the letter, not the
        // number, carries the access key past 9.
        const QString caption =
            i < 10 ? QStringLiteral("&%1  %2").arg(index, GuidFormatName(i))
                   : QStringLiteral("&%1  %2  %3").arg(QChar(u'A' + (i - 10)), index, GuidFormatName(i));
        m_formsMenu->addAction(caption, this, [this, index] { CopyFromTray(index); });
    }
    const QList<TOutputForm> &forms = m_window->OutputForms()->Forms();
    if (!forms.isEmpty())
        m_formsMenu->addSeparator();
    for (const TOutputForm &form : forms) {
        QString caption = form.Name;
        // Doubling '&' shows a literal ampersand in a user's form name instead of making the next
        // letter an access key.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name is captured by value, so the action still copies that form after the list
        // changes.
        m_formsMenu->addAction(caption, this, [this, name = form.Name] { CopyFromTray(name); });
    }
}

bool TResidentProgram::CopyNewGuid(const QString &form, QString &textOrReason)
{
    const TGuidCopySource source{m_window->Session()->Parameters(), m_window->OutputForms()->Forms(),
                                 m_window->OutputForms()->Chosen()};
    // On failure the copier's reason is already in textOrReason.
    if (!m_copier.NewGuidText(source, form, textOrReason))
        return false;
    // On X11 the selection is taken with the time of the last event the
    // program has read; a request that comes over D-Bus (the tray, the
    // shortcut, --copy-guid) to a program with no window shown can be older
    // than another program's claim. A fresh event brings a fresh time; a
    // loaded machine may take a while to deliver it.
    TClipboardResult result = PutTextOnClipboard(textOrReason);
    // Up to five retries, each after at least 100 ms in RefreshWindowSystemTime: at most six
    // attempts and about half a second of waiting.
    for (int attempt = 0; attempt < 5 && !result.Taken; ++attempt) {
        RefreshWindowSystemTime();
        result = PutTextOnClipboard(textOrReason);
    }
    if (!result.Taken) {
        textOrReason = result.Reason.isEmpty()
                           ? QStringLiteral("the clipboard did not take the text")
                           : QStringLiteral("the clipboard did not take the text: ") + result.Reason;
        return false;
    }
    // At this point textOrReason holds the copied text, so the notification shows it.
    if (m_window->Settings()->TrayNotify())
        desktop::Notify(GetString(QStringLiteral("Tray_Copied")), textOrReason);
    return true;
}

void TResidentProgram::RefreshWindowSystemTime()
{
    // A property change of a window of our own, never shown, comes back
    // as an event that carries the server's time.
    if (!m_timeWindow) {
        // Created once and never shown; create() gives it a native window whose properties can
        // change.
        m_timeWindow = std::make_unique<QWindow>();
        m_timeWindow->create();
    }
    // The counter makes every title different, so each call is a real property change that the
    // server answers.
    m_timeWindow->setTitle(QString::number(++m_timeRequests));
    QElapsedTimer clock;
    clock.start();
    // Blocks the caller for about 100 ms, handling everything but user input so no click acts in
    // the middle of a copy; the short sleep keeps the loop from spinning.
    while (clock.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

void TResidentProgram::CopyFromTray(const QString &form)
{
    QString textOrReason;
    if (!CopyNewGuid(form, textOrReason)) {
        Tell(textOrReason);
        // The balloon appears only while the icon shows; stderr gets every failure.
        if (m_tray && m_tray->isVisible())
            m_tray->showMessage(QStringLiteral("Quorvale"), textOrReason, QSystemTrayIcon::Warning);
    }
}

void TResidentProgram::SetGuidKind(bool timeOrdered)
{
    TWindowSettings *settings = m_window->Settings();
    // The kind is changed in the state read from the window's controls and written back to them,
    // so the window and the saved settings agree.
    TSettings state = settings->FromControls();
    state.GuidKind = timeOrdered ? TGuidKind::TimeOrdered : TGuidKind::Random;
    settings->ToControls(state);
    m_window->InitControls();
    settings->SaveIfChanged();
}

void TResidentProgram::ShowWindow(const QString &activationToken)
{
    // Wayland raises a window only with a token from the start that asked.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    m_window->show();
    // Clears only the minimized bit, so a maximized window stays maximized.
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
}

void TResidentProgram::Quit()
{
    // Set before the close, so the event filter lets this close through.
    m_quitting = true;
    // The close saves the settings as any close does.
    m_window->close();
    QCoreApplication::quit();
}

bool TResidentProgram::eventFilter(QObject *watched, QEvent *event)
{
    // The close is stopped only while the tray icon is shown, since otherwise the window could not
    // be brought back.
    if (watched == m_window && event->type() == QEvent::Close && !m_quitting && m_tray &&
        m_tray->isVisible()) {
        // Saved here because a stopped close would otherwise skip the save a close does.
        m_window->Settings()->SaveIfChanged();
        m_window->hide();
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
