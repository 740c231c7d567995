// hittest_bench.cpp: a hit test on a page of many lines and boxes, as every mouse move runs one
// or two.
#include "display/lines/dsplists.h"
#include "docwnd/hittest.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "display/dspstate.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One page of 200 lines of 60 units and 40 boxes down its left half, in page view.
struct PAGEFIXTURE {
    DSPLISTS lists{};
    VIEWSTATE view{};

    PAGEFIXTURE()
    {
        // Every list gets initialised, even those the page leaves empty, because the destructor
        // resets them all. The floor of 1 keeps a record size of 0 from giving a zero-byte record
        // and block.
        for (UINT i = 0; i < kDspListCount; ++i) {
            const DWORD cb = std::max<DWORD>(1, DspListRecordSize(i));
            DAMinit(&lists.list[i], cb, cb * kDspListTable[i].perBlock);
        }
        DSPPAGE page{};
        page.pageWidth = 10000;
        page.pageHeightNormal = page.pageHeightPage = 14000;
        page.bodyOffset = 1000;
        page.bodyBottom = 13000;
        std::fill(std::begin(page.areaIds), std::end(page.areaIds), kDpAreaNone);
        page.pageId = 1;
        // The two counts must match the loops below, which add 200 line records and 40 box
        // records.
        page.lineCount = 200;
        page.boxCount = 40;
        DAMadd(&lists.list[kDspListPages], &page);
        for (int i = 0; i < 200; ++i) {
            DSPLINE line{};
            // Tops run from 1000 to 1000 + 60 * 199 = 12940, so the last line ends at 13000,
            // exactly at bodyBottom.
            line.topNormal = line.topPage = SHORT(1000 + 60 * i);
            line.heightNormal = line.heightPage = 60;
            line.width = 10000;
            line.marginLeft = 1000;
            line.marginRight = 9000;
            DAMadd(&lists.list[kDspListLines], &line);
        }
        for (int i = 0; i < 40; ++i) {
            DSPBOX box{};
            box.kind = 0x00DF;
            box.pageId = 1;
            box.x = 1000;
            // The last box starts at 1000 + 300 * 39 = 12700 and ends at 12900, inside the body.
            box.y = WORD(1000 + 300 * i);
            box.width = 2000;
            box.height = 200;
            DAMadd(&lists.list[kDspListBoxes], &box);
        }
        view.wViewMode = kVwViewPage;
        view.wUnitFactor = 10;
    }
    ~PAGEFIXTURE()
    {
        for (DAMLIST& l : lists.list)
            DAMreset(&l);
    }
};

void BM_HitTestLastLine(benchmark::State& state)
{
    PAGEFIXTURE f;
    // The globals borrow the local fixture, so they are cleared below before it is destroyed.
    g_dsp.pView = &f.view;
    g_dsp.pDspLists = &f.lists;
    for (auto _ : state) {
        TOKENPARAM cells[2];
        // The point (6000, 12950) lies in the last line (12940 to 13000), right of the boxes,
        // which end at x = 3000.
        cells[0].SetTypeF(6000, 0);
        cells[1].SetTypeF(12950, 0);
        int cOut = 0;
        TOKENPARAM* p = VwHitTest(0x4105, cells, 2, &cOut);
        benchmark::DoNotOptimize(p);
        // The returned array is freed in each round, so its release is part of the measured time.
        EngParamArrayFree(p);
    }
    g_dsp.pView = nullptr;
    g_dsp.pDspLists = nullptr;
}
BENCHMARK(BM_HitTestLastLine);

}  // namespace
