// Columns line up when the desktop's fixed font is proportional (a theme
// with no fixed font set hands out its ordinary one): the GUID list, the
// format samples, the list editor and the run-time parameters window all
// take a fixed-pitch font instead.

#include "findchild.h"
#include "fixedpitchfont.h"
#include "formeditlist.h"
#include "formmain.h"
#include "guidlistmodel.h"
#include "isolatedsettings.h"
#include "textwindow.h"

#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>

#include <memory>

using testwidgets::Find;

namespace {

QFont ProportionalFixedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    return font;
}

QString Describe(const QFont &font)
{
    return QFontInfo(font).family();
}

// Every character a GUID form or an option line uses takes the same room.
bool LinesUp(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QString characters = QStringLiteral("0123456789ABCDEFabcdef{}()-,x =iW");
    for (const QChar c : characters) {
        if (metrics.horizontalAdvance(c) != metrics.horizontalAdvance(QLatin1Char('0')))
            return false;
    }
    return true;
}

} // namespace

class TestFixedPitchFallback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowColumns();
    void parametersWindow();

private:
    TIsolatedSettings m_settings;
};

void TestFixedPitchFallback::initTestCase()
{
    QVERIFY(!LinesUp(ProportionalFixedFont()));
    SetSystemFixedFontSource(&ProportionalFixedFont);
}

void TestFixedPitchFallback::mainWindowColumns()
{
    TFormMain form(QStringList{QStringLiteral("--nosave"), QStringLiteral("--noload")});
    // Where a preferred monospace font is installed, the list takes that
    // one, at the fallback's size.
    const QFont guid = form.findChild<TGuidListModel *>(QStringLiteral("ngModel"))->GuidFont(QFont());
    QVERIFY2(LinesUp(guid), qPrintable(Describe(guid)));
    QCOMPARE(guid.pointSize(), 10);

    auto *formats = qobject_cast<QStandardItemModel *>(Find<QComboBox>(&form, "cbFormat")->model());
    QVERIFY(formats);
    const QFont sample = formats->item(0, 1)->font();
    QVERIFY2(LinesUp(sample), qPrintable(Describe(sample)));

    const QFont editor =
        Find<TFormEditList>(&form, "FormEditList")->findChild<QPlainTextEdit *>(QStringLiteral("me"))->font();
    QVERIFY2(LinesUp(editor), qPrintable(Describe(editor)));
}

void TestFixedPitchFallback::parametersWindow()
{
    const std::unique_ptr<QDialog> window(CreateTextWindow(
        QStringLiteral("-n, --count=N\r\n"), QStringLiteral("Parameters"), 600, 400, QString(), 9));
    const QFont font = window->findChild<QTextEdit *>(QStringLiteral("memText"))->font();
    QVERIFY2(LinesUp(font), qPrintable(Describe(font)));
    QCOMPARE(font.pointSize(), 9);
}

QTEST_MAIN(TestFixedPitchFallback)
#include "tst_fixedpitchfallback.moc"
