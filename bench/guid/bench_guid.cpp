// Speed of the GUID engine, measured against a floor: the least work any
// implementation must do to make N GUIDs with their registry texts (one
// getrandom call for all the bytes, then a table-driven hex encoding into N
// texts). Compare BM_NewGuidWithText/250000 with BM_Floor/250000, and
// BM_FormatGuidValue/17 with BM_FormatGuidValue/0, within one run. User
// output forms: compare BM_ListInForm/1 (C#) and /2 (C bytes) with /0
// (format 11), and the same of BM_RowsInForm.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <vector>

#include "guid.h"
#include "guidtemplate.h"

namespace {

void FloorEncode(const unsigned char *bytes, char16_t *out)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // Registry order of the 16 bytes of a little-endian memory image.
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    int o = 0;
    out[o++] = u'{';
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out[o++] = u'-';
        const unsigned char b = bytes[order[i]];
        out[o++] = digits[b >> 4];
        out[o++] = digits[b & 15];
    }
    out[o] = u'}';
}

void BM_Floor(benchmark::State &state)
{
    const auto n = std::size_t(state.range(0));
    std::vector<unsigned char> bytes(16 * n);
    QStringList texts;
    for (auto _ : state) {
        platform::FillRandomBytes(bytes.data(), bytes.size());
        texts.clear();
        texts.reserve(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i) {
            QString text(RegistryTextLength, Qt::Uninitialized);
            FloorEncode(&bytes[16 * i], reinterpret_cast<char16_t *>(text.data()));
            texts.append(std::move(text));
        }
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(n));
}
BENCHMARK(BM_Floor)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_NewGuidWithText(benchmark::State &state)
{
    const auto n = qsizetype(state.range(0));
    const bool winCompat = state.range(1) != 0;
    QStringList texts;
    for (auto _ : state) {
        texts.clear();
        texts.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            texts.append(GuidToRegistryText(NewGuid(winCompat)));
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NewGuidWithText)->Args({250000, 1})->Args({250000, 0})->Unit(benchmark::kMillisecond);

void BM_NewGuid(benchmark::State &state)
{
    const bool winCompat = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NewGuid(winCompat));
}
BENCHMARK(BM_NewGuid)->Arg(1)->Arg(0);

void BM_GuidToRegistryText(benchmark::State &state)
{
    const TGuid guid = NewGuid(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(GuidToRegistryText(guid));
}
BENCHMARK(BM_GuidToRegistryText);

// Arguments: format index, lower case, swap bytes. The list's way: from the
// value, as every row is drawn, copied and saved.
void BM_FormatGuidValue(benchmark::State &state)
{
    TGuidRenderOptions options;
    options.FormatIndex = int(state.range(0));
    options.LowerCase = state.range(1) != 0;
    options.SwapBytes = state.range(2) != 0;
    std::vector<TGuid> guids;
    for (int i = 0; i < 1024; ++i)
        guids.push_back(NewGuid(true));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatGuid(guids[i & 1023], options));
        ++i;
    }
}
BENCHMARK(BM_FormatGuidValue)
    ->ArgsProduct({benchmark::CreateDenseRange(0, GuidFormatCount - 1, 1), {0}, {0}});
BENCHMARK(BM_FormatGuidValue)
    ->ArgsProduct({benchmark::CreateDenseRange(0, GuidFormatCount - 1, 1), {1}, {1}});

// Argument 1 of the form benchmarks: 0 format 11 (static const GUID), 1 the
// C# starter form, 2 the C bytes starter form.
TGuidRenderOptions FormOptions(int form)
{
    TGuidRenderOptions options;
    options.FormatIndex = 11;
    options.LineEnd = QStringLiteral("\r\n");
    if (form == 0)
        return options;
    const QString name = form == 1 ? QStringLiteral("C#") : QStringLiteral("C bytes");
    const TOutputForm &starter = StarterOutputForms().at(FindOutputForm(StarterOutputForms(), name));
    auto parsed = ParseGuidTemplate(starter.Template);
    options.Template = std::make_shared<const TGuidTemplate>(std::get<TGuidTemplate>(std::move(parsed)));
    return options;
}

std::vector<TGuid> SampleList(std::size_t count)
{
    std::vector<TGuid> guids;
    guids.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        guids.push_back(NewGuid(true));
    return guids;
}

// The list's copy and save: every row appended to one text.
void BM_ListInForm(benchmark::State &state)
{
    const std::vector<TGuid> guids = SampleList(std::size_t(state.range(0)));
    const TGuidRenderOptions options = FormOptions(int(state.range(1)));
    for (auto _ : state) {
        QString text;
        for (const TGuid &guid : guids)
            AppendFormattedGuid(text, guid, options);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListInForm)->ArgsProduct({{250000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The list's drawing: one text per row.
void BM_RowsInForm(benchmark::State &state)
{
    const std::vector<TGuid> guids = SampleList(std::size_t(state.range(0)));
    TGuidRenderOptions options = FormOptions(int(state.range(1)));
    options.LineEnd.clear();
    for (auto _ : state) {
        for (const TGuid &guid : guids)
            benchmark::DoNotOptimize(FormatGuid(guid, options));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowsInForm)->ArgsProduct({{250000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
