// tabbar.cpp: the tab bar's mouse and keys: placing, dragging, copying and removing single tabs,
// the Shift rubber band and the group drag of the range it selects, the commit of the whole tab
// set as one TabSet, and the snapshot of the tab set in force.
#include "frame/ruler/tabbar.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/readout.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermouse.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tables/seams.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

FRMTABDRAG g_frmTabDrag{};
FRMTABGROUP g_frmTabGroup{};

namespace {

// Raster operations: the moving pictures are drawn with "not (source xor destination)" and the
// band with "not (pattern xor destination)", so a second drawing at one place removes the first.
constexpr DWORD kTabBarRopMove = 0x00990066;
constexpr DWORD kTabBarRopBand = 0x00A50065;
// Mouse cursor kinds: the arrow, the no-drop sign, the range move (the bar's class cursor), and
// the pointers of a drag whose release keeps its tabs on the bar or takes them off.
constexpr int kTabBarCursorArrow = 1;
constexpr int kTabBarCursorNoDrop = 2;
constexpr int kTabBarCursorRangeMove = 42;
constexpr int kTabBarCursorOverTab = 6;
constexpr int kTabBarCursorDropOff = 33;
// Snapping of tab positions follows the grid setting, reversed while Shift is held.
constexpr BOOL kTabBarShiftRule = TRUE;

// The TabSet type of each of the eight picture types.
constexpr std::array<LONG, kTabTypes> kTabBarSetTypes = {0, 1, 2, 3, 16, 17, 18, 19};

// The tab set in force as it was last committed or taken: what the ruler compares with.
struct TABBARSNAPSHOT {
    std::array<SHORT, 40> stops;
    std::array<BYTE, 40> kinds;
    BYTE fRelative;
    WORD wBase;
};
std::unique_ptr<TABBARSNAPSHOT> s_pTabSnapshot;
// The bar pressed last: the one a band, range or group drag belongs to.
HWND s_hTabBarPressed = nullptr;

bool TabBarIsFloating(HWND hBar)
{
    return hBar != nullptr && GetDlgCtrlID(hBar) == kDocTabBarId;
}

const FRMTABBITMAP& TabBarPicture(int nType)
{
    FrmInitTabBitmapTable();
    return g_frmTabBitmaps[std::clamp(nType, 0, kTabTypes - 1)];
}

void TabBarGiveBackFocus()
{
    if (HWND hDoc = FrmRulerDocWindow(); hDoc != nullptr)
        SetFocus(hDoc);
}

void TabBarReleaseCapture(HWND hBar)
{
    if (GetCapture() == hBar)
        ReleaseCapture();
}

int TabBarClientHeight(HWND hBar)
{
    RECT rc{};
    GetClientRect(hBar, &rc);
    return rc.bottom;
}

// The lowest top a dragged picture may reach, in the bar's coordinates: the bottom of the
// document frame's client area less the picture's height and one pixel, so a picture can leave
// the bar downwards (and is then dropped off it) but never the frame.
int TabBarLowestTop(HWND hBar, int cyPicture)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    int yBottom = TabBarClientHeight(hBar) * 2;
    if (hFrame != nullptr && IsWindow(hFrame)) {
        RECT rcFrame{};
        GetClientRect(hFrame, &rcFrame);
        POINT pt{0, rcFrame.bottom};
        MapWindowPoints(hFrame, hBar, &pt, 1);
        yBottom = std::max(pt.y, TabBarClientHeight(hBar));
    }
    return yBottom - cyPicture - 1;
}

// Whether the pointer (bar coordinates) lies above the document frame's top.
bool TabBarAboveFrame(HWND hBar, int y)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (hFrame == nullptr || !IsWindow(hFrame))
        return false;
    POINT pt{0, y};
    MapWindowPoints(hBar, hFrame, &pt, 1);
    return pt.y < 0;
}

// Draws (or, drawn again, removes) a picture with the move operation on the bar's parent, where
// a picture dragged off the bar still shows. (xLeft, yTop) are bar coordinates.
void TabBarInvertPicture(HWND hBar, HBITMAP hbm, int xLeft, int yTop, int cx, int cy)
{
    if (hbm == nullptr)
        return;
    HWND hTarget = GetParent(hBar) != nullptr ? GetParent(hBar) : hBar;
    POINT pt{xLeft, yTop};
    MapWindowPoints(hBar, hTarget, &pt, 1);
    HDC hdc = GetDC(hTarget);
    if (hdc == nullptr)
        return;
    HDC hdcMem = CreateCompatibleDC(hdc);
    const HGDIOBJ hOld = SelectObject(hdcMem, hbm);
    BitBlt(hdc, pt.x, pt.y, cx, cy, hdcMem, 0, 0, kTabBarRopMove);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    ReleaseDC(hTarget, hdc);
}

void TabBarInvertTab(HWND hBar, int nType, int xHot, int yTop)
{
    const FRMTABBITMAP& bmp = TabBarPicture(nType);
    TabBarInvertPicture(hBar, bmp.hbm, xHot - bmp.xHot, yTop, bmp.cx, bmp.cy);
}

// Takes a hidden tab's picture off the bar: its cell is painted again, and the painter passes
// over hidden tabs, so the bands and the shade show through as they are.
void TabBarWipeTab(HWND hBar, const FRMTAB& tab)
{
    const FRMTABBITMAP& bmp = TabBarPicture(tab.nType);
    const int xLeft = FrmUnitsToPixelsX(tab.lPos) - bmp.xHot;
    const RECT rc{xLeft, 0, xLeft + bmp.cx, bmp.cy};
    RedrawWindow(hBar, &rc, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The band (or the frame of the group picture) in [xLeft, xRight) over cy pixels of hdc.
void TabBarBandOn(HDC hdc, int xLeft, int xRight, int cy)
{
    HBRUSH hbrDrag = g_frmRulerRes.hbrBand != nullptr ? g_frmRulerRes.hbrBand : GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH hbrEdge = g_frmRulerRes.hbrWindowFrame != nullptr ? g_frmRulerRes.hbrWindowFrame
                                                             : GetSysColorBrush(COLOR_WINDOWFRAME);
    const HGDIOBJ hOld = SelectObject(hdc, hbrDrag);
    if (xRight - xLeft > 2)
        PatBlt(hdc, xLeft + 1, 0, xRight - xLeft - 2, cy, kTabBarRopBand);
    SelectObject(hdc, hbrEdge);
    PatBlt(hdc, xLeft, 0, 1, cy, kTabBarRopBand);
    if (xRight - 1 > xLeft)
        PatBlt(hdc, xRight - 1, 0, 1, cy, kTabBarRopBand);
    SelectObject(hdc, hOld);
}

void TabBarInvertBand(HWND hBar, int xA, int xB)
{
    HDC hdc = GetDC(hBar);
    if (hdc == nullptr)
        return;
    TabBarBandOn(hdc, std::min(xA, xB), std::max(xA, xB) + 1, TabBarClientHeight(hBar) - 1);
    ReleaseDC(hBar, hdc);
}

void TabBarRepaint(HWND hBar)
{
    RedrawWindow(hBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The guide line through the document window at a bar pixel; fShow FALSE erases it.
void TabBarGuide(HWND hBar, int x, BOOL fShow)
{
    FrmDrawGuideLine(hBar, kRulerGuideMargin, x, fShow, TRUE);
}

// The drag tip: the type's caption and a blank before the value; owned by the document window
// for the in-document bar, else by the bar.
void TabBarCreateTip(HWND hBar, int nType)
{
    char szCaption[80] = {};
    (void)FrmRulerLoadText(FrmTabTipId(nType), szCaption, static_cast<int>(sizeof szCaption) - 1);
    const size_t cch = std::strlen(szCaption);
    szCaption[cch] = ' ';
    szCaption[cch + 1] = '\0';
    HWND hOwner = TabBarIsFloating(hBar) ? FrmRulerDocWindow() : hBar;
    (void)FrmCreateDragTip(hOwner, kTabBarTipThreshold, szCaption, nullptr);
}

// The value of a single drag: in the drag tip when one exists, else in the readout.
void TabBarShowValue(LONG lPos)
{
    if (FrmDragTipHandle() != nullptr) {
        FrmSetDragTipValues(static_cast<WORD>(std::clamp<LONG>(lPos, 0, 0xFFFE)), kDragTipNoValue);
        FrmShowDragTip(nullptr);
        return;
    }
    FrmReadoutSetValues(lPos, 0);
}

// The readout of a tab drag: on the in-document bar only its kind, else the readout itself.
void TabBarReadoutBegin(HWND hBar, int nType, LONG lPos)
{
    const int nKind = TabBarPicture(nType).nCode;
    if (TabBarIsFloating(hBar)) {
        FrmReadoutSetKind(nKind);
        return;
    }
    FrmReadoutBegin(FrmRulerFrameOf(hBar), nKind, lPos, 0);
}

void TabBarReadoutEnd(HWND hBar)
{
    if (TabBarIsFloating(hBar))
        FrmReadoutClearKind();
    else
        FrmReadoutEnd();
}

// The bar's drag limits for a single tab of a type.
void TabBarSetLimits(HWND hBar, FRMTABDRAG& d)
{
    d.xMin = FrmTabLeftLimitPixels(hBar);
    d.xMax = FrmTabRightLimitPixels(hBar);
    d.yMin = 0;
    d.yMax = TabBarLowestTop(hBar, TabBarPicture(d.nType).cy);
}

// Whether a picture at top y (bar coordinates) still lies in the bar.
bool TabBarDropInside(HWND hBar, int yTop, int cy)
{
    return yTop + cy > 0 && yTop < TabBarClientHeight(hBar);
}

// Removes every tab strictly between two positions.
void TabBarRemoveBetween(HWND hBar, LONG lA, LONG lB)
{
    const LONG lLow = std::min(lA, lB);
    const LONG lHigh = std::max(lA, lB);
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head;) {
        FRMTAB* pNext = p->pNext;
        if (p->lPos > lLow && p->lPos < lHigh)
            FrmRemoveTab(hBar, p);
        p = pNext;
    }
}

// The tab under the point, as the painter last showed the tabs.
FRMTAB* TabBarHit(HWND hBar, int x)
{
    return FrmTabRowHitTest(hBar, x);
}

void TabBarClearSingle()
{
    g_frmTabDrag = FRMTABDRAG{};
}

// Moves the group picture from where it is drawn to (x, y), already clamped.
void TabBarMoveGroupImage(HWND hBar, int xLeft, int yTop)
{
    FRMTABGROUP& g = g_frmTabGroup;
    if (g.fImage && g.ptImage.x == xLeft && g.ptImage.y == yTop)
        return;
    if (g.fImage)
        TabBarInvertPicture(hBar, g.hbm, g.ptImage.x, g.ptImage.y, g.cx, g.cy);
    TabBarInvertPicture(hBar, g.hbm, xLeft, yTop, g.cx, g.cy);
    g.fImage = TRUE;
    g.ptImage = POINT{xLeft, yTop};
}

void TabBarEraseGroupImage(HWND hBar)
{
    FRMTABGROUP& g = g_frmTabGroup;
    if (!g.fImage)
        return;
    TabBarInvertPicture(hBar, g.hbm, g.ptImage.x, g.ptImage.y, g.cx, g.cy);
    g.fImage = FALSE;
}

// Pushes x out of a tab picture it lies on: left of it when the picture starts left of the band
// start, else to the picture's right end.
int TabBarBandStop(HWND hBar, int x)
{
    for (int i = 0; i < kParaTabMax + 1; ++i) {
        const FRMTAB* p = TabBarHit(hBar, x);
        if (p == nullptr)
            return x;
        const FRMTABBITMAP& bmp = TabBarPicture(p->nType);
        const int xLeft = FrmUnitsToPixelsX(p->lPos) - bmp.xHot;
        x = xLeft < g_frmTabGroup.xStart ? xLeft - 1 : xLeft + bmp.cx;
    }
    return x;
}

// Builds the group picture: the window background with the in-range tabs' pictures at their
// places and the band's frame over it. FALSE when it cannot be made.
bool TabBarMakeGroupPicture(HWND hBar)
{
    FRMTABGROUP& g = g_frmTabGroup;
    g.cx = g.xEnd - g.xStart + 1;
    g.cy = TabBarClientHeight(hBar) - 1;
    if (g.cx <= 0 || g.cy <= 0)
        return false;
    HDC hdc = GetDC(hBar);
    if (hdc == nullptr)
        return false;
    g.hbm = CreateCompatibleBitmap(hdc, g.cx, g.cy);
    if (g.hbm == nullptr) {
        ReleaseDC(hBar, hdc);
        return false;
    }
    HDC hdcMem = CreateCompatibleDC(hdc);
    const HGDIOBJ hOld = SelectObject(hdcMem, g.hbm);
    RECT rc{0, 0, g.cx, g.cy};
    FillRect(hdcMem, &rc, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ hOldBrush = SelectObject(hdcMem, GetSysColorBrush(COLOR_BTNTEXT));
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
        if (p->fInRange == 0)
            continue;
        const FRMTABBITMAP& bmp = TabBarPicture(p->nType);
        FrmBlitRulerBitmap(hdcMem, bmp.hbm, FrmUnitsToPixelsX(p->lPos) - bmp.xHot - g.xStart, 0, kRopTabPicture);
    }
    SelectObject(hdcMem, hOldBrush);
    TabBarBandOn(hdcMem, 0, g.cx, g.cy);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    ReleaseDC(hBar, hdc);
    return true;
}

// Marks the tabs whose pictures lie inside the group picture at its place as covered; a tab
// that changes is drawn again (in-range tabs stay hidden while the group moves without copy).
void TabBarUpdateCovered(HWND hBar)
{
    FRMTABGROUP& g = g_frmTabGroup;
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
        if (p->fVisible == 0)
            continue;
        const FRMTABBITMAP& bmp = TabBarPicture(p->nType);
        const int xLeft = FrmUnitsToPixelsX(p->lPos) - bmp.xHot;
        const BYTE fCovered = xLeft >= g.ptImage.x && xLeft + bmp.cx <= g.ptImage.x + g.cx ? 1 : 0;
        if (fCovered == p->fCovered)
            continue;
        p->fCovered = fCovered;
        if (p->fInRange != 0 && !g.fCopy)
            continue;
        TabBarInvertTab(hBar, p->nType, FrmUnitsToPixelsX(p->lPos), 0);
    }
}

}  // namespace

// ---- Limits ----

HWND FrmRulerDocWindow()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->view != nullptr && pInfo->view->hWnd != nullptr && IsWindow(pInfo->view->hWnd))
        return pInfo->view->hWnd;
    return pInfo->paneWnd;
}

int FrmTabLeftLimitPixels(HWND hBar)
{
    return FrmUnitsToPixelsX(FrmTabRowLimit(hBar));
}

int FrmTabRightLimitPixels(HWND hBar)
{
    HWND hRuler = FrmRulerFrameOf(hBar);
    if (hRuler != nullptr)
        return FrmRulerPageWidth(hRuler);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->view != nullptr ? FrmUnitsToPixelsX(pInfo->view->lDocWidth) : 0;
}

void FrmTabDropPoint(HWND hBar, int* px, int* py, const POINT& ptGrab, int xMin, int xMax, int yMin, int yMax)
{
    int x = *px - ptGrab.x;
    int y = *py - ptGrab.y;
    x = std::clamp(x, xMin, std::max(xMin, xMax));
    if (TabBarIsFloating(hBar))
        y = std::max(y, yMin);
    y = std::min(y, yMax);
    *px = x;
    *py = y;
}

// ---- Single drags ----

BOOL FrmTabDragBegin(HWND hBar, int x, int y, UINT uKeys)
{
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    if (pRow->cTabs == 0)
        return FALSE;
    FRMTAB* pTab = TabBarHit(hBar, x);
    if (pTab == nullptr)
        return FALSE;
    TabBarClearSingle();
    FRMTABDRAG& d = g_frmTabDrag;
    d.hBar = hBar;
    d.fCopy = (uKeys & MK_CONTROL) != 0 ? TRUE : FALSE;
    const int xTab = FrmUnitsToPixelsX(pTab->lPos);
    d.ptGrab = POINT{x - xTab, y};
    d.nType = pTab->nType;
    TabBarSetLimits(hBar, d);
    if (!d.fCopy) {
        d.pTab = pTab;
        d.lStart = pTab->lPos;
        pTab->fHidden = 1;
        TabBarWipeTab(hBar, *pTab);
    }
    d.fActive = TRUE;
    TabBarGuide(hBar, xTab, TRUE);
    TabBarReadoutBegin(hBar, d.nType, pTab->lPos);
    return TRUE;
}

void FrmTabBarClickPlace(HWND hBar, int nType, int x, int y, UINT uKeys)
{
    TabBarClearSingle();
    FRMTABDRAG& d = g_frmTabDrag;
    d.hBar = hBar;
    d.ptGrab = POINT{0, y};
    d.nType = std::clamp(nType, 0, kTabTypes - 1);
    TabBarSetLimits(hBar, d);
    d.fActive = TRUE;
    d.lStart = (uKeys & MK_CONTROL) != 0 ? 0 : FrmRulerPixelsToSnappedUnits(hBar, x, kTabBarShiftRule);
    FrmTabDragMove(hBar, x, y, uKeys);
    SetFocus(hBar);
    SetCapture(hBar);
    TabBarCreateTip(hBar, d.nType);
    const LONG lSnapped = FrmRulerPixelsToSnappedUnits(hBar, x, kTabBarShiftRule);
    TabBarReadoutBegin(hBar, d.nType, lSnapped);
    FrmSetDragTipValues(static_cast<WORD>(std::clamp<LONG>(lSnapped, 0, 0xFFFE)), kDragTipNoValue);
    FrmShowDragTip(nullptr);
    d.fClickTimer = FALSE;
}

void FrmTabDragMove(HWND hBar, int x, int y, UINT /*uKeys*/)
{
    FRMTABDRAG& d = g_frmTabDrag;
    if (!d.fActive)
        return;
    FrmTabDropPoint(hBar, &x, &y, d.ptGrab, d.xMin, d.xMax, d.yMin, d.yMax);
    x = FrmRulerSnapPixels(hBar, x, kTabBarShiftRule);
    if (d.fImage && d.ptImage.x == x && d.ptImage.y == y)
        return;
    TabBarGuide(hBar, x, TRUE);
    if (d.fImage)
        TabBarInvertTab(hBar, d.nType, d.ptImage.x, d.ptImage.y);
    TabBarInvertTab(hBar, d.nType, x, y);
    d.fImage = TRUE;
    d.ptImage = POINT{x, y};
    TabBarShowValue(FrmRulerPixelsToSnappedUnits(hBar, x, kTabBarShiftRule));
}

void FrmTabDragEnd(HWND hBar, int x, int y, UINT /*uKeys*/)
{
    FRMTABDRAG& d = g_frmTabDrag;
    TabBarGuide(hBar, 0, FALSE);
    if (d.fImage)
        TabBarInvertTab(hBar, d.nType, d.ptImage.x, d.ptImage.y);
    d.fImage = FALSE;
    FrmTabDropPoint(hBar, &x, &y, d.ptGrab, d.xMin, d.xMax, d.yMin, d.yMax);
    bool bChanged = false;
    if (TabBarDropInside(hBar, y, TabBarPicture(d.nType).cy)) {
        const LONG lPos = FrmRulerPixelsToSnappedUnits(hBar, x, kTabBarShiftRule);
        // A copy keeps the type of the tab it was taken from; a new tab has the type it was
        // placed with: both are the type of the dragged picture.
        const int nType = d.nType;
        if (d.pTab != nullptr && d.pTab->lPos == lPos) {
            // Dropped where it was: only shown again.
            d.pTab->fHidden = 0;
        } else {
            if (d.pTab != nullptr)
                FrmRemoveTab(hBar, d.pTab);
            d.pTab = nullptr;
            (void)FrmInsertTab(hBar, lPos, kTabValueMade, nType, /*fRedraw=*/FALSE);
            if (d.lStart != 0)
                TabBarRemoveBetween(hBar, d.lStart, lPos);
            bChanged = true;
        }
    } else if (d.pTab != nullptr) {
        FrmRemoveTab(hBar, d.pTab);
        bChanged = true;
    }
    TabBarReadoutEnd(hBar);
    FrmDestroyDragTip();
    TabBarClearSingle();
    TabBarRepaint(hBar);
    if (bChanged)
        FrmSendTabSet(hBar);
}

// ---- Rubber band and group drags ----

BOOL FrmRubberBand(HWND hBar, int x, int y, UINT uMsg)
{
    FRMTABGROUP& g = g_frmTabGroup;
    x = std::max(x, FrmTabLeftLimitPixels(hBar));
    if (uMsg == WM_LBUTTONDOWN) {
        if (FrmTabRowInfo(hBar)->cTabs == 0 || y < 0 || y >= TabBarClientHeight(hBar))
            return FALSE;
        FrmClearRange(hBar);
        g.xStart = g.xEnd = x;
        TabBarInvertBand(hBar, g.xStart, g.xEnd);
        g.fBand = TRUE;
        return TRUE;
    }
    x = TabBarBandStop(hBar, x);
    if (g.fBand)
        TabBarInvertBand(hBar, g.xStart, g.xEnd);
    g.xEnd = x;
    TabBarInvertBand(hBar, g.xStart, g.xEnd);
    g.fBand = TRUE;
    return TRUE;
}

BOOL FrmGroupDragBegin(HWND hBar, int x, int y, UINT uKeys)
{
    FRMTABGROUP& g = g_frmTabGroup;
    if (g.xStart > g.xEnd)
        std::swap(g.xStart, g.xEnd);
    if (x < g.xStart || x > g.xEnd || y < 0 || y >= TabBarClientHeight(hBar))
        return FALSE;
    g.fCopy = (uKeys & MK_CONTROL) != 0 ? TRUE : FALSE;
    g.fShiftStart = (uKeys & MK_SHIFT) != 0 ? TRUE : FALSE;
    // The band comes off the bar: the group picture carries its frame from now on.
    if (g.fBand)
        TabBarInvertBand(hBar, g.xStart, g.xEnd);
    g.fBand = FALSE;
    if (!TabBarMakeGroupPicture(hBar)) {
        FrmClearRange(hBar);
        return FALSE;
    }
    g.ptGrab = POINT{x - g.xStart, y};
    g.xMin = FrmTabLeftLimitPixels(hBar);
    g.xMax = FrmTabRightLimitPixels(hBar);
    g.yMin = 0;
    g.yMax = TabBarLowestTop(hBar, g.cy);
    g.fGroupDrag = TRUE;
    // Without copy the range's tabs leave the bar while the group is carried.
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext)
        if (p->fInRange != 0 && !g.fCopy)
            p->fHidden = 1;
    TabBarRepaint(hBar);
    FrmGroupDragMove(hBar, x, y);
    return TRUE;
}

void FrmGroupDragMove(HWND hBar, int x, int y)
{
    FRMTABGROUP& g = g_frmTabGroup;
    if (!g.fGroupDrag)
        return;
    FrmTabDropPoint(hBar, &x, &y, g.ptGrab, g.xMin, g.xMax, g.yMin, g.yMax);
    TabBarMoveGroupImage(hBar, x, y);
    if (g.fShiftStart)
        TabBarUpdateCovered(hBar);
}

void FrmGroupDragEnd(HWND hBar, int x, int y, UINT /*uKeys*/)
{
    FRMTABGROUP& g = g_frmTabGroup;
    TabBarEraseGroupImage(hBar);
    FrmTabDropPoint(hBar, &x, &y, g.ptGrab, g.xMin, g.xMax, g.yMin, g.yMax);
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    struct MOVED {
        LONG lPos;
        int nType;
        bool bCovered;
    };
    std::array<MOVED, kParaTabMax * 4> aMoved{};
    size_t cMoved = 0;
    if (TabBarDropInside(hBar, y, g.cy)) {
        const LONG lShift = FrmRulerPixelsToSnappedUnits(hBar, x - g.xStart, kTabBarShiftRule);
        for (FRMTAB* p = pRow->head.pNext; p != &pRow->head;) {
            FRMTAB* pNext = p->pNext;
            if (p->fInRange != 0 && cMoved < aMoved.size()) {
                aMoved[cMoved++] = MOVED{p->lPos, p->nType, p->fCovered != 0};
                FrmRemoveTab(hBar, p);
            }
            p = pNext;
        }
        // Tabs under the dropped group (not of it) go when Shift was held at the start.
        if (g.fShiftStart) {
            for (FRMTAB* p = pRow->head.pNext; p != &pRow->head;) {
                FRMTAB* pNext = p->pNext;
                if (p->fCovered != 0)
                    FrmRemoveTab(hBar, p);
                p = pNext;
            }
        }
        for (size_t i = 0; i < cMoved; ++i) {
            const MOVED& m = aMoved[i];
            if (g.fCopy && !(g.fShiftStart && m.bCovered))
                (void)FrmInsertTab(hBar, m.lPos, kTabValueMade, m.nType, FALSE);
            const LONG lNew = FrmRulerSnapUnits(hBar, std::max<LONG>(0, lShift + m.lPos), kTabBarShiftRule);
            (void)FrmInsertTab(hBar, lNew, kTabValueMade, m.nType, FALSE);
        }
    } else if (!g.fCopy) {
        for (FRMTAB* p = pRow->head.pNext; p != &pRow->head;) {
            FRMTAB* pNext = p->pNext;
            if (p->fInRange != 0)
                FrmRemoveTab(hBar, p);
            p = pNext;
        }
    }
    FrmClearRange(hBar);
    TabBarRepaint(hBar);
    FrmSendTabSet(hBar);
}

void FrmClearRange(HWND hBar)
{
    FRMTABGROUP& g = g_frmTabGroup;
    if (g.fBand)
        TabBarInvertBand(hBar, g.xStart, g.xEnd);
    if (g.hbm != nullptr)
        DeleteObject(g.hbm);
    g = FRMTABGROUP{};
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
        p->fInRange = 0;
        p->fCovered = 0;
        p->fHidden = 0;
    }
}

// ---- Cancelling ----

void FrmTabBarCleanup(HWND hBar)
{
    FrmTabRowInfo(hBar)->fOffWindow = 0;
    TabBarGuide(hBar, 0, FALSE);
    FRMTABDRAG& d = g_frmTabDrag;
    if (d.fActive) {
        if (d.fImage)
            TabBarInvertTab(hBar, d.nType, d.ptImage.x, d.ptImage.y);
        if (d.pTab != nullptr)
            d.pTab->fHidden = 0;
        TabBarReadoutEnd(hBar);
        FrmDestroyDragTip();
        TabBarClearSingle();
    }
    FRMTABGROUP& g = g_frmTabGroup;
    if (g.fRubberBand || g.fGroupDrag || g.fRange) {
        TabBarEraseGroupImage(hBar);
        FrmClearRange(hBar);
    }
    TabBarRepaint(hBar);
}

void FrmTabBarCancel(HWND hBar)
{
    const BOOL fTimer = g_frmTabDrag.fClickTimer;
    TabBarGiveBackFocus();
    TabBarReleaseCapture(hBar);
    FrmTabBarCleanup(hBar);
    if (fTimer)
        KillTimer(hBar, kTabBarClickTimer);
    g_frmTabDrag.fClickTimer = FALSE;
}

BOOL FrmTabDragActive()
{
    return g_frmTabDrag.fActive;
}

BOOL FrmTabBarBusy()
{
    return g_frmTabDrag.fActive || g_frmTabGroup.fGroupDrag || g_frmTabGroup.fRubberBand;
}

BOOL FrmTabBarCancelDrag()
{
    if (!FrmTabBarBusy() && !g_frmTabGroup.fRange)
        return FALSE;
    HWND hBar = g_frmTabDrag.fActive ? g_frmTabDrag.hBar : s_hTabBarPressed;
    FrmTabBarCancel(hBar);
    return TRUE;
}

// ---- Window messages ----

void FrmTabBarOnLButtonDown(HWND hBar, BOOL fDouble, int x, int y, UINT uKeys)
{
    if (fDouble) {
        FrmTabBarOnDoubleClick(hBar, x, y, uKeys);
        return;
    }
    s_hTabBarPressed = hBar;
    // The ruler's own bar while the in-document bar holds the editing: the document window takes
    // its caret and focus back first.
    if (!TabBarIsFloating(hBar) && FrmFloatingTabRow() != nullptr)
        VwShowCaret(0);
    FRMTABGROUP& g = g_frmTabGroup;
    if (g.fRange) {
        (void)VwSetMouseCursor(kTabBarCursorRangeMove, reinterpret_cast<ULONG_PTR>(hBar));
        const int xLow = std::min(g.xStart, g.xEnd);
        const int xHigh = std::max(g.xStart, g.xEnd);
        if (x >= xLow && x <= xHigh && y >= 0 && y < TabBarClientHeight(hBar)) {
            (void)FrmGroupDragBegin(hBar, x, y, uKeys);
            return;
        }
        TabBarReleaseCapture(hBar);
        TabBarGiveBackFocus();
        FrmClearRange(hBar);
        TabBarRepaint(hBar);
        return;
    }
    if (FrmTabDragBegin(hBar, x, y, uKeys)) {
        SetFocus(hBar);
        SetCapture(hBar);
        TabBarCreateTip(hBar, g_frmTabDrag.nType);
        SetTimer(hBar, kTabBarClickTimer, GetDoubleClickTime(), nullptr);
        g_frmTabDrag.fClickTimer = TRUE;
        g_frmTabDrag.ptPress = POINT{x, y};
        return;
    }
    if ((uKeys & MK_SHIFT) == 0) {
        FrmTabBarClickPlace(hBar, FrmTabRowInfo(hBar)->nNewType, x, y, uKeys);
        return;
    }
    if (FrmRubberBand(hBar, x, y, WM_LBUTTONDOWN)) {
        g.fRubberBand = TRUE;
        SetFocus(hBar);
        SetCapture(hBar);
    }
}

void FrmEndRulerDragFeedback(HWND hTabRow)
{
    FRMTABDRAG& d = g_frmTabDrag;
    if (d.fImage && d.hBar == hTabRow)
        TabBarInvertTab(hTabRow, d.nType, d.ptImage.x, d.ptImage.y);
    d.fImage = FALSE;
    TabBarEraseGroupImage(hTabRow);
    TabBarGuide(hTabRow, 0, FALSE);
}

namespace {
// A drag's pointer above the document frame: the feedback comes off once and the drag tip hides
// (a release there cancels); back below, the row is drawn again and the tip shows. Answers
// whether the pointer is above.
bool TabBarTrackOffWindow(HWND hBar, int y)
{
    FRMTABROW* pRow = FrmTabRowInfo(hBar);
    const bool bAbove = TabBarAboveFrame(hBar, y);
    if (bAbove && pRow->fOffWindow == 0) {
        pRow->fOffWindow = 1;
        FrmEndRulerDragFeedback(hBar);
        TabBarRepaint(hBar);
        if (HWND hTip = FrmDragTipHandle(); hTip != nullptr)
            ShowWindow(hTip, SW_HIDE);
    } else if (!bAbove && pRow->fOffWindow != 0) {
        pRow->fOffWindow = 0;
        TabBarRepaint(hBar);
        if (FrmDragTipHandle() != nullptr)
            FrmShowDragTip(nullptr);
    }
    return bAbove;
}
// The pointer of a running drag: where its release would keep the picture on the bar, the tab
// pointer; where it would take the tabs off the bar, the drop-off pointer.
void TabBarDragCursor(HWND hBar, int x, int y, const POINT& ptGrab, int xMin, int xMax, int yMin, int yMax,
                      int cy)
{
    FrmTabDropPoint(hBar, &x, &y, ptGrab, xMin, xMax, yMin, yMax);
    (void)VwSetMouseCursor(TabBarDropInside(hBar, y, cy) ? kTabBarCursorOverTab : kTabBarCursorDropOff);
}
}  // namespace

BOOL FrmTabBarOnMouseMove(HWND hBar, int x, int y, UINT uKeys)
{
    const FRMTABDRAG& d = g_frmTabDrag;
    const FRMTABGROUP& g = g_frmTabGroup;
    if (d.fActive)
        TabBarDragCursor(hBar, x, y, d.ptGrab, d.xMin, d.xMax, d.yMin, d.yMax, TabBarPicture(d.nType).cy);
    else if (g.fGroupDrag)
        TabBarDragCursor(hBar, x, y, g.ptGrab, g.xMin, g.xMax, g.yMin, g.yMax, g.cy);
    else if (g.fRubberBand)
        (void)VwSetMouseCursor(kTabBarCursorArrow);
    if ((g_frmTabDrag.fActive || g_frmTabGroup.fGroupDrag) && TabBarTrackOffWindow(hBar, y))
        return TRUE;
    if (g_frmTabDrag.fActive) {
        (void)FrmTabAutoScroll(hBar, x);
        FrmTabDragMove(hBar, x, y, uKeys);
        return TRUE;
    }
    if (g_frmTabGroup.fGroupDrag) {
        (void)FrmTabAutoScroll(hBar, x);
        FrmGroupDragMove(hBar, x, y);
        return TRUE;
    }
    if (g_frmTabGroup.fRubberBand) {
        (void)FrmRubberBand(hBar, x, y, WM_MOUSEMOVE);
        return TRUE;
    }
    return FALSE;
}

void FrmTabBarHoverCursor(HWND hBar, int x, int y)
{
    const FRMTABGROUP& g = g_frmTabGroup;
    if (g.fRange && !g.fGroupDrag && !g.fRubberBand) {
        const bool bInside = x >= std::min(g.xStart, g.xEnd) && x <= std::max(g.xStart, g.xEnd) && y >= 0 &&
                             y < TabBarClientHeight(hBar);
        if (bInside)
            (void)VwSetMouseCursor(kTabBarCursorRangeMove, reinterpret_cast<ULONG_PTR>(hBar));
        else
            (void)VwSetMouseCursor(kTabBarCursorNoDrop);
        return;
    }
    (void)VwSetMouseCursor(FrmTabRowHitTest(hBar, x) != nullptr ? kTabBarCursorOverTab : kTabBarCursorArrow);
}

void FrmTabBarOnLButtonUp(HWND hBar, int x, int y, UINT uKeys)
{
    FRMTABDRAG& d = g_frmTabDrag;
    FRMTABGROUP& g = g_frmTabGroup;
    if (TabBarIsFloating(hBar))
        (void)VwSetMouseCursor(kTabBarCursorArrow);
    if (d.fClickTimer && (std::abs(x - d.ptPress.x) > GetSystemMetrics(SM_CXDOUBLECLK) ||
                          std::abs(y - d.ptPress.y) > GetSystemMetrics(SM_CYDOUBLECLK))) {
        KillTimer(hBar, kTabBarClickTimer);
        d.fClickTimer = FALSE;
    }
    const bool bBusy = d.fActive || g.fGroupDrag || g.fRubberBand;
    const bool bAbove = TabBarAboveFrame(hBar, y);
    FrmTabRowInfo(hBar)->fOffWindow = 0;
    // A click on a tab of the bar's own type is the first half of a double click: nothing moves.
    const bool bOwnType = d.nType == FrmTabRowInfo(hBar)->nNewType;
    if (bBusy && (bAbove || (d.fActive && d.fClickTimer && bOwnType))) {
        FrmTabBarCancel(hBar);
        return;
    }
    g_engCursorShown.dwMask |= kRulerUpdDragFinish;
    if (d.fActive) {
        TabBarReleaseCapture(hBar);
        TabBarGiveBackFocus();
        if (d.pTab != nullptr && (uKeys & MK_CONTROL) != 0) {
            d.fCopy = TRUE;
            d.pTab->fHidden = 0;
            d.pTab = nullptr;
            d.lStart = 0;
        }
        FrmTabDragEnd(hBar, x, y, uKeys);
    } else if (g.fRubberBand) {
        (void)FrmRubberBand(hBar, x, y, WM_LBUTTONUP);
        const int nUnit = FrmRulerShownUnit(hBar);
        const LONG lLow = FrmRulerPixelsToUnits(std::min(g.xStart, g.xEnd), nUnit);
        const LONG lHigh = FrmRulerPixelsToUnits(std::max(g.xStart, g.xEnd), nUnit);
        bool bAny = false;
        FRMTABROW* pRow = FrmTabRowInfo(hBar);
        for (FRMTAB* p = pRow->head.pNext; p != &pRow->head; p = p->pNext) {
            p->fInRange = p->lPos >= lLow && p->lPos <= lHigh ? 1 : 0;
            bAny = bAny || p->fInRange != 0;
        }
        g.fRubberBand = FALSE;
        if (bAny) {
            g.fRange = TRUE;
            // A release outside the band shows that a press there would clear the range.
            if (x < std::min(g.xStart, g.xEnd) || x > std::max(g.xStart, g.xEnd))
                (void)VwSetMouseCursor(kTabBarCursorNoDrop);
        } else {
            TabBarReleaseCapture(hBar);
            TabBarGiveBackFocus();
            FrmClearRange(hBar);
        }
    } else if (g.fGroupDrag) {
        TabBarReleaseCapture(hBar);
        TabBarGiveBackFocus();
        FrmGroupDragMove(hBar, x, y);
        g.fCopy = g.fCopy || (uKeys & MK_CONTROL) != 0;
        FrmGroupDragEnd(hBar, x, y, uKeys);
    }
    g_engCursorShown.dwMask &= ~kRulerUpdDragFinish;
}

void FrmTabBarOnDoubleClick(HWND hBar, int x, int /*y*/, UINT /*uKeys*/)
{
    if (g_frmTabDrag.fClickTimer)
        KillTimer(hBar, kTabBarClickTimer);
    g_frmTabDrag.fClickTimer = FALSE;
    const FRMTAB* pTab = TabBarHit(hBar, x);
    if (pTab != nullptr) {
        if (TabBarIsFloating(hBar) && FrmDocWndHasPanes())
            return;
        const RULERDLGTAB tab{pTab->lPos, pTab->nType};
        FrmRulerOpenDialog(hBar, kRulerDlgTabSet, 0, &tab);
        return;
    }
    if (!TabBarIsFloating(hBar))
        FrmRulerOpenDialog(hBar, kRulerDlgDisplaySettings, 0, nullptr);
}

void FrmTabBarOnChar(HWND hBar, UINT uChar, LPARAM /*lRepeat*/)
{
    if (uChar != VK_ESCAPE)
        return;
    if (FrmTabBarBusy() || g_frmTabGroup.fRange)
        FrmTabBarCancel(hBar);
}

void FrmTabBarOnTimer(HWND hBar, UINT_PTR uId)
{
    if (uId != kTabBarClickTimer)
        return;
    g_frmTabDrag.fClickTimer = FALSE;
    KillTimer(hBar, uId);
}

BOOL FrmTabAutoScroll(HWND hBar, int x)
{
    if (TabBarIsFloating(hBar))
        return FALSE;
    HWND hRuler = FrmRulerFrameOf(hBar);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (hRuler == nullptr || pInfo == nullptr || pInfo->hBar == nullptr)
        return FALSE;
    RECT rcBar{}, rcRuler{};
    GetWindowRect(hBar, &rcBar);
    GetWindowRect(hRuler, &rcRuler);
    POINT pt{x, 0};
    ClientToScreen(hBar, &pt);
    if (rcBar.left < rcRuler.left && pt.x < rcRuler.left) {
        SendMessageA(pInfo->hBar, WM_HSCROLL, SB_LINELEFT, 0);
        return TRUE;
    }
    RECT rcClient{};
    GetClientRect(hBar, &rcClient);
    if (x >= rcClient.right - 1) {
        SendMessageA(pInfo->hBar, WM_HSCROLL, SB_LINERIGHT, 0);
        return TRUE;
    }
    return FALSE;
}

// ---- Commit and snapshot ----

void FrmSendTabSet(HWND hBar)
{
    if (g_eng.pDocCur == nullptr)
        return;
    const FRMTABROW* pRow = FrmTabRowInfo(hBar);
    CQMToken token(kCmdTabSet);
    token.SetParamCount(1 + 2 * kTabBarMaxCommit);
    token.SetParamInteger(0, g_fmt.tabRelative != 0 ? 1 : 0);
    UINT iCell = 1;
    int cSent = 0;
    for (const FRMTAB* p = pRow->head.pNext; p != &pRow->head && cSent < kTabBarMaxCommit; p = p->pNext, ++cSent) {
        token.SetParamTypeX(iCell++, p->lPos);
        token.SetParamInteger(iCell++, kTabBarSetTypes[static_cast<size_t>(std::clamp(p->nType, 0, kTabTypes - 1))]);
    }
    token.SetParamCount(iCell);
    (void)token.Send();
    FrmTabSnapshotStore();
}

BOOL FrmTabSetChanged()
{
    if (s_pTabSnapshot == nullptr)
        return TRUE;
    const TABBARSNAPSHOT& s = *s_pTabSnapshot;
    return s.stops != g_fmt.tabStops || s.kinds != g_fmt.tabKinds || s.fRelative != g_fmt.tabRelative ||
                   s.wBase != g_fmt.tabBase
               ? TRUE
               : FALSE;
}

void FrmTabSnapshotStore()
{
    if (g_eng.pDocCur == nullptr || s_pTabSnapshot == nullptr)
        return;
    *s_pTabSnapshot = TABBARSNAPSHOT{g_fmt.tabStops, g_fmt.tabKinds, g_fmt.tabRelative, g_fmt.tabBase};
}

void FrmRulerRefreshSnapshot(HWND hFrame)
{
    if (FrmTabRowChanged(hFrame) == -1)
        (void)FrmRedrawTabRow(hFrame);
    if (s_pTabSnapshot == nullptr)
        s_pTabSnapshot.reset(new (std::nothrow) TABBARSNAPSHOT{});
    FrmTabSnapshotStore();
}

void FrmRulerFreeSnapshot()
{
    s_pTabSnapshot.reset();
}

BOOL FrmTableCellSelectionActive()
{
    if (g_eng.pDocCur == nullptr)
        return FALSE;
    TBLCELLRANGE range{};
    return TblGetSelectedCellRange(&range);
}
