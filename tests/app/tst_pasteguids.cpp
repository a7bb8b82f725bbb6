// The main window's Paste GUIDs command: what a pasted text adds to the list
// and reports, the limit on its lines, a stop part way, and GUIDs that come
// back unchanged from any form the program copies them in.

#include "findchild.h"
#include "formmain.h"
#include "guidlines.h"
#include "guidlistview.h"
#include "isolatedsettings.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

using testwidgets::Find;
using namespace Qt::StringLiterals;

namespace {

// Returns the registry text of each row from first to the end. A first at or past rowCount gives
// an empty list.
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
    // Each line is 40 characters of GUID plus CR LF, and count 0 gives an empty string.
    return u"{01020304-0506-0708-090A-0B0C0D0E0F10}\r\n"_s.repeated(count);
}

} // namespace

// Each test gets a new window over isolated settings through init and cleanup, so one test's list,
// status and options never reach the next.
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
    void skippedLineIsQuotedVisibly_data();
    void skippedLineIsQuotedVisibly();

private:
    void Generate(int count);
    void Paste(const QString &text);

    std::unique_ptr<TIsolatedSettings> m_settings;
    std::unique_ptr<TFormMain> m_form;
};

void TestPasteGuids::init()
{
    // The settings isolation is created before the window so the window reads and writes only the
    // isolated settings.
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = std::make_unique<TFormMain>(QStringList{u"--nosave"_s});
}

void TestPasteGuids::cleanup()
{
    // The window goes first because it was made over the isolated settings, so the two are torn
    // down in the reverse order of init.
    m_form.reset();
    m_settings.reset();
}

void TestPasteGuids::Generate(int count)
{
    Find<QSpinBox>(m_form.get(), "spinCount")->setValue(count);
    // The count is set before the action fires, so generating uses that count.
    Find<QAction>(m_form.get(), "actGenerate")->trigger();
}

void TestPasteGuids::Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    auto *paste = Find<QAction>(m_form.get(), "actPasteGuids");
    // The command becomes enabled only after the window has seen the new clipboard text, so
    // triggering it before that would do nothing.
    QTRY_VERIFY(paste->isEnabled());
    paste->trigger();
}

void TestPasteGuids::commandFollowsTheClipboard()
{
    auto *paste = Find<QAction>(m_form.get(), "actPasteGuids");
    QCOMPARE(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    // Paste GUIDs must sit right after Copy All both in the Edit menu and in the grid's context
    // menu.
    for (const char *menu : {"mnuEdit", "pmGrid"}) {
        const QList<QAction *> items = Find<QMenu>(m_form.get(), menu)->actions();
        QCOMPARE(items.indexOf(paste), items.indexOf(Find<QAction>(m_form.get(), "actCopyAll")) + 1);
    }
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!paste->isEnabled());
    // Any text enables the command, even text with no GUID in it.
    QGuiApplication::clipboard()->setText(u"x"_s);
    QTRY_VERIFY(paste->isEnabled());
}

void TestPasteGuids::mixedText()
{
    // The two generated rows come first, so the pasted GUIDs are checked starting from row 2.
    Generate(2);
    const QStringList before = RegistryTexts(m_form->GuidList());
    QSignalSpy inserted(m_form->GuidList(), &QAbstractItemModel::rowsInserted);
    // The text mixes CR LF and LF line ends, a blank line and a space-only line, a URN with
    // leading spaces and a trailing tab, a GUID in parentheses, bare hex, a DEFINE_GUID line, and
    // a last group one digit short. Five GUIDs are taken; the DEFINE_GUID line and the short one
    // are skipped, and the blank lines are not counted.
    Paste(u"{11111111-2222-3333-4444-555555555555}\r\n"
          "\r\n"
          "  urn:uuid:aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\t\r\n"
          "DEFINE_GUID(name, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA, 0xB);\n"
          "   \n"
          "(01020304-0506-0708-090a-0b0c0d0e0f10)\n"
          "ffffffffeeeeddddccccbbbbbbbbbbbb\n"
          "{11111111-2222-3333-4444-55555555555}\n"
          "7fd5ee8c-0f0e-7a6b-9c3d-112233445566"_s);

    TGuidListModel *list = m_form->GuidList();
    // Each GUID, whatever form it was pasted in, comes back as braced upper-case registry text, in
    // the order of the paste.
    QCOMPARE(
        RegistryTexts(list, 2),
        (QStringList{u"{11111111-2222-3333-4444-555555555555}"_s, u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"_s,
                     u"{01020304-0506-0708-090A-0B0C0D0E0F10}"_s, u"{FFFFFFFF-EEEE-DDDD-CCCC-BBBBBBBBBBBB}"_s,
                     u"{7FD5EE8C-0F0E-7A6B-9C3D-112233445566}"_s}));
    QCOMPARE(RegistryTexts(list).first(2), before);
    // The whole paste arrives as a single rowsInserted signal.
    QCOMPARE(inserted.count(), 1);
    // Numbers start at 1 and carry on across the generated rows and the pasted ones.
    for (int row = 0; row < list->rowCount(); ++row)
        QCOMPARE(list->Number(row), quint32(row + 1));
    // Only the first skipped line is quoted, cut to its first 40 characters and followed by "...".
    // Here those 40 characters end at "0x" of the fifth value.
    QCOMPARE(m_form->Status(),
             u"5 GUIDs added, 2 lines skipped, the first: \"DEFINE_GUID(name, 0x1, 0x2, 0x3, 0x4, 0x...\""_s);
    QVERIFY(Find<QAction>(m_form.get(), "actCopyAll")->isEnabled());
}

void TestPasteGuids::lineLimit_data()
{
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<bool>("taken");
    // The rows are the limit itself and one line over it.
    QTest::addRow("the most a paste takes") << MaxPastedLines << true;
    QTest::addRow("one line more") << MaxPastedLines + 1 << false;
}

void TestPasteGuids::lineLimit()
{
    QFETCH(qsizetype, lines);
    QFETCH(bool, taken);
    m_form->resize(760, 560);
    // The window is shown so the grid has real geometry for the scroll check below.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Generate(3);
    const QStringList before = RegistryTexts(m_form->GuidList());
    // Blank lines do not count.
    Paste(u"\r\n\r\n"_s + RepeatedLines(lines) + u"\r\n \r\n"_s);
    TGuidListModel *list = m_form->GuidList();
    if (taken) {
        QCOMPARE(list->rowCount(), 3 + int(lines));
        // Thousands in the status are grouped with a space.
        QCOMPARE(m_form->Status(), u"250 000 GUIDs added, 0 lines skipped"_s);
        // After a large paste the grid is scrolled so that the last row lies inside the viewport.
        const QRect last = m_form->Grid()->visualRect(list->index(list->rowCount() - 1, 0));
        QVERIFY(m_form->Grid()->viewport()->rect().contains(last));
    } else {
        // When the text goes over the limit nothing is added at all, not even part of it.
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
    // Three steps of lines plus one bad line cannot finish in a single step. Only the first step's
    // rows stay, and since the bad line is never reached, 0 lines are skipped.
    m_form->PasteGuids(RepeatedLines(3 * PasteLinesPerStep) + u"oops\n"_s);
    QCOMPARE(m_form->GuidList()->rowCount(), int(PasteLinesPerStep));
    // The status's 500 is PasteLinesPerStep, the size of one step.
    QCOMPARE(m_form->Status(), u"Paste stopped: 500 GUIDs added, 0 lines skipped"_s);
    // After a stop the window is no longer busy, and the second paste below needs that.
    QVERIFY(!m_form->Busy());
    // The window stayed open and takes the next paste.
    m_form->PasteGuids(RepeatedLines(2));
    QCOMPARE(m_form->GuidList()->rowCount(), int(PasteLinesPerStep) + 2);
}

void TestPasteGuids::copiedGuidsComeBack_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("lowerCase");
    // The value in the second column is the cbFormat index each row's name describes.
    QTest::addRow("registry form") << 3 << false;
    QTest::addRow("URN, lower case") << 5 << true;
    QTest::addRow("plain hex") << 4 << false;
}

void TestPasteGuids::copiedGuidsComeBack()
{
    QFETCH(int, format);
    QFETCH(bool, lowerCase);
    Find<QComboBox>(m_form.get(), "cbGuidKind")->setCurrentIndex(1);
    Generate(1000);
    const QStringList made = RegistryTexts(m_form->GuidList());
    Find<QComboBox>(m_form.get(), "cbFormat")->setCurrentIndex(format);
    Find<QCheckBox>(m_form.get(), "chLowerCase")->setChecked(lowerCase);
    // Copy All puts the whole list on the clipboard in the chosen form, and the list is then
    // cleared so that only the paste can fill it again.
    Find<QAction>(m_form.get(), "actCopyAll")->trigger();
    Find<QAction>(m_form.get(), "actClearList")->trigger();
    QCOMPARE(m_form->GuidList()->rowCount(), 0);
    Find<QAction>(m_form.get(), "actPasteGuids")->trigger();
    // Same texts, same order: the form and the letter case lose nothing on the round trip.
    QCOMPARE(RegistryTexts(m_form->GuidList()), made);
    QCOMPARE(m_form->Status(), u"1 000 GUIDs added, 0 lines skipped"_s);
}

void TestPasteGuids::skippedLineIsQuotedVisibly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("quote"); // as the status line ends
    QTest::addRow("byte-order mark before a GUID") << u"\uFEFF{01020304-0506-0708-090A-0B0C0D0E0F10}"_s
                                                   << u"\"\\uFEFF{01020304-0506-0708-090A-0B0C0D0E0F10}\""_s;
    QTest::addRow("byte-order mark alone") << u"\uFEFF"_s << u"\"\\uFEFF\""_s;
    QTest::addRow("no-break space before a GUID") << u"\u00A0{01020304-0506-0708-090A-0B0C0D0E0F10}"_s
                                                  << u"\"\\u00A0{01020304-0506-0708-090A-0B0C0D0E0F10}\""_s;
    QTest::addRow("control character inside") << u"abc\u0007def"_s << u"\"abc\\u0007def\""_s;
    QTest::addRow("long non-ASCII line cut between characters")
        << QString(50, QChar(0x141)) << u"\""_s + QString(40, QChar(0x141)) + u"...\""_s;
}

void TestPasteGuids::skippedLineIsQuotedVisibly()
{
    QFETCH(QString, line);
    QFETCH(QString, quote);
    // The valid GUID first makes the second line the first one skipped, so that line is the one
    // quoted at the end of the status.
    Paste(u"{11111111-2222-3333-4444-555555555555}\r\n"_s + line + u"\r\n"_s);
    QCOMPARE(m_form->GuidList()->rowCount(), 1);
    QVERIFY2(m_form->Status().endsWith(quote), qPrintable(m_form->Status()));
}

QTEST_MAIN(TestPasteGuids)
#include "tst_pasteguids.moc"
