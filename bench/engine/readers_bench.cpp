// readers_bench.cpp: the code reader's byte loop over a large text held in many blocks (front
// list, window, pending chain) and over a large text packet, forwards and backwards.
#include "engine/engstate.h"
#include "engine/readers.h"
#include "engine/textstore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<BYTE> BenchText(size_t n)
{
    std::vector<BYTE> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(i * 31 % 251);
    return v;
}

// A document text of cb bytes in 8,192-byte blocks with the cursor in its middle, so that a
// reader crosses front-list blocks, both sides of the gap and pending blocks.
TEXTBUF* MakeText(size_t cb)
{
    TEXTBUF* pText = EngAllocTextBlock(32768, 8192);
    EngTextBufSetCurrent(pText);
    const std::vector<BYTE> text = BenchText(cb);
    for (size_t at = 0; at < cb; at += 60000) {
        const DWORD n = static_cast<DWORD>(std::min<size_t>(60000, cb - at));
        EngInsertBytes(text.data(), n, static_cast<DWORD>(at));
        EngTextMoveForward(n);
    }
    EngTextMoveBackLong(static_cast<LONG>(cb / 2));
    return pText;
}

void BM_ReaderForwardText(benchmark::State& state)
{
    const size_t cb = static_cast<size_t>(state.range(0));
    TEXTBUF* pText = MakeText(cb);
    for (auto _ : state) {
        CODEREADER r;
        EngReaderOpenAt(&r, 0);
        UINT sum = 0;
        for (int c = EngReaderGetByte(&r); c >= 0; c = EngReaderGetByte(&r))
            sum += static_cast<UINT>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cb));
    EngTextBufFree(pText);
    EngStateShutdown();
}
BENCHMARK(BM_ReaderForwardText)->Arg(1 << 20)->Arg(8 << 20);

void BM_ReaderBackwardText(benchmark::State& state)
{
    const size_t cb = static_cast<size_t>(state.range(0));
    TEXTBUF* pText = MakeText(cb);
    for (auto _ : state) {
        CODEREADER r;
        EngReaderOpenAt(&r, static_cast<LONG>(cb));
        UINT sum = 0;
        for (int c = EngReaderGetByteBack(&r); c != kReaderTop; c = EngReaderGetByteBack(&r))
            sum += static_cast<UINT>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cb));
    EngTextBufFree(pText);
    EngStateShutdown();
}
BENCHMARK(BM_ReaderBackwardText)->Arg(1 << 20);

// The words of a text read with EngReaderGetWord: the loop of code scans that read sizes.
void BM_ReaderWordsText(benchmark::State& state)
{
    const size_t cb = static_cast<size_t>(state.range(0));
    TEXTBUF* pText = MakeText(cb);
    for (auto _ : state) {
        CODEREADER r;
        EngReaderOpenAt(&r, 0);
        UINT sum = 0;
        for (size_t i = 0; i < cb / 2; ++i)
            sum += EngReaderGetWord(&r);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cb));
    EngTextBufFree(pText);
    EngStateShutdown();
}
BENCHMARK(BM_ReaderWordsText)->Arg(1 << 20);

void BM_ReaderForwardPacket(benchmark::State& state)
{
    const size_t cb = static_cast<size_t>(state.range(0));
    PFXAREA* pArea = newPrefixArea();
    std::vector<BYTE> data = {1, 0, 10, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<BYTE>(cb >> (8 * i)));
    const std::vector<BYTE> text = BenchText(cb);
    data.insert(data.end(), text.begin(), text.end());
    const DWORD id = newPrefix(pArea, 'T', kPfxFlagText, 0);
    writePrefixData(pArea, id, 0, data.data(), static_cast<LONG>(data.size()));
    for (auto _ : state) {
        CODEREADER r;
        EngReaderOpenPacket(&r, 0, static_cast<WORD>(id), pArea);
        UINT sum = 0;
        for (int c = EngReaderGetByte(&r); c >= 0; c = EngReaderGetByte(&r))
            sum += static_cast<UINT>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(cb));
    freePrefixArea(pArea);
}
BENCHMARK(BM_ReaderForwardPacket)->Arg(1 << 20);

}  // namespace
