/*
 * Tests saving a list as text and choosing where to save it. SaveLines drives TTextFileSaver
 * through Open, any number of Write calls and then Commit, and turns a thrown TFileError into its
 * message; the tests read the bytes back and check that a failed save leaves the earlier file and
 * the folder as they were. SaveStartFolder is checked against a fixture of folders, with HOME and
 * XDG_CONFIG_HOME pointed into it. AskSaveFileName is driven through a hook that answers in place
 * of the dialog, and cleanup clears that hook after each test.
 */
#include "listoutput.h"

#include "fileio.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "filesizelimit.h"

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads back as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How a save hands its text over.
enum class TPieces
{
    Lines,      // one line a piece, as a list is rendered
    Whole,      // all lines in one piece
    CodeUnits,  // one UTF-16 code unit a piece, characters split
    LargeBlocks // about 64 KiB of text a piece
};

// Saves the lines, each followed by CR LF. Returns the error message, empty
// on success.
QString SaveLines(const QString &fileName, const QStringList &lines, TPieces pieces = TPieces::Lines)
{
    // The whole text is built up front for the Whole, CodeUnits and LargeBlocks cases, while the
    // Lines case writes each line and its CR LF as separate pieces.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    try {
        // Open must come before the writes and Commit after them; a TFileError from any of these
        // steps ends the save, and its message is returned in place of the empty string.
        TTextFileSaver file(fileName);
        file.Open();
        switch (pieces) {
        case TPieces::Lines:
            for (const QString &line : lines) {
                file.Write(line);
                file.Write(u"\r\n");
            }
            break;
        case TPieces::Whole:
            file.Write(text);
            break;
        case TPieces::CodeUnits:
            for (qsizetype i = 0; i < text.size(); ++i)
                file.Write(QStringView(text).mid(i, 1));
            break;
        case TPieces::LargeBlocks:
            // Blocks of 32 * 1024 UTF-16 code units, 64 KiB of text in memory; the last block
            // takes whatever is left.
            for (qsizetype at = 0; at < text.size(); at += 32 * 1024)
                file.Write(QStringView(text).mid(at, 32 * 1024));
            break;
        }
        file.Commit();
    } catch (const TFileError &error) {
        return error.Message();
    }
    return QString();
}

bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // A short write counts as a failure, just as a failed open does.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestListOutput : public QObject
{
    Q_OBJECT

private slots:
    // Clearing the hook after each test stops a lambda from outliving the locals it captured by
    // reference.
    void cleanup() { SetSaveFileNameHook({}); }
    void saveStartFolder_data();
    void saveStartFolder();
    void saveDialogStartsAtTheLastFile();
    void savedBytes_data();
    void savedBytes();
    void saveReplacesAnEarlierFile();
    void failedSave_data();
    void failedSave();
    void failedSaveLeavesEarlierFileIntact();
    void failedSaveInReadOnlyFolder();
    void refusedWriteKeepsEarlierFile_data();
    void refusedWriteKeepsEarlierFile();
    void saveFileNameHook();
};

void TestListOutput::savedBytes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");

    QTest::addRow("three lines") << QStringList{QStringLiteral("{A}"), QStringLiteral("{B}"),
                                                QStringLiteral("{C}")}
                                 << QByteArray("{A}\r\n{B}\r\n{C}\r\n");
    QTest::addRow("blanks kept on every line")
        << QStringList{QStringLiteral("  A  "), QStringLiteral("  B  ")} << QByteArray("  A  \r\n  B  \r\n");
    QTest::addRow("empty line") << QStringList{QString()} << QByteArray("\r\n");
    // No lines at all must give a file with no bytes.
    QTest::addRow("no lines") << QStringList{} << QByteArray();
#ifndef Q_OS_WIN
    // Windows writes its ANSI code page; elsewhere the files are UTF-8
    // without a byte-order mark.
    QTest::addRow("non-ASCII prefix") << QStringList{QStringLiteral("\u017c\u00f3\u0142w {A}")}
                                      << QByteArray("\xc5\xbc\xc3\xb3\xc5\x82w {A}\r\n");
    QTest::addRow("character beyond the BMP")
        << QStringList{QStringLiteral("\U0001F600 A")} << QByteArray("\xf0\x9f\x98\x80 A\r\n");
#endif
}

void TestListOutput::savedBytes()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    // Each row is saved three times into the same file, once for each way of handing over the
    // text, and every save must give exactly the expected bytes, replacing the ones before.
    for (const TPieces pieces : {TPieces::Lines, TPieces::Whole, TPieces::CodeUnits}) {
        QCOMPARE(SaveLines(fileName, lines, pieces), QString());
        QCOMPARE(ReadAll(fileName), expected);
    }
}

void TestListOutput::saveReplacesAnEarlierFile()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    // 1000 bytes of x go first, so a save that only overwrote the start of the file would leave
    // old bytes behind it.
    QVERIFY(WriteAll(fileName, QByteArray(1000, 'x')));
    QCOMPARE(SaveLines(fileName, {QStringLiteral("{A}")}), QString());
    QCOMPARE(ReadAll(fileName), QByteArray("{A}\r\n"));
    // Only the target is left, so a successful save leaves no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.txt")});
}

void TestListOutput::failedSave_data()
{
    QTest::addColumn<QString>("relativeName");
    QTest::addRow("folder of that name") << QStringLiteral("folder");
    QTest::addRow("missing folder") << QStringLiteral("missing/list.txt");
}

void TestListOutput::failedSave()
{
    QFETCH(QString, relativeName);
    QTemporaryDir dir;
    // The folder exists in every row, so the test can see that a failed save leaves it in place.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    const QString error = SaveLines(dir.filePath(relativeName), {QStringLiteral("{A}")});
    // The message must open with the native path in quotes and a line break; what follows is not
    // checked.
    QVERIFY(error.startsWith(QStringLiteral("Cannot save the file \"%1\".\n")
                                 .arg(QDir::toNativeSeparators(dir.filePath(relativeName)))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    // No file of any name may be left behind in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

void TestListOutput::failedSaveLeavesEarlierFileIntact()
{
    // The new text is written to a temporary file beside the target first;
    // a name at the file system's length limit leaves no room for that.
    QTemporaryDir dir;
    // 251 characters plus ".txt" make a name of 255 characters.
    const QString fileName = dir.filePath(QString(251, u'g') + QStringLiteral(".txt"));
    const QByteArray earlier("{EARLIER}\r\n");
    if (!WriteAll(fileName, earlier))
        QSKIP("The file system takes no 255-character names");

    const QString error = SaveLines(fileName, {QStringLiteral("{NEW}")});
    // If the file system accepted a longer temporary name, the save succeeds, the failure cannot
    // be reached here, and the test is skipped.
    if (error.isEmpty())
        QSKIP("The file system takes names longer than 255 characters");
    QCOMPARE(ReadAll(fileName), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestListOutput::failedSaveInReadOnlyFolder()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray earlier("{EARLIER}\r\n");
    QVERIFY(WriteAll(fileName, earlier));
    // Read and execute without write lets the folder be listed and its files opened, but no new
    // file be created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    {
        QFile probe(dir.filePath(QStringLiteral("probe")));
        // If a probe file can still be created, the permissions do not bind this user, so the
        // probe is removed and the test skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("Folder permissions do not bind this user");
        }
    }

    // Only that the save fails is checked, not the wording of the message.
    QVERIFY(!SaveLines(fileName, {QStringLiteral("{NEW}")}).isEmpty());
    QCOMPARE(ReadAll(fileName), earlier);
}

void TestListOutput::refusedWriteKeepsEarlierFile_data()
{
    QTest::addColumn<int>("lines");
    // Below 16 KiB the refusal used to wait in Qt's buffer and go unseen:
    // an empty file and "Saved to".
    QTest::addRow("one line") << 1;
    QTest::addRow("16 KiB + 32 bytes") << 416;
    // 250000 lines of 40 bytes each, a 38-character GUID plus CR LF, make 10,000,000 bytes.
    QTest::addRow("10 MB") << 250000;
}

void TestListOutput::refusedWriteKeepsEarlierFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray earlier("{EARLIER}\r\n");
    QVERIFY(WriteAll(fileName, earlier));
    const QStringList text(lines, QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}"));
    QString error;
    {
        // The TFileSizeLimit object lives only in this block, so it covers the save alone and ends
        // before the file is read back.
        TFileSizeLimit full(0);
        error = SaveLines(fileName, text, TPieces::LargeBlocks);
    }
    // The whole message is fixed: the native path in quotes, a line break, then FileTooLargeText.
    QCOMPARE(error, QStringLiteral("Cannot save the file \"%1\".\n%2")
                        .arg(QDir::toNativeSeparators(fileName), FileTooLargeText()));
    QCOMPARE(ReadAll(fileName), earlier);
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // be caught.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.txt")});
#endif
}

void TestListOutput::saveStartFolder_data()
{
    QTest::addColumn<QString>("programFolder"); // under the fixture's folder; "" for none
    QTest::addColumn<QString>("lastSaved");
    QTest::addColumn<bool>("hasDocuments");
    QTest::addColumn<QString>("expected");
    // A writable program folder wins. If the program folder is missing, is a plain file or is not
    // given, the last saved folder is used while it still exists, then Documents under HOME, then
    // HOME itself.
    QTest::addRow("writable program folder") << "program"
                                             << "saved" << true << "program";
    QTest::addRow("writable program folder, nothing saved") << "program"
                                                            << "" << true << "program";
    // An installed copy: the folder cannot be written to, or is not there.
    QTest::addRow("program folder missing, saved before") << "missing"
                                                          << "saved" << true << "saved";
    QTest::addRow("program folder is a file, saved before") << "file"
                                                            << "saved" << true << "saved";
    QTest::addRow("no program folder, saved before") << ""
                                                     << "saved" << true << "saved";
    QTest::addRow("program folder missing, nothing saved") << "missing"
                                                           << "" << true << "home/Documents";
    QTest::addRow("last saved folder gone") << "missing"
                                            << "gone" << true << "home/Documents";
    QTest::addRow("no documents folder") << "missing"
                                         << "" << false << "home";
}

void TestListOutput::saveStartFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, lastSaved);
    QFETCH(bool, hasDocuments);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // An empty name maps to an empty path, which stands for no folder; any other name lies under
    // the fixture's folder.
    const auto path = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.filePath(name); };
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("program")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("saved")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config")));
    QVERIFY(
        QDir(dir.path()).mkpath(hasDocuments ? QStringLiteral("home/Documents") : QStringLiteral("home")));
    // "file" is made as an empty regular file for the row that passes a file as the program
    // folder.
    QFile file(path(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A home of the test's own, and no user-dirs.dirs: documents are HOME/Documents.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The guard puts HOME and XDG_CONFIG_HOME back once the comparison is done, whether it passed
    // or failed.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // HOME points at the fixture's home folder, which holds Documents only when hasDocuments is
    // set.
    qputenv("HOME", path(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    QCOMPARE(SaveStartFolder(path(programFolder), path(lastSaved)), path(expected));
}

void TestListOutput::saveDialogStartsAtTheLastFile()
{
    QString last;
    QStringList startPaths;
    SetSaveFileNameHook([&startPaths](const QString &startPath) {
        startPaths.append(startPath);
        // The first call answers with a file name and the second cancels; what the second call is
        // given shows whether the first answer was remembered.
        return startPaths.size() == 1 ? QStringLiteral("/tmp/first.txt") : QString();
    });
    AskSaveFileName(nullptr, QStringLiteral("/start"), last);
    AskSaveFileName(nullptr, QStringLiteral("/start"), last);
    // The second dialog starts at the file chosen before, not at /start.
    QCOMPARE(startPaths, (QStringList{QStringLiteral("/start"), QStringLiteral("/tmp/first.txt")}));
}

void TestListOutput::saveFileNameHook()
{
    QString last;
    QStringList answers{QStringLiteral("/tmp/first.txt"), QString()};
    // Each call takes the next answer in order: first a file name, then an empty string for a
    // cancel.
    SetSaveFileNameHook([&answers](const QString &) { return answers.takeFirst(); });

    QCOMPARE(AskSaveFileName(nullptr, QDir::tempPath(), last), QStringLiteral("/tmp/first.txt"));
    QCOMPARE(last, QStringLiteral("/tmp/first.txt"));
    // A cancel returns an empty string and leaves last at the file chosen before.
    QCOMPARE(AskSaveFileName(nullptr, QDir::tempPath(), last), QString()); // cancelled
    QCOMPARE(last, QStringLiteral("/tmp/first.txt"));
}

QTEST_MAIN(TestListOutput)
#include "tst_listoutput.moc"
