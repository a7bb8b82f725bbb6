// The settings panel as a user meets it: every control takes its own clicks,
// nothing overlaps or is cut off, from the minimum window size up.

#include "findchild.h"
#include "flatcombobox.h"
#include "formmain.h"
#include "guidlistview.h"
#include "isolatedsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <iterator>
#include <memory>

using testwidgets::Find;

namespace {

const char *const CheckBoxNames[] = {"chLowerCase", "chSwapBytes", "chWinCompat", "chPrefix",
                                     "chSuffix",    "chAutoCopy",  "chAutoGen"};

// Points on a check box's caption: near its start, its middle, near its end.
QList<QPoint> CaptionPoints(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int end = std::min(contents.right(), box->sizeHint().width() - 1);
    const int y = contents.center().y();
    return {QPoint(contents.left() + 2, y), QPoint((contents.left() + end) / 2, y), QPoint(end - 2, y)};
}

QList<QPoint> SpanPoints(const QRect &rect)
{
    const int y = rect.center().y();
    return {QPoint(rect.left() + 3, y), QPoint(rect.center().x(), y), QPoint(rect.right() - 3, y)};
}

// The widgets a user sees on the panel's body.
QList<QWidget *> VisibleControls(QWidget *body)
{
    QList<QWidget *> controls;
    for (QWidget *child : body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            controls << child;
    return controls;
}

// Where the window and every control of the panel are, and the smallest size
// the window allows: unchanged for a while means the layout has settled.
QList<QRect> LayoutSnapshot(QWidget *window, QWidget *body)
{
    QList<QRect> snapshot{window->geometry(), QRect(QPoint(), window->minimumSize()), body->geometry()};
    for (QWidget *control : body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        snapshot << control->geometry();
    return snapshot;
}

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checkBoxCaptionsTakeTheirClicks_data();
    void checkBoxCaptionsTakeTheirClicks();
    void textBoxesAndButtonsTakeTheirClicks_data();
    void textBoxesAndButtonsTakeTheirClicks();
    void nothingOverlapsOrIsCut_data();
    void nothingOverlapsOrIsCut();
    void listButtonsAnchoredBesideTheirBoxes();
    void collapsedPanelAllowsTheSmallestWindow();
    void tabFollowsTheScreen();
    void switchesBoundBothWays_data();
    void switchesBoundBothWays();
    void valuesBoundBothWays();
    void renderingSwitchesRedrawTheList_data();
    void renderingSwitchesRedrawTheList();

private:
    void ShowAt(QSize size);
    QWidget *Body() const { return Find<QWidget>(m_form, "fpSettingsBody"); }
    // The panel scrolls where the window is too low for all of it: the
    // part a user scrolls to, and that part brought into view.
    QScrollArea *PanelView() const { return Find<QWidget>(m_form, "fpSettings")->findChild<QScrollArea *>(); }
    void ScrollTo(QWidget *control) const { PanelView()->ensureWidgetVisible(control, 0, 0); }

    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestSettingsPanel::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
}

void TestSettingsPanel::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

void TestSettingsPanel::ShowAt(QSize size)
{
    m_form->resize(size);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // Let the panel wrap and the window take the minimum it needs: wait
    // until nothing has moved for a while, with events handled in between.
    QList<QRect> last;
    QElapsedTimer still;
    const auto settled = [&] {
        QList<QRect> now = LayoutSnapshot(m_form, Body());
        if (now != last || !still.isValid()) {
            last = std::move(now);
            still.start();
        }
        return still.elapsed() >= 100;
    };
    QTRY_VERIFY(settled());
    QVERIFY(m_form->width() >= m_form->minimumWidth() && m_form->height() >= m_form->minimumHeight());
}

namespace {
void AddSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("minimum") << QSize(346, 208);
    QTest::addRow("narrow") << QSize(346, 420);
    QTest::addRow("600 wide") << QSize(600, 480);
    QTest::addRow("default") << QSize(760, 560);
    QTest::addRow("wide") << QSize(1400, 700);
}
} // namespace

void TestSettingsPanel::checkBoxCaptionsTakeTheirClicks_data()
{
    AddSizes();
}

void TestSettingsPanel::checkBoxCaptionsTakeTheirClicks()
{
    QFETCH(QSize, size);
    ShowAt(size);
    for (const char *name : CheckBoxNames) {
        auto *box = Find<QCheckBox>(m_form, name);
        ScrollTo(box);
        for (const QPoint &point : CaptionPoints(box)) {
            const QString where =
                QStringLiteral("%1 at %2,%3").arg(QLatin1String(name)).arg(point.x()).arg(point.y());
            QCOMPARE(QApplication::widgetAt(box->mapToGlobal(point)), box);
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, {}, point);
            QVERIFY2(box->isChecked() != before, qPrintable(where));
        }
    }
}

void TestSettingsPanel::textBoxesAndButtonsTakeTheirClicks_data()
{
    AddSizes();
}

void TestSettingsPanel::textBoxesAndButtonsTakeTheirClicks()
{
    QFETCH(QSize, size);
    ShowAt(size);
    // The boxes take text only while their check boxes are ticked.
    for (const char *name : {"chPrefix", "chSuffix", "chAutoCopy"})
        Find<QCheckBox>(m_form, name)->click();

    for (const char *name : {"cbPrefix", "cbSuffix"}) {
        auto *box = Find<TZupFlatComboBox>(m_form, name);
        QLineEdit *edit = box->lineEdit();
        QVERIFY(edit);
        QTRY_VERIFY(edit->isEnabled());
        ScrollTo(box);
        for (const QPoint &point : SpanPoints(edit->rect())) {
            QCOMPARE(QApplication::widgetAt(edit->mapToGlobal(point)), edit);
            m_form->Grid()->setFocus();
            QTest::mouseClick(edit, Qt::LeftButton, {}, point);
            QVERIFY2(edit->hasFocus(), name);
        }
    }
    for (const char *name : {"btnEditPrefixList", "btnEditSuffixList"}) {
        auto *button = Find<QToolButton>(m_form, name);
        QVERIFY(button->isEnabled());
        QSignalSpy clicked(button, &QToolButton::clicked);
        int editorsShown = 0;
        ScrollTo(button);
        for (const QPoint &point : SpanPoints(button->rect())) {
            QCOMPARE(QApplication::widgetAt(button->mapToGlobal(point)), button);
            // The button opens the list editor; close it as soon as it shows.
            QTimer::singleShot(50, m_form, [&editorsShown] {
                if (QWidget *editor = QApplication::activeModalWidget()) {
                    ++editorsShown;
                    editor->close();
                }
            });
            QTest::mouseClick(button, Qt::LeftButton, {}, point);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        }
        QCOMPARE(clicked.count(), 3);
        QCOMPARE(editorsShown, 3);
    }
    auto *spin = Find<QSpinBox>(m_form, "spinCount");
    ScrollTo(spin);
    const QPoint inSpin = spin->rect().center() - QPoint(spin->width() / 4, 0);
    QWidget *spinEdit = QApplication::widgetAt(spin->mapToGlobal(inSpin));
    QVERIFY(spinEdit == spin || spin->isAncestorOf(spinEdit));
    // The drop-downs are hit where they are drawn (a click would open them).
    for (const char *name : {"cbFormat", "cbGuidKind", "cbCopyRange"}) {
        auto *box = Find<TZupFlatComboBox>(m_form, name);
        ScrollTo(box);
        for (const QPoint &point : SpanPoints(box->rect()))
            QCOMPARE(QApplication::widgetAt(box->mapToGlobal(point)), box);
    }
}

void TestSettingsPanel::nothingOverlapsOrIsCut_data()
{
    AddSizes();
}

void TestSettingsPanel::nothingOverlapsOrIsCut()
{
    QFETCH(QSize, size);
    ShowAt(size);
    QWidget *body = Body();
    const QList<QWidget *> controls = VisibleControls(body);
    // Every control of the panel is shown, at every size; only the bound
    // labels of the boxes without a caption have nothing to show.
    qsizetype expected = 0;
    for (const QWidget *child : body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (!label || !label->text().isEmpty())
            ++expected;
    }
    QCOMPARE(controls.size(), expected);
    for (QWidget *control : controls) {
        QVERIFY2(body->rect().contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
        for (QWidget *other : controls) {
            if (other != control)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + QStringLiteral(" / ") + other->objectName()));
        }
    }
    // What the panel shows lies inside the window, above the grid; where
    // the window is too low for the whole panel, it scrolls to the rest.
    const QWidget *shown = PanelView()->viewport();
    const QRect inWindow(shown->mapTo(m_form, QPoint(0, 0)), shown->size());
    QVERIFY(m_form->rect().contains(inWindow));
    QVERIFY(inWindow.bottom() < m_form->Grid()->mapTo(m_form, QPoint(0, 0)).y());
    if (body->height() > shown->height())
        QVERIFY(PanelView()->verticalScrollBar()->isVisible());
    else
        QCOMPARE(body->size(), shown->size());
    QVERIFY(m_form->width() >= 346 && m_form->height() >= 208);
    QCOMPARE(m_form->width(), std::max(size.width(), m_form->minimumWidth()));
}

void TestSettingsPanel::listButtonsAnchoredBesideTheirBoxes()
{
    ShowAt(QSize(760, 560));
    for (const auto &[boxName, buttonName] :
         {std::pair{"cbPrefix", "btnEditPrefixList"}, std::pair{"cbSuffix", "btnEditSuffixList"}}) {
        auto *box = Find<TZupFlatComboBox>(m_form, boxName);
        auto *button = Find<QToolButton>(m_form, buttonName);
        QCOMPARE(box->anchoredControls()->right()->control(), button);
        QCOMPARE(button->x(), box->geometry().right() + 1 + 6);
        QCOMPARE(button->y(), box->y() + box->height() / 2 - button->height() / 2);
    }
    // The button follows its box when the window narrows.
    ShowAt(QSize(346, 420));
    auto *box = Find<TZupFlatComboBox>(m_form, "cbSuffix");
    QCOMPARE(Find<QToolButton>(m_form, "btnEditSuffixList")->x(), box->geometry().right() + 1 + 6);
}

// Expanded or collapsed, the panel lets the window be as small as 346 x 208:
// expanded, it scrolls.
void TestSettingsPanel::collapsedPanelAllowsTheSmallestWindow()
{
    ShowAt(QSize(760, 560));
    QCOMPARE(m_form->minimumSize(), QSize(346, 208));
    m_form->findChild<QAction *>(QStringLiteral("actSwitchPanel"))->trigger();
    QTRY_COMPARE(m_form->minimumSize(), QSize(346, 208));
    m_form->resize(346, 208);
    QCOMPARE(m_form->size(), QSize(346, 208));
    m_form->findChild<QAction *>(QStringLiteral("actSwitchPanel"))->trigger();
    QTRY_VERIFY(PanelView()->isVisible());
    QCOMPARE(m_form->minimumSize(), QSize(346, 208));
    QTRY_COMPARE(m_form->size(), QSize(346, 208));
    QVERIFY(PanelView()->verticalScrollBar()->isVisible());
}

void TestSettingsPanel::tabFollowsTheScreen()
{
    using namespace Qt::StringLiterals;
    // Every box available: the session's parameters reach the panel.
    TGuidParameters parameters = m_form->Session()->Parameters();
    parameters.Prefix = true;
    parameters.Suffix = true;
    parameters.AutoCopy = true;
    m_form->Session()->SetParameters(parameters);
    ShowAt(QSize(900, 600));
    const QStringList onScreen = {
        u"spinCount"_s,   u"cbFormat"_s,          u"chLowerCase"_s, u"chSwapBytes"_s,       u"cbGuidKind"_s,
        u"chWinCompat"_s, u"chPrefix"_s,          u"cbPrefix"_s,    u"btnEditPrefixList"_s, u"chSuffix"_s,
        u"cbSuffix"_s,    u"btnEditSuffixList"_s, u"chAutoCopy"_s,  u"cbCopyRange"_s,       u"chAutoGen"_s,
    };
    // The control a focused part (a box's text field) belongs to.
    const auto controlOf = [&onScreen](QWidget *widget) {
        for (; widget; widget = widget->parentWidget()) {
            if (onScreen.contains(widget->objectName()))
                return widget->objectName();
        }
        return QString();
    };
    Find<QWidget>(m_form, "spinCount")->setFocus(Qt::TabFocusReason);
    QStringList reached = {controlOf(QApplication::focusWidget())};
    for (int i = 0; i < 40 && reached.last() != onScreen.last(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString control = controlOf(QApplication::focusWidget());
        if (!control.isEmpty() && control != reached.last())
            reached.append(control);
    }
    QCOMPARE(reached, onScreen);
}

namespace {

// A tick box of the panel and the parameter it stands for.
struct TSwitchRow
{
    const char *Box;
    bool TGuidParameters::*Member;
};

const TSwitchRow SwitchRows[] = {
    {"chLowerCase", &TGuidParameters::LowerCase}, {"chSwapBytes", &TGuidParameters::SwapBytes},
    {"chWinCompat", &TGuidParameters::WinCompat}, {"chPrefix", &TGuidParameters::Prefix},
    {"chSuffix", &TGuidParameters::Suffix},       {"chAutoCopy", &TGuidParameters::AutoCopy},
    {"chAutoGen", &TGuidParameters::AutoGen},
};

} // namespace

void TestSettingsPanel::switchesBoundBothWays_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(SwitchRows)); ++row)
        QTest::newRow(SwitchRows[row].Box) << row;
}

void TestSettingsPanel::switchesBoundBothWays()
{
    QFETCH(int, row);
    const TSwitchRow &bound = SwitchRows[row];
    auto *box = Find<QCheckBox>(m_form, bound.Box);
    TGuidSession *session = m_form->Session();
    for (const bool ticked : {true, false}) {
        box->setChecked(ticked);
        QCOMPARE(session->Parameters().*bound.Member, ticked);
        TGuidParameters parameters = session->Parameters();
        parameters.*bound.Member = !ticked;
        session->SetParameters(parameters);
        QCOMPARE(box->isChecked(), !ticked);
    }
}

void TestSettingsPanel::valuesBoundBothWays()
{
    using namespace Qt::StringLiterals;
    TGuidSession *session = m_form->Session();
    const auto setParameters = [session](auto change) {
        TGuidParameters parameters = session->Parameters();
        change(parameters);
        session->SetParameters(parameters);
    };

    auto *count = Find<QSpinBox>(m_form, "spinCount");
    count->setValue(1234);
    QCOMPARE(session->Parameters().GuidCount, 1234);
    setParameters([](TGuidParameters &p) { p.GuidCount = 77; });
    QCOMPARE(count->value(), 77);

    auto *format = Find<QComboBox>(m_form, "cbFormat");
    format->setCurrentIndex(11);
    QCOMPARE(session->Parameters().GuidFormat, 11);
    QCOMPARE(m_form->Session()->RenderOptions().FormatIndex, 11);
    setParameters([](TGuidParameters &p) { p.GuidFormat = 5; });
    QCOMPARE(format->currentIndex(), 5);

    // The compatibility box follows the kind, whichever side chose it.
    auto *kind = Find<QComboBox>(m_form, "cbGuidKind");
    auto *winCompat = Find<QCheckBox>(m_form, "chWinCompat");
    kind->setCurrentIndex(1);
    QCOMPARE(session->Parameters().GuidKind, TGuidKind::TimeOrdered);
    QVERIFY(!winCompat->isEnabled());
    setParameters([](TGuidParameters &p) { p.GuidKind = TGuidKind::Random; });
    QCOMPARE(kind->currentIndex(), 0);
    QVERIFY(winCompat->isEnabled());

    // One mapping of the copy range's items, both ways.
    auto *range = Find<QComboBox>(m_form, "cbCopyRange");
    range->setCurrentIndex(2);
    QCOMPARE(session->Parameters().CopyRange, TCopyRange::All);
    setParameters([](TGuidParameters &p) { p.CopyRange = TCopyRange::Last; });
    QCOMPARE(range->currentIndex(), 1);

    auto *prefix = Find<QComboBox>(m_form, "cbPrefix");
    auto *suffix = Find<QComboBox>(m_form, "cbSuffix");
    prefix->setEditText(u"typed "_s);
    suffix->setEditText(u" end"_s);
    QCOMPARE(session->Parameters().PrefixStr, u"typed "_s);
    QCOMPARE(session->Parameters().SuffixStr, u" end"_s);
    setParameters([](TGuidParameters &p) {
        p.PrefixStr = u"given"_s;
        p.Suffix = true;
    });
    QCOMPARE(prefix->currentText(), u"given"_s);
    QVERIFY(suffix->isEnabled());
    QVERIFY(!prefix->isEnabled());
}

namespace {

// Counts the paint events a widget gets.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestSettingsPanel::renderingSwitchesRedrawTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("lower case") << QStringLiteral("chLowerCase");
    QTest::newRow("swap bytes") << QStringLiteral("chSwapBytes");
}

// Every shown row takes a rendering switch at once: a click redraws the list.
void TestSettingsPanel::renderingSwitchesRedrawTheList()
{
    QFETCH(QString, box);
    ShowAt(QSize(900, 600));
    m_form->actGenerateExecute();
    QWidget *rows = m_form->Grid()->viewport();
    TPaintCounter counter;
    rows->installEventFilter(&counter);
    // The new rows' own drawing is done before the click.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    counter.Paints = 0;
    Find<QCheckBox>(m_form, qPrintable(box))->click();
    QTRY_VERIFY(counter.Paints > 0);
}

int main(int argc, char *argv[])
{
    // A screen of its own, larger than the largest window the tests show,
    // so that no control of a wide window lies beyond Qt's default
    // 800x600 offscreen screen, where no click reaches it.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1000,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 2;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestSettingsPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingspanel.moc"
