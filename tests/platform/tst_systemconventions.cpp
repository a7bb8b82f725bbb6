// The system's conventions the portable code asks the platform layer about:
// which file names carry a folder, and where per-user settings go.

#include "platform.h"

#include <QDir>
#include <QTest>

class TestSystemConventions : public QObject
{
    Q_OBJECT

private slots:
    void nameHasFolderPart_data();
    void nameHasFolderPart();
    void userConfigFolder_data();
    void userConfigFolder();
};

void TestSystemConventions::nameHasFolderPart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasFolder");

    // BuiltForWindows is read as a plain bool, so the expected results follow the build, not the
    // running system. A backslash or drive prefix counts as a folder part only in a Windows build,
    // while "/" counts everywhere.
    const bool onWindows = platform::BuiltForWindows;
    QTest::addRow("plain name") << QStringLiteral("quorvale.ini") << false;
    QTest::addRow("empty") << QString() << false;
    // A bare ".." has no separator, so it counts as no folder part, just like the empty name.
    QTest::addRow("dot dot") << QStringLiteral("..") << false;
    QTest::addRow("slash") << QStringLiteral("conf/quorvale.ini") << true;
    QTest::addRow("absolute") << QStringLiteral("/etc/quorvale.ini") << true;
    QTest::addRow("backslash") << QStringLiteral("conf\\quorvale.ini") << onWindows;
    QTest::addRow("drive") << QStringLiteral("C:quorvale.ini") << onWindows;
}

void TestSystemConventions::nameHasFolderPart()
{
    QFETCH(QString, name);
    QFETCH(bool, hasFolder);
    QCOMPARE(platform::NameHasFolderPart(name), hasFolder);
}

void TestSystemConventions::userConfigFolder_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QString>("folder");

    // In a Windows build, a single row expects an empty folder whatever XDG_CONFIG_HOME holds.
    if (platform::BuiltForWindows) {
        QTest::addRow("beside the program") << QByteArray("C:/config") << QString();
        return;
    }
    const QString absolute = QDir::tempPath() + QStringLiteral("/config");
    // An absolute value is used as given. A relative one falls back to ".config" in the home
    // folder.
    QTest::addRow("absolute XDG_CONFIG_HOME") << absolute.toLocal8Bit() << absolute;
    // The XDG rules ignore a relative value.
    QTest::addRow("relative XDG_CONFIG_HOME")
        << QByteArray("relative/config") << QDir::homePath() + QStringLiteral("/.config");
}

void TestSystemConventions::userConfigFolder()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, folder);
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    const QString result = platform::UserConfigFolder();
    // The old value is put back before QCOMPARE, so a failing row does not leave the changed
    // variable to the next row.
    qputenv("XDG_CONFIG_HOME", old);
    QCOMPARE(result, folder);
}

QTEST_GUILESS_MAIN(TestSystemConventions)
#include "tst_systemconventions.moc"
