// widthrec_bench.cpp: what a font change costs the formatter: building an actual font's
// character-map and width records, and finding an attribute variant already asked for.
#include "engine/engstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"

#include <benchmark/benchmark.h>

namespace {

// Times New Roman at 12 points on a 1200-dpi font document, with its cache lists.
struct BENCHFONT {
    COFTDocument doc{nullptr, nullptr};
    DAMLIST actual{}, width{}, screen{};
    FNTMAPCACHEENTRY maps[kFntMapCacheSize]{};
    FONTCACHE cache{};
    WORD wFont = 0;

    BENCHFONT()
    {
        DAMinit(&actual, sizeof(AFONTREC), 5 * sizeof(AFONTREC));
        DAMinit(&width, sizeof(WIDTHREC), 5 * sizeof(WIDTHREC));
        DAMinit(&screen, sizeof(AFONTSCREEN), 5 * sizeof(AFONTSCREEN));
        cache.actualList = &actual;
        cache.widthList = &width;
        cache.screenList = &screen;
        cache.mapCache = maps;
        FntResetMapCache(&cache);
        g_eng.fontSel.curFontDoc = &doc;
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, "Times New Roman", kOftFaceChars);
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        AFONTREC rec{};
        FntFillActualFont(&rec, doc.GetBestFitFont(d), TRUE);
        AFONTSCREEN scr{};
        FntAddActualFont(&rec, &scr, &wFont, &cache);
    }
    ~BENCHFONT()
    {
        FntFreeWidthTables(&cache);
        DAMreset(&actual);
        DAMreset(&screen);
        g_eng.fontSel.curFontDoc = nullptr;
    }
};

void BM_BuildWidthRecords(benchmark::State& state)
{
    BENCHFONT f;
    AFONTREC rec{};
    DAMcopy(&f.actual, f.wFont, &rec);
    for (auto _ : state) {
        rec.widthRecIndex = kFntNotBuilt;
        FntResetMapCache(&f.cache);
        benchmark::DoNotOptimize(FntBuildWidthRecord(&rec, FALSE, nullptr, &f.cache));
        state.PauseTiming();
        FntFreeWidthTables(&f.cache);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWidthRecords);

void BM_AttributeVariantLookup(benchmark::State& state)
{
    BENCHFONT f;
    WORD wFont = f.wFont;
    WORD wMask = 0x1100;   // bold and italic, asked once before timing
    FntApplyAttributeVariants(&wFont, &wMask, TRUE, &f.cache);
    for (auto _ : state) {
        wFont = f.wFont;
        wMask = 0x1100;
        benchmark::DoNotOptimize(FntApplyAttributeVariants(&wFont, &wMask, TRUE, &f.cache));
    }
}
BENCHMARK(BM_AttributeVariantLookup);

}  // namespace
