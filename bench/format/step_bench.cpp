// step_bench.cpp: the formatter's steps sweeping a large text of characters, soft spaces,
// 16-bit characters and function codes forward to the end and back to the top, code by code.
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A current text of about cbText bytes of words, soft spaces, a 16-bit character and a
// single-byte attribute code per word, the cursor at the top.
TEXTBUF* MakeMixedText(DWORD cbText)
{
    EngStateShutdown();
    FmtStateReset();
    EngMarkTableInit(&g_eng.pfx.marks);
    TEXTBUF* pText = EngAllocTextBlock(4 * 8192, 8192);
    EngTextBufSetCurrent(pText);
    const std::vector<BYTE> word = {'w', 'o', 'r', 'd', 's', kCodeSoftSpace, 0xF0, 0x41, 0x01, 0xF0, 0x8C};
    for (DWORD cb = 0; cb < cbText; cb += DWORD(word.size())) {
        EngInsertBytes(word.data(), DWORD(word.size()), 0);
        EngTextMoveForward(DWORD(word.size()));
    }
    EngTextCommitAll();
    g_eng.doc.bFmtFlags = 0;
    return pText;
}

void BM_StepSweep(benchmark::State& state)
{
    const DWORD cbText = 1 << 20;
    TEXTBUF* pText = MakeMixedText(cbText);
    g_fmt.lineReserve = 0xFFFF;   // soft spaces below the break zone: no line decisions
    for (auto _ : state) {
        while (FmtCodeAdvance() != 0 || g_eng.bAtEnd == 0) {
        }
        while (FmtCodeRetreat() != 0) {
            g_eng.doc.bFmtFlags = 0;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * cbText);
    EngTextBufFree(pText);
    EngStateShutdown();
}
BENCHMARK(BM_StepSweep);

}  // namespace
