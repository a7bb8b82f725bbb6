#pragma once
// The GUID versions of RFC 9562 that a terminal user asks for: random
// (version 4), time-ordered (version 7) and name-based (versions 3 and 5).
// RFC 9562 numbers the bytes of a GUID in the order of its text, which is
// the order of `TGuid`'s members, each most significant byte first.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "guid.h"

#include <cstddef>
#include <vector>

// The 16 bytes in the order of the text (RFC 9562 network order).
void GuidToRfcBytes(const TGuid &guid, quint8 (&bytes)[16]);
TGuid GuidFromRfcBytes(const quint8 (&bytes)[16]);

// The version field (first digit of the third group) and whether the variant
// bits are RFC 9562's 10xx.
int GuidVersion(const TGuid &guid);
bool HasRfcVariant(const TGuid &guid);

// Fills out with version-4 GUIDs, all random bytes drawn in one request.
// With randomData3 the third group is then replaced, GUID by GUID, by the
// engine's RandomD3(), as NewGuid(false) does. Raises EOSError when the
// system's random source fails.
void FillRandomGuids(TGuid *out, std::size_t count, bool randomData3);

// Version-7 GUIDs: 48-bit Unix time in milliseconds, version 7, variant 10,
// then a 42-bit counter (the 12 bits after the version and the 30 bits after
// the variant) and 32 random bits. The counter starts at a random value below
// 2^41 in each new millisecond and counts up within it, so one generator
// hands out strictly rising values even when the clock stands still or steps
// back; when the counter runs out the time field moves one millisecond ahead.
class TGuidV7Generator
{
public:
    using TClock = quint64 (*)(); // milliseconds since 1970 UTC
    static constexpr int CounterBits = 42;
    // Fill reads the clock for the first GUID and then every this many.
    static constexpr std::size_t ClockReadInterval = 64;

    // nullptr: the system's real-time clock.
    explicit TGuidV7Generator(TClock clock = nullptr);

    // Raises EOSError when the system's random source fails.
    void Fill(TGuid *out, std::size_t count);
    TGuid Next();

    // Continues after a GUID with this time field and counter, as if it had
    // been the last one handed out.
    void Resume(quint64 milliseconds, quint64 counter);

    // The time field and counter of the last GUID handed out.
    quint64 LastMilliseconds() const { return m_lastMilliseconds; }
    quint64 LastCounter() const { return m_counter; }

private:
    TClock m_clock;
    quint64 m_lastMilliseconds = 0;
    quint64 m_counter = 0;
    bool m_started = false;
};

// The GUIDs of one generation run, handed out one at a time: random ones
// from NewGuid, time-ordered ones from a generator that outlives the run, so
// that the next run goes on rising. Time-ordered GUIDs are drawn in blocks,
// asking the random source and the clock once per block, and never more than
// the run has left to make.
class TGuidRunSource
{
public:
    // timeOrdered: the generator to draw from; nullptr makes random GUIDs.
    TGuidRunSource(TGuidV7Generator *timeOrdered, std::size_t count);

    // winCompat is NewGuid's; time-ordered GUIDs have their own version.
    // Raises EOSError when the system's random source fails.
    TGuid Next(bool winCompat);

    static constexpr std::size_t BlockSize = 512;

private:
    TGuidV7Generator *m_timeOrdered;
    std::size_t m_left;
    std::vector<TGuid> m_block;
    std::size_t m_taken = 0;
};

// Name-based GUIDs: the hash of the namespace's 16 bytes followed by the name,
// version 3 with MD5 and version 5 with SHA-1.
enum class TNameHash
{
    Md5,
    Sha1
};
TGuid NameBasedGuid(TNameHash hash, const TGuid &nameSpace, const QByteArray &name);

// A namespace given by the user: "@dns", "@url", "@oid", "@x500" (any case)
// or a GUID in one of the forms TryGuidTextToGuid reads.
bool TryNamespaceToGuid(const QString &text, TGuid &nameSpace);
