// heap_bench.cpp: the cost of a private-heap block against plain malloc, and of an uncontended
// wait, since the engine allocates and the window layer waits on every message.
#include "platform/win/heap.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_HeapAllocFree(benchmark::State& state)
{
    const HANDLE hHeap = HeapCreate(0, 0, 0);
    const auto cb = static_cast<SIZE_T>(state.range(0));
    for (auto _ : state) {
        void* p = HeapAlloc(hHeap, 0, cb);
        benchmark::DoNotOptimize(p);
        HeapFree(hHeap, 0, p);
    }
    HeapDestroy(hHeap);
}
BENCHMARK(BM_HeapAllocFree)->Arg(16)->Arg(2048);

static void BM_MallocFree(benchmark::State& state)
{
    const auto cb = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* p = std::malloc(cb);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(2048);

static void BM_WaitOnSignalledEvent(benchmark::State& state)
{
    const HANDLE hEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(WaitForSingleObject(hEvent, 0));
    CloseHandle(hEvent);
}
BENCHMARK(BM_WaitOnSignalledEvent);
