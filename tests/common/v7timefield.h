#pragma once
// The 48-bit Unix-millisecond field a time-ordered (version 7) GUID begins
// with, read from its bytes in RFC order, independently of the generator.

#include "guidversions.h"

inline quint64 TimeField(const TGuid &guid)
{
    quint8 bytes[16];
    GuidToRfcBytes(guid, bytes);
    quint64 ms = 0;
    for (int i = 0; i < 6; ++i)
        ms = ms << 8 | bytes[i];
    return ms;
}
