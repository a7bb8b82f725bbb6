#pragma once
// The one way this program writes a file. A regular file (or a new one) is
// written aside and moved into place only when every byte has reached the
// system, so a failed write leaves the old file byte for byte as it was and
// is never reported as success. A target that exists and is not a regular
// file (a device such as /dev/null, a named pipe) is written directly: it
// must never be replaced by a file of that name.

#include <QByteArrayView>
#include <QString>

#include <memory>

class QFileDevice;
class QSaveFile;

class TFileWriter
{
public:
    explicit TFileWriter(const QString &fileName);
    // Drops an unfinished file; an old file of that name stays.
    ~TFileWriter();
    TFileWriter(const TFileWriter &) = delete;
    TFileWriter &operator=(const TFileWriter &) = delete;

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
    bool WritesInPlace() const { return m_inPlace; }

private:
    void Fail(const QString &fallback);
    void StartWriteBackOfWritten();

    QString m_fileName;
    std::unique_ptr<QFileDevice> m_file;
    QSaveFile *m_saveFile = nullptr; // m_file, when it is written aside
    bool m_inPlace = false;
    bool m_failed = false;
    // Bytes written so far, and how many of them are on their way to the disk.
    qint64 m_written = 0;
    qint64 m_writeBackStarted = 0;
    QString m_errorString;
};

// Writes the bytes as the whole file. On failure returns false and, when
// asked, the system's reason.
bool WriteFileBytes(const QString &fileName, QByteArrayView bytes, QString *reason = nullptr);
