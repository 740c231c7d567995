// fontselect.cpp: making an actual font the formatter's current font.
#include "engine/fontselect.h"

#include "engine/fontcacherec.h"
#include "core/qmexception.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/widthlocks.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/dam/dam.h"

namespace {

constexpr int kEngErrorFontRecord = 1;
// The class that keeps the font: set variants are the stepping's, per character.
constexpr int kEngClassKeepFont = 255;

AFONTREC FontRecord(WORD wFont, FONTCACHE* pCache)
{
    AFONTREC rec{};
    if (pCache->actualList == nullptr || !DAMcopy(pCache->actualList, wFont, &rec))
        throw CQuillmarkException(kEngErrorFontRecord);
    return rec;
}

}  // namespace

void EngSelectFont(WORD wBase, WORD wMask, int nOrientation, WORD* pwCurrent, FONTCACHE* pCache)
{
    (void)FontRecord(wBase, pCache);
    WORD wFont = EngCallHook(g_engHooks.pfnApplyOrientAndSetVariants, 0, wBase, kEngClassKeepFont, nOrientation, pCache);
    const WORD wOriented = wFont;
    WORD wAsk = wMask;
    (void)EngCallHook(g_engHooks.pfnApplyAttributeVariants, 0, &wFont, &wAsk, TRUE, pCache);
    AFONTREC rec = FontRecord(wFont, pCache);
    if (rec.widthRecIndex >= pCache->widthList->cRecords) {
        // An orientation or set variant measures as its base does; an attribute variant (the
        // bold face, a larger size) is a face of its own, and its widths are that face's.
        const bool fFromBase = wFont != wBase && wFont == wOriented;
        (void)EngBuildWidthRecords(wFont, fFromBase, pCache, wFont != wBase ? wBase : kFntNotAsked);
        rec = FontRecord(wFont, pCache);
    }
    // Both width sources measure with the same locked record.
    const WIDTHREC* pWidths = EngLockWidthRecord(rec.widthRecIndex, pCache->widthList);
    g_fmt.widthRec = pWidths;
    g_fmt.widthRec2 = pWidths;
    g_fmt.fixedPitch = pWidths != nullptr ? pWidths->fixedPitch : 0;
    g_fmt.fixedPitch2 = g_fmt.fixedPitch;
    EngCallHook(g_engHooks.pfnRefreshScreenRecord, wFont, EngCurrentView(), pCache);
    g_fmt.substSetKey = 0xFF;
    g_fmt.substFont = 0xFFFF;
    *pwCurrent = wFont;
    EngCallHook(g_engHooks.pfnFontMetricsStep, wFont, pCache);
}

void EngSelectCurrentFont(FONTLISTS* pLists)
{
    if (g_eng.curFont.iEntry == 0xFFFF)
        return;
    FONTCACHE cache = EngCallHook(g_engHooks.pfnCacheOfLists, FONTCACHE{}, pLists);
    EngSelectFont(g_eng.curFont.wFontId, g_fmt.wAttrMask, g_fmt.bPageOrient, &g_fmt.currentFont, &cache);
}
