// engsupport.cpp: small shared services of the engine.
#include "engine/engsupport.h"
#include "engine/enghooks.h"

#include "boxes/boxrecord.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/predicates.h"
#include "engine/tokenparam.h"
#include "platform/maker/wio/wio.h"

#include <cstring>

#include <algorithm>

namespace {

// Narrows text lines around boxes, writes counter marks, tests and counts flag words, and handles
// window, table-setting and browser requests. The functions mostly stand alone; what they share is
// the engine state in g_eng and the hook table g_engHooks. For wrapping, each box that applies is
// reduced to a left and right extent at the line, and that extent trims the caller's range in
// place, so later boxes see the room earlier ones left.
constexpr BYTE kBoxContentIgnored = 223;
constexpr BYTE kWrapIgnored = 6;
constexpr BYTE kCounterMarkByte = 0x11;
constexpr WORD kLineFullFlags = 0x300A;
constexpr WORD kLineMarkedFlag = 0x0020;
constexpr BYTE kTableChartsFollow = 0x08;

// The box's horizontal extent at the line; false for a contour none of whose segments overlap it.
bool BoxExtent(const BOXRECORD& box, LONG y, LONG lHeight, LONG* pLeft, LONG* pRight)
{
    // Without a contour the plain rectangle serves at any height; otherwise the result is the
    // union of the segments touching the line.
    if (box.pContour == nullptr || box.cContour <= 0) {
        *pLeft = box.lLeft;
        *pRight = box.lRight;
        return true;
    }
    bool bAny = false;
    for (int i = 0; i < box.cContour; ++i) {
        const BOXCONTOURSEG& s = box.pContour[i];
        // Touching edges do not overlap: with y 100 and height 20, a segment ending at 100 or
        // starting at 120 is skipped.
        if (s.lBottom <= y || s.lTop >= y + lHeight)
            continue;
        *pLeft = bAny ? std::min(*pLeft, s.lLeft) : s.lLeft;
        *pRight = bAny ? std::max(*pRight, s.lRight) : s.lRight;
        bAny = true;
    }
    return bAny;
}

}  // namespace

// Returns 1 when no usable width remains or the wrap mode is unhandled, 0 otherwise. The range may
// already be trimmed when 1 comes back.
int FmtWrapAroundBoxes(WORD wPage, FMTHRANGE* pRange, LONG y, LONG lHeight)
{
    int cBoxes = 0;
    const BOXRECORD* pBoxes = EngCallHook(g_engHooks.pfnBoxPageBoxes, nullptr, wPage, &cBoxes);
    for (int i = 0; i < cBoxes; ++i) {
        const BOXRECORD& box = pBoxes[i];
        if (box.bContentKind == kBoxContentIgnored || box.bWrapMode == kWrapIgnored)
            continue;
        // Strictly inside: a line that starts at the box's top edge is not beside it.
        if (y <= box.lTop || y >= box.lBottom)
            continue;
        LONG lLeft = 0;
        LONG lRight = 0;
        if (!BoxExtent(box, y, lHeight, &lLeft, &lRight))
            continue;
        const LONG lRoomLeft = lLeft - pRange->lLeft;
        const LONG lRoomRight = pRange->lRight - lRight;
        bool bEndBefore = false;
        bool bStartAfter = false;
        switch (box.bWrapMode) {
        // Takes the wider side, and a tie goes to the right. With range 0 to 1000 and box 300 to
        // 500, the rooms are 300 and 500, so the line becomes 500 to 1000.
        case 0: (lRoomLeft > lRoomRight ? bEndBefore : bStartAfter) = true; break;
        case 1: bEndBefore = true; break;
        case 2: bStartAfter = true; break;
        case 4:
        // Any room on the left wins, even if the right is wider: the same figures give 0 to 300.
        case 5: (lRoomLeft > 0 ? bEndBefore : bStartAfter) = true; break;
        default: return 1;
        }
        if (bEndBefore)
            pRange->lRight = std::min(pRange->lRight, lLeft);
        if (bStartAfter)
            pRange->lLeft = std::max(pRange->lLeft, lRight);
        if (pRange->lLeft >= pRange->lRight)
            return 1;
    }
    return 0;
}

// Returns the next write position, unchanged when marks are off; otherwise the buffer needs four
// free bytes. Counter 0x1234 is written as 11 34 12 11, low byte first.
BYTE* FmtCounterMark(BYTE* pBuffer)
{
    if (g_eng.fCounterMark == 0)
        return pBuffer;
    pBuffer[0] = kCounterMarkByte;
    pBuffer[1] = BYTE(g_eng.wRunningCounter & 0xFF);
    pBuffer[2] = BYTE(g_eng.wRunningCounter >> 8);
    pBuffer[3] = kCounterMarkByte;
    return pBuffer + 4;
}

int EngFlagWordTest(const ENGSTATEBLOCK* pRecord, int nSelector)
{
    if (nSelector == kEngFlagWordWhole)
        return pRecord->wFlags;
    // The mask limits single tests to the low byte; higher flags are visible only through the
    // whole-word selector.
    return (nSelector & pRecord->wFlags & 0xFF) != 0 ? 1 : 0;
}

void EngPageLineCount(ENGLINECOUNTS* pCounts, const WORD* pLine, const WORD* pLimit)
{
    for (; pLine < pLimit; ++pLine) {
        // All bits of the mask must be set, so 0x3008 does not count, while 0x302A raises both
        // counters.
        if ((*pLine & kLineFullFlags) == kLineFullFlags)
            ++pCounts->cFull;
        if ((*pLine & kLineMarkedFlag) != 0)
            ++pCounts->cMarked;
    }
}

int FrmFindChildIndex(const FRMCHILDTABLE* pTable, HWND hWnd)
{
    if (hWnd == pTable->hMain)
        return 1;
    for (int i = 0; i < pTable->cChildren; ++i)
        if (pTable->phChildren[i] == hWnd)
            return i;
    return -1;
}

void EngFreeCountedString(ENGCOUNTEDSTR* pString)
{
    EngHeapFree(pString->pText);
    // Clearing the pointer keeps the record from referring to freed text.
    pString->pText = nullptr;
}

void SysRestoreWindowProc(const SYSSUBCLASS* pSubclass)
{
    // The window may already be destroyed, in which case there is nothing to restore.
    if (!IsWindow(pSubclass->hWnd))
        return;
    SetWindowLongPtrA(pSubclass->hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pSubclass->pfnSaved));
    SetWindowLongPtrA(pSubclass->hWnd, GWLP_USERDATA, 0);
}

int TableUpdateAssociatedCharts(CQMToken* pToken)
{
    if (!pToken->HasParam(0))
        return kTokBadParam;
    // Only 0 and 1 are accepted; another value leaves the setting untouched.
    const LONG lState = pToken->ParamValue(0);
    if (lState == 1) {
        g_eng.bTableSettings |= kTableChartsFollow;
        return 0;
    }
    if (lState == 0) {
        g_eng.bTableSettings &= BYTE(~kTableChartsFollow);
        return 0;
    }
    return kTokBadParam;
}

int WebLaunchWebBrowser(CQMToken* pToken)
{
    constexpr size_t kAddressBytes = 300;
    char szAddress[kAddressBytes] = {};
    if (pToken->HasParam(0)) {
        const TOKENPARAM& cell = pToken->Param(0);
        const char* pszText = nullptr;
        if (cell.dwType == kTpAnsiString)
            pszText = static_cast<const char*>(pToken->ParamPointer(0));
        else if (cell.dwType == kTpFileName && (cell.wFlags & kTpfHeapPath) != 0)
            pszText = static_cast<const char*>(pToken->ParamPointer(0));
        else if (cell.dwType == kTpFileName)
            WioQMFNameToAnsi(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), szAddress, int(kAddressBytes));
        // Copying at most 299 characters into the zeroed buffer keeps the final terminator; longer
        // text is cut.
        if (pszText != nullptr)
            strncpy(szAddress, pszText, kAddressBytes - 1);
    }
    return EngCallHook(g_engHooks.pfnLaunchBrowser, 0, szAddress);
}

int EngCodeBreaksHere(BYTE bCode, BYTE bSubgroup)
{
    // The code sits in the low byte and the subgroup in the high byte; the second test runs only
    // if this one does not return 1.
    if (EngIsNotHardBreak(WORD(bCode | (bSubgroup << 8))) == 1)
        return 1;
    return EngIsNotKeepBreak(bCode, bSubgroup);
}
