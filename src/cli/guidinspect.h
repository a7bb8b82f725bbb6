#pragma once
// What a GUID's own bits say about it, for quorvale-cli --inspect: the
// variant, the version with its name and, for the time-based versions, the
// moment it was made. RFC 9562 numbers the bits in the order of the text.

#include <QByteArray>

#include "guid.h"

// One line without its line end. As text, tab-separated: the canonical form
// (8-4-4-4-12, lower case), the variant, the version, its name and the UTC
// time in ISO 8601, "-" where a field does not apply. As JSON, one object
// with the keys guid, variant, version, type and time (null where a field
// does not apply).
QByteArray DescribeGuid(const TGuid &guid, bool json);
