/*
 * Tests TZuIniFile as an INI reader and writer. ParseText sorts each trimmed line into a comment,
 * a key-value item or a text line and groups the items under section headers. GetSection,
 * KeyExists and ReadString look names up, and GetText writes the tree back out with CRLF line
 * ends. Files are loaded in the encoding passed to the constructor, and Save writes them back with
 * or without a byte-order mark. When update-on-free is on, the destructor saves the file again.
 * Each test builds its own TZuIniFile: with an empty path it works on text in memory, otherwise it
 * uses files in a temporary folder shared by the whole test object.
 */
#include "fileio.h"
#include "inidocument.h"
#include "zuinifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// Expected file bytes start with this UTF-8 byte-order mark wherever a save writes one.
const QByteArray &Bom = testfiles::Utf8Bom;

} // namespace

class TestZuIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. If the temporary folder could not be made, every Path would
    // point nowhere, so the test stops here.
    void init() { QVERIFY(m_dir.isValid()); }

    void lineClassification_data();
    void lineClassification();
    void headers_data();
    void headers();
    void lookups_data();
    void lookups();
    void serialisation_data();
    void serialisation();
    void loading_data();
    void loading();
    void utf16LoneSurrogates();
    void unreadableFileRaises();
    void getSectionCreates();
    void saving();
    void saveErrors();
    void updateOnFree();
    void itemsByIndex();
    void hugeInput();

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // One folder serves all test functions. loading rewrites load.ini for each data row.
    QTemporaryDir m_dir;
};

void TestZuIniFile::lineClassification_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::addRow("key value") << "key=value" << int(iitKeyValue) << "key"
                               << "value";
    // Only the ends of the whole line are trimmed, so the blanks next to '=' stay part of the key
    // and the value.
    QTest::addRow("spaces kept inside") << "key = value" << int(iitKeyValue) << "key "
                                        << " value";
    QTest::addRow("line trimmed") << " \t key=value \t " << int(iitKeyValue) << "key"
                                  << "value";
    // Control characters below the space count as blanks when the line ends are trimmed.
    QTest::addRow("control chars trimmed") << "\x01key=v\x1f" << int(iitKeyValue) << "key"
                                           << "v";
    // The line is split at the first '=' only.
    QTest::addRow("second equals in value") << "a=b=c" << int(iitKeyValue) << "a"
                                            << "b=c";
    QTest::addRow("empty key") << "=value" << int(iitKeyValue) << ""
                               << "value";
    QTest::addRow("empty value") << "key=" << int(iitKeyValue) << "key"
                                 << "";
    // Quotes and backslash escapes are kept as they are, not interpreted.
    QTest::addRow("quotes kept") << "\"k\"=\"v\"" << int(iitKeyValue) << "\"k\""
                                 << "\"v\"";
    QTest::addRow("escapes kept") << "k=a\\nb\\t" << int(iitKeyValue) << "k"
                                  << "a\\nb\\t";
    // A leading ';' makes a comment even when the rest holds '='. The value is the line without
    // the ';'.
    QTest::addRow("comment") << ";note" << int(iitComment) << ""
                             << "note";
    QTest::addRow("comment with equals") << ";key=1" << int(iitComment) << ""
                                         << "key=1";
    // Trimming happens before the ';' test, so the leading blanks go but the blank after ';'
    // stays.
    QTest::addRow("comment keeps inner blank") << "  ; spaced" << int(iitComment) << ""
                                               << " spaced";
    // '#' is not a comment mark. A '#' line with '=' is a key, and without '=' it is a text line.
    QTest::addRow("hash with equals") << "#note=1" << int(iitKeyValue) << "#note"
                                      << "1";
    QTest::addRow("hash alone") << "#note" << int(iitTextLine) << ""
                                << "#note";
    QTest::addRow("text line") << "plain text" << int(iitTextLine) << ""
                               << "plain text";
    // A header needs both brackets. A lone bracket or a half header is a text line.
    QTest::addRow("lone bracket") << "[" << int(iitTextLine) << ""
                                  << "[";
    QTest::addRow("lone closing bracket") << "]" << int(iitTextLine) << ""
                                          << "]";
    QTest::addRow("half header") << "[MAIN" << int(iitTextLine) << ""
                                 << "[MAIN";
}

void TestZuIniFile::lineClassification()
{
    QFETCH(QString, line);
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // The empty path loads nothing. ParseText puts lines that come before any header into an
    // unnamed section, which is why there is exactly one section.
    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.ParseText(line);
    QCOMPARE(ini.Sections().Count(), 1);
    const TZuIniSectionItems &items = ini.Sections().Items(0)->Items();
    QCOMPARE(items.Count(), 1);
    QCOMPARE(int(items.Items(0)->ItemType()), type);
    QCOMPARE(items.Items(0)->Key(), key);
    QCOMPARE(items.Items(0)->Value(), value);
    // GetLine gives back the trimmed input line, so the only thing classification loses is the
    // blank space at the ends.
    QCOMPARE(items.Items(0)->GetLine(), TrimControl(line));
}

void TestZuIniFile::headers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");

    QTest::addRow("plain") << "[MAIN]"
                           << "MAIN";
    // The name inside the brackets is trimmed too, for both spaces and tabs.
    QTest::addRow("blanks around and inside") << "  [  MAIN \t]  "
                                              << "MAIN";
    QTest::addRow("empty") << "[]"
                           << "";
    // Everything between the outer brackets becomes the name, including '=', ';' and inner
    // brackets: "[[a]]" gives "[a]".
    QTest::addRow("with equals") << "[x=1]"
                                 << "x=1";
    QTest::addRow("with semicolon") << "[;c]"
                                    << ";c";
    QTest::addRow("nested brackets") << "[[a]]"
                                     << "[a]";
}

void TestZuIniFile::headers()
{
    QFETCH(QString, line);
    QFETCH(QString, name);

    TZuIniFile ini(QString(), QStringConverter::Utf8);
    // The key after the header lands in the named section, while section 0 stays unnamed and
    // empty.
    ini.ParseText(line + QStringLiteral("\nk=v"));
    QCOMPARE(ini.Sections().Count(), 2);
    QCOMPARE(ini.Sections().Items(0)->Name(), QString());
    QCOMPARE(ini.Sections().Items(0)->Items().Count(), 0);
    QCOMPARE(ini.Sections().Items(1)->Name(), name);
    QCOMPARE(ini.Sections().Items(1)->ReadString(QStringLiteral("k"), QString()), QStringLiteral("v"));
}

void TestZuIniFile::lookups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::addRow("simple") << "[MAIN]\nK=v"
                            << "MAIN"
                            << "K" << true << "v";
    // ASCII letters match without regard to case in both section names and key names.
    QTest::addRow("ascii case") << "[main]\nactGenerate.caption=x"
                                << "MAIN"
                                << "ACTGENERATE.CAPTION" << true << "x";
    // Non-ASCII letters compare exactly, so "żółw" does not match "ŻÓŁW".
    QTest::addRow("non-ascii case differs") << "[S]\nżółw=1"
                                            << "S"
                                            << "ŻÓŁW" << false << "";
    QTest::addRow("non-ascii exact") << "[Ś]\nżółw=1"
                                     << "Ś"
                                     << "żółw" << true << "1";
    // The key is stored as "K " with its trailing blank, so looking up "K" fails.
    QTest::addRow("space before equals") << "[S]\nK =v"
                                         << "S"
                                         << "K" << false << "";
    QTest::addRow("space after equals kept") << "[S]\nK= v"
                                             << "S"
                                             << "K" << true << " v";
    // Keys that differ only in ASCII case are the same key, and the first one wins.
    QTest::addRow("first of two keys") << "[S]\nK=1\nk=2"
                                       << "S"
                                       << "K" << true << "1";
    // When two sections share a name, lookup reaches only the first, so B stays out of reach.
    QTest::addRow("second section unreachable") << "[S]\nA=1\n[S]\nB=2"
                                                << "S"
                                                << "B" << false << "";
    // Comments and text lines never count as keys, whether looked up by the text with or without
    // the ';'.
    QTest::addRow("comment is no key") << "[S]\n;K=1"
                                       << "S"
                                       << ";K" << false << "";
    QTest::addRow("comment text is no key") << "[S]\n;K=1"
                                            << "S"
                                            << "K" << false << "";
    QTest::addRow("text line is no key") << "[S]\nK"
                                         << "S"
                                         << "K" << false << "";
    // "[]" makes a section with an empty name, but an empty-name lookup finds the leading unnamed
    // section first. That section holds only a, so K is not found.
    QTest::addRow("empty name finds leading") << "a=0\n[]\nK=1"
                                              << ""
                                              << "K" << false << "";
    QTest::addRow("leading section") << "a=0\n[S]"
                                     << ""
                                     << "a" << true << "0";
    QTest::addRow("missing section") << "[S]\nK=1"
                                     << "T"
                                     << "K" << false << "";
    // Values are not parsed: brackets and quotes come back as written.
    QTest::addRow("value untouched") << "[S]\nK=[ \"x\" ]"
                                     << "S"
                                     << "K" << true << "[ \"x\" ]";
}

void TestZuIniFile::lookups()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);

    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.ParseText(text);
    const TZuIniSection *s = ini.GetSection(section, false);
    // With false, GetSection returns null for a missing section, so the missing-section row skips
    // ReadString.
    const bool keyFound = s && s->KeyExists(key);
    QCOMPARE(keyFound, found);
    if (s)
        QCOMPARE(s->ReadString(key, QStringLiteral("<default>")), found ? value : "<default>");
}

void TestZuIniFile::serialisation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Every line ends in CRLF and every section is followed by a blank line. The empty leading
    // section still writes its blank line, so "[S]\r\nK=V" gives "\r\n" followed by
    // "[S]\r\nK=V\r\n\r\n".
    QTest::addRow("one header one key") << "[S]\r\nK=V"
                                        << "\r\n[S]\r\nK=V\r\n\r\n";
    QTest::addRow("empty text") << ""
                                << "\r\n";
    // Blank lines are dropped while parsing, text lines are trimmed, and a repeated [S] stays a
    // separate section.
    QTest::addRow("blank lines dropped") << "a=1\n\n\n[S]\n;c\n  text  \n\n[S]\nx=1\n"
                                         << "a=1\r\n\r\n[S]\r\n;c\r\ntext\r\n\r\n[S]\r\nx=1\r\n\r\n";
    QTest::addRow("blank-only line") << " \t \n[S]"
                                     << "\r\n[S]\r\n\r\n";
    QTest::addRow("header blanks dropped") << "[ A ]\nk = v"
                                           << "\r\n[A]\r\nk = v\r\n\r\n";
    // A lone CR and CR CR both end lines, and the empty line between the two CRs is dropped.
    QTest::addRow("lone CR and CR CR") << "[S]\rA=1\r\rB=2"
                                       << "\r\n[S]\r\nA=1\r\nB=2\r\n\r\n";
    // A NUL character ends the text, and nothing after it is parsed.
    QTest::addRow("NUL ends text") << QStringLiteral("[S]\nA=1") + QChar(0) + QStringLiteral("\nB=2")
                                   << "\r\n[S]\r\nA=1\r\n\r\n";
}

void TestZuIniFile::serialisation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.ParseText(text);
    QCOMPARE(ini.GetText(), expected);
    // Reading the written text again gives the same tree.
    TZuIniFile again(QString(), QStringConverter::Utf8);
    again.ParseText(ini.GetText());
    QCOMPARE(again.GetText(), expected);
}

void TestZuIniFile::loading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::addRow("plain") << QByteArray("[S]\nK=żółw\n") << "\r\n[S]\r\nK=żółw\r\n\r\n";
    QTest::addRow("bom skipped") << Bom + "[S]\nK=żółw\n"
                                 << "\r\n[S]\r\nK=żółw\r\n\r\n";
    QTest::addRow("empty file") << QByteArray() << "\r\n";
    QTest::addRow("only bom") << Bom << "\r\n";
    // The length is given explicitly and the NUL is appended on its own, because a NUL inside a C
    // string literal would end the literal there.
    QTest::addRow("after NUL ignored") << QByteArray("[S]\nK=1", 7) + QByteArray(1, '\0') + "\n[T]\nX=2"
                                       << "\r\n[S]\r\nK=1\r\n\r\n";
    // Without a mark, a byte that is not UTF-8 is read as Latin-1; the UTF-8
    // around it stays UTF-8. After the mark, it is replaced.
    QTest::addRow("invalid utf-8 as latin-1")
        << QByteArray("[S]\nK=a\xFF\xC5\xBC") << QStringLiteral(u"\r\n[S]\r\nK=a\u00FF\u017C\r\n\r\n");
    QTest::addRow("invalid utf-8 after a mark replaced")
        << Bom + "[S]\nK=a\xFF" << QStringLiteral(u"\r\n[S]\r\nK=a\uFFFD\r\n\r\n");
}

void TestZuIniFile::loading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    const QString path = Path(QStringLiteral("load.ini"));
    WriteFile(path, bytes);
    TZuIniFile ini(path, QStringConverter::Utf8);
    // This keeps the destructor from rewriting load.ini in normalised form.
    ini.SetUpdateOnFree(false);
    QCOMPARE(ini.GetText(), expected);
    // A loaded file gets the unnamed leading section too, even when it starts with a header.
    QCOMPARE(ini.Sections().Items(0)->Name(), QString());

    // A missing file, or a folder in its place, gives no sections at all.
    TZuIniFile missing(Path(QStringLiteral("missing.ini")), QStringConverter::Utf8);
    missing.SetUpdateOnFree(false);
    // Unlike parsing empty text, a missing file has not even a leading section, so GetText is
    // empty instead of "\r\n".
    QCOMPARE(missing.Sections().Count(), 0);
    QCOMPARE(missing.GetText(), QString());
    QVERIFY(!missing.GetSection(QString(), false));
    // A folder at the path also counts as no file rather than as an error.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.ini")));
    TZuIniFile folder(Path(QStringLiteral("folder.ini")), QStringConverter::Utf8);
    folder.SetUpdateOnFree(false);
    QCOMPARE(folder.Sections().Count(), 0);
}

// A language file in UTF-16 with an odd byte count and lone surrogates: the
// text read holds U+FFFD in their place, never a half character.
void TestZuIniFile::utf16LoneSurrogates()
{
    const QString path = Path(QStringLiteral("utf16.ini"));
    // The length is given explicitly so the embedded NUL bytes and the odd last byte stay in the
    // array.
    QByteArray bytes("\xFF\xFE[\0S\0]\0\n\0K\0=\0\x00\xD8"
                     "a\0\x41\xDD\n\0X",
                     23);
    WriteFile(path, bytes);
    // The encoding passed to the constructor selects how the file's bytes are decoded.
    TZuIniFile ini(path, QStringConverter::Utf16LE);
    ini.SetUpdateOnFree(false);
    const QString fffd(QChar::ReplacementCharacter);
    QCOMPARE(ini.GetSection(QStringLiteral("S"), false)->ReadString(QStringLiteral("K"), QString()),
             fffd + u'a' + fffd);
    // The check covers every character of the whole serialised text, not just K's value.
    for (const QChar c : ini.GetText())
        QVERIFY(!c.isSurrogate());
}

void TestZuIniFile::unreadableFileRaises()
{
#ifdef Q_OS_LINUX
    // The file exists, but reading it from the start fails, so the constructor throws TFileError
    // instead of treating it as missing.
    QVERIFY_THROWS_EXCEPTION(TFileError,
                             TZuIniFile(QStringLiteral("/proc/self/mem"), QStringConverter::Utf8));
#else
    QSKIP("needs a file that cannot be read");
#endif
}

void TestZuIniFile::getSectionCreates()
{
    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.SetUpdateOnFree(false);
    // With false, GetSection never creates a section. With true it adds one if the name is not
    // found.
    QVERIFY(!ini.GetSection(QStringLiteral("NEW"), false));
    TZuIniSection *created = ini.GetSection(QStringLiteral("NEW"), true);
    QVERIFY(created);
    QCOMPARE(ini.Sections().Count(), 1);
    // Asking to create a section under a name that differs only in case returns the existing one.
    QCOMPARE(ini.GetSection(QStringLiteral("new"), true), created);
    // IndexOfSection ignores ASCII case too and gives -1 when the name is not found.
    QCOMPARE(ini.Sections().IndexOfSection(QStringLiteral("nEw")), 0);
    QCOMPARE(ini.Sections().IndexOfSection(QStringLiteral("other")), -1);
    TZuIniItem *item = created->Items().Add();
    // A new item is a key-value item until it is changed.
    QCOMPARE(int(item->ItemType()), int(iitKeyValue));
    item->SetKey(QStringLiteral("K"));
    item->SetValue(QStringLiteral("V"));
    // A tree built only through GetSection has no unnamed section, so the text has no leading
    // "\r\n".
    QCOMPARE(ini.GetText(), QStringLiteral("[NEW]\r\nK=V\r\n\r\n"));
}

void TestZuIniFile::saving()
{
    const QString path = Path(QStringLiteral("save.ini"));
    {
        TZuIniFile ini(path, QStringConverter::Utf8);
        ini.SetUpdateOnFree(false);
        ini.ParseText(QStringLiteral("[S]\nK=żółw"));
        // Save writes to the path given to the constructor, in UTF-8 with a byte-order mark by
        // default.
        ini.Save();
        QCOMPARE(ReadFile(path), Bom + QStringLiteral("\r\n[S]\r\nK=żółw\r\n\r\n").toUtf8());
        ini.SetWriteBOM(false);
        ini.Save();
        QCOMPARE(ReadFile(path), QStringLiteral("\r\n[S]\r\nK=żółw\r\n\r\n").toUtf8());
        // A blank name writes nothing and raises nothing.
        ini.SaveToFile(QStringLiteral("  "));
    }
    // The scoped object above has been destroyed without saving. ParseText replaces what this
    // object loaded, so only "[S]" is written.
    TZuIniFile utf16(path, QStringConverter::Utf16LE);
    utf16.SetUpdateOnFree(false);
    utf16.ParseText(QStringLiteral("[S]"));
    utf16.Save();
    // 20 bytes: the 2-byte UTF-16LE mark plus 9 characters of 2 bytes each, which shows a mark is
    // written for UTF-16 too.
    QCOMPARE(ReadFile(path), QByteArray("\xFF\xFE\r\0\n\0[\0S\0]\0\r\0\n\0\r\0\n\0", 20));
}

void TestZuIniFile::saveErrors()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("taken")));
    const QString folder = Path(QStringLiteral("taken"));
    TZuIniFile strict(Path(QStringLiteral("x.ini")), QStringConverter::Utf8);
    strict.SetUpdateOnFree(false);
    // By default, a save onto a folder raises TFileError.
    QVERIFY_THROWS_EXCEPTION(TFileError, strict.SaveToFile(folder));

    // The extra true argument turns on IgnoreSaveErrors, so the same failing save returns quietly
    // and leaves the folder as it is.
    TZuIniFile lenient(Path(QStringLiteral("y.ini")), true, QStringConverter::Utf8);
    lenient.SetUpdateOnFree(false);
    QVERIFY(lenient.IgnoreSaveErrors());
    lenient.SaveToFile(folder);
    QVERIFY(QFileInfo(folder).isDir());
}

void TestZuIniFile::updateOnFree()
{
    const QString path = Path(QStringLiteral("free.ini"));
    // The blanks and the empty line make a rewrite show up in the file's bytes.
    const QByteArray original("  [S]  \n\n  K=V  \n");
    WriteFile(path, original);
    {
        TZuIniFile reader(path, QStringConverter::Utf8);
        reader.SetUpdateOnFree(false);
    }
    QCOMPARE(ReadFile(path), original);
    {
        TZuIniFile writer(path, QStringConverter::Utf8);
        // Update-on-free is on by default. Destruction saves the parsed tree with a byte-order
        // mark, CRLF line ends and trimmed lines.
        QVERIFY(writer.UpdateOnFree());
    }
    QCOMPARE(ReadFile(path), Bom + "\r\n[S]\r\nK=V\r\n\r\n");
    {
        // The last save cannot report its failure; it must not throw either.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("dir.ini")));
        // The destructor's save fails on the folder. An exception escaping a destructor would end
        // the program.
        TZuIniFile onFolder(Path(QStringLiteral("dir.ini")), QStringConverter::Utf8);
    }
    QVERIFY(QFileInfo(Path(QStringLiteral("dir.ini"))).isDir());
}

void TestZuIniFile::itemsByIndex()
{
    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.SetUpdateOnFree(false);
    ini.ParseText(QStringLiteral("[S]\n;c\nk=v"));
    // Items returns null for any index out of range, including -1 and Count, rather than failing.
    QVERIFY(!ini.Sections().Items(-1));
    QVERIFY(!ini.Sections().Items(2));
    // Index 1 is used because index 0 is the unnamed leading section.
    const TZuIniSectionItems &items = ini.Sections().Items(1)->Items();
    QVERIFY(!items.Items(2));
    // IndexOfKey counts every item, the comment included, and ignores ASCII case, so "K" finds k
    // at index 1.
    QCOMPARE(items.IndexOfKey(QStringLiteral("K")), 1);
    TZuIniItem copy;
    // Assign copies the item's type and content into a separate item that belongs to no section.
    copy.Assign(*items.Items(0));
    QCOMPARE(int(copy.ItemType()), int(iitComment));
    QCOMPARE(copy.GetLine(), QStringLiteral(";c"));
}

void TestZuIniFile::hugeInput()
{
    // One value of 10 MiB under an empty key, then a million short keys, then "last": 1,000,002
    // items in all. The reserve keeps the repeated appends from reallocating.
    QString text = QStringLiteral("[MAIN]\n=") + QString(10 * 1024 * 1024, u'x') + u'\n';
    text.reserve(text.size() + 12'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        text += QStringLiteral("k=v\n");
    text += QStringLiteral("last=1\n");
    TZuIniFile ini(QString(), QStringConverter::Utf8);
    ini.SetUpdateOnFree(false);
    ini.ParseText(text);
    // The lowercase name finds [MAIN], and the lookup for "LAST" has to pass a million items
    // before it finds the last key.
    const TZuIniSection *section = ini.GetSection(QStringLiteral("main"), false);
    QVERIFY(section);
    QCOMPARE(section->Items().Count(), 1'000'002);
    QCOMPARE(section->ReadString(QStringLiteral("LAST"), QString()), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestZuIniFile)
#include "tst_zuinifile.moc"
