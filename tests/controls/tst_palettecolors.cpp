// The colour rules behind the themes: WCAG contrast, which palettes count as
// dark or high-contrast, and edge colours that stand out just enough.

#include "palettecolors.h"

#include <QPalette>
#include <QTest>

// Data-driven tests for the free colour functions. Each _data slot fills a table of rows, and the
// matching slot fetches one row at a time and checks ContrastRatio, IsDarkPalette and
// IsHighContrastPalette, ReadableOn, EdgeColorOn or SameHueReadableOn against it. ContrastRatio is
// the yardstick for the rest. The edge and same-hue checks measure their results with it instead
// of comparing fixed colours, so those rows accept whatever colour the function picks as long as
// the ratios keep to the thresholds: 3.0 for edges and 4.5 for readable text. The rows share no
// state.
class TestPaletteColors : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void paletteKinds_data();
    void paletteKinds();
    void readableOn_data();
    void readableOn();
    void edgeColorOn_data();
    void edgeColorOn();
    void sameHueReadableOn_data();
    void sameHueReadableOn();
};

void TestPaletteColors::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    // Expected ratio. contrastRatio() compares it within 0.01, so two-decimal values such as 4.48
    // pass.
    QTest::addColumn<double>("expected");
    // The WCAG ratio is (lighter + 0.05) / (darker + 0.05) of relative luminance. For black and
    // white that is (1 + 0.05) / (0 + 0.05) = 21, the largest possible ratio.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // The lighter colour always goes on top of the fraction, so swapping the arguments must give
    // the same 21.
    QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // Identical colours give (L + 0.05) / (L + 0.05) = 1 whatever L is, the smallest possible
    // ratio.
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    // WCAG's own example values.
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    // White on this near-white bar barely differs. ReadableOn's "white on light" row turns the
    // same preferred white into black on this background.
    QTest::newRow("white on the skin's bar") << QColor(Qt::white) << QColor(0xF3, 0xF5, 0xF9) << 1.09;
}

void TestPaletteColors::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    // On failure, the message prints the actual ratio.
    QVERIFY2(qAbs(ContrastRatio(a, b) - expected) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
}

void TestPaletteColors::paletteKinds_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    // QPalette(QColor) derives the other roles from one button colour. Each row then sets Base,
    // Text and Highlight explicitly.
    QPalette light(QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    QTest::newRow("light") << light << false << false;
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    QTest::newRow("dark") << dark << true << false;
    // This constructor takes the window text colour first and then the window colour, so this is
    // white text on a black window.
    QPalette yellowOnBlack(Qt::white, Qt::black);
    yellowOnBlack.setColor(QPalette::Base, Qt::black);
    yellowOnBlack.setColor(QPalette::Text, Qt::white);
    yellowOnBlack.setColor(QPalette::Highlight, Qt::yellow);
    // Both flags can be true at once: black and white with a yellow highlight counts as dark and
    // high-contrast.
    QTest::newRow("high contrast, dark") << yellowOnBlack << true << true;
    QPalette purpleOnWhite(Qt::black, Qt::white);
    purpleOnWhite.setColor(QPalette::Base, Qt::white);
    purpleOnWhite.setColor(QPalette::Text, Qt::black);
    purpleOnWhite.setColor(QPalette::Highlight, QColor(0x37, 0x00, 0x6E));
    QTest::newRow("high contrast, light") << purpleOnWhite << false << true;
}

void TestPaletteColors::paletteKinds()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    QCOMPARE(IsDarkPalette(palette), dark);
    QCOMPARE(IsHighContrastPalette(palette), highContrast);
}

void TestPaletteColors::readableOn_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("preferred");
    QTest::addColumn<QColor>("expected");
    // A preferred colour that already reads on the background comes back unchanged.
    QTest::newRow("preferred reads") << QColor(Qt::white) << QColor(0x33, 0x33, 0x33)
                                     << QColor(0x33, 0x33, 0x33);
    // When the preferred colour does not read, the expected result is black on a light background
    // and white on a dark one.
    QTest::newRow("white on light") << QColor(0xF3, 0xF5, 0xF9) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black on dark") << QColor(0x2B, 0x30, 0x38) << QColor(Qt::black) << QColor(Qt::white);
}

void TestPaletteColors::readableOn()
{
    QFETCH(QColor, background);
    QFETCH(QColor, preferred);
    QFETCH(QColor, expected);
    QCOMPARE(ReadableOn(background, preferred), expected);
}

void TestPaletteColors::edgeColorOn_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("toward");
    QTest::newRow("light panel") << QColor(0xF8, 0xF9, 0xFC) << QColor(Qt::black);
    QTest::newRow("white box") << QColor(Qt::white) << QColor(0x20, 0x20, 0x20);
    QTest::newRow("dark panel") << QColor(0x26, 0x2A, 0x30) << QColor(0xEE, 0xEE, 0xEE);
}

void TestPaletteColors::edgeColorOn()
{
    QFETCH(QColor, background);
    QFETCH(QColor, toward);
    // 3.0 is the minimum ratio asked of the edge colour. The checks below hold the edge to at
    // least that, and to below the full contrast of the toward colour.
    const QColor edge = EdgeColorOn(background, toward, 3.0);
    QVERIFY(ContrastRatio(edge, background) >= 3.0);
    // Just enough: a frame, not a second text colour.
    QVERIFY(ContrastRatio(edge, background) < ContrastRatio(toward, background));
}

void TestPaletteColors::sameHueReadableOn_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("kept");
    // A kept value of false means the colour had to change lightness to reach 4.5:1. Red on white
    // must get darker.
    QTest::newRow("red on white, darker") << QColor(Qt::white) << QColor(0xFF, 0x22, 0x22) << false;
    QTest::newRow("red on dark grey, lighter")
        << QColor(0x3B, 0x3B, 0x3B) << QColor(0xFF, 0x6F, 0x6F) << false;
    // Yellow already reads on black, so it must come back exactly as given.
    QTest::newRow("yellow on black, kept") << QColor(Qt::black) << QColor(Qt::yellow) << true;
    QTest::newRow("blue on black, lighter") << QColor(Qt::black) << QColor(0x00, 0x54, 0xA8) << false;
}

void TestPaletteColors::sameHueReadableOn()
{
    QFETCH(QColor, background);
    QFETCH(QColor, color);
    QFETCH(bool, kept);
    const QColor readable = SameHueReadableOn(background, color);
    // The exact == comparison proves that kept colours are returned untouched and that changed
    // ones really differ.
    QCOMPARE(readable == color, kept);
    QVERIFY2(ContrastRatio(background, readable) >= 4.5, qPrintable(readable.name()));
    // The hue may drift by one degree, which allows for HSL rounding when the lightness is
    // changed.
    QVERIFY(qAbs(readable.hslHue() - color.hslHue()) <= 1);
    // Just as far as needed: one lightness step less would not read.
    if (!kept) {
        const QColor hsl = readable.toHsl();
        // Direction back toward the background: +1 on a light background (luminance above 0.5), -1
        // on a dark one. For red on white the readable colour is darker, so nearer is 2 units
        // lighter, that is, closer to white.
        const int back = RelativeLuminance(background) > 0.5 ? 1 : -1;
        // The test treats 2 units of HSL lightness (range 0 to 255) as one step. If nearer still
        // reached 4.5, the function would have gone further than needed.
        const QColor nearer = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), hsl.lightness() + 2 * back);
        QVERIFY2(ContrastRatio(background, nearer) < 4.5, qPrintable(nearer.name()));
    }
}

QTEST_GUILESS_MAIN(TestPaletteColors)
#include "tst_palettecolors.moc"
