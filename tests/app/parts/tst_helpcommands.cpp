/*
 * Tests how the help target is chosen and how text is turned into addresses that are opened.
 * HelpTarget takes a program folder and a host system and returns either a path found near the
 * program or the online help address; each row builds a temporary program folder with
 * TProgramFolder and compares native paths. ShellOpenUrl turns text into a QUrl, or an empty one
 * for text it refuses, and the addresses that ShellOpen opens are recorded in the urls list of a
 * TUrlCatcher made fresh for each test. The help address constants must parse strictly and use
 * https.
 */
#include "helpcommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QTest>

#include "installedfiles.h"

#include "programfolder.h"
#include "urlcatcher.h"

#include <memory>

class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpTarget_data();
    void helpTarget();
    void helpTargetWithoutProgramFolder();
    void shellOpenUrl_data();
    void shellOpenUrl();
    void shellOpenHandsTheAddressToTheDesktop();
    void shellOpenIgnoresWhatItMustNotOpen();
    void addressesAreWellFormed();

private:
    std::unique_ptr<TUrlCatcher> m_catcher;
};

void TestHelpCommands::init()
{
    // The catcher also listens for javascript and ftp, so an empty urls list in
    // shellOpenIgnoresWhatItMustNotOpen shows that ShellOpen passed nothing on, and does not
    // simply reflect a catcher that was not listening.
    m_catcher = std::make_unique<TUrlCatcher>(
        QStringList{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                    QStringLiteral("javascript"), QStringLiteral("ftp")});
}

void TestHelpCommands::cleanup()
{
    // Dropping the catcher in cleanup gives each test function a new one with an empty urls list.
    m_catcher.reset();
}

void TestHelpCommands::helpTarget_data()
{
    QTest::addColumn<THostSystem>("system");
    QTest::addColumn<QStringList>("files");   // relative to the program folder, which is <prefix>/bin
    QTest::addColumn<QStringList>("folders"); // the same
    QTest::addColumn<QString>("expected");    // relative to the program folder; empty: online help

    const QString chm = QStringLiteral("Quorvale.chm");
    const QString chmInHelp = QStringLiteral("help/Quorvale.chm");
    const QString manual = QStringLiteral("help/index.html");
    const QString installed = QStringLiteral("../share/quorvale/help/index.html");
    const THostSystem onWindows = THostSystem::Windows;
    const THostSystem onLinux = THostSystem::Linux;

    // On Windows the search runs from the help file beside the program, to the one in help, to the
    // HTML manual in help; the installed manual under ../share is not searched.
    QTest::addRow("windows: beside wins over help")
        << onWindows << QStringList{chm, chmInHelp} << QStringList{} << chm;
    QTest::addRow("windows: beside only") << onWindows << QStringList{chm} << QStringList{} << chm;
    QTest::addRow("windows: help folder only")
        << onWindows << QStringList{chmInHelp} << QStringList{} << chmInHelp;
    QTest::addRow("windows: help file wins over manual")
        << onWindows << QStringList{chmInHelp, manual} << QStringList{} << chmInHelp;
    QTest::addRow("windows: manual before online")
        << onWindows << QStringList{manual} << QStringList{} << manual;
    QTest::addRow("windows: installed manual not looked for")
        << onWindows << QStringList{installed} << QStringList{} << QString();
    QTest::addRow("windows: none") << onWindows << QStringList{} << QStringList{} << QString();
    // An empty help folder, or a folder that carries the help file's name, counts as nothing
    // found; only a regular file is taken.
    QTest::addRow("windows: empty help folder")
        << onWindows << QStringList{} << QStringList{QStringLiteral("help")} << QString();
    QTest::addRow("windows: folder named like the file")
        << onWindows << QStringList{chmInHelp} << QStringList{chm} << chmInHelp;
    QTest::addRow("windows: other name")
        << onWindows << QStringList{QStringLiteral("Quorvale.hlp")} << QStringList{} << QString();

    // On Linux the manual beside the program comes first, then the installed one under ../share;
    // the .chm files are not searched for at all.
    QTest::addRow("linux: manual beside wins over installed")
        << onLinux << QStringList{manual, installed} << QStringList{} << manual;
    QTest::addRow("linux: installed manual")
        << onLinux << QStringList{installed} << QStringList{} << installed;
    QTest::addRow("linux: help file not looked for")
        << onLinux << QStringList{chm, chmInHelp} << QStringList{} << QString();
    QTest::addRow("linux: help file beside, installed manual")
        << onLinux << QStringList{chm, installed} << QStringList{} << installed;
    QTest::addRow("linux: none") << onLinux << QStringList{} << QStringList{} << QString();
    // Folders that carry the manual's names are not taken for the manual, so the result is the
    // online help.
    QTest::addRow("linux: folders named like the manual")
        << onLinux << QStringList{} << QStringList{manual, installed} << QString();
}

void TestHelpCommands::helpTarget()
{
    QFETCH(THostSystem, system);
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);

    const TProgramFolder program;
    program.Make(folders, files);
    // If building the folder already failed the test, it returns here instead of comparing against
    // a tree that is only partly built.
    if (QTest::currentTestFailed())
        return;

    const QString target = HelpTarget(program.Path(), system);
    // An empty expected value stands for the online help address; any other value is relative to
    // the program folder and is turned into a native path for the comparison.
    if (expected.isEmpty())
        QCOMPARE(target, help::OnlineHelp.toString());
    else
        QCOMPARE(target, program.NativePath(expected));
}

void TestHelpCommands::helpTargetWithoutProgramFolder()
{
    // With an empty program folder both systems fall back to the online help.
    QCOMPARE(HelpTarget(QString(), THostSystem::Windows), help::OnlineHelp.toString());
    QCOMPARE(HelpTarget(QString(), THostSystem::Linux), help::OnlineHelp.toString());
}

void TestHelpCommands::shellOpenUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("expected");

    // The absolute path is passed with native separators and must become a file URL by way of
    // QUrl::fromLocalFile.
    const QString file = QDir::temp().absoluteFilePath(QStringLiteral("Quorvale.chm"));
    QTest::addRow("web address") << QStringLiteral("https://quorvale.org/help/")
                                 << QUrl(QStringLiteral("https://quorvale.org/help/"));
    QTest::addRow("blanks trimmed") << QStringLiteral(" \t http://example.org/a \n")
                                    << QUrl(QStringLiteral("http://example.org/a"));
    QTest::addRow("file address") << QStringLiteral("file:///tmp/x.chm")
                                  << QUrl(QStringLiteral("file:///tmp/x.chm"));
    QTest::addRow("absolute path") << QDir::toNativeSeparators(file) << QUrl::fromLocalFile(file);
    // Empty or blank text, the javascript and ftp schemes, an address that fails to parse and text
    // with no scheme all give an empty QUrl.
    QTest::addRow("empty") << QString() << QUrl();
    QTest::addRow("blanks only") << QStringLiteral("  \t ") << QUrl();
    QTest::addRow("script") << QStringLiteral("javascript:alert(1)") << QUrl();
    QTest::addRow("other scheme") << QStringLiteral("ftp://example.org/") << QUrl();
    QTest::addRow("malformed") << QStringLiteral("https://exa mple.org/%zz") << QUrl();
    QTest::addRow("no scheme") << QStringLiteral("quorvale.org") << QUrl();
}

void TestHelpCommands::shellOpenUrl()
{
    QFETCH(QString, text);
    QFETCH(QUrl, expected);
    QCOMPARE(ShellOpenUrl(text), expected);
}

void TestHelpCommands::shellOpenHandsTheAddressToTheDesktop()
{
    // The blanks around the home page check that ShellOpen trims its input before it opens the
    // address.
    ShellOpen(QStringLiteral("  ") + help::HomePage.toString() + QStringLiteral("  "));
    const TProgramFolder program;
    const QString manual = QStringLiteral("help/index.html");
    program.Make({}, {manual});
    if (QTest::currentTestFailed())
        return;
    // The three calls must reach the catcher in this order: the home page, the manual as a file
    // URL, then the online help for the empty folder; HelpTarget is called here with its default
    // system.
    ShellOpen(HelpTarget(program.Path()));
    ShellOpen(HelpTarget(QString()));

    const QList<QUrl> expected{QUrl(help::HomePage.toString()),
                               QUrl::fromLocalFile(program.Dir().filePath(manual)),
                               QUrl(help::OnlineHelp.toString())};
    QCOMPARE(m_catcher->urls, expected);
}

void TestHelpCommands::shellOpenIgnoresWhatItMustNotOpen()
{
    ShellOpen(QString());
    ShellOpen(QStringLiteral("   "));
    ShellOpen(QStringLiteral("javascript:alert(1)"));
    ShellOpen(QStringLiteral("ftp://example.org/"));
    // None of these texts may reach the catcher, even though it listens for the javascript and ftp
    // schemes.
    QVERIFY(m_catcher->urls.isEmpty());
}

void TestHelpCommands::addressesAreWellFormed()
{
    for (const QStringView address : {help::HomePage, help::OnlineHelp, help::GuidWikipedia, help::GuidMsdn,
                                      help::GuidDelphi, help::GuidFreePascal}) {
        // StrictMode refuses addresses that the tolerant parser would quietly repair, so each
        // constant must already be exact; ShellOpenUrl must then return that same URL.
        const QUrl url(address.toString(), QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.scheme() == u"https", qPrintable(address.toString()));
        QCOMPARE(ShellOpenUrl(address.toString()), url);
    }
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
