/*
 * Creates GUIDs, converts them between the record, its 16-byte memory image and text, and renders
 * them in the output forms listed in GuidFormats. One file-level state drives the pseudo-random
 * draws, and NewGuid takes its bytes from a system source that can be swapped out. Registry text
 * is written through a table of hex digit pairs and read back by ReadRegistryBody, which both
 * parsers share. Each GuidFormats row gets its own RenderForm instantiation at compile time,
 * collected in Renderers for RenderGuidBytes to index. FormatGuid and AppendFormattedGuid wrap
 * that output, or a user template's, with prefix, suffix and line end.
 */
#include "guid.h"

#include "asciitext.h"
#include "guiddecimal.h"
#include "guidtemplate.h"

#include <array>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------------------
// Pseudo-random generator

namespace {

// Set during static initialization; every draw reads and advances this one value, so after
// RandomSeed the following draws repeat exactly.
quint32 g_randomState = platform::HighResolutionCounter();

// Never null: SetSystemGuidSource maps nullptr back to this default, so NewGuid calls it without a
// check.
TSystemGuidSource g_systemGuidSource = &platform::CreateSystemGuid;

} // namespace

void RandomSeed(quint32 state)
{
    g_randomState = state;
}

quint32 RandomState()
{
    return g_randomState;
}

quint32 RandomDraw(quint64 n)
{
    // Unsigned wraparound makes this a step modulo 2^32. The high 32 bits of state*n scale it into
    // 0..n-1: with the updated state 0x80000000 and n 10, (2^31*10)>>32 gives 5.
    g_randomState = g_randomState * 134775813u + 1u;
    // n is at most 2^32, so the product fits in 64 bits.
    return quint32((quint64(g_randomState) * n) >> 32);
}

int RandomInRange(int low, int high, int fallback)
{
    // A reversed range returns fallback and equal bounds return low, neither of them advancing the
    // generator.
    if (high < low)
        return fallback;
    if (high == low)
        return low;
    // Worked in 64 bits because high-low overflows int for wide ranges: INT_MIN..INT_MAX gives
    // span 2^32, the largest n RandomDraw allows.
    const quint64 span = quint64(qint64(high) - qint64(low)) + 1;
    return int(qint64(low) + qint64(RandomDraw(span)));
}

quint16 RandomD3()
{
    // The range is never reversed, so the fallback -1 never comes back; the span is 65536, giving
    // a result in 0..65535.
    return quint16(RandomInRange(0, 65535, -1));
}

// ---------------------------------------------------------------------------
// Generation

TSystemGuidSource SetSystemGuidSource(TSystemGuidSource source)
{
    const TSystemGuidSource previous = g_systemGuidSource;
    // Returning the previous source lets a caller put it back after installing a temporary one.
    g_systemGuidSource = source ? source : &platform::CreateSystemGuid;
    return previous;
}

TGuid NewGuid(bool winCompat)
{
    quint8 bytes[16];
    // The source fills all 16 bytes of the memory image; an exception thrown by it leaves NewGuid
    // unchanged and returns no GUID.
    g_systemGuidSource(bytes);
    TGuid guid = GuidFromBytes(bytes);
    if (!winCompat)
        guid.D3 = RandomD3();
    return guid;
}

// ---------------------------------------------------------------------------
// Memory image and byte order

void GuidToBytes(const TGuid &guid, quint8 (&bytes)[16])
{
    // Least significant byte first whatever the host order: D1 0x01020304 gives bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = quint8(guid.D1 >> (8 * i));
    bytes[4] = quint8(guid.D2);
    bytes[5] = quint8(guid.D2 >> 8);
    bytes[6] = quint8(guid.D3);
    bytes[7] = quint8(guid.D3 >> 8);
    std::memcpy(bytes + 8, guid.D4, 8);
}

TGuid GuidFromBytes(const quint8 (&bytes)[16])
{
    TGuid guid;
    // Inverse of GuidToBytes, so GuidFromBytes of GuidToBytes(g) equals g.
    guid.D1 = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
    guid.D2 = quint16(bytes[4] | bytes[5] << 8);
    guid.D3 = quint16(bytes[6] | bytes[7] << 8);
    std::memcpy(guid.D4, bytes + 8, 8);
    return guid;
}

TGuid SwapGuidBytes(const TGuid &guid)
{
    // D4 is copied as is; only D1, D2 and D3 are reversed, so D1 0x01020304 becomes 0x04030201,
    // and swapping twice returns the input.
    TGuid swapped = guid;
    swapped.D1 =
        (guid.D1 >> 24) | ((guid.D1 >> 8) & 0xFF00u) | ((guid.D1 << 8) & 0xFF0000u) | (guid.D1 << 24);
    swapped.D2 = quint16((guid.D2 >> 8) | (guid.D2 << 8));
    swapped.D3 = quint16((guid.D3 >> 8) | (guid.D3 << 8));
    return swapped;
}

// ---------------------------------------------------------------------------
// Registry form

namespace {

constexpr char UpperHexDigits[] = "0123456789ABCDEF";

// "00" to "FF": one look-up writes both digits of a byte.
constexpr std::array<char, 512> HexPairs = [] {
    std::array<char, 512> pairs{};
    for (int i = 0; i < 256; ++i) {
        pairs[std::size_t(2 * i)] = UpperHexDigits[i >> 4];
        pairs[std::size_t(2 * i + 1)] = UpperHexDigits[i & 15];
    }
    return pairs;
}();

// The renderers below write either UTF-16 (QString) or bytes (terminal
// output); every character they produce is ASCII.
template <typename Char> Char *PutHexByte(Char *out, quint8 value)
{
    out[0] = Char(HexPairs[std::size_t(value) * 2]);
    out[1] = Char(HexPairs[std::size_t(value) * 2 + 1]);
    return out + 2;
}

// Writes value as `width` upper-case hex digits, most significant first,
// two digits a step from the right.
template <typename Char> Char *PutHex(Char *out, quint64 value, int width)
{
    // Digits above width are dropped. Value 0xABC with width 3 writes the pair BC into out[1..2]
    // and then A into out[0], giving "ABC".
    int i = width;
    for (; i >= 2; i -= 2) {
        const auto pair = std::size_t(value & 0xFF) * 2;
        out[i - 1] = Char(HexPairs[pair + 1]);
        out[i - 2] = Char(HexPairs[pair]);
        value >>= 8;
    }
    if (i > 0)
        out[0] = Char(UpperHexDigits[value & 0xF]);
    return out + width;
}

template <typename Char> Char *PutText(Char *out, std::string_view text)
{
    for (const char c : text)
        *out++ = Char(c);
    return out;
}

// The 36 characters between the braces of the registry form.
template <typename Char> Char *PutRegistryBody(Char *out, const TGuid &guid)
{
    // D1 goes most significant byte first, so the text shows the number rather than its memory
    // order.
    for (int shift = 24; shift >= 0; shift -= 8)
        out = PutHexByte(out, quint8(guid.D1 >> shift));
    *out++ = Char('-');
    out = PutHexByte(PutHexByte(out, quint8(guid.D2 >> 8)), quint8(guid.D2));
    *out++ = Char('-');
    out = PutHexByte(PutHexByte(out, quint8(guid.D3 >> 8)), quint8(guid.D3));
    *out++ = Char('-');
    // The first two D4 bytes form the fourth group and the remaining six the twelve-digit fifth
    // group.
    out = PutHexByte(PutHexByte(out, guid.D4[0]), guid.D4[1]);
    *out++ = Char('-');
    for (int i = 2; i < 8; ++i)
        out = PutHexByte(out, guid.D4[i]);
    return out;
}

// Value of each ASCII character as a hex digit, or -1.
constexpr std::array<qint8, 128> HexDigitValues = [] {
    std::array<qint8, 128> values{};
    for (auto &v : values)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        values[std::size_t(c)] = qint8(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        values[std::size_t(c)] = qint8(c - 'A' + 10);
        values[std::size_t(c - 'A' + 'a')] = qint8(c - 'A' + 10);
    }
    return values;
}();

// Reads `width` hex digits; false on any character that is not one.
template <typename Char> bool ReadHex(const Char *in, int width, quint32 &value)
{
    quint32 result = 0;
    // A single -1 digit sets the sign bit of the OR, so one test after the loop covers every
    // character; code units above 127, including non-ASCII UTF-16, count as invalid.
    int invalid = 0;
    for (int i = 0; i < width; ++i) {
        const auto c = std::make_unsigned_t<Char>(in[i]);
        const int digit = c < 128 ? HexDigitValues[c] : -1;
        invalid |= digit;
        // Masking keeps the shift defined even for an invalid digit; width is at most 8, so the
        // result fits 32 bits.
        result = (result << 4) | quint32(digit & 0xF);
    }
    value = result;
    return invalid >= 0;
}

// Reads the 8-4-4-4-12 groups starting at `in` (36 characters).
template <typename Char> bool ReadRegistryBody(const Char *in, TGuid &guid)
{
    // The dashes are checked first, at offsets 8, 13, 18 and 23 of the 8-4-4-4-12 layout.
    if (in[8] != Char('-') || in[13] != Char('-') || in[18] != Char('-') || in[23] != Char('-'))
        return false;
    TGuid parsed;
    quint32 d2 = 0, d3 = 0, byte = 0;
    if (!ReadHex(in, 8, parsed.D1) || !ReadHex(in + 9, 4, d2) || !ReadHex(in + 14, 4, d3))
        return false;
    parsed.D2 = quint16(d2);
    parsed.D3 = quint16(d3);
    // 19 and 21 are the two bytes of the fourth group; from 24 the twelve-digit group is read two
    // digits at a time.
    static constexpr int byteOffsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(in + byteOffsets[i], 2, byte))
            return false;
        parsed.D4[i] = quint8(byte);
    }
    // Written only after every group has parsed, so on failure the caller's guid is left
    // unchanged.
    guid = parsed;
    return true;
}

// Reads 32 hex digits in registry order.
bool ReadPlainHex(const char *in, TGuid &guid)
{
    TGuid parsed;
    quint32 d2 = 0, d3 = 0, byte = 0;
    // Same fields as the registry body with no dashes, so the groups sit next to each other at 0,
    // 8, 12 and 16.
    if (!ReadHex(in, 8, parsed.D1) || !ReadHex(in + 8, 4, d2) || !ReadHex(in + 12, 4, d3))
        return false;
    parsed.D2 = quint16(d2);
    parsed.D3 = quint16(d3);
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(in + 16 + 2 * i, 2, byte))
            return false;
        parsed.D4[i] = quint8(byte);
    }
    guid = parsed;
    return true;
}

} // namespace

// Writes exactly 38 characters, brace, 36, brace, with no terminator; out must have room for them.
void GuidToRegistryChars(const TGuid &guid, char16_t *out)
{
    *out++ = u'{';
    out = PutRegistryBody(out, guid);
    *out = u'}';
}

QString GuidToRegistryText(const TGuid &guid)
{
    // Left uninitialized because GuidToRegistryChars overwrites all RegistryTextLength characters.
    QString text(RegistryTextLength, Qt::Uninitialized);
    GuidToRegistryChars(guid, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

bool TryRegistryTextToGuid(const QString &text, TGuid &guid)
{
    // The length test comes first, so reading c[37] stays inside the string.
    if (text.size() != RegistryTextLength)
        return false;
    const char16_t *c = reinterpret_cast<const char16_t *>(text.constData());
    if (c[0] != u'{' || c[37] != u'}')
        return false;
    return ReadRegistryBody(c + 1, guid);
}

bool TryGuidTextToGuid(std::string_view text, TGuid &guid)
{
    static constexpr std::string_view UrnPrefix = "urn:uuid:";
    // Called only in the case whose size is the prefix plus 36, so text[i] for each prefix index
    // is in range; letters compare case-insensitively.
    const auto hasUrnPrefix = [&text] {
        for (std::size_t i = 0; i < UrnPrefix.size(); ++i)
            if (AsciiLower(char16_t(static_cast<unsigned char>(text[i]))) != char16_t(UrnPrefix[i]))
                return false;
        return true;
    };
    // The length alone selects the form: 45 for URN, 38 for braces or parentheses, 36 bare, 32
    // plain hex. A mixed pair such as "{...)" fails.
    switch (text.size()) {
    case UrnPrefix.size() + 36:
        return hasUrnPrefix() && ReadRegistryBody(text.data() + UrnPrefix.size(), guid);
    case 38: {
        const bool enclosed =
            (text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')');
        return enclosed && ReadRegistryBody(text.data() + 1, guid);
    }
    case 36:
        return ReadRegistryBody(text.data(), guid);
    case 32:
        return ReadPlainHex(text.data(), guid);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Output formats

namespace {

constexpr std::string_view FieldSeparator = ", ";
constexpr std::string_view WordSeparator = "-";
constexpr std::string_view HexPrefix = "0x";
constexpr std::string_view ConstDataOpen = "{";

// The renderers write into fixed buffers of MaxGuidBytesLength bytes, so the build fails if any
// row's bound exceeds it.
static_assert(
    [] {
        for (const TGuidFormat &format : GuidFormats)
            if (GuidFormatLengthBound(format) > std::size_t(MaxGuidBytesLength))
                return false;
        return true;
    }(),
    "MaxGuidBytesLength must hold the longest rendered GUID");
static_assert(DefaultGuidFormat >= 0 && DefaultGuidFormat < GuidFormatCount);

// "00" to "99": two digits a step halves the divisions of decimal output.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// Writes exactly `width` decimal digits of value (zero-padded), from the right.
template <typename Char> void PutDecimalDigits(Char *end, quint64 value, int width)
{
    // Digits above width are dropped. Value 1234 with width 5 writes "34", then "12", then '0',
    // giving "01234".
    while (width >= 2) {
        const auto pair = std::size_t(value % 100) * 2;
        value /= 100;
        *--end = Char(DigitPairs[pair + 1]);
        *--end = Char(DigitPairs[pair]);
        width -= 2;
    }
    if (width > 0)
        *--end = Char('0' + value % 10);
}

int DecimalWidth(quint64 value)
{
    int width = 1;
    // The cap of 20 digits, the most a quint64 holds, stops power from overflowing; 0 gives 1 and
    // 100 gives 3.
    for (quint64 power = 10; width < 20 && value >= power; power *= 10)
        ++width;
    return width;
}

template <typename Char> Char *PutDecimal(Char *out, quint64 value)
{
    const int width = DecimalWidth(value);
    PutDecimalDigits(out + width, value, width);
    return out + width;
}

template <typename Char> Char *PutDecimalPadded3(Char *out, quint8 value)
{
    // Always three digits: 7 gives "007" and 255 gives "255".
    out[0] = Char('0' + value / 100);
    out[1] = Char('0' + value / 10 % 10);
    out[2] = Char('0' + value % 10);
    return out + 3;
}

// The eleven members, each with the member prefix, joined by the field separator.
template <typename Char> Char *PutMemberList(Char *out, const TGuid &g, std::string_view memberPrefix)
{
    // Widths 8, 4, 4 and then 2 per D4 byte keep leading zeros; the prefix comes from the format
    // row.
    out = PutHex(PutText(out, memberPrefix), g.D1, 8);
    out = PutHex(PutText(PutText(out, FieldSeparator), memberPrefix), g.D2, 4);
    out = PutHex(PutText(PutText(out, FieldSeparator), memberPrefix), g.D3, 4);
    for (int i = 0; i < 8; ++i)
        out = PutHex(PutText(PutText(out, FieldSeparator), memberPrefix), g.D4[i], 2);
    return out;
}

template <typename Char> Char *PutConstGuidBody(Char *out, const TGuid &g)
{
    // D1, D2 and D3 come first. The eight D4 bytes follow after an opening brace, separated by the
    // field separator with none before the first.
    out = PutHex(PutText(out, HexPrefix), g.D1, 8);
    out = PutHex(PutText(PutText(out, FieldSeparator), HexPrefix), g.D2, 4);
    out = PutHex(PutText(PutText(out, FieldSeparator), HexPrefix), g.D3, 4);
    out = PutText(PutText(out, FieldSeparator), ConstDataOpen);
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            out = PutText(out, FieldSeparator);
        out = PutHex(PutText(out, HexPrefix), g.D4[i], 2);
    }
    return out;
}

quint32 Word32(const quint8 *image)
{
    // Little-endian read of four image bytes, matching the order GuidToBytes writes.
    return quint32(image[0]) | quint32(image[1]) << 8 | quint32(image[2]) << 16 | quint32(image[3]) << 24;
}

quint64 Word64(const quint8 *image)
{
    return quint64(Word32(image)) | quint64(Word32(image + 4)) << 32;
}

// The memory image read as one unsigned 128-bit number, in decimal. The number
// is held as four 32-bit limbs and divided by 10^9 until it is zero, so the
// result is exact on every compiler.
template <typename Char> Char *PutDecimal128(Char *out, const quint8 (&image)[16])
{
    // The image is read as one little-endian number, so bytes 12..15 form the most significant
    // limb.
    quint32 limbs[4] = {Word32(image + 12), Word32(image + 8), Word32(image + 4), Word32(image)};
    // 2^128 is below 10^39, so at most five chunks of nine digits arise.
    quint32 chunks[5];
    int chunkCount = 0;
    int first = 0; // most significant limb that is not zero
    do {
        // Quotient limbs only shrink, so zero limbs at the top stay zero and first never needs to
        // move back.
        while (first < 3 && limbs[first] == 0)
            ++first;
        quint64 remainder = 0;
        for (int i = first; i < 4; ++i) {
            // The remainder is below 10^9, under 2^30, so shifting it by 32 and adding a limb fits
            // in 64 bits.
            const quint64 current = (remainder << 32) | limbs[i];
            limbs[i] = quint32(current / 1000000000u);
            remainder = current % 1000000000u;
        }
        // Each pass peels off the lowest nine decimal digits: 1234567890123 yields the chunk
        // 567890123 and leaves 1234.
        chunks[chunkCount++] = quint32(remainder);
    } while (limbs[0] | limbs[1] | limbs[2] | limbs[3]);
    // The top chunk is written without padding and the rest are padded to nine digits, so chunks 1
    // and 5 give "1000000005".
    out = PutDecimal(out, chunks[--chunkCount]);
    while (chunkCount > 0) {
        PutDecimalDigits(out + 9, chunks[--chunkCount], 9);
        out += 9;
    }
    return out;
}

// The same number in hex, most significant byte first, without leading zero
// bytes; "00" for zero.
template <typename Char> Char *PutHex128(Char *out, const quint8 (&image)[16])
{
    // image[15] is the most significant byte, so a nonzero value there means no byte is skipped.
    if (image[15] != 0) {
        // Nearly every GUID: all 16 bytes, in a loop of fixed length.
        for (int i = 15; i >= 0; --i)
            out = PutHexByte(out, image[i]);
        return out;
    }
    int top = 14;
    // Stops at byte 0, so an all-zero image still writes one pair, "00".
    while (top > 0 && image[top] == 0)
        --top;
    for (int i = top; i >= 0; --i)
        out = PutHexByte(out, image[i]);
    return out;
}

// Turns A to Z into a to z and leaves every other character as it is. Hex
// digits mix letters and numbers at random, so this avoids a branch per
// character.
template <typename Char> void LowerAsciiLetters(Char *from, Char *to)
{
    for (; from != to; ++from) {
        // For c below 'A' the subtraction wraps to a large unsigned value, so one comparison
        // checks both ends. A match adds 0x20: 'F' gives 5 < 26 and becomes 'f', while '9' wraps
        // and stays as it is.
        const auto c = std::make_unsigned_t<Char>(*from);
        *from = Char(c | (unsigned(unsigned(c - 'A') < 26u) << 5));
    }
}

// The body of a form; see TGuidBody. Always inlined into RenderForm, where
// the row is a constant and only its own case is left.
Q_ALWAYS_INLINE char *PutBody(char *out, const TGuid &g, const TGuidFormat &format)
{
    // Read only by the Words32, Words64 and Number128 bodies.
    const bool decimal = format.Digits == TGuidDigits::Decimal;
    quint8 image[16];
    switch (format.Body) {
    case TGuidBody::Registry:
        return PutRegistryBody(out, g);
    case TGuidBody::PlainHex:
        // The registry digit order without dashes.
        for (int shift = 24; shift >= 0; shift -= 8)
            out = PutHexByte(out, quint8(g.D1 >> shift));
        out = PutHexByte(PutHexByte(out, quint8(g.D2 >> 8)), quint8(g.D2));
        out = PutHexByte(PutHexByte(out, quint8(g.D3 >> 8)), quint8(g.D3));
        for (const quint8 byte : g.D4)
            out = PutHexByte(out, byte);
        return out;
    case TGuidBody::Members:
        return PutMemberList(out, g, format.MemberPrefix);
    case TGuidBody::ConstInit:
        return PutConstGuidBody(out, g);
    case TGuidBody::Decimal:
        // D1, D2 and D3 are unpadded (D1 0x01020304 gives "16909060"), and each D4 byte is a
        // three-digit group.
        out = PutText(PutDecimal(out, g.D1), WordSeparator);
        out = PutText(PutDecimal(out, g.D2), WordSeparator);
        out = PutText(PutDecimal(out, g.D3), WordSeparator);
        out = PutText(PutDecimalPadded3(PutDecimalPadded3(out, g.D4[0]), g.D4[1]), WordSeparator);
        for (int i = 2; i < 8; ++i)
            out = PutDecimalPadded3(out, g.D4[i]);
        return out;
    case TGuidBody::Words32:
        // The words come from the memory image, not the fields. D2 0x0506 and D3 0x0708 occupy
        // bytes 06 05 08 07, so the second word reads as 0x07080506.
        GuidToBytes(g, image);
        for (int w = 0; w < 4; ++w) {
            if (w > 0)
                out = PutText(out, WordSeparator);
            out = decimal ? PutDecimal(out, Word32(image + 4 * w)) : PutHex(out, Word32(image + 4 * w), 8);
        }
        return out;
    case TGuidBody::Words64:
        GuidToBytes(g, image);
        for (int q = 0; q < 2; ++q) {
            if (q > 0)
                out = PutText(out, WordSeparator);
            out = decimal ? PutDecimal(out, Word64(image + 8 * q)) : PutHex(out, Word64(image + 8 * q), 16);
        }
        return out;
    case TGuidBody::Number128:
        GuidToBytes(g, image);
        return decimal ? PutDecimal128(out, image) : PutHex128(out, image);
    }
    // Reached only if Body holds none of the listed enumerators; nothing is written.
    return out;
}

// One form's renderer, made from its row at compile time: the row's texts
// and rules are constants here, so each form gets code of its own with no
// look-up of the row at run time.
template <std::size_t Index> char *RenderForm(char *out, const TGuid &g, bool lowerCase)
{
    // A constexpr reference, so the if constexpr tests on Head, Tail and LowerCase are settled per
    // row at compile time.
    constexpr const TGuidFormat &format = GuidFormats[Index];
    // Head and tail are copies of a length known here: the heads of the
    // declarations are long.
    if constexpr (!format.Head.empty())
        std::memcpy(out, format.Head.data(), format.Head.size());
    // The body starts right after the head, or at out when the head is empty.
    char *const body = out + format.Head.size();
    char *const bodyEnd = PutBody(body, g, format);
    if constexpr (!format.Tail.empty())
        std::memcpy(bodyEnd, format.Tail.data(), format.Tail.size());
    char *const end = bodyEnd + format.Tail.size();
    // Whole lowers the head and tail as well; otherwise only the body's letters change and the
    // row's texts keep their case.
    if (lowerCase) {
        if constexpr (format.LowerCase == TGuidLowerCase::Whole)
            LowerAsciiLetters(out, end);
        else
            LowerAsciiLetters(body, bodyEnd);
    }
    return end;
}

using TFormRenderer = char *(*)(char *out, const TGuid &g, bool lowerCase);

template <std::size_t... Index>
constexpr std::array<TFormRenderer, sizeof...(Index)> FormRenderers(std::index_sequence<Index...>)
{
    // One pointer per row in row order, so Renderers[i] renders GuidFormats[i].
    return {&RenderForm<Index>...};
}

constexpr auto Renderers = FormRenderers(std::make_index_sequence<std::size(GuidFormats)>());

} // namespace

char *PutDecimal128(char *out, const quint8 (&littleEndian)[16])
{
    // Non-template entry point to the 128-bit decimal writer; out needs room for up to 39 digits.
    return PutDecimal128<char>(out, littleEndian);
}

void AppendFormattedGuid(QString &out, const TGuid &guid, const TGuidRenderOptions &options)
{
    // With a template, FormatIndex and the format table are not used at all.
    if (options.Template) {
        out.append(options.Prefix);
        options.Template->Append(out, guid, options.LowerCase, options.SwapBytes);
        out.append(options.Suffix);
        out.append(options.LineEnd);
        return;
    }
    // Sized by MaxGuidBytesLength, which the static_assert holds every form to. The text is all
    // ASCII, so reading it as Latin-1 keeps it as is.
    char body[MaxGuidBytesLength];
    const char *end = RenderGuidBytes(body, guid, options.FormatIndex, options.LowerCase, options.SwapBytes);
    out.append(options.Prefix);
    out.append(QLatin1StringView(body, end - body));
    out.append(options.Suffix);
    out.append(options.LineEnd);
}

QString FormatGuid(const TGuid &guid, const TGuidRenderOptions &options)
{
    QString text;
    // An upper bound on the final length, so the appends that follow need no further allocation.
    const qsizetype body = options.Template ? options.Template->LengthBound() : MaxGuidBytesLength;
    text.reserve(options.Prefix.size() + body + options.Suffix.size() + options.LineEnd.size());
    AppendFormattedGuid(text, guid, options);
    return text;
}

char *RenderGuidBytes(char *out, const TGuid &guid, int formatIndex, bool lowerCase, bool swapBytes)
{
    // An index outside the table converts nothing: the GUID stays in its
    // registry form, the form of row 0.
    const std::size_t row = IsGuidFormatIndex(formatIndex) ? std::size_t(formatIndex) : 0;
    // The swap happens before rendering, so every form, including the number forms built from the
    // image, sees the swapped value.
    return Renderers[row](out, swapBytes ? SwapGuidBytes(guid) : guid, lowerCase);
}

int FormatKeyToIndex(const QString &text)
{
    // The text is trimmed and upper-cased, then compared exactly, so a table key can match only if
    // it has no lower-case letters. Empty slots are skipped, and the first match in row order
    // wins.
    const QString key = ToAsciiUpper(TrimControlView(text));
    for (int index = 0; index < GuidFormatCount; ++index)
        for (const std::u16string_view candidate : GuidFormats[index].Keys)
            if (!candidate.empty() && QStringView(key) == QStringView(candidate))
                return index;
    return -1;
}

namespace {

QString TableText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

QString GuidFormatName(int formatIndex)
{
    // An index outside the table gives an empty string instead of reading past the rows.
    return IsGuidFormatIndex(formatIndex) ? TableText(GuidFormats[formatIndex].Name) : QString();
}

QString GuidFormatSample(int formatIndex)
{
    return IsGuidFormatIndex(formatIndex) ? TableText(GuidFormats[formatIndex].Sample) : QString();
}

QStringList GuidFormatKeys(int formatIndex)
{
    QStringList keys;
    if (!IsGuidFormatIndex(formatIndex))
        return keys;
    // Empty key slots are skipped; the rest keep their table order.
    for (const std::u16string_view key : GuidFormats[formatIndex].Keys)
        if (!key.empty())
            keys.append(TableText(key));
    return keys;
}

QString GuidFormatRange()
{
    // The highest valid index is GuidFormatCount minus one, matching IsGuidFormatIndex.
    return QStringLiteral("0 to %1").arg(GuidFormatCount - 1);
}
