#include "listoutput.h"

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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestListOutput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetSaveFileNameHook({}); }
    void joinForClipboard_data();
    void joinForClipboard();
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

void TestListOutput::joinForClipboard_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    QTest::addRow("no lines") << QStringList{} << QString();
    QTest::addRow("one line") << QStringList{QStringLiteral("{A}")} << QStringLiteral("{A}");
    QTest::addRow("three lines") << QStringList{QStringLiteral("01 02"), QStringLiteral("03 04"),
                                                QStringLiteral("05 06")}
                                 << QStringLiteral("01 02\r\n03 04\r\n05 06");
    QTest::addRow("blank-edged prefix and suffix")
        << QStringList{QStringLiteral("  <A>  "), QStringLiteral("  <B>  "), QStringLiteral("  <C>  ")}
        << QStringLiteral("<A>  \r\n  <B>  \r\n  <C>");
    QTest::addRow("control characters at the edges")
        << QStringList{QStringLiteral("\t\x01 A"), QStringLiteral("B \x1f\n")} << QStringLiteral("A\r\nB");
    QTest::addRow("blank lines at the edges")
        << QStringList{QStringLiteral(" "), QStringLiteral("A"), QString(), QStringLiteral("B"),
                       QStringLiteral("\t")}
        << QStringLiteral("A\r\n\r\nB");
    QTest::addRow("only blanks") << QStringList{QStringLiteral("  "), QString(), QStringLiteral("\t")}
                                 << QString();
    QTest::addRow("no-break space is kept")
        << QStringList{QStringLiteral("\u00a0A\u00a0")} << QStringLiteral("\u00a0A\u00a0");
}

void TestListOutput::joinForClipboard()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(JoinForClipboard(lines), expected);
}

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

    QCOMPARE(EncodeLinesForFile(lines), expected);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    QString error;
    QVERIFY(SaveLinesToFile(fileName, lines, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(ReadAll(fileName), expected);

    // The lines already joined give the same bytes.
    QString joined;
    for (const QString &line : lines)
        joined += line + QStringLiteral("\r\n");
    QCOMPARE(EncodeTextForFile(joined), expected);
    const QString textFileName = dir.filePath(QStringLiteral("text.txt"));
    QVERIFY(SaveTextToFile(textFileName, joined, &error));
    QCOMPARE(ReadAll(textFileName), expected);
}

void TestListOutput::saveReplacesAnEarlierFile()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    QVERIFY(WriteAll(fileName, QByteArray(1000, 'x')));
    QVERIFY(SaveLinesToFile(fileName, {QStringLiteral("{A}")}));
    QCOMPARE(ReadAll(fileName), QByteArray("{A}\r\n"));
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
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    QString error;
    QVERIFY(!SaveLinesToFile(dir.filePath(relativeName), {QStringLiteral("{A}")}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

void TestListOutput::failedSaveLeavesEarlierFileIntact()
{
    // The new text is written to a temporary file beside the target first;
    // a name at the file system's length limit leaves no room for that.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QString(251, u'g') + QStringLiteral(".txt"));
    const QByteArray earlier("{EARLIER}\r\n");
    if (!WriteAll(fileName, earlier))
        QSKIP("The file system takes no 255-character names");

    QString error;
    if (SaveLinesToFile(fileName, {QStringLiteral("{NEW}")}, &error))
        QSKIP("The file system takes names longer than 255 characters");
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadAll(fileName), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestListOutput::failedSaveInReadOnlyFolder()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray earlier("{EARLIER}\r\n");
    QVERIFY(WriteAll(fileName, earlier));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    {
        QFile probe(dir.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("Folder permissions do not bind this user");
        }
    }

    QString error;
    QVERIFY(!SaveLinesToFile(fileName, {QStringLiteral("{NEW}")}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadAll(fileName), earlier);
}

void TestListOutput::refusedWriteKeepsEarlierFile_data()
{
    QTest::addColumn<int>("lines");
    // Below 16 KiB the refusal used to wait in Qt's buffer and go unseen:
    // an empty file and "Saved to".
    QTest::addRow("one line") << 1;
    QTest::addRow("16 KiB + 32 bytes") << 416;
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
    const QString text = QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}\r\n").repeated(lines);
    QString error;
    bool saved = true;
    {
        TFileSizeLimit full(0);
        saved = SaveTextToFile(fileName, text, &error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("Cannot save the file \"%1\".\n%2")
                        .arg(QDir::toNativeSeparators(fileName), FileTooLargeText()));
    QCOMPARE(ReadAll(fileName), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.txt")});
#endif
}

void TestListOutput::saveFileNameHook()
{
    QString last;
    QStringList answers{QStringLiteral("/tmp/first.txt"), QString()};
    SetSaveFileNameHook([&answers] { return answers.takeFirst(); });

    QCOMPARE(AskSaveFileName(nullptr, QDir::tempPath(), last), QStringLiteral("/tmp/first.txt"));
    QCOMPARE(last, QStringLiteral("/tmp/first.txt"));
    QCOMPARE(AskSaveFileName(nullptr, QDir::tempPath(), last), QString()); // cancelled
    QCOMPARE(last, QStringLiteral("/tmp/first.txt"));
}

QTEST_MAIN(TestListOutput)
#include "tst_listoutput.moc"
