/*
 * Tests LangFolderPath, which picks the language folder for a program folder and a host system.
 * Each row builds a temporary program folder, taken to be <prefix>/bin, with TProgramFolder and
 * compares the result as a native path.
 */
#include "installedfiles.h"

#include <QTest>

#include "programfolder.h"

class TestInstalledFiles : public QObject
{
    Q_OBJECT

private slots:
    void langFolderPath_data();
    void langFolderPath();
};

void TestInstalledFiles::langFolderPath_data()
{
    QTest::addColumn<THostSystem>("system");
    QTest::addColumn<QStringList>("folders"); // relative to the program folder, which is <prefix>/bin
    QTest::addColumn<QStringList>("files");   // the same
    QTest::addColumn<QString>("expected");    // the same

    const QString beside = QStringLiteral("lang");
    const QString shared = QStringLiteral("../share/quorvale/lang");
    const THostSystem onLinux = THostSystem::Linux;
    const THostSystem onWindows = THostSystem::Windows;

    QTest::addRow("linux: beside wins")
        << onLinux << QStringList{beside, shared} << QStringList{} << beside;
    QTest::addRow("linux: beside only") << onLinux << QStringList{beside} << QStringList{} << beside;
    QTest::addRow("linux: installed") << onLinux << QStringList{shared} << QStringList{} << shared;
    // With neither folder present the path beside the program is still returned, not an empty one.
    QTest::addRow("linux: neither") << onLinux << QStringList{} << QStringList{} << beside;
    // A plain file named lang does not count, only a folder does, so the shared folder under
    // ../share is chosen.
    QTest::addRow("linux: a file named lang beside")
        << onLinux << QStringList{shared} << QStringList{beside} << shared;
    QTest::addRow("windows: beside") << onWindows << QStringList{beside, shared} << QStringList{} << beside;
    // On Windows only the folder beside the program is looked at, and its path comes back even
    // when only the shared folder exists.
    QTest::addRow("windows: installed folder not looked for")
        << onWindows << QStringList{shared} << QStringList{} << beside;
}

void TestInstalledFiles::langFolderPath()
{
    QFETCH(THostSystem, system);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    const TProgramFolder program;
    program.Make(folders, files);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(LangFolderPath(program.Path(), system), program.NativePath(expected));
}

QTEST_GUILESS_MAIN(TestInstalledFiles)
#include "tst_installedfiles.moc"
