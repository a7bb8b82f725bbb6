#include "clirun.h"

#include "clioptions.h"
#include "cmdlineparser.h"
#include "guidlinereader.h"
#include "guidlinewriter.h"
#include "guidversions.h"
#include "outputstream.h"
#include "platform.h"

#include <algorithm>
#include <vector>

#ifndef QUORVALE_VERSION
#define QUORVALE_VERSION "0"
#endif

namespace {

// GUIDs made and rendered per step: enough to make each system call cheap,
// few enough that a stop request or a closed pipe is noticed at once.
constexpr std::size_t BlockGuids = 4096;

const QString ProgramName = QStringLiteral("quorvale-cli");

void WriteText(int stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    platform::WriteAll(stream, bytes.constData(), std::size_t(bytes.size()));
}

void Complain(const QString &message)
{
    WriteText(platform::StandardError, ProgramName + QStringLiteral(": ") + message + QLatin1Char('\n'));
}

TLineForm LineFormOf(const TCliOptions &options)
{
    TLineForm form;
    form.FormatIndex = options.FormatIndex;
    form.LowerCase = options.LowerCase;
    form.SwapBytes = options.SwapBytes;
    form.Prefix = options.Prefix;
    form.Suffix = options.Suffix;
    form.CrLf = options.CrLf;
    return form;
}

// Ends a run whose stream refused a block: quietly when the reader of a pipe
// has gone (nobody wants the rest), with the system's message otherwise.
int EndOfFailedWrite(TOutputStream &stream)
{
    stream.Cancel();
    if (stream.ReaderGone())
        return CliSuccess;
    if (platform::InterruptSignal() != 0)
        platform::EndByInterruptSignal(platform::InterruptSignal());
    Complain(stream.ErrorText());
    return CliFailure;
}

void StopIfInterrupted(TOutputStream &stream)
{
    if (const int signal = platform::InterruptSignal()) {
        stream.Cancel();
        platform::EndByInterruptSignal(signal);
    }
}

int Finish(TGuidLineWriter &writer, TOutputStream &stream, int status)
{
    if (!writer.Flush())
        return EndOfFailedWrite(stream);
    StopIfInterrupted(stream);
    if (!stream.Commit()) {
        Complain(stream.ErrorText());
        return CliFailure;
    }
    return status;
}

void FillBlock(const TCliOptions &options, TGuidV7Generator &timeOrdered, TGuid *block, std::size_t count)
{
    switch (options.Kind) {
    case TCliGuidKind::Random:
    case TCliGuidKind::RandomData3:
        FillRandomGuids(block, count, options.Kind == TCliGuidKind::RandomData3);
        break;
    case TCliGuidKind::TimeOrdered:
        timeOrdered.Fill(block, count);
        break;
    case TCliGuidKind::NameMd5:
    case TCliGuidKind::NameSha1: {
        const TNameHash hash = options.Kind == TCliGuidKind::NameMd5 ? TNameHash::Md5 : TNameHash::Sha1;
        std::fill(block, block + count, NameBasedGuid(hash, options.NameSpace, options.Name));
        break;
    }
    }
}

int Generate(const TCliOptions &options)
{
    TOutputStream stream;
    if (!stream.Open(options.OutputFile)) {
        Complain(stream.ErrorText());
        return CliFailure;
    }
    TGuidLineWriter writer(stream, LineFormOf(options));
    TGuidV7Generator timeOrdered;
    std::vector<TGuid> block(std::min<std::size_t>(std::size_t(options.Count), BlockGuids));
    for (qint64 left = options.Count; left > 0;) {
        const std::size_t count = std::min<std::size_t>(std::size_t(left), BlockGuids);
        FillBlock(options, timeOrdered, block.data(), count);
        if (!writer.Add(block.data(), count))
            return EndOfFailedWrite(stream);
        StopIfInterrupted(stream);
        left -= qint64(count);
    }
    return Finish(writer, stream, CliSuccess);
}

// Shows an input line in a message: printable characters only, so that a
// stray escape sequence cannot reach the terminal.
QString Printable(const QByteArray &line)
{
    QString text = QString::fromUtf8(line);
    const bool cut = text.size() > 60;
    if (cut)
        text.truncate(60);
    for (QChar &c : text)
        if (!c.isPrint())
            c = u'?';
    return QLatin1Char('"') + text + (cut ? QStringLiteral("...\"") : QStringLiteral("\""));
}

int Convert(const TCliOptions &options)
{
    TGuidLineReader reader;
    if (!reader.Open(options.InputFile)) {
        Complain(reader.ErrorText());
        return CliFailure;
    }
    TOutputStream stream;
    if (!stream.Open(options.OutputFile)) {
        Complain(stream.ErrorText());
        return CliFailure;
    }
    TGuidLineWriter writer(stream, LineFormOf(options));
    int status = CliSuccess;
    std::vector<TGuid> block;
    block.reserve(BlockGuids);
    for (bool more = true; more;) {
        TGuid guid;
        switch (reader.Next(guid)) {
        case TGuidLineReader::GuidRead:
            block.push_back(guid);
            break;
        case TGuidLineReader::NotAGuid:
            // One arg() call: a "%1" in the file name or the line is text,
            // not a place for the next value.
            Complain(QStringLiteral("%1:%2: not a GUID: %3")
                         .arg(reader.SourceName(), QString::number(reader.LineNumber()),
                              Printable(reader.LineText())));
            status = CliFailure;
            break;
        case TGuidLineReader::EndOfInput:
            more = false;
            break;
        case TGuidLineReader::ReadError:
            if (platform::InterruptSignal() == 0)
                Complain(reader.ErrorText());
            StopIfInterrupted(stream);
            stream.Cancel();
            return CliFailure;
        }
        if (block.size() == BlockGuids || (!more && !block.empty())) {
            if (!writer.Add(block.data(), block.size()))
                return EndOfFailedWrite(stream);
            block.clear();
            StopIfInterrupted(stream);
        }
    }
    return Finish(writer, stream, status);
}

} // namespace

int RunCli(const QStringList &arguments)
{
    platform::PrepareConsoleStreams();
    TZuCmdLineParser parser(JoinStandardStreamValues(arguments));
    RegisterCliOptions(parser);
    parser.Parse();
    QStringList usageErrors;
    const TCliOptions options = ReadCliOptions(parser, usageErrors);
    if (!usageErrors.isEmpty()) {
        for (const QString &error : usageErrors)
            Complain(error);
        Complain(QStringLiteral("try --help for the list of options"));
        return CliUsageError;
    }

    try {
        switch (options.Action) {
        case TCliAction::Help:
            WriteText(platform::StandardOutput, CliUsageText(parser));
            return CliSuccess;
        case TCliAction::Version:
            WriteText(platform::StandardOutput, ProgramName + QStringLiteral(" " QUORVALE_VERSION "\n"));
            return CliSuccess;
        case TCliAction::ListFormats:
            WriteText(platform::StandardOutput, CliFormatList(options));
            return CliSuccess;
        case TCliAction::Convert:
            platform::CatchInterruptSignals();
            return Convert(options);
        case TCliAction::Generate:
            platform::CatchInterruptSignals();
            return Generate(options);
        }
    } catch (const platform::EOSError &error) {
        Complain(error.Message().simplified());
    }
    return CliFailure;
}
