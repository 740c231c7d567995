// screenseams.cpp: the document window's screen view operations and its window, as far as view
// set-up needs them before the document window itself is built.
#include "docwnd/internal.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "docwnd/vwmodule.h"

#include "engine/seamlog.h"
#include "frame/seams.h"
#include "platform/win/win32.h"

namespace {

// SEAM: records the call; the caret and scrolling code will set both scroll bars.
int VwScrUpdateScrollBars(VIEWSTATE*)
{
    EngSeamRecord("UpdateScrollBars");
    return 0;
}

// SEAM: moves the scroll position; the window will scroll its pixels by whole pixels.
int VwScrScrollView(VIEWSTATE* view, LONG dx, LONG dy)
{
    EngSeamRecord("ScrollView", dx);
    if (view != nullptr) {
        view->lLeftPos += dx;
        view->lTopPos += dy;
    }
    return 0;
}

// SEAM: records the call; the window will invalidate the pixel rectangle.
int VwScrRedrawArea(VIEWSTATE*, LONG x, LONG, LONG, LONG)
{
    EngSeamRecord("RedrawArea", x);
    return 0;
}

// SEAM: keeps the placement; the window will create or move its caret.
int VwScrPlaceCaret(VIEWSTATE* view, LONG x, LONG y, DWORD placement)
{
    EngSeamRecord("PlaceCaret", x);
    if (view != nullptr) {
        view->lCaretX = x;
        view->lCaretY = y;
        view->dwCaretPlacement = placement;
    }
    return static_cast<int>(placement);
}

// SEAM: counts; the window will show its caret at 0.
int VwScrShowCaret(VIEWSTATE* view)
{
    EngSeamRecord("ShowCaret");
    if (view != nullptr && view->wCaretHide > 0)
        --view->wCaretHide;
    return 0;
}

// SEAM: counts; the window will hide its caret at the first hide.
int VwScrHideCaret(VIEWSTATE* view)
{
    EngSeamRecord("HideCaret");
    if (view != nullptr)
        ++view->wCaretHide;
    return 0;
}

// SEAM: makes the view the drawing view; the window will also take its DC.
int VwScrBeginDraw(VIEWSTATE* view)
{
    EngSeamRecord("BeginDraw");
    g_vw.pDrawView = view;
    return 0;
}

// SEAM: ends the pass; the window will also release its DC and show the caret.
int VwScrEndDraw()
{
    EngSeamRecord("EndDraw");
    g_vw.pDrawView = nullptr;
    return 0;
}

// SEAM: records the call; the window will activate its frame and tell the pane.
int VwScrActivateFrame(VIEWSTATE*)
{
    EngSeamRecord("ActivateFrame");
    return 0;
}

constexpr char kVwSeamClientClass[] = "QMDocClientSeam";

}  // namespace

void VwFillDocWndScreenOps(VIEWOPS* pOps)
{
    pOps->UpdateScrollBars = VwScrUpdateScrollBars;
    pOps->ScrollView = VwScrScrollView;
    pOps->RedrawArea = VwScrRedrawArea;
    pOps->PlaceCaret = VwScrPlaceCaret;
    pOps->ShowCaret = VwScrShowCaret;
    pOps->HideCaret = VwScrHideCaret;
    pOps->BeginDraw = VwScrBeginDraw;
    pOps->EndDraw = VwScrEndDraw;
    pOps->ActivateFrame = VwScrActivateFrame;
}

// SEAM: a plain child window of the current document frame (a pop-up without one); the document
// window will make its client window here.
HWND VwCreateDocClientWindow(VIEWSTATE* pView)
{
    EngSeamRecord("VwCreateDocClientWindow", pView != nullptr ? pView->wKind : -1);
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, kVwSeamClientClass, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kVwSeamClientClass;
        RegisterClassA(&wc);
    }
    const HWND hParent = FrmCurDocWnd();
    const DWORD dwStyle = hParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return CreateWindowExA(0, kVwSeamClientClass, "", dwStyle, 0, 0, 200, 100, hParent, nullptr,
                           nullptr, nullptr);
}
