// The flow layout: items keep their size, wrap onto new lines instead of
// overlapping, honour forced line breaks, and hold the widget's minimum
// height at what the width needs.
#include "flowlayout.h"

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

namespace {

// A widget of a fixed preferred size.
class TBlock : public QWidget
{
public:
    // Preferred and minimum size are the same, so the layout cannot shrink a block.
    TBlock(QSize size, QWidget *parent) : QWidget(parent), m_size(size) {}
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// Checks every pair of widgets; any shared pixel counts as overlap.
bool Overlap(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 0; i < widgets.size(); ++i)
        for (qsizetype j = i + 1; j < widgets.size(); ++j)
            if (widgets[i]->geometry().intersects(widgets[j]->geometry()))
                return true;
    return false;
}

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void wrapsInsteadOfOverlapping_data();
    void wrapsInsteadOfOverlapping();
    void lineBreakAndCentring();
    void nestedFlowWrapsInside();
    void keepsMinimumHeight();
    void hiddenItemsTakeNoRoom();
};

void TestFlowLayout::wrapsInsteadOfOverlapping_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    // Three 100-pixel blocks, 10 apart, margins 5.
    QTest::addRow("one line") << 330 << 1;
    QTest::addRow("exactly one line") << 5 + 320 + 5 << 1;
    // At 329 the third block no longer fits and starts a second line.
    QTest::addRow("one pixel short") << 5 + 319 + 5 << 2;
    QTest::addRow("one per line") << 150 << 3;
    // Even when the width is narrower than one block, each line holds one block and the block
    // keeps its 100 pixels.
    QTest::addRow("narrower than a block") << 60 << 3;
}

void TestFlowLayout::wrapsInsteadOfOverlapping()
{
    QFETCH(int, width);
    QFETCH(int, lines);
    QWidget panel;
    auto *flow = new TZupFlowLayout(&panel);
    flow->setContentsMargins(5, 5, 5, 5);
    flow->setHorizontalSpacing(10);
    flow->setVerticalSpacing(4);
    QList<QWidget *> blocks;
    for (int i = 0; i < 3; ++i) {
        blocks << new TBlock(QSize(100, 20), &panel);
        flow->addWidget(blocks.last());
    }
    // The height is the margins plus 20 per line plus 4 between lines; two lines give 5 + 40 + 4 +
    // 5 = 54.
    QCOMPARE(flow->heightForWidth(width), 5 + lines * 20 + (lines - 1) * 4 + 5);
    flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
    QVERIFY(!Overlap(blocks));
    for (QWidget *block : blocks) {
        QCOMPARE(block->size(), QSize(100, 20));
        QCOMPARE(block->x() >= 5, true);
    }
    QCOMPARE(blocks[0]->pos(), QPoint(5, 5));
    // The size hint is the single-line layout, whatever width was asked for.
    QCOMPARE(flow->sizeHint(), QSize(5 + 320 + 5, 5 + 20 + 5));
    // The minimum width is the widest item plus the margins.
    QCOMPARE(flow->minimumSize().width(), 5 + 100 + 5);
}

void TestFlowLayout::lineBreakAndCentring()
{
    QWidget panel;
    auto *flow = new TZupFlowLayout(&panel);
    auto *tall = new TBlock(QSize(50, 30), &panel);
    auto *low = new TBlock(QSize(50, 10), &panel);
    auto *next = new TBlock(QSize(50, 10), &panel);
    flow->addWidget(tall);
    flow->addWidget(low);
    flow->addLineBreak();
    flow->addWidget(next);
    // No margins are set here, and the defaults give 6 pixels between items and between lines.
    flow->setGeometry(QRect(0, 0, 1000, 100));
    QCOMPARE(tall->pos(), QPoint(0, 0));
    QCOMPARE(low->pos(), QPoint(50 + 6, 10)); // centred on the 30-pixel line
    QCOMPARE(next->pos(), QPoint(0, 30 + 6)); // the break wins over the room left
}

void TestFlowLayout::nestedFlowWrapsInside()
{
    QWidget panel;
    auto *outer = new TZupFlowLayout(&panel);
    auto *first = new TBlock(QSize(80, 20), &panel);
    outer->addWidget(first);
    auto *inner = new TZupFlowLayout;
    inner->setWrapIndent(20);
    auto *caption = new TBlock(QSize(150, 20), &panel);
    auto *box = new TBlock(QSize(60, 20), &panel);
    inner->addWidget(caption);
    inner->addWidget(box);
    outer->addLayout(inner);

    // 80 + 6 + 216 fits on one line.
    outer->setGeometry(QRect(0, 0, 302, outer->heightForWidth(302)));
    // caption sits at 80 + 6 = 86 and box at 86 + 150 + 6 = 242.
    QCOMPARE(caption->pos(), QPoint(86, 0));
    QCOMPARE(box->pos(), QPoint(86 + 156, 0));
    // Narrower: the group goes to its own line, then wraps inside, indented.
    QCOMPARE(outer->heightForWidth(200), 20 + 6 + 20 + 6 + 20);
    outer->setGeometry(QRect(0, 0, 200, outer->heightForWidth(200)));
    QCOMPARE(caption->pos(), QPoint(0, 26));
    QCOMPARE(box->pos(), QPoint(20, 52));
    // The minimum width is the widest inner item plus the wrap indent.
    QCOMPARE(outer->minimumSize().width(), 150 + 20);
}

void TestFlowLayout::keepsMinimumHeight()
{
    QWidget panel;
    auto *flow = new TZupFlowLayout(&panel);
    // With this set, the layout gives the panel a minimum height equal to what its current width
    // needs.
    flow->setKeepMinimumHeight(true);
    for (int i = 0; i < 4; ++i)
        flow->addWidget(new TBlock(QSize(100, 20), &panel));
    panel.resize(500, 10);
    // At 500 all four blocks fit one line (4 x 100 + 3 x 6 = 418), so the minimum height is 20.
    flow->setGeometry(QRect(0, 0, 500, 10));
    QCOMPARE(panel.minimumHeight(), 20);
    // At 210 two blocks fit a line (206 pixels), and two lines need 20 + 6 + 20.
    flow->setGeometry(QRect(0, 0, 210, 20));
    QCOMPARE(panel.minimumHeight(), 20 + 6 + 20);
    // Raising the minimum height also grows the panel.
    QVERIFY(panel.height() >= 46);
    flow->setGeometry(QRect(0, 0, 500, 46));
    // The minimum drops again once the width fits everything on one line.
    QCOMPARE(panel.minimumHeight(), 20);
}

void TestFlowLayout::hiddenItemsTakeNoRoom()
{
    QWidget panel;
    auto *flow = new TZupFlowLayout(&panel);
    auto *a = new TBlock(QSize(100, 20), &panel);
    auto *b = new TBlock(QSize(100, 20), &panel);
    auto *c = new TBlock(QSize(100, 20), &panel);
    flow->addWidget(a);
    flow->addWidget(b);
    flow->addWidget(c);
    // Hidden b takes no room, so c sits at 100 + 6 = 106 on the first line.
    b->hide();
    flow->setGeometry(QRect(0, 0, 210, 100));
    QCOMPARE(c->pos(), QPoint(106, 0));
}

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
