// Anchored controls: the placement table, the sides' settings, hosts that
// follow their own moves, chains, and anchored controls that go away.
#include "anchoredcontrols.h"
#include "flatcombobox.h"
#include "linklabel.h"
#include "picturebutton.h"
#include "shadowlabel.h"
#include "simplepanel.h"

#include <QSignalSpy>
#include <QTest>

using ACP = TZupAnchoredControl;

// Each test slot runs in a fresh 800 x 600 window that init makes and cleanup deletes. Widgets
// made with add are its children, so they are deleted along with it.
class TestAnchoredControls : public QObject
{
    Q_OBJECT
private slots:
    // The position checks that follow each move assume the window is really on screen, so setup
    // waits for exposure before any slot runs.
    void init();
    void cleanup();
    void placementTable_data();
    void placementTable();
    void defaults();
    void sideMapping_data();
    void sideMapping();
    void prefixButtonExample_data();
    void prefixButtonExample();
    void aboutLinesChain();
    void oneWay();
    void disabledOrEmptySide();
    void customPosition();
    void customOutOfRange_data();
    void customOutOfRange();
    void destroyedControl();
    void sameValueDoesNotPlace();
    void hostItselfRefused();
    void controlMovesIntoHostParent();
    void hiddenHostPlacesWhenShown();
    void comboPlacesLabelThenAnchors();
    void everyHostPublishesAnchors_data();
    void everyHostPublishesAnchors();

private:
    // Children of a shown window stay hidden until shown themselves, and a
    // hidden widget reports its moves only when it is shown.
    template <typename T> T *add(QWidget *parent = nullptr)
    {
        // Without a parent the widget goes into the test window, so cleanup deletes it.
        auto *w = new T(parent ? parent : m_window);
        w->show();
        return w;
    }

    // Null outside a running slot: init sets it and cleanup resets it.
    QWidget *m_window = nullptr;
};

void TestAnchoredControls::init()
{
    m_window = new QWidget;
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestAnchoredControls::cleanup()
{
    // Deleting the window also deletes every widget add put in it, so no anchoring from one slot
    // reaches the next.
    delete m_window;
    m_window = nullptr;
}

void TestAnchoredControls::placementTable_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QRect>("host");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QPoint>("expected");
    // Host at 100, 200, 60 x 20; control 10 x 8; spacing 3.
    const QRect h(100, 200, 60, 20);
    const QSize c(10, 8);
    // One row per place, five per side, twenty in all. Top places end 3 above the host (200 - 8 -
    // 3 = 189) and bottom places start 3 below it (200 + 20 + 3 = 223). Left places sit at 100 -
    // 10 - 3 = 87 and right ones at 160 + 3 = 163. Corners sit flush past the host's edge without
    // spacing, e.g. cpTopLeftCorner x = 100 - 10 = 90 and cpLeftTopCorner y = 200 - 8 = 192.
    const struct
    {
        ACP::TZupControlPos place;
        QPoint at;
    } rows[] = {
        {ACP::cpTopLeftCorner, {90, 189}},    {ACP::cpTopLeft, {100, 189}},
        {ACP::cpTopCenter, {125, 189}},       {ACP::cpTopRight, {150, 189}},
        {ACP::cpTopRightCorner, {160, 189}},  {ACP::cpBottomLeftCorner, {90, 223}},
        {ACP::cpBottomLeft, {100, 223}},      {ACP::cpBottomCenter, {125, 223}},
        {ACP::cpBottomRight, {150, 223}},     {ACP::cpBottomRightCorner, {160, 223}},
        {ACP::cpLeftTopCorner, {87, 192}},    {ACP::cpLeftTop, {87, 200}},
        {ACP::cpLeftCenter, {87, 206}},       {ACP::cpLeftBottom, {87, 212}},
        {ACP::cpLeftBottomCorner, {87, 220}}, {ACP::cpRightTopCorner, {163, 192}},
        {ACP::cpRightTop, {163, 200}},        {ACP::cpRightCenter, {163, 206}},
        {ACP::cpRightBottom, {163, 212}},     {ACP::cpRightBottomCorner, {163, 220}},
    };
    // Row names come from the enumeration's key names, which needs the enum registered with the
    // meta-object system.
    const QMetaEnum names = QMetaEnum::fromType<ACP::TZupControlPos>();
    // Every table row uses zero deltas, so only the place decides the point.
    for (const auto &row : rows)
        QTest::addRow("%s", names.valueToKey(row.place)) << int(row.place) << h << c << 0 << 0 << row.at;
    // Whole-number halves round toward zero; deltas are added last.
    QTest::addRow("odd sizes, top centre") << int(ACP::cpTopCenter) << QRect(100, 200, 61, 21) << QSize(11, 9)
                                           << 0 << 0 << QPoint(100 + 30 - 5, 188);
    // Right centre: x = 100 + 61 + 3 = 164 and y = 200 + 21/2 - 9/2 = 200 + 10 - 4 = 206. Top
    // centre before it gives x = 100 + 61/2 - 11/2 = 125 and y = 200 - 9 - 3 = 188.
    QTest::addRow("odd sizes, right centre") << int(ACP::cpRightCenter) << QRect(100, 200, 61, 21)
                                             << QSize(11, 9) << 0 << 0 << QPoint(164, 200 + 10 - 4);
    // Deltas shift the finished point: cpBottomLeft (100, 223) plus (2, -3) is (102, 220).
    QTest::addRow("deltas") << int(ACP::cpBottomLeft) << h << c << 2 << -3 << QPoint(102, 220);
    // Halving applies to the sizes, not the coordinates: x = -50 - 10 - 3 = -63 and y = -7 + 5/2 -
    // 8/2 = -9.
    QTest::addRow("negative host position") << int(ACP::cpLeftCenter) << QRect(-50, -7, 20, 5) << QSize(10, 8)
                                            << 0 << 0 << QPoint(-63, -7 + 2 - 4);
}

void TestAnchoredControls::placementTable()
{
    QFETCH(int, place);
    QFETCH(QRect, host);
    QFETCH(QSize, size);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QPoint, expected);
    // placeFor is static: it works from the host rectangle, control size, spacing 3 and deltas,
    // with no widgets involved.
    QCOMPARE(ACP::placeFor(ACP::TZupControlPos(place), host, size, 3, dx, dy), expected);
}

void TestAnchoredControls::defaults()
{
    // A panel stands for any host; each side is read only through its named properties.
    auto *host = add<TZupSimplePanel>();
    TZupAnchoredControls *anchors = host->anchoredControls();
    for (QObject *side :
         {static_cast<QObject *>(anchors->top()), static_cast<QObject *>(anchors->bottom()),
          static_cast<QObject *>(anchors->left()), static_cast<QObject *>(anchors->right())}) {
        QCOMPARE(side->property("Control").value<QWidget *>(), nullptr);
        QCOMPARE(side->property("Spacing").toInt(), 3);
        QCOMPARE(side->property("DeltaPosX").toInt(), 0);
        QCOMPARE(side->property("DeltaPosY").toInt(), 0);
        QCOMPARE(side->property("ControlPositionMode").toInt(), int(ACP::cpmDefault));
        QCOMPARE(side->property("CustomPosition").toInt(), int(ACP::cpTopLeft));
        QCOMPARE(side->property("Enabled").toBool(), true);
        // Every side starts at position 1 of its own enumeration.
        QCOMPARE(side->property("Position").toInt(), 1);
    }
    // The sides are also reachable as typed properties of the anchors object, and these are the
    // same objects the accessors return.
    QCOMPARE(anchors->property("Top").value<TZupTopAnchoredControl *>(), anchors->top());
    QCOMPARE(anchors->property("Right").value<TZupRightAnchoredControl *>(), anchors->right());
}

void TestAnchoredControls::sideMapping_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // Each side's local positions 0 to 4 map onto the shared numbering in blocks of five (top 0-4,
    // bottom 5-9, left 10-14, right 15-19), so left 3 becomes 13.
    for (int v = 0; v < 5; ++v) {
        QTest::addRow("top %d", v) << 0 << v << v;
        QTest::addRow("bottom %d", v) << 1 << v << 5 + v;
        QTest::addRow("left %d", v) << 2 << v << 10 + v;
        QTest::addRow("right %d", v) << 3 << v << 15 + v;
    }
    // Out-of-range numbers are not clamped to the nearest end. Each side falls back to one fixed
    // place, e.g. top 7 gives cpTopLeft rather than the last top place.
    QTest::addRow("top out of range") << 0 << 7 << int(ACP::cpTopLeft);
    QTest::addRow("bottom negative") << 1 << -1 << int(ACP::cpBottomLeft);
    QTest::addRow("left out of range") << 2 << 5 << int(ACP::cpLeftTop);
    QTest::addRow("right out of range") << 3 << 99 << int(ACP::cpRightTop);
}

void TestAnchoredControls::sideMapping()
{
    QFETCH(int, side);
    QFETCH(int, position);
    QFETCH(int, expected);
    // A host on the stack with the window as parent; it is destroyed when the slot returns, before
    // cleanup deletes the window.
    TZupSimplePanel host(m_window);
    TZupAnchoredControls *a = host.anchoredControls();
    ACP *sides[] = {a->top(), a->bottom(), a->left(), a->right()};
    // Written as a plain number, as a stored setting might be.
    sides[side]->setProperty("Position", position);
    // In range, the value must read back unchanged. Out of range, the typed setter is also driven
    // with the same cast number, so both ways in must end at the same fallback.
    if (position >= 0 && position <= 4)
        QCOMPARE(sides[side]->property("Position").toInt(), position);
    else
        switch (side) {
        case 0:
            a->top()->setPosition(TZupTopAnchoredControl::TZupTopControlPos(position));
            break;
        case 1:
            a->bottom()->setPosition(TZupBottomAnchoredControl::TZupBottomControlPos(position));
            break;
        case 2:
            a->left()->setPosition(TZupLeftAnchoredControl::TZupLeftControlPos(position));
            break;
        default:
            a->right()->setPosition(TZupRightAnchoredControl::TZupRightControlPos(position));
            break;
        }
    // effectivePosition reports, in the shared numbering, the place the side would use.
    QCOMPARE(int(sides[side]->effectivePosition()), expected);
}

void TestAnchoredControls::prefixButtonExample_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QPoint>("expected");
    // Right centre with spacing 6: x = 92 + 198 + 6 = 296 and y = 102 + 22/2 - 22/2 = 102. The
    // 20-high button gets y = 102 + 11 - 10 = 103.
    QTest::addRow("26 x 22") << QSize(26, 22) << QPoint(296, 102);
    QTest::addRow("26 x 20") << QSize(26, 20) << QPoint(296, 103);
}

void TestAnchoredControls::prefixButtonExample()
{
    QFETCH(QSize, button);
    QFETCH(QPoint, expected);
    auto *box = add<TZupFlatComboBox>();
    auto *btn = add<TZupPictureButton>();
    btn->resize(button);
    // The box's geometry is set before anchoring, and setControl places the button at once, so the
    // first check needs no move.
    box->setGeometry(92, 102, 198, 22);
    TZupRightAnchoredControl *right = box->anchoredControls()->right();
    right->setPosition(TZupRightAnchoredControl::rcpRightCenter);
    right->setSpacing(6);
    right->setControl(btn);
    QCOMPARE(btn->pos(), expected);
    // Moving the box from (92, 102) to (10, 20) shifts it by (-82, -82), and the button follows by
    // the same amount.
    box->move(10, 20);
    QCOMPARE(btn->pos(), expected - QPoint(82, 82));
    // A resize alone also re-places the button: the new right edge 110 plus spacing 6 gives 116.
    box->resize(100, 22);
    QCOMPARE(btn->x(), 10 + 100 + 6);
}

void TestAnchoredControls::aboutLinesChain()
{
    auto *date = add<TZupShadowLabel>();
    auto *author = add<TZupShadowLabel>();
    auto *license = add<TZupShadowLabel>();
    auto *www = add<TZupLinkLabel>();
    for (QWidget *w : {static_cast<QWidget *>(date), static_cast<QWidget *>(author),
                       static_cast<QWidget *>(license), static_cast<QWidget *>(www)}) {
        // AutoSize is turned off so that the 200 x 16 size set next is kept.
        w->setProperty("AutoSize", false);
        w->resize(200, 16);
    }
    date->move(24, 69);
    const auto stack = [](QObject *host, QWidget *next) {
        // Going through the generic property works the same for both label classes.
        auto *anchors = host->property("AnchoredControls").value<TZupAnchoredControls *>();
        anchors->bottom()->setSpacing(8);
        anchors->bottom()->setControl(next);
    };
    // Each label is the host of the next: 69 + 16 + 8 = 93, then 117 and 141.
    stack(date, author);
    stack(author, license);
    stack(license, www);
    QCOMPARE(author->pos(), QPoint(24, 93));
    QCOMPARE(license->pos(), QPoint(24, 117));
    QCOMPARE(www->pos(), QPoint(24, 141));

    // Moving the first line moves the whole chain.
    date->move(30, 10);
    // The move re-places author, and author's own move then re-places license, and so on: 10 + 16
    // + 8 = 34, and www at 34 + 24 + 24 = 82.
    QCOMPARE(author->pos(), QPoint(30, 34));
    QCOMPARE(www->pos(), QPoint(30, 82));
    // A taller middle line pushes only the lines below it.
    author->resize(200, 30);
    // license follows author's new bottom (34 + 30 + 8 = 72), while author stays put because its
    // own host did not move.
    QCOMPARE(license->pos(), QPoint(30, 34 + 30 + 8));
    QCOMPARE(author->pos(), QPoint(30, 34));
}

void TestAnchoredControls::oneWay()
{
    auto *host = add<TZupShadowLabel>();
    auto *other = add<QWidget>();
    host->setGeometry(50, 50, 40, 10);
    other->resize(10, 10);
    host->anchoredControls()->left()->setControl(other);
    // The left side at its default place: x = 50 - 10 - 3 = 37, y at the host's top.
    QCOMPARE(other->pos(), QPoint(50 - 10 - 3, 50));
    // Anchoring works only from host to control: moving the control neither moves the host nor
    // snaps the control back.
    other->move(300, 300);
    QCOMPARE(host->geometry(), QRect(50, 50, 40, 10));
    QCOMPARE(other->pos(), QPoint(300, 300));
}

void TestAnchoredControls::disabledOrEmptySide()
{
    auto *host = add<TZupPictureButton>();
    auto *other = add<QWidget>();
    host->setGeometry(50, 50, 40, 10);
    other->setGeometry(0, 0, 10, 10);
    TZupTopAnchoredControl *top = host->anchoredControls()->top();
    // A disabled side still records its control but does not place it, so neither setControl nor
    // the host's move touches it.
    top->setEnabled(false);
    top->setControl(other);
    QCOMPARE(other->pos(), QPoint(0, 0));
    host->move(60, 60);
    QCOMPARE(other->pos(), QPoint(0, 0));
    top->setEnabled(true); // enabling reports a change and places at once
    // The top side's default place: x at the host's left 60, y = 60 - 10 - 3 = 47.
    QCOMPARE(other->pos(), QPoint(60, 60 - 10 - 3));

    // No control: moving the host changes nothing else.
    auto *lone = add<TZupSimplePanel>();
    // A host with no anchored controls still moves normally.
    lone->setGeometry(5, 5, 10, 10);
    lone->move(7, 7);
    QCOMPARE(lone->pos(), QPoint(7, 7));
}

void TestAnchoredControls::customPosition()
{
    auto *host = add<TZupSimplePanel>();
    auto *other = add<QWidget>();
    host->setGeometry(100, 100, 50, 20);
    other->resize(10, 6);
    TZupRightAnchoredControl *right = host->anchoredControls()->right();
    right->setControl(other);
    // The right side's default place: x = 100 + 50 + 3 = 153, y at the host's top.
    QCOMPARE(other->pos(), QPoint(153, 100));
    right->setCustomPosition(ACP::cpLeftCenter);
    QCOMPARE(other->pos(), QPoint(153, 100)); // still the default mode
    right->setControlPositionMode(ACP::cpmCustom);
    // In custom mode the custom place is used with this side's spacing: x = 100 - 10 - 3 = 87 and
    // y = 100 + 20/2 - 6/2 = 107.
    QCOMPARE(other->pos(), QPoint(100 - 10 - 3, 100 + 10 - 3));
    right->setPosition(TZupRightAnchoredControl::rcpRightBottomCorner);
    // While the custom mode is on, the side's own position is ignored.
    QCOMPARE(other->pos(), QPoint(87, 107));
    right->setDeltaPosX(-4);
    right->setDeltaPosY(5);
    // Deltas still apply on top of the custom place: 87 - 4 = 83 and 107 + 5 = 112.
    QCOMPARE(other->pos(), QPoint(83, 112));
}

void TestAnchoredControls::customOutOfRange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("custom");
    QTest::addColumn<int>("expected");
    // Custom values outside 0 to 19 fall back to cpTopLeft; 20 is the first value past the last
    // place.
    QTest::addRow("custom negative") << int(ACP::cpmCustom) << -1 << int(ACP::cpTopLeft);
    QTest::addRow("custom past the last") << int(ACP::cpmCustom) << 20 << int(ACP::cpTopLeft);
    QTest::addRow("custom far out") << int(ACP::cpmCustom) << 1000 << int(ACP::cpTopLeft);
    // 12 in the shared numbering is a left-side place, and it is used even though the side is the
    // right one.
    QTest::addRow("custom in range") << int(ACP::cpmCustom) << 12 << 12;
    // An unknown mode is not the custom mode: the side's own place holds.
    QTest::addRow("mode out of range") << 5 << 12 << int(ACP::cpRightTop);
    QTest::addRow("mode negative") << -2 << 12 << int(ACP::cpRightTop);
}

// Values written through the property system as plain numbers (a stored
// setting, a language file) may lie outside the enumerations.
void TestAnchoredControls::customOutOfRange()
{
    QFETCH(int, mode);
    QFETCH(int, custom);
    QFETCH(int, expected);
    TZupSimplePanel host(m_window);
    TZupRightAnchoredControl *right = host.anchoredControls()->right();
    // Both values go in as plain numbers through the property system, bypassing the typed setters.
    right->setProperty("CustomPosition", custom);
    right->setProperty("ControlPositionMode", mode);
    QCOMPARE(int(right->effectivePosition()), expected);
}

void TestAnchoredControls::destroyedControl()
{
    auto *host = add<TZupShadowLabel>();
    host->setGeometry(10, 10, 40, 10);
    auto *other = add<QWidget>();
    TZupBottomAnchoredControl *bottom = host->anchoredControls()->bottom();
    TZupTopAnchoredControl *top = host->anchoredControls()->top();
    // The same widget is anchored on two sides of one host.
    bottom->setControl(other);
    top->setControl(other);
    QSignalSpy changed(bottom, &TZupAnchoredControl::changed);
    // Deleting the control empties both sides. Only the bottom side is watched, and it reports its
    // change once.
    delete other;
    QCOMPARE(bottom->control(), nullptr);
    QCOMPARE(top->control(), nullptr);
    QCOMPARE(changed.count(), 1);
    // With the control gone, the host moves and resizes without touching anything else.
    host->move(20, 20); // placing afterwards does nothing for the emptied sides
    host->resize(50, 30);
    QCOMPARE(host->geometry(), QRect(20, 20, 50, 30));
}

void TestAnchoredControls::sameValueDoesNotPlace()
{
    auto *host = add<TZupSimplePanel>();
    auto *other = add<QWidget>();
    host->setGeometry(10, 10, 40, 10);
    other->resize(10, 10);
    TZupBottomAnchoredControl *bottom = host->anchoredControls()->bottom();
    bottom->setControl(other);
    QCOMPARE(other->pos(), QPoint(10, 23));
    // Moving the control away by hand shows whether any setter below places it again.
    other->move(0, 0);
    QSignalSpy changed(bottom, &TZupAnchoredControl::changed);
    // Every value written here equals the current one (spacing 3, delta 0, enabled, bcpBottomLeft,
    // the same control), so none emits changed or re-places.
    bottom->setSpacing(3);
    bottom->setDeltaPosX(0);
    bottom->setEnabled(true);
    bottom->setPosition(TZupBottomAnchoredControl::bcpBottomLeft);
    bottom->setControl(other);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(other->pos(), QPoint(0, 0));
    bottom->setSpacing(4);
    QCOMPARE(changed.count(), 1);
    // A real change emits once and places at once: y = 10 + 10 + 4 = 24.
    QCOMPARE(other->pos(), QPoint(10, 24));
}

void TestAnchoredControls::hostItselfRefused()
{
    auto *host = add<TZupSimplePanel>();
    host->setGeometry(10, 10, 40, 10);
    // A host cannot anchor itself: the side stays empty and the host does not move.
    host->anchoredControls()->right()->setControl(host);
    QCOMPARE(host->anchoredControls()->right()->control(), nullptr);
    QCOMPARE(host->pos(), QPoint(10, 10));
}

void TestAnchoredControls::controlMovesIntoHostParent()
{
    auto *panel = add<QWidget>();
    panel->setGeometry(0, 0, 400, 300);
    auto *host = add<TZupLinkLabel>(panel);
    host->setGeometry(10, 10, 40, 10);
    auto *elsewhere = add<QWidget>();
    // The control starts out in a different parent from the host's.
    auto *other = add<QWidget>(elsewhere);
    other->resize(5, 5);
    // Anchoring moves the control into the host's parent, shows it, and places it at x = 10 + 40 +
    // 3 = 53, level with the host's top.
    host->anchoredControls()->right()->setControl(other);
    QCOMPARE(other->parentWidget(), panel);
    QVERIFY(other->isVisible());
    QCOMPARE(other->pos(), QPoint(53, 10));
}

void TestAnchoredControls::hiddenHostPlacesWhenShown()
{
    auto *page = new QWidget; // not shown yet: moves are reported on show
    auto *host = new TZupShadowLabel(page);
    auto *other = new QWidget(page);
    other->resize(10, 10);
    // The anchoring and geometry are all set while nothing is shown.
    host->anchoredControls()->bottom()->setControl(other);
    host->setAutoSize(false);
    host->setGeometry(40, 40, 100, 20);
    // The host's moves reach its anchors only when the page is shown; the bottom-left place is
    // then y = 40 + 20 + 3 = 63.
    page->setParent(m_window);
    page->show();
    QCOMPARE(other->pos(), QPoint(40, 63));
}

void TestAnchoredControls::comboPlacesLabelThenAnchors()
{
    auto *box = add<TZupFlatComboBox>();
    auto *btn = add<TZupPictureButton>();
    btn->resize(20, 20);
    // Setting a caption gives the box a bound label.
    box->setLabelCaption(QStringLiteral("GUID format:"));
    box->anchoredControls()->right()->setControl(btn);
    box->setGeometry(30, 60, 120, 20);
    QLabel *label = box->boundLabel();
    // The label goes into the box's parent, lines up with the box's left edge, and ends 3 pixels
    // above it.
    QCOMPARE(label->parentWidget(), m_window);
    QCOMPARE(label->x(), 30);
    QCOMPARE(label->y() + label->height() + 3, 60);
    // The right-anchored button keeps its default place: 30 + 120 + 3 = 153, at the box's top.
    QCOMPARE(btn->pos(), QPoint(153, 60));
    // One move re-places both the label and the anchored button.
    box->move(40, 100);
    QCOMPARE(label->x(), 40);
    QCOMPARE(label->y() + label->height() + 3, 100);
    QCOMPARE(btn->pos(), QPoint(163, 100));
}

void TestAnchoredControls::everyHostPublishesAnchors_data()
{
    QTest::addColumn<QString>("className");
    QTest::addRow("link label") << "TZupLinkLabel";
    QTest::addRow("shadow label") << "TZupShadowLabel";
    QTest::addRow("simple panel") << "TZupSimplePanel";
    QTest::addRow("flat combo box") << "TZupFlatComboBox";
    QTest::addRow("picture button") << "TZupPictureButton";
}

void TestAnchoredControls::everyHostPublishesAnchors()
{
    QFETCH(QString, className);
    // Made without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<QWidget> w;
    if (className == u"TZupLinkLabel")
        w = std::make_unique<TZupLinkLabel>();
    else if (className == u"TZupShadowLabel")
        w = std::make_unique<TZupShadowLabel>();
    else if (className == u"TZupSimplePanel")
        w = std::make_unique<TZupSimplePanel>();
    else if (className == u"TZupFlatComboBox")
        w = std::make_unique<TZupFlatComboBox>();
    else
        w = std::make_unique<TZupPictureButton>();
    // The class name must be the host's own, so each class needs a meta-object of its own.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    auto *anchors = w->property("AnchoredControls").value<TZupAnchoredControls *>();
    QVERIFY(anchors);
    // host() points back to the widget that owns the anchors.
    QCOMPARE(anchors->host(), w.get());
}

QTEST_MAIN(TestAnchoredControls)
#include "tst_anchoredcontrols.moc"
