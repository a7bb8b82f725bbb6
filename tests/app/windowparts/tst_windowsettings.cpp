// The main window and its settings file: what a start reads into the
// controls, what a close writes, and the Reset command.

#include "collapsiblepanel.h"
#include "errorbox.h"
#include "findchild.h"
#include "flatcombobox.h"
#include "formmain.h"
#include "guid.h"
#include "guidlistview.h"
#include "inidocument.h"
#include "isolatedsettings.h"
#include "savedsettings.h"
#include "settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTest>

#include "testfiles.h"

using namespace Qt::StringLiterals;
using testfiles::ReadFile;
using testfiles::WriteFile;
using testwidgets::Find;
using testwidgets::Items;

// Each test starts a main window on an isolated settings folder and inspects the controls, or the
// file after close. NewForm can be called twice in one test to stand for a restart, and any
// message the error box is given lands in m_errors.
class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt's test runner calls init before each test slot and cleanup after it, so every test starts
    // from a fresh folder, an empty error list and no form.
    void init();
    void cleanup();
    void initialStateWithoutFile();
    void fileValuesReachControls();
    void missingWinCompatTurnsItOn();
    void closeWritesTheFile();
    void latin1FileKeepsItsCharacters();
    void formatDropDownHeight();
    void restartGivesTheSameState();
    void maximizedKeepsEarlierBounds();
    void emptiedListComesBackAsDefaults();
    void unreadableFileIsNotReplaced();
    void resetRestoresDefaults();
    void resetLeavesMaximizedWidth();
    void noLoadStillWrites();
    void noSaveLeavesFileAlone();
    void iniFileOption_data();
    void iniFileOption();
    void resetOptionThenOverrides();

private:
    void NewForm(const QStringList &params = {});
    void WriteSettings(const QByteArray &text) { WriteFile(m_settings->SettingsFile(), Utf8(text)); }
    static QByteArray Utf8(const QByteArray &text) { return testfiles::Utf8Bom + text; }
    TIniDocument SavedFile() const;

    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
    QStringList m_errors;
};

void TestWindowSettings::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    // The settings file lives in this folder below the configuration folder, as the blank row of
    // iniFileOption_data shows, so it must exist before a form can write there.
    QVERIFY(QDir().mkpath(m_settings->ConfigDir() + u"/quorvale"_s));
    m_errors.clear();
    // Messages are recorded rather than shown, so a test can assert on how many errors a start
    // produced and what they name.
    SetErrorBoxHook([this](const QString &message) { m_errors.append(message); });
}

void TestWindowSettings::cleanup()
{
    // The form is deleted while the hook and the isolated settings it may still use are in place;
    // only then are both torn down.
    delete m_form;
    m_form = nullptr;
    SetErrorBoxHook(nullptr);
    m_settings.reset();
}

// Deleting the previous form first lets a second call act as a restart against the same file, and
// params are passed to the form as its command line, for example --noload or -c 5.
void TestWindowSettings::NewForm(const QStringList &params)
{
    delete m_form;
    m_form = new TFormMain(params);
}

// Reads the settings file afresh each call, so it reflects whatever the last close or save wrote.
TIniDocument TestWindowSettings::SavedFile() const
{
    TIniDocument ini;
    ini.LoadFromFile(m_settings->SettingsFile());
    return ini;
}

// With no file, the window starts on defaults and reports no error; SavedSettings then both
// returns the state and creates the file.
void TestWindowSettings::initialStateWithoutFile()
{
    QFile::remove(m_settings->SettingsFile());
    NewForm();
    TSettings expected;
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentIndex(), 0);
    QVERIFY(!Find<QAction>(m_form, "actEsc")->isEnabled());
    QVERIFY(m_errors.isEmpty());
    // The window keeps its settings in the user's file.
    TSettings got = SavedSettings(*m_form, *m_settings);
    QVERIFY(QFile::exists(m_settings->SettingsFile()));
    // Bounds and the monospace font are taken from the saved state rather than checked here.
    expected.Bounds = got.Bounds;
    expected.MonospaceFont = got.MonospaceFont;
    // The file keeps the lists sorted.
    expected.PrefixList = NormaliseList(expected.PrefixList);
    expected.SuffixList = NormaliseList(expected.SuffixList);
    QCOMPARE(got, expected);
}

void TestWindowSettings::fileValuesReachControls()
{
    // Strings are written in brackets so their inner spaces survive, as "[  x  ]" reaching the box
    // as "  x  " shows.
    WriteSettings("[MAIN]\r\nWidth=50\r\nHeight=400\r\npnSettingsExpanded=0\r\nGridLines=0\r\n"
                  "GridFooter=0\r\nFormatList.Height=0\r\nEscExit=1\r\n"
                  "[GUID_PARAMS]\r\nWinCompat=0\r\nGuidCount=999999\r\nLowerCase=1\r\nAutoCopy=1\r\n"
                  "CopyRange= ALL \r\nGuidFormat=25\r\nSwapBytes=1\r\nPrefix=1\r\nPrefixStr=[  x  ]\r\n"
                  "Suffix=1\r\n[PREFIXES]\r\n1=[b]\r\n2=[  x  ]\r\n3=[A]\r\n");
    NewForm();
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_form->width(), 346); // the file's 200, then the window's own minimum
    QCOMPARE(m_form->height(), 400);
    QVERIFY(!Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QVERIFY(!Find<QAction>(m_form, "actGridLines")->isChecked());
    QVERIFY(!Find<QAction>(m_form, "actGridFooter")->isChecked());
    // A stored height of 0 is not kept: the drop-down ends at 516.
    QCOMPARE(Find<TZupFlatComboBox>(m_form, "cbFormat")->dropDownHeight(), 516);
    QVERIFY(Find<QAction>(m_form, "actEsc")->isEnabled());
    QVERIFY(!Find<QCheckBox>(m_form, "chWinCompat")->isChecked());
    // GuidCount=999999 is capped, and the spin box shows 250000.
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 250000);
    QVERIFY(Find<QCheckBox>(m_form, "chLowerCase")->isChecked());
    QVERIFY(Find<QCheckBox>(m_form, "chAutoCopy")->isChecked());
    // " ALL " still selects item 2, which valuesBoundBothWays maps to TCopyRange::All, so the
    // surrounding spaces do not block the match.
    QCOMPARE(Find<QComboBox>(m_form, "cbCopyRange")->currentIndex(), 2);
    // GuidFormat=25 is limited to the last built-in form.
    QCOMPARE(Find<QComboBox>(m_form, "cbFormat")->currentIndex(), GuidFormatCount - 1);
    QVERIFY(Find<QCheckBox>(m_form, "chSwapBytes")->isChecked());
    QVERIFY(Find<QCheckBox>(m_form, "chPrefix")->isChecked());
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), u"  x  "_s);
    // The list is sorted with the blank-led entry first and "A" before "b", and PrefixStr, already
    // in the list, is not added a second time.
    QCOMPARE(Items(Find<QComboBox>(m_form, "cbPrefix")), (QStringList{u"  x  "_s, u"A"_s, u"b"_s}));
    QVERIFY(Find<QComboBox>(m_form, "cbPrefix")->isEnabled());
    // No SuffixStr and no SUFFIXES: the box keeps its defaults.
    QCOMPARE(Find<QComboBox>(m_form, "cbSuffix")->currentText(), u"\")]"_s);
    QCOMPARE(Items(Find<QComboBox>(m_form, "cbSuffix")).size(), 3);
}

void TestWindowSettings::missingWinCompatTurnsItOn()
{
    // Only a [MAIN] section: the absence of the WinCompat key alone turns the switch on, which
    // differs from Reset, after which it is off.
    WriteSettings("[MAIN]\r\n");
    NewForm();
    QVERIFY(Find<QCheckBox>(m_form, "chWinCompat")->isChecked());
}

void TestWindowSettings::closeWritesTheFile()
{
    // Mine and the [Other] section are not the program's, yet must survive a close.
    WriteSettings("[MAIN]\r\nEscExit=1\r\nMine=kept\r\n[Other]\r\nx=1\r\n");
    NewForm();
    Find<QSpinBox>(m_form, "spinCount")->setValue(1234);
    Find<QComboBox>(m_form, "cbSuffix")->setEditText(u" ;"_s);
    QVERIFY(m_form->close());
    const QByteArray bytes = ReadFile(m_settings->SettingsFile());
    // The program writes its file with a UTF-8 mark and CRLF line ends.
    QVERIFY(bytes.startsWith(testfiles::Utf8Bom));
    QVERIFY(bytes.contains("\r\n"));
    const TIniDocument ini = SavedFile();
    // Keys already in MAIN keep their place at the front; the program's own keys follow.
    QCOMPARE(ini.KeyNames(u"MAIN"_s).mid(0, 4),
             (QStringList{u"EscExit"_s, u"Mine"_s, u"AppName"_s, u"AppVer"_s}));
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"Mine"_s, {}), u"kept"_s);
    QCOMPARE(ini.ReadString(u"Other"_s, u"x"_s, {}), u"1"_s);
    QCOMPARE(ini.ReadInteger(u"GUID_PARAMS"_s, u"GuidCount"_s, 0), 1234);
    QCOMPARE(ini.ReadString(u"GUID_PARAMS"_s, u"SuffixStr"_s, {}), u"[ ;]"_s);
    // The text in use joins the stored list; blanks sort first.
    QCOMPARE(ini.ReadString(u"SUFFIXES"_s, u"1"_s, {}), u"[ ;]"_s);
    // The three default suffixes plus the typed " ;" make four entries.
    QCOMPARE(ini.KeyNames(u"SUFFIXES"_s).size(), 4);
}

void TestWindowSettings::latin1FileKeepsItsCharacters()
{
    // Saved by an editor in Latin-1: no mark, and not UTF-8.
    WriteFile(m_settings->SettingsFile(), "[GUID_PARAMS]\r\nPrefix=1\r\nPrefixStr=[Z\xFCrich ]\r\n"
                                          "[Places]\r\nCity=M\xE1laga\r\n");
    NewForm();
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), u"Z\u00FCrich "_s);
    // The form reports the Latin-1 reading in its status text, not through the error box, which
    // stays silent.
    const QString notice = m_form->Status();
    QVERIFY2(notice.contains(u"Latin-1"_s), qPrintable(notice));
    QVERIFY(m_form->close());
    const QByteArray bytes = ReadFile(m_settings->SettingsFile());
    // The program's section is UTF-8 now; the user's keeps its bytes, and
    // the file no mark.
    QVERIFY(!bytes.startsWith(testfiles::Utf8Bom));
    QVERIFY(bytes.contains("PrefixStr=[Z\xC3\xBCrich ]"));
    QVERIFY(bytes.contains("[Places]\r\nCity=M\xE1laga\r\n"));
    // The file now mixes UTF-8 and Latin-1 bytes without a mark, and a new start still reads the
    // prefix unchanged.
    NewForm();
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), u"Z\u00FCrich "_s);
}

void TestWindowSettings::formatDropDownHeight()
{
    WriteSettings("[MAIN]\r\nLeft=10\r\nTop=10\r\nFormatList.Height=300\r\n");
    NewForm();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    auto *chooser = Find<QComboBox>(m_form, "cbFormat");
    chooser->showPopup();
    QWidget *popup = chooser->view()->window();
    // The popup is a separate visible window, so its height is the one the user sees.
    QVERIFY(popup != m_form && popup->isVisible());
    QCOMPARE(popup->height(), 300);
    // The user drags the drop-down's grip; the next start shows that height.
    popup->resize(popup->width(), 420);
    chooser->hidePopup();
    QVERIFY(m_form->close());
    QCOMPARE(SavedFile().ReadInteger(u"MAIN"_s, u"FormatList.Height"_s, 0), 420);
}

void TestWindowSettings::restartGivesTheSameState()
{
    NewForm();
    m_form->resize(700, 500);
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(11);
    Find<QCheckBox>(m_form, "chSuffix")->click();
    Find<QComboBox>(m_form, "cbSuffix")->setEditText(u"   "_s);
    Find<QAction>(m_form, "actGridRowIndicator")->trigger();
    Find<QComboBox>(m_form, "cbCopyRange")->setCurrentIndex(1);
    // SavedSettings writes the file that the next NewForm reads back.
    const TSettings before = SavedSettings(*m_form, *m_settings);
    NewForm();
    TSettings after = SavedSettings(*m_form, *m_settings);
    TSettings expected = before;
    // The lists come back sorted, and the text in use joins its list.
    expected.PrefixList = NormaliseList(before.PrefixList);
    // The blank suffix "   " is added to the expected list, because the text in use joins the
    // stored list.
    expected.SuffixList = NormaliseList(QStringList{u"   "_s} + before.SuffixList);
    QCOMPARE(after.Bounds.Width, 700);
    QCOMPARE(after.Bounds.Height, 500);
    QCOMPARE(after, expected);
}

void TestWindowSettings::maximizedKeepsEarlierBounds()
{
    // These are the normal bounds; maximizing must not overwrite them in the file.
    WriteSettings("[MAIN]\r\nLeft=11\r\nTop=22\r\nWidth=633\r\nHeight=444\r\n");
    NewForm();
    m_form->setWindowState(Qt::WindowMaximized);
    QVERIFY(m_form->close());
    const TIniDocument ini = SavedFile();
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"Maximized"_s, {}), u"1"_s);
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Left"_s, 0), 11);
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Top"_s, 0), 22);
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Width"_s, 0), 633);
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Height"_s, 0), 444);
    // The restart reads Maximized=1 and opens maximized again.
    NewForm();
    QVERIFY(m_form->isMaximized());
}

void TestWindowSettings::emptiedListComesBackAsDefaults()
{
    // An empty current text and a list whose only entry is empty.
    WriteSettings("[GUID_PARAMS]\r\nPrefixStr=[]\r\n[PREFIXES]\r\n1=[]\r\n");
    NewForm();
    auto *box = Find<QComboBox>(m_form, "cbPrefix");
    QCOMPARE(box->currentText(), QString());
    // The box holds exactly that one empty item, not the defaults, while the program runs.
    QCOMPARE(Items(box), QStringList{QString()});
    QVERIFY(m_form->close());
    // A list with nothing but an empty entry is not written at all, so the next start falls back
    // to the defaults while the empty current text is kept.
    QVERIFY(!SavedFile().SectionExists(u"PREFIXES"_s));
    NewForm();
    box = Find<QComboBox>(m_form, "cbPrefix");
    QCOMPARE(Items(box), (QStringList{u"[Guid(\""_s, u"<Guid(\""_s, u"HEXTORAW('"_s}));
    QCOMPARE(box->currentText(), QString());
}

void TestWindowSettings::unreadableFileIsNotReplaced()
{
    // Too large to read: the size alone refuses it, without reading.
    const QString path = m_settings->SettingsFile();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[GUID_PARAMS]\r\nGuidCount=5\r\n") > 0);
        // The file is stretched to 65 MiB after a small valid head, so only its size can make it
        // unreadable.
        QVERIFY(file.resize(65 * 1024 * 1024));
    }
    NewForm();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors.first().contains(path));
    // With the file refused, the spin box shows the default of 10, not the 5 stored in its head.
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 10);
    Find<QSpinBox>(m_form, "spinCount")->setValue(77);
    QVERIFY(m_form->close());
    // Even after a changed value and a close, the file keeps its stretched size, so nothing was
    // written over it.
    QCOMPARE(QFileInfo(path).size(), qint64(65 * 1024 * 1024));
}

void TestWindowSettings::resetRestoresDefaults()
{
    NewForm();
    m_form->resize(800, 300);
    const QPoint pos = m_form->pos();
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(9);
    Find<QCheckBox>(m_form, "chLowerCase")->setChecked(true);
    Find<QCheckBox>(m_form, "chSwapBytes")->setChecked(true);
    Find<QSpinBox>(m_form, "spinCount")->setValue(500);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(true);
    Find<QCheckBox>(m_form, "chSuffix")->setChecked(true);
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(u"kept"_s);
    Find<QCheckBox>(m_form, "chAutoCopy")->setChecked(true);
    Find<QComboBox>(m_form, "cbCopyRange")->setCurrentIndex(2);
    Find<QCheckBox>(m_form, "chWinCompat")->setChecked(true);
    Find<QAction>(m_form, "actGridLines")->trigger();
    Find<QAction>(m_form, "actGridFooter")->trigger();
    Find<QAction>(m_form, "actSwitchPanel")->trigger();
    // Every setting has been moved away from its default, the panel included, so each check below
    // proves Reset touched it.
    QVERIFY(!Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());

    Find<QAction>(m_form, "actReset")->trigger();

    QCOMPARE(Find<QComboBox>(m_form, "cbFormat")->currentIndex(), 3);
    QVERIFY(!Find<QCheckBox>(m_form, "chLowerCase")->isChecked());
    QVERIFY(!Find<QCheckBox>(m_form, "chSwapBytes")->isChecked());
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 10);
    QVERIFY(!Find<QCheckBox>(m_form, "chPrefix")->isChecked());
    QVERIFY(!Find<QCheckBox>(m_form, "chSuffix")->isChecked());
    QVERIFY(!Find<QComboBox>(m_form, "cbPrefix")->isEnabled());
    // Reset unticks the prefix and disables its box, but keeps the text typed in it.
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), u"kept"_s);
    QVERIFY(!Find<QCheckBox>(m_form, "chAutoCopy")->isChecked());
    QCOMPARE(Find<QComboBox>(m_form, "cbCopyRange")->currentIndex(), 0);
    QVERIFY(Find<QCheckBox>(m_form, "chAutoGen")->isChecked());
    QVERIFY(!Find<QCheckBox>(m_form, "chWinCompat")->isChecked());
    QVERIFY(Find<QAction>(m_form, "actGridLines")->isChecked());
    QVERIFY(Find<QAction>(m_form, "actGridFooter")->isChecked());
    QVERIFY(Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QCOMPARE(Find<TZupFlatComboBox>(m_form, "cbFormat")->dropDownHeight(), 514);
    // Reset gives the window a fixed size but leaves its position where it was.
    QCOMPARE(m_form->size(), QSize(375, 524));
    QCOMPARE(m_form->pos(), pos);
    // The Reset's update has ended: a format change shows in the GUID column
    // at once.
    const QString defaultColumn = m_form->Grid()->GuidColumnText();
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(11);
    QVERIFY(m_form->Grid()->GuidColumnText() != defaultColumn);
    // Going back to format 3 restores the exact text, so the column shown after Reset was format
    // 3's.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(3);
    QCOMPARE(m_form->Grid()->GuidColumnText(), defaultColumn);
    // Nothing is written until the next save.
    QVERIFY(!QFile::exists(m_settings->SettingsFile()));
}

void TestWindowSettings::resetLeavesMaximizedWidth()
{
    NewForm();
    m_form->resize(900, 600);
    m_form->setWindowState(Qt::WindowMaximized);
    Find<QAction>(m_form, "actReset")->trigger();
    QVERIFY(m_form->isMaximized());
    // Reset leaves the window maximized, and the width of its normal bounds is still the 900 set
    // before.
    QCOMPARE(m_form->normalGeometry().width(), 900);
}

void TestWindowSettings::noLoadStillWrites()
{
    WriteSettings("[GUID_PARAMS]\r\nGuidCount=77\r\nLowerCase=1\r\nMine=x\r\n");
    // --noload ignores the file's values: the controls show defaults such as a count of 10.
    NewForm({u"--noload"_s});
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 10);
    QVERIFY(!Find<QCheckBox>(m_form, "chLowerCase")->isChecked());
    QVERIFY(m_form->close());
    const TIniDocument ini = SavedFile();
    // The close still writes the program's keys, now with defaults, and keeps the unknown key
    // Mine.
    QCOMPARE(ini.ReadInteger(u"GUID_PARAMS"_s, u"GuidCount"_s, 0), 10);
    QCOMPARE(ini.ReadString(u"GUID_PARAMS"_s, u"LowerCase"_s, {}), u"0"_s);
    QCOMPARE(ini.ReadString(u"GUID_PARAMS"_s, u"Mine"_s, {}), u"x"_s);
}

void TestWindowSettings::noSaveLeavesFileAlone()
{
    // LF line ends, spaces around "=" and no mark: any rewrite by the program would change these
    // bytes.
    const QByteArray text = "[GUID_PARAMS]\nGuidCount = 77\n";
    WriteFile(m_settings->SettingsFile(), text);
    NewForm({u"--nosave"_s, u"-c"_s, u"5"_s});
    // -c 5 is applied even though saving is off.
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 5);
    QVERIFY(m_form->close());
    // The file is byte for byte what the test wrote.
    QCOMPARE(ReadFile(m_settings->SettingsFile()), text);
}

void TestWindowSettings::iniFileOption_data()
{
    QTest::addColumn<QString>("value");
    // "/ABS" in either column is replaced by a real folder below the configuration folder before
    // use.
    QTest::addColumn<QString>("expected"); // below the configuration folder, or absolute
    QTest::addRow("bare name") << u"work.ini"_s << u"quorvale/work.ini"_s;
    QTest::addRow("blank") << u"  "_s << u"quorvale/quorvale.ini"_s;
    QTest::addRow("with a folder") << u"/ABS/elsewhere.ini"_s << u"/ABS/elsewhere.ini"_s;
}

void TestWindowSettings::iniFileOption()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const QString other = m_settings->ConfigDir() + u"/other"_s;
    QVERIFY(QDir().mkpath(other));
    value.replace(u"/ABS"_s, other);
    expected.replace(u"/ABS"_s, other);
    // Relative expectations are resolved below the configuration folder, where the settings file
    // would be looked for.
    const QString path = expected.startsWith(u'/') ? expected : m_settings->ConfigDir() + u'/' + expected;
    WriteFile(path, Utf8("[GUID_PARAMS]\r\nGuidCount=321\r\nLowerCase=1\r\n"));
    // -i selects the file, -g generates at start and -c 7 sets the count, so the list should hold
    // seven rows from the start.
    NewForm({u"-i"_s, value, u"-g"_s, u"-c"_s, u"7"_s});
    // Read from that file, and written back to it.
    QVERIFY(Find<QCheckBox>(m_form, "chLowerCase")->isChecked());
    QCOMPARE(m_form->Session()->List()->TotalRowCount(), 7);
    QVERIFY(m_form->close());
    TIniDocument ini;
    ini.LoadFromFile(path);
    QCOMPARE(ini.ReadInteger(u"GUID_PARAMS"_s, u"GuidCount"_s, 0), 7);
    // The -g option is saved as AutoGen=1 in the chosen file, along with the count from -c.
    QCOMPARE(ini.ReadString(u"GUID_PARAMS"_s, u"AutoGen"_s, {}), u"1"_s);
}

void TestWindowSettings::resetOptionThenOverrides()
{
    WriteSettings("[MAIN]\r\nWidth=700\r\nHeight=300\r\n[GUID_PARAMS]\r\nGuidCount=77\r\nGuidFormat=9\r\n"
                  "LowerCase=1\r\nPrefixStr=[mine]\r\n");
    // --reset discards the file's format, case and size, while -c 5 is applied after it.
    NewForm({u"--reset"_s, u"-c"_s, u"5"_s});
    QCOMPARE(Find<QComboBox>(m_form, "cbFormat")->currentIndex(), 3);
    QVERIFY(!Find<QCheckBox>(m_form, "chLowerCase")->isChecked());
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 5);
    // As with the Reset command, the prefix text from the file is kept.
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), u"mine"_s);
    QCOMPARE(m_form->size(), QSize(375, 524));
    // Reset ticks generation at start-up, so the start generated.
    QCOMPARE(m_form->Session()->List()->TotalRowCount(), 5);
}

// QTEST_MAIN builds the application and runs every private slot in declaration order, each wrapped
// in init and cleanup.
QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
