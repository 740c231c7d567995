// recalc_bench.cpp: the cost of recalculating a column of formula cells, each referring to the
// cell above it (written in reverse key order the waiting cells stack up) or to a number beside it.
#include "engine/engstate.h"
#include "engine/keylevels.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/recalc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr WORD kDoc = 1;
constexpr WORD kTable = 7;

void PutCell(WORD wRow, WORD wColumn, std::u16string text)
{
    const WORD awKey[4] = {kDoc, kTable, wRow, wColumn};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    (void)CalcSetCellContent(awKey, &s, kCalcEntryKeyCell);
}

std::u16string Number(long n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Column A numbers; column B: each cell the one below it plus the number beside it, so that the
// key-order walk meets every cell before the one it waits for.
void BM_RecalculateChain(benchmark::State& state)
{
    const long cRows = state.range(0);
    g_eng.keyIndex = ENGKEYINDEX{};
    for (long r = 0; r < cRows; ++r) {
        PutCell(WORD(r), 0, Number(r + 1));
        PutCell(WORD(r), 1, r + 1 < cRows ? u"=B" + Number(r + 2) + u"+A" + Number(r + 1) : u"=A" + Number(r + 1));
    }
    const WORD awFirst[4] = {kDoc, kTable, 0, 0};
    const WORD awLast[4] = {kDoc, kTable, kCalcLast, kCalcLast};
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcRecalculateRange(awFirst, awLast));
    state.SetItemsProcessed(state.iterations() * cRows);
    EngKeyIndexFreeLevels();
}
BENCHMARK(BM_RecalculateChain)->Arg(50)->Arg(400);

}  // namespace
