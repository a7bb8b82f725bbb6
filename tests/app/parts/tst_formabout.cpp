/*
 * Checks the about window built by TFormAbout: its fixed size and font, where its labels sit and
 * what they show, their colours under the normal and a high-contrast palette, how the lines below
 * the date follow it, the conversion of a compiler date into text, closing by Escape, centring on
 * an owner and opening the home page by a click. Most checks find children by object name with
 * findChild and read dynamic properties such as Caption, Color, TextColor and Url, so renaming a
 * child or a property breaks them. Tests that change the palette or move labels build a form of
 * their own, so the shared m_form keeps its starting layout.
 */
#include "formabout.h"
#include "helpcommands.h"
#include "palettecolors.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include "urlcatcher.h"

namespace {

// The labels keep their text in a dynamic "Caption" property, so the tests read that property; a
// label without it gives an empty string, which fails the blank check in labels.
QString Caption(const QWidget *widget)
{
    return widget->property("Caption").toString();
}

} // namespace

class TestFormAbout : public QObject
{
    Q_OBJECT

private slots:
    void windowIsFixedSize();
    void labels_data();
    void labels();
    void productBand();
    void linkColourInEveryState();
    void highContrastPaletteColours();
    void linesFollowTheLineAbove();
    void compilerDate_data();
    void compilerDate();
    void escClosesTheWindow();
    void centredOnParent();
    void linkOpensTheHomePage();

private:
    // One form for the whole test object. Qt Test runs the slots in the order they are declared,
    // so windowIsFixedSize, labels and the colour checks see it before escClosesTheWindow shows
    // and closes it.
    TFormAbout m_form;
};

void TestFormAbout::windowIsFixedSize()
{
    QCOMPARE(m_form.windowTitle(), QStringLiteral("About"));
    // Size, minimum and maximum are all 460 by 183, which pins the window to a fixed size; the
    // main panel must fill it exactly, starting at the origin.
    QCOMPARE(m_form.size(), QSize(460, 183));
    QCOMPARE(m_form.minimumSize(), QSize(460, 183));
    QCOMPARE(m_form.maximumSize(), QSize(460, 183));
    QCOMPARE(m_form.font().pixelSize(), 12);
    auto *panel = m_form.findChild<QWidget *>(QStringLiteral("pnMain"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(0, 0, 460, 183));
}

void TestFormAbout::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // The caption carries the pointer width in bits: sizeof(void *) is 8 on a 64-bit build, giving
    // "[64-bit]", and 4 on a 32-bit one, giving "[32-bit]".
    QTest::addRow("product") << QStringLiteral("lblProductName") << QPoint(0, 0)
                             << QStringLiteral("Quorvale 1.1  [%1-bit]").arg(sizeof(void *) * 8) << 17
                             << true;
    QTest::addRow("date") << QStringLiteral("lblDate") << QPoint(24, 69) << BuildDateText() << 13 << true;
    // An empty expected text means the caption is not compared word for word, but it must still
    // hold something other than blanks.
    QTest::addRow("author") << QStringLiteral("lblAuthor") << QPoint(24, 93) << QString() << 13 << true;
    QTest::addRow("licence") << QStringLiteral("lblLicense") << QPoint(24, 117) << QString() << 13 << true;
    // The link is the only row with a 12-pixel font that is not bold, the same size as the
    // window's own font.
    QTest::addRow("www") << QStringLiteral("lblWww") << QPoint(24, 141) << help::HomePage.toString() << 12
                         << false;
}

void TestFormAbout::labels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    auto *label = m_form.findChild<QWidget *>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("pnMain"));
    QCOMPARE(label->pos(), position);
    QVERIFY(!Caption(label).trimmed().isEmpty());
    if (!text.isEmpty())
        QCOMPARE(Caption(label), text);
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(label->font().bold(), bold);
}

void TestFormAbout::productBand()
{
    auto *band = m_form.findChild<QWidget *>(QStringLiteral("lblProductName"));
    // The band spans the full 460-pixel width at 48 pixels high, with its text centred both ways.
    QCOMPARE(band->size(), QSize(460, 48));
    QCOMPARE(band->property("Alignment").value<Qt::Alignment>(), Qt::AlignCenter);
    QCOMPARE(band->property("Color").value<QColor>(), QColor(0, 91, 183));
    QCOMPARE(band->property("TextColor").value<QColor>(), QColor(208, 232, 253));
    for (const char *name : {"lblDate", "lblAuthor", "lblLicense"})
        QCOMPARE(m_form.findChild<QWidget *>(QLatin1StringView(name))->property("TextColor").value<QColor>(),
                 QColor(208, 232, 253));
    // Whatever date the build carries, BuildDateText must be four digits, a dot, two digits, a dot
    // and two digits.
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}$")).match(BuildDateText()).hasMatch());
}

void TestFormAbout::linkColourInEveryState()
{
    auto *link = m_form.findChild<QWidget *>(QStringLiteral("lblWww"));
    QCOMPARE(link->property("Color").value<QColor>(), QColor(0, 191, 255));
    QCOMPARE(link->property("Url").toString(), help::HomePage.toString());
}

// White on black with a yellow selection: the palette's own colours, no
// fixed blue, and every text readable; back to the blues afterwards.
void TestFormAbout::highContrastPaletteColours()
{
    // The application palette is shared by every widget, so it is saved here and put back by the
    // scope guard even when a failed check returns early.
    const QPalette original = QApplication::palette();
    QPalette palette(Qt::white, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, Qt::cyan);
    QApplication::setPalette(palette);
    auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });
    // The form is built after the palette is set, so it takes its colours from the high-contrast
    // palette from the start.
    TFormAbout form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    // None of the three fixed blues may appear anywhere in the grab; the failure message names the
    // colour that was found.
    for (const QColor fixed : {QColor(36, 67, 119), QColor(27, 51, 90), QColor(0, 91, 183)})
        QVERIFY2(!counts.contains(fixed.rgb()), qPrintable(fixed.name()));
    // Black must cover more than half the grab: at 460 by 183 that is more than 42090 of the 84180
    // pixels.
    QVERIFY(counts.value(QColor(Qt::black).rgb()) > image.width() * image.height() / 2);
    QVERIFY(counts.contains(QColor(Qt::yellow).rgb()));
    auto *band = form.findChild<QWidget *>(QStringLiteral("lblProductName"));
    QCOMPARE(band->property("TextColor").value<QColor>(), QColor(Qt::black));
    for (const char *name : {"lblDate", "lblAuthor", "lblLicense"}) {
        const QColor text =
            form.findChild<QWidget *>(QLatin1StringView(name))->property("TextColor").value<QColor>();
        // Each line's text is checked against black, the window colour of this palette, and must
        // reach a ratio of at least 4.5.
        QVERIFY2(ContrastRatio(text, Qt::black) >= 4.5, name);
    }
    const QColor link =
        form.findChild<QWidget *>(QStringLiteral("lblWww"))->property("Color").value<QColor>();
    QVERIFY(ContrastRatio(link, Qt::black) >= 4.5);

    // The guard is dismissed and the palette restored by hand while band still exists, so the test
    // can watch the band return to its fixed blue; QTRY_COMPARE retries because the change may
    // reach the widget only through the event loop.
    restore.dismiss();
    QApplication::setPalette(original);
    QTRY_COMPARE(band->property("Color").value<QColor>(), QColor(0, 91, 183));
}

void TestFormAbout::linesFollowTheLineAbove()
{
    TFormAbout form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *date = form.findChild<QWidget *>(QStringLiteral("lblDate"));
    // Moving the date to (30, 60) with height 20 puts its bottom at 80; the author line is then
    // expected at y 88, the licence at 112 and the link at 136, and all of them take the date's x
    // of 30.
    date->setGeometry(30, 60, date->width(), 20);
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("lblAuthor"))->pos(), QPoint(30, 88));
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("lblLicense"))->pos(), QPoint(30, 112));
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("lblWww"))->pos(), QPoint(30, 136));

    // One-way: moving a lower line leaves the ones above it in place.
    form.findChild<QWidget *>(QStringLiteral("lblWww"))->move(0, 0);
    QCOMPARE(date->pos(), QPoint(30, 60));
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("lblLicense"))->pos(), QPoint(30, 112));
}

void TestFormAbout::compilerDate_data()
{
    QTest::addColumn<QString>("compilerDate");
    QTest::addColumn<QString>("expected");
    // The compiler pads a one-digit day with a space, as in "Feb  8 2021"; the text still gets a
    // two-digit day, 08.
    QTest::addRow("one-digit day") << QStringLiteral("Feb  8 2021") << QStringLiteral("2021.02.08");
    QTest::addRow("two-digit day") << QStringLiteral("Dec 31 1999") << QStringLiteral("1999.12.31");
    // A month name that is not known, text that does not parse and an empty string all come back
    // unchanged.
    QTest::addRow("unknown month") << QStringLiteral("Foo 1 2000") << QStringLiteral("Foo 1 2000");
    QTest::addRow("not a date") << QStringLiteral("??? ?? ????") << QStringLiteral("??? ?? ????");
    QTest::addRow("empty") << QString() << QString();
}

void TestFormAbout::compilerDate()
{
    QFETCH(QString, compilerDate);
    QFETCH(QString, expected);
    QCOMPARE(CompilerDateToText(compilerDate), expected);
}

void TestFormAbout::escClosesTheWindow()
{
    auto *actEsc = m_form.findChild<QAction *>(QStringLiteral("actEsc"));
    QVERIFY(actEsc);
    // Escape works through an action with the object name actEsc and Escape as its shortcut.
    QCOMPARE(actEsc->shortcut(), QKeySequence(Qt::Key_Escape));

    m_form.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_form));
    QTest::keyClick(&m_form, Qt::Key_Escape);
    QTRY_VERIFY(!m_form.isVisible());
    // Escape leaves the dialog with the Rejected result, as a cancel would.
    QCOMPARE(m_form.result(), int(QDialog::Rejected));

    m_form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_form));
    // Triggering the action directly must hide the window at once, with no waiting on events.
    actEsc->trigger();
    QVERIFY(!m_form.isVisible());
}

void TestFormAbout::centredOnParent()
{
    QWidget owner;
    owner.setGeometry(50, 60, 600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TFormAbout form(&owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The centres of the two frames may differ by at most 2 pixels in x and y together, which
    // leaves room for rounding when the sizes are odd; the failure message shows the offset.
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestFormAbout::linkOpensTheHomePage()
{
    // The catcher collects https addresses only; the click must record the home page exactly once.
    TUrlCatcher catcher({QStringLiteral("https")});

    TFormAbout form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *link = form.findChild<QWidget *>(QStringLiteral("lblWww"));
    // The click lands 5 pixels in from the label's top-left corner, inside its text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(help::HomePage.toString())});
}

QTEST_MAIN(TestFormAbout)
#include "tst_formabout.moc"
