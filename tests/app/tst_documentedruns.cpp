// What README.md, the HTML manual and the man pages say about the programs'
// exit statuses and unattended commands, read from those files and checked by
// running the programs: a status or a command cannot change on one side only.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

#include "processrun.h"
#include "treepath.h"

namespace {

constexpr int RunTimeoutMs = 120000;

enum class TProgram
{
    Window,
    Cli
};

// What a run needs in its folder before it starts.
enum class TSetup
{
    Nothing,
    SettingsPathIsFolder, // the -i file cannot be read
    SettingsFolderIsFile, // the -i file cannot be written
    InputLineIsNoGuid,    // bad.txt holds a line that is no GUID
};

struct TScenario
{
    const char *name;
    TProgram program;
    TSetup setup;
    QStringList args; // "{dir}" stands for the run's folder
    int status;
    // Each document's text for that status names the case with these words.
    QString phrase;
    // The window only: whether the settings file is there afterwards.
    bool settingsSaved;
};

// An unattended window run that writes three GUIDs; "{dir}" stands for the
// run's folder.
QStringList WindowRun(const char *settings = "{dir}/settings.ini", const char *output = "{dir}/out.txt")
{
    return {"-i", settings, "-g", "-c", "3", "-of", output, "--close"};
}

// One row for every kind of ending each program documents.
const std::vector<TScenario> &Scenarios()
{
    using enum TProgram;
    using enum TSetup;
    const QString settingsUnreadable = QStringLiteral("settings file could not be read");
    const QString settingsUnwritable = QStringLiteral("settings file could not be written");
    const QString fileTrouble = QStringLiteral("could not be read or written");
    static const std::vector<TScenario> scenarios = {
        {"window: closed by --close", Window, Nothing, WindowRun(), 0, "closed normally", true},
        {"window: unknown option", Window, Nothing, QStringList{"--bogus"} + WindowRun(), 0,
         "unknown options", true},
        {"window: settings file unreadable", Window, SettingsPathIsFolder, WindowRun(), 0, settingsUnreadable,
         false},
        {"window: settings file unwritable", Window, SettingsFolderIsFile,
         WindowRun("{dir}/file/settings.ini"), 1, settingsUnwritable, false},
        {"window: output file unwritable", Window, Nothing,
         WindowRun("{dir}/settings.ini", "{dir}/missing/out.txt"), 1, "writing the output file", false},
        {"cli: GUIDs written", Cli, Nothing, {"-c", "3"}, 0, "success", false},
        {"cli: input file unreadable", Cli, Nothing, {"-i", "{dir}/missing.txt"}, 1, fileTrouble, false},
        {"cli: output file unwritable", Cli, Nothing, QStringList{"-c", "3", "-o", "{dir}/missing/out.txt"},
         1, fileTrouble, false},
        {"cli: input line is no GUID", Cli, InputLineIsNoGuid, {"-i", "{dir}/bad.txt"}, 1, "no GUID", false},
        {"cli: unknown option", Cli, Nothing, {"--bogus"}, 2, "usage", false},
        {"cli: bad count", Cli, Nothing, {"-c", "0"}, 2, "usage", false},
    };
    return scenarios;
}

QString ReadSource(const QString &relativePath)
{
    QFile file(TreePath(QUORVALE_SOURCE_DIR) + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// --- Reading the documents ---------------------------------------------------

using TStatusTexts = QMap<int, QString>;

// From a Markdown heading to the next heading of the same or a higher level.
QString MarkdownSection(const QString &text, const QString &heading)
{
    const qsizetype start = text.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const qsizetype level = heading.indexOf(QLatin1Char(' '));
    const QRegularExpression next(QStringLiteral("\n#{1,%1} ").arg(level));
    const qsizetype end = text.indexOf(next, start + 1);
    return text.mid(start, end < 0 ? -1 : end - start);
}

// A table of "| 0 | meaning |" rows, or the sentence "Exit status: 0 meaning,
// 1 meaning, 2 meaning."
TStatusTexts MarkdownStatuses(const QString &section)
{
    TStatusTexts statuses;
    static const QRegularExpression row(QStringLiteral(R"(^\| (\d+) \| (.*) \|$)"),
                                        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : row.globalMatch(section))
        statuses.insert(match.captured(1).toInt(), match.captured(2).simplified());
    if (!statuses.isEmpty())
        return statuses;

    static const QRegularExpression sentence(QStringLiteral(R"(Exit status: (.*?)\.(?: |$))"));
    const QString text = sentence.match(section.simplified()).captured(1);
    static const QRegularExpression item(QStringLiteral("(?:^|, )(\\d+) "));
    QList<QRegularExpressionMatch> items;
    for (const QRegularExpressionMatch &match : item.globalMatch(text))
        items.append(match);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype from = items[i].capturedEnd(0);
        const qsizetype to = i + 1 < items.size() ? items[i + 1].capturedStart(0) : text.size();
        statuses.insert(items[i].captured(1).toInt(), text.mid(from, to - from));
    }
    return statuses;
}

// The text of HTML without its tags, lines kept.
QString HtmlText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

// The rows "<tr><td>0</td><td>meaning</td></tr>" of the table with that id.
TStatusTexts HtmlStatuses(const QString &html, const QString &tableId)
{
    const qsizetype start = html.indexOf(QStringLiteral("<table id=\"%1\">").arg(tableId));
    if (start < 0)
        return {};
    const QString table = html.mid(start, html.indexOf(QLatin1String("</table>"), start) - start);
    static const QRegularExpression row(QStringLiteral(R"(<tr><td>(\d+)</td><td>(.*?)</td></tr>)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    TStatusTexts statuses;
    for (const QRegularExpressionMatch &match : row.globalMatch(table))
        statuses.insert(match.captured(1).toInt(), HtmlText(match.captured(2)).simplified());
    return statuses;
}

// Splits a line as a shell or a man page's macro does, for the simple lines
// the documents hold: blanks between words, double quotes around one.
QStringList Words(const QString &line)
{
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList words;
    for (const QRegularExpressionMatch &match : word.globalMatch(line))
        words.append(match.hasCaptured(1) ? match.captured(1) : match.captured(2));
    return words;
}

// The words of a man page's lines, as a reader sees them.
QString PlainRoff(const QString &roff)
{
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP])"));
    static const QStringList alternating = {".BR", ".RB", ".BI", ".IB", ".IR", ".RI"};
    QStringList words;
    for (const QString &line : roff.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('.'))) {
            words.append(line);
            continue;
        }
        const QString macro = line.section(QLatin1Char(' '), 0, 0);
        const QStringList args = Words(line.section(QLatin1Char(' '), 1));
        // .B and .I set their words in one font; .BR and the like alternate
        // fonts between arguments without blanks.
        if (macro == u".B" || macro == u".I")
            words.append(args.join(QLatin1Char(' ')));
        else if (alternating.contains(macro))
            words.append(args.join(QString()));
    }
    QString text = words.join(QLatin1Char(' '));
    text.remove(font);
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\(aq"), QLatin1String("'"));
    text.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    text.replace(QLatin1String("\\~"), QLatin1String(" "));
    text.remove(QLatin1String("\\%"));
    return text.simplified();
}

// A man page's section, from its .SH line to the next.
QString RoffSection(const QString &roff, const QString &name)
{
    const qsizetype start = roff.indexOf(QStringLiteral("\n.SH ") + name + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const qsizetype end = roff.indexOf(QLatin1String("\n.SH "), start + 1);
    return roff.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

// The ".TP / .B 0 / meaning" entries of the EXIT STATUS section.
TStatusTexts RoffStatuses(const QString &roff)
{
    const QString section = RoffSection(roff, QStringLiteral("EXIT STATUS"));
    static const QRegularExpression entry(QStringLiteral(R"(^\.TP\n\.B (\d+)\n(.*?)(?=^\.TP|^\.PP|\z))"),
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    TStatusTexts statuses;
    for (const QRegularExpressionMatch &match : entry.globalMatch(section))
        statuses.insert(match.captured(1).toInt(), PlainRoff(match.captured(2)));
    return statuses;
}

struct TDocument
{
    QString name;
    TProgram program;
    TStatusTexts statuses;
};

std::vector<TDocument> Documents()
{
    const QString readme = ReadSource(QStringLiteral("README.md"));
    const QString manual = ReadSource(QStringLiteral("doc/help/index.html"));
    return {
        {"README, Unattended use", TProgram::Window,
         MarkdownStatuses(MarkdownSection(readme, QStringLiteral("### Unattended use")))},
        {"README, quorvale-cli", TProgram::Cli,
         MarkdownStatuses(MarkdownSection(readme, QStringLiteral("## quorvale-cli: GUIDs in the terminal")))},
        {"manual, exit-status", TProgram::Window, HtmlStatuses(manual, QStringLiteral("exit-status"))},
        {"manual, cli-exit-status", TProgram::Cli, HtmlStatuses(manual, QStringLiteral("cli-exit-status"))},
        {"quorvale.1", TProgram::Window, RoffStatuses(ReadSource(QStringLiteral("doc/man/quorvale.1")))},
        {"quorvale-cli.1", TProgram::Cli, RoffStatuses(ReadSource(QStringLiteral("doc/man/quorvale-cli.1")))},
    };
}

// The unattended commands the documents show: every example line that starts
// the window program and closes it again.
QStringList DocumentedCommands()
{
    static const QRegularExpression command(
        QStringLiteral(R"(^\s*((?:QT_QPA_PLATFORM=offscreen )?quorvale .*--close.*)$)"),
        QRegularExpression::MultilineOption);
    QStringList found;
    const QString readme = ReadSource(QStringLiteral("README.md"));
    const QString manual = HtmlText(ReadSource(QStringLiteral("doc/help/index.html")));
    const QString page =
        ReadSource(QStringLiteral("doc/man/quorvale.1")).replace(QLatin1String("\\-"), QLatin1String("-"));
    for (const QString &text : {readme, manual, page})
        for (const QRegularExpressionMatch &match : command.globalMatch(text))
            found.append(match.captured(1).trimmed());
    found.removeDuplicates();
    return found;
}

// --- Running the programs ----------------------------------------------------

using TRun = TProcessRun;

QProcessEnvironment RunEnvironment(const QString &folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    return env;
}

TRun Run(const QString &program, const QStringList &args, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(RunEnvironment(folder));
    return RunToEnd(process, program, args, QByteArray(), RunTimeoutMs, RunTimeoutMs);
}

QString ProgramPath(TProgram program)
{
    return program == TProgram::Window ? TreePath(QUORVALE_EXE) : TreePath(QUORVALE_CLI_EXE);
}

bool Prepare(TSetup setup, const QDir &dir)
{
    switch (setup) {
    case TSetup::Nothing:
        return true;
    case TSetup::SettingsPathIsFolder:
        return dir.mkdir(QStringLiteral("settings.ini"));
    case TSetup::SettingsFolderIsFile: {
        QFile file(dir.filePath(QStringLiteral("file")));
        return file.open(QIODevice::WriteOnly);
    }
    case TSetup::InputLineIsNoGuid: {
        QFile file(dir.filePath(QStringLiteral("bad.txt")));
        return file.open(QIODevice::WriteOnly) &&
               file.write("{01020304-0506-0708-090A-0B0C0D0E0F10}\nno guid here\n") > 0;
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TProgram)
Q_DECLARE_METATYPE(TSetup)

class TestDocumentedRuns : public QObject
{
    Q_OBJECT

private slots:
    void documentsListTheProgramsStatuses_data();
    void documentsListTheProgramsStatuses();
    void runEndsWithTheDocumentedStatus_data();
    void runEndsWithTheDocumentedStatus();
    void failureWithoutCloseKeepsRunning();
    void documentedCommandsRun_data();
    void documentedCommandsRun();
};

void TestDocumentedRuns::documentsListTheProgramsStatuses_data()
{
    QTest::addColumn<TProgram>("program");
    QTest::addColumn<QList<int>>("documented");
    for (const TDocument &document : Documents())
        QTest::newRow(qPrintable(document.name)) << document.program << document.statuses.keys();
}

// No status is documented that the program never gives, and none it gives is
// left out.
void TestDocumentedRuns::documentsListTheProgramsStatuses()
{
    QFETCH(TProgram, program);
    QFETCH(QList<int>, documented);
    QSet<int> given;
    for (const TScenario &scenario : Scenarios())
        if (scenario.program == program)
            given.insert(scenario.status);
    QList<int> expected = given.values();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(documented, expected);
}

void TestDocumentedRuns::runEndsWithTheDocumentedStatus_data()
{
    QTest::addColumn<TProgram>("program");
    QTest::addColumn<TSetup>("setup");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("settingsSaved");
    for (const TScenario &s : Scenarios())
        QTest::newRow(s.name) << s.program << s.setup << s.args << s.status << s.phrase << s.settingsSaved;
}

void TestDocumentedRuns::runEndsWithTheDocumentedStatus()
{
    QFETCH(TProgram, program);
    QFETCH(TSetup, setup);
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, phrase);
    QFETCH(bool, settingsSaved);

    // Every document of this program explains the status with the case's words.
    for (const TDocument &document : Documents()) {
        if (document.program != program)
            continue;
        const QString text = document.statuses.value(status);
        QVERIFY2(text.contains(phrase, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("%1, status %2: \"%3\" lacks \"%4\"")
                                .arg(document.name)
                                .arg(status)
                                .arg(text, phrase)));
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Prepare(setup, QDir(dir.path())));
    args.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    const TRun run = Run(ProgramPath(program), args, dir.path());
    QVERIFY2(run.finished, "the program did not end by itself");
    QVERIFY2(run.status == status, run.err.constData());
    if (program == TProgram::Window)
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("settings.ini"))).isFile(), settingsSaved);
}

// Without --close nobody ends a run that failed: the program reports the
// failure and waits, as with a display, instead of ending by itself.
void TestDocumentedRuns::failureWithoutCloseKeepsRunning()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("missing/out.txt"));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setProcessEnvironment(RunEnvironment(dir.path()));
    process.start(TreePath(QUORVALE_EXE), {"--nosave", "-g", "-c", "3", "-of", out});
    QVERIFY(process.waitForStarted(RunTimeoutMs));
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += process.readAllStandardError()).contains(out.toUtf8()), RunTimeoutMs);
    // A failed run that ended itself would do so as soon as the message loop
    // runs; give it ample time to show that it does not.
    const bool ended = process.waitForFinished(1500);
    process.kill();
    process.waitForFinished(5000);
    QVERIFY2(!ended, qPrintable(QStringLiteral("ended with status %1").arg(process.exitCode())));
}

void TestDocumentedRuns::documentedCommandsRun_data()
{
    QTest::addColumn<QString>("command");
    const QStringList commands = DocumentedCommands();
    for (const QString &command : commands)
        QTest::newRow(qPrintable(command)) << command;
    // The README, the manual and the man page each show some.
    QVERIFY(commands.size() >= 5);
}

// Each documented unattended command, run with its files moved into a
// scratch folder, holds only options the program knows, ends with status 0
// and writes as many GUIDs as it asks for.
void TestDocumentedRuns::documentedCommandsRun()
{
    QFETCH(QString, command);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    QStringList args = Words(command);
    // The environment is the run's own; the shell's "|| exit 1" is not the program's.
    if (args.first().startsWith(QLatin1String("QT_QPA_PLATFORM=")))
        args.removeFirst();
    QCOMPARE(args.takeFirst(), QStringLiteral("quorvale"));
    if (const qsizetype shellOr = args.indexOf(QStringLiteral("||")); shellOr >= 0)
        args = args.mid(0, shellOr);

    QString output;
    int count = 10; // the count of a fresh settings file
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        const QString &option = args[i];
        if (option == u"-of" || option == u"-i") {
            args[i + 1] = dir.filePath(QFileInfo(args[i + 1]).fileName());
            if (option == u"-of")
                output = args[i + 1];
        } else if (option == u"-c") {
            count = args[i + 1].toInt();
        }
    }
    QVERIFY2(!output.isEmpty(), "the command writes no output file");

    // Without a display the parameters window's text goes to stdout.
    const TRun run = Run(TreePath(QUORVALE_EXE), args + QStringList{"--show-options"}, dir.path());
    QVERIFY2(run.finished, "the program did not end by itself");
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY2(run.out.startsWith("Run-time parameters:"), run.out.constData());
    QVERIFY2(!run.out.contains("\nErrors:\n"), run.out.constData());
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("\r\n"), count);
}

QTEST_GUILESS_MAIN(TestDocumentedRuns)
#include "tst_documentedruns.moc"
