// fmtfonts.cpp: the engine base's font-record routines over the formatter's font list: loading
// a record with its width blocks, finding and selecting the current record, and the fonts of
// objects that carry their own.
#include "engine/fmtsupport.h"

#include "engine/enghooks.h"
#include "engine/fmtstaterec.h"
#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/redrawflags.h"
#include "engine/reclists.h"

#include <algorithm>

namespace {

// Gives back the width-block uses a record holds.
void ReleaseWidths(FMTFONTREC* pRec)
{
    for (ENGCOUNTEDREC*& p : pRec->apWidths) {
        if (p != nullptr && p->cUses > 0)
            --p->cUses;
        p = nullptr;
    }
}

// The record of number i, or null past the list or when it cannot be locked.
FMTFONTREC* LockFontRecord(WORD i)
{
    std::vector<FMTFONTREC>& a = g_fmt.fonts.aRecords;
    if (i == kFmtNoFont || i >= a.size() || a[i].fLockFails != 0)
        return nullptr;
    return &a[i];
}

}  // namespace

int FmtFontRecordLoad(FMTFONTREC* pRec, int bChain, DAMLIST* pWidthList, WORD wIndex)
{
    FMTFONTLIST& list = g_fmt.fonts;
    // The chain is loaded in list order: a record beyond the loaded ones brings it up to there.
    if (bChain != 0 && wIndex != kFmtNoFont && wIndex >= list.cLoaded && wIndex < list.aRecords.size()) {
        if (EngCallHook(g_engHooks.pfnLoadFontData, 1, &list.aRecords[wIndex]) != 0)
            return 1;
        list.cLoaded = WORD(wIndex + 1);
    }
    if (pRec->fLoaded == 0 && EngCallHook(g_engHooks.pfnLoadFontData, 1, pRec) != 0)
        return 1;
    for (int i = 0; i < 2; ++i) {
        if (pRec->apWidths[i] != nullptr)
            continue;
        pRec->apWidths[i] = EngListLockCounted(pRec->awWidthBlock[i], pWidthList);
        if (pRec->apWidths[i] == nullptr) {
            ReleaseWidths(pRec);
            return 1;
        }
    }
    return 0;
}

WORD FmtFontRecordFind(WORD wCode)
{
    const std::vector<FMTFONTREC>& a = g_fmt.fonts.aRecords;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].wFontCode != wCode)
            continue;
        return EngCallHook(g_engHooks.pfnFontRecordCheck, 0, &a[i]) == 0 ? WORD(i) : kFmtNoFont;
    }
    return kFmtNoFont;
}

WORD FmtSelectFontRecord(DAMLIST* pWidthList)
{
    WORD i = FmtFontRecordFind(g_fmt.wFontCode);
    FMTFONTREC* pRec = LockFontRecord(i);
    if (pRec == nullptr) {
        i = 0;
        pRec = LockFontRecord(0);
    }
    if (pRec == nullptr)
        throw CQuillmarkException(1);
    g_fmt.iFontRecord = i;
    if ((pRec->fLoaded == 0 || pRec->apWidths[0] == nullptr) &&
        FmtFontRecordLoad(pRec, /*bChain=*/1, pWidthList, i) != 0)
        throw CQuillmarkException(1);
    g_fmt.pFontCur = pRec;
    g_fmt.pFontDraw = pRec;
    g_fmt.fFixedPitch = pRec->fFixedPitch;
    g_fmt.fWideWidths = pRec->fWideWidths;
    if (pRec->wAttrWord != g_fmt.wFontAttrWord) {
        g_fmt.wFontAttrWord = pRec->wAttrWord;
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    }
    if (g_fmt.iFontCached == i)
        g_fmt.iFontCached = kFmtNoFont;
    EngCallHook(g_engHooks.pfnFontMetricsCopy, i);
    return i;
}

int FmtObjectFontSet(FMTFONTOBJECT* pObject, WORD wNumber, DAMLIST* pWidthList)
{
    if (wNumber == pObject->iDefault)
        return 1;
    FMTFONTREC* pRec = LockFontRecord(wNumber);
    if (pRec == nullptr || FmtFontRecordLoad(pRec, /*bChain=*/1, pWidthList, wNumber) != 0)
        return 2;
    pObject->iCurrent = wNumber;
    pObject->pFont = pRec;
    pObject->pWidths = pRec->apWidths[0];
    return 0;
}

int FmtObjectFontForAttr(FMTFONTOBJECT* pObject, BYTE bAttr, WORD* piRecord, DAMLIST* /*pWidthList*/)
{
    if (bAttr == 0) {
        pObject->bAttr = 0;
        *piRecord = pObject->iDefault;
        return 1;
    }
    if (bAttr == pObject->bAttr) {
        *piRecord = pObject->iCurrent;
        return 0;
    }
    pObject->bAttr = bAttr;
    *piRecord = kFmtNoFont;
    const FMTFONTREC* pDefault = LockFontRecord(pObject->iDefault);
    if (pDefault == nullptr)
        return 0;
    const std::vector<FMTFONTREC>& a = g_fmt.fonts.aRecords;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].wFontCode == pDefault->wFontCode && a[i].bAttr == bAttr) {
            *piRecord = WORD(i);
            break;
        }
    }
    return 0;
}

void FmtCharTableBuild(FMTFONTREC* pRec, const CHARMAP* pMap)
{
    constexpr UINT kSets = 15;   // sets 0 to 14 have tables; others are outside the font
    const bool bBuilding = g_fmt.fCharTableBuilding != 0;
    if (bBuilding)
        std::fill(std::begin(pRec->abCharBits), std::end(pRec->abCharBits), BYTE(0));
    else
        std::fill(std::begin(pRec->awCharEntries), std::end(pRec->awCharEntries), WORD(0));
    for (UINT code = 1; code < kCharMapCodes; ++code) {
        const WCHAR16 ch = pMap->awForward[code];
        const UINT iSet = ch >> 8;
        if (iSet >= kSets)
            continue;
        if (bBuilding) {
            if ((pRec->wSetsSupported & (1u << iSet)) != 0)
                pRec->abCharBits[code >> 3] |= BYTE(1u << (code & 7));
            continue;
        }
        const void* pTable = pRec->apSetTables[iSet];
        if (pTable == nullptr)
            continue;
        const UINT iChar = ch & 0xFF;
        pRec->awCharEntries[code] = pRec->fWideWidths != 0 ? static_cast<const WORD*>(pTable)[iChar]
                                                           : static_cast<const BYTE*>(pTable)[iChar];
    }
}
