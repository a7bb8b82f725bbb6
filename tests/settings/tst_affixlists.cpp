// The prefix and suffix lists: normalised order, duplicates, and their two
// sections of the settings file.

#include "affixlists.h"
#include "inidocument.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// Tests the list functions directly plus their save and load through a TIniDocument.
class TestAffixLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void normalise_data();
    void normalise();
    void editorList_data();
    void editorList();
    void fromEditor_data();
    void fromEditor();
    void sectionItems_data();
    void sectionItems();
    void saveSection();
    void saveEmptyListWritesNoSection();
    void saveReplacesSectionAtEnd();
    void loadSection_data();
    void loadSection();
    void loadMissingSectionKeepsItems();
    void roundTripKeepsBlanks();
};

void TestAffixLists::initTestCase()
{
    // The order below is that of an English locale, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestAffixLists::normalise_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // Sorting ignores case: "Alpha" lands before "beta".
    QTest::addRow("sorted without regard to case")
        << QStringList{u"beta"_s, u"Alpha"_s, u"gamma"_s} << QStringList{u"Alpha"_s, u"beta"_s, u"gamma"_s};
    QTest::addRow("case duplicates: first spelling wins")
        << QStringList{u"Guid"_s, u"GUID"_s, u"guid"_s} << QStringList{u"Guid"_s};
    // Both pairs collapse to their first-seen spelling: "b" before "B", "A" before "a".
    QTest::addRow("later duplicate of an earlier text")
        << QStringList{u"b"_s, u"A"_s, u"B"_s, u"a"_s} << QStringList{u"A"_s, u"b"_s};
    // The empty text is kept once and sorts first.
    QTest::addRow("empty text kept, first")
        << QStringList{u"x"_s, QString(), u"y"_s, QString()} << QStringList{QString(), u"x"_s, u"y"_s};
    // Texts of blanks are kept as they are: one blank, then two, then "a".
    QTest::addRow("blanks are not empty")
        << QStringList{u"  "_s, u"a"_s, u" "_s} << QStringList{u" "_s, u"  "_s, u"a"_s};
    QTest::addRow("defaults") << DefaultPrefixList()
                              << QStringList{u"[Guid(\""_s, u"<Guid(\""_s, u"HEXTORAW('"_s};
    // "E" merges into "e", but "é" is a text of its own.
    QTest::addRow("accents are not case")
        << QStringList{u"e"_s, u"\u00E9"_s, u"E"_s} << QStringList{u"e"_s, u"\u00E9"_s};
    QTest::addRow("texts a collation might ignore stay apart")
        << QStringList{u"ab"_s, u"a\u0001b"_s} << QStringList{u"a\u0001b"_s, u"ab"_s};
}

void TestAffixLists::normalise()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    QStringList got = NormaliseList(texts);
    // Where two texts the collation calls equal meet, only the set matters.
    if (QTest::currentDataTag() == QByteArray("texts a collation might ignore stay apart")) {
        got.sort();
        expected.sort();
    }
    QCOMPARE(got, expected);
}

void TestAffixLists::editorList_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    // The box text replaces the list's spelling of the same text, here "HEXTORAW('".
    QTest::addRow("text's spelling wins") << u"HexToRaw('"_s << DefaultPrefixList()
                                          << QStringList{u"[Guid(\""_s, u"<Guid(\""_s, u"HexToRaw('"_s};
    // An empty box text adds an empty item at the top; the rest is normalised.
    QTest::addRow("empty text gives an empty first line")
        << QString() << QStringList{u"b"_s, u"a"_s} << QStringList{QString(), u"a"_s, u"b"_s};
    QTest::addRow("text not in the list joins it")
        << u"new"_s << QStringList{u"z"_s} << QStringList{u"new"_s, u"z"_s};
}

void TestAffixLists::editorList()
{
    QFETCH(QString, boxText);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QCOMPARE(ListForEditor(boxText, items), expected);
}

void TestAffixLists::fromEditor_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // Unlike NormaliseList, empty lines from the editor are dropped, including the one after the
    // trailing line break.
    QTest::addRow("unchanged editor text with its trailing line break")
        << QStringList{QString(), u"a"_s, u"b"_s, QString()} << QStringList{u"a"_s, u"b"_s};
    // "FOO" collapses into the first spelling, "Foo", which then sorts after "bar".
    QTest::addRow("case duplicates collapse to the first line")
        << QStringList{u"Foo"_s, u"bar"_s, u"FOO"_s} << QStringList{u"bar"_s, u"Foo"_s};
    QTest::addRow("line of blanks stays") << QStringList{u"   "_s, u"x"_s} << QStringList{u"   "_s, u"x"_s};
    // A trailing CR is stripped: "a\r" becomes "a", "A" is its duplicate, and "\r" becomes empty
    // and is dropped.
    QTest::addRow("pasted CR LF") << QStringList{u"a\r"_s, u"A"_s, u"\r"_s} << QStringList{u"a"_s};
    QTest::addRow("everything deleted") << QStringList{QString()} << QStringList{};
}

void TestAffixLists::fromEditor()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(ListFromEditor(lines), expected);
}

void TestAffixLists::sectionItems_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    const QStringList kept{u"a"_s, u"B"_s, u"c"_s};
    // An empty box, or one showing an item already in the list, keeps the list as it is.
    QTest::addRow("kept list, empty box") << QString() << kept << kept;
    QTest::addRow("kept list, box shows an item") << u"B"_s << kept << kept;
    // "b" matches "B" and replaces its spelling.
    QTest::addRow("box spelling wins") << u"b"_s << kept << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // New text goes in at its sorted place.
    QTest::addRow("typed text goes in its place")
        << u"bb"_s << kept << QStringList{u"a"_s, u"B"_s, u"bb"_s, u"c"_s};
    QTest::addRow("unsorted list") << u"B"_s << QStringList{u"c"_s, u"B"_s, u"a"_s} << kept;
    // Here empty items and case duplicates are both dropped.
    QTest::addRow("duplicates and empties")
        << QString() << QStringList{u"a"_s, u"A"_s, QString(), u"c"_s} << QStringList{u"a"_s, u"c"_s};
}

// What a list section holds; a list as the program keeps it is written as
// it is, not copied.
void TestAffixLists::sectionItems()
{
    QFETCH(QString, boxText);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    const QStringList written = ListSectionItems(boxText, items);
    QCOMPARE(written, expected);
    // Equal constData means both lists share one buffer, so an unchanged list was not copied.
    if (items == expected)
        QVERIFY(written.constData() == items.constData());
}

void TestAffixLists::saveSection()
{
    TIniDocument ini;
    // Keys are numbered from 1 in sorted order, and values are bracketed so blanks survive; "
    // typed  " starts with blanks and sorts first.
    SaveListSection(ini, SectionPrefixes, u"  typed  "_s, DefaultPrefixList());
    QCOMPARE(ini.KeyNames(SectionPrefixes), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QCOMPARE(ini.ReadString(SectionPrefixes, u"1"_s, {}), u"[  typed  ]"_s);
    QCOMPARE(ini.ReadString(SectionPrefixes, u"2"_s, {}), u"[[Guid(\"]"_s);
    QCOMPARE(ini.ReadString(SectionPrefixes, u"4"_s, {}), u"[HEXTORAW(']"_s);
}

void TestAffixLists::saveEmptyListWritesNoSection()
{
    TIniDocument ini;
    ini.WriteString(SectionSuffixes, u"1"_s, u"[old]"_s);
    // A list holding only the empty text with an empty box removes the whole section, old key
    // included.
    SaveListSection(ini, SectionSuffixes, QString(), {QString()});
    QVERIFY(!ini.SectionExists(SectionSuffixes));
}

void TestAffixLists::saveReplacesSectionAtEnd()
{
    TIniDocument ini;
    // Keys 7 and Hand are both replaced: the section is written again after Other with keys 1 and
    // 2, and Other is untouched.
    ini.SetText(u"[PREFIXES]\r\n7=[a]\r\nHand=[b]\r\n[Other]\r\nk=v\r\n"_s);
    SaveListSection(ini, SectionPrefixes, u"c"_s, {u"a"_s});
    QCOMPARE(ini.SectionNames(), (QStringList{u"Other"_s, u"PREFIXES"_s}));
    QCOMPARE(ini.KeyNames(SectionPrefixes), (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(ini.ReadString(u"Other"_s, u"k"_s, {}), u"v"_s);
}

void TestAffixLists::loadSection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("bracketed values, any keys, any order")
        << u"[SUFFIXES]\r\nz=[b]\r\n1=[ A ]\r\n1=[a]\r\n"_s << QStringList{u" A "_s, u"a"_s, u"b"_s};
    QTest::addRow("values without brackets read unchanged")
        << u"[SUFFIXES]\r\n1=x)\r\n2=(y\r\n"_s << QStringList{u"(y"_s, u"x)"_s};
    QTest::addRow("empty value gives an empty first item")
        << u"[SUFFIXES]\r\n1=[q]\r\n2=\r\n3=[]\r\n"_s << QStringList{QString(), u"q"_s};
    // The section header in lower case is still found.
    QTest::addRow("case duplicates") << u"[suffixes]\r\n1=[Abc]\r\n2=[ABC]\r\n"_s << QStringList{u"Abc"_s};
    // A section with no keys exists, so loading succeeds and empties the list.
    QTest::addRow("empty section empties the list") << u"[SUFFIXES]\r\n"_s << QStringList{};
}

void TestAffixLists::loadSection()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TIniDocument ini;
    ini.SetText(text);
    // Starting from the defaults shows the loaded section replaces them.
    QStringList items = DefaultSuffixList();
    QVERIFY(LoadListSection(ini, SectionSuffixes, items));
    QCOMPARE(items, expected);
}

void TestAffixLists::loadMissingSectionKeepsItems()
{
    TIniDocument ini;
    ini.SetText(u"[PREFIXES]\r\n1=[x]\r\n"_s);
    QStringList items = DefaultSuffixList();
    // A missing section returns false and leaves the list untouched.
    QVERIFY(!LoadListSection(ini, SectionSuffixes, items));
    QCOMPARE(items, DefaultSuffixList());
}

void TestAffixLists::roundTripKeepsBlanks()
{
    TIniDocument saved;
    SaveListSection(saved, SectionPrefixes, u"pre"_s, {u"   "_s, u" lead"_s, u"trail "_s});
    TIniDocument read;
    // Saved bytes are loaded into a new document, so the bracketed values must keep their leading
    // and trailing blanks through the file text.
    read.LoadFromBytes(saved.ToBytes());
    QStringList items;
    QVERIFY(LoadListSection(read, SectionPrefixes, items));
    QCOMPARE(items, (QStringList{u"   "_s, u" lead"_s, u"pre"_s, u"trail "_s}));
}

// GUILESS: only a QCoreApplication is needed.
QTEST_GUILESS_MAIN(TestAffixLists)
#include "tst_affixlists.moc"
