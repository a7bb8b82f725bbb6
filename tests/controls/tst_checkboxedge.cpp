// Unticked check boxes on a panel of any colour: the window colour a box is
// given makes the style draw its edge at least 3:1 from the panel, and a box
// whose edge shows already keeps following the application's palette.

#include "checkboxedge.h"
#include "palettecolors.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

constexpr double EdgeContrast = 3.0;

QPalette FusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette WhiteOnBlack()
{
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    return p;
}

} // namespace

class TestCheckBoxEdge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void edgeStandsOut_data();
    void edgeStandsOut();
    void onlyTheWindowColourIsTheBoxOwn();

private:
    // On a panel, as in a window.
    QWidget m_panel;
    QCheckBox *m_box = new QCheckBox(&m_panel);
};

void TestCheckBoxEdge::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Palette changes reach the windows that are shown.
    m_panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_panel));
}

void TestCheckBoxEdge::cleanup()
{
    QApplication::setPalette(FusionPalette());
}

void TestCheckBoxEdge::edgeStandsOut_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<bool>("changed");
    QTest::newRow("light palette, lighter panel") << FusionPalette() << QColor(0xF8, 0xF9, 0xFC) << true;
    QTest::newRow("black on black") << WhiteOnBlack() << QColor(Qt::black) << true;
    QTest::newRow("dark panel under a light palette") << FusionPalette() << QColor(0x30, 0x30, 0x30) << false;
}

void TestCheckBoxEdge::edgeStandsOut()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, panel);
    QFETCH(bool, changed);
    const QColor window = WindowColorShowingCheckBoxEdge(m_box, palette, panel);
    QCOMPARE(window != palette.color(QPalette::Window), changed);
    QPalette shown = palette;
    shown.setColor(QPalette::Window, window);
    const QColor edge = CheckBoxEdgeColor(m_box, shown, panel);
    QVERIFY2(ContrastRatio(edge, panel) >= EdgeContrast,
             qPrintable(edge.name() + QStringLiteral(" on ") + panel.name()));
}

void TestCheckBoxEdge::onlyTheWindowColourIsTheBoxOwn()
{
    QApplication::setPalette(WhiteOnBlack());
    ShowCheckBoxEdgeOn(m_box, Qt::black);
    QVERIFY(m_box->testAttribute(Qt::WA_SetPalette));
    QTRY_COMPARE(m_box->palette().color(QPalette::WindowText), QColor(Qt::white));
    // A palette change reaches every other colour.
    QApplication::setPalette(FusionPalette());
    QTRY_COMPARE(m_box->palette().color(QPalette::WindowText), FusionPalette().color(QPalette::WindowText));
    // Where the edge shows, the box takes nothing of its own.
    ShowCheckBoxEdgeOn(m_box, QColor(0x30, 0x30, 0x30));
    QVERIFY(!m_box->testAttribute(Qt::WA_SetPalette));
}

QTEST_MAIN(TestCheckBoxEdge)
#include "tst_checkboxedge.moc"
