// wheel.cpp: the mouse wheel of the document window: scrolling by lines, and with Control the
// zoom in steps of 10.
#include "cmdnumbers.h"
#include "core/regkey.h"
#include "core/token.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/mouse.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "display/scrollby.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "frame/docwndinfo.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kVwWheelNotch = 120;
constexpr LONG kVwLineUnits = 200;
constexpr int kVwDefaultWheelLines = 3;
constexpr int kVwZoomStep = 10;
constexpr int kVwZoomRepeatMax = 30;
constexpr char kVwDesktopKey[] = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

// Lines per notch: the system's setting, or the desktop's registry value when the system
// cannot say or asks for page scrolling.
int VwWheelLines()
{
    UINT uLines = 0;
    if (SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0) && uLines != static_cast<UINT>(-1))
        return static_cast<int>(uLines);
    std::string str;
    if (SysRegReadTextAt(kVwDesktopKey, "WheelScrollLines", 32, FALSE, &str) && !str.empty()) {
        char* pEnd = nullptr;
        const long l = std::strtol(str.c_str(), &pEnd, 10);
        if (pEnd != str.c_str() && l > 0)
            return static_cast<int>(l);
    }
    return kVwDefaultWheelLines;
}

// Sends the cursor's place to the window as a mouse move so that its shape follows.
void VwRefreshCursor(HWND hWnd)
{
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

void VwKeepRemainder()
{
    g_vwWnd.nWheel = static_cast<SHORT>(g_vwWnd.nWheel % kVwWheelNotch);
}

// Control + wheel: the zoom by 10 a notch within the frame's limits, repeated while a step
// leaves the view's vertical scale as it was.
void VwWheelZoom(DOCWNDINFO* pInfo, VIEWSTATE* pView, int cNotches, bool fIn)
{
    const bool fFacing = pInfo->facingPages != nullptr;
    const int nMin = fFacing ? 10 : 25;
    const int nMax = fFacing ? 1000 : 400;
    for (int i = 0; i < kVwZoomRepeatMax; ++i) {
        const int nCur = pInfo->zoomPercent != 0 ? pInfo->zoomPercent : pView->wZoom;
        const int nNew = std::clamp(nCur + (fIn ? 1 : -1) * kVwZoomStep * cNotches, nMin, nMax);
        if (nNew == nCur)
            break;
        const WORD wScaleBefore = pView->scaleV.wDen;
        pInfo->fitZoom = 0;
        EngStatusNotifyA();
        CQMToken tok(kCmdDisplayZoom);
        if (tok.SetParamCount(1) != 0 && tok.SetParamU16(0, nNew) != 0)
            (void)tok.Send();
        EngStatusNotifyB();
        if (pView->scaleV.wDen != wScaleBefore || nNew == nMin || nNew == nMax || fFacing)
            break;
    }
}

}  // namespace

namespace {

// A mouse mode owns the pointer while a drag of any kind runs, a held button keeps the capture,
// something is dropped onto the window or the middle button scrolls: a wheel scroll then would
// move the text under the drag's feedback.
bool MouseModeBlocksWheel()
{
    constexpr WORD kModes = kVwBtnTextDrag | kVwBtnCaptured | kVwBtnOutlineDrag | kVwBtnBoxDrag | kVwBtnGuideDrag |
                            kVwBtnOleDrop;
    return (g_vwMouse.buttonFlags & kModes) != 0 || g_vwMouse.autoscrollRunning;
}

}  // namespace

LRESULT CDocClientWnd::OnMouseWheel(WPARAM wParam, LPARAM)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, m_hWnd);
    VIEWSTATE* pView = pInfo != nullptr ? pInfo->view : nullptr;
    if (pView == nullptr || ::GetFocus() != m_hWnd || g_vwWnd.hCurWnd != m_hWnd || pInfo->facingPages != nullptr ||
        MouseModeBlocksWheel())
        return 0;
    const SHORT nDelta = static_cast<SHORT>(HIWORD(wParam));
    g_vwWnd.nWheel = static_cast<SHORT>(g_vwWnd.nWheel - nDelta);
    const int cNotches = std::abs(g_vwWnd.nWheel / kVwWheelNotch);
    if (cNotches == 0)
        return 0;
    VwFlushPendingRedraw();
    const bool fUp = g_vwWnd.nWheel <= 0;
    if ((LOWORD(wParam) & MK_CONTROL) != 0) {
        VwWheelZoom(pInfo, pView, cNotches, fUp);
        VwKeepRemainder();
        return 0;
    }
    LONG lDistance = static_cast<LONG>(VwWheelLines()) * cNotches * kVwLineUnits;
    lDistance = std::max(kVwLineUnits, std::min(lDistance, pView->lVisibleHeight - kVwLineUnits));
    (void)EngScrollViewBy(pView, 0, fUp ? -lDistance : lDistance);
    VwKeepRemainder();
    VwRefreshCursor(m_hWnd);
    return 0;
}
