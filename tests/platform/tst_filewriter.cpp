// The one write rule: a refused write is reported with the system's reason
// and leaves the old file byte for byte; devices and named pipes are written
// to, never replaced.

#include "filewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>

#include "filesizelimit.h"
#include "fulldevice.h"
#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include "ordinaryuser.h"
#include "pipereader.h"
#endif

namespace {

// Fills the buffer with the letters 'a' to 'w' in a cycle of 23, so a truncated or shifted copy
// compares unequal. For example, index 23 is 'a' again and index 25 is 'c'.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

#ifdef Q_OS_UNIX
// What the system says of a name: where the file is, its type and
// permissions, and whose it is. A name that is not there has no owner.
struct TNode
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    // uid_t(-1) is what a missing name reports. It is also the value lchown takes as "leave
    // unchanged", which SetOwner uses as its default group.
    uid_t user = uid_t(-1);
    gid_t group = gid_t(-1);
};

enum class TLinks
{
    Follow,
    NotFollowed, // of a link, the link itself
};

// Returns a default TNode when stat or lstat fails. A name that is gone then shows mode 0 and
// fails every S_ISFIFO and S_ISCHR check.
TNode NodeOf(const QByteArray &path, TLinks links = TLinks::Follow)
{
    struct stat st = {};
    const int result =
        links == TLinks::Follow ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    if (result != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_mode, st.st_uid, st.st_gid};
}

// Encodes through QFile::encodeName, so for a raw name it must give the same bytes that
// RawNameBytes spells.
TNode NodeOf(const QString &path, TLinks links = TLinks::Follow)
{
    return NodeOf(QFile::encodeName(path), links);
}

// Another user than the one running the tests: "nobody" on Debian.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

// lchown changes the owner of a symbolic link itself, not of its target. Callers that give a file
// to OtherUser skip unless geteuid is 0.
bool SetOwner(const QString &path, uid_t user, gid_t group = gid_t(-1))
{
    return ::lchown(QFile::encodeName(path).constData(), user, group) == 0;
}

// A link in a folder that others may write to, pointing at the user's own
// file outside it.
struct TSharedFolderLink
{
    QString target;
    QString shared;
    QString link;
};

// Says which of the shared folder and the link get OtherUser as owner. When both are false,
// everything stays the test user's.
struct TSharedFolderOwners
{
    bool folderIsOthers = false;
    bool linkIsOthers = false;
};

// Writes the user's file "own.conf" with the text and, beside it, the folder
// "shared" with the link named linkName in it; fails the calling test when
// that cannot be laid out.
void MakeSharedFolderLink(const QTemporaryDir &dir, const QByteArray &text, const QString &linkName,
                          int folderMode, TSharedFolderOwners owners, TSharedFolderLink *made)
{
    made->target = dir.filePath(QStringLiteral("own.conf"));
    testfiles::WriteFile(made->target, text);
    made->shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    made->link = made->shared + u'/' + linkName;
    QVERIFY(QFile::link(made->target, made->link));
    // A QVERIFY in this helper returns only from the helper. Callers therefore check
    // QTest::currentTestFailed after calling it.
    if (owners.linkIsOthers)
        QVERIFY(SetOwner(made->link, OtherUser));
    if (owners.folderIsOthers)
        QVERIFY(SetOwner(made->shared, OtherUser));
    // The folder mode is set last, after any change of owner, and it decides the sticky bit and
    // who may write to the folder.
    QCOMPARE(::chmod(QFile::encodeName(made->shared).constData(), mode_t(folderMode)), 0);
}

// A name that is not UTF-8: the byte FF, as quorvale-cli receives it from
// the command line (platform.h), and as the system spells it.
QString RawName(const QString &folder, const char *stem)
{
    return folder + u'/' + QLatin1String(stem) + QChar(char16_t(0xDCFF));
}

QByteArray RawNameBytes(const QString &folder, const char *stem)
{
    // Names the same file as RawName, spelled as raw bytes for the system calls.
    return QFile::encodeName(folder) + '/' + stem + '\xff';
}

// The names in a folder as bytes: QDir cannot spell every one.
QList<QByteArray> EntryBytes(const QString &folder)
{
    // Returns an empty list if the folder cannot be opened. Entries come in readdir's order, so
    // tests compare only lists of one entry.
    QList<QByteArray> names;
    if (DIR *listing = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(listing);
    }
    return names;
}

// Removes a file named by bytes, which QTemporaryDir cannot.
struct TRawNameCleanup
{
    QByteArray name;
    // Runs on every way out of a test, including a failed QCOMPARE. Declared after the
    // QTemporaryDir, it unlinks the raw-named node before the folder is removed; a failed unlink
    // is ignored.
    ~TRawNameCleanup() { ::unlink(name.constData()); }
};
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
    void rawNamedPipeIsWrittenNotReplaced();
    void rawNamedDeviceIsWrittenNotReplaced();
    void rawNameReplacesFileAsAWhole();
    void linkInSharedFolder_data();
    void linkInSharedFolder();
    void linkChainIsCheckedAtEveryLink();
    void replacementKeepsOwnerAndMode();
    void replacementByOwnerKeepsMode();
    void writeProtectedFile_data();
    void writeProtectedFile();
    void killedWriteLeavesNothingBeside_data();
    void killedWriteLeavesNothingBeside();
};

// The old content is longer than the new, so the test checks that the file is cut to the new
// bytes. The entry list checks that no temporary file is left beside it.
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
    // limit is the file size limit in bytes while writing. For example, 16 KiB - 1 bytes with a
    // limit of 4096 lets the first 4096 bytes fit, and the rest is refused.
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
        // The limit object lives only in this block, which ends before the old file and the folder
        // are read back.
        TFileSizeLimit full{rlim_t(limit)};
        QVERIFY(full.IsActive());
        ok = WriteFileBytes(path, bytes, &reason);
    }
    QVERIFY(!ok);
    // The reason must be exactly the file-too-large text, not some later error from closing or
    // committing.
    QCOMPARE(reason, FileTooLargeText());
    QCOMPARE(testfiles::ReadFile(path), old);
    // No half-written file left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.ini"});
#endif
}

// Drives TFileWriter step by step against a 1000-byte limit. The first 600 bytes fit; the second
// Write would reach 1200 and is refused. Commit after that refusal must fail too and leave "old".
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
    // After the failed Commit, ErrorString still gives the first refusal's reason.
    QCOMPARE(writer.ErrorString(), FileTooLargeText());
    QCOMPARE(testfiles::ReadFile(path), QByteArray("old"));
#endif
}

void TestFileWriter::missingFolderNamesReason()
{
    QTemporaryDir dir;
    QString reason;
    QVERIFY(!WriteFileBytes(dir.filePath(QStringLiteral("no/such/x.txt")), "x", &reason));
    // Any wording is accepted, but "Unknown error" is rejected because it carries no system
    // reason.
    QVERIFY2(!reason.isEmpty() && reason != QLatin1String("Unknown error"), qPrintable(reason));
}

void TestFileWriter::fullDeviceReportsNoSpace()
{
    // Skips where /dev/full is absent. Every write there fails with ENOSPC, and VerifyUnchanged
    // then checks the device after the write.
    const TFullDevice full;
    if (!full.IsPresent())
        QSKIP("no /dev/full here");
    QString reason;
    QVERIFY(!WriteFileBytes(QString::fromLatin1(TFullDevice::Path), Pattern(100), &reason));
    // Compared with strerror's text decoded from the local encoding, in the form the writer
    // reports it.
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    full.VerifyUnchanged();
}

void TestFileWriter::namedPipeIsWrittenNotReplaced()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes are Unix's");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // 200 000 bytes cannot all sit in the pipe, so TPipeReader must already be reading when
    // WriteFileBytes starts. Replacing the pipe would leave a regular file at the name, which
    // S_ISFIFO rejects.
    const QByteArray bytes = Pattern(200'000); // more than a pipe holds at once
    TPipeReader reader(path);
    QString reason;
    const bool ok = WriteFileBytes(path, bytes, &reason);
    const QByteArray received = reader.Received();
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
    // The node is a character device; creating one needs a privilege the test may lack, so failure
    // skips.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("creating a device node is not permitted here");
    const TNode before = NodeOf(path);
    QString reason;
    const bool ok = WriteFileBytes(path, "discarded", &reason);
    // A failed write on a device that is still in place, with a permission error, means the
    // folder's filesystem refuses device access, so the test skips instead of failing. Matching
    // "ermission" covers both "Permission" and "permission".
    if (!ok && QFileInfo(path).exists() && S_ISCHR(NodeOf(path).mode) && reason.contains("ermission"))
        QSKIP("the temporary folder does not allow devices");
    QVERIFY2(ok, qPrintable(reason));
    const TNode after = NodeOf(path);
    QVERIFY(S_ISCHR(after.mode));
    // The same inode after the write shows that the node was opened and written, not replaced by a
    // new file.
    QCOMPARE(after.inode, before.inode);
#endif
}

void TestFileWriter::rawNamedPipeIsWrittenNotReplaced()
{
#ifndef Q_OS_UNIX
    QSKIP("named pipes are Unix's");
#else
    QTemporaryDir dir;
    const QByteArray bytesName = RawNameBytes(dir.path(), "pipe");
    QCOMPARE(::mkfifo(bytesName.constData(), 0600), 0);
    // Declared right after mkfifo succeeds and before anything else can fail, so the raw-named
    // pipe is removed even when a check fails.
    const TRawNameCleanup cleanup{bytesName};
    const QByteArray bytes = Pattern(100'000);
    TPipeReader reader(bytesName);
    QString reason;
    const bool ok = WriteFileBytes(RawName(dir.path(), "pipe"), bytes, &reason);
    const QByteArray received = reader.Received();
    QVERIFY2(ok, qPrintable(reason));
    QCOMPARE(received, bytes);
    QVERIFY(S_ISFIFO(NodeOf(bytesName).mode));
    // A single entry, spelled with the raw byte, shows that no second, differently spelled name
    // was created from the QString.
    QCOMPARE(EntryBytes(dir.path()), QList<QByteArray>{"pipe\xff"});
#endif
}

void TestFileWriter::rawNamedDeviceIsWrittenNotReplaced()
{
#ifndef Q_OS_LINUX
    QSKIP("device numbers are Linux's");
#else
    QTemporaryDir dir;
    const QByteArray bytesName = RawNameBytes(dir.path(), "null");
    if (::mknod(bytesName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("creating a device node is not permitted here");
    const TRawNameCleanup cleanup{bytesName};
    const TNode before = NodeOf(bytesName);
    QString reason;
    const bool ok = WriteFileBytes(RawName(dir.path(), "null"), "discarded", &reason);
    // Unlike the plain-named device test, a permission error alone is enough to skip here.
    if (!ok && reason.contains("ermission"))
        QSKIP("the temporary folder does not allow devices");
    QVERIFY2(ok, qPrintable(reason));
    const TNode after = NodeOf(bytesName);
    QVERIFY(S_ISCHR(after.mode));
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(EntryBytes(dir.path()), QList<QByteArray>{"null\xff"});
#endif
}

void TestFileWriter::rawNameReplacesFileAsAWhole()
{
#ifndef Q_OS_UNIX
    QSKIP("names are text elsewhere");
#else
    QTemporaryDir dir;
    const QByteArray bytesName = RawNameBytes(dir.path(), "list");
    const TRawNameCleanup cleanup{bytesName};
    {
        QFile old;
        // The old file is made with open because its name exists only as bytes. AutoCloseHandle
        // makes the block's end close the descriptor after "old content" is written.
        const int descriptor = ::open(bytesName.constData(), O_WRONLY | O_CREAT, 0640);
        QVERIFY(descriptor >= 0);
        QVERIFY(old.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        old.write("old content");
    }
    QVERIFY(WriteFileBytes(RawName(dir.path(), "list"), "new"));
    struct stat st = {};
    QCOMPARE(::stat(bytesName.constData(), &st), 0);
    // Size 3 is "new" alone, so the 11 bytes of "old content" are gone, and the mode given at
    // creation is kept.
    QCOMPARE(st.st_size, off_t(3));
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(EntryBytes(dir.path()), QList<QByteArray>{"list\xff"});
#endif
}

void TestFileWriter::linkInSharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("folderIsOthers");
    QTest::addColumn<bool>("linkIsOthers");
    // followed says whether writing through the link must reach the target; when it is false, the
    // write must be refused.
    QTest::addColumn<bool>("followed");
    // /tmp and its like: only the user's own links and the folder owner's.
    QTest::newRow("another user's link in a sticky shared folder") << 01777 << false << true << false;
    QTest::newRow("own link in a sticky shared folder") << 01777 << false << false << true;
    QTest::newRow("the folder owner's link") << 01777 << true << true << true;
    QTest::newRow("own link in another user's shared folder") << 01777 << true << false << true;
    // Elsewhere the link's owner could have written the file itself.
    QTest::newRow("another user's link, folder not sticky") << 0777 << false << true << true;
    // 01775 keeps the sticky bit but lets others no write, so even another user's link is
    // followed.
    QTest::newRow("another user's link, sticky folder only the group writes")
        << 01775 << false << true << true;
}

void TestFileWriter::linkInSharedFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("links and owners are Unix's");
#else
    QFETCH(int, folderMode);
    QFETCH(bool, folderIsOthers);
    QFETCH(bool, linkIsOthers);
    QFETCH(bool, followed);
    if (::geteuid() != 0 && (folderIsOthers || linkIsOthers))
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    // The user's own file, outside the shared folder, and the link to it.
    TSharedFolderLink made;
    MakeSharedFolderLink(dir, "the user's own file", QStringLiteral("out.txt"), folderMode,
                         {folderIsOthers, linkIsOthers}, &made);
    // MakeSharedFolderLink's checks return only from the helper, so a failed layout is caught
    // here.
    if (QTest::currentTestFailed())
        return;
    const QString &target = made.target;
    const QString &shared = made.shared;
    const QString &link = made.link;

    QString reason;
    const bool ok = WriteFileBytes(link, "written through the link", &reason);
    // Whatever the outcome, the link must stay a link to the same target and be the only entry in
    // the shared folder. This shows that no write put a file in its place.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"out.txt"});
    if (followed) {
        QVERIFY2(ok, qPrintable(reason));
        QCOMPARE(testfiles::ReadFile(target), QByteArray("written through the link"));
    } else {
        QVERIFY(!ok);
        // The refusal must name the link and say "symbolic link"; both are checked as substrings.
        QVERIFY2(reason.contains(link) && reason.contains(QStringLiteral("symbolic link")),
                 qPrintable(reason));
        QCOMPARE(testfiles::ReadFile(target), QByteArray("the user's own file"));
    }
#endif
}

void TestFileWriter::linkChainIsCheckedAtEveryLink()
{
#ifndef Q_OS_UNIX
    QSKIP("links and owners are Unix's");
#else
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    // The user's own link points into the shared folder, at a link planted
    // there by another user.
    QTemporaryDir dir;
    TSharedFolderLink made;
    // The planted link belongs to OtherUser, in a 01777 folder the test user owns: the refused
    // case of linkInSharedFolder.
    MakeSharedFolderLink(dir, "kept", QStringLiteral("planted"), 01777, {.linkIsOthers = true}, &made);
    if (QTest::currentTestFailed())
        return;
    const QString &target = made.target;
    const QString &planted = made.link;
    const QString own = dir.filePath(QStringLiteral("mine.txt"));
    // The relative target resolves against the folder of own, so the chain runs own, then planted,
    // then target. The refusal must name planted, the second link, not own.
    QVERIFY(QFile::link(QStringLiteral("shared/planted"), own));

    QString reason;
    QVERIFY(!WriteFileBytes(own, "redirected", &reason));
    QVERIFY2(reason.contains(planted), qPrintable(reason));
    QCOMPARE(testfiles::ReadFile(target), QByteArray("kept"));
#endif
}

void TestFileWriter::replacementKeepsOwnerAndMode()
{
#ifndef Q_OS_UNIX
    QSKIP("owners are Unix's");
#else
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theirs.txt"));
    testfiles::WriteFile(path, "another user's file");
    // As root, the file is given to OtherUser and OtherGroup with mode 0600. The replacement must
    // hand both the owner and the mode to the new file.
    QVERIFY(SetOwner(path, OtherUser, OtherGroup));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    QString reason;
    QVERIFY2(WriteFileBytes(path, "replaced", &reason), qPrintable(reason));
    // NotFollowed reads the name itself, so a link put in its place would show up as a different
    // mode.
    const TNode after = NodeOf(path, TLinks::NotFollowed);
    QCOMPARE(after.user, OtherUser);
    QCOMPARE(after.group, OtherGroup);
    QCOMPARE(after.mode & 07777, mode_t(0600));
    QCOMPARE(testfiles::ReadFile(path), QByteArray("replaced"));
#endif
}

void TestFileWriter::replacementByOwnerKeepsMode()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.sh"));
    testfiles::WriteFile(path, "#!/bin/sh\n");
    // Execute bits in 0751 must survive a replacement by the file's own user, and the owner must
    // stay the effective user.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0751), 0);
    QVERIFY(WriteFileBytes(path, "#!/bin/sh\nexit 0\n"));
    const TNode after = NodeOf(path, TLinks::NotFollowed);
    QCOMPARE(after.user, ::geteuid());
    QCOMPARE(after.mode & 07777, mode_t(0751));
#endif
}

void TestFileWriter::writeProtectedFile_data()
{
    QTest::addColumn<bool>("asRoot");
    QTest::newRow("an ordinary user") << false;
    QTest::newRow("root") << true;
}

// A file its owner made read-only, in a folder the user may write to: only
// root replaces it, as with the shell's ">".
void TestFileWriter::writeProtectedFile()
{
#ifndef Q_OS_UNIX
    QSKIP("permissions are Unix's");
#else
    QFETCH(bool, asRoot);
    // The root row runs only as root. The ordinary-user row also runs as root, by switching the
    // effective user.
    if (asRoot && !ordinaryuser::IsRoot())
        QSKIP("needs root");
    QTemporaryDir dir;
    ordinaryuser::GiveFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("frozen.txt"));
    ordinaryuser::MakeFile(path, "kept", 0444);
    // The helpers above may fail the test and return only from themselves, so their failure is
    // caught here.
    if (QTest::currentTestFailed())
        return;
    bool seenProtected = false;
    bool ok = false;
    QString reason;
    {
        // The optional holds a TEffectiveUser only for the ordinary-user row, and is destroyed at
        // the end of the block, before the checks read the file.
        std::optional<ordinaryuser::TEffectiveUser> user;
        if (!asRoot) {
            user.emplace();
            QVERIFY(user->IsOrdinary());
        }
        seenProtected = IsWriteProtectedFile(path);
        ok = WriteFileBytes(path, "replaced", &reason);
    }
    if (asRoot) {
        QVERIFY(!seenProtected);
        QVERIFY2(ok, qPrintable(reason));
        QCOMPARE(testfiles::ReadFile(path), QByteArray("replaced"));
        // Root's replacement writes the new bytes but keeps mode 0444, so the file stays
        // protected.
        QCOMPARE(NodeOf(path).mode & 07777, mode_t(0444));
        return;
    }
    QVERIFY(seenProtected);
    QVERIFY(!ok);
    // An ordinary user gets EACCES's text, the file keeps "kept", and no temporary file is left
    // beside it.
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EACCES)));
    QCOMPARE(testfiles::ReadFile(path), QByteArray("kept"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"frozen.txt"});
#endif
}

void TestFileWriter::killedWriteLeavesNothingBeside_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an old file") << true;
}

// A process killed in the middle of a large write leaves the folder as it
// was: the old file whole, and no unfinished file beside it.
void TestFileWriter::killedWriteLeavesNothingBeside()
{
#ifndef Q_OS_LINUX
    QSKIP("files without a name are Linux's");
#else
    QFETCH(bool, oldFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.out"));
    if (oldFile)
        testfiles::WriteFile(path, "old");
    QProcess child;
    // The child is expected beside the test binary. It prints "writing" after its first 1 MiB
    // piece and keeps writing without committing.
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/filewriter_child"), {path});
    QVERIFY2(child.waitForStarted(30000), qPrintable(child.errorString()));
    while (!child.canReadLine())
        QVERIFY2(child.waitForReadyRead(30000), "the child wrote nothing");
    QCOMPARE(child.readLine(), QByteArray("writing\n"));
    QThread::msleep(20); // well into the next pieces
    // QProcess::kill sends SIGKILL on Unix, so the child cannot tidy up, and the exit status must
    // be CrashExit.
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // With no old file the folder must be empty, so the unfinished data never had a name; with an
    // old file, only large.out is left, still holding "old".
    QCOMPARE(left, oldFile ? QStringList{"large.out"} : QStringList());
    if (oldFile)
        QCOMPARE(testfiles::ReadFile(path), QByteArray("old"));
#endif
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
