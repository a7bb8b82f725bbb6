#pragma once
// ULIDs: the same 128 bits as a GUID, written as 26 characters of Crockford's
// base 32 (the bits most significant first, in the order of the GUID's text,
// two zero bits in front). The first 48 bits are a Unix time in
// milliseconds, as in a version-7 GUID, so the ULID of a version-7 GUID
// sorts in the order the GUID was made.

#include <QString>
#include <QtGlobal>

#include "guid.h"

#include <string_view>

inline constexpr int UlidTextLength = 26;

// Reads 26 characters of Crockford's base 32 in any case; I and L read as 1
// and O as 0. The first character is at most 7 (the value has 128 bits).
// Nothing else around them.
bool TryUlidTextToGuid(std::string_view text, TGuid &guid);

// Writes the 26 characters for the GUID (no allocation); digits and upper-
// or lower-case letters of Crockford's alphabet. Returns the end.
char *PutUlidChars(char *out, const quint8 (&rfcBytes)[16], bool lowerCase);
QString GuidToUlidText(const TGuid &guid, bool lowerCase = false);

// The ULID's own time: its first 48 bits, milliseconds since 1970 UTC.
quint64 UlidMilliseconds(const TGuid &guid);
