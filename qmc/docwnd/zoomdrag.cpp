// zoomdrag.cpp: zoom by dragging: the mode's entry and exit (subclassing the active document
// window), the zoom window procedure, CZoomDrag's handlers and the zoom arithmetic.
#include "docwnd/zoomdrag.h"

#include "cmdnumbers.h"
#include "core/displaysettings.h"
#include "core/token.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "display/viewstate.h"
#include "docwnd/winroutines.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "graphics/selrec.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>

// Runs a magnifier mode on the active document window by replacing its window procedure.
// VwZoomDragEnter creates one CZoomDrag, and ZdZoomWndProc feeds it mouse and key messages until
// VwZoomDragLeave reinstates the old procedure. A button press goes to BeginDrag, moves stretch a
// rubber band through hooks, and the release goes to EndDrag, which turns the rectangle or click
// into a zoom. The drag flags, drawing flag and object pointer live in g_vwZoom, shared by the
// procedure, the handlers and the leave. The selection and current document are saved before the
// work and restored after it.
VWZOOMSTATE g_vwZoom;

namespace {

constexpr WORD kZoomStatusMode = 3;   // the status layer's notice of a mode change
constexpr UINT kZdVkEscape = 27;
// Scrolling a rectangle into view in the frame's mode 3: as near the top left as it goes.
constexpr int kZoomScrollMode = 3;

// Takes a long long so that a huge quotient from VwZoomToRect is limited before the narrowing to
// int: 60000 becomes 400, and 12 becomes 25.
int ZdClamp(long long n)
{
    return int(std::clamp<long long>(n, kVwZoomMin, kVwZoomMax));
}

// The window procedure of the subclassed window while the mode is on.
LRESULT CALLBACK ZdZoomWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CZoomDrag* pZoom = g_vwZoom.pZoom;
    // For a window the mode does not own, or once the object pointer is cleared, there is no saved
    // procedure to go to, so the system default answers.
    if (pZoom == nullptr || pZoom->m_hTarget != hWnd)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const WNDPROC pfnOld = pZoom->m_pfnOldProc;
    switch (uMsg) {
    case WM_SETFOCUS:
        // A focus change during a drag cancels only the drag.
        if (g_vwZoom.bLeftDrag != 0 || g_vwZoom.bRightDrag != 0) {
            g_vwZoom.fDrawing = FALSE;
            EngCallHook(g_wndUpHooks.pfnGfxRubberBandEnd);
            g_vwZoom.bLeftDrag = g_vwZoom.bRightDrag = 0;
            VwSetMouseCursor(kVwCursorZoom);
            g_vwCursor.dwClickTypeState &= ~DWORD(kVwCtShapeDraw);
        }
        break;
    // These messages are kept from the old procedure; WindowProc dispatches them through the
    // message map. Everything else, WM_SETFOCUS included, goes on to the old procedure.
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        // A counter rather than a flag, because a handler can send messages that re-enter this
        // procedure; only the outermost return may delete the object.
        ++pZoom->m_cInHandler;
        const LRESULT lr = pZoom->WindowProc(uMsg, wParam, lParam);
        // A leave from inside the handler left the delete to us.
        if (--pZoom->m_cInHandler == 0 && g_vwZoom.pZoom != pZoom)
            delete pZoom;
        return lr;
    }
    default:
        break;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

HWND ZdActiveDocWindow()
{
    return g_vwWnd.hCurWnd;
}

}  // namespace

// VwZoomDragEnter creates the object through RUNTIME_CLASS and CreateObject, which need this
// support and the default constructor.
IMPLEMENT_DYNCREATE(CZoomDrag, CView)

BEGIN_MESSAGE_MAP(CZoomDrag, CView)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CZoomDrag::IsZoomMode() const
{
    return VwGetZoomMode(m_pInfo);
}

void CZoomDrag::Update()
{
    // Each call overwrites the previous snapshot: the entry takes one and each drag start another,
    // so the leave restores the latest of them.
    m_wBoxState = g_gfxSel.wBoxState;
    m_lBoxPosition = g_gfxSel.lSelectedNumber;
    m_hBoxDoc = g_gfxSel.hSelectedDoc;
    m_hDoc = g_eng.hDocCurrent;
}

void CZoomDrag::RestoreViewState()
{
    g_gfxSel.wBoxState = m_wBoxState;
    g_gfxSel.lSelectedNumber = m_lBoxPosition;
    g_gfxSel.hSelectedDoc = m_hBoxDoc;
    g_eng.hDocCurrent = static_cast<decltype(g_eng.hDocCurrent)>(m_hDoc);
}

void CZoomDrag::EnterPageLevel()
{
    // Kept apart from Update's fields, so that this bracket can run inside a drag without
    // disturbing the drag's snapshot. There is a single slot, so calls must pair with
    // LeavePageLevel and not nest.
    m_hPageDoc = g_eng.hDocCurrent;
    m_lPageBoxPosition = g_gfxSel.lSelectedNumber;
    m_fEnteredSubdocument = false;
    const bool fPage = g_dsp.pView != nullptr && g_dsp.pView->wViewMode >= kVwViewPage;
    // In page view the hook steps out of the box's text, and the flag makes LeavePageLevel step
    // back in. In lower view modes only the box number is zeroed, when the graphic edit hook
    // reports 0.
    if (g_gfxSel.fBoxTextEdited && fPage) {
        m_wSavedBoxNumber = WORD(g_gfxSel.lSelectedNumber);
        EngCallHook(g_wndUpHooks.pfnGfxLeaveBoxText);
        m_fEnteredSubdocument = true;
    } else if (g_gfxSel.fBoxTextEdited && EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 0) {
        g_gfxSel.lSelectedNumber = 0;
    }
}

void CZoomDrag::LeavePageLevel()
{
    // The return hook runs first, so that the saved document and box number written below win over
    // whatever it sets.
    if (m_fEnteredSubdocument)
        EngCallHook(g_wndUpHooks.pfnGfxReturnToBoxText);
    m_fEnteredSubdocument = false;
    g_eng.hDocCurrent = static_cast<decltype(g_eng.hDocCurrent)>(m_hPageDoc);
    g_gfxSel.lSelectedNumber = m_lPageBoxPosition;
}

void CZoomDrag::SetZoom(HWND hWnd, int nPercent)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    // When the lookup finds no record, the mode's own record serves if the window is the
    // subclassed one.
    if (pInfo == nullptr && g_vwZoom.pZoom != nullptr && g_vwZoom.pZoom->m_hTarget == hWnd)
        pInfo = g_vwZoom.pZoom->m_pInfo;
    if (!EngCallHook(g_wndUpHooks.pfnIsSpecialDocument, FALSE, pInfo)) {
        (void)TokSendIntegers(kCmdDisplayZoom, {LONG(nPercent)});
        g_eng.wViewUpdateKind = 0;
    }
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

void CZoomDrag::BeginDrag(CPoint point, bool fRight)
{
    // One drag at a time: a right press during a left drag is ignored, and so is its release,
    // because its flag was not set.
    if (g_vwZoom.bLeftDrag != 0 || g_vwZoom.bRightDrag != 0 || !IsZoomMode())
        return;
    (void)EngStatusNotifyA(kZoomStatusMode);
    (fRight ? g_vwZoom.bRightDrag : g_vwZoom.bLeftDrag) = 1;
    VwSetMouseCursor(fRight ? kVwCursorZoomOut : kVwCursorZoom);
    // Taken before EnterPageLevel, which can zero the box number or leave the box's text; a later
    // snapshot would save the altered state.
    Update();
    EnterPageLevel();
    g_vwZoom.fDrawing = TRUE;
    EngCallHook(g_wndUpHooks.pfnGfxRubberBandAnchor, POINT{point.x, point.y});
    g_vwZoom.fDrawing = FALSE;
    LeavePageLevel();
    (void)EngStatusNotifyB(kZoomStatusMode);
}

void CZoomDrag::OnLButtonDown(UINT, CPoint point)
{
    BeginDrag(point, /*fRight=*/false);
}

void CZoomDrag::OnRButtonDown(UINT, CPoint point)
{
    BeginDrag(point, /*fRight=*/true);
}

void CZoomDrag::OnMouseMove(UINT, CPoint point)
{
    const bool fDrag = g_vwZoom.bLeftDrag != 0 || g_vwZoom.bRightDrag != 0;
    if (fDrag) {
        EnterPageLevel();
        TOKENPARAM cells[2];
        (void)cells[0].SetInteger(point.x, 0);
        (void)cells[1].SetInteger(point.y, 0);
        g_vwZoom.fDrawing = TRUE;
        EngCallHook(g_wndUpHooks.pfnGfxRubberBandUpdate, cells);
        g_vwZoom.fDrawing = FALSE;
        LeavePageLevel();
    }
    VwSetMouseCursor(g_vwZoom.bRightDrag != 0 ? kVwCursorZoomOut : kVwCursorZoom);
}

void CZoomDrag::EndDrag(bool fRight)
{
    EnterPageLevel();
    const RECT rc = EngCallHook(g_wndUpHooks.pfnGfxRubberBandRect, RECT{});
    LeavePageLevel();
    RestoreViewState();
    // A drag up or to the left gives negative differences, hence the absolute values.
    const LONG rw = std::labs(rc.right - rc.left);
    const LONG rh = std::labs(rc.bottom - rc.top);
    const int z = VwWindowZoom(m_pInfo);
    WORD wDisplayMode = 0;
    // True only when the hook answers and reports mode 0. Otherwise a click goes out as a zoom
    // command instead of a computed percentage.
    const bool fDisplayModeZero = EngCallHook(g_wndUpHooks.pfnDisplayMode, FALSE, m_pInfo, &wDisplayMode) && wDisplayMode == 0;
    // Both sides must reach 5 pixels: a 200 by 4 rectangle counts as a click. A right drag zooms
    // out whatever its rectangle.
    if (!fRight && rw >= kVwZoomClickPixels && rh >= kVwZoomClickPixels) {
        // Zoom so that the rectangle fills the client, then show it.
        RECT rcClient{};
        ::GetClientRect(m_hTarget, &rcClient);
        // At zoom 100, an 800 by 600 client and a 400 by 200 rectangle give 200 by width and 300
        // by height; 200 is applied, so the whole rectangle fits.
        SetZoom(m_hTarget, VwZoomToRect(z, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top, rw, rh));
        EngCallHook(g_wndUpHooks.pfnScrollRectIntoView, m_hTarget, rc, kZoomScrollMode);
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, m_hTarget);
        EngCallHook(g_wndUpHooks.pfnScrollRectIntoView, m_hTarget, rc, kZoomScrollMode);
    } else if (!fDisplayModeZero) {
        (void)TokSendIntegers(fRight ? kCmdZoomOut : kCmdZoomIn, {});
    } else {
        SetZoom(m_hTarget, fRight ? VwZoomOutByClick(z) : VwZoomInByClick(z));
    }
    // Restored again, because the commands and hooks run since the first restore may have changed
    // these globals.
    RestoreViewState();
    // The drag flag stays set until after this call, so a button press arriving during the zoom
    // work is refused by BeginDrag.
    EngCallHook(g_wndUpHooks.pfnGfxRubberBandEnd);
    (fRight ? g_vwZoom.bRightDrag : g_vwZoom.bLeftDrag) = 0;
    VwSetMouseCursor(kVwCursorZoom);
    g_vwCursor.dwClickTypeState &= ~DWORD(kVwCtShapeDraw);
}

void CZoomDrag::OnLButtonUp(UINT, CPoint)
{
    // When a focus change has cancelled the drag, the flag is clear and the late release zooms
    // nothing.
    if (g_vwZoom.bLeftDrag != 0)
        EndDrag(/*fRight=*/false);
}

void CZoomDrag::OnRButtonUp(UINT, CPoint)
{
    if (g_vwZoom.bRightDrag != 0)
        EndDrag(/*fRight=*/true);
}

void CZoomDrag::OnKeyUp(UINT nChar, UINT, UINT)
{
    // The leave runs inside this handler, so the object outlives the call and ZdZoomWndProc
    // deletes it after the return.
    if (nChar == kZdVkEscape)
        VwZoomDragLeave(m_pInfo);
}

void CZoomDrag::OnKeyDown(UINT, UINT, UINT)
{
    // Keys do nothing in the mode; only the release of Esc ends it.
}

int VwWindowZoom(const DOCWNDINFO* pInfo)
{
    if (pInfo != nullptr && pInfo->zoomPercent != 0)
        return pInfo->zoomPercent;
    return g_appDisplaySettings.wZoomPercent;
}

int VwZoomToRect(int z, LONG w, LONG h, LONG rw, LONG rh)
{
    // An empty rectangle would divide by zero; the current zoom is kept, within the limits.
    if (rw <= 0 || rh <= 0)
        return ZdClamp(z);
    // The full quotients are compared: a small rectangle at a high zoom asks for a zoom far
    // above the limit, which the clamp brings to 400, never a wrapped small value.
    const long long zx = static_cast<long long>(double(z) * (double(w) / double(rw)));
    const long long zy = static_cast<long long>(double(z) * (double(h) / double(rh)));
    return ZdClamp(std::min(zx, zy));
}

int VwZoomInByClick(int z)
{
    // From 150 this gives 300; from 250, 500 is over the limit and gives 400; from 10, 20 is
    // raised to 25.
    return ZdClamp(2 * z < kVwZoomMax ? 2 * z : kVwZoomMax);
}

int VwZoomOutByClick(int z)
{
    // 75 gives 37, and 40 gives 20, which is raised to 25.
    return ZdClamp(z / 2);
}

BOOL VwGetZoomMode(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr && pInfo->zoomDragMode != 0;
}

void VwZoomDragEnter(DOCWNDINFO* pInfo)
{
    (void)EngStatusNotifyA(kZoomStatusMode);
    EngCallHook(g_wndUpHooks.pfnGfxEndShapeDrawMode);
    CmdCloseGraphicsToolWindow();
    if (pInfo != nullptr && pInfo->figurePalette != nullptr)
        EngCallHook(g_wndUpHooks.pfnFigurePaletteEnd, pInfo->figurePalette);
    const HWND hWnd = ZdActiveDocWindow();
    // With an object already alive, a second subclassing would save ZdZoomWndProc as the old
    // procedure, and it would then call itself without end.
    if (pInfo != nullptr && !VwGetZoomMode(pInfo) && g_vwZoom.pZoom == nullptr && ::IsWindow(hWnd)) {
        auto* pZoom = static_cast<CZoomDrag*>(RUNTIME_CLASS(CZoomDrag)->CreateObject());
        pZoom->Update();
        pZoom->m_pInfo = pInfo;
        pZoom->m_hTarget = hWnd;
        pZoom->m_pfnOldProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ZdZoomWndProc)));
        // Only from here does ZdZoomWndProc recognise the window.
        g_vwZoom.pZoom = pZoom;
        pInfo->zoomDragMode = 1;
    }
    EngCallHook(g_wndUpHooks.pfnUpdateBarControls, 0);
    if (::IsWindow(hWnd))
        ::SetFocus(hWnd);
    (void)EngStatusNotifyB(kZoomStatusMode);
}

void VwZoomDragLeave(DOCWNDINFO* pInfo)
{
    (void)EngStatusNotifyA(kZoomStatusMode);
    CZoomDrag* pZoom = g_vwZoom.pZoom;
    // The record must be the one the object was made for; for another record only the status
    // notices are sent.
    if (VwGetZoomMode(pInfo) && pZoom != nullptr && pZoom->m_pInfo == pInfo) {
        const HWND hWnd = pZoom->m_hTarget;
        if (::IsWindow(hWnd))
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pZoom->m_pfnOldProc));
        pInfo->zoomDragMode = 0;
        g_vwZoom.fDrawing = FALSE;
        g_vwZoom.bLeftDrag = g_vwZoom.bRightDrag = 0;
        pZoom->RestoreViewState();
        // Cleared before the object is deleted or kept: a pointer that no longer matches tells
        // ZdZoomWndProc to delete it once the outermost handler returns.
        g_vwZoom.pZoom = nullptr;
        // The old procedure is back by now, so this message lets it react to the pointer at once
        // instead of at the next real move.
        if (hWnd == ZdActiveDocWindow() && ::IsWindow(hWnd)) {
            POINT pt{};
            ::GetCursorPos(&pt);
            ::ScreenToClient(hWnd, &pt);
            ::SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        }
        // Inside one of its own handlers the object is deleted when the handler returns.
        if (pZoom->m_cInHandler == 0)
            delete pZoom;
        EngCallHook(g_wndUpHooks.pfnGfxRubberBandEnd);
        g_vwZoom.fDrawing = FALSE;
        EngCallHook(g_wndUpHooks.pfnUpdateBarControls, 0);
        g_vwCursor.dwClickTypeState &= ~DWORD(kVwCtShapeDraw);
    }
    (void)EngStatusNotifyB(kZoomStatusMode);
}

void VwZoomDragBegin()
{
    VwShadowCursorSuspend();
    EngCallHook(g_wndUpHooks.pfnAssistantZoomNotice, 0);
    VwZoomDragEnter(EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr));
}

void VwZoomDragEnd()
{
    // Mirrors VwZoomDragBegin: the mode is left before the shadow cursor resumes.
    VwZoomDragLeave(EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr));
    VwShadowCursorResume();
    EngCallHook(g_wndUpHooks.pfnAssistantZoomNotice, 1);
}
