// Where the list's rows come from, side by side in one run: a generation run
// of random GUIDs, one of time-ordered GUIDs, and a paste of as many lines
// in the registry form, each into an empty list.
// Run: build/bench/app/bench_guidsources  (offscreen; no display needed)

#include "formmain.h"
#include "settings.h"
#include "widgetbenchmarks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace {

TFormMain &Form()
{
    static TFormMain *form = [] {
        auto *f = new TFormMain(QStringList{QStringLiteral("--nosave"), QStringLiteral("--noload")});
        f->resize(900, 700);
        f->show();
        QApplication::processEvents();
        return f;
    }();
    return *form;
}

void Trigger(TFormMain &form, const char *action)
{
    form.findChild<QAction *>(QLatin1String(action))->trigger();
}

// The kind as the panel would choose it: through the session's parameters.
void ChooseKind(TFormMain &form, TGuidKind kind)
{
    TGuidParameters parameters = form.Session()->Parameters();
    parameters.GuidKind = kind;
    form.Session()->SetParameters(parameters);
}

void BM_Generate(benchmark::State &state, TGuidKind kind)
{
    TFormMain &form = Form();
    ChooseKind(form, kind);
    form.findChild<QSpinBox *>(QStringLiteral("spinCount"))->setValue(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        form.Session()->List()->Clear();
        state.ResumeTiming();
        Trigger(form, "actGenerate");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    form.Session()->List()->Clear();
    ChooseKind(form, TGuidKind::Random);
}
BENCHMARK_CAPTURE(BM_Generate, Random, TGuidKind::Random)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, TimeOrdered, TGuidKind::TimeOrdered)
    ->Arg(250000)
    ->Unit(benchmark::kMillisecond);

// The clipboard holds what Copy all GUIDs puts there in the registry form.
void BM_PasteRegistryLines(benchmark::State &state)
{
    TFormMain &form = Form();
    QString text;
    text.reserve(state.range(0) * 40);
    for (int i = 0; i < state.range(0); ++i)
        text += GuidToRegistryText(NewGuid(true)) + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        form.Session()->List()->Clear();
        state.ResumeTiming();
        Trigger(form, "actPasteGuids");
    }
    if (form.Session()->List()->rowCount() != state.range(0))
        state.SkipWithError("the paste did not add every line");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    form.Session()->List()->Clear();
}
BENCHMARK(BM_PasteRegistryLines)->Arg(250000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
