// The start-up scan of the language folder with one large language file
// (60 MB, under the 64 MB read limit) among ordinary ones. The scan reads
// only each file's Info section; BM_WholeFileInfo reads the whole file as
// the scan once did, for comparison. peak_rss_MB is the process's high-water
// mark, so run one benchmark per process to read it:
//
//     build/bench/lang/bench_langscan --benchmark_filter=BM_LangScan/0
#include "inidocument.h"
#include "langinilist.h"
#include "peakmemory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 LargeFileBytes = 60'000'000;

// Writes the file piece by piece so that making it costs no memory. With
// infoLast the Info section comes after 60 MB of translations, the worst case.
void WriteLargeLangFile(const QString &path, bool infoLast)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QByteArray info = "[Info]\r\nLangName_InEnglish=Large\r\nLangName_Native=Gro\xC3\x9F\r\n";
    if (!infoLast)
        file.write(info);
    file.write("[MAIN]\r\n");
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += "actSomething" + QByteArray::number(i) +
                 ".Caption=Zr\xC3\xB3"
                 "b co\xC5\x9B " +
                 QByteArray::number(i) + "\r\n";
    while (file.size() < LargeFileBytes)
        file.write(block);
    if (infoLast)
        file.write(info);
}

struct TLangFolder
{
    QTemporaryDir dir;
    explicit TLangFolder(bool infoLast)
    {
        WriteLargeLangFile(dir.filePath(QStringLiteral("Large.ini")), infoLast);
        for (const char *name : {"English", "Polish", "German"}) {
            QFile small(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".ini")));
            if (small.open(QIODevice::WriteOnly))
                small.write(QByteArray("[Info]\r\nLangName_InEnglish=") + name +
                            "\r\nLangName_Native=" + name + "\r\n[MAIN]\r\nactGenerate.Caption=Generate\r\n");
        }
    }
};

void BM_LangScan(benchmark::State &state)
{
    const TLangFolder folder(state.range(0) != 0);
    const double before = PeakRssMb();
    for (auto _ : state) {
        TLangIniList list;
        list.Scan(folder.dir.path(), QStringLiteral("ini"));
        if (list.Count() != 4)
            state.SkipWithError("the large file was not listed");
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.counters["rss_before_MB"] = before;
}
BENCHMARK(BM_LangScan)->ArgName("info_last")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WholeFileInfo(benchmark::State &state)
{
    const TLangFolder folder(true);
    const QString path = folder.dir.filePath(QStringLiteral("Large.ini"));
    for (auto _ : state) {
        TIniDocument ini;
        ini.LoadFromFile(path, TIniDocument::NoBomEncoding::SystemCodePage);
        benchmark::DoNotOptimize(ini.ValueExists(QStringLiteral("Info"), QStringLiteral("LangName_Native")));
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_WholeFileInfo)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
