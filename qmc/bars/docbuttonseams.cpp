// docbuttonseams.cpp: stand-ins for the document buttons' mouse and drop work.
#include "bars/docbuttonseams.h"

#include "core/wndhelpers.h"
#include "frame/appbar/appbar.h"
#include "platform/afx/oledrop.h"
#include "platform/win/cursor.h"
#include "engine/seamlog.h"
#include "platform/win/msgbox.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"

namespace {

// The document button at pt, or -1.
int DocButtonAt(POINT pt)
{
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr)
        return -1;
    for (size_t i = 0; i < pList->items.size(); ++i) {
        RECT rc{};
        BarDocButtonRect(static_cast<int>(i), &rc);
        if (PtInRect(&rc, pt))
            return static_cast<int>(i);
    }
    return -1;
}

int s_iPressed = -1;

}  // namespace

// SEAM: the pane will draw the button pressed, capture the mouse and take drags of it; the
// stand-in remembers the button under the point.
BOOL BarPaneMouseDown(APPBARPANE* /*pPane*/, POINT pt)
{
    s_iPressed = DocButtonAt(pt);
    return s_iPressed >= 0;
}

// SEAM: the pane will redraw the button and close or minimise its document by the button's
// state; the stand-in activates the pressed document window when released over its button.
BOOL BarPaneMouseUp(APPBARPANE* /*pPane*/, POINT pt)
{
    const int iPressed = s_iPressed;
    s_iPressed = -1;
    if (iPressed < 0)
        return FALSE;
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pList != nullptr && DocButtonAt(pt) == iPressed && static_cast<size_t>(iPressed) < pList->items.size()) {
        const HWND hDoc = pList->items[static_cast<size_t>(iPressed)]->hDocWnd;
        if (hDoc != nullptr && GetParent(hDoc) != nullptr)
            SendMessageA(GetParent(hDoc), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hDoc), 0);
    }
    return TRUE;
}

// SEAM: the pane will move its hover frame between buttons and show their tips; recorded.
void BarPaneMouseMove(APPBARPANE* /*pPane*/, POINT /*pt*/)
{
    EngSeamRecord("BarPaneMouseMove");
}

// SEAM: the pane will compare with the MDI client's active document; the stand-in answers
// whether a button lies at the point.
BOOL BarPaneIsCurrentButton(APPBARPANE* /*pPane*/, POINT pt)
{
    return DocButtonAt(pt) >= 0;
}

void BarPaneRecheckHover(APPBARPANE* pPane)
{
    if (pPane == nullptr || pPane->hWndBar == nullptr)
        return;
    POINT pt{};
    if (!GetCursorPos(&pt))
        return;
    ScreenToClient(pPane->hWndBar, &pt);
    BarPaneMouseMove(pPane, pt);
}

// SEAM: the document buttons will keep their drop-hover state in their controller; the stand-in
// reads the drop target's timer, which the stand-in drag events below never start.
BOOL BarPaneDropHoverActive(APPBARPANE* pPane)
{
    return pPane != nullptr && pPane->pDropTarget != nullptr && pPane->pDropTarget->m_uHoverTimer != 0;
}

// SEAM: as BarPaneDropHoverActive; the stand-in answers the window of the button the target
// remembers.
HWND BarPaneDropHoverWindow(APPBARPANE* pPane)
{
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pPane == nullptr || pPane->pDropTarget == nullptr || pList == nullptr)
        return nullptr;
    const int i = pPane->pDropTarget->m_iHover;
    return i >= 0 && size_t(i) < pList->items.size() ? pList->items[size_t(i)]->hDocWnd : nullptr;
}

// SEAM: the document buttons will activate the hovered document when the target's timer 8 fires;
// recorded.
void BarPaneDropTimer(APPBARPANE* /*pPane*/, HWND /*hWndBar*/, UINT_PTR uTimer)
{
    EngSeamRecord("BarPaneDropTimer", static_cast<LONG>(uTimer));
}

// SEAM: the drag events of the bar's drop target. The document buttons will hit-test the point,
// answer the move effect over another document's button and start the half-second hover timer
// there, and on a drop show message 2423 and bring the active document back; the stand-ins take
// nothing (effect none) and record the event.
HRESULT CQMTBDropTarget::DragEnter(IDataObject* /*pDataObj*/, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    return DragOver(grfKeyState, pt, pdwEffect);
}

HRESULT CQMTBDropTarget::DragOver(DWORD /*grfKeyState*/, POINTL /*pt*/, DWORD* pdwEffect)
{
    EngSeamRecord("CQMTBDropTarget::DragOver");
    if (pdwEffect != nullptr)
        *pdwEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CQMTBDropTarget::DragLeave()
{
    EngSeamRecord("CQMTBDropTarget::DragLeave");
    return S_OK;
}

HRESULT CQMTBDropTarget::Drop(IDataObject* /*pDataObj*/, DWORD /*grfKeyState*/, POINTL /*pt*/, DWORD* pdwEffect)
{
    EngSeamRecord("CQMTBDropTarget::Drop");
    if (pdwEffect != nullptr)
        *pdwEffect = DROPEFFECT_NONE;
    return E_NOTIMPL;
}
