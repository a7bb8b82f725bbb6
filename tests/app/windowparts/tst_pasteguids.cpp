// The main window's Paste GUIDs command: what a pasted text adds to the list
// and reports, the limit on its lines, a stop part way, and GUIDs that come
// back unchanged from any form the program copies them in.

#include "findchild.h"
#include "formmain.h"
#include "guidlines.h"
#include "guidlistview.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "listcommands.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "treepath.h"

using testwidgets::Find;
using namespace Qt::StringLiterals;

namespace {

// Folder of the language files that ship with the program; the plural-form tests join a data row's
// file name to it with a slash and load that file into the window's language manager.
const QString ShippedDir = TreePath(QUORVALE_LANG_SOURCE_DIR);

// Collects the registry text of each row from first to the end, in row order; with seven rows and
// first 2 it gives rows 2 to 6, so a test can look only at what a paste appended after rows it
// generated.
QStringList RegistryTexts(const TGuidListModel *list, int first = 0)
{
    QStringList texts;
    for (int row = first; row < list->rowCount(); ++row)
        texts << list->RegistryText(row);
    return texts;
}

// Many lines of one GUID, ended by CR LF.
QString RepeatedLines(qsizetype count)
{
    // Every line is the same valid GUID and 40 characters long with its CR LF, so pasting count
    // lines adds count rows and skips none, which the limit, stop and plural tests rely on.
    return u"{01020304-0506-0708-090A-0B0C0D0E0F10}\r\n"_s.repeated(count);
}

} // namespace

// Each test gets a fresh main window over its own isolated settings; some tests reach the paste
// through the clipboard and the Paste GUIDs action, others hand a text straight to the list
// commands' Paste, which leaves the clipboard out.
class TestPasteGuids : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandFollowsTheClipboard();
    void mixedText();
    void lineLimit_data();
    void lineLimit();
    void closeStopsThePaste();
    void copiedGuidsComeBack_data();
    void copiedGuidsComeBack();
    void countsTakeTheirPluralForm_data();
    void countsTakeTheirPluralForm();
    void refusalCountsTakeTheirPluralForm_data();
    void refusalCountsTakeTheirPluralForm();
    void olderLanguageFileKeepsWholeTexts();
    void skippedLineIsQuotedVisibly_data();
    void skippedLineIsQuotedVisibly();

private:
    // Sets the count spin box and runs Generate, so the list holds count rows before a paste.
    void Generate(int count);
    // Puts the text on the system clipboard and runs Paste GUIDs once the action has noticed the
    // change and enabled itself.
    void Paste(const QString &text);

    // Made before the window and reset after it, so the window is built and destroyed while the
    // isolated settings are in place.
    std::unique_ptr<TIsolatedSettings> m_settings;
    std::unique_ptr<TFormMain> m_form;
};

void TestPasteGuids::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = std::make_unique<TFormMain>(QStringList{u"--nosave"_s});
}

void TestPasteGuids::cleanup()
{
    m_form.reset();
    m_settings.reset();
}

void TestPasteGuids::Generate(int count)
{
    Find<QSpinBox>(m_form.get(), "spinCount")->setValue(count);
    Find<QAction>(m_form.get(), "actGenerate")->trigger();
}

void TestPasteGuids::Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    auto *paste = Find<QAction>(m_form.get(), "actPasteGuids");
    // The action's enabled state follows the clipboard's change notice, which may arrive after
    // setText returns, so QTRY_VERIFY polls until it is enabled; triggering a disabled QAction
    // does nothing.
    QTRY_VERIFY(paste->isEnabled());
    paste->trigger();
}

void TestPasteGuids::commandFollowsTheClipboard()
{
    auto *paste = Find<QAction>(m_form.get(), "actPasteGuids");
    // Paste GUIDs takes Ctrl+V and, in both the Edit menu and the grid's pop-up menu, sits
    // directly after Copy all.
    QCOMPARE(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    for (const char *menu : {"mnuEdit", "pmGrid"}) {
        const QList<QAction *> items = Find<QMenu>(m_form.get(), menu)->actions();
        QCOMPARE(items.indexOf(paste), items.indexOf(Find<QAction>(m_form.get(), "actCopyAll")) + 1);
    }
    // An empty clipboard disables the command; any text, even one holding no GUID, enables it
    // again.
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!paste->isEnabled());
    QGuiApplication::clipboard()->setText(u"x"_s);
    QTRY_VERIFY(paste->isEnabled());
}

void TestPasteGuids::mixedText()
{
    Generate(2);
    const QStringList before = RegistryTexts(m_form->Session()->List());
    QSignalSpy inserted(m_form->Session()->List(), &QAbstractItemModel::rowsInserted);
    // Nine lines mix forms: a braced GUID, a URN padded with spaces and a tab, a DEFINE_GUID line,
    // a GUID in parentheses, 32 bare hex digits, a braced GUID whose last group is one digit
    // short, an unbraced GUID and two blank or space-only lines. Five parse, the DEFINE_GUID line
    // and the short GUID are skipped, and the blank lines count as neither.
    Paste(u"{11111111-2222-3333-4444-555555555555}\r\n"
          "\r\n"
          "  urn:uuid:aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\t\r\n"
          "DEFINE_GUID(name, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA, 0xB);\n"
          "   \n"
          "(01020304-0506-0708-090a-0b0c0d0e0f10)\n"
          "ffffffffeeeeddddccccbbbbbbbbbbbb\n"
          "{11111111-2222-3333-4444-55555555555}\n"
          "7fd5ee8c-0f0e-7a6b-9c3d-112233445566"_s);

    TGuidListModel *list = m_form->Session()->List();
    // Each added GUID comes back in registry form, braced and upper case, whatever case or
    // wrapping it was pasted in, and in the order of the pasted lines.
    QCOMPARE(
        RegistryTexts(list, 2),
        (QStringList{u"{11111111-2222-3333-4444-555555555555}"_s, u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_s,
                     u"{01020304-0506-0708-090A-0B0C0D0E0F10}"_s, u"{FFFFFFFF-EEEE-DDDD-CCCC-BBBBBBBBBBBB}"_s,
                     u"{7FD5EE8C-0F0E-7A6B-9C3D-112233445566}"_s}));
    // The two generated rows are left unchanged and stay ahead of the pasted ones.
    QCOMPARE(RegistryTexts(list).first(2), before);
    // All five rows arrive through a single rowsInserted signal rather than one per GUID.
    QCOMPARE(inserted.count(), 1);
    // Row numbers run on without a gap: 1 and 2 generated, then 3 to 7 pasted.
    for (int row = 0; row < list->rowCount(); ++row)
        QCOMPARE(list->Number(row), quint32(row + 1));
    // The first skipped line is quoted cut to 40 characters plus three dots; "DEFINE_GUID(name,
    // 0x1, 0x2, 0x3, 0x4, 0x" is exactly those 40.
    QCOMPARE(m_form->Status(),
             u"5 GUIDs added, 2 lines skipped, the first: \"DEFINE_GUID(name, 0x1, 0x2, 0x3, 0x4, 0x...\""_s);
    // With rows in the list, Copy all is enabled.
    QVERIFY(Find<QAction>(m_form.get(), "actCopyAll")->isEnabled());
}

void TestPasteGuids::lineLimit_data()
{
    // lines counts the GUID lines besides the blank ones around them; taken says whether the paste
    // is accepted.
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<bool>("taken");
    // The status strings below show MaxPastedLines as 250 000, so the rows sit exactly on the
    // limit and one past it.
    QTest::addRow("the most a paste takes") << MaxPastedLines << true;
    QTest::addRow("one line more") << MaxPastedLines + 1 << false;
}

void TestPasteGuids::lineLimit()
{
    QFETCH(qsizetype, lines);
    QFETCH(bool, taken);
    // The window is sized and shown so the grid has a real viewport in which the last row's place
    // can be checked.
    m_form->resize(760, 560);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Generate(3);
    const QStringList before = RegistryTexts(m_form->Session()->List());
    // Blank lines do not count.
    Paste(u"\r\n\r\n"_s + RepeatedLines(lines) + u"\r\n \r\n"_s);
    TGuidListModel *list = m_form->Session()->List();
    if (taken) {
        // An accepted paste appends every GUID line to the three generated rows.
        QCOMPARE(list->rowCount(), 3 + int(lines));
        QCOMPARE(m_form->Status(), u"250 000 GUIDs added, 0 lines skipped"_s);
        // The grid scrolls to the newest row, so its rectangle lies wholly inside the viewport.
        const QRect last = m_form->Grid()->visualRect(list->index(list->rowCount() - 1, 0));
        QVERIFY(m_form->Grid()->viewport()->rect().contains(last));
    } else {
        // A refused paste leaves the list as it was, and the status gives both the line count and
        // the limit.
        QCOMPARE(RegistryTexts(list), before);
        QCOMPARE(m_form->Status(),
                 u"Nothing was pasted: the clipboard holds 250 001 lines, a paste takes at most 250 000"_s);
    }
}

void TestPasteGuids::closeStopsThePaste()
{
    // The close comes with the first look at the window's events, after
    // the first step of lines.
    QTimer::singleShot(0, m_form.get(), [this] { m_form->close(); });
    // With three steps of GUID lines queued, only the first step lands; the trailing oops line is
    // never read, so the skipped count stays 0 and the status shows the 500 rows of that step.
    m_form->ListCommands()->Paste(RepeatedLines(3 * PasteLinesPerStep) + u"oops\n"_s);
    QCOMPARE(m_form->Session()->List()->rowCount(), int(PasteLinesPerStep));
    QCOMPARE(m_form->Status(), u"Paste stopped: 500 GUIDs added, 0 lines skipped"_s);
    // A stopped paste still clears the session's busy flag.
    QVERIFY(!m_form->Session()->Busy());
    // The window stayed open and takes the next paste.
    m_form->ListCommands()->Paste(RepeatedLines(2));
    // The second paste's two rows go after the 500 kept ones.
    QCOMPARE(m_form->Session()->List()->rowCount(), int(PasteLinesPerStep) + 2);
}

void TestPasteGuids::copiedGuidsComeBack_data()
{
    // format is an item of the cbFormat combo box and lowerCase the tick of chLowerCase at the
    // time the list is copied.
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("lowerCase");
    QTest::addRow("registry form") << 3 << false;
    QTest::addRow("URN, lower case") << 5 << true;
    QTest::addRow("plain hex") << 4 << false;
}

void TestPasteGuids::copiedGuidsComeBack()
{
    QFETCH(int, format);
    QFETCH(bool, lowerCase);
    // The rows are generated with item 1 of cbGuidKind selected.
    Find<QComboBox>(m_form.get(), "cbGuidKind")->setCurrentIndex(1);
    Generate(1000);
    const QStringList made = RegistryTexts(m_form->Session()->List());
    Find<QComboBox>(m_form.get(), "cbFormat")->setCurrentIndex(format);
    Find<QCheckBox>(m_form.get(), "chLowerCase")->setChecked(lowerCase);
    // Copy all writes every row to the clipboard in the chosen form, Clear list empties the list,
    // and Paste GUIDs reads that clipboard back.
    Find<QAction>(m_form.get(), "actCopyAll")->trigger();
    Find<QAction>(m_form.get(), "actClearList")->trigger();
    QCOMPARE(m_form->Session()->List()->rowCount(), 0);
    Find<QAction>(m_form.get(), "actPasteGuids")->trigger();
    // The pasted rows equal the generated ones in text and order; 1000 rows also show the
    // thousands group in the status, "1 000".
    QCOMPARE(RegistryTexts(m_form->Session()->List()), made);
    QCOMPARE(m_form->Status(), u"1 000 GUIDs added, 0 lines skipped"_s);
}

// Each row gives a language file, counts of GUID and skipped lines, and the whole status expected;
// the counts reach different plural forms, as Polish shows with identyfikator, identyfikatory and
// identyfikatorów, and wiersz, wiersze and wierszy.
void TestPasteGuids::countsTakeTheirPluralForm_data()
{
    QTest::addColumn<QString>("file"); // empty: the built-in texts
    QTest::addColumn<int>("guids");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("status");
    // With no skipped line the status ends after the skipped count and quotes nothing.
    QTest::addRow("built-in 1, 0") << "" << 1 << 0 << u"1 GUID added, 0 lines skipped"_s;
    QTest::addRow("built-in 2, 1") << "" << 2 << 1 << u"2 GUIDs added, 1 line skipped, the first: \"x\""_s;
    QTest::addRow("English 0, 1") << "English.ini" << 0 << 1
                                  << u"0 GUIDs added, 1 line skipped, the first: \"x\""_s;
    // The quote marks around the first skipped line follow the language as well: low-high marks in
    // German and Polish, guillemets in Spanish and French, with spaces inside in French.
    QTest::addRow("German 1, 2") << "German.ini" << 1 << 2
                                 << u"1 GUID hinzugefügt, 2 Zeilen übersprungen, die erste: „x“"_s;
    QTest::addRow("Dutch 1, 0") << "Dutch.ini" << 1 << 0 << u"1 GUID toegevoegd, 0 regels overgeslagen"_s;
    QTest::addRow("Italian 1, 0") << "Italian.ini" << 1 << 0 << u"1 GUID aggiunto, 0 righe saltate"_s;
    QTest::addRow("Spanish 2, 1") << "Spanish.ini" << 2 << 1
                                  << u"2 GUID añadidos, 1 línea omitida, la primera: «x»"_s;
    QTest::addRow("French 0, 1") << "French.ini" << 0 << 1
                                 << u"0 GUID ajouté, 1 ligne ignorée, la première : « x »"_s;
    QTest::addRow("French 2, 0") << "French.ini" << 2 << 0 << u"2 GUID ajoutés, 0 ligne ignorée"_s;
    QTest::addRow("Portuguese 1, 0") << "Portuguese_BR.ini" << 1 << 0
                                     << u"1 GUID adicionado, 0 linha ignorada"_s;
    QTest::addRow("Portuguese 2, 2") << "Portuguese_BR.ini" << 2 << 2
                                     << u"2 GUIDs adicionados, 2 linhas ignoradas, a primeira: \"x\""_s;
    QTest::addRow("Polish 1, 0")
        << "Polish.ini" << 1 << 0
        << u"Wklejanie zakończone: dodano 1 identyfikator GUID, pominięto 0 wierszy"_s;
    QTest::addRow("Polish 3, 2")
        << "Polish.ini" << 3 << 2
        << u"Wklejanie zakończone: dodano 3 identyfikatory GUID, pominięto 2 wiersze, "
           "pierwszy: „x”"_s;
    QTest::addRow("Polish 12, 22") << "Polish.ini" << 12 << 22
                                   << u"Wklejanie zakończone: dodano 12 identyfikatorów GUID, pominięto 22 "
                                      "wiersze, pierwszy: „x”"_s;
    QTest::addRow("Polish 5, 1")
        << "Polish.ini" << 5 << 1
        << u"Wklejanie zakończone: dodano 5 identyfikatorów GUID, pominięto 1 wiersz, "
           "pierwszy: „x”"_s;
}

// Each count of the status line takes the plural form its number asks for
// in the language in force.
void TestPasteGuids::countsTakeTheirPluralForm()
{
    QFETCH(QString, file);
    QFETCH(int, guids);
    QFETCH(int, skipped);
    QFETCH(QString, status);
    // An empty file name keeps the built-in texts the window starts with.
    if (!file.isEmpty())
        m_form->Language()->Manager()->LoadLanguageFile(ShippedDir + u'/' + file);
    // The x lines come before the GUID lines, so whenever skipped is above 0 the first skipped
    // line, the one quoted, is "x".
    m_form->ListCommands()->Paste(u"x\n"_s.repeated(skipped) + RepeatedLines(guids));
    // Each GUID line adds one row; the x lines add none.
    QCOMPARE(m_form->Session()->List()->rowCount(), guids);
    QCOMPARE(m_form->Status(), status);
}

void TestPasteGuids::refusalCountsTakeTheirPluralForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addRow("built-in")
        << "" << u"Nothing was pasted: the clipboard holds 250 002 lines, a paste takes at most 250 000"_s;
    // The Polish text puts 250 002 in the form ending in wiersze.
    QTest::addRow("Polish")
        << "Polish.ini"
        << u"Nic nie wklejono: schowek zawiera 250 002 wiersze, a jednorazowo można wkleić "
           "najwyżej 250 000"_s;
}

void TestPasteGuids::refusalCountsTakeTheirPluralForm()
{
    QFETCH(QString, file);
    QFETCH(QString, status);
    if (!file.isEmpty())
        m_form->Language()->Manager()->LoadLanguageFile(ShippedDir + u'/' + file);
    // MaxPastedLines + 2 is 250 002 non-blank lines, two past the limit, so the whole paste is
    // refused and no row is added.
    m_form->ListCommands()->Paste(u"x\n"_s.repeated(MaxPastedLines + 2));
    QCOMPARE(m_form->Session()->List()->rowCount(), 0);
    QCOMPARE(m_form->Status(), status);
}

// A file written when the paste texts held bare numbers ("%1 GUIDs
// hinzugefügt") leaves the built-in texts whole instead of doubling the
// nouns around the counted phrases.
void TestPasteGuids::olderLanguageFileKeepsWholeTexts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"German.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A UTF-8 language file with a byte order mark and CR LF line ends that defines only
    // Status_Pasted, with bare %1 and %2; the literal is split before "bersprungen" because a hex
    // escape runs on through every following hex digit, and b is one.
    file.write("\xEF\xBB\xBF[Info]\r\nLangName_InEnglish=German\r\nLangName_Native=Deutsch\r\n[MAIN]\r\n"
               "Status_Pasted=%1 GUIDs hinzugef\xC3\xBCgt, %2 Zeilen \xC3\xBC"
               "bersprungen\r\n");
    file.close();
    m_form->Language()->Manager()->LoadLanguageFile(path);
    m_form->ListCommands()->Paste(RepeatedLines(1));
    // The built-in English text is used whole, with its own plural forms.
    QCOMPARE(m_form->Status(), u"1 GUID added, 0 lines skipped"_s);
}

void TestPasteGuids::skippedLineIsQuotedVisibly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("quote"); // as the status line ends
    // Characters that show nothing clear, such as a byte order mark, a no-break space or a control
    // character, appear in the quote as a backslash, u and four hex digits, inside straight double
    // quotes.
    QTest::addRow("byte-order mark before a GUID") << u"\uFEFF{01020304-0506-0708-090A-0B0C0D0E0F10}"_s
                                                   << u"\"\\uFEFF{01020304-0506-0708-090A-0B0C0D0E0F10}\""_s;
    QTest::addRow("byte-order mark alone") << u"\uFEFF"_s << u"\"\\uFEFF\""_s;
    QTest::addRow("no-break space before a GUID") << u"\u00A0{01020304-0506-0708-090A-0B0C0D0E0F10}"_s
                                                  << u"\"\\u00A0{01020304-0506-0708-090A-0B0C0D0E0F10}\""_s;
    QTest::addRow("control character inside") << u"abc\u0007def"_s << u"\"abc\\u0007def\""_s;
    // Fifty copies of U+0141 are cut to forty whole characters and three dots, so the cut counts
    // characters rather than encoded bytes.
    QTest::addRow("long non-ASCII line cut between characters")
        << QString(50, QChar(0x141)) << u"\""_s + QString(40, QChar(0x141)) + u"...\""_s;
}

void TestPasteGuids::skippedLineIsQuotedVisibly()
{
    QFETCH(QString, line);
    QFETCH(QString, quote);
    // A valid GUID comes first, so the test line is the only skipped line and therefore the one
    // quoted.
    Paste(u"{11111111-2222-3333-4444-555555555555}\r\n"_s + line + u"\r\n"_s);
    QCOMPARE(m_form->Session()->List()->rowCount(), 1);
    // The whole status is printed when the end does not match.
    QVERIFY2(m_form->Status().endsWith(quote), qPrintable(m_form->Status()));
}

QTEST_MAIN(TestPasteGuids)
#include "tst_pasteguids.moc"
