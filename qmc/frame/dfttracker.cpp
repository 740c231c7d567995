// dfttracker.cpp: the splitter bar of a resizable docked tool. A press computes how far the bar
// may go (the minimum sizes of the tools on both sides, the tool's maximum), a drag shows an
// inverted line on the screen within those limits, and the release shares the host's extent
// anew by the layout tree's fit rules and lays the host out again. Escape cancels.
#include "frame/dfttracker.h"

#include "core/linkwnd.h"
#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "frame/dftdrag.h"
#include "frame/dftool.h"
#include "frame/dfttree.h"
#include "objects/macseams.h"
#include "objects/seams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

// Runs the bar that divides a docked tool from its neighbours, from its creation to the new
// layout. WindowProc finds the object through the window's user data and drives the drag: a button
// press takes the limits from the layout nodes and calls BeginTrack, moves go to Track, and the
// release calls EndTrack. Meanwhile the bar itself stays put; only trackRect and the inverted line
// drawn from it move. When EndTrack gives a position, DftTrackerApply refits the node chains,
// places the bar and has the host laid out again.
ATOM s_atomDftTracker = 0;

constexpr int kDftCursorRefused = 2;            // a macro is being recorded
constexpr DWORD kDftHelpPointQuery = 0x100000;  // the help request asks about a point
constexpr LRESULT kDftHelpAnswered = 32;

// A macro being recorded or played (and not paused) owns the mouse.
bool DftMacroHoldsMouse()
{
    const WORD w = MacState();
    return (w & (kMacRecording | kMacPlaying)) != 0 && (w & kMacPaused) == 0;
}

// Narrower than DftMacroHoldsMouse: during playback a press is ignored too, but the cursor keeps
// its sizing shape.
bool DftMacroRecording()
{
    const WORD w = MacState();
    return (w & kMacRecording) != 0 && (w & kMacPaused) == 0;
}

}  // namespace

DftTrackerBar::DftTrackerBar(HWND hWndHost, HINSTANCE hInstance, DftNode* pNode, BOOL fVertical, int nThickness)
    : instance(hInstance), node(pNode), vertical(fVertical), m_hWndHost(hWndHost)
{
    const int th = nThickness != 0 ? nThickness : kDftDefaultThickness;
    thicknessH = th;
    thicknessW = th;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DftTrackerBar::WindowProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kDftTrackerClassName;
    if (!EngRegisterClassOnce(&s_atomDftTracker, &wc))
        return;
    // The result is not needed here, because WM_CREATE stores the handle in window while this call
    // is still running. If registration or creation fails, window stays null.
    CreateWindowExA(0, kDftTrackerClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWndHost, nullptr, hInstance,
                    this);
}

DftTrackerBar::~DftTrackerBar()
{
    delete m_pWatcher;
    m_pWatcher = nullptr;
    if (window != nullptr && IsWindow(window)) {
        // Clearing the user data first sends the messages of the destruction to DefWindowProcA, so
        // none of them reaches this object while it is going away.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

// The bar takes its length and its other coordinate from the tool's current rectangle, so the tool
// has to have its new rectangle before this is called.
void DftTrackerBar::Place(int nPos)
{
    RECT rt{};
    node->m_pTool->GetRect(&rt);
    const UINT uFlags = SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER;
    if (vertical)
        SetWindowPos(window, nullptr, nPos, rt.top, thicknessW, rt.bottom - rt.top, uFlags);
    else
        SetWindowPos(window, nullptr, rt.left, nPos, rt.right - rt.left, thicknessH, uFlags);
}

void DftTrackerBar::Show()
{
    ShowWindow(window, SW_SHOWNA);
}

void DftTrackerBar::Hide()
{
    ShowWindow(window, SW_HIDE);
}

void DftTrackerBar::Paint()
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(window, &ps);
    if (hdc != nullptr && IsWindowVisible(node->m_pTool->GetWindow())) {
        // The raised edge faces the tool.
        UINT uSide = BF_TOP;
        switch (node->m_pTool->GetSide()) {
        case kDftSideLeft: uSide = BF_LEFT; break;
        case kDftSideRight: uSide = BF_RIGHT; break;
        case kDftSideBottom: uSide = BF_BOTTOM; break;
        default: uSide = BF_TOP; break;
        }
        RECT rc{};
        GetClientRect(window, &rc);
        DrawEdge(hdc, &rc, EDGE_RAISED, uSide);
    }
    EndPaint(window, &ps);
}

// Inverting the same pixels twice restores them, so one call draws the line and the next erases
// it. That holds only while trackRect is unchanged between the two calls. The line goes on the
// screen's device context, hence the mapping from host to screen coordinates.
void DftTrackerBar::InvertTrackLine()
{
    RECT rc = trackRect;
    MapWindowPoints(m_hWndHost, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return;
    InvertRect(hdc, &rc);
    ReleaseDC(nullptr, hdc);
}

void DftTrackerBar::BeginTrack(int nLo, int nHi)
{
    minPos = nLo;
    maxPos = nHi;
    SetCapture(window);
    // The other button can be pressed while a drag is running, so an earlier watcher may still
    // exist here.
    delete m_pWatcher;
    m_pWatcher = new CCancelWatcher(this);
    tracking = TRUE;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(window, &pt);
    // The offset keeps the line from jumping to the pointer. With a vertical bar at x = 200
    // pressed 3 pixels in, grab is 3 and the pointer is at 203 in the host, so the first Track
    // puts the line at 200, if the limits allow it.
    grab = vertical ? pt.x : pt.y;
    Track(pt);
}

int DftTrackerBar::Track(POINT ptBar)
{
    if (!tracking)
        return 0;
    // The old line must be erased before trackRect changes. When no line is shown, the tool's
    // rectangle supplies the two coordinates that run along the bar; the other two are overwritten
    // below.
    if (lineShown)
        InvertTrackLine();
    else
        node->m_pTool->GetRect(&trackRect);
    POINT pt = ptBar;
    MapWindowPoints(window, m_hWndHost, &pt, 1);
    // std::clamp requires its low bound not to exceed the high one, but a small host can give such
    // limits. With 300 and 250 the upper bound becomes 300, and the line stays at 300.
    const int c = std::clamp((vertical ? pt.x : pt.y) - grab, minPos, std::max(minPos, maxPos));
    if (vertical) {
        trackRect.left = c;
        trackRect.right = c + thicknessW;
    } else {
        trackRect.top = c;
        trackRect.bottom = c + thicknessH;
    }
    InvertTrackLine();
    lineShown = TRUE;
    return 1;
}

int DftTrackerBar::EndTrack(int* pnPos)
{
    *pnPos = -1;
    if (!tracking)
        return 0;
    if (lineShown) {
        InvertTrackLine();
        lineShown = FALSE;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    // Escape ends the drag from inside the watcher's hook: the hook touches nothing of it after.
    CCancelWatcher* pWatcher = m_pWatcher;
    m_pWatcher = nullptr;
    delete pWatcher;
    tracking = FALSE;
    RECT rcBar{};
    GetWindowRect(window, &rcBar);
    MapWindowPoints(nullptr, m_hWndHost, reinterpret_cast<POINT*>(&rcBar), 2);
    // The bar has not moved during the drag, so equal rectangles mean a click or a return to the
    // start. The position then stays -1 and the caller leaves the layout alone.
    if (EqualRect(&rcBar, &trackRect))
        return 0;
    *pnPos = vertical ? trackRect.left : trackRect.top;
    return *pnPos == minPos || *pnPos == maxPos ? 1 : 0;
}

namespace {

// The limits of a bar's position for a drag: the tool and the tools outside it at their minimum
// on one end, the document area and the tools inside at theirs on the other, and the tool's own
// maximum where it has one.
void DftTrackerLimits(DftTrackerBar& bar, const RECT& rcHost, int* pnLo, int* pnHi)
{
    DftNode* pNode = bar.node;
    SimpleDfTool* pTool = pNode->m_pTool;
    const int nSide = pTool->GetSide();
    int lo = 0, hi = 0;
    switch (nSide) {
    // In a host 600 high, with minimums of 80 for the tool's chain and 200 for the inner one, the
    // bar may go from 80 to 400. A maximum of 150 lowers the upper limit to 230; -1 means no
    // maximum.
    case kDftSideTop: {
        DftNodeBase* pInner = pNode->m_pDown;
        lo = pNode->ChainMinHeightTop();
        hi = (rcHost.bottom - rcHost.top) - pInner->ChainMinHeightBottom();
        if (const int m = pTool->GetMaxHeight(); m != -1)
            hi = std::min(hi, lo + m);
        break;
    }
    // Mirrored from the top case: the tool is smallest at hi, so its maximum raises lo instead.
    // With the same numbers hi is 520 and lo is 200, which the maximum of 150 raises to 370.
    case kDftSideBottom: {
        DftNodeBase* pInner = pNode->m_pUp;
        lo = pInner->ChainMinHeightTop();
        hi = (rcHost.bottom - rcHost.top) - pNode->ChainMinHeightBottom();
        if (const int m = pTool->GetMaxHeight(); m != -1)
            lo = std::max(lo, hi - m);
        break;
    }
    case kDftSideLeft: {
        DftNodeBase* pInner = pNode->m_pRight;
        lo = pNode->ChainMinWidthLeft();
        hi = (rcHost.right - rcHost.left) - pInner->ChainMinWidthRight();
        if (const int m = pTool->GetMaxWidth(); m != -1)
            hi = std::min(hi, lo + m);
        break;
    }
    default: {
        DftNodeBase* pInner = pNode->m_pLeft;
        lo = pInner->ChainMinWidthLeft();
        hi = (rcHost.right - rcHost.left) - pNode->ChainMinWidthRight();
        if (const int m = pTool->GetMaxWidth(); m != -1)
            lo = std::max(lo, hi - m);
        break;
    }
    }
    *pnLo = lo;
    *pnHi = hi;
}

// The release: the inner side's chain takes what the new position leaves it, and the tool's
// chain what remains of that; the bar goes where the tool's fit put the edge.
void DftTrackerApply(DftTrackerBar& bar, HWND hHost, int p)
{
    DftNode* pNode = bar.node;
    RECT R{};
    GetClientRect(hHost, &R);
    int nAt = 0;
    switch (pNode->m_pTool->GetSide()) {
    // The inner chain is fitted first because its answer, not the requested size, decides what the
    // tool's chain is offered. With height 600, thickness 5 and p = 200 it is asked for 395; if it
    // answers 410, the tool's chain is offered 185.
    case kDftSideTop: {
        const int th = bar.thicknessH;
        const int a = pNode->m_pDown->FitChainBottom(R.bottom - th - p);
        nAt = pNode->FitChainTop(R.bottom - th - a);
        break;
    }
    case kDftSideBottom: {
        const int th = bar.thicknessH;
        const int a = pNode->m_pUp->FitChainTop(p);
        nAt = pNode->FitChainBottom(R.bottom - th - a);
        break;
    }
    case kDftSideLeft: {
        const int th = bar.thicknessW;
        const int a = pNode->m_pRight->FitChainRight(R.right - th - p);
        nAt = pNode->FitChainLeft(R.right - a);
        break;
    }
    default: {
        const int a = pNode->m_pLeft->FitChainLeft(p);
        nAt = pNode->FitChainRight(R.right - a);
        break;
    }
    }
    // Redraw is off so that the bar does not paint while it is being moved. Switching it on again
    // does not repaint by itself, so the bar is invalidated afterwards.
    SendMessageA(bar.window, WM_SETREDRAW, FALSE, 0);
    bar.Place(nAt);
    SendMessageA(bar.window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(bar.window, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    DftSendSize(hHost);
}

}  // namespace

LRESULT CALLBACK DftTrackerBar::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before this one find no user data and take the default path below.
    if (uMsg == WM_CREATE) {
        auto* pCreate = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* pBar = static_cast<DftTrackerBar*>(pCreate->lpCreateParams);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pBar));
        if (pBar != nullptr)
            pBar->window = hWnd;
        return 0;
    }
    auto* p = reinterpret_cast<DftTrackerBar*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (p == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_PAINT:
        p->Paint();
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) != hWnd)
            break;
        if (DftMacroRecording()) {
            VwSetMouseCursor(kDftCursorRefused);
            return 1;
        }
        VwSetMouseCursor(kVwCursorStock, p->vertical ? IDC_SIZEWE : IDC_SIZENS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        if (DftMacroHoldsMouse())
            return 0;
        RECT rcHost{};
        GetClientRect(p->m_hWndHost, &rcHost);
        int lo = 0, hi = 0;
        DftTrackerLimits(*p, rcHost, &lo, &hi);
        p->BeginTrack(lo, hi);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The capture lets the pointer leave the bar, so coordinates can be negative: a low word
        // of 65526 must be read as -10, which the SHORT casts do.
        if (p->Track(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}) != 0)
            return 0;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        int nPos = -1;
        (void)p->EndTrack(&nPos);
        // This covers a release without a drag as well as a drag that ended where it began.
        if (nPos == -1)
            break;
        DftTrackerApply(*p, p->m_hWndHost, nPos);
        return 0;
    }
    default:
        // The help message's number is known only at run time, so it cannot be a case label. The
        // test against 0 keeps WM_NULL from matching if that number is 0.
        if (uMsg != 0 && uMsg == WutlLinkHelpMessage()) {
            if (wParam != kHelpContext)
                break;
            auto* pReq = reinterpret_cast<LINKHELPREQ*>(lParam);
            if (pReq == nullptr || (pReq->dwRequestFlags & kDftHelpPointQuery) == 0)
                return 0;
            pReq->dwContext = kDftTrackerHelpContext;
            return kDftHelpAnswered;
        }
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
