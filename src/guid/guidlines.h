#pragma once
// GUIDs read from text one per line: the one rule for quorvale-cli's input
// and the window's paste. A line ends at LF, CR LF or a lone CR; blanks
// (space, tab, vertical tab, form feed) around the GUID are allowed; every
// form TryGuidTextToGuid reads is accepted, and a ULID (the same 128 bits,
// TryUlidTextToGuid), nothing else on the line.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "guid.h"

#include <functional>
#include <optional>
#include <vector>

// Space, tab, vertical tab or form feed.
constexpr bool IsLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The first CR or LF in [begin, end), or end.
const char *FindLineEnd(const char *begin, const char *end);

// The line without its blanks at either end.
QByteArrayView TrimLineBlanks(QByteArrayView line);

// A GUID in any form TryGuidTextToGuid reads, or a ULID.
bool TryGuidOrUlidTextToGuid(std::string_view text, TGuid &guid);

// The GUID the line holds, or nothing.
std::optional<TGuid> GuidFromLine(QByteArrayView line);

// Hands every line of text to visit, without its line end, until visit
// returns false (then false is returned). A last line without a line end
// counts unless it is empty.
bool ForEachLine(QByteArrayView text, const std::function<bool(QByteArrayView line)> &visit);

// The lines that hold more than blanks.
qsizetype CountNonBlankLines(QByteArrayView text);

// What reading a pasted text gave.
struct TPastedGuids
{
    std::vector<TGuid> Guids;   // in the order of their lines
    qsizetype SkippedLines = 0; // non-blank lines that hold no GUID
    QString FirstSkipped;       // the first of them without its blanks, as QuotableLineText shows it
    bool Stopped = false;       // the stop request ended the reading early
};

// The most lines a paste takes.
inline constexpr qsizetype MaxPastedLines = 250000;
// How much of a skipped line a message shows before "...".
inline constexpr qsizetype ShownSkippedLength = 40;

// A line of text as a message quotes it, without the quotation marks: read
// as UTF-8, with every character that would not show as itself written as
// an escape, so that the quote never looks like something it is not (a
// line "\uFEFF{GUID}" must not pass for a GUID). Escaped: tab, CR and LF as
// \t, \r and \n; other control characters, format characters (U+FEFF,
// U+200B, bidirectional marks), blanks other than the space (U+00A0),
// separators, private-use, unassigned and non-characters as \uXXXX or
// \UXXXXXXXX; a byte that is not part of valid UTF-8 as \xHH; the backslash
// and the double quotation mark as \\ and \". A text of more than maxLength
// characters (an invalid byte counts as one) is cut after that many, between
// two characters, and "..." is added; an escape stands for one character.
QString QuotableLineText(QByteArrayView line, qsizetype maxLength);

// How much of a line a caller must keep for QuotableLineText to show it as
// it would show the whole line: a UTF-8 character takes at most four bytes,
// and one byte more tells that the line was cut.
constexpr qsizetype QuotableLineBytes(qsizetype maxLength)
{
    return maxLength * 4 + 1;
}

// How many lines are read between two questions to keepGoing.
inline constexpr qsizetype PasteLinesPerStep = 500;

// Reads every line of text as a GUID, blank lines ignored. keepGoing (when
// given) is asked after every PasteLinesPerStep lines; false ends the
// reading with the GUIDs read so far.
TPastedGuids ReadGuidLines(QByteArrayView text, const std::function<bool()> &keepGoing = {});
