#include "guidtemplate.h"

#include "asciitext.h"
#include "guid.h"
#include "guiddecimal.h"
#include "guidulid.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The placeholders, in the order of the header's list: a segment's Kind.
// NoPlaceholder is the kind of a first segment that is only text.
enum TPlaceholder : int
{
    NoPlaceholder = 0,
    PhGuid,
    PhHex,
    PhD1,
    PhD2,
    PhD3,
    PhD4,
    PhB0, // PhB0 + i is {b<i>}
    PhB15 = PhB0 + 15,
    PhInt128,
    PhBase64,
    PhBase64Url,
    PhUlid,
    // Added to a kind for the modifier ":ms": the placeholder reads the
    // bytes with the first three fields reversed (Microsoft's memory order).
    PhMicrosoftOrder = 0x100,
};

struct TPlaceholderRow
{
    QStringView Name;
    int Kind;
    int Length;           // the longest text it writes
    bool TakesMs = false; // ":ms" may follow the name
};

constexpr int Int128DigitsBound = 39; // 2^128 - 1 has 39 digits

constexpr TPlaceholderRow PlaceholderTable[] = {
    {u"guid", PhGuid, 36},
    {u"hex", PhHex, 32, true},
    {u"d1", PhD1, 8},
    {u"d2", PhD2, 4},
    {u"d3", PhD3, 4},
    {u"d4", PhD4, 16},
    {u"b0", PhB0 + 0, 2, true},
    {u"b1", PhB0 + 1, 2, true},
    {u"b2", PhB0 + 2, 2, true},
    {u"b3", PhB0 + 3, 2, true},
    {u"b4", PhB0 + 4, 2, true},
    {u"b5", PhB0 + 5, 2, true},
    {u"b6", PhB0 + 6, 2, true},
    {u"b7", PhB0 + 7, 2, true},
    {u"b8", PhB0 + 8, 2, true},
    {u"b9", PhB0 + 9, 2, true},
    {u"b10", PhB0 + 10, 2, true},
    {u"b11", PhB0 + 11, 2, true},
    {u"b12", PhB0 + 12, 2, true},
    {u"b13", PhB0 + 13, 2, true},
    {u"b14", PhB0 + 14, 2, true},
    {u"b15", PhB0 + 15, 2, true},
    {u"int128", PhInt128, Int128DigitsBound},
    {u"base64", PhBase64, 24, true},
    {u"base64url", PhBase64Url, 22, true},
    {u"ulid", PhUlid, UlidTextLength},
};

constexpr QStringView MsModifier = u":ms";

const TPlaceholderRow *FindPlaceholder(QStringView name)
{
    for (const TPlaceholderRow &row : PlaceholderTable)
        if (row.Name == name)
            return &row;
    return nullptr;
}

// "00" to "FF" and "00" to "ff": one look-up writes both digits of a byte in
// the case asked for, with no pass over the text afterwards.
constexpr std::array<char, 512> MakeHexPairs(const char *digits)
{
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[std::size_t(2 * i)] = digits[i >> 4];
        pairs[std::size_t(2 * i + 1)] = digits[i & 15];
    }
    return pairs;
}

constexpr std::array<char, 512> UpperHexPairs = MakeHexPairs("0123456789ABCDEF");
constexpr std::array<char, 512> LowerHexPairs = MakeHexPairs("0123456789abcdef");

// The 16 bytes in the order of {hex}: D1, D2, D3 most significant byte
// first, then D4.
void HexOrderBytes(const TGuid &g, quint8 (&bytes)[16])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = quint8(g.D1 >> (24 - 8 * i));
    bytes[4] = quint8(g.D2 >> 8);
    bytes[5] = quint8(g.D2);
    bytes[6] = quint8(g.D3 >> 8);
    bytes[7] = quint8(g.D3);
    std::memcpy(bytes + 8, g.D4, 8);
}

// The bytes with D1, D2 and D3 each reversed: the memory image of the GUID
// that the bytes are the text order of.
void MicrosoftOrderBytes(const quint8 (&bytes)[16], quint8 (&reordered)[16])
{
    for (int i = 0; i < 4; ++i)
        reordered[i] = bytes[3 - i];
    reordered[4] = bytes[5];
    reordered[5] = bytes[4];
    reordered[6] = bytes[7];
    reordered[7] = bytes[6];
    std::memcpy(reordered + 8, bytes + 8, 8);
}

// The bytes as one unsigned big-endian number in decimal.
char *PutBigEndianDecimal128(char *out, const quint8 (&bytes)[16])
{
    // Two 8-byte swaps reverse the 16 bytes.
    quint64 high, low;
    std::memcpy(&high, bytes, 8);
    std::memcpy(&low, bytes + 8, 8);
    high = qFromBigEndian(high);
    low = qFromBigEndian(low);
    quint8 littleEndian[16];
    qToLittleEndian(low, littleEndian);
    qToLittleEndian(high, littleEndian + 8);
    return PutDecimal128(out, littleEndian);
}

char *PutBase64(char *out, const quint8 (&bytes)[16], bool urlSafe)
{
    static constexpr char Standard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr char UrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const char *alphabet = urlSafe ? UrlSafe : Standard;
    int i = 0;
    for (; i + 3 <= 16; i += 3) {
        const quint32 group = quint32(bytes[i]) << 16 | quint32(bytes[i + 1]) << 8 | bytes[i + 2];
        *out++ = alphabet[(group >> 18) & 63];
        *out++ = alphabet[(group >> 12) & 63];
        *out++ = alphabet[(group >> 6) & 63];
        *out++ = alphabet[group & 63];
    }
    // 16 = 5 * 3 + 1: one byte is left, two characters and two pads.
    const quint32 last = quint32(bytes[i]) << 16;
    *out++ = alphabet[(last >> 18) & 63];
    *out++ = alphabet[(last >> 12) & 63];
    if (!urlSafe) {
        *out++ = '=';
        *out++ = '=';
    }
    return out;
}

// What a hole of the template's image is filled with.
enum THoleKind : quint8
{
    HolePair,          // two hex digits of bytes[Byte]
    HoleBytes,         // two hex digits each of Count bytes from bytes[Byte] up
    HoleBytesReversed, // the same from bytes[Byte] down: a field in Microsoft's order
    HoleGuid,          // the 32 digits of {guid}, around the hyphens of the image
    HoleBase64,        // Byte: 1 for Microsoft's order
    HoleBase64Url,     // the same
    HoleUlid,
};

// Two hex digits for each of N bytes; N known when compiled, so the loop
// unrolls into N loads and stores.
template <int N> inline void PutHexPairs(char *out, const quint8 *bytes, const char *pairs)
{
    for (int i = 0; i < N; ++i)
        std::memcpy(out + 2 * i, pairs + std::size_t(bytes[i]) * 2, 2);
}

// The same for a run of the lengths hex placeholders leave.
inline void PutHexRun(char *out, const quint8 *bytes, int count, const char *pairs)
{
    switch (count) {
    case 1:
        return PutHexPairs<1>(out, bytes, pairs);
    case 2:
        return PutHexPairs<2>(out, bytes, pairs);
    case 4:
        return PutHexPairs<4>(out, bytes, pairs);
    case 6:
        return PutHexPairs<6>(out, bytes, pairs);
    case 8:
        return PutHexPairs<8>(out, bytes, pairs);
    case 16:
        return PutHexPairs<16>(out, bytes, pairs);
    default:
        for (int i = 0; i < count; ++i)
            std::memcpy(out + 2 * i, pairs + std::size_t(bytes[i]) * 2, 2);
    }
}

// Where the bytes of Microsoft's order come from in the order of the text:
// D1, D2 and D3 each reversed.
constexpr quint8 MicrosoftOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// A run of bytes a hex placeholder writes as pairs of digits, in the order
// of the text: where it starts in the placeholder's text, the first byte and
// how many.
struct THexRun
{
    int Offset;
    int First;
    int Count;
};

// The runs a hex placeholder leaves, and its text with room for them and the
// fixed characters between them ("-" of {guid}); false for a placeholder
// that is not made of hex pairs. A run stays inside one of the fields D1,
// D2, D3 and D4, which Microsoft's order reverses one by one.
bool HexHoles(int kind, QList<THexRun> &holes, QByteArray &text)
{
    const auto bytes = [&](int first, int count) {
        static constexpr int FieldEnds[] = {4, 6, 8, 16};
        while (count > 0) {
            const int fieldEnd = *std::upper_bound(std::begin(FieldEnds), std::end(FieldEnds), first);
            const int n = std::min(count, fieldEnd - first);
            holes.append({int(text.size()), first, n});
            text.append(QByteArray(2 * n, '0'));
            first += n;
            count -= n;
        }
    };
    if (kind >= PhB0 && kind <= PhB15) {
        bytes(kind - PhB0, 1);
        return true;
    }
    switch (kind) {
    case PhGuid:
        bytes(0, 4);
        text.append('-');
        bytes(4, 2);
        text.append('-');
        bytes(6, 2);
        text.append('-');
        bytes(8, 2);
        text.append('-');
        bytes(10, 6);
        return true;
    case PhHex:
        bytes(0, 16);
        return true;
    case PhD1:
        bytes(0, 4);
        return true;
    case PhD2:
        bytes(4, 2);
        return true;
    case PhD3:
        bytes(6, 2);
        return true;
    case PhD4:
        bytes(8, 8);
        return true;
    default:
        return false;
    }
}

TGuidTemplateError BraceRefusal(QStringView text, QChar brace, qsizetype index)
{
    return {QStringLiteral("Lone \"%1\": write \"%1%1\" for a brace of its own").arg(brace),
            CodePointColumn(text, index), TGuidTemplateFault::LoneBrace, QString(brace)};
}

// The placeholder a name inside braces stands for, with ":ms" where allowed;
// the kind and the longest text, or nothing.
std::optional<std::pair<int, int>> ReadPlaceholder(QStringView name)
{
    int modifier = 0;
    if (name.endsWith(MsModifier)) {
        name.chop(MsModifier.size());
        modifier = PhMicrosoftOrder;
    }
    const TPlaceholderRow *row = FindPlaceholder(name);
    if (!row || (modifier != 0 && !row->TakesMs))
        return std::nullopt;
    return std::pair{row->Kind | modifier, row->Length};
}

} // namespace

std::variant<TGuidTemplate, TGuidTemplateError> ParseGuidTemplate(QStringView text)
{
    if (text.size() > MaxGuidTemplateLength)
        return TGuidTemplateError{
            QStringLiteral("The template is longer than %1 characters").arg(MaxGuidTemplateLength),
            CodePointColumn(text, MaxGuidTemplateLength), TGuidTemplateFault::TooLong, QString()};
    if (const qsizetype at = FindLoneSurrogate(text); at >= 0)
        return TGuidTemplateError{QStringLiteral("Half a character (a lone UTF-16 surrogate)"),
                                  CodePointColumn(text, at), TGuidTemplateFault::LoneSurrogate, QString()};
    TGuidTemplate parsed;
    parsed.m_text = text.toString();
    QString literal; // the literal text since the last placeholder
    // The rendering is an image of every fixed-length part (literal text, and
    // room for each placeholder but {int128}) cut into chunks at each
    // {int128}, whose length varies; placeholders are holes in the image.
    parsed.m_chunks.append(TGuidTemplate::TChunk{});
    const auto closeLiteral = [&parsed, &literal] {
        if (literal.isEmpty())
            return;
        const QByteArray utf8 = literal.toUtf8();
        parsed.m_image.append(utf8);
        parsed.m_chunks.last().Length += int(utf8.size());
        parsed.m_lengthBound += literal.size();
        parsed.m_byteLengthBound += utf8.size();
        literal.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if (c == u'}') {
            if (!doubled)
                return BraceRefusal(text, c, i);
            literal.append(c);
            ++i;
            continue;
        }
        if (c != u'{') {
            literal.append(c);
            continue;
        }
        if (doubled) {
            literal.append(c);
            ++i;
            continue;
        }
        // A placeholder runs to the next closing brace; another opening
        // brace first means this one stands alone.
        qsizetype close = i + 1;
        while (close < text.size() && text[close] != u'}' && text[close] != u'{')
            ++close;
        if (close == text.size() || text[close] == u'{')
            return BraceRefusal(text, c, i);
        const QStringView name = text.sliced(i + 1, close - i - 1);
        const auto placeholder = ReadPlaceholder(name);
        if (!placeholder)
            return TGuidTemplateError{QStringLiteral("Unknown placeholder {%1}").arg(name),
                                      CodePointColumn(text, i), TGuidTemplateFault::UnknownPlaceholder,
                                      u'{' + name.toString() + u'}'};
        closeLiteral();
        parsed.AddPlaceholder(placeholder->first);
        parsed.m_lengthBound += placeholder->second;
        parsed.m_byteLengthBound += placeholder->second;
        i = close;
    }
    closeLiteral();
    parsed.m_ascii = parsed.m_lengthBound == parsed.m_byteLengthBound;
    return parsed;
}

void TGuidTemplate::AddPlaceholder(int kind)
{
    const bool microsoft = (kind & PhMicrosoftOrder) != 0;
    kind &= ~PhMicrosoftOrder;
    if (kind == PhInt128) {
        m_chunks.last().NumberAfter = true;
        m_chunks.append(TChunk{int(m_image.size()), 0, int(m_holes.size()), 0, false});
        return;
    }
    TChunk &chunk = m_chunks.last();
    const int at = chunk.Length; // where the placeholder starts in its chunk
    QList<THexRun> runs;
    QByteArray text;
    if (kind == PhGuid) {
        // The most used placeholder: one hole, written without a loop.
        m_holes.append(THole{quint16(at), quint8(HoleGuid), 0, 16});
        text = QByteArrayLiteral("00000000-0000-0000-0000-000000000000");
    } else if (HexHoles(kind, runs, text)) {
        for (const THexRun &run : runs) {
            // In Microsoft's order a run inside D1, D2 or D3 reads its field
            // from the other end.
            const bool reversed = microsoft && run.First < 8 && run.Count > 1;
            const quint8 first = microsoft ? MicrosoftOrder[run.First] : quint8(run.First);
            const THoleKind hole = run.Count == 1 ? HolePair : reversed ? HoleBytesReversed : HoleBytes;
            m_holes.append(THole{quint16(at + run.Offset), quint8(hole), first, quint8(run.Count)});
        }
    } else {
        const THoleKind hole = kind == PhBase64 ? HoleBase64 : kind == PhBase64Url ? HoleBase64Url : HoleUlid;
        m_holes.append(THole{quint16(at), quint8(hole), quint8(microsoft ? 1 : 0), 0});
        m_microsoftOrder = m_microsoftOrder || microsoft;
        text = QByteArray(kind == PhBase64 ? 24 : kind == PhBase64Url ? 22 : UlidTextLength, '0');
    }
    chunk.HoleCount = int(m_holes.size()) - chunk.FirstHole;
    chunk.Length += int(text.size());
    m_image.append(text);
}

char *TGuidTemplate::RenderBytes(char *out, const TGuid &guid, bool lowerCase, bool swapBytes) const
{
    quint8 bytes[16];
    HexOrderBytes(swapBytes ? SwapGuidBytes(guid) : guid, bytes);
    const char *pairs = (lowerCase ? LowerHexPairs : UpperHexPairs).data();
    const char *image = m_image.constData();
    const THole *holes = m_holes.constData();
    for (const TChunk &chunk : m_chunks) {
        // The fixed text in one copy, then the holes filled over it.
        std::memcpy(out, image + chunk.Offset, std::size_t(chunk.Length));
        for (const THole *hole = holes + chunk.FirstHole, *end = hole + chunk.HoleCount; hole != end;
             ++hole) {
            char *at = out + hole->Offset;
            // One byte first: a C array of sixteen of them is the template
            // with the most holes.
            if (hole->Kind == HolePair) [[likely]] {
                std::memcpy(at, pairs + std::size_t(bytes[hole->Byte]) * 2, 2);
                continue;
            }
            if (hole->Kind == HoleGuid) {
                PutHexPairs<4>(at, bytes, pairs);
                PutHexPairs<2>(at + 9, bytes + 4, pairs);
                PutHexPairs<2>(at + 14, bytes + 6, pairs);
                PutHexPairs<2>(at + 19, bytes + 8, pairs);
                PutHexPairs<6>(at + 24, bytes + 10, pairs);
                continue;
            }
            if (hole->Kind == HoleBytes) {
                PutHexRun(at, bytes + hole->Byte, hole->Count, pairs);
                continue;
            }
            if (hole->Kind == HoleBytesReversed) {
                for (int i = 0; i < hole->Count; ++i)
                    std::memcpy(at + 2 * i, pairs + std::size_t(bytes[hole->Byte - i]) * 2, 2);
                continue;
            }
            quint8 microsoftBytes[16];
            if (hole->Byte != 0)
                MicrosoftOrderBytes(bytes, microsoftBytes);
            const quint8(&source)[16] = hole->Byte != 0 ? microsoftBytes : bytes;
            if (hole->Kind == HoleUlid)
                PutUlidChars(at, bytes, lowerCase);
            else
                PutBase64(at, source, hole->Kind == HoleBase64Url);
        }
        out += chunk.Length;
        if (chunk.NumberAfter)
            out = PutBigEndianDecimal128(out, bytes);
    }
    return out;
}

void TGuidTemplate::Append(QString &out, const TGuid &guid, bool lowerCase, bool swapBytes) const
{
    // Most templates are short: the stack holds their rendering.
    QVarLengthArray<char, 512> buffer(m_byteLengthBound);
    const char *end = RenderBytes(buffer.data(), guid, lowerCase, swapBytes);
    const qsizetype length = end - buffer.data();
    if (m_ascii)
        out.append(QLatin1StringView(buffer.data(), length));
    else
        out.append(QString::fromUtf8(buffer.data(), length));
}

QString TGuidTemplate::Render(const TGuid &guid, bool lowerCase, bool swapBytes) const
{
    QString text;
    text.reserve(m_lengthBound);
    Append(text, guid, lowerCase, swapBytes);
    return text;
}

QStringList GuidTemplatePlaceholders()
{
    QStringList names;
    for (const TPlaceholderRow &row : PlaceholderTable)
        names.append(u'{' + row.Name.toString() + u'}');
    // The byte-order modifier after the plain names, in the same order.
    for (const TPlaceholderRow &row : PlaceholderTable)
        if (row.TakesMs)
            names.append(u'{' + row.Name.toString() + MsModifier.toString() + u'}');
    return names;
}

QString EscapeGuidTemplateText(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        escaped.append(c);
        if (c == u'{' || c == u'}')
            escaped.append(c);
    }
    return escaped;
}

const QList<TOutputForm> &StarterOutputForms()
{
    static const QList<TOutputForm> forms = {
        {QStringLiteral("C#"), QStringLiteral("new Guid(\"{guid}\")")},
        {QStringLiteral("Java"), QStringLiteral("UUID.fromString(\"{guid}\")")},
        {QStringLiteral("Rust"), QStringLiteral("uuid!(\"{guid}\")")},
        {QStringLiteral("Go"), QStringLiteral("uuid.MustParse(\"{guid}\")")},
        {QStringLiteral("Python"), QStringLiteral("UUID('{guid}')")},
        {QStringLiteral("JSON"), QStringLiteral("\"{guid}\"")},
        {QStringLiteral("Swift"), QStringLiteral("UUID(uuidString: \"{guid}\")!")},
        {QStringLiteral("PowerShell"), QStringLiteral("[guid]'{guid}'")},
        {QStringLiteral("SQL"), QStringLiteral("'{guid}'")},
        {QStringLiteral("PostgreSQL"), QStringLiteral("'{guid}'::uuid")},
        {QStringLiteral("C bytes"),
         QStringLiteral("{{ 0x{b0}, 0x{b1}, 0x{b2}, 0x{b3}, 0x{b4}, 0x{b5}, 0x{b6}, "
                        "0x{b7}, 0x{b8}, 0x{b9}, 0x{b10}, 0x{b11}, 0x{b12}, 0x{b13}, "
                        "0x{b14}, 0x{b15} }}")},
        {QStringLiteral("Active Directory"), QStringLiteral("{base64:ms}")},
        {QStringLiteral("Oracle RAW"), QStringLiteral("HEXTORAW('{hex:ms}')")},
    };
    return forms;
}

namespace {

// A decimal integer with an optional sign, as -f reads an index.
bool IsIntegerText(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<TOutputFormNameError> RefuseOutputFormName(const QString &name)
{
    using enum TOutputFormNameFault;
    const QStringView trimmed = TrimControlView(name);
    if (trimmed.isEmpty())
        return TOutputFormNameError{QStringLiteral("A form needs a name"), Empty};
    if (trimmed.size() != name.size())
        return TOutputFormNameError{QStringLiteral("A form's name cannot begin or end with a blank"),
                                    BlankAtEnds};
    if (name.size() > MaxOutputFormNameLength)
        return TOutputFormNameError{
            QStringLiteral("A form's name can have at most %1 characters").arg(MaxOutputFormNameLength),
            TooLong};
    for (const QChar c : name)
        if (IsControlOrBlank(c) && c != u' ')
            return TOutputFormNameError{QStringLiteral("A form's name cannot hold control characters"),
                                        ControlCharacter};
    if (const qsizetype at = FindLoneSurrogate(name); at >= 0)
        return TOutputFormNameError{
            QStringLiteral("Half a character (a lone UTF-16 surrogate) at column %1 of "
                           "the name")
                .arg(CodePointColumn(name, at)),
            LoneSurrogate, CodePointColumn(name, at)};
    if (IsIntegerText(trimmed))
        return TOutputFormNameError{
            QStringLiteral("\"%1\" is a number: -f would read it as a format index").arg(name), Number};
    if (FormatKeyToIndex(name) >= 0)
        return TOutputFormNameError{QStringLiteral("\"%1\" is the key of a built-in format").arg(name),
                                    FormatKey};
    return std::nullopt;
}

int CodePointColumn(QStringView text, qsizetype index)
{
    int column = 1;
    for (qsizetype i = 0; i < index && i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < index && text[i + 1].isLowSurrogate())
            ++i;
        ++column;
    }
    return column;
}

qsizetype FindLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return -1;
}

qsizetype FindOutputForm(const QList<TOutputForm> &forms, QStringView name)
{
    const QString key = ToAsciiUpper(TrimControlView(name).toString());
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (ToAsciiUpper(TrimControlView(forms[i].Name).toString()) == key)
            return i;
    return -1;
}
