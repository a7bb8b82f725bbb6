// The main window's list at full size: a generation run against the engine's
// floor, resident memory per row, and (further down) the list commands.
// Run: build/bench/app/bench_app  (offscreen; no display needed)
// Save all against Copy all of the same list, with the peak memory of each
// (one process each, since the peak only grows):
//     build/bench/app/bench_app --benchmark_filter=CopyAllFormat11
//     build/bench/app/bench_app --benchmark_filter=SaveAllFormat11

#include "formmain.h"
#include "guidlistview.h"
#include "listoutput.h"
#include "outputformchoice.h"
#include "widgetbenchmarks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/random.h>
#include <sys/resource.h>

#include <cerrno>
#include <vector>

namespace {

// The least any generation of N GUIDs must do: draw 16 * N random bytes in
// one go and hex-encode N registry texts into strings.
void EngineFloor(int count, std::vector<QString> &out)
{
    std::vector<unsigned char> bytes(size_t(count) * 16);
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            std::abort();
        filled += size_t(got);
    }
    static const char16_t hex[] = u"0123456789ABCDEF";
    static const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    out.clear();
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const unsigned char *g = bytes.data() + size_t(i) * 16;
        QString text(38, Qt::Uninitialized);
        char16_t *p = reinterpret_cast<char16_t *>(text.data());
        *p++ = u'{';
        for (int k = 0; k < 16; ++k) {
            if (k == 4 || k == 6 || k == 8 || k == 10)
                *p++ = u'-';
            const unsigned char b = g[order[k]];
            *p++ = hex[b >> 4];
            *p++ = hex[b & 15];
        }
        *p = u'}';
        out.push_back(std::move(text));
    }
}

long ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4096 : 0;
}

// The most memory the process has held so far.
double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

TFormMain &Form()
{
    static TFormMain *form = [] {
        auto *f = new TFormMain;
        f->resize(900, 700);
        f->show();
        QApplication::processEvents();
        return f;
    }();
    return *form;
}

void BM_EngineFloor(benchmark::State &state)
{
    std::vector<QString> texts;
    for (auto _ : state) {
        EngineFloor(int(state.range(0)), texts);
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFloor)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_GenerationRun(benchmark::State &state)
{
    TFormMain &form = Form();
    form.findChild<QSpinBox *>(QStringLiteral("spinCount"))->setValue(int(state.range(0)));
    QAction *generate = form.findChild<QAction *>(QStringLiteral("actGenerate"));
    for (auto _ : state) {
        state.PauseTiming();
        form.Session()->List()->Clear();
        state.ResumeTiming();
        generate->trigger();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    form.Session()->List()->Clear();
}
BENCHMARK(BM_GenerationRun)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_ResidentPerRow(benchmark::State &state)
{
    TFormMain &form = Form();
    TGuidListModel *model = form.Session()->List();
    const int rows = int(state.range(0));
    std::vector<TGuid> block(500);
    for (auto _ : state) {
        model->Clear();
        QApplication::processEvents();
        const long before = ResidentBytes();
        for (int done = 0; done < rows; done += 500) {
            for (TGuid &g : block)
                g = NewGuid(true);
            model->AppendGuids(block.data(), qsizetype(block.size()));
        }
        QApplication::processEvents();
        const long after = ResidentBytes();
        state.counters["bytes_per_row"] = double(after - before) / rows;
    }
    model->Clear();
}
BENCHMARK(BM_ResidentPerRow)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- List commands -------------------------------------------------------------

const std::vector<TGuid> &SampleGuids()
{
    static const std::vector<TGuid> guids = [] {
        std::vector<TGuid> out(1000000);
        for (TGuid &g : out)
            g = NewGuid(true);
        return out;
    }();
    return guids;
}

// Setting up a selection row by row would tell the view about each row;
// the benchmarks measure the commands, not the set-up.
void SelectEveryOther(TFormMain &form, int rows)
{
    TGuidListModel *model = form.Session()->List();
    const QSignalBlocker quiet(model);
    model->UnselectAll();
    for (int row = 0; row < rows; row += 2)
        model->SetSelected(row, true);
    form.InitControls();
}

void FillList(TFormMain &form, int rows, bool everyOtherSelected)
{
    TGuidListModel *model = form.Session()->List();
    model->Clear();
    model->AppendGuids(SampleGuids().data(), rows);
    if (everyOtherSelected)
        SelectEveryOther(form, rows);
    form.InitControls();
    QApplication::processEvents();
}

void Trigger(TFormMain &form, const char *action)
{
    form.findChild<QAction *>(QLatin1String(action))->trigger();
}

// Each run finds every other row selected again, untimed, and times the
// action on it.
void RunOnReselectedList(benchmark::State &state, const char *action)
{
    TFormMain &form = Form();
    FillList(form, int(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        SelectEveryOther(form, int(state.range(0)));
        state.ResumeTiming();
        Trigger(form, action);
    }
}

// Each run fills the list afresh with every other row selected, untimed,
// and times the action on it.
void RunOnRefilledList(benchmark::State &state, const char *action)
{
    TFormMain &form = Form();
    for (auto _ : state) {
        state.PauseTiming();
        FillList(form, int(state.range(0)), true);
        state.ResumeTiming();
        Trigger(form, action);
    }
}

void BM_SelectAll(benchmark::State &state)
{
    RunOnReselectedList(state, "actSelectAll");
}

void BM_InvertEveryOther(benchmark::State &state)
{
    TFormMain &form = Form();
    FillList(form, int(state.range(0)), true);
    for (auto _ : state)
        Trigger(form, "actInvertSelection");
}

void BM_UnselectAll(benchmark::State &state)
{
    RunOnReselectedList(state, "actUnselectAll");
}

void BM_RemoveHalf(benchmark::State &state)
{
    RunOnRefilledList(state, "actRemoveSelected");
}

void BM_ClearList(benchmark::State &state)
{
    RunOnRefilledList(state, "actClearList");
}

// Set-up dominates the commands that need a fresh list each time, so their
// repetitions are fixed.
BENCHMARK(BM_SelectAll)->Arg(250000)->Arg(1000000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvertEveryOther)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnselectAll)->Arg(250000)->Arg(1000000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveHalf)->Arg(250000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearList)->Arg(250000)->Arg(1000000)->Iterations(10)->Unit(benchmark::kMillisecond);

// Runs a list command on the full list in format 11 (the longest lines) and
// reports the resident memory with the list filled and the process's peak.
// The peak only ever grows: run one command per process for its own figure.
void RunOnFormat11List(benchmark::State &state, const char *action)
{
    TFormMain &form = Form();
    FillList(form, int(state.range(0)), false);
    form.findChild<QComboBox *>(QStringLiteral("cbFormat"))->setCurrentIndex(11);
    state.counters["list_rss_MB"] = double(ResidentBytes()) / (1024.0 * 1024.0);
    for (auto _ : state)
        Trigger(form, action);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    form.findChild<QComboBox *>(QStringLiteral("cbFormat"))->setCurrentIndex(DefaultGuidFormat);
}

void BM_CopyAllFormat11(benchmark::State &state)
{
    RunOnFormat11List(state, "actCopyAll");
}

// The window's whole save path: rendering, encoding, writing and the sync
// that puts the file in place. The file goes to a temporary folder, or below
// QUORVALE_BENCH_SAVE_DIR when set (/dev/shm leaves the disk's sync out).
void BM_SaveAllFormat11(benchmark::State &state)
{
    const QString base = qEnvironmentVariable("QUORVALE_BENCH_SAVE_DIR");
    QTemporaryDir dir(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_app-XXXXXX")
                                     : base + QStringLiteral("/bench_app-XXXXXX"));
    const QString fileName = dir.filePath(QStringLiteral("guids.txt"));
    SetSaveFileNameHook([&fileName](const QString &) { return fileName; });
    RunOnFormat11List(state, "actSaveList_All");
    SetSaveFileNameHook({});
    state.counters["file_MB"] = double(QFileInfo(fileName).size()) / (1024.0 * 1024.0);
}

void BM_FormatGuidOnlyFormat11(benchmark::State &state)
{
    TGuidRenderOptions options;
    options.FormatIndex = 11;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(FormatGuid(SampleGuids()[size_t(i)], options));
    }
}

void BM_SortByGuidHeader(benchmark::State &state)
{
    TFormMain &form = Form();
    FillList(form, int(state.range(0)), false);
    QHeaderView *header = form.Grid()->horizontalHeader();
    for (auto _ : state)
        emit header->sectionClicked(TGuidListModel::ColGuid); // alternates ascending and descending
}
BENCHMARK(BM_SortByGuidHeader)->Arg(1000000)->Iterations(4)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CopyAllFormat11)->Arg(250000)->Unit(benchmark::kMillisecond);

// Copy all of the full list in a built-in form (by index) or in a template
// beside it: C bytes against 11, {int128} against 17, {guid} against 3.
void BM_CopyAllFormat(benchmark::State &state)
{
    TFormMain &form = Form();
    FillList(form, 250000, false);
    auto *format = form.findChild<QComboBox *>(QStringLiteral("cbFormat"));
    format->setCurrentIndex(int(state.range(0)));
    for (auto _ : state)
        Trigger(form, "actCopyAll");
    format->setCurrentIndex(DefaultGuidFormat);
}
BENCHMARK(BM_CopyAllFormat)->Arg(3)->Arg(11)->Arg(17)->Unit(benchmark::kMillisecond);

void BM_CopyAllTemplate(benchmark::State &state)
{
    static const TOutputForm forms[] = {
        StarterOutputForms().at(10), // C bytes
        {QStringLiteral("Number"), QStringLiteral("{int128}")},
        {QStringLiteral("Text"), QStringLiteral("{guid}")},
    };
    const TOutputForm &chosen = forms[state.range(0)];
    TFormMain &form = Form();
    FillList(form, 250000, false);
    form.OutputForms()->Set({chosen}, chosen.Name);
    for (auto _ : state)
        Trigger(form, "actCopyAll");
    state.SetLabel(chosen.Name.toStdString());
    form.OutputForms()->Set({}, QString());
    form.findChild<QComboBox *>(QStringLiteral("cbFormat"))->setCurrentIndex(DefaultGuidFormat);
}
BENCHMARK(BM_CopyAllTemplate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllFormat11)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGuidOnlyFormat11)->Arg(250000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
