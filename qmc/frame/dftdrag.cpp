// dftdrag.cpp: dragging a docking tool (DftDrag), its exclusive-or outline on the screen
// (DftDragFrame) and the Escape watcher shared with the splitter bars (CCancelWatcher).
#include "frame/dftdrag.h"

#include "engine/windowglue.h"
#include "frame/dftool.h"
#include "frame/dftpane.h"
#include "frame/dfttracker.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>

// ---- DftDragFrame ----

DftDragFrame::DftDragFrame()
{
    // The halftone brush: an 8 by 8 checkerboard; the brush keeps its own copy of the bits.
    static const WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP hbm = CreateBitmap(8, 8, 1, 1, kRows);
    if (hbm != nullptr) {
        brush = CreatePatternBrush(hbm);
        DeleteObject(hbm);
    }
}

DftDragFrame::~DftDragFrame()
{
    Erase();
    if (brush != nullptr)
        DeleteObject(brush);
}

namespace {

bool DftRectEmpty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Inverts a region of the screen with the frame's brush (brushMode 1) or plainly.
void DftInvertRgn(HDC hdc, HRGN hrgn, const DftDragFrame& f)
{
    if (f.brushMode != 1 || f.brush == nullptr) {
        InvertRgn(hdc, hrgn);
        return;
    }
    RECT rcBox{};
    if (GetRgnBox(hrgn, &rcBox) == NULLREGION)
        return;
    SelectClipRgn(hdc, hrgn);
    HGDIOBJ hOld = SelectObject(hdc, f.brush);
    PatBlt(hdc, rcBox.left, rcBox.top, rcBox.right - rcBox.left, rcBox.bottom - rcBox.top, PATINVERT);
    SelectObject(hdc, hOld);
    SelectClipRgn(hdc, nullptr);
}

void DftInvertRect(HDC hdc, const RECT& rc, const DftDragFrame& f)
{
    if (DftRectEmpty(rc))
        return;
    HRGN hrgn = CreateRectRgnIndirect(&rc);
    DftInvertRgn(hdc, hrgn, f);
    DeleteObject(hrgn);
}

// Moves one edge of the outline from a to b. While a is still on the screen only the pixels by
// which the two differ are inverted (a XOR b): the part of a that b leaves goes, the part of b
// that a did not cover comes, and the overlap, inverted already, is not touched, so the outline
// neither flickers nor leaves a trace.
void DftMoveEdge(HDC hdc, const RECT& a, const RECT& b, bool fOnScreen, const DftDragFrame& f)
{
    if (!fOnScreen || DftRectEmpty(a)) {
        DftInvertRect(hdc, b, f);
        return;
    }
    HRGN hrgnA = CreateRectRgnIndirect(&a);
    HRGN hrgnB = DftRectEmpty(b) ? CreateRectRgn(0, 0, 0, 0) : CreateRectRgnIndirect(&b);
    CombineRgn(hrgnA, hrgnA, hrgnB, RGN_XOR);
    DftInvertRgn(hdc, hrgnA, f);
    DeleteObject(hrgnB);
    DeleteObject(hrgnA);
}

}  // namespace

void DftDragFrame::Show(const RECT& rc, int nKind, int nBrushMode)
{
    if (shown)
        return;
    if (nKind != kind || nBrushMode != brushMode) {
        Erase();
        kind = nKind;
        brushMode = nBrushMode;
    }
    rect = rc;
    HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return;
    if (kind != 1 && kind != 2) {
        DftInvertRect(hdc, rect, *this);
    } else {
        const int tx = kind == 1 ? GetSystemMetrics(SM_CXFRAME) : 1;
        const int ty = kind == 1 ? GetSystemMetrics(SM_CYFRAME) : 1;
        const LONG L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
        const RECT next[4] = {
            {L, T, R, T + ty},               // top
            {L, B - ty, R, B},               // bottom
            {L, T + ty, L + tx, B - ty},     // left
            {R - tx, T + ty, R, B - ty},     // right
        };
        for (int i = 0; i < 4; ++i) {
            DftMoveEdge(hdc, edges[i], next[i], edgesOnScreen != FALSE, *this);
            edges[i] = next[i];
        }
    }
    ReleaseDC(nullptr, hdc);
    edgesOnScreen = FALSE;
    shown = TRUE;
}

void DftDragFrame::Hide()
{
    if (!shown)
        return;
    // A whole-rectangle outline goes at once; a frame's edges stay until the next move or Erase,
    // so that the move inverts only what changed.
    if (kind != 1 && kind != 2) {
        HDC hdc = GetDC(nullptr);
        if (hdc != nullptr) {
            DftInvertRect(hdc, rect, *this);
            ReleaseDC(nullptr, hdc);
        }
        shown = FALSE;
        edgesOnScreen = FALSE;
        return;
    }
    shown = FALSE;
    edgesOnScreen = TRUE;
}

void DftDragFrame::Erase()
{
    const bool fWhole = kind != 1 && kind != 2;
    if ((fWhole && shown) || (!fWhole && (shown || edgesOnScreen))) {
        HDC hdc = GetDC(nullptr);
        if (hdc != nullptr) {
            if (fWhole) {
                DftInvertRect(hdc, rect, *this);
            } else {
                for (RECT& e : edges) {
                    DftInvertRect(hdc, e, *this);
                    e = RECT{};
                }
            }
            ReleaseDC(nullptr, hdc);
        }
    }
    shown = FALSE;
    edgesOnScreen = FALSE;
}

// ---- CCancelWatcher ----

namespace {

// Without a main frame (a tool of a window the program made before its frame, or a test) the
// one watcher is kept here instead of in the frame's property.
CCancelWatcher* s_pDftWatcherNoFrame = nullptr;

CCancelWatcher* DftCurrentWatcher()
{
    HWND hMain = EngGetMainWnd();
    if (hMain != nullptr && IsWindow(hMain))
        return static_cast<CCancelWatcher*>(GetPropA(hMain, kDftCancelWatcherProp));
    return s_pDftWatcherNoFrame;
}

void DftInstallWatcher(CCancelWatcher* p)
{
    p->hook = SetWindowsHookExA(WH_KEYBOARD, CCancelWatcher::HookProc, nullptr, GetCurrentThreadId());
    HWND hMain = EngGetMainWnd();
    if (hMain != nullptr && IsWindow(hMain)) {
        p->propWindow = hMain;
        SetPropA(hMain, kDftCancelWatcherProp, p);
        return;
    }
    s_pDftWatcherNoFrame = p;
}

}  // namespace

CCancelWatcher::CCancelWatcher(DftDrag* pDrag) : drag(pDrag)
{
    DftInstallWatcher(this);
}

CCancelWatcher::CCancelWatcher(DftTrackerBar* pBar) : bar(pBar)
{
    DftInstallWatcher(this);
}

CCancelWatcher::~CCancelWatcher()
{
    if (propWindow != nullptr && IsWindow(propWindow) && GetPropA(propWindow, kDftCancelWatcherProp) == this)
        RemovePropA(propWindow, kDftCancelWatcherProp);
    if (s_pDftWatcherNoFrame == this)
        s_pDftWatcherNoFrame = nullptr;
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
}

LRESULT CALLBACK CCancelWatcher::HookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CCancelWatcher* p = DftCurrentWatcher();
    if (nCode < 0 || wParam != VK_ESCAPE || p == nullptr)
        return CallNextHookEx(p != nullptr ? p->hook : nullptr, nCode, wParam, lParam);
    // Ending a splitter drag deletes this watcher: nothing of it is used after the call.
    if (p->drag != nullptr) {
        POINT ptDropped{};
        (void)p->drag->End(&ptDropped);
    } else if (p->bar != nullptr) {
        int nDropped = 0;
        (void)p->bar->EndTrack(&nDropped);
    }
    return 1;   // the Escape is swallowed
}

// ---- DftDrag ----

namespace {

// The window procedure the watched focus windows had; one for all, as they are of one class
// in practice (the document view) and only one drag runs at a time.
WNDPROC s_pfnDftPrevFocusProc = nullptr;

POINT DftUnpack(DWORD dw)
{
    return POINT{static_cast<SHORT>(LOWORD(dw)), static_cast<SHORT>(HIWORD(dw))};
}

}  // namespace

DftDrag::DftDrag(SimpleDfTool* pTool, DWORD dwPress) : tool(pTool), press(dwPress)
{
    thresholdX = GetSystemMetrics(SM_CXDOUBLECLK);
    thresholdY = GetSystemMetrics(SM_CYDOUBLECLK);
    SetCapture(tool->GetWindow());
    m_pWatcher = new CCancelWatcher(this);
    focusWindow = GetFocus();
    if (focusWindow != nullptr) {
        s_pfnDftPrevFocusProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(focusWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DftDrag::CtrlWatchProc)));
        SetPropA(focusWindow, kDftDragProp, this);
    }
}

DftDrag::~DftDrag()
{
    delete frame;
    frame = nullptr;
    if (focusWindow != nullptr && IsWindow(focusWindow)) {
        SetWindowLongPtrA(focusWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnDftPrevFocusProc));
        RemovePropA(focusWindow, kDftDragProp);
    }
    if (GetCapture() == tool->GetWindow())
        ReleaseCapture();
    delete m_pWatcher;
}

bool DftDrag::BeyondThreshold(POINT pt) const
{
    const POINT ptPress = DftUnpack(press);
    return std::abs(pt.x - ptPress.x) >= thresholdX || std::abs(pt.y - ptPress.y) >= thresholdY;
}

int DftDrag::OnMouseMove(WPARAM wKeys, DWORD dwPoint)
{
    const POINT pt = DftUnpack(dwPoint);
    if (frame != nullptr) {
        Track(pt, (wKeys & MK_CONTROL) != 0);
        return 0;
    }
    if (BeyondThreshold(pt))
        Begin(pt);
    return 0;
}

void DftDrag::Begin(POINT pt)
{
    frame = new DftDragFrame;
    HWND hOwner = tool->GetOwner();
    RECT area{};
    tool->GetDockArea(&area);
    MapWindowPoints(hOwner, nullptr, reinterpret_cast<POINT*>(&area), 2);
    bandTop = bandBottom = bandLeft = bandRight = area;
    RECT rcFloat{};
    tool->GetFloatSize(&rcFloat);
    floatRect = DftPaneWindowRect(rcFloat);
    RECT cur{};
    tool->GetCurrentRect(&cur);
    const DWORD dwFlags = tool->GetFlags();
    // A tool that may dock on the top or bottom gets those bands (a third of the area high at
    // most); any other gets the left and right bands. The excess of the tool's own size over the
    // band is added back to the outline, so that a docking outline has the tool's size.
    if ((dwFlags & (kDftAllowTop | kDftAllowBottom)) != 0) {
        const int third = (area.bottom - area.top) / 3;
        const int cy = cur.bottom - cur.top;
        const int b = std::min(cy, third);
        extraV = std::max(0, cy - third);
        if ((dwFlags & kDftAllowTop) != 0)
            bandTop.bottom = bandTop.top + b;
        if ((dwFlags & kDftAllowBottom) != 0)
            bandBottom.top = bandBottom.bottom - b;
    } else {
        const int third = (area.right - area.left) / 3;
        const int cx = cur.right - cur.left;
        const int b = std::min(cx, third);
        extraH = std::max(0, cx - third);
        if ((dwFlags & kDftAllowLeft) != 0)
            bandLeft.right = bandLeft.left + b;
        if ((dwFlags & kDftAllowRight) != 0)
            bandRight.left = bandRight.right - b;
    }
    const POINT ptPress = DftUnpack(press);
    grabX = std::min<int>(GetSystemMetrics(SM_CXFRAME) + ptPress.x, floatRect.right - floatRect.left);
    grabY = std::min<int>(GetSystemMetrics(SM_CYSMCAPTION) + GetSystemMetrics(SM_CYFRAME) + ptPress.y,
                          floatRect.bottom - floatRect.top);
    Track(pt, FALSE);
}

void DftDrag::Track(POINT pt, BOOL fForceFloat)
{
    if (frame == nullptr)
        return;
    frame->Hide();
    pointer = pt;
    ClientToScreen(tool->GetWindow(), &pointer);
    const DWORD dwFlags = tool->GetFlags();
    side = kDftSideFloat;
    if (!fForceFloat) {
        if ((dwFlags & kDftAllowTop) != 0 && PtInRect(&bandTop, pointer)) {
            target = bandTop;
            target.bottom += extraV;
            side = kDftSideTop;
        } else if ((dwFlags & kDftAllowBottom) != 0 && PtInRect(&bandBottom, pointer)) {
            target = bandBottom;
            target.top -= extraV;
            side = kDftSideBottom;
        } else if ((dwFlags & kDftAllowLeft) != 0 && PtInRect(&bandLeft, pointer)) {
            target = bandLeft;
            target.right += extraH;
            side = kDftSideLeft;
        } else if ((dwFlags & kDftAllowRight) != 0 && PtInRect(&bandRight, pointer)) {
            target = bandRight;
            target.left -= extraH;
            side = kDftSideRight;
        }
    }
    if (side == kDftSideFloat) {
        // The floating outline never rises above the top of the screen.
        target = floatRect;
        OffsetRect(&target, pointer.x - grabX - floatRect.left, std::max<LONG>(0, pointer.y - grabY) - floatRect.top);
    }
    frame->Show(target, 1, 1);
}

void DftDrag::Retrack(BOOL fForceFloat)
{
    // Ctrl before the pointer went far enough, or after Escape, has no outline to change.
    if (frame == nullptr)
        return;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(tool->GetWindow(), &pt);
    Track(pt, fForceFloat);
}

int DftDrag::End(POINT* pptOrigin)
{
    const int nSide = frame != nullptr ? side : kDftNoDrop;
    if (frame != nullptr) {
        frame->Hide();
        delete frame;   // erases what is still on the screen
        frame = nullptr;
    }
    if (pptOrigin != nullptr) {
        pptOrigin->x = target.left + GetSystemMetrics(SM_CXFRAME);
        pptOrigin->y = target.top + GetSystemMetrics(SM_CYSMCAPTION) + GetSystemMetrics(SM_CYFRAME);
    }
    return nSide;
}

LRESULT CALLBACK DftDrag::CtrlWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pDrag = static_cast<DftDrag*>(GetPropA(hWnd, kDftDragProp));
    if (pDrag != nullptr && wParam == VK_CONTROL) {
        if (uMsg == WM_KEYDOWN && (lParam & 0x40000000) == 0)
            pDrag->Retrack(TRUE);
        else if (uMsg == WM_KEYUP)
            pDrag->Retrack(FALSE);
    }
    return CallWindowProcA(s_pfnDftPrevFocusProc, hWnd, uMsg, wParam, lParam);
}
