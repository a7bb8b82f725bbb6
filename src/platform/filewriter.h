#pragma once
// The one way this program writes a file, whatever the name (a name from the
// command line may carry bytes that are not UTF-8, see platform.h). A regular
// file (or a new one) is written aside and moved into place only when every
// byte has reached the system, so a failed write leaves the old file byte for
// byte as it was and is never reported as success; the new file keeps the old
// one's permissions, and its owner and group where the process may set them.
// A target that exists and is not a regular file (a device such as
// /dev/null, a named pipe) is written directly: it must never be replaced by
// a file of that name.
//
// A regular file that the effective user may not write is not replaced
// either (Permission denied), although its folder would allow it: a file
// made read-only stays as its owner left it, as with the shell's ">".
//
// A process killed while writing leaves nothing beside the target: where the
// file system allows it (Linux, O_TMPFILE) the file has no name until it is
// put in place.
//
// A symbolic link is followed to the file it names, except where the kernel
// would refuse to follow it for a program that opened the file itself
// (fs.protected_symlinks): a link in a sticky folder that anyone may write
// to (/tmp), owned by neither the user nor the folder's owner, is refused
// and nothing is written, so another user cannot point this program's
// writes at a file of its user's.

#include <QByteArrayView>
#include <QString>

#include <memory>

class TFileWriter
{
public:
    explicit TFileWriter(const QString &fileName);
    // Drops an unfinished file; an old file of that name stays.
    ~TFileWriter();
    TFileWriter(const TFileWriter &) = delete;
    TFileWriter &operator=(const TFileWriter &) = delete;

    // A named pipe with no reader is waited for; a stop request (see
    // platform::CatchInterruptSignals) ends the wait with a failure.
    bool Open();
    // Hands every byte to the system; a short write is resumed, and the
    // first refusal ends the file.
    bool Write(QByteArrayView bytes);
    // Makes sure the system holds every byte, then puts the file in place.
    bool Commit();
    // Drops the file being written; an old file of that name stays.
    void Cancel();

    // The system's reason for the last failure ("No space left on device").
    QString ErrorString() const { return m_errorString; }
    // True when the target is written in place (a device or a pipe).
    bool WritesInPlace() const;

    class TTarget; // the open file, by operating system

private:
    QString m_fileName;
    std::unique_ptr<TTarget> m_target;
    bool m_failed = false;
    QString m_errorString;
};

// Writes the bytes as the whole file. On failure returns false and, when
// asked, the system's reason.
bool WriteFileBytes(const QString &fileName, QByteArrayView bytes, QString *reason = nullptr);

// True when the name (links followed) is a regular file that the effective
// user may not write because of its permissions: a file its owner made
// read-only, which TFileWriter refuses to replace.
bool IsWriteProtectedFile(const QString &fileName);
