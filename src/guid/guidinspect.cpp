/*
 * Reads a GUID's variant, its version and, for versions 1, 6 and 7, the clock inside it, then
 * writes them as a tab-separated or JSON line. InspectGuid classifies the value, testing nil and
 * max before the version. SetEmbeddedTime takes the clock bits from D1 to D3, or the ULID
 * milliseconds for version 7. UtcDateTime turns seconds into calendar text by arithmetic alone,
 * and DescribeGuid joins the facts to CanonicalText.
 */
#include "guidinspect.h"

#include "guidulid.h"
#include "guidversions.h"

namespace {

// 100-nanosecond ticks from the start of the Gregorian calendar
// (1582-10-15 00:00 UTC), where the clock of versions 1 and 6 counts from,
// to the Unix epoch.
constexpr qint64 GregorianToUnixTicks = 0x01B21DD213814000;
constexpr qint64 TicksPerSecond = 10000000;
constexpr qint64 SecondsPerDay = 86400;

// The variant is read from the top bits of D4[0]: 0x8F starts with 10 and gives "RFC 9562", 0xC5
// gives "Microsoft", and 0xE0 and above give "future".
const char *VariantName(const TGuid &guid)
{
    const quint8 bits = guid.D4[0];
    if ((bits & 0x80) == 0)
        return "NCS";
    if ((bits & 0xC0) == 0x80)
        return "RFC 9562";
    if ((bits & 0xE0) == 0xC0)
        return "Microsoft";
    return "future";
}

const char *VersionName(int version)
{
    static constexpr const char *names[16] = {
        "unused", "time",     "DCE",      "MD5",      "random",   "SHA-1",    "reordered time", "Unix time",
        "custom", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved",       "reserved"};
    // The mask keeps any int inside the 16 names.
    return names[version & 0xF];
}

// Rounds toward negative infinity for the positive divisors used here, where C++ rounds toward
// zero: FloorDivide(-1, 1000) has quotient 0 and remainder -1, so it gives -1, the earlier second.
qint64 FloorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Seconds since 1970 as a UTC date and time of day, proleptic Gregorian
// calendar (Howard Hinnant's days-to-civil algorithm).
QByteArray UtcDateTime(qint64 unixSeconds)
{
    const qint64 days = FloorDivide(unixSeconds, SecondsPerDay);
    const qint64 secondOfDay = unixSeconds - days * SecondsPerDay;
    // Counts days from a 1 March, so that a leap day falls at the end of a counted year; 146097
    // days are 400 Gregorian years, after which the calendar repeats.
    const qint64 z = days + 719468;
    const qint64 era = FloorDivide(z, 146097);
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    const qint64 day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // monthIndex counts from March, so 10 and 11 are January and February, which belong to the
    // next calendar year; hence the added 1.
    const qint64 month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // Years past 9999 (version 7 reaches 10889) in ISO 8601's expanded form,
    // as JavaScript writes them.
    const QByteArray yearText = year <= 9999 ? QByteArray::number(year).rightJustified(4, '0')
                                             : '+' + QByteArray::number(year).rightJustified(6, '0');
    return yearText + '-' + QByteArray::number(month).rightJustified(2, '0') + '-' +
           QByteArray::number(day).rightJustified(2, '0') + 'T' +
           QByteArray::number(secondOfDay / 3600).rightJustified(2, '0') + ':' +
           QByteArray::number(secondOfDay / 60 % 60).rightJustified(2, '0') + ':' +
           QByteArray::number(secondOfDay % 60).rightJustified(2, '0');
}

// Versions 1 and 6: 60 bits of 100-nanosecond ticks, shown to the tick.
QByteArray GregorianTime(quint64 ticks)
{
    // Ticks before 1970 give a negative count; floor division keeps the fraction between 0 and
    // 9999999, so one tick before 1970 shows as 23:59:59.9999999 of the previous day.
    const qint64 unixTicks = qint64(ticks) - GregorianToUnixTicks;
    const qint64 seconds = FloorDivide(unixTicks, TicksPerSecond);
    const qint64 fraction = unixTicks - seconds * TicksPerSecond;
    return UtcDateTime(seconds) + '.' + QByteArray::number(fraction).rightJustified(7, '0') + 'Z';
}

// Version 7: 48 bits of milliseconds since 1970, shown to the millisecond.
QByteArray UnixMillisecondsTime(quint64 milliseconds)
{
    return UtcDateTime(qint64(milliseconds / 1000)) + '.' +
           QByteArray::number(milliseconds % 1000).rightJustified(3, '0') + 'Z';
}

void SetGregorianTime(TGuidFacts &facts, quint64 ticks)
{
    facts.Time = GregorianTime(ticks);
    // 10000 ticks make a millisecond; the floor division rounds down, before 1970 too.
    facts.UnixMilliseconds = FloorDivide(qint64(ticks) - GregorianToUnixTicks, TicksPerSecond / 1000);
}

void SetEmbeddedTime(TGuidFacts &facts, const TGuid &guid, int version)
{
    switch (version) {
    case 1: // time_low, time_mid, then the version and time_high
        // The mask drops the version in D3's top four bits; its low 12 bits are the clock's top
        // bits, above D2's 16 and D1's 32, 60 bits in all.
        SetGregorianTime(facts, quint64(guid.D3 & 0x0FFF) << 48 | quint64(guid.D2) << 32 | guid.D1);
        break;
    case 6: // the same clock, most significant bits first
        // Here D1 holds the top 32 bits, shifted past D2's 16 and D3's 12.
        SetGregorianTime(facts, quint64(guid.D1) << 28 | quint64(guid.D2) << 12 | (guid.D3 & 0x0FFF));
        break;
    case 7:
        facts.Time = UnixMillisecondsTime(UlidMilliseconds(guid));
        facts.UnixMilliseconds = qint64(UlidMilliseconds(guid));
        break;
    default:
        break;
    }
}

// The byte order GuidToRfcBytes gives makes no difference to a test of all sixteen bytes against
// one value.
bool AllBytesAre(const TGuid &guid, quint8 value)
{
    quint8 bytes[16];
    GuidToRfcBytes(guid, bytes);
    for (const quint8 byte : bytes)
        if (byte != value)
            return false;
    return true;
}

QByteArray CanonicalText(const TGuid &guid)
{
    char text[MaxGuidBytesLength];
    const char *end = RenderGuidBytes(text, guid, DefaultGuidFormat, true, false);
    return QByteArray(text, end - text);
}

QByteArray JsonValue(const char *text)
{
    // A null pointer becomes JSON null; other text is quoted as it stands.
    return text ? '"' + QByteArray(text) + '"' : QByteArrayLiteral("null");
}

} // namespace

TGuidFacts InspectGuid(const TGuid &guid)
{
    TGuidFacts facts;
    facts.Variant = VariantName(guid);
    // Nil and max keep the variant their bits give but get a type with no version or time.
    if (AllBytesAre(guid, 0x00)) {
        facts.Type = "nil";
    } else if (AllBytesAre(guid, 0xFF)) {
        facts.Type = "max";
    } else if (HasRfcVariant(guid)) {
        const int version = GuidVersion(guid);
        facts.Version = version;
        facts.Type = VersionName(version);
        SetEmbeddedTime(facts, guid, version);
    }
    return facts;
}

QByteArray UtcMillisecondsText(qint64 unixMilliseconds)
{
    // -1 ms gives second -1 and 999 ms: 1969-12-31T23:59:59.999Z.
    const qint64 seconds = FloorDivide(unixMilliseconds, 1000);
    return UtcDateTime(seconds) + '.' +
           QByteArray::number(unixMilliseconds - seconds * 1000).rightJustified(3, '0') + 'Z';
}

QByteArray DescribeGuid(const TGuid &guid, bool json, bool fromUlid)
{
    const TGuidFacts facts = InspectGuid(guid);
    // An empty text stands for no version: the text form shows "-", JSON null.
    const QByteArray version = facts.Version ? QByteArray::number(*facts.Version) : QByteArray();
    const QByteArray ulidTime = fromUlid ? UtcMillisecondsText(qint64(UlidMilliseconds(guid))) : QByteArray();
    if (json) {
        // Every value is ours (hex digits and fixed words): nothing needs escaping.
        return "{\"guid\":\"" + CanonicalText(guid) + "\",\"variant\":" + JsonValue(facts.Variant) +
               ",\"version\":" + (facts.Version ? version : QByteArrayLiteral("null")) +
               ",\"type\":" + JsonValue(facts.Type) +
               ",\"time\":" + JsonValue(facts.Time ? facts.Time->constData() : nullptr) +
               (fromUlid ? ",\"ulid_time\":" + JsonValue(ulidTime.constData()) : QByteArray()) + '}';
    }
    const auto field = [](const QByteArray &text) { return text.isEmpty() ? QByteArrayLiteral("-") : text; };
    return CanonicalText(guid) + '\t' + facts.Variant + '\t' + field(version) + '\t' +
           field(facts.Type ? QByteArray(facts.Type) : QByteArray()) + '\t' +
           field(facts.Time.value_or(QByteArray())) + (fromUlid ? '\t' + ulidTime : QByteArray());
}
