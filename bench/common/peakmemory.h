#pragma once
// The process's memory high-water mark, as the benchmarks of large files
// report it. The mark only ever grows, so a benchmark's figure is its own
// only when it runs alone in its process (--benchmark_filter).

#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The most memory the process has held so far, in MB.
inline double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kB on Linux
}

// The mark before the runs and after them, beside the size of the file the
// runs read (file_MB 0 without one), to read the peak against.
inline void ReportPeakMemory(benchmark::State &state, double before, const QString &measuredFile = QString())
{
    state.counters["file_MB"] =
        measuredFile.isEmpty() ? 0.0 : double(QFileInfo(measuredFile).size()) / (1024.0 * 1024.0);
    state.counters["rss_before_MB"] = before;
    state.counters["peak_rss_MB"] = PeakRssMb();
}
