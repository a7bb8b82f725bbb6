// What the run-time options do to the settings a start begins with, option
// by option, without a window.

#include "guid.h"
#include "runtimeoptions.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The largest size a window may take in these checks; the size rows expect width and height capped
// to it.
const QSize LargestWindow(3000, 2000);

// The settings as a file might leave them: nothing at its first-start value
// where an option could change it.
TSettings Loaded()
{
    // Every field an option can reach is set away from its first-start value, so any option that
    // restores a default shows up as a change.
    TSettings s;
    s.Bounds = {100, 50, 800, 600};
    // PositionKnown starts false so that the place row can show an explicit position turning it
    // on.
    s.PositionKnown = false;
    s.WinCompat = true;
    s.AutoGen = true;
    s.GuidCount = 42;
    s.GuidFormat = 7;
    s.LowerCase = true;
    s.SwapBytes = true;
    s.Prefix = true;
    s.PrefixStr = u"pre"_s;
    s.SuffixStr = u"post"_s;
    s.AutoCopy = true;
    s.CopyRange = TCopyRange::Last;
    s.OutputForm = u"Go"_s;
    return s;
}

// The fields an option can reach, by name.
QVariantMap Fields(const TSettings &s)
{
    // One map of every reachable field lets a row name only what should change; CopyRange goes in
    // as an int and the bounds as four entries so QVariant can compare them.
    return {
        {u"EscExit"_s, s.EscExit},          {u"WinCompat"_s, s.WinCompat},
        {u"AutoGen"_s, s.AutoGen},          {u"GuidCount"_s, s.GuidCount},
        {u"GuidFormat"_s, s.GuidFormat},    {u"LowerCase"_s, s.LowerCase},
        {u"SwapBytes"_s, s.SwapBytes},      {u"Prefix"_s, s.Prefix},
        {u"PrefixStr"_s, s.PrefixStr},      {u"Suffix"_s, s.Suffix},
        {u"SuffixStr"_s, s.SuffixStr},      {u"AutoCopy"_s, s.AutoCopy},
        {u"CopyRange"_s, int(s.CopyRange)}, {u"Left"_s, s.Bounds.Left},
        {u"Top"_s, s.Bounds.Top},           {u"Width"_s, s.Bounds.Width},
        {u"Height"_s, s.Bounds.Height},     {u"PositionKnown"_s, s.PositionKnown},
        {u"OutputForm"_s, s.OutputForm},
    };
}

TRunTimeOptions OptionsFor(const QStringList &params)
{
    // No slash prefix is set, so the platform default applies; the rows use hyphen forms only and
    // read the same either way.
    TZuCmdLineParser parser(QStringList{u"quorvale"_s} + params);
    RegisterProgramOptions(parser);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.Parse();
    return ReadRunTimeOptions(parser);
}

} // namespace

class TestRunTimeOverrides : public QObject
{
    Q_OBJECT

private slots:
    void overrides_data();
    void overrides();
};

// Each row maps field names to the values expected after the overrides; every field it does not
// name must stay as Loaded left it.
void TestRunTimeOverrides::overrides_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QVariantMap>("changes");
    const int first = int(TCopyRange::First);
    const int all = int(TCopyRange::All);

    QTest::addRow("nothing given") << QStringList{} << QVariantMap{};
    // Requests and file options must not touch the settings.
    QTest::addRow("requests and file options are no settings")
        << QStringList{"--reset", "--noload", "--nosave", "-i", "x.ini",
                       "-of",     "out.txt",  "-h",       "-V", "--close"}
        << QVariantMap{};
    QTest::addRow("Esc switches on") << QStringList{"-ee"} << QVariantMap{{"EscExit", true}};
    // Loaded already has WinCompat on, so the switch leaves the settings as they were.
    QTest::addRow("--wincompat keeps it on") << QStringList{"--wincompat"} << QVariantMap{};
    QTest::addRow("autogen off") << QStringList{"-g", "0"} << QVariantMap{{"AutoGen", false}};
    // -c 5 replaces the loaded 42.
    QTest::addRow("count") << QStringList{"-c", "5"} << QVariantMap{{"GuidCount", 5}};
    QTest::addRow("count above the limit")
        << QStringList{"-c", "999999"} << QVariantMap{{"GuidCount", 250000}};
    QTest::addRow("count below the limit") << QStringList{"--count=-3"} << QVariantMap{{"GuidCount", 1}};
    QTest::addRow("count not a number") << QStringList{"-c", "many"} << QVariantMap{};
    // A format key sets the index and clears the loaded output form Go.
    QTest::addRow("format key") << QStringList{"-f", "URN"}
                                << QVariantMap{{"GuidFormat", 5}, {"OutputForm", ""}};
    QTest::addRow("format out of range") << QStringList{"-f", QString::number(GuidFormatCount)}
                                         << QVariantMap{{"GuidFormat", 3}, {"OutputForm", ""}};
    QTest::addRow("format key leaves the output form")
        << QStringList{"-f", "URN"} << QVariantMap{{"GuidFormat", 5}, {"OutputForm", ""}};
    QTest::addRow("output form by name")
        << QStringList{"-f", "C#"} << QVariantMap{{"GuidFormat", 3}, {"OutputForm", "C#"}};
    // The name matches without regard to case and is stored in the form's own spelling: c BYTES
    // becomes C bytes.
    QTest::addRow("output form in any spelling")
        << QStringList{"--format= c BYTES "} << QVariantMap{{"GuidFormat", 3}, {"OutputForm", "C bytes"}};
    // An unknown name sets index 3 and clears the output form.
    QTest::addRow("no form of that name is the default format")
        << QStringList{"-f", "Kotlin"} << QVariantMap{{"GuidFormat", 3}, {"OutputForm", ""}};
    QTest::addRow("upper case wins") << QStringList{"-l", "-u"} << QVariantMap{{"LowerCase", false}};
    QTest::addRow("swap off") << QStringList{"-s", "0"} << QVariantMap{{"SwapBytes", false}};
    QTest::addRow("prefix text with blanks")
        << QStringList{"-pf", " { "} << QVariantMap{{"PrefixStr", " { "}};
    QTest::addRow("prefix unticked, suffix ticked")
        << QStringList{"-pfc", "0", "-sfc", "-sf", ";"}
        << QVariantMap{{"Prefix", false}, {"Suffix", true}, {"SuffixStr", ";"}};
    // Disabling copy keeps the loaded range Last.
    QTest::addRow("copy disabled keeps the range")
        << QStringList{"-cp", "disable"} << QVariantMap{{"AutoCopy", false}};
    QTest::addRow("copy first") << QStringList{"-cp", "first"} << QVariantMap{{"CopyRange", first}};
    QTest::addRow("copy alone means all") << QStringList{"-cp"} << QVariantMap{{"CopyRange", all}};
    QTest::addRow("copy unknown word") << QStringList{"-cp", "some"} << QVariantMap{};
    // Any explicit place, even far off screen, marks the position as known.
    QTest::addRow("place is a real place")
        << QStringList{"--left=-5000", "-xt", "7"}
        << QVariantMap{{"Left", -5000}, {"Top", 7}, {"PositionKnown", true}};
    // Small or negative sizes pass unchanged.
    QTest::addRow("size without the file's limits")
        << QStringList{"-xw", "120", "--height=-4"} << QVariantMap{{"Width", 120}, {"Height", -4}};
    // 100000 by 100000 is capped to the 3000 by 2000 of LargestWindow.
    QTest::addRow("size stops at the largest window")
        << QStringList{"-xw", "100000", "-xh", "100000"} << QVariantMap{{"Width", 3000}, {"Height", 2000}};
    QTest::addRow("place not a number") << QStringList{"-xl", "left"} << QVariantMap{};
}

void TestRunTimeOverrides::overrides()
{
    QFETCH(QStringList, params);
    QFETCH(QVariantMap, changes);
    TSettings s = Loaded();
    QVariantMap expected = Fields(s);
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        // A misspelled key in a row fails here with its name, instead of adding a field that
        // Fields never produces.
        QVERIFY2(expected.contains(change.key()), qPrintable(change.key()));
        expected[change.key()] = change.value();
    }
    ApplyRunTimeOverrides(s, OptionsFor(params), LargestWindow);
    // Comparing whole maps also catches any field an option changed without the row expecting it.
    QCOMPARE(Fields(s), expected);
}

QTEST_GUILESS_MAIN(TestRunTimeOverrides)
#include "tst_runtimeoverrides.moc"
