// textstore_bench.cpp: block traffic of the text store when the cursor sweeps a large text
// forwards and back, in small steps as the formatter takes it and in long raw moves, and the
// cost of inserting at a cursor that keeps moving.
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A current text of cbText bytes in blocks of cbBlock, with the cursor at the top.
TEXTBUF* MakeLargeText(DWORD cbText, DWORD cbBlock)
{
    EngStateShutdown();
    EngMarkTableInit(&g_eng.pfx.marks);
    TEXTBUF* pText = EngAllocTextBlock(4 * cbBlock, cbBlock);
    EngTextBufSetCurrent(pText);
    std::vector<BYTE> piece(kEngInsertPiece);
    for (DWORD i = 0; i < piece.size(); ++i)
        piece[i] = BYTE(0x20 + i % 0x5F);
    for (DWORD cb = 0; cb < cbText; cb += DWORD(piece.size())) {
        EngInsertBytes(piece.data(), DWORD(piece.size()), 0);
        EngTextMoveForward(DWORD(piece.size()));
    }
    EngTextCommitAll();
    return pText;
}

void FreeText(TEXTBUF* pText)
{
    EngTextBufFree(pText);
    EngStateShutdown();
}

// The cursor walks to the end and back in steps of range(1) bytes.
void BM_TextSweepSteps(benchmark::State& state)
{
    const DWORD cbBlock = DWORD(state.range(0));
    const DWORD cbStep = DWORD(state.range(1));
    const DWORD cbText = 4 << 20;
    TEXTBUF* pText = MakeLargeText(cbText, cbBlock);
    for (auto _ : state) {
        while (EngTextMoveForward(cbStep) == 0) {
        }
        while (EngTextMoveBack(cbStep) == 0) {
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * cbText);
    FreeText(pText);
}
BENCHMARK(BM_TextSweepSteps)->Args({2048, 1})->Args({2048, 64})->Args({8192, 1})->Args({8192, 64});

// Long raw moves from end to end, as EngMarkSeek and EngTextCommitAll make them.
void BM_TextSweepLong(benchmark::State& state)
{
    const DWORD cbBlock = DWORD(state.range(0));
    const DWORD cbText = 4 << 20;
    TEXTBUF* pText = MakeLargeText(cbText, cbBlock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EngTextMoveForwardLong(LONG(cbText)));
        EngTextMoveBackLong(LONG(cbText));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * cbText);
    FreeText(pText);
}
BENCHMARK(BM_TextSweepLong)->Arg(2048)->Arg(8192);

// One byte inserted every 97 bytes while the cursor sweeps forwards, with markers to adjust.
void BM_TextInsertWhileSweeping(benchmark::State& state)
{
    const DWORD cbText = 1 << 20;
    for (auto _ : state) {
        state.PauseTiming();
        TEXTBUF* pText = MakeLargeText(cbText, 8192);
        for (int i = 0; i < 16; ++i) {
            EngMarkSave();
            EngTextMoveForward(cbText / 16);
        }
        EngTextCommitAll();
        state.ResumeTiming();
        while (EngTextMoveForward(97) == 0)
            EngInsertByte('x');
        state.PauseTiming();
        FreeText(pText);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * cbText);
}
BENCHMARK(BM_TextInsertWhileSweeping);

}  // namespace
