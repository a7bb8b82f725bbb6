#include "filewriter.h"

#include "platform.h"

#ifdef Q_OS_WIN
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#else
#include <QByteArray>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How much a file being written aside may hold that is not yet on its way to
// the disk: a large file then reaches the disk while it is still being
// made, and the sync before it is put in place waits for little more than
// this.
constexpr qint64 WriteBackStep = 1024 * 1024;

} // namespace

#ifdef Q_OS_WIN

// Windows: QSaveFile writes aside and renames; devices are written through
// QFile. Names are always text there.
class TFileWriter::TTarget
{
public:
    ~TTarget() { Discard(); }

    bool Open(const QString &fileName)
    {
        const QFileInfo info(fileName);
        if (info.isFile() && !info.isWritable()) {
            m_error = QStringLiteral("Permission denied");
            return false;
        }
        m_inPlace = info.exists() && !info.isFile() && !info.isDir();
        if (m_inPlace) {
            m_file = std::make_unique<QFile>(fileName);
        } else {
            auto saveFile = std::make_unique<QSaveFile>(fileName);
            m_saveFile = saveFile.get();
            m_file = std::move(saveFile);
        }
        // Unbuffered: Qt's own buffer would hold back the last bytes until
        // the commit, whose flush failure QSaveFile does not report.
        if (m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        TakeError(QStringLiteral("The file cannot be created."));
        m_file.reset();
        m_saveFile = nullptr;
        return false;
    }

    bool Write(QByteArrayView bytes)
    {
        const char *data = bytes.data();
        qint64 left = bytes.size();
        while (left > 0) {
            const qint64 written = m_file->write(data, left);
            if (written <= 0)
                return TakeError(QStringLiteral("The file cannot be written."));
            data += written;
            left -= written;
        }
        return true;
    }

    bool Commit()
    {
        if (!m_file->flush())
            return TakeError(QStringLiteral("The file cannot be written."));
        if (!m_inPlace) {
            if (const int code = platform::SyncFileToDisk(m_file->handle())) {
                m_error = platform::SystemErrorMessage(code);
                Discard();
                return false;
            }
        }
        bool done = true;
        if (m_saveFile) {
            done = m_saveFile->commit();
            if (!done)
                TakeError(QStringLiteral("The file cannot be put in place."));
        } else {
            m_file->close();
        }
        m_file.reset();
        m_saveFile = nullptr;
        return done;
    }

    void Discard()
    {
        if (m_saveFile)
            m_saveFile->cancelWriting();
        m_file.reset(); // a QSaveFile removes its unfinished file
        m_saveFile = nullptr;
    }

    bool InPlace() const { return m_inPlace; }
    QString Error() const { return m_error; }

private:
    // Qt resets the error text of a device when it closes (it then reads
    // "Unknown error"); the text is taken before that.
    bool TakeError(const QString &fallback)
    {
        const QString text = m_file->error() == QFileDevice::NoError ? QString() : m_file->errorString();
        m_error = text.isEmpty() || text == QLatin1String("Unknown error") ? fallback : text;
        return false;
    }

    std::unique_ptr<QFileDevice> m_file;
    QSaveFile *m_saveFile = nullptr;
    bool m_inPlace = false;
    QString m_error;
};

#else

namespace {

// Links in a chain before the system's own limit (ELOOP) applies.
constexpr int MaxLinksFollowed = 40;

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The kernel's fs.protected_symlinks rule, which it cannot apply here because
// the link is read and its target named by this program: in a sticky folder
// that every user may write to, only a link of the user's own or of the
// folder's owner is followed.
bool MayFollowLink(const QByteArray &link, const struct stat &linkInfo)
{
    struct stat folder = {};
    if (::stat(FolderOf(link).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

QString RefusedLinkText(const QByteArray &link)
{
    return QStringLiteral("The symbolic link \"%1\" is not followed: it belongs to another user, in a "
                          "folder that every user may write to.")
        .arg(QString::fromUtf8(link));
}

// Reads a link's target, relative to the folder the link is in. Linux keeps
// a link's text below PATH_MAX; the link's size, where the file system gives
// one (/proc does not), is the text's length, and a byte more shows a text
// that grew since.
bool ReadLinkTarget(const QByteArray &link, qint64 size, QByteArray &target)
{
    char buffer[PATH_MAX];
    std::size_t room = size > 0 && size < qint64(sizeof buffer) ? std::size_t(size) + 1 : sizeof buffer;
    ssize_t length = ::readlink(link.constData(), buffer, room);
    if (length >= 0 && std::size_t(length) >= room && room < sizeof buffer) {
        room = sizeof buffer;
        length = ::readlink(link.constData(), buffer, room);
    }
    if (length < 0)
        return false;
    if (std::size_t(length) >= room) {
        errno = ENAMETOOLONG;
        return false;
    }
    const QByteArray text(buffer, qsizetype(length));
    target = text.startsWith('/') ? text : FolderOf(link) + '/' + text;
    return true;
}

// True, with errno set, when the effective user may not write the file: the
// kernel's own answer (AT_EACCESS: the effective user, as open() would use),
// which knows root, ACLs and read-only mounts.
bool IsProtectedFromWriting(const QByteArray &name)
{
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// Random letters for a name beside the target that nobody can guess.
QByteArray RandomNamePart()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[8] = {};
    platform::FillRandomBytes(bytes, sizeof bytes);
    QByteArray part;
    for (const unsigned char byte : bytes)
        part += Letters[byte % (sizeof Letters - 1)];
    return part;
}

} // namespace

// Elsewhere the system's calls, on the name's bytes: Qt's file classes
// cannot spell every name, follow every link, or keep an owner.
class TFileWriter::TTarget
{
public:
    ~TTarget() { Discard(); }

    bool Open(const QString &fileName)
    {
        if (!Resolve(platform::ArgumentBytes(fileName)))
            return false;
        return m_exists && !S_ISREG(m_old.st_mode) && !S_ISDIR(m_old.st_mode) ? OpenInPlace() : OpenAside();
    }

    bool Write(QByteArrayView bytes)
    {
        if (const int code = platform::WriteAll(m_descriptor, bytes.data(), std::size_t(bytes.size())))
            return Fail(code);
        m_written += bytes.size();
        if (!m_inPlace && m_written - m_writeBackStarted >= WriteBackStep) {
            platform::StartWriteBack(m_descriptor, m_writeBackStarted, m_written - m_writeBackStarted);
            m_writeBackStarted = m_written;
        }
        return true;
    }

    bool Commit()
    {
        // Some file systems (network, quota) refuse blocks only when they
        // are synced.
        if (!m_inPlace) {
            if (const int code = platform::SyncFileToDisk(m_descriptor))
                return Fail(code);
        }
        if (m_unnamed && !LinkUnnamed())
            return false;
        const int closed = ::close(m_descriptor);
        m_descriptor = -1;
        if (closed != 0 && errno != EINTR)
            return Fail(errno);
        if (m_inPlace)
            return true;
        if (!m_temporaryName.isEmpty() && ::rename(m_temporaryName.constData(), m_finalName.constData()) != 0)
            return Fail(errno);
        m_temporaryName.clear();
        SyncFolderOf(m_finalName);
        return true;
    }

    void Discard()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
        if (!m_temporaryName.isEmpty())
            ::unlink(m_temporaryName.constData());
        m_temporaryName.clear();
    }

    bool InPlace() const { return m_inPlace; }
    QString Error() const { return m_error; }

private:
    // Follows the name's links to the file that is to be written, applying
    // the link rule above to each of them.
    bool Resolve(QByteArray name)
    {
        for (int links = 0; links <= MaxLinksFollowed; ++links) {
            struct stat info = {};
            if (::lstat(name.constData(), &info) != 0) {
                if (errno != ENOENT)
                    return Fail(errno);
                m_finalName = name;
                m_exists = false;
                return true;
            }
            if (!S_ISLNK(info.st_mode)) {
                m_finalName = name;
                m_exists = true;
                m_old = info;
                // Replacing needs only the folder; the file's own protection
                // is its owner's word that it stays as it is, as the shell's
                // ">" takes it (root may, there too).
                if (S_ISREG(info.st_mode) && IsProtectedFromWriting(name))
                    return Fail(errno);
                return true;
            }
            if (!MayFollowLink(name, info)) {
                m_error = RefusedLinkText(name);
                return false;
            }
            if (!ReadLinkTarget(name, info.st_size, name))
                return Fail(errno ? errno : EIO);
        }
        return Fail(ELOOP);
    }

    bool OpenInPlace()
    {
        m_inPlace = true;
        // A named pipe waits here for its reader; a stop request ends the
        // wait (the signal is caught without SA_RESTART).
        for (;;) {
            if (platform::InterruptSignal() != 0)
                return Fail(EINTR);
            m_descriptor = ::open(m_finalName.constData(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
            if (m_descriptor >= 0)
                return true;
            if (errno != EINTR)
                return Fail(errno);
        }
    }

    bool OpenAside()
    {
        if (OpenUnnamed())
            return true;
        // Beside the file, so that the final rename stays on one file system;
        // O_EXCL never follows a link planted under that name.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_temporaryName = m_finalName + '.' + RandomNamePart();
            m_descriptor = ::open(m_temporaryName.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (m_descriptor >= 0) {
                TakeOverOldAttributes();
                return true;
            }
            if (errno != EEXIST) {
                const int code = errno;
                m_temporaryName.clear();
                return Fail(code);
            }
        }
        m_temporaryName.clear();
        return Fail(EEXIST);
    }

    // A file without a name in the target's folder, where the file system
    // makes one (O_TMPFILE): a process killed while writing it leaves
    // nothing behind. It is named through /proc only at the commit, so
    // without /proc the named file serves instead; so it does for any
    // refusal, whose reason the named file then gives.
    bool OpenUnnamed()
    {
#ifdef O_TMPFILE
        const int descriptor =
            ::open(FolderOf(m_finalName).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor < 0)
            return false;
        if (::access(DescriptorPath(descriptor).constData(), F_OK) != 0) {
            ::close(descriptor);
            return false;
        }
        m_descriptor = descriptor;
        m_unnamed = true;
        TakeOverOldAttributes();
        return true;
#else
        return false;
#endif
    }

    static QByteArray DescriptorPath(int descriptor)
    {
        return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(descriptor);
    }

    // Names the unnamed file: a new target at once; an old one is replaced
    // by a rename, which needs a name beside it for that moment.
    bool LinkUnnamed()
    {
        const QByteArray source = DescriptorPath(m_descriptor);
        if (!m_exists) {
            if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, m_finalName.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                return Fail(errno);
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = m_finalName + '.' + RandomNamePart();
            if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_temporaryName = name;
                return true;
            }
            if (errno != EEXIST)
                return Fail(errno);
        }
        return Fail(EEXIST);
    }

    // The replacement is the old file to everyone who could use it: its
    // permissions, and its owner and group where this process may set them
    // (root replacing a user's file; a user keeps a group they belong to).
    void TakeOverOldAttributes()
    {
        if (!m_exists)
            return;
        struct stat made = {};
        if (::fstat(m_descriptor, &made) == 0 &&
            (made.st_uid != m_old.st_uid || made.st_gid != m_old.st_gid)) {
            if (::fchown(m_descriptor, m_old.st_uid, m_old.st_gid) != 0 &&
                ::fchown(m_descriptor, uid_t(-1), m_old.st_gid) != 0) {
                // Neither may be set: the file is the process's, as a new one.
            }
        }
        // After the owner: a change of owner clears the set-id bits.
        ::fchmod(m_descriptor, m_old.st_mode & 07777);
    }

    // Makes the rename itself last; a folder that cannot be synced does not
    // make the write fail, the file is in place.
    static void SyncFolderOf(const QByteArray &name)
    {
        const int folder = ::open(FolderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return;
        ::fsync(folder);
        ::close(folder);
    }

    bool Fail(int code)
    {
        m_error = platform::SystemErrorMessage(code);
        return false;
    }

    QByteArray m_finalName;
    // The name the file has while it is written (or, unnamed, linked) beside
    // the target; empty when there is none.
    QByteArray m_temporaryName;
    bool m_unnamed = false; // O_TMPFILE: no name until the commit
    int m_descriptor = -1;
    bool m_exists = false;
    struct stat m_old = {};
    bool m_inPlace = false;
    qint64 m_written = 0;
    // Bytes written so far that are on their way to the disk.
    qint64 m_writeBackStarted = 0;
    QString m_error;
};

#endif

TFileWriter::TFileWriter(const QString &fileName) : m_fileName(fileName) {}

TFileWriter::~TFileWriter()
{
    Cancel();
}

bool TFileWriter::Open()
{
    m_target = std::make_unique<TTarget>();
    if (m_target->Open(m_fileName))
        return true;
    m_errorString = m_target->Error();
    m_failed = true;
    m_target.reset();
    return false;
}

bool TFileWriter::Write(QByteArrayView bytes)
{
    if (!m_target || m_failed)
        return false;
    if (m_target->Write(bytes))
        return true;
    m_errorString = m_target->Error();
    m_failed = true;
    return false;
}

bool TFileWriter::Commit()
{
    if (!m_target || m_failed)
        return false;
    const bool done = m_target->Commit();
    if (!done) {
        m_errorString = m_target->Error();
        m_failed = true;
    }
    m_target.reset(); // an unfinished file is removed
    return done;
}

void TFileWriter::Cancel()
{
    m_target.reset();
}

bool TFileWriter::WritesInPlace() const
{
    return m_target && m_target->InPlace();
}

bool WriteFileBytes(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    TFileWriter writer(fileName);
    const bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (!ok && reason)
        *reason = writer.ErrorString();
    return ok;
}

bool IsWriteProtectedFile(const QString &fileName)
{
#ifdef Q_OS_WIN
    const QFileInfo info(fileName);
    return info.isFile() && !info.isWritable();
#else
    const QByteArray name = platform::ArgumentBytes(fileName);
    struct stat info = {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A read-only file system is no choice of the file's owner.
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
#endif
}
