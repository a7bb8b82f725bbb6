// The resident program for real, on a D-Bus session bus and an X server of
// the test's own (dbus-daemon and Xvfb, started here): one instance for two
// starts at once, the tray icon's activation through a stand-in
// StatusNotifierWatcher, --copy-guid through the resident program and
// without one, the notification recorded by a stand-in notification
// server, and the global shortcut bound and activated through a stand-in
// GlobalShortcuts portal. The clipboard is read back with xclip.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "treepath.h"

#include <memory>

namespace {

// This is the bus name whose owner counts as the resident program, as ResidentOnBus checks.
const QString AppId = QStringLiteral("org.quorvale.Quorvale");
// The portal's object path. Session and request paths are built under it in the same way the
// portal builds them.
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

// Outside any anonymous namespace: D-Bus finds the fake portal's method by
// the type's name.
struct TShortcut
{
    // Id then Properties is marshalled as one structure, a string and a string-to-variant map. A
    // list of them is the shortcuts argument of BindShortcuts.
    QString Id;
    QVariantMap Properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const TShortcut &shortcut)
{
    // Both operators must go through the fields in the same order, inside one structure.
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

// The type has to be declared here so that qDBusRegisterMetaType in initTestCase can register it.
Q_DECLARE_METATYPE(TShortcut)

// Records the notifications it is asked to show.
class TFakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Summaries and Bodies are appended together, so the same index in each belongs to one
    // notification.
    QStringList Summaries;
    QStringList Bodies;

public slots:
    // The eight arguments follow the Notify method of the notification spec, and only summary and
    // body are kept. The returned id is the count so far, so it starts at 1 and is never 0.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        Summaries.append(summary);
        Bodies.append(body);
        return uint(Summaries.size());
    }
    // Only body text is announced as supported.
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

// The GlobalShortcuts interface of the portal, version 1: answers each
// request by the Response signal on the request's path, as the portal does.
class TFakeShortcutsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)

public:
    uint version() const { return 1; }
    // Session is the path from the latest CreateSession. BindShortcuts records shortcuts only for
    // this session, and Activate sends it.
    QString Session;
    QList<TShortcut> Bound;

    void Activate(const QString &id)
    {
        // Activated is sent from the portal path on this process's session bus with timestamp 0
        // and no options, as if the bound trigger had been pressed.
        QDBusMessage signal =
            QDBusMessage::createSignal(PortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                       QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(Session)) << id << qulonglong(0) << QVariantMap();
        QDBusConnection::sessionBus().send(signal);
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        // The session path joins the caller's name in its path form with the session_handle_token
        // the caller chose, and the caller gets it back as session_handle in the Response.
        const QString sender = Sender();
        Session = PortalPath + QStringLiteral("/session/") + sender + u'/' +
                  options.value(QStringLiteral("session_handle_token")).toString();
        QVariantMap results;
        results.insert(QStringLiteral("session_handle"), Session);
        return Respond(sender, options, results);
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath &session, const QList<TShortcut> &shortcuts,
                                  const QString &, const QVariantMap &options)
    {
        // A bind for any other session is ignored, yet it still gets a Response, so the caller is
        // never left waiting.
        if (session.path() == Session)
            Bound = shortcuts;
        return Respond(Sender(), options, {});
    }

private:
    QString Sender() const
    {
        // The unique name ":1.42" becomes "1_42": the leading colon is removed and dots turn into
        // underscores, so it can be part of an object path.
        QString sender = message().service();
        return sender.remove(0, 1).replace(u'.', u'_');
    }
    QDBusObjectPath Respond(const QString &sender, const QVariantMap &options, const QVariantMap &results)
    {
        // For sender 1_42 and token t the path is PortalPath/request/1_42/t. The path is returned
        // at once.
        const QString path = PortalPath + QStringLiteral("/request/") + sender + u'/' +
                             options.value(QStringLiteral("handle_token")).toString();
        // The Response comes from the event loop after this call has returned, so the caller has
        // the request path before the signal arrives. Its code 0 means success. Values are
        // captured by copy because the lambda outlives the call.
        QTimer::singleShot(0, this, [path, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << uint(0) << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(path);
    }
};

// A tray host as KDE's and the AppIndicator extension's: the items register
// with it, and the test activates them.
class TFakeWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    // A host is always reported as registered, so items go ahead and register.
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return Items; }
    QStringList Items; // "service" or "service/path"

public slots:
    // A registration that gives only an object path is stored behind the caller's unique name,
    // such as ":1.42/StatusNotifierItem". A service name is stored as given.
    void RegisterStatusNotifierItem(const QString &serviceOrPath)
    {
        Items.append(serviceOrPath.startsWith(u'/') ? message().service() + serviceOrPath : serviceOrPath);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    // The signal is only declared, so the exported interface lists it. This file never emits it.
    void StatusNotifierItemRegistered(const QString &service);
};

// The test functions run in the order they are declared. The first leaves m_resident for the next
// three, and the last ends it.
class TestResident : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twoStartsLeaveOneResident();
    void trayIconCopiesAndNotifies();
    void copyThroughResidentGivesNewGuids();
    void unknownFormFails();
    void globalShortcutCopies();
    void copyWithoutResidentKeepsTheClipboard();

private:
    QProcessEnvironment Environment() const;
    std::unique_ptr<QProcess> Start(const QStringList &args);
    QByteArray Clipboard() const;
    void SetClipboard(const QByteArray &text) const;

    // m_dir holds the config home of every child, so no run touches the user's settings.
    QTemporaryDir m_dir;
    QProcess m_xvfb;
    QProcess m_bus;
    QString m_display;
    QString m_busAddress;
    TFakeNotifications m_notifications;
    TFakeShortcutsPortal m_portal;
    TFakeWatcher m_watcher;
    // The resident program outlives the test function that started it and is ended either by the
    // last test or by cleanupTestCase.
    std::unique_ptr<QProcess> m_resident;
};

void TestResident::initTestCase()
{
    for (const char *tool : {"Xvfb", "dbus-daemon", "xclip"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is missing (scripts/install-deps.sh installs it)")
                                 .arg(QLatin1String(tool))));
    QVERIFY(m_dir.isValid());
    // With -displayfd 1, Xvfb prints the display number it chose to its stdout once it is ready.
    // That first line becomes DISPLAY, with ":" in front.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(m_xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), 20000);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
    // --nofork keeps dbus-daemon a child of the test so terminate stops it, and --print-address=1
    // puts the bus address on the first line of its stdout.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 20000);
    m_busAddress = QString::fromLatin1(m_bus.readLine().trimmed());
    // Before the first use of the session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toLatin1());
    qputenv("DISPLAY", m_display.toLatin1());

    // The list type has to be registered as well as the struct, because BindShortcuts takes a list
    // of them.
    qDBusRegisterMetaType<TShortcut>();
    qDBusRegisterMetaType<QList<TShortcut>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    const auto exportAll = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                           QDBusConnection::ExportAllSignals;
    // Each fake is exported at its object path first and then given the well-known name a client
    // looks for.
    QVERIFY(
        bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications, exportAll));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    QVERIFY(bus.registerObject(PortalPath, &m_portal, exportAll));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher, exportAll));
    QVERIFY(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
}

void TestResident::cleanupTestCase()
{
    // The resident program ends first, while the bus and the X server it uses are still there.
    if (m_resident) {
        m_resident->terminate();
        m_resident->waitForFinished(10000);
    }
    m_bus.terminate();
    m_xvfb.terminate();
    m_bus.waitForFinished(5000);
    m_xvfb.waitForFinished(5000);
}

QProcessEnvironment TestResident::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without WAYLAND_DISPLAY and with the xcb platform, each child uses the test's Xvfb display
    // and session bus.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // In the sanitizer build: libxkbcommon-x11 hands strndup a buffer of
    // xcb's without a terminating NUL, which strict string checks stop on at
    // every X11 start. That is the system library's, not ours; every other
    // check stays on (the last value of an option wins).
    const QString asanOptions = QStringLiteral("ASAN_OPTIONS");
    // The option is appended only when ASAN_OPTIONS is already set, so other builds get no such
    // variable.
    if (env.contains(asanOptions))
        env.insert(asanOptions, env.value(asanOptions) + QStringLiteral(":strict_string_checks=0"));
    return env;
}

std::unique_ptr<QProcess> TestResident::Start(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment());
    process->start(TreePath(QUORVALE_EXE), args);
    // The process is returned whether it started or not, and callers find out from its state or
    // exit code.
    process->waitForStarted(30000);
    return process;
}

QByteArray TestResident::Clipboard() const
{
    QProcess xclip;
    xclip.setProcessEnvironment(Environment());
    // xclip -o reads the CLIPBOARD selection on the same display as the children. A clipboard with
    // no owner reads as empty.
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.waitForFinished(10000);
    return xclip.readAllStandardOutput();
}

void TestResident::SetClipboard(const QByteArray &text) const
{
    QProcess xclip;
    xclip.setProcessEnvironment(Environment());
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.write(text);
    xclip.closeWriteChannel();
    // xclip keeps serving the text in the background and returns at once,
    // maybe before the X server has made it the owner.
    xclip.waitForFinished(10000);
    // The clipboard is polled until it reads back the text, so the next step never sees the old
    // owner.
    QTRY_COMPARE_WITH_TIMEOUT(Clipboard(), text, 10000);
}

namespace {

bool Braced(const QByteArray &text)
{
    // The whole text must be a single braced GUID in either case, with no line end after it.
    static const QRegularExpression braced(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\\}$"));
    return braced.match(QString::fromLatin1(text)).hasMatch();
}

bool ResidentOnBus()
{
    // An invalid reply counts as not registered.
    const QDBusReply<bool> reply = QDBusConnection::sessionBus().interface()->isServiceRegistered(AppId);
    return reply.isValid() && reply.value();
}

} // namespace

void TestResident::twoStartsLeaveOneResident()
{
    // The two starts come straight after each other so that both try to take the bus name.
    std::unique_ptr<QProcess> first = Start({QStringLiteral("--tray")});
    std::unique_ptr<QProcess> second = Start({QStringLiteral("--tray")});
    QTRY_VERIFY_WITH_TIMEOUT(ResidentOnBus(), 30000);
    // The one that lost the name asks the other to show its window and ends.
    QTRY_VERIFY_WITH_TIMEOUT(
        first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning, 30000);
    // The wait gives the other process time to end as well if it were going to. Exactly one may
    // have ended.
    QTest::qWait(500);
    QVERIFY((first->state() == QProcess::NotRunning) != (second->state() == QProcess::NotRunning));
    std::unique_ptr<QProcess> &ended = first->state() == QProcess::NotRunning ? first : second;
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    // The one still running is kept as the resident program for the tests that follow.
    m_resident = std::move(first->state() == QProcess::NotRunning ? second : first);
    // Its tray icon registered with the tray host.
    QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.Items.isEmpty(), 20000);
}

void TestResident::trayIconCopiesAndNotifies()
{
    if (!m_resident)
        QSKIP("no resident program");
    SetClipboard("before");
    // The item registered last is used. An entry of the form "service/path" is split at its first
    // slash, and a bare service name gets the default item path.
    QString item = m_watcher.Items.constLast();
    QString path = QStringLiteral("/StatusNotifierItem");
    if (const qsizetype slash = item.indexOf(u'/'); slash > 0) {
        path = item.mid(slash);
        item.truncate(slash);
    }
    QDBusMessage activate = QDBusMessage::createMethodCall(
        item, path, QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    // Activate takes x and y, here 0 and 0.
    activate << 0 << 0;
    // The count before the call lets only the new notification be checked.
    const qsizetype notified = m_notifications.Bodies.size();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(activate, QDBus::Block, 10000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(item + path + reply.errorMessage()));
    QTRY_VERIFY_WITH_TIMEOUT(Clipboard() != "before", 10000);
    const QByteArray copied = Clipboard();
    QVERIFY2(!copied.isEmpty(), copied.constData());
    // The notification says what went on the clipboard.
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.Bodies.size(), notified + 1, 10000);
    QCOMPARE(m_notifications.Bodies.constLast(), QString::fromLatin1(copied));
    QCOMPARE(m_notifications.Summaries.constLast(), QStringLiteral("Copied"));
}

void TestResident::copyThroughResidentGivesNewGuids()
{
    if (!m_resident)
        QSKIP("no resident program");
    QByteArrayList copies;
    for (int i = 0; i < 2; ++i) {
        // While the resident program runs, each --copy-guid run ends with code 0, and each leaves
        // a different braced GUID on the clipboard.
        std::unique_ptr<QProcess> copy = Start({QStringLiteral("--copy-guid=REG")});
        QVERIFY(copy->waitForFinished(30000));
        QCOMPARE(copy->exitCode(), 0);
        copies.append(Clipboard());
        QVERIFY2(Braced(copies.constLast()), copies.constLast().constData());
    }
    QVERIFY(copies.at(0) != copies.at(1));
}

void TestResident::unknownFormFails()
{
    if (!m_resident)
        QSKIP("no resident program");
    std::unique_ptr<QProcess> copy = Start({QStringLiteral("--copy-guid=NOSUCHFORM")});
    QVERIFY(copy->waitForFinished(30000));
    // An unknown form ends with code 1 and names the form on stderr.
    QCOMPARE(copy->exitCode(), 1);
    QVERIFY2(copy->readAllStandardError().contains("unknown form 'NOSUCHFORM'"), "no reason given");
}

void TestResident::globalShortcutCopies()
{
    if (!m_resident)
        QSKIP("no resident program");
    // Bound once at start, with the preferred trigger and a description.
    QTRY_COMPARE_WITH_TIMEOUT(m_portal.Bound.size(), 1, 20000);
    const TShortcut shortcut = m_portal.Bound.constFirst();
    // The binding has to carry the trigger and the description, with the exact text checked here.
    QCOMPARE(shortcut.Properties.value(QStringLiteral("preferred_trigger")).toString(),
             QStringLiteral("CTRL+ALT+g"));
    QCOMPARE(shortcut.Properties.value(QStringLiteral("description")).toString(),
             QStringLiteral("Copy a new GUID"));
    SetClipboard("before");
    // Activating the id that was bound stands in for the user pressing the shortcut.
    m_portal.Activate(shortcut.Id);
    QTRY_VERIFY_WITH_TIMEOUT(Clipboard() != "before", 10000);
    QVERIFY(!Clipboard().isEmpty());
}

void TestResident::copyWithoutResidentKeepsTheClipboard()
{
    if (m_resident) {
        // terminate asks the resident program to end, and the test expects a normal end with code
        // 0. It then waits until the name is gone from the bus.
        m_resident->terminate();
        QVERIFY(m_resident->waitForFinished(20000));
        QCOMPARE(m_resident->exitCode(), 0);
        m_resident.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ResidentOnBus(), 10000);
    std::unique_ptr<QProcess> copy = Start({QStringLiteral("--copy-guid=REG")});
    // With no resident program, the --copy-guid process owns the clipboard itself and keeps
    // running.
    QTRY_VERIFY_WITH_TIMEOUT(Braced(Clipboard()), 20000);
    // It serves the clipboard until another program takes it, then ends.
    QTest::qWait(300);
    QCOMPARE(copy->state(), QProcess::Running);
    // Once another program owns the clipboard, the copy process has nothing left to serve and ends
    // with code 0, and the other program's text stays.
    SetClipboard("another program");
    QVERIFY(copy->waitForFinished(20000));
    QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy->exitCode(), 0);
    QCOMPARE(Clipboard(), QByteArray("another program"));
}

// This process needs only an event loop and D-Bus. The windows and the clipboard belong to the
// children on Xvfb.
QTEST_GUILESS_MAIN(TestResident)
#include "tst_resident.moc"
