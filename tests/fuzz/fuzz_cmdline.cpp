// The command-line splitter and parser, then every text the parser builds:
// the error text, the dump of the classification and the usage text in all
// three layouts. The options are either the program's own table or
// registrations taken from the input.
#include "cmdlineparser.h"
#include "fuzzinput.h"
#include "runtimeoptions.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using TRegistration = std::function<void(TZuCmdLineParser &)>;

// Registrations described by the front of the input, applied once the parser
// exists (its constructor takes the command line, which comes last).
std::vector<TRegistration> RegistrationsFromInput(TFuzzInput &in)
{
    std::vector<TRegistration> result;
    const int count = in.Byte() % 8;
    for (int i = 0; i < count; ++i) {
        const uint8_t kind = in.Byte();
        const auto valueType = TClpValueType(kind % 3);
        const QString shortName = in.Text(6);
        const QString longName = in.Text(12);
        const QString description = in.Text(40);
        const QString argName = in.Text(6);
        const QString category = (kind & 0x10) ? QStringLiteral("A") : QString();
        const bool hidden = kind & 0x20;
        const int form = (kind >> 2) % 4;
        result.push_back([=](TZuCmdLineParser &parser) {
            switch (form) {
            case 0:
                parser.RegisterOption(shortName, longName, valueType, false, hidden, description, argName,
                                      category);
                break;
            case 1:
                parser.RegisterShortOption(shortName, valueType, false, hidden, description, argName,
                                           category);
                break;
            case 2:
                parser.RegisterLongOption(longName, valueType, false, hidden, description, argName, category);
                break;
            default:
                parser.RegisterCommand(shortName, longName, description, i);
                break;
            }
        });
        if (kind & 0x40) {
            const QString name = (kind & 1) ? shortName : longName;
            const int indent = in.Byte() % 40;
            const QString text = in.Text(30);
            result.push_back(
                [=](TZuCmdLineParser &parser) { parser.AddOptionExtraInfo(name, indent, text); });
        }
        if (kind & 0x80) {
            const int position = int(in.Byte() % 6) - 1;
            result.push_back(
                [=](TZuCmdLineParser &parser) { parser.RegisterStickedParam(position, description); });
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    const uint8_t flags = in.Byte();
    const bool programTable = !(mode & 1);
    std::vector<TRegistration> registrations;
    if (!programTable)
        registrations = RegistrationsFromInput(in);
    const QString stopSwitch = (flags & 0x80) ? in.Text(3) : QStringLiteral("--");
    const int wrapWidth = int(in.Byte()) - 8;
    const int wrapIndent = int(in.Byte()) - 8;

    std::unique_ptr<TZuCmdLineParser> parser;
    if (mode & 2) {
        // An argument list as the run time delivers it: split at NUL bytes.
        QStringList args{QStringLiteral("quorvale")};
        for (const QByteArray &arg : in.Rest().split('\0'))
            args << QString::fromUtf8(arg);
        parser = std::make_unique<TZuCmdLineParser>(args);
    } else {
        const QString text = QStringLiteral("quorvale ") + in.RestAsText();
        for (const QString &token : TZuCmdLineParser::SplitCommandLine(text))
            (void)TZuCmdLineParser::ParamTypeToStr(
                TZuCmdLineParser::ClassifyParam(token, stopSwitch, flags & 1));
        (void)TZuCmdLineParser::WrapText(text, wrapWidth, wrapIndent, QStringLiteral("\r\n"), u' ', mode & 4);
        parser = std::make_unique<TZuCmdLineParser>(text);
        if (mode & 8)
            parser->SetParamsSource(cpsSystemArgs);
    }

    if (programTable)
        RegisterProgramOptions(*parser);
    for (const TRegistration &registration : registrations)
        registration(*parser);
    parser->SetSlashPrefix(flags & 1);
    parser->SetIgnoreCase(flags & 2);
    parser->SetAllowDuplicates(flags & 4);
    parser->SetAcceptUnknownParams(flags & 8);
    parser->SetCommandPosition(int((flags >> 4) % 4) - 1);
    parser->SetStopSwitch(stopSwitch);
    parser->Parse();
    if (programTable) {
        // What the program reads from its options at start, and the text of
        // its parameters window.
        (void)ReadRunTimeOptions(*parser);
        if (mode & 0x80)
            (void)RunTimeParamsText(*parser);
    }

    (void)parser->ErrorsToStr();
    (void)parser->ParsedParamsToStr();
    // One layout per input keeps each run short; the fuzzer varies it.
    parser->SetUsageFormat(TClpUsageFormat((mode >> 4) % 3));
    if (mode & 0x40)
        (void)parser->GetUsage(QStringLiteral("  "), programTable ? QStringLiteral("GUID") : QString(), 104,
                               QStringLiteral("  "), 30);
    else
        (void)parser->GetUsage(QString(), QString(), wrapWidth, QStringLiteral(" "), wrapIndent);
    for (const TClpOption &option : parser->Options()) {
        (void)parser->IsOptionExists(option.LongName.isEmpty() ? option.ShortName : option.LongName);
        (void)parser->GetOptionValue(option.LongName, QString());
        (void)parser->GetOptionValue(option.ShortName, QString());
    }
    (void)parser->GetParsedParam(parser->ParsedParamsCount());
    (void)parser->GetError(-1);
    return 0;
}
