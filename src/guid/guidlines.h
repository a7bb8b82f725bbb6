#pragma once
// GUIDs read from text one per line: the one rule for quorvale-cli's input
// and the window's paste. A line ends at LF, CR LF or a lone CR; blanks
// (space, tab, vertical tab, form feed) around the GUID are allowed; every
// form TryGuidTextToGuid reads is accepted, nothing else on the line.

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
    QString FirstSkipped;       // the first of them without its blanks, shortened
    bool Stopped = false;       // the stop request ended the reading early
};

// The most lines a paste takes.
inline constexpr qsizetype MaxPastedLines = 250000;
// How much of a skipped line a message shows before "...".
inline constexpr qsizetype ShownSkippedLength = 40;
// How many lines are read between two questions to keepGoing.
inline constexpr qsizetype PasteLinesPerStep = 500;

// Reads every line of text as a GUID, blank lines ignored. keepGoing (when
// given) is asked after every PasteLinesPerStep lines; false ends the
// reading with the GUIDs read so far.
TPastedGuids ReadGuidLines(QByteArrayView text, const std::function<bool()> &keepGoing = {});
