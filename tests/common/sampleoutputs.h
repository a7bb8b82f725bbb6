/*
 * Holds the expected rendering of one fixed sample GUID under every output form with default
 * options, as a table of literal texts. A test pairs each text with the format whose index is its
 * position in the list.
 */
#pragma once
// What each output form makes of the sample GUID {01020304-0506-0708-090A-
// 0B0C0D0E0F10} without options, one line per format index. A new form adds
// its line here.

#include <QString>
#include <QStringList>

// Builds a new list on each call, so a caller may change its copy freely. Entry i is the text for
// format index i: entry 1 swaps the braces for square brackets, and entry 4 drops both the braces
// and the hyphens.
inline QStringList SampleGuidOutputs()
{
    // The nineteen entries run in format-index order from 0 to 18 with no gaps. Only an entry's
    // position ties it to its form, so inserting a line anywhere but at the end shifts every later
    // form.
    return {
        QStringLiteral("{01020304-0506-0708-090A-0B0C0D0E0F10}"),
        QStringLiteral("[01020304-0506-0708-090A-0B0C0D0E0F10]"),
        QStringLiteral("(01020304-0506-0708-090A-0B0C0D0E0F10)"),
        QStringLiteral("01020304-0506-0708-090A-0B0C0D0E0F10"),
        QStringLiteral("0102030405060708090A0B0C0D0E0F10"),
        QStringLiteral("urn:uuid:01020304-0506-0708-090A-0B0C0D0E0F10"),
        QStringLiteral("$01020304, $0506, $0708, $09, $0A, $0B, $0C, $0D, $0E, $0F, $10"),
        QStringLiteral("0x01020304, 0x0506, 0x0708, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10"),
        QStringLiteral("['{01020304-0506-0708-090A-0B0C0D0E0F10}']"),
        QStringLiteral("IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, 0x01020304, 0x0506, 0x0708, "
                       "0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10);"),
        QStringLiteral("DEFINE_GUID(<<name>>, 0x01020304, 0x0506, 0x0708, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, "
                       "0x0E, 0x0F, 0x10);"),
        QStringLiteral("static const GUID <<name>> = {0x01020304, 0x0506, 0x0708, {0x09, 0x0A, 0x0B, "
                       "0x0C, 0x0D, 0x0E, 0x0F, 0x10}};"),
        QStringLiteral("16909060-1286-1800-009010-011012013014015016"),
        QStringLiteral("16909060-117966086-202050057-269422093"),
        QStringLiteral("01020304-07080506-0C0B0A09-100F0E0D"),
        QStringLiteral("506660481424032516-1157159078456920585"),
        QStringLiteral("0708050601020304-100F0E0D0C0B0A09"),
        QStringLiteral("21345817372864405881775281973894447876"),
        QStringLiteral("100F0E0D0C0B0A090708050601020304"),
    };
}
