// The hint component and its window: defaults, the window's size from real
// font metrics, showing and hiding, the pauses, and the plain fallback.
#include "htmlhint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// Two-line markup shared by the sizing, showing and painting tests: a CRLF splits the lines, and
// the second line opens with a bold tag wrapping a colour tag. The run indices and line widths
// expected below depend on this exact text.
const QString kWinCompatHint = QStringLiteral(
    "The first hex digit in the <b>Data3</b> field = 4\r\n<b><c:mclRed>CoCreateGuid</c></b> compatible.");

// Tests every pixel of the rectangle with both edges included, since QRect's right() and bottom()
// are inclusive. It stops at the first pixel that matches, and an empty rectangle finds nothing.
bool hasPixel(const QImage &image, const QRect &area, const std::function<bool(QColor)> &pred)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pred(image.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

class TestHtmlHint : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void appearanceDefaults();
    void modeColorsByName_data();
    void modeColorsByName();
    void colorModeSwitch();
    void componentDefaults();
    void windowSizeFromFontMetrics();
    void showAndHide();
    void onShowHintChangesOrForbids();
    void hintOwnerWalksUp();
    void enabledSwallowsTooltip();
    void disabledShowsMarkupAsTyped();
    void pausesFollowThePointer();
    void paintedHint();
    void badHintsStayOnScreen_data();
    void badHintsStayOnScreen();
};

// Runs after every test function, so a QToolTip left open by one test cannot change the
// QToolTip::isVisible checks in a later one.
void TestHtmlHint::cleanup()
{
    QToolTip::hideText();
}

void TestHtmlHint::appearanceDefaults()
{
    // Reads the defaults through the Qt property system, so each name checked here must be a
    // declared property, not just a getter.
    TZupHtmlHintAppearance a;
    QCOMPARE(a.property("ColorMode").toInt(), int(TZupHtmlHintAppearance::hhcmLight));
    QCOMPARE(a.property("ShowArrow").toBool(), true);
    QCOMPARE(a.property("MarginX").toInt(), 4);
    QCOMPARE(a.property("MarginY").toInt(), 4);
    QCOMPARE(a.property("ExtraBottomMargin").toInt(), 0);
    QVERIFY(a.property("LightModeColors").value<TZupHtmlHintModeColors *>());
    QCOMPARE(a.currentColors(), a.lightModeColors());

    // Setting a margin to the value it already has emits nothing. A real margin change and a text
    // colour change in the dark set emit one signal each, for two in all. A change in the inactive
    // colour set still reaches the appearance.
    QSignalSpy changed(&a, &TZupHtmlHintAppearance::changed);
    a.setMarginX(4);
    QCOMPARE(changed.count(), 0);
    a.setMarginX(6);
    a.darkModeColors()->setText(Qt::red);
    QCOMPARE(changed.count(), 2);
}

void TestHtmlHint::modeColorsByName_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("light Background") << false << "Background" << QColor::fromRgb(0xFFFFFF);
    QTest::addRow("light Border") << false << "Border" << QColor::fromRgb(0x808080);
    QTest::addRow("light Arrow default") << false << "Arrow" << QColor::fromRgb(0x000000);
    QTest::addRow("light ArrowBackground default") << false << "ArrowBackground" << QColor::fromRgb(0xFFD253);
    QTest::addRow("light ArrowRectBorder default") << false << "ArrowRectBorder" << QColor::fromRgb(0xFFCB2D);
    QTest::addRow("light mclLightRed") << false << "mclLightRed" << QColor::fromRgb(0xFF2222);
    QTest::addRow("light mclDarkMagenta") << false << "mclDarkMagenta" << QColor::fromRgb(0x8B008B);
    QTest::addRow("dark Background") << true << "Background" << QColor::fromRgb(0x3B3B3B);
    QTest::addRow("dark Text") << true << "Text" << QColor::fromRgb(0xD3D3D3);
    QTest::addRow("dark ArrowRectBorder") << true << "ArrowRectBorder" << QColor::fromRgb(0x000000);
    QTest::addRow("dark mclDarkCyan") << true << "mclDarkCyan" << QColor::fromRgb(0x00CECE);
    QTest::addRow("dark mclLightYellow") << true << "mclLightYellow" << QColor::fromRgb(0xFFED6F);
}

// Each row reads one colour of the light or dark set by name. QObject::setProperty returns true
// only for a declared Q_PROPERTY, so the second check also proves the name is a writable declared
// property.
void TestHtmlHint::modeColorsByName()
{
    QFETCH(bool, dark);
    QFETCH(QString, name);
    QFETCH(QColor, expected);
    TZupHtmlHintAppearance a;
    TZupHtmlHintModeColors *colors = dark ? a.darkModeColors() : a.lightModeColors();
    QCOMPARE(colors->property(name.toLatin1()).value<QColor>(), expected);
    QVERIFY(colors->setProperty(name.toLatin1(), QColor(1, 2, 3)));
    QCOMPARE(colors->property(name.toLatin1()).value<QColor>(), QColor(1, 2, 3));
}

// The same markup is laid out before and after the mode switch, without calling setAppearance
// again. Both the first run's text colour and its background follow the new mode, so the window
// reads the appearance's current colours each time it builds a layout.
void TestHtmlHint::colorModeSwitch()
{
    TZupHtmlHintWindow window;
    TZupHtmlHintAppearance a;
    window.setAppearance(&a);
    TZupHintLayout light = window.calcHintLayout(QStringLiteral("<c:mclRed>x"), true);
    QCOMPARE(light.markup.runs[0].color, QColor::fromRgb(0xFF2222));
    QCOMPARE(light.markup.runs[0].background, QColor::fromRgb(0xFFFFFF));
    a.setColorMode(TZupHtmlHintAppearance::hhcmDark);
    TZupHintLayout dark = window.calcHintLayout(QStringLiteral("<c:mclRed>x"), true);
    QCOMPARE(dark.markup.runs[0].color, QColor::fromRgb(0xFF6F6F));
    QCOMPARE(dark.markup.runs[0].background, QColor::fromRgb(0x3B3B3B));
}

void TestHtmlHint::componentDefaults()
{
    TZupHtmlHint hint;
    QCOMPARE(hint.property("Enabled").toBool(), true);
    QCOMPARE(hint.hintPause(), 500);
    QCOMPARE(hint.hintShortPause(), 25);
    QCOMPARE(hint.hintHidePause(), 5000);
    QCOMPARE(hint.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(hint.font().pointSize(), 8);
    QVERIFY(hint.property("Appearance").value<TZupHtmlHintAppearance *>());
    // HintHidePause must be writable through the property system, not only through its setter.
    QVERIFY(hint.setProperty("HintHidePause", 30000));
    QCOMPARE(hint.hintHidePause(), 30000);
}

// Builds the expected layout from QFontMetrics of the same font, so the test works with whatever
// glyph widths the platform gives. Each text run adds a fixed 1 to its advance, and each line end
// adds 2.
void TestHtmlHint::windowSizeFromFontMetrics()
{
    TZupHtmlHintWindow window;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    window.setHintFont(font);
    const QFontMetrics fm(font);
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);

    const TZupHintLayout l = window.calcHintLayout(kWinCompatHint, true);
    const int line1 = fm.horizontalAdvance(QStringLiteral("The first hex digit in the ")) + 1 +
                      bold.horizontalAdvance(QStringLiteral("Data3")) + 1 +
                      fm.horizontalAdvance(QStringLiteral(" field = 4")) + 1 + 2;
    // Line two starts with two opening tags, so its sum begins with those fixed terms before the
    // bold word's advance.
    const int line2 = 1 + 1 + bold.horizontalAdvance(QStringLiteral("CoCreateGuid")) + 1 + 1 +
                      fm.horizontalAdvance(QStringLiteral(" compatible.")) + 1 + 2;
    QCOMPARE(l.markup.lineWidths, (QList<int>{line1, line2}));
    // The window is the widest line plus 4 + 7 + 15 = 26 pixels. Its height is two font heights
    // plus 4 + 0 + 4.
    QCOMPARE(l.windowSize.width(), std::max(line1, line2) + 4 + 7 + 15);
    QCOMPARE(l.windowSize.height(), fm.height() * 2 + 4 + 0 + 4);
}

void TestHtmlHint::showAndHide()
{
    TZupHtmlHint hint;
    // A long hide pause keeps the hint from timing out before its visibility is checked.
    hint.setHintHidePause(30000);
    QWidget owner;
    owner.setToolTip(kWinCompatHint);
    QVERIFY(hint.showHintFor(&owner, QPoint(100, 100)));
    TZupHtmlHintWindow *window = hint.hintWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->hintText(), kWinCompatHint);
    QCOMPARE(window->size(), window->currentLayout().windowSize);
    // The window opens 12 pixels right of and below the given point: (100,100) becomes (112,112).
    QCOMPARE(window->pos(), QPoint(112, 112));
    // Showing without activation keeps keyboard focus in the widget under the pointer.
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(window->windowType(), Qt::ToolTip); // above all other windows
    hint.hideHint();
    QVERIFY(!window->isVisible());

    // No hint text: nothing shows.
    QWidget silent;
    // A widget with no tooltip makes showHintFor return false and leaves the window hidden.
    QVERIFY(!hint.showHintFor(&silent, QPoint(100, 100)));
    QVERIFY(!window->isVisible());
}

void TestHtmlHint::onShowHintChangesOrForbids()
{
    TZupHtmlHint hint;
    QWidget owner;
    owner.setToolTip(QStringLiteral("original"));
    QWidget *seen = nullptr;
    // The callback gets the owner widget and may rewrite the text before it is shown. The window
    // then shows the rewritten text, not the widget's tooltip.
    hint.setOnShowHint([&](QString &text, bool &, QWidget *control) {
        seen = control;
        text = QStringLiteral("<b>changed</b>");
    });
    QVERIFY(hint.showHintFor(&owner, QPoint(10, 10)));
    QCOMPARE(seen, &owner);
    QCOMPARE(hint.hintWindow()->hintText(), QStringLiteral("<b>changed</b>"));

    // Clearing canShow makes showHintFor return false, and the window stays hidden.
    hint.setOnShowHint([](QString &, bool &canShow, QWidget *) { canShow = false; });
    QVERIFY(!hint.showHintFor(&owner, QPoint(10, 10)));
    QVERIFY(!hint.hintWindow()->isVisible());
}

void TestHtmlHint::hintOwnerWalksUp()
{
    // hintOwner returns the nearest widget with a tooltip, starting at the given widget and
    // walking up through its parents. A tooltip set lower down wins over one set higher up. With
    // no tooltip anywhere, or a null start, it returns null.
    QWidget top;
    top.setToolTip(QStringLiteral("top"));
    auto *middle = new QWidget(&top);
    auto *leaf = new QWidget(middle);
    QCOMPARE(TZupHtmlHint::hintOwner(leaf), &top);
    middle->setToolTip(QStringLiteral("middle"));
    QCOMPARE(TZupHtmlHint::hintOwner(leaf), middle);
    QWidget bare;
    QCOMPARE(TZupHtmlHint::hintOwner(&bare), nullptr);
    QCOMPARE(TZupHtmlHint::hintOwner(nullptr), nullptr);
}

void TestHtmlHint::enabledSwallowsTooltip()
{
    // While an enabled hint exists, a ToolTip help event sent straight to a widget with a tooltip
    // does not open the standard QToolTip.
    TZupHtmlHint hint;
    QWidget w;
    w.setToolTip(QStringLiteral("<b>x</b>"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w, &event);
    QVERIFY(!QToolTip::isVisible());
}

void TestHtmlHint::disabledShowsMarkupAsTyped()
{
    // The plain fallback escapes <, > and &, turns CRLF into LF, and wraps the text in a paragraph
    // that keeps white space. The markup then shows as typed instead of being read as rich text.
    QCOMPARE(TZupHtmlHint::plainTooltipText(QStringLiteral("<b>a</b> & b\r\nc")),
             QStringLiteral("<p style='white-space:pre'>&lt;b&gt;a&lt;/b&gt; &amp; b\nc</p>"));

    TZupHtmlHint hint;
    hint.setEnabled(false);
    QWidget w;
    w.resize(100, 100);
    w.setToolTip(QStringLiteral("<b>x</b>"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), w.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&w, &event);
    // When disabled, the standard tooltip shows the escaped text and the hint window stays hidden.
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), TZupHtmlHint::plainTooltipText(QStringLiteral("<b>x</b>")));
    QVERIFY(!hint.hintWindow()->isVisible());

    // After the hint is enabled again, the same event leaves the text of the standard tooltip
    // unchanged. The new markup is not shown through QToolTip.
    hint.setEnabled(true);
    w.setToolTip(QStringLiteral("<i>y</i>"));
    QApplication::sendEvent(&w, &event);
    QCOMPARE(QToolTip::text(), TZupHtmlHint::plainTooltipText(QStringLiteral("<b>x</b>")));
}

void TestHtmlHint::pausesFollowThePointer()
{
    TZupHtmlHint hint;
    QWidget window;
    window.resize(300, 100);
    auto *a = new QWidget(&window);
    a->setGeometry(0, 0, 100, 100);
    a->setToolTip(QStringLiteral("a"));
    auto *b = new QWidget(&window);
    b->setGeometry(150, 0, 100, 100);
    b->setToolTip(QStringLiteral("b"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Moving onto a control with a tooltip makes it the hint control and starts the full pause,
    // 500 ms by default.
    QTest::mouseMove(a, QPoint(50, 50));
    QCOMPARE(hint.hintControl(), a);
    QCOMPARE(hint.lastPause(), 500);

    // While a hint shows, the next control's hint follows after the short pause.
    QVERIFY(hint.showHintFor(a, a->mapToGlobal(QPoint(50, 50))));
    // While a hint is visible, moving to another control uses the short pause, 25 ms by default.
    QTest::mouseMove(b, QPoint(50, 50));
    QCOMPARE(hint.hintControl(), b);
    QCOMPARE(hint.lastPause(), 25);

    // A click puts the hint away.
    QVERIFY(hint.showHintFor(b, b->mapToGlobal(QPoint(50, 50))));
    // A click hides the visible hint and also cancels any hint still waiting on its timer.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!hint.hintWindow()->isVisible());
    QVERIFY(!hint.isHintPending());

    // Disabled, the pointer is not followed.
    hint.setEnabled(false);
    // When disabled, moving the pointer neither picks a control nor starts a timer.
    QTest::mouseMove(a, QPoint(40, 40));
    QCOMPARE(hint.hintControl(), nullptr);
    QVERIFY(!hint.isHintPending());
}

void TestHtmlHint::paintedHint()
{
    TZupHtmlHintWindow window;
    TZupHtmlHintAppearance a;
    // Sets a fixed colour set so the sampled pixels can be compared exactly.
    a.lightModeColors()->setColorSet(TZupHintColorSet::programLight());
    window.setAppearance(&a);
    window.activateHint(kWinCompatHint, QPoint(100, 100));
    const QImage image = window.grab().toImage();
    const TZupHintLayout &l = window.currentLayout();
    QCOMPARE(image.pixelColor(0, 0), QColor::fromRgb(0x808080));
    // Samples inside the arrow rectangle, one pixel above its bottom edge, at its left and right
    // sides.
    QCOMPARE(image.pixelColor(l.arrowRect.left() + 1, l.arrowRect.bottom() - 1), QColor::fromRgb(0x167DEF));
    QCOMPARE(image.pixelColor(l.arrowRect.right(), l.arrowRect.bottom() - 1), QColor::fromRgb(0x0E68CB));
    // The second line holds red text, the first none.
    const TZupHintRun &red = l.markup.runs[3];
    QCOMPARE(red.text, QStringLiteral("CoCreateGuid"));
    // Loose thresholds accept antialiased glyph pixels, not just one exact colour.
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 120 && c.blue() < 120; };
    QVERIFY(hasPixel(image, red.rect, isRed));
    QVERIFY(!hasPixel(image, l.markup.runs[0].rect, isRed));
}

void TestHtmlHint::badHintsStayOnScreen_data()
{
    // Each row stresses a different path: one very long line, font size growing step after step,
    // deeply repeated style tags, a tag value that never closes, and indents far outside any
    // screen.
    QTest::addColumn<QString>("markup");
    QTest::addRow("100 000 characters") << QString(100000, u'W');
    QTest::addRow("growing sizes") << QStringLiteral("<fs:+100>").repeated(5000) + QStringLiteral("big");
    QTest::addRow("repeated tags") << QStringLiteral("<b><i><u><s>").repeated(10000) + QStringLiteral("x");
    QTest::addRow("unclosed value") << QStringLiteral("<c:") + QString(100000, u'a');
    QTest::addRow("indents far out") << QStringLiteral("<ind:-100000>a<aind:2000000000>b\n").repeated(1000);
}

void TestHtmlHint::badHintsStayOnScreen()
{
    QFETCH(QString, markup);
    TZupHtmlHintWindow window;
    window.activateHint(markup, QPoint(10, 10));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // However large the layout grows, the window must fit within the primary screen and lie wholly
    // inside it.
    QVERIFY(window.width() <= screen.width());
    QVERIFY(screen.contains(window.geometry()));
    window.grab(); // painting copes too
}

// QTEST_MAIN builds a QApplication, which the widgets, tooltips and window grabs need.
QTEST_MAIN(TestHtmlHint)
#include "tst_htmlhint.moc"
