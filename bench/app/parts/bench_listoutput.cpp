// What the list's clipboard and file output add on top of rendering the rows:
// compare BM_JoinForClipboard and BM_EncodeLinesForFile with BM_RenderRows
// (FormatGuid alone) for the same rows in the longest format, within one run.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "guid.h"
#include "listoutput.h"

namespace {

constexpr int kLongestFormat = 11;

QStringList RegistryTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts << GuidToRegistryText(NewGuid(true));
    return texts;
}

QStringList Render(const QStringList &texts)
{
    QStringList lines;
    lines.reserve(texts.size());
    for (const QString &text : texts)
        lines << FormatGuid(text, kLongestFormat, false, false, QString(), QString());
    return lines;
}

void BM_RenderRows(benchmark::State &state)
{
    const QStringList texts = RegistryTexts(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(texts));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_JoinForClipboard(benchmark::State &state)
{
    const QStringList lines = Render(RegistryTexts(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(JoinForClipboard(lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EncodeLinesForFile(benchmark::State &state)
{
    const QStringList lines = Render(RegistryTexts(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLinesForFile(lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_RenderRows)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinForClipboard)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLinesForFile)->Arg(250000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
