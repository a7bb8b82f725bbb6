#include "helpcommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    m_catcher = std::make_unique<TUrlCatcher>(
        QStringList{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                    QStringLiteral("javascript"), QStringLiteral("ftp")});
}

void TestHelpCommands::cleanup()
{
    m_catcher.reset();
}

void TestHelpCommands::helpTarget_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected"); // relative to the program folder; empty: online help

    const QString beside = QStringLiteral("Quorvale.chm");
    const QString inHelp = QStringLiteral("help/Quorvale.chm");
    QTest::addRow("beside wins over help") << QStringList{beside, inHelp} << QStringList{} << beside;
    QTest::addRow("beside only") << QStringList{beside} << QStringList{} << beside;
    QTest::addRow("help folder only") << QStringList{inHelp} << QStringList{} << inHelp;
    QTest::addRow("none") << QStringList{} << QStringList{} << QString();
    QTest::addRow("empty help folder") << QStringList{} << QStringList{QStringLiteral("help")} << QString();
    QTest::addRow("folder named like the file") << QStringList{inHelp} << QStringList{beside} << inHelp;
    QTest::addRow("other name") << QStringList{QStringLiteral("Quorvale.hlp")} << QStringList{} << QString();
}

void TestHelpCommands::helpTarget()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);

    QTemporaryDir program;
    QVERIFY(program.isValid());
    const QDir dir(program.path());
    for (const QString &folder : folders)
        QVERIFY(dir.mkpath(folder));
    for (const QString &file : files) {
        QVERIFY(dir.mkpath(QFileInfo(file).path()));
        QFile chm(dir.filePath(file));
        QVERIFY(chm.open(QIODevice::WriteOnly));
    }

    const QString target = HelpTarget(program.path());
    if (expected.isEmpty())
        QCOMPARE(target, help::kOnlineHelp.toString());
    else
        QCOMPARE(target, QDir::toNativeSeparators(dir.filePath(expected)));
}

void TestHelpCommands::helpTargetWithoutProgramFolder()
{
    QCOMPARE(HelpTarget(QString()), help::kOnlineHelp.toString());
}

void TestHelpCommands::shellOpenUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("expected");

    const QString file = QDir::temp().absoluteFilePath(QStringLiteral("Quorvale.chm"));
    QTest::addRow("web address") << QStringLiteral("https://quorvale.org/help/")
                                 << QUrl(QStringLiteral("https://quorvale.org/help/"));
    QTest::addRow("blanks trimmed") << QStringLiteral(" \t http://example.org/a \n")
                                    << QUrl(QStringLiteral("http://example.org/a"));
    QTest::addRow("file address") << QStringLiteral("file:///tmp/x.chm")
                                  << QUrl(QStringLiteral("file:///tmp/x.chm"));
    QTest::addRow("absolute path") << QDir::toNativeSeparators(file) << QUrl::fromLocalFile(file);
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
    ShellOpen(QStringLiteral("  ") + help::kHomePage.toString() + QStringLiteral("  "));
    QTemporaryDir program;
    const QString chm = QDir(program.path()).filePath(QStringLiteral("Quorvale.chm"));
    QFile(chm).open(QIODevice::WriteOnly);
    ShellOpen(HelpTarget(program.path()));

    const QList<QUrl> expected{QUrl(help::kHomePage.toString()), QUrl::fromLocalFile(chm)};
    QCOMPARE(m_catcher->urls, expected);
}

void TestHelpCommands::shellOpenIgnoresWhatItMustNotOpen()
{
    ShellOpen(QString());
    ShellOpen(QStringLiteral("   "));
    ShellOpen(QStringLiteral("javascript:alert(1)"));
    ShellOpen(QStringLiteral("ftp://example.org/"));
    QVERIFY(m_catcher->urls.isEmpty());
}

void TestHelpCommands::addressesAreWellFormed()
{
    for (const QStringView address : {help::kHomePage, help::kOnlineHelp, help::kGuidWikipedia,
                                      help::kGuidMsdn, help::kGuidDelphi, help::kGuidFreePascal}) {
        const QUrl url(address.toString(), QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.scheme() == u"https", qPrintable(address.toString()));
        QCOMPARE(ShellOpenUrl(address.toString()), url);
    }
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
