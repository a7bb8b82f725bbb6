#include "guidlines.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Control characters of a skipped line would break the status line apart.
QString ShownLine(QByteArrayView line)
{
    // A byte more than shown is enough to know the text was cut; a few more
    // keep a UTF-8 sequence whole.
    const QByteArrayView start = line.first(std::min<qsizetype>(line.size(), ShownSkippedLength * 4 + 4));
    QString text = QString::fromUtf8(start);
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    if (text.size() > ShownSkippedLength || start.size() < line.size()) {
        text.truncate(ShownSkippedLength);
        text += QStringLiteral("...");
    }
    return text;
}

} // namespace

const char *FindLineEnd(const char *begin, const char *end)
{
    // Two memchr calls beat a loop over every byte. The LF search looks only
    // a stretch ahead, so a text broken by lone CRs is not searched to its
    // end again for every line.
    constexpr qsizetype Stretch = 4096;
    while (begin < end) {
        const char *stop = end - begin > Stretch ? begin + Stretch : end;
        const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', std::size_t(stop - begin)));
        const char *limit = lf ? lf : stop;
        if (const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', std::size_t(limit - begin))))
            return cr;
        if (lf)
            return lf;
        begin = stop;
    }
    return end;
}

QByteArrayView TrimLineBlanks(QByteArrayView line)
{
    const char *first = line.data();
    const char *last = first + line.size();
    while (first < last && IsLineBlank(*first))
        ++first;
    while (last > first && IsLineBlank(last[-1]))
        --last;
    return QByteArrayView(first, last - first);
}

std::optional<TGuid> GuidFromLine(QByteArrayView line)
{
    const QByteArrayView text = TrimLineBlanks(line);
    TGuid guid;
    if (!TryGuidTextToGuid(std::string_view(text.data(), std::size_t(text.size())), guid))
        return std::nullopt;
    return guid;
}

bool ForEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)> &visit)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin < end) {
        const char *lineEnd = FindLineEnd(begin, end);
        if (!visit(QByteArrayView(begin, lineEnd - begin)))
            return false;
        if (lineEnd == end)
            break;
        begin = lineEnd + 1;
        if (*lineEnd == '\r' && begin < end && *begin == '\n')
            ++begin;
    }
    return true;
}

qsizetype CountNonBlankLines(QByteArrayView text)
{
    qsizetype count = 0;
    ForEachLine(text, [&count](QByteArrayView line) {
        if (!TrimLineBlanks(line).isEmpty())
            ++count;
        return true;
    });
    return count;
}

TPastedGuids ReadGuidLines(QByteArrayView text, const std::function<bool()> &keepGoing)
{
    TPastedGuids pasted;
    qsizetype lines = 0;
    pasted.Stopped = !ForEachLine(text, [&](QByteArrayView line) {
        if (const QByteArrayView content = TrimLineBlanks(line); !content.isEmpty()) {
            if (const std::optional<TGuid> guid = GuidFromLine(content)) {
                pasted.Guids.push_back(*guid);
            } else {
                if (pasted.SkippedLines == 0)
                    pasted.FirstSkipped = ShownLine(content);
                ++pasted.SkippedLines;
            }
        }
        return ++lines % PasteLinesPerStep != 0 || !keepGoing || keepGoing();
    });
    return pasted;
}
