// stylecheck.cpp: the style in effect at the cursor and the redirection of inserted codes into a
// style's definition.
#include "engine/stylecheck.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/cursorstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/styleonoff.h"
#include "engine/varseams.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr BYTE kKindStyleFont = 2;
constexpr BYTE kCachedFlagInEffect = 0x40;
// Tested as a bit, so kinds 2, 3, 6 and 10 all match it, whereas kKindStyleFont is compared as a
// whole value.
constexpr BYTE kKindNoRedirect = 0x02;
constexpr BYTE kSelKeepHeld = 0x02;
constexpr BYTE kPropNeverOverSelection = 0x04;
constexpr WORD kWordStylePass = 0x22E1;
constexpr BYTE kGroupStyle = 0xDD;

// The unsigned reading turns an unset position of -1 into 0xFFFFFFFF, so callers that must not
// rank it last have to test for -1 first.
DWORD Position(const PFXCACHEENTRY* p)
{
    return static_cast<DWORD>(p->lPosition);
}

// A style found by a search counts only as one of the snapshot's two styles.
WORD Remaining(WORD wFound, WORD wBefore, WORD wAfter)
{
    if (wFound == 0 || (wFound != wBefore && wFound != wAfter))
        return 0;
    return wFound;
}

WORD NoneInMode2(WORD wStyle, int nMode)
{
    if (nMode != 2 || wStyle == 0)
        return wStyle;
    // A style without a cache entry keeps its id, since its kind cannot be told.
    const PFXCACHEENTRY* p = PfxCacheGet(wStyle);
    if (p != nullptr && (p->bKind & kKindNoRedirect) != 0)
        return 0;
    return wStyle;
}

}  // namespace

int PfxPickFontPacket(DWORD* pdwId)
{
    // Every answer of 1 leaves *pdwId as the caller set it; PfxStyleInEffect relies on this by
    // starting from 0.
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 1;
    static constexpr BYTE kTypes[] = {'0', '1'};
    DWORD dwBest = 0;
    DWORD dwBestPos = 0;
    // Each call resumes at the id after the last one found, which gives the rising order and ends
    // the loop at 0.
    for (DWORD dwId = getPrefixList(pArea, kTypes, 2, 1); dwId != 0; dwId = getPrefixList(pArea, kTypes, 2, dwId + 1)) {
        const PFXCACHEENTRY* p = PfxCacheGet(dwId);
        // The -1 test must come before the comparison below, where an unset position would beat
        // every real one.
        if (p == nullptr || p->bKind != kKindStyleFont || p->lPosition == -1)
            continue;
        // Strictly greater, from a start of 0: ids 3, 5 and 9 at positions 0, 40 and 40 pick 5.
        if (Position(p) > dwBestPos) {
            dwBest = dwId;
            dwBestPos = Position(p);
        }
    }
    if (dwBest == 0)
        return 1;
    *pdwId = dwBest;
    return 0;
}

WORD PfxStyleInEffect(int nMode)
{
    WORD wStyle = g_eng.wOpenStyle;
    if (nMode != 2) {
        DWORD dwPicked = 0;
        if (PfxPickFontPacket(&dwPicked) == 0 && wStyle != 0) {
            const PFXCACHEENTRY* pOpen = PfxCacheGet(wStyle);
            const PFXCACHEENTRY* pPicked = PfxCacheGet(dwPicked);
            // An unset position (-1) reads as the greatest.
            const DWORD dwOpen = pOpen != nullptr ? Position(pOpen) : 0xFFFFFFFFu;
            // With the open style at 120 and the picked one at 300, the picked one wins, as it
            // does on a tie. An open style that is unset or not cached reads as 0xFFFFFFFF and
            // stays.
            if (pPicked != nullptr && dwOpen <= Position(pPicked))
                wStyle = WORD(dwPicked);
        } else if (wStyle == 0) {
            // When nothing was picked this stores 0, which the test below turns into the answer 0.
            wStyle = WORD(dwPicked);
        }
    }
    if (wStyle == 0 || !PfxPacketHasFlag40(wStyle))
        return 0;
    return wStyle;
}

int EngFindStyleCodeForward(WORD* pwStyle, int nMode)
{
    *pwStyle = 0;
    for (;;) {
        const WORD wCode = EngCodeAdvance();
        // The group is the low byte and the subgroup the high one, so 0x04DD splits into 0xDD and
        // 0x04.
        const BYTE bLead = BYTE(wCode & 0xFF);
        const BYTE bSub = BYTE(wCode >> 8);
        if (wCode == 0 || bLead == kGroupStyle) {
            // The end, or a style code: stepped back over unless it is 0x00DD or 0x04DD.
            if (wCode != 0 && wCode != 0x00DD && wCode != 0x04DD)
                (void)EngCodeRetreat();
            *pwStyle = PfxStyleInEffect(nMode);
            return 1;
        }
        // This comes before the test of allowed codes, so a passed code cannot end the search.
        if (EngIsSkipCode(wCode) || wCode == kWordStylePass)
            continue;
        if (!EngCodeAllowedHere(bLead, bSub))
            return 0;
        // FIXME: the formatter's line index tells a change of line once it keeps one; a hard
        // break stands for it until then.
        if (EngIsNotHardBreak(wCode) == 0)
            return 0;
    }
}

int EngInsertMayMoveCursor(BYTE bPropsFlags)
{
    if (g_eng.doc.wSelection == 0)
        return 0;
    if ((g_eng.bSelectionKeep & kSelKeepHeld) != 0)
        return 0;
    return (bPropsFlags & kPropNeverOverSelection) == 0 ? 1 : 0;
}

WORD EngInsertStyleCheck(WORD wCode)
{
    if ((g_eng.bStyleEval & kEngStyleEvaluating) != 0 || g_eng.cStyleRedirectHold != 0)
        return 0;
    const int nMode = EngBracketKeepRule(wCode, 0, 1, 0);
    if (nMode == 0)
        return 0;
    // A missing length hook is treated like an empty selection, so the marker searches below run
    // only for a selection known to have length.
    const auto pfnLength = g_engHooks.pfnSelectionLength;
    if (g_eng.doc.wSelection == 0 || pfnLength == nullptr || pfnLength() == 0) {
        if ((g_eng.bScanState & kEngScanStyleMet) != 0 || EngCallHook(g_engHooks.pfnScanStyleActive, 0) != 0)
            return PfxStyleInEffect(nMode);
        return 0;
    }
    const CURSORSTATE& snap = g_engCursorState;
    if ((g_fmt.bCodeState & kFmtCodeStateInStyle) != 0 && (snap.bCodeState & kFmtCodeStateInStyle) != 0)
        return 0;
    if (snap.wStyleBefore == 0 && snap.wStyleAfter == 0)
        return 0;
    WORD wBack = 0;
    WORD wForward = 0;
    // Both searches start from this marker and both returns use it.
    const BYTE hInsert = g_eng.doc.hSavedInsertMark;
    if (g_engHooks.pfnFindStyleCodeBackward != nullptr)
        (void)g_engHooks.pfnFindStyleCodeBackward(&wBack, nMode);
    // The backward search may have left the cursor elsewhere; without this return the forward
    // search would start from there.
    EngCallHook(g_engHooks.pfnMarkGoto, hInsert);
    (void)EngFindStyleCodeForward(&wForward, nMode);
    EngCallHook(g_engHooks.pfnMarkGoto, hInsert);
    if (wBack == 0 && wForward == 0)
        return 0;
    const WORD wBefore = NoneInMode2(snap.wStyleBefore, nMode);
    const WORD wAfter = NoneInMode2(snap.wStyleAfter, nMode);
    // With 7 before and 9 after the insertion point, a backward find of 7 stays while a forward
    // find of 12 becomes 0, so 7 is answered.
    wBack = Remaining(wBack, wBefore, wAfter);
    wForward = Remaining(wForward, wBefore, wAfter);
    if (wBack != 0 && wForward != 0) {
        // Both remain: the forward one when the insertion point is the selection's first end.
        BYTE hLater = kEngMarkNone;
        BYTE hEarlier = kEngMarkNone;
        const BYTE* pbEarlier = EngCallHook(g_engHooks.pfnSelectionEndsOrdered, &hEarlier, &hLater, &hEarlier);
        return *pbEarlier == hInsert ? wForward : wBack;
    }
    // At most one of the two is still set here, and the answer is 0 when neither is.
    return wBack != 0 ? wBack : wForward;
}

int EngFindPrev04DDFlagged()
{
    constexpr BYTE kLineFlagged = 0x10;
    if (g_fmt.wOpenStyle == 0)
        return 0;
    const BYTE hMark = EngMarkHere();
    (void)EngCallHook(g_engHooks.pfnFindCodeBack, 1, kEngStyleOnCode);
    // The flags belong to the line the cursor stands on, so they are read before the marker takes
    // it back.
    const int nFlagged = (EngCursorLineFlags() & kLineFlagged) != 0 ? 1 : 0;
    EngMarkReturn(hMark);
    return nFlagged;
}
