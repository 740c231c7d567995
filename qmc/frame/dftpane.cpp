// dftpane.cpp: the floating panes of docking tools: the "DftPaneWClass" window, which keeps
// itself reachable on the monitors, limits its sizing edges by the tool's flags, turns a press on
// its caption into the tool's drag and asks the tool before it closes; and the docking list's
// side of them (making, placing, moving and destroying a tool's pane).
#include "frame/dftpane.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "engine/multimon.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "sgml/seams.h"

#include <new>
#include <strings.h>

namespace {

ATOM s_atomDftPane = 0;

// The move cursor over the caption.
constexpr int kDftCursorMove = 11;

DftPane* DftPaneOf(HWND hWnd)
{
    return reinterpret_cast<DftPane*>(GetWindowLongPtrA(hWnd, 0));
}

// The hit code of a pane's edge as the tool's flags allow it: an edge that may not size the
// pane answers the plain border. The size box becomes the one edge that still sizes.
LRESULT DftRestrictHit(LRESULT lrHit, DWORD dwFlags)
{
    const bool fNoHorz = (dwFlags & kDftNoHorzSizing) != 0;   // no left and right edges
    const bool fNoVert = (dwFlags & kDftNoVertSizing) != 0;   // no top and bottom edges
    switch (lrHit) {
    case HTLEFT:
    case HTRIGHT:
        return fNoHorz ? HTBORDER : lrHit;
    case HTTOP:
    case HTBOTTOM:
        return fNoVert ? HTBORDER : lrHit;
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        return fNoHorz || fNoVert ? HTBORDER : lrHit;
    case HTGROWBOX:
        if (fNoHorz && fNoVert)
            return HTBORDER;
        if (fNoHorz)
            return HTBOTTOM;
        if (fNoVert)
            return HTRIGHT;
        return lrHit;
    default:
        return lrHit;
    }
}

// The pane closes: the tool's answer keeps it, else the list takes the tool out first, so that
// no window the list names (the tool window, the pane) is destroyed behind its back. The tool
// object stays with whoever made it; its window goes back to the host, hidden.
LRESULT DftPaneClose(HWND hWnd, DftPane* pPane)
{
    SimpleDfTool* pTool = pPane->tool;
    if (pTool->OnClose(0) != 0)
        return 0;
    HWND hHost = GetWindow(hWnd, GW_OWNER);
    if (DftList* pList = EngGetDftList(hHost, FALSE); pList != nullptr && pList->FindPane(pTool) == pPane) {
        pList->RemoveTool(pTool);
        return 0;
    }
    // A pane no list knows: keep the tool window out of the destruction all the same.
    HWND hTool = pTool->GetWindow();
    SetWindowLongPtrA(hWnd, 0, 0);
    if (hTool != nullptr && IsWindow(hTool)) {
        ShowWindow(hTool, SW_HIDE);
        SetParent(hTool, hHost);
    }
    DestroyWindow(hWnd);
    return 0;
}

void DftPaneWindowPosChanging(HWND hWnd, WINDOWPOS* pPos)
{
    if ((pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return;
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    const int cx = (pPos->flags & SWP_NOSIZE) == 0 ? pPos->cx : rc.right - rc.left;
    const int cy = (pPos->flags & SWP_NOSIZE) == 0 ? pPos->cy : rc.bottom - rc.top;
    if ((pPos->flags & SWP_NOMOVE) == 0) {
        rc.left = pPos->x;
        rc.top = pPos->y;
    }
    rc.right = rc.left + cx;
    rc.bottom = rc.top + cy;
    DftPane::KeepOnScreen(rc);
    if ((pPos->flags & SWP_NOMOVE) == 0) {
        pPos->x = rc.left;
        pPos->y = rc.top;
    }
    if ((pPos->flags & SWP_NOSIZE) == 0) {
        pPos->cx = rc.right - rc.left;
        pPos->cy = rc.bottom - rc.top;
    }
}

}  // namespace

RECT DftPaneWindowRect(const RECT& rcClient)
{
    RECT rc = rcClient;
    AdjustWindowRectEx(&rc, kDftPaneStyle, FALSE, kDftPaneExStyle);
    return rc;
}

HWND DftPane::Create(HWND hWndOwner, HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = &DftPane::WindowProc;
    wc.cbWndExtra = sizeof(LONG_PTR);   // the record, pointer-sized
    wc.hInstance = hInstance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kDftPaneClassName;
    if (!EngRegisterClassOnce(&s_atomDftPane, &wc))
        return nullptr;
    return CreateWindowExA(kDftPaneExStyle, kDftPaneClassName, nullptr, kDftPaneStyle, 0, 0, 0, 0, hWndOwner,
                           nullptr, hInstance, nullptr);
}

LRESULT CALLBACK DftPane::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    DftPane* pPane = DftPaneOf(hWnd);
    if (pPane == nullptr || pPane->tool == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    SimpleDfTool* pTool = pPane->tool;
    switch (uMsg) {
    case WM_MOVE: {
        // Setting the rectangle again passes it through the on-screen rule.
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOOWNERZORDER | SWP_NOZORDER | SWP_NOACTIVATE);
        if (DftPaneOf(hWnd) != pPane)
            return 0;
        RECT rcClient{};
        GetClientRect(hWnd, &rcClient);
        pTool->SetRect(rcClient);
        return 0;
    }
    case WM_SIZE:
        pTool->SetRect(RECT{0, 0, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_SETFOCUS:
        SetFocus(pTool->GetWindow());
        return 0;
    case WM_CLOSE:
        return DftPaneClose(hWnd, pPane);
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCAPTION)
            break;
        VwSetMouseCursor(kDftCursorMove);
        return 1;
    case WM_GETMINMAXINFO: {
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        const RECT rc = DftPaneWindowRect(RECT{0, 0, pTool->GetMinWidth(), pTool->GetMinHeight()});
        pInfo->ptMinTrackSize.x = rc.right - rc.left;
        pInfo->ptMinTrackSize.y = rc.bottom - rc.top;
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        DftPaneWindowPosChanging(hWnd, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return DftRestrictHit(DefWindowProcA(hWnd, uMsg, wParam, lParam), pTool->GetFlags());
    case WM_NCLBUTTONDOWN: {
        if (wParam != HTCAPTION)
            break;
        // The tool's own drag moves, docks or floats the pane; the default caption move does not run.
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ScreenToClient(hWnd, &pt);
        SendMessageA(pTool->GetWindow(), WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_SYSCOMMAND: {
        if ((wParam & 0xFFF0) != SC_CLOSE)
            break;
        BOOL fTree = FALSE;
        EnumChildWindows(hWnd, &DftPane::CloseTreeWindow, reinterpret_cast<LPARAM>(&fTree));
        if (fTree)
            return 0;
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL CALLBACK DftPane::CloseTreeWindow(HWND hWndChild, LPARAM lParam)
{
    char szClass[101] = {};
    GetClassNameA(hWndChild, szClass, sizeof szClass);
    if (strcasecmp(szClass, kSgmlTreeClassName) != 0)
        return TRUE;
    // The tree's own command switches it off and takes the pane down with it.
    CQMToken tok(kCmdShowSGMLTree);
    (void)tok.Send();
    if (lParam != 0)
        *reinterpret_cast<BOOL*>(lParam) = TRUE;
    return FALSE;
}

void DftPane::KeepOnScreen(RECT& rc)
{
    const int bx = 2 * (GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER));
    const int by = 2 * (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER));
    enum { kTopLeft, kBottomLeft, kTopRight, kBottomRight };
    RECT boxes[4] = {
        {rc.left, rc.top, rc.left + bx, rc.top + by},
        {rc.left, rc.bottom - by, rc.left + bx, rc.bottom},
        {rc.right - bx, rc.top, rc.right, rc.top + by},
        {rc.right - bx, rc.bottom - by, rc.right, rc.bottom},
    };
    WMultiMonInfo mm;
    UINT hits[4] = {};
    for (int i = 0; i < 4; ++i)
        hits[i] = WMultiMonClampRect(mm, &boxes[i]);
    // A pane with one corner on a work area can still be reached and moved: leave it.
    if (hits[0] == 0 || hits[1] == 0 || hits[2] == 0 || hits[3] == 0)
        return;
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    if ((hits[kTopLeft] & kMultiMonRight) != 0) {
        rc.left = boxes[kTopLeft].left;
        rc.right = rc.left + cx;
    } else if ((hits[kTopLeft] & kMultiMonLeft) != 0) {
        rc.right = boxes[kTopRight].right;
        rc.left = rc.right - cx;
    }
    if ((hits[kTopLeft] & kMultiMonBottom) != 0) {
        rc.top = boxes[kTopLeft].top;
        rc.bottom = rc.top + cy;
    } else if ((hits[kTopLeft] & kMultiMonTop) != 0) {
        rc.bottom = boxes[kBottomLeft].bottom;
        rc.top = rc.bottom - cy;
    }
}

// ---- The docking list's panes ----

DftPane* DftList::CreatePane(SimpleDfTool* pTool)
{
    auto* pPane = new (std::nothrow) DftPane;
    if (pPane == nullptr)
        return nullptr;
    pPane->tool = pTool;
    pPane->window = DftPane::Create(m_hWnd, m_hInstance);
    if (pPane->window == nullptr) {
        delete pPane;
        return nullptr;
    }
    char* pszTitle = pTool->GetTitle();
    if (pszTitle != nullptr)
        SetWindowTextA(pPane->window, pszTitle);
    pTool->FreeTitle(pszTitle);
    SetWindowLongPtrA(pPane->window, 0, reinterpret_cast<LONG_PTR>(pPane));
    SetParent(pTool->GetWindow(), pPane->window);
    pTool->SetSide(kDftSideFloat);
    pPane->next = m_pFloating;
    if (m_pFloating != nullptr)
        m_pFloating->prev = pPane;
    m_pFloating = pPane;
    return pPane;
}

void DftList::PlacePane(DftPane* pPane, const POINT* ptPos)
{
    if (pPane == nullptr || pPane->window == nullptr)
        return;
    SimpleDfTool* pTool = pPane->tool;
    const int cx = pTool->GetWidth();
    const int cy = pTool->GetHeight();
    // Without a position the pane sits centred at the bottom of the screen.
    const int x = ptPos != nullptr ? ptPos->x : (GetSystemMetrics(SM_CXSCREEN) - cx) / 2;
    const int y = ptPos != nullptr ? ptPos->y : GetSystemMetrics(SM_CYSCREEN) - cy - GetSystemMetrics(SM_CYFRAME);
    const RECT rc = DftPaneWindowRect(RECT{x, y, x + cx, y + cy});
    UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (IsWindowVisible(GetWindow(pPane->window, GW_OWNER)))
        uFlags |= SWP_SHOWWINDOW;
    SetWindowPos(pPane->window, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags);
    MoveWindow(pTool->GetWindow(), 0, 0, pTool->GetWidth(), pTool->GetHeight(), TRUE);
    if (m_fPanesShown)
        pTool->Show();
}

void DftList::MovePane(DftPane* pPane, const POINT* ptPos)
{
    if (pPane == nullptr || pPane->window == nullptr || ptPos == nullptr)
        return;
    const RECT rc = DftPaneWindowRect(RECT{ptPos->x, ptPos->y, ptPos->x, ptPos->y});
    SetWindowPos(pPane->window, nullptr, rc.left, rc.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL DftList::DestroyPane(SimpleDfTool* pTool)
{
    DftPane* pPane = FindPane(pTool);
    if (pPane == nullptr)
        return FALSE;
    if (pPane->prev != nullptr)
        pPane->prev->next = pPane->next;
    else
        m_pFloating = pPane->next;
    if (pPane->next != nullptr)
        pPane->next->prev = pPane->prev;
    if (pPane->window != nullptr) {
        HWND hTool = pTool->GetWindow();
        SendMessageA(hTool, WM_SETREDRAW, FALSE, 0);
        SetParent(hTool, m_hWnd);
        SendMessageA(hTool, WM_SETREDRAW, TRUE, 0);
        // The pane's messages while it goes must not reach the record freed below.
        SetWindowLongPtrA(pPane->window, 0, 0);
        DestroyWindow(pPane->window);
    }
    delete pPane;
    return TRUE;
}

DftPane* DftList::FindPane(SimpleDfTool* pTool)
{
    for (DftPane* p = m_pFloating; p != nullptr; p = p->next)
        if (p->tool == pTool)
            return p;
    return nullptr;
}
