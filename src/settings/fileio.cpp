/*
 * Reads and writes whole files for the settings code, and turns each failure into a TFileError
 * that carries the file name and the system's reason. ReadWholeFile holds the result to maxSize
 * both before and during reading. WriteWholeFile goes through QSaveFile, so the target is replaced
 * only when the whole write commits.
 */
#include "fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TFileError::TFileError(const QString &fileName, const QString &message)
    : EQuorvaleError(message), m_fileName(fileName)
{}

bool IsRegularFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // An empty name is refused before QFileInfo sees it, and a directory or a missing path gives
    // false.
    return info.exists() && info.isFile();
}

namespace {

[[noreturn]] void RaiseOpenError(const QString &fileName, const QString &reason)
{
    throw TFileError(fileName, QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

} // namespace

QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseOpenError(fileName, file.errorString());
    if (file.size() > maxSize)
        RaiseOpenError(fileName, QStringLiteral("The file is too large."));
    // Some files report a size of 0 and still have content (/proc), so the
    // limit is checked again while reading.
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    constexpr qint64 chunk = 1 << 20;
    for (;;) {
        const QByteArray part = file.read(chunk);
        // An empty chunk ends the loop: it is the end of the file when no error is set, and
        // otherwise the read failure is thrown.
        if (part.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw TFileError(
                    fileName,
                    QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
            break;
        }
        if (bytes.size() + part.size() > maxSize)
            RaiseOpenError(fileName, QStringLiteral("The file is too large."));
        bytes += part;
    }
    return bytes;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TFileError(fileName,
                         QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // A short write or a failed commit throws, and an uncommitted QSaveFile leaves the old file as
    // it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw TFileError(fileName,
                         QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
