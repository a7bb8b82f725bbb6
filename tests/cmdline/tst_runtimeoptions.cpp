// The program's option table, the parameters window text and the value
// rules of every option, without a window.

#include "guid.h"
#include "runtimeoptions.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <optional>

#include "treepath.h"

namespace {

// The parameters window text ends every line with CR LF, as the errors block checked below shows,
// so the sample file's LF ends are turned into that form before comparing.
const QString CrLf = QStringLiteral("\r\n");

// A parser over the given parameters, registered and parsed as the program
// does it.
TZuCmdLineParser ParsedFor(const QStringList &params, bool slashPrefix = false)
{
    // The first entry stands for the program path and is no parameter, so the parameters start
    // after it and the name given there is never parsed as an option.
    TZuCmdLineParser parser(QStringList{QStringLiteral("quorvale")} + params);
    // Set before registration and Parse so that slash-led parameters are classified under the
    // chosen convention; left alone, the setting depends on the platform and these checks would
    // differ between systems.
    parser.SetSlashPrefix(slashPrefix);
    RegisterProgramOptions(parser);
    // A parser built from a list keeps that list under this source too, as the parser's own tests
    // show, so the option reader sees quoted values exactly as they were given.
    parser.SetParamsSource(cpsSplitCommandLine);
    // The window text is compared with the sample, so the usage format here must match the layout
    // the sample holds; any other format changes every usage line.
    parser.SetUsageFormat(cufThreeColumns);
    // Parse runs only after every option is registered, so each parameter is matched against the
    // full table and the errors are collected once.
    parser.Parse();
    return parser;
}

// Parses and reads in one step, so every value check below goes through the same registration and
// parse as the program, and a test row is just the parameters a user would type after the program
// name.
TRunTimeOptions OptionsFor(const QStringList &params, bool slashPrefix = false)
{
    return ReadRunTimeOptions(ParsedFor(params, slashPrefix));
}

// The window text for --show-options alone, kept with LF line ends.
QString SampleText()
{
    // The sample sits in the test-data directory that the build passes in as
    // QUORVALE_CMDLINE_TESTDATA.
    QFile file(TreePath(QUORVALE_CMDLINE_TESTDATA) + QStringLiteral("/showoptions.txt"));
    // A sample that cannot be opened yields an empty string, which windowTextMatchesSample rejects
    // before comparing, so a missing file fails the test instead of matching nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The file must hold bare LF ends: a CR already there would stay in front of the inserted one
    // and the comparison would fail.
    text.replace(QStringLiteral("\n"), CrLf);
    return text;
}

} // namespace

using Opt = std::optional<int>;
using Flag = std::optional<bool>;
// QTest data columns need a registered metatype, so each optional used as a column is declared
// here; QCOMPARE then compares optionals directly, and an empty one means the option was not given
// or its value was rejected.
Q_DECLARE_METATYPE(Opt)
Q_DECLARE_METATYPE(Flag)
using Range = std::optional<TCopyRange>;
Q_DECLARE_METATYPE(Range)
using Name = std::optional<QString>;
Q_DECLARE_METATYPE(Name)

class TestRunTimeOptions : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void windowTextMatchesSample();
    void errorsStandBeforeTheHyphens();
    void count_data();
    void count();
    void format_data();
    void format();
    void outputFormName_data();
    void outputFormName();
    void copy_data();
    void copy();
    void switches_data();
    void switches();
    void caseOrder_data();
    void caseOrder();
    void bounds_data();
    void bounds();
    void textValues();
    void files();
    void requests();
    void slashOnlyWhereItIsTheConvention();
};

// Checks the registered table rather than a parse: the documented options keep their relative
// order, the hidden question mark follows help, no option sets the extra flag, and the resident
// program's options stay hidden while their values are still read.
void TestRunTimeOptions::table()
{
    TZuCmdLineParser parser(QStringList{QStringLiteral("quorvale")});
    RegisterProgramOptions(parser);
    // The options the program has always had, in the order the usage text
    // lists them; later ones may come among them.
    const char *const documented[] = {
        "reset", "i",  "nosave", "noload",       "g",  "of",  "ee", "close", "c",  "f",
        "l",     "u",  "s",      "wincompat",    "pf", "pfc", "sf", "sfc",   "cp", "xl",
        "xt",    "xw", "xh",     "show-options", "h",  "?",   "V",  "home"};
    // Starting below every valid index lets the first name pass at index 0, and fails any name
    // that is not registered at all, since both look-ups then give -1.
    int previous = -1;
    for (const char *name : documented) {
        const QString option = QString::fromLatin1(name);
        // A look-up that misses gives -1, so the larger result is the index under whichever form
        // the name is registered; a name such as reset that matches only as a long name still
        // finds its index this way.
        const int index = std::max(parser.FindShortOption(option), parser.FindLongOption(option));
        // Strictly rising indexes allow later options to sit between the documented ones but fail
        // on any reordering; QVERIFY2 names the option that broke the order.
        QVERIFY2(index > previous, name);
        previous = index;
    }
    const TClpOption hidden = parser.GetOption(parser.FindShortOption(QStringLiteral("?")));
    QVERIFY(hidden.Hidden);
    // The index of help plus one must be the question mark, so nothing may be registered between
    // the two.
    QCOMPARE(parser.GetOption(parser.FindLongOption(QStringLiteral("help")) + 1).ShortName,
             QStringLiteral("?"));
    // The loop names the first option that has the extra flag set.
    for (const TClpOption &option : parser.Options())
        QVERIFY2(!option.ExtraFlag, qPrintable(option.LongName));
    // copy takes an optional value, so -cp works alone, and it is listed under the GUID category
    // of the usage text.
    const TClpOption copy = parser.GetOption(parser.FindLongOption(QStringLiteral("copy")));
    QCOMPARE(copy.ValueType, cvtOptional);
    QCOMPARE(copy.Category, QStringLiteral("GUID"));
    // An empty placeholder is stored as given instead of falling back to the default ARG, so reset
    // shows no value in the usage text.
    QCOMPARE(parser.GetOption(parser.FindLongOption(QStringLiteral("reset"))).ArgName, QString());
    // The resident program's options stay out of the parameters window's text.
    for (const char *name : {"tray", "copy-guid"})
        QVERIFY(parser.GetOption(parser.FindLongOption(QLatin1String(name))).Hidden);
    // copy-guid keeps its value trimmed of blanks; without a value it yields an empty string,
    // which differs from the empty optional of not being given at all.
    QCOMPARE(OptionsFor({QStringLiteral("--copy-guid= REG ")}).CopyGuid,
             std::optional<QString>(QStringLiteral("REG")));
    QCOMPARE(OptionsFor({QStringLiteral("--copy-guid")}).CopyGuid, std::optional<QString>(QString()));
    // tray is a plain switch read into a bool.
    QVERIFY(OptionsFor({QStringLiteral("--tray")}).Tray);
    QVERIFY(!OptionsFor({}).CopyGuid);
}

// Compares the whole window text for --show-options alone with the sample file, character for
// character including the CR LF ends, and checks that the same parameter sets ShowOptions.
void TestRunTimeOptions::windowTextMatchesSample()
{
    const QString sample = SampleText();
    QVERIFY(!sample.isEmpty());
    QCOMPARE(RunTimeParamsText(ParsedFor({QStringLiteral("--show-options")})), sample);
    QVERIFY(OptionsFor({QStringLiteral("--show-options")}).ShowOptions);
}

void TestRunTimeOptions::errorsStandBeforeTheHyphens()
{
    // Only upper-case -V is registered, so -v becomes the one error; it is the second parameter,
    // hence Position 2.
    const TZuCmdLineParser parser = ParsedFor({QStringLiteral("--show-options"), QStringLiteral("-v")});
    const QString block = RunTimeErrorsBlock(parser);
    // The block is a heading line, one line per error and an empty line, each ended with CR LF.
    QCOMPARE(block, QStringLiteral("Errors:\r\nv - Unregistered option  (Position: 2)\r\n\r\n"));
    const QString text = RunTimeParamsText(parser);
    // The usage text of every option, then the errors, then the hyphens.
    const QString hyphens = QStringLiteral("-----------------------\r\n");
    const QString clean = RunTimeParamsText(ParsedFor({QStringLiteral("--show-options")}));
    // The first run of hyphens ends the usage part, so the text before it is the usage of every
    // option without any errors.
    const qsizetype usageEnd = clean.indexOf(hyphens);
    QVERIFY(usageEnd > 0);
    // The usage part ends with a sentence and an empty line, which the errors block then follows
    // directly.
    QVERIFY(clean.left(usageEnd).endsWith(QStringLiteral(".\r\n\r\n")));
    // With errors the text is the same usage, then the block, then the hyphens: the block is
    // inserted between them and nothing before it moves.
    QVERIFY(text.startsWith(clean.left(usageEnd) + block + hyphens));
    // Without errors there is no block at all.
    QCOMPARE(RunTimeErrorsBlock(ParsedFor({})), QString());
}

// Count takes whole numbers and clamps them into 1 to 250000; anything that is not a whole 32-bit
// number leaves Count empty instead of clamped.
void TestRunTimeOptions::count_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Opt>("count");
    QTest::addRow("not given") << QStringList{} << Opt();
    QTest::addRow("in range") << QStringList{"-c", "1000"} << Opt(1000);
    QTest::addRow("long form") << QStringList{"--count=77"} << Opt(77);
    // Zero and negative counts are clamped up to 1, so a number never asks for no GUIDs.
    QTest::addRow("zero gives one") << QStringList{"-c", "0"} << Opt(1);
    QTest::addRow("negative gives one") << QStringList{"--count=-5"} << Opt(1);
    // 999999 is above the limit and becomes 250000.
    QTest::addRow("too many gives the most") << QStringList{"-c", "999999"} << Opt(250000);
    // 99999999999 does not fit in 32 bits, so it fails the integer read and is not clamped.
    QTest::addRow("beyond 32 bits is no integer") << QStringList{"-c", "99999999999"} << Opt();
    QTest::addRow("not a number") << QStringList{"-c", "abc"} << Opt();
    // Enclosing quotes and blanks around the digits are removed before the number is read;
    // trailing letters are not, and make the read fail.
    QTest::addRow("quoted") << QStringList{"-c", "\"12\""} << Opt(12);
    QTest::addRow("blanks around") << QStringList{"-c", " 12 "} << Opt(12);
    QTest::addRow("trailing letters") << QStringList{"-c", "12x"} << Opt();
    // The parser records the missing required value as an error, and Count stays empty.
    QTest::addRow("value missing") << QStringList{"-c"} << Opt();
}

void TestRunTimeOptions::count()
{
    QFETCH(QStringList, params);
    QFETCH(Opt, count);
    QCOMPARE(OptionsFor(params).Count, count);
}

// -f takes an index or a format key; numbers outside 0 to 18 and unknown keys fall back to index 3
// instead of being clamped like a count.
void TestRunTimeOptions::format_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Opt>("index");
    QTest::addRow("not given") << QStringList{} << Opt();
    QTest::addRow("first") << QStringList{"-f", "0"} << Opt(0);
    QTest::addRow("last") << QStringList{"-f", "18"} << Opt(18);
    QTest::addRow("above the last") << QStringList{"-f", "99"} << Opt(3);
    QTest::addRow("below the first") << QStringList{"--format=-1"} << Opt(3);
    // Keys match without regard to case: INT128 gives 17 and reg gives 0.
    QTest::addRow("key") << QStringList{"-f", "INT128"} << Opt(17);
    QTest::addRow("key in lower case") << QStringList{"--format", "reg"} << Opt(0);
    QTest::addRow("unknown key") << QStringList{"-f", "nope"} << Opt(3);
}

void TestRunTimeOptions::format()
{
    QFETCH(QStringList, params);
    QFETCH(Opt, index);
    QCOMPARE(OptionsFor(params).FormatIndex, index);
}

// Text that is neither a number nor a key is kept as an output form name; numbers, in or out of
// range, and keys give no name.
void TestRunTimeOptions::outputFormName_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Name>("name");
    QTest::addRow("not given") << QStringList{} << Name();
    QTest::addRow("index") << QStringList{"-f", "11"} << Name();
    QTest::addRow("number out of range") << QStringList{"-f", "99"} << Name();
    QTest::addRow("key") << QStringList{"-f", "hexh"} << Name();
    QTest::addRow("name") << QStringList{"-f", "C#"} << Name(QStringLiteral("C#"));
    // The name is trimmed, so the blanks around C bytes go.
    QTest::addRow("name trimmed") << QStringList{"--format= C bytes "} << Name(QStringLiteral("C bytes"));
    // The window's rule: one pair of enclosing quotes goes, so a name with
    // quotes is given with them doubled.
    QTest::addRow("quoted name") << QStringList{"-f", "\"Go\""} << Name(QStringLiteral("Go"));
    // Four quotes around q lose only the outer pair, leaving q between one pair of quotes.
    QTest::addRow("name with quotes") << QStringList{"-f", "\"\"q\"\""} << Name(QStringLiteral("\"q\""));
}

void TestRunTimeOptions::outputFormName()
{
    QFETCH(QStringList, params);
    QFETCH(Name, name);
    const TRunTimeOptions options = OptionsFor(params);
    QCOMPARE(options.OutputFormName, name);
    // The index stays what it always was: the default for a name.
    if (name)
        QCOMPARE(options.FormatIndex, std::optional<int>(DefaultGuidFormat));
}

// -cp sets two things, whether copying happens and which GUIDs; range words match without regard
// to case and blanks, 0 and the disable words turn copying off without a range, and an unknown
// word sets neither.
void TestRunTimeOptions::copy_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Flag>("autoCopy");
    QTest::addColumn<Range>("range");
    QTest::addRow("not given") << QStringList{} << Flag() << Range();
    // Without a value -cp means ALL, as the usage text states.
    QTest::addRow("alone means all") << QStringList{"-cp"} << Flag(true) << Range(TCopyRange::All);
    QTest::addRow("all") << QStringList{"--copy=all"} << Flag(true) << Range(TCopyRange::All);
    QTest::addRow("first") << QStringList{"-cp", "First"} << Flag(true) << Range(TCopyRange::First);
    QTest::addRow("last with blanks")
        << QStringList{"-cp", " LAST "} << Flag(true) << Range(TCopyRange::Last);
    QTest::addRow("zero") << QStringList{"-cp", "0"} << Flag(false) << Range();
    QTest::addRow("disable") << QStringList{"-cp", "disable"} << Flag(false) << Range();
    // disabled in mixed case is accepted as well as disable.
    QTest::addRow("disabled in any case") << QStringList{"-cp", "DisAbled"} << Flag(false) << Range();
    // An unknown word leaves both unset, so the loaded settings stay as they are.
    QTest::addRow("unknown word") << QStringList{"-cp", "xyz"} << Flag() << Range();
}

void TestRunTimeOptions::copy()
{
    QFETCH(QStringList, params);
    QFETCH(Flag, autoCopy);
    QFETCH(Range, range);
    const TRunTimeOptions options = OptionsFor(params);
    QCOMPARE(options.AutoCopy, autoCopy);
    QCOMPARE(options.CopyRange, range);
}

// Four switches with an optional 0|1 value; each row gives all four the same value so the rows
// compare how each switch reads it.
void TestRunTimeOptions::switches_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Flag>("autoGen");
    QTest::addColumn<Flag>("swapBytes");
    QTest::addColumn<Flag>("prefixChecked");
    QTest::addColumn<Flag>("suffixChecked");
    QTest::addRow("none given") << QStringList{} << Flag() << Flag() << Flag() << Flag();
    // Given alone, each switch means on.
    QTest::addRow("alone") << QStringList{"-g", "-s", "-pfc", "-sfc"} << Flag(true) << Flag(true)
                           << Flag(true) << Flag(true);
    QTest::addRow("zero") << QStringList{"-g", "0", "-s", "0", "-pfc", "0", "-sfc", "0"} << Flag(false)
                          << Flag(false) << Flag(false) << Flag(false);
    QTest::addRow("one") << QStringList{"-g", "1", "-s", "1", "-pfc", "1", "-sfc", "1"} << Flag(true)
                         << Flag(true) << Flag(true) << Flag(true);
    // The word no reads differently: -g and -s stay on, while -pfc and -sfc turn off.
    QTest::addRow("no") << QStringList{"-g", "no", "-s", "no", "-pfc", "no", "-sfc", "no"} << Flag(true)
                        << Flag(true) << Flag(false) << Flag(false);
    // A blank before the digit turns all four off, even where the digit is 1 for the two checkbox
    // switches.
    QTest::addRow("blank before the digit")
        << QStringList{"--autogen= 0", "--swap-bytes= 0", "--prefix-checked= 1", "--suffix-checked= 1"}
        << Flag(false) << Flag(false) << Flag(false) << Flag(false);
    // An empty value in quotes counts as given alone, so both switches turn on; the two not given
    // stay empty.
    QTest::addRow("empty quoted") << QStringList{"--autogen=\"\"", "--prefix-checked=\"\""} << Flag(true)
                                  << Flag() << Flag(true) << Flag();
}

void TestRunTimeOptions::switches()
{
    QFETCH(QStringList, params);
    QFETCH(Flag, autoGen);
    QFETCH(Flag, swapBytes);
    QFETCH(Flag, prefixChecked);
    QFETCH(Flag, suffixChecked);
    const TRunTimeOptions o = OptionsFor(params);
    QCOMPARE(o.AutoGen, autoGen);
    QCOMPARE(o.SwapBytes, swapBytes);
    QCOMPARE(o.PrefixChecked, prefixChecked);
    QCOMPARE(o.SuffixChecked, suffixChecked);
}

// -l and -u both set LowerCase, and upper case wins in either order.
void TestRunTimeOptions::caseOrder_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Flag>("lowerCase");
    QTest::addRow("neither") << QStringList{} << Flag();
    QTest::addRow("lower") << QStringList{"-l"} << Flag(true);
    QTest::addRow("upper") << QStringList{"--upper-case"} << Flag(false);
    QTest::addRow("lower then upper") << QStringList{"-l", "-u"} << Flag(false);
    QTest::addRow("upper then lower") << QStringList{"-u", "-l"} << Flag(false);
}

void TestRunTimeOptions::caseOrder()
{
    QFETCH(QStringList, params);
    QFETCH(Flag, lowerCase);
    QCOMPARE(OptionsFor(params).LowerCase, lowerCase);
}

// Position and size take any whole number, negative or large; a negative value works only after =,
// since a separate -100 is read as an option.
void TestRunTimeOptions::bounds_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<Opt>("left");
    QTest::addColumn<Opt>("width");
    QTest::addRow("negative after =") << QStringList{"--left=-100"} << Opt(-100) << Opt();
    // "-100" starts an option of its own: --left lacks its value.
    QTest::addRow("negative as next parameter") << QStringList{"--left", "-100"} << Opt() << Opt();
    // -5000 as its own parameter is an option, so -xl gets no value; width 20 is kept, since this
    // level sets no lower limit.
    QTest::addRow("short forms, no limits") << QStringList{"-xl", "-5000", "-xw", "20"} << Opt() << Opt(20);
    // After = a short form takes the negative number, and 20000 is not capped here; the
    // window-size cap is applied by ApplyRunTimeOverrides.
    QTest::addRow("short form after =") << QStringList{"-xl=-5000", "-xw=20000"} << Opt(-5000) << Opt(20000);
    // 1e3 is not read as a whole number.
    QTest::addRow("not a number") << QStringList{"-xl", "left", "-xw", "1e3"} << Opt() << Opt();
}

void TestRunTimeOptions::bounds()
{
    QFETCH(QStringList, params);
    QFETCH(Opt, left);
    QFETCH(Opt, width);
    const TRunTimeOptions o = OptionsFor(params);
    QCOMPARE(o.Left, left);
    QCOMPARE(o.Width, width);
}

// The prefix keeps the blanks inside its quotes, and an empty --suffix= still sets Suffix to an
// empty string, which differs from not given.
void TestRunTimeOptions::textValues()
{
    const TRunTimeOptions o = OptionsFor({QStringLiteral("-pf"), QStringLiteral("\" a \""),
                                          QStringLiteral("--suffix="), QStringLiteral("-xt"),
                                          QStringLiteral("7"), QStringLiteral("-xh"), QStringLiteral("300")});
    QCOMPARE(o.Prefix, std::optional<QString>(QStringLiteral(" a ")));
    QCOMPARE(o.Suffix, std::optional<QString>(QString()));
    QCOMPARE(o.Top, Opt(7));
    QCOMPARE(o.Height, Opt(300));
    QVERIFY(!OptionsFor({}).Prefix);
    // Quotes at one end only stay; doubled ones keep a pair.
    QCOMPARE(OptionsFor({QStringLiteral("-pf"), QStringLiteral("\"[Guid(\"")}).Prefix,
             std::optional<QString>(QStringLiteral("[Guid(")));
    QCOMPARE(OptionsFor({QStringLiteral("-sf"), QStringLiteral("\")]")}).Suffix,
             std::optional<QString>(QStringLiteral("\")]")));
    QCOMPARE(OptionsFor({QStringLiteral("-pf"), QStringLiteral("\"\"x\"\"")}).Prefix,
             std::optional<QString>(QStringLiteral("\"x\"")));
}

// The ini file and the output file come with Has flags; a value that is blank after unquoting and
// trimming counts as not given.
void TestRunTimeOptions::files()
{
    TRunTimeOptions o =
        OptionsFor({QStringLiteral("-i"), QStringLiteral("my.ini"), QStringLiteral("--noload"),
                    QStringLiteral("--nosave"), QStringLiteral("--reset")});
    QVERIFY(o.HasIniFile);
    QCOMPARE(o.IniFile, QStringLiteral("my.ini"));
    QVERIFY(o.NoLoad && o.NoSave && o.Reset);

    // Quotes around two blanks leave nothing once trimmed, so no ini file is set; the path with a
    // blank stays whole because it is one parameter.
    o = OptionsFor({QStringLiteral("--inifile=\"  \""), QStringLiteral("-of"),
                    QStringLiteral("/tmp/out dir/g.txt"), QStringLiteral("--close")});
    QVERIFY(!o.HasIniFile);
    QVERIFY(o.HasOutputFile);
    QCOMPARE(o.OutputFile, QStringLiteral("/tmp/out dir/g.txt"));
    QVERIFY(o.Close);
    // Options not given in this second call stay off, since each OptionsFor builds a fresh parse.
    QVERIFY(!o.NoLoad && !o.NoSave && !o.Reset);

    o = OptionsFor({QStringLiteral("--output-file= ")});
    QVERIFY(!o.HasOutputFile);
}

// Each request switch becomes a plain bool; the last call checks that all of them stay false when
// nothing is given.
void TestRunTimeOptions::requests()
{
    TRunTimeOptions o = OptionsFor({QStringLiteral("-h"), QStringLiteral("--home"), QStringLiteral("-V"),
                                    QStringLiteral("-ee"), QStringLiteral("--wincompat")});
    QVERIFY(o.Help && o.HomePage && o.Version && o.EscExit && o.WinCompat);
    // The hidden question mark asks for help too.
    QVERIFY(OptionsFor({QStringLiteral("-?")}).Help);
    // Lower-case -v is no option of this program.
    const TZuCmdLineParser parser = ParsedFor({QStringLiteral("-v")});
    // The unregistered -v does not set Version and is not dropped silently: it is the parser's
    // only error.
    QVERIFY(!ReadRunTimeOptions(parser).Version);
    QCOMPARE(parser.ErrorsCount(), 1);
    o = OptionsFor({});
    QVERIFY(!o.Help && !o.HomePage && !o.Version && !o.EscExit && !o.WinCompat && !o.Close);
}

void TestRunTimeOptions::slashOnlyWhereItIsTheConvention()
{
    // Windows: /V and /c 5 work like -V and -c 5.
    TRunTimeOptions o = OptionsFor({QStringLiteral("/V"), QStringLiteral("/c"), QStringLiteral("5")}, true);
    QVERIFY(o.Version);
    // /c takes the next parameter as its value, just as -c does.
    QCOMPARE(o.Count, Opt(5));
    // Elsewhere "/" starts paths, which stay values.
    o = OptionsFor({QStringLiteral("/V"), QStringLiteral("-of"), QStringLiteral("/tmp/g.txt")}, false);
    // With slash prefix off, /V is an unknown word and not a version request.
    QVERIFY(!o.Version);
    QCOMPARE(o.OutputFile, QStringLiteral("/tmp/g.txt"));
}

// Runs without a GUI application object, since only parsing and text building are tested.
QTEST_GUILESS_MAIN(TestRunTimeOptions)
#include "tst_runtimeoptions.moc"
