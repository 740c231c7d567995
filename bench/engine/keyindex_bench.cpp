// keyindex_bench.cpp: the key index under many entries: a seek is one descent through the
// levels of pages and one scan of a block, so its cost should grow with the number of levels,
// not with the number of blocks; inserting in random order and deleting ranges keep the levels
// in step as blocks split and empty.
#include "dialogs/21/keyrange.h"
#include "engine/engstate.h"
#include "engine/keylevels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<BYTE> Entry(DWORD i, UINT cb)
{
    std::vector<BYTE> v(cb, 0x5A);
    const WORD awKey[kKeyWords] = {0x400, WORD(i >> 16), WORD(i >> 8 & 0xFF), WORD(i & 0xFF)};
    for (UINT k = 0; k < kKeyWords; ++k)
        KeyPutWord(v.data() + 2 * k, awKey[k]);
    KeyPutWord(v.data() + kKeyEntryLengthAt, WORD(cb));
    KeyPutWord(v.data() + kKeyEntryFlagsAt, 0);
    return v;
}

// An index of n entries of 24 bytes, inserted in ascending key order.
void Fill(DWORD n)
{
    EngKeyIndexFreeLevels();
    for (DWORD i = 0; i < n; ++i)
        (void)EngKeyIndexInsert(Entry(i, 24).data());
}

void BM_KeyIndexSeek(benchmark::State& state)
{
    const DWORD n = DWORD(state.range(0));
    Fill(n);
    std::mt19937 rng(7);
    std::uniform_int_distribution<DWORD> pick(0, n - 1);
    for (auto _ : state) {
        const DWORD i = pick(rng);
        KEYRESULT r{{0x400, WORD(i >> 16), WORD(i >> 8 & 0xFF), WORD(i & 0xFF)}, nullptr, 0, 0};
        benchmark::DoNotOptimize(EngKeyIndexSeek(&r));
    }
    EngStateShutdown();
}
BENCHMARK(BM_KeyIndexSeek)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_KeyIndexInsertRandom(benchmark::State& state)
{
    const DWORD n = DWORD(state.range(0));
    std::vector<DWORD> order(n);
    for (DWORD i = 0; i < n; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (auto _ : state) {
        EngKeyIndexFreeLevels();
        for (DWORD i : order)
            (void)EngKeyIndexInsert(Entry(i, 40).data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    EngStateShutdown();
}
BENCHMARK(BM_KeyIndexInsertRandom)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_KeyIndexDeleteRanges(benchmark::State& state)
{
    const DWORD n = DWORD(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fill(n);
        state.ResumeTiming();
        // Every second run of 256 keys (one k2 value) goes.
        for (WORD k2 = 0; k2 < 256; k2 += 2) {
            KEYRANGE range{};
            const WORD awLow[kKeyWords] = {0x400, 0, k2, 0};
            const WORD awHigh[kKeyWords] = {0x400, 0xFFFF, k2, 0xFFFF};
            std::copy(awLow, awLow + kKeyWords, range.awLow);
            std::copy(awLow, awLow + kKeyWords, range.awCur);
            std::copy(awHigh, awHigh + kKeyWords, range.awHigh);
            (void)EngKeyRangeDelete(&range);
        }
    }
    EngStateShutdown();
}
BENCHMARK(BM_KeyIndexDeleteRanges)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
