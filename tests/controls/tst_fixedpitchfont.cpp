// The font for columns: the desktop's fixed font when it is fixed-pitch,
// else a fixed-pitch one at its size.

#include "fixedpitchfont.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

namespace {

// A proportional desktop font with a fractional point size, so the fraction has to survive the
// conversion.
QFont Proportional()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11.5);
    return font;
}

} // namespace

class TestFixedPitchFont : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fixedPitchOfAnySystemFont_data();
    void fixedPitchOfAnySystemFont();
    void fixedSystemFontIsKept_data();
    void fixedSystemFontIsKept();
    void sourceCanBeReplaced();
};

void TestFixedPitchFont::cleanup()
{
    // Removes the source installed by sourceCanBeReplaced so it does not carry into later slots.
    SetSystemFixedFontSource(nullptr);
}

void TestFixedPitchFont::fixedPitchOfAnySystemFont_data()
{
    QTest::addColumn<QFont>("system");
    QTest::newRow("proportional, points") << Proportional();
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(17);
    QTest::newRow("proportional, pixels") << pixels;
    // A family that does not exist resolves to whatever font the system substitutes, and the test
    // still expects that font to be proportional.
    QTest::newRow("unknown family") << QFont(QStringLiteral("No Such Family 7f3a"));
}

void TestFixedPitchFont::fixedPitchOfAnySystemFont()
{
    QFETCH(QFont, system);
    const QFont font = FixedPitchFontFrom(system);
    QVERIFY(!IsFixedPitch(system));
    // Whichever unit the desktop font used is kept; the other unit reads as -1 in both fonts.
    QCOMPARE(font.pointSizeF(), system.pointSizeF());
    QCOMPARE(font.pixelSize(), system.pixelSize());
    // Columns line up: a narrow and a wide character take the same room.
    const QFontMetrics metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
             metrics.horizontalAdvance(QStringLiteral("WWWW")));
}

void TestFixedPitchFont::fixedSystemFontIsKept_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("fixed-pitch") << QStringLiteral("DejaVu Sans Mono");
    // Fontconfig calls it dual-width, not fixed-pitch: ASCII lines up all
    // the same.
    const QString dual = QStringLiteral("Noto Sans Mono");
    // The row is added only where that family is installed; QFontInfo reports the family actually
    // resolved, not the one requested.
    if (QFontInfo(QFont(dual)).family() == dual)
        QTest::newRow("dual width") << dual;
}

void TestFixedPitchFont::fixedSystemFontIsKept()
{
    QFETCH(QString, family);
    QFont mono(family);
    mono.setPointSize(13);
    // Confirms the font really resolved to the named family before judging it.
    QCOMPARE(QFontInfo(mono).family(), family);
    QVERIFY(IsFixedPitch(mono));
    // A fixed-pitch desktop font comes back unchanged, size included.
    QCOMPARE(FixedPitchFontFrom(mono), mono);
}

void TestFixedPitchFont::sourceCanBeReplaced()
{
    // FixedPitchFont takes its desktop font from the replaced source, here proportional at 11.5
    // points.
    SetSystemFixedFontSource(&Proportional);
    const QFont font = FixedPitchFont();
    QVERIFY(IsFixedPitch(font));
    QCOMPARE(font.pointSizeF(), 11.5);
}

QTEST_MAIN(TestFixedPitchFont)
#include "tst_fixedpitchfont.moc"
