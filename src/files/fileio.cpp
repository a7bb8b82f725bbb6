#include "fileio.h"

#include "filewriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TFileError::TFileError(const QString &fileName, const QString &message)
    : EQuorvaleError(message), m_fileName(fileName)
{}

bool IsRegularFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    return info.exists() && info.isFile();
}

namespace {

[[noreturn]] void RaiseOpenError(const QString &fileName, const QString &reason)
{
    throw TFileError(fileName, QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

} // namespace

void ReadFileInChunks(const QString &fileName, qint64 maxSize,
                      const std::function<bool(QByteArrayView)> &consume)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseOpenError(fileName, file.errorString());
    if (file.size() > maxSize)
        RaiseOpenError(fileName, QStringLiteral("The file is too large."));
    // Some files report a size of 0 and still have content (/proc), so the
    // limit is checked again while reading.
    constexpr qint64 chunk = 1 << 20;
    qint64 total = 0;
    for (;;) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                throw TFileError(
                    fileName,
                    QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
            break;
        }
        total += part.size();
        if (total > maxSize)
            RaiseOpenError(fileName, QStringLiteral("The file is too large."));
        if (!consume(part))
            break;
    }
}

QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(QFileInfo(fileName).size(), 0, maxSize)));
    ReadFileInChunks(fileName, maxSize, [&](QByteArrayView part) {
        bytes += part;
        return true;
    });
    return bytes;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    TFileWriter writer(fileName);
    if (!writer.Open())
        throw TFileError(fileName,
                         QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, writer.ErrorString()));
    if (!writer.Write(bytes) || !writer.Commit())
        throw TFileError(fileName,
                         QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, writer.ErrorString()));
}

void ReplaceLoneSurrogates(QString &text)
{
    const qsizetype size = text.size();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype i = 0;
    // Most texts have none: look before detaching the string.
    for (; i < size; ++i) {
        if (QChar::isHighSurrogate(chars[i]) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1]))
            ++i;
        else if (QChar::isSurrogate(chars[i]))
            break;
    }
    if (i == size)
        return;
    QChar *data = text.data();
    for (; i < size; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            data[i] = QChar::ReplacementCharacter;
    }
}

QString DecodeText(QByteArrayView bytes, QStringConverter::Encoding encoding, QStringConverter::Flags flags)
{
    QStringDecoder decoder(encoding, flags);
    QString text = decoder.decode(bytes);
    ReplaceLoneSurrogates(text);
    return text;
}
