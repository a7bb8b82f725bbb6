#pragma once
// The rendering of a GUID given as text, as the tests state it: a GUID in
// the registry form renders as its value does; any other text keeps its
// characters and is rewritten by the text rules of the brace and hyphen
// forms, or wrapped by the declarations. The program renders values only
// (FormatGuid with TGuidRenderOptions); this is the reference the tests hold
// it to and the shorthand they use for a stored registry text.

#include <QString>

#include "errors.h"
#include "guid.h"

// Raised when a text that is no GUID must be byte-swapped.
class EConvertError : public EQuorvaleError
{
public:
    using EQuorvaleError::EQuorvaleError;
};

namespace formatguidtext {

// The registry form exactly as GuidToRegistryText writes it: only such a
// text renders the same from its value as from its characters.
inline bool IsCanonicalRegistryText(const QString &text, const TGuid &guid)
{
    return text == GuidToRegistryText(guid);
}

// The forms whose rule reads the GUID value rather than its characters.
inline bool ReadsTheValue(int formatIndex)
{
    if (!IsGuidFormatIndex(formatIndex))
        return false;
    const TGuidBody body = GuidFormats[formatIndex].Body;
    return body != TGuidBody::Registry && body != TGuidBody::PlainHex;
}

inline void ReplaceFirst(QString &text, QChar what, QChar with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text[at] = with;
}

inline void RemoveFirst(QString &text, QChar what)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.remove(at, 1);
}

inline QString LowerAscii(QString text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

inline QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The text rules: the brace and hyphen forms rewrite the characters, the
// two statements wrap them, every other form leaves them as they are.
inline QString TextRule(QString text, int formatIndex, bool lowerCase)
{
    switch (formatIndex) {
    case 1:
    case 2:
        ReplaceFirst(text, u'{', formatIndex == 1 ? u'[' : u'(');
        ReplaceFirst(text, u'}', formatIndex == 1 ? u']' : u')');
        break;
    case 3:
    case 4:
    case 5:
        RemoveFirst(text, u'{');
        RemoveFirst(text, u'}');
        if (formatIndex == 4)
            text.remove(u'-');
        if (formatIndex == 5)
            text.prepend(QStringLiteral("urn:uuid:"));
        break;
    case 8:
        text = QStringLiteral("['") + text + QStringLiteral("']");
        break;
    case 9:
    case 10: {
        const TGuidFormat &format = GuidFormats[formatIndex];
        return Latin1(format.Head) + (lowerCase ? LowerAscii(text) : text) + Latin1(format.Tail);
    }
    default:
        break;
    }
    const bool wholeLowerCase =
        !IsGuidFormatIndex(formatIndex) || GuidFormats[formatIndex].LowerCase == TGuidLowerCase::Whole;
    return lowerCase && wholeLowerCase ? LowerAscii(text) : text;
}

} // namespace formatguidtext

// The text rendered in the form, with lower case, swapped bytes, prefix and
// suffix. Raises EConvertError when a text that is no GUID must be swapped.
inline QString FormatGuidText(const QString &text, int formatIndex, bool lowerCase, bool swapBytes,
                              const QString &prefix, const QString &suffix)
{
    using namespace formatguidtext;
    TGuid guid;
    const bool isGuid = TryRegistryTextToGuid(text, guid);
    if (swapBytes && !isGuid)
        throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(text));
    if (isGuid && (swapBytes || ReadsTheValue(formatIndex) || IsCanonicalRegistryText(text, guid)))
        return FormatGuid(guid, {formatIndex, lowerCase, swapBytes, prefix, suffix, QString(), nullptr});
    return prefix + TextRule(text, formatIndex, lowerCase) + suffix;
}
