// The window's start with hostile files: a settings file with 200 000 prefix
// items, one of 60 MiB, and a chosen language file of 60 MiB, against the
// plain start. Each iteration makes the window, shows it, lets it lay itself
// out and closes it without saving. peak_rss_MB is the process's high-water
// mark (file_MB the file's size), so run one benchmark per process to read
// it against the target of three times the file's size plus the plain start:
//
//     build/bench/app/startup/bench_startup --benchmark_filter=BM_StartPlain
//     build/bench/app/startup/bench_startup --benchmark_filter=BM_StartLongList
//     build/bench/app/startup/bench_startup --benchmark_filter=BM_StartLargeSettings
//     build/bench/app/startup/bench_startup --benchmark_filter=BM_StartLargeLanguage
#include "formmain.h"
#include "hostilefiles.h"
#include "peakmemory.h"
#include "widgetbenchmarks.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Starts the window with the settings file, lets it lay itself out and show,
// and closes it without saving.
void StartAndClose(const QString &settingsFile)
{
    TFormMain form(QStringList{QStringLiteral("-i"), settingsFile, QStringLiteral("--nosave")});
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.findChild<QComboBox *>(QStringLiteral("cbPrefix"))->count());
    form.close();
}

void RunStarts(benchmark::State &state, const QString &settingsFile, const QString &measuredFile)
{
    const double before = PeakRssMb();
    for (auto _ : state)
        StartAndClose(settingsFile);
    ReportPeakMemory(state, before, measuredFile);
}

QString WriteSettings(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("quorvale.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Starts with a large settings file that `write` makes, measured against
// that file.
void RunStartsWithLargeSettings(benchmark::State &state, void (*write)(const QString &path))
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quorvale.ini"));
    write(path);
    RunStarts(state, path, path);
}

void BM_StartPlain(benchmark::State &state)
{
    const QTemporaryDir dir;
    RunStarts(state, WriteSettings(dir, "\xEF\xBB\xBF[MAIN]\r\nLeft=100\r\n"), QString());
}
BENCHMARK(BM_StartPlain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartLongList(benchmark::State &state)
{
    RunStartsWithLargeSettings(state, hostilefiles::WriteLongListSettingsFile);
}
BENCHMARK(BM_StartLongList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartLargeSettings(benchmark::State &state)
{
    RunStartsWithLargeSettings(state, hostilefiles::WriteLargeSettingsFile);
}
BENCHMARK(BM_StartLargeSettings)->Unit(benchmark::kMillisecond)->Iterations(3);

// The language file goes into the "lang" folder beside this program, where
// the window looks for it, and is removed afterwards.
void BM_StartLargeLanguage(benchmark::State &state)
{
    const QString langDir = QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
    QDir(langDir).removeRecursively();
    QDir().mkpath(langDir);
    const QString langFile = langDir + QStringLiteral("/Large.ini");
    hostilefiles::WriteLargeLangFile(langFile);
    const QTemporaryDir dir;
    RunStarts(state, WriteSettings(dir, "\xEF\xBB\xBF[MAIN]\r\nLanguageIni=Large.ini\r\n"), langFile);
    QDir(langDir).removeRecursively();
}
BENCHMARK(BM_StartLargeLanguage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
