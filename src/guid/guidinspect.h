#pragma once
// What a GUID's own bits say about it: the variant, the version with its
// name and, for the time-based versions, the moment it was made. The
// terminal's --inspect and the window's details both read it from here.
// RFC 9562 numbers the bits in the order of the text.

#include <QByteArray>
#include <QtGlobal>

#include "guid.h"

#include <optional>

struct TGuidFacts
{
    const char *Variant = "";       // "NCS", "RFC 9562", "Microsoft" or "future"
    std::optional<int> Version;     // for the RFC 9562 variant only
    const char *Type = nullptr;     // the version's name, or "nil" / "max"; nullptr for none
    std::optional<QByteArray> Time; // versions 1, 6 and 7: UTC in ISO 8601
    // The same moment in milliseconds since 1970 UTC (versions 1 and 6
    // rounded down to the millisecond), for a local time.
    std::optional<qint64> UnixMilliseconds;
};

TGuidFacts InspectGuid(const TGuid &guid);

// Milliseconds since 1970 UTC as ISO 8601 to the millisecond, with "Z".
QByteArray UtcMillisecondsText(qint64 unixMilliseconds);

// One line without its line end. As text, tab-separated: the canonical form
// (8-4-4-4-12, lower case), the variant, the version, its name and the UTC
// time in ISO 8601, "-" where a field does not apply. As JSON, one object
// with the keys guid, variant, version, type and time (null where a field
// does not apply). fromUlid: the GUID was read as a ULID, whose first 48
// bits are a time of its own; it is added as a sixth field (JSON:
// ulid_time).
QByteArray DescribeGuid(const TGuid &guid, bool json, bool fromUlid = false);
