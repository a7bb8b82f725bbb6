#include "guidlinereader.h"

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype BufferBytes = 64 * 1024;
constexpr qsizetype ShownLineBytes = 60;
// Far beyond the longest GUID form (38 characters): a line whose text runs
// longer is no GUID, whatever follows.
constexpr qsizetype MaxContentBytes = 256;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

const char *FindLineEnd(const char *begin, const char *end)
{
    return std::find_if(begin, end, IsLineEnd);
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
    m_begin = 0;
    m_end = 0;
    const qint64 got = m_file.read(m_buffer.get(), BufferBytes);
    if (got < 0) {
        m_errorText = QStringLiteral("cannot read '%1': %2").arg(m_sourceName, m_file.errorString());
        return false;
    }
    if (got == 0)
        m_atEnd = true;
    m_end = got;
    return true;
}

void TGuidLineReader::AddToLine(const char *begin, const char *end)
{
    m_lineOpen = m_lineOpen || begin != end;
    if (m_content.isEmpty()) {
        while (begin < end && IsBlank(*begin))
            ++begin;
    }
    const char *last = end;
    while (last > begin && IsBlank(last[-1]))
        --last;
    if (last == begin) {
        m_heldBlanks += end - begin; // blanks only: they count if text follows
        return;
    }
    if (!m_tooLong) {
        // Blanks held from the last piece lie inside the text now.
        const qsizetype grown = m_content.size() + m_heldBlanks + (last - begin);
        m_tooLong = grown > MaxContentBytes;
        const qsizetype blanks = std::min(m_heldBlanks, MaxContentBytes + 1 - m_content.size());
        if (blanks > 0)
            m_content.append(blanks, ' ');
        const qsizetype room = MaxContentBytes + 1 - m_content.size();
        if (room > 0)
            m_content.append(begin, std::min<qsizetype>(room, last - begin));
    }
    m_heldBlanks = end - last;
}

TGuidLineReader::TResult TGuidLineReader::EndLine(TGuid &guid)
{
    ++m_lineNumber;
    QByteArrayView text(m_content);
    if (m_lineNumber == 1 && text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3); // UTF-8 byte-order mark
        while (!text.isEmpty() && IsBlank(text.front()))
            text = text.sliced(1);
    }
    TResult result = EndOfInput; // blank: the caller reads on
    if (!text.isEmpty()) {
        if (!m_tooLong && TryGuidTextToGuid(std::string_view(text.data(), std::size_t(text.size())), guid)) {
            result = GuidRead;
        } else {
            m_lineText = text.first(std::min<qsizetype>(text.size(), ShownLineBytes + 1)).toByteArray();
            result = NotAGuid;
        }
    }
    m_content.clear();
    m_heldBlanks = 0;
    m_tooLong = false;
    m_lineOpen = false;
    return result;
}

TGuidLineReader::TResult TGuidLineReader::Next(TGuid &guid)
{
    for (;;) {
        if (m_begin == m_end) {
            if (m_atEnd || !Fill())
                return m_atEnd ? EndOfInput : ReadError;
            if (m_atEnd) // a last line without its line end, if any
                return m_lineOpen ? EndLine(guid) : EndOfInput;
        }
        const char *data = m_buffer.get();
        if (m_skipLf) {
            m_skipLf = false;
            if (data[m_begin] == '\n') {
                ++m_begin;
                continue;
            }
        }
        const char *begin = data + m_begin;
        const char *lineEnd = FindLineEnd(begin, data + m_end);
        AddToLine(begin, lineEnd);
        if (lineEnd == data + m_end) {
            m_begin = m_end; // the line goes on in the next block
            continue;
        }
        m_skipLf = *lineEnd == '\r';
        m_begin = lineEnd - data + 1;
        const TResult result = EndLine(guid);
        if (result != EndOfInput)
            return result;
    }
}
