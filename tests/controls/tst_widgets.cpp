// The pack's small widgets: texts by property name, the settings panel, the
// combo box's bound label, the formatted check box and the labels.
#include "collapsiblepanel.h"
#include "collapsiblepanelheader.h"
#include "flatcombobox.h"
#include "htmlcheckbox.h"
#include "linklabel.h"
#include "picturebutton.h"
#include "shadowlabel.h"
#include "simplepanel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QScreen>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

#include "urlcatcher.h"
#include <QUrl>

#include <memory>

namespace {

// Builds a default instance for the property rows. Any name not listed, TZupSimplePanel included,
// falls through to TZupSimplePanel. translatableProperties() compares the metaobject's class name,
// so a misspelled row fails instead of testing the wrong widget.
std::unique_ptr<QWidget> makeWidget(const QString &className)
{
    if (className == u"TZupCollapsiblePanel")
        return std::make_unique<TZupCollapsiblePanel>();
    if (className == u"TZupFlatComboBox")
        return std::make_unique<TZupFlatComboBox>();
    if (className == u"TZupHtmlCheckBox")
        return std::make_unique<TZupHtmlCheckBox>();
    if (className == u"TZupLinkLabel")
        return std::make_unique<TZupLinkLabel>();
    if (className == u"TZupShadowLabel")
        return std::make_unique<TZupShadowLabel>();
    if (className == u"TZupPictureButton")
        return std::make_unique<TZupPictureButton>();
    return std::make_unique<TZupSimplePanel>();
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void translatableProperties_data();
    void translatableProperties();
    void panelCaptionPerState();
    void panelHeaderClickToggles();
    void panelContentScrollsBelowItsLimit();
    void panelHeaderByKeyboard_data();
    void panelHeaderByKeyboard();
    void panelHeaderForScreenReaders();
    void panelCollapsesInLayout();
    void comboLabelFollowsBox();
    void comboLabelBeside();
    void comboLabelFollowsParentChange();
    void comboWithoutCaptionShowsNoLabel();
    void comboDropDownHeight();
    void checkBoxCaptionLayout();
    void checkBoxClickAndSize();
    void checkBoxSizeHoldsCaption_data();
    void checkBoxSizeHoldsCaption();
    void checkBoxAccessKey();
    void checkBoxForScreenReaders();
    void linkLabelOpensTarget_data();
    void linkLabelOpensTarget();
    void linkLabelOneColour();
    void shadowLabelAutoSize();
    void simplePanelGradient();
};

void TestWidgets::translatableProperties_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    // Seven classes. Each gets a Hint row and all but the combo box get a Caption row, plus one
    // LabelCaption and one CollapsedCaption row: 7 + 6 + 2 = 15 rows.
    const char *all[] = {"TZupCollapsiblePanel", "TZupFlatComboBox",  "TZupHtmlCheckBox", "TZupLinkLabel",
                         "TZupShadowLabel",      "TZupPictureButton", "TZupSimplePanel"};
    for (const char *c : all)
        QTest::addRow("%s.Hint", c) << c << "Hint";
    for (const char *c : all) {
        // The combo box gets no Caption row here; its label text is covered by the LabelCaption
        // row added below.
        if (QByteArray(c) != "TZupFlatComboBox")
            QTest::addRow("%s.Caption", c) << c << "Caption";
    }
    QTest::addRow("TZupFlatComboBox.LabelCaption") << "TZupFlatComboBox"
                                                   << "LabelCaption";
    QTest::addRow("TZupCollapsiblePanel.CollapsedCaption") << "TZupCollapsiblePanel"
                                                           << "CollapsedCaption";
}

void TestWidgets::translatableProperties()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    // The unique_ptr deletes the widget at the end of each row.
    const auto w = makeWidget(className);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    const QByteArray name = property.toLatin1();
    // On an undeclared name, QObject::setProperty would only add a dynamic property, so this index
    // check is what proves the property is declared.
    QVERIFY(w->metaObject()->indexOfProperty(name) >= 0);
    // The accented letter and the markup must round-trip verbatim. The property keeps the raw
    // text, tags included.
    const QString text = QStringLiteral("Text \u00E9 <b>x</b>");
    QVERIFY(w->setProperty(name, text));
    QCOMPARE(w->property(name).toString(), text);
    // Hint rows must also reach the Qt tool tip.
    if (property == u"Hint")
        QCOMPARE(w->toolTip(), text);
}

void TestWidgets::panelCaptionPerState()
{
    TZupCollapsiblePanel panel;
    // The spy counts emissions, so the checks below show the signal fires only on real state
    // changes.
    QSignalSpy changed(&panel, &TZupCollapsiblePanel::expandedChanged);
    panel.setCaption(QStringLiteral("GUID settings"));
    QVERIFY(panel.isExpanded());
    QCOMPARE(panel.shownCaption(), QStringLiteral("GUID settings"));
    panel.setExpanded(false); // no collapsed caption yet: the caption stays
    QCOMPARE(panel.shownCaption(), QStringLiteral("GUID settings"));
    // Setting the collapsed caption while collapsed changes the shown text at once, without
    // another toggle.
    panel.setCollapsedCaption(panel.caption() + QStringLiteral(" (...)"));
    QCOMPARE(panel.shownCaption(), QStringLiteral("GUID settings (...)"));
    // The panel is already collapsed, so no second signal is sent and the count stays at 1.
    panel.setExpanded(false);
    QCOMPARE(changed.count(), 1);
    // Expanded also works through the property system and emits just as setExpanded does.
    QVERIFY(panel.setProperty("Expanded", true));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toBool(), true);
    QCOMPARE(panel.shownCaption(), QStringLiteral("GUID settings"));
}

void TestWidgets::panelHeaderClickToggles()
{
    TZupCollapsiblePanel panel;
    panel.resize(300, 200);
    // The child gives the content an area, so hiding it is observable.
    auto *inner = new QWidget(panel.content());
    inner->setMinimumSize(100, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy changed(&panel, &TZupCollapsiblePanel::expandedChanged);

    // Half the header height lands inside the header whatever its exact size.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, panel.headerHeight() / 2));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!panel.isExpanded());
    QVERIFY(!panel.content()->isVisible());
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, panel.headerHeight() / 2));
    QVERIFY(panel.isExpanded());
    QVERIFY(panel.content()->isVisible());
    // Other buttons and clicks below the header change nothing.
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(50, 5));
    // This point is 30 pixels below the header, inside the content.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, panel.headerHeight() + 30));
    QCOMPARE(changed.count(), 2);
}

// Whole by default; limited, the panel asks for less and its content keeps
// its height, scrolling.
void TestWidgets::panelContentScrollsBelowItsLimit()
{
    TZupCollapsiblePanel panel;
    auto *layout = new QVBoxLayout(panel.content());
    auto *tall = new QWidget;
    tall->setMinimumSize(100, 300);
    layout->addWidget(tall);
    // Without a limit the content asks for the child's 300 plus the layout's margins. Top is
    // counted twice, which assumes equal top and bottom margins: 11-pixel margins would give 322.
    QCOMPARE(panel.contentMinimumHeight(), 300 + 2 * layout->contentsMargins().top());
    const int whole = panel.minimumSizeHint().height();
    QCOMPARE(whole, panel.headerHeight() + panel.contentMinimumHeight());

    // With a limit of 100, the content's minimum drops to 100 and the panel's minimum to header
    // plus 100.
    panel.setContentHeightLimit(100);
    QCOMPARE(panel.contentMinimumHeight(), 100);
    QCOMPARE(panel.minimumSizeHint().height(), panel.headerHeight() + 100);
    panel.resize(200, panel.headerHeight() + 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // QTRY waits for the layout to run. The child keeps its 300, so the content grows taller than
    // the panel and must scroll.
    QTRY_VERIFY(tall->height() >= 300);
    QVERIFY(panel.content()->height() > panel.height());

    // A limit of -1 removes it, and the minimum returns to the whole value measured before.
    panel.setContentHeightLimit(-1);
    QCOMPARE(panel.minimumSizeHint().height(), whole);
    panel.setExpanded(false);
    // A collapsed panel asks no height for its content.
    QCOMPARE(panel.contentMinimumHeight(), 0);
}

void TestWidgets::panelHeaderByKeyboard_data()
{
    QTest::addColumn<int>("key");
    // The modifiers are stored as int and cast back when the key is sent.
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::addRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Keypad Enter carries KeypadModifier, as a real key press on the keypad does.
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    // Alt+T matches the & before the second t in the caption set below.
    QTest::addRow("access key") << int(Qt::Key_T) << int(Qt::AltModifier);
}

// Tab reaches the header before the controls below it, and the keys a
// button takes toggle the panel as a click does.
void TestWidgets::panelHeaderByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget window;
    auto *before = new QCheckBox(QStringLiteral("before"), &window);
    auto *panel = new TZupCollapsiblePanel(&window);
    panel->setCaption(QStringLiteral("GUID se&ttings"));
    auto *inside = new QCheckBox(QStringLiteral("inside"), panel->content());
    auto *layout = new QVBoxLayout(panel->content());
    layout->addWidget(inside);
    auto *windowLayout = new QVBoxLayout(&window);
    windowLayout->addWidget(before);
    windowLayout->addWidget(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // The header is a focusable widget of its own, placed in the tab chain between the check box
    // before the panel and the controls inside it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->header()));
    QTest::keyClick(panel->header(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inside));

    before->setFocus();
    QSignalSpy changed(panel, &TZupCollapsiblePanel::expandedChanged);
    // The key goes to the check box before the panel, which has focus, not to the header.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The access key works from anywhere. It moves focus to the header and toggles at once, so the
    // count is 1 at the check below without a second press.
    if (modifiers == Qt::AltModifier)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->header()));
    else
        QCOMPARE(changed.count(), 0); // only the focused header takes the key
    if (modifiers != Qt::AltModifier) {
        // Every other key toggles only while the header itself has focus.
        panel->header()->setFocus();
        QTest::keyClick(panel->header(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(changed.count(), 1);
    QVERIFY(!panel->isExpanded());
    // A second press on the header toggles back. For the Alt row the header already has focus from
    // the access key.
    QTest::keyClick(panel->header(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(changed.count(), 2);
    QVERIFY(panel->isExpanded());
}

void TestWidgets::panelHeaderForScreenReaders()
{
    TZupCollapsiblePanel panel;
    panel.setCaption(QStringLiteral("GUID se&ttings"));
    panel.setCollapsedCaption(QStringLiteral("GUID se&ttings (...)"));
    panel.resize(300, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAccessibleInterface *header = QAccessible::queryAccessibleInterface(panel.header());
    QVERIFY(header);
    QCOMPARE(header->role(), QAccessible::Button);
    // The accessible name drops the & mark.
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    QVERIFY(header->state().focusable);
    // The header is reported as expandable, and exactly one of expanded and collapsed mirrors the
    // panel's state.
    QVERIFY(header->state().expandable);
    QVERIFY(header->state().expanded);
    QVERIFY(!header->state().collapsed);
    // The accessible rectangle covers only the header: the panel's width by the header height.
    QCOMPARE(header->rect().size(), QSize(300, panel.headerHeight()));

    QAccessibleActionInterface *actions = header->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!panel.isExpanded());
    QVERIFY(header->state().collapsed);
    QVERIFY(!header->state().expanded);
    // The name stays the caption; the state says it is collapsed.
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    // The press action toggles as well, here expanding the panel again.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(panel.isExpanded());
}

void TestWidgets::panelCollapsesInLayout()
{
    TZupCollapsiblePanel panel;
    panel.resize(300, 200);
    panel.setExpanded(false);
    // A collapsed panel caps its maximum height at the header, so its height shrinks to fit.
    QCOMPARE(panel.maximumHeight(), panel.headerHeight());
    QVERIFY(panel.height() <= panel.headerHeight());
    panel.setExpanded(true);
    // Expanding lifts the cap, and the height returns to the 200 it had before collapsing.
    QCOMPARE(panel.maximumHeight(), QWIDGETSIZE_MAX);
    QCOMPARE(panel.height(), 200);
}

void TestWidgets::comboLabelFollowsBox()
{
    QWidget window;
    window.resize(400, 300);
    auto *box = new TZupFlatComboBox(&window);
    // The caption is set through the property system, as the translatable rows do.
    box->setProperty("LabelCaption", QStringLiteral("GUID format:"));
    box->setGeometry(20, 50, 150, 22);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *label = box->boundLabel();
    QCOMPARE(label->text(), QStringLiteral("GUID format:"));
    QVERIFY(label->isVisible());
    // The label sits above the box with their left edges aligned and a 3-pixel gap. With the box
    // at y 50 and a 15-pixel label, the label's y is 32.
    QCOMPARE(label->pos(), QPoint(20, 50 - label->height() - 3));
    // The label keeps following the box after a move.
    box->move(40, 80);
    QCOMPARE(label->pos(), QPoint(40, 80 - label->height() - 3));
    // Enabled state and visibility are mirrored from the box to the label.
    box->setEnabled(false);
    QVERIFY(!label->isEnabled());
    box->hide();
    QVERIFY(!label->isVisible());
    box->show();
    QVERIFY(label->isVisible());
    // Deleting the box also removes its label, a sibling in the window, so no QLabel is left
    // behind.
    delete box;
    QVERIFY(window.findChildren<QLabel *>().isEmpty());
}

void TestWidgets::comboLabelBeside()
{
    QWidget window;
    auto *box = new TZupFlatComboBox(&window);
    box->setLabelCaption(QStringLiteral("Count:"));
    // lpLeft puts the label to the left of the box, with the spacing between them.
    box->setLabelPosition(TZupFlatComboBox::lpLeft);
    box->setLabelSpacing(5);
    box->setGeometry(100, 50, 80, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *label = box->boundLabel();
    // The label's right edge plus 5 reaches the box's x of 100. It is centred vertically: a
    // 24-pixel box and a 16-pixel label give y 50 + 4 = 54.
    QCOMPARE(label->x() + label->width() + 5, 100);
    QCOMPARE(label->y(), 50 + (24 - label->height()) / 2);
}

void TestWidgets::comboLabelFollowsParentChange()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A label made while the box has no parent stays hidden.
    auto *box = new TZupFlatComboBox; // made without a parent, placed later
    box->setLabelCaption(QStringLiteral("Prefix"));
    QVERIFY(!box->boundLabel()->isVisible());
    // Reparenting moves the label to the new parent, and its placement follows the box's geometry,
    // so its x equals the box's 10.
    box->setParent(&window);
    box->show();
    box->setGeometry(10, 40, 100, 20);
    QCOMPARE(box->boundLabel()->parentWidget(), &window);
    QVERIFY(box->boundLabel()->isVisible());
    QCOMPARE(box->boundLabel()->x(), 10);
}

void TestWidgets::comboWithoutCaptionShowsNoLabel()
{
    QWidget window;
    window.resize(300, 200);
    auto *neighbour = new QCheckBox(QStringLiteral("Swap bytes"), &window);
    neighbour->setGeometry(10, 10, 120, 20);
    auto *box = new TZupFlatComboBox(&window); // made after its neighbour, so on top of it
    box->setGeometry(10, 40, 100, 22);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no caption the label stays hidden.
    QVERIFY(!box->boundLabel()->isVisible());
    // The hidden label would sit above the box, over the neighbour, but it must not take this
    // point from the neighbour.
    QCOMPARE(window.childAt(20, 20), neighbour);
    // Hiding and showing the box again must not reveal the empty label.
    box->hide();
    box->show();
    QVERIFY(!box->boundLabel()->isVisible());

    // With a caption the label is as large as its text, and goes again
    // when the caption is emptied.
    box->setLabelCaption(QStringLiteral("Prefix"));
    QVERIFY(box->boundLabel()->isVisible());
    // With text, the label takes its own size hint.
    QCOMPARE(box->boundLabel()->size(), box->boundLabel()->sizeHint());
    box->setLabelCaption(QString());
    QVERIFY(!box->boundLabel()->isVisible());
}

void TestWidgets::comboDropDownHeight()
{
    QWidget window;
    window.resize(300, 200);
    auto *box = new TZupFlatComboBox(&window);
    box->setGeometry(10, 10, 120, 22);
    // One hundred items make the list want far more than 250 pixels.
    for (int i = 0; i < 100; ++i)
        box->addItem(QString::number(i));
    // A fixed height replaces the one the style would choose.
    box->setDropDownHeight(250);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->showPopup();
    QWidget *popup = box->view()->window();
    QVERIFY(popup != &window && popup->isVisible());
    // The drop-down is exactly 250 high and opens directly below the box.
    QCOMPARE(popup->height(), 250);
    QCOMPARE(popup->y(), box->mapToGlobal(QPoint(0, box->height())).y());
    auto *grip = popup->findChild<QSizeGrip *>();
    QVERIFY(grip && grip->isVisible());
    // A size grip sits in the drop-down's bottom-right corner.
    QCOMPARE(grip->geometry().bottomRight(), popup->rect().bottomRight());

    // Dragged taller with the grip: the grip stays in the corner, and the
    // height is the box's value once the drop-down closes.
    popup->resize(popup->width(), 320);
    QCOMPARE(grip->geometry().bottomRight(), popup->rect().bottomRight());
    box->hidePopup();
    // The dragged height is stored when the drop-down closes.
    QCOMPARE(box->dropDownHeight(), 320);
    box->showPopup();
    QCOMPARE(popup->height(), 320);
    // A click outside closes it without hidePopup(); the drag still counts.
    popup->resize(popup->width(), 280);
    popup->hide();
    QCOMPARE(box->dropDownHeight(), 280);

    // Taller than the screen: shown as high as the screen, and the value
    // stays what it was, since the user did not choose the smaller one.
    box->setDropDownHeight(100000);
    box->showPopup();
    // The drop-down is compared against the screen's available area, which excludes reserved areas
    // such as panels.
    const QRect area = popup->screen()->availableGeometry();
    QCOMPARE(popup->height(), area.height());
    QVERIFY(area.contains(popup->geometry().topLeft()));
    box->hidePopup();
    // Clamping to the screen does not overwrite the stored value.
    QCOMPARE(box->dropDownHeight(), 100000);

    // Below zero is none: the style sizes the drop-down.
    box->setDropDownHeight(-5);
    // A negative value is stored as 0.
    QCOMPARE(box->dropDownHeight(), 0);
}

void TestWidgets::checkBoxCaptionLayout()
{
    TZupHtmlCheckBox check;
    // <b> makes a bold run and <c:...> a coloured run.
    check.setProperty("Caption", QStringLiteral("Create <b>CoCreateGuid</b> compatible <c:mclRed>GUIDs</c>"));
    const TZupHintMarkupLayout layout = check.captionLayout();
    // Four runs: "Create ", "CoCreateGuid", " compatible " and "GUIDs".
    QCOMPARE(layout.runs.size(), 4);
    QCOMPARE(layout.runs[0].text, QStringLiteral("Create "));
    QVERIFY(!layout.runs[0].font.bold);
    QCOMPARE(layout.runs[1].text, QStringLiteral("CoCreateGuid"));
    QVERIFY(layout.runs[1].font.bold);
    QCOMPARE(layout.runs[2].text, QStringLiteral(" compatible "));
    // Untagged runs use the palette's WindowText. The test expects mclRed to resolve to the colour
    // on the next line.
    QCOMPARE(layout.runs[0].color, check.palette().color(QPalette::WindowText));
    QCOMPARE(layout.runs[3].color, QColor(0xFF, 0x22, 0x22));
    // No background behind the caption unless a tag asks for one.
    QCOMPARE(layout.runs[0].background.alpha(), 0);
    // The accessible name is the plain text with the tags removed.
    QCOMPARE(check.accessibleName(), QStringLiteral("Create CoCreateGuid compatible GUIDs"));
}

void TestWidgets::checkBoxClickAndSize()
{
    QWidget window;
    auto *check = new TZupHtmlCheckBox(&window);
    check->setCaption(QStringLiteral("Swap <b>bytes</b>"));
    check->resize(check->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // This is the width of the same text with no markup. The bold run and the indicator make the
    // hint wider than this.
    const int plainWidth = QFontMetrics(check->font()).horizontalAdvance(QStringLiteral("Swap bytes"));
    QVERIFY(check->sizeHint().width() > plainWidth);
    // Clicking the caption ticks the box, like a plain check box.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 3, check->height() / 2));
    QVERIFY(check->isChecked());
    check->grab(); // paints without trouble, disabled as well
    check->setEnabled(false);
    check->grab();
}

void TestWidgets::checkBoxSizeHoldsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addRow("plain") << QStringLiteral("Create compatible GUIDs");
    QTest::addRow("bold") << QStringLiteral("Create <b>CoCreateGuid</b> compatible GUIDs");
    QTest::addRow("bold and colour") << QStringLiteral("<b>Swap</b> <c:mclRed>bytes</c> <b>wide</b>");
    QTest::addRow("larger size") << QStringLiteral("Create <fs:+4>CoCreateGuid</fs> GUIDs");
    QTest::addRow("two lines") << QStringLiteral("Create <b>CoCreateGuid</b>\ncompatible GUIDs");
}

// At its size hint the box leaves the whole laid-out caption beside the
// indicator and its spacing, so nothing of a bold run is clipped.
void TestWidgets::checkBoxSizeHoldsCaption()
{
    QFETCH(QString, caption);
    TZupHtmlCheckBox check;
    check.setCaption(caption);
    const TZupHintMarkupLayout layout = check.captionLayout();
    const QSize hint = check.sizeHint();
    // The minimum size hint equals the size hint, so layouts never shrink the box below its full
    // caption.
    QCOMPARE(check.minimumSizeHint(), hint);

    QStyleOptionButton option;
    option.initFrom(&check);
    // The style option is laid out at the hint size, so the style can be asked where the caption
    // goes.
    option.rect = QRect(QPoint(0, 0), hint);
    const QRect contents = check.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &check);
    // maxWidth() is the widest line of the layout, and it must fit in the style's contents
    // rectangle.
    QVERIFY2(contents.width() >= layout.maxWidth(),
             qPrintable(QStringLiteral("%1 < %2").arg(contents.width()).arg(layout.maxWidth())));
    // The layout's bottom is its total height.
    QVERIFY(contents.height() >= layout.bottom);
    const int indicator = check.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &check);
    const int spacing = check.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &check);
    // The hint's width covers the caption, the indicator and the spacing between them.
    QVERIFY(hint.width() >= layout.maxWidth() + indicator + spacing);
}

void TestWidgets::checkBoxAccessKey()
{
    QWidget window;
    auto *check = new TZupHtmlCheckBox(&window);
    check->setCaption(QStringLiteral("Create <b>CoCreateGuid</b> co&mpatible GUIDs"));
    auto *other = new QCheckBox(QStringLiteral("&other"), &window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The mark is not drawn; its letter is underlined instead.
    QString shown;
    bool underlined = false;
    // Concatenating the runs gives the visible text, which has no & mark.
    for (const TZupHintRun &run : check->captionLayout().runs) {
        shown += run.text;
        // underlined ends up reflecting only the last underlined run, so the mnemonic letter must
        // be its own one-letter run "m".
        if (run.font.underline)
            underlined = run.text == u"m";
    }
    QCOMPARE(shown, QStringLiteral("Create CoCreateGuid compatible GUIDs"));
    QVERIFY(underlined);
    QCOMPARE(check->accessibleName(), QStringLiteral("Create CoCreateGuid compatible GUIDs"));

    other->setFocus();
    // Alt+M is sent while another control has focus. The access key works window-wide, checking
    // the box and moving focus to it.
    QTest::keyClick(other, Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(check->isChecked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(check));
    // A new caption brings its own key; the old one is free again.
    check->setCaption(QStringLiteral("&Swap"));
    QTest::keyClick(check, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(check, Qt::Key_S, Qt::AltModifier);
    // This passes only if Alt+M does nothing and Alt+S toggles. If both toggled, the box would end
    // up checked.
    QTRY_VERIFY(!check->isChecked());
}

// The whole control is the check box for screen readers, as for the mouse;
// focus shows around the caption, not as a tint of the indicator.
void TestWidgets::checkBoxForScreenReaders()
{
    QWidget window;
    auto *check = new TZupHtmlCheckBox(&window);
    check->setCaption(QStringLiteral("Create <b>CoCreateGuid</b> compatible GUIDs"));
    check->resize(check->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(check);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::CheckBox);
    // The accessible rectangle is the whole widget in global coordinates, not just the indicator.
    QCOMPARE(box->rect(), QRect(check->mapToGlobal(QPoint(0, 0)), check->size()));
    QVERIFY(box->state().checkable);
    QVERIFY(!box->state().checked);
    // The toggle action checks the box, and the accessible state follows.
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(check->isChecked());
    QVERIFY(box->state().checked);

    // Focus from the keyboard frames the caption, as on a plain check box.
    check->setFocus(Qt::TabFocusReason);
    // This attribute lets the style draw keyboard focus indicators. It is set before the focused
    // grab.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage focused = check->grab().toImage();
    check->clearFocus();
    const QImage unfocused = check->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect contents = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    int changedInCaption = 0;
    int changedOnIndicator = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y))
                continue;
            // A changed pixel counts toward the caption if it lies no more than 3 pixels left of
            // the contents rectangle or anywhere right of that. This lets the focus frame extend
            // slightly past the text. Anything further left counts as the indicator.
            if (x >= contents.left() - 3)
                ++changedInCaption;
            else
                ++changedOnIndicator;
        }
    }
    QVERIFY(changedInCaption > 0);
    // Focus must not repaint any pixel of the indicator.
    QCOMPARE(changedOnIndicator, 0);
}

void TestWidgets::linkLabelOpensTarget_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::addColumn<int>("key");        // 0: a click
    QTest::addRow("caption is the target") << "https://example.org/quorvale"
                                           << ""
                                           << "https://example.org/quorvale" << 0;
    // The Url is trimmed of surrounding spaces and takes precedence over the caption.
    QTest::addRow("url wins") << "Home page"
                              << " https://example.org/home "
                              << "https://example.org/home" << 0;
    // A blank caption with no Url opens nothing, yet the click still emits clicked.
    QTest::addRow("blank target") << "   "
                                  << ""
                                  << "" << 0;
    // The launch scheme is not opened, even though the catcher below is set up for it too.
    QTest::addRow("other schemes are not opened") << "Home page"
                                                  << "x-quorvale-launch:calc"
                                                  << "" << 0;
    QTest::addRow("Enter opens") << "Home page"
                                 << "https://example.org/home"
                                 << "https://example.org/home" << int(Qt::Key_Return);
    QTest::addRow("Space opens") << "Home page"
                                 << "https://example.org/home"
                                 << "https://example.org/home" << int(Qt::Key_Space);
}

void TestWidgets::linkLabelOpensTarget()
{
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(QString, opened);
    QFETCH(int, key);
    TZupLinkLabel link;
    link.setCaption(caption);
    link.setUrl(url);
    link.setAutoSize(false);
    link.resize(200, 20);
    link.show();
    QVERIFY(QTest::qWaitForWindowExposed(&link));
    // clicked must fire exactly once in every row, including rows that open nothing.
    QSignalSpy clicked(&link, &TZupLinkLabel::clicked);
    QList<QUrl> caught;
    {
        // The catcher is given both schemes, so the launch row would show a URL if one were passed
        // on. Its urls are copied before the block ends.
        TUrlCatcher catcher({QStringLiteral("https"), QStringLiteral("x-quorvale-launch")});
        if (key == 0)
            QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(&link, Qt::Key(key));
        caught = catcher.urls;
    }
    QCOMPARE(clicked.count(), 1);
    if (opened.isEmpty())
        QVERIFY(caught.isEmpty());
    else
        QCOMPARE(caught, QList<QUrl>{QUrl(opened)});
}

void TestWidgets::linkLabelOneColour()
{
    TZupLinkLabel link;
    // Wide bold W glyphs at 24 pixels give solid pixels in the exact colour, not only anti-aliased
    // edges.
    link.setCaption(QStringLiteral("WWWWWWWW"));
    QFont f = link.font();
    f.setPixelSize(24);
    f.setBold(true);
    link.setFont(f);
    link.setColor(QColor(0, 191, 255));
    const auto hasLinkColour = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0, 191, 255))
                    return true;
        return false;
    };
    QVERIFY(link.width() > 50); // sized to its text
    QVERIFY(hasLinkColour(link.grab().toImage()));
    // Disabled, the link still draws in its own colour and is not greyed.
    link.setEnabled(false);
    QVERIFY(hasLinkColour(link.grab().toImage()));
}

void TestWidgets::shadowLabelAutoSize()
{
    TZupShadowLabel label;
    label.setCaption(QStringLiteral("2021.02.08"));
    const QFontMetrics fm(label.font());
    // With auto-size on, the label is the text's advance plus 1 wide and the font height plus 1
    // high.
    QCOMPARE(label.size(), QSize(fm.horizontalAdvance(QStringLiteral("2021.02.08")) + 1, fm.height() + 1));
    label.setAutoSize(false);
    label.resize(300, 48);
    // With auto-size off, a shorter caption keeps the size set by hand.
    label.setCaption(QStringLiteral("x"));
    QCOMPARE(label.size(), QSize(300, 48));
    label.setColor(QColor(0, 91, 183));
    QCOMPARE(label.grab().toImage().pixelColor(1, 1), QColor(0, 91, 183));
}

void TestWidgets::simplePanelGradient()
{
    TZupSimplePanel panel;
    // The panel is 183 high, so row 182 is its last row.
    panel.resize(100, 183);
    panel.setColor(QColor(36, 67, 119));
    panel.setGradientColor(QColor(27, 51, 90));
    const QImage image = panel.grab().toImage();
    const QColor top = image.pixelColor(50, 0);
    const QColor bottom = image.pixelColor(50, 182);
    // The ±1 tolerance allows for gradient rounding. Green is not checked.
    QVERIFY(qAbs(top.red() - 36) <= 1 && qAbs(top.blue() - 119) <= 1);
    QVERIFY(qAbs(bottom.red() - 27) <= 1 && qAbs(bottom.blue() - 90) <= 1);
    // An invalid QColor turns the gradient off, and the bottom row becomes the flat panel colour.
    panel.setGradientColor(QColor());
    QCOMPARE(panel.grab().toImage().pixelColor(50, 182), QColor(36, 67, 119));
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
