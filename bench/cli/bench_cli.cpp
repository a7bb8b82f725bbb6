// Speed of quorvale-cli's bulk path inside the process: rendering one GUID
// into bytes per format (compare BM_RenderGuidBytes/17 with /0) and drawing a
// block of random or time-ordered GUIDs. Whole-process figures come from
// run.sh beside this file.

#include <benchmark/benchmark.h>

#include "guidversions.h"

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

} // namespace

BENCHMARK_MAIN();
