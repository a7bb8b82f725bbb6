/*
 * Splits text into lines, reads each line as a GUID or a ULID, and quotes a line for messages with
 * its hidden characters shown as escapes. ForEachLine walks the lines with FindLineEnd.
 * ReadGuidLines trims each line, tries GuidFromLine, counts the failures and keeps a quoted copy
 * of the first, and asks keepGoing every PasteLinesPerStep lines. QuotableLineText decodes UTF-8
 * with DecodeUtf8, so an invalid byte shows as \xHH.
 */
#include "guidlines.h"

#include "guidulid.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// One character decoded from UTF-8, or an invalid byte (Length 1, Valid
// false). Overlong forms, surrogates and values beyond U+10FFFF are invalid.
struct TUtf8Char
{
    char32_t Code = 0;
    qsizetype Length = 1;
    bool Valid = false;
};

TUtf8Char DecodeUtf8(QByteArrayView text, qsizetype at)
{
    const auto byte = [&text](qsizetype i) { return uchar(text[i]); };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return {lead, 1, true};
    qsizetype length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 are left out, since they can only start overlong forms; leads above 0xF4 would
    // pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return {};
    }
    // A sequence cut off by the end, a wrong continuation byte, or the range check below gives
    // Length 1, so the caller shows the lead as \xHH and goes on at the next byte.
    if (at + length > text.size())
        return {};
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Catches overlong forms the lead test lets through: E0 80 80 decodes to 0, below 0x800.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length, true};
}

// Characters that do not show as themselves, or not at all.
bool ShowsAsEscape(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        // Only the ASCII space shows as itself; U+00A0 and the other spaces do not.
        return code != u' ';
    default:
        return false;
    }
}

QString Hex(uint value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The shown form of one decoded character or invalid byte.
QString ShownPiece(const TUtf8Char &c, uchar byte)
{
    // byte is used only here, for an invalid sequence.
    if (!c.Valid)
        return QStringLiteral("\\x") + Hex(byte, 2);
    switch (c.Code) {
    case u'\t':
        return QStringLiteral("\\t");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\\':
        return QStringLiteral("\\\\");
    case u'"':
        return QStringLiteral("\\\"");
    default:
        break;
    }
    // Up to U+FFFF four digits, above that eight: U+F0000 becomes \U000F0000.
    if (ShowsAsEscape(c.Code))
        return c.Code <= 0xFFFF ? QStringLiteral("\\u") + Hex(c.Code, 4)
                                : QStringLiteral("\\U") + Hex(c.Code, 8);
    const char32_t code[] = {c.Code};
    return QString::fromUcs4(code, 1);
}

} // namespace

QString QuotableLineText(QByteArrayView line, qsizetype maxLength)
{
    QString shown;
    qsizetype at = 0;
    // Counts pieces, not bytes: with maxLength 40, a line of 41 characters stops after 40 and gets
    // "...", and a line of exactly 40 does not.
    for (qsizetype characters = 0; at < line.size() && characters < maxLength; ++characters) {
        const TUtf8Char c = DecodeUtf8(line, at);
        shown += ShownPiece(c, uchar(line[at]));
        at += c.Length;
    }
    if (at < line.size())
        shown += QStringLiteral("...");
    return shown;
}

const char *FindLineEnd(const char *begin, const char *end)
{
    // Two memchr calls beat a loop over every byte. The LF search looks only
    // a stretch ahead, so a text broken by lone CRs is not searched to its
    // end again for every line.
    constexpr qsizetype Stretch = 4096;
    while (begin < end) {
        // At most Stretch bytes per round; a stretch with neither CR nor LF moves the search on.
        const char *stop = end - begin > Stretch ? begin + Stretch : end;
        const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', std::size_t(stop - begin)));
        const char *limit = lf ? lf : stop;
        // The CR search stops at the LF, so whichever comes first ends the line.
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
    if (!TryGuidOrUlidTextToGuid(std::string_view(text.data(), std::size_t(text.size())), guid))
        return std::nullopt;
    return guid;
}

bool TryGuidOrUlidTextToGuid(std::string_view text, TGuid &guid)
{
    return TryGuidTextToGuid(text, guid) || TryUlidTextToGuid(text, guid);
}

bool ForEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)> &visit)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin < end) {
        const char *lineEnd = FindLineEnd(begin, end);
        if (!visit(QByteArrayView(begin, lineEnd - begin)))
            return false;
        // The last line had no line end. A text that ends in a line end stops at the loop test,
        // with no empty line handed over; an empty text never calls visit.
        if (lineEnd == end)
            break;
        begin = lineEnd + 1;
        // CR LF counts as one line end; a lone CR ends a line too.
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
    // Stopped is true only when keepGoing answered false.
    pasted.Stopped = !ForEachLine(text, [&](QByteArrayView line) {
        if (const QByteArrayView content = TrimLineBlanks(line); !content.isEmpty()) {
            if (const std::optional<TGuid> guid = GuidFromLine(content)) {
                pasted.Guids.push_back(*guid);
            } else {
                if (pasted.SkippedLines == 0)
                    pasted.FirstSkipped = QuotableLineText(content, ShownSkippedLength);
                ++pasted.SkippedLines;
            }
        }
        // lines counts blank lines too, and the line read just before stopping is kept. An empty
        // keepGoing is never called.
        return ++lines % PasteLinesPerStep != 0 || !keepGoing || keepGoing();
    });
    return pasted;
}
