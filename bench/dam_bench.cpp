// dam_bench.cpp: the cost of block memory on the engine's hot paths: appending records,
// walking a list the way every engine walker does, and interning a name in the string pool.
#include "engine/engstate.h"
#include "engine/strpool.h"
#include "platform/maker/dam/dam.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

static void BM_DamAppend(benchmark::State& state)
{
    const auto cRecords = static_cast<DWORD>(state.range(0));
    BYTE rec[97] = {};
    for (auto _ : state) {
        DAMLIST h{};
        DAMinit(&h, sizeof rec, 6208);
        for (DWORD i = 0; i < cRecords; ++i)
            benchmark::DoNotOptimize(DAMadd(&h, rec));
        DAMreset(&h);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * cRecords);
}
BENCHMARK(BM_DamAppend)->Arg(64)->Arg(10000);

// Pointer steps inside the locked block, _DAMnext only at its edge.
static void BM_DamWalk(benchmark::State& state)
{
    const auto cRecords = static_cast<DWORD>(state.range(0));
    DAMLIST h{};
    DAMinit(&h, 97, 6208);
    for (DWORD i = 0; i < cRecords; ++i)
        DAMadd(&h, nullptr);
    for (auto _ : state) {
        BYTE* p = static_cast<BYTE*>(DAMlockx(&h, 0));
        while (p != nullptr) {
            benchmark::DoNotOptimize(*p);
            if (h.iCurrent + 1 <= h.iLast) {
                ++h.iCurrent;
                p = h.pCurrent += h.cbRecord;
                continue;
            }
            p = static_cast<BYTE*>(_DAMnext(&h));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * cRecords);
    DAMreset(&h);
}
BENCHMARK(BM_DamWalk)->Arg(10000);

// Finding the last of a few hundred font names, as font queries do on every font change.
static void BM_StringPoolFind(benchmark::State& state)
{
    const auto cNames = static_cast<int>(state.range(0));
    std::vector<std::vector<BYTE>> names;
    for (int i = 0; i < cNames; ++i) {
        const std::string s = "Font Face " + std::to_string(i);
        std::vector<BYTE> v;
        for (char ch : s) {
            v.push_back(BYTE(ch));
            v.push_back(0);
        }
        v.push_back(0);
        v.push_back(0);
        POOLREF ref;
        if (!EngStringPoolIntern(nullptr, v.data(), UINT(v.size()), &ref, TRUE))
            state.SkipWithError("the pool refused a name");
        names.push_back(std::move(v));
    }
    const std::vector<BYTE>& last = names.back();
    for (auto _ : state) {
        POOLREF ref;
        benchmark::DoNotOptimize(EngStringPoolIntern(nullptr, last.data(), UINT(last.size()), &ref, FALSE));
    }
    EngStateShutdown();
}
BENCHMARK(BM_StringPoolFind)->Arg(50)->Arg(500);
