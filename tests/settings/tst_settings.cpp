// The settings values: what each key reads to (defaults, limits, quoting),
// what a save writes and in which order, and the Reset command's values.

#include "guid.h"
#include "inidocument.h"
#include "settings.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The screen size given to ReadSettings; integerKeys shows the window limits derived from it.
const QSize Desktop(1920, 1080);

TSettings ReadText(const QString &text, const TSettings &current = TSettings{})
{
    // Reads over a copy of current, so a missing or refused key shows what the read keeps.
    TIniDocument ini;
    ini.SetText(text);
    TSettings s = current;
    ReadSettings(ini, s, Desktop);
    return s;
}

// A current state unlike the defaults, so that "keeps the current value"
// shows.
TSettings Current()
{
    // Maximized, EscExit and WinCompat keep their fresh values; tests that need them set them.
    TSettings s;
    s.Bounds = {100, 50, 800, 600};
    s.PanelExpanded = false;
    s.GridLines = false;
    s.FormatListHeight = 300;
    s.GuidFormat = 7;
    s.GuidCount = 42;
    s.LowerCase = true;
    s.SwapBytes = true;
    s.Prefix = true;
    s.AutoGen = true;
    s.CopyRange = TCopyRange::Last;
    s.GuidKind = TGuidKind::TimeOrdered;
    s.LanguageIni = u"Polski.ini"_s;
    s.MonospaceFont = u"Fira Mono"_s;
    return s;
}

} // namespace

// Failures show the values as the file would hold them.
char *toString(const TSettings &s)
{
    // QCOMPARE prints TSettings through this; QtTest frees the qstrdup copy. The values a save
    // leaves out or may skip are added after the file's text: EscExit, which is not written, and
    // Bounds, which a maximized save keeps as the file had them. So are the lists, in the order
    // they are held.
    TIniDocument ini;
    WriteSettings(ini, s);
    QString text = ini.GetText().replace(u"\r\n"_s, u" "_s);
    text += u" Prefixes=%1 Suffixes=%2"_s.arg(s.PrefixList.join(u'|'), s.SuffixList.join(u'|'));
    text += QStringLiteral(" EscExit=%1 Maximized=%2 Bounds=%3,%4,%5,%6")
                .arg(s.EscExit)
                .arg(s.Maximized)
                .arg(s.Bounds.Left)
                .arg(s.Bounds.Top)
                .arg(s.Bounds.Width)
                .arg(s.Bounds.Height);
    return qstrdup(text.toUtf8().constData());
}

// Each slot with a _data twin runs once for each row that twin adds.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyFileKeepsCurrentValues();
    void integerKeys_data();
    void integerKeys();
    void copyRange_data();
    void copyRange();
    void copyRangeTakes_data();
    void copyRangeTakes();
    void guidKind_data();
    void guidKind();
    void escExit_data();
    void escExit();
    void quotedTexts_data();
    void quotedTexts();
    void listsBeforeTexts();
    void notANumberGivesDefault();
    void writeOrder();
    void writeMaximizedKeepsBounds();
    void writeUnknownPositionKeepsSavedPlace_data();
    void writeUnknownPositionKeepsSavedPlace();
    void roundTrip();
    void unknownKeysSurvive();
    void reset_data();
    void reset();
};

void TestSettings::initTestCase()
{
    // The lists' order is that of an English locale, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSettings::emptyFileKeepsCurrentValues()
{
    // An existing but empty file: every key missing. Only WinCompat (true)
    // and the copy range (first) have defaults of their own; Maximized and
    // EscExit are off.
    TSettings current = Current();
    // Both set on, so a missing key reading as off shows.
    current.Maximized = true;
    current.EscExit = true;
    const TSettings s = ReadText(QString(), current);
    TSettings expected = Current();
    expected.WinCompat = true;
    expected.CopyRange = TCopyRange::First;
    QCOMPARE(s, expected);
}

// Columns: the key, the text stored and the number read back. Hex forms 0x10 and $FF are read as
// 16 and 255. With the 1920x1080 screen, Left 5000 gives 1870 (1920 - 50) and Top 1040 gives 1030
// (1080 - 50). Height 5000 gives 1080, Width stays between 200 and 10000, and GuidCount between 1
// and 250000. A FormatList.Height of 0 or below reads 516, 100 reads 190 and 1000 reads 600.
void TestSettings::integerKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::addRow("Left -500") << u"Left"_s << u"-500"_s << -10;
    QTest::addRow("Left 5000") << u"Left"_s << u"5000"_s << 1870;
    QTest::addRow("Left 0x10") << u"Left"_s << u"0x10"_s << 16;
    QTest::addRow("Top -1") << u"Top"_s << u"-1"_s << 0;
    QTest::addRow("Top 1040") << u"Top"_s << u"1040"_s << 1030;
    QTest::addRow("Width 50") << u"Width"_s << u"50"_s << 200;
    QTest::addRow("Width 20000") << u"Width"_s << u"20000"_s << 10000;
    QTest::addRow("Height 5000") << u"Height"_s << u"5000"_s << 1080;
    QTest::addRow("Height 150") << u"Height"_s << u"150"_s << 200;
    QTest::addRow("FormatList.Height 0") << u"FormatList.Height"_s << u"0"_s << 516;
    QTest::addRow("FormatList.Height -7") << u"FormatList.Height"_s << u"-7"_s << 516;
    QTest::addRow("FormatList.Height 1000") << u"FormatList.Height"_s << u"1000"_s << 600;
    QTest::addRow("FormatList.Height 100") << u"FormatList.Height"_s << u"100"_s << 190;
    QTest::addRow("FormatList.Height 400") << u"FormatList.Height"_s << u"400"_s << 400;
    QTest::addRow("GuidCount 0") << u"GuidCount"_s << u"0"_s << 1;
    QTest::addRow("GuidCount 999999") << u"GuidCount"_s << u"999999"_s << 250000;
    QTest::addRow("GuidCount $FF") << u"GuidCount"_s << u"$FF"_s << 255;
    QTest::addRow("GuidFormat 25") << u"GuidFormat"_s << u"25"_s << GuidFormatCount - 1;
    QTest::addRow("GuidFormat -3") << u"GuidFormat"_s << u"-3"_s << 0;
    QTest::addRow("GuidFormat 12") << u"GuidFormat"_s << u"12"_s << 12;
}

void TestSettings::integerKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, expected);
    // Window keys belong in MAIN, those starting with Guid in GUID_PARAMS.
    const bool main = !key.startsWith(u"Guid"_s);
    const TSettings s =
        ReadText(u"[%1]\r\n%2=%3\r\n"_s.arg(main ? SectionMain : SectionGuidParams, key, value), Current());
    // The field each key fills, looked up by the row's key.
    const QHash<QString, int> got{
        {u"Left"_s, s.Bounds.Left},
        {u"Top"_s, s.Bounds.Top},
        {u"Width"_s, s.Bounds.Width},
        {u"Height"_s, s.Bounds.Height},
        {u"FormatList.Height"_s, s.FormatListHeight},
        {u"GuidCount"_s, s.GuidCount},
        {u"GuidFormat"_s, s.GuidFormat},
    };
    QCOMPARE(got.value(key), expected);
}

// The word is trimmed and read without regard to case. Anything else, empty or missing, gives
// First, even over Current's Last, so a missing key does not keep the current range.
void TestSettings::copyRange_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");
    QTest::addRow("ALL with blanks") << u"CopyRange=  ALL  "_s << int(TCopyRange::All);
    QTest::addRow("last") << u"CopyRange=last"_s << int(TCopyRange::Last);
    QTest::addRow("Last") << u"CopyRange=Last"_s << int(TCopyRange::Last);
    QTest::addRow("first") << u"CopyRange=first"_s << int(TCopyRange::First);
    QTest::addRow("other word") << u"CopyRange=middle"_s << int(TCopyRange::First);
    QTest::addRow("empty") << u"CopyRange="_s << int(TCopyRange::First);
    QTest::addRow("missing") << QString() << int(TCopyRange::First);
}

void TestSettings::copyRange()
{
    QFETCH(QString, line);
    QFETCH(int, expected);
    QCOMPARE(int(ReadText(u"[GUID_PARAMS]\r\n"_s + line, Current()).CopyRange), expected);
}

// Positions count from 1: with one GUID, first and last both take position 1.
void TestSettings::copyRangeTakes_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("taken");
    const int first = int(TCopyRange::First);
    const int last = int(TCopyRange::Last);
    const int all = int(TCopyRange::All);
    QTest::addRow("first of three") << first << 3 << QList<int>{1};
    QTest::addRow("last of three") << last << 3 << QList<int>{3};
    QTest::addRow("all of three") << all << 3 << QList<int>{1, 2, 3};
    QTest::addRow("first of one") << first << 1 << QList<int>{1};
    QTest::addRow("last of one") << last << 1 << QList<int>{1};
}

void TestSettings::copyRangeTakes()
{
    QFETCH(int, range);
    QFETCH(int, count);
    QFETCH(QList<int>, taken);
    QList<int> got;
    for (int i = 1; i <= count; ++i) {
        if (CopyRangeTakes(TCopyRange(range), i, count))
            got.append(i);
    }
    QCOMPARE(got, taken);
}

// Only 7, also written 0x7, means TimeOrdered; 4, -7, a word or an empty value mean Random. Only a
// missing key keeps Current's TimeOrdered.
void TestSettings::guidKind_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<TGuidKind>("expected");
    QTest::addRow("0") << u"GuidKind=0"_s << TGuidKind::Random;
    QTest::addRow("7") << u"GuidKind=7"_s << TGuidKind::TimeOrdered;
    QTest::addRow("hex 7") << u"GuidKind=0x7"_s << TGuidKind::TimeOrdered;
    QTest::addRow("4") << u"GuidKind=4"_s << TGuidKind::Random;
    QTest::addRow("-7") << u"GuidKind=-7"_s << TGuidKind::Random;
    QTest::addRow("word") << u"GuidKind=seven"_s << TGuidKind::Random;
    QTest::addRow("empty") << u"GuidKind="_s << TGuidKind::Random;
    QTest::addRow("missing keeps the current kind") << QString() << TGuidKind::TimeOrdered;
}

void TestSettings::guidKind()
{
    QFETCH(QString, line);
    QFETCH(TGuidKind, expected);
    QCOMPARE(ReadText(u"[GUID_PARAMS]\r\n"_s + line, Current()).GuidKind, expected);
}

// Only the exact text "1" turns it on; "true", "01", "2" and a missing key all read off, although
// it was on before.
void TestSettings::escExit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("expected");
    QTest::addRow("1") << u"EscExit=1"_s << true;
    QTest::addRow("true") << u"EscExit=true"_s << false;
    QTest::addRow("01") << u"EscExit=01"_s << false;
    QTest::addRow("2") << u"EscExit=2"_s << false;
    QTest::addRow("missing") << QString() << false;
}

void TestSettings::escExit()
{
    QFETCH(QString, line);
    QFETCH(bool, expected);
    TSettings current;
    current.EscExit = true;
    QCOMPARE(ReadText(u"[MAIN]\r\n"_s + line, current).EscExit, expected);
}

// One bracket is removed at each end where present and the blanks inside stay, so double brackets
// keep one of each. Without the key the fresh default stays, which itself starts with a bracket.
void TestSettings::quotedTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::addRow("blanks inside the brackets") << u"PrefixStr=[  ab  ]"_s << u"  ab  "_s;
    QTest::addRow("only a leading bracket") << u"PrefixStr=[ab"_s << u"ab"_s;
    QTest::addRow("only a trailing bracket") << u"PrefixStr=ab]"_s << u"ab"_s;
    QTest::addRow("no brackets") << u"PrefixStr=ab"_s << u"ab"_s;
    QTest::addRow("empty brackets") << u"PrefixStr=[]"_s << QString();
    QTest::addRow("double brackets") << u"PrefixStr=[[Guid(\"]"_s << u"[Guid(\""_s;
    QTest::addRow("absent") << QString() << u"[Guid(\""_s;
}

void TestSettings::quotedTexts()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(ReadText(u"[GUID_PARAMS]\r\n"_s + line).PrefixStr, expected);
}

void TestSettings::listsBeforeTexts()
{
    // The list comes from the file's two items, sorted. The text is read apart from it, and
    // PrefixList keeps its default since no PREFIXES section is given.
    const TSettings s = ReadText(u"[GUID_PARAMS]\r\nSuffixStr=[ ;]\r\n"
                                 "[SUFFIXES]\r\n1=[b]\r\n2=[A]\r\n"_s);
    QCOMPARE(s.SuffixList, (QStringList{u"A"_s, u"b"_s}));
    QCOMPARE(s.SuffixStr, u" ;"_s);
    QCOMPARE(s.PrefixList, DefaultPrefixList());
}

void TestSettings::notANumberGivesDefault()
{
    // A value that is not wholly a number changes nothing: GridLines and Width keep Current's
    // values, and "12a" does not give 12.
    const TSettings s = ReadText(u"[MAIN]\r\nGridLines=yes\r\nWidth=wide\r\n"
                                 "[GUID_PARAMS]\r\nWinCompat=on\r\nLowerCase=x\r\nGuidCount=12a\r\n"_s,
                                 Current());
    QCOMPARE(s.GridLines, false); // current
    QCOMPARE(s.Bounds.Width, 800);
    QCOMPARE(s.WinCompat, true); // the key's own default
    QCOMPARE(s.LowerCase, true);
    QCOMPARE(s.GuidCount, 42);
}

void TestSettings::writeOrder()
{
    TIniDocument ini;
    WriteSettings(ini, Current());
    // Sections come in a fixed order, the lists last.
    QCOMPARE(ini.SectionNames(),
             (QStringList{u"MAIN"_s, u"GUID_PARAMS"_s, u"OUTPUT_FORMS"_s, u"PREFIXES"_s, u"SUFFIXES"_s}));
    QCOMPARE(
        ini.KeyNames(SectionMain),
        (QStringList{u"AppName"_s, u"AppVer"_s, u"Maximized"_s, u"Left"_s, u"Top"_s, u"Width"_s, u"Height"_s,
                     u"LanguageIni"_s, u"MonospaceFont"_s, u"pnSettingsExpanded"_s, u"GridLines"_s,
                     u"GridIndicator"_s, u"GridFooter"_s, u"GuidDetails"_s, u"FormatList.Height"_s}));
    // The parameters in the table's order, the chosen output form last; the
    // keys the program has always written lead, in their order.
    QStringList tableKeys;
    for (const TGuidParam &param : GuidParams())
        tableKeys << QString::fromLatin1(param.Key);
    const QStringList written = ini.KeyNames(SectionGuidParams);
    // The parameters follow the table's order, and the chosen output form comes last.
    QCOMPARE(written, tableKeys + QStringList{u"OutputForm"_s});
    const QStringList knownKeys{u"WinCompat"_s, u"GuidFormat"_s, u"GuidCount"_s, u"LowerCase"_s,
                                u"SwapBytes"_s, u"Prefix"_s,     u"PrefixStr"_s, u"Suffix"_s,
                                u"SuffixStr"_s, u"AutoCopy"_s,   u"CopyRange"_s, u"AutoGen"_s,
                                u"GuidKind"_s};
    // The first thirteen keys are fixed in name and order.
    QCOMPARE(written.mid(0, knownKeys.size()), knownKeys);
    // Line by line, so that a failure names the first line that differs;
    // parameters added later are checked by their own tests.
    QStringList lines = ini.GetText().split(u"\r\n"_s);
    // Removes the lines of table keys beyond the known thirteen, so adding a parameter does not
    // change the expected text.
    lines.removeIf([&](const QString &line) {
        const QString key = line.section(u'=', 0, 0);
        return tableKeys.contains(key) && !knownKeys.contains(key);
    });
    // Bools are written as 0 or 1 and CopyRange as a word. Texts are in brackets, so PrefixStr's
    // value [Guid(" becomes [[Guid("]. An empty chosen form leaves "OutputForm=" with nothing
    // after it, and each section ends with a blank line.
    QCOMPARE(
        lines,
        u"[MAIN]\r\nAppName=Quorvale\r\nAppVer=1.1\r\nMaximized=0\r\nLeft=100\r\nTop=50\r\n"
        "Width=800\r\nHeight=600\r\nLanguageIni=Polski.ini\r\nMonospaceFont=Fira Mono\r\n"
        "pnSettingsExpanded=0\r\nGridLines=0\r\nGridIndicator=1\r\nGridFooter=1\r\nGuidDetails=0\r\n"
        "FormatList.Height=300\r\n\r\n"
        "[GUID_PARAMS]\r\nWinCompat=0\r\nGuidFormat=7\r\nGuidCount=42\r\nLowerCase=1\r\n"
        "SwapBytes=1\r\nPrefix=1\r\nPrefixStr=[[Guid(\"]\r\nSuffix=0\r\nSuffixStr=[\")]]\r\n"
        "AutoCopy=0\r\nCopyRange=last\r\nAutoGen=1\r\nGuidKind=7\r\nOutputForm=\r\n\r\n"
        "[OUTPUT_FORMS]\r\nCount=13\r\nName1=[C#]\r\nTemplate1=[new Guid(\"{guid}\")]\r\n"
        "Name2=[Java]\r\nTemplate2=[UUID.fromString(\"{guid}\")]\r\n"
        "Name3=[Rust]\r\nTemplate3=[uuid!(\"{guid}\")]\r\n"
        "Name4=[Go]\r\nTemplate4=[uuid.MustParse(\"{guid}\")]\r\n"
        "Name5=[Python]\r\nTemplate5=[UUID('{guid}')]\r\n"
        "Name6=[JSON]\r\nTemplate6=[\"{guid}\"]\r\n"
        "Name7=[Swift]\r\nTemplate7=[UUID(uuidString: \"{guid}\")!]\r\n"
        "Name8=[PowerShell]\r\nTemplate8=[[guid]'{guid}']\r\n"
        "Name9=[SQL]\r\nTemplate9=['{guid}']\r\n"
        "Name10=[PostgreSQL]\r\nTemplate10=['{guid}'::uuid]\r\n"
        "Name11=[C bytes]\r\nTemplate11=[{{ 0x{b0}, 0x{b1}, 0x{b2}, 0x{b3}, 0x{b4}, 0x{b5}, 0x{b6}, 0x{b7}, "
        "0x{b8}, 0x{b9}, 0x{b10}, 0x{b11}, 0x{b12}, 0x{b13}, 0x{b14}, 0x{b15} }}]\r\n"
        "Name12=[Active Directory]\r\nTemplate12=[{base64:ms}]\r\n"
        "Name13=[Oracle RAW]\r\nTemplate13=[HEXTORAW('{hex:ms}')]\r\n\r\n"
        "[PREFIXES]\r\n1=[[Guid(\"]\r\n2=[<Guid(\"]\r\n3=[HEXTORAW(']\r\n\r\n"
        "[SUFFIXES]\r\n1=[')]\r\n2=[\")]]\r\n3=[\")>]\r\n\r\n"_s.split(u"\r\n"_s));
}

void TestSettings::writeMaximizedKeepsBounds()
{
    TIniDocument ini;
    // Bounds from an earlier save that differ from Current's 100, 50, 800, 600.
    ini.SetText(u"[MAIN]\r\nLeft=11\r\nTop=22\r\nWidth=333\r\nHeight=444\r\n"_s);
    TSettings s = Current();
    s.Maximized = true;
    s.FormatListHeight = 0;
    // A maximized save leaves the file's earlier bounds in place, and a FormatListHeight of 0
    // writes no key.
    WriteSettings(ini, s);
    QCOMPARE(ini.ReadString(SectionMain, u"Maximized"_s, {}), u"1"_s);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Left"_s, 0), 11);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Top"_s, 0), 22);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Width"_s, 0), 333);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Height"_s, 0), 444);
    QVERIFY(!ini.ValueExists(SectionMain, u"FormatList.Height"_s));
}

void TestSettings::writeUnknownPositionKeepsSavedPlace_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("a place from another session") << u"[MAIN]\r\nLeft=11\r\nTop=22\r\n"_s;
    QTest::newRow("no place yet") << QString();
}

// Where windows are never told their place (Wayland), a save writes the size
// but no invented place: the place of an earlier session stays, or none is
// written and the window manager places the window next time.
void TestSettings::writeUnknownPositionKeepsSavedPlace()
{
    QFETCH(QString, before);
    TIniDocument ini;
    ini.SetText(before);
    // A copy of the file as it was before the save, to compare with.
    const TIniDocument old = ini;
    TSettings s = Current();
    // A place that must not reach the file.
    s.Bounds.Left = -3;
    s.Bounds.Top = -30;
    s.PositionKnown = false;
    WriteSettings(ini, s);
    for (const QString &key : {u"Left"_s, u"Top"_s}) {
        QCOMPARE(ini.ValueExists(SectionMain, key), old.ValueExists(SectionMain, key));
        QCOMPARE(ini.ReadString(SectionMain, key, {}), old.ReadString(SectionMain, key, {}));
    }
    // The size is still written.
    QCOMPARE(ini.ReadInteger(SectionMain, u"Width"_s, 0), 800);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Height"_s, 0), 600);
}

void TestSettings::roundTrip()
{
    TSettings s = Current();
    s.WinCompat = true;
    s.PrefixStr = u"  pad  "_s;
    s.SuffixStr = QString();
    s.PrefixList = {u"   "_s, u"a"_s};
    s.CopyRange = TCopyRange::All;
    TIniDocument written;
    WriteSettings(written, s);
    TIniDocument read;
    // Read back through the file's bytes into fresh settings.
    read.LoadFromBytes(written.ToBytes());
    TSettings back;
    ReadSettings(read, back, Desktop);
    TSettings expected = s;
    // The box's text joins its stored list; the empty one does not.
    expected.PrefixList = {u"   "_s, u"  pad  "_s, u"a"_s};
    // Lists come back in their sorted order.
    expected.SuffixList = NormaliseList(s.SuffixList);
    QCOMPARE(back, expected);
}

void TestSettings::unknownKeysSurvive()
{
    TIniDocument ini;
    // The file holds a key the save does not write, an old AppName and a section of the user's
    // own.
    ini.SetText(u"[MAIN]\r\nEscExit=1\r\nAppName=Old\r\n[Mine]\r\nx = 1\r\n"_s);
    WriteSettings(ini, Current());
    QCOMPARE(ini.ReadString(SectionMain, u"EscExit"_s, {}), u"1"_s);
    // The unwritten key stays, and stays first in its section.
    QCOMPARE(ini.KeyNames(SectionMain).first(), u"EscExit"_s);
    // AppName is overwritten with the program's own.
    QCOMPARE(ini.ReadString(SectionMain, u"AppName"_s, {}), u"Quorvale"_s);
    QCOMPARE(ini.SectionNames().at(1), u"Mine"_s);
    // Blanks around "=" are dropped, so "x = 1" reads as key x with value 1.
    QCOMPARE(ini.ReadString(u"Mine"_s, u"x"_s, {}), u"1"_s);
}

// A window that is not maximized gets the width 375, keeping its left and top; a height of 300
// grows to 524 and one of 375 stays. A maximized window keeps its bounds.
void TestSettings::reset_data()
{
    QTest::addColumn<TWindowBounds>("bounds");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<TWindowBounds>("expected");
    QTest::addRow("low window") << TWindowBounds{10, 20, 800, 300} << false
                                << TWindowBounds{10, 20, 375, 524};
    QTest::addRow("tall window") << TWindowBounds{10, 20, 800, 375} << false
                                 << TWindowBounds{10, 20, 375, 375};
    QTest::addRow("maximized keeps its width")
        << TWindowBounds{0, 0, 1000, 900} << true << TWindowBounds{0, 0, 1000, 900};
}

void TestSettings::reset()
{
    QFETCH(TWindowBounds, bounds);
    QFETCH(bool, maximized);
    QFETCH(TWindowBounds, expected);
    // Switches are set on and texts changed, so it shows which values Reset clears and which it
    // keeps.
    TSettings s = Current();
    s.Bounds = bounds;
    s.Maximized = maximized;
    s.WinCompat = true;
    s.AutoCopy = true;
    s.Suffix = true;
    s.EscExit = true;
    s.PrefixStr = u"kept"_s;
    s.SuffixList = {u"kept too"_s};
    ResetSettings(s);

    // Fields not named below keep Current's values: the language, the font and OutputForm.
    // EscExit, PrefixStr and SuffixList keep their values too.
    TSettings want = Current();
    want.Bounds = expected;
    want.Maximized = maximized;
    want.EscExit = true;
    want.PrefixStr = u"kept"_s;
    want.SuffixList = {u"kept too"_s};
    want.GuidFormat = 3;
    want.LowerCase = false;
    want.SwapBytes = false;
    want.GuidCount = 10;
    want.Prefix = false;
    want.Suffix = false;
    want.CopyRange = TCopyRange::First;
    want.AutoCopy = false;
    want.AutoGen = true;
    want.WinCompat = false;
    want.GuidKind = TGuidKind::Random;
    want.GridFooter = want.GridLines = want.GridIndicator = true;
    want.PanelExpanded = true;
    want.FormatListHeight = 514;
    QCOMPARE(s, want);
}

// The tests need no GUI.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
