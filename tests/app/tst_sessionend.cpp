// The program ended by its session (SIGTERM, SIGHUP) instead of Close:
// what was set in the window is in the settings file, and a file that
// would not change is not written.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"
#include "treepath.h"

#include <csignal>

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalKeepsWhatWasSet_data();
    void signalKeepsWhatWasSet();
    void nothingChangedNothingWritten();
};

namespace {

const QByteArray SettingsWithCount3("[GUID_PARAMS]\nGuidCount = 3\nAutoGen=1\n");

// Starts the program on the offscreen platform with its settings file and
// an output file in dir, waits until the output file stands (the window is
// then up), sends the signal and waits for the end.
void StartAndSignal(QProcess &process, const QTemporaryDir &dir, const QStringList &args, int signal)
{
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    process.start(
        TreePath(QUORVALE_EXE),
        QStringList{QStringLiteral("-i"), dir.filePath(QStringLiteral("q.ini")), QStringLiteral("-of"), out} +
            args);
    QVERIFY(process.waitForStarted(30000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(out), 60000);
    // The output file is written at the end of the start-up; the keeper
    // that catches the signal is up before it.
    ::kill(pid_t(process.processId()), signal);
    QVERIFY2(process.waitForFinished(30000), "the program did not end on the signal");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

void TestSessionEnd::signalKeepsWhatWasSet_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSessionEnd::signalKeepsWhatWasSet()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("q.ini"));
    testfiles::WriteFile(ini, SettingsWithCount3);
    QProcess process;
    // -c 9 sets the count in the window, as typing 9 into its box would.
    StartAndSignal(process, dir, {QStringLiteral("-c"), QStringLiteral("9")}, signal);
    if (QTest::currentTestFailed())
        return;
    const QByteArray written = testfiles::ReadFile(ini);
    QVERIFY2(written.contains("GuidCount=9"), written.constData());
}

void TestSessionEnd::nothingChangedNothingWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("q.ini"));
    // Spaced as the writer never writes it: a write would show.
    testfiles::WriteFile(ini, SettingsWithCount3);
    QProcess process;
    StartAndSignal(process, dir, {}, SIGTERM);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testfiles::ReadFile(ini), SettingsWithCount3);
}

QTEST_GUILESS_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
