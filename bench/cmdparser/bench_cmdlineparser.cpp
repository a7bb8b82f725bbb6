// Parsing must stay close to linear in the size of the command line: each
// benchmark runs over a growing input and reports the fitted complexity.

#include "cmdlineparser.h"

#include <benchmark/benchmark.h>

namespace {

// Every benchmark calls this on each new parser before Parse, so registration is part of each
// timed iteration where the parser is built inside the loop.
void RegisterOptions(TZuCmdLineParser &parser)
{
    parser.RegisterOption("c", "count", cvtRequired, false, false, "Number.", "NUM", "GUID");
    parser.RegisterOption("pf", "prefix", cvtRequired, false, false, "Prefix.", "STR", "GUID");
    parser.RegisterOption("g", "autogen", cvtOptional, false, false, "Auto.", "0|1", "General");
    parser.RegisterOption("l", "lower-case", cvtNone, false, false, "Lower.", "", "GUID");
    parser.RegisterLongOption("close", cvtNone, false, false, "Close.", "", "General");
}

// One command line of n parameters mixing bound values, flags, unknown words
// and unregistered options, so every path of the parser is walked.
QString ManyParams(int n)
{
    // The six tokens repeat in turn through i % 6, so n = 7 gives "prog -c 5 --prefix="a b" -l
    // stray -x=1 -c", with the last -c left without its value.
    static const QString pattern[] = {
        QStringLiteral("-c"), QStringLiteral("5"),     QStringLiteral("--prefix=\"a b\""),
        QStringLiteral("-l"), QStringLiteral("stray"), QStringLiteral("-x=1")};
    QString text = QStringLiteral("prog");
    for (int i = 0; i < n; ++i)
        text += u' ' + pattern[i % 6];
    return text;
}

void BM_ParseManyParams(benchmark::State &state)
{
    const QString text = ManyParams(int(state.range(0)));
    for (auto _ : state) {
        // A new parser each iteration, so construction, registration and parsing are timed
        // together.
        TZuCmdLineParser parser(text);
        RegisterOptions(parser);
        parser.Parse();
        benchmark::DoNotOptimize(parser.ErrorsToStr());
    }
    // SetComplexityN takes the parameter count, and Complexity() fits the timings against it over
    // 1024, 4096, 16384 and 65536.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseManyParams)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_ParseHugeParam(benchmark::State &state)
{
    // The quote before the run of x characters is never closed, so one value of range(0) + 2
    // characters (16384 to 4194304 x's) must be scanned to the end of the text.
    const QString text = QStringLiteral("prog -pf \"") + QString(state.range(0), u'x') + QStringLiteral(" y");
    for (auto _ : state) {
        TZuCmdLineParser parser(text);
        parser.SetIgnoreCase(true);
        RegisterOptions(parser);
        parser.Parse();
        benchmark::DoNotOptimize(parser.GetOptionValue(QStringLiteral("pf"), QString()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseHugeParam)->RangeMultiplier(4)->Range(1 << 14, 1 << 22)->Complexity();

void BM_UnknownHugeName(benchmark::State &state)
{
    // The list form skips the parser's own splitting, so the timing covers only an option name of
    // range(0) characters that matches nothing registered.
    const QStringList args{QStringLiteral("prog"), QStringLiteral("--") + QString(state.range(0), u'n')};
    for (auto _ : state) {
        TZuCmdLineParser parser(args);
        parser.SetIgnoreCase(true);
        RegisterOptions(parser);
        parser.Parse();
        benchmark::DoNotOptimize(parser.ErrorsToStr());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnknownHugeName)->RangeMultiplier(4)->Range(1 << 14, 1 << 22)->Complexity();

void BM_WrapText(benchmark::State &state)
{
    // Integer division gives 16384 / 5 = 3276 words, 16380 characters, so N is close to the length
    // without equalling it.
    const QString text = QStringLiteral("word ").repeated(int(state.range(0)) / 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TZuCmdLineParser::WrapText(text, 104, 32, QStringLiteral("\r\n"), u' ', false));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapText)->RangeMultiplier(4)->Range(1 << 14, 1 << 22)->Complexity();

void BM_WrapTextNoBreaks(benchmark::State &state)
{
    // No separator anywhere, so every line must be cut inside the run of x characters.
    const QString text(state.range(0), u'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TZuCmdLineParser::WrapText(text, 104, 32, QStringLiteral("\r\n"), u' ', false));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapTextNoBreaks)->RangeMultiplier(4)->Range(1 << 14, 1 << 22)->Complexity();

void BM_ParsedParamsToStr(benchmark::State &state)
{
    // Parsed once before the loop, so only ParsedParamsToStr is timed.
    TZuCmdLineParser parser(ManyParams(int(state.range(0))));
    RegisterOptions(parser);
    parser.Parse();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.ParsedParamsToStr());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParsedParamsToStr)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace

BENCHMARK_MAIN();
