// quorvale-cli --fill as a whole process against sed doing the same job
// with a fixed text: 100 MB of text with 10^6 tokens, read from a file and
// written to /dev/null. BM_FillLargeStream pipes 1 GiB (the same text ten
// times) through --fill to show that its memory does not grow with the
// input: child_peak_rss_MB is the child's own high-water mark (VmHWM),
// read when all of the input has gone in.
//
//   build/bench/cli/bench_fill --benchmark_filter=BM_FillCli
//   build/bench/cli/bench_fill --benchmark_filter=BM_FillSed
//   build/bench/cli/bench_fill --benchmark_filter=BM_FillLargeStream
//
// QUORVALE_BENCH_SAVE_DIR chooses where the 100 MB input is made (default
// a temporary folder).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Tokens = 1000000;
// 100 bytes a line, one token on each: 10^6 lines, 100 MB.
const QByteArray Line = QByteArray("    <Component Id=\"Core\" Guid=\"NEWGUID\" KeyPath=\"yes\">") +
                        QByteArray(100 - 54 - 1, '.') + '\n';

QByteArray Text()
{
    return Line.repeated(Tokens);
}

struct TInput
{
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

const TInput &Input()
{
    static const TInput input = [] {
        TInput made;
        const QByteArray saveDir = qgetenv("QUORVALE_BENCH_SAVE_DIR");
        made.dir = std::make_unique<QTemporaryDir>(
            saveDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/fill-XXXXXX")
                              : QString::fromLocal8Bit(saveDir) + QStringLiteral("/fill-XXXXXX"));
        made.path = made.dir->filePath(QStringLiteral("in.txt"));
        QFile file(made.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Text()) != qint64(Line.size()) * Tokens)
            qFatal("cannot write the input");
        return made;
    }();
    return input;
}

// The running child's memory high-water mark, in MB; 0 when unknown.
double ChildPeakRssMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    return 0;
}

void RunToNull(benchmark::State &state, const QString &program, const QStringList &args)
{
    const QString input = Input().path;
    for (auto _ : state) {
        QProcess process;
        process.setStandardInputFile(input);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, args);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("the program failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(Line.size()) * Tokens);
}

QString Cli()
{
    return QStringLiteral(QUORVALE_CLI_PATH);
}

void BM_FillCli(benchmark::State &state)
{
    RunToNull(state, Cli(), {QStringLiteral("--fill")});
}
BENCHMARK(BM_FillCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same length of replacement as -f 3 writes, fixed.
void BM_FillSed(benchmark::State &state)
{
    RunToNull(state, QStringLiteral("sed"),
              {QStringLiteral("s/NEWGUID/01020304-0506-0708-090A-0B0C0D0E0F10/g")});
}
BENCHMARK(BM_FillSed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FillLargeStream(benchmark::State &state)
{
    const QByteArray text = Text();
    constexpr int Times = 11; // a little over 1 GiB
    double peakMb = 0;
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(Cli(), {QStringLiteral("--fill")});
        process.waitForStarted(-1);
        for (int i = 0; i < Times; ++i) {
            for (qsizetype at = 0; at < text.size(); at += 1 << 20) {
                process.write(text.constData() + at, std::min<qsizetype>(1 << 20, text.size() - at));
                while (process.bytesToWrite() > 0)
                    process.waitForBytesWritten(-1);
            }
        }
        peakMb = ChildPeakRssMb(process.processId());
        process.closeWriteChannel();
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("the program failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(text.size()) * Times);
    state.counters["input_MB"] = double(text.size()) * Times / (1024.0 * 1024.0);
    state.counters["child_peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_FillLargeStream)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
