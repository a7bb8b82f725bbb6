#include "guidlinereader.h"

#include "platform.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype BufferBytes = 64 * 1024;
constexpr qsizetype ShownLineBytes = 60;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

TGuidLineReader::TGuidLineReader() : m_buffer(new char[BufferBytes]) {}
TGuidLineReader::~TGuidLineReader() = default;

bool TGuidLineReader::Open(const QString &fileName)
{
    bool opened = false;
    if (fileName == QStringLiteral("-")) {
        m_sourceName = QStringLiteral("(standard input)");
        opened = m_file.open(platform::StandardInput, QIODevice::ReadOnly | QIODevice::Unbuffered);
    } else if (platform::HasRawNameBytes(fileName)) {
        m_sourceName = fileName;
        const int descriptor = platform::OpenRawNameForReading(fileName);
        if (descriptor < 0) {
            m_errorText =
                QStringLiteral("cannot read '%1': %2").arg(m_sourceName, platform::SystemErrorMessage(errno));
            return false;
        }
        opened = m_file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                             QFileDevice::AutoCloseHandle);
    } else {
        m_sourceName = fileName;
        m_file.setFileName(fileName);
        opened = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    if (!opened)
        m_errorText = QStringLiteral("cannot read '%1': %2").arg(m_sourceName, m_file.errorString());
    return opened;
}

bool TGuidLineReader::Fill()
{
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, std::size_t(m_end - m_begin));
        m_end -= m_begin;
        m_begin = 0;
    }
    const qint64 got = m_file.read(m_buffer.get() + m_end, BufferBytes - m_end);
    if (got < 0) {
        m_errorText = QStringLiteral("cannot read '%1': %2").arg(m_sourceName, m_file.errorString());
        return false;
    }
    if (got == 0)
        m_atEnd = true;
    m_end += got;
    return true;
}

TGuidLineReader::TResult TGuidLineReader::TakeLine(const char *begin, const char *end, TGuid &guid)
{
    ++m_lineNumber;
    if (m_lineNumber == 1 && end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3; // UTF-8 byte-order mark
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    if (begin == end)
        return EndOfInput; // blank: the caller reads on
    if (TryGuidTextToGuid(std::string_view(begin, std::size_t(end - begin)), guid))
        return GuidRead;
    m_lineText = QByteArray(begin, std::min<qsizetype>(end - begin, ShownLineBytes + 1));
    return NotAGuid;
}

TGuidLineReader::TResult TGuidLineReader::Next(TGuid &guid)
{
    for (;;) {
        const char *data = m_buffer.get();
        const auto *newline =
            static_cast<const char *>(std::memchr(data + m_begin, '\n', std::size_t(m_end - m_begin)));
        if (newline) {
            const char *lineBegin = data + m_begin;
            m_begin = newline - data + 1;
            if (m_skippingRest) {
                m_skippingRest = false; // the long line was reported already
                continue;
            }
            const TResult result = TakeLine(lineBegin, newline, guid);
            if (result != EndOfInput)
                return result;
            continue;
        }
        if (m_atEnd) {
            if (m_begin == m_end || m_skippingRest)
                return EndOfInput;
            const char *lineBegin = data + m_begin;
            m_begin = m_end;
            return TakeLine(lineBegin, data + m_end, guid); // a last line without its line end
        }
        if (m_begin == 0 && m_end == BufferBytes) {
            // A line longer than the buffer is no GUID: report its start, skip the rest.
            const bool reported = !m_skippingRest;
            TResult result = EndOfInput;
            if (reported)
                result = TakeLine(data, data + m_end, guid);
            m_skippingRest = true;
            m_begin = m_end;
            if (reported && result != EndOfInput)
                return result;
            continue;
        }
        if (!Fill())
            return ReadError;
    }
}
