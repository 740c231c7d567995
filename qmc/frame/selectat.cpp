// selectat.cpp: FrmSelectAt and FrmDragAutoScroll.
#include "frame/selectat.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "docwnd/mouse.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/scrollby.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

namespace {

// Guideline kinds that move across the page (vertical lines): their drag scrolls horizontally.
constexpr WORD kGuideKindsHorizontalScroll = 0xE7;

// The distance by which an offset lies outside [0, lExtent): negative before, positive after.
LONG OutsideBy(LONG lOffset, LONG lExtent)
{
    if (lOffset < 0)
        return lOffset;
    if (lExtent > 0 && lOffset >= lExtent)
        return lOffset - lExtent + 1;
    return 0;
}

}  // namespace

int FrmSelectAt(int nMode, DWORD dwPacked, BOOL fTable)
{
    if (fTable)
        return TokSendIntegers(kCmdTableSelectOn, {nMode});
    LONG x = 0;
    LONG y = 0;
    if (dwPacked == kFrmNoPoint || !VwPointCells(dwPacked, &x, &y))
        return TokSendIntegers(kCmdSelectOn, {nMode});
    return TokSendIntegers(kCmdSelectOn, {nMode, x, y});
}

BOOL FrmDragAutoScroll(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG lOffsetX, LONG lOffsetY)
{
    if (FrmDocWndIsSpecial())
        return FALSE;
    VIEWSTATE* pView = g_eng.pView;
    if (pView == nullptr)
        return FALSE;
    LONG dx = OutsideBy(lOffsetX, pView->lVisibleWidth);
    LONG dy = OutsideBy(lOffsetY, pView->lVisibleHeight);
    if ((g_vwMouse.buttonFlags & kVwBtnGuideDrag) != 0) {
        if ((g_vwMouse.dragKind & kGuideKindsHorizontalScroll) != 0)
            dy = 0;
        else
            dx = 0;
    }
    if (dx == 0 && dy == 0)
        return FALSE;
    if (!EngScrollViewBy(pView, dx, dy))
        return FALSE;
    // The reposted move runs the drag again, so it keeps scrolling while the pointer stays out;
    // a queued mouse message would do the same, and an OLE drop has its own loop.
    if ((g_vwMouse.buttonFlags & kVwBtnOleDrop) != 0)
        return TRUE;
    MSG msg{};
    if (PeekMessageA(&msg, hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE))
        return TRUE;
    PostMessageA(hWnd, WM_MOUSEMOVE, uKeys, LPARAM(dwPacked));
    return TRUE;
}
