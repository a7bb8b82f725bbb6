// The run-time options as the main window applies them: the control states a
// command line leaves, the output file, the one-shot timers and the
// parameters window.

#include "apputils.h"
#include "errorbox.h"
#include "findchild.h"
#include "formabout.h"
#include "formmain.h"
#include "helpcommands.h"
#include "isolatedsettings.h"
#include "listoutput.h"
#include "textwindow.h"
#include "windowplacement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "testfiles.h"
#include "urlcatcher.h"

#include <memory>

using testwidgets::Find;

namespace {

// One state of the window, read by the name of what holds it: a check box's
// tick, a spin box's value, a combo box's item, an action's enabled state;
// "name.enabled", "name.text" and the window's "x", "y", "width", "height",
// "heightAtMinimum".
QVariant StateOf(TFormMain &form, const QString &key)
{
    if (key == u"x")
        return form.pos().x();
    if (key == u"y")
        return form.pos().y();
    if (key == u"width")
        return form.width();
    if (key == u"height")
        return form.height();
    // The window's minimum is 346 x 208 or what its settings panel needs.
    if (key == u"heightAtMinimum")
        return form.height() == form.minimumHeight() && form.minimumHeight() >= 208;
    // Any other key is a control name with an optional dot and property: "cbPrefix.enabled" gives
    // name cbPrefix and property enabled, while "spinCount" gives an empty property and reads the
    // control's own value.
    const QString name = key.section(QLatin1Char('.'), 0, 0);
    const QString property = key.section(QLatin1Char('.'), 1);
    QObject *object = form.findChild<QObject *>(name);
    // An unknown name comes back as a message, so the text comparison in controlStates fails
    // showing the name instead of reading through a null object.
    if (!object)
        return QStringLiteral("no control %1").arg(name);
    if (property == u"enabled") {
        // Actions are not widgets, so their enabled state is read through QAction before falling
        // back to QWidget.
        if (auto *action = qobject_cast<QAction *>(object))
            return action->isEnabled();
        return qobject_cast<QWidget *>(object)->isEnabled();
    }
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return property == u"text" ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
    if (auto *box = qobject_cast<QCheckBox *>(object))
        return box->isChecked();
    if (auto *spin = qobject_cast<QSpinBox *>(object))
        return spin->value();
    // A key fitting none of these comes back as a message, so the comparison fails showing the
    // key.
    return QStringLiteral("no state for %1").arg(key);
}

} // namespace

// Each test builds TFormMain from its own argument list and checks the controls, files, status and
// timers the options leave behind, with error messages gathered through the error-box hook.
class TestRunTimeRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlStates_data();
    void controlStates();
    void outputFile();
    void outputFileRelativeAndEmpty();
    void outputFileFailure();
    void hugeSizeStopsAtScreen();
    void closeTimerClosesTheWindow();
    void timersRunInOrder();
    void releasedParserKeepsOptions();
    void textWindow();

private:
    // Messages the error-box hook received during the current test; most tests require it to stay
    // empty.
    QStringList m_errors;
    // Windows that close save their settings: each test starts without any.
    std::unique_ptr<TIsolatedSettings> m_settings;
};

void TestRunTimeRequests::init()
{
    // Fresh isolated settings for every test, replacing those of the one before.
    m_settings = std::make_unique<TIsolatedSettings>();
    m_errors.clear();
    // Each error message is appended to m_errors, where tests count and inspect it.
    SetErrorBoxHook([this](const QString &message) { m_errors.append(message); });
}

void TestRunTimeRequests::cleanup()
{
    // The hook captures this, so it is cleared when the test ends.
    SetErrorBoxHook(nullptr);
    m_settings.reset();
}

void TestRunTimeRequests::controlStates_data()
{
    // params is the argument list given to the window; states maps a StateOf key to its expected
    // value, compared as text.
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QVariantMap>("states");

    // The start-up defaults the options are applied to.
    QTest::addRow("nothing given") << QStringList{}
                                   << QVariantMap{{"spinCount", 10},         {"cbFormat", 3},
                                                  {"chAutoGen", false},      {"chAutoCopy", false},
                                                  {"cbCopyRange", 0},        {"chLowerCase", false},
                                                  {"chSwapBytes", false},    {"chWinCompat", false},
                                                  {"chPrefix", false},       {"cbPrefix.enabled", false},
                                                  {"actEsc.enabled", false}, {"cbPrefix.text", "[Guid(\""}};
    // Counts are clamped, 0 up to 1 and 999999 down to 250000, while a count that is no number
    // keeps the default 10.
    QTest::addRow("-c 0") << QStringList{"-c", "0"} << QVariantMap{{"spinCount", 1}};
    QTest::addRow("-c 999999") << QStringList{"-c", "999999"} << QVariantMap{{"spinCount", 250000}};
    QTest::addRow("-c abc") << QStringList{"-c", "abc"} << QVariantMap{{"spinCount", 10}};
    QTest::addRow("--count=1234") << QStringList{"--count=1234"} << QVariantMap{{"spinCount", 1234}};
    // Format numbers outside the combo box's items keep the default 3; 18 is in range, a known
    // name such as urn selects its item, 5, and an unknown name changes nothing.
    QTest::addRow("-f 99") << QStringList{"-f", "99"} << QVariantMap{{"cbFormat", 3}};
    QTest::addRow("--format=-1") << QStringList{"--format=-1"} << QVariantMap{{"cbFormat", 3}};
    QTest::addRow("-f 18") << QStringList{"-f", "18"} << QVariantMap{{"cbFormat", 18}};
    QTest::addRow("-f urn") << QStringList{"-f", "urn"} << QVariantMap{{"cbFormat", 5}};
    QTest::addRow("-f nokey") << QStringList{"-f", "nokey"} << QVariantMap{{"cbFormat", 3}};
    // -cp ticks automatic copying; with no value the range is item 2, last gives 1 and First gives
    // 0, so case does not matter; DISABLED unticks it and disables the range box, and an unknown
    // value leaves it unticked on item 0.
    QTest::addRow("-cp alone") << QStringList{"-cp"} << QVariantMap{{"chAutoCopy", true}, {"cbCopyRange", 2}};
    QTest::addRow("-cp last") << QStringList{"-cp", "last"}
                              << QVariantMap{{"chAutoCopy", true}, {"cbCopyRange", 1}};
    QTest::addRow("-cp First") << QStringList{"-cp", "First"}
                               << QVariantMap{{"chAutoCopy", true}, {"cbCopyRange", 0}};
    QTest::addRow("-cp disabled") << QStringList{"-cp", "DISABLED"}
                                  << QVariantMap{{"chAutoCopy", false}, {"cbCopyRange.enabled", false}};
    QTest::addRow("-cp xyz") << QStringList{"-cp", "xyz"}
                             << QVariantMap{{"chAutoCopy", false}, {"cbCopyRange", 0}};
    // -g ticks automatic generation both alone and with "no"; of these values only 0 leaves it
    // unticked.
    QTest::addRow("-g alone") << QStringList{"-g"} << QVariantMap{{"chAutoGen", true}};
    QTest::addRow("-g no") << QStringList{"-g", "no"} << QVariantMap{{"chAutoGen", true}};
    QTest::addRow("-g 0") << QStringList{"-g", "0"} << QVariantMap{{"chAutoGen", false}};
    // The prefix and suffix ticks also enable or disable the text box and the list-edit button
    // beside them.
    QTest::addRow("-pfc no") << QStringList{"-pfc", "no"}
                             << QVariantMap{{"chPrefix", false},
                                            {"cbPrefix.enabled", false},
                                            {"btnEditPrefixList.enabled", false}};
    QTest::addRow("-pfc alone") << QStringList{"-pfc"}
                                << QVariantMap{{"chPrefix", true},
                                               {"cbPrefix.enabled", true},
                                               {"btnEditPrefixList.enabled", true}};
    QTest::addRow("-sfc 1") << QStringList{"-sfc", "1"}
                            << QVariantMap{{"chSuffix", true},
                                           {"cbSuffix.enabled", true},
                                           {"btnEditSuffixList.enabled", true}};
    // The prefix argument carries its own double quotes, which are dropped, while the spaces
    // inside them and the suffix's trailing space are kept.
    QTest::addRow("-pf and -sf untrimmed") << QStringList{"-pf", "\" <\"", "--suffix=> "}
                                           << QVariantMap{{"cbPrefix.text", " <"}, {"cbSuffix.text", "> "}};
    QTest::addRow("-l") << QStringList{"-l"} << QVariantMap{{"chLowerCase", true}};
    // Whichever of -l and -u comes first, the result is upper case.
    QTest::addRow("-l -u") << QStringList{"-l", "-u"} << QVariantMap{{"chLowerCase", false}};
    QTest::addRow("-u -l") << QStringList{"-u", "-l"} << QVariantMap{{"chLowerCase", false}};
    QTest::addRow("-s") << QStringList{"-s"} << QVariantMap{{"chSwapBytes", true}};
    QTest::addRow("--swap-bytes=0") << QStringList{"--swap-bytes=0"} << QVariantMap{{"chSwapBytes", false}};
    QTest::addRow("--wincompat") << QStringList{"--wincompat"} << QVariantMap{{"chWinCompat", true}};
    QTest::addRow("-ee") << QStringList{"-ee"} << QVariantMap{{"actEsc.enabled", true}};
    // A negative position is taken in the --left=value form; given as a separate argument, -100 is
    // not read as the value and x stays 0.
    QTest::addRow("--left=-100") << QStringList{"--left=-100", "--top=-20"}
                                 << QVariantMap{{"x", -100}, {"y", -20}};
    QTest::addRow("--left -100") << QStringList{"--left", "-100"} << QVariantMap{{"x", 0}};
    // Within the offscreen platform's 800 x 600 screen: larger sizes stop at
    // the screen (hugeSizeStopsAtScreen).
    QTest::addRow("size") << QStringList{"-xw", "760", "-xh", "560"}
                          << QVariantMap{{"width", 760}, {"height", 560}};
    // The settings panel scrolls rather than make the window taller.
    QTest::addRow("500 x 400") << QStringList{"-xw", "500", "-xh", "400"}
                               << QVariantMap{{"width", 500}, {"height", 400}};
    QTest::addRow("500 x 250") << QStringList{"-xw", "500", "-xh", "250"}
                               << QVariantMap{{"width", 500}, {"height", 250}};
    QTest::addRow("the least size") << QStringList{"-xw", "346", "-xh", "208"}
                                    << QVariantMap{{"width", 346}, {"height", 208}};
    // A size below the minimum is raised to it: width 346, and height equal to the minimum, which
    // the settings panel may push above 208.
    QTest::addRow("size below the minimum")
        << QStringList{"-xw", "100", "-xh", "50"} << QVariantMap{{"width", 346}, {"heightAtMinimum", true}};
#ifdef Q_OS_WIN
    // /c counts as an option on Windows only; elsewhere the count keeps its default 10.
    QTest::addRow("/c 5") << QStringList{"/c", "5"} << QVariantMap{{"spinCount", 5}};
#else
    QTest::addRow("/c 5 is no option here") << QStringList{"/c", "5"} << QVariantMap{{"spinCount", 10}};
#endif
}

void TestRunTimeRequests::controlStates()
{
    QFETCH(QStringList, params);
    QFETCH(QVariantMap, states);
    // The window is made from the row's arguments and never shown; states are compared as text, so
    // the int 10 matches "10" and a bool matches "true".
    TFormMain form(params);
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        QCOMPARE(StateOf(form, it.key()).toString(), it.value().toString());
    QVERIFY(m_errors.isEmpty());
}

void TestRunTimeRequests::outputFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // -g makes 3 GUIDs at start, urn and -l pick the lower-case URN form, and -of names the file
    // written.
    TFormMain form({"-g", "-c", "3", "-f", "urn", "-l", "-of", path});
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(form.Session()->List()->TotalRowCount(), 3);
    // The bytes "Save all GUIDs..." writes for the same list.
    QByteArray expected;
    // Each expected line strips the braces from the registry text with mid(1, 36), lower-cases it,
    // puts urn:uuid: before it and ends with CR LF.
    for (int row = 0; row < 3; ++row)
        expected +=
            "urn:uuid:" + form.Session()->List()->RegistryText(row).mid(1, 36).toLower().toLatin1() + "\r\n";
    QCOMPARE(testfiles::ReadFile(path), expected);
    QCOMPARE(form.Status(), QStringLiteral("Saved to \"%1\"").arg(path));
    // Without --close the close timer tmRPE stays idle after the save.
    QVERIFY(!Find<QTimer>(&form, "tmRPE")->isActive());
}

void TestRunTimeRequests::outputFileRelativeAndEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString oldCurrent = QDir::currentPath();
    // The window is made in an inner block while the temporary folder is current, so it is
    // destroyed before the old folder is restored and the file is then checked by full path.
    QVERIFY(QDir::setCurrent(dir.path()));
    {
        // No generation at start-up: an empty file, named relative to the
        // current folder.
        TFormMain form({"--output-file=rel.txt"});
        QCOMPARE(form.Status(), QStringLiteral("Saved to \"rel.txt\""));
    }
    QDir::setCurrent(oldCurrent);
    // The file exists with size 0: a list with no rows still writes it.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("rel.txt"))));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("rel.txt"))).size(), 0);
    QVERIFY(m_errors.isEmpty());

    // A blank name writes nothing.
    TFormMain blank({"-g", "-c", "2", "-of", " "});
    QVERIFY(!blank.Status().startsWith(QStringLiteral("Saved")));
}

void TestRunTimeRequests::outputFileFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder named missing does not exist inside the temporary folder, so the write fails.
    const QString path = dir.filePath(QStringLiteral("missing/out.txt"));
    TFormMain form({"-g", "-c", "3", "-of", path});
    // Exactly one error is reported, and it names the path.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains(path), qPrintable(m_errors.first()));
    // The rows made before the failure stay; the close timer is not armed.
    QCOMPARE(form.Session()->List()->TotalRowCount(), 3);
    QVERIFY(!form.Status().startsWith(QStringLiteral("Saved")));
    QVERIFY(!Find<QTimer>(&form, "tmRPE")->isActive());
    // No file is left at the path.
    QVERIFY(!QFileInfo::exists(path));
}

void TestRunTimeRequests::hugeSizeStopsAtScreen()
{
    // Sizes this large used to end in a crash or take gigabytes.
    TFormMain form({"-xw", "100000", "-xh", "100000", "-xl", "5", "-xt", "7", "-c", "4", "-f", "urn"});
    // LargestWindowSize bounds the size: each side within MaxWindowSideDevicePixels and the width
    // within the screens' joint area.
    const QSize largest = LargestWindowSize(&form);
    QVERIFY(largest.width() <= MaxWindowSideDevicePixels && largest.height() <= MaxWindowSideDevicePixels);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        QVERIFY(largest.width() <= screen->virtualGeometry().width());
    // Each side ends at the larger of that bound and the window's minimum.
    QCOMPARE(form.width(), std::max(largest.width(), form.minimumWidth()));
    QCOMPARE(form.height(), std::max(largest.height(), form.minimumHeight()));
    // The options' other effects stay.
    QCOMPARE(form.pos(), QPoint(5, 7));
    QCOMPARE(StateOf(form, QStringLiteral("spinCount")).toInt(), 4);
    // Showing the window at that size must succeed within 5 s and raise no error.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 5000));
    QVERIFY(m_errors.isEmpty());
}

void TestRunTimeRequests::closeTimerClosesTheWindow()
{
    // --close arms tmRPE as a 200 ms single-shot timer at construction, before the window is
    // shown.
    TFormMain form({"--close"});
    QTimer *timer = Find<QTimer>(&form, "tmRPE");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 200);
    QVERIFY(timer->isSingleShot());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 5000));
    // Once shown, the window is closed by the timer, which is then no longer active.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 5000);
    QVERIFY(!timer->isActive());
}

void TestRunTimeRequests::timersRunInOrder()
{
    // The catcher records the addresses the program asks to open for these schemes, so the test
    // can count and compare them.
    TUrlCatcher catcher({QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file")});
    QStringList order;
    // The About window is modal: note when it shows and leave it open, so
    // that the close request has to end it too.
    struct TWatch : QObject
    {
        std::function<void(QObject *, QEvent *)> onEvent;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            onEvent(watched, event);
            return false;
        }
    } watch;
    // The four options leave four armed one-shot timers, checked below; tmRPE is the close timer.
    std::unique_ptr<TFormMain> form(new TFormMain({"--close", "-V", "--home", "-h"}));
    // The filter also sees the events of the window's own destruction, when
    // no member of TFormMain may be called any more: it compares addresses
    // taken while the window was whole.
    const QObject *about = Find<QDialog>(form.get(), "FormAbout");
    const QObject *window = form.get();
    // Each record notes how many addresses had been opened by the time the About window showed or
    // the main window got its close event.
    watch.onEvent = [&order, &catcher, about, window](QObject *watched, QEvent *event) {
        const QString urls = QString::number(catcher.urls.size());
        if (watched == about && event->type() == QEvent::Show)
            order << QStringLiteral("about after %1 addresses").arg(urls);
        if (watched == window && event->type() == QEvent::Close)
            order << QStringLiteral("close after %1 addresses").arg(urls);
    };
    form->installEventFilter(&watch);
    Find<QDialog>(form.get(), "FormAbout")->installEventFilter(&watch);
    for (const char *name : {"tmRPHL", "tmRPHM", "tmRPV", "tmRPE"})
        QVERIFY2(Find<QTimer>(form.get(), name)->isActive(), name);
    // Intervals of 50, 65 and 80 ms, with the close timer's 200 ms after them, match the order
    // recorded: two addresses, then the About window, then the close.
    QCOMPARE(Find<QTimer>(form.get(), "tmRPHL")->interval(), 50);
    QCOMPARE(Find<QTimer>(form.get(), "tmRPHM")->interval(), 65);
    QCOMPARE(Find<QTimer>(form.get(), "tmRPV")->interval(), 80);
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(order.size() == 2 && !form->isVisible(), 5000);
    QCOMPARE(order, QStringList({"about after 2 addresses", "close after 2 addresses"}));
    QCOMPARE(catcher.urls.size(), 2);
    // The first address is the help target under the program's folder as handed to the shell, the
    // second the home page.
    QCOMPARE(catcher.urls.at(0),
             ShellOpenUrl(HelpTarget(ProgramFolderPath(QCoreApplication::applicationDirPath()))));
    QCOMPARE(catcher.urls.at(1), QUrl(help::HomePage.toString()));
    // Closing the main window ends the modal About window too.
    QVERIFY(!Find<QDialog>(form.get(), "FormAbout")->isVisible());
}

void TestRunTimeRequests::releasedParserKeepsOptions()
{
    // The window releases the parser at close; what it read stays.
    QWidget window;
    // The request object is built alone, with a plain widget as its window and null for the two
    // other arguments.
    TRunTimeRequests requests(QStringList{QStringLiteral("-c"), QStringLiteral("5")}, &window, nullptr,
                              nullptr);
    requests.Process(QString());
    QVERIFY(requests.Parser());
    QCOMPARE(requests.Parser()->GetOptionValue(QStringLiteral("count"), QString()), QStringLiteral("5"));
    // After ReleaseParser the parser is gone, but Options keeps the count read from -c 5.
    requests.ReleaseParser();
    QVERIFY(!requests.Parser());
    QCOMPARE(requests.Options().Count, std::optional<int>(5));
}

void TestRunTimeRequests::textWindow()
{
    // CR LF line ends, the form TextWindowText gives back; CreateTextWindow then takes text,
    // title, width, height, font family and point size.
    const QString text = QStringLiteral("Run-time parameters: \r\n\r\nGeneral:\r\n  x");
    // A size the test screen holds with a frame around it; a larger one is
    // fitted to the screen (tst_screenfit).
    std::unique_ptr<QDialog> window(CreateTextWindow(text, QStringLiteral("Quorvale - Run-time parameters"),
                                                     600, 400, QStringLiteral("Monospace"), 9));
    QCOMPARE(window->windowTitle(), QStringLiteral("Quorvale - Run-time parameters"));
    QCOMPARE(window->size(), QSize(600, 400));
    // The window is modal and stays on top, with a close button and system menu but no minimize,
    // maximize or context-help button.
    QVERIFY(window->isModal());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto *box = Find<QTextEdit>(window.get(), "memText");
    // The text box is editable, never scrolls sideways and always shows its vertical bar.
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->font().family(), QStringLiteral("Monospace"));
    QCOMPARE(box->font().pointSize(), 9);
    QCOMPARE(TextWindowText(window.get()), text);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), 5000));
    // The text box fills the window's width.
    QCOMPARE(box->width(), window->width());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Offset between the frame's center and the center of the screen's available area.
        const QPoint offset = window->frameGeometry().center() - screen->availableGeometry().center();
        // Within the few pixels a frame or rounding adds.
        QVERIFY2(qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 8,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }
    // What the user typed is what comes back.
    box->append(QStringLiteral("more"));
    // A paragraph appended in the box comes back joined by CR LF.
    QCOMPARE(TextWindowText(window.get()), text + QStringLiteral("\r\nmore"));

    // Without a font name the system's fixed-pitch face stands in.
    std::unique_ptr<QDialog> plain(CreateTextWindow(QString(), QString(), 300, 200, QString(), 9));
    // With empty text, title and font name, point size 9 still applies.
    QCOMPARE(Find<QTextEdit>(plain.get(), "memText")->font().pointSize(), 9);
}

QTEST_MAIN(TestRunTimeRequests)
#include "tst_runtimerequests.moc"
