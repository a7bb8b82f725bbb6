/*
 * Turns the command line of the GUID tool into a TCliOptions record and a list of usage errors,
 * and writes the --help and --list-formats texts. RegisterCliOptions registers every row of
 * OptionTable with the parser. After the parser has run, ReadCliOptions first turns the parser's
 * own errors into messages, noting options that lack their value (faultyOptions) and words already
 * used as a hint (consumed). It then picks one action and reads each option, collecting every
 * problem instead of stopping at the first. JoinStandardStreamValues rewrites an argument list so
 * that a lone "-" after a file option becomes that option's value.
 */
#include "clioptions.h"

#include "cmdlineparser.h"
#include "guidtemplate.h"
#include "guidversions.h"
#include "platform.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The category strings group the options into help sections: OptionTable holds references to these
// objects, and CliUsageText passes the same objects to GetUsage to pick each section's options.
const QString CatGuids = QStringLiteral("GUIDs");
const QString CatForm = QStringLiteral("Form");
const QString CatFiles = QStringLiteral("Files");
const QString CatInspect = QStringLiteral("Inspect");
const QString CatFill = QStringLiteral("Fill");
const QString CatInfo = QStringLiteral("Info");

// One row of OptionTable. An empty shortName gives an option with only a long form, argName is the
// placeholder written in the help, and the description may hold {formats} and {default format},
// which DescriptionText fills in.
struct TCliOptionDef
{
    const char *shortName;
    const char *longName;
    TClpValueType valueType;
    const char *argName;
    // A reference rather than a copy. It binds to one of the Cat strings above, which are defined
    // earlier in this file and so are constructed before the table.
    const QString &category;
    const char *description;
};

// The long names here are the keys that Given, Value and usable look up everywhere below, so a
// renamed row must be renamed in those calls as well.
const TCliOptionDef OptionTable[] = {
    {"c", "count", cvtRequired, "NUM", CatGuids, "Number of GUIDs to generate, 1 to 1000000000. Default 1."},
    {"", "random-data3", cvtNone, "", CatGuids,
     "Random GUIDs whose third group is a random number instead of version 4."},
    {"", "v7", cvtNone, "", CatGuids,
     "Time-ordered GUIDs (version 7): Unix time in milliseconds, then a counter; strictly rising "
     "within a run, so sorted text keeps the order of generation."},
    {"", "md5", cvtNone, "", CatGuids, "Name-based GUID, version 3 (MD5 hash)."},
    {"", "sha1", cvtNone, "", CatGuids, "Name-based GUID, version 5 (SHA-1 hash)."},
    {"", "namespace", cvtRequired, "NS", CatGuids,
     "Namespace of a name-based GUID: @dns, @url, @oid, @x500 or a GUID."},
    {"", "name", cvtRequired, "STR", CatGuids, "Name of a name-based GUID; its bytes are hashed as given."},
    {"", "name-hex", cvtRequired, "HEX", CatGuids,
     "Name of a name-based GUID as hexadecimal digits, two a byte (525400fc0f5e), so that it may hold any "
     "byte, NUL included."},
    {"", "name-file", cvtRequired, "FILE|-", CatGuids,
     "Name of a name-based GUID: every byte of FILE (- for standard input), a final line end included."},
    {"f", "format", cvtRequired, "FMT|IND", CatForm,
     "Output format, a key or an index {formats}; default {default format}. See --list-formats."},
    {"", "template", cvtRequired, "TEXT", CatForm,
     "Output form of your own: TEXT with placeholders {guid} {hex} {d1}..{d4} {b0}..{b15} {int128} {base64} "
     "{base64url} {ulid}; :ms after hex, b0..b15, base64 and base64url gives the first three fields in "
     "Microsoft's byte order ({hex:ms}); {{ and }} write braces. Instead of --format."},
    {"", "form", cvtRequired, "NAME", CatForm,
     "One of the starter forms by name, in any letter case (C#, Rust, \"Oracle RAW\"...; see "
     "--list-formats). Instead of --format."},
    {"l", "lower-case", cvtNone, "", CatForm, "Lower-case letters."},
    {"u", "upper-case", cvtNone, "", CatForm, "Upper-case letters (the default); wins over -l."},
    {"s", "swap-bytes", cvtOptional, "0|1", CatForm,
     "Reverse the byte order of the first three groups. 0 = false, 1 = true. Default 1."},
    {"pf", "prefix", cvtRequired, "STR", CatForm, "Text written before each GUID."},
    {"sf", "suffix", cvtRequired, "STR", CatForm, "Text written after each GUID."},
    {"", "crlf", cvtNone, "", CatForm, "End lines with CR LF instead of LF."},
    {"i", "input", cvtRequired, "FILE|-", CatFiles,
     "Convert the GUIDs of FILE (- for standard input), one per line, instead of generating."},
    {"o", "output", cvtRequired, "FILE", CatFiles,
     "Write to FILE instead of standard output; it is replaced only when all went well."},
    {"", "inspect", cvtNone, "", CatInspect,
     "Describe GUIDs or ULIDs, given as operands or one per line in the input (standard input by default): "
     "canonical form, variant, version with its name, the UTC time of versions 1, 6 and 7, and a ULID's own "
     "time."},
    {"", "json", cvtNone, "", CatInspect, "With --inspect: one JSON object per line."},
    {"", "fill", cvtOptional, "TOKEN", CatFill,
     "Copy the input (standard input or -i FILE) to the output with every TOKEN (default NEWGUID) "
     "replaced by a new GUID in the chosen form; every other byte stays as it is."},
    {"", "list-formats", cvtNone, "", CatInfo,
     "List the output formats (index, keys, name and a sample), then the starter forms of --form (name, "
     "template and a sample)."},
    {"h", "help", cvtNone, "", CatInfo, "Show this help."},
    {"V", "version", cvtNone, "", CatInfo, "Show the program's version."},
};

QString Text(const char *ascii)
{
    // Latin-1 is enough because every string in the table and every name passed in is ASCII.
    return QString::fromLatin1(ascii);
}

// A description with the facts of the format table filled in.
QString DescriptionText(const char *ascii)
{
    // The default is written as its index followed by its first key, so the help shows both ways
    // of giving it to --format.
    const QString defaultFormat =
        QStringLiteral("%1, %2").arg(DefaultGuidFormat).arg(GuidFormatKeys(DefaultGuidFormat).constFirst());
    return Text(ascii)
        .replace(QLatin1StringView("{formats}"), GuidFormatRange())
        .replace(QLatin1StringView("{default format}"), defaultFormat);
}

bool Given(const TZuCmdLineParser &parser, const char *longName)
{
    // True when the option appears at all, whether or not its value was usable. Callers that need
    // a usable value go through usable in ReadCliOptions.
    return parser.IsOptionExists(Text(longName));
}

// The value exactly as given: the shell has already removed the user's own
// quoting, so quotes that arrive are part of the value ('"{guid}"' is a
// template that writes them). The parser's GetOptionValue would strip one
// pair.
QString Value(const TZuCmdLineParser &parser, const char *longName)
{
    // A negative index means the option is absent, and then the result is empty. An absent option
    // and an empty value therefore look alike, so callers check Given when the difference matters.
    const int index = parser.FindOption(Text(longName));
    return index < 0 ? QString() : parser.GetOption(index).Value;
}

QString Quoted(const QString &text)
{
    // Values in messages are wrapped in single quotes the way GNU tools do it, for example 'abc'.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A count given in plain decimal digits only: "1e6", "+5" or "1 000" are
// more likely mistakes than intent.
bool ReadCount(const QString &text, qint64 &count)
{
    // The 12-character cap keeps toLongLong far inside qint64, so no overflow can slip past the
    // range check. Leading zeros are allowed: "007" reads as 7.
    if (text.isEmpty() || text.size() > 12)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    count = text.toLongLong();
    return count >= 1 && count <= MaxCliCount;
}

int ReadFormatIndex(const QString &text)
{
    bool isNumber = false;
    // Text that reads as a number selects by index and must be a valid one, so "-1" gives -1
    // instead of falling through to the keys. Anything else is looked up as a key, untrimmed. A
    // result of -1 is reported by ReadCliOptions.
    const int index = text.trimmed().toInt(&isNumber);
    if (isNumber)
        return IsGuidFormatIndex(index) ? index : -1;
    return FormatKeyToIndex(text);
}

// --template: parsed once here; a refusal names the place in the text.
void ReadTemplate(const TZuCmdLineParser &parser, TCliOptions &options, QStringList &errors)
{
    const QString text = Value(parser, "template");
    // The result is a variant: either a parsed template or an error that carries a message and a
    // column.
    auto parsed = ParseGuidTemplate(text);
    if (auto *guidTemplate = std::get_if<TGuidTemplate>(&parsed)) {
        options.Render.Template = std::make_shared<const TGuidTemplate>(std::move(*guidTemplate));
        return;
    }
    const TGuidTemplateError &error = std::get<TGuidTemplateError>(parsed);
    // The message quotes the whole template, then gives the parser's message and the column, so
    // the user can find the bad placeholder.
    errors.append(QStringLiteral("invalid template %1: %2 at column %3")
                      .arg(Quoted(text), error.Message)
                      .arg(error.Column));
}

// --form: a starter form by name; its template is one of ours and parses.
void ReadStarterForm(const TZuCmdLineParser &parser, TCliOptions &options, QStringList &errors)
{
    const QString name = Value(parser, "form");
    const QList<TOutputForm> &forms = StarterOutputForms();
    // A negative position means no starter form has that name.
    const qsizetype at = FindOutputForm(forms, name);
    if (at < 0) {
        errors.append(QStringLiteral("unknown form %1: give the name of a starter form (see --list-formats)")
                          .arg(Quoted(name)));
        return;
    }
    auto parsed = ParseGuidTemplate(forms.at(at).Template);
    if (auto *guidTemplate = std::get_if<TGuidTemplate>(&parsed))
        options.Render.Template = std::make_shared<const TGuidTemplate>(std::move(*guidTemplate));
}

QString FileValue(const TZuCmdLineParser &parser, const char *longName, QStringList &errors)
{
    const QString value = Value(parser, longName);
    // This catches an empty value such as "--output=". The empty value is still returned, and
    // callers store it as it is.
    if (value.isEmpty())
        errors.append(QStringLiteral("--%1 needs a file name").arg(Text(longName)));
    return value;
}

// Hexadecimal digits, two a byte, in either case; nothing else, so that a
// typing mistake is never hashed.
bool ReadHexBytes(const QString &text, QByteArray &bytes)
{
    // An odd length is refused first. Empty text passes both checks and yields an empty name,
    // which is then hashed.
    if (text.size() % 2 != 0)
        return false;
    const auto isHexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (!std::all_of(text.cbegin(), text.cend(), isHexDigit))
        return false;
    // fromHex only ever sees digits here, because anything else has already been refused above.
    bytes = QByteArray::fromHex(text.toLatin1());
    return true;
}

// The name of a name-based GUID: from --name, --name-hex or --name-file
// (read when the run starts), exactly one of them.
void ReadName(const TZuCmdLineParser &parser, const QStringList &faultyOptions, const QString &kindOption,
              TCliOptions &options, QStringList &errors)
{
    // The given options are collected in a fixed order, so the message reads, for example,
    // "--name, --name-file: give the name once".
    QStringList given;
    for (const char *name : {"name", "name-hex", "name-file"})
        if (Given(parser, name))
            given.append(QStringLiteral("--") + Text(name));
    if (given.isEmpty()) {
        errors.append(kindOption + QStringLiteral(" needs --name, --name-hex or --name-file"));
        return;
    }
    if (given.size() > 1) {
        errors.append(given.join(QStringLiteral(", ")) + QStringLiteral(": give the name once"));
        return;
    }
    if (Given(parser, "name")) {
        options.Name = platform::ArgumentBytes(Value(parser, "name"));
    } else if (Given(parser, "name-hex")) {
        const QString hex = Value(parser, "name-hex");
        // A --name-hex that lacked its value was already reported by ParserErrors, so it is not
        // judged a second time here.
        if (!faultyOptions.contains(QStringLiteral("name-hex")) && !ReadHexBytes(hex, options.Name))
            errors.append(QStringLiteral("invalid name %1 for '--name-hex': give hexadecimal digits, two for "
                                         "each byte")
                              .arg(Quoted(hex)));
    } else if (!faultyOptions.contains(QStringLiteral("name-file"))) {
        // When --name-file lacked its value, the branch is skipped and NameFile stays as it was.
        options.NameFile = FileValue(parser, "name-file", errors);
    }
}

void ReadGuidKind(const TZuCmdLineParser &parser, const QStringList &faultyOptions, TCliOptions &options,
                  QStringList &errors)
{
    // Each option given sets Kind, so the last one in this table wins. Giving more than one is
    // reported below anyway.
    static constexpr struct
    {
        const char *name;
        TCliGuidKind kind;
    } kinds[] = {{"random-data3", TCliGuidKind::RandomData3},
                 {"v7", TCliGuidKind::TimeOrdered},
                 {"md5", TCliGuidKind::NameMd5},
                 {"sha1", TCliGuidKind::NameSha1}};
    QStringList given;
    for (const auto &kind : kinds) {
        if (Given(parser, kind.name)) {
            given.append(QStringLiteral("--") + Text(kind.name));
            options.Kind = kind.kind;
        }
    }
    if (given.size() > 1)
        errors.append(given.join(QStringLiteral(", ")) + QStringLiteral(": choose one kind of GUID"));

    // Only MD5 and SHA-1 use a namespace and a name. For every other kind, any name option is an
    // error.
    const bool nameBased = options.Kind == TCliGuidKind::NameMd5 || options.Kind == TCliGuidKind::NameSha1;
    if (!nameBased) {
        QStringList nameOptions;
        for (const char *name : {"name-hex", "name-file"})
            if (Given(parser, name))
                nameOptions.append(QStringLiteral("--") + Text(name));
        // The first part of the message is fixed. For example, "--v7 --name-file f" gives
        // "--namespace and --name need --md5 or --sha1, and so does --name-file".
        if (Given(parser, "namespace") || Given(parser, "name") || !nameOptions.isEmpty())
            errors.append(QStringLiteral("--namespace and --name need --md5 or --sha1") +
                          (nameOptions.isEmpty()
                               ? QString()
                               : QStringLiteral(", and so does ") + nameOptions.join(QStringLiteral(", "))));
        return;
    }
    const QString kindOption =
        options.Kind == TCliGuidKind::NameMd5 ? QStringLiteral("--md5") : QStringLiteral("--sha1");
    // There are three cases: the namespace is missing, it lacked its value (already reported), or
    // it is neither a keyword nor a GUID.
    if (!Given(parser, "namespace"))
        errors.append(kindOption + QStringLiteral(" needs --namespace"));
    else if (!faultyOptions.contains(QStringLiteral("namespace")) &&
             !TryNamespaceToGuid(Value(parser, "namespace"), options.NameSpace))
        errors.append(QStringLiteral("invalid namespace %1: give @dns, @url, @oid, @x500 or a GUID")
                          .arg(Quoted(Value(parser, "namespace"))));
    // The name is read even after a namespace error, so both problems are reported in one run.
    ReadName(parser, faultyOptions, kindOption, options, errors);
    // This depends on ReadCliOptions having read --count before it calls ReadGuidKind. An explicit
    // "--count 1" passes.
    if (options.Count != 1)
        errors.append(kindOption + QStringLiteral(" makes one GUID for a name: --count does not apply"));
}

bool IsOptionParam(TClpParamType type)
{
    // These four are the forms of an option word. Every other type is an operand or an invalid
    // word.
    return type == TClpParamType::Short || type == TClpParamType::MixedShort || type == TClpParamType::Long ||
           type == TClpParamType::MixedLong;
}

bool IsShortParam(TClpParamType type)
{
    return type == TClpParamType::Short || type == TClpParamType::MixedShort;
}

int FindTypedOption(const TZuCmdLineParser &parser, const TClpParam &param)
{
    // The option is looked up by the form the user typed: "c" among short names, "count" among
    // long ones.
    return IsShortParam(param.ParamType) ? parser.FindShortOption(param.OptionName)
                                         : parser.FindLongOption(param.OptionName);
}

// A parameter that the parser left alone or would reject: after an option
// that lacks its value, such a word was most likely meant as that value.
bool IsRejectedParam(const TZuCmdLineParser &parser, const TClpParam &param)
{
    if (IsOptionParam(param.ParamType))
        return FindTypedOption(parser, param) < 0;
    return param.ParamType == TClpParamType::Invalid;
}

QString UnrecognizedOption(const TClpParam &param)
{
    // A single unknown letter gets getopt's "invalid option -- 'x'". Longer words, or letters
    // mixed with others, get "unrecognized option" with the whole word.
    if (param.ParamType == TClpParamType::Short && param.OptionName.size() == 1)
        return QStringLiteral("invalid option -- ") + Quoted(param.OptionName);
    return QStringLiteral("unrecognized option ") + Quoted(param.ParamStr);
}

// What the parser found, in the words of GNU's getopt. Each problem is told
// once: an option that lacks its value is not judged again for it (see
// faultyOptions), and a rejected word right after it, most likely meant as
// that value, becomes a hint instead of a second error (see consumed).
QStringList ParserErrors(const TZuCmdLineParser &parser, QStringList &faultyOptions, QList<int> &consumed)
{
    QStringList errors;
    for (const TClpError &error : parser.Errors()) {
        // This index was already used as the hint of the error before it, so it is not reported
        // again.
        if (consumed.contains(error.Index))
            continue;
        const TClpParam param = parser.GetParsedParam(error.Index);
        if (!IsOptionParam(param.ParamType)) {
            // An error on a word that is not an option means the word was not accepted as an
            // operand, so it is named as extra.
            errors.append(QStringLiteral("extra operand ") + Quoted(param.ParamStr));
            continue;
        }
        const int index = FindTypedOption(parser, param);
        if (index < 0) {
            errors.append(UnrecognizedOption(param));
            continue;
        }
        const TClpOption option = parser.GetOption(index);
        // The long name is recorded so that usable, ReadName and ReadGuidKind skip the value
        // checks for this option.
        faultyOptions.append(option.LongName);
        const QString typed =
            (IsShortParam(param.ParamType) ? QStringLiteral("-") : QStringLiteral("--")) + param.OptionName;
        // A flag given a value, such as "--crlf=1".
        if (option.ValueType == cvtNone) {
            errors.append(QStringLiteral("option ") + Quoted(typed) +
                          QStringLiteral(" doesn't allow an argument"));
            continue;
        }
        QString message = QStringLiteral("option ") + Quoted(typed) + QStringLiteral(" requires an argument");
        // Example: "--prefix -x" gives "option '--prefix' requires an argument (a value that
        // begins with "-" goes after "=": --prefix=-x)", and the index of -x is marked consumed so
        // that it is not also reported as unrecognized.
        const TClpParam next = parser.GetParsedParam(error.Index + 1);
        if (!next.ParamStr.isEmpty() && IsRejectedParam(parser, next)) {
            message += QStringLiteral(" (a value that begins with \"-\" goes after \"=\": ") + typed +
                       QLatin1Char('=') + next.ParamStr + QLatin1Char(')');
            consumed.append(error.Index + 1);
        }
        errors.append(message);
    }
    return errors;
}

// The words that are neither options nor their values, in order: those
// before "--" that the parser set aside, then everything after "--".
QStringList ReadOperands(const TZuCmdLineParser &parser, const QList<int> &consumed, QStringList &errors)
{
    QStringList operands;
    // These are the words the parser set aside because RegisterCliOptions made it accept unknown
    // parameters.
    for (const TClpUnknownParam &unknown : parser.UnknownParams()) {
        if (consumed.contains(unknown.Index))
            continue;
        const TClpParam param = parser.GetParsedParam(unknown.Index);
        // A lone "-" stays an operand, while any other invalid word is an unknown option.
        if (param.ParamType == TClpParamType::Invalid && param.ParamStr != QStringLiteral("-"))
            errors.append(QStringLiteral("unrecognized option ") + Quoted(param.ParamStr));
        else
            operands.append(param.ParamStr);
    }
    // Everything after "--" is added unchanged, even words that begin with "-".
    return operands + parser.SkippedParams();
}

// Only "0" and "1", so that a word after -s is not taken silently.
void ReadSwapBytes(const TZuCmdLineParser &parser, TCliOptions &options, QStringList &errors)
{
    if (!Given(parser, "swap-bytes"))
        return;
    // A bare -s, or the value 1, sets SwapBytes. The value 0 leaves SwapBytes as TCliOptions
    // starts it. Blanks around the value are ignored, so " 1" is accepted.
    const QString value = Value(parser, "swap-bytes").trimmed();
    if (value.isEmpty() || value == QStringLiteral("1"))
        options.Render.SwapBytes = true;
    else if (value != QStringLiteral("0"))
        errors.append(QStringLiteral("invalid argument ") + Quoted(value) +
                      QStringLiteral(" for '--swap-bytes': give 0 or 1"));
}

void ReadInspectOptions(const TZuCmdLineParser &parser, TCliOptions &options, QStringList &errors)
{
    // Any option that only matters for generating or formatting conflicts with --inspect. This
    // includes --list-formats, because ReadCliOptions chooses Inspect when both are given.
    QStringList unrelated;
    for (const char *name : {"count", "random-data3", "v7", "md5", "sha1", "namespace", "name", "name-hex",
                             "name-file", "format", "template", "form", "lower-case", "upper-case",
                             "swap-bytes", "prefix", "suffix", "list-formats"})
        if (Given(parser, name))
            unrelated.append(QStringLiteral("--") + Text(name));
    if (!unrelated.isEmpty())
        errors.append(QStringLiteral("--inspect cannot be used with ") +
                      unrelated.join(QStringLiteral(", ")));
    // GUIDs come from one source only. The first operand is named so the user sees which word was
    // in the way.
    if (Given(parser, "input") && !options.Operands.isEmpty())
        errors.append(QStringLiteral("extra operand ") + Quoted(options.Operands.first()) +
                      QStringLiteral(": --inspect reads GUIDs either from operands or from --input"));
}

// Whether --fill came with a value of its own (--fill=X, or --fill X),
// so that an empty one is an error, rather than alone. Read from the
// arguments as given: the parser drops an empty argument.
bool FillValueTyped(const TZuCmdLineParser &parser)
{
    // The raw arguments are used because the parser drops an empty word, which would hide "--fill
    // ''".
    const QStringList &args = parser.RunTimeParams();
    bool typed = false;
    // The scan stops at "--", because after it nothing is an option.
    for (qsizetype i = 0; i < args.size() && args.at(i) != QStringLiteral("--"); ++i) {
        if (args.at(i).startsWith(QStringLiteral("--fill=")))
            typed = true;
        else if (args.at(i) == QStringLiteral("--fill"))
            typed = i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'));
    }
    return typed;
}

void ReadFillOptions(const TZuCmdLineParser &parser, TCliOptions &options, QStringList &errors)
{
    // There are three outcomes: a non-empty token is used, an explicitly empty one is an error,
    // and --fill alone gets DefaultFillToken.
    const QString token = Value(parser, "fill");
    if (!token.isEmpty())
        options.FillToken = platform::ArgumentBytes(token);
    else if (FillValueTyped(parser))
        errors.append(QStringLiteral("--fill needs a token that is not empty"));
    else
        options.FillToken = QByteArray(DefaultFillToken);
    QStringList unrelated;
    // The kind and format options stay allowed because fill writes each new GUID in the chosen
    // form. --count, the name-based options and --crlf have no meaning for it.
    for (const char *name : {"count", "md5", "sha1", "namespace", "name", "name-hex", "name-file", "crlf",
                             "inspect", "json", "list-formats"})
        if (Given(parser, name))
            unrelated.append(QStringLiteral("--") + Text(name));
    if (!unrelated.isEmpty())
        errors.append(QStringLiteral("--fill cannot be used with ") + unrelated.join(QStringLiteral(", ")));
}

} // namespace

QStringList JoinStandardStreamValues(const QStringList &args)
{
    // These options take a file, and for them "-" means a standard stream.
    static const QStringList takesStream = {QStringLiteral("-i"), QStringLiteral("--input"),
                                            QStringLiteral("-o"), QStringLiteral("--output"),
                                            QStringLiteral("--name-file")};
    QStringList joined;
    joined.reserve(args.size());
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Only in option position: args[0] is the program and "--" ends the options.
        if (args.at(i) == QStringLiteral("--")) {
            // "--" and everything after it are copied unchanged.
            joined.append(args.mid(i));
            break;
        }
        // i > 0 skips the program name, and i + 1 < size keeps the look-ahead in range. A lone "-"
        // begins with a dash, which the parser would not take as the option's value (see the hint
        // in ParserErrors), so "-i -" becomes the single word "-i=-".
        if (i > 0 && i + 1 < args.size() && takesStream.contains(args.at(i)) &&
            args.at(i + 1) == QStringLiteral("-")) {
            joined.append(args.at(i) + QStringLiteral("=-"));
            ++i;
        } else {
            joined.append(args.at(i));
        }
    }
    return joined;
}

void RegisterCliOptions(TZuCmdLineParser &parser)
{
    parser.SetUsageFormat(cufTwoColumns);
    for (const TCliOptionDef &def : OptionTable)
        parser.RegisterOption(Text(def.shortName), Text(def.longName), def.valueType, false, false,
                              DescriptionText(def.description), Text(def.argName), def.category);
    // "-?" has no long form and no description, so it is registered apart from the table.
    // ReadCliOptions checks it with IsShortOptionExists.
    parser.RegisterShortOption(QStringLiteral("?"), cvtNone, false, true, QString(), QString(), CatInfo);
    // Operands are ours to judge: --inspect takes them, the other modes name the first.
    parser.SetAcceptUnknownParams(true);
}

TCliOptions ReadCliOptions(const TZuCmdLineParser &parser, QStringList &usageErrors)
{
    TCliOptions options;
    QStringList faultyOptions;
    QList<int> consumed;
    // The parser's errors come first, because faultyOptions and consumed steer every check after
    // them.
    const QStringList parserErrors = ParserErrors(parser, faultyOptions, consumed);
    QStringList errors = parserErrors;
    // An option is usable when it was given and did not lack its value.
    const auto usable = [&](const char *longName) {
        return Given(parser, longName) && !faultyOptions.contains(Text(longName));
    };

    // The first match wins: help, version, fill, list-formats (unless --inspect), inspect, then
    // input. With none of these, Action keeps its starting value. For example, "--fill --inspect"
    // picks Fill, and ReadFillOptions then reports the conflict.
    if (Given(parser, "help") || parser.IsShortOptionExists(QStringLiteral("?")))
        options.Action = TCliAction::Help;
    else if (Given(parser, "version"))
        options.Action = TCliAction::Version;
    else if (Given(parser, "fill"))
        options.Action = TCliAction::Fill;
    else if (Given(parser, "list-formats") && !Given(parser, "inspect"))
        options.Action = TCliAction::ListFormats;
    else if (Given(parser, "inspect"))
        options.Action = TCliAction::Inspect;
    else if (Given(parser, "input"))
        options.Action = TCliAction::Convert;
    // Help and version answer whatever else was given, unless it was malformed.
    if (options.Action == TCliAction::Help || options.Action == TCliAction::Version) {
        // Only the parser's own errors are returned, so a conflict between other options never
        // blocks help or version.
        usageErrors += parserErrors;
        return options;
    }

    options.Operands = ReadOperands(parser, consumed, errors);
    if (options.Action == TCliAction::Inspect)
        ReadInspectOptions(parser, options, errors);
    else if (!options.Operands.isEmpty())
        errors.append(QStringLiteral("extra operand ") + Quoted(options.Operands.first()));
    options.Json = Given(parser, "json");
    if (options.Action == TCliAction::Fill)
        ReadFillOptions(parser, options, errors);
    else if (options.Json && options.Action != TCliAction::Inspect)
        errors.append(QStringLiteral("--json needs --inspect"));

    // --count is read here, before ReadGuidKind, which checks Count.
    if (usable("count") && !ReadCount(Value(parser, "count"), options.Count))
        errors.append(QStringLiteral("invalid count %1: give a whole number from 1 to %2")
                          .arg(Quoted(Value(parser, "count")), QString::number(MaxCliCount)));
    if (usable("format")) {
        options.Render.FormatIndex = ReadFormatIndex(Value(parser, "format"));
        if (options.Render.FormatIndex < 0)
            errors.append(QStringLiteral("unknown format %1: give a key or an index from %2 "
                                         "(see --list-formats)")
                              .arg(Quoted(Value(parser, "format")), GuidFormatRange()));
    }
    // Given is used rather than usable, so the conflict is reported even when one of the options
    // lacked its value.
    QStringList forms;
    for (const char *name : {"format", "template", "form"})
        if (Given(parser, name))
            forms.append(QStringLiteral("--") + Text(name));
    if (forms.size() > 1)
        errors.append(forms.join(QStringLiteral(" and ")) + QStringLiteral(": choose one form"));
    if (usable("template"))
        ReadTemplate(parser, options, errors);
    if (usable("form"))
        ReadStarterForm(parser, options, errors);
    // Giving both -l and -u leaves upper case.
    options.Render.LowerCase = Given(parser, "lower-case") && !Given(parser, "upper-case");
    ReadSwapBytes(parser, options, errors);
    options.Render.Prefix = Value(parser, "prefix");
    options.Render.Suffix = Value(parser, "suffix");
    options.Render.LineEnd = Given(parser, "crlf") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Only the text around the tokens is written: no line end of our own.
    if (options.Action == TCliAction::Fill)
        options.Render.LineEnd.clear();
    // Inspect takes no GUID kind, and ReadInspectOptions has already refused the kind options for
    // it.
    if (options.Action != TCliAction::Inspect)
        ReadGuidKind(parser, faultyOptions, options, errors);

    if (usable("output"))
        options.OutputFile = FileValue(parser, "output", errors);
    if (usable("input"))
        options.InputFile = FileValue(parser, "input", errors);
    // Conversion rewrites GUIDs that already exist, so options that choose how to generate them
    // conflict with it.
    if (options.Action == TCliAction::Convert) {
        QStringList generating;
        for (const char *name : {"count", "random-data3", "v7", "md5", "sha1"})
            if (Given(parser, name))
                generating.append(QStringLiteral("--") + Text(name));
        if (!generating.isEmpty())
            errors.append(QStringLiteral("--input converts GUIDs and cannot be used with ") +
                          generating.join(QStringLiteral(", ")));
    }
    // The errors are added to what the caller passed in, which is never cleared here.
    usageErrors += errors;
    return options;
}

namespace {

// HelpLineWidth limits each help line, and HelpNamesWidth is the names column passed to GetUsage.
// Together with the separator, they set the indent of continuation lines, at most 32 columns.
constexpr int HelpLineWidth = 79;
constexpr int HelpNamesWidth = 30;
constexpr int HelpSeparatorWidth = 2;

// An option's line of --help broken into lines of at most HelpLineWidth
// characters at blanks only, so that "{guid}" or "--format" is never cut;
// the lines after the first start at the column of the option's help text. A word
// longer than a line stays whole.
QString BreakHelpLine(const QString &line)
{
    if (line.size() <= HelpLineWidth)
        return line;
    // The help text starts after the names and the blanks that follow them.
    static const QRegularExpression namesEnd(QStringLiteral("^ *\\S+(?: \\S+)*  +"));
    const QRegularExpressionMatch match = namesEnd.match(line);
    const qsizetype indent =
        match.hasMatch() ? std::min<qsizetype>(match.capturedLength(), HelpNamesWidth + HelpSeparatorWidth)
                         : HelpNamesWidth + HelpSeparatorWidth;
    QString result;
    // The names part is kept exactly as the parser wrote it. Only the text after it is re-broken.
    QString current = line.left(match.hasMatch() ? match.capturedLength() : 0);
    bool fresh = true; // nothing after the names or the indent yet
    // SkipEmptyParts collapses any run of blanks inside the text into one blank.
    for (const QString &word : line.mid(current.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The first word on a line is always placed, so a word longer than the line is never
        // split.
        if (!fresh && current.size() + 1 + word.size() > HelpLineWidth) {
            result += current + QLatin1Char('\n');
            current = QString(indent, QLatin1Char(' '));
            fresh = true;
        }
        if (!fresh)
            current += QLatin1Char(' ');
        current += word;
        fresh = false;
    }
    return result + current;
}

} // namespace

QString CliUsageText(const TZuCmdLineParser &parser)
{
    const auto section = [&](const QString &title, const QString &category) {
        // One line per option, broken here at blanks only: the parser's own
        // breaking may cut after any punctuation.
        QString usage =
            parser.GetUsage(QStringLiteral("  "), category, 100000, QStringLiteral("  "), HelpNamesWidth);
        static const QRegularExpression trailingBlanks(QStringLiteral(" +\r\n"));
        // Trailing blanks are removed while lines still end in CR LF, and the CR LF endings are
        // then reduced to LF.
        usage.replace(trailingBlanks, QStringLiteral("\r\n"));
        usage.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = usage.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = BreakHelpLine(line);
        usage = lines.join(QLatin1Char('\n'));
        // An optional value is written the GNU way: --swap-bytes[=0|1].
        static const QRegularExpression optionalValue(QStringLiteral("=\\[([^\\]\n]*)\\]"));
        // For example, "--swap-bytes=[0|1]" becomes "--swap-bytes[=0|1]". The length stays the
        // same, so the lines just broken still fit.
        usage.replace(optionalValue, QStringLiteral("[=\\1]"));
        return title + QLatin1Char('\n') + usage + QLatin1Char('\n');
    };
    // The header gives the number of formats, then one section per category in a fixed order, then
    // notes that apply to all options.
    return QStringLiteral("Usage: quorvale-cli [OPTION]...\n"
                          "  or:  quorvale-cli --inspect [OPTION]... [GUID]...\n"
                          "  or:  quorvale-cli --fill[=TOKEN] [OPTION]... < TEXT\n"
                          "Writes GUIDs to standard output, one per line, in any of %1 forms.\n"
                          "By default one random GUID (version 4) in the form\n"
                          "01020304-0506-0708-090A-0B0C0D0E0F10.\n\n")
               .arg(GuidFormatCount) +
           section(QStringLiteral("GUIDs:"), CatGuids) + QLatin1Char('\n') +
           section(QStringLiteral("Form:"), CatForm) + QLatin1Char('\n') +
           section(QStringLiteral("Input and output:"), CatFiles) + QLatin1Char('\n') +
           section(QStringLiteral("Inspecting GUIDs:"), CatInspect) + QLatin1Char('\n') +
           section(QStringLiteral("Filling in text:"), CatFill) + QLatin1Char('\n') +
           section(QStringLiteral("Information:"), CatInfo) + QLatin1Char('\n') +
           QStringLiteral("A value that begins with \"-\" goes after \"=\": --prefix=-x.\n"
                          "-i - reads standard input, -o - writes standard output; -- ends the options.\n"
                          "-s swaps bytes; it is not uuidgen's -s (SHA-1), which is --sha1 here.\n"
                          "Exit status: 0 success; 1 a file could not be read or written, or an input\n"
                          "line or operand is not a GUID; 2 usage error.\n");
}

QString CliFormatList(const TCliOptions &options)
{
    TGuid sample;
    // The sample GUID is parsed from SampleGuidText, and the success result is not checked.
    TryRegistryTextToGuid(QString::fromUtf16(SampleGuidText), sample);
    TGuidRenderOptions render = options.Render;
    // The line end and template are cleared so that each entry shows the bare format. The user's
    // case, swap, prefix and suffix still apply to the samples.
    render.LineEnd.clear();
    render.Template.reset();
    QString list;
    for (int i = 0; i < GuidFormatCount; ++i) {
        render.FormatIndex = i;
        // A negative field width left-aligns: the index is right-aligned in 2 columns, the keys
        // fill 16 and the name 22.
        list += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(i, 2)
                    .arg(GuidFormatKeys(i).join(QLatin1Char(',')), -16)
                    .arg(GuidFormatName(i), -22)
                    .arg(FormatGuid(sample, render));
    }
    // The starter forms of --form: "-" for the index, then name, template and sample.
    for (const TOutputForm &form : StarterOutputForms()) {
        auto parsed = ParseGuidTemplate(form.Template);
        // A starter form whose template does not parse is left out of the list.
        if (auto *guidTemplate = std::get_if<TGuidTemplate>(&parsed)) {
            render.Template = std::make_shared<const TGuidTemplate>(std::move(*guidTemplate));
            list += QStringLiteral(" -  %1  %2  %3\n")
                        .arg(form.Name, -16)
                        .arg(form.Template, -22)
                        .arg(FormatGuid(sample, render));
        }
    }
    return list;
}
