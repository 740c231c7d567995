// dftdocker.cpp: the vertical dockers, which keep their rectangle and side in a placement record
// as they are laid out, sized, floated and docked, and the element tree's docker.
#include "frame/dftdocker.h"

#include "core/app.h"
#include "core/errreport.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/win/heap.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

// The procedure the dockers' windows had before the subclass: they are all "DfToolWndClass".
WNDPROC s_pfnDftDockerPrev = nullptr;

// Inverted rectangles count as empty too, so whatever passes this test has a positive width and
// height.
bool DftRectIsEmpty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// The 3-D edge, read once per run.
int DftEdgeX()
{
    static const int s_cx = GetSystemMetrics(SM_CXEDGE);
    return s_cx;
}

int DftEdgeY()
{
    static const int s_cy = GetSystemMetrics(SM_CYEDGE);
    return s_cy;
}

constexpr int kDftErrNoMemory = 3;

}  // namespace

DftVertDocker::DftVertDocker(DWORD dwFlags, HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos,
                             DftPlacement* pPlacement)
    : SimpleDfTool(dwFlags & ~kDftBordered, hInstance, hOwner, nSide, ptPos),
      placement(pPlacement),
      bordered((dwFlags & kDftBordered) != 0)
{
    DftList* pList = EngGetDftList(hOwner, TRUE);
    if (pList == nullptr)
        return;
    // Read before AddTool, so that a SetRect made while the tool is being added cannot change the
    // rectangle InitialPlace starts from.
    startRect = placement->GetCurrentRect();
    pList->AddTool(this, nSide, ptPos);
    if (m_hWnd == nullptr)
        return;
    s_pfnDftDockerPrev = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DftVertDocker::SubclassProc)));
    // Until the property is set, SubclassProc finds no docker and only passes messages on.
    SetPropA(m_hWnd, kDftVertDockerProp, this);
}

DftVertDocker::~DftVertDocker()
{
    // The property shows that this docker did subclass the window; a constructor that returned
    // early leaves nothing to undo. It must be undone here, before the base destructor runs, so
    // that later messages cannot reach a half-destroyed docker.
    if (m_hWnd != nullptr && IsWindow(m_hWnd) && GetPropA(m_hWnd, kDftVertDockerProp) == this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnDftDockerPrev));
        RemovePropA(m_hWnd, kDftVertDockerProp);
    }
}

BOOL DftVertDocker::GetRect(RECT* prc)
{
    *prc = placement->GetCurrentRect();
    return TRUE;
}

void DftVertDocker::GetMinRect(RECT* prc)
{
    *prc = RECT{};
}

int DftVertDocker::SetRect(const RECT& rc)
{
    // An empty rectangle is ignored but still answers 1; window and placement keep what they had.
    if (DftRectIsEmpty(rc))
        return 1;
    MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    // StoreRect is virtual: for the element tree this call also fits the child window to the new
    // rectangle.
    if (::GetWindow(m_hWnd, GW_CHILD) != nullptr)
        StoreRect(rc);
    RECT rcStored = rc;
    // A floating docker remembers where its client area is on the screen.
    if (GetSide() == kDftSideFloat)
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcStored), 2);
    // Must come last: a size change in MoveWindow sends WM_SIZE, for which OnSize stores a
    // rectangle at (0, 0), and StoreRect stores rc unmapped. This call replaces both.
    placement->SetCurrentRect(rcStored);
    return 1;
}

int DftVertDocker::SetWidth(int cx)
{
    RECT rc{};
    SimpleDfTool::GetRect(&rc);   // where the window is, in its parent
    // A docker on the right keeps its right edge: spanning 600 to 800 and set to 150 wide, it
    // moves to x = 650. Otherwise the left edge stays.
    const int x = GetSide() == kDftSideRight ? rc.right - cx : rc.left;
    MoveWindow(m_hWnd, x, rc.top, cx, rc.bottom - rc.top, FALSE);
    // MoveWindow was told not to repaint, so the whole client area is invalidated for the border
    // to be drawn at its new width.
    InvalidateRect(m_hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    return 1;
}

int DftVertDocker::SetHeight(int /*cy*/)
{
    return 0;
}

int DftVertDocker::SetSide(int nSide)
{
    // The tool's side and the placement's side change together, so the remembered side matches the
    // one in use.
    m_nSide = nSide;
    placement->SetSide(nSide);
    return 1;
}

// Tries the remembered floating rectangle, then the docked one, then the placement's current one,
// which is handed back even if it is empty.
void DftVertDocker::GetFloatSize(RECT* prc)
{
    *prc = placement->GetFloatRect();
    if (!DftRectIsEmpty(*prc))
        return;
    GetCurrentRect(prc);
    if (!DftRectIsEmpty(*prc))
        return;
    GetRect(prc);
}

void DftVertDocker::GetCurrentRect(RECT* prc)
{
    *prc = placement->GetDockRect();
}

void DftVertDocker::PrepareFloat()
{
    // Only the placement's side changes; m_nSide stays as it is until SetSide, so AdjustBorder
    // still applies the border of a docked tool.
    placement->SetSide(kDftSideFloat);
}

void DftVertDocker::StoreRect(const RECT& rc)
{
    placement->SetCurrentRect(rc);
}

int DftVertDocker::BorderWidth() const
{
    // With a 3-D edge of 2 pixels the border is 6 + 2 = 8.
    return bordered ? kDftDockerBorderInset + DftEdgeX() : 0;
}

int DftVertDocker::BorderHeight() const
{
    return bordered ? kDftDockerBorderInset + DftEdgeY() : 0;
}

void DftVertDocker::AdjustBorder(RECT* prc, int nSign, BOOL fForce)
{
    OffsetRect(prc, -prc->left, -prc->top);
    if (m_nSide == kDftSideFloat && !fForce)
        return;
    // With a border of 8, a 200 by 400 rectangle becomes (8, 8, 192, 392) for nSign -1 or 0, and
    // (-8, -8, 208, 408) for nSign 1.
    const int k = nSign <= 0 ? -1 : 1;
    InflateRect(prc, k * BorderWidth(), k * BorderHeight());
}

void DftVertDocker::OnPaint(HWND hWnd)
{
    // Leaving before BeginPaint keeps the update region intact for the previous procedure, which
    // SubclassProc calls next.
    if (!bordered)
        return;
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hWnd, &ps);
    if (hdc != nullptr) {
        RECT rc{};
        GetClientRect(hWnd, &rc);
        InflateRect(&rc, -kDftDockerBorderInset, -kDftDockerBorderInset);
        DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    EndPaint(hWnd, &ps);
}

void DftVertDocker::OnSize(HWND /*hWnd*/, int cx, int cy)
{
    // WM_SIZE carries only a client size, so the origin is 0; the virtual call lets the element
    // tree's docker resize its child as well.
    StoreRect(RECT{0, 0, cx, cy});
}

LRESULT CALLBACK DftVertDocker::SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (auto* p = static_cast<DftVertDocker*>(GetPropA(hWnd, kDftVertDockerProp)); p != nullptr) {
        if (uMsg == WM_SIZE)
            p->OnSize(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        else if (uMsg == WM_PAINT)
            p->OnPaint(hWnd);
    }
    // Handled messages go on as well, so the docker's work is added to the tool window's own
    // behaviour and does not replace it.
    return CallWindowProcA(s_pfnDftDockerPrev, hWnd, uMsg, wParam, lParam);
}

void DftVertDocker::InitialPlace(int cx, int cy)
{
    const bool fFloating = GetSide() == kDftSideFloat;
    // A remembered rectangle wins, and cx and cy are then ignored. Without one, zeros in a 1000 by
    // 700 owner give 250 by 700 docked; on a 1920 by 1080 screen they give 240 by 270 floating.
    if (DftRectIsEmpty(startRect)) {
        RECT rcOwner{};
        GetClientRect(m_hOwner, &rcOwner);
        if (cx == 0)
            cx = fFloating ? GetSystemMetrics(SM_CXSCREEN) / 8 : (rcOwner.right - rcOwner.left) / 4;
        if (cy == 0)
            cy = fFloating ? GetSystemMetrics(SM_CYSCREEN) / 4 : rcOwner.bottom - rcOwner.top;
        startRect = RECT{0, 0, cx, cy};
        placement->SetCurrentRect(startRect);
    }
    if (!fFloating) {
        MoveWindow(m_hWnd, startRect.left, startRect.top, startRect.right - startRect.left,
                   startRect.bottom - startRect.top, TRUE);
        DftSendSize(m_hOwner);
        return;
    }
    HWND hPane = GetParent(m_hWnd);
    if (hPane == nullptr)
        return;
    RECT rc = startRect;
    // startRect describes the client area, so the floating parent's frame and caption are added
    // around it.
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongA(hPane, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hPane, GWL_EXSTYLE)));
    // Shifts only a negative left or top back to 0: a frame starting at (-4, -24) moves by 4 and
    // 24, while positive positions stay.
    OffsetRect(&rc, std::max<LONG>(0, -rc.left), std::max<LONG>(0, -rc.top));
    SetWindowPos(hPane, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The element tree's docker ----

TGTreeDocker::TGTreeDocker(HINSTANCE hInstance, HWND hOwner, int nSide, const POINT* ptPos, DftPlacement* pPlacement)
    : DftVertDocker(kDftTreeDockerFlags, hInstance, hOwner, nSide, ptPos, pPlacement)
{
    // Only a floating docker has a parent window whose caption is its own to set. Virtual calls
    // made during the base constructor cannot reach this class's GetTitle, but here they can.
    if (GetSide() != kDftSideFloat || m_hWnd == nullptr)
        return;
    char* pszTitle = GetTitle();
    if (pszTitle != nullptr)
        SetWindowTextA(GetParent(m_hWnd), pszTitle);
    FreeTitle(pszTitle);
}

char* TGTreeDocker::GetTitle()
{
    HWND hDoc = FrmCurDocWnd();
    const int cch = hDoc != nullptr ? GetWindowTextLengthA(hDoc) : 0;
    if (cch <= 0)
        return nullptr;
    auto* psz = static_cast<char*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, static_cast<SIZE_T>(cch) + 2));
    if (psz == nullptr) {
        AppErrorSetFatal(kDftErrNoMemory);
        return nullptr;
    }
    // The count includes the terminator. The caller owns the copy and hands it back through
    // FreeTitle, which uses the same heap.
    GetWindowTextA(hDoc, psz, cch + 1);
    return psz;
}

void TGTreeDocker::FreeTitle(char* pszTitle)
{
    if (pszTitle != nullptr)
        HeapFree(AppHeap(), 0, pszTitle);
}

void TGTreeDocker::StoreRect(const RECT& rc)
{
    // The tree window is made after the docker, so there may be no child yet; then only the
    // placement is updated.
    if (HWND hTree = ::GetWindow(m_hWnd, GW_CHILD); hTree != nullptr) {
        RECT rcInner = rc;
        AdjustBorder(&rcInner, -1, FALSE);
        // rcInner now runs from the border to the far border; as a position and a size the
        // width and height lose the border once more.
        const int cx = rcInner.right - rcInner.left;
        const int cy = rcInner.bottom - rcInner.top;
        // With a border of 8, a docked 200 by 400 docker puts the tree at (8, 8), sized 184 by
        // 384. A docker 10 wide would give -6, which is clamped to 0.
        MoveWindow(hTree, rcInner.left, rcInner.top, std::max(0, cx), std::max(0, cy), TRUE);
    }
    // The placement gets the outer rectangle, so the border is not taken off again when it is
    // restored.
    DftVertDocker::StoreRect(rc);
}

int TGTreeDocker::DockAt(int nSide)
{
    if (nSide == GetSide())
        return 1;
    // FALSE asks for an existing list only; without one nothing moves, yet the answer is still 1.
    DftList* pList = EngGetDftList(m_hOwner, FALSE);
    if (pList == nullptr)
        return 1;
    RECT rcFloat{};
    GetFloatSize(&rcFloat);
    const POINT pt{rcFloat.left, rcFloat.top};
    pList->MoveTool(this, nSide, &pt);
    SetFocus(m_hWnd);
    DftSendSize(m_hOwner);
    return 1;
}

namespace {

TGTreeDocker* s_pDftTreeDocker = nullptr;
DftPlacement* s_pDftTreePlacement = nullptr;

}  // namespace

TGTreeDocker* FrmShowSgmlTreeDocker()
{
    // The old docker goes before the placement it reads; the placement then saves what it had.
    delete s_pDftTreeDocker;
    s_pDftTreeDocker = nullptr;
    delete s_pDftTreePlacement;
    s_pDftTreePlacement = new DftPlacement(kDftTreeKey, kDftTreeValue, kDftSideLeft);
    // Must precede GetFloatOrigin and GetSide below, whose values place the new docker.
    s_pDftTreePlacement->Load();
    const POINT ptOrigin = s_pDftTreePlacement->GetFloatOrigin();
    s_pDftTreeDocker = new TGTreeDocker(AfxGetInstanceHandle(), EngGetMainWnd(), s_pDftTreePlacement->GetSide(),
                                        &ptOrigin, s_pDftTreePlacement);
    s_pDftTreeDocker->InitialPlace(0, 0);
    return s_pDftTreeDocker;
}

void FrmCloseSgmlTreeDocker()
{
    // The docker goes first because it holds a pointer to the placement. Both pointers are then
    // cleared, so closing twice does nothing.
    delete s_pDftTreeDocker;
    s_pDftTreeDocker = nullptr;
    delete s_pDftTreePlacement;
    s_pDftTreePlacement = nullptr;
}

TGTreeDocker* FrmSgmlTreeDocker()
{
    return s_pDftTreeDocker;
}
