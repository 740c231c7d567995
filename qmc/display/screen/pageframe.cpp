// pageframe.cpp: the screen's slot 38: the area around a page, its edge and its shadow.
#include "display/screen/fillbackground.h"

#include "core/displaysettings.h"
#include "display/lines/dsppage.h"
#include "display/screen/screenctx.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"

#include <algorithm>

namespace {

void FrameFill(HDC hdc, LONG left, LONG top, LONG right, LONG bottom, HBRUSH hbr)
{
    if (right <= left || bottom <= top)
        return;
    const RECT rc{left, top, right, bottom};
    FillRect(hdc, &rc, hbr);
}

// The window's width in pixels: its client width, or the view's visible width.
LONG FrameWindowRight(const VIEWSTATE* v)
{
    RECT rc{};
    if (v->hWnd != nullptr && v->hWnd != kVwReducedWindow && GetClientRect(v->hWnd, &rc))
        return rc.right;
    return VwDocToPixelsX(v, v->lVisibleWidth);
}

// The window's height in pixels: its client height, or the view's visible height.
LONG FrameWindowBottom(const VIEWSTATE* v)
{
    RECT rc{};
    if (v->hWnd != nullptr && v->hWnd != kVwReducedWindow && GetClientRect(v->hWnd, &rc))
        return rc.bottom;
    return VwDocToPixelsY(v, DWORD(std::max<LONG>(0, v->lVisibleHeight)));
}

}  // namespace

int DspScreenDrawPageFrame(LONG width, LONG height, LONG shadow, UINT pageKind)
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr || VwFacingPagesShown())
        return 0;
    const LONG lShadow = std::clamp<LONG>(shadow, 0, height);
    const RECT page = VwRotateRect(0, 0, width, height - lShadow);
    const RECT whole = VwRotateRect(0, 0, width, height);
    const LONG xRight = FrameWindowRight(v);
    const bool bPageView = (v->wViewMode & 0x03) == kVwViewPage;
    HBRUSH hbrAround = nullptr;
    bool bOwnBrush = false;
    if (bPageView) {
        hbrAround = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        bOwnBrush = true;
    } else if (g_appDisplayMetrics.hbrWindow != nullptr) {
        hbrAround = g_appDisplayMetrics.hbrWindow;
    } else {
        hbrAround = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        bOwnBrush = true;
    }
    // Beside the page over its whole depth, and below it down to the next page.
    if (bPageView)
        FrameFill(hdc, 0, page.top, page.left, whole.bottom, hbrAround);
    FrameFill(hdc, page.right, page.top, std::max(xRight, page.right), whole.bottom, hbrAround);
    FrameFill(hdc, page.left, page.bottom, page.right, whole.bottom, hbrAround);
    // No page follows the text's last one: the window below it is outside the pages down to its
    // bottom (a short text in the draft view leaves most of the window there, and the paint
    // does not erase first).
    if ((pageKind & kDpKindMask) == kDpKindLast)
        FrameFill(hdc, std::min<LONG>(0, page.left), whole.bottom, std::max(xRight, page.right),
                  FrameWindowBottom(v), hbrAround);
    if (bOwnBrush)
        DeleteObject(hbrAround);
    if (!bPageView)
        return 0;
    // The page's edge, then its shadow to the right and below, one shadow in from its corner.
    const LONG s = whole.bottom - page.bottom;
    HBRUSH hbrEdge = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FrameRect(hdc, &page, hbrEdge);
    if (s > 0) {
        HBRUSH hbrShadow = CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));
        FrameFill(hdc, page.right, page.top + s, page.right + s, page.bottom + s, hbrShadow);
        FrameFill(hdc, page.left + s, page.bottom, page.right, page.bottom + s, hbrShadow);
        DeleteObject(hbrShadow);
    }
    return 0;
}
