// tabrow.cpp: the tab row: the paragraph's tab stops as a list ordered by position, drawn as
// pictures over the text bands, the shaded strip left of the lowest allowed tab, the tab under
// the pointer with its tip, and the check whether the paragraph's tabs changed.
#include "frame/ruler/tabrow.h"

#include "core/wndhelpers.h"
#include "display/viewstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabbar.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/commctrl.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Holds the tab stops of the current paragraph in a record attached to each tab row window, and
// paints and hit-tests them. Loading reads the stored stops from g_fmt, converts each to a
// position and links it into the list through FrmInsertTab. FrmTabRowChanged later compares that
// list with g_fmt, and the redraw functions clear the list, load it again and paint at once.
// Painting stores the left limit and each tab's visibility, and the hit test and the tips depend
// on that visibility. While a floating row exists, loading and redrawing go to it instead of the
// docked one.
FRMTABBITMAP g_frmTabBitmaps[kTabTypes];

namespace {

// Handed out by FrmTabRowInfo for a window without a record, so callers need no null check. It is
// emptied at each such call, so nothing written to it lasts.
FRMTABROW s_tabRowEmpty;
HWND s_hTabRowFloating = nullptr;
// Starts TRUE so that the first lookup fills the picture table.
BOOL s_fTabBitmapsStale = TRUE;
// The tip text shown last for a tab, one for the whole program.
char s_szTabRowLastTip[80] = {};

// The index into the table of these entries is a tab's nType. The order matters: TabRowHotSpot
// takes the alignment from nType % 4, and FrmTabBitmapIndex adds 4 for the dotted half.
struct TABROWTYPE {
    int nCode;
    UINT uBitmap;
    UINT uTip;
};
// The eight types: left, centre, right, decimal, then the same with a dot leader. Each tip is the
// text that names the type among the tab-set dialog's kinds.
constexpr TABROWTYPE kTabRowTypes[kTabTypes] = {
    {9, kBmpTabLeft, 5381},      {11, kBmpTabCentre, 5383},    {10, kBmpTabRight, 5382},
    {12, kBmpTabDecimal, 4617},  {13, kBmpTabLeftDot, 4620},   {15, kBmpTabCentreDot, 4618},
    {14, kBmpTabRightDot, 4621}, {16, kBmpTabDecimalDot, 4619},
};

// The hot spot of a type: where in its picture the tab's position lies.
int TabRowHotSpot(int nType, int cx)
{
    // The dotted types share the alignment of the plain ones: type 6 gives 2, so a picture 9
    // pixels wide has its hot spot at 8, while type 5 gives 1 and a hot spot at 4.
    switch (nType % 4) {
    case 0: return 0;             // left: the picture starts at the position
    case 2: return cx - 1;        // right: it ends there
    default: return cx / 2;       // centre and decimal: centred
    }
}

const FRMTABBITMAP& TabRowBitmap(int nType)
{
    // The table is checked at each lookup, so pictures that were loaded again are picked up
    // without a separate call.
    FrmInitTabBitmapTable();
    return g_frmTabBitmaps[std::clamp(nType, 0, kTabTypes - 1)];
}

void TabRowReset(FRMTABROW& row)
{
    row = FRMTABROW{};
    // An empty list is a sentinel linked to itself. The links hold the record's own address, so a
    // record must be reset where it stands; a copy would still point into the old one.
    row.head.pNext = &row.head;
    row.head.pPrev = &row.head;
}

bool TabRowEngineRuns()
{
    return g_eng.pDocCur != nullptr;
}

// The page's lowest tab position; tabs are not set left of the page's edge.
LONG TabRowMinimum()
{
    return 0;
}

// How far relative tabs move: the paragraph's left edge less the edge the set was made against.
LONG TabRowRelativeShift()
{
    // With the left edge at 1500 and the set made against 1200 the shift is 300; with the two
    // swapped it is -300.
    return LONG(g_fmt.wParaLeft) - LONG(g_fmt.tabBase);
}

// The docked row of a document frame's ruler.
HWND TabRowDocked(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return nullptr;
    return FrmRulerFrameInfo(pInfo->rulerFrame)->hTabRow;
}

// Returns null only for an empty list. With tabs at 100, 300 and 500 and lPos 280 the distances
// are 180, 20 and 220, so the walk stops at 500 and returns 300. On a tie the left tab wins. The
// early stop relies on the list being in order of position.
FRMTAB* TabRowNearest(FRMTABROW& row, LONG lPos)
{
    // The distances fall until the nearest tab and rise after it: stop at the first that does
    // not fall.
    FRMTAB* pBest = nullptr;
    LONG lBest = 0;
    for (FRMTAB* p = row.head.pNext; p != &row.head; p = p->pNext) {
        const LONG lDist = p->lPos > lPos ? p->lPos - lPos : lPos - p->lPos;
        if (pBest != nullptr && lDist >= lBest)
            break;
        pBest = p;
        lBest = lDist;
    }
    return pBest;
}

// Frees the node as well, so the caller's pointer is dead afterwards. It must not be given the
// sentinel, which is part of the record and not allocated by itself.
void TabRowUnlink(FRMTABROW& row, FRMTAB* pTab)
{
    pTab->pPrev->pNext = pTab->pNext;
    pTab->pNext->pPrev = pTab->pPrev;
    delete pTab;
    --row.cTabs;
}

// The tip of the tab under the pointer; between two tabs of one kind the tip and its text stay.
void TabRowHover(HWND hRow, int x, int y)
{
    char szTip[80] = {};
    // Passing kTabTypes, one past the last type, asks for the tab under x instead of the tip of a
    // fixed type.
    FrmTabTipText(szTip, hRow, x, y, kTabTypes);
    const FRMTABROW* pRow = FrmTabRowInfo(hRow);
    HWND hRuler = pRow->hRulerFrame != nullptr ? pRow->hRulerFrame : GetParent(hRow);
    FrmRulerShowTip(hRow, hRuler, szTip, std::strcmp(szTip, s_szTabRowLastTip) != 0);
    // At most 79 characters are copied, so the last byte of the static buffer stays zero and ends
    // the text.
    std::strncpy(s_szTabRowLastTip, szTip, sizeof s_szTabRowLastTip - 1);
}

}  // namespace

void FrmInitTabBitmapTable()
{
    // The table also counts as old when the first picture's handle differs from the one loaded
    // now, even if nobody called FrmTabBitmapsStale.
    if (!s_fTabBitmapsStale && g_frmTabBitmaps[0].hbm == FrmRulerBitmap(kBmpTabLeft))
        return;
    for (int i = 0; i < kTabTypes; ++i) {
        FRMTABBITMAP& e = g_frmTabBitmaps[i];
        e.nIndex = i;
        e.nCode = kTabRowTypes[i].nCode;
        e.hbm = FrmRulerBitmap(kTabRowTypes[i].uBitmap);
        const SIZE sz = FrmBitmapSize(e.hbm);
        e.cx = static_cast<short>(sz.cx);
        e.cy = static_cast<short>(sz.cy);
        e.xHot = TabRowHotSpot(i, sz.cx);
    }
    // While the first picture is still missing the table stays stale, and the next lookup tries
    // again.
    s_fTabBitmapsStale = g_frmTabBitmaps[0].hbm != nullptr ? FALSE : TRUE;
}

void FrmTabBitmapsStale()
{
    s_fTabBitmapsStale = TRUE;
}

UINT FrmTabTipId(int nType)
{
    return kTabRowTypes[std::clamp(nType, 0, kTabTypes - 1)].uTip;
}

FRMTABROW* FrmTabRowInfo(HWND hWnd)
{
    // The control id is checked before the user data is read as a record, since another kind of
    // window may keep something else there. The user data is null before WM_CREATE has stored the
    // record and after WM_DESTROY, and the empty record answers then.
    if (FrmIsTabRow(hWnd)) {
        if (auto* p = reinterpret_cast<FRMTABROW*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)))
            return p;
    }
    TabRowReset(s_tabRowEmpty);
    return &s_tabRowEmpty;
}

HWND FrmFloatingTabRow()
{
    return s_hTabRowFloating != nullptr && IsWindow(s_hTabRowFloating) ? s_hTabRowFloating : nullptr;
}

HWND FrmActiveTabRow(HWND hWnd)
{
    // The floating row wins over whatever window is passed, even null.
    HWND hFloating = FrmFloatingTabRow();
    return hFloating != nullptr ? hFloating : hWnd;
}

FRMTABROW* FrmActiveTabRowInfo(HWND hWnd)
{
    return FrmTabRowInfo(FrmActiveTabRow(hWnd));
}

FRMTABROW* FrmSetTabRowLimit(HWND hWnd, LONG lLimit)
{
    FRMTABROW* pRow = FrmActiveTabRowInfo(hWnd);
    // The value lasts only until the next drawing, which computes the limit afresh.
    pRow->lLeftLimit = lLimit;
    return pRow;
}

FRMTABROW* FrmSetTabRowRelative(HWND hWnd, BYTE fRelative)
{
    FRMTABROW* pRow = FrmActiveTabRowInfo(hWnd);
    pRow->fRelative = fRelative;
    return pRow;
}

BOOL FrmTabRowRelativeFlag(HWND hWnd)
{
    return FrmActiveTabRowInfo(hWnd)->fRelative;
}

BOOL FrmIsDockedTabRow(HWND hWnd)
{
    return hWnd != nullptr && IsWindow(hWnd) && GetDlgCtrlID(hWnd) == kTabRowId;
}

BOOL FrmIsTabRow(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return FALSE;
    const int nId = GetDlgCtrlID(hWnd);
    return nId == kTabRowId || nId == kDocTabBarId;
}

int FrmTabBitmapIndex(BYTE bKind)
{
    // 0x13 gives 3 + 4 = 7, and 0x05 gives 0 because 5 is no known alignment.
    const int nLow = bKind & 0x0F;
    const int nDots = (bKind & 0x10) != 0 ? 4 : 0;
    return (nLow >= 1 && nLow <= 3 ? nLow : 0) + nDots;
}

LONG FrmRelativeTabPosition(WORD wStored)
{
    if (wStored == kParaTabEnd || g_fmt.tabRelative == 0)
        return wStored;
    const LONG lLeft = g_fmt.wParaLeft;
    const LONG lRef = g_fmt.tabBase;
    LONG lPos = 0;
    // Stored 1200 with left edge 300 and base 500 becomes 1000; stored 100 would become -100 and
    // is held at 0.
    if (lLeft < lRef) {
        lPos = LONG(wStored) - (lRef - lLeft);
        if (lPos <= 0)
            lPos = 0;
    } else {
        lPos = LONG(wStored) + (lLeft - lRef);
        // A position past 16 bits is reported as the end marker, which tells the caller to leave
        // the tab out: 65500 moved by 200 gives 65700.
        if (lPos >= 0x10000)
            return kParaTabEnd;
    }
    return std::max(lPos, TabRowMinimum());
}

void FmtRecordInit(FRMTAB* pTab, LONG lPos, LONG lValue, int nType)
{
    pTab->lPos = lPos;
    pTab->lValue = lValue;
    pTab->nType = nType;
    // fInRange, fCovered and the links are left as they are; a new node has them zeroed by its
    // allocation.
    pTab->fVisible = pTab->fDragged = pTab->fHidden = 0;
}

FRMTAB* FmtRulerTabBefore(const FRMTABROW* pRow, const FRMTAB* pTab)
{
    // The first tab's predecessor is the sentinel, which must not be handed out as a tab.
    if (pRow == nullptr || pTab == nullptr || pTab->pPrev == &pRow->head)
        return nullptr;
    return pTab->pPrev;
}

// Only adds to the list, so the redraw functions clear it first.
void FrmLoadTabRow(HWND hRow)
{
    if (!TabRowEngineRuns())
        return;
    if (g_eng.pDocCur->bFmtFlags != 0)
        FmtGotoSavedMark();
    FrmSetTabRowRelative(hRow, g_fmt.tabRelative != 0 ? 1 : 0);
    for (int i = 0; i < kParaTabMax; ++i) {
        const WORD wStored = static_cast<WORD>(g_fmt.tabStops[static_cast<size_t>(i)]);
        if (wStored == kParaTabEnd)
            break;
        const LONG lPos = FrmRelativeTabPosition(wStored);
        // Only this tab is skipped, because it was moved out of range; the raw end marker above
        // ends the whole loop.
        if (lPos == kParaTabEnd)
            continue;
        // The raw value is kept beside the converted position so that FrmTabRowChanged can compare
        // it with the paragraph later. No redraw is asked for here, as the callers paint once
        // after the load.
        FrmInsertTab(hRow, lPos, wStored, FrmTabBitmapIndex(g_fmt.tabKinds[static_cast<size_t>(i)]), FALSE);
    }
}

BOOL FrmInsertTab(HWND hRow, LONG lPos, LONG lValue, int nType, BOOL fRedraw)
{
    HWND hActive = FrmActiveTabRow(hRow);
    FRMTABROW* pRow = FrmTabRowInfo(hActive);
    // A tab closer than the least gap to the new one gives way to it.
    for (FRMTAB* p = TabRowNearest(*pRow, lPos); p != nullptr && std::abs(p->lPos - lPos) < kTabMinGap;
         p = TabRowNearest(*pRow, lPos))
        TabRowUnlink(*pRow, p);
    auto* pTab = new FRMTAB{};
    FmtRecordInit(pTab, lPos, lValue, nType);
    // Finds the first tab right of the new one, or the sentinel, and links in before it. That
    // keeps the list ordered, and an empty list needs no special case.
    FRMTAB* pAfter = pRow->head.pNext;
    while (pAfter != &pRow->head && pAfter->lPos <= lPos)
        pAfter = pAfter->pNext;
    pTab->pNext = pAfter;
    pTab->pPrev = pAfter->pPrev;
    pAfter->pPrev->pNext = pTab;
    pAfter->pPrev = pTab;
    ++pRow->cTabs;
    if (fRedraw)
        InvalidateRect(hActive, nullptr, FALSE);
    return TRUE;
}

void FrmRemoveTab(HWND hRow, FRMTAB* pTab)
{
    FRMTABROW* pRow = FrmTabRowInfo(hRow);
    if (pTab != nullptr && pTab != &pRow->head)
        TabRowUnlink(*pRow, pTab);
}

void FrmClearTabList(HWND hRow)
{
    // Works on the very window given, not on the active row. WM_DESTROY depends on this: otherwise
    // the end of a docked row would empty the floating one.
    FRMTABROW* pRow = FrmTabRowInfo(hRow);
    while (pRow->head.pNext != &pRow->head)
        TabRowUnlink(*pRow, pRow->head.pNext);
}

LONG FrmTabRowLimit(HWND hRow)
{
    const LONG lMin = TabRowMinimum();
    if (FrmTabRowInfo(hRow)->fRelative == 0)
        return lMin;
    // A shift of 300 gives a limit of 300; a shift of -300 gives 0, the page's edge.
    return std::max(lMin, lMin + TabRowRelativeShift());
}

void FrmDrawTabRow(HWND hRow, HDC hdcGiven)
{
    FRMTABROW* pRow = FrmTabRowInfo(hRow);
    if (pRow == &s_tabRowEmpty)
        return;
    FRMRULERBUFFER buf;
    HDC hdc = FrmRulerBeginBuffer(hRow, hdcGiven, buf);
    if (hdc == nullptr)
        return;
    const RECT rc = buf.rc;
    const BOOL fDragAware = !FrmPointerAboveWindow(hRow);
    pRow->lLeftLimit = FrmTabRowLimit(hRow);
    const int xLimit = FrmUnitsToPixelsX(pRow->lLeftLimit);
    if (xLimit > 0) {
        RECT rcShade{0, 0, xLimit, rc.bottom};
        FillRect(hdc, &rcShade, g_frmRulerRes.hbrShadow != nullptr ? g_frmRulerRes.hbrShadow
                                                                  : GetSysColorBrush(COLOR_BTNSHADOW));
    }
    // One zeroed entry more than the most bands leaves a 0, 0 pair at the end, which stops the
    // band loop below.
    RULERSPAN aBands[kRulerMaxBands + 1] = {};
    FrmDrawColumnBands(hdc, rc.bottom, FALSE, aBands);
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNTEXT));
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
        const FRMTABBITMAP& bmp = TabRowBitmap(p->nType);
        // The picture's left edge, not the tab's position, decides whether the tab lies in a band.
        // A centred picture 9 wide at pixel 100 starts at 96.
        const int x = FrmUnitsToPixelsX(p->lPos) - bmp.xHot;
        bool bInBand = false;
        for (const RULERSPAN* b = aBands; b->xStart != 0 || b->xEnd != 0; ++b)
            bInBand = bInBand || (x >= b->xStart && x < b->xEnd);
        // Set before the dragged tabs are skipped, so a tab that is not drawn for that reason can
        // still be hit.
        p->fVisible = bInBand ? 1 : 0;
        if (!bInBand)
            continue;
        // A tab being dragged, alone or in a group, is drawn by the tab bar's drag where the
        // drag holds it (tabbar.cpp).
        if (p->fHidden != 0 || (fDragAware && p->fDragged != 0))
            continue;
        FrmBlitRulerBitmap(hdc, bmp.hbm, x, 0, kRopTabPicture);
    }
    // The old brush goes back before the buffer is ended, so the device context is given up as it
    // was received.
    SelectObject(hdc, hOldBrush);
    FrmRulerEndBuffer(buf);
}

int FrmRedrawTabRow(HWND hFrame)
{
    if (!TabRowEngineRuns())
        return 0;
    HWND hRow = FrmActiveTabRow(TabRowDocked(hFrame));
    if (hRow == nullptr)
        return 0;
    // The list must be emptied before the load, which would otherwise merge the new tabs with the
    // old ones.
    FrmClearTabList(hRow);
    FrmLoadTabRow(hRow);
    // RDW_UPDATENOW paints before the call returns, so visibility and left limit already match the
    // new list.
    RedrawWindow(hRow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}

int FrmRedrawTabRowFrom(HWND hFrame, LONG lFrom)
{
    if (!TabRowEngineRuns())
        return 0;
    HWND hRow = FrmActiveTabRow(TabRowDocked(hFrame));
    if (hRow == nullptr)
        return 0;
    FrmClearTabList(hRow);
    FrmLoadTabRow(hRow);
    // What lies left of the position kept its place: only the rest is painted again.
    RECT rc{};
    GetClientRect(hRow, &rc);
    // A position outside the window is clamped to its edges, so the strip cannot get a left side
    // beyond its right.
    rc.left = std::clamp<LONG>(FrmUnitsToPixelsX(lFrom), rc.left, rc.right);
    RedrawWindow(hRow, &rc, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}

LONG FrmTabRowChanged(HWND hFrame)
{
    // The order of the tests sets the priority: a finishing drag suppresses everything, then a
    // missing row or a full update asks for a whole redraw, and only then do the tab bits count.
    const DWORD dwMask = g_engCursorShown.dwMask;
    if ((dwMask & kRulerUpdDragFinish) != 0)
        return 0;
    HWND hRow = FrmActiveTabRow(TabRowDocked(hFrame));
    if (hRow == nullptr || (dwMask & kRulerUpdAll) != 0)
        return -1;
    if (!TabRowEngineRuns() || (dwMask & kRulerUpdTabs) == 0)
        return 0;
    const FRMTABROW* pRow = FrmTabRowInfo(hRow);
    if ((dwMask & kRulerUpdTabCompare) != 0) {
        const LONG lMin = TabRowMinimum();
        const FRMTAB* p = pRow->head.pNext;
        for (int i = 0;; ++i) {
            // After the fortieth stop the end marker is supplied, so a full set ends like a short
            // one.
            const WORD wStored = i < kParaTabMax ? static_cast<WORD>(g_fmt.tabStops[static_cast<size_t>(i)]) : kParaTabEnd;
            const bool bRowEnd = p == &pRow->head;
            if (wStored == kParaTabEnd || bRowEnd) {
                // Both sequences must end together. With stops 1200 and 2400 stored but only 1200
                // in the row, the second round finds the row at its end and asks for a redraw.
                if (wStored != kParaTabEnd || !bRowEnd)
                    return -1;
                break;
            }
            const LONG lPos = FrmRelativeTabPosition(wStored);
            // A first tab at the lowest position, in the row or in the paragraph, forces a whole
            // redraw even if nothing differs.
            if (i == 0 && (p->lPos == lMin || lPos == lMin))
                return -1;
            // The converted position is compared as well as the raw value, because a new left edge
            // moves relative tabs while their stored values stay the same.
            if (p->lValue != LONG(wStored) || p->nType != FrmTabBitmapIndex(g_fmt.tabKinds[static_cast<size_t>(i)]) ||
                p->lPos != lPos || p->lPos == lMin)
                return -1;
            p = p->pNext;
        }
    }
    // Here the tabs themselves match or were not compared; relative ones need painting from the
    // left limit on.
    if (pRow->fRelative != 0 && (dwMask & kRulerUpdTabScroll) != 0)
        return FrmTabRowLimit(hRow);
    return 0;
}

FRMTAB* FrmTabRowHitTest(HWND hRow, int x)
{
    FRMTABROW* pRow = FrmTabRowInfo(hRow);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
        const FRMTABBITMAP& bmp = TabRowBitmap(p->nType);
        const int xLeft = FrmUnitsToPixelsX(p->lPos) - bmp.xHot;
        if (xLeft > x)
            break;
        // Uses the visibility from the last drawing, so a tab cannot be hit before the row has
        // been painted. A picture at 96 that is 9 wide takes x from 96 to 104, and where pictures
        // overlap the earlier tab in the list wins.
        if (p->fVisible != 0 && x < xLeft + bmp.cx)
            return p;
    }
    return nullptr;
}

LPSTR FrmTabTipText(LPSTR pszOut, HWND hRow, int x, int /*y*/, int nType)
{
    // The buffer must hold 80 characters. It is emptied first, so a pointer over no tab yields an
    // empty tip.
    pszOut[0] = '\0';
    if (nType >= kTabTypes) {
        const FRMTAB* pTab = FrmTabRowHitTest(hRow, x);
        if (pTab == nullptr)
            return pszOut;
        nType = pTab->nType;
    }
    FrmRulerLoadText(FrmTabTipId(nType), pszOut, 80);
    return pszOut;
}

LRESULT CALLBACK FrmTabRowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The help assistant's context request: the tab row's own topic (docked or in the document).
    if (const UINT uHelp = WutlLinkHelpMessage(); uHelp != 0 && uMsg == uHelp) {
        const LRESULT lr = PaneHelpContext(wParam, lParam, kFrmTabRowHelpContext);
        return lr != 0 ? lr : FrmRulerChildProc(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_CREATE: {
        auto* pRow = new (std::nothrow) FRMTABROW{};
        // Returning -1 from WM_CREATE makes the window's creation fail, so no row is left without
        // a record.
        if (pRow == nullptr)
            return -1;
        TabRowReset(*pRow);
        pRow->hWnd = hWnd;
        pRow->fFloating = GetDlgCtrlID(hWnd) == kDocTabBarId ? 1 : 0;
        HWND hParent = GetParent(hWnd);
        // A docked row has the ruler as its parent; a floating one does not, and takes the ruler
        // from the current document window's record, if there is one.
        pRow->hRulerFrame = pRow->fFloating != 0 ? (FrmCurDocWndInfo() != nullptr ? FrmCurDocWndInfo()->rulerFrame : nullptr)
                                                 : hParent;
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hParent);
        pRow->hDocFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pRow));
        if (pRow->fFloating != 0)
            s_hTabRowFloating = hWnd;
        FrmInitTabBitmapTable();
        return 0;
    }
    case WM_DESTROY: {
        auto* pRow = reinterpret_cast<FRMTABROW*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (pRow != nullptr) {
            // The list is cleared while the user data still points to the record, because
            // FrmClearTabList finds it through the window. Deleting the record first would leave
            // the nodes unreachable.
            FrmClearTabList(hWnd);
            delete pRow;
        }
        // Later messages then find no record and get the empty one instead of freed memory.
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        // The handle is compared because a docked row may end while the floating one lives on.
        if (s_hTabRowFloating == hWnd)
            s_hTabRowFloating = nullptr;
        return 0;
    }
    case WM_PAINT:
        FrmDrawTabRow(hWnd, nullptr);
        return 0;
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
        // Returning 1 for WM_SETCURSOR ends its handling, so the default does not put the class
        // cursor back over the one chosen on mouse moves.
        return 1;
    case WM_TIMER:
        FrmTabBarOnTimer(hWnd, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The cast to SHORT keeps the sign: a captured pointer left of the window sends 0xFFFB,
        // which must read as -5 and not 65531.
        FrmTabBarOnLButtonDown(hWnd, uMsg == WM_LBUTTONDBLCLK, static_cast<SHORT>(LOWORD(lParam)),
                               static_cast<SHORT>(HIWORD(lParam)), static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        FrmTabBarOnLButtonUp(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                             static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        FrmTabBarOnChar(hWnd, static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_MOUSEMOVE:
        // A running drag or band takes the move; otherwise it is a hover.
        if (FrmTabBarOnMouseMove(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                                 static_cast<UINT>(wParam)))
            return 0;
        TabRowHover(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        FrmTabBarHoverCursor(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        return FrmRulerChildProc(hWnd, uMsg, wParam, lParam);
    }
}
