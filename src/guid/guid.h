#pragma once
// GUID value, generation, byte order and the output formats.
// Plain computation: no widgets, no state beyond the pseudo-random generator.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "errors.h"
#include "guidformats.h"
#include "platform.h"

#include <algorithm>
#include <memory>
#include <string_view>

class TGuidTemplate;

struct TGuid
{
    quint32 D1;
    quint16 D2;
    quint16 D3;
    quint8 D4[8];

    friend bool operator==(const TGuid &a, const TGuid &b) noexcept
    {
        return a.D1 == b.D1 && a.D2 == b.D2 && a.D3 == b.D3 && std::equal(a.D4, a.D4 + 8, b.D4);
    }
};
static_assert(sizeof(TGuid) == 16, "TGuid must be the 16-byte GUID record");

// Raised by NewGuid when the system's GUID source fails; carries the code.
using EOSError = platform::EOSError;

// --- Generation -------------------------------------------------------------

// A new GUID from the system. With winCompat false, D3 is replaced by
// RandomD3(). Raises EOSError when the system source fails.
TGuid NewGuid(bool winCompat);

// The source NewGuid asks for the system's GUID (its 16-byte memory image).
// Tests install a failing one; nullptr restores the system's. Returns the
// previous source.
using TSystemGuidSource = void (*)(unsigned char (&bytes)[16]);
TSystemGuidSource SetSystemGuidSource(TSystemGuidSource source);

// The process-wide 32-bit pseudo-random generator.
void RandomSeed(quint32 state);
quint32 RandomState();
// One draw in 0 .. n-1: state := state * 134775813 + 1, then (state * n) >> 32.
// The state is seeded once, when the program starts, from the high-resolution
// counter, and never reseeded.
quint32 RandomDraw(quint64 n);
int RandomInRange(int low, int high, int fallback);
quint16 RandomD3();

// --- Registry form and byte order -------------------------------------------

inline constexpr int RegistryTextLength = 38;

QString GuidToRegistryText(const TGuid &guid);
// Writes the 38 registry-form characters to out (no allocation).
void GuidToRegistryChars(const TGuid &guid, char16_t *out);
bool TryRegistryTextToGuid(const QString &text, TGuid &guid);
// Reads the registry form with or without its braces, in parentheses, as a
// URN ("urn:uuid:" in any case), or 32 hex digits in the same order; hex
// digits in any case. Nothing else around them.
bool TryGuidTextToGuid(std::string_view text, TGuid &guid);
TGuid SwapGuidBytes(const TGuid &guid);

// The 16-byte memory image: D1, D2, D3 least significant byte first, then D4.
void GuidToBytes(const TGuid &guid, quint8 (&bytes)[16]);
TGuid GuidFromBytes(const quint8 (&bytes)[16]);

// --- Output formats ---------------------------------------------------------

// The forms themselves, with GuidFormatCount, are the rows of GuidFormats
// (guidformats.h).

inline constexpr int DefaultGuidFormat = 3;

constexpr bool IsGuidFormatIndex(int formatIndex)
{
    return formatIndex >= 0 && formatIndex < GuidFormatCount;
}

// How a GUID becomes a line of output. Every member has its default, so that
// callers name the members they set (designated initializers) and a new
// member breaks none of them.
struct TGuidRenderOptions
{
    int FormatIndex = DefaultGuidFormat; // an index outside the table converts nothing: the registry form
    bool LowerCase = false;              // the GUID's part only; prefix and suffix stay as given
    bool SwapBytes = false;
    QString Prefix{};
    QString Suffix{};
    QString LineEnd{}; // written after the suffix; empty for a single text
    // A user output form: when set, rendered instead of FormatIndex, with
    // the same case, byte order, prefix, suffix and line end.
    std::shared_ptr<const TGuidTemplate> Template{};
};

// The one rendering of a GUID value: prefix, the GUID in the format, suffix,
// line end.
QString FormatGuid(const TGuid &guid, const TGuidRenderOptions &options);
// The same text appended to out: lists render line after line into one
// buffer, with no string per GUID.
void AppendFormattedGuid(QString &out, const TGuid &guid, const TGuidRenderOptions &options);

// The format index of a key, or -1 when the text is no key. Case and
// surrounding blanks do not count.
int FormatKeyToIndex(const QString &text);
// Every key of a format index, the preferred one first.
QStringList GuidFormatKeys(int formatIndex);

// The GUID's part of FormatGuid's text (no prefix, suffix or line end),
// written as ASCII bytes to out (room for MaxGuidBytesLength bytes needed).
// FormatGuid renders through this, and byte output in bulk uses it directly:
// no allocation, no UTF-16. Returns the end of the text.
inline constexpr int MaxGuidBytesLength = 128;
char *RenderGuidBytes(char *out, const TGuid &guid, int formatIndex, bool lowerCase, bool swapBytes);

// The format chooser's two columns; empty outside the table.
QString GuidFormatName(int formatIndex);
QString GuidFormatSample(int formatIndex);
// The indexes for option texts: "0 to 18".
QString GuidFormatRange();
// The registry form of the chooser's sample GUID.
inline constexpr char16_t SampleGuidText[] = u"{01020304-0506-0708-090A-0B0C0D0E0F10}";
