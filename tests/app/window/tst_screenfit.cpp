// Every window fits a small screen at scale factor 2, and at 3: a 1600x1000
// screen gives 800x500 logical pixels, or 533x333, less than the main
// window's and the parameters window's design sizes, and at scale 3 less
// than the main window's minimum with the settings panel whole. Runs on the
// offscreen platform with a screen of that size (its main sets both before
// the application starts); the scale factor is the build's ScreenScale.

#include "cmdlineparser.h"
#include "findchild.h"
#include "formabout.h"
#include "formeditlist.h"
#include "formmain.h"
#include "formoutputforms.h"
#include "guidtemplate.h"
#include "isolatedsettings.h"
#include "outputformchoice.h"
#include "runtimeoptions.h"
#include "textwindow.h"
#include "windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

using testwidgets::Find;

#ifndef QUORVALE_SCREEN_SCALE
#define QUORVALE_SCREEN_SCALE 2
#endif

namespace {

constexpr int ScreenScale = QUORVALE_SCREEN_SCALE;

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString Describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitSize_data();
    void fitSize();
    void moveInside_data();
    void moveInside();
    void firstStartFits();
    void minimumSizeFits();
    void minimumFitsAtEveryWidth();
    void tabShowsTheControlItReaches();
    void savedGeometryIsBroughtInside();
    void parametersWindowFits();
    void parametersKeepTheirOptionColumn();
    void secondaryWindowsFit();
    void newOutputFormShowsWhole();

private:
    void VerifyInside(const QWidget *window);
};

void TestScreenFit::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), double(ScreenScale));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(),
             QSize(1600 / ScreenScale, 1000 / ScreenScale));
}

void TestScreenFit::VerifyInside(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    QVERIFY2(Available().contains(frame),
             qPrintable(window->objectName() + QStringLiteral(": ") + Describe(frame) +
                        QStringLiteral(" outside ") + Describe(Available())));
}

void TestScreenFit::fitSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("fits as it is") << QSize(600, 400) << QSize(100, 100) << QSize(600, 400);
    QTest::newRow("too wide and tall") << QSize(1600, 900) << QSize(100, 100) << QSize(780, 450);
    QTest::newRow("minimum wins") << QSize(1600, 900) << QSize(900, 600) << QSize(900, 600);
}

void TestScreenFit::fitSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QSize, expected);
    QCOMPARE(FitSize(size, minimum, QSize(800, 500), QMargins(10, 40, 10, 10)), expected);
}

void TestScreenFit::moveInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("inside") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    QTest::newRow("off the right and bottom") << QRect(700, 450, 300, 200) << QRect(500, 300, 300, 200);
    QTest::newRow("off the left and top") << QRect(-3, -30, 300, 200) << QRect(0, 0, 300, 200);
    // The title bar stays in reach.
    QTest::newRow("larger than the area") << QRect(200, 100, 1000, 700) << QRect(0, 0, 1000, 700);
}

void TestScreenFit::moveInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, expected);
    QCOMPARE(MoveInside(frame, QRect(0, 0, 800, 500)), expected);
}

void TestScreenFit::firstStartFits()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    VerifyInside(&form);
}

// No resize can make the window smaller than its minimum: framed, that
// minimum fits the screen's free area, and the status line and footer
// show.
void TestScreenFit::minimumSizeFits()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize framed = form.minimumSize().grownBy(EstimatedFrameMargins);
    QVERIFY2(framed.width() <= Available().width() && framed.height() <= Available().height(),
             qPrintable(QStringLiteral("minimum %1x%2 framed %3x%4 in %5")
                            .arg(form.minimumWidth())
                            .arg(form.minimumHeight())
                            .arg(framed.width())
                            .arg(framed.height())
                            .arg(Describe(Available()))));
    form.resize(form.minimumSize());
    QTRY_COMPARE(form.size(), form.minimumSize());
    for (const char *name : {"lblStatus", "ngFooter"}) {
        auto *widget = Find<QWidget>(&form, name);
        QVERIFY2(widget->isVisible() &&
                     form.rect().contains(QRect(widget->mapTo(&form, QPoint()), widget->size())),
                 name);
    }
}

// Made narrower, the panel wraps onto more lines; it scrolls rather than
// push the window's minimum height off the screen, at every width from the
// window's minimum to the screen's.
void TestScreenFit::minimumFitsAtEveryWidth()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int widest = RoomOnScreen(&form).width();
    const int narrowest = form.minimumWidth();
    QVERIFY(narrowest < widest);
    QStringList pushed;
    for (int width = widest; width >= narrowest; width -= std::max(1, (widest - narrowest) / 16)) {
        form.resize(width, form.minimumHeight());
        QTest::qWait(5);
        QCoreApplication::processEvents();
        form.resize(width, form.minimumHeight());
        const QSize framed = form.minimumSize().grownBy(EstimatedFrameMargins);
        bool whole = framed.height() <= Available().height() && form.height() == form.minimumHeight();
        for (const char *name : {"lblStatus", "ngFooter"}) {
            auto *widget = Find<QWidget>(&form, name);
            whole = whole && form.rect().contains(QRect(widget->mapTo(&form, QPoint()), widget->size()));
        }
        if (!whole)
            pushed << QStringLiteral("%1 wide: minimum %2, window %3x%4")
                          .arg(width)
                          .arg(form.minimumHeight())
                          .arg(form.width())
                          .arg(form.height());
    }
    QVERIFY2(pushed.isEmpty(),
             qPrintable(pushed.join(QStringLiteral("; ")) + QStringLiteral(" in ") + Describe(Available())));
}

// Where the settings panel scrolls, the keyboard brings each control it
// reaches into view.
void TestScreenFit::tabShowsTheControlItReaches()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.resize(form.minimumSize());
    auto *first = Find<QWidget>(&form, "spinCount");
    auto *last = Find<QWidget>(&form, "chAutoGen");
    auto *panel = Find<QWidget>(&form, "fpSettings");
    const auto shownOnPanel = [panel](const QWidget *control) {
        return QRect(control->mapTo(panel, QPoint()), control->size());
    };
    // At scale 3 the panel scrolls: the last control starts out of view.
    QTRY_COMPARE(form.size(), form.minimumSize());
    if (ScreenScale >= 3)
        QVERIFY(!panel->rect().contains(shownOnPanel(last)));
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && QApplication::focusWidget() != last; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), last);
    const QRect shown = shownOnPanel(last);
    QVERIFY2(panel->rect().contains(shown),
             qPrintable(Describe(shown) + QStringLiteral(" outside ") + Describe(panel->rect())));
}

void TestScreenFit::savedGeometryIsBroughtInside()
{
    // Saved on a larger screen: wide, tall and far to the right.
    const TIsolatedSettings settings;
    QVERIFY(
        WriteFile(settings.SettingsFile(), "[MAIN]\r\nLeft=700\r\nTop=400\r\nWidth=1500\r\nHeight=950\r\n"));
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    VerifyInside(&form);
}

void TestScreenFit::parametersWindowFits()
{
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    const std::unique_ptr<QDialog> window(
        CreateTextWindow(text, QStringLiteral("Quorvale - Run-time parameters"), 800, 600, QString(), 9));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    VerifyInside(window.get());
    // The program's own icon, not the platform's generic one.
    QVERIFY(!window->windowIcon().isNull());
}

// Fitted to a narrow screen, the window wraps the option lines: each wrapped
// part continues under the option's explanation, and the option column stays whole
// on the first line.
void TestScreenFit::parametersKeepTheirOptionColumn()
{
    TZuCmdLineParser parser;
    RegisterProgramOptions(parser);
    parser.SetUsageFormat(cufThreeColumns);
    const QString text = RunTimeParamsText(parser);
    const std::unique_ptr<QDialog> window(
        CreateTextWindow(text, QStringLiteral("Quorvale - Run-time parameters"), 800, 600, QString(), 9));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *box = Find<QTextEdit>(window.get(), "memText");
    // The text comes back as it went in.
    QCOMPARE(TextWindowText(window.get()), text);
    const qreal column = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' '));
    const QRegularExpression optionLine(QStringLiteral("^ *-\\S*(?: +-\\S*)* {2,}(?=\\S)"));
    int optionLines = 0;
    int wrapped = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QRegularExpressionMatch match = optionLine.match(block.text());
        if (!match.hasMatch())
            continue;
        ++optionLines;
        const int description = int(match.capturedLength());
        const QTextLayout *layout = block.layout();
        QVERIFY2(layout->lineAt(0).textLength() >= description, qPrintable(block.text()));
        for (int i = 1; i < layout->lineCount(); ++i) {
            ++wrapped;
            QVERIFY2(
                layout->lineAt(i).x() >= description * column - 0.5,
                qPrintable(
                    QStringLiteral("%1: line %2 at %3").arg(block.text()).arg(i).arg(layout->lineAt(i).x())));
        }
    }
    QVERIFY(optionLines > 20);
    // At scale 3 the window is narrower than the longest lines.
    if (ScreenScale >= 3)
        QVERIFY(wrapped > 0);
}

void TestScreenFit::secondaryWindowsFit()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (QDialog *window : {Find<QDialog>(&form, "FormEditList"), Find<QDialog>(&form, "FormAbout")}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        VerifyInside(window);
        window->hide();
    }
}

// A form added at the end of a list taller than the editor's shows whole.
void TestScreenFit::newOutputFormShowsWhole()
{
    const TIsolatedSettings settings;
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TFormOutputForms *editor = form.OutputForms()->Editor();
    editor->Prepare(StarterOutputForms(), QString(), TGuid{}, TGuidRenderOptions{});
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    VerifyInside(editor);
    auto *list = Find<QListWidget>(editor, "lbForms");
    for (int i = 0; i < 6; ++i) {
        editor->AddForm();
        QCoreApplication::processEvents();
        const QRect row = list->visualItemRect(list->currentItem());
        QVERIFY2(list->viewport()->rect().contains(row),
                 qPrintable(Describe(row) + QStringLiteral(" in ") + Describe(list->viewport()->rect())));
    }
    editor->hide();
}

int main(int argc, char *argv[])
{
    // One 1600x1000 screen at scale factor 2, before Qt reads either.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    if (!WriteFile(config, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1600, "height": 1000,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ScreenScale));
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
