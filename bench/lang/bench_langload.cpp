// The chosen language file loaded by the manager when it is 60 MiB of
// translations the program does not know, against the reader of whole files
// the manager once used. peak_rss_MB is the process's high-water mark
// (file_MB the file's size), so run one benchmark per process to read it:
//
//     build/bench/lang/bench_langload --benchmark_filter=BM_LangMgrLoad
//     build/bench/lang/bench_langload --benchmark_filter=BM_ZuIniFileWhole
#include "hostilefiles.h"
#include "langmgr.h"
#include "peakmemory.h"
#include "zuinifile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// About as many texts as the window registers.
constexpr int RegisteredTexts = 400;

struct TLargeLangFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Large.ini"));
    TLargeLangFile() { hostilefiles::WriteLargeLangFile(path); }
};

void BM_LangMgrLoad(benchmark::State &state)
{
    const TLargeLangFile file;
    TLangMgr mgr;
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    for (int i = 0; i < RegisteredTexts; ++i)
        main->AddString(QStringLiteral("text%1").arg(i), QStringLiteral("built-in"));
    // One the file has, near its end.
    main->AddString(QStringLiteral("actKey1000000.Caption"), QStringLiteral("built-in"));
    const double before = PeakRssMb();
    for (auto _ : state) {
        mgr.LoadLanguageFile(file.path);
        benchmark::DoNotOptimize(main->GetString(QStringLiteral("actKey1000000.Caption"), QString()));
    }
    if (main->GetString(QStringLiteral("actKey1000000.Caption"), QString()) != u"Text number 1000000")
        state.SkipWithError("the file's text was not taken");
    ReportPeakMemory(state, before, file.path);
}
BENCHMARK(BM_LangMgrLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole file read into TZuIniFile and the same texts looked up there.
void BM_ZuIniFileWhole(benchmark::State &state)
{
    const TLargeLangFile file;
    const double before = PeakRssMb();
    for (auto _ : state) {
        TZuIniFile ini(file.path, QStringConverter::Utf8);
        ini.SetUpdateOnFree(false);
        benchmark::DoNotOptimize(ini.GetSection(QStringLiteral("MAIN"), false));
    }
    ReportPeakMemory(state, before, file.path);
}
BENCHMARK(BM_ZuIniFileWhole)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
