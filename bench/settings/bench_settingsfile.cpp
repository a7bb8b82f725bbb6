// The settings file's read at start and write at close with hostile files:
// 60 MiB of a section of its own, and 200 000 prefix items. peak_rss_MB is
// the process's high-water mark (file_MB the file's size), so run one
// benchmark per process to read it against the target of three times the
// file's size:
//
//     build/bench/settings/bench_settingsfile --benchmark_filter=BM_SettingsLoad/long_list:0
#include "hostilefiles.h"
#include "peakmemory.h"
#include "settingsfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QSize Desktop(1920, 1080);

QString MakeFile(const QTemporaryDir &dir, bool longList)
{
    const QString path = dir.filePath(QStringLiteral("quorvale.ini"));
    if (longList)
        hostilefiles::WriteLongListSettingsFile(path);
    else
        hostilefiles::WriteLargeSettingsFile(path);
    return path;
}

// Runs `step` on the settings file the benchmark's argument picks, the
// process's peak memory measured around the runs.
template <typename Step> void RunOnFile(benchmark::State &state, Step step)
{
    const QTemporaryDir dir;
    const QString path = MakeFile(dir, state.range(0) != 0);
    const double before = PeakRssMb();
    for (auto _ : state)
        step(path);
    ReportPeakMemory(state, before, path);
}

void BM_SettingsLoad(benchmark::State &state)
{
    RunOnFile(state, [&state](const QString &path) {
        TSettingsFile file(path);
        TSettings settings;
        if (!file.Load(settings, Desktop, false))
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(settings.PrefixList.size());
    });
}
BENCHMARK(BM_SettingsLoad)
    ->ArgName("long_list")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Load at start, then the save at close, which copies the file through
// piece by piece with the program's sections put in, every other section
// kept.
void BM_SettingsLoadAndSave(benchmark::State &state)
{
    RunOnFile(state, [&state](const QString &path) {
        TSettingsFile file(path);
        TSettings settings;
        file.Load(settings, Desktop, false);
        if (!file.Save(settings, false).isEmpty())
            state.SkipWithError("the file was not saved");
    });
}
BENCHMARK(BM_SettingsLoadAndSave)
    ->ArgName("long_list")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
