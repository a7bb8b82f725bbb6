// Telling a display that is gone from one that answers, before Qt tries it.

#include "platform.h"

#include <QTest>

class TestDisplayServer : public QObject
{
    Q_OBJECT

private slots:
    void localX11SocketPath_data();
    void localX11SocketPath();
    void staleDisplayIsUnreachable();
};

// Each row pairs a DISPLAY value with the local socket path expected. Only a plain ":N",
// optionally with ".screen", or "unix:N" gives a path: ":12.1" drops the screen and gives X12. Any
// other host, a missing, non-digit or signed number, no colon, or an empty value gives the empty
// string.
void TestDisplayServer::localX11SocketPath_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("socket"); // empty: cannot be checked here

    QTest::addRow("first display") << QStringLiteral(":0") << QStringLiteral("/tmp/.X11-unix/X0");
    QTest::addRow("with screen") << QStringLiteral(":12.1") << QStringLiteral("/tmp/.X11-unix/X12");
    QTest::addRow("unix host") << QStringLiteral("unix:3") << QStringLiteral("/tmp/.X11-unix/X3");
    QTest::addRow("other host") << QStringLiteral("build-host:0") << QString();
    QTest::addRow("ssh forwarding") << QStringLiteral("localhost:10.0") << QString();
    QTest::addRow("IPv6 host") << QStringLiteral("::1:0") << QString();
    QTest::addRow("no number") << QStringLiteral(":") << QString();
    QTest::addRow("letters") << QStringLiteral(":x") << QString();
    QTest::addRow("signed number") << QStringLiteral(":+1") << QString();
    QTest::addRow("no colon") << QStringLiteral("0") << QString();
    QTest::addRow("empty") << QString() << QString();
}

// Runs once for each row of localX11SocketPath_data and compares the result exactly, so an empty
// expected socket also demands an empty result.
void TestDisplayServer::localX11SocketPath()
{
    QFETCH(QString, display);
    QFETCH(QString, socket);
    QCOMPARE(platform::LocalX11SocketPath(display), socket);
}

// On Windows and macOS reachability is only checked to be true. Elsewhere WAYLAND_DISPLAY is
// cleared, so DISPLAY alone decides.
void TestDisplayServer::staleDisplayIsUnreachable()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    QVERIFY(platform::DisplayServerReachable());
#else
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":4093"); // no X server listens on this one
    const bool stale = platform::DisplayServerReachable();
    qputenv("DISPLAY", "remote-host:0"); // cannot be checked: Qt decides
    const bool remote = platform::DisplayServerReachable();
    // Both variables are put back before any QVERIFY, because a failing check returns from the
    // test and would leave the changed environment to later tests.
    qputenv("DISPLAY", oldDisplay);
    qputenv("WAYLAND_DISPLAY", oldWayland);
    QVERIFY(!stale);
    QVERIFY(remote);
#endif
}

QTEST_GUILESS_MAIN(TestDisplayServer)
#include "tst_displayserver.moc"
