// Speed of quorvale-cli's bulk path inside the process: rendering one GUID
// into bytes per format (compare BM_RenderGuidBytes/17 with /0), drawing a
// block of random or time-ordered GUIDs, and reading GUID lines for -i. Whole-process figures come from
// run.sh beside this file.

#include <benchmark/benchmark.h>

#include "guidlinereader.h"
#include "guidtemplate.h"
#include "guidversions.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

std::vector<TGuid> RandomBlock(std::size_t count)
{
    std::vector<TGuid> guids(count);
    FillRandomGuids(guids.data(), guids.size(), false);
    return guids;
}

void BM_RenderGuidBytes(benchmark::State &state)
{
    const int format = int(state.range(0));
    const std::vector<TGuid> guids = RandomBlock(4096);
    char buffer[MaxGuidBytesLength];
    std::size_t i = 0;
    for (auto _ : state) {
        char *end = RenderGuidBytes(buffer, guids[i++ & 4095], format, false, false);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderGuidBytes)->Arg(0)->Arg(3)->Arg(11)->Arg(12)->Arg(15)->Arg(17)->Arg(18);

// --template's renderer, each template beside the built-in form it is
// nearest to: C bytes against /11 (static const GUID), {int128} against /17
// (the 128-bit decimal form), {guid} against /3, and the C# starter form.
const char16_t *const BenchTemplates[] = {
    u"{{ 0x{b0}, 0x{b1}, 0x{b2}, 0x{b3}, 0x{b4}, 0x{b5}, 0x{b6}, 0x{b7}, 0x{b8}, 0x{b9}, 0x{b10}, 0x{b11}, "
    u"0x{b12}, 0x{b13}, 0x{b14}, 0x{b15} }}",
    u"{int128}",
    u"{guid}",
    u"new Guid(\"{guid}\")",
    u"{base64:ms}",
};

void BM_RenderTemplateBytes(benchmark::State &state)
{
    const auto parsed = ParseGuidTemplate(QStringView(BenchTemplates[state.range(0)]));
    const TGuidTemplate &guidTemplate = std::get<TGuidTemplate>(parsed);
    const std::vector<TGuid> guids = RandomBlock(4096);
    std::vector<char> buffer(std::size_t(guidTemplate.ByteLengthBound()));
    std::size_t i = 0;
    for (auto _ : state) {
        char *end = guidTemplate.RenderBytes(buffer.data(), guids[i++ & 4095], false, false);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    state.SetLabel(QString::fromUtf16(BenchTemplates[state.range(0)]).left(24).toStdString());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTemplateBytes)->DenseRange(0, 4);

// Random bytes for a block, as each generation step draws them.
void BM_FillBlock(benchmark::State &state)
{
    std::vector<TGuid> guids(4096);
    TGuidV7Generator timeOrdered;
    for (auto _ : state) {
        if (state.range(0) == 7)
            timeOrdered.Fill(guids.data(), guids.size());
        else
            FillRandomGuids(guids.data(), guids.size(), false);
        benchmark::DoNotOptimize(guids.data());
    }
    state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_FillBlock)->Arg(4)->Arg(7);

// Reading a file of 250 000 GUID lines as -i does (range 0: LF ends,
// 1: CR LF ends with blanks around, the hand-made case).
void BM_ReadGuidLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ids.txt"));
    {
        const QByteArray line = state.range(0) == 0
                                    ? QByteArray("{01020304-0506-0708-090A-0B0C0D0E0F10}\n")
                                    : QByteArray("  01020304-0506-0708-090a-0b0c0d0e0f10 \t\r\n");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(line.repeated(250000)) < 0) {
            state.SkipWithError("cannot write the input file");
            return;
        }
    }
    for (auto _ : state) {
        TGuidLineReader reader;
        if (!reader.Open(path)) {
            state.SkipWithError("cannot open the input file");
            return;
        }
        TGuid guid;
        int count = 0;
        while (reader.Next(guid) == TGuidLineReader::GuidRead)
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * 250000);
}
BENCHMARK(BM_ReadGuidLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
