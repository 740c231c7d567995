// dftool.cpp: the docking tool interface's shared operations, SimpleDfTool and its window
// class "DfToolWndClass", whose press starts the drag that moves a tool.
#include "frame/dftool.h"

#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "engine/multimon.h"
#include "engine/windowglue.h"
#include "frame/dftdrag.h"
#include "frame/dftlist.h"
#include "objects/seams.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

// Cursor kinds the tool window shows (VwSetMouseCursor).
constexpr int kDfToolCursorArrow = 1;
constexpr int kDfToolCursorMacro = 2;
constexpr int kDfToolCursorMove = 11;

// A macro being recorded (not paused) shows the refusal cursor over tools.
bool DfToolMacroRecording()
{
    const WORD w = MacState();
    return (w & kMacRecording) != 0 && (w & kMacStateBusy) == 0;
}

// A macro being recorded or played (not paused) lets no press start a drag.
bool DfToolMacroRunning()
{
    const WORD w = MacState();
    return (w & (kMacRecording | kMacPlaying)) != 0 && (w & kMacStateBusy) == 0;
}

SimpleDfTool* DfToolFromWindow(HWND hWnd)
{
    return reinterpret_cast<SimpleDfTool*>(GetWindowLongPtrA(hWnd, kDfToolWordTool));
}

DftDrag* DfToolDragOf(HWND hWnd)
{
    return reinterpret_cast<DftDrag*>(GetWindowLongPtrA(hWnd, kDfToolWordDrag));
}

// Ends and deletes the drag the window holds, if any.
void DfToolDropDrag(HWND hWnd)
{
    DftDrag* pDrag = DfToolDragOf(hWnd);
    SetWindowLongPtrA(hWnd, kDfToolWordDrag, 0);
    delete pDrag;
}

// hWnd's window rectangle in its parent's client coordinates (screen ones for a top-level one).
RECT DfToolRectInParent(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    const HWND hParent = GetParent(hWnd);
    if (hParent != nullptr && (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The point (tool-window client coordinates) moved into the work area of the monitor nearest
// to it: left or above to the edge, at or beyond the right or bottom to the edge minus 1.
POINT DfToolClampToWorkArea(HWND hWnd, POINT pt)
{
    static const WMultiMonInfo s_monitors;
    ClientToScreen(hWnd, &pt);
    WMultiMonClampPoint(s_monitors, &pt);
    ScreenToClient(hWnd, &pt);
    return pt;
}

DWORD DfToolPack(POINT pt)
{
    return DWORD(WORD(SHORT(pt.x))) | (DWORD(WORD(SHORT(pt.y))) << 16);
}

}  // namespace

// ---- DfTool ----

DfTool::DfTool(DWORD dwFlags) : m_dwFlags(dwFlags), m_rcDockArea{}, m_hWnd(nullptr) {}

DfTool::~DfTool()
{
    if (m_hWnd == nullptr || !IsWindow(m_hWnd))
        return;
    // The window must not reach this half-destroyed object while it goes.
    SetWindowLongPtrA(m_hWnd, kDfToolWordTool, 0);
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

int DfTool::GetMaxWidth()
{
    return -1;
}

int DfTool::GetMaxHeight()
{
    return -1;
}

DWORD DfTool::GetFlags()
{
    return m_dwFlags;
}

HWND DfTool::GetWindow()
{
    return m_hWnd;
}

void DfTool::Show()
{
    ShowWindow(m_hWnd, SW_SHOWNA);
}

void DfTool::Hide()
{
    ShowWindow(m_hWnd, SW_HIDE);
}

void DfTool::GetDockArea(RECT* prc)
{
    if (!IsRectEmpty(&m_rcDockArea)) {
        *prc = m_rcDockArea;
        return;
    }
    *prc = RECT{};
    GetClientRect(GetOwner(), prc);
}

void DfTool::SetDockArea(const RECT& rc)
{
    m_rcDockArea = rc;
}

void DfTool::GetFloatSize(RECT* prc)
{
    *prc = RECT{};
    if ((GetFlags() & kDftFloatable) == 0)
        return;
    GetClientRect(m_hWnd, prc);
    // A tool docked across the host floats at its minimum width; one docked along a side at its
    // minimum height: the other extent is the one it has now.
    const int nSide = GetSide();
    if (nSide == kDftSideTop || nSide == kDftSideBottom)
        prc->right = GetMinWidth();
    else if (nSide == kDftSideLeft || nSide == kDftSideRight)
        prc->bottom = GetMinHeight();
}

void DfTool::GetCurrentRect(RECT* prc)
{
    *prc = RECT{};
    GetClientRect(m_hWnd, prc);
    MapWindowPoints(m_hWnd, GetOwner(), reinterpret_cast<POINT*>(prc), 2);
}

void DfTool::OnLaidOut(const RECT& rc)
{
    SetDockArea(rc);
}

int DfTool::OnClose(int /*nWhy*/)
{
    return 0;
}

void DfTool::PrepareFloat() {}

// ---- SimpleDfTool ----

SimpleDfTool::SimpleDfTool(DWORD dwFlags, HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* /*ptPos*/)
    : DfTool(dwFlags), m_hOwner(hOwner), m_nSide(nSide)
{
    m_hWnd = CreateToolWindow(this, hInstance, hOwner);
}

SimpleDfTool::~SimpleDfTool()
{
    // A list that is being freed was taken from its host first, so none is found then.
    DftList* pList = EngGetDftList(m_hOwner, FALSE);
    if (pList == nullptr)
        return;
    pList->RemoveTool(this);
    DftSendSize(m_hOwner);
}

BOOL SimpleDfTool::GetRect(RECT* prc)
{
    if (m_hWnd == nullptr || !IsWindow(m_hWnd)) {
        *prc = RECT{0, 0, 1, 1};
        return FALSE;
    }
    *prc = DfToolRectInParent(m_hWnd);
    return TRUE;
}

int SimpleDfTool::SetRect(const RECT& rc)
{
    RECT rcNow{};
    GetRect(&rcNow);
    if (EqualRect(&rcNow, &rc))
        return 1;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    MoveWindow(m_hWnd, rc.left, rc.top, cx, cy, /*bRepaint=*/TRUE);
    const HWND hChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hChild != nullptr)
        MoveWindow(hChild, 0, 0, cx, cy, /*bRepaint=*/TRUE);
    return 1;
}

int SimpleDfTool::GetWidth()
{
    RECT rc{};
    GetRect(&rc);
    return rc.right - rc.left;
}

int SimpleDfTool::GetMinWidth()
{
    return 0;
}

int SimpleDfTool::GetMaxWidth()
{
    return -1;
}

int SimpleDfTool::GetHeight()
{
    RECT rc{};
    GetRect(&rc);
    return rc.bottom - rc.top;
}

int SimpleDfTool::GetMinHeight()
{
    return 0;
}

int SimpleDfTool::GetMaxHeight()
{
    return -1;
}

int SimpleDfTool::GetSide()
{
    return m_nSide;
}

int SimpleDfTool::SetSide(int nSide)
{
    m_nSide = nSide;
    return 1;
}

int SimpleDfTool::Query(DWORD /*dwWhat*/)
{
    return 0;
}

BOOL SimpleDfTool::PreTranslate(MSG* /*pMsg*/)
{
    return FALSE;
}

int SimpleDfTool::OnState(int /*nCode*/)
{
    return kDftAnsNone;
}

char* SimpleDfTool::GetTitle()
{
    return nullptr;
}

void SimpleDfTool::FreeTitle(char* /*pszTitle*/) {}

HWND SimpleDfTool::GetOwner()
{
    return m_hOwner;
}

HWND SimpleDfTool::CreateToolWindow(SimpleDfTool* pTool, HINSTANCE hInstance, HWND hParent)
{
    static ATOM s_atom = 0;
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = WindowProc;
    wc.cbWndExtra = 2 * int(sizeof(LONG_PTR));   // the tool and the drag in progress
    wc.hInstance = hInstance;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kDfToolWndClass;
    if (!EngRegisterClassOnce(&s_atom, &wc))
        return nullptr;
    RECT rc{};
    pTool->GetRect(&rc);
    return CreateWindowExA(0, kDfToolWndClass, nullptr, WS_CHILD, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, hParent, nullptr, hInstance, pTool);
}

LRESULT CALLBACK SimpleDfTool::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE) {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* pTool = static_cast<SimpleDfTool*>(pcs->lpCreateParams);
        SetWindowLongPtrA(hWnd, kDfToolWordTool, reinterpret_cast<LONG_PTR>(pTool));
        if (pTool != nullptr)
            pTool->m_hWnd = hWnd;
        return 0;
    }
    SimpleDfTool* pTool = DfToolFromWindow(hWnd);
    if (pTool == nullptr) {
        if (uMsg == WM_DESTROY)
            DfToolDropDrag(hWnd);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_SETFOCUS: {
        const HWND hChild = ::GetWindow(hWnd, GW_CHILD);
        if (hChild != nullptr)
            SetFocus(hChild);
        return 0;
    }
    case WM_SETCURSOR: {
        if (reinterpret_cast<HWND>(wParam) != hWnd)
            break;
        if (DfToolMacroRecording())
            VwSetMouseCursor(kDfToolCursorMacro);
        else if ((pTool->GetFlags() & kDftFloatable) != 0)
            VwSetMouseCursor(kDfToolCursorMove);
        else
            VwSetMouseCursor(kDfToolCursorArrow);
        return 1;
    }
    case WM_GETMINMAXINFO: {
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        pInfo->ptMinTrackSize = POINT{pTool->GetMinWidth(), pTool->GetMinHeight()};
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        if (DfToolMacroRunning())
            return 0;
        DfToolDropDrag(hWnd);
        auto* pDrag = new DftDrag(pTool, DWORD(lParam));
        SetWindowLongPtrA(hWnd, kDfToolWordDrag, reinterpret_cast<LONG_PTR>(pDrag));
        return 0;
    }
    case WM_MOUSEMOVE: {
        DftDrag* pDrag = DfToolDragOf(hWnd);
        if (pDrag == nullptr)
            break;
        const POINT pt = DfToolClampToWorkArea(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        pDrag->OnMouseMove(wParam, DfToolPack(pt));
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        DftDrag* pDrag = DfToolDragOf(hWnd);
        if (pDrag == nullptr)
            break;
        POINT ptOrigin{};
        const int nSide = pDrag->End(&ptOrigin);
        DftList* pList = EngGetDftList(pTool->GetOwner(), FALSE);
        DfToolDropDrag(hWnd);
        if (nSide == kDftNoDrop || pList == nullptr)
            return 0;
        if (nSide != pTool->GetSide()) {
            pList->MoveTool(pTool, nSide, &ptOrigin);
            SetFocus(hWnd);
            DftSendSize(pTool->GetOwner());
            return 0;
        }
        if (nSide == kDftSideFloat)
            pList->MoveFloating(pTool, &ptOrigin);
        return 0;
    }
    case WM_DESTROY:
        DfToolDropDrag(hWnd);
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void DftSendSize(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return;
    const RECT rc = DfToolRectInParent(hWnd);
    WPARAM wKind = SIZE_RESTORED;
    if (IsZoomed(hWnd))
        wKind = SIZE_MAXIMIZED;
    else if (IsIconic(hWnd))
        wKind = SIZE_MINIMIZED;
    SendMessageA(hWnd, WM_SIZE, wKind, MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
}
