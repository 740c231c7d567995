// docbuttons.cpp: the application bar's document buttons and their drop target.
#include "bars/docbuttons.h"

#include "bars/menus.h"
#include "frame/wincommands.h"
#include "core/app.h"
#include "core/hints.h"
#include "core/settingreaders.h"
#include "core/wndhelpers.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/dragdrop.h"
#include "frame/appbar/appbar.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/mainservices.h"
#include "platform/afx/frame.h"
#include "platform/afx/oledrop.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UINT kStrDropRefused = 2423;
constexpr UINT kStrCaption = 5477;
constexpr UINT kDropMessageStyle = 0x40;
constexpr WORD kHintPlacement = 2;

// Holds the windows whose drop target registration succeeded; BarInDragDropList answers from it.
std::vector<HWND>& DropWindows()
{
    static std::vector<HWND> s_windows;
    return s_windows;
}

// Gives null for -1 and for an index past the end, so callers can pass on a hit test or search
// result without checking it.
BARDOCITEM* ItemAt(int i)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr || i < 0 || size_t(i) >= pList->items.size())
        return nullptr;
    return pList->items[size_t(i)];
}

void Repaint()
{
    if (const BARDOCBUTTONS* pList = BarDocButtons(); pList != nullptr && pList->hBar != nullptr)
        InvalidateRect(pList->hBar, nullptr, FALSE);
}

// The right edge of the pane's visible width: buttons beyond it are not shown and not hit.
int VisibleRight()
{
    const BARAPPGEOMETRY& g = g_barAppGeometry;
    return g.left + g.cxTotal;
}

// Keeps the pair of fields in step: m_iHover names a button only while the timer runs. With no
// timer running it just resets them.
void StopHoverTimer(CQMTBDropTarget& target)
{
    if (target.m_uHoverTimer != 0)
        (void)WtimKillTimer(target.m_hWndBar, kBarDropHoverTimer);
    target.m_uHoverTimer = 0;
    target.m_iHover = -1;
}

void SetHot(BARDOCBUTTONS& list, int iHot)
{
    // Mouse moves come in large numbers, so the bar is repainted only when the hot button changes.
    if (list.iHot == iHot)
        return;
    list.iHot = iHot;
    Repaint();
}

// The hint of button i: its document's name with every backslash doubled.
void ShowButtonHint(const BARDOCBUTTONS& list, int i)
{
    if (!g_appEnvSettings.fDisplayQuicktips)
        return;
    const BARDOCITEM* pItem = ItemAt(i);
    if (pItem == nullptr)
        return;
    // Leaves room for a name in which every character is a backslash and is doubled.
    char szText[2 * kBarDocButtonTextMax + 2];
    std::strncpy(szText, pItem->szText, sizeof szText - 1);
    // strncpy writes no terminator when the name fills the whole count.
    szText[sizeof szText - 1] = '\0';
    (void)BarDoubleChar(szText, sizeof szText, '\\');
    RECT rc{};
    BarDocButtonRect(i, &rc);
    POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    // ClientToScreen converts one point at a time, so the two corners are converted separately.
    ClientToScreen(list.hBar, &pts[0]);
    ClientToScreen(list.hBar, &pts[1]);
    const RECT rcScreen{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    (void)AppShowHint(list.hBar, -1, szText, kHintPlacement, 0, &rcScreen, 0);
}

}  // namespace

int BarDocButtonHitTest(POINT pt)
{
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr)
        return -1;
    for (size_t i = 0; i < pList->items.size(); ++i) {
        RECT rc{};
        BarDocButtonRect(static_cast<int>(i), &rc);
        // A button that is cut off takes no hits at all: with the visible edge at 400, a button
        // from 350 to 420 is not hit even at x 360.
        if (PtInRect(&rc, pt))
            return rc.right <= VisibleRight() ? static_cast<int>(i) : -1;
    }
    return -1;
}

// Buttons are identified by their frame window. A null strip or an unknown window gives -1, which
// ItemAt turns into null.
int BarFindItemIndex(const BARDOCBUTTONS* pStrip, HWND hData)
{
    if (pStrip == nullptr)
        return -1;
    for (size_t i = 0; i < pStrip->items.size(); ++i) {
        if (pStrip->items[i]->hDocWnd == hData)
            return static_cast<int>(i);
    }
    return -1;
}

// Starts a press that BarPaneMouseMove follows and BarPaneMouseUp ends. FALSE means that nothing
// was pressed: no button was hit, or it is the current one or disabled.
BOOL BarPaneMouseDown(APPBARPANE* pPane, POINT pt)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pPane == nullptr || pList == nullptr)
        return FALSE;
    const int i = BarDocButtonHitTest(pt);
    const BARDOCITEM* pItem = ItemAt(i);
    if (pItem == nullptr || i == pList->iCurrent || !pItem->fEnabled)
        return FALSE;
    pList->iPressed = i;
    pList->fPressedLook = TRUE;
    Repaint();
    // With the capture the bar also gets the release when the pointer has left it.
    SetCapture(pPane->hWndBar);
    pPane->fPressed = TRUE;
    return TRUE;
}

// Has two modes. During a press only the pressed look changes, and the hot button stays as it was;
// otherwise the button under the pointer becomes hot and shows its hint.
void BarPaneMouseMove(APPBARPANE* pPane, POINT pt)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pPane == nullptr || pList == nullptr)
        return;
    const int i = BarDocButtonHitTest(pt);
    if (pPane->fPressed) {
        // The button looks pressed only while the pointer is on it, which shows whether a release
        // would count.
        const BOOL fLook = i == pList->iPressed;
        if (fLook != pList->fPressedLook) {
            pList->fPressedLook = fLook;
            Repaint();
        }
        return;
    }
    // A drag running out of a document window passes over the buttons without lighting them.
    if (i < 0 || g_vwDrag.hSource != nullptr) {
        SetHot(*pList, -1);
        return;
    }
    // Compared before SetHot overwrites iHot, so that the hint is shown once on entering a button
    // and not on each move.
    const bool bNew = i != pList->iHot;
    SetHot(*pList, i);
    if (bNew)
        ShowButtonHint(*pList, i);
}

BOOL BarPaneMouseUp(APPBARPANE* pPane, POINT pt)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pPane == nullptr || pList == nullptr || !pPane->fPressed)
        return FALSE;
    // Must be cleared before the closing BarPaneMouseMove, which would otherwise take its press
    // branch and set no hot button.
    pPane->fPressed = FALSE;
    if (GetCapture() == pPane->hWndBar)
        ReleaseCapture();
    // The index is copied because the press is ended before the document is activated.
    const int iPressed = pList->iPressed;
    pList->iPressed = -1;
    pList->fPressedLook = FALSE;
    // Releasing elsewhere cancels the press, and so does an open modal dialog. If the pressed
    // button was removed meanwhile, iPressed is -1 and BarDocButtonActivate finds no item.
    if (BarDocButtonHitTest(pt) == iPressed && g_nDlgModalDepth == 0)
        BarDocButtonActivate(iPressed);
    else
        pList->iHot = -1;
    Repaint();
    BarPaneMouseMove(pPane, pt);
    return TRUE;
}

BOOL BarPaneIsCurrentButton(APPBARPANE* pPane, POINT pt)
{
    const BARDOCBUTTONS* pList = BarDocButtons();
    if (pPane == nullptr || pList == nullptr)
        return FALSE;
    const int i = BarDocButtonHitTest(pt);
    return i >= 0 && i == pList->iCurrent;
}

// Works out the hot button from the cursor's present position, for when no mouse message brings
// one.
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

BOOL BarPaneDropHoverActive(APPBARPANE* pPane)
{
    return pPane != nullptr && pPane->pDropTarget != nullptr && pPane->pDropTarget->m_uHoverTimer != 0;
}

HWND BarPaneDropHoverWindow(APPBARPANE* pPane)
{
    if (pPane == nullptr || pPane->pDropTarget == nullptr)
        return nullptr;
    // m_iHover is -1 while no wait is running, and the answer is then null.
    const BARDOCITEM* pItem = ItemAt(pPane->pDropTarget->m_iHover);
    return pItem != nullptr ? pItem->hDocWnd : nullptr;
}

void BarPaneDropTimer(APPBARPANE* pPane, HWND hWndBar, UINT_PTR uTimer)
{
    if (pPane == nullptr || pPane->pDropTarget == nullptr)
        return;
    CQMTBDropTarget& target = *pPane->pDropTarget;
    // Killing a timer does not remove a WM_TIMER already in the queue. Such a late message finds
    // m_iHover at -1 and is dropped here.
    if (uTimer != kBarDropHoverTimer || hWndBar != target.m_hWndBar || target.m_iHover < 0)
        return;
    // One activation per wait: the timer stops here, so a drag still held over the button does
    // not bring the document forward again every half second.
    const int iHover = target.m_iHover;
    // This resets m_iHover, which is why the index was copied first.
    StopHoverTimer(target);
    if (const BARDOCITEM* pItem = ItemAt(iHover); pItem != nullptr)
        BarDocButtonActivateWindow(pItem->hDocWnd);
}

// Refuses a null window and one that already has a button. The list owns the new item until
// BarDocButtonRemoveWindow deletes it.
BOOL BarDocButtonAdd(HWND hFrame)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr || hFrame == nullptr || BarFindItemIndex(pList, hFrame) >= 0)
        return FALSE;
    auto* pItem = new (std::nothrow) BARDOCITEM{hFrame, {}};
    if (pItem == nullptr)
        return FALSE;
    // The title is copied here; this function does not follow later changes to it.
    GetWindowTextA(hFrame, pItem->szText, sizeof pItem->szText);
    pList->items.push_back(pItem);
    BarDocButtonsResize(0);
    return TRUE;
}

// Takes the entry out and moves the three stored indices with it, but does not delete the item;
// that is the caller's task. Removing button 1 while iCurrent is 3 and iHot is 1 leaves them at 2
// and -1.
void BarDocButtonsRemoveEntry(BARDOCBUTTONS* pStrip, int i)
{
    if (pStrip == nullptr || i < 0 || size_t(i) >= pStrip->items.size())
        return;
    for (int* pIndex : {&pStrip->iCurrent, &pStrip->iPressed, &pStrip->iHot}) {
        if (*pIndex == i)
            *pIndex = -1;
        else if (*pIndex > i)
            --*pIndex;
    }
    pStrip->items.erase(pStrip->items.begin() + i);
}

void BarDocButtonRemoveWindow(HWND hFrame)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    const int i = BarFindItemIndex(pList, hFrame);
    if (i < 0)
        return;
    // The drop target keeps an index of its own, which needs the same shift. If the removed button
    // was the one waited on, the wait ends, so the timer cannot activate its neighbour.
    if (APPBARPANE* pPane = g_frmAppBar.pPane; pPane != nullptr && pPane->pDropTarget != nullptr) {
        CQMTBDropTarget& target = *pPane->pDropTarget;
        if (target.m_iHover == i)
            StopHoverTimer(target);
        else if (target.m_iHover > i)
            --target.m_iHover;
    }
    // The pointer is fetched before the entry is erased, as the index then belongs to the next
    // button.
    BARDOCITEM* pItem = pList->items[size_t(i)];
    BarDocButtonsRemoveEntry(pList, i);
    delete pItem;
    BarDocButtonsResize(0);
    Repaint();
}

void BarDocButtonActivate(int i)
{
    if (const BARDOCITEM* pItem = ItemAt(i); pItem != nullptr)
        BarDocButtonActivateWindow(pItem->hDocWnd);
}

void BarDocButtonActivateWindow(HWND hFrame)
{
    // Items hold plain window handles, so the window may already be gone.
    if (hFrame == nullptr || !IsWindow(hFrame))
        return;
    // A minimised frame is only restored; the walk below is for frames that are already open.
    if (IsIconic(hFrame)) {
        ShowWindow(hFrame, SW_SHOWNOACTIVATE);
        ShowWindow(hFrame, SW_RESTORE);
        return;
    }
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr)
        return;
    CSwitchDocEnumerator walk(pInfo->documentNumber);
    (void)walk.EnumerateAll();
}

void BarDocButtonsSetAllEnabled(BOOL fEnabled)
{
    BARDOCBUTTONS* pList = BarDocButtons();
    if (pList == nullptr)
        return;
    bool bChanged = false;
    for (BARDOCITEM* pItem : pList->items) {
        // The new state is stored for every item, while changes are only noted, so there is at
        // most one repaint.
        bChanged = bChanged || pItem->fEnabled != fEnabled;
        pItem->fEnabled = fEnabled;
    }
    if (bChanged)
        Repaint();
}

void BarDocButtonsSetEnabledByWindow(HWND hFrame, BOOL fEnabled)
{
    BARDOCITEM* pItem = ItemAt(BarFindItemIndex(BarDocButtons(), hFrame));
    if (pItem == nullptr || pItem->fEnabled == fEnabled)
        return;
    pItem->fEnabled = fEnabled;
    Repaint();
}

HRESULT BarRegisterDropTarget(HWND hWnd, IDropTarget* pTarget)
{
    const HRESULT hr = RegisterDragDrop(hWnd, pTarget);
    // Only a successful registration is recorded, so a window that was refused does not appear in
    // the list.
    if (hr == S_OK)
        DropWindows().push_back(hWnd);
    return hr;
}

HRESULT BarRevokeDropTarget(HWND hWnd)
{
    auto& windows = DropWindows();
    // The window leaves the list whatever RevokeDragDrop answers. One that was not listed changes
    // nothing here.
    windows.erase(std::remove(windows.begin(), windows.end(), hWnd), windows.end());
    return RevokeDragDrop(hWnd);
}

BOOL BarInDragDropList(HWND hWnd)
{
    const auto& windows = DropWindows();
    return hWnd != nullptr && std::find(windows.begin(), windows.end(), hWnd) != windows.end();
}

// ---- The drop target's drag events ----

HRESULT CQMTBDropTarget::DragEnter(IDataObject* /*pDataObj*/, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    // Entering counts as a first move. The data is not looked at, so the buttons react to a drag
    // of any kind.
    return DragOver(grfKeyState, pt, pdwEffect);
}

HRESULT CQMTBDropTarget::DragOver(DWORD /*grfKeyState*/, POINTL pt, DWORD* pdwEffect)
{
    // OLE gives the point in screen coordinates, while the hit test needs those of the bar.
    POINT ptClient{pt.x, pt.y};
    ScreenToClient(m_hWndBar, &ptClient);
    const int i = BarDocButtonHitTest(ptClient);
    const BARDOCBUTTONS* pList = BarDocButtons();
    DWORD dwEffect = DROPEFFECT_NONE;
    if (pList != nullptr && i >= 0 && i == pList->iCurrent) {
        dwEffect = DROPEFFECT_MOVE;
        // The current document is already the active one, so there is nothing to wait for.
        StopHoverTimer(*this);
    } else {
        // Going from button 1 to 2 ends the wait for 1 here, and a full new one starts below.
        // Staying on 2 leaves its timer running, since restarting it on each call would keep it
        // from ever firing.
        if (m_uHoverTimer != 0 && m_iHover != i)
            StopHoverTimer(*this);
        if (i >= 0) {
            if (m_uHoverTimer == 0) {
                m_uHoverTimer = WtimSetTimer(m_hWndBar, kBarDropHoverTimer, kBarDropHoverMs);
                // If no timer could be set, the index stays -1 and the next DragOver tries again.
                m_iHover = m_uHoverTimer != 0 ? i : -1;
            }
            dwEffect = DROPEFFECT_MOVE;
        }
    }
    if (pdwEffect != nullptr)
        *pdwEffect = dwEffect;
    return S_OK;
}

HRESULT CQMTBDropTarget::DragLeave()
{
    // Without this the timer could bring a document forward after the drag has left the bar.
    StopHoverTimer(*this);
    return S_OK;
}

// The buttons take no data: the drop is refused with a message and the active document's frame
// comes back to the front. The drop itself was handled, so the answer is success.
HRESULT CQMTBDropTarget::Drop(IDataObject* /*pDataObj*/, DWORD /*grfKeyState*/, POINTL /*pt*/, DWORD* pdwEffect)
{
    // OLE does not call DragLeave after a drop. The timer must also stop before the message box,
    // whose message loop would still deliver it.
    StopHoverTimer(*this);
    // Tells the source that nothing was moved, so it has no reason to delete its data.
    if (pdwEffect != nullptr)
        *pdwEffect = DROPEFFECT_NONE;
    const std::string strText = WresLoadText(kWresModuleLanguage, kStrDropRefused);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kStrCaption);
    MessageBoxA(nullptr, strText.c_str(), strCaption.c_str(), kDropMessageStyle);
    if (CFrameWnd* pActive = FrmActiveFrame(); pActive != nullptr)
        BarDocButtonActivateWindow(pActive->GetSafeHwnd());
    return S_OK;
}
