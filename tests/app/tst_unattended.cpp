// The program itself, started as a script would start it: on the offscreen
// platform, in a temporary folder, with every wait bounded.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

namespace {

constexpr int RunTimeoutMs = 60000;

struct TRun
{
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
    qint64 elapsedMs = 0;
};

// How the run finds (or misses) a display.
enum class TDisplay
{
    Offscreen, // QT_QPA_PLATFORM=offscreen, as CTest sets it
    None,      // no platform chosen and no display named
    Stale      // no platform chosen and a DISPLAY whose server is gone
};

// A display number no X server here listens on.
const QString StaleDisplay = QStringLiteral(":4093");

TRun RunProgram(const QString &folder, const QStringList &args, TDisplay display = TDisplay::Offscreen)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Without a session the offscreen platform warns about it; the program
    // keeps that warning out of its output.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (display == TDisplay::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else if (display == TDisplay::Stale)
        env.insert(QStringLiteral("DISPLAY"), StaleDisplay);
    // Nothing of the user's own configuration is read or written.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(QUORVALE_EXE), args);
    TRun run;
    run.finished = process.waitForStarted(RunTimeoutMs) && process.waitForFinished(RunTimeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.elapsedMs = clock.elapsed();
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestUnattended : public QObject
{
    Q_OBJECT

private slots:
    void generateSaveClose();
    void relativeOutputWithoutGeneration();
    void outputFolderMissing();
    void showOptionsWithoutDisplay();
    void versionAndHelpWithoutDisplay_data();
    void versionAndHelpWithoutDisplay();
    void staleDisplayFallsBackWhenClosing();
    void helpWriteErrorWithoutDisplay();
};

Q_DECLARE_METATYPE(TDisplay)

void TestUnattended::generateSaveClose()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("guids.txt"));
    const TRun run = RunProgram(dir.path(), {"-g", "-c", "100", "-of", out, "--close"});
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);

    const QByteArray bytes = testfiles::ReadFile(out);
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 100);
    // The offscreen platform's warnings stay out of a build log.
    QVERIFY2(!run.err.contains("propagateSizeHints"), run.err.constData());
    QVERIFY2(!run.err.contains("XDG_RUNTIME_DIR"), run.err.constData());
    QCOMPARE(bytes.count('\n'), 100);
    // The start-up format: "Hex xx-xx", upper case, no prefix or suffix.
    const QRegularExpression line(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last line break
    QCOMPARE(lines.size(), 100);
    for (const QByteArray &text : lines)
        QVERIFY2(text.endsWith('\r') && line.match(QString::fromLatin1(text.chopped(1))).hasMatch(),
                 text.constData());
}

void TestUnattended::relativeOutputWithoutGeneration()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TRun run = RunProgram(dir.path(), {"--output-file=empty.txt", "--close", "-f", "urn"});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("empty.txt"))));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("empty.txt"))).size(), 0);
}

void TestUnattended::outputFolderMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("missing/guids.txt"));
    const TRun run = RunProgram(dir.path(), {"-g", "-c", "10", "-of", out, "--close"});
    QVERIFY2(run.finished, "the program waited for someone to close an error box");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.elapsedMs < 20000, QByteArray::number(run.elapsedMs).constData());
    QVERIFY2(run.err.contains(out.toUtf8()), run.err.constData());
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestUnattended::showOptionsWithoutDisplay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TRun run = RunProgram(dir.path(), {"--show-options", "-v", "--close"});
    QVERIFY2(run.finished, "the parameters window waited for a user");
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("Run-time parameters: \n\nGeneral:\n"));
    QVERIFY(
        run.out.contains("\nErrors:\nv - Unregistered option  (Position: 2)\n\n-----------------------\n"));
}

void TestUnattended::versionAndHelpWithoutDisplay_data()
{
    QTest::addColumn<TDisplay>("display");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("help");

    const QStringList version{QStringLiteral("--version")};
    const QStringList help{QStringLiteral("--help")};
    QTest::addRow("--version, offscreen") << TDisplay::Offscreen << version << false;
    QTest::addRow("--version, no display") << TDisplay::None << version << false;
    QTest::addRow("--version, stale display") << TDisplay::Stale << version << false;
    QTest::addRow("-V among other options") << TDisplay::None << QStringList{"-g", "-c", "5", "-V"} << false;
    QTest::addRow("--help, offscreen") << TDisplay::Offscreen << help << true;
    QTest::addRow("--help, no display") << TDisplay::None << help << true;
    QTest::addRow("--help, stale display") << TDisplay::Stale << help << true;
    QTest::addRow("-h") << TDisplay::None << QStringList{"-h"} << true;
    QTest::addRow("-? and --version") << TDisplay::None << QStringList{"-?", "--version"} << true;
}

void TestUnattended::versionAndHelpWithoutDisplay()
{
    QFETCH(TDisplay, display);
    QFETCH(QStringList, args);
    QFETCH(bool, help);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const TRun run = RunProgram(dir.path(), args, display);
    QVERIFY2(run.finished, "the About window or the manual waited for a user");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    if (!help) {
        QCOMPARE(run.out, QByteArray("quorvale 1.1\n"));
        return;
    }
    QVERIFY2(run.out.startsWith("quorvale 1.1\nUsage: quorvale [OPTION]...\n"), run.out.constData());
    QVERIFY2(run.out.contains("\n  --close "), run.out.constData());
    // Where the manual is: the build's copy beside the program.
    const QString manual =
        QFileInfo(QStringLiteral(QUORVALE_EXE)).absolutePath() + QStringLiteral("/help/index.html");
    QVERIFY2(run.out.endsWith("\nManual: " + manual.toLocal8Bit() + "\n"), run.out.constData());
    // Nothing was started: no settings file appeared.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("config"))));
}

void TestUnattended::staleDisplayFallsBackWhenClosing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("guids.txt"));
    const TRun run = RunProgram(dir.path(), {"-g", "-c", "3", "-of", out, "--close"}, TDisplay::Stale);
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitStatus, QProcess::NormalExit); // not aborted by Qt
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(testfiles::ReadFile(out).count("\r\n"), 3);
    QVERIFY2(
        run.err.startsWith("quorvale: the display does not answer; starting on Qt's offscreen platform\n"),
        run.err.constData());
}

void TestUnattended::helpWriteErrorWithoutDisplay()
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUORVALE_EXE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(RunTimeoutMs));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(), QByteArray("quorvale: write error\n"));
}

QTEST_GUILESS_MAIN(TestUnattended)
#include "tst_unattended.moc"
