// The one write rule: a refused write is reported with the system's reason
// and leaves the old file byte for byte; devices and named pipes are written
// to, never replaced.

#include "filewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include "filesizelimit.h"
#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#endif

namespace {

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

#ifdef Q_OS_UNIX
struct TNode
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
};

TNode NodeOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_mode};
}
#endif

} // namespace

class TestFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void replacesRegularFile();
    void refusedWriteKeepsOldFile_data();
    void refusedWriteKeepsOldFile();
    void streamRefusedMidwayKeepsOldFile();
    void missingFolderNamesReason();
    void fullDeviceReportsNoSpace();
    void namedPipeIsWrittenNotReplaced();
    void characterDeviceIsWrittenNotReplaced();
};

void TestFileWriter::replacesRegularFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    testfiles::WriteFile(path, "old content that is longer");
    QString reason;
    QVERIFY2(WriteFileBytes(path, "new", &reason), qPrintable(reason));
    QCOMPARE(testfiles::ReadFile(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

void TestFileWriter::refusedWriteKeepsOldFile_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("limit");
    // Below Qt's 16 KiB write buffer the refusal used to surface only at the
    // commit, and went unseen.
    QTest::newRow("1 byte") << qsizetype(1) << 0;
    QTest::newRow("settings-sized") << qsizetype(74) << 0;
    QTest::newRow("just under 16 KiB, part fits") << qsizetype(16 * 1024 - 1) << 4096;
    QTest::newRow("16 KiB + 32") << qsizetype(16 * 1024 + 32) << 0;
    QTest::newRow("10 MB, most fits") << qsizetype(10'000'000) << 9'000'000;
}

void TestFileWriter::refusedWriteKeepsOldFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QFETCH(qsizetype, size);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.ini"));
    const QByteArray old = "[Settings]\r\nKey=old value\r\n";
    testfiles::WriteFile(path, old);
    const QByteArray bytes = Pattern(size);
    bool ok = true;
    QString reason;
    {
        TFileSizeLimit full{rlim_t(limit)};
        QVERIFY(full.IsActive());
        ok = WriteFileBytes(path, bytes, &reason);
    }
    QVERIFY(!ok);
    QCOMPARE(reason, FileTooLargeText());
    QCOMPARE(testfiles::ReadFile(path), old);
    // No half-written file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.ini"});
#endif
}

void TestFileWriter::streamRefusedMidwayKeepsOldFile()
{
#ifndef QUORVALE_HAS_FILE_SIZE_LIMIT
    QSKIP("needs a file size limit");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    testfiles::WriteFile(path, "old");
    TFileWriter writer(path);
    bool firstOk = false;
    bool secondOk = true;
    bool commitOk = true;
    {
        TFileSizeLimit full(1000);
        QVERIFY(writer.Open());
        firstOk = writer.Write(Pattern(600));
        secondOk = writer.Write(Pattern(600));
        commitOk = writer.Commit();
    }
    QVERIFY(firstOk);
    QVERIFY(!secondOk);
    QVERIFY(!commitOk);
    QCOMPARE(writer.ErrorString(), FileTooLargeText());
    QCOMPARE(testfiles::ReadFile(path), QByteArray("old"));
#endif
}

void TestFileWriter::missingFolderNamesReason()
{
    QTemporaryDir dir;
    QString reason;
    QVERIFY(!WriteFileBytes(dir.filePath(QStringLiteral("no/such/x.txt")), "x", &reason));
    QVERIFY2(!reason.isEmpty() && reason != QLatin1String("Unknown error"), qPrintable(reason));
}

void TestFileWriter::fullDeviceReportsNoSpace()
{
#ifndef Q_OS_LINUX
    QSKIP("/dev/full is Linux's");
#else
    const QString full = QStringLiteral("/dev/full");
    const TNode before = NodeOf(full);
    if (!S_ISCHR(before.mode))
        QSKIP("no /dev/full here");
    QString reason;
    QVERIFY(!WriteFileBytes(full, Pattern(100), &reason));
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    const TNode after = NodeOf(full);
    QVERIFY(S_ISCHR(after.mode));
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.device, before.device);
#endif
}

void TestFileWriter::namedPipeIsWrittenNotReplaced()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes are Unix's");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray bytes = Pattern(200'000); // more than a pipe holds at once
    QByteArray received;
    std::thread reader([&] {
        QFile pipe(path);
        if (pipe.open(QIODevice::ReadOnly))
            received = pipe.readAll();
    });
    QString reason;
    const bool ok = WriteFileBytes(path, bytes, &reason);
    reader.join();
    QVERIFY2(ok, qPrintable(reason));
    QCOMPARE(received, bytes);
    QVERIFY(S_ISFIFO(NodeOf(path).mode));
#endif
}

void TestFileWriter::characterDeviceIsWrittenNotReplaced()
{
#ifndef Q_OS_LINUX
    QSKIP("device numbers are Linux's");
#else
    // A replica of /dev/null in a temporary folder: the real one is never
    // put at risk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("creating a device node is not permitted here");
    const TNode before = NodeOf(path);
    QString reason;
    const bool ok = WriteFileBytes(path, "discarded", &reason);
    if (!ok && QFileInfo(path).exists() && S_ISCHR(NodeOf(path).mode) && reason.contains("ermission"))
        QSKIP("the temporary folder does not allow devices");
    QVERIFY2(ok, qPrintable(reason));
    const TNode after = NodeOf(path);
    QVERIFY(S_ISCHR(after.mode));
    QCOMPARE(after.inode, before.inode);
#endif
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
