#include "guidlinereader.h"

#include "guidulid.h"

#include "guidlines.h"

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype BufferBytes = 64 * 1024;
// Far beyond the longest GUID form (38 characters): a line whose text runs
// longer is no GUID, whatever follows.
constexpr qsizetype MaxContentBytes = 256;
// Enough of a line for the longest quote a message shows of it.
constexpr qsizetype KeptLineBytes = QuotableLineBytes(ShownLineLength);
static_assert(KeptLineBytes <= MaxContentBytes + 1, "the line's content holds what a message quotes");

} // namespace

TGuidLineReader::TGuidLineReader() : m_buffer(new char[BufferBytes]) {}
TGuidLineReader::~TGuidLineReader() = default;

bool OpenCliInput(QFile &file, const QString &fileName, QString &sourceName, QString &errorText)
{
    bool opened = false;
    if (fileName == QStringLiteral("-")) {
        sourceName = QStringLiteral("(standard input)");
        opened = file.open(platform::StandardInput, QIODevice::ReadOnly | QIODevice::Unbuffered);
    } else if (platform::HasRawNameBytes(fileName)) {
        sourceName = fileName;
        const int descriptor = platform::OpenRawNameForReading(fileName);
        if (descriptor < 0) {
            errorText =
                QStringLiteral("cannot read '%1': %2").arg(sourceName, platform::SystemErrorMessage(errno));
            return false;
        }
        opened =
            file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    } else {
        sourceName = fileName;
        file.setFileName(fileName);
        opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    if (!opened)
        errorText = QStringLiteral("cannot read '%1': %2").arg(sourceName, file.errorString());
    return opened;
}

bool TGuidLineReader::Open(const QString &fileName)
{
    return OpenCliInput(m_file, fileName, m_sourceName, m_errorText);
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
    if (!m_startSeen) {
        // A UTF-8 byte-order mark counts only as the very first bytes of
        // the input; anywhere else it is text like any other.
        m_startSeen = true;
        if (QByteArrayView(m_buffer.get(), got).startsWith("\xEF\xBB\xBF"))
            m_begin = 3;
    }
    return true;
}

void TGuidLineReader::AddToLine(const char *begin, const char *end)
{
    m_lineOpen = m_lineOpen || begin != end;
    if (m_content.isEmpty()) {
        while (begin < end && IsLineBlank(*begin))
            ++begin;
    }
    const char *last = end;
    while (last > begin && IsLineBlank(last[-1]))
        --last;
    if (last != begin && !m_tooLong) {
        // Blanks held from the last piece lie inside the text now.
        m_tooLong = m_content.size() + m_heldBlanks + (last - begin) > MaxContentBytes;
        m_content += m_heldText;
        const qsizetype room = MaxContentBytes + 1 - m_content.size();
        if (room > 0)
            m_content.append(begin, std::min<qsizetype>(room, last - begin));
    }
    if (last != begin) {
        m_heldBlanks = 0;
        m_heldText.clear();
    }
    // Blanks at the end count only if text follows; only as many are kept
    // as could still be shown.
    m_heldBlanks += end - last;
    const qsizetype keep = std::max<qsizetype>(0, MaxContentBytes + 1 - m_content.size() - m_heldText.size());
    m_heldText.append(last, std::min<qsizetype>(keep, end - last));
}

TGuidLineReader::TResult TGuidLineReader::JudgeLine(QByteArrayView text, bool tooLong, TGuid &guid)
{
    ++m_lineNumber;
    if (text.isEmpty())
        return EndOfInput; // blank: the caller reads on
    if (const std::optional<TGuid> read = tooLong ? std::nullopt : GuidFromLine(text)) {
        guid = *read;
        m_ulidRead = text.size() == UlidTextLength;
        return GuidRead;
    }
    m_lineText = text.first(std::min<qsizetype>(text.size(), KeptLineBytes)).toByteArray();
    return NotAGuid;
}

TGuidLineReader::TResult TGuidLineReader::EndLine(TGuid &guid)
{
    const TResult result = JudgeLine(m_content, m_tooLong, guid);
    m_content.clear();
    m_heldText.clear();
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
        if (lineEnd == data + m_end) {
            AddToLine(begin, lineEnd);
            m_begin = m_end; // the line goes on in the next block
            continue;
        }
        m_skipLf = *lineEnd == '\r';
        m_begin = lineEnd - data + 1;
        TResult result = EndOfInput;
        if (m_lineOpen) {
            AddToLine(begin, lineEnd);
            result = EndLine(guid);
        } else {
            // The usual case: the whole line lies in the block, and is
            // judged there without a copy.
            const char *first = begin;
            const char *last = lineEnd;
            while (first < last && IsLineBlank(*first))
                ++first;
            while (last > first && IsLineBlank(last[-1]))
                --last;
            result = JudgeLine(QByteArrayView(first, last - first), last - first > MaxContentBytes, guid);
        }
        if (result != EndOfInput)
            return result;
    }
}
