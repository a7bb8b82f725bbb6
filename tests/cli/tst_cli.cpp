/*
 * Runs the command-line program as a child process and checks its standard output, standard error
 * and exit status for each of its modes: converting GUIDs read from input, generating counts of
 * random, time-ordered and name-based GUIDs, templates and starter forms, inspecting GUIDs, and
 * filling tokens in text. Each test slot builds an argument list and passes it to Run, or to
 * RunScript when the arguments are bytes that QProcess cannot pass. It then compares the result
 * with fixed text, or checks properties such as version, variant, order and uniqueness. The shared
 * helpers split the output into lines, parse GUIDs and locate the replacements made by --fill.
 * Status 0 means success, 1 a bad line or a failed read or write, and 2 a usage error. Tests that
 * need Unix, /dev/full or a file size limit skip where those are absent.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"
#include "guidtemplate.h"
#include "guidversions.h"
#include "platform.h"

#include "filesizelimit.h"
#include "formatguidtext.h"
#include "fulldevice.h"
#include "processrun.h"
#include "refusedoutput.h"
#include "sampleoutputs.h"
#include "testfiles.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include "ordinaryuser.h"
#include "pipereader.h"
#include "treepath.h"
#endif

// QTest runs the private slots in declaration order; each slot ending in "_data" fills the rows
// for the slot with the same name without that suffix, and the plain slot runs once per row,
// reading the columns with QFETCH.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void formatsThroughInput_data();
    void formatsThroughInput();
    void inputForms();
    void badInputLines();
    void longLinesAndLineEnds_data();
    void longLinesAndLineEnds();
    void userTextStaysVerbatimInMessages();
    void quotesShowWhatTheLineHolds_data();
    void quotesShowWhatTheLineHolds();
    void unreadableInput();
    void counts_data();
    void counts();
    void hundredThousandDistinctVersion4();
    void randomData3();
    void nameBased_data();
    void nameBased();
    void nameFromFileOrStandardInput();
    void unreadableNameFile();
    void timeOrderedRisesAndCarriesTheRunsTime();
    void lineEndsPrefixAndSuffix();
    void templates_data();
    void templates();
    void generatedThroughATemplate();
    void usageErrors_data();
    void usageErrors();
    void helpVersionAndFormatList();
    void closedPipeEndsQuietly();
    void outputFile();
    void outputIntoMissingFolderLeavesNothing();
    void fullDeviceIsAnError();
    void outputToFullDeviceReportsNoSpace();
    void outputToNamedPipe();
    void refusedOutputKeepsTheOldFile_data();
    void refusedOutputKeepsTheOldFile();
    void writeProtectedOutputIsKept();
    void stopRequestKeepsTheOldFile();
    void inputLineForms_data();
    void inputLineForms();
    void informationWriteErrors_data();
    void informationWriteErrors();
    void inspect_data();
    void inspect();
    void inspectFileAndOutput();
    void argumentBytesRoundTrip_data();
    void argumentBytesRoundTrip();
    void nonUtf8NamesAreHashedAsBytes();
    void nonUtf8FileNamesRoundTrip();
    void nonUtf8NamedPipeAndDeviceAreWrittenNotReplaced();
    void waitForPipeReaderEndsOnStopRequest_data();
    void waitForPipeReaderEndsOnStopRequest();
    void fillKeepsEveryOtherByte_data();
    void fillKeepsEveryOtherByte();
    void fillForms_data();
    void fillForms();
    void fillFileToFile();
    void fillLargeInputThroughPipes();
    void fillUsageErrors_data();
    void fillUsageErrors();
    void fillTokenOfRawBytes();
};

namespace {

// Its sixteen bytes in text order are 01 through 10, so a byte swap or a reordering shows which
// positions moved. It serves both as input to the conversion tests and as the expected text of
// format 0.
const QString Sample = QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}");

using TRun = TProcessRun;

// Every run is bounded: a hung program fails the test instead of the suite.
// fileSizeLimit >= 0 runs the program as on a full disk (filesizelimit.h).
TRun Run(const QStringList &args, const QByteArray &input = QByteArray(), int timeoutMs = 60000,
         qint64 fileSizeLimit = -1)
{
    // The file size limit is set on the QProcess before RunToEnd starts it, so it applies to the
    // child and not to the test; with the default of -1 no limit is set.
    QProcess process;
    LimitChildFileSize(process, fileSizeLimit);
    return RunToEnd(process, TreePath(QUORVALE_CLI_PATH), args, input, 10000, timeoutMs);
}

// Splits on LF only, so a CR that came before each LF stays at the end of its line;
// lineEndsPrefixAndSuffix relies on this to see --crlf. Only the empty piece after a final LF is
// dropped: "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty line, and empty output gives
// no lines.
QList<QByteArray> Lines(const QByteArray &out)
{
    QList<QByteArray> lines = out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// On text that does not parse, it warns and returns the zero-initialised TGuid, so the caller's
// version and variant checks fail there instead of the test stopping inside this helper.
TGuid ParseLine(const QByteArray &line)
{
    TGuid guid{};
    // The view is given the size explicitly; qWarning relies on the terminating NUL that
    // QByteArray keeps after constData.
    if (!TryGuidTextToGuid(std::string_view(line.constData(), std::size_t(line.size())), guid))
        qWarning("not a GUID: %s", line.constData());
    return guid;
}

// Checks that out is input with each token replaced by a text that the
// pattern matches whole (every replacement has guidLength bytes), and gives
// the replacements.
QList<QByteArray> FillReplacements(const QByteArray &input, const QByteArray &token, const QByteArray &out,
                                   qsizetype guidLength, const QRegularExpression &pattern)
{
    QList<QByteArray> guids;
    qsizetype from = 0;
    qsizetype at = 0;
    // Each search starts after the previous token, so two adjacent tokens such as "XXXX" for the
    // token "XX" count as two and overlapping matches are not found.
    for (qsizetype hit = input.indexOf(token); hit >= 0; hit = input.indexOf(token, from)) {
        const QByteArray text = input.mid(from, hit - from);
        if (out.mid(at, text.size()) != text)
            return {};
        at += text.size();
        const QByteArray guid = out.mid(at, guidLength);
        // fromLatin1 turns each byte into one character, so the length anchors in the pattern
        // count bytes, whatever bytes the output holds.
        if (!pattern.match(QString::fromLatin1(guid)).hasMatch())
            return {};
        guids.append(guid);
        at += guidLength;
        from = hit + token.size();
    }
    // The tail after the last token must equal the rest of out exactly, so an extra or missing
    // trailing byte rejects the whole output.
    if (out.mid(at) != input.mid(from))
        return {};
    return guids;
}

// Upper-case 8-4-4-4-12 text whose version digit is 4 and whose variant digit is 8, 9, A or B:
// what --fill writes when no form options are given. As a function-local static it is compiled
// once and shared by every caller.
const QRegularExpression &PlainGuid()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    return pattern;
}

} // namespace

// For every format index there are four rows: plain, lower case, swapped, and all options at once.
// The expected text comes from SampleGuidOutputs or FormatGuidText. Fixed rows follow for format
// names, for how -l treats the words of a form, and for the ways a swap value can be given.
void TestCli::formatsThroughInput_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    const QStringList plain = SampleGuidOutputs();
    for (int i = 0; i < GuidFormatCount; ++i) {
        const QString index = QString::number(i);
        QTest::addRow("%d", i) << QStringList{QStringLiteral("-f"), index} << plain.at(i);
        // Every form also with lower case, swap, prefix and suffix, as FormatGuid makes them.
        QTest::addRow("%d lower", i) << QStringList{QStringLiteral("-f"), index, QStringLiteral("-l")}
                                     << FormatGuidText(Sample, i, true, false, QString(), QString());
        QTest::addRow("%d swap", i) << QStringList{QStringLiteral("-f"), index, QStringLiteral("-s")}
                                    << FormatGuidText(Sample, i, false, true, QString(), QString());
        // This row mixes long options with "=" values and the short -pf and -sf options whose
        // values are separate words; the values contain a blank, "<", ">" and a non-ASCII letter.
        QTest::addRow("%d all", i) << QStringList{QStringLiteral("--format=") + index,
                                                  QStringLiteral("--lower-case"),
                                                  QStringLiteral("--swap-bytes"),
                                                  QStringLiteral("-pf"),
                                                  QStringLiteral("Ab <"),
                                                  QStringLiteral("-sf"),
                                                  QStringLiteral("> Zé")}
                                   << FormatGuidText(Sample, i, true, true, QStringLiteral("Ab <"),
                                                     QStringLiteral("> Zé"));
    }
    // A format is found by name as well as by number: "hex128" gives the table's entry at index
    // 18.
    QTest::addRow("key") << QStringList{QStringLiteral("-f"), QStringLiteral("hex128")} << plain.at(18);
    // -l lowers only the hexadecimal digits; the macro name and the placeholders in angle brackets
    // keep their case.
    QTest::addRow("9 lower keeps its words")
        << QStringList{QStringLiteral("-f"), QStringLiteral("OLE"), QStringLiteral("-l")}
        << QStringLiteral("IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, 0x01020304, 0x0506, 0x0708, "
                          "0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10);");
    QTest::addRow("4 lower with prefix")
        << QStringList{QStringLiteral("-f"), QStringLiteral("4"), QStringLiteral("-l"),
                       QStringLiteral("--prefix=HEXTORAW('"), QStringLiteral("--suffix=')")}
        << QStringLiteral("HEXTORAW('0102030405060708090a0b0c0d0e0f10')");
    QTest::addRow("0 swap") << QStringList{QStringLiteral("-f"), QStringLiteral("0"), QStringLiteral("-s")}
                            << QStringLiteral("{04030201-0605-0807-090A-0B0C0D0E0F10}");
    // A short option can also take its value after "=", as in "-s=1".
    QTest::addRow("13 swap") << QStringList{QStringLiteral("-f"), QStringLiteral("13"),
                                            QStringLiteral("-s=1")}
                             << QStringLiteral("67305985-134678021-202050057-269422093");
    QTest::addRow("18 swap") << QStringList{QStringLiteral("-f"), QStringLiteral("18"), QStringLiteral("-s")}
                             << QStringLiteral("100F0E0D0C0B0A090807060504030201");
    // A swap value of 0 turns swapping off, so the output is Sample unchanged.
    QTest::addRow("swap 0 is off") << QStringList{QStringLiteral("-f"), QStringLiteral("0"),
                                                  QStringLiteral("--swap-bytes=0")}
                                   << Sample;
    // The expected text is the table's upper-case entry at index 3, so once -u is given, -l has no
    // effect.
    QTest::addRow("-u wins over -l") << QStringList{QStringLiteral("-u"), QStringLiteral("-l")}
                                     << plain.at(3);
}

// Sample and one LF go in on standard input through "--input -". The output is decoded as UTF-8
// and compared as text, so the non-ASCII suffix is checked as a character; exactly one LF must
// follow the expected text.
void TestCli::formatsThroughInput()
{
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    const TRun run =
        Run(QStringList{QStringLiteral("--input"), QStringLiteral("-")} + options, Sample.toUtf8() + '\n');
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.out), expected + QLatin1Char('\n'));
}

// The input has a byte-order mark, an empty line, a CR LF line end, a line of only blanks, leading
// blanks with a trailing tab, and a last line with no line end. The four GUID lines must come out
// and the two empty lines must produce nothing and raise no error.
void TestCli::inputForms()
{
    const QByteArray input = "\xEF\xBB\xBF{01020304-0506-0708-090A-0B0C0D0E0F10}\n"
                             "\n"
                             "01020304-0506-0708-090a-0b0c0d0e0f10\r\n"
                             "   \t\n"
                             "  0102030405060708090A0B0C0D0E0F10\t\n"
                             "{01020304-0506-0708-090a-0b0c0d0e0f10}"; // no line end at the end
    const TRun run =
        Run({QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-f"), QStringLiteral("URN")}, input);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("urn:uuid:01020304-0506-0708-090A-0B0C0D0E0F10\n").repeated(4));

    // A file, and the empty input.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ids.txt"));
    testfiles::WriteFile(file, input);
    // The same bytes read from a file through the "--input=" form must give the same four lines.
    QCOMPARE(Run({QStringLiteral("--input=") + file}).out.count('\n'), 4);
    // Empty standard input is not an error: status 0 and no output.
    const TRun empty = Run({QStringLiteral("-i"), QStringLiteral("-")});
    QCOMPARE(empty.status, 0);
    QCOMPARE(empty.out, QByteArray());
}

// The input lines are numbered 1 to 7: good, text, empty, a GUID one digit short, control
// characters, 200 000 bytes of x, good. Each bad line gets its own message with its number, and
// the run ends with status 1.
void TestCli::badInputLines()
{
    const QByteArray longLine(200000, 'x');
    const QByteArray input = Sample.toUtf8() + "\n" + "not a guid\n" + "\n" +
                             "{01020304-0506-0708-090A-0B0C0D0E0F1}\n" + "bell\x07 and \x1b[2J escape\n" +
                             longLine + "\n" + Sample.toUtf8() + "\n";
    const TRun run =
        Run({QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-f"), QStringLiteral("4")}, input);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    // The good lines are still rendered.
    QCOMPARE(run.out, QByteArray("0102030405060708090A0B0C0D0E0F10\n").repeated(2));
    const QList<QByteArray> errors = Lines(run.err);
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors.at(0), QByteArray("quorvale-cli: (standard input):2: not a GUID: \"not a guid\""));
    QVERIFY(errors.at(1).startsWith("quorvale-cli: (standard input):4: not a GUID: \"{01020304"));
    // Control characters never reach the terminal.
    QCOMPARE(
        errors.at(2),
        QByteArray("quorvale-cli: (standard input):5: not a GUID: \"bell\\u0007 and \\u001B[2J escape\""));
    QVERIFY(errors.at(3).startsWith("quorvale-cli: (standard input):6: not a GUID: \"xxxx"));
    QVERIFY(errors.at(3).endsWith("...\""));
    // The 200 000-byte line is quoted in shortened form and ends with "...", so its message stays
    // under 200 bytes.
    QVERIFY(errors.at(3).size() < 200);
}

// Rows that put line contents and line ends against the reader's 64 KiB blocks. Each row gives the
// number of GUIDs that must come out and the start of the single expected error.
void TestCli::longLinesAndLineEnds_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("guids");
    QTest::addColumn<QString>("error"); // after "FILE:"; empty: status 0 and nothing on stderr
    const QByteArray guid = Sample.toUtf8();
    const QByteArray blanks(70000, ' ');
    // 70 000 blanks are more than one 65 536-byte block, so the leading blanks of the line span
    // two blocks before the GUID appears.
    QTest::addRow("GUID behind 70 000 blanks") << blanks + guid + "\n" << 1 << QString();
    // Three million tabs span dozens of blocks; the GUID at the very end is read without a line
    // end after it.
    QTest::addRow("GUID behind 3 MB of blanks and tabs, no line end")
        << QByteArray(3'000'000, '\t') + guid << 1 << QString();
    // Blanks after a GUID on the same line make the whole line bad. It is quoted from its start,
    // so the message begins with the GUID and blanks, and the next line's GUID still comes out.
    QTest::addRow("GUID, 70 000 blanks, garbage")
        << guid + blanks + "garbage\n" + guid + "\n"
        << 1 << QStringLiteral("1: not a GUID: \"{01020304-0506-0708-090A-0B0C0D0E0F10}     ");
    QTest::addRow("lone CR ends lines") << guid + "\r" + guid + "\r" + guid << 3 << QString();
    // "\n\r" and "\r\r\n" each contain a lone CR that ends an empty line. Those empty lines are
    // skipped, so three GUIDs come out and there is no error.
    QTest::addRow("CR, LF and CR LF mixed") << guid + "\r\n" + guid + "\n\r" + guid + "\r\r\n"
                                            << 3 << QString();
    // The CR is the last byte of the first 64 KiB block, the LF the first of
    // the next: one line end, so the bad line is the third.
    QTest::addRow("CR LF across blocks")
        << QByteArray(65536 - 1 - guid.size(), ' ') + guid + "\r\n" + guid + "\nbad\n"
        << 2 << QStringLiteral("3: not a GUID: \"bad\"");
    // Blanks after a byte-order mark are leading blanks, however many.
    QTest::addRow("byte-order mark, 70 000 blanks, garbage")
        << "\xEF\xBB\xBF" + blanks + "garbage\n" + guid + "\n"
        << 1 << QStringLiteral("1: not a GUID: \"garbage\"");
    QTest::addRow("byte-order mark after blanks is text")
        << "  \xEF\xBB\xBF" + guid + "\n" + guid + "\n"
        << 1 << QStringLiteral("1: not a GUID: \"\\uFEFF{01020304");
    QTest::addRow("line numbers count lone CRs")
        << guid + "\r\rbad\r" + guid << 2 << QStringLiteral("3: not a GUID: \"bad\"");
}

// Each row is written to a file, and the GUID count, the status and the error text are then
// checked against the row.
void TestCli::longLinesAndLineEnds()
{
    QFETCH(QByteArray, input);
    QFETCH(int, guids);
    QFETCH(QString, error);
    // A file, so that the reader's 64 KiB blocks end where the rows say.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ids.txt"));
    testfiles::WriteFile(file, input);
    const TRun run = Run({QStringLiteral("-i"), file, QStringLiteral("-f"), QStringLiteral("4")});
    QVERIFY(run.finished);
    QCOMPARE(run.out, QByteArray("0102030405060708090A0B0C0D0E0F10\n").repeated(guids));
    if (error.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
    } else {
        // The two-argument arg fills %1 and %2 in one pass, so a "%" in the temporary path or in
        // the error text is never substituted a second time.
        QVERIFY2(run.err.startsWith(QStringLiteral("quorvale-cli: %1:%2").arg(file, error).toUtf8()),
                 run.err.constData());
        // Besides its start, the message must be the only line on standard error.
        QCOMPARE(Lines(run.err).size(), 1);
        QCOMPARE(run.status, 1);
    }
}

void TestCli::userTextStaysVerbatimInMessages()
{
    // A "%1" or "%2" the user typed is text, never a place for another value.
    QTemporaryDir dir;
    // The name holds "%2" before "%1". Any formatting that substituted into text already inserted
    // would change the name or the quoted line, and the exact comparison below would fail.
    const QString file = dir.filePath(QStringLiteral("in%2put%1.txt"));
    testfiles::WriteFile(file, "%1 not %2 a GUID\n");
    const TRun bad = Run({QStringLiteral("-i"), file});
    QCOMPARE(bad.status, 1);
    QCOMPARE(QString::fromUtf8(bad.err), QStringLiteral("quorvale-cli: ") + file +
                                             QStringLiteral(":1: not a GUID: \"%1 not %2 a GUID\"\n"));
    // A bad --count value is a usage error (status 2), and the message quotes the value as typed
    // and states the valid range.
    const TRun count = Run({QStringLiteral("--count=%1")});
    QCOMPARE(count.status, 2);
    QVERIFY2(count.err.contains("invalid count '%1': give a whole number from 1 to 1000000000"),
             count.err.constData());
}

// Rows that pair a bad line with the exact text expected between the quotation marks of its error
// message: at most 60 characters, then "..."; escapes for control, invisible and non-UTF-8
// characters; and backslashes and quotation marks escaped.
void TestCli::quotesShowWhatTheLineHolds_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("quote"); // between the quotation marks
    const QByteArray guid = Sample.toUtf8();
    const QByteArray aUmlaut = "\xC3\xA4";
    // 100 two-byte characters: 60 are shown, cut between two of them.
    QTest::addRow("non-ASCII line cut between characters")
        << aUmlaut.repeated(100) << aUmlaut.repeated(60) + "...";
    // Exactly 60 characters are shown whole, without "...".
    QTest::addRow("60 characters whole") << aUmlaut.repeated(60) << aUmlaut.repeated(60);
    QTest::addRow("byte-order mark before a GUID") << "\xEF\xBB\xBF" + guid << "\\uFEFF" + guid;
    QTest::addRow("no-break space before a GUID") << "\xC2\xA0" + guid << "\\u00A0" + guid;
    QTest::addRow("zero-width space inside") << QByteArray("{0102\xE2\x80\x8B"
                                                           "0304}")
                                             << QByteArray("{0102\\u200B0304}");
    QTest::addRow("tab inside") << QByteArray("a\tb") << QByteArray("a\\tb");
    // A byte that is not valid UTF-8 is shown as a \x escape of that byte, while valid non-ASCII
    // text is passed through as UTF-8.
    QTest::addRow("byte that is no UTF-8") << QByteArray("ab\xFF"
                                                         "c")
                                           << QByteArray("ab\\xFFc");
    QTest::addRow("backslash and quotation mark") << QByteArray("\\uFEFF\"") << QByteArray("\\\\uFEFF\\\"");
    QTest::addRow("each escape one character")
        << QByteArray("\x01").repeated(61) << QByteArray("\\u0001").repeated(60) + "...";
}

void TestCli::quotesShowWhatTheLineHolds()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, quote);
    const TRun run = Run({QStringLiteral("-i"), QStringLiteral("-")}, Sample.toUtf8() + "\n" + line + "\n");
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, "quorvale-cli: (standard input):2: not a GUID: \"" + quote + "\"\n");
    // --inspect quotes an operand the same way (an argument QProcess can pass).
    if (QString::fromUtf8(line).toUtf8() != line)
        return;
    // The "--" makes the program treat the operand as text even if it begins with "-".
    const TRun inspect = Run({QStringLiteral("--inspect"), QStringLiteral("--"), QString::fromUtf8(line)});
    QCOMPARE(inspect.status, 1);
    QCOMPARE(inspect.err, "quorvale-cli: not a GUID: \"" + quote + "\"\n");
}

// A missing input file yields status 1 and no output, and the message holds both the path and the
// system's error text.
void TestCli::unreadableInput()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const TRun run = Run({QStringLiteral("-i"), missing});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("No such file or directory"), run.err.constData());
    QVERIFY(run.err.contains(missing.toUtf8()));
}

// The rows sit at 4096 and one past it, so a count that fills exactly one block and one that needs
// a second block are both checked, along with the time-ordered kind and format 11.
void TestCli::counts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("lines");
    QTest::addRow("default") << QStringList() << 1;
    QTest::addRow("-c 5") << QStringList{QStringLiteral("-c"), QStringLiteral("5")} << 5;
    QTest::addRow("--count=4096") << QStringList{QStringLiteral("--count=4096")} << 4096;
    QTest::addRow("one block and one") << QStringList{QStringLiteral("-c"), QStringLiteral("4097")} << 4097;
    QTest::addRow("v7 9000") << QStringList{QStringLiteral("--v7"), QStringLiteral("-c"),
                                            QStringLiteral("9000")}
                             << 9000;
    QTest::addRow("format 11, 20000") << QStringList{QStringLiteral("-f"), QStringLiteral("11"),
                                                     QStringLiteral("-c"), QStringLiteral("20000")}
                                      << 20000;
}

// Counts LFs and requires a final LF, so a cut-off last line would fail even when the count is
// right.
void TestCli::counts()
{
    QFETCH(QStringList, args);
    QFETCH(int, lines);
    const TRun run = Run(args);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out.count('\n'), lines);
    QVERIFY(run.out.endsWith('\n'));
}

// In the default form each line is the 36-character GUID with no braces. Each must parse as
// version 4 with the RFC variant, and inserting every line into a set proves that all 100 000 are
// distinct.
void TestCli::hundredThousandDistinctVersion4()
{
    const TRun run = Run({QStringLiteral("-c"), QStringLiteral("100000")});
    QCOMPARE(run.status, 0);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 100000);
    QSet<QByteArray> seen;
    for (const QByteArray &line : lines) {
        QCOMPARE(line.size(), 36);
        const TGuid g = ParseLine(line);
        QCOMPARE(GuidVersion(g), 4);
        QVERIFY(HasRfcVariant(g));
        seen.insert(line);
    }
    QCOMPARE(seen.size(), 100000);
}

// With --random-data3 the variant still has to be the RFC one, but the version nibble is random.
// Over 2000 GUIDs, more than 8 of its 16 values must appear.
void TestCli::randomData3()
{
    const TRun run = Run({QStringLiteral("--random-data3"), QStringLiteral("-c"), QStringLiteral("2000")});
    QCOMPARE(run.status, 0);
    QSet<int> versions;
    for (const QByteArray &line : Lines(run.out)) {
        const TGuid g = ParseLine(line);
        QVERIFY(HasRfcVariant(g));
        versions.insert(GuidVersion(g));
    }
    QVERIFY2(versions.size() > 8, "the third group should take any value");
}

// Fixed expected GUIDs for name-based generation with MD5 (version 3) and SHA-1 (version 5), with
// the namespace given as a keyword or as a GUID and the name given as text or as hexadecimal.
void TestCli::nameBased_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("v3")
        << QStringList{QStringLiteral("--md5"),  QStringLiteral("--namespace"),     QStringLiteral("@dns"),
                       QStringLiteral("--name"), QStringLiteral("www.example.com"), QStringLiteral("-l")}
        << QByteArray("5df41881-3aed-3515-88a7-2f4a814cf09e");
    QTest::addRow("v5") << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@dns"),
                                       QStringLiteral("--name=www.example.com"), QStringLiteral("-l")}
                        << QByteArray("2ed6657d-e927-568b-95e1-2665a8aea6a2");
    // The result equals the "v5" row's GUID, in format 0, upper case with braces, so this braced
    // GUID names the same namespace as @dns.
    QTest::addRow("v5 namespace as GUID")
        << QStringList{QStringLiteral("--sha1"),
                       QStringLiteral("--namespace={6ba7b810-9dad-11d1-80b4-00c04fd430c8}"),
                       QStringLiteral("--name=www.example.com"), QStringLiteral("-f"), QStringLiteral("0")}
        << QByteArray("{2ED6657D-E927-568B-95E1-2665A8AEA6A2}");
    // util-linux: uuidgen --sha1 --namespace @oid --hex --name 525400fc0f5e
    QTest::addRow("v5 name as hex, with a NUL byte")
        << QStringList{QStringLiteral("--sha1"),     QStringLiteral("--namespace"),  QStringLiteral("@oid"),
                       QStringLiteral("--name-hex"), QStringLiteral("525400fc0f5e"), QStringLiteral("-l")}
        << QByteArray("fcdc2122-78d2-59f7-b1ed-041a561ef652");
    // Upper-case hexadecimal digits give the same bytes, and so the same GUID, as the lower-case
    // row above.
    QTest::addRow("v5 name as upper-case hex")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-hex=525400FC0F5E"), QStringLiteral("-l")}
        << QByteArray("fcdc2122-78d2-59f7-b1ed-041a561ef652");
    // The expected GUID is that of the "v3" row, so the name given as hex must hash to the same
    // bytes as the text name there.
    QTest::addRow("v3 name as hex is the same name as text")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("--namespace=@dns"),
                       QStringLiteral("--name-hex=7777772e6578616d706c652e636f6d"), QStringLiteral("-l")}
        << QByteArray("5df41881-3aed-3515-88a7-2f4a814cf09e");
}

// A name-based run makes exactly one GUID, one line, with nothing on standard error.
void TestCli::nameBased()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const TRun run = Run(args);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected + '\n');
}

void TestCli::nameFromFileOrStandardInput()
{
    // The bytes of util-linux's --hex example, NUL included, with no line end.
    const QByteArray name("\x52\x54\x00\xfc\x0f\x5e", 6);
    const QByteArray expected("fcdc2122-78d2-59f7-b1ed-041a561ef652\n");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("name.bin"));
    testfiles::WriteFile(file, name);
    // --name-file reads the whole file as the name, and the result must equal the GUID given for
    // the same bytes as --name-hex.
    const TRun fromFile = Run({QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                               QStringLiteral("--name-file=") + file, QStringLiteral("-l")});
    QCOMPARE(fromFile.err, QByteArray());
    QCOMPARE(fromFile.status, 0);
    QCOMPARE(fromFile.out, expected);
    // "-" as the file name reads the name from standard input, with the same result.
    const TRun fromInput = Run({QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                                QStringLiteral("--name-file"), QStringLiteral("-"), QStringLiteral("-l")},
                               name);
    QCOMPARE(fromInput.err, QByteArray());
    QCOMPARE(fromInput.status, 0);
    QCOMPARE(fromInput.out, expected);
    // Every byte counts: a line end is part of the name.
    const TRun withLineEnd = Run({QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                                  QStringLiteral("--name-file=-"), QStringLiteral("-l")},
                                 name + '\n');
    QCOMPARE(withLineEnd.status, 0);
    // The same name with one LF added must hash to a different GUID, so the reader keeps every
    // byte and strips nothing.
    QVERIFY(withLineEnd.out != expected);
}

// An unreadable name file is an I/O failure, status 1, not a usage error; the message is compared
// in full, path included.
void TestCli::unreadableNameFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const TRun run = Run({QStringLiteral("--md5"), QStringLiteral("--namespace=@url"),
                          QStringLiteral("--name-file=") + missing});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("quorvale-cli: cannot read '%1': No such file or directory\n").arg(missing));
}

// The run is bracketed by two clock readings. The lines must rise strictly and each must be
// version 7 with the RFC variant; the first and last must carry a millisecond time between the two
// readings.
void TestCli::timeOrderedRisesAndCarriesTheRunsTime()
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const TRun run = Run({QStringLiteral("--v7"), QStringLiteral("-c"), QStringLiteral("100000"),
                          QStringLiteral("-f"), QStringLiteral("HEX")});
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(run.status, 0);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 100000);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // HEX is fixed-width upper-case hexadecimal, so byte order is numeric order; "not less
        // than" also rejects two equal neighbours.
        if (i > 0 && !(lines.at(i - 1) < lines.at(i)))
            QFAIL(qPrintable(QStringLiteral("line %1 does not rise").arg(i + 1)));
        const TGuid g = ParseLine(lines.at(i));
        QCOMPARE(GuidVersion(g), 7);
        QVERIFY(HasRfcVariant(g));
    }
    for (const QByteArray &line : {lines.first(), lines.last()}) {
        // The first 12 hexadecimal digits are the 48-bit Unix time in milliseconds.
        const qint64 ms = line.left(12).toLongLong(nullptr, 16);
        QVERIFY(ms >= before && ms <= after);
    }
}

// Three GUIDs in format 0 with a prefix and a suffix, one given as a separate word and one after
// "=". With --crlf each line must end in CR; Lines leaves that CR in place, hence the \r before $
// in the pattern.
void TestCli::lineEndsPrefixAndSuffix()
{
    const TRun run =
        Run({QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("--crlf"), QStringLiteral("-f"),
             QStringLiteral("0"), QStringLiteral("-pf"), QStringLiteral("id = '"), QStringLiteral("-sf=';")});
    QCOMPARE(run.status, 0);
    static const QRegularExpression line(
        QStringLiteral("^id = '\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}';\r$"));
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), 3);
    for (const QByteArray &l : lines)
        QVERIFY2(line.match(QString::fromUtf8(l)).hasMatch(), l.constData());
}

// Every row converts the same input GUID, so each template's output is fixed text. The rows cover
// byte placeholders, escaped braces, numeric and Base64 forms that -l leaves alone, swapping,
// non-ASCII text, quotes, ULID output and the starter forms chosen by name.
void TestCli::templates_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    const auto tpl = [](const char *text) { return QStringLiteral("--template=") + QString::fromUtf8(text); };
    QTest::addRow("C#") << QStringList{tpl("new Guid(\"{guid}\")")}
                        << QByteArray("new Guid(\"6B29FC40-CA47-1067-B31D-00DD010662DA\")\n");
    // {b0}, {b1} and {b15} are the first, second and last bytes of the text order, and "{{" and
    // "}}" write literal braces.
    QTest::addRow("C bytes, lower case")
        << QStringList{tpl("{{ 0x{b0}, 0x{b1}, 0x{b15} }}"), QStringLiteral("-l")}
        << QByteArray("{ 0x6b, 0x29, 0xda }\n");
    QTest::addRow("numbers and Base64 keep their case")
        << QStringList{tpl("{int128} {base64} {base64url}"), QStringLiteral("-l")}
        << QByteArray(
               "142445396020610330655230727610167616218 ayn8QMpHEGezHQDdAQZi2g== ayn8QMpHEGezHQDdAQZi2g\n");
    // With -s, {d1} comes out byte-reversed while {d4}, the last eight bytes, keeps its order.
    QTest::addRow("swap, prefix, suffix, CR LF")
        << QStringList{tpl("{d1}-{d4}"), QStringLiteral("-s"), QStringLiteral("--prefix=<"),
                       QStringLiteral("--suffix=>"), QStringLiteral("--crlf")}
        << QByteArray("<40FC296B-B31D00DD010662DA>\r\n");
    QTest::addRow("non-ASCII text as UTF-8")
        << QStringList{tpl("\u00ab{d2}\u00bb \U0001F600")} << QByteArray("\u00abCA47\u00bb \U0001F600\n");
    // An empty template is allowed; each GUID then yields only its line end.
    QTest::addRow("an empty template") << QStringList{tpl("")} << QByteArray("\n");
    QTest::addRow("braces only") << QStringList{tpl("{{}}")} << QByteArray("{}\n");
    // The shell has removed the user's own quoting: the quotes that arrive
    // are the value's.
    QTest::addRow("the JSON starter form's quotes")
        << QStringList{tpl("\"{guid}\"")} << QByteArray("\"6B29FC40-CA47-1067-B31D-00DD010662DA\"\n");
    QTest::addRow("quotes as prefix and suffix")
        << QStringList{tpl("{guid}"), QStringLiteral("--prefix=\""), QStringLiteral("--suffix=\",\"")}
        << QByteArray("\"6B29FC40-CA47-1067-B31D-00DD010662DA\",\"\n");
    QTest::addRow("a quoted prefix as the next argument")
        << QStringList{tpl("{d2}"), QStringLiteral("-pf"), QStringLiteral("\"id\" ")}
        << QByteArray("\"id\" CA47\n");
    QTest::addRow("ULID, lower case")
        << QStringList{tpl("{ulid}"), QStringLiteral("-l")} << QByteArray("3b57y41jj721kv6780vm0gcrpt\n");
    // {hex:ms} reverses each of the first three groups, as -s does, while {guid} keeps text order.
    // {base64:ms} encodes those reordered bytes.
    QTest::addRow("Microsoft order beside the text order")
        << QStringList{tpl("{guid} {hex:ms} {base64:ms}")}
        << QByteArray("6B29FC40-CA47-1067-B31D-00DD010662DA 40FC296B47CA6710B31D00DD010662DA "
                      "QPwpa0fKZxCzHQDdAQZi2g==\n");
    // The form name is matched regardless of case, and this form gives the same Base64 text as
    // {base64:ms} above.
    QTest::addRow("starter form by name, any case")
        << QStringList{QStringLiteral("--form=active directory")} << QByteArray("QPwpa0fKZxCzHQDdAQZi2g==\n");
    // This starter form's template is HEXTORAW('{hex:ms}'), as the format list shows. With -s the
    // reordering is undone, and the hex comes out in text order.
    QTest::addRow("starter form, swapped")
        << QStringList{QStringLiteral("--form=Oracle RAW"), QStringLiteral("-s")}
        << QByteArray("HEXTORAW('6B29FC40CA471067B31D00DD010662DA')\n");
}

// Input is a fixed GUID on standard input, so the template output can be compared byte for byte.
void TestCli::templates()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const TRun run = Run(QStringList{QStringLiteral("-i"), QStringLiteral("-")} + args,
                         "{6B29FC40-CA47-1067-B31D-00DD010662DA}\n");
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected);
}

// Each of the 20 000 lines must be "x ", a version-4 GUID, then " y", and all the lines must
// differ.
void TestCli::generatedThroughATemplate()
{
    // More lines than one block of output, so that the buffer fills and flushes.
    const int count = 20000;
    const TRun run =
        Run({QStringLiteral("-c"), QString::number(count), QStringLiteral("--template=x {guid} y")});
    QCOMPARE(run.status, 0);
    const QList<QByteArray> lines = Lines(run.out);
    QCOMPARE(lines.size(), count);
    QSet<QByteArray> distinct;
    for (const QByteArray &line : lines) {
        QVERIFY2(line.startsWith("x ") && line.endsWith(" y"), line.constData());
        // mid(2, 36) skips the "x " and takes the 36-character GUID; the top 4 bits of the 16-bit
        // D3 group are the version.
        QCOMPARE(ParseLine(line.mid(2, 36)).D3 >> 12, 4);
        distinct.insert(line);
    }
    QCOMPARE(distinct.size(), count);
}

// Each row gives arguments that must be rejected and the start of the first message line. The rows
// cover unknown options, stray operands, missing and unwanted option values, out-of-range numbers,
// conflicting choices, bad namespaces and hex names, and template errors.
void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addRow("unknown option") << QStringList{QStringLiteral("--bogus")}
                                    << QStringLiteral("unrecognized option '--bogus'");
    QTest::addRow("unknown option with a value")
        << QStringList{QStringLiteral("--bogus=3")} << QStringLiteral("unrecognized option '--bogus=3'");
    QTest::addRow("unknown long option with one dash")
        << QStringList{QStringLiteral("-count")} << QStringLiteral("unrecognized option '-count'");
    QTest::addRow("stray word") << QStringList{QStringLiteral("-c"), QStringLiteral("2"),
                                               QStringLiteral("foo")}
                                << QStringLiteral("extra operand 'foo'");
    // After "--" every word is an operand, so "-c" is reported as an extra operand and not read as
    // an option.
    QTest::addRow("operands after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("-c"), QStringLiteral("5")}
        << QStringLiteral("extra operand '-c'");
    QTest::addRow("format list takes no operand")
        << QStringList{QStringLiteral("--list-formats"), QStringLiteral("x")}
        << QStringLiteral("extra operand 'x'");
    QTest::addRow("count missing") << QStringList{QStringLiteral("-c")}
                                   << QStringLiteral("option '-c' requires an argument");
    QTest::addRow("long count missing")
        << QStringList{QStringLiteral("--count")} << QStringLiteral("option '--count' requires an argument");
    QTest::addRow("format missing") << QStringList{QStringLiteral("-f")}
                                    << QStringLiteral("option '-f' requires an argument");
    QTest::addRow("output missing") << QStringList{QStringLiteral("-o")}
                                    << QStringLiteral("option '-o' requires an argument");
    QTest::addRow("namespace missing")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--name=x"), QStringLiteral("--namespace")}
        << QStringLiteral("option '--namespace' requires an argument");
    QTest::addRow("flag with a value") << QStringList{QStringLiteral("--crlf=1")}
                                       << QStringLiteral("option '--crlf' doesn't allow an argument");
    // In this position -s takes the next word as its value, and only 0 or 1 are accepted.
    QTest::addRow("swap value not 0 or 1") << QStringList{QStringLiteral("-s"), QStringLiteral("2")}
                                           << QStringLiteral("invalid argument '2' for '--swap-bytes'");
    // Counts run from 1 to 1 000 000 000: zero, one past the top and exponent notation are all
    // refused.
    QTest::addRow("count 0") << QStringList{QStringLiteral("-c"), QStringLiteral("0")}
                             << QStringLiteral("invalid count '0'");
    QTest::addRow("count too big") << QStringList{QStringLiteral("--count=1000000001")}
                                   << QStringLiteral("invalid count '1000000001'");
    QTest::addRow("count not a number")
        << QStringList{QStringLiteral("-c"), QStringLiteral("1e6")} << QStringLiteral("invalid count '1e6'");
    QTest::addRow("unknown format") << QStringList{QStringLiteral("-f"), QStringLiteral("HEX 128")}
                                    << QStringLiteral("unknown format 'HEX 128'");
    // GuidFormatCount is one past the last index in the table.
    QTest::addRow("format past the table")
        << QStringList{QStringLiteral("-f"), QString::number(GuidFormatCount)}
        << QStringLiteral("unknown format '%1'").arg(GuidFormatCount);
    QTest::addRow("two kinds") << QStringList{QStringLiteral("--v7"), QStringLiteral("--random-data3")}
                               << QStringLiteral("--random-data3, --v7: choose one kind of GUID");
    QTest::addRow("md5 without name")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("--namespace=@url")}
        << QStringLiteral("--md5 needs --name, --name-hex or --name-file");
    QTest::addRow("sha1 without namespace")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--name=x")}
        << QStringLiteral("--sha1 needs --namespace");
    QTest::addRow("bad namespace") << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=dns"),
                                                  QStringLiteral("--name=x")}
                                   << QStringLiteral("invalid namespace 'dns'");
    QTest::addRow("name without hash") << QStringList{QStringLiteral("--name=x")}
                                       << QStringLiteral("--namespace and --name need --md5 or --sha1");
    QTest::addRow("hex name without hash")
        << QStringList{QStringLiteral("--name-hex=00")}
        << QStringLiteral("--namespace and --name need --md5 or --sha1, and so does --name-hex");
    QTest::addRow("hex name with an odd digit count")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-hex=525")}
        << QStringLiteral("invalid name '525' for '--name-hex': give hexadecimal digits, two for each byte");
    QTest::addRow("hex name with a non-hex letter")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-hex=52g4")}
        << QStringLiteral("invalid name '52g4' for '--name-hex'");
    QTest::addRow("hex name with a 0x prefix")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-hex=0x52")}
        << QStringLiteral("invalid name '0x52' for '--name-hex'");
    QTest::addRow("hex name missing")
        << QStringList{QStringLiteral("--sha1"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-hex")}
        << QStringLiteral("option '--name-hex' requires an argument");
    QTest::addRow("two names") << QStringList{QStringLiteral("--md5"), QStringLiteral("--namespace=@oid"),
                                              QStringLiteral("--name=x"), QStringLiteral("--name-file=-")}
                               << QStringLiteral("--name, --name-file: give the name once");
    QTest::addRow("empty name file name")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name-file=")}
        << QStringLiteral("--name-file needs a file name");
    QTest::addRow("name-based count")
        << QStringList{QStringLiteral("--md5"), QStringLiteral("--namespace=@oid"),
                       QStringLiteral("--name=x"), QStringLiteral("-c"), QStringLiteral("3")}
        << QStringLiteral("--md5 makes one GUID for a name: --count does not apply");
    QTest::addRow("input and count") << QStringList{QStringLiteral("-i"), QStringLiteral("-"),
                                                    QStringLiteral("-c"), QStringLiteral("3")}
                                     << QStringLiteral(
                                            "--input converts GUIDs and cannot be used with --count");
    QTest::addRow("empty output name")
        << QStringList{QStringLiteral("--output=")} << QStringLiteral("--output needs a file name");
    // A separate value that begins with "-" is refused, and the message shows the "=" spelling
    // that would pass it.
    QTest::addRow("value that looks like an option")
        << QStringList{QStringLiteral("--prefix"), QStringLiteral("-x")}
        << QStringLiteral("option '--prefix' requires an argument (a value that begins with \"-\" goes "
                          "after \"=\": --prefix=-x)");
    QTest::addRow("-v is not -V") << QStringList{QStringLiteral("-v")}
                                  << QStringLiteral("invalid option -- 'v'");
    QTest::addRow("json without inspect")
        << QStringList{QStringLiteral("--json")} << QStringLiteral("--json needs --inspect");
    QTest::addRow("inspect with a form")
        << QStringList{QStringLiteral("--inspect"), QStringLiteral("-f"), QStringLiteral("0"),
                       QStringLiteral("-l"), Sample}
        << QStringLiteral("--inspect cannot be used with --format, --lower-case");
    // Columns count from 1: in "ab{uuid}" the brace is the third character.
    QTest::addRow("unknown placeholder")
        << QStringList{QStringLiteral("--template=ab{uuid}")}
        << QStringLiteral("invalid template 'ab{uuid}': Unknown placeholder {uuid} at column 3");
    QTest::addRow("lone brace in a template") << QStringList{QStringLiteral("--template={guid}}")}
                                              << QStringLiteral("invalid template '{guid}}': Lone \"}\"");
    // 1025 characters is one over the 1024 limit, and the column reported is the first one past
    // it.
    QTest::addRow("template too long")
        << QStringList{QStringLiteral("--template=") + QString(1025, u'x')}
        << QStringLiteral("invalid template '") + QString(1025, u'x') +
               QStringLiteral("': The template is longer than 1024 characters at column 1025");
    QTest::addRow("template and format")
        << QStringList{QStringLiteral("--template={hex}"), QStringLiteral("-f"), QStringLiteral("4")}
        << QStringLiteral("--format and --template: choose one form");
    // The emoji is two UTF-16 units and four UTF-8 bytes, yet {x} is reported at column 2, so
    // columns count characters.
    QTest::addRow("column in characters")
        << QStringList{QStringLiteral("--template=\U0001F600{x}")}
        << QStringLiteral("invalid template '\U0001F600{x}': Unknown placeholder {x} at column 2");
    QTest::addRow("unknown starter form")
        << QStringList{QStringLiteral("--form=Kotlin")} << QStringLiteral("unknown form 'Kotlin'");
    QTest::addRow("form and format") << QStringList{QStringLiteral("--form=rust"), QStringLiteral("-f"),
                                                    QStringLiteral("4")}
                                     << QStringLiteral("--format and --form: choose one form");
    QTest::addRow("form and template")
        << QStringList{QStringLiteral("--form=rust"), QStringLiteral("--template={hex}")}
        << QStringLiteral("--template and --form: choose one form");
    QTest::addRow("inspect with a form")
        << QStringList{QStringLiteral("--inspect"), QStringLiteral("--form=Go"), Sample}
        << QStringLiteral("--inspect cannot be used with --form");
    QTest::addRow("template missing") << QStringList{QStringLiteral("--template")}
                                      << QStringLiteral("option '--template' requires an argument");
    QTest::addRow("inspect with a template")
        << QStringList{QStringLiteral("--inspect"), QStringLiteral("--template={hex}"), Sample}
        << QStringLiteral("--inspect cannot be used with --template");
    QTest::addRow("inspect with input and operands")
        << QStringList{QStringLiteral("--inspect"), QStringLiteral("-i"), QStringLiteral("-"), Sample}
        << QStringLiteral("extra operand '") + Sample + QStringLiteral("': --inspect reads GUIDs either");
}

// A usage error gives status 2, no output and exactly two lines on standard error: the message and
// the hint to try --help.
void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const TRun run = Run(args);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    // One problem, one message: no follow-up error for the same word.
    const QList<QByteArray> lines = Lines(run.err);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QString::fromUtf8(lines.at(0)).startsWith(QStringLiteral("quorvale-cli: ") + message),
             lines.at(0).constData());
    QCOMPARE(lines.at(1), QByteArray("quorvale-cli: try --help for the list of options"));
}

// Checks the help text for option and placeholder names, its line width and where its lines break;
// checks that the version output begins with the program name and a number; and checks that the
// format list has one line per format followed by one per starter form.
void TestCli::helpVersionAndFormatList()
{
    const TRun help = Run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: quorvale-cli"));
    for (const char *option :
         {"-c, --count=NUM", "--v7", "--md5", "-i, --input=FILE|-", "-o, --output=FILE", "--crlf",
          "--list-formats", "-V, --version", "-s, --swap-bytes[=0|1]", "--inspect", "--json",
          "--template=TEXT", "{base64url}", "{ulid}", "{hex:ms}", "--form=NAME",
          "-i - reads standard input, -o - writes standard output", "it is not uuidgen's -s (SHA-1)"})
        QVERIFY2(help.out.contains(option), option);
    // Lines break at blanks only: never inside a placeholder or an option's name.
    for (const QByteArray &line : Lines(help.out)) {
        // Each help line must fit 79 columns, must have as many "{" as "}", and, if indented, must
        // not end in "-" or "|", which would mean a break inside a placeholder or an option.
        QVERIFY2(line.size() <= 79, line.constData());
        QVERIFY2(line.count('{') == line.count('}'), line.constData());
        if (line.startsWith("  "))
            QVERIFY2(!line.endsWith('-') && !line.endsWith('|'), line.constData());
    }
    QVERIFY(!help.out.contains('\r'));
    // -h is handled before the count is checked: "-c 0" alone would be a usage error with status
    // 2.
    QCOMPARE(Run({QStringLiteral("-h"), QStringLiteral("-c"), QStringLiteral("0")}).status, 0);

    const TRun version = Run({QStringLiteral("-V")});
    QCOMPARE(version.status, 0);
    QVERIFY(QRegularExpression(QStringLiteral("^quorvale-cli \\d+\\.\\d+"))
                .match(QString::fromUtf8(version.out))
                .hasMatch());

    const TRun list = Run({QStringLiteral("--list-formats")});
    QCOMPARE(list.status, 0);
    const QList<QByteArray> lines = Lines(list.out);
    // The nineteen forms, then the starter forms of --form.
    QCOMPARE(lines.size(), GuidFormatCount + StarterOutputForms().size());
    // simplified collapses the column padding, so the comparison does not depend on column widths.
    QCOMPARE(lines.at(0).simplified(), QByteArray("0 REG,HEXHCB,{HEX} Registry {xx-xx} ") + Sample.toUtf8());
    // Index 17 is the 128-bit integer form, whose value for Sample ends the line.
    QVERIFY(lines.at(17).simplified().endsWith("INT128 INT 128-bit 21345817372864405881775281973894447876"));
    // The first line after the numbered formats is the first starter form; where a format line has
    // its index, a starter form line has "-".
    QCOMPARE(lines.at(GuidFormatCount).simplified(),
             QByteArray("- C# new Guid(\"{guid}\") new Guid(\"01020304-0506-0708-090A-0B0C0D0E0F10\")"));
    QCOMPARE(lines.last().simplified(),
             QByteArray("- Oracle RAW HEXTORAW('{hex:ms}') HEXTORAW('0403020106050807090A0B0C0D0E0F10')"));
}

void TestCli::closedPipeEndsQuietly()
{
    // A billion GUIDs would take minutes: the run ends only if the closed
    // pipe stops it. The program's path reaches the shell as an argument.
    QProcess shell;
    // bash gets the program as $0 and the error file as $1. head exits after one line, which
    // closes the pipe. PIPESTATUS[0] is the program's own status: 0 if it ended on the write
    // error, 141 (128 + SIGPIPE) if the signal ended it.
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" -c 1000000000 2>\"$1\" | head -1; echo \"status ${PIPESTATUS[0]}\""),
                 TreePath(QUORVALE_CLI_PATH),
                 QDir::temp().filePath(QStringLiteral("quorvale-cli-pipe.err"))});
    QVERIFY(shell.waitForFinished(60000));
    const QList<QByteArray> lines = Lines(shell.readAllStandardOutput());
    // One GUID line from head, then the status line.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), 36);
    QVERIFY2(lines.at(1) == "status 0" || lines.at(1) == "status 141", lines.at(1).constData());
    QFile err(QDir::temp().filePath(QStringLiteral("quorvale-cli-pipe.err")));
    QVERIFY(err.open(QIODevice::ReadOnly));
    // Standard error went to the file, which must be empty: a closed pipe produces no message.
    QCOMPARE(err.readAll(), QByteArray());
    err.remove();
}

// Checks that -o writes to the named file and nothing to standard output, that a later run
// replaces the file's content, that "-o -" writes to standard output, and that no extra file is
// left in the folder.
void TestCli::outputFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    const TRun run = Run({QStringLiteral("-c"), QStringLiteral("10000"), QStringLiteral("-o"), file});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count('\n'), 10000);
    f.close();
    // Bad input lines: the good ones still reach the file, and the status says so.
    const TRun bad = Run({QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-o"), file},
                         Sample.toUtf8() + "\nxyz\n");
    QCOMPARE(bad.status, 1);
    // The file was closed and is reopened, so the read sees the second run's content: one line,
    // not the earlier 10 000.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("01020304-0506-0708-090A-0B0C0D0E0F10\n"));
    // "-o -" is standard output.
    QCOMPARE(Run({QStringLiteral("-o"), QStringLiteral("-")}).out.size(), 37);
    // QDir::Hidden includes names that begin with a dot, so a temporary file left next to the
    // output would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
}

// A file its owner made read-only is not replaced, although its folder
// would allow it: the shell's ">" refuses it too.
void TestCli::writeProtectedOutputIsKept()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ordinaryuser::GiveFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("frozen.txt"));
    ordinaryuser::MakeFile(path, "kept\n", 0444);
    // A failing QVERIFY inside a helper returns only from that helper, so the test stops here
    // itself when setup has failed.
    if (QTest::currentTestFailed())
        return;
    QProcess process;
    const ordinaryuser::TCommand command = ordinaryuser::Command(
        TreePath(QUORVALE_CLI_PATH), {QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-o"), path});
    const TRun run = RunToEnd(process, command.Program, command.Args, QByteArray(), 10000, 60000);
    QCOMPARE(run.status, 1);
    // The expected text is built with strerror, so it follows the C library's own wording of the
    // error.
    QCOMPARE(run.err, "quorvale-cli: cannot write '" + path.toUtf8() + "': " + std::strerror(EACCES) + "\n");
    // The file keeps its content, and the folder holds no second file.
    QCOMPARE(testfiles::ReadFile(path), QByteArray("kept\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"frozen.txt"});
#endif
}

// Writing into a folder that does not exist fails with status 1 and a "cannot write" message; the
// listing below includes folders, so the missing folder must not have been created either.
void TestCli::outputIntoMissingFolderLeavesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing/out.txt"));
    const TRun run = Run({QStringLiteral("-c"), QStringLiteral("5"), QStringLiteral("-o"), file});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains("No such file or directory"), run.err.constData());
    QVERIFY(run.err.startsWith("quorvale-cli: cannot write '"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestCli::fullDeviceIsAnError()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess process;
    // Standard output goes to /dev/full, where every write fails with ENOSPC. The message then
    // says "write error" without a path, since no -o was given.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(TreePath(QUORVALE_CLI_PATH), {QStringLiteral("-c"), QStringLiteral("10")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("quorvale-cli: write error: No space left on device\n"));
}

// Unlike the test above, /dev/full is named with -o, so the message names the path.
// VerifyUnchanged checks the device after the run.
void TestCli::outputToFullDeviceReportsNoSpace()
{
    const TFullDevice full;
    if (!full.IsPresent())
        QSKIP("no /dev/full here");
    const TRun run =
        Run({QStringLiteral("-c"), QStringLiteral("10"), QStringLiteral("-o"), QStringLiteral("/dev/full")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("quorvale-cli: cannot write '/dev/full': No space left on device\n"));
    full.VerifyUnchanged();
}

void TestCli::outputToNamedPipe()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes are Unix's");
#else
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Mode 0600 lets only the owner open the pipe; the call must succeed before the reader and the
    // program can use it.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The reader exists before the run starts, because opening a FIFO for writing waits until
    // something opens it for reading.
    TPipeReader reader(pipe);
    const TRun run = Run({QStringLiteral("-c"), QStringLiteral("5000"), QStringLiteral("-o"), pipe});
    // Taken after the run has ended, so every line the program wrote has arrived.
    const QByteArray received = reader.Received();
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(received.count('\n'), 5000);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    // The pipe is still a FIFO after the run: the program wrote into it and did not replace it
    // with a regular file.
    QVERIFY(S_ISFIFO(st.st_mode));
#endif
}

void TestCli::refusedOutputKeepsTheOldFile_data()
{
    // The rows come from TRefusedOutput and give the "count" column read below.
    TRefusedOutput::AddCountRows();
}

void TestCli::refusedOutputKeepsTheOldFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QFETCH(int, count);
    const TRefusedOutput output(QStringLiteral("ids.txt"));
    // A file size limit of 0 makes the first write into the output file fail.
    const TRun run = Run({QStringLiteral("-c"), QString::number(count), QStringLiteral("-o"), output.Path()},
                         QByteArray(), 60000, 0);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    // The message is compared in full, with the path and the platform's text for a file that is
    // too large.
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("quorvale-cli: cannot write '%1': %2\n").arg(output.Path(), FileTooLargeText()));
    output.VerifyKept();
#endif
}

void TestCli::stopRequestKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("keys.txt"));
    testfiles::WriteFile(file, "old\n");
    QProcess process;
    // A billion GUIDs would take minutes, so the run is surely still writing when the stop request
    // comes.
    process.start(TreePath(QUORVALE_CLI_PATH),
                  {QStringLiteral("-c"), QStringLiteral("1000000000"), QStringLiteral("-o"), file});
    QVERIFY(process.waitForStarted(10000));
    QDir folder(dir.path());
    QTest::qWait(300); // well into the run, which would last minutes
    // terminate sends SIGTERM on Unix.
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as a shell expects
    QCOMPARE(process.readAllStandardError(), QByteArray());
    // Only the old file remains, with its old content: the unfinished output never replaced it and
    // left no other file behind.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keys.txt")});
    QCOMPARE(testfiles::ReadFile(file), QByteArray("old\n"));
}

// Each row is one input line and whether the program must accept it as Sample. The accepted forms
// are braces, parentheses, the URN prefix in either case, 32 bare digits and a 26-character ULID.
// The refused forms mix or misuse these.
void TestCli::inputLineForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("braces") << QByteArray("{01020304-0506-0708-090a-0b0c0d0e0f10}") << true;
    QTest::addRow("parentheses") << QByteArray("(01020304-0506-0708-090A-0B0C0D0E0F10)") << true;
    QTest::addRow("URN as -f URN writes it")
        << QByteArray("urn:uuid:01020304-0506-0708-090A-0B0C0D0E0F10") << true;
    QTest::addRow("URN in upper case") << QByteArray("URN:UUID:01020304-0506-0708-090a-0b0c0d0e0f10") << true;
    QTest::addRow("32 hex digits") << QByteArray(" 0102030405060708090a0b0c0d0e0f10 ") << true;
    QTest::addRow("square brackets") << QByteArray("[01020304-0506-0708-090A-0B0C0D0E0F10]") << false;
    QTest::addRow("URN with braces") << QByteArray("urn:uuid:{01020304-0506-0708-090A-0B0C0D0E0F10}")
                                     << false;
    // The URN prefix is accepted only with the hyphenated form, not with 32 bare digits.
    QTest::addRow("URN of 32 digits") << QByteArray("urn:uuid:0102030405060708090A0B0C0D0E0F10") << false;
    // The same 128 bits as a ULID, Crockford's base 32.
    QTest::addRow("ULID") << QByteArray("01081G81860W40J2GB1G6GW3RG") << true;
    // The leading tab is trimmed. Lower case is accepted, and I, L and O are read as 1, 1 and 0,
    // so this is the same value as the row above.
    QTest::addRow("ULID in lower case, I L O") << QByteArray("\toi08ig8i86ow4oj2gblg6gw3rg") << true;
    // 26 characters of 5 bits each hold 130 bits, so a first character above 7 sets bits that 128
    // cannot hold.
    QTest::addRow("ULID beyond 128 bits") << QByteArray("81081G81860W40J2GB1G6GW3RG") << false;
    // U is not a letter of the ULID alphabet.
    QTest::addRow("ULID with a U") << QByteArray("01081G81860W40J2GB1G6GW3RU") << false;
}

// An accepted line gives status 0, Sample in format 0 and nothing on standard error. A refused
// line gives status 1, no output and a message.
void TestCli::inputLineForms()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, accepted);
    const TRun run = Run(
        {QStringLiteral("-i"), QStringLiteral("-"), QStringLiteral("-f"), QStringLiteral("0")}, line + '\n');
    QVERIFY(run.finished);
    QCOMPARE(run.status, accepted ? 0 : 1);
    QCOMPARE(run.out, accepted ? Sample.toUtf8() + '\n' : QByteArray());
    QCOMPARE(run.err.isEmpty(), accepted);
}

// Each row produces information output rather than generated GUIDs: help, version, the format list
// and inspection.
void TestCli::informationWriteErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("help") << QStringList{QStringLiteral("--help")};
    QTest::addRow("version") << QStringList{QStringLiteral("--version")};
    QTest::addRow("format list") << QStringList{QStringLiteral("--list-formats")};
    QTest::addRow("inspect") << QStringList{QStringLiteral("--inspect"), Sample};
}

// With standard output on /dev/full, each of these modes must exit normally with code 1 and one
// "write error" message, and not report success.
void TestCli::informationWriteErrors()
{
    QFETCH(QStringList, args);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(TreePath(QUORVALE_CLI_PATH), args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("quorvale-cli: write error: No space left on device\n"));
}

// Inspection prints one line per GUID with tab-separated fields: the GUID in lower case, its
// variant, its version or "-", its type, and its time or "-". A ULID input adds a sixth field. The
// rows give the arguments, standard input, the exact expected output and the status.
void TestCli::inspect_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("status");
    // Each word is converted with fromLatin1, so the rows must use only ASCII arguments.
    const auto inspect = [](std::initializer_list<const char *> words) {
        QStringList args{QStringLiteral("--inspect")};
        for (const char *word : words)
            args.append(QString::fromLatin1(word));
        return args;
    };
    // The examples of RFC 9562's appendix, all made at 2022-02-22 19:22:22 UTC.
    QTest::addRow("RFC version 1")
        << inspect({"C232AB00-9414-11EC-B3C8-9F6BDECED846"}) << QByteArray()
        << QByteArray(
               "c232ab00-9414-11ec-b3c8-9f6bdeced846\tRFC 9562\t1\ttime\t2022-02-22T19:22:22.0000000Z\n")
        << 0;
    // The same instant as the version 1 row; versions 1 and 6 show seven fractional digits and
    // version 7 shows three.
    QTest::addRow("RFC version 6") << inspect({"1EC9414C-232A-6B00-B3C8-9F6BDECED846"}) << QByteArray()
                                   << QByteArray(
                                          "1ec9414c-232a-6b00-b3c8-9f6bdeced846\tRFC 9562\t6\treordered "
                                          "time\t2022-02-22T19:22:22.0000000Z\n")
                                   << 0;
    QTest::addRow("RFC version 7")
        << inspect({"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"}) << QByteArray()
        << QByteArray(
               "017f22e2-79b0-7cc3-98c4-dc0c0c07398f\tRFC 9562\t7\tUnix time\t2022-02-22T19:22:22.000Z\n")
        << 0;
    QTest::addRow("RFC versions 3, 4, 5 and 8 carry no time")
        << inspect({"5df41881-3aed-3515-88a7-2f4a814cf09e", "919108f7-52d1-4320-9bac-f847db4148a8",
                    "2ed6657d-e927-568b-95e1-2665a8aea6a2", "2489e9ad-2ee2-8e00-8ec9-32d5f69181c0"})
        << QByteArray()
        << QByteArray("5df41881-3aed-3515-88a7-2f4a814cf09e\tRFC 9562\t3\tMD5\t-\n"
                      "919108f7-52d1-4320-9bac-f847db4148a8\tRFC 9562\t4\trandom\t-\n"
                      "2ed6657d-e927-568b-95e1-2665a8aea6a2\tRFC 9562\t5\tSHA-1\t-\n"
                      "2489e9ad-2ee2-8e00-8ec9-32d5f69181c0\tRFC 9562\t8\tcustom\t-\n")
        << 0;
    // With the RFC variant, version digit 0 is reported as "unused" and digit 15 as "reserved",
    // while digit 2 is "DCE" with no time.
    QTest::addRow("versions 2, 0 and 15")
        << inspect({"000003e8-5c3e-21ed-8d00-42010a800003", "01020304-0506-0708-890a-0b0c0d0e0f10",
                    "01020304-0506-f708-890a-0b0c0d0e0f10"})
        << QByteArray()
        << QByteArray("000003e8-5c3e-21ed-8d00-42010a800003\tRFC 9562\t2\tDCE\t-\n"
                      "01020304-0506-0708-890a-0b0c0d0e0f10\tRFC 9562\t0\tunused\t-\n"
                      "01020304-0506-f708-890a-0b0c0d0e0f10\tRFC 9562\t15\treserved\t-\n")
        << 0;
    // The all-zero GUID is reported with the NCS variant and the all-ones GUID with the future
    // variant; neither has a version.
    QTest::addRow("nil and max") << inspect({"00000000-0000-0000-0000-000000000000",
                                             "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"})
                                 << QByteArray()
                                 << QByteArray("00000000-0000-0000-0000-000000000000\tNCS\t-\tnil\t-\n"
                                               "ffffffff-ffff-ffff-ffff-ffffffffffff\tfuture\t-\tmax\t-\n")
                                 << 0;
    // The first digit of the fourth group, 7, c or e, chooses a non-RFC variant, and no version or
    // type is shown.
    QTest::addRow("other variants have no version")
        << inspect({"01020304-0506-1708-790a-0b0c0d0e0f10", "01020304-0506-1708-c90a-0b0c0d0e0f10",
                    "01020304-0506-1708-e90a-0b0c0d0e0f10"})
        << QByteArray()
        << QByteArray("01020304-0506-1708-790a-0b0c0d0e0f10\tNCS\t-\t-\t-\n"
                      "01020304-0506-1708-c90a-0b0c0d0e0f10\tMicrosoft\t-\t-\t-\n"
                      "01020304-0506-1708-e90a-0b0c0d0e0f10\tfuture\t-\t-\t-\n")
        << 0;
    // The ends of each clock: before 1970, and past the year 9999.
    QTest::addRow("clock limits")
        << inspect({"00000000-0000-1000-8000-000000000000", "ffffffff-ffff-1fff-bfff-ffffffffffff",
                    "ffffffff-ffff-6fff-bfff-ffffffffffff", "00000000-0000-7000-8000-000000000000",
                    "ffffffff-ffff-7fff-bfff-ffffffffffff"})
        << QByteArray()
        << QByteArray(
               "00000000-0000-1000-8000-000000000000\tRFC 9562\t1\ttime\t1582-10-15T00:00:00.0000000Z\n"
               "ffffffff-ffff-1fff-bfff-ffffffffffff\tRFC 9562\t1\ttime\t5236-03-31T21:21:00.6846975Z\n"
               "ffffffff-ffff-6fff-bfff-ffffffffffff\tRFC 9562\t6\treordered "
               "time\t5236-03-31T21:21:00.6846975Z\n"
               "00000000-0000-7000-8000-000000000000\tRFC 9562\t7\tUnix time\t1970-01-01T00:00:00.000Z\n"
               "ffffffff-ffff-7fff-bfff-ffffffffffff\tRFC 9562\t7\tUnix "
               "time\t+010889-08-02T05:31:50.655Z\n")
        << 0;
    // In JSON the fields take names, and the "-" of the text output becomes null.
    QTest::addRow("JSON") << inspect({"--json", "017F22E2-79B0-7CC3-98C4-DC0C0C07398F",
                                      "00000000-0000-0000-0000-000000000000"})
                          << QByteArray()
                          << QByteArray(
                                 "{\"guid\":\"017f22e2-79b0-7cc3-98c4-dc0c0c07398f\",\"variant\":\"RFC "
                                 "9562\",\"version\":7,\"type\":\"Unix "
                                 "time\",\"time\":\"2022-02-22T19:22:22.000Z\"}\n"
                                 "{\"guid\":\"00000000-0000-0000-0000-000000000000\",\"variant\":\"NCS\","
                                 "\"version\":null,\"type\":\"nil\",\"time\":null}\n")
                          << 0;
    // A ULID's first 48 bits are its own millisecond time: a sixth field.
    QTest::addRow("ULID of a version 7 GUID, and ULID 01ARZ3NDEKTSV4RRFFQ69G5FAV")
        << inspect({"01FWHE4YDGFK1SHH6W1G60EECF", "01arz3ndektsv4rrffq69g5fav"}) << QByteArray()
        << QByteArray("017f22e2-79b0-7cc3-98c4-dc0c0c07398f\tRFC 9562\t7\tUnix "
                      "time\t2022-02-22T19:22:22.000Z\t2022-02-22T19:22:22.000Z\n"
                      "01563e3a-b5d3-d676-4c61-efb99302bd5b\tNCS\t-\t-\t-\t2016-07-30T23:54:10.259Z\n")
        << 0;
    // Only a line that was given as a ULID gets the "ulid_time" key; the same GUID given in its
    // usual text does not.
    QTest::addRow("ULID lines as JSON")
        << inspect({"--json"})
        << QByteArray("01FWHE4YDGFK1SHH6W1G60EECF\n017F22E2-79B0-7CC3-98C4-DC0C0C07398F\n")
        << QByteArray("{\"guid\":\"017f22e2-79b0-7cc3-98c4-dc0c0c07398f\",\"variant\":\"RFC "
                      "9562\",\"version\":7,\"type\":\"Unix time\",\"time\":\"2022-02-22T19:22:22.000Z\","
                      "\"ulid_time\":\"2022-02-22T19:22:22.000Z\"}\n"
                      "{\"guid\":\"017f22e2-79b0-7cc3-98c4-dc0c0c07398f\",\"variant\":\"RFC "
                      "9562\",\"version\":7,\"type\":\"Unix time\",\"time\":\"2022-02-22T19:22:22.000Z\"}\n")
        << 0;
    // --crlf also applies to inspection, and three spellings of one GUID give the same line.
    QTest::addRow("operand forms, after --")
        << inspect({"--crlf", "--", "{5DF41881-3AED-3515-88A7-2F4A814CF09E}",
                    "urn:uuid:5df41881-3aed-3515-88a7-2f4a814cf09e", "5DF418813AED351588A72F4A814CF09E"})
        << QByteArray()
        << QByteArray("5df41881-3aed-3515-88a7-2f4a814cf09e\tRFC 9562\t3\tMD5\t-\r\n").repeated(3) << 0;
    // A bad operand is reported and skipped, the later operands are still inspected, and the
    // status becomes 1.
    QTest::addRow("an operand that is no GUID")
        << inspect({"5df41881-3aed-3515-88a7-2f4a814cf09e", "xyz", "919108f7-52d1-4320-9bac-f847db4148a8"})
        << QByteArray()
        << QByteArray("5df41881-3aed-3515-88a7-2f4a814cf09e\tRFC 9562\t3\tMD5\t-\n"
                      "919108f7-52d1-4320-9bac-f847db4148a8\tRFC 9562\t4\trandom\t-\n")
        << 1;
    QTest::addRow("standard input without operands")
        << inspect({}) << QByteArray("urn:uuid:919108f7-52d1-4320-9bac-f847db4148a8\n\nno\n")
        << QByteArray("919108f7-52d1-4320-9bac-f847db4148a8\tRFC 9562\t4\trandom\t-\n") << 1;
    // The input has parentheses and no final line end, and it is still inspected.
    QTest::addRow("-i -") << inspect({"-i", "-", "--json"})
                          << QByteArray("(919108F7-52D1-4320-9BAC-F847DB4148A8)")
                          << QByteArray(
                                 "{\"guid\":\"919108f7-52d1-4320-9bac-f847db4148a8\",\"variant\":\"RFC "
                                 "9562\",\"version\":4,\"type\":\"random\",\"time\":null}\n")
                          << 0;
}

// On failure there must be exactly one line on standard error, and it must be one of the two
// messages the failing rows produce.
void TestCli::inspect()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QFETCH(int, status);
    const TRun run = Run(args, input);
    QVERIFY(run.finished);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.status, status);
    if (status == 0) {
        QCOMPARE(run.err, QByteArray());
    } else {
        QCOMPARE(Lines(run.err).size(), 1);
        QVERIFY2(run.err.contains("not a GUID: \"xyz\"") || run.err.contains(":3: not a GUID: \"no\""),
                 run.err.constData());
    }
}

// Generates three version 7 GUIDs in URN form into a file, inspects that file into a second file,
// and checks each line's fields. It then checks that a failed read leaves no output file.
void TestCli::inspectFileAndOutput()
{
    // Each GUID the generator makes says what it is: v7 with the run's own time.
    QTemporaryDir dir;
    const QString ids = dir.filePath(QStringLiteral("ids.txt"));
    const QString facts = dir.filePath(QStringLiteral("facts.txt"));
    QCOMPARE(Run({QStringLiteral("--v7"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-f"),
                  QStringLiteral("URN"), QStringLiteral("-o"), ids})
                 .status,
             0);
    // Read after the generation run; only the date is compared, as the prefix of the time field.
    const QString today = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    const TRun run =
        Run({QStringLiteral("--inspect"), QStringLiteral("-i"), ids, QStringLiteral("-o"), facts});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QFile file(facts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = Lines(file.readAll());
    QCOMPARE(lines.size(), 3);
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // Five fields: a URN input is not a ULID, so there is no sixth field.
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields.at(1), QByteArray("RFC 9562"));
        QCOMPARE(fields.at(2), QByteArray("7"));
        QVERIFY2(fields.at(4).startsWith(today.toLatin1()), fields.at(4).constData());
    }
    // A missing input file leaves no output file behind.
    const TRun missing =
        Run({QStringLiteral("--inspect"), QStringLiteral("-i"), dir.filePath(QStringLiteral("none.txt")),
             QStringLiteral("-o"), dir.filePath(QStringLiteral("out.txt"))});
    QCOMPARE(missing.status, 1);
    QVERIFY(missing.err.contains("No such file or directory"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
}

// Each row is one raw argument and whether it is valid UTF-8; the invalid rows cover the common
// ways a byte sequence fails to be UTF-8.
void TestCli::argumentBytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addRow("ASCII") << QByteArray("--name=www.example.com") << true;
    QTest::addRow("two-byte letter") << QByteArray("\xc3\xa4") << true;
    QTest::addRow("four-byte character") << QByteArray("\xf0\x9f\x98\x80") << true;
    QTest::addRow("Latin-1 byte") << QByteArray("f\xe4.txt") << false;
    QTest::addRow("lone continuation byte") << QByteArray("\x80") << false;
    // An overlong encoding of "/" is not valid UTF-8.
    QTest::addRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    // The UTF-8 encoding of a UTF-16 surrogate is not valid UTF-8.
    QTest::addRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::addRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::addRow("cut short") << QByteArray("a\xe2\x82") << false;
    // A valid four-byte character, which in a QString is a surrogate pair, is followed by a byte
    // that is never UTF-8, so the raw byte must stay separate from the pair.
    QTest::addRow("stand-in next to a pair") << QByteArray("\xf0\x90\x80\x80\xff") << false;
}

// Calls the platform functions directly, without starting the program: argv is converted to
// strings, and ArgumentBytes must give back exactly the original bytes. HasRawNameBytes must be
// true exactly for the rows that are not UTF-8, and UTF-8 rows must decode as plain fromUtf8 does.
void TestCli::argumentBytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    // argv needs a writable char pointer, which data() of this copy provides without touching the
    // row's value.
    QByteArray copy = bytes;
    char *argv[] = {copy.data()};
    const QStringList args = platform::ConsoleArguments(1, argv);
    QCOMPARE(args.size(), 1);
    QCOMPARE(platform::ArgumentBytes(args.first()), bytes);
    QCOMPARE(platform::HasRawNameBytes(args.first()), !utf8);
    if (utf8)
        QCOMPARE(args.first(), QString::fromUtf8(bytes));
}

namespace {

// Runs a bash script with the program as $0 and the folder as $1: QProcess
// passes arguments as text, so names that are not UTF-8 are written in the
// script with bash's $'\xNN'.
TRun RunScript(const QString &script, const QString &folder)
{
    QProcess shell;
    // No standard input is given. 30 and 60 seconds bound the start and the whole run.
    return RunToEnd(shell, QStringLiteral("/bin/bash"),
                    {QStringLiteral("-c"), script, TreePath(QUORVALE_CLI_PATH), folder}, QByteArray(), 30000,
                    60000);
}

} // namespace

// The loop stops at the first failing run with its status. The two expected GUIDs differ, so bytes
// E4 and E5 were not both turned into the same replacement character.
void TestCli::nonUtf8NamesAreHashedAsBytes()
{
    // SHA-1 of the DNS namespace and the single byte E4, then E5: the bytes
    // count, not a replacement character.
    const TRun run =
        RunScript(QStringLiteral("for n in $'\\xe4' $'\\xe5'; do "
                                 "\"$0\" --sha1 --namespace=@dns --name=\"$n\" -l || exit; done"),
                  QString());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("4e111f76-e631-5130-a7f7-1f3bf5175aed\n"
                                 "415d73dd-71b5-5b67-a40d-6884d139fa23\n"));
}

// In the first script, -o writes a file whose name is not UTF-8. The glob then prints the name as
// stored, the file is read back through -i to count its lines, and a raw-byte prefix is written
// out with the first "{" of the GUID.
void TestCli::nonUtf8FileNamesRoundTrip()
{
    QTemporaryDir dir;
    // Written, listed, read back; the prefix goes out as given too.
    const TRun written = RunScript(QStringLiteral("cd \"$1\" || exit\n"
                                                  "\"$0\" -c 3 -f REG -o $'f\\xe4.txt' || exit\n"
                                                  "printf '%s\\n' *\n"
                                                  "\"$0\" -i $'f\\xe4.txt' -f HEX | wc -l\n"
                                                  "\"$0\" -pf $'\\xe4' -f REG | head -c 2\n"),
                                   dir.path());
    QCOMPARE(written.err, QByteArray());
    QCOMPARE(written.status, 0);
    // The listing shows the name bytes unchanged, the read-back gives 3 lines, and the output
    // starts with the prefix byte and then "{".
    QCOMPARE(written.out, QByteArray("f\xe4.txt\n3\n\xe4{"));

    // Replaced as a whole, with the old file's permissions; a stopped run
    // leaves the old file and no temporary one. Qt cannot remove the file,
    // so the script does.
    const TRun replaced =
        RunScript(QStringLiteral("cd \"$1\" || exit\n"
                                 "chmod 640 $'f\\xe4.txt'\n"
                                 "\"$0\" --v7 -o $'f\\xe4.txt' || exit\n"
                                 "stat -c '%a %s' $'f\\xe4.txt'\n"
                                 "timeout -s TERM 0.3 \"$0\" -c 1000000000 -o $'f\\xe4.txt'\n"
                                 "echo \"stopped $?\"\n"
                                 "printf '%s\\n' *\n"
                                 "stat -c '%s' $'f\\xe4.txt'\n"
                                 "rm -f -- $'f\\xe4.txt'\n"),
                  dir.path());
    QCOMPARE(replaced.err, QByteArray());
    QCOMPARE(replaced.out, QByteArray("640 37\nstopped 124\nf\xe4.txt\n37\n"));

    // A missing file is named as given in the message.
    const TRun missing = RunScript(QStringLiteral("cd \"$1\" && \"$0\" -i $'g\\xe4.txt'"), dir.path());
    QCOMPARE(missing.status, 1);
    QCOMPARE(missing.err, QByteArray("quorvale-cli: cannot read 'g\xe4.txt': No such file or directory\n"));
}

// The first part writes to a named pipe whose name is not UTF-8, with cat reading it in the
// background. The pipe must still be a pipe and three lines must arrive. The second part writes to
// a character device and checks that it is still a device.
void TestCli::nonUtf8NamedPipeAndDeviceAreWrittenNotReplaced()
{
    QTemporaryDir dir;
    // The pipe's reader gets the lines; a replica of /dev/null (where the
    // system lets us make one) swallows them. Both stay what they were.
    const TRun run = RunScript(QStringLiteral("cd \"$1\" || exit\n"
                                              "mkfifo $'p\\xe4' || exit\n"
                                              "cat $'p\\xe4' > got.txt &\n"
                                              "\"$0\" -c 3 -f REG -o $'p\\xe4' || exit\n"
                                              "wait\n"
                                              "[ -p $'p\\xe4' ] && echo pipe\n"
                                              "wc -l < got.txt\n"
                                              "rm -f -- $'p\\xe4'\n"
                                              "if mknod $'n\\xe4' c 1 3 2>/dev/null; then\n"
                                              "  \"$0\" -c 3 -o $'n\\xe4' || exit\n"
                                              "  [ -c $'n\\xe4' ] && echo device\n"
                                              "  rm -f -- $'n\\xe4'\n"
                                              "else echo device; fi\n"),
                               dir.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("pipe\n3\ndevice\n"));
}

void TestCli::waitForPipeReaderEndsOnStopRequest_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QByteArray>("status");
    // 130 is 128 plus SIGINT's number 2, and 143 is 128 plus SIGTERM's 15: the shell's status for
    // a job ended by that signal.
    QTest::newRow("Ctrl+C") << QStringLiteral("INT") << QByteArray("status 130\n");
    QTest::newRow("termination request") << QStringLiteral("TERM") << QByteArray("status 143\n");
}

// The program opens a pipe that no one reads. The signal must end it with the signal's status, and
// "ls -A" listing only "pipe" shows that the pipe is still there and nothing else is.
void TestCli::waitForPipeReaderEndsOnStopRequest()
{
    QFETCH(QString, signal);
    QFETCH(QByteArray, status);
    QTemporaryDir dir;
    // Nobody ever reads the pipe; without the stop only the guard's SIGKILL
    // (status 137, after 20 s) would end the wait.
    const TRun run = RunScript(QStringLiteral("cd \"$1\" || exit\n"
                                              "mkfifo pipe || exit\n"
                                              "\"$0\" -c 3 -o pipe & job=$!\n"
                                              "( sleep 20; kill -KILL $job ) >/dev/null 2>&1 &\n"
                                              "sleep 0.3\n"
                                              "kill -%1 $job\n"
                                              "wait $job\n"
                                              "echo \"status $?\"\n"
                                              "[ -p pipe ] && ls -A\n")
                                   .arg(signal),
                               dir.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, status + "pipe\n");
}

// Each row is an input for --fill with its default token NEWGUID, and the number of tokens in it;
// every byte other than a token must come out unchanged.
void TestCli::fillKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("tokens");
    QTest::newRow("CR LF") << QByteArray("id = NEWGUID;\r\nother = NEWGUID;\r\n") << 2;
    QTest::newRow("no final line end") << QByteArray("a NEWGUID\nb NEWGUID") << 2;
    QTest::newRow("lone CR and blanks") << QByteArray("  NEWGUID \r\r\t\n\n") << 1;
    // The explicit size keeps the NUL byte and the bytes after it, which the single-argument
    // constructor would drop.
    QTest::newRow("Latin-1 and NUL") << QByteArray("caf\xe9 NEWGUID \xff\0\x80NEWGUID\xe9", 23) << 2;
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBFNEWGUID\n") << 1;
    // Near misses, such as a split token, lower case or a different last letter, are not tokens
    // and stay as they are.
    QTest::newRow("no token") << QByteArray("NEWGUI D newguid NEWGUIx") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // Across the boundary of the first read, at each split of the token.
    for (int split = 1; split < 7; ++split) {
        QByteArray input(qsizetype(FillBlockBytes) - split, 'x');
        input += "NEWGUID\r\n";
        input += QByteArray(qsizetype(FillBlockBytes), 'y') + "NEWGUID";
        QTest::addRow("token split %d | %d over two reads", split, 7 - split) << input << 2;
    }
}

// Runs --fill on the row's input, then checks that the text around each token is kept, that each
// token became a GUID, and that the size is right.
void TestCli::fillKeepsEveryOtherByte()
{
    QFETCH(QByteArray, input);
    QFETCH(int, tokens);
    const TRun run = Run({QStringLiteral("--fill")}, input);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QList<QByteArray> guids = FillReplacements(input, "NEWGUID", run.out, 36, PlainGuid());
    QCOMPARE(guids.size(), tokens);
    // Each 7-byte token becomes 36 bytes, so the output grows by 29 per token: two tokens add 58.
    QCOMPARE(run.out.size(), input.size() + tokens * (36 - 7));
    if (tokens == 2)
        QVERIFY(guids.at(0) != guids.at(1));
}

// Each row gives the fill options, the token they set, the byte length of one replacement and a
// pattern that must match it whole.
void TestCli::fillForms_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pattern");
    const QString braced = QStringLiteral("\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}");
    // Braces make the registry form 38 bytes: 36 plus two.
    QTest::newRow("registry form, lower case, own token")
        << QStringList{QStringLiteral("--fill=@ID@"), QStringLiteral("-f"), QStringLiteral("REG"),
                       QStringLiteral("-l")}
        << QByteArray("@ID@") << 38 << QStringLiteral("^") + braced + QStringLiteral("$");
    // Without "=", the next word is the token. The prefix and suffix add one byte each to the
    // 38-byte braced form, giving 40.
    QTest::newRow("token as the next word, prefix and suffix")
        << QStringList{QStringLiteral("--fill"), QStringLiteral("XX"),  QStringLiteral("-f"),
                       QStringLiteral("0"),      QStringLiteral("-l"),  QStringLiteral("-pf"),
                       QStringLiteral("<"),      QStringLiteral("-sf"), QStringLiteral(">")}
        << QByteArray("XX") << 40 << QStringLiteral("^<") + braced + QStringLiteral(">$");
    // The template is 10 bytes before the GUID, the 36-byte GUID and 2 bytes after it: 48 in all.
    QTest::newRow("template") << QStringList{QStringLiteral("--fill"),
                                             QStringLiteral("--template=new Guid(\"{guid}\")")}
                              << QByteArray("NEWGUID") << 48
                              << QStringLiteral(
                                     "^new Guid\\(\"[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\"\\)$");
    QTest::newRow("time-ordered") << QStringList{QStringLiteral("--fill"), QStringLiteral("--v7")}
                                  << QByteArray("NEWGUID") << 36
                                  << QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-7[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                                    "[0-9A-F]{12}$");
}

void TestCli::fillForms()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, token);
    QFETCH(int, length);
    QFETCH(QString, pattern);
    // "second" is followed by two adjacent tokens, so three replacements are expected, and the two
    // adjacent ones must be filled separately.
    const QByteArray input = "first " + token + "\nsecond " + token + token + "\n";
    const TRun run = Run(args, input);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    const QList<QByteArray> guids =
        FillReplacements(input, token, run.out, length, QRegularExpression(pattern));
    QCOMPARE(guids.size(), 3);
    // The set of the three replacements has three members, so no GUID was repeated.
    QCOMPARE(QSet<QByteArray>(guids.cbegin(), guids.cend()).size(), 3);
}

void TestCli::fillFileToFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("in.cs"));
    const QString out = dir.filePath(QStringLiteral("out.cs"));
    // The CR LF line end must come through unchanged from file to file.
    const QByteArray input("[Guid(\"NEWGUID\")]\r\n");
    testfiles::WriteFile(in, input);
    const TRun run = Run({QStringLiteral("--fill"), QStringLiteral("-i"), in, QStringLiteral("-o"), out});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(FillReplacements(input, "NEWGUID", file.readAll(), 36, PlainGuid()).size(), 1);

    // An input file that cannot be read gives status 1 and a "cannot read" message in fill mode
    // too.
    const TRun missing =
        Run({QStringLiteral("--fill"), QStringLiteral("-i"), dir.filePath(QStringLiteral("no"))});
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.err.contains("cannot read"), missing.err.constData());
}

void TestCli::fillLargeInputThroughPipes()
{
    // Many reads and many output blocks: 40 000 lines of 200 bytes, a token on each.
    QByteArray input;
    // 180 + 7 + 12 + 1 = 200 bytes a line, so 40 000 lines are 8 000 000 bytes.
    const QByteArray line = QByteArray(180, 'a') + "NEWGUID" + QByteArray(12, 'b') + '\n';
    for (int i = 0; i < 40000; ++i)
        input += line;
    const TRun run = Run({QStringLiteral("--fill")}, input);
    QCOMPARE(run.status, 0);
    const QList<QByteArray> guids = FillReplacements(input, "NEWGUID", run.out, 36, PlainGuid());
    QCOMPARE(guids.size(), 40000);
    QCOMPARE(QSet<QByteArray>(guids.cbegin(), guids.cend()).size(), 40000);
}

// Each row gives fill arguments that must be refused and the start of the message.
void TestCli::fillUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty token after =")
        << QStringList{QStringLiteral("--fill=")} << QStringLiteral("--fill needs a token that is not empty");
    // An empty second word counts as an empty token, just like "--fill=".
    QTest::newRow("empty token as a word") << QStringList{QStringLiteral("--fill"), QString()}
                                           << QStringLiteral("--fill needs a token that is not empty");
    QTest::newRow("count") << QStringList{QStringLiteral("--fill"), QStringLiteral("-c"), QStringLiteral("3")}
                           << QStringLiteral("--fill cannot be used with --count");
    QTest::newRow("line ends") << QStringList{QStringLiteral("--fill"), QStringLiteral("--crlf")}
                               << QStringLiteral("--fill cannot be used with --crlf");
    QTest::newRow("operand") << QStringList{QStringLiteral("--fill=X"), QStringLiteral("file.txt")}
                             << QStringLiteral("extra operand 'file.txt'");
}

void TestCli::fillUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Standard input holds a token, so a refused run does not wait for input. Only the start of
    // standard error is checked.
    const TRun run = Run(args, "NEWGUID");
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(QString::fromUtf8(run.err).startsWith(QStringLiteral("quorvale-cli: ") + message),
             run.err.constData());
}

void TestCli::fillTokenOfRawBytes()
{
#ifdef Q_OS_UNIX
    // A token that is no UTF-8 is matched as the bytes it came as; the same
    // letter in UTF-8 is other bytes and stays.
    const TRun run =
        RunScript(QStringLiteral("printf 'a\\351 \\303\\251\\n' | \"$0\" --fill=$'\\xe9'"), QString());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    // One replacement only: the two-byte UTF-8 letter after the blank does not contain the token
    // byte and is kept.
    QCOMPARE(FillReplacements("a\xe9 \xc3\xa9\n", "\xe9", run.out, 36, PlainGuid()).size(), 1);
#else
    QSKIP("Arguments are bytes only on Unix.");
#endif
}

// QTEST_GUILESS_MAIN supplies a main that creates a QCoreApplication and runs every slot. Because
// the Q_OBJECT class is declared in this .cpp file, its moc output is included at the end.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
