// formatfont.cpp: the font current for formatting and its metrics.
#include "format/interp/formatfont.h"

#include "core/qmexception.h"
#include "dialogs/21/fontmetrics.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontselect.h"
#include "format/fontlistseams.h"
#include "engine/widthlocks.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wsh/wshload.h"

namespace {

// Puts an actual font into force for measuring: its record is looked up by index, its widths are
// locked, its screen slot is matched to the view's zoom and its metrics are copied into g_fmt.
// FmtSelectFormatFont runs these steps in order; FmtSelectCurrentFont enters it with the
// formatter's current font, while FmtApplyCurrentFont starts from the engine's. The ascent,
// descent and leading values stored here are the ones FmtExtremesFromFont works from.
constexpr int kFontErrorNoRecord = 1;
constexpr WORD kFontNoFont = 0xFFFF;

bool FontRecordAt(const FONTCACHE* pCache, WORD wFont, AFONTREC* pRec)
{
    return pCache->actualList != nullptr && DAMcopy(pCache->actualList, wFont, pRec);
}

} // namespace

void FmtSelectFormatFont(WORD wFont, VIEWSTATE* pView, WORD* pwOut, FONTCACHE* pCache)
{
    FMTSTATE& f = g_fmt;
    AFONTREC rec{};
    // An index without a record falls back to 0, and *pwOut receives the index really used. The
    // throw comes before any formatter state is written, so a failure leaves the former font's
    // values in place.
    if (!FontRecordAt(pCache, wFont, &rec)) {
        wFont = 0;
        if (!FontRecordAt(pCache, wFont, &rec))
            throw CQuillmarkException(kFontErrorNoRecord);
    }
    *pwOut = wFont;
    f.grp.wFontFlags = rec.recFlags;
    // Valid indexes run from 0 to cRecords - 1, so index 5 with 5 records held needs a build. The
    // font record is read again afterwards because its widthRecIndex may have changed.
    if (pCache->widthList != nullptr && rec.widthRecIndex >= pCache->widthList->cRecords) {
        (void)EngBuildWidthRecords(wFont, FALSE, pCache, kFntNotAsked);
        (void)FontRecordAt(pCache, wFont, &rec);
    }
    const WIDTHREC* pWidths =
        pCache->widthList != nullptr ? EngLockWidthRecord(rec.widthRecIndex, pCache->widthList) : nullptr;
    f.widthRec = f.widthRec2 = pWidths;
    f.fixedPitch = f.fixedPitch2 = pWidths != nullptr ? pWidths->fixedPitch : 0;
    // The slot is refreshed first because FmtLoadFontMetrics reads the leading values from it.
    FmtRefreshScreenRecord(wFont, pView, pCache);
    FmtLoadFontMetrics(wFont, pCache);
}

void FmtRefreshScreenRecord(WORD wFont, const VIEWSTATE* pView, FONTCACHE* pCache)
{
    AFONTSCREEN screen{};
    const WORD wZoom = pView != nullptr && pView->wZoom != 0 ? pView->wZoom : WORD(100);
    // A slot made at 100 is made again for a view at 150; one with bZoom set is made again even
    // when the zoom matches.
    if (pCache->screenList != nullptr && pCache->screenList != pCache->actualList &&
        DAMcopy(pCache->screenList, wFont, &screen) && (screen.wZoomPercent != wZoom || screen.bZoom != 0))
        EngCallHook(g_engHooks.pfnZoomFontSlot, wFont, wZoom, BYTE(0), 0, pCache);
}

void FmtSelectCurrentFont()
{
    if (g_fmt.currentFont == kFontNoFont)
        return;
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    FmtSelectFormatFont(g_fmt.currentFont, EngCurrentView(), &g_fmt.currentFont, &cache);
}

void FmtApplyCurrentFont()
{
    // The engine's current font (its actual font just found or made for the entry and size)
    // becomes the font the formatter measures with, its attribute and orientation variants
    // chosen, its widths and metrics loaded. Nothing while the lists hold no such record (a
    // document without its font lists yet).
    const ENGCURFONT& cur = g_eng.curFont;
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    AFONTREC rec{};
    // The copied record only proves that the font exists; its contents are not used.
    if (cur.iEntry == 0xFFFF || cache.widthList == nullptr || !FontRecordAt(&cache, cur.wFontId, &rec))
        return;
    EngSelectCurrentFont(&g_eng.pfx.fonts);
}

void FmtLoadFontMetrics(WORD wFont, FONTCACHE* pCache)
{
    FMTSTATE& f = g_fmt;
    FmtFontMetricsStep(wFont, pCache);
    AFONTREC rec{};
    if (FontRecordAt(pCache, wFont, &rec)) {
        f.fontAscent = rec.ascent;
        f.fontDescent = rec.descent;
    }
    AFONTSCREEN screen{};
    if (pCache->screenList != nullptr && pCache->screenList != pCache->actualList &&
        DAMcopy(pCache->screenList, wFont, &screen)) {
        f.grp.ext.leadAbove = screen.vert3;
        f.grp.ext.leadBelow = screen.vert4;
        f.grp.wFontFlags2 = screen.setClass;
    }
}

void FmtSpacingWordsChanged()
{
    const WORD wFont = g_fmt.currentFont;
    if (wFont == kFontNoFont)
        return;
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    FmtFontMetricsStep(wFont, &cache);
    // FmtLoadFontMetrics begins with the metrics step, so on this path the step runs twice.
    if (WshGetCountryID() != 0)
        FmtLoadFontMetrics(wFont, &cache);
}
