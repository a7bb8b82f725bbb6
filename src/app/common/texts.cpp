/*
 * Keeps one process-wide text lookup, together with the owner that installed it. Every GetString
 * passes through that lookup when one is set, and returns the default otherwise. A counted text
 * first picks its plural row and then puts the count's grouped digits in place of "%1".
 */
#include "texts.h"

#include "apputils.h"
#include "pluralform.h"
#include "textcatalogue.h"

#include <utility>

namespace {
struct TInstalledLookup
{
    TStringLookup Lookup;
    // Null whenever no lookup is installed.
    const void *Owner = nullptr;
};

TInstalledLookup &Installed()
{
    static TInstalledLookup installed;
    return installed;
}
} // namespace

QString GetString(const QString &key, const QString &defaultText)
{
    const TStringLookup &lookup = Installed().Lookup;
    return lookup ? lookup(key, defaultText) : defaultText;
}

QString GetString(const QString &key)
{
    return GetString(key, CatalogueText(key));
}

QString GetCountString(const QString &key, qint64 count, QLocale::Language language)
{
    return GetString(PluralKey(key, PluralFormOf(language, count))).arg(GroupDigits(count));
}

void SetStringLookup(TStringLookup lookup, const void *owner)
{
    Installed().Lookup = std::move(lookup);
    // An empty lookup leaves no owner, so ClearStringLookup then does nothing for any owner but
    // nullptr.
    Installed().Owner = Installed().Lookup ? owner : nullptr;
}

void ClearStringLookup(const void *owner)
{
    // Only the installer can clear, so one owner going away never removes another's lookup.
    if (Installed().Owner == owner)
        SetStringLookup(nullptr);
}
