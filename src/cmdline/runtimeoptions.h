#pragma once
// The program's own run-time options: their table, the text of the
// parameters window, and a plain value object that says what the given
// options ask for, and how that changes the settings a start begins with.
// Nothing here touches a window.

#include "cmdlineparser.h"
#include "settings.h"

#include <QSize>
#include <QString>

#include <optional>

// Registers the 28 options of the program, in the order the usage text lists
// them. The parser should then use the three-column usage format.
void RegisterProgramOptions(TZuCmdLineParser &parser);

// "Errors:", the parser's error lines and an empty line, each ended by CR LF;
// empty when the command line parsed cleanly.
QString RunTimeErrorsBlock(const TZuCmdLineParser &parser);

// The whole text of the parameters window: the usage of every category, the
// errors block, a line of hyphens and the parser's classification of the
// command line.
QString RunTimeParamsText(const TZuCmdLineParser &parser);

// What the given options ask for, read once after parsing. An empty
// optional leaves the control as the settings (or the defaults) put it.
struct TRunTimeOptions
{
    // Settings file: read by the settings code, never applied to controls.
    bool Reset = false;
    bool HasIniFile = false; // --inifile with more than white space
    QString IniFile;         // as given, not trimmed
    bool NoLoad = false;
    bool NoSave = false;

    bool ShowOptions = false;

    // Overrides of the GUID parameters and the window.
    bool EscExit = false;   // only ever switches the Esc command on
    bool WinCompat = false; // only ever ticks the compatibility box
    std::optional<bool> AutoGen;
    std::optional<int> Count; // already limited to the count's range
    std::optional<bool> LowerCase;
    std::optional<bool> SwapBytes;
    std::optional<QString> Prefix; // as given, not trimmed
    std::optional<QString> Suffix;
    std::optional<bool> PrefixChecked;
    std::optional<bool> SuffixChecked;
    std::optional<int> FormatIndex; // always a valid index
    // -f with a value that is no index and no built-in key: a user form's
    // name, trimmed. FormatIndex is then the default format, which stands
    // when no form has the name.
    std::optional<QString> OutputFormName;
    // --copy: off, or on with a range; both empty for an unknown word.
    std::optional<bool> AutoCopy;
    std::optional<TCopyRange> CopyRange;
    std::optional<int> Left;
    std::optional<int> Top;
    std::optional<int> Width;
    std::optional<int> Height;

    // Requests run after the window has started.
    bool Help = false; // --help or ?
    bool HomePage = false;
    bool Version = false;

    // Unattended use.
    bool HasOutputFile = false; // --output-file with more than white space
    QString OutputFile;         // as given, not trimmed
    bool Close = false;

    // The resident program: --tray starts it, --copy-guid[=FORM] asks it
    // (or, without one, this process) for one GUID on the clipboard.
    bool Tray = false;
    std::optional<QString> CopyGuid; // trimmed; empty: the chosen form
};

// Reads the options from a parser that has registered the program's options
// (RegisterProgramOptions) and parsed its command line.
TRunTimeOptions ReadRunTimeOptions(const TZuCmdLineParser &parser);

// The start-up pipeline's last step: what the options ask for, over the
// settings read from the file (and reset by --reset). The window's bounds
// take the values given, without the settings file's limits, except that
// width and height stop at `largestWindow`. Help, home page, About and the
// unattended steps are requests for the running window, not settings.
void ApplyRunTimeOverrides(TSettings &settings, const TRunTimeOptions &options, QSize largestWindow);

// What -f NAME leaves unsaid when no form of `forms` has that name and the
// default format stands in: one line that names the value, for stderr and
// the parameters window's problems; empty otherwise.
QString UnknownOutputFormNote(const TRunTimeOptions &options, const QList<TOutputForm> &forms);

// The value rules, one option at a time.
namespace runtimeoptions {

// A decimal integer with an optional sign; blanks around it are allowed.
std::optional<int> ToInteger(const QString &value);
// -g and -s: on unless the value, trimmed, is exactly "0".
bool ToSwitch(const QString &value);
// -pfc and -sfc: on only for exactly "1" or an empty value, untrimmed.
bool ToCheckedSwitch(const QString &value);
// -c: an integer limited to the count's range, or nothing.
std::optional<int> ToCount(const QString &value);
// -f: an index, else a format key; anything out of range is the default format.
int ToFormatIndex(const QString &value);
// -f: the value, trimmed, when it is neither an index nor a format key.
std::optional<QString> ToOutputFormName(const QString &value);
// -cp, trimmed, ASCII upper case: "0", "DISABLE" or "DISABLED".
bool IsCopyDisable(const QString &value);
// -cp, trimmed, ASCII upper case: FIRST, LAST, ALL; an empty value means ALL;
// anything else nothing.
std::optional<TCopyRange> ToCopyRange(const QString &value);

} // namespace runtimeoptions
