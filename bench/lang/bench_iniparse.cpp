// Both INI readers must stay linear in the size of what they are given, even
// for files far larger than any real settings or language file.
#include "inidocument.h"
#include "zuinifile.h"

#include <benchmark/benchmark.h>

namespace {

QString MakeText(qint64 lines)
{
    QString text = QStringLiteral("[MAIN]\r\n");
    text.reserve(lines * 24);
    for (qint64 i = 0; i < lines; ++i)
        text += QStringLiteral("actKey%1.Caption=Text %1\r\n").arg(i);
    return text;
}

void BM_IniDocumentParse(benchmark::State &state)
{
    const QString text = MakeText(state.range(0));
    for (auto _ : state) {
        // A new document on each run, so every iteration times a whole parse of the text, not a
        // lookup in one already parsed.
        TIniDocument ini;
        ini.SetText(text);
        // DoNotOptimize on a lookup keeps the parse from being dropped as unused.
        benchmark::DoNotOptimize(ini.ValueExists(QStringLiteral("MAIN"), QStringLiteral("missing")));
    }
    // The line count as N lets Complexity() fit the times against it, and the fit should come out
    // linear.
    state.SetComplexityN(state.range(0));
}

void BM_ZuIniParse(benchmark::State &state)
{
    const QString text = MakeText(state.range(0));
    for (auto _ : state) {
        // An empty path with updating on free turned off, so only ParseText fills the object.
        TZuIniFile ini(QString(), QStringConverter::Utf8);
        ini.SetUpdateOnFree(false);
        ini.ParseText(text);
        // The text always opens with [MAIN], so the section is used without a check.
        benchmark::DoNotOptimize(
            ini.GetSection(QStringLiteral("MAIN"), false)->KeyExists(QStringLiteral("x")));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

// Multiplier 10 over this range runs 1 000, 10 000, 100 000 and 1 000 000 lines.
BENCHMARK(BM_IniDocumentParse)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ZuIniParse)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
