/*
 * Turns a program's run-time parameters into option values, a command, positional values, skipped
 * and unknown parameters, and error records, and it also lays out usage text. A constructor picks
 * the source, which is either a command-line text split by SplitCommandLine or an argument list.
 * ReadRunTimeParams then drops the first token and keeps the rest in m_runTimeParams. After
 * options, commands and positional parameters are registered, Parse classifies each non-empty
 * parameter into m_parsedParams and visits that list, filling option records, m_errors,
 * m_skippedParams and m_unknownParams, which the queries and index getters read afterwards. Usage
 * text is measured over all shown options before each line is padded into plain, two- or
 * three-column form and wrapped by WrapText.
 */
#include "cmdlineparser.h"

#include "asciitext.h"
#include "platform.h"

#include <QCoreApplication>
#include <QStringView>

#include <algorithm>

namespace {

// The default stop switch is this same text, so ClassifyParam tests the stop switch before this
// prefix; with another stop switch set, a bare "--" is classified Invalid.
const QString LongOptionPrefix = QStringLiteral("--");
constexpr QChar ValueSeparator = u'=';
// Used between the lines of every produced text, and as the separator that splits an extra-info
// text into lines.
const QString LineBreak = QStringLiteral("\r\n");

// These messages are stored in TClpError.ErrorMsg; ErrorsToStr prints each one after the parameter
// text and " - ".
const QString MsgUnknownCommand = QStringLiteral("Unknown command");
const QString MsgStickedNotRegistered = QStringLiteral("Sticked parameter not registered at position ");
const QString MsgUnregisteredOption = QStringLiteral("Unregistered option");
const QString MsgRequiresValue = QStringLiteral("Option requires value");
const QString MsgNoValueAccepted = QStringLiteral("Option does not accept value");
const QString MsgUnknownParameter = QStringLiteral("Unknown parameter");

// A dash always starts a short option; a slash does so only when slashPrefix is set.
bool IsShortPrefix(QChar c, bool slashPrefix)
{
    return c == u'-' || (slashPrefix && c == u'/');
}

// Marks the characters after which WrapText may end a line; the break character stays at the end
// of the line it closes.
bool IsWrapBreakChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x25) || (u >= 0x28 && u <= 0x2E) || (u >= 0x3A && u <= 0x3E) || u == 0x40 ||
           (u >= 0x5B && u <= 0x5E) || (u >= 0x7B && u <= 0x7E);
}

// Length of the text up to and including the last break character among its
// first n characters; 0 when there is none (also when the text is shorter
// than n, which keeps the last piece of a wrapped text whole).
qsizetype LastBreakLength(QStringView s, qsizetype n)
{
    if (s.isEmpty() || n < 1 || s.size() < n)
        return 0;
    // Scans backwards from the n-th character so the longest piece that ends on a break character
    // wins; e.g. with n = 10 and break characters at indices 3 and 8 the result is 9.
    for (qsizetype k = n - 1; k >= 0; --k) {
        if (IsWrapBreakChar(s[k]))
            return k + 1;
    }
    return 0;
}

// Joins the run time's arguments into one text, quoting those with blanks.
QString JoinArgs(const QStringList &args)
{
    // Reserves each argument's size plus three, for the leading blank and a possible pair of
    // quotes.
    qsizetype length = 0;
    for (const QString &arg : args)
        length += arg.size() + 3;
    QString text;
    text.reserve(length);
    for (const QString &arg : args) {
        // Every argument, the first included, gets a leading blank, which ReadRunTimeParams trims
        // on the left afterwards. Quotes an argument already holds are copied as they are.
        text += u' ';
        const bool quote = arg.contains(u' ');
        if (quote)
            text += u'"';
        text += arg;
        if (quote)
            text += u'"';
    }
    return text;
}

QStringList DeliveredArguments()
{
    // Without an application object Qt has no arguments to give (and warns).
    return QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
}

// Adds the short kind to whatever the record held: a record already named long becomes
// cnkShortAndLong, any other becomes cnkShort.
void ApplyShortRegistration(TClpOption &option)
{
    option.NameKind =
        (option.NameKind == cnkLong || option.NameKind == cnkShortAndLong) ? cnkShortAndLong : cnkShort;
}

// Adds the long kind to whatever the record held: a record already named short becomes
// cnkShortAndLong, any other becomes cnkLong.
void ApplyLongRegistration(TClpOption &option)
{
    option.NameKind =
        (option.NameKind == cnkShort || option.NameKind == cnkShortAndLong) ? cnkShortAndLong : cnkLong;
}

// Clears Exists and Parsed so a re-registered record forgets an earlier parse; names, NameKind and
// Value are left to the caller.
void FillRegistration(TClpOption &option, TClpValueType valueType, bool extraFlag, bool hidden,
                      const QString &description, const QString &argName, const QString &category)
{
    option.ValueType = valueType;
    option.ExtraFlag = extraFlag;
    option.Exists = false;
    option.Parsed = false;
    option.Hidden = hidden;
    option.Description = description;
    option.ArgName = argName;
    option.Category = category;
}

// Zero or negative counts give an empty text, so a negative extra-info indent adds no blanks.
QString Blanks(qsizetype count)
{
    return count > 0 ? QString(count, u' ') : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and the run-time parameters

TZuCmdLineParser::TZuCmdLineParser()
{
    // Only Windows hands a program one command-line text; elsewhere the
    // arguments as delivered are the parameters, with nothing to re-split.
    if (const std::optional<QString> text = platform::SystemCommandLine()) {
        m_hasSystemText = true;
        m_systemText = *text;
    }
    m_systemArgs = DeliveredArguments();
    ReadRunTimeParams();
}

// Marks the argument list as the split text, so even under cpsSystemArgs ReadRunTimeParams
// tokenizes commandLine; its first token is dropped as the program path.
TZuCmdLineParser::TZuCmdLineParser(const QString &commandLine)
    : m_hasSystemText(true), m_argsFromText(true), m_systemText(commandLine)
{
    ReadRunTimeParams();
}

// With no system text, ReadRunTimeParams always takes its else branch and uses args as given,
// whatever the params source.
TZuCmdLineParser::TZuCmdLineParser(const QStringList &args) : m_hasSystemText(false), m_systemArgs(args)
{
    ReadRunTimeParams();
}

// Seeds m_slashPrefix when a parser is constructed, from platform::SlashStartsOptions.
bool TZuCmdLineParser::SlashPrefixByDefault()
{
    return platform::SlashStartsOptions;
}

// Both branches drop the first token, the program path: e.g. the text `prog -v "a b"` gives the
// run-time params -v and "a b", quotes kept. CommandLine keeps the whole text, program path
// included.
void TZuCmdLineParser::ReadRunTimeParams()
{
    // The split path needs a system text; without one, cpsSplitCommandLine falls back to the
    // delivered argument list.
    if (m_paramsSource == cpsSplitCommandLine && m_hasSystemText) {
        m_commandLine = TrimControlLeftView(m_systemText).toString();
        const QStringList tokens = SplitCommandLine(m_systemText);
        m_runTimeParams = tokens.size() > 1 ? tokens.mid(1) : QStringList();
    } else {
        // Without a run time of its own, a parser given a text takes the
        // text's tokens as the run time's arguments.
        const QStringList args = m_argsFromText ? SplitCommandLine(m_systemText) : m_systemArgs;
        m_commandLine = TrimControlLeftView(JoinArgs(args)).toString();
        m_runTimeParams = args.size() > 1 ? args.mid(1) : QStringList();
    }
}

// Re-reads the run-time params only on a real change; call it before Parse, which works on
// whatever m_runTimeParams holds at that time.
void TZuCmdLineParser::SetParamsSource(TClpParamsSource source)
{
    if (source == m_paramsSource)
        return;
    m_paramsSource = source;
    ReadRunTimeParams();
}

// Splits on blanks outside quotes and keeps the quotes in the token. A quote opens only at the
// start of the text or after a blank or '=', and closes a token only when a blank follows it; e.g.
// `--out="a b" c` gives --out="a b" and c. Runs of blanks yield no empty tokens, and an unclosed
// quote runs to the end of the text.
QStringList TZuCmdLineParser::SplitCommandLine(const QString &text)
{
    QStringList tokens;
    QString token;
    bool quoted = false;
    bool skip = false;
    const qsizetype length = text.size();

    // Empty tokens are dropped, which makes repeated blanks harmless; resetting quoted here ends a
    // quoted run at each token boundary.
    const auto endToken = [&] {
        if (!token.isEmpty())
            tokens.append(token);
        token.clear();
        quoted = false;
    };

    for (qsizetype i = 0; i < length; ++i) {
        if (skip) {
            skip = false;
            continue;
        }
        const QChar c = text[i];
        if (c == u' ') {
            if (quoted)
                token += c;
            else
                endToken();
        } else if (c == u'"') {
            token += c;
            if (quoted) {
                // The blank after a closing quote is consumed through skip. A quote followed by
                // anything else leaves the run open, so `"a"b c` stays one token.
                if (i + 1 < length && text[i + 1] == u' ') {
                    endToken();
                    skip = true;
                }
            } else if (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'=') {
                quoted = true;
            }
        } else {
            token += c;
        }
    }
    endToken();
    return tokens;
}

// ---------------------------------------------------------------------------
// Registration

void TZuCmdLineParser::RegisterOption(const QString &shortName, const QString &longName,
                                      TClpValueType valueType, bool extraFlag, bool hidden,
                                      const QString &description, const QString &argName,
                                      const QString &category)
{
    // Names are trimmed with TrimControl; if both end up empty, the call does nothing.
    const QString shortTrimmed = TrimControl(shortName);
    const QString longTrimmed = TrimControl(longName);
    if (shortTrimmed.isEmpty() && longTrimmed.isEmpty())
        return;

    // Unless duplicates are allowed, a record matching the short name, else the long name, is
    // reused and fully overwritten, both names included; e.g. registering ("v", "verbose") after
    // ("v", "") turns that one record into a short-and-long option.
    int index = -1;
    if (!m_allowDuplicates) {
        if (!shortTrimmed.isEmpty())
            index = FindShortOption(shortTrimmed);
        if (index < 0 && !longTrimmed.isEmpty())
            index = FindLongOption(longTrimmed);
    }
    if (index < 0) {
        m_options.append(TClpOption());
        index = int(m_options.size()) - 1;
    }

    TClpOption &option = m_options[index];
    option.LongName = longTrimmed;
    option.ShortName = shortTrimmed;
    FillRegistration(option, valueType, extraFlag, hidden, description, argName, category);
    if (!shortTrimmed.isEmpty() && !longTrimmed.isEmpty())
        option.NameKind = cnkShortAndLong;
    else if (!shortTrimmed.isEmpty())
        option.NameKind = cnkShort;
    else
        option.NameKind = cnkLong;
}

void TZuCmdLineParser::RegisterShortOption(const QString &shortName, TClpValueType valueType, bool extraFlag,
                                           bool hidden, const QString &description, const QString &argName,
                                           const QString &category)
{
    // FindOption matches the name against short and long names alike, so an existing long option
    // with the same text is reused too; names are not trimmed here.
    int index = m_allowDuplicates ? -1 : FindOption(shortName);
    if (index < 0) {
        m_options.append(TClpOption());
        index = int(m_options.size()) - 1;
    }
    TClpOption &option = m_options[index];
    option.ShortName = shortName;
    FillRegistration(option, valueType, extraFlag, hidden, description, argName, category);
    ApplyShortRegistration(option);
}

void TZuCmdLineParser::RegisterLongOption(const QString &longName, TClpValueType valueType, bool extraFlag,
                                          bool hidden, const QString &description, const QString &argName,
                                          const QString &category)
{
    // FindOption matches the name against short and long names alike, so an existing short option
    // with the same text is reused too; names are not trimmed here.
    int index = m_allowDuplicates ? -1 : FindOption(longName);
    if (index < 0) {
        m_options.append(TClpOption());
        index = int(m_options.size()) - 1;
    }
    TClpOption &option = m_options[index];
    option.LongName = longName;
    FillRegistration(option, valueType, extraFlag, hidden, description, argName, category);
    ApplyLongRegistration(option);
}

void TZuCmdLineParser::RegisterCommand(const QString &shortName, const QString &longName,
                                       const QString &description, qint32 tag)
{
    // A command is matched only against the parameter at m_commandPosition; duplicate
    // registrations are not checked.
    m_commands.append(TClpCommand{shortName, longName, description, tag});
}

void TZuCmdLineParser::RegisterStickedParam(qint32 position, const QString &name, const QString &description)
{
    // Value stays empty until Parse finds a parameter at this 1-based position.
    m_stickedParams.append(TClpStickedParam{position, QString(), name, description});
}

void TZuCmdLineParser::AddOptionExtraInfo(const QString &optionName, qint32 indent, const QString &text)
{
    // ExtraInfoLines later looks this up by exact, case-sensitive name, not through NamesEqual.
    m_optionsExtraInfo.append(TClpOptionExtraInfo{optionName, indent, text});
}

// ---------------------------------------------------------------------------
// Look-up

bool TZuCmdLineParser::NamesEqual(const QString &a, const QString &b) const
{
    // With m_ignoreCase set, names are compared by SameAsciiName; otherwise they must match
    // exactly.
    return m_ignoreCase ? SameAsciiName(a, b) : a == b;
}

int TZuCmdLineParser::FindShortOption(const QString &name) const
{
    // An empty name never matches, so records without a short name cannot be found through it.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_options.size(); ++i) {
        if (NamesEqual(m_options[i].ShortName, name))
            return i;
    }
    return -1;
}

int TZuCmdLineParser::FindLongOption(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_options.size(); ++i) {
        if (NamesEqual(m_options[i].LongName, name))
            return i;
    }
    return -1;
}

// Short names take precedence: if "x" is one option's short name and another option's long name,
// the first option is returned.
int TZuCmdLineParser::FindOption(const QString &name) const
{
    const int index = FindShortOption(name);
    return index >= 0 ? index : FindLongOption(name);
}

// A command matches by either of its names, and the first matching record wins.
int TZuCmdLineParser::FindCommand(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_commands.size(); ++i) {
        if (NamesEqual(m_commands[i].ShortName, name) || NamesEqual(m_commands[i].LongName, name))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Classification and parsing

TClpParamType TZuCmdLineParser::ClassifyParam(const QString &param, const QString &stopSwitch,
                                              bool slashPrefix)
{
    // The order of tests matters: the stop switch comes first, and a leading quote wins over any
    // prefix. Examples: "-v" is Short, "/v" is Short only with slashPrefix, "-o=x" is MixedShort,
    // "--out" is Long, "--out=a" is MixedLong; "-", "-=" and "--=" are Invalid, "\"a\"" is String
    // and "file" is None.
    if (param == stopSwitch)
        return TClpParamType::StopParsingSwitch;
    if (param.startsWith(u'"'))
        return TClpParamType::String;
    if (param == LongOptionPrefix)
        return TClpParamType::Invalid;
    if (param.size() == 1 && IsShortPrefix(param[0], slashPrefix))
        return TClpParamType::Invalid;
    if (param.size() == 2 && IsShortPrefix(param[0], slashPrefix) && param[1] == ValueSeparator)
        return TClpParamType::Invalid;
    if (param.size() == 3 && param.startsWith(LongOptionPrefix) && param[2] == ValueSeparator)
        return TClpParamType::Invalid;
    if (param.startsWith(LongOptionPrefix)) {
        // Only the text after the prefix is searched, so "--x=1" is MixedLong while "--x" is Long.
        return QStringView(param).mid(LongOptionPrefix.size()).contains(ValueSeparator)
                   ? TClpParamType::MixedLong
                   : TClpParamType::Long;
    }
    if (!param.isEmpty() && IsShortPrefix(param[0], slashPrefix)) {
        return QStringView(param).mid(1).contains(ValueSeparator) ? TClpParamType::MixedShort
                                                                  : TClpParamType::Short;
    }
    return TClpParamType::None;
}

// Index is the position in the parsed list, which differs from the run-time position once empty
// parameters were left out.
void TZuCmdLineParser::AddError(const QString &paramStr, const QString &message, int index)
{
    m_errors.append(TClpError{paramStr, message, index});
}

// Builds the parsed list afresh, whereas m_errors, m_skippedParams and m_unknownParams are only
// appended to.
void TZuCmdLineParser::Parse()
{
    BuildParsedList();
    VisitParsedList();
}

void TZuCmdLineParser::BuildParsedList()
{
    m_parsedParams.clear();
    m_parsedParams.reserve(m_runTimeParams.size());
    for (int i = 0; i < m_runTimeParams.size(); ++i) {
        const QString &text = m_runTimeParams[i];
        // Empty parameters get no entry, so from that point parsed-list positions run behind
        // run-time positions; Index keeps the run-time position.
        if (text.isEmpty())
            continue;
        TClpParam param;
        param.ParamStr = text;
        param.Index = i;
        // Positions are 1-based: a command position of 1 means the first parameter after the
        // program path. A command position wins over a sticked param at the same place, and
        // neither goes through ClassifyParam.
        const bool sticked = std::any_of(m_stickedParams.cbegin(), m_stickedParams.cend(),
                                         [i](const TClpStickedParam &s) { return s.Position == i + 1; });
        if (i + 1 == m_commandPosition)
            param.ParamType = TClpParamType::Command;
        else if (sticked)
            param.ParamType = TClpParamType::StickedParam;
        else
            param.ParamType = ClassifyParam(text, m_stopSwitch, m_slashPrefix);
        m_parsedParams.append(param);
    }
}

void TZuCmdLineParser::VisitParsedList()
{
    const int count = int(m_parsedParams.size());
    bool stopped = false;
    for (int j = 0; j < count && !stopped; ++j) {
        TClpParam &param = m_parsedParams[j];
        // A parameter already marked Parsed was consumed as the value of the option before it.
        if (param.Parsed)
            continue;
        switch (param.ParamType) {
        case TClpParamType::Command:
            param.Parsed = true;
            // An unknown command clears any command seen earlier and is still marked parsed, so it
            // gets only its own error.
            if (FindCommand(param.ParamStr) >= 0) {
                m_givenCommand = param.ParamStr;
            } else {
                m_givenCommand.clear();
                AddError(param.ParamStr, MsgUnknownCommand, j);
            }
            break;
        case TClpParamType::StickedParam: {
            param.Parsed = true;
            // Here the record is found by the 1-based parsed-list position j + 1, and the first
            // record with that position takes the text.
            const auto it = std::find_if(m_stickedParams.begin(), m_stickedParams.end(),
                                         [j](const TClpStickedParam &s) { return s.Position == j + 1; });
            if (it != m_stickedParams.end())
                it->Value = param.ParamStr;
            else
                AddError(param.ParamStr, MsgStickedNotRegistered + QString::number(j + 1), j);
            break;
        }
        case TClpParamType::StopParsingSwitch:
            param.Parsed = true;
            // Every later parameter, options included, goes to m_skippedParams as given; the
            // switch itself is not kept.
            for (int k = j + 1; k < count; ++k) {
                m_skippedParams.append(m_parsedParams[k].ParamStr);
                m_parsedParams[k].Parsed = true;
            }
            stopped = true; // the rest belongs to someone else
            break;
        case TClpParamType::Short:
        case TClpParamType::MixedShort:
        case TClpParamType::Long:
        case TClpParamType::MixedLong:
            ParseOption(j);
            break;
        case TClpParamType::None:
        case TClpParamType::Invalid:
        case TClpParamType::String:
            // When unknown parameters are refused, this one stays unparsed and the second pass
            // below reports it.
            if (m_acceptUnknownParams) {
                param.Parsed = true;
                m_unknownParams.append(TClpUnknownParam{param.ParamStr, j});
            }
            break;
        }
    }

    // Every parameter still unparsed gets an "Unknown parameter" error and is also listed as
    // unknown; accepted unknowns were listed above without an error.
    for (int j = 0; j < count; ++j) {
        const TClpParam &param = m_parsedParams[j];
        if (param.Parsed)
            continue;
        AddError(param.ParamStr, MsgUnknownParameter, j);
        m_unknownParams.append(TClpUnknownParam{param.ParamStr, j});
    }
}

void TZuCmdLineParser::ParseOption(int j)
{
    TClpParam &param = m_parsedParams[j];
    const bool isShort =
        param.ParamType == TClpParamType::Short || param.ParamType == TClpParamType::MixedShort;
    const bool isMixed =
        param.ParamType == TClpParamType::MixedShort || param.ParamType == TClpParamType::MixedLong;

    // The prefix is one character for short options ("-" or "/") and two for long ones.
    QString name = param.ParamStr.mid(isShort ? 1 : LongOptionPrefix.size());
    QString value;
    bool hasValue = false;
    if (isMixed) {
        // Splits at the first '=', so "--def=a=b" gives name def and value a=b; "--x=" gives an
        // empty value that still counts as given.
        const qsizetype separator = name.indexOf(ValueSeparator);
        value = name.mid(separator + 1);
        name.truncate(separator);
        hasValue = true;
    }
    param.OptionName = name;

    const int index = isShort ? FindShortOption(name) : FindLongOption(name);
    // An unregistered option is still marked parsed at the end, so it gets only this error and no
    // second unknown-parameter error.
    if (index < 0) {
        AddError(name, MsgUnregisteredOption, j);
    } else {
        TClpOption &option = m_options[index];
        option.Exists = true;
        const bool takesValue = option.ValueType == cvtRequired || option.ValueType == cvtOptional;
        if (takesValue && !hasValue) {
            // A following plain word or quoted string becomes the value, as in "-o file"; any
            // other kind of parameter is not taken. An optional value with no such word is simply
            // absent.
            const bool nextIsValue =
                j + 1 < m_parsedParams.size() && (m_parsedParams[j + 1].ParamType == TClpParamType::None ||
                                                  m_parsedParams[j + 1].ParamType == TClpParamType::String);
            if (nextIsValue) {
                value = m_parsedParams[j + 1].ParamStr;
                hasValue = true;
                m_parsedParams[j + 1].Parsed = true;
            } else if (option.ValueType == cvtRequired) {
                AddError(name, MsgRequiresValue, j);
            }
        }
        // A value given to a cvtNone option can only be inline, since only value-taking options
        // look ahead; it is reported, but the option stays marked as given.
        if (hasValue) {
            if (takesValue)
                option.Value = value;
            else
                AddError(name, MsgNoValueAccepted, j);
        }
        option.Parsed = true;
    }

    param.Parsed = true;
    if (hasValue)
        param.OptionValue = value;
}

// ---------------------------------------------------------------------------
// Queries

bool TZuCmdLineParser::IsShortOptionExists(const QString &name) const
{
    // Exists turns true only when Parse met the option, so a registered but absent option reports
    // false.
    const int index = FindShortOption(name);
    return index >= 0 && m_options[index].Exists;
}

bool TZuCmdLineParser::IsLongOptionExists(const QString &name) const
{
    const int index = FindLongOption(name);
    return index >= 0 && m_options[index].Exists;
}

bool TZuCmdLineParser::IsOptionExists(const QString &name) const
{
    return IsShortOptionExists(name) || IsLongOptionExists(name);
}

QString TZuCmdLineParser::GetOptionValue(const QString &name, const QString &defaultValue) const
{
    // The default is returned only for an unregistered name; a registered option returns its
    // stored Value, which is empty if no parse set it. One pair of enclosing quotes is removed:
    // "\"a b\"" gives a b.
    const int index = FindOption(name);
    if (index < 0)
        return defaultValue;
    const QString &value = m_options[index].Value;
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

int TZuCmdLineParser::LongOptionsCount() const
{
    // Counts every option with a long name, including hidden options and all categories; GetUsage
    // uses this count to size the columns.
    return int(std::count_if(m_options.cbegin(), m_options.cend(),
                             [](const TClpOption &o) { return !o.LongName.isEmpty(); }));
}

int TZuCmdLineParser::ShortOptionsCount() const
{
    return int(std::count_if(m_options.cbegin(), m_options.cend(),
                             [](const TClpOption &o) { return !o.ShortName.isEmpty(); }));
}

// ---------------------------------------------------------------------------
// Lists by index

namespace {

// An index out of range yields a default-constructed value instead of failing.
template <typename List> typename List::value_type At(const List &list, int index)
{
    return (index >= 0 && index < list.size()) ? list[index] : typename List::value_type();
}

} // namespace

QString TZuCmdLineParser::GetRunTimeParam(int index) const
{
    return At(m_runTimeParams, index);
}

TClpParam TZuCmdLineParser::GetParsedParam(int index) const
{
    return At(m_parsedParams, index);
}

TClpError TZuCmdLineParser::GetError(int index) const
{
    return At(m_errors, index);
}

TClpOption TZuCmdLineParser::GetOption(int index) const
{
    return At(m_options, index);
}

QString TZuCmdLineParser::GetSkippedParam(int index) const
{
    return At(m_skippedParams, index);
}

TClpCommand TZuCmdLineParser::GetCommand(int index) const
{
    return At(m_commands, index);
}

TClpStickedParam TZuCmdLineParser::GetStickedParam(int index) const
{
    return At(m_stickedParams, index);
}

TClpUnknownParam TZuCmdLineParser::GetUnknownParam(int index) const
{
    return At(m_unknownParams, index);
}

TClpOptionExtraInfo TZuCmdLineParser::GetOptionExtraInfo(int index) const
{
    return At(m_optionsExtraInfo, index);
}

// ---------------------------------------------------------------------------
// Texts

QString TZuCmdLineParser::ErrorsToStr() const
{
    // Appended piece by piece into one buffer: a megabyte-long parameter is
    // copied once here, not once per concatenation.
    const QString dash = QStringLiteral(" - ");
    // Positions are printed 1-based, and widening to qint64 keeps Index + 1 from overflowing at
    // the int limit.
    const QString position = QStringLiteral("  (Position: ");
    qsizetype length = 0;
    for (const TClpError &error : m_errors)
        length += error.ParamStr.size() + error.ErrorMsg.size() + 32;
    QString text;
    text.reserve(length);
    for (const TClpError &error : m_errors) {
        text += error.ParamStr;
        text += dash;
        text += error.ErrorMsg;
        text += position;
        text += QString::number(qint64(error.Index) + 1);
        text += u')';
        text += LineBreak;
    }
    // Drops the line break after the last error; with no errors, the result is empty.
    TrimControlRightInPlace(text);
    return text;
}

QString TZuCmdLineParser::ParamTypeToStr(TClpParamType type)
{
    switch (type) {
    case TClpParamType::Command:
        return QStringLiteral("Command");
    case TClpParamType::StickedParam:
        return QStringLiteral("StickedParam");
    case TClpParamType::None:
        return QStringLiteral("None");
    case TClpParamType::Short:
        return QStringLiteral("Short");
    case TClpParamType::MixedShort:
        return QStringLiteral("MixedShort");
    case TClpParamType::Long:
        return QStringLiteral("Long");
    case TClpParamType::MixedLong:
        return QStringLiteral("MixedLong");
    case TClpParamType::Invalid:
        return QStringLiteral("Invalid");
    case TClpParamType::StopParsingSwitch:
        return QStringLiteral("StopParsingSwitch");
    case TClpParamType::String:
        return QStringLiteral("String");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("?");
}

QString TZuCmdLineParser::ParsedParamsToStr() const
{
    // Entries are numbered from 0 in parsed-list order, and Index shows each entry's run-time
    // position.
    QString text = QStringLiteral("CLParams array") + LineBreak;
    for (int i = 0; i < m_parsedParams.size(); ++i) {
        const TClpParam &param = m_parsedParams[i];
        text += QStringLiteral("Param ") + QString::number(i) + LineBreak;
        text += QStringLiteral("  ParamStr: ") + param.ParamStr + LineBreak;
        text += QStringLiteral("  ParamType: ") + ParamTypeToStr(param.ParamType) + LineBreak;
        text += QStringLiteral("  OptionName: ") + param.OptionName + LineBreak;
        text += QStringLiteral("  OptionValue: ") + param.OptionValue + LineBreak;
        text += QStringLiteral("  Index: ") + QString::number(param.Index) + LineBreak;
        text += QStringLiteral("  Parsed: ") + (param.Parsed ? QStringLiteral("Yes") : QStringLiteral("No")) +
                LineBreak;
    }
    return text;
}

// When indentFirst is false, the first line gets no padding. Each later line starts with indent
// pad characters and holds at most maxLen - indent characters up to the last break character, or a
// hard cut of maxLen characters when there is none. E.g. with maxLen 20 and indent 8, a first line
// holds up to 20 characters, then each later line holds 8 pad characters plus up to 12.
QString TZuCmdLineParser::WrapText(const QString &text, int maxLen, int indent, const QString &lineBreak,
                                   QChar padChar, bool indentFirst)
{
    // A negative width could never consume anything, so it is treated like
    // a width of 0 (no wrapping) rather than looping for ever.
    if (text.size() <= indent || maxLen <= 0)
        return text;

    const QStringView all(text);
    const QString pad = indent > 0 ? QString(indent, padChar) : QString();
    QString result;
    qsizetype pos = 0;

    if (!indentFirst) {
        // A remainder no longer than maxLen comes back as 0 from LastBreakLength and is then taken
        // whole.
        qsizetype take = LastBreakLength(all, maxLen);
        if (take == 0)
            take = std::min<qsizetype>(maxLen, all.size());
        result += all.left(take);
        result += lineBreak;
        pos = take;
    }

    // Works on views of the remaining text so that a long text is walked once
    // instead of being copied again for every line.
    while (pos < all.size()) {
        const QStringView rest = all.mid(pos);
        qsizetype take = LastBreakLength(rest, qsizetype(maxLen) - indent);
        // Each pass takes at least one character because maxLen is positive, so the loop always
        // ends; when maxLen <= indent, the cut falls back to maxLen characters.
        if (take == 0)
            take = std::min<qsizetype>(maxLen, rest.size());
        result += pad;
        // Each piece passes through TrimControlView before it is added after the padding; the
        // final right trim drops the last line break.
        result += TrimControlView(rest.left(take));
        result += lineBreak;
        pos += take;
    }

    TrimControlRightInPlace(result);
    return result;
}

QString TZuCmdLineParser::ExtraInfoLines(const TClpOption &option) const
{
    // Names are compared exactly and an empty name never matches; the short name is tried before
    // the long one.
    const auto findFor = [this](const QString &name) -> const TClpOptionExtraInfo * {
        if (name.isEmpty())
            return nullptr;
        for (const TClpOptionExtraInfo &info : m_optionsExtraInfo) {
            if (info.OptionName == name)
                return &info;
        }
        return nullptr;
    };
    const TClpOptionExtraInfo *info = findFor(option.ShortName);
    if (!info)
        info = findFor(option.LongName);
    if (!info)
        return QString();

    QString lines;
    const QString indent = Blanks(info->Indent);
    // Every CR LF-separated piece becomes its own line, started by a line break and Indent blanks,
    // so the result can be appended right after the usage line.
    for (const QString &piece : info->Text.split(LineBreak))
        lines += LineBreak + indent + piece;
    return lines;
}

namespace {

// Holds one option's names as shown in usage, each with its prefix and possibly an argument
// placeholder.
struct UsageParts
{
    QString shortPart;
    QString longPart;
};

QString ArgNameOf(const TClpOption &option)
{
    // An empty ArgName falls back to ARG.
    return option.ArgName.isEmpty() ? QStringLiteral("ARG") : option.ArgName;
}

// With ArgName FILE and lead "=", a required value gives "=FILE", an optional one gives "=[FILE]",
// and cvtNone gives nothing.
QString Placeholder(const TClpOption &option, const QString &lead)
{
    const QString arg = ArgNameOf(option);
    switch (option.ValueType) {
    case cvtRequired:
        return lead + arg;
    case cvtOptional:
        return lead + u'[' + arg + u']';
    case cvtNone:
        break;
    }
    return QString();
}

// The short part carries the placeholder only for options without a long
// name; while measuring, only when no option at all has a long name, so
// that such a placeholder may reach into an otherwise empty long column.
UsageParts PartsOf(const TClpOption &option, bool placeholderOnShortOnly)
{
    UsageParts parts;
    if (!option.ShortName.isEmpty()) {
        parts.shortPart = u'-' + option.ShortName;
        if (option.LongName.isEmpty() && placeholderOnShortOnly)
            parts.shortPart += Placeholder(option, QStringLiteral(" "));
    }
    if (!option.LongName.isEmpty())
        parts.longPart = QStringLiteral("--") + option.LongName + Placeholder(option, QStringLiteral("="));
    return parts;
}

} // namespace

// The plain format puts names, separator and description on one unwrapped line. Two columns pads
// the names to column = min(prefix length + maxNames, maxNamesWidth) and wraps the rest; e.g.
// prefix "  ", maxNames 20 and maxNamesWidth 30 give column 22, and a one-character separator
// indents continuation lines by 23. Padding never truncates, so longer names push the description
// right.
QString TZuCmdLineParser::UsageLine(const TClpOption &option, const QString &prefix, int lineWidth,
                                    const QString &separator, int maxNamesWidth, int maxShort, int maxLong,
                                    int maxNames, int shortCount, int longCount) const
{
    const UsageParts parts = PartsOf(option, true);
    const bool hasShort = !option.ShortName.isEmpty();
    const bool hasLong = !option.LongName.isEmpty();
    const QString nameSeparator = QStringLiteral(", ");
    const int prefixLength = int(prefix.size());

    switch (m_usageFormat) {
    case cufPlain:
        return prefix + parts.shortPart + (hasShort && hasLong ? nameSeparator : QString()) + parts.longPart +
               separator + option.Description;
    case cufTwoColumns: {
        const int column = std::min(prefixLength + maxNames, maxNamesWidth);
        const QString names =
            prefix + parts.shortPart + (hasShort && hasLong ? nameSeparator : QString()) + parts.longPart;
        return WrapText(names.leftJustified(column) + separator + option.Description, lineWidth,
                        column + int(separator.size()), LineBreak, u' ', false);
    }
    case cufThreeColumns:
        break;
    }

    // With three columns, prefix "  ", maxShort 2 and some short names, long names start at 6, the
    // width of "  -v, "; with maxLong 14 and some long names, the description starts at min(20,
    // maxNamesWidth).
    const int longColumn = prefixLength + maxShort + (shortCount > 0 ? 2 : 0);
    const int descColumn =
        std::min(prefixLength + maxShort + maxLong + (longCount > 0 ? 2 : 0), maxNamesWidth);
    QString line;
    if (hasShort) {
        line = prefix + parts.shortPart;
        if (hasLong)
            line += nameSeparator;
        line = line.leftJustified(prefixLength + maxShort);
    }
    if (hasLong) {
        // A long-only option gets blanks in place of both the prefix and the short column.
        line = hasShort ? line.leftJustified(longColumn) : Blanks(longColumn);
        line += parts.longPart;
    }
    return WrapText(line.leftJustified(descColumn) + separator + option.Description, lineWidth,
                    descColumn + int(separator.size()), LineBreak, u' ', false);
}

QString TZuCmdLineParser::GetUsage(const QString &prefix, const QString &category, int lineWidth,
                                   const QString &separator, int maxNamesWidth) const
{
    if (m_options.isEmpty())
        return QString();
    // A names width that leaves no room for descriptions resets both widths to 30 and 90.
    if (maxNamesWidth >= lineWidth) {
        maxNamesWidth = 30;
        lineWidth = 90;
    }

    // Hidden options are never shown; an empty category shows all the others.
    const auto shown = [&category](const TClpOption &option) {
        return !option.Hidden && (category.isEmpty() || option.Category == category);
    };
    const int longCount = LongOptionsCount();
    const int shortCount = ShortOptionsCount();

    int maxShort = 0;
    int maxLong = 0;
    int maxNames = 0;
    for (const TClpOption &option : m_options) {
        if (!shown(option))
            continue;
        // Widths are measured over shown options only, while the counts span all options; maxNames
        // adds 2 for the ", " between two names.
        const UsageParts parts = PartsOf(option, longCount == 0);
        const bool both = !option.ShortName.isEmpty() && !option.LongName.isEmpty();
        if (!option.ShortName.isEmpty())
            maxShort = std::max(maxShort, int(parts.shortPart.size()));
        if (!option.LongName.isEmpty())
            maxLong = std::max(maxLong, int(parts.longPart.size()));
        maxNames = std::max(maxNames, int(parts.shortPart.size() + parts.longPart.size()) + (both ? 2 : 0));
    }

    QString usage;
    for (const TClpOption &option : m_options) {
        if (!shown(option))
            continue;
        usage += UsageLine(option, prefix, lineWidth, separator, maxNamesWidth, maxShort, maxLong, maxNames,
                           shortCount, longCount);
        usage += ExtraInfoLines(option);
        // Each option's block ends with a line break, and the one after the last block is trimmed
        // away below.
        usage += LineBreak;
    }
    TrimControlRightInPlace(usage);
    return usage;
}
