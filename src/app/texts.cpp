/*
 * Holds one process-wide text lookup; GetString asks it, or returns the default text while none is
 * set.
 */
#include "texts.h"

#include <utility>

namespace {
TStringLookup &Lookup()
{
    // Made on first use, so a call before SetStringLookup finds it empty.
    static TStringLookup lookup;
    return lookup;
}
} // namespace

QString GetString(const QString &key, const QString &defaultText)
{
    const TStringLookup &lookup = Lookup();
    return lookup ? lookup(key, defaultText) : defaultText;
}

void SetStringLookup(TStringLookup lookup)
{
    Lookup() = std::move(lookup);
}
