// A window saved on any monitor of a desktop of several comes back there.
// Runs on the offscreen platform with two screens side by side of different
// heights (its main sets them up before the application starts): a
// 1280x900 primary screen and a 1280x600 one to its right, so the desktop is
// 2560x900 with no screen below 600 on its right half.

#include "formmain.h"
#include "inidocument.h"
#include "isolatedsettings.h"
#include "windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QRect LeftScreen(0, 0, 1280, 900);
const QRect RightScreen(1280, 0, 1280, 600);

bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestTwoScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeSavedFrame_data();
    void placeSavedFrame();
    void savedPlaceComesBack_data();
    void savedPlaceComesBack();
};

void TestTwoScreens::initTestCase()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens.at(0)->geometry(), LeftScreen);
    QCOMPARE(screens.at(1)->geometry(), RightScreen);
    QCOMPARE(QGuiApplication::primaryScreen()->virtualGeometry(), QRect(0, 0, 2560, 900));
    QCOMPARE(AvailableScreenAreas(), (QList<QRect>{LeftScreen, RightScreen}));
}

void TestTwoScreens::placeSavedFrame_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::addRow("on the first screen") << QRect(300, 200, 416, 464) << QRect(300, 200, 416, 464);
    QTest::addRow("on the second screen") << QRect(2000, 100, 416, 464) << QRect(2000, 100, 416, 464);
    QTest::addRow("across both screens") << QRect(1100, 100, 416, 464) << QRect(1100, 100, 416, 464);
    QTest::addRow("partly off the second screen's right edge")
        << QRect(2300, 100, 416, 464) << QRect(2144, 100, 416, 464);
    // The title bar is on both; the second shows more of it.
    QTest::addRow("across both, below the second screen's bottom")
        << QRect(1100, 300, 416, 464) << QRect(1280, 136, 416, 464);
    QTest::addRow("title bar on the first screen only")
        << QRect(1000, 700, 416, 464) << QRect(864, 436, 416, 464);
    // No screen shows the title bar: the nearest takes the window.
    QTest::addRow("below the second screen") << QRect(2000, 700, 416, 464) << QRect(2000, 136, 416, 464);
    QTest::addRow("far right of the desktop") << QRect(4000, 100, 416, 464) << QRect(2144, 100, 416, 464);
    QTest::addRow("far left of the desktop") << QRect(-900, 300, 416, 464) << QRect(0, 300, 416, 464);
    QTest::addRow("too tall for the second screen") << QRect(2000, 50, 416, 800) << QRect(2000, 0, 416, 600);
}

void TestTwoScreens::placeSavedFrame()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, expected);
    QCOMPARE(PlaceSavedFrame(frame, {LeftScreen, RightScreen}, 36, QSize(200, 200)), expected);
}

void TestTwoScreens::savedPlaceComesBack_data()
{
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<int>("screen");
    QTest::addRow("on the second screen") << QPoint(2000, 100) << QPoint(2000, 100) << 1;
    QTest::addRow("on the first screen") << QPoint(300, 200) << QPoint(300, 200) << 0;
    // The screen that held it is smaller now: the nearest one takes it.
    QTest::addRow("below the second screen's bottom") << QPoint(2000, 700) << QPoint(2000, 136) << 1;
}

void TestTwoScreens::savedPlaceComesBack()
{
    QFETCH(QPoint, saved);
    QFETCH(QPoint, expected);
    QFETCH(int, screen);
    const TIsolatedSettings settings;
    QVERIFY(WriteFile(settings.SettingsFile(), QStringLiteral("[MAIN]\r\nLeft=%1\r\nTop=%2\r\nWidth=400\r\n"
                                                              "Height=420\r\n")
                                                   .arg(saved.x())
                                                   .arg(saved.y())
                                                   .toLatin1()));
    {
        TFormMain form(QStringList{});
        QCOMPARE(form.size(), QSize(400, 420));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pos(), expected);
        QCOMPARE(form.screen(), QGuiApplication::screens().at(screen));
        QVERIFY(form.close());
    }
    // The next start finds the same place.
    TIniDocument ini;
    ini.LoadFromFile(settings.SettingsFile());
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Left"_s, 0), expected.x());
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Top"_s, 0), expected.y());
}

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    if (!WriteFile(config, R"({"screens": [
            {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 900,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "right", "x": 1280, "y": 0, "width": 1280, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"))
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestTwoScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twoscreens.moc"
