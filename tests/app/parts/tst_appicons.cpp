/*
 * Checks that QuorvaleIcon gives a drawn icon for every expected image name at 16, 24 and 48
 * pixels, and a null icon for names that are empty, unknown, wrongly cased or reach outside the
 * folder. It also checks that QuorvaleIconNames lists exactly the expected names. ImageNames is
 * the one list that both the data-driven icon test and the resource comparison use, so a new image
 * needs its name added there.
 */
#include "appicons.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

class TestAppIcons : public QObject
{
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
    void unknownNames_data();
    void unknownNames();
    void resourcesHoldEveryImage();

private:
    static QStringList ImageNames();
};

QStringList TestAppIcons::ImageNames()
{
    return {QStringLiteral("clipboard_copy"),
            QStringLiteral("clipboard_copy-all"),
            QStringLiteral("select_all"),
            QStringLiteral("select_none"),
            QStringLiteral("select_invert"),
            QStringLiteral("document_text-remove"),
            QStringLiteral("delete"),
            QStringLiteral("save"),
            QStringLiteral("save_all"),
            QStringLiteral("On top"),
            QStringLiteral("Help"),
            QStringLiteral("home"),
            QStringLiteral("info"),
            QStringLiteral("generate"),
            QStringLiteral("exit"),
            QStringLiteral("web_page"),
            AppIconName.toString()};
}

void TestAppIcons::icon_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : ImageNames())
        QTest::addRow("%s", qPrintable(name)) << name;
}

void TestAppIcons::icon()
{
    QFETCH(QString, name);
    const QIcon icon = QuorvaleIcon(name);
    QVERIFY(!icon.isNull());
    for (const int side : {16, 24, 48}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // At side 16 there are 256 pixels, so more than 32 and fewer than 256 must have alpha
        // above 128: neither nearly empty nor fully filled.
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        // Something is drawn, and not a plain square.
        QVERIFY2(opaque > side * side / 8 && opaque < side * side, qPrintable(QString::number(opaque)));
    }
}

void TestAppIcons::unknownNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("empty") << QString();
    QTest::addRow("unknown") << QStringLiteral("no such icon");
    // "On top" is a known name, so this row shows that the lookup goes by exact case.
    QTest::addRow("wrong case") << QStringLiteral("on top");
    QTest::addRow("outside the folder") << QStringLiteral("../icons/save");
}

void TestAppIcons::unknownNames()
{
    QFETCH(QString, name);
    QVERIFY(QuorvaleIcon(name).isNull());
}

void TestAppIcons::resourcesHoldEveryImage()
{
    QStringList expected = ImageNames();
    QStringList actual = QuorvaleIconNames();
    // Sorting both lists makes order irrelevant, but a duplicate name on either side still fails
    // the comparison.
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TestAppIcons)
#include "tst_appicons.moc"
