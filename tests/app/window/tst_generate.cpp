// The main window's generation run, driven through its controls and actions
// by object name, on the offscreen platform.

#include "apputils.h"
#include "errorbox.h"
#include "findchild.h"
#include "formatguidtext.h"
#include "formmain.h"
#include "guidlistview.h"
#include "guidtemplate.h"
#include "isolatedsettings.h"
#include "minimumsize.h"
#include "refusingclipboard.h"
#include "texts.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using testwidgets::Find;

namespace {

// Counts calls to FailingSource, including the call that throws; tests set it to zero before
// installing the source.
int g_sourceCalls = 0;
// How many calls FailingSource answers before it throws; set alongside g_sourceCalls before each
// install.
int g_failAfter = 0;

void FailingSource(unsigned char (&bytes)[16])
{
    // The comparison uses the count before the increment. With g_failAfter 3, calls 0, 1 and 2
    // fill bytes and the fourth call throws. With 0, the very first call throws and no row is
    // made.
    if (g_sourceCalls++ >= g_failAfter)
        throw platform::MakeOSError(5);
    for (int i = 0; i < 16; ++i)
        bytes[i] = quint8(g_sourceCalls * 16 + i);
}

} // namespace

// Each slot runs against a new TFormMain and new isolated settings made in init and removed in
// cleanup, so rows, hooks and settings never carry from one test into the next.
class TestGenerate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startupState();
    void numbersFollowEarlierRows();
    void copyRange_data();
    void copyRange();
    void clipboardLeftAlone_data();
    void clipboardLeftAlone();
    void autoCopyRefusedByTheClipboard();
    void statusTexts_data();
    void statusTexts();
    void parameterChangeRerendersRows();
    void failureKeepsRowsMadeSoFar();
    void secondRunInsideYield();
    void closeDuringRunLetsItFinish();
    void lastRowAddedIsScrolledIntoView_data();
    void lastRowAddedIsScrolledIntoView();
    void monospaceFontFallback();
    void programFolder_data();
    void programFolder();

private:
    // Sets the count spin box and triggers the generate action. Tests read rows, status and
    // clipboard right after this returns, so they rely on the run being finished by then.
    void Generate(int count);
    // Reads the display text of a cell straight from the session's list model.
    QString Cell(int row, int column) const;

    // Held by pointer so a fresh isolated settings location can be made for each test and dropped
    // after the form.
    std::unique_ptr<TIsolatedSettings> m_settings;
    // Owned by the test and deleted in cleanup.
    TFormMain *m_form = nullptr;
    // Last message and count of error boxes recorded by the hook set in init.
    QString m_errorMessage;
    int m_errorBoxes = 0;
};

void TestGenerate::init()
{
    // Settings are made first so the form is constructed while the isolated settings are already
    // in place.
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
    m_errorBoxes = 0;
    m_errorMessage.clear();
    // Every error box raised during the test goes through this hook, which counts it and keeps its
    // text.
    SetErrorBoxHook([this](const QString &message) {
        ++m_errorBoxes;
        m_errorMessage = message;
    });
}

void TestGenerate::cleanup()
{
    // Hooks are reset here so a lookup or failing source installed by one test does not reach the
    // next.
    SetErrorBoxHook(nullptr);
    SetStringLookup(nullptr);
    SetSystemGuidSource(nullptr);
    // The form is deleted while the isolated settings still exist; the settings go last.
    delete m_form;
    m_settings.reset();
}

void TestGenerate::Generate(int count)
{
    Find<QSpinBox>(m_form, "spinCount")->setValue(count);
    Find<QAction>(m_form, "actGenerate")->trigger();
}

QString TestGenerate::Cell(int row, int column) const
{
    return m_form->Session()->List()->index(row, column).data().toString();
}

void TestGenerate::startupState()
{
    // The bit count comes from the pointer size, so a 64-bit build expects "[64-bit]".
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Quorvale 1.1  [%1-bit]").arg(sizeof(void *) * 8));
    // 346 x 208 at least; more while the settings panel needs it.
    auto *keeper = m_form->findChild<TMinimumSizeKeeper *>();
    QVERIFY(keeper);
    QCOMPARE(keeper->Floor(), QSize(346, 208));
    // The minimum size follows Required() once layout settles, hence the retrying compare, and it
    // never drops below the floor.
    QTRY_COMPARE(m_form->minimumSize(), keeper->Required());
    QCOMPARE(m_form->minimumSize().expandedTo(QSize(346, 208)), m_form->minimumSize());
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->value(), 10);
    QCOMPARE(Find<QSpinBox>(m_form, "spinCount")->maximum(), 250000);
    QCOMPARE(Find<QComboBox>(m_form, "cbFormat")->currentIndex(), 3);
    // The built-in forms, a separator and the starter set of the user's forms.
    QCOMPARE(Find<QComboBox>(m_form, "cbFormat")->count(), GuidFormatCount + 1 + StarterOutputForms().size());
    auto *prefix = Find<QComboBox>(m_form, "cbPrefix");
    QCOMPARE(prefix->count(), 3);
    QCOMPARE(prefix->currentText(), QStringLiteral("[Guid(\""));
    QCOMPARE(Find<QComboBox>(m_form, "cbSuffix")->itemText(2), QStringLiteral("')"));
    QVERIFY(!prefix->isEnabled());
    QCOMPARE(Find<QComboBox>(m_form, "cbCopyRange")->count(), 3);
    QVERIFY(!Find<QAction>(m_form, "actEsc")->isEnabled());
    QCOMPARE(Find<QAction>(m_form, "actGenerate")->shortcut(), QKeySequence(Qt::Key_F9));
    QVERIFY(m_form->Status().isEmpty());
    QCOMPARE(m_form->Session()->List()->rowCount(), 0);
    // The settings are written to the user's file when the window closes.
    QVERIFY(!QFile::exists(m_settings->SettingsFile()));
    m_form->close();
    QVERIFY(QFile::exists(m_settings->SettingsFile()));
}

void TestGenerate::numbersFollowEarlierRows()
{
    Generate(5);
    Generate(10);
    // Two runs of 5 and 10 give 15 rows numbered 1..15 in one sequence. The status names only the
    // last run's 10, while the footer shows the total of 15.
    QCOMPARE(m_form->Session()->List()->rowCount(), 15);
    for (int row = 0; row < 15; ++row)
        QCOMPARE(m_form->Session()->List()->Number(row), quint32(row + 1));
    QCOMPARE(m_form->Status(), QStringLiteral("10 GUIDs was generated"));
    QCOMPARE(Find<TGridFooter>(m_form, "ngFooter")->NumberText(), QStringLiteral("15"));
    QCOMPARE(Cell(3, TGuidListModel::ColNo), QStringLiteral("4"));
    // Every GUID is new.
    QSet<QString> seen;
    for (int row = 0; row < 15; ++row)
        seen.insert(m_form->Session()->List()->RegistryText(row));
    // Fifteen distinct registry texts in the set means no GUID repeated.
    QCOMPARE(seen.size(), 15);
}

void TestGenerate::copyRange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("affixes");
    QTest::addRow("first of one, registry") << 1 << 0 << 0 << false;
    QTest::addRow("first with prefix and suffix") << 4 << 0 << 3 << true;
    QTest::addRow("last") << 4 << 1 << 11 << false;
    QTest::addRow("last with suffix ')") << 3 << 1 << 4 << true;
    QTest::addRow("all with prefix and suffix") << 3 << 2 << 3 << true;
    QTest::addRow("all, 1200 rows across yields") << 1200 << 2 << 0 << false;
}

void TestGenerate::copyRange()
{
    QFETCH(int, count);
    QFETCH(int, range);
    QFETCH(int, format);
    QFETCH(bool, affixes);
    // Rows 0 and 1 exist before automatic copy is set up, so the expected text is built from rows
    // 2 onward only.
    Generate(2); // earlier rows are not copied
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(format);
    Find<QCheckBox>(m_form, "chAutoCopy")->setChecked(true);
    Find<QComboBox>(m_form, "cbCopyRange")->setCurrentIndex(range);
    Find<QCheckBox>(m_form, "chPrefix")->setChecked(affixes);
    Find<QCheckBox>(m_form, "chSuffix")->setChecked(affixes);
    // Entry 2 of each combo is the "HEXTORAW('" prefix and "')" suffix that the expected lines
    // use.
    Find<QComboBox>(m_form, "cbPrefix")->setCurrentIndex(2);
    Find<QComboBox>(m_form, "cbSuffix")->setCurrentIndex(2);
    Generate(count);

    QStringList lines;
    for (int row = 2; row < 2 + count; ++row)
        lines.append(FormatGuidText(m_form->Session()->List()->RegistryText(row), format, false, false,
                                    affixes ? QStringLiteral("HEXTORAW('") : QString(),
                                    affixes ? QStringLiteral("')") : QString()));
    // With count 3 and range 2, the three lines are joined with CRLF and no line break is added
    // after the last one.
    const QString expected = range == 0   ? lines.first()
                             : range == 1 ? lines.last()
                                          : lines.join(QLatin1String("\r\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    // With format 0, a single copied row is exactly the stored registry text.
    if (count == 1 && format == 0)
        QCOMPARE(QGuiApplication::clipboard()->text(), m_form->Session()->List()->RegistryText(2));
}

void TestGenerate::clipboardLeftAlone_data()
{
    QTest::addColumn<bool>("autoCopy");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("failAfter");
    // A failAfter of -1 leaves the system source in place, so the run succeeds and only the
    // unchecked box keeps the clipboard untouched.
    QTest::addRow("automatic copy off") << false << 2 << -1;
    QTest::addRow("first, no row made") << true << 0 << 0;
    // Three rows are made before the failure, yet none of them is copied.
    QTest::addRow("last, failure midway") << true << 1 << 3;
    QTest::addRow("all, failure midway") << true << 2 << 3;
}

void TestGenerate::clipboardLeftAlone()
{
    QFETCH(bool, autoCopy);
    QFETCH(int, range);
    QFETCH(int, failAfter);
    // Any copy would overwrite this marker text.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    Find<QCheckBox>(m_form, "chAutoCopy")->setChecked(autoCopy);
    Find<QComboBox>(m_form, "cbCopyRange")->setCurrentIndex(range);
    if (failAfter >= 0) {
        g_sourceCalls = 0;
        g_failAfter = failAfter;
        SetSystemGuidSource(&FailingSource);
    }
    Generate(5);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
}

void TestGenerate::autoCopyRefusedByTheClipboard()
{
    Find<QCheckBox>(m_form, "chAutoCopy")->setChecked(true);
    Find<QComboBox>(m_form, "cbCopyRange")->setCurrentIndex(2); // All
    const TRefusingClipboard clipboard;
    // Marks the refusing clipboard's warning as expected; it must be declared before the run that
    // emits it.
    QTest::ignoreMessage(QtWarningMsg, TRefusingClipboard::NoSeatWarning);
    Generate(3);
    // The copy is attempted once and not retried.
    QCOMPARE(clipboard.SetCalls(), 1);
    // The run itself is whole; the copy is reported as failed, with the reason.
    QCOMPARE(m_form->Session()->List()->rowCount(), 3);
    QCOMPARE(m_form->Status(), QStringLiteral("3 GUIDs was generated"));
    QCOMPARE(m_errorBoxes, 1);
    QCOMPARE(m_errorMessage,
             QStringLiteral("The GUIDs were not copied: the clipboard did not take the text.\n") +
                 QString::fromLatin1(TRefusingClipboard::NoSeatWarning));
}

void TestGenerate::statusTexts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // An empty catalogue installs no lookup, so the default text is used. Counts are grouped with
    // spaces, so 1234 shows as "1 234".
    QTest::addRow("default") << QString() << 1234 << QStringLiteral("1 234 GUIDs was generated");
    QTest::addRow("upper-case marker")
        << QStringLiteral("Made %X GUIDs") << 3 << QStringLiteral("Made 3 GUIDs");
    QTest::addRow("s marker") << QStringLiteral("%s new") << 1000 << QStringLiteral("1 000 new");
    QTest::addRow("no marker") << QStringLiteral("Done") << 3 << QStringLiteral("Done");
    // Only the first marker is replaced: with a count of 2, "%x of %x" becomes "2 of %x".
    QTest::addRow("first marker only") << QStringLiteral("%x of %x") << 2 << QStringLiteral("2 of %x");
}

void TestGenerate::statusTexts()
{
    QFETCH(QString, catalogue);
    QFETCH(int, count);
    QFETCH(QString, expected);
    if (!catalogue.isEmpty()) {
        SetStringLookup([catalogue](const QString &key, const QString &defaultText) {
            // Only the Status_Generated key is overridden; every other key keeps its default text.
            return key == QLatin1String("Status_Generated") ? catalogue : defaultText;
        });
    }
    Generate(count);
    QCOMPARE(m_form->Status(), expected);
}

void TestGenerate::parameterChangeRerendersRows()
{
    Generate(20);
    auto *model = m_form->Session()->List();
    // For every row, the stored registry text stays upper case while the shown cell equals
    // FormatGuidText applied to it with the session's current options. Option changes therefore
    // re-render rows from the stored form rather than altering it.
    const auto check = [&] {
        const TGuidRenderOptions options = m_form->Session()->RenderOptions();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString stored = model->index(row, 1).data(TGuidListModel::RegistryTextRole).toString();
            QCOMPARE(stored, stored.toUpper());
            QCOMPARE(Cell(row, TGuidListModel::ColGuid),
                     FormatGuidText(stored, options.FormatIndex, options.LowerCase, options.SwapBytes,
                                    options.Prefix, options.Suffix));
        }
    };
    Find<QCheckBox>(m_form, "chLowerCase")->click();
    // After lower case is switched on, the first shown GUID has no upper-case letters.
    QVERIFY(Cell(0, 1) == Cell(0, 1).toLower());
    check();
    Find<QCheckBox>(m_form, "chSwapBytes")->click();
    check();
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(17);
    check();
    Find<QCheckBox>(m_form, "chPrefix")->click();
    // Editing the prefix text alone, with no other action, re-renders rows that already exist.
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(QStringLiteral("id="));
    QVERIFY(Cell(5, 1).startsWith(QLatin1String("id=")));
    check();
}

void TestGenerate::failureKeepsRowsMadeSoFar()
{
    Generate(2);
    g_sourceCalls = 0;
    g_failAfter = 700; // past the first yield
    SetSystemGuidSource(&FailingSource);
    // After the two earlier rows, the 1000-row run stops at the 701st source call, so 700 rows are
    // added.
    Generate(1000);
    QCOMPARE(m_form->Session()->List()->rowCount(), 702);
    QCOMPARE(m_form->Session()->List()->Number(701), 702u);
    // The status reports the 700 rows made; the footer shows the 702-row total, and one error box
    // carries the source's error text.
    QCOMPARE(m_form->Status(), QStringLiteral("700 GUIDs was generated"));
    QCOMPARE(Find<TGridFooter>(m_form, "ngFooter")->NumberText(), QStringLiteral("702"));
    QCOMPARE(m_errorBoxes, 1);
    QCOMPARE(m_errorMessage, platform::MakeOSError(5).Message());
    // Copying stays available for the rows already made.
    QVERIFY(Find<QAction>(m_form, "actCopyAll")->isEnabled());
}

void TestGenerate::secondRunInsideYield()
{
    m_form->show();
    // A zero timer fires only once events are processed, which means during the long run's yield,
    // so this second run starts inside the first.
    QTimer::singleShot(0, m_form, [this] { Generate(3); });
    Generate(1000);
    auto *model = m_form->Session()->List();
    // Both runs add their rows (1000 + 3) with unbroken numbering. The status shows the outer
    // run's count because that run finishes last.
    QCOMPARE(model->rowCount(), 1003);
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(model->Number(row), quint32(row + 1));
    QCOMPARE(m_form->Status(), QStringLiteral("1 000 GUIDs was generated"));
}

void TestGenerate::closeDuringRunLetsItFinish()
{
    m_form->show();
    // The close arrives from inside the run's yield. The window hides, but all 2000 rows are still
    // made.
    QTimer::singleShot(0, m_form, [this] { m_form->close(); });
    Generate(2000);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->Session()->List()->rowCount(), 2000);
    QCOMPARE(m_form->Status(), QStringLiteral("2 000 GUIDs was generated"));
}

void TestGenerate::lastRowAddedIsScrolledIntoView_data()
{
    QTest::addColumn<int>("before");
    // before is the number of rows made by an earlier run; format 11 gives rows wider than the
    // window.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("format");
    QTest::addRow("first run overflows") << 0 << 300 << 3;
    QTest::addRow("second run past a full page") << 10 << 300 << 3;
    QTest::addRow("past a yield") << 40 << 1200 << 3;
    // Rows wider than the window bring the horizontal scroll bar, which
    // takes height from the rows.
    QTest::addRow("first wide run") << 0 << 300 << 11;
    QTest::addRow("wide run past a yield") << 0 << 1200 << 11;
}

void TestGenerate::lastRowAddedIsScrolledIntoView()
{
    QFETCH(int, before);
    QFETCH(int, count);
    QFETCH(int, format);
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(format);
    // At this fixed size, 300 rows overflow the visible part of the grid.
    m_form->resize(760, 560);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    if (before > 0)
        Generate(before);
    // Lets the earlier run's layout settle before the current row is set.
    QCoreApplication::processEvents();
    auto *grid = m_form->Grid();
    // The current row is 0 when earlier rows exist and -1 when none do; the end of the test checks
    // that the run keeps it.
    grid->SetCurrentRow(before > 0 ? 0 : -1);
    Generate(count);
    // The scroll is part of the run, not of a later layout pass.
    const int last = m_form->Session()->List()->rowCount() - 1;
    const QRect lastRect = grid->visualRect(m_form->Session()->List()->index(last, TGuidListModel::ColNo));
    QVERIFY2(grid->viewport()->rect().contains(lastRect),
             qPrintable(QStringLiteral("row %1 at y %2").arg(last).arg(lastRect.y())));
    QCoreApplication::processEvents();
    // Checked again after pending events, so a later layout pass must not move the last row out of
    // view either.
    const QRect settled = grid->visualRect(m_form->Session()->List()->index(last, TGuidListModel::ColNo));
    QVERIFY(grid->viewport()->rect().contains(settled));
    // The selection does not change; the current row stays where it was.
    QCOMPARE(grid->CurrentRow(), before > 0 ? 0 : -1);
    QCOMPARE(m_form->Session()->List()->SelectedCount(), 0);
}

void TestGenerate::monospaceFontFallback()
{
    // Without any preferred font the GUID column keeps a fixed-pitch face.
    Generate(1);
    const QFont font = m_form->Session()->List()->index(0, 1).data(Qt::FontRole).value<QFont>();
    const QFontMetrics metrics(font);
    // Equal advances for 'i' and 'W' are the fixed-pitch test.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    // When no name in the list is installed, including an empty name, the result is an empty
    // string.
    QCOMPARE(TFormMain::PickInstalledFont({QStringLiteral("No Such Font 1"), QString()}), QString());
    // Uses the first installed family, so the test needs at least one font to be present.
    const QString installed = QFontDatabase::families().value(0);
    QVERIFY(!installed.isEmpty());
    // A name matches regardless of case, and the result is the name as written in the list, not
    // the database's spelling.
    QCOMPARE(TFormMain::PickInstalledFont({QStringLiteral("No Such Font"), installed.toUpper()}),
             installed.toUpper());
    // A name from the settings comes first; an unknown one falls through to
    // the preference list, and with none of those installed to nothing.
    m_form->ApplyMonospaceFont(installed);
    QCOMPARE(m_form->MonospaceFont(), installed);
    m_form->ApplyMonospaceFont(QStringLiteral("No Such Font"));
    QCOMPARE(m_form->MonospaceFont(), TFormMain::PickInstalledFont(TFormMain::MonospaceFontPreferences()));
}

void TestGenerate::programFolder_data()
{
    QTest::addColumn<QString>("folder");
    // The trailing separator and a trailing "." part are stripped; a root path stays as it is.
    QTest::addColumn<QString>("expected");
    QTest::addRow("plain") << QStringLiteral("/opt/quorvale") << QStringLiteral("/opt/quorvale");
    QTest::addRow("trailing separator")
        << QStringLiteral("/opt/quorvale/") << QStringLiteral("/opt/quorvale");
    QTest::addRow("trailing dot part")
        << QStringLiteral("/opt/quorvale/.") << QStringLiteral("/opt/quorvale");
    QTest::addRow("dot part and separator")
        << QStringLiteral("/opt/quorvale/./") << QStringLiteral("/opt/quorvale");
    // A dot that ends a folder's name belongs to the name.
    QTest::addRow("name ending in a dot")
        << QStringLiteral("/opt/quorvale.") << QStringLiteral("/opt/quorvale.");
    QTest::addRow("name ending in dots") << QStringLiteral("/opt/v1..") << QStringLiteral("/opt/v1..");
    QTest::addRow("root") << QStringLiteral("/") << QStringLiteral("/");
}

void TestGenerate::programFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    // Each data row passes its folder string straight to ProgramFolderPath and compares the
    // result.
    QCOMPARE(ProgramFolderPath(folder), expected);
}

// Builds the test executable's main, which creates the application and runs every slot in order.
QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
