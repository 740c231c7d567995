// doctabbar.cpp: the tab bar inside the document window, sideways scrolling of the ruler and the
// type a tab bar gives new tabs.
#include "frame/ruler/doctabbar.h"

#include <algorithm>

#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "frame/dftlist.h"
#include "frame/frmseams.h"
#include "frame/panelayout.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

namespace {

// The pages the window shows side by side: two in the facing-pages view, else one.
int DocTabBarPagesAcross(const DOCWNDINFO& info) { return info.facingPages != nullptr ? 2 : 1; }

// The shared resources the tab bar draws with, made when the ruler has not made them yet.
bool DocTabBarResourcesReady()
{
    if (g_frmRulerRes.fMade)
        return true;
    return FrmRulerSetupParts(g_frmRulerRes.nTextHeight) != FALSE;
}

}  // namespace

RECT FrmDocTabBarRect(int yLine, int xOrigin, int cxPage, int nPagesAcross, int cyTabRow)
{
    const int y = std::max(0, yLine - kDocTabBarAbove);
    const int cx = cxPage / std::max(1, nPagesAcross) + 1;
    return RECT{-xOrigin, y, -xOrigin + cx, y + cyTabRow + 2};
}

BOOL FrmCreateDocTabBar(LONG lLine, BOOL fReset)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr || pInfo->view == nullptr)
        return FALSE;
    if (!DocTabBarResourcesReady())
        return FALSE;
    const HWND hFrame = pInfo->frameWnd;
    const HWND hRuler = pInfo->rulerFrame;
    // The ruler follows the view first, so the origin and unit the bar takes are current.
    FrmRefreshRuler(hFrame, -1, FALSE);
    FRMRULERFRAME* pRuler = FrmRulerFrameInfo(hRuler);
    pRuler->lOrigin = FrmRulerOrigin(hFrame, -1, FALSE);
    FrmRulerScaleInfo(pRuler->hScale)->nUnit = FrmRulerWindowUnit(pRuler->hScale);
    const HWND hDocWnd = pInfo->view->hWnd != nullptr ? pInfo->view->hWnd : pInfo->paneWnd;
    const RECT rc = FrmDocTabBarRect(static_cast<int>(FrmUnitsToPixelsY(lLine)), FrmUnitsToPixelsX(pRuler->lOrigin),
                                     FrmRulerPageWidth(hRuler), DocTabBarPagesAcross(*pInfo), g_frmRulerRes.cyTabRow);
    const HWND hBar = FrmCreateTabRow(hDocWnd, kDocTabBarId, &rc);
    if (hBar == nullptr)
        return FALSE;
    FrmTabRowInfo(hBar)->lOrigin = pRuler->lOrigin;
    if (fReset)
        FrmEndSelection();
    if (hDocWnd != nullptr)
        InvalidateRect(hDocWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    FrmRulerRefreshSnapshot(hFrame);
    return IsWindow(hBar);
}

void FrmShowDocTabBar()
{
    if (FrmFloatingTabRow() != nullptr)
        (void)FrmDestroyFloatingTabRow();
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (g_eng.pDocCur == nullptr || pInfo == nullptr || pInfo->view == nullptr)
        return;
    const VIEWSTATE* pView = pInfo->view;
    const LONG lLine = std::max<LONG>(0, pView->lCaretY - FrmGetPaneLayout(pView));
    if (FrmCreateDocTabBar(lLine, FALSE))
        g_vwWnd.dwFlags |= kVwWndObjectBalloon;
}

void FrmRulerScrollTo(HWND hWnd, LONG lOrigin)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo != nullptr && pInfo->rulerFrame != nullptr) {
        const HWND hFrame = pInfo->frameWnd;
        const LONG lNew = FrmRulerOrigin(hFrame, lOrigin, FALSE);
        FRMTABROW* pRow = FrmTabRowInfo(FrmRulerFrameInfo(pInfo->rulerFrame)->hTabRow);
        const LONG lOld = pRow->lOrigin;
        pRow->lOrigin = lNew;
        // The ruler's windows show the page from the origin on: a scroll that moves no pixel
        // leaves them as they are; otherwise the ruler lays its strips out at the new origin, which
        // moves the tab row's pictures with the text.
        if (lOld != lNew && FrmUnitsToPixelsX(lOld) != FrmUnitsToPixelsX(lNew)) {
            FrmRefreshRuler(hFrame, lNew, FALSE);
            if (const HWND hBar = FrmFloatingTabRow(); hBar != nullptr) {
                FrmTabRowInfo(hBar)->lOrigin = lNew;
                RECT rc{};
                GetWindowRect(hBar, &rc);
                MapWindowPoints(nullptr, GetParent(hBar), reinterpret_cast<POINT*>(&rc), 2);
                SetWindowPos(hBar, nullptr, -FrmUnitsToPixelsX(lNew), rc.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    // The scroll is dealt with whether or not it moved anything.
    g_engCursorShown.dwMask &= ~DWORD{kRulerUpdTabScroll};
}

FRMTABROW* FrmTabBarSetNewType(HWND hTabBar, int nType)
{
    FRMTABROW* pRow = FrmTabRowInfo(hTabBar);
    if (nType >= 0 && nType < kTabTypes)
        pRow->nNewType = nType;
    return pRow;
}
