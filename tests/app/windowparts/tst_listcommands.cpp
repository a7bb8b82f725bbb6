// The list, view, window and help commands of the main window, driven by
// object name on the offscreen platform.

#include "appicons.h"
#include "apputils.h"
#include "collapsiblepanel.h"
#include "errorbox.h"
#include "findchild.h"
#include "formabout.h"
#include "formmain.h"
#include "guidlistview.h"
#include "helpcommands.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "listoutput.h"
#include "ordinaryuser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "refusingclipboard.h"
#include "treepath.h"
#include "urlcatcher.h"

#include "filesizelimit.h"
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cerrno>
#include <cstring>

using testwidgets::Find;

namespace {

// Reads a whole file; a file that cannot be opened gives an empty array, which differs from any
// non-empty expected content.
QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What deleting selected rows one at a time from the bottom reports and
// leaves: the progress texts, and the flags of the rows that stay. The stop
// request is seen at the progress point after stopAfterYields yields.
struct TRemovalTrace
{
    // Status texts in order: one for each progress point, then the final "Removed" text.
    QStringList statuses;
    // Selection flags of the rows that are left, in grid order.
    QList<bool> remaining;
    // Rows deleted before the walk ended.
    int removed = 0;
};

// Predicts what the window's removal shows. It walks from the last row to the first, deletes
// selected rows, and at each index divisible by 151 records "Removing rows... n / total". Example:
// 5 rows, with rows 1 and 3 selected. Row 3 goes, then row 1, and index 0 records "Removing
// rows... 2 / 2", followed by "Removed 2 GUIDs".
TRemovalTrace SimulateRemoval(QList<bool> selected, int stopAfterYields = -1)
{
    TRemovalTrace trace;
    // The total is grouped as the window shows it, for example "1 000" in
    // listChangesRefusedDuringRemoval.
    const QString total = GroupDigits(selected.count(true));
    // With the default of -1 the walk never stops early. With 1, the first progress point raises
    // yields to 1, and the second records its text and breaks.
    int yields = 0;
    for (int i = int(selected.size()) - 1; i >= 0; --i) {
        if (selected.at(i)) {
            // Removing at i leaves every index below i in place, so walking downwards needs no
            // index adjustment.
            selected.removeAt(i);
            ++trace.removed;
        }
        if (i % 151 == 0) {
            trace.statuses.append(
                QStringLiteral("Removing rows... %1 / %2").arg(GroupDigits(trace.removed), total));
            if (stopAfterYields >= 0 && yields >= stopAfterYields)
                break;
            ++yields;
        }
    }
    // Added even after a stop, so the last status is always the "Removed" text.
    trace.statuses.append(QStringLiteral("Removed %1 GUIDs").arg(GroupDigits(trace.removed)));
    trace.remaining = selected;
    return trace;
}

} // namespace

// init gives each slot new isolated settings, a new window and an empty error list. m_dir stays
// the same for the whole run, so each slot saves under a file name of its own.
class TestListCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enablingTable_data();
    void enablingTable();
    void copyAllFormatsAndTrims();
    void copyAllTrimsOnlyTheEdges_data();
    void copyAllTrimsOnlyTheEdges();
    void copyNothingLeavesClipboardAndStatus_data();
    void copyNothingLeavesClipboardAndStatus();
    void copySelectedInGridOrder();
    void copyRefusedByTheClipboard_data();
    void copyRefusedByTheClipboard();
    void saveAllBytesKeepBlanks();
    void saveSelectedInGridOrder();
    void saveCancelledDoesNothing();
    void saveDialogStartsInTheProgramFolderThenAtTheLastFile();
    void saveFailureKeepsEarlierFile();
    void saveKeepsAWriteProtectedFile();
    void saveOnFullDiskShowsReason_data();
    void saveOnFullDiskShowsReason();
    void saveAllOfALongListIsCopyAllsText();
    void saveShowsItIsBusy_data();
    void saveShowsItIsBusy();
    void removal_data();
    void removal();
    void closeDuringRemovalStopsIt();
    void listChangesRefusedDuringRemoval();
    void headerClickRefusedKeepsSortIndicator();
    void invertTwiceRestores();
    void shortcutsFromTheGrid();
    void clearList();
    void viewToggles_data();
    void viewToggles();
    void panelCaptions();
    void prefixEnablesItsBox();
    void footers();
    void helpCommandsOpenAddresses();
    void stayOnTopAndAbout();
    void actionTable_data();
    void actionTable();
    void menusToolbarAndContextMenu_data();
    void menusToolbarAndContextMenu();

private:
    // Sets the count box and triggers the command, as a user would.
    void Generate(int count);
    QAction *Action(const char *name) { return Find<QAction>(m_form, name); }
    // Selection flags of every row in the list's current order.
    QList<bool> SelectedFlags() const;

    // Recreated in init before the window, so each window is built with its own settings already
    // in place.
    std::unique_ptr<TIsolatedSettings> m_settings;
    // Created in init and deleted in cleanup, after the hooks that reach it are cleared.
    TFormMain *m_form = nullptr;
    QStringList m_errors;
    // One temporary folder for the whole run; it is removed when the test object goes.
    QTemporaryDir m_dir;
};

void TestListCommands::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
    m_errors.clear();
    // Messages meant for the error box are collected in m_errors, so tests can count and read
    // them.
    SetErrorBoxHook([this](const QString &message) { m_errors.append(message); });
}

void TestListCommands::cleanup()
{
    SetErrorBoxHook(nullptr);
    // An empty hook, so that no file name from this slot reaches the next one.
    SetSaveFileNameHook({});
    // The window is deleted before its settings object, the reverse of the order init used.
    delete m_form;
    m_settings.reset();
}

void TestListCommands::Generate(int count)
{
    Find<QSpinBox>(m_form, "spinCount")->setValue(count);
    Action("actGenerate")->trigger();
}

QList<bool> TestListCommands::SelectedFlags() const
{
    QList<bool> flags;
    for (int row = 0; row < m_form->Session()->List()->rowCount(); ++row)
        flags.append(m_form->Session()->List()->IsSelected(row));
    return flags;
}

void TestListCommands::enablingTable_data()
{
    // rows is the number to generate, selected gives the row indexes to select, and enabled names
    // the commands expected to be enabled; every other listed command must be disabled.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("enabled");
    const QStringList all{"actCopySelected",   "actCopyAll",         "actSelectAll",
                          "actUnselectAll",    "actInvertSelection", "actClearList",
                          "actRemoveSelected", "actSaveList_All",    "actSaveList_Selected"};
    // No rows: every command is disabled.
    QTest::addRow("no rows") << 0 << QList<int>{} << QStringList{};
    // Without a selection, only the commands that act on the whole list are enabled.
    QTest::addRow("rows, no selection")
        << 3 << QList<int>{}
        << QStringList{"actSelectAll", "actCopyAll", "actSaveList_All", "actInvertSelection", "actClearList"};
    QTest::addRow("some selected") << 3 << QList<int>{1} << all;
    QStringList allSelected = all;
    allSelected.removeOne(QStringLiteral("actSelectAll"));
    // With every row selected, only Select All is disabled.
    QTest::addRow("all selected") << 3 << QList<int>{0, 1, 2} << allSelected;
}

void TestListCommands::enablingTable()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, enabled);
    if (rows > 0)
        Generate(rows);
    for (int row : selected)
        m_form->Session()->List()->SetSelected(row, true);
    // SetSelected changes the model directly, so InitControls is called to update the commands'
    // enabled state.
    m_form->InitControls();
    for (const char *name :
         {"actCopySelected", "actCopyAll", "actSelectAll", "actUnselectAll", "actInvertSelection",
          "actClearList", "actRemoveSelected", "actSaveList_All", "actSaveList_Selected"})
        QVERIFY2(Action(name)->isEnabled() == enabled.contains(QLatin1String(name)), name);
    // The counts must agree with the data; "some selected" gives 1 selected and 2 unselected out
    // of 3.
    const TGridInfo info = m_form->GridArea()->GetGridInfo();
    QCOMPARE(info.RowCount, rows);
    QCOMPARE(info.SelectedCount, int(selected.size()));
    QCOMPARE(info.UnselectedCount, rows - int(selected.size()));
    // Index rows is one past the last row, and -1 is before the first.
    QVERIFY(!m_form->GridArea()->IsValidRowIndex(rows));
    QVERIFY(!m_form->GridArea()->IsValidRowIndex(-1));
}

void TestListCommands::copyAllFormatsAndTrims()
{
    Generate(3);
    // The expected lines use 36 characters of each row's registry text, taken after its first
    // character. This test therefore holds only while format index 3 shows exactly that.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(3);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(true);
    Find<QCheckBox>(m_form, "chSuffix")->setChecked(true);
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(QStringLiteral("  <"));
    Find<QComboBox>(m_form, "cbSuffix")->setEditText(QStringLiteral(">  "));
    Action("actCopyAll")->trigger();
    QStringList lines;
    for (int row = 0; row < 3; ++row)
        lines.append(QStringLiteral("  <") + m_form->Session()->List()->RegistryText(row).mid(1, 36) +
                     QStringLiteral(">  "));
    QString expected = lines.join(QLatin1String("\r\n"));
    // The lines are joined with CR LF, and then two characters are cut from each end. These are
    // the blanks of the first prefix and of the last suffix, so "  <" and ">  " become "<" and ">"
    // only at the edges.
    expected = expected.mid(2, expected.size() - 4);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(m_form->Status(), QStringLiteral("All GUIDs are copied to the clipboard"));
}

void TestListCommands::copyAllTrimsOnlyTheEdges_data()
{
    // What the clipboard drops: characters up to U+0020 before the first
    // line and after the last one; every line in between keeps its own.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("firstPrefix");
    QTest::addColumn<QString>("lastSuffix");
    QTest::addRow("no affixes") << QString() << QString() << QString() << QString();
    QTest::addRow("blank edges") << QStringLiteral("  <") << QStringLiteral(">  ") << QStringLiteral("<")
                                 << QStringLiteral(">");
    // Every character of "\x01 \x02" is at most U+0020, so the first prefix is dropped entirely.
    // The suffix keeps all of "\x1f \x7f", because U+007F is above U+0020 and trimming from the
    // end stops there.
    QTest::addRow("control characters") << QStringLiteral("\x01 \x02") << QStringLiteral("\x1f \x7f")
                                        << QString() << QStringLiteral("\x1f \x7f");
    // U+00A0 is above U+0020, so it survives at both edges.
    QTest::addRow("no-break space is kept") << QStringLiteral("\u00a0") << QStringLiteral("\u00a0")
                                            << QStringLiteral("\u00a0") << QStringLiteral("\u00a0");
    // Prefix and suffix made only of blanks vanish at the edges but stay on the middle line.
    QTest::addRow("only blanks") << QStringLiteral("   ") << QStringLiteral(" ") << QString() << QString();
}

void TestListCommands::copyAllTrimsOnlyTheEdges()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, firstPrefix);
    QFETCH(QString, lastSuffix);
    Generate(3);
    // The expected text uses RegistryText unchanged, which is what format index 0 must show.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(0);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(true);
    Find<QCheckBox>(m_form, "chSuffix")->setChecked(true);
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(prefix);
    Find<QComboBox>(m_form, "cbSuffix")->setEditText(suffix);
    // The combo must keep the edit text exactly, control characters included, before the copy uses
    // it.
    QCOMPARE(Find<QComboBox>(m_form, "cbPrefix")->currentText(), prefix);
    Action("actCopyAll")->trigger();
    const auto reg = [this](int row) { return m_form->Session()->List()->RegistryText(row); };
    // The middle lines keep prefix and suffix in full; only the first prefix and the last suffix
    // come from the data.
    const QString expected = firstPrefix + reg(0) + suffix + QStringLiteral("\r\n") + prefix + reg(1) +
                             suffix + QStringLiteral("\r\n") + prefix + reg(2) + lastSuffix;
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestListCommands::copyNothingLeavesClipboardAndStatus_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("action");
    QTest::addRow("copy all, empty list") << 0 << QStringLiteral("actCopyAll");
    QTest::addRow("copy selected, no selection") << 4 << QStringLiteral("actCopySelected");
}

void TestListCommands::copyNothingLeavesClipboardAndStatus()
{
    QFETCH(int, rows);
    QFETCH(QString, action);
    if (rows > 0)
        Generate(rows);
    // Sentinel values: a copy of nothing must touch neither of them.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    m_form->SetStatus(QStringLiteral("before"));
    // With nothing to copy the command is disabled, so it is enabled here to show that the command
    // itself still does nothing.
    m_form->findChild<QAction *>(action)->setEnabled(true); // as if invoked regardless of state
    m_form->findChild<QAction *>(action)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
}

void TestListCommands::copySelectedInGridOrder()
{
    Generate(4);
    // Rows are selected out of order; the copy below follows row order, not the order of
    // selection.
    m_form->Session()->List()->SetSelected(3, true);
    m_form->Session()->List()->SetSelected(0, true);
    m_form->Session()->List()->SetSelected(2, true);
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(0);
    // Updates the enabled state after the direct model changes, so Copy Selected can be triggered.
    m_form->InitControls();
    Action("actCopySelected")->trigger();
    const auto reg = [this](int row) { return m_form->Session()->List()->RegistryText(row); };
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringList({reg(0), reg(2), reg(3)}).join(QLatin1String("\r\n")));
    QCOMPARE(m_form->Status(), QStringLiteral("3 GUID(s) are copied to the clipboard"));
    // Copying leaves the selection as it was.
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 3);
}

void TestListCommands::copyRefusedByTheClipboard_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("warns");
    QTest::addColumn<QString>("reason");
    // The text TRefusingClipboard prints when it warns, which the window must repeat as its
    // reason.
    const QString noSeat = QString::fromLatin1(TRefusingClipboard::NoSeatWarning);
    // The fixed reason used when the clipboard refuses without a message.
    const QString noReason = QStringLiteral("The window system gave no reason.");
    QTest::addRow("copy all, with the platform's warning") << "actCopyAll" << true << noSeat;
    QTest::addRow("copy selected, with the platform's warning") << "actCopySelected" << true << noSeat;
    QTest::addRow("copy all, without a word") << "actCopyAll" << false << noReason;
}

void TestListCommands::copyRefusedByTheClipboard()
{
    QFETCH(QString, action);
    QFETCH(bool, warns);
    QFETCH(QString, reason);
    Generate(3);
    m_form->Session()->List()->SetSelected(1, true);
    m_form->InitControls();
    m_form->SetStatus(QStringLiteral("before"));
    // While this object lives, setting the clipboard does not take; SetCalls counts the attempts,
    // and exactly one is expected.
    const TRefusingClipboard clipboard(warns);
    // The warning is expected only when it is printed, because an expected message that never
    // comes fails the test.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, TRefusingClipboard::NoSeatWarning);
    m_form->findChild<QAction *>(action)->trigger();
    QCOMPARE(clipboard.SetCalls(), 1);
    // Never reported as copied: the status line keeps its text, the error
    // box says what happened and why.
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
    QCOMPARE(m_errors,
             QStringList{QStringLiteral("The GUIDs were not copied: the clipboard did not take the text.\n") +
                         reason});
}

void TestListCommands::saveAllBytesKeepBlanks()
{
    Generate(3);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(true);
    // A prefix that starts with two blanks; unlike a copy, the file keeps them.
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(QStringLiteral("  <"));
    const QString fileName = m_dir.filePath(QStringLiteral("all.txt"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    Action("actSaveList_All")->trigger();
    QByteArray expected;
    for (int row = 0; row < 3; ++row)
        expected += "  <" + m_form->Session()->List()->RegistryText(row).mid(1, 36).toLatin1() + "\r\n";
    QCOMPARE(ReadAll(fileName), expected);
    // The path in the status is shown with native separators.
    QCOMPARE(m_form->Status(), QStringLiteral("Saved to \"%1\"").arg(QDir::toNativeSeparators(fileName)));
}

void TestListCommands::saveSelectedInGridOrder()
{
    Generate(6);
    // Reorder the list itself, then save a selection: the file follows the grid.
    emit m_form->Grid()->horizontalHeader()->sectionClicked(TGuidListModel::ColGuid);
    auto *model = m_form->Session()->List();
    for (int row = 1; row < 6; ++row)
        QVERIFY(model->RegistryText(row - 1) < model->RegistryText(row));
    model->SetSelected(4, true);
    // Rows 4 and 1 are selected in that order; the file must list row 1 first.
    model->SetSelected(1, true);
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(0);
    const QString fileName = m_dir.filePath(QStringLiteral("selected.txt"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    m_form->InitControls();
    Action("actSaveList_Selected")->trigger();
    QCOMPARE(ReadAll(fileName), (model->RegistryText(1) + QStringLiteral("\r\n") + model->RegistryText(4) +
                                 QStringLiteral("\r\n"))
                                    .toLatin1());
}

void TestListCommands::saveCancelledDoesNothing()
{
    Generate(2);
    m_form->SetStatus(QStringLiteral("before"));
    // An empty name is what a cancelled dialog returns.
    SetSaveFileNameHook([](const QString &) { return QString(); });
    Action("actSaveList_All")->trigger();
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
    QVERIFY(m_errors.isEmpty());
}

void TestListCommands::saveDialogStartsInTheProgramFolderThenAtTheLastFile()
{
    // The test program's folder is the build folder: the user may write there.
    Generate(2);
    const QString fileName = m_dir.filePath(QStringLiteral("started.txt"));
    QStringList startPaths;
    // Records the starting path offered on each save and answers with the same file name.
    SetSaveFileNameHook([&startPaths, fileName](const QString &startPath) {
        startPaths.append(startPath);
        return fileName;
    });
    Action("actSaveList_All")->trigger();
    Action("actSaveList_All")->trigger();
    // The first save starts in the program folder and the second at the file saved last.
    QCOMPARE(startPaths, (QStringList{ProgramFolderPath(QCoreApplication::applicationDirPath()), fileName}));
}

void TestListCommands::saveFailureKeepsEarlierFile()
{
    Generate(2);
    // No room beside a name at the length limit for the file written aside.
    const QString fileName = m_dir.filePath(QString(251, u'g') + QStringLiteral(".txt"));
    {
        QFile earlier(fileName);
        // write must return 9, the length of "EARLIER\r\n"; anything less skips the test.
        if (!earlier.open(QIODevice::WriteOnly) || earlier.write("EARLIER\r\n") != 9)
            QSKIP("The file system takes no 255-character names");
    }
    m_form->SetStatus(QStringLiteral("before"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    Action("actSaveList_All")->trigger();
    // With no error, the system accepted the longer side name, so there is nothing to test.
    if (m_errors.isEmpty())
        QSKIP("The file system takes longer names");
    QCOMPARE(m_errors.size(), 1);
    // The message names the file, then gives the system's reason.
    QVERIFY(m_errors.first().startsWith(
        QStringLiteral("Cannot save the file \"%1\".\n").arg(QDir::toNativeSeparators(fileName))));
    // The system's reason follows the first line, making the message longer than the file name
    // plus 25 characters.
    QVERIFY(m_errors.first().size() > fileName.size() + 25);
    // The earlier content survives the failed save.
    QCOMPARE(ReadAll(fileName), QByteArray("EARLIER\r\n"));
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
}

// A file its owner made read-only stays as it is, although its folder
// would let the save replace it; the message names the file and the reason.
void TestListCommands::saveKeepsAWriteProtectedFile()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    Generate(2);
    QTemporaryDir dir;
    ordinaryuser::GiveFolder(dir.path());
    const QString fileName = dir.filePath(QStringLiteral("frozen.txt"));
    // Mode 0444 lets no one write the file, while the folder stays writable.
    ordinaryuser::MakeFile(fileName, "EARLIER\r\n", 0444);
    // The helpers report failure through QTest, so the slot stops here.
    if (QTest::currentTestFailed())
        return;
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    {
        // The save runs with an ordinary user's rights, which mode 0444 refuses; a superuser's
        // rights would not be refused.
        const ordinaryuser::TEffectiveUser user;
        QVERIFY(user.IsOrdinary());
        Action("actSaveList_All")->trigger();
    }
    // The reason is the system's text for EACCES.
    QCOMPARE(m_errors, QStringList{QStringLiteral("Cannot save the file \"%1\".\n%2")
                                       .arg(QDir::toNativeSeparators(fileName),
                                            QString::fromLocal8Bit(std::strerror(EACCES)))});
    QCOMPARE(ReadAll(fileName), QByteArray("EARLIER\r\n"));
    // Hidden files count as well, so no file written aside may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"frozen.txt"});
#endif
}

void TestListCommands::saveOnFullDiskShowsReason_data()
{
    QTest::addColumn<int>("rows");
    QTest::addRow("a few hundred bytes") << 3;
    // 20000 rows are long enough to need more than one piece of writing.
    QTest::addRow("longer than one piece") << 20000;
}

void TestListCommands::saveOnFullDiskShowsReason()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QFETCH(int, rows);
    Generate(rows);
    const QString fileName = m_dir.filePath(QStringLiteral("full.txt"));
    {
        QFile earlier(fileName);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("EARLIER\r\n");
    }
    m_form->SetStatus(QStringLiteral("before"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    {
        // A few hundred bytes: they used to wait in Qt's buffer, and the
        // refusal went unseen behind "Saved to".
        TFileSizeLimit full(0);
        Action("actSaveList_All")->trigger();
    }
    QCOMPARE(m_errors, QStringList{QStringLiteral("Cannot save the file \"%1\".\n%2")
                                       .arg(QDir::toNativeSeparators(fileName), FileTooLargeText())});
    QCOMPARE(ReadAll(fileName), QByteArray("EARLIER\r\n"));
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
#endif
}

void TestListCommands::saveAllOfALongListIsCopyAllsText()
{
    // Megabytes of lines, with a prefix of two-byte characters: the file is
    // written in pieces, and no line or character may break between them.
    Generate(20000);
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(11);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(true);
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(QStringLiteral("\u017c\u00f3\u0142w "));
    Find<QCheckBox>(m_form, "chSwapBytes")->setChecked(true);
    const QString fileName = m_dir.filePath(QStringLiteral("long.txt"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    // Saving and copying build the same lines; the file must equal the clipboard text plus a final
    // CR LF, encoded as UTF-8.
    Action("actSaveList_All")->trigger();
    Action("actCopyAll")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    // Over 2 million characters, so the file is written in several pieces.
    QVERIFY(copied.size() > 2'000'000);
    QCOMPARE(ReadAll(fileName), (copied + QStringLiteral("\r\n")).toUtf8());
    QVERIFY(m_errors.isEmpty());
}

void TestListCommands::saveShowsItIsBusy_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("language"); // empty: the built-in texts
    QTest::addColumn<QString>("savingText");
    // savingText takes the path in place of %1.
    QTest::addRow("saved") << false << QString() << QStringLiteral("Saving to \"%1\"...");
    QTest::addRow("failed") << true << QString() << QStringLiteral("Saving to \"%1\"...");
    // "Saved to" stays in English, as every status of the list commands.
    QTest::addRow("saved, German") << false << QStringLiteral("German.ini")
                                   << QStringLiteral("Speichern unter „%1“...");
    // Each language brings its own quotation marks, so the texts of the German and Polish rows
    // come from their files.
    QTest::addRow("failed, Polish") << true << QStringLiteral("Polish.ini")
                                    << QStringLiteral("Zapisywanie do „%1”...");
}

void TestListCommands::saveShowsItIsBusy()
{
    QFETCH(bool, fails);
    QFETCH(QString, language);
    QFETCH(QString, savingText);
    if (!language.isEmpty())
        m_form->Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) + u'/' + language);
    Generate(3);
    const QString fileName =
        m_dir.filePath(fails ? QStringLiteral("missing/busy.txt") : QStringLiteral("busy.txt"));
    SetSaveFileNameHook([fileName](const QString &) { return fileName; });
    // Set so that the failed row can show the status returning to "before".
    m_form->SetStatus(QStringLiteral("before"));
    QStringList statuses;
    QList<int> cursors;
    // Records each status change together with the override cursor at that moment, or -1 when
    // there is none.
    connect(m_form, &TFormMain::statusChanged, this, [&](const QString &text) {
        statuses.append(text);
        cursors.append(QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
    });
    Action("actSaveList_All")->trigger();
    const QString saving = savingText.arg(QDir::toNativeSeparators(fileName));
    const QString end = fails ? QStringLiteral("before")
                              : QStringLiteral("Saved to \"%1\"").arg(QDir::toNativeSeparators(fileName));
    // Exactly two changes: the saving text, then either the saved text or the restored "before".
    QCOMPARE(statuses, (QStringList{saving, end}));
    // The wait cursor is set while the saving text shows, and none is left afterwards.
    QCOMPARE(cursors.first(), int(Qt::WaitCursor));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_errors.size(), fails ? 1 : 0);
}

void TestListCommands::removal_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addRow("rows 2 and 4 of 5") << 5 << QList<int>{1, 3};
    // -1 selects every row but the first, and -2 every other row from row 0, which is 500 of 1000.
    QTest::addRow("1000 of 1001") << 1001 << QList<int>{-1}; // all but the first
    QTest::addRow("every other of 1000") << 1000 << QList<int>{-2};
    QTest::addRow("first and last of 400") << 400 << QList<int>{0, 399};
}

void TestListCommands::removal()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    Generate(rows);
    auto *model = m_form->Session()->List();
    if (selected == QList<int>{-1})
        model->SetRangeSelected(1, rows - 1, true);
    else if (selected == QList<int>{-2})
        for (int row = 0; row < rows; row += 2)
            model->SetSelected(row, true);
    else
        for (int row : selected)
            model->SetSelected(row, true);
    // Numbers of the unselected rows in order; these are exactly what must remain.
    QList<quint32> numbers;
    for (int row = 0; row < rows; ++row)
        if (!model->IsSelected(row))
            numbers.append(model->Number(row));
    // The prediction is made from the same flags before the removal changes them.
    const TRemovalTrace expected = SimulateRemoval(SelectedFlags());

    // The spy must exist before the trigger in order to catch every status.
    QSignalSpy statuses(m_form, &TFormMain::statusChanged);
    m_form->InitControls();
    Action("actRemoveSelected")->trigger();
    QStringList shown;
    for (const QList<QVariant> &args : statuses)
        shown.append(args.at(0).toString());
    // Every progress text in order, then the final one; "rows 2 and 4 of 5" gives "Removing
    // rows... 2 / 2" and "Removed 2 GUIDs".
    QCOMPARE(shown, expected.statuses);
    QList<quint32> left;
    for (int row = 0; row < model->rowCount(); ++row)
        left.append(model->Number(row));
    QCOMPARE(left, numbers);
    QVERIFY(!m_form->Session()->Busy());
    // Nothing is selected any more, so Remove Selected is disabled.
    QVERIFY(!Action("actRemoveSelected")->isEnabled());
}

void TestListCommands::closeDuringRemovalStopsIt()
{
    // Shown, so that close has a visible window to act on and the visibility checks mean
    // something.
    m_form->show();
    Generate(20000);
    auto *model = m_form->Session()->List();
    // Selects rows 1 to 19999, every row but the first.
    model->SetRangeSelected(1, 19999, true);
    // The prediction stops at the second progress point. The first is at index 19932 (151 × 132)
    // and the second at 19781, so rows 19999 down to 19781 go: 219 removed.
    const TRemovalTrace expected = SimulateRemoval(SelectedFlags(), 1);
    m_form->InitControls();
    // Runs once the removal lets the event loop work. The close there only asks the removal to
    // stop.
    QTimer::singleShot(0, m_form, [this] {
        QVERIFY(m_form->Session()->Busy());
        m_form->close();
        QVERIFY(m_form->Session()->StopRequested());
    });
    Action("actRemoveSelected")->trigger();
    // The close made during the removal did not close the window.
    QVERIFY(m_form->isVisible());
    QVERIFY(!m_form->Session()->Busy());
    QVERIFY(!m_form->Session()->StopRequested());
    QCOMPARE(m_form->Status(), expected.statuses.last());
    QCOMPARE(SelectedFlags(), expected.remaining);
    QCOMPARE(model->SelectedCount(), int(expected.remaining.count(true)));
    // Part of the selection was removed, 219 rows by the prediction.
    QVERIFY(expected.removed > 0 && expected.removed < 19999);
    // With nothing running, a second close closes the window.
    m_form->close();
    QVERIFY(!m_form->isVisible());
}

void TestListCommands::listChangesRefusedDuringRemoval()
{
    m_form->show();
    Generate(3000);
    auto *model = m_form->Session()->List();
    // Every third row from row 0 is selected: 1000 of 3000.
    for (int row = 0; row < 3000; row += 3)
        model->SetSelected(row, true);
    m_form->InitControls();
    // While the removal yields, generating, clearing, removing again, sorting and moving rows are
    // all tried; row 0 keeping its number shows that none of them changed the list.
    QTimer::singleShot(0, m_form, [this, model] {
        Find<QSpinBox>(m_form, "spinCount")->setValue(10);
        Action("actGenerate")->trigger();
        Action("actClearList")->trigger();
        Action("actRemoveSelected")->trigger();
        const quint32 first = model->Number(0);
        emit m_form->Grid()->horizontalHeader()->sectionClicked(TGuidListModel::ColGuid);
        emit m_form->Grid()->moveRequested(0);
        QCOMPARE(model->Number(0), first);
    });
    Action("actRemoveSelected")->trigger();
    QCOMPARE(model->rowCount(), 2000);
    // The count is grouped with a space.
    QCOMPARE(m_form->Status(), QStringLiteral("Removed 1 000 GUIDs"));
    // Numbers start at 1, so row r had number r + 1. The removed rows 0, 3, 6... had numbers 1, 4,
    // 7..., which leave 1 when divided by 3.
    for (int row = 0; row < 2000; ++row)
        QVERIFY(model->Number(row) % 3 != 1);
}

void TestListCommands::headerClickRefusedKeepsSortIndicator()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    Generate(2000);
    QHeaderView *header = m_form->Grid()->horizontalHeader();
    // A point 20 pixels into the GUID header section, at half its height.
    const QPoint guidHeader(header->sectionViewportPosition(TGuidListModel::ColGuid) + 20,
                            header->height() / 2);
    // The first click sorts ascending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, guidHeader);
    auto *model = m_form->Session()->List();
    QVERIFY(model->RegistryText(0) < model->RegistryText(1));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Every other row is selected: 1000 of 2000.
    for (int row = 0; row < 2000; row += 2)
        model->SetSelected(row, true);
    m_form->InitControls();
    // A click on the header while rows are being removed sorts nothing, so
    // the header must go on showing the order the list has.
    QTimer::singleShot(0, m_form,
                       [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, guidHeader); });
    Action("actRemoveSelected")->trigger();
    QCOMPARE(model->rowCount(), 1000);
    QVERIFY(model->RegistryText(0) < model->RegistryText(1));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), int(TGuidListModel::ColGuid));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // The next click then sorts the other way.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, guidHeader);
    // With the indicator still ascending, the next click sorts descending.
    QVERIFY(model->RegistryText(0) > model->RegistryText(1));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestListCommands::invertTwiceRestores()
{
    Generate(7);
    m_form->Session()->List()->SetSelected(2, true);
    m_form->Session()->List()->SetSelected(5, true);
    const QList<bool> before = SelectedFlags();
    // 7 rows with 2 selected: the inversion leaves 5 selected.
    Action("actInvertSelection")->trigger();
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 5);
    QVERIFY(!Action("actSelectAll")->isEnabled() == false);
    Action("actInvertSelection")->trigger();
    QCOMPARE(SelectedFlags(), before);
    Action("actSelectAll")->trigger();
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 7);
    // With every row selected, Select All is disabled, as in enablingTable.
    QVERIFY(!Action("actSelectAll")->isEnabled());
    Action("actUnselectAll")->trigger();
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 0);
}

void TestListCommands::shortcutsFromTheGrid()
{
    // Key events need a shown, active window and a focused grid.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_form->activateWindow();
    m_form->Grid()->setFocus();
    Find<QSpinBox>(m_form, "spinCount")->setValue(4);
    // F9 is Generate's shortcut.
    QTest::keyClick(m_form->Grid(), Qt::Key_F9);
    QCOMPARE(m_form->Session()->List()->rowCount(), 4);
    QTest::keyClick(m_form->Grid(), Qt::Key_Down);
    // These two keys leave two rows selected; the copy below shows they are rows 0 and 1.
    QTest::keyClick(m_form->Grid(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 2);
    QTest::keyClick(m_form->Grid(), Qt::Key_C, Qt::ControlModifier);
    const auto text = [this](int row) { return m_form->Session()->List()->RegistryText(row).mid(1, 36); };
    QCOMPARE(QGuiApplication::clipboard()->text(), text(0) + QStringLiteral("\r\n") + text(1));
    // With 4 rows and 2 selected, inverting leaves 2 selected.
    QTest::keyClick(m_form->Grid(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 2);
    // Delete removes the 2 selected rows, and the status counts them.
    QTest::keyClick(m_form->Grid(), Qt::Key_Delete);
    QCOMPARE(m_form->Session()->List()->rowCount(), 2);
    QCOMPARE(m_form->Status(), QStringLiteral("Removed 2 GUIDs"));
    QTest::keyClick(m_form->Grid(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 2);
    // Shift+Delete clears the list whatever is selected.
    QTest::keyClick(m_form->Grid(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(m_form->Session()->List()->rowCount(), 0);
}

void TestListCommands::clearList()
{
    Generate(5);
    Action("actClearList")->trigger();
    QCOMPARE(m_form->Session()->List()->rowCount(), 0);
    QCOMPARE(m_form->Status(), QStringLiteral("The GUID list has been cleared"));
    QVERIFY(!Action("actCopyAll")->isEnabled());
    Generate(2);
    // Numbering starts again at 1 after a clear, so the second row is number 2.
    QCOMPARE(m_form->Session()->List()->Number(1), 2u);
}

void TestListCommands::viewToggles_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addRow("grid lines") << QStringLiteral("actGridLines") << QKeySequence(Qt::CTRL | Qt::Key_1);
    QTest::addRow("row indicator") << QStringLiteral("actGridRowIndicator")
                                   << QKeySequence(Qt::CTRL | Qt::Key_2);
    QTest::addRow("footer") << QStringLiteral("actGridFooter") << QKeySequence(Qt::CTRL | Qt::Key_3);
}

void TestListCommands::viewToggles()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, shortcut);
    QAction *toggle = m_form->findChild<QAction *>(action);
    QCOMPARE(toggle->shortcut(), shortcut);
    // Reads each toggle's effect from the widget it controls, not from the action.
    const auto state = [this, &action] {
        if (action == QLatin1String("actGridLines"))
            return m_form->Grid()->GridLines();
        if (action == QLatin1String("actGridRowIndicator"))
            return m_form->Grid()->RowIndicator();
        return !Find<TGridFooter>(m_form, "ngFooter")->isHidden();
    };
    // All three toggles start on.
    QVERIFY(toggle->isChecked() && state());
    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    QVERIFY(!state());
    // InitControls must keep the state the toggle set.
    m_form->InitControls();
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(toggle->isChecked() && state());
}

void TestListCommands::panelCaptions()
{
    QAction *switchPanel = Action("actSwitchPanel");
    QCOMPARE(switchPanel->text(), QStringLiteral("&Collapse settings panel"));
    QCOMPARE(switchPanel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
    switchPanel->trigger();
    QVERIFY(!Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QCOMPARE(switchPanel->text(), QStringLiteral("&Expand settings panel"));
    // The panel's body is hidden while it is collapsed.
    QVERIFY(Find<QWidget>(m_form, "fpSettingsBody")->isHidden());
    // The panel's own header does the same.
    auto *panel = Find<TZupCollapsiblePanel>(m_form, "fpSettings");
    // The collapsed header shows the panel caption with " (...)" added.
    QCOMPARE(panel->shownCaption(), QStringLiteral("GUID se&ttings (...)"));
    // A click in the middle of the header expands the panel, and the action's text follows.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->headerRect().center());
    QVERIFY(Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QCOMPARE(switchPanel->text(), QStringLiteral("&Collapse settings panel"));
}

void TestListCommands::prefixEnablesItsBox()
{
    auto *check = Find<QCheckBox>(m_form, "chPrefix");
    // click() toggles the box as a user's click would: on, then off.
    check->click();
    QVERIFY(Find<QComboBox>(m_form, "cbPrefix")->isEnabled());
    QVERIFY(Find<QToolButton>(m_form, "btnEditPrefixList")->isEnabled());
    check->click();
    QVERIFY(!Find<QComboBox>(m_form, "cbPrefix")->isEnabled());
    QVERIFY(!Find<QToolButton>(m_form, "btnEditPrefixList")->isEnabled());
    // Turning auto copy on enables the copy range box.
    Find<QCheckBox>(m_form, "chAutoCopy")->click();
    QVERIFY(Find<QComboBox>(m_form, "cbCopyRange")->isEnabled());
}

void TestListCommands::footers()
{
    auto *footer = Find<TGridFooter>(m_form, "ngFooter");
    // With an empty list, both footer texts are empty.
    QVERIFY(footer->NumberText().isEmpty() && footer->GuidText().isEmpty());
    Generate(1234);
    // The row count is grouped: 1234 shows as "1 234".
    QCOMPARE(footer->NumberText(), QStringLiteral("1 234"));
    // Whatever format and case are set here, the footer's GUID text is compared with 36 characters
    // of the current row's registry text.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(17);
    Find<QCheckBox>(m_form, "chLowerCase")->click();
    m_form->Grid()->SetCurrentRow(7);
    QCOMPARE(footer->GuidText(), m_form->Session()->List()->RegistryText(7).mid(1, 36));
    m_form->Grid()->setFocus();
    // Shift+Down moves the current row from 7 to 8 and selects both rows.
    QTest::keyClick(m_form->Grid(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(footer->GuidText(), m_form->Session()->List()->RegistryText(8).mid(1, 36));
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 2);
    QVERIFY(Action("actCopySelected")->isEnabled());
}

void TestListCommands::helpCommandsOpenAddresses()
{
    QList<QUrl> opened;
    {
        // Records the URLs with these schemes that are opened while it lives.
        TUrlCatcher catcher({QStringLiteral("https"), QStringLiteral("file")});
        for (const char *name : {"actHelp", "actHelpHomePage", "actHelpGuidWikipedia", "actHelpGuidMsdn",
                                 "actHelpGuidDelphi", "actHelpGuidFreePascal"})
            Action(name)->trigger();
        opened = catcher.urls;
    }
    // The help target can be a web address or a local file; the expected URL is built to match.
    const QString helpTarget = HelpTarget(ProgramFolderPath(QCoreApplication::applicationDirPath()));
    const QList<QUrl> expected{QUrl(helpTarget.startsWith(QLatin1String("http"))
                                        ? helpTarget
                                        : QUrl::fromLocalFile(helpTarget).toString()),
                               QUrl(help::HomePage.toString()),
                               QUrl(help::GuidWikipedia.toString()),
                               QUrl(help::GuidMsdn.toString()),
                               QUrl(help::GuidDelphi.toString()),
                               QUrl(help::GuidFreePascal.toString())};
    QCOMPARE(opened, expected);
    QCOMPARE(Action("actHelp")->shortcut(), QKeySequence(Qt::Key_F1));
}

void TestListCommands::stayOnTopAndAbout()
{
    m_form->show();
    Action("actStayOnTop")->trigger();
    QVERIFY(Action("actStayOnTop")->isChecked());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    bool shown = false;
    bool topmostWhileShown = true;
    // Runs 50 ms later, while Help About is still inside its trigger. It reads the dialog and the
    // window flags, then closes the dialog with Escape.
    QTimer::singleShot(50, m_form, [&] {
        shown = Find<QDialog>(m_form, "FormAbout")->isVisible();
        topmostWhileShown = m_form->windowFlags() & Qt::WindowStaysOnTopHint;
        QTest::keyClick(Find<QDialog>(m_form, "FormAbout"), Qt::Key_Escape);
    });
    Action("actHelpAbout")->trigger();
    QVERIFY(shown);
    // The window drops stay-on-top while the about box is open and has it again afterwards.
    QVERIFY(!topmostWhileShown);
    QVERIFY(!Find<QDialog>(m_form, "FormAbout")->isVisible());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_form->isVisible());
    Action("actStayOnTop")->trigger();
    QVERIFY(!(m_form->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestListCommands::actionTable_data()
{
    // A null image is not checked; an empty one means the action has none.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("image");
    // An empty string that is not null: such a row expects no icon at all, while QString() skips
    // the icon check.
    const QString none = QLatin1String("");
    // Adds one data row, named after the action.
    const auto row = [](const char *action, const char *caption, const char *hint,
                        const QKeySequence &shortcut, const QString &image) {
        QTest::addRow("%s", action) << QString::fromLatin1(action) << QString::fromLatin1(caption)
                                    << QString::fromLatin1(hint) << shortcut << image;
    };
    // Generate and Exit pass a null image, so their icons are not compared.
    row("actGenerate", "&Generate GUIDs", "", QKeySequence(Qt::Key_F9), QString());
    row("actExit", "E&xit", "", QKeySequence(Qt::ALT | Qt::Key_F4), QString());
    row("actCopySelected", "&Copy selected GUIDs", "Copy selected GUIDs to the clipboard",
        QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral("clipboard_copy"));
    row("actCopyAll", "Cop&y all GUIDs", "Copy all GUIDs to the clipboard",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QStringLiteral("clipboard_copy-all"));
    row("actSelectAll", "&Select all", "", {}, QStringLiteral("select_all"));
    row("actUnselectAll", "&Unselect all", "", {}, QStringLiteral("select_none"));
    row("actInvertSelection", "&Invert selection", "", QKeySequence(Qt::CTRL | Qt::Key_I),
        QStringLiteral("select_invert"));
    row("actRemoveSelected", "&Remove selected GUIDs", "", QKeySequence(Qt::Key_Delete),
        QStringLiteral("document_text-remove"));
    row("actClearList", "Clear GUID &list", "", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        QStringLiteral("delete"));
    row("actSaveList_Selected", "Save s&elected GUIDs...", "Save selected GUIDs to a text file...",
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral("save"));
    row("actSaveList_All", "Save &all GUIDs...", "Save all GUIDs to a text file...",
        QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("save_all"));
    row("actGridLines", "&Grid lines", "", QKeySequence(Qt::CTRL | Qt::Key_1), none);
    row("actGridRowIndicator", "&Selected row indicator", "", QKeySequence(Qt::CTRL | Qt::Key_2), none);
    row("actGridFooter", "Table &footer", "", QKeySequence(Qt::CTRL | Qt::Key_3), none);
    row("actSwitchPanel", "&Collapse settings panel", "", QKeySequence(Qt::CTRL | Qt::Key_4), none);
    row("actStayOnTop", "Stay on &top", "Stay on top", QKeySequence(Qt::CTRL | Qt::Key_T),
        QStringLiteral("On top"));
    row("actHelp", "&Help...", "", QKeySequence(Qt::Key_F1), QStringLiteral("Help"));
    row("actHelpHomePage", "&Program home page", "", {}, QStringLiteral("home"));
    // The reference pages share one icon, so that every item of the Help
    // menu has one.
    row("actHelpGuidWikipedia", "GUID description (&Wikipedia)", "", {}, QStringLiteral("web_page"));
    row("actHelpGuidMsdn", "GUID structure (&MSDN)", "", {}, QStringLiteral("web_page"));
    row("actHelpGuidDelphi", "TGUID record (&Delphi)", "", {}, QStringLiteral("web_page"));
    row("actHelpGuidFreePascal", "TGuid record (&Free Pascal)", "", {}, QStringLiteral("web_page"));
    row("actHelpAbout", "&About...", "", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
        QStringLiteral("info"));
    row("actReset", "Reset all &parameters to default values", "", {}, none);
    row("actEditOutputForms", "Edit &output forms...", "Make your own output forms from templates", {}, none);
}

void TestListCommands::actionTable()
{
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, image);
    QAction *a = m_form->findChild<QAction *>(action);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    // An empty hint leaves the tool tip unchecked.
    if (!hint.isEmpty())
        QCOMPARE(a->toolTip(), hint);
    QCOMPARE(a->shortcut(), shortcut);
    if (image.isNull())
        return;
    if (image.isEmpty()) {
        QVERIFY(a->icon().isNull());
        return;
    }
    QVERIFY(!a->icon().isNull());
    // The icon's 16 × 16 pixels must equal those of the named image.
    QCOMPARE(a->icon().pixmap(16, 16).toImage(), QuorvaleIcon(image).pixmap(16, 16).toImage());
}

void TestListCommands::menusToolbarAndContextMenu_data()
{
    // "-" a separator, "|" the gap that pushes the rest to the right end,
    // ">Title" a submenu.
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("entries");
    // Shared by the View menu and the context menu's View submenu.
    const QStringList view{"actGridLines",  "actGridRowIndicator", "actGridFooter", "actGuidDetails", "-",
                           "actSwitchPanel"};
    QTest::addRow("File") << QStringLiteral("mnuFile") << QStringList{"actGenerate",
                                                                      "-",
                                                                      "actSaveList_Selected",
                                                                      "actSaveList_All",
                                                                      "-",
                                                                      "actStayOnTop",
                                                                      "-",
                                                                      "actExit"};
    QTest::addRow("Edit") << QStringLiteral("mnuEdit")
                          << QStringList{"actCopySelected",
                                         "actCopyAll",
                                         "actPasteGuids",
                                         "-",
                                         "actSelectAll",
                                         "actUnselectAll",
                                         "actInvertSelection",
                                         "-",
                                         "actRemoveSelected",
                                         "actClearList",
                                         "-",
                                         "actEditOutputForms",
                                         "actReset"};
    QTest::addRow("View") << QStringLiteral("mnuView") << view;
    QTest::addRow("Help")
        << QStringLiteral("mnuHelp")
        << QStringList{
               "actHelp",           "actHelpHomePage",       "-", "actHelpGuidWikipedia", "actHelpGuidMsdn",
               "actHelpGuidDelphi", "actHelpGuidFreePascal", "-", "actHelpAbout"};
    QTest::addRow("toolbar") << QStringLiteral("tbMain")
                             << QStringList{"actGenerate",
                                            "-",
                                            "actSaveList_Selected",
                                            "actSaveList_All",
                                            "-",
                                            "actSelectAll",
                                            "actCopySelected",
                                            "actRemoveSelected",
                                            "actClearList",
                                            "|",
                                            "actStayOnTop"};
    QTest::addRow("context menu") << QStringLiteral("pmGrid")
                                  << QStringList{"actGenerate",
                                                 "-",
                                                 "actCopySelected",
                                                 "actCopyAll",
                                                 "actPasteGuids",
                                                 "-",
                                                 "actSelectAll",
                                                 "actUnselectAll",
                                                 "actInvertSelection",
                                                 "-",
                                                 "actSaveList_Selected",
                                                 "actSaveList_All",
                                                 "-",
                                                 "actRemoveSelected",
                                                 "actClearList",
                                                 "-",
                                                 ">View"};
    QTest::addRow("context View") << QStringLiteral("pmGridView") << view;
}

void TestListCommands::menusToolbarAndContextMenu()
{
    QFETCH(QString, container);
    QFETCH(QStringList, entries);
    QWidget *widget = Find<QWidget>(m_form, container.toLatin1().constData());
    QStringList shown;
    // A separator is written "-", a submenu ">" followed by its title without "&", an unnamed
    // action "|" for the toolbar's gap, and every other action by its object name.
    for (QAction *a : widget->actions()) {
        if (a->isSeparator())
            shown << QStringLiteral("-");
        else if (a->menu())
            shown << QLatin1Char('>') + QString(a->text()).remove(QLatin1Char('&'));
        else if (a->objectName().isEmpty())
            shown << QStringLiteral("|");
        else
            shown << a->objectName();
    }
    QCOMPARE(shown, entries);

    QStringList titles;
    for (QAction *a : m_form->menuBar()->actions())
        titles << a->text().remove(QLatin1Char('&'));
    // Menu bar titles in order, without "&".
    QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Help", "Language"}));
    // Images only on the toolbar, but Generate shows its caption too.
    auto *toolBar = Find<QToolBar>(m_form, "tbMain");
    for (QAction *a : toolBar->actions()) {
        // Separators and the gap get no QToolButton and are skipped.
        auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(a));
        if (!button)
            continue;
        QCOMPARE(button->toolButtonStyle(), a->objectName() == QLatin1String("actGenerate")
                                                ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonIconOnly);
    }
}

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"
