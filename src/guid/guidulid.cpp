#include "guidulid.h"

#include "guidversions.h"

#include <array>

namespace {

constexpr char UpperDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr char LowerDigits[] = "0123456789abcdefghjkmnpqrstvwxyz";

// The value of each character, -1 for none; I, L and O read as Crockford
// reads them (1, 1, 0), and U stays out of the alphabet.
constexpr std::array<signed char, 256> DigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 32; ++i) {
        values[std::size_t(static_cast<unsigned char>(UpperDigits[i]))] = static_cast<signed char>(i);
        values[std::size_t(static_cast<unsigned char>(LowerDigits[i]))] = static_cast<signed char>(i);
    }
    for (const char c : {'I', 'i', 'L', 'l'})
        values[std::size_t(static_cast<unsigned char>(c))] = 1;
    for (const char c : {'O', 'o'})
        values[std::size_t(static_cast<unsigned char>(c))] = 0;
    return values;
}();

} // namespace

bool TryUlidTextToGuid(std::string_view text, TGuid &guid)
{
    if (text.size() != std::size_t(UlidTextLength))
        return false;
    // 130 bits of digits: the two highest must be zero, so the first digit is 0 to 7.
    quint64 high = 0; // bits 127..64
    quint64 low = 0;  // bits 63..0
    for (const char c : text) {
        const int value = DigitValues[std::size_t(static_cast<unsigned char>(c))];
        if (value < 0)
            return false;
        if (high >> 59 != 0)
            return false; // the value would pass 128 bits
        high = high << 5 | low >> 59;
        low = low << 5 | quint64(value);
    }
    quint8 bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = quint8(high >> (56 - 8 * i));
        bytes[8 + i] = quint8(low >> (56 - 8 * i));
    }
    guid = GuidFromRfcBytes(bytes);
    return true;
}

char *PutUlidChars(char *out, const quint8 (&rfcBytes)[16], bool lowerCase)
{
    const char *digits = lowerCase ? LowerDigits : UpperDigits;
    quint64 high = 0;
    quint64 low = 0;
    for (int i = 0; i < 8; ++i) {
        high = high << 8 | rfcBytes[i];
        low = low << 8 | rfcBytes[8 + i];
    }
    // 26 digits of 5 bits from bit 129 down: the first holds bits 129..125.
    for (int digit = 0; digit < UlidTextLength; ++digit) {
        const int shift = 125 - 5 * digit; // the lowest bit of this digit
        quint64 value;
        if (shift >= 64)
            value = high >> (shift - 64);
        else if (shift > 59)
            value = high << (64 - shift) | low >> shift;
        else
            value = low >> shift;
        *out++ = digits[value & 31];
    }
    return out;
}

QString GuidToUlidText(const TGuid &guid, bool lowerCase)
{
    quint8 bytes[16];
    GuidToRfcBytes(guid, bytes);
    char text[UlidTextLength];
    PutUlidChars(text, bytes, lowerCase);
    return QString::fromLatin1(text, UlidTextLength);
}

quint64 UlidMilliseconds(const TGuid &guid)
{
    return quint64(guid.D1) << 16 | guid.D2;
}
