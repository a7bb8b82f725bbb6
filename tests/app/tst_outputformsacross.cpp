// One user output form rendered three ways: by the window's list, by an
// unattended run (-f NAME -of FILE) and by quorvale-cli --template. The same
// GUIDs, template and options give the same text in all three.

#include "findchild.h"
#include "formmain.h"
#include "inidocument.h"
#include "isolatedsettings.h"
#include "outputformchoice.h"
#include "outputformsection.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "treepath.h"

using testwidgets::Find;
using namespace Qt::StringLiterals;

namespace {

// This one limit applies to the start and again to the finish, so a child that hangs can hold a
// test for about twice this long, plus five seconds more after it is killed.
constexpr int RunTimeoutMs = 60000;

// Every placeholder, braces, a tab, quotes and non-ASCII text.
const TOutputForm Form{u"Everything"_s, u"{hex}|{guid}|{d1}.{d2}.{d3}.{d4}|{b0}{b7}{b8}{b15}|{int128}|"
                                        "{base64}|{base64url}|{{\u00ab;=\"'\t\u00bb}}"_s};
// Prefix and Suffix reach all three paths: as -pf and -sf on the unattended run, as --prefix and
// --suffix for quorvale-cli, and as the edit text of the window's combo boxes. The {hex} of each
// output line is read starting Prefix.size() characters in.
const QString Prefix = u"<"_s;
const QString Suffix = u">"_s;

// exitCode stays -1 when the child did not start, ran past the timeout or crashed. Any of these
// fails a check for 0, and out and err are then left empty.
struct TRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The child runs offscreen and without XDG_RUNTIME_DIR, and its stdout and stderr are read
// separately. input is written to stdin and stdin is then closed, so a child that reads "-" to the
// end gets EOF even when input is empty, instead of waiting until the timeout.
TRun Run(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.remove(u"XDG_RUNTIME_DIR"_s);
    process.setProcessEnvironment(env);
    process.start(program, args);
    TRun run;
    if (!process.waitForStarted(RunTimeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(RunTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    // A crash counts as -1 rather than as whatever exit code QProcess reports for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The 16 bytes in the order of the text, from the first three fields in
// Microsoft's order.
QByteArray FromMicrosoftOrder(QByteArray bytes)
{
    // The first three GUID fields are stored little-endian, so each one is reversed in place. For
    // example 04 03 02 01 | 06 05 | 08 07 becomes 01 02 03 04 | 05 06 | 07 08, the order the text
    // shows. Bytes 8 to 15 keep their order.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return bytes;
}

// The registry form of the GUID a starter form's line holds, read the way
// its language reads it; empty when the line holds none.
QString GuidOfStarterLine(const QString &name, const QString &line)
{
    // Matches the 8-4-4-4-12 hex groups anywhere in a line, in either case. It is the reader for
    // every starter form not handled by name below.
    static const QRegularExpression text(
        u"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"_s);
    QByteArray bytes;
    // Names are compared exactly, including case. Each 0xHH is taken in the order it appears, so a
    // line with 16 such bytes gives the 16 bytes in text order.
    if (name == u"C bytes") {
        static const QRegularExpression byte(u"0x([0-9A-Fa-f]{2})"_s);
        for (const QRegularExpressionMatch &match : byte.globalMatch(line))
            bytes += QByteArray::fromHex(match.captured(1).toLatin1());
    } else if (name == u"Active Directory") {
        // The line is base64 of the 16 bytes with the first three fields stored in Microsoft's
        // order.
        bytes = FromMicrosoftOrder(QByteArray::fromBase64(line.toLatin1()));
    } else if (name == u"Oracle RAW") {
        // The first 10 characters are skipped, and the next 32 hex digits hold the bytes in
        // Microsoft's order.
        bytes = FromMicrosoftOrder(QByteArray::fromHex(line.mid(10, 32).toLatin1()));
    } else if (const QRegularExpressionMatch match = text.match(line); match.hasMatch()) {
        // With the dashes removed the match is 32 hex digits, which gives 16 bytes already in text
        // order.
        bytes = QByteArray::fromHex(match.captured().remove(u'-').toLatin1());
    }
    // Any other byte count, including a line no reader matched, gives an empty string, and the
    // caller fails on that line.
    if (bytes.size() != 16)
        return {};
    // Bytes 01 to 10 give {01020304-0506-0708-090A-0B0C0D0E0F10}: upper case, split at hex offsets
    // 8, 12, 16 and 20.
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    return u'{' + hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) +
           u'-' + hex.mid(20) + u'}';
}

// Only a trailing terminator is dropped, so "a\r\nb\r\n" gives [a, b] while a blank line in the
// middle stays. Empty bytes give an empty list.
QStringList Lines(const QByteArray &bytes, const QString &lineEnd)
{
    QStringList lines = QString::fromUtf8(bytes).split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// One test compares the three outputs of a single user form. The other compares, for each starter
// form, the window's unattended output with quorvale-cli --form.
class TestOutputFormsAcross : public QObject
{
    Q_OBJECT

private slots:
    void sameTextEverywhere_data();
    void sameTextEverywhere();
    void starterFormsInTheTerminal_data();
    void starterFormsInTheTerminal();
};

void TestOutputFormsAcross::sameTextEverywhere_data()
{
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("swapBytes");
    // The two rows flip letter case and byte swapping together, so each option is compared against
    // a case where it is off.
    QTest::newRow("as generated") << false << false;
    QTest::newRow("lower case, bytes swapped") << true << true;
}

void TestOutputFormsAcross::sameTextEverywhere()
{
    QFETCH(bool, lowerCase);
    QFETCH(bool, swapBytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // 1. The unattended run makes the GUIDs, from a settings file that holds the form.
    const QString ini = dir.filePath(u"run.ini"_s);
    TIniDocument settings;
    // The settings file holds one starter form besides Form, so -f has to pick Form by its name
    // out of more than one form.
    WriteOutputForms(settings, {StarterOutputForms().first(), Form});
    settings.SaveToFile(ini);
    const QString out = dir.filePath(u"out.txt"_s);
    // The form is asked for as "everything" while it is stored as "Everything". -c 25 is what the
    // check for 25 lines below expects.
    QStringList args = {u"-i"_s,         ini,      u"--nosave"_s, u"-g"_s,   u"-c"_s,  u"25"_s, u"-f"_s,
                        u"everything"_s, u"-pf"_s, Prefix,        u"-pfc"_s, u"-sf"_s, Suffix,  u"-sfc"_s,
                        u"-of"_s,        out,      u"--close"_s};
    args << (lowerCase ? u"-l"_s : u"-u"_s) << u"-s"_s << (swapBytes ? u"1"_s : u"0"_s);
    const TRun unattended = Run(TreePath(QUORVALE_EXE), args);
    QVERIFY2(unattended.exitCode == 0, unattended.err.constData());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList unattendedLines = Lines(file.readAll(), u"\r\n"_s);
    QCOMPARE(unattendedLines.size(), 25);

    // The GUIDs back from the {hex} at the start of each line.
    QStringList registryTexts;
    for (const QString &line : unattendedLines) {
        TGuid shown{};
        // {hex} comes first in the template, so the 32 characters after the prefix are the shown
        // GUID. When bytes were swapped, that text goes through SwapGuidBytes before it becomes
        // registry text, because the cli and the window get the same swap option and apply it to
        // what they read.
        QVERIFY2(TryGuidTextToGuid(line.mid(Prefix.size(), 32).toStdString(), shown), qPrintable(line));
        registryTexts << GuidToRegistryText(swapBytes ? SwapGuidBytes(shown) : shown);
    }

    // 2. quorvale-cli converts those GUIDs with the same template.
    QStringList cliArgs = {u"-i"_s,
                           u"-"_s,
                           u"--template="_s + Form.Template,
                           u"--prefix="_s + Prefix,
                           u"--suffix="_s + Suffix,
                           u"--crlf"_s};
    if (lowerCase)
        cliArgs << u"-l"_s;
    cliArgs << u"--swap-bytes="_s + (swapBytes ? u"1"_s : u"0"_s);
    // The input lines end in LF only, while --crlf asks for CR LF output so the lines can be
    // compared with the file.
    const TRun cli = Run(TreePath(QUORVALE_CLI_PATH), cliArgs, registryTexts.join(u'\n').toUtf8());
    QVERIFY2(cli.exitCode == 0, cli.err.constData());
    QCOMPARE(Lines(cli.out, u"\r\n"_s), unattendedLines);

    // 3. The window lists them, pasted, in the chosen form.
    TIsolatedSettings isolated;
    TFormMain form(QStringList{u"--nosave"_s});
    // Set replaces the window's forms with Form alone and chooses it by name. The check after it
    // confirms the choice took.
    form.OutputForms()->Set({Form}, Form.Name);
    QCOMPARE(form.OutputForms()->Chosen(), Form.Name);
    Find<QCheckBox>(&form, "chLowerCase")->setChecked(lowerCase);
    Find<QCheckBox>(&form, "chSwapBytes")->setChecked(swapBytes);
    Find<QCheckBox>(&form, "chPrefix")->setChecked(true);
    Find<QComboBox>(&form, "cbPrefix")->setEditText(Prefix);
    Find<QCheckBox>(&form, "chSuffix")->setChecked(true);
    Find<QComboBox>(&form, "cbSuffix")->setEditText(Suffix);
    QGuiApplication::clipboard()->setText(registryTexts.join(u"\r\n"_s));
    auto *paste = Find<QAction>(&form, "actPasteGuids");
    // The command is enabled only once the window has seen the clipboard change, so it is polled
    // for rather than checked once.
    QTRY_VERIFY(paste->isEnabled());
    paste->trigger();
    const TGuidListModel *list = form.Session()->List();
    // Rows may arrive after trigger() returns, so the count is polled until all 25 are there.
    QTRY_COMPARE(list->rowCount(), 25);
    QStringList windowLines;
    for (int row = 0; row < list->rowCount(); ++row)
        windowLines << list->data(list->index(row, TGuidListModel::ColGuid), Qt::DisplayRole).toString();
    QCOMPARE(windowLines, unattendedLines);
}

void TestOutputFormsAcross::starterFormsInTheTerminal_data()
{
    QTest::addColumn<QString>("name");
    // Each starter form gets one row, named after the form.
    for (const TOutputForm &form : StarterOutputForms())
        QTest::newRow(qPrintable(form.Name)) << form.Name;
}

// quorvale-cli --form=NAME writes what the window's -f NAME -of writes, from
// a settings file that had no forms yet (the starter set is made then).
void TestOutputFormsAcross::starterFormsInTheTerminal()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(u"out.txt"_s);
    // new.ini does not exist in the fresh folder. -c 8 matches the eight lines checked below.
    const TRun unattended =
        Run(TreePath(QUORVALE_EXE), {u"-i"_s, dir.filePath(u"new.ini"_s), u"--nosave"_s, u"-g"_s, u"-c"_s,
                                     u"8"_s, u"-f"_s, name, u"-of"_s, out, u"--close"_s});
    QVERIFY2(unattended.exitCode == 0, unattended.err.constData());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList windowLines = Lines(file.readAll(), u"\r\n"_s);
    QCOMPARE(windowLines.size(), 8);
    QStringList guids;
    for (const QString &line : windowLines) {
        // A line GuidOfStarterLine cannot read, because the form is not handled or the line does
        // not match, fails here with the line shown.
        guids << GuidOfStarterLine(name, line);
        QVERIFY2(!guids.last().isEmpty(), qPrintable(line));
    }
    // Any letter case names the form.
    const TRun cli =
        Run(TreePath(QUORVALE_CLI_PATH), {u"-i"_s, u"-"_s, u"--form="_s + name.toLower(), u"--crlf"_s},
            guids.join(u'\n').toUtf8());
    QVERIFY2(cli.exitCode == 0, cli.err.constData());
    QCOMPARE(Lines(cli.out, u"\r\n"_s), windowLines);
}

// QTEST_MAIN is used rather than the GUI-less variant because the third path builds the main
// window and uses the clipboard.
QTEST_MAIN(TestOutputFormsAcross)
#include "tst_outputformsacross.moc"
