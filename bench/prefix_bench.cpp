// prefix_bench.cpp: the cost of saving a prefix and loading it back at once, on demand, and
// packet by packet through the file questions (each of which reads the directory afresh), as
// a document open and a template slot open do.
#include "platform/maker/wds/wds.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A temporary file holding a prefix of n packets of 200 bytes each.
WFILE* MakePrefixFile(int n)
{
    PFXAREA* pArea = newPrefixArea();
    const std::string data(200, 'd');
    for (int i = 0; i < n; ++i) {
        const DWORD id = newPrefix(pArea, static_cast<BYTE>('0' + i % 40), 0, 0);
        writePrefixData(pArea, id, 0, data.data(), static_cast<LONG>(data.size()));
    }
    WFILE* f = wtopen(3);
    savePrefix(pArea, f);
    freePrefixArea(pArea);
    return f;
}

void BM_SavePrefix(benchmark::State& state)
{
    WFILE* src = MakePrefixFile(static_cast<int>(state.range(0)));
    PFXAREA* pArea = newPrefixArea();
    loadFilePrefixes(pArea, src);
    for (auto _ : state) {
        WFILE* f = wtopen(3);
        benchmark::DoNotOptimize(savePrefix(pArea, f));
        wclose(f);
    }
    freePrefixArea(pArea);
    wclose(src);
}
BENCHMARK(BM_SavePrefix)->Arg(100)->Arg(2000);

void BM_LoadFilePrefixes(benchmark::State& state)
{
    WFILE* f = MakePrefixFile(static_cast<int>(state.range(0)));
    const bool bOnDemand = state.range(1) != 0;
    for (auto _ : state) {
        PFXAREA* pArea = newPrefixArea();
        benchmark::DoNotOptimize(bOnDemand ? loadFilePrefixesOnDemand(pArea, f) : loadFilePrefixes(pArea, f));
        freePrefixArea(pArea);
    }
    wclose(f);
}
BENCHMARK(BM_LoadFilePrefixes)->Args({100, 0})->Args({2000, 0})->Args({100, 1})->Args({2000, 1});

// The slot open's loop: six questions and one on-demand mark per id.
void BM_PacketByPacketOpen(benchmark::State& state)
{
    WFILE* f = MakePrefixFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PFXAREA* pArea = newPrefixArea();
        const LONG lBound = getFilePrefixCount(f, 0);
        for (DWORD id = 1; id < static_cast<DWORD>(lBound); ++id) {
            const LONG lUses = getFilePrefixCount(f, id);
            const LONG lHidden = getFileHiddenPrefixCount(f, id);
            if (lUses == 0 && lHidden == 0)
                continue;
            forceNewPrefix(pArea, id, static_cast<BYTE>(getFilePrefixType(f, id)), static_cast<BYTE>(getFilePrefixFlags(f, id)),
                           getFilePrefixSize(f, id));
            loadPrefixDataOnDemand(f, id, pArea, id);
        }
        freePrefixArea(pArea);
    }
    wclose(f);
}
BENCHMARK(BM_PacketByPacketOpen)->Arg(100)->Arg(1000);

}  // namespace
