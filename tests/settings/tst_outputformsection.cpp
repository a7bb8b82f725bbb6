// The user's output forms in the settings file: any text round-trips, a
// missing or damaged section reads as the starter set, a damaged one is kept
// by the next save, and the chosen form's key beside GuidFormat.

#include "inidocument.h"
#include "outputformsection.h"
#include "settings.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The screen size given to ReadSettings.
const QSize Desktop(1920, 1080);

// The forms through a file's bytes, as a save and the next start see them.
QList<TOutputForm> ThroughFile(const QList<TOutputForm> &forms, QString *note = nullptr)
{
    // Written to one document and loaded from its bytes into another, so the encoding of the
    // file's text is exercised, not only the document's entries in memory.
    TIniDocument written;
    WriteOutputForms(written, forms);
    TIniDocument read;
    read.LoadFromBytes(written.ToBytes());
    return ReadOutputForms(read, note);
}

// Parses text directly, for sections written by hand.
QList<TOutputForm> ReadText(const QString &text, QString *note)
{
    TIniDocument ini;
    ini.SetText(text);
    return ReadOutputForms(ini, note);
}

} // namespace

// Every form goes through the bytes of a file; the note is empty unless the read found damage.
class TestOutputFormSection : public QObject
{
    Q_OBJECT

private slots:
    void anyTextRoundTrips_data();
    void anyTextRoundTrips();
    void everyControlCharacterRoundTrips();
    void storedFormIsReadable();
    void handWrittenPercentStays_data();
    void handWrittenPercentStays();
    void missingSectionIsTheStarterSet();
    void emptyListStaysEmpty();
    void damagedSectionIsTheStarterSet_data();
    void damagedSectionIsTheStarterSet();
    void saveKeepsADamagedSection();
    void chosenFormKey_data();
    void chosenFormKey();
    void quotedFormNameIsChosenAgain();
    void chosenFormWrittenBesideGuidFormat();
    void damagedSectionNotedOnStderr();
    void resetChoosesTheBuiltInFormat();
};

// Names and templates holding what INI syntax treats as special: section-like brackets, "=", ";",
// quotes, tabs, line breaks, blanks at the ends and "%". Also non-ASCII text with a character
// outside the BMP, DEL, NUL, an empty template and a lone "]".
void TestOutputFormSection::anyTextRoundTrips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("brackets") << u"[x]"_s << u"[{guid}]"_s;
    QTest::newRow("section header look-alike") << u"[OUTPUT_FORMS]"_s << u"[MAIN]"_s;
    QTest::newRow("equals") << u"a=b"_s << u"x = {d1} == y"_s;
    QTest::newRow("semicolon") << u";c"_s << u";{guid};"_s;
    QTest::newRow("quotes") << u"\"q'"_s << u"\"'{guid}'\""_s;
    QTest::newRow("tabs") << u"t"_s << u"\t{d1}\t{d2}\t"_s;
    QTest::newRow("line breaks") << u"lines"_s << u"{d1}\r\n{d2}\n\r"_s;
    QTest::newRow("blanks at the ends") << u"b"_s << u"  {guid}  "_s;
    QTest::newRow("percent") << u"100%"_s << u"%{guid}%25%%"_s;
    QTest::newRow("non-ASCII") << u"Gu\u00efd \u65e5\u672c"_s << u"\u00ab{guid}\u00bb \U0001F600"_s;
    QTest::newRow("DEL and NUL") << u"d"_s << u"\x7f{d1}"_s + QChar(0) + u"{d2}"_s;
    QTest::newRow("empty template") << u"nothing"_s << QString();
    QTest::newRow("only a bracket") << u"close"_s << u"]"_s;
}

void TestOutputFormSection::anyTextRoundTrips()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // A second form follows, so a text that spilled into the next entry would show.
    const QList<TOutputForm> forms = {{name, text}, {u"second"_s, u"{hex}"_s}};
    QString note;
    QCOMPARE(ThroughFile(forms, &note), forms);
    // An empty note means the section read as undamaged.
    QCOMPARE(note, QString());
    // The text codec on its own must round-trip as well.
    QCOMPARE(DecodeOutputFormText(EncodeOutputFormText(text)), text);
}

void TestOutputFormSection::everyControlCharacterRoundTrips()
{
    // Every code point below 0x80 except the braces. A stray brace is a refused template (see the
    // lone brace row), so it cannot round-trip as a form.
    QString text;
    for (char16_t c = 0; c < 0x80; ++c)
        if (c != u'{' && c != u'}')
            text += QChar(c);
    const QList<TOutputForm> forms = {{u"all ASCII"_s, text}};
    QCOMPARE(ThroughFile(forms), forms);
}

void TestOutputFormSection::storedFormIsReadable()
{
    TIniDocument ini;
    WriteOutputForms(ini, {{u"C#"_s, u"new Guid(\"{guid}\")"_s}, {u"Tab"_s, u"{d1}\t100%"_s}});
    // Names and templates are stored in brackets. A tab becomes %09 and "%" becomes %25, while
    // quotes stay raw. Splitting into lines makes a failure point at the first line that differs.
    QCOMPARE(ini.GetText().split(u"\r\n"_s),
             u"[OUTPUT_FORMS]\r\nCount=2\r\nName1=[C#]\r\nTemplate1=[new Guid(\"{guid}\")]\r\n"
             "Name2=[Tab]\r\nTemplate2=[{d1}%09100%25]\r\n\r\n"_s.split(u"\r\n"_s));
}

// Only "%" followed by two hex digits is decoded. A lone "%", one digit or non-hex digits stay as
// written, and lower-case hex counts, so %0a becomes a line break.
void TestOutputFormSection::handWrittenPercentStays_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("alone") << u"100%"_s << u"100%"_s;
    QTest::newRow("one digit") << u"%4"_s << u"%4"_s;
    QTest::newRow("not hex") << u"%zz{d1}"_s << u"%zz{d1}"_s;
    QTest::newRow("lower-case hex") << u"a%0ab"_s << u"a\nb"_s;
}

void TestOutputFormSection::handWrittenPercentStays()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(DecodeOutputFormText(stored), expected);
}

// A missing section is not damage: the starter set, with no note.
void TestOutputFormSection::missingSectionIsTheStarterSet()
{
    QString note;
    QCOMPARE(ReadText(u"[GUID_PARAMS]\r\nGuidFormat=7\r\n"_s, &note), StarterOutputForms());
    QCOMPARE(note, QString());
}

void TestOutputFormSection::emptyListStaysEmpty()
{
    // The user removed every form: that is what the next start shows.
    QString note;
    // An empty list is not a missing section: it reads back empty, not as the starter set.
    QCOMPARE(ThroughFile({}, &note), QList<TOutputForm>());
    QCOMPARE(note, QString());
}

// Each row is a section body and a word its note must contain. Names compare without regard to
// case, so Go and go count as one name twice. The column counts from 1: in "x{uuid}" the "{" is
// column 2, and in "{guid}}" the seventh character is the second "}".
void TestOutputFormSection::damagedSectionIsTheStarterSet_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("reason"); // a word the note must hold
    QTest::newRow("no count") << u"Name1=[a]\r\nTemplate1=[{guid}]"_s << u"Count"_s;
    QTest::newRow("count not a number") << u"Count=two"_s << u"Count"_s;
    QTest::newRow("negative count") << u"Count=-1"_s << u"Count"_s;
    // 1001 forms are refused.
    QTest::newRow("count too large") << u"Count=1001"_s << u"Count"_s;
    QTest::newRow("template missing") << u"Count=1\r\nName1=[a]"_s << u"Template1"_s;
    QTest::newRow("name missing") << u"Count=1\r\nTemplate1=[{guid}]"_s << u"Name1"_s;
    QTest::newRow("fewer forms than counted")
        << u"Count=2\r\nName1=[a]\r\nTemplate1=[{guid}]"_s << u"Name2"_s;
    QTest::newRow("more forms than counted")
        << u"Count=1\r\nName1=[a]\r\nTemplate1=[{guid}]\r\nName2=[b]\r\nTemplate2=[{hex}]"_s << u"Count"_s;
    QTest::newRow("built-in key as name") << u"Count=1\r\nName1=[URN]\r\nTemplate1=[{guid}]"_s << u"URN"_s;
    QTest::newRow("empty name") << u"Count=1\r\nName1=[]\r\nTemplate1=[{guid}]"_s << u"Name1"_s;
    QTest::newRow("a name twice")
        << u"Count=2\r\nName1=[Go]\r\nTemplate1=[{guid}]\r\nName2=[go]\r\nTemplate2=[{hex}]"_s << u"twice"_s;
    QTest::newRow("refused template") << u"Count=1\r\nName1=[a]\r\nTemplate1=[x{uuid}]"_s << u"column 2"_s;
    QTest::newRow("lone brace") << u"Count=1\r\nName1=[a]\r\nTemplate1=[{guid}}]"_s << u"column 7"_s;
}

void TestOutputFormSection::damagedSectionIsTheStarterSet()
{
    QFETCH(QString, section);
    QFETCH(QString, reason);
    QString note;
    // Any damage replaces the whole section with the starter set.
    QCOMPARE(ReadText(u"[OUTPUT_FORMS]\r\n"_s + section + u"\r\n"_s, &note), StarterOutputForms());
    QVERIFY2(note.contains(reason), qPrintable(note));
    // The note names the section where the damaged copy goes.
    QVERIFY2(note.contains(SectionDamagedOutputForms), qPrintable(note));
}

void TestOutputFormSection::saveKeepsADamagedSection()
{
    TIniDocument ini;
    ini.SetText(u"[OUTPUT_FORMS]\r\nCount=1\r\nName1=[mine]\r\nno equals sign\r\nName1=[again]\r\n"
                u"Template1=[{uuid} and more]\r\n"_s);
    // The line without "=", the repeated Name1 and the refused template each damage the section.
    QVERIFY(OutputFormsDamaged(ini));
    QCOMPARE(DamagedOutputFormsCopies(ini).size(), 1);
    // Keep runs before the write that replaces the section; afterwards it would find a clean
    // section and copy nothing, as the second half shows.
    KeepDamagedOutputForms(ini);
    WriteOutputForms(ini, StarterOutputForms());
    QCOMPARE(ReadOutputForms(ini), StarterOutputForms());
    QVERIFY(!OutputFormsDamaged(ini));
    QVERIFY(DamagedOutputFormsCopies(ini).isEmpty());
    // Every line in its order, the one without "=" and the repeated key too.
    const QList<TIniEntry> kept = ini.Entries(SectionDamagedOutputForms);
    // The five entries are Count, Name1, the line without "=", the second Name1 and Template1.
    QCOMPARE(kept.size(), 5);
    // A line without "=" is kept with its whole text as the key.
    QCOMPARE(kept[2].Key, u"no equals sign"_s);
    QCOMPARE(kept[3].Value, u"[again]"_s);
    QCOMPARE(ini.ReadString(SectionDamagedOutputForms, u"Template1"_s, {}), u"[{uuid} and more]"_s);

    // A clean section is simply replaced; the kept copy stays as it was.
    KeepDamagedOutputForms(ini);
    WriteOutputForms(ini, {{u"x"_s, u"{hex}"_s}});
    QCOMPARE(ini.Entries(SectionDamagedOutputForms).size(), 5);
}

// Columns: the line in GUID_PARAMS, OutputForm before the read, and OutputForm and GuidFormat
// after it. Names match with blanks trimmed and without regard to case, and the form's own
// spelling is stored. An empty or unknown name chooses the built-in format, while a missing key
// keeps the current choice. Without a GuidFormat line the fresh value 3 stays.
void TestOutputFormSection::chosenFormKey_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("guidFormat");
    QTest::newRow("a starter form") << u"OutputForm=C#\r\nGuidFormat=4"_s << QString() << u"C#"_s << 4;
    QTest::newRow("any spelling gives the form's own")
        << u"OutputForm= c BYTES "_s << QString() << u"C bytes"_s << 3;
    QTest::newRow("empty is a built-in form")
        << u"OutputForm=\r\nGuidFormat=7"_s << u"Go"_s << QString() << 7;
    QTest::newRow("a form no longer there") << u"OutputForm=Kotlin"_s << QString() << QString() << 3;
    QTest::newRow("an older file keeps the current choice") << u"GuidFormat=5"_s << u"SQL"_s << u"SQL"_s << 5;
}

void TestOutputFormSection::chosenFormKey()
{
    QFETCH(QString, file);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QFETCH(int, guidFormat);
    TIniDocument ini;
    ini.SetText(u"[GUID_PARAMS]\r\n"_s + file + u"\r\n"_s);
    TSettings s;
    s.OutputForm = current;
    ReadSettings(ini, s, Desktop);
    QCOMPARE(s.OutputForm, expected);
    QCOMPARE(s.GuidFormat, guidFormat);
    // The file has no OUTPUT_FORMS section, so the list is the starter set in every row.
    QCOMPARE(s.OutputForms, StarterOutputForms());
}

// A name with quotes is chosen again as it was stored: nothing removes them.
void TestOutputFormSection::quotedFormNameIsChosenAgain()
{
    TSettings s;
    // Two names that differ only by the quotes, so reading the stored name without them would
    // choose the wrong form.
    s.OutputForms = {{u"\"q\""_s, u"\"{guid}\""_s}, {u"q"_s, u"{hex}"_s}};
    s.OutputForm = u"\"q\""_s;
    TIniDocument written;
    WriteSettings(written, s);
    // The chosen name is written bare, quotes and all, without brackets.
    QVERIFY2(written.GetText().contains(u"OutputForm=\"q\"\r\n"_s), qPrintable(written.GetText()));
    TIniDocument read;
    read.LoadFromBytes(written.ToBytes());
    TSettings again;
    ReadSettings(read, again, Desktop);
    QCOMPARE(again.OutputForms, s.OutputForms);
    QCOMPARE(again.OutputForm, u"\"q\""_s);
}

void TestOutputFormSection::chosenFormWrittenBesideGuidFormat()
{
    TSettings s;
    s.GuidFormat = 11;
    s.OutputForm = u"Rust"_s;
    // The chosen form is not the first in the list, and each name differs, so the read cannot
    // match by position.
    s.OutputForms = {{u"Rust"_s, u"uuid!(\"{guid}\")"_s}, {u"Tabbed"_s, u"\t{hex}"_s}};
    TIniDocument written;
    WriteSettings(written, s);
    // GuidFormat keeps a built-in index, for older copies of the program.
    QCOMPARE(written.ReadString(SectionGuidParams, u"GuidFormat"_s, {}), u"11"_s);
    QCOMPARE(written.ReadString(SectionGuidParams, KeyOutputForm, {}), u"Rust"_s);
    QCOMPARE(written.KeyNames(SectionGuidParams).last(), KeyOutputForm);
    // A section of its own, before the lists, which are always written last.
    QCOMPARE(written.SectionNames().sliced(written.SectionNames().size() - 3),
             (QStringList{SectionOutputForms, SectionPrefixes, SectionSuffixes}));

    // Read back over fresh settings, so each value checked comes from the file.
    TIniDocument read;
    read.LoadFromBytes(written.ToBytes());
    TSettings back;
    ReadSettings(read, back, Desktop);
    QCOMPARE(back.OutputForms, s.OutputForms);
    QCOMPARE(back.OutputForm, s.OutputForm);
    QCOMPARE(back.GuidFormat, 11);
}

void TestOutputFormSection::damagedSectionNotedOnStderr()
{
    TIniDocument ini;
    ini.SetText(u"[OUTPUT_FORMS]\r\nCount=1\r\nName1=[a]\r\nTemplate1=[{]\r\n"_s);
    // The read must warn that the section is damaged; an expected message that never comes fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"OUTPUT_FORMS.*damaged"_s));
    TSettings s;
    // The list is emptied first, so the starter set can only come from the read.
    s.OutputForms.clear();
    ReadSettings(ini, s, Desktop);
    QCOMPARE(s.OutputForms, StarterOutputForms());
}

void TestOutputFormSection::resetChoosesTheBuiltInFormat()
{
    TSettings s;
    s.OutputForm = u"C#"_s;
    s.OutputForms = {{u"C#"_s, u"{guid}"_s}};
    ResetSettings(s);
    // Reset goes back to the built-in format but keeps the user's forms.
    QCOMPARE(s.OutputForm, QString());
    QCOMPARE(s.OutputForms, (QList<TOutputForm>{{u"C#"_s, u"{guid}"_s}}));
}

// The tests need no application object.
QTEST_APPLESS_MAIN(TestOutputFormSection)
#include "tst_outputformsection.moc"
