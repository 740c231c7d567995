// initialfont.cpp: the exchange that makes a document's initial font actual font 0.
#include "format/fonts/initialfont.h"

#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/fonts/fontcmds.h"
#include "format/state/refresh.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"

namespace {

// n becomes 0 and 0 becomes n; every other reference stays.
WORD Swapped(WORD w, WORD n)
{
    if (w == n)
        return 0;
    if (w == 0)
        return n;
    return w;
}

template <size_t N>
void SwapRefs(WORD (&aw)[N], WORD n)
{
    for (WORD& w : aw)
        w = Swapped(w, n);
}

// Exchanges records 0 and n of a list.
BOOL SwapRecords(DAMLIST* pList, WORD n, void* pA, void* pB)
{
    if (!DAMcopy(pList, 0, pA) || !DAMcopy(pList, n, pB))
        return FALSE;
    return DAMreplace(pList, 0, pB) && DAMreplace(pList, n, pA);
}

}  // namespace

BOOL FntExchangeActualFontWithZero(FONTCACHE* pCache, DAMLIST* pEntries, WORD n)
{
    DAMLIST* pActual = pCache->actualList;
    if (n == 0 || pActual == nullptr || n >= pActual->cRecords)
        return TRUE;
    AFONTREC a{};
    AFONTREC b{};
    if (!SwapRecords(pActual, n, &a, &b))
        return FALSE;
    DAMLIST* pScreen = pCache->screenList;
    if (pScreen != nullptr && pScreen != pActual && n < pScreen->cRecords) {
        AFONTSCREEN sa{};
        AFONTSCREEN sb{};
        if (!SwapRecords(pScreen, n, &sa, &sb))
            return FALSE;
    }
    // Every actual font's variants name fonts by number.
    for (DWORD i = 0; i < pActual->cRecords; ++i) {
        AFONTREC r{};
        if (!DAMcopy(pActual, i, &r))
            return FALSE;
        SwapRefs(r.attrVariant, n);
        SwapRefs(r.setVariant, n);
        SwapRefs(r.orientVariant, n);
        SwapRefs(r.orientVariant1, n);
        SwapRefs(r.scriptVariant, n);
        SwapRefs(r.extVariant, n);
        r.pairPartner = Swapped(r.pairPartner, n);
        if (!DAMreplace(pActual, i, &r))
            return FALSE;
    }
    // And so does every size instance of every font entry.
    if (pEntries == nullptr)
        return TRUE;
    for (DWORD i = 0; i < pEntries->cRecords; ++i) {
        FONTENTRY e{};
        if (!DAMcopy(pEntries, i, &e))
            return FALSE;
        for (WORD k = 0; k < e.cSizes && e.pSizes != nullptr; ++k)
            e.pSizes[k].wFontId = Swapped(e.pSizes[k].wFontId, n);
    }
    return TRUE;
}

namespace {

// The font command's parameters after the name: Family to CharacterSet.
constexpr UINT kInitialFontValues = 7;
constexpr UINT kFirstValueParam = 2;   // Family, after Name and PointSize

}  // namespace

int DocInitialFont(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_cParams < 2)
        return 0;
    const bool fSecond = g_fntCmd.secondFontMode != 0;
    const LONG lSize = LONG(pToken->GetParamMeasure(1)) * 3;
    const WORD wSize = WORD(lSize < 0 ? 0 : lSize > 0xFFFF ? 0xFFFF : lSize);
    // The packet builder takes the font command's parameters: the name, then the values, those
    // not given 0.
    CQMToken font(pToken->m_wNumber);
    if (font.SetParamCount(1 + kInitialFontValues) == 0 || font.CopyParams(0, *pToken, 0, 1, 0) == 0)
        return 0;
    for (UINT i = 0; i < kInitialFontValues; ++i) {
        const UINT iFrom = kFirstValueParam + i;
        const LONG l = iFrom < pToken->m_cParams && pToken->HasParam(iFrom) ? pToken->ParamValue(iFrom) : 0;
        (void)font.SetParamInteger(1 + i, l);
    }
    const ENGCURFONT& cur = fSecond ? g_eng.curFont2 : g_eng.curFont;
    BOOL fOwnUse = FALSE;
    const WORD wPacket = EngCallHook(g_engHooks.pfnFontPacketFromParams, WORD(0), &font, int(1 + kInitialFontValues),
                                     wSize, BYTE(0), int(cur.wAngle), &fOwnUse);
    if (!fOwnUse)
        return 0;   // no packet of this font could be had: nothing changes

    // Reformat everything from the top and redraw the whole window.
    if (g_eng.pText != nullptr)
        EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    if (!EngCallHook(g_engHooks.pfnDocumentBlank, FALSE))
        g_eng.doc.bModified |= kEngModifiedChanged;
    (void)EngClampDirtyRange();
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    // The boxes whose pictures hold text are laid out and drawn again with the new font.
    if (g_engHooks.pfnFormattedBoxesChanged != nullptr)
        g_engHooks.pfnFormattedBoxesChanged();

    // The initial-font packet takes over the command's use of the font packet.
    const ENGFONTREF ref{1, wPacket, wSize};
    if (FntWriteInitialFontPacket(g_eng.pfx.pArea, fSecond ? kFntSecondFontPacket : kEngInitialFontPacket, ref,
                                  /*fExisted=*/FALSE) == 0)
        return 0;
    FONTLISTS& lists = g_eng.pfx.fonts;
    WORD iEntry = 0;
    if (EngFontPacketList(wPacket, &iEntry, &lists, g_eng.pfx.pArea) != 0)
        return 0;
    if (fSecond || EngFontMakeCurrent(&lists, iEntry, wSize) != 0)
        return 0;
    // A western installation keeps its initial font as actual font 0.
    if (EngCallHook(g_engHooks.pfnCountryId, BYTE(0)) == 0 && g_eng.curFont.wFontId != 0) {
        FONTCACHE cache = FntCacheOfLists(&lists);
        if (FntExchangeActualFontWithZero(&cache, lists.apLists[0], g_eng.curFont.wFontId))
            g_eng.curFont.wFontId = 0;
    }
    return 0;
}
