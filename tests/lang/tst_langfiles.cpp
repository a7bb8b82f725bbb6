/*
 * Tests the language-file plumbing: ProcessLangText's escapes and %s arguments, the long-path
 * prefix helpers, FindFiles' folder listing, and TLangIniList, which scans a folder and collects
 * the English and native names from each file's [Info] section. Each test writes exact bytes into
 * a QTemporaryDir with WriteFile, so the scan sees only what was written. scanAgreesWithReader
 * compares the scan with TZuIniFile read as UTF-8, so a name and a text made of the same bytes
 * must decode alike.
 */
#include "fileio.h"
#include "langinilist.h"
#include "langtext.h"
#include "zuinifile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

using namespace Qt::StringLiterals;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// The shared UTF-8 byte order mark, placed in front by InfoFile and by some tests.
const QByteArray &Bom = testfiles::Utf8Bom;

// Builds a complete language file: a BOM, [Info] with both names (the English key has spaces
// around =), and a [MAIN] section.
QByteArray InfoFile(const QByteArray &english, const QByteArray &native)
{
    return Bom + "[Info]\r\nLangName_InEnglish = " + english + "\r\nLangName_Native=" + native +
           "\r\n\r\n[MAIN]\r\nOK=OK\r\n";
}

// Scans and FindFiles return full paths; the tests compare bare file names.
QStringList FileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

class TestLangFiles : public QObject
{
    Q_OBJECT

private slots:
    void processLangText_data();
    void processLangText();
    void longPathPrefix_data();
    void longPathPrefix();
    void findFiles();
    void findFilesPathForm_data();
    void findFilesPathForm();
    void scan();
    void scanAppends();
    void scanAgreesWithReader_data();
    void scanAgreesWithReader();
    void scanNothing_data();
    void scanNothing();
    void languageNames_data();
    void languageNames();
};

void TestLangFiles::processLangText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    QTest::addRow("plain") << "Generate GUIDs"
                           << ""
                           << ""
                           << "Generate GUIDs";
    // Backslash-n becomes CR LF, not a lone LF.
    QTest::addRow("line break") << "one\\ntwo"
                                << ""
                                << ""
                                << "one\r\ntwo";
    QTest::addRow("tab") << "a\\tb"
                         << ""
                         << ""
                         << "a\tb";
    // A doubled backslash is not an escape. In a\\nb the first backslash stays and the second
    // pairs with n, giving a, backslash, CR LF, b.
    QTest::addRow("double backslash") << "a\\\\nb"
                                      << ""
                                      << ""
                                      << "a\\\r\nb";
    QTest::addRow("several") << "\\n\\n\\t"
                             << ""
                             << ""
                             << "\r\n\r\n\t";
    // Escapes are case-sensitive. Unknown escapes and a trailing lone backslash pass through
    // unchanged.
    QTest::addRow("capital N stays") << "a\\Nb"
                                     << ""
                                     << ""
                                     << "a\\Nb";
    QTest::addRow("lone backslash") << "a\\"
                                    << ""
                                    << ""
                                    << "a\\";
    QTest::addRow("one argument") << "%s GUIDs was generated"
                                  << "250 000"
                                  << ""
                                  << "250 000 GUIDs was generated";
    // Each non-empty argument fills one marker, so with one argument the second %s stays.
    QTest::addRow("only first marker") << "%s and %s"
                                       << "A"
                                       << ""
                                       << "A and %s";
    QTest::addRow("two arguments") << "%s and %s"
                                   << "A"
                                   << "B"
                                   << "A and B";
    // The second argument fills a marker only when the first did, so with an empty first argument
    // both markers remain.
    QTest::addRow("second without first") << "%s and %s"
                                          << ""
                                          << "B"
                                          << "%s and %s";
    // %s is matched case-sensitively; %S and other letters are left alone.
    QTest::addRow("marker case") << "%S"
                                 << "A"
                                 << ""
                                 << "%S";
    QTest::addRow("no argument keeps marker") << "%x GUIDs"
                                              << ""
                                              << ""
                                              << "%x GUIDs";
    // A \n inside an argument stays literal.
    QTest::addRow("argument not processed") << "%s"
                                            << "\\n"
                                            << ""
                                            << "\\n";
    // Each argument replaces the first %s in the text as it then stands. The first argument "%s"
    // leaves %s|%s, then B takes the leading marker, giving B|%s.
    QTest::addRow("argument holding marker") << "%s|%s"
                                             << "%s"
                                             << "B"
                                             << "B|%s";
    // Only escapes and markers change; mark-up passes as is.
    QTest::addRow("mark-up untouched") << "<b>x</b> <a href=\"file:///x\">"
                                       << ""
                                       << ""
                                       << "<b>x</b> <a href=\"file:///x\">";
}

void TestLangFiles::processLangText()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QCOMPARE(ProcessLangText(text, first, second), expected);
}

void TestLangFiles::longPathPrefix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("prefixed");
    QTest::addColumn<QString>("restored");

    // The prefix goes in front of a drive path, and removing it restores the input.
    QTest::addRow("drive path") << "C:\\x\\lang"
                                << "\\\\?\\C:\\x\\lang"
                                << "C:\\x\\lang";
    // An existing prefix is not doubled, and removing it leaves the plain drive path.
    QTest::addRow("already prefixed") << "\\\\?\\C:\\x"
                                      << "\\\\?\\C:\\x"
                                      << "C:\\x";
    // A path starting with two backslashes is left as it is.
    QTest::addRow("unc path") << "\\\\server\\share"
                              << "\\\\server\\share"
                              << "\\\\server\\share";
    // Empty and Unix paths still get the prefix, and removal brings them back unchanged.
    QTest::addRow("empty") << ""
                           << "\\\\?\\"
                           << "";
    QTest::addRow("unix path") << "/opt/q/lang"
                               << "\\\\?\\/opt/q/lang"
                               << "/opt/q/lang";
}

void TestLangFiles::longPathPrefix()
{
    QFETCH(QString, path);
    QFETCH(QString, prefixed);
    QFETCH(QString, restored);
    QCOMPARE(AddLongPathPrefix(path), prefixed);
    QCOMPARE(RemoveLongPathPrefix(AddLongPathPrefix(path)), restored);
    // Only a leading prefix is removed.
    QCOMPARE(RemoveLongPathPrefix(QStringLiteral("a\\\\?\\b")), QStringLiteral("a\\\\?\\b"));
}

void TestLangFiles::findFiles()
{
    QTemporaryDir dir;
    QDir d(dir.path());
    // *.ini matches case-insensitively and includes hidden files, but not c.ini.bak or e.inix.
    for (const char *name : {"b.ini", "A.INI", ".hidden.ini", "c.ini.bak", "d.txt", "e.inix"})
        WriteFile(dir.filePath(QString::fromLatin1(name)), "x");
    // The folder sub.ini and the file inside it are both left out: folders are not returned and
    // the search does not descend.
    QVERIFY(d.mkpath(QStringLiteral("sub.ini")));
    WriteFile(dir.filePath(QStringLiteral("sub.ini/inner.ini")), "x");
#ifdef Q_OS_UNIX
    // A link to a file is listed; a link to nothing is not.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("b.ini")), dir.filePath(QStringLiteral("link.ini"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("broken.ini"))));
#endif

    // FindFiles appends, so the entry already in found stays first.
    QStringList found{QStringLiteral("kept")};
    FindFiles(QStringLiteral("*.ini"), dir.path(), found);
    QCOMPARE(found.takeFirst(), QStringLiteral("kept"));
    found.sort(Qt::CaseInsensitive);
    QStringList expected{".hidden.ini", "A.INI", "b.ini"};
#ifdef Q_OS_UNIX
    expected.append(QStringLiteral("link.ini"));
#endif
    QCOMPARE(FileNames(found), expected);
    // Each result is a full path inside the searched folder.
    for (const QString &path : std::as_const(found))
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());

    QStringList none;
    // A file path, a missing path and an empty string given as the folder each add nothing.
    FindFiles(QStringLiteral("*.ini"), dir.filePath(QStringLiteral("b.ini")), none);
    FindFiles(QStringLiteral("*.ini"), dir.filePath(QStringLiteral("missing")), none);
    FindFiles(QStringLiteral("*.ini"), QString(), none);
    QVERIFY(none.isEmpty());
}

void TestLangFiles::findFilesPathForm_data()
{
    QTest::addColumn<bool>("trailingSeparator");
    QTest::addRow("plain folder") << false;
    QTest::addRow("trailing separator") << true;
}

void TestLangFiles::findFilesPathForm()
{
    QFETCH(bool, trailingSeparator);
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("x.ini")), "x");
    const QString folder = QDir::toNativeSeparators(dir.path());
    QStringList found;
    // The result joins the folder and the name with one native separator, whether or not the
    // folder already ended in one.
    FindFiles(QStringLiteral("*.ini"), trailingSeparator ? folder + QDir::separator() : folder, found);
    QCOMPARE(found, QStringList{folder + QDir::separator() + QStringLiteral("x.ini")});
}

void TestLangFiles::scan()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("polish.ini")), InfoFile("Polish", "Polski"));
    WriteFile(dir.filePath(QStringLiteral("English.ini")), InfoFile("English", "English"));
    WriteFile(dir.filePath(QStringLiteral("German.ini")),
              Bom + "[Info]\r\nLangName_InEnglish=German\r\n");                  // no native name
    WriteFile(dir.filePath(QStringLiteral("Czech.ini")), "[MAIN]\r\nOK=OK\r\n"); // no Info
    // Section and key names match without regard to case, and names that are present but empty
    // still count.
    WriteFile(dir.filePath(QStringLiteral("Empty.ini")), "[info]\nlangname_inenglish=\nLANGNAME_NATIVE=\n");
    // The explicit length of 9 keeps the NUL bytes in the data.
    WriteFile(dir.filePath(QStringLiteral("Garbage.ini")), QByteArray("\x00\xFF[Info]\x00", 9));
    WriteFile(dir.filePath(QStringLiteral("Readme.txt")), InfoFile("Text", "Text"));
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // UTF-16 with a BOM is read as well, giving U/V.
    WriteFile(dir.filePath(QStringLiteral("Utf16.ini")),
              toUtf16.encode(QStringLiteral("[Info]\nLangName_InEnglish=U\nLangName_Native=V\n")));

#ifdef Q_OS_LINUX
    // Exists but cannot be read: skipped like a file without names.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), dir.filePath(QStringLiteral("Mem.ini"))));
#endif
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Folder.ini")));

    TLangIniList list;
    list.Scan(dir.path(), QStringLiteral("ini"));
    QStringList names;
    QStringList files;
    for (int i = 0; i < list.Count(); ++i) {
        names.append(list.Items(i)->LangNameEnglish + u'/' + list.Items(i)->LangNameNative);
        files.append(QFileInfo(list.Items(i)->FileName).fileName());
    }
    // Four files survive, sorted by name without regard to case, which puts polish between English
    // and Utf16. German is dropped because both keys must be present, even if empty as in
    // Empty.ini. The files with no Info, the garbage, the .txt file, the folder and the unreadable
    // link are dropped too.
    QCOMPARE(files, (QStringList{"Empty.ini", "English.ini", "polish.ini", "Utf16.ini"}));
    QCOMPARE(names, (QStringList{"/", "English/English", "Polish/Polski", "U/V"}));
    // Items returns null for an index outside 0 to Count - 1.
    QVERIFY(!list.Items(4));
    QVERIFY(!list.Items(-1));
}

void TestLangFiles::scanAppends()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("a.ini")), InfoFile("A", "a"));
    TLangIniList list;
    list.Scan(dir.path(), QStringLiteral("ini"));
    // Scan does not clear the list, so scanning the same folder twice lists a.ini twice.
    list.Scan(dir.path(), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 2);
}

void TestLangFiles::scanAgreesWithReader_data()
{
    QTest::addColumn<QByteArray>("native");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("withBom");
    // Valid UTF-8 followed by a stray 0xAB: the sequence decodes as UTF-8 and the lone byte as
    // Latin-1, giving «.
    QTest::addRow("utf-8 with latin-1 bytes") << QByteArray("Fran\xC3\xA7"
                                                            "ais \xAB")
                                              << u"Fran\u00E7ais \u00AB"_s << false;
    // Latin-1 alone: byte 0xE7 becomes ç.
    QTest::addRow("latin-1") << QByteArray("Fran\xE7"
                                           "ais")
                             << u"Fran\u00E7ais"_s << false;
    QTest::addRow("utf-8") << QByteArray("Fran\xC3\xA7"
                                         "ais")
                           << u"Fran\u00E7ais"_s << false;
    // A leading BOM does not change the decoded name.
    QTest::addRow("utf-8 with mark") << QByteArray("Fran\xC3\xA7"
                                                   "ais")
                                     << u"Fran\u00E7ais"_s << true;
}

// The Language menu shows the name the language file gives itself, and the
// file's texts are read the same way: every byte of the file means the same
// to both readers.
void TestLangFiles::scanAgreesWithReader()
{
    QFETCH(QByteArray, native);
    QFETCH(QString, expected);
    QFETCH(bool, withBom);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("French.ini"));
    // The same bytes go into the native name and into a [MAIN] text, so the scan and the reader
    // decode identical input.
    WriteFile(path, (withBom ? Bom : QByteArray()) +
                        "[Info]\r\nLangName_InEnglish=French\r\nLangName_Native=" + native +
                        "\r\n[MAIN]\r\nOK=" + native + "\r\n");
    TLangIniList list;
    list.Scan(dir.path(), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.Items(0)->LangNameNative, expected);

    TZuIniFile file(path, QStringConverter::Utf8);
    file.SetUpdateOnFree(false);
    const TZuIniSection *info = file.GetSection(QStringLiteral("Info"), false);
    QVERIFY(info);
    QCOMPARE(info->ReadString(QStringLiteral("LangName_Native"), QString()), expected);
    const TZuIniSection *main = file.GetSection(QStringLiteral("MAIN"), false);
    QVERIFY(main);
    QCOMPARE(main->ReadString(QStringLiteral("OK"), QString()), expected);
}

void TestLangFiles::scanNothing_data()
{
    QTest::addColumn<QString>("folderName");
    // Each row yields an empty list: a missing folder, a path that is a file named lang, and a
    // folder with no files.
    QTest::addRow("missing folder") << "missing";
    QTest::addRow("folder is a file") << "lang";
    QTest::addRow("empty folder") << "empty";
}

void TestLangFiles::scanNothing()
{
    QFETCH(QString, folderName);
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("lang")), InfoFile("A", "a"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("empty")));
    TLangIniList list;
    list.Scan(dir.filePath(folderName), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 0);
}

void TestLangFiles::languageNames_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("native");
    QTest::addColumn<QString>("expected");

    // Different names are joined with the separator; equal names are shown once.
    QTest::addRow("different") << "Polish"
                               << "Polski"
                               << "Polish - Polski";
    QTest::addRow("equal") << "English"
                           << "English"
                           << "English";
    // The equality test is case-sensitive.
    QTest::addRow("case differs") << "English"
                                  << "english"
                                  << "English - english";
    // An empty native name still gets the separator.
    QTest::addRow("native empty") << "English"
                                  << ""
                                  << "English - ";
}

void TestLangFiles::languageNames()
{
    QFETCH(QString, english);
    QFETCH(QString, native);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("a.ini")), InfoFile(english.toUtf8(), native.toUtf8()));
    WriteFile(dir.filePath(QStringLiteral("b.ini")), InfoFile("Zulu", "isiZulu"));
    TLangIniList list;
    list.Scan(dir.path(), QStringLiteral("ini"));
    // GetLanguageNames replaces the list's contents: stale is gone and one entry per file remains,
    // in scan order.
    QStringList names{QStringLiteral("stale")};
    list.GetLanguageNames(names, QStringLiteral(" - "));
    QCOMPARE(names, (QStringList{expected, "Zulu - isiZulu"}));
}

QTEST_GUILESS_MAIN(TestLangFiles)
#include "tst_langfiles.moc"
