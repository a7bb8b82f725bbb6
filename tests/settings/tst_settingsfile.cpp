// Where the settings file lives, and the read at start and the write at
// close: nothing read with --noload, nothing written with --nosave, and a
// file that could not be read is never replaced.

#include "fileio.h"
#include "inidocument.h"
#include "outputformsection.h"
#include "settings.h"
#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "filesizelimit.h"
#include "ordinaryuser.h"
#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using testfiles::ReadFile;
using testfiles::WriteFile;

namespace {

const QSize Desktop(1920, 1080);

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placement_data();
    void placement();
    void windowsRuleBesideProgram();
    void userSettingsDirFollowsXdg();
    void relativeXdgConfigHomeIsIgnored();
    void missingFileKeepsValues();
    void noLoadReadsNothing();
    void noSaveLeavesFileAlone();
    void noLoadStillSaves();
    void saveKeepsUnknownContent();
    void fileReadAndWrittenAsAWholeDocument_data();
    void fileReadAndWrittenAsAWholeDocument();
    void saveCreatesUserFolder();
    void saveIntoMissingOtherFolderFails();
    void refusedSaveKeepsOldFile();
    void nulAndLatin1SurviveSave_data();
    void nulAndLatin1SurviveSave();
    void mixedEncodingSurvivesSave();
    void userSectionsKeepEveryByte_data();
    void userSectionsKeepEveryByte();
    void saveNearTheReadLimit_data();
    void saveNearTheReadLimit();
    void damagedFormsKeptLineForLineTwice();
    void writeProtectedFileIsReadAndLeftAlone();
    void unreadableFileIsNeverOverwritten();
    void folderInPlaceOfFile();
    void languageFile_data();
    void languageFile();

private:
    // Joins a name, which may hold folder parts such as "bin/quorvale.ini", onto the current
    // test's temporary folder. It is valid only after init has made m_dir.
    QString Path(const QString &name) const { return m_dir->filePath(name); }
    // init replaces this before each test, so files written by one test never reach the next. A
    // QTemporaryDir removes its folder when it is destroyed, so the old folder goes when the
    // pointer is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // These are the program folder and the user config folder that placement and the other tests
    // point at. mkpath makes "config" on the way to "config/quorvale".
    QVERIFY(QDir().mkpath(Path(u"bin"_s)));
    QVERIFY(QDir().mkpath(Path(u"config/quorvale"_s)));
}

void TestSettingsFile::placement_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("hasIni");
    QTest::addColumn<QString>("iniValue");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder, or absolute
    // Two columns shape each row. portable means a quorvale.ini already lies beside the program,
    // and the test writes it before the call. hasIni means an -i value was given. In the first row
    // there is neither, so the user config folder is used.
    QTest::addRow("installed: user config")
        << false << false << QString() << u"config/quorvale/quorvale.ini"_s;
    QTest::addRow("portable: beside the program") << true << false << QString() << u"bin/quorvale.ini"_s;
    QTest::addRow("bare name: user config")
        << false << true << u"work.ini"_s << u"config/quorvale/work.ini"_s;
    QTest::addRow("bare name, portable: program folder")
        << true << true << u"work.ini"_s << u"bin/work.ini"_s;
    // A value made only of blanks counts as no value. The last row shows that a name with a
    // leading blank is used untrimmed, so blanks only decide whether a value was given.
    QTest::addRow("blank value keeps the default")
        << false << true << u"  "_s << u"config/quorvale/quorvale.ini"_s;
    QTest::addRow("empty value keeps the default") << true << true << QString() << u"bin/quorvale.ini"_s;
    // A value with a folder part, absolute or relative like "./s.ini", comes back as it stands. It
    // is not joined onto either folder.
    QTest::addRow("absolute path unchanged") << false << true << u"/tmp/x y.ini"_s << u"/tmp/x y.ini"_s;
    QTest::addRow("relative folder unchanged") << true << true << u"./s.ini"_s << u"./s.ini"_s;
    QTest::addRow("bare name keeps its blanks")
        << false << true << u" a.ini"_s << u"config/quorvale/ a.ini"_s;
}

void TestSettingsFile::placement()
{
    QFETCH(bool, portable);
    QFETCH(bool, hasIni);
    QFETCH(QString, iniValue);
    QFETCH(QString, expected);
    // The only difference in a portable row is this empty file beside the program. Its existence,
    // not its content, is what moves the expected path into bin.
    if (portable)
        WriteFile(Path(u"bin/quorvale.ini"_s), {});
    TSettingsPlace place;
    place.ProgramFilePath = Path(u"bin/quorvale"_s);
    place.ProgramDir = Path(u"bin"_s);
    place.UserConfigDir = Path(u"config/quorvale"_s);
    place.HasIniFile = hasIni;
    place.IniFile = iniValue;
    // Expected values starting with "/" or "." are compared unchanged. Any other value is taken as
    // relative to the temporary folder, so "bin/work.ini" becomes Path("bin/work.ini").
    const bool absolute = expected.startsWith(u'/') || expected.startsWith(u'.');
    QCOMPARE(SettingsFilePath(place), absolute ? expected : Path(expected));
}

void TestSettingsFile::windowsRuleBesideProgram()
{
    // Without -i, the name beside the program follows the program file. "Quorvale.exe" gives
    // "Quorvale.ini", with the case kept and .exe replaced. UserConfigDir stays empty here.
    TSettingsPlace place;
    place.ProgramFilePath = Path(u"bin/Quorvale.exe"_s);
    place.ProgramDir = Path(u"bin"_s);
    QCOMPARE(SettingsFilePath(place), Path(u"bin/Quorvale.ini"_s));
    place.HasIniFile = true;
    place.IniFile = u"other.ini"_s;
    // fromNativeSeparators turns any backslashes into "/" before the comparison. This lets one
    // expected path serve every platform.
    QCOMPARE(QDir::fromNativeSeparators(SettingsFilePath(place)), Path(u"bin/other.ini"_s));
}

void TestSettingsFile::userSettingsDirFollowsXdg()
{
#ifdef Q_OS_WIN
    // On Windows no user settings folder is given, so an empty string is expected.
    QVERIFY(UserSettingsDir().isEmpty());
#else
    // The old value is kept and put back right after the single call. The changed environment
    // therefore does not reach later tests.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Path(u"config"_s).toLocal8Bit());
    const QString dir = UserSettingsDir();
    qputenv("XDG_CONFIG_HOME", old);
    // The result is XDG_CONFIG_HOME with "quorvale" appended.
    QCOMPARE(dir, Path(u"config/quorvale"_s));
#endif
}

void TestSettingsFile::relativeXdgConfigHomeIsIgnored()
{
#ifdef Q_OS_WIN
    QSKIP("the XDG rules are not Windows'");
#else
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is not used. The folder falls back to .config in the home folder,
    // as the XDG base directory rules ask for relative values.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const QString dir = UserSettingsDir();
    qputenv("XDG_CONFIG_HOME", old);
    QCOMPARE(dir, QDir::homePath() + u"/.config/quorvale"_s);
#endif
}

void TestSettingsFile::missingFileKeepsValues()
{
    // Here the file does not exist. Load returns false, every value keeps its default, and saving
    // stays allowed, so the file can be created at close.
    TSettingsFile file(Path(u"none.ini"_s));
    TSettings s;
    QVERIFY(!file.Load(s, Desktop, false));
    QCOMPARE(s, TSettings{});
    QVERIFY(file.SaveAllowed());
}

void TestSettingsFile::noLoadReadsNothing()
{
    // GuidCount 77 in the file, against the default 10, shows whether anything was read.
    WriteFile(Path(u"s.ini"_s), "[GUID_PARAMS]\r\nGuidCount=77\r\n");
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    // The third argument true stands for --noload. Load returns false, and s keeps GuidCount 10
    // even though the file says 77.
    QVERIFY(!file.Load(s, Desktop, true));
    QCOMPARE(s.GuidCount, 10);
    // Without --noload the same file is read, and the missing WinCompat
    // turns compatibility on.
    QVERIFY(file.Load(s, Desktop, false));
    QCOMPARE(s.GuidCount, 77);
    QCOMPARE(s.WinCompat, true);
}

void TestSettingsFile::noSaveLeavesFileAlone()
{
    // The file has LF line ends, a comment and blanks around "=". Any rewrite would change these
    // bytes, so byte-equal content proves nothing was written.
    const QByteArray bytes = "; hand made\n[MAIN]\nLeft = 5\n";
    WriteFile(Path(u"s.ini"_s), bytes);
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    s.GuidCount = 99;
    // The second argument true stands for --nosave. Save returns an empty error and writes
    // nothing, even though GuidCount has changed.
    QCOMPARE(file.Save(s, true), QString());
    QCOMPARE(ReadFile(Path(u"s.ini"_s)), bytes);
}

void TestSettingsFile::noLoadStillSaves()
{
    // Mine is a key the program does not know, placed inside the program's own section.
    WriteFile(Path(u"s.ini"_s), "[GUID_PARAMS]\r\nGuidCount=77\r\nMine=1\r\n");
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(!file.Load(s, Desktop, true));
    // With --noload the defaults are what gets saved, so GuidCount goes back to 10 in the file.
    // The unknown key Mine stays in its section, so --noload skips only the reading of values.
    QCOMPARE(file.Save(s, false), QString());
    TIniDocument ini;
    ini.LoadFromFile(Path(u"s.ini"_s));
    QCOMPARE(ini.ReadInteger(SectionGuidParams, u"GuidCount"_s, 0), 10);
    QCOMPARE(ini.ReadString(SectionGuidParams, u"Mine"_s, {}), u"1"_s);
    // The file had no byte-order mark, and UTF-8 needs none: it gets none.
    QVERIFY(!ReadFile(Path(u"s.ini"_s)).startsWith(testfiles::Utf8Bom));
}

void TestSettingsFile::saveKeepsUnknownContent()
{
    // Extra comes first, and MAIN holds only two keys. The asserts after the save check section
    // order, the unknown section and which keys exist.
    WriteFile(Path(u"s.ini"_s), "[Extra]\r\nkey=value\r\n[MAIN]\r\nEscExit=1\r\nLeft=3\r\n");
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    QCOMPARE(s.EscExit, true);
    s.Maximized = true;
    QCOMPARE(file.Save(s, false), QString());
    TIniDocument ini;
    ini.LoadFromFile(Path(u"s.ini"_s));
    QCOMPARE(ini.SectionNames().first(), u"Extra"_s);
    QCOMPARE(ini.ReadString(u"Extra"_s, u"key"_s, {}), u"value"_s);
    QCOMPARE(ini.ReadString(SectionMain, u"EscExit"_s, {}), u"1"_s);
    QCOMPARE(ini.ReadString(SectionMain, u"Left"_s, {}), u"3"_s);
    // Width was not in the file, and the save did not add it, although Maximized changed.
    QVERIFY(!ini.ValueExists(SectionMain, u"Width"_s));
}

void TestSettingsFile::fileReadAndWrittenAsAWholeDocument_data()
{
    // Each row is a whole file. Row three has both [suffixes] and [Suffixes], items numbered 9
    // before 1, a line without "=", and prefix keys in GUID_PARAMS. Whatever a whole-document read
    // makes of this is the expected result.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("no lists") << QByteArray("[MAIN]\nLeft=3\n");
    QTest::addRow("empty list section") << QByteArray("[PREFIXES]\n[MAIN]\nLeft=3\n");
    QTest::addRow("lists in parts, among others")
        << QByteArray("[suffixes]\n1=[ z ]\n[Other]\nk=v\n[PREFIXES]\n9=[b]\n1=[B]\nbare\n[Suffixes]\nx=[y]\n"
                      "[GUID_PARAMS]\nPrefixStr=[pre]\nPrefixOn=1\n");
    QTest::addRow("unquoted and empty items") << QByteArray("[PREFIXES]\n1=plain\n2=\n3=[]\n4=[[x]]\n");
}

// The lists go straight into items while the file is read, and the save
// writes them item by item: what the program reads and writes is what a
// whole document of the file would give.
void TestSettingsFile::fileReadAndWrittenAsAWholeDocument()
{
    QFETCH(QByteArray, bytes);
    WriteFile(Path(u"s.ini"_s), bytes);
    TIniDocument whole;
    whole.LoadFromFile(Path(u"s.ini"_s));
    TSettings expected;
    // The reference comes from reading the same bytes as one TIniDocument through ReadSettings.
    // TSettingsFile::Load must give the same lists and prefix.
    ReadSettings(whole, expected, Desktop);

    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    QCOMPARE(s.PrefixList, expected.PrefixList);
    QCOMPARE(s.SuffixList, expected.SuffixList);
    QCOMPARE(s.PrefixStr, expected.PrefixStr);

    s.SuffixList.append(u"added"_s);
    // The same change, one added suffix, is written into the whole document. Its text then becomes
    // what Save must produce.
    WriteSettings(whole, s);
    QCOMPARE(file.Save(s, false), QString());
    TIniDocument saved;
    saved.LoadFromFile(Path(u"s.ini"_s));
    // Both sides are compared as parsed documents through GetText, not as raw bytes.
    QCOMPARE(saved.GetText(), whole.GetText());
}

void TestSettingsFile::saveCreatesUserFolder()
{
    const QString userDir = Path(u"fresh/quorvale"_s);
    // The second constructor argument is the user config folder. Save creates it when the settings
    // file lies inside it.
    TSettingsFile file(userDir + u"/quorvale.ini"_s, userDir);
    QCOMPARE(file.Save(TSettings{}, false), QString());
    QVERIFY(IsRegularFile(userDir + u"/quorvale.ini"_s));
    // A new file is UTF-8 with the byte-order mark.
    QVERIFY(ReadFile(userDir + u"/quorvale.ini"_s).startsWith(testfiles::Utf8Bom + "[MAIN]\r\n"));
}

void TestSettingsFile::saveIntoMissingOtherFolderFails()
{
    // A folder named with -i is not created: the failure is swallowed.
    TSettingsFile file(Path(u"nowhere/s.ini"_s), Path(u"config/quorvale"_s));
    QVERIFY(!file.Save(TSettings{}, false).isEmpty());
    QVERIFY(!QFileInfo::exists(Path(u"nowhere"_s)));
}

void TestSettingsFile::refusedSaveKeepsOldFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    // 74 bytes, as small as a settings file gets: the whole new file used to
    // wait in Qt's buffer, and the full disk left an empty file and no error.
    const QByteArray bytes =
        "[MAIN]\r\nLeft=3\r\nTop=4\r\n[GUID_PARAMS]\r\nGuidCount=77\r\nFormat=3\r\nMine=x\r\n";
    WriteFile(Path(u"s.ini"_s), bytes);
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    s.GuidCount = 5;
    QString error;
    {
        // A size limit of zero is held only for the Save inside this block. ReadFile and entryList
        // afterwards run without it.
        TFileSizeLimit full(0);
        error = file.Save(s, false);
    }
    // The error ends with the too-large text and names the file, so the message says which file
    // and why.
    QVERIFY2(error.endsWith(FileTooLargeText()), qPrintable(error));
    QVERIFY(error.contains(Path(u"s.ini"_s)));
    // The old bytes are intact. The folder lists only s.ini, hidden files included, so no
    // temporary or half-written file remains beside it.
    QCOMPARE(ReadFile(Path(u"s.ini"_s)), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"s.ini"_s});
#endif
}

void TestSettingsFile::nulAndLatin1SurviveSave_data()
{
    // The user section Places holds NUL bytes, a Latin-1 byte or a UTF-8 pair. latin1 says whether
    // the file as a whole is read as Latin-1.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<QString>("city");
    QTest::addRow("NUL before later sections")
        << QByteArray("[MAIN]\r\nLeft=3\r\n") + QByteArray(2, '\0') + "[Places]\r\nCity=Os" +
               QByteArray(1, '\0') + "lo\r\n[GUID_PARAMS]\r\nGuidCount=77\r\n"
        << false << u"Oslo"_s;
    // \xFC on its own is not valid UTF-8, so this file is read as Latin-1. In the next row the
    // same letter appears as the UTF-8 pair C3 BC, and that file stays UTF-8.
    QTest::addRow("Latin-1 without mark")
        << QByteArray("[MAIN]\r\nLeft=3\r\n[Places]\r\nCity=Z\xFCrich\r\n[GUID_PARAMS]\r\nGuidCount=77\r\n")
        << true << u"Z\u00FCrich"_s;
    QTest::addRow("UTF-8 without mark")
        << QByteArray(
               "[MAIN]\r\nLeft=3\r\n[Places]\r\nCity=Z\xC3\xBCrich\r\n[GUID_PARAMS]\r\nGuidCount=77\r\n")
        << false << u"Z\u00FCrich"_s;
}

void TestSettingsFile::nulAndLatin1SurviveSave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, latin1);
    QFETCH(QString, city);
    WriteFile(Path(u"s.ini"_s), bytes);
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    QCOMPARE(file.ReadAsLatin1(), latin1);
    QCOMPARE(s.GuidCount, 77);
    QCOMPARE(s.Bounds.Left, 3);
    QCOMPARE(file.Save(s, false), QString());
    // The user's section keeps its bytes, NUL and Latin-1 included.
    const QByteArray places =
        bytes.sliced(bytes.indexOf("[Places]"), bytes.indexOf("[GUID") - bytes.indexOf("[Places]"));
    QVERIFY2(ReadFile(Path(u"s.ini"_s)).contains(places), ReadFile(Path(u"s.ini"_s)).constData());
    TIniDocument ini;
    ini.LoadFromFile(Path(u"s.ini"_s));
    // Reading the saved file again makes the same encoding choice, so the next start sees the same
    // text.
    QCOMPARE(ini.ReadAsLatin1(), latin1);
    QCOMPARE(ini.ReadString(u"Places"_s, u"City"_s, {}), city);
    QCOMPARE(ini.ReadInteger(SectionGuidParams, u"GuidCount"_s, 0), 77);
    QCOMPARE(ini.ReadInteger(SectionMain, u"Left"_s, 0), 3);
}

// UTF-8 with one line added in Latin-1: the program's section is written
// back in UTF-8, the user's section with its Latin-1 byte as it was.
void TestSettingsFile::mixedEncodingSurvivesSave()
{
    // This is ä and « in UTF-8. The literal is split so that the hex escape \xA4 does not take the
    // following "f" as one more hex digit.
    const QByteArray prefix = "PrefixStr=[Pr\xC3\xA4"
                              "fix \xC2\xAB]\r\n";
    WriteFile(Path(u"s.ini"_s),
              "[GUID_PARAMS]\r\nPrefix=1\r\n" + prefix + "GuidCount=77\r\n[Notes]\r\nPlace=caf\xE9\r\n");
    TSettingsFile file(Path(u"s.ini"_s));
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    // That single byte makes the file count as read as Latin-1. PrefixStr still comes out as ä and
    // «, not as their UTF-8 bytes read as Latin-1 letters.
    QVERIFY(file.ReadAsLatin1());
    QCOMPARE(s.PrefixStr, u"Pr\u00E4fix \u00AB"_s);
    QCOMPARE(file.Save(s, false), QString());
    const QByteArray saved = ReadFile(Path(u"s.ini"_s));
    // The prefix line is written back in UTF-8, byte for byte as it was.
    QVERIFY2(saved.contains(prefix), saved.constData());
    QVERIFY2(saved.contains("[Notes]\r\nPlace=caf\xE9\r\n"), saved.constData());
}

namespace {

// The text in UTF-16 LE without a byte-order mark, as some tools write it.
QByteArray Utf16LeNoMark(const QString &text)
{
    // This drops the first two bytes of testfiles::Utf16Le, the mark, and leaves the encoded text
    // alone.
    return testfiles::Utf16Le(text).sliced(2);
}

} // namespace

void TestSettingsFile::userSectionsKeepEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("user"); // the user's section, as it must stay
    // The euro sign and an emoji, the emoji a surrogate pair in UTF-16, put characters outside the
    // basic plane into the user section.
    const QByteArray notes16 = Utf16LeNoMark(u"[Notes]\r\nk=\u20AC \U0001F600\r\n"_s);
    QTest::addRow("UTF-16 without a mark")
        << Utf16LeNoMark(u"[GUID_PARAMS]\r\nGuidCount=77\r\n"_s) + notes16 << notes16;
    const QByteArray latin1 = "[Notes]\r\nbeta=caf\xE9 x\r\n";
    QTest::addRow("a Latin-1 byte after the UTF-8 mark")
        << testfiles::Utf8Bom + "[GUID_PARAMS]\r\nGuidCount=77\r\n" + latin1 << latin1;
    const QByteArray lf = "[Notes]\n; mine\n\nk=v\n  spaced = x  \n";
    QTest::addRow("LF lines, comments and blanks") << "[GUID_PARAMS]\nGuidCount=77\n" + lf << lf;
    const QByteArray cr = "[Notes]\rk=v\r";
    // Here Notes comes before GUID_PARAMS, and the file ends without a line end after the 77.
    QTest::addRow("CR lines, no line end at the end") << cr + "[GUID_PARAMS]\rGuidCount=77" << cr;
}

// The program's sections are written in its own form; the user's keep their
// line ends, encoding and every byte, also after a second save.
void TestSettingsFile::userSectionsKeepEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, user);
    WriteFile(Path(u"s.ini"_s), bytes);
    // The test runs two rounds. The second loads what the first saved, so the user bytes must also
    // survive a file the program has already written.
    for (int save = 1; save <= 2; ++save) {
        TSettingsFile file(Path(u"s.ini"_s));
        TSettings s;
        QVERIFY(file.Load(s, Desktop, false));
        QCOMPARE(s.GuidCount, 77);
        QCOMPARE(file.Save(s, false), QString());
        const QByteArray saved = ReadFile(Path(u"s.ini"_s));
        // On failure the bytes are shown in hex, because UTF-16 text and NUL bytes would cut a C
        // string short.
        QVERIFY2(saved.contains(user), qPrintable(QString::fromLatin1(saved.toHex(' '))));
        // A saved file starts with the UTF-8 mark exactly when the loaded one did.
        QCOMPARE(saved.startsWith(testfiles::Utf8Bom), bytes.startsWith(testfiles::Utf8Bom));
        // The program's section is written with CRLF, whatever line ends the user's section uses.
        QVERIFY2(saved.contains("[GUID_PARAMS]\r\n"), saved.constData());
    }
}

void TestSettingsFile::saveNearTheReadLimit_data()
{
    QTest::addColumn<qint64>("room"); // what the file leaves below the limit
    QTest::addColumn<bool>("saved");
    // With 64 KiB of room the program's sections fit below the limit; with 200 bytes they do not.
    QTest::addRow("the program's sections fit") << qint64(64 * 1024) << true;
    QTest::addRow("they would not fit") << qint64(200) << false;
}

// A file of short LF lines near the read limit stays as large as it is; a
// save that would take it past the limit, where the next start could not
// read it, is not made, and says why.
void TestSettingsFile::saveNearTheReadLimit()
{
    QFETCH(qint64, room);
    QFETCH(bool, saved);
    const QByteArray head = "[GUID_PARAMS]\nGuidCount=77\n[Notes]\n";
    // For example, with room 200 the file is 200 bytes short of MaxReadFileSize.
    const qint64 size = MaxReadFileSize - room;
    // Each line is 64 bytes: 4 for "key=", 59 for the v's and 1 for the newline.
    const QByteArray line = "key=" + QByteArray(59, 'v') + "\n";
    QByteArray bytes = head + line.repeated((size - head.size()) / line.size());
    // After as many whole lines as fit, one line of x's fills the rest exactly. The 1 subtracted
    // leaves room for its "\n", so the size matches.
    bytes += QByteArray(size - bytes.size() - 1, 'x') + "\n";
    QCOMPARE(bytes.size(), size);
    // In memory where the system has such a folder: the save syncs 64 MiB.
    const QTemporaryDir inMemory(QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/quorvale-test-XXXXXX"_s
                                                                       : m_dir->filePath(u"big-XXXXXX"_s));
    QVERIFY(inMemory.isValid());
    const QString path = inMemory.filePath(u"big.ini"_s);
    WriteFile(path, bytes);
    TSettingsFile file(path);
    TSettings s;
    QVERIFY(file.Load(s, Desktop, false));
    QCOMPARE(s.GuidCount, 77);
    const QString error = file.Save(s, false);
    const QByteArray after = ReadFile(path);
    if (!saved) {
        // On refusal the message names the path and says "larger than". The file stays unchanged,
        // and no second file is left in the folder.
        QVERIFY2(error.contains(path) && error.contains(u"larger than"_s), qPrintable(error));
        QVERIFY(after == bytes);
        QCOMPARE(QDir(inMemory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"big.ini"_s});
        return;
    }
    QCOMPARE(error, QString());
    QVERIFY(after.size() <= MaxReadFileSize);
    const qsizetype notes = after.indexOf("[Notes]\n");
    QVERIFY(notes > 0);
    // 8 is the length of "[Notes]\n", the end of head. userSize covers that header plus every byte
    // after head, and those bytes must follow the header unchanged in the saved file.
    const qsizetype userSize = bytes.size() - head.size() + 8;
    QVERIFY(after.sliced(notes, userSize) == bytes.sliced(head.size() - 8));
}

// A damaged forms section is kept line for line, comments, lines without
// "=" and repeated keys in their order; a second damaged section later is
// kept beside the first copy, which stays as it was.
void TestSettingsFile::damagedFormsKeptLineForLineTwice()
{
    const QString path = Path(u"s.ini"_s);
    // The section holds a comment, a repeated key Name1, a line without "=" and a blank line. [Z]
    // follows so that the end of the section can be seen.
    const QByteArray first = "; my forms\r\nCount=2\r\nName1=[a]\r\nName1=[b]\r\nno equals sign\r\n"
                             "Template1=[{guid}]\r\n\r\n";
    WriteFile(path, "[OUTPUT_FORMS]\r\n" + first + "[Z]\r\nz=1\r\n");
    // Each round must give one note, fall back to the starter forms and save without error. A
    // failing QVERIFY returns only from the lambda, so the test checks currentTestFailed after
    // each call.
    const auto loadAndSave = [&] {
        TSettingsFile file(path);
        TSettings s;
        QStringList notes;
        QVERIFY(file.Load(s, Desktop, false, &notes));
        QCOMPARE(notes.size(), 1);
        QCOMPARE(s.OutputForms, StarterOutputForms());
        QCOMPARE(file.Save(s, false), QString());
    };
    loadAndSave();
    if (QTest::currentTestFailed())
        return;
    // The damaged lines are saved under SectionDamagedOutputForms, unchanged and in order. [Z]
    // follows right after the copy, so nothing was dropped.
    const QByteArray copy = "[" + SectionDamagedOutputForms.toLatin1() + "]\r\n" + first;
    QByteArray saved = ReadFile(path);
    QVERIFY2(saved.contains(copy + "[Z]\r\nz=1\r\n"), saved.constData());
    // The user damages the section again.
    const QByteArray counted =
        "[OUTPUT_FORMS]\r\nCount=" + QByteArray::number(StarterOutputForms().size()) + "\r\n";
    QVERIFY2(saved.contains(counted), saved.constData());
    saved.replace(counted, "[OUTPUT_FORMS]\r\nCount=eleven\r\n");
    WriteFile(path, saved);
    loadAndSave();
    if (QTest::currentTestFailed())
        return;
    const QByteArray again = ReadFile(path);
    QVERIFY2(again.contains(copy + "[Z]\r\nz=1\r\n"), again.constData());
    QVERIFY2(again.contains("[" + SectionDamagedOutputForms.toLatin1() + "]\r\nCount=eleven\r\n"),
             again.constData());
    TIniDocument ini;
    ini.LoadFromFile(path);
    // The entries under the damaged name hold both copies, the older one first. Count=2 leads, and
    // an entry with value eleven appears later.
    const QList<TIniEntry> kept = ini.Entries(SectionDamagedOutputForms);
    QCOMPARE(kept.first().Key, u"Count"_s);
    QCOMPARE(kept.first().Value, u"2"_s);
    QVERIFY(
        std::any_of(kept.cbegin(), kept.cend(), [](const TIniEntry &e) { return e.Value == u"eleven"_s; }));
    // Neither copy under the damaged name feeds the forms that are read back, so the starter forms
    // still come out.
    QCOMPARE(ReadOutputForms(ini), StarterOutputForms());
}

// A settings file its owner made read-only is read, and left as it is at
// close: a choice, told once, not a failure.
void TestSettingsFile::writeProtectedFileIsReadAndLeftAlone()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    ordinaryuser::GiveFolder(m_dir->path());
    const QString path = Path(u"frozen.ini"_s);
    const QByteArray bytes = "[GUID_PARAMS]\nGuidCount=77\n";
    // Mode 0444 makes the file read-only for owner, group and others.
    ordinaryuser::MakeFile(path, bytes, 0444);
    if (QTest::currentTestFailed())
        return;
    QString error;
    QString note;
    TSettings s;
    {
        // The load and save run in this block and are checked to run as an ordinary user, since a
        // root process may write a 0444 file regardless of its mode.
        const ordinaryuser::TEffectiveUser user;
        QVERIFY(user.IsOrdinary());
        TSettingsFile file(path);
        QVERIFY(file.Load(s, Desktop, false));
        s.GuidCount = 5;
        error = file.Save(s, false, &note);
    }
    QCOMPARE(error, QString());
    // The note names the file and says write-protected. The error stays empty, because leaving the
    // file alone is not a failure here.
    QVERIFY2(note.contains(path) && note.contains(u"write-protected"_s), qPrintable(note));
    QCOMPARE(ReadFile(path), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"frozen.ini"_s});
#endif
}

void TestSettingsFile::unreadableFileIsNeverOverwritten()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        QSKIP("root reads every file");
#endif
    const QByteArray bytes = "[MAIN]\r\nSecret=keep\r\n";
    const QString path = Path(u"locked.ini"_s);
    WriteFile(path, bytes);
    // Only the owner's write bit remains, so the file exists but cannot be read.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    TSettingsFile file(path);
    TSettings s;
    // A read failure throws TFileError rather than returning false, and s keeps all its defaults.
    QVERIFY_THROWS_EXCEPTION(TFileError, file.Load(s, Desktop, false));
    QCOMPARE(s, TSettings{});
    // After the failed read, SaveAllowed is false, and Save returns no error while writing
    // nothing. The permissions are restored before ReadFile so the bytes can be compared.
    QVERIFY(!file.SaveAllowed());
    QCOMPARE(file.Save(s, false), QString());
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(ReadFile(path), bytes);
}

void TestSettingsFile::folderInPlaceOfFile()
{
    // A folder stands where the settings file should be. Load throws, saving is barred, and the
    // folder is left in place.
    QVERIFY(QDir().mkpath(Path(u"dir.ini"_s)));
    TSettingsFile file(Path(u"dir.ini"_s));
    TSettings s;
    QVERIFY_THROWS_EXCEPTION(TFileError, file.Load(s, Desktop, false));
    QVERIFY(!file.SaveAllowed());
    QVERIFY(QFileInfo(Path(u"dir.ini"_s)).isDir());
}

void TestSettingsFile::languageFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // Only a plain file name directly inside the folder is found. An empty name gives an empty
    // string. So does a name with a folder part, though secret.ini exists one level up, and so
    // does a subfolder's name.
    QTest::addRow("file in the folder") << u"Polski.ini"_s << true;
    QTest::addRow("no such file") << u"Klingon.ini"_s << false;
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("folder part") << u"../secret.ini"_s << false;
    QTest::addRow("a folder") << u"sub"_s << false;
}

void TestSettingsFile::languageFile()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QVERIFY(QDir().mkpath(Path(u"lang/sub"_s)));
    WriteFile(Path(u"lang/Polski.ini"_s), "[Info]\r\n");
    WriteFile(Path(u"secret.ini"_s), "[Info]\r\n");
    // For the row that is found, the expected result is the full path "lang/" plus the name.
    QCOMPARE(LanguageFileInFolder(Path(u"lang"_s), name), found ? Path(u"lang/"_s + name) : QString());
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
