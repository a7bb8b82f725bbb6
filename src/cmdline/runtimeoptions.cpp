/*
 * Registers the program's options with the parser, builds the parameters window's text from the
 * usage and parse results, and turns the parsed options into a TRunTimeOptions value. Reading and
 * applying are separate steps: ReadRunTimeOptions only converts each option's text by the
 * runtimeoptions rules, and ApplyRunTimeOverrides copies each value that was given into TSettings
 * and leaves every empty optional alone. Integers, switches, format values and copy words each
 * have their own conversion, so the same text can mean different things for different options.
 */
#include "runtimeoptions.h"

#include "asciitext.h"
#include "guid.h"

#include <algorithm>

namespace {

// Every line of the parameters window's text, including the errors block, ends in CR LF.
const QString CrLf = QStringLiteral("\r\n");

// Arguments of GetUsage shared by every category of the parameters window.
const QString UsagePrefix = QStringLiteral("  ");
const QString UsageSeparator = QStringLiteral("  ");
// These are passed to GetUsage for each of the four categories, so all usage blocks wrap and align
// alike.
constexpr int UsageLineWidth = 104;
constexpr int UsageMaxNamesWidth = 30;

QString Value(const TZuCmdLineParser &parser, const QString &name)
{
    // A missing value comes back as the empty QString passed as the default.
    return parser.GetOptionValue(name, QString());
}

// The value of an option, or nothing when the option was not given.
std::optional<QString> GivenValue(const TZuCmdLineParser &parser, const QString &name)
{
    // An option given with an empty value still yields a string (possibly empty); only an absent
    // option yields nullopt.
    if (!parser.IsOptionExists(name))
        return std::nullopt;
    return Value(parser, name);
}

} // namespace

// The category strings must match those RunTimeParamsText asks GetUsage for (General, GUID,
// SizePos, Info); an option filed under any other string would not appear in the window.
void RegisterProgramOptions(TZuCmdLineParser &p)
{
    const QString general = QStringLiteral("General");
    const QString guid = QStringLiteral("GUID");
    const QString sizePos = QStringLiteral("SizePos");
    const QString info = QStringLiteral("Info");
    const QString none;
    const QString file = QStringLiteral("FILE");
    const QString zeroOne = QStringLiteral("0|1");
    const QString integer = QStringLiteral("INT");

    p.RegisterLongOption(QStringLiteral("reset"), cvtNone, false, false,
                         QStringLiteral("Reset all parameters to default values."), none, general);
    p.RegisterOption(QStringLiteral("i"), QStringLiteral("inifile"), cvtRequired, false, false,
                     QStringLiteral("INI file, which will be used to read and store settings."), file,
                     general);
    p.RegisterLongOption(QStringLiteral("nosave"), cvtNone, false, false,
                         QStringLiteral("Do not save settings to INI file."), none, general);
    p.RegisterLongOption(QStringLiteral("noload"), cvtNone, false, false,
                         QStringLiteral("Do not load settings from INI file."), none, general);
    // The value is optional: an empty value reads as on in ToSwitch, so a bare -g means 1.
    p.RegisterOption(QStringLiteral("g"), QStringLiteral("autogen"), cvtOptional, false, false,
                     QStringLiteral("Auto generate GUIDs. 0 = false, 1 = true. Default value: 1."), zeroOne,
                     general);
    p.RegisterOption(QStringLiteral("of"), QStringLiteral("output-file"), cvtRequired, false, false,
                     QStringLiteral("Output file. If specified, all GUIDs will be saved to output file."),
                     file, general);
    p.RegisterOption(QStringLiteral("ee"), QStringLiteral("esc-exit"), cvtNone, false, false,
                     QStringLiteral("Exit the program by pressing the ESC key."), none, general);
    p.RegisterLongOption(QStringLiteral("close"), cvtNone, false, false, QStringLiteral("Auto close."), none,
                         general);

    p.RegisterOption(QStringLiteral("c"), QStringLiteral("count"), cvtRequired, false, false,
                     QStringLiteral("Number of GUIDs to generate."), QStringLiteral("NUM"), guid);
    p.RegisterOption(QStringLiteral("f"), QStringLiteral("format"), cvtRequired, false, false,
                     QStringLiteral("GUID format name or index, or an output form's name"),
                     QStringLiteral("FMT|IND"), guid);
    p.RegisterOption(QStringLiteral("l"), QStringLiteral("lower-case"), cvtNone, false, false,
                     QStringLiteral("Display GUIDs in lower case."), none, guid);
    p.RegisterOption(QStringLiteral("u"), QStringLiteral("upper-case"), cvtNone, false, false,
                     QStringLiteral("Display GUIDs in upper case."), none, guid);
    // The double blank and "stucture" are part of the text users know.
    p.RegisterOption(QStringLiteral("s"), QStringLiteral("swap-bytes"), cvtOptional, false, false,
                     QStringLiteral("Reverse byte order in  multi-byte members of the GUID stucture. "
                                    "0 = false, 1 = true. Default 1."),
                     zeroOne, guid);
    p.RegisterLongOption(
        QStringLiteral("wincompat"), cvtNone, false, false,
        QStringLiteral("The first hex digit in the Data3 field = 4 (CoCreateGuid compatible)."), none, guid);
    p.RegisterOption(QStringLiteral("pf"), QStringLiteral("prefix"), cvtRequired, false, false,
                     QStringLiteral("Prefix string."), QStringLiteral("STR"), guid);
    // An empty value is on in ToCheckedSwitch, so a bare -pfc or -sfc ticks the box.
    p.RegisterOption(QStringLiteral("pfc"), QStringLiteral("prefix-checked"), cvtOptional, false, false,
                     QStringLiteral("Check the Prefix checkbox. Default 1."), zeroOne, guid);
    p.RegisterOption(QStringLiteral("sf"), QStringLiteral("suffix"), cvtRequired, false, false,
                     QStringLiteral("Suffix string."), QStringLiteral("STR"), guid);
    p.RegisterOption(QStringLiteral("sfc"), QStringLiteral("suffix-checked"), cvtOptional, false, false,
                     QStringLiteral("Check the Suffix checkbox. Default 1."), zeroOne, guid);
    // A bare -cp gives an empty word, which ToCopyRange reads as ALL.
    p.RegisterOption(QStringLiteral("cp"), QStringLiteral("copy"), cvtOptional, false, false,
                     QStringLiteral("Copy FIRST|LAST|ALL|0|DISABLE. Default value: ALL."),
                     QStringLiteral("VAL"), guid);

    // The four window values are only parsed as integers here; ApplyRunTimeOverrides limits width
    // and height, but not left and top.
    p.RegisterOption(QStringLiteral("xl"), QStringLiteral("left"), cvtRequired, false, false,
                     QStringLiteral("Left position of the main window."), integer, sizePos);
    p.RegisterOption(QStringLiteral("xt"), QStringLiteral("top"), cvtRequired, false, false,
                     QStringLiteral("Top position."), integer, sizePos);
    p.RegisterOption(QStringLiteral("xw"), QStringLiteral("width"), cvtRequired, false, false,
                     QStringLiteral("Width of the main window."), integer, sizePos);
    p.RegisterOption(QStringLiteral("xh"), QStringLiteral("height"), cvtRequired, false, false,
                     QStringLiteral("Height."), integer, sizePos);

    p.RegisterLongOption(QStringLiteral("show-options"), cvtNone, false, false,
                         QStringLiteral("Show run-time parameters (parsed options)."), none, info);
    p.RegisterOption(QStringLiteral("h"), QStringLiteral("help"), cvtNone, false, false,
                     QStringLiteral("Show application help."), none, info);
    // The usual "what can I type" question; kept out of the usage text.
    p.RegisterShortOption(QStringLiteral("?"), cvtNone, false, true, none, none, info);
    p.RegisterOption(QStringLiteral("V"), QStringLiteral("version"), cvtNone, false, false,
                     QStringLiteral("Show program version."), none, info);
    p.RegisterLongOption(QStringLiteral("home"), cvtNone, false, false,
                         QStringLiteral("Opens program homepage."), none, info);
    // The resident program's options: they start another kind of process
    // (main.cpp) and leave the parameters window's text as it is.
    p.RegisterLongOption(QStringLiteral("tray"), cvtNone, false, true,
                         QStringLiteral("Stay resident in the system tray."), none, info);
    p.RegisterLongOption(QStringLiteral("copy-guid"), cvtOptional, false, true,
                         QStringLiteral("Put one new GUID on the clipboard."), QStringLiteral("FORM"), info);
}

QString RunTimeErrorsBlock(const TZuCmdLineParser &parser)
{
    const QString errors = parser.ErrorsToStr();
    if (errors.isEmpty())
        return {};
    // The errors are followed by an empty line, which separates them from the line of hyphens.
    return QStringLiteral("Errors:") + CrLf + errors + CrLf + CrLf;
}

QString RunTimeParamsText(const TZuCmdLineParser &parser)
{
    const auto usage = [&parser](const QString &category) {
        return parser.GetUsage(UsagePrefix, category, UsageLineWidth, UsageSeparator, UsageMaxNamesWidth);
    };
    QString text = QStringLiteral("Run-time parameters: ") + CrLf + CrLf;
    text += QStringLiteral("General:") + CrLf + usage(QStringLiteral("General")) + CrLf + CrLf;
    text += QStringLiteral("GUID related:") + CrLf + usage(QStringLiteral("GUID")) + CrLf + CrLf;
    text += QStringLiteral("Size & position:") + CrLf + usage(QStringLiteral("SizePos")) + CrLf + CrLf;
    text += QStringLiteral("Info:") + CrLf + usage(QStringLiteral("Info")) + CrLf + CrLf;
    text += RunTimeErrorsBlock(parser);
    text += QStringLiteral("-----------------------") + CrLf;
    // After the hyphen line comes the parser's own account of how it classified each argument.
    text += parser.ParsedParamsToStr();
    return text;
}

namespace runtimeoptions {

std::optional<int> ToInteger(const QString &value)
{
    // TrimControl strips the surrounding blanks before the checks. An empty text or a lone sign
    // fails at the next test. Example: " +42 " becomes "+42", the sign is skipped, and the digits
    // from index 1 pass, giving 42.
    const QString digits = TrimControl(value);
    qsizetype i = 0;
    if (i < digits.size() && (digits.at(i) == u'-' || digits.at(i) == u'+'))
        ++i;
    if (i == digits.size())
        return std::nullopt;
    // Only ASCII digits may follow the sign, so "12abc", "1.5" or "4 2" give nothing rather than a
    // partial number.
    for (qsizetype j = i; j < digits.size(); ++j)
        if (digits.at(j) < u'0' || digits.at(j) > u'9')
            return std::nullopt;
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    if (!ok)
        return std::nullopt; // beyond 32 bits
    return number;
}

bool ToSwitch(const QString &value)
{
    // Any trimmed value other than "0" is on: "1", "yes" and "" all switch on, while " 0 "
    // switches off.
    return TrimControl(value) != u"0";
}

bool ToCheckedSwitch(const QString &value)
{
    // There is no trimming here, unlike ToSwitch: " 1", "yes" and "0" are all off.
    return value.isEmpty() || value == u"1";
}

std::optional<int> ToCount(const QString &value)
{
    // Text that is not a decimal integer leaves the count empty; a number outside the range is
    // limited by FitGuidParam to the GuidCount parameter's range rather than dropped.
    const std::optional<int> number = ToInteger(value);
    if (!number)
        return std::nullopt;
    return FitGuidParam(GuidParamOf(&TSettings::GuidCount), *number);
}

int ToFormatIndex(const QString &value)
{
    const TGuidParam &format = GuidParamOf(&TSettings::GuidFormat);
    const std::optional<int> number = ToInteger(value);
    // A number is taken as an index; any other text goes through FormatKeyToIndex. An index
    // outside Min..Max gives Default, so -f always sets some index.
    const int index = number ? *number : FormatKeyToIndex(value);
    return (index < format.Min || index > format.Max) ? format.Default : index;
}

std::optional<QString> ToOutputFormName(const QString &value)
{
    // ToInteger's optional counts as true for any parsed number, "0" included. An out-of-range
    // number such as "99" is therefore still treated as an index, never as a form name.
    if (ToInteger(value) || FormatKeyToIndex(value) >= 0)
        return std::nullopt;
    return TrimControl(value);
}

namespace {

QString CopyWord(const QString &value)
{
    // Normalising the word lets " last " or "Disable" match the upper-case words below.
    return ToAsciiUpper(TrimControl(value));
}

} // namespace

bool IsCopyDisable(const QString &value)
{
    const QString word = CopyWord(value);
    return word == u"0" || word == u"DISABLE" || word == u"DISABLED";
}

std::optional<TCopyRange> ToCopyRange(const QString &value)
{
    const QString word = CopyWord(value);
    // An empty word, as from a bare -cp, means ALL.
    if (word.isEmpty() || word == u"ALL")
        return TCopyRange::All;
    if (word == u"LAST")
        return TCopyRange::Last;
    if (word == u"FIRST")
        return TCopyRange::First;
    return std::nullopt;
}

} // namespace runtimeoptions

TRunTimeOptions ReadRunTimeOptions(const TZuCmdLineParser &parser)
{
    using namespace runtimeoptions;
    // integer gives nothing both for an absent option and for a value that is not a decimal
    // integer.
    const auto given = [&parser](const char *name) { return parser.IsOptionExists(QLatin1String(name)); };
    const auto value = [&parser](const char *name) { return GivenValue(parser, QLatin1String(name)); };
    const auto integer = [&value](const char *name) -> std::optional<int> {
        const std::optional<QString> text = value(name);
        return text ? ToInteger(*text) : std::nullopt;
    };

    TRunTimeOptions o;
    o.Tray = given("tray");
    // This uses QString::trimmed, not TrimControl, so a bare --copy-guid gives an empty form name.
    if (const auto form = value("copy-guid"))
        o.CopyGuid = form->trimmed();
    o.Reset = given("reset");
    if (const auto file = value("inifile")) {
        o.IniFile = *file;
        // The file name is kept as given even when HasIniFile is false because the value is blank.
        o.HasIniFile = !TrimControl(*file).isEmpty();
    }
    o.NoLoad = given("noload");
    o.NoSave = given("nosave");
    o.ShowOptions = given("show-options");

    o.EscExit = given("esc-exit");
    // wincompat and home are registered with long names only, and are queried with
    // IsLongOptionExists.
    o.WinCompat = parser.IsLongOptionExists(QStringLiteral("wincompat"));
    if (const auto text = value("autogen"))
        o.AutoGen = ToSwitch(*text);
    if (const auto text = value("count"))
        o.Count = ToCount(*text);
    // Upper case wins whatever the order on the command line.
    if (given("upper-case"))
        o.LowerCase = false;
    else if (given("lower-case"))
        o.LowerCase = true;
    if (const auto text = value("swap-bytes"))
        o.SwapBytes = ToSwitch(*text);
    o.Prefix = value("prefix");
    o.Suffix = value("suffix");
    if (const auto text = value("prefix-checked"))
        o.PrefixChecked = ToCheckedSwitch(*text);
    if (const auto text = value("suffix-checked"))
        o.SuffixChecked = ToCheckedSwitch(*text);
    // Both fields come from the same text. FormatIndex is always set, and OutputFormName is set
    // only when the text is neither an integer nor a known format key.
    if (const auto text = value("format")) {
        o.FormatIndex = ToFormatIndex(*text);
        o.OutputFormName = ToOutputFormName(*text);
    }
    // An unknown word leaves both AutoCopy and CopyRange empty, because the assignment inside the
    // condition stores nullopt and the test then fails. Example: "first" gives AutoCopy true and
    // CopyRange First, while "0" gives AutoCopy false and no range.
    if (const auto text = value("copy")) {
        if (IsCopyDisable(*text))
            o.AutoCopy = false;
        else if ((o.CopyRange = ToCopyRange(*text)))
            o.AutoCopy = true;
    }
    o.Left = integer("left");
    o.Top = integer("top");
    o.Width = integer("width");
    o.Height = integer("height");

    // "?" is registered as a short option only, so it is tested separately from --help and -h.
    o.Help = given("help") || parser.IsShortOptionExists(QStringLiteral("?"));
    o.HomePage = parser.IsLongOptionExists(QStringLiteral("home"));
    o.Version = given("version");

    if (const auto file = value("output-file")) {
        o.OutputFile = *file;
        o.HasOutputFile = !TrimControl(*file).isEmpty();
    }
    o.Close = given("close");
    return o;
}

namespace {

// -f: the user form of that name (its own spelling), or none when a built-in
// form was given or no form has the name (the default format then stands).
QString ChosenOutputForm(const QList<TOutputForm> &forms, const std::optional<QString> &name)
{
    // With no name, or a negative index from FindOutputForm, the result is an empty string.
    const qsizetype index = name ? FindOutputForm(forms, *name) : -1;
    return index < 0 ? QString() : forms.at(index).Name;
}

} // namespace

QString UnknownOutputFormNote(const TRunTimeOptions &options, const QList<TOutputForm> &forms)
{
    // The note is empty when -f named a built-in format or an existing form; otherwise it quotes
    // the value and the default format's number.
    if (!options.OutputFormName || FindOutputForm(forms, *options.OutputFormName) >= 0)
        return {};
    return QStringLiteral("-f \"%1\": no format and no output form has that name; format %2 is used")
        .arg(*options.OutputFormName)
        .arg(GuidParamOf(&TSettings::GuidFormat).Default);
}

void ApplyRunTimeOverrides(TSettings &s, const TRunTimeOptions &o, QSize largestWindow)
{
    // These two only ever switch on.
    s.EscExit = s.EscExit || o.EscExit;
    s.WinCompat = s.WinCompat || o.WinCompat;
    // take copies only a set optional, so an option that was not given keeps the value from the
    // file or the defaults.
    const auto take = [](auto &setting, const auto &given) {
        if (given)
            setting = *given;
    };
    take(s.AutoGen, o.AutoGen);
    take(s.GuidCount, o.Count);
    take(s.LowerCase, o.LowerCase);
    take(s.SwapBytes, o.SwapBytes);
    // An empty -pf or -sf value is still a value and replaces the saved string with an empty one.
    take(s.PrefixStr, o.Prefix);
    take(s.SuffixStr, o.Suffix);
    take(s.Prefix, o.PrefixChecked);
    take(s.Suffix, o.SuffixChecked);
    take(s.GuidFormat, o.FormatIndex);
    // When -f is given, OutputForm is always rewritten: a built-in format or an unknown name
    // clears it, so a saved form cannot outlive an explicit -f.
    if (o.FormatIndex)
        s.OutputForm = ChosenOutputForm(s.OutputForms, o.OutputFormName);
    take(s.AutoCopy, o.AutoCopy);
    take(s.CopyRange, o.CopyRange);
    // A place given on the command line is a real place, whatever the
    // window system reports; a size stops at what the screens and Qt can
    // hold (a window of 100 000 pixels a side would need gigabytes).
    take(s.Bounds.Left, o.Left);
    take(s.Bounds.Top, o.Top);
    // A single coordinate is enough to mark the position known; the other one keeps the value from
    // the settings.
    if (o.Left || o.Top)
        s.PositionKnown = true;
    // Only an upper bound applies: with largestWindow 3840 wide, -xw 5000 gives 3840, and -xw 800
    // stays 800.
    if (o.Width)
        s.Bounds.Width = std::min(*o.Width, largestWindow.width());
    if (o.Height)
        s.Bounds.Height = std::min(*o.Height, largestWindow.height());
}
