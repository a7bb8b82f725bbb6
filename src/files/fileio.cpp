#include "fileio.h"

#include "filewriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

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

// size < 0: the size is not known, only that more than maxSize bytes came.
[[noreturn]] void RaiseTooLarge(const QString &fileName, qint64 size, qint64 maxSize)
{
    const QString reason = size < 0
                               ? QStringLiteral("The file is too large (more than %1 bytes).").arg(maxSize)
                               : QStringLiteral("The file is too large (%1 bytes; the limit is %2 bytes).")
                                     .arg(size)
                                     .arg(maxSize);
    RaiseOpenError(fileName, reason);
}

} // namespace

void ReadFileInChunks(const QString &fileName, qint64 maxSize,
                      const std::function<bool(QByteArrayView)> &consume)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        RaiseOpenError(fileName, file.errorString());
    if (file.size() > maxSize)
        RaiseTooLarge(fileName, file.size(), maxSize);
    // Some files report a size of 0 and still have content (/proc), so the
    // limit is checked again while reading. One buffer serves every piece,
    // small enough that a reader's own copies of it stay small too.
    constexpr qsizetype chunk = 256 * 1024;
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 read = file.read(buffer.data(), chunk);
        if (read < 0)
            throw TFileError(fileName,
                             QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
        if (read == 0)
            break;
        total += read;
        if (total > maxSize)
            RaiseTooLarge(fileName, -1, maxSize);
        if (!consume(QByteArrayView(buffer.constData(), qsizetype(read))))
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
    TTextDecoder decoder(encoding, flags);
    QString text = decoder.decode(bytes);
    text += decoder.Finish();
    ReplaceLoneSurrogates(text);
    return text;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`
// (Unicode's table of well-formed byte sequences: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when none starts there. `partial`
// is set when the bytes end inside what could still become one.
int WellFormedLength(const uchar *bytes, qsizetype available, bool &partial)
{
    partial = false;
    const uchar lead = bytes[0];
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (i >= available) {
            partial = true;
            return 0;
        }
        const uchar next = bytes[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

char32_t CodePointOf(const uchar *bytes, int length)
{
    static constexpr uchar leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = bytes[0] & leadMask[length];
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    return code;
}

} // namespace

QString TUtf8OrLatin1Decoder::Decode(QByteArrayView bytes)
{
    if (m_held.isEmpty())
        return DecodeRange(bytes, false);
    // Rare: only a sequence split between pieces gets here, so joining the
    // few held bytes with the new piece costs one copy of it.
    QByteArray joined = std::exchange(m_held, QByteArray());
    joined.append(bytes);
    return DecodeRange(joined, false);
}

QString TUtf8OrLatin1Decoder::Finish()
{
    const QByteArray held = std::exchange(m_held, QByteArray());
    return DecodeRange(held, true);
}

QString TUtf8OrLatin1Decoder::DecodeRange(QByteArrayView bytes, bool final)
{
    // Never more characters than bytes: a sequence of n bytes gives at most
    // two UTF-16 units.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const start = out;
    const uchar *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (in[pos] < 0x80) {
            *out++ = in[pos++];
            continue;
        }
        bool partial = false;
        const int length = WellFormedLength(in + pos, size - pos, partial);
        if (partial && !final) {
            m_held = QByteArray(reinterpret_cast<const char *>(in + pos), size - pos);
            break;
        }
        if (length == 0) {
            m_usedLatin1 = true;
            *out++ = in[pos++];
            continue;
        }
        const char32_t code = CodePointOf(in + pos, length);
        if (code > 0xFFFF) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
        pos += length;
    }
    text.truncate(out - start);
    return text;
}

QString DecodeUtf8OrLatin1(QByteArrayView bytes, bool *usedLatin1)
{
    TUtf8OrLatin1Decoder decoder;
    QString text = decoder.Decode(bytes);
    text += decoder.Finish();
    if (usedLatin1)
        *usedLatin1 = decoder.UsedLatin1();
    return text;
}
