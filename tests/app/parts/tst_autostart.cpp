// The "Start with the desktop" switch: the autostart entry written with the
// desktop id and Exec=quorvale --tray, read back, and removed.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "autostart.h"

class TestAutostart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writtenReadAndRemoved();
    void hiddenEntryIsOff();

private:
    // One temporary directory serves the whole test object; init points XDG_CONFIG_HOME at it, so
    // entries land there and not in the user's own configuration.
    QTemporaryDir m_config;
};

void TestAutostart::init()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // The directory is shared by every test function, so this clears any entry an earlier one
    // left, and each test starts with none.
    QFile::remove(AutostartFilePath());
}

void TestAutostart::writtenReadAndRemoved()
{
    // The path is XDG_CONFIG_HOME, then autostart, then the desktop id.
    QCOMPARE(AutostartFilePath(), m_config.path() + QStringLiteral("/autostart/org.quorvale.Quorvale.desktop"));
    QVERIFY(!AutostartEnabled());
    QString reason;
    // On failure SetAutostart fills reason, which becomes the test's message.
    QVERIFY2(SetAutostart(true, reason), qPrintable(reason));
    QVERIFY(AutostartEnabled());
    QFile entry(AutostartFilePath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nExec=quorvale --tray\n"));
    QVERIFY2(SetAutostart(false, reason), qPrintable(reason));
    QVERIFY(!QFile::exists(AutostartFilePath()));
    QVERIFY(!AutostartEnabled());
    // Removing what is not there is no failure.
    QVERIFY(SetAutostart(false, reason));
}

void TestAutostart::hiddenEntryIsOff()
{
    // The autostart folder may not exist yet, so it is made before the file is written.
    QVERIFY(QDir().mkpath(m_config.path() + QStringLiteral("/autostart")));
    QFile entry(AutostartFilePath());
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=quorvale --tray\nHidden=true\n");
    entry.close();
    // The entry exists, yet Hidden=true makes it count as off, so AutostartEnabled goes by the
    // content and not only by whether the file is there.
    QVERIFY(!AutostartEnabled());
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
