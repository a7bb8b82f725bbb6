// The window program's terminal texts and the filter for the offscreen
// platform's warnings.

#include "consoletext.h"

#include <QTest>

class TestConsoleText : public QObject
{
    Q_OBJECT

private slots:
    void offscreenNoise_data();
    void offscreenNoise();
    void helpNamesTheManual();
};

void TestConsoleText::offscreenNoise_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("noise");

    QTest::addRow("size hints") << QStringLiteral("This plugin does not support propagateSizeHints()")
                                << true;
    QTest::addRow("runtime folder")
        << QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'")
        << true;
    // Everything else still reaches the log, also near relatives.
    QTest::addRow("other plugin message")
        << QStringLiteral("This plugin does not support setting window opacity") << false;
    QTest::addRow("runtime folder permissions")
        << QStringLiteral("QStandardPaths: wrong permissions on runtime directory /run/user/0") << false;
    QTest::addRow("quoted inside another message")
        << QStringLiteral("Saving failed: This plugin does not support propagateSizeHints()") << false;
    QTest::addRow("empty") << QString() << false;
}

void TestConsoleText::offscreenNoise()
{
    QFETCH(QString, message);
    QFETCH(bool, noise);
    QCOMPARE(console::IsOffscreenNoise(message), noise);
}

void TestConsoleText::helpNamesTheManual()
{
    const QString manual = QStringLiteral("/opt/q/share/quorvale/help/index.html");
    const QString help = console::HelpText(manual, 19, QStringLiteral("0 to 18"));
    QVERIFY(help.startsWith(console::VersionText()));
    QVERIFY(help.contains(QStringLiteral(" or index 0 to 18\n")));
    QVERIFY(help.endsWith(QStringLiteral("\nManual: ") + manual + u'\n'));
}

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_consoletext.moc"
