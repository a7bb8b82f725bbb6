/*
 * Converts GUIDs to and from RFC byte order (D1, D2 and D3 most significant byte first, then D4 as
 * it is) and builds versioned GUIDs on it: random version 4, time-ordered version 7, and
 * name-based versions 3 and 5. Each generator works on those bytes and stamps the version and
 * variant bits. TGuidV7Generator keeps the last millisecond and a counter across calls, so later
 * GUIDs sort after earlier ones. TGuidRunSource hands out blocks from such a generator, or calls
 * NewGuid when it has none.
 */
#include "guidversions.h"

#include <QCryptographicHash>

#include <algorithm>

// D1 0x6B29FC40 gives bytes 6B 29 FC 40.
void GuidToRfcBytes(const TGuid &guid, quint8 (&bytes)[16])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = quint8(guid.D1 >> (24 - 8 * i));
    bytes[4] = quint8(guid.D2 >> 8);
    bytes[5] = quint8(guid.D2);
    bytes[6] = quint8(guid.D3 >> 8);
    bytes[7] = quint8(guid.D3);
    std::copy(guid.D4, guid.D4 + 8, bytes + 8);
}

TGuid GuidFromRfcBytes(const quint8 (&bytes)[16])
{
    TGuid guid;
    guid.D1 = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
    guid.D2 = quint16(bytes[4] << 8 | bytes[5]);
    guid.D3 = quint16(bytes[6] << 8 | bytes[7]);
    std::copy(bytes + 8, bytes + 16, guid.D4);
    return guid;
}

// The version is the top nibble of D3: 0x1067 gives 1.
int GuidVersion(const TGuid &guid)
{
    return guid.D3 >> 12;
}

// The RFC variant has 10 in the two highest bits of D4[0]: 0xB3 & 0xC0 is 0x80, so it passes.
bool HasRfcVariant(const TGuid &guid)
{
    return (guid.D4[0] & 0xC0) == 0x80;
}

namespace {

// Keeps the low 12 bits of D3 and the low 6 bits of D4[0], then writes the version nibble and the
// variant bits 10.
void SetVersionAndVariant(TGuid &guid, int version)
{
    guid.D3 = quint16((guid.D3 & 0x0FFF) | (version << 12));
    guid.D4[0] = quint8((guid.D4[0] & 0x3F) | 0x80);
}

} // namespace

void FillRandomGuids(TGuid *out, std::size_t count, bool randomData3)
{
    // Random bytes are uniform whatever member they land in.
    platform::FillRandomBytes(out, count * sizeof(TGuid));
    for (std::size_t i = 0; i < count; ++i) {
        SetVersionAndVariant(out[i], 4);
        // RandomD3 replaces all of D3 after the stamp, version nibble included.
        if (randomData3)
            out[i].D3 = RandomD3();
    }
}

// --- Version 7 ------------------------------------------------------------------

TGuidV7Generator::TGuidV7Generator(TClock clock) : m_clock(clock ? clock : &platform::UnixTimeMilliseconds) {}

void TGuidV7Generator::Fill(TGuid *out, std::size_t count)
{
    constexpr quint64 counterLimit = quint64(1) << CounterBits;
    // The seed leaves the counter's top bit clear, so a new millisecond starts in the lower half
    // and has at least half the range left to count up.
    constexpr quint64 seedMask = (quint64(1) << (CounterBits - 1)) - 1;
    constexpr quint64 timeMask = (quint64(1) << 48) - 1;

    // Every GUID's own random bytes give the 32 random bits and, when a new
    // millisecond begins, the counter's starting value.
    platform::FillRandomBytes(out, count * sizeof(TGuid));
    quint64 now = 0;
    for (std::size_t i = 0; i < count; ++i) {
        quint8 bytes[16];
        GuidToRfcBytes(out[i], bytes);
        // Reading the clock costs more than making a GUID; a few dozen GUIDs
        // take far less than the clock's millisecond.
        if (i % ClockReadInterval == 0)
            now = m_clock() & timeMask;
        const quint64 seed = (quint64(bytes[6]) << 40 | quint64(bytes[7]) << 32 | quint64(bytes[8]) << 24 |
                              quint64(bytes[9]) << 16 | quint64(bytes[10]) << 8 | bytes[11]) &
                             seedMask;
        // A later millisecond restarts from the seed; the same or an earlier one, such as a clock
        // set back, keeps the stored time and only increments the counter.
        if (!m_started || now > m_lastMilliseconds) {
            m_lastMilliseconds = now;
            m_counter = seed;
            m_started = true;
        } else if (++m_counter == counterLimit) {
            // Counter exhausted: borrow the next millisecond.
            m_lastMilliseconds = (m_lastMilliseconds + 1) & timeMask;
            // Reseeding is safe here because the borrowed time is higher than before.
            m_counter = seed;
        }
        // The counter fills 42 bits around the version and variant: 4 in byte 6, 8 in byte 7, 6 in
        // byte 8 and 24 in bytes 9 to 11.
        for (int b = 0; b < 6; ++b)
            bytes[b] = quint8(m_lastMilliseconds >> (40 - 8 * b));
        bytes[6] = quint8(0x70 | ((m_counter >> 38) & 0x0F));
        bytes[7] = quint8(m_counter >> 30);
        bytes[8] = quint8(0x80 | ((m_counter >> 24) & 0x3F));
        bytes[9] = quint8(m_counter >> 16);
        bytes[10] = quint8(m_counter >> 8);
        bytes[11] = quint8(m_counter);
        out[i] = GuidFromRfcBytes(bytes);
    }
}

// The next Fill in the same or an earlier millisecond continues from counter + 1.
void TGuidV7Generator::Resume(quint64 milliseconds, quint64 counter)
{
    m_lastMilliseconds = milliseconds;
    m_counter = counter & ((quint64(1) << CounterBits) - 1);
    m_started = true;
}

TGuid TGuidV7Generator::Next()
{
    TGuid guid;
    Fill(&guid, 1);
    return guid;
}

TGuidRunSource::TGuidRunSource(TGuidV7Generator *timeOrdered, std::size_t count)
    : m_timeOrdered(timeOrdered), m_left(count)
{}

TGuid TGuidRunSource::Next(bool winCompat)
{
    if (!m_timeOrdered)
        return NewGuid(winCompat);
    if (m_taken == m_block.size()) {
        // Fetches no more than the GUIDs still expected, but at least one, so calls past count
        // still get GUIDs.
        m_block.resize(std::max<std::size_t>(1, std::min(m_left, BlockSize)));
        m_timeOrdered->Fill(m_block.data(), m_block.size());
        m_taken = 0;
    }
    if (m_left > 0)
        --m_left;
    return m_block[m_taken++];
}

// --- Name-based -----------------------------------------------------------------

TGuid NameBasedGuid(TNameHash hash, const TGuid &nameSpace, const QByteArray &name)
{
    quint8 bytes[16];
    GuidToRfcBytes(nameSpace, bytes);
    QCryptographicHash hasher(hash == TNameHash::Md5 ? QCryptographicHash::Md5 : QCryptographicHash::Sha1);
    // The namespace is hashed in RFC byte order and then the name; only the first 16 digest bytes
    // are kept, so SHA-1's last 4 are dropped.
    hasher.addData(QByteArrayView(reinterpret_cast<const char *>(bytes), 16));
    hasher.addData(name);
    const QByteArray digest = hasher.result();
    std::copy(digest.constBegin(), digest.constBegin() + 16, bytes);
    TGuid guid = GuidFromRfcBytes(bytes);
    SetVersionAndVariant(guid, hash == TNameHash::Md5 ? 3 : 5);
    return guid;
}

bool TryNamespaceToGuid(const QString &text, TGuid &nameSpace)
{
    // RFC 9562, section 6.6.
    static constexpr struct
    {
        const char *name;
        const char *guid;
    } wellKnown[] = {
        {"@dns", "6ba7b810-9dad-11d1-80b4-00c04fd430c8"},
        {"@url", "6ba7b811-9dad-11d1-80b4-00c04fd430c8"},
        {"@oid", "6ba7b812-9dad-11d1-80b4-00c04fd430c8"},
        {"@x500", "6ba7b814-9dad-11d1-80b4-00c04fd430c8"},
    };
    // Known names match after trimming and in any case, so " @DNS " works; any other text is read
    // as Latin-1 GUID text.
    const QString trimmed = text.trimmed();
    for (const auto &known : wellKnown)
        if (trimmed.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return TryGuidTextToGuid(known.guid, nameSpace);
    const QByteArray ascii = trimmed.toLatin1();
    return TryGuidTextToGuid(std::string_view(ascii.constData(), std::size_t(ascii.size())), nameSpace);
}
