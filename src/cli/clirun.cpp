#include "clirun.h"

#include "clioptions.h"
#include "cmdlineparser.h"
#include "guidinspect.h"
#include "guidlinereader.h"
#include "guidlines.h"
#include "guidlinewriter.h"
#include "guidulid.h"
#include "guidversions.h"
#include "outputstream.h"
#include "platform.h"
#include "tokenfill.h"
#include "version.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// GUIDs made and rendered per step: enough to make each system call cheap,
// few enough that a stop request or a closed pipe is noticed at once.
constexpr std::size_t BlockGuids = 4096;

const QString ProgramName = QStringLiteral("quorvale-cli");

// Gives 0 or the system's error code. File names from the command line go
// out as the bytes they came as.
int WriteText(int stream, const QString &text)
{
    const QByteArray bytes = platform::ArgumentBytes(text);
    return platform::WriteAll(stream, bytes.constData(), std::size_t(bytes.size()));
}

void Complain(const QString &message)
{
    WriteText(platform::StandardError, ProgramName + QStringLiteral(": ") + message + QLatin1Char('\n'));
}

// Help, version and the format list: a failed write (a full disk) is an
// error; a reader that has gone is not.
int WriteInformation(const QString &text)
{
    const int code = WriteText(platform::StandardOutput, text);
    if (code == 0 || platform::IsBrokenPipe(code))
        return CliSuccess;
    Complain(QStringLiteral("write error: ") + platform::SystemErrorMessage(code));
    return CliFailure;
}

// Ends a run whose stream could not be opened or refused a block: quietly
// when the reader of a pipe has gone (nobody wants the rest), the way the
// signal would when a stop request ended it (a wait for a pipe's reader
// too), with the system's message otherwise.
int EndOfRefusedStream(TOutputStream &stream)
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

// Ends a run that wrote through a block writer (GUID lines or inspections):
// its last block out, then the file put in place.
template <typename TBlockWriter> int Finish(TBlockWriter &writer, TOutputStream &stream, int status)
{
    if (!writer.Flush())
        return EndOfRefusedStream(stream);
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

// A name file larger than this is refused rather than read into memory: no
// name is that long, but a device such as /dev/zero is endless.
constexpr qint64 MaxNameFileBytes = 64 * 1024 * 1024;

// Reads the name of a name-based GUID from a file or standard input, every
// byte as it is. On failure the reason has been told.
bool ReadNameFile(const QString &fileName, QByteArray &name)
{
    QFile file;
    QString sourceName;
    QString errorText;
    if (!OpenCliInput(file, fileName, sourceName, errorText)) {
        Complain(errorText);
        return false;
    }
    name.clear();
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            if (const int signal = platform::InterruptSignal())
                platform::EndByInterruptSignal(signal);
            Complain(QStringLiteral("cannot read '%1': %2").arg(sourceName, file.errorString()));
            return false;
        }
        if (got == 0)
            return true;
        if (name.size() + got > MaxNameFileBytes) {
            Complain(QStringLiteral("cannot read '%1': a name takes at most %2 bytes")
                         .arg(sourceName, QString::number(MaxNameFileBytes)));
            return false;
        }
        name.append(buffer, got);
    }
}

int Generate(TCliOptions options)
{
    if (!options.NameFile.isEmpty() && !ReadNameFile(options.NameFile, options.Name))
        return CliFailure;
    TOutputStream stream;
    if (!stream.Open(options.OutputFile))
        return EndOfRefusedStream(stream);
    TGuidLineWriter writer(stream, options.Render);
    TGuidV7Generator timeOrdered;
    std::vector<TGuid> block(std::min<std::size_t>(std::size_t(options.Count), BlockGuids));
    for (qint64 left = options.Count; left > 0;) {
        const std::size_t count = std::min<std::size_t>(std::size_t(left), BlockGuids);
        FillBlock(options, timeOrdered, block.data(), count);
        if (!writer.Add(block.data(), count))
            return EndOfRefusedStream(stream);
        StopIfInterrupted(stream);
        left -= qint64(count);
    }
    return Finish(writer, stream, CliSuccess);
}

// Quotes an input line or operand in a message: escapes instead of control
// characters (a stray escape sequence never reaches the terminal) and of
// invisible ones (a byte-order mark before a GUID shows).
QString Quoted(QByteArrayView line)
{
    return QLatin1Char('"') + QuotableLineText(line, ShownLineLength) + QLatin1Char('"');
}

void ReportLineThatIsNoGuid(const TGuidLineReader &reader)
{
    // One arg() call: a file name such as "a%2.txt" stays as it is.
    Complain(QStringLiteral("%1:%2: not a GUID: %3")
                 .arg(reader.SourceName(), QString::number(reader.LineNumber()), Quoted(reader.LineText())));
}

int Convert(const TCliOptions &options)
{
    TGuidLineReader reader;
    if (!reader.Open(options.InputFile)) {
        Complain(reader.ErrorText());
        return CliFailure;
    }
    TOutputStream stream;
    if (!stream.Open(options.OutputFile))
        return EndOfRefusedStream(stream);
    TGuidLineWriter writer(stream, options.Render);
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
            ReportLineThatIsNoGuid(reader);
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
                return EndOfRefusedStream(stream);
            block.clear();
            StopIfInterrupted(stream);
        }
    }
    return Finish(writer, stream, status);
}

// Collects the lines of --inspect and hands them to the stream in blocks.
class TInspectionWriter
{
public:
    TInspectionWriter(TOutputStream &stream, const TCliOptions &options)
        : m_stream(stream), m_json(options.Json), m_lineEnd(options.Render.LineEnd.toLatin1())
    {}

    bool Add(const TGuid &guid, bool fromUlid)
    {
        m_pending += DescribeGuid(guid, m_json, fromUlid) + m_lineEnd;
        return m_pending.size() < BlockBytes || Flush();
    }

    bool Flush()
    {
        const bool written =
            m_pending.isEmpty() || m_stream.Write(m_pending.constData(), std::size_t(m_pending.size()));
        m_pending.clear();
        return written;
    }

private:
    static constexpr qsizetype BlockBytes = 64 * 1024;
    TOutputStream &m_stream;
    bool m_json;
    QByteArray m_lineEnd;
    QByteArray m_pending;
};

// The GUIDs given as operands; a word that is none is reported and skipped.
// False when the run has ended (status set); true when it may be finished.
bool InspectOperands(const QStringList &operands, TInspectionWriter &writer, TOutputStream &stream,
                     int &status)
{
    for (const QString &operand : operands) {
        const QByteArray text = platform::ArgumentBytes(operand).trimmed();
        TGuid guid;
        if (!TryGuidOrUlidTextToGuid(std::string_view(text.constData(), std::size_t(text.size())), guid)) {
            Complain(QStringLiteral("not a GUID: ") + Quoted(text));
            status = CliFailure;
        } else if (!writer.Add(guid, text.size() == UlidTextLength)) {
            status = EndOfRefusedStream(stream);
            return false;
        }
    }
    return true;
}

// The GUIDs of a file or standard input, one per line, as -i reads them.
// Returns as InspectOperands does.
bool InspectLines(TGuidLineReader &reader, TInspectionWriter &writer, TOutputStream &stream, int &status)
{
    for (;;) {
        TGuid guid;
        switch (reader.Next(guid)) {
        case TGuidLineReader::GuidRead:
            if (!writer.Add(guid, reader.UlidRead())) {
                status = EndOfRefusedStream(stream);
                return false;
            }
            StopIfInterrupted(stream);
            break;
        case TGuidLineReader::NotAGuid:
            ReportLineThatIsNoGuid(reader);
            status = CliFailure;
            break;
        case TGuidLineReader::EndOfInput:
            return true;
        case TGuidLineReader::ReadError:
            if (platform::InterruptSignal() == 0)
                Complain(reader.ErrorText());
            StopIfInterrupted(stream);
            stream.Cancel();
            status = CliFailure;
            return false;
        }
    }
}

int Inspect(const TCliOptions &options)
{
    // Like uuidparse: with neither operands nor -i, standard input.
    const bool fromLines = options.Operands.isEmpty();
    TGuidLineReader reader;
    if (fromLines && !reader.Open(options.InputFile.isEmpty() ? QStringLiteral("-") : options.InputFile)) {
        Complain(reader.ErrorText());
        return CliFailure;
    }
    TOutputStream stream;
    if (!stream.Open(options.OutputFile))
        return EndOfRefusedStream(stream);
    TInspectionWriter writer(stream, options);
    int status = CliSuccess;
    const bool finished = fromLines ? InspectLines(reader, writer, stream, status)
                                    : InspectOperands(options.Operands, writer, stream, status);
    if (!finished)
        return status;
    return Finish(writer, stream, status);
}

// The new GUIDs of --fill, made a block at a time as the tokens need them.
class TGuidSupply
{
public:
    explicit TGuidSupply(const TCliOptions &options) : m_options(options), m_block(BlockGuids) {}

    const TGuid &Next()
    {
        if (m_next == m_block.size()) {
            FillBlock(m_options, m_timeOrdered, m_block.data(), m_block.size());
            m_next = 0;
        }
        return m_block[m_next++];
    }

private:
    const TCliOptions &m_options;
    TGuidV7Generator m_timeOrdered;
    std::vector<TGuid> m_block;
    std::size_t m_next = BlockGuids;
};

int Fill(const TCliOptions &options)
{
    QFile input;
    QString sourceName;
    QString errorText;
    if (!OpenCliInput(input, options.InputFile.isEmpty() ? QStringLiteral("-") : options.InputFile,
                      sourceName, errorText)) {
        Complain(errorText);
        return CliFailure;
    }
    TOutputStream stream;
    if (!stream.Open(options.OutputFile))
        return EndOfRefusedStream(stream);
    TGuidLineWriter writer(stream, options.Render);
    TGuidSupply guids(options);
    TTokenFiller filler(options.FillToken, FillBlockBytes);
    const auto text = [&writer](const char *data, std::size_t size) { return writer.AddBytes(data, size); };
    const auto token = [&writer, &guids] { return writer.Add(&guids.Next(), 1); };
    for (;;) {
        const qint64 got = input.read(filler.ReadPlace(), qint64(filler.ReadRoom()));
        if (got < 0) {
            if (platform::InterruptSignal() == 0)
                Complain(QStringLiteral("cannot read '%1': %2").arg(sourceName, input.errorString()));
            StopIfInterrupted(stream);
            stream.Cancel();
            return CliFailure;
        }
        if (got == 0)
            break;
        if (!filler.Scan(std::size_t(got), text, token))
            return EndOfRefusedStream(stream);
        StopIfInterrupted(stream);
    }
    if (!filler.Finish(text))
        return EndOfRefusedStream(stream);
    return Finish(writer, stream, CliSuccess);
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
            return WriteInformation(CliUsageText(parser));
        case TCliAction::Version:
            return WriteInformation(ProgramName + QStringLiteral(" " QUORVALE_VERSION "\n"));
        case TCliAction::ListFormats:
            return WriteInformation(CliFormatList(options));
        case TCliAction::Inspect:
            platform::CatchInterruptSignals();
            return Inspect(options);
        case TCliAction::Fill:
            platform::CatchInterruptSignals();
            return Fill(options);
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
