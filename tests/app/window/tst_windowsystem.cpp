// What the window does where the window system cannot keep a window above
// the others or tell it its place (Wayland): Stay on top is unavailable and
// says why, and the settings file gets no invented position. The platform
// name is put in place by the test, so no compositor is needed.

#include "findchild.h"
#include "formmain.h"
#include "inidocument.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "settings.h"
#include "windowsystem.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "treepath.h"

using testwidgets::Find;

namespace {

// Acts as if the program ran on `name` while it lives.
class TPlatformName
{
public:
    explicit TPlatformName(const QString &name) { SetPlatformNameOverride(name); }
    ~TPlatformName() { SetPlatformNameOverride(QString()); }
    TPlatformName(const TPlatformName &) = delete;
    TPlatformName &operator=(const TPlatformName &) = delete;
};

void WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestWindowSystem : public QObject
{
    Q_OBJECT

private slots:
    void traits_data();
    void traits();
    void stayOnTopUnavailableOnWayland();
    void stayOnTopWorksElsewhere();
    void noInventedPosition_data();
    void noInventedPosition();
};

void TestWindowSystem::traits_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("keepsAbove");
    QTest::addColumn<bool>("reportsPosition");
    QTest::newRow("X11") << QStringLiteral("xcb") << true << true;
    QTest::newRow("Wayland") << QStringLiteral("wayland") << false << false;
    QTest::newRow("Wayland with EGL") << QStringLiteral("wayland-egl") << false << false;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true << true;
    QTest::newRow("Windows") << QStringLiteral("windows") << true << true;
}

void TestWindowSystem::traits()
{
    QFETCH(QString, platform);
    QFETCH(bool, keepsAbove);
    QFETCH(bool, reportsPosition);
    const TWindowSystemTraits traits = WindowSystemTraitsOf(platform);
    QCOMPARE(traits.KeepsAbove, keepsAbove);
    QCOMPARE(traits.ReportsPosition, reportsPosition);
}

void TestWindowSystem::stayOnTopUnavailableOnWayland()
{
    const TIsolatedSettings settings;
    const TPlatformName wayland(QStringLiteral("wayland"));
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    auto *stayOnTop = Find<QAction>(&form, "actStayOnTop");
    QVERIFY(!stayOnTop->isEnabled());
    QVERIFY(!stayOnTop->isChecked());
    QVERIFY2(stayOnTop->toolTip().contains(QStringLiteral("Wayland")), qPrintable(stayOnTop->toolTip()));
    // A new language gives the command its usual hint; the reason stays,
    // in that language.
    form.SetLang();
    QVERIFY(!stayOnTop->isEnabled());
    QVERIFY(stayOnTop->toolTip().contains(QStringLiteral("Wayland")));
    form.Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) +
                                                 QStringLiteral("/German.ini"));
    form.SetLang();
    QCOMPARE(stayOnTop->toolTip(),
             QStringLiteral("„Immer im Vordergrund“ ist unter Wayland nicht verfügbar: Nur der Compositor "
                            "entscheidet, welche Fenster über den anderen bleiben"));
    // Its shortcut does nothing either.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    stayOnTop->trigger();
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestWindowSystem::stayOnTopWorksElsewhere()
{
    const TIsolatedSettings settings;
    const TPlatformName x11(QStringLiteral("xcb"));
    TFormMain form(QStringList{QStringLiteral("--nosave")});
    auto *stayOnTop = Find<QAction>(&form, "actStayOnTop");
    QVERIFY(stayOnTop->isEnabled());
    QVERIFY(!stayOnTop->toolTip().contains(QStringLiteral("Wayland")));
}

void TestWindowSystem::noInventedPosition_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("place saved on X11")
        << QByteArray("[MAIN]\r\nLeft=11\r\nTop=22\r\nWidth=500\r\nHeight=400\r\n");
    QTest::newRow("no place saved") << QByteArray("[MAIN]\r\nWidth=500\r\nHeight=400\r\n");
}

void TestWindowSystem::noInventedPosition()
{
    QFETCH(QByteArray, before);
    const TIsolatedSettings settings;
    WriteFile(settings.SettingsFile(), before);
    TIniDocument old;
    old.LoadFromFile(settings.SettingsFile());
    {
        const TPlatformName wayland(QStringLiteral("wayland"));
        TFormMain form;
        // The compositor places the window: nobody moved it.
        QVERIFY(!form.testAttribute(Qt::WA_Moved));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(520, 410);
        QVERIFY(form.close());
    }
    TIniDocument saved;
    saved.LoadFromFile(settings.SettingsFile());
    for (const QString &key : {QStringLiteral("Left"), QStringLiteral("Top")}) {
        QCOMPARE(saved.ValueExists(SectionMain, key), old.ValueExists(SectionMain, key));
        QCOMPARE(saved.ReadString(SectionMain, key, QString()), old.ReadString(SectionMain, key, QString()));
    }
    // The size is the window's own and is kept.
    QCOMPARE(saved.ReadInteger(SectionMain, QStringLiteral("Width"), 0), 520);
    QCOMPARE(saved.ReadInteger(SectionMain, QStringLiteral("Height"), 0), 410);
}

QTEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
