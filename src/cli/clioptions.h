#pragma once
// The options of quorvale-cli: their table, and the plain values read from a
// parsed command line with every usage error spelled out.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "guid.h"

class TZuCmdLineParser;

inline constexpr qint64 MaxCliCount = 1000000000;

// What --fill replaces when it is given no token.
inline constexpr char DefaultFillToken[] = "NEWGUID";

enum class TCliAction
{
    Generate,
    Convert, // -i: render GUIDs read from a file
    Inspect, // --inspect: describe GUIDs given as operands or read from a file
    Fill,    // --fill: copy text, a new GUID in place of every token
    Help,
    Version,
    ListFormats
};

enum class TCliGuidKind
{
    Random,      // version 4
    RandomData3, // version 4 with the third group drawn by RandomD3()
    TimeOrdered, // version 7
    NameMd5,     // version 3
    NameSha1     // version 5
};

struct TCliOptions
{
    TCliAction Action = TCliAction::Generate;
    TCliGuidKind Kind = TCliGuidKind::Random;
    qint64 Count = 1;
    // How every GUID line is written: LF ends a line unless --crlf is given.
    TGuidRenderOptions Render{.FormatIndex = DefaultGuidFormat, .LineEnd = QStringLiteral("\n")};
    TGuid NameSpace{};
    QByteArray Name;      // the bytes hashed: --name's as given, or --name-hex's
    QString NameFile;     // --name-file: the name is this file's bytes ("-": standard input)
    QString InputFile;    // "-": standard input
    QString OutputFile;   // empty or "-": standard output
    bool Json = false;    // --inspect writes JSON objects
    QByteArray FillToken; // --fill: the bytes replaced, as the argument came
    QStringList Operands; // the GUIDs --inspect describes
};

// Splits arguments so that "-" can follow an option as its value: the parser
// reads a lone "-" as a stray parameter, so "-i -" becomes "-i=-".
QStringList JoinStandardStreamValues(const QStringList &args);

void RegisterCliOptions(TZuCmdLineParser &parser);

// Reads the options of a parsed command line. Every problem (the parser's own
// errors included) is added to usageErrors as one line of text.
TCliOptions ReadCliOptions(const TZuCmdLineParser &parser, QStringList &usageErrors);

// The text of --help, lines ended by LF.
QString CliUsageText(const TZuCmdLineParser &parser);

// The text of --list-formats for the given output options, lines ended by LF.
QString CliFormatList(const TCliOptions &options);
