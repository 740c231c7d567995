// outlinefamily.cpp: the family commands of outlines, each a short run of outline engine steps.
#include "codes/outlinefamily.h"

#include "codes/outline.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/notices.h"

namespace {

constexpr BYTE kFamilyFlags = kStyShowFamily | kStyShowBodyAfterHidden;
constexpr BYTE kOutlineRedrawBit = 0x01;
constexpr BYTE kOutlineDisplayOn = 0x03;

void Notice(WORD w)
{
    if (w != 0)
        (void)EngQueueNoticeCode(w);
}

// Shifts every item of the family at the cursor by iDelta when its level allows; the cursor
// comes back to where it was.
void ShiftFamily(int iDelta)
{
    const BYTE hBack = EngMarkSave();
    BYTE bLevel = 0, bEndLevel = 0;
    DWORD dwStart = 0, dwEnd = 0;
    const WORD w = StyOutlineFamilyRange(&bLevel, &dwStart, &dwEnd, &bEndLevel);
    if (w != 0) {
        Notice(w);
    } else if (iDelta < 0 ? bLevel > 0 : bLevel < kStyOutlineDeepest) {
        (void)StyOutlineShiftLevels(iDelta, dwEnd);
    }
    EngMarkSeekFree(hBack);
    g_eng.bOutlineState &= BYTE(~kOutlineRedrawBit);
}

// The walk over the family at the cursor, or over the selection widened to whole items (then
// limited to it): Hide hides what lies below the level of the first item, Show shows all.
void ShowHideFamily(CQMToken* pToken, bool bHide)
{
    if (const WORD w = StyOutlineCheckIn(); w != 0) {
        Notice(w);
        return;
    }
    DWORD dwStart = 0, dwEnd = 0;
    const bool bSelection = StyOutlineSelectionItems(&dwStart, &dwEnd);
    const BYTE hBack = EngMarkSave();
    if (bSelection)
        EngTextMoveRawTo(dwStart);
    else
        StyOutlineGotoItemStart();
    BYTE bLevel = 0, bExtra = 0;
    (void)StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
    const bool bState = pToken->HasParam(0) && pToken->ParamValue(0) != 0;
    const BYTE bFlags = BYTE(kFamilyFlags | (bState ? kStyShowBodyAfterVisible : 0) | (bSelection ? kStyShowLimited : 0));
    const int iThreshold = bHide && bLevel <= kStyOutlineDeepest ? bLevel + 1 : kStyOutlineAnyLevel;
    // Hide is an edit Undo takes back alone. Show stays a plain walk: the text it brings back
    // comes out of the hidden text's packets, which it frees.
    if (bHide)
        StyOutlineShowHideAsStep(iThreshold, bFlags, bSelection ? dwEnd : 0xFFFFFFFF);
    else
        StyOutlineShowHide(iThreshold, bFlags, bSelection ? dwEnd : 0xFFFFFFFF);
    EngMarkSeekFree(hBack);
}

}  // namespace

int OutlineFamilyPromote(CQMToken* /*pToken*/)
{
    ShiftFamily(-1);
    return 0;
}

int OutlineFamilyDemote(CQMToken* /*pToken*/)
{
    ShiftFamily(+1);
    return 0;
}

int OutlineFamilyHide(CQMToken* pToken)
{
    ShowHideFamily(pToken, true);
    return 0;
}

int OutlineFamilyShow(CQMToken* pToken)
{
    ShowHideFamily(pToken, false);
    return 0;
}

int OutlineBarSetup(CQMToken* pToken)
{
    const bool bOn = pToken->HasParam(0) && pToken->ParamValue(0) == 1;
    g_styOutline.bDisplay = bOn ? kOutlineDisplayOn : 0;
    // The outline bar follows at once: the switch changes no text, so nothing else refreshes it.
    EngAfterCommandCodes();
    return 0;
}
