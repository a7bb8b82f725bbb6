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

#include <cerrno>
#include <cstring>

#include "filesizelimit.h"
#include "fulldevice.h"
#include "refusedoutput.h"
#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include "ordinaryuser.h"
#include "treepath.h"
#endif

namespace {

// Bound for each of the two waits in RunProgram, the start and the finish, so a program that sits
// waiting for a user fails its test within about two minutes instead of blocking the whole run;
// helpWriteErrorWithoutDisplay uses it for its single wait as well.
constexpr int RunTimeoutMs = 60000;

// What one run of the program left behind, filled by RunProgram after the process has ended or
// been killed; tests check finished first, because the exit code and output of a killed run say
// nothing about how the program itself ends.
struct TRun
{
    // True only when the process both started and ended within RunTimeoutMs each; false means
    // RunProgram had to kill it.
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
    // Measured from just before the start to after the waits and any kill, so it includes
    // start-up; outputFolderMissing holds it under 20 seconds.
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

// fileSizeLimit >= 0 runs the program as on a full disk (filesizelimit.h).
// asOrdinaryUser runs the program as an ordinary user (ordinaryuser.h).
TRun RunProgram(const QString &folder, const QStringList &args, qint64 fileSizeLimit = -1,
                TDisplay display = TDisplay::Offscreen, bool asOrdinaryUser = false)
{
    // Each call builds its own process, environment and clock, so no state passes from one run to
    // the next.
    QProcess process;
    // Set before the start so that the limit is already in force for the child's first write; the
    // tests pass 0 to make every write that grows a file fail, and -1 leaves size unlimited.
    LimitChildFileSize(process, fileSizeLimit);
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every display choice inherited from the caller's session is removed here, so what the child
    // sees depends only on the display argument below; without this a desktop session would give
    // the tests real windows and the None and Stale cases would not hold.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Without a session the offscreen platform warns about it; the program
    // keeps that warning out of its output.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Offscreen sets only the platform, Stale sets only DISPLAY, and None adds nothing, leaving
    // the program to find no display at all.
    if (display == TDisplay::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else if (display == TDisplay::Stale)
        env.insert(QStringLiteral("DISPLAY"), StaleDisplay);
    // Nothing of the user's own configuration is read or written.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    // With the ordinary user, HOME also points into the temporary folder, so files that user's
    // process keeps under its home stay inside the folder the test owns.
    if (asOrdinaryUser)
        env.insert(QStringLiteral("HOME"), folder);
    process.setProcessEnvironment(env);
    // Started before the start call so elapsedMs counts start-up as well as the run.
    QElapsedTimer clock;
    clock.start();
#ifdef Q_OS_UNIX
    if (asOrdinaryUser) {
        // The process started here is the command ordinaryuser::Command builds around the program
        // and its arguments; it gets the environment set above like any other run.
        const ordinaryuser::TCommand command = ordinaryuser::Command(TreePath(QUORVALE_EXE), args);
        process.start(command.Program, command.Args);
    } else {
        process.start(TreePath(QUORVALE_EXE), args);
    }
#else
    process.start(TreePath(QUORVALE_EXE), args);
#endif
    TRun run;
    // The && means that a failed start skips the finish wait and leaves finished false.
    run.finished = process.waitForStarted(RunTimeoutMs) && process.waitForFinished(RunTimeoutMs);
    if (!run.finished) {
        // A run that overran is killed so the test reports it rather than leaving a child behind;
        // the short wait lets the exit status settle before it is read.
        process.kill();
        process.waitForFinished(5000);
    }
    run.elapsedMs = clock.elapsed();
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    // Both streams are read only after the process ended, so everything QProcess buffered during
    // the run is returned at once.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Overload for the display tests: unlimited file size and the current user, with only the display
// chosen.
TRun RunProgram(const QString &folder, const QStringList &args, TDisplay display)
{
    return RunProgram(folder, args, -1, display);
}

} // namespace

// Each test starts the built program as a separate process, almost always through RunProgram with
// its own QTemporaryDir as working folder and configuration home, so a failed case leaves nothing
// for the next one.
class TestUnattended : public QObject
{
    Q_OBJECT

private slots:
    void generateSaveClose();
    void relativeOutputWithoutGeneration();
    void outputFolderMissing();
    void refusedOutputKeepsTheOldFile_data();
    void refusedOutputKeepsTheOldFile();
    void outputToFullDevice();
    void refusedSettingsSaveFailsTheRun();
    void plantedLinkIsNotFollowed_data();
    void plantedLinkIsNotFollowed();
    void writeProtectedFilesAsOrdinaryUser_data();
    void writeProtectedFilesAsOrdinaryUser();
    void unknownFormNameIsTold();
    void quotedFormNameIsChosen_data();
    void quotedFormNameIsChosen();
    void hugeWindowSizeEndsNormally();
    void showOptionsWithoutDisplay();
    void damagedFormsToldOnce();
    void startsOffscreenWhenNoDisplayIsSet();
    void versionAndHelpWithoutDisplay_data();
    void versionAndHelpWithoutDisplay();
    void staleDisplayFallsBackWhenClosing();
    void helpWriteErrorWithoutDisplay();
};

// Registers TDisplay with Qt's meta-type system so that QTest::addColumn<TDisplay> and QFETCH in
// versionAndHelpWithoutDisplay can carry it.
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
    // The file must end with a line break, so the last value is not left unterminated.
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), 100);
    // The offscreen platform's warnings stay out of a build log.
    QVERIFY2(!run.err.contains("propagateSizeHints"), run.err.constData());
    QVERIFY2(!run.err.contains("XDG_RUNTIME_DIR"), run.err.constData());
    // Counting bare LF as well as CR LF proves every break is CR LF: a lone LF anywhere would make
    // this count exceed 100.
    QCOMPARE(bytes.count('\n'), 100);
    // The start-up format: "Hex xx-xx", upper case, no prefix or suffix.
    const QRegularExpression line(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QList<QByteArray> lines = bytes.split('\n');
    // split leaves an empty piece after the final break, e.g. 100 breaks give 101 pieces; dropping
    // it leaves the 100 lines.
    lines.removeLast(); // after the last line break
    QCOMPARE(lines.size(), 100);
    // Each line still ends with the CR of its break; chopped(1) removes it before the pattern,
    // which needs exactly 36 characters, 32 upper-case hex digits in groups of 8-4-4-4-12.
    for (const QByteArray &text : lines)
        QVERIFY2(text.endsWith('\r') && line.match(QString::fromLatin1(text.chopped(1))).hasMatch(),
                 text.constData());
}

void TestUnattended::relativeOutputWithoutGeneration()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The output name is relative, so it must land in the working folder RunProgram set; no
    // generation is asked for, yet the file must exist with size 0.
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
    // Far below the 60 second wait, so an error box that closed only on some timeout of its own
    // still fails the test.
    QVERIFY2(run.elapsedMs < 20000, QByteArray::number(run.elapsedMs).constData());
    QVERIFY2(run.err.contains(out.toUtf8()), run.err.constData());
    QVERIFY(!QFileInfo::exists(out));
    // The program must not create the missing folder to make the write succeed.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestUnattended::refusedOutputKeepsTheOldFile_data()
{
    // The rows come from TRefusedOutput, each carrying the count column fetched below.
    TRefusedOutput::AddCountRows();
}

void TestUnattended::refusedOutputKeepsTheOldFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    // Without a way to limit the child's file size the refusal cannot be provoked, so the case is
    // skipped instead of passing without testing anything.
    QSKIP("needs a file size limit");
#else
    QFETCH(int, count);
    const TRefusedOutput output(QStringLiteral("guids.txt"));
    const QString out = output.Path();
    const TRun run =
        RunProgram(output.Folder(), {"-g", "-c", QString::number(count), "-of", out, "--close"}, 0);
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    // Exactly 1, not just non-zero: a refused write has its own exit code.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(out.toUtf8()) && run.err.contains(FileTooLargeText().toUtf8()),
             run.err.constData());
    output.VerifyKept();
#endif
}

void TestUnattended::outputToFullDevice()
{
    const TFullDevice full;
    if (!full.IsPresent())
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every write to /dev/full fails with ENOSPC, whose message text is checked below on stderr.
    const TRun run = RunProgram(dir.path(), {"-g", "-c", "10", "-of", "/dev/full", "--close", "--nosave"});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("No space left on device"), run.err.constData());
    full.VerifyUnchanged();
}

void TestUnattended::refusedSettingsSaveFailsTheRun()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    // The file uses CR LF and carries a key of its own (Mine), so the byte comparison after the
    // run shows whether anything rewrote it.
    const QByteArray bytes =
        "[MAIN]\r\nLeft=3\r\n[GUID_PARAMS]\r\nGuidCount=77\r\nFormat=3\r\nMine=keep me\r\n";
    testfiles::WriteFile(ini, bytes);
    // -c 5 differs from the stored 77, giving the program something to save; the 0 limit refuses
    // that save.
    const TRun run = RunProgram(dir.path(), {"-i", ini, "-c", "5", "--close"}, 0);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(FileTooLargeText().toUtf8()), run.err.constData());
    QCOMPARE(testfiles::ReadFile(ini), bytes);
    // Only settings.ini is in the folder, hidden files included: no temporary or partial copy was
    // left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
#endif
}

void TestUnattended::plantedLinkIsNotFollowed_data()
{
    // %1 is replaced by the link's path before the run.
    QTest::addColumn<QStringList>("args"); // %1 stands for the link
    QTest::addRow("output file") << QStringList{"-g", "-c", "3", "-of", "%1", "--close", "--nosave"};
    QTest::addRow("settings file") << QStringList{"-i", "%1", "-c", "5", "--close"};
}

void TestUnattended::plantedLinkIsNotFollowed()
{
#ifndef Q_OS_UNIX
    QSKIP("links and owners are Unix's");
#else
    QFETCH(QStringList, args);
    // Changing the owner of the link to another user needs root, so other users skip.
    if (::geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    // Another user ("nobody") plants a link in a folder like /tmp, pointing
    // at a file of the user's.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("own.ini"));
    const QByteArray bytes = "[MAIN]\r\nLeft=3\r\n";
    testfiles::WriteFile(own, bytes);
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    const QString link = shared + QStringLiteral("/out.txt");
    QVERIFY(QFile::link(own, link));
    // lchown changes the owner of the link itself, not of own.ini, so the link belongs to another
    // user while its target stays the caller's.
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    // Mode 01777 makes shared writable by everyone with the sticky bit, as /tmp is.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    args.replaceInStrings(QStringLiteral("%1"), link);

    const TRun run = RunProgram(dir.path(), args);
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    // The message must name the link in double quotes.
    QVERIFY2(run.err.contains("symbolic link \"" + link.toUtf8() + '"'), run.err.constData());
    QCOMPARE(testfiles::ReadFile(own), bytes);
    // The link must still be there and still be a link, and no other file may appear in shared.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"out.txt"});
#endif
}

void TestUnattended::writeProtectedFilesAsOrdinaryUser_data()
{
    // Rows give the arguments, the expected exit code and a text stderr must hold exactly once.
    QTest::addColumn<QStringList>("args"); // %1 stands for the file
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("told");
    // A write-protected output file fails the run with exit code 1 and the system's
    // permission-denied text.
    QTest::addRow("output file") << QStringList{"-g", "-c", "2", "-of", "%1", "--nosave", "--close"} << 1
                                 << QByteArray(std::strerror(EACCES));
    // A frozen settings file is the user's choice: read, left alone, said once.
    QTest::addRow("settings file") << QStringList{"-i", "%1", "-g", "-of", "out.txt", "--close"} << 0
                                   << QByteArray("is write-protected");
}

// A file its owner made read-only, in a folder the user may write to.
void TestUnattended::writeProtectedFilesAsOrdinaryUser()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, told);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ordinaryuser::GiveFolder(dir.path());
    const QString frozen = dir.filePath(QStringLiteral("frozen.ini"));
    const QByteArray bytes = "[GUID_PARAMS]\r\nGuidCount=3\r\n";
    ordinaryuser::MakeFile(frozen, bytes, 0444);
    // QVERIFY inside a helper returns only from that helper, so a failure recorded by the set-up
    // is checked here before the run.
    if (QTest::currentTestFailed())
        return;
    args.replaceInStrings(QStringLiteral("%1"), frozen);

    // Runs as the ordinary user because root ignores the 0444 mode and would write the file
    // anyway.
    const TRun run = RunProgram(dir.path(), args, -1, TDisplay::Offscreen, true);
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == status, run.err.constData());
    // The path must appear in double quotes, and the row's text exactly once.
    QVERIFY2(run.err.contains('"' + frozen.toUtf8() + '"') && run.err.count(told) == 1, run.err.constData());
    QCOMPARE(testfiles::ReadFile(frozen), bytes);
    // Only the settings row ends with 0; its stored count of 3 must set the number of lines
    // written.
    if (status == 0) // the settings were read: their count made the list
        QCOMPARE(testfiles::ReadFile(dir.filePath(QStringLiteral("out.txt"))).count("\r\n"), 3);
#endif
}

// -f with a name no form has writes the default format, as it always did,
// and says so: on stderr, and among the problems --show-options lists.
void TestUnattended::unknownFormNameIsTold()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray note = "-f \"Mine\": no format and no output form has that name; format 3 is used";
    const TRun run =
        RunProgram(dir.path(), {"-g", "-c", "2", "-f", "Mine", "-of", "out.txt", "--nosave", "--close"});
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitCode, 0);
    // Exactly once: the note must not be repeated by a second read of the options.
    QVERIFY2(run.err.count(note) == 1, run.err.constData());
    const QList<QByteArray> lines = testfiles::ReadFile(dir.filePath(QStringLiteral("out.txt"))).split('\n');
    // Two lines plus the empty piece after the last break give 3.
    QCOMPARE(lines.size(), 3);
    // 36 characters of the default format plus the CR of the CR LF make 37.
    QCOMPARE(lines.first().size(), 37); // "Hex xx-xx": 36 characters, then CR

    const TRun shown = RunProgram(dir.path(), {"--show-options", "-f", "Mine", "--nosave", "--close"});
    QVERIFY2(shown.finished, "the parameters window waited for a user");
    // The same note must also stand in the Errors section of --show-options, between its heading
    // and the dashed line.
    QVERIFY2(shown.out.contains("\nErrors:\n" + note + "\n\n-----------------------\n"),
             shown.out.constData());
    // A form that is there is no problem.
    const TRun known = RunProgram(dir.path(), {"--show-options", "-f", "c#", "--nosave", "--close"});
    // A known form gives neither an Errors section nor an -f note on stderr.
    QVERIFY2(!known.out.contains("Errors:") && !known.err.contains("-f \""), known.out.constData());
}

void TestUnattended::quotedFormNameIsChosen_data()
{
    // Empty in the -f row, so the file then names no OutputForm.
    QTest::addColumn<QByteArray>("chosen"); // the settings file's OutputForm line
    QTest::addColumn<QStringList>("args");
    QTest::addRow("as stored in the settings file") << QByteArray("OutputForm=\"q\"\r\n") << QStringList();
    // The window's options lose one pair of quotes: a name with quotes is
    // given with them doubled.
    QTest::addRow("by -f, quotes doubled") << QByteArray() << QStringList{"-f", "\"\"q\"\""};
}

// A form whose name has quotes is chosen again at the next start, as the
// file has it, and by -f with the quotes doubled.
void TestUnattended::quotedFormNameIsChosen()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("forms.ini"));
    // The two forms' names differ only by the quotes, and one template starts with "plain " and
    // the other with "quoted ", so the first word of out.txt shows which form was chosen.
    testfiles::WriteFile(ini, "[GUID_PARAMS]\r\nGuidFormat=3\r\n" + chosen +
                                  "[OUTPUT_FORMS]\r\nCount=2\r\nName1=[q]\r\nTemplate1=[plain {hex}]\r\n"
                                  "Name2=[\"q\"]\r\nTemplate2=[quoted {guid}]\r\n");
    const TRun run = RunProgram(
        dir.path(), QStringList{"-i", ini, "-g", "-c", "1", "-of", "out.txt", "--nosave", "--close"} + args);
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitCode, 0);
    const QByteArray out = testfiles::ReadFile(dir.filePath(QStringLiteral("out.txt")));
    QVERIFY2(out.startsWith("quoted "), out.constData());
}

void TestUnattended::hugeWindowSizeEndsNormally()
{
    // Used to crash on the offscreen platform, or take minutes and gigabytes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Width and height far beyond any screen; the run must still end by itself and normally.
    const TRun run = RunProgram(dir.path(), {"-xw", "100000", "-xh", "100000", "--close", "--nosave"});
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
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
    // What -f chooses from, after the options: the built-in forms, then the
    // user's (the starter set, without a settings file).
    const qsizetype formats = run.out.indexOf("\nGUID formats (-f FMT|IND):\n   0  ");
    const qsizetype forms = run.out.indexOf("\nOutput forms (-f NAME):\n  C#   ");
    // The formats list comes before the forms list, and both come before the Errors section.
    QVERIFY2(formats > 0 && forms > formats, run.out.constData());
    QVERIFY(forms < run.out.indexOf("\nErrors:\n"));
    // Names in a column as wide as the longest ("Active Directory").
    QVERIFY(run.out.indexOf("  PostgreSQL        '{guid}'::uuid\n") > forms);
    QVERIFY(run.out.indexOf("  Oracle RAW        HEXTORAW('{hex:ms}')\n") > forms);
}

// The parameters window reads the user's forms before the window reads the
// whole file: a damaged forms section is told once, not by both reads.
void TestUnattended::damagedFormsToldOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("damaged.ini"));
    // A Count that is not a number makes the section damaged.
    testfiles::WriteFile(ini, "[OUTPUT_FORMS]\r\nCount=many\r\n");
    const TRun run = RunProgram(dir.path(), {"--show-options", "-i", ini, "--nosave", "--close"});
    QVERIFY2(run.finished, "the parameters window waited for a user");
    QCOMPARE(run.exitCode, 0);
    // Exactly one report, although both the parameters window and the window read the file.
    QCOMPARE(run.err.count("Section [OUTPUT_FORMS] of the settings file is damaged"), 1);
    // The starter set stands in for the damaged section in both.
    QVERIFY(run.out.contains("\nOutput forms (-f NAME):\n  C#   "));
}

void TestUnattended::startsOffscreenWhenNoDisplayIsSet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("guids.txt"));
    const TRun run = RunProgram(dir.path(), {"-g", "-c", "4", "-of", out, "--close"}, TDisplay::None);
    QVERIFY2(run.finished, "the program did not end by itself");
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.err.contains("no display found; starting on Qt's offscreen platform"), run.err.constData());
    // The run must still produce the 4 lines after falling back.
    QCOMPARE(testfiles::ReadFile(out).count("\r\n"), 4);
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
    // -V after other options still only prints the version.
    QTest::addRow("-V among other options") << TDisplay::None << QStringList{"-g", "-c", "5", "-V"} << false;
    QTest::addRow("--help, offscreen") << TDisplay::Offscreen << help << true;
    QTest::addRow("--help, no display") << TDisplay::None << help << true;
    QTest::addRow("--help, stale display") << TDisplay::Stale << help << true;
    QTest::addRow("-h") << TDisplay::None << QStringList{"-h"} << true;
    // With -? and --version together the help is printed.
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
    // stderr stays empty in every row, so even without a working display no fallback message is
    // printed.
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    if (!help) {
        QCOMPARE(run.out, QByteArray("quorvale 1.1\n"));
        return;
    }
    QVERIFY2(run.out.startsWith("quorvale 1.1\nUsage: quorvale [OPTION]...\n"), run.out.constData());
    QVERIFY2(run.out.contains("\n  --close "), run.out.constData());
    // Where the manual is: the build's copy beside the program.
    const QString manual =
        QFileInfo(TreePath(QUORVALE_EXE)).absolutePath() + QStringLiteral("/help/index.html");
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
    // The fallback message must be the very first line on stderr.
    QVERIFY2(
        run.err.startsWith("quorvale: the display does not answer; starting on Qt's offscreen platform\n"),
        run.err.constData());
}

void TestUnattended::helpWriteErrorWithoutDisplay()
{
    // RunProgram is not used because stdout here must go to /dev/full, so that printing the help
    // fails.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(TreePath(QUORVALE_EXE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(RunTimeoutMs));
    // A failed write of the help must give exit code 1 and this single line on stderr.
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(), QByteArray("quorvale: write error\n"));
}

// The test process itself needs no GUI; only the started program shows windows.
QTEST_GUILESS_MAIN(TestUnattended)
#include "tst_unattended.moc"
