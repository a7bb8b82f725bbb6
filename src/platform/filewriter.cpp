#include "filewriter.h"

#include "platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// How much a file being written aside may hold that is not yet on its way to
// the disk: a large file then reaches the disk while it is still being
// made, and the sync before it is put in place waits for little more than
// this.
constexpr qint64 WriteBackStep = 1024 * 1024;

// Something that exists under the name and is neither a regular file nor a
// folder: a device or a named pipe, which a rename would replace.
bool IsSpecialFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isFile() && !info.isDir();
}

// Qt resets the error text of a device when it closes (it then reads
// "Unknown error"); the text is taken before that, and a generic one stands
// in when Qt gave none.
QString ErrorOf(const QFileDevice &file, const QString &fallback)
{
    if (file.error() == QFileDevice::NoError)
        return fallback;
    const QString text = file.errorString();
    return text.isEmpty() || text == QLatin1String("Unknown error") ? fallback : text;
}

} // namespace

TFileWriter::TFileWriter(const QString &fileName) : m_fileName(fileName) {}

TFileWriter::~TFileWriter()
{
    Cancel();
}

bool TFileWriter::Open()
{
    m_inPlace = IsSpecialFile(m_fileName);
    if (m_inPlace) {
        m_file = std::make_unique<QFile>(m_fileName);
    } else {
        auto saveFile = std::make_unique<QSaveFile>(m_fileName);
        m_saveFile = saveFile.get();
        m_file = std::move(saveFile);
    }
    // Unbuffered: Qt's own buffer would hold back the last bytes until the
    // commit, whose flush failure QSaveFile does not report.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(QStringLiteral("The file cannot be created."));
        m_file.reset();
        m_saveFile = nullptr;
        return false;
    }
    return true;
}

bool TFileWriter::Write(QByteArrayView bytes)
{
    if (!m_file || m_failed)
        return false;
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        // A write cut short by a full disk reports the error on the next call.
        const qint64 written = m_file->write(data, left);
        if (written <= 0) {
            Fail(QStringLiteral("The file cannot be written."));
            return false;
        }
        data += written;
        left -= written;
        m_written += written;
    }
    if (!m_inPlace && m_written - m_writeBackStarted >= WriteBackStep)
        StartWriteBackOfWritten();
    return true;
}

void TFileWriter::StartWriteBackOfWritten()
{
    platform::StartWriteBack(m_file->handle(), m_writeBackStarted, m_written - m_writeBackStarted);
    m_writeBackStarted = m_written;
}

bool TFileWriter::Commit()
{
    if (!m_file || m_failed)
        return false;
    if (!m_file->flush()) {
        Fail(QStringLiteral("The file cannot be written."));
        return false;
    }
    // Some file systems (network, quota) refuse blocks only when they are
    // synced; QSaveFile syncs as well but does not say when that fails.
    if (!m_inPlace) {
        if (const int code = platform::SyncFileToDisk(m_file->handle())) {
            m_errorString = platform::SystemErrorMessage(code);
            m_failed = true;
            Cancel();
            return false;
        }
    }
    bool done = true;
    if (m_saveFile) {
        done = m_saveFile->commit();
        if (!done)
            m_errorString = ErrorOf(*m_saveFile, QStringLiteral("The file cannot be put in place."));
    } else {
        m_file->close();
    }
    m_file.reset();
    m_saveFile = nullptr;
    return done;
}

void TFileWriter::Cancel()
{
    if (!m_file)
        return;
    if (m_saveFile)
        m_saveFile->cancelWriting();
    m_file.reset(); // a QSaveFile removes its unfinished file
    m_saveFile = nullptr;
}

void TFileWriter::Fail(const QString &fallback)
{
    m_failed = true;
    m_errorString = ErrorOf(*m_file, fallback);
}

bool WriteFileBytes(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    TFileWriter writer(fileName);
    const bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (!ok && reason)
        *reason = writer.ErrorString();
    return ok;
}
