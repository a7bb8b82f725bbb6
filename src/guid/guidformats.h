#pragma once
// The output forms of a GUID, one row each: everything the program knows of
// a form is in its row. The renderer (RenderGuidBytes in guid.cpp), the key
// look-up, the chooser, --list-formats and the option texts read this table;
// a new form is a new row at the end, so that the indexes stored in settings
// files and scripts keep their forms.

#include <cstddef>
#include <iterator>
#include <string_view>

// What a form writes from the GUID value between its head and its tail.
enum class TGuidBody
{
    Registry,  // 8-4-4-4-12 hex digits with hyphens, the registry form without braces
    PlainHex,  // the same 32 digits without hyphens
    Members,   // the eleven members, each after MemberPrefix, joined by ", "
    ConstInit, // D1, D2 and D3 with "0x", then "{" and the eight bytes of D4 with "0x", joined by ", "
    Decimal,   // D1, D2, D3 in decimal, then D4's bytes as three-digit groups (2 and 6), joined by "-"
    Words32,   // the 16-byte memory image as four 32-bit words, joined by "-"
    Words64,   // the memory image as two 64-bit words, joined by "-"
    Number128, // the memory image as one 128-bit number
};

// How Words32, Words64 and Number128 write their numbers.
enum class TGuidDigits
{
    Decimal, // no leading zeros
    Hex,     // upper case, the word's full width; Number128 drops leading zero bytes
};

// What lower case turns into a to z.
enum class TGuidLowerCase
{
    Whole,    // the whole text of the form
    BodyOnly, // the body only: the fixed words of a declaration keep their case
};

struct TGuidFormat
{
    std::u16string_view Keys[3] = {}; // for -f/--format; the preferred one first, unused ones empty
    std::u16string_view Name = {};    // the chooser's first column
    std::u16string_view Sample = {};  // the chooser's second column: display text only
    std::string_view Head = {};
    TGuidBody Body = TGuidBody::Registry;
    std::string_view MemberPrefix = {}; // Members only
    TGuidDigits Digits = TGuidDigits::Hex;
    std::string_view Tail = {};
    TGuidLowerCase LowerCase = TGuidLowerCase::Whole;
};

// The position in this table is the format index.
inline constexpr TGuidFormat GuidFormats[] = {
    {.Keys = {u"REG", u"HEXHCB", u"{HEX}"},
     .Name = u"Registry {xx-xx}",
     .Sample = u"{01020304-0506-0708-090A-0B0C0D0E0F10}",
     .Head = "{",
     .Tail = "}"},
    {.Keys = {u"HEXHSB"},
     .Name = u"Hex [xx-xx]",
     .Sample = u"[01020304-0506-0708-090A-0B0C0D0E0F10]",
     .Head = "[",
     .Tail = "]"},
    {.Keys = {u"HEXHP"},
     .Name = u"Hex (xx-xx)",
     .Sample = u"(01020304-0506-0708-090A-0B0C0D0E0F10)",
     .Head = "(",
     .Tail = ")"},
    {.Keys = {u"HEXH"}, .Name = u"Hex xx-xx", .Sample = u"01020304-0506-0708-090A-0B0C0D0E0F10"},
    {.Keys = {u"HEX"},
     .Name = u"Hex",
     .Sample = u"0102030405060708090A0B0C0D0E0F10",
     .Body = TGuidBody::PlainHex},
    {.Keys = {u"URN"},
     .Name = u"Uniform Resource Name",
     .Sample = u"urn:uuid:01020304-0506-0708-090A-0B0C0D0E0F10",
     .Head = "urn:uuid:"},
    {.Keys = {u"PASCAL"},
     .Name = u"GUID fields (Pascal)",
     .Sample = u"$01020304,$0506,$0708,$09,$0A,$0B,$0C,$0D,$0E,$0F,$10",
     .Body = TGuidBody::Members,
     .MemberPrefix = "$"},
    {.Keys = {u"CSTRUCT"},
     .Name = u"GUID members (C++)",
     .Sample = u"0x01020304,0x0506,0x0708,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10",
     .Body = TGuidBody::Members,
     .MemberPrefix = "0x"},
    {.Keys = {u"DELPHI"},
     .Name = u"Delphi interface",
     .Sample = u"['{01020304-0506-0708-090A-0B0C0D0E0F10}']",
     .Head = "['{",
     .Tail = "}']"},
    {.Keys = {u"OLE"},
     .Name = u"IMPLEMENT_OLECREATE",
     .Sample = u"IMPLEMENT_OLECREATE(<<class>>,<<external_name>>, "
               u"0x01020304,0x0506,0x0708,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10);",
     .Head = "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, ",
     .Body = TGuidBody::Members,
     .MemberPrefix = "0x",
     .Tail = ");",
     .LowerCase = TGuidLowerCase::BodyOnly},
    {.Keys = {u"DEF"},
     .Name = u"DEFINE_GUID",
     .Sample = u"DEFINE_GUID(<<name>>, 0x01020304,0x0506,0x0708,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10);",
     .Head = "DEFINE_GUID(<<name>>, ",
     .Body = TGuidBody::Members,
     .MemberPrefix = "0x",
     .Tail = ");",
     .LowerCase = TGuidLowerCase::BodyOnly},
    {.Keys = {u"CONSTGUID"},
     .Name = u"static const GUID",
     .Sample = u"static const GUID <<name>> = {0x01020304,0x0506,0x0708, "
               u"{0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10}};",
     .Head = "static const GUID <<name>> = {",
     .Body = TGuidBody::ConstInit,
     .Tail = "}};",
     .LowerCase = TGuidLowerCase::BodyOnly},
    {.Keys = {u"INT"},
     .Name = u"INT",
     .Sample = u"16909060-1286-1800-009010-011012013014015016",
     .Body = TGuidBody::Decimal},
    {.Keys = {u"INT32"},
     .Name = u"INT 32-bit",
     .Sample = u"16909060-117966086-202050057-269422093",
     .Body = TGuidBody::Words32,
     .Digits = TGuidDigits::Decimal},
    {.Keys = {u"HEX32"},
     .Name = u"HEX 32-bit",
     .Sample = u"01020304-07080506-0C0B0A09-100F0E0D",
     .Body = TGuidBody::Words32},
    {.Keys = {u"INT64"},
     .Name = u"INT 64-bit",
     .Sample = u"506660481424032516-1157159078456920585",
     .Body = TGuidBody::Words64,
     .Digits = TGuidDigits::Decimal},
    {.Keys = {u"HEX64"},
     .Name = u"HEX 64-bit",
     .Sample = u"0708050601020304-100F0E0D0C0B0A09",
     .Body = TGuidBody::Words64},
    {.Keys = {u"INT128"},
     .Name = u"INT 128-bit",
     .Sample = u"21345817372864405881775281973894447876",
     .Body = TGuidBody::Number128,
     .Digits = TGuidDigits::Decimal},
    {.Keys = {u"HEX128"},
     .Name = u"HEX 128-bit",
     .Sample = u"100F0E0D0C0B0A090708050601020304",
     .Body = TGuidBody::Number128},
};

inline constexpr int GuidFormatCount = int(std::size(GuidFormats));

// The longest body a form can write: 8, 4 and 4 hex digits for D1 to D3 and
// 2 per byte of D4; up to 10, 20 and 39 decimal digits for 32, 64 and 128 bits.
constexpr std::size_t GuidBodyLengthBound(const TGuidFormat &format)
{
    constexpr std::size_t separator = 2; // ", "
    const bool decimal = format.Digits == TGuidDigits::Decimal;
    switch (format.Body) {
    case TGuidBody::Registry:
        return 36;
    case TGuidBody::PlainHex:
        return 32;
    case TGuidBody::Members:
        return 11 * format.MemberPrefix.size() + 32 + 10 * separator;
    case TGuidBody::ConstInit:
        return 11 * 2 + 32 + 10 * separator + 1;
    case TGuidBody::Decimal:
        return 10 + 5 + 5 + 2 * 3 + 6 * 3 + 4;
    case TGuidBody::Words32:
        return 4 * (decimal ? 10 : 8) + 3;
    case TGuidBody::Words64:
        return 2 * (decimal ? 20 : 16) + 1;
    case TGuidBody::Number128:
        return decimal ? 39 : 32;
    }
    return 0;
}

// The longest text a form writes for any GUID, without prefix and suffix.
constexpr std::size_t GuidFormatLengthBound(const TGuidFormat &format)
{
    return format.Head.size() + GuidBodyLengthBound(format) + format.Tail.size();
}
