// appbar_test.cpp: the bar window: its class and place in the frame, sizing, erasing and painting
// with a paint callback, its private messages and the help request.
#include "frame/appbar/appbar.h"

#include "bars/docbuttons.h"
#include "bars/notifyseams.h"
#include "core/linkwnd.h"
#include "core/wndhelpers.h"
#include "frame/appbar/barfixture.h"
#include "frame/appbar/statusarea.h"
#include "platform/afx/oledrop.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppBar = BarTest;

int s_cAppBarCallbacks = 0;
RECT s_rcAppBarCallbackClient{};

void AppBarTestCallback(HWND /*hWnd*/, HDC /*hdc*/, const RECT* /*prcPaint*/, const RECT* prcClient)
{
    ++s_cAppBarCallbacks;
    s_rcAppBarCallbackClient = *prcClient;
}

TEST_F(AppBar, TheBarIsAChildAlongTheBottomOfItsFrame)
{
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), kAppBarClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(GetDlgCtrlID(m_hBar), static_cast<int>(kAppBarId));
    EXPECT_EQ(GetParent(m_hBar), m_hParent);
    const LONG lStyle = GetWindowLongA(m_hBar, GWL_STYLE);
    EXPECT_NE(lStyle & WS_CHILD, 0);
    EXPECT_NE(lStyle & WS_CLIPSIBLINGS, 0);
    RECT rcParent{};
    GetClientRect(m_hParent, &rcParent);
    RECT rcBar{};
    GetWindowRect(m_hBar, &rcBar);
    MapWindowPoints(nullptr, m_hParent, reinterpret_cast<POINT*>(&rcBar), 2);
    EXPECT_EQ(rcBar.left, 0);
    EXPECT_EQ(rcBar.right, rcParent.right);
    EXPECT_EQ(rcBar.bottom, rcParent.bottom) << "its height less one, from bottom - height + 1";
    EXPECT_EQ(rcBar.bottom - rcBar.top, g_frmAppBar.cyBar - 1);
    EXPECT_EQ(g_frmAppBar.cyBar, AppBarHeightForFont(g_frmAppBar.hFont, nullptr, nullptr));
    EXPECT_NE(g_frmAppBar.atomClass, 0) << "registered once and kept";
}

TEST_F(AppBar, SizingPlacesTheAreaAtTheRightAndKeepsThePaneForMinimised)
{
    Row({{10, 1, 50}, {12, 1, 30}});
    const int cxArea = m_pArea->cxTotal;   // 94
    SendMessageA(m_hBar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 20));
    EXPECT_EQ(m_pArea->x, 400 - cxArea - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_boxes[0]->m_x, m_pArea->x + m_pArea->cxBorder);
    const APPBARPANE* pPane = g_frmAppBar.pPane;
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->cx, 400 - cxArea - g_frmAppBar.cxPaneMargin - pPane->cxBorder);
    const int cxPane = pPane->cx;
    SendMessageA(m_hBar, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(300, 20));
    EXPECT_EQ(pPane->cx, cxPane) << "minimised: the pane keeps its size";

    // Narrower than the area: the area takes the whole width less the pane margin.
    SendMessageA(m_hBar, kAppBarMsgRelayout, SIZE_RESTORED, MAKELPARAM(60, 20));
    EXPECT_EQ(m_pArea->cxTotal, 60 - g_frmAppBar.cxPaneMargin);
    EXPECT_EQ(pPane->cx, 1 - pPane->cxBorder) << "the pane is given a width of 1";
}

TEST_F(AppBar, EraseFillsOnlyWhileACallbackPaints)
{
    RECT rc{};
    GetClientRect(m_hBar, &rc);
    DibDc dib(rc.right, rc.bottom);
    for (int i = 0; i < dib.cx * dib.cy; ++i)
        dib.bits[i] = 0x00FF0000;   // red
    EXPECT_EQ(SendMessageA(m_hBar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.hdc), 0), 1);
    EXPECT_EQ(dib.bits[0], 0x00FF0000u) << "nothing erased without a callback";
    const BARPAINTPROC pfnOld = BarSetNotifyCallback(AppBarTestCallback, FALSE);
    EXPECT_EQ(SendMessageA(m_hBar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.hdc), 0), 1);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const uint32_t uFace = (GetRValue(crFace) << 16) | (GetGValue(crFace) << 8) | GetBValue(crFace);
    EXPECT_EQ(dib.bits[0] & 0x00FFFFFF, uFace);
    BarSetNotifyCallback(pfnOld, FALSE);
}

TEST_F(AppBar, ACallbackPaintsInPlaceOfThePaneAndTheArea)
{
    Row({{10, 1, 50}});
    s_cAppBarCallbacks = 0;
    const BARPAINTPROC pfnOld = BarSetNotifyCallback(AppBarTestCallback, TRUE);
    EXPECT_EQ(pfnOld, nullptr);
    EXPECT_EQ(s_cAppBarCallbacks, 1) << "asked to repaint at once";
    RECT rc{};
    GetClientRect(m_hBar, &rc);
    EXPECT_EQ(s_rcAppBarCallbackClient.right, rc.right);
    m_boxes[0]->m_nChange = 1;
    EXPECT_EQ(m_pArea->RefreshAll(FALSE), 0);
    EXPECT_EQ(SendMessageA(m_hBar, kAppBarMsgSetCallback, 0, 0), 0);
    EXPECT_EQ(BarNotifyCallback(), nullptr) << "0x1405 installs (here: removes) a callback";
}

TEST_F(AppBar, ThePrivateMessagesAnswerTheContextAndTheClientRectangle)
{
    RECT rc{1, 2, 3, 4};
    SendMessageA(m_hBar, kAppBarMsgClientRect, 0, reinterpret_cast<LPARAM>(&rc));
    RECT rcClient{};
    GetClientRect(m_hBar, &rcClient);
    EXPECT_EQ(rc.right, rcClient.right);
    EXPECT_EQ(rc.bottom, rcClient.bottom);
    const HDC hdc = reinterpret_cast<HDC>(SendMessageA(m_hBar, kAppBarMsgGetDC, 0, 0));
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(hdc, m_pArea->hdc) << "the area's shared context";
    SendMessageA(m_hBar, kAppBarMsgReleaseDC, 0, reinterpret_cast<LPARAM>(hdc));
    EXPECT_EQ(m_pArea->hdc, nullptr);
}

TEST_F(AppBar, TheHelpRequestGetsTheBarsContext)
{
    const UINT uHelp = WutlLinkHelpMessage();
    ASSERT_NE(uHelp, 0u);
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    req.bFlags = 0x10;
    EXPECT_EQ(SendMessageA(m_hBar, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&req)), kFrmHelpContextFound);
    EXPECT_EQ(req.dwContext, kAppBarHelpContext);
    LINKHELPREQ reqPlain{};
    EXPECT_EQ(SendMessageA(m_hBar, uHelp, kHelpContext, reinterpret_cast<LPARAM>(&reqPlain)), 0);
    EXPECT_EQ(reqPlain.dwContext, 0u);
}

// The bar paints its boxes on the frame's image: a latched frame shows up where the box stands.
TEST_F(AppBar, TheBarPaintsItsFaceOnTheFramesImage)
{
    Row({{10, 1, 50}});
    InvalidateRect(m_hBar, nullptr, TRUE);
    UpdateWindow(m_hBar);
    cairo_surface_t* pSurface = WndGetSurface(m_hParent);
    ASSERT_NE(pSurface, nullptr);
    RECT rcBar{};
    GetWindowRect(m_hBar, &rcBar);
    RECT rcParent{};
    GetWindowRect(m_hParent, &rcParent);
    const int y = rcBar.top - rcParent.top + 1;
    EXPECT_EQ(PixAt(pSurface, 2, y), GetSysColor(COLOR_BTNFACE)) << "the pane's face";
    EXPECT_EQ(PixAt(pSurface, rcBar.right - rcParent.left - 2, y), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

namespace {

// The pane makes the bar's drop target, holds one reference of it and registers it for the bar
// window, which then takes drags; the bar's end takes the registration back and the target goes.
TEST_F(AppBar, ThePaneRegistersTheBarsDropTargetUntilTheBarEnds)
{
    APPBARPANE* pPane = g_frmAppBar.pPane;
    ASSERT_NE(pPane, nullptr);
    CQMTBDropTarget* pTarget = pPane->pDropTarget;
    ASSERT_NE(pTarget, nullptr);
    EXPECT_EQ(pTarget->m_hWndBar, m_hBar);
    EXPECT_EQ(pTarget->m_pPane, pPane);
    EXPECT_NE(COleDropTarget::FromHandle(m_hBar), nullptr) << "registered for the bar window";
    // The pane's reference and the registration's: one more taken and given back here.
    IDropTarget* pAsked = nullptr;
    ASSERT_EQ(pTarget->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&pAsked)), S_OK);
    EXPECT_EQ(pAsked, static_cast<IDropTarget*>(pTarget));
    EXPECT_EQ(pTarget->Release(), 2u);
    void* pOther = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(pTarget->QueryInterface(IID_IDataObject, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    // The drag events stand in for the document buttons' and take nothing yet.
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(pTarget->DragOver(0, POINTL{5, 5}, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
    DestroyWindow(m_hBar);
    EXPECT_EQ(g_frmAppBar.pPane, nullptr);
    EXPECT_EQ(COleDropTarget::FromHandle(m_hBar), nullptr);
    EXPECT_EQ(RevokeDragDrop(m_hBar), DRAGDROP_E_NOTREGISTERED) << "revoked with the bar";
}

// A timer tick the area does not take goes to the pane: the drop-hover step while the drop target
// waits on a button, between the view's steps of a drag over another window; else the pane's
// hover follows the pointer.
TEST_F(AppBar, ATimerTickRunsTheDropHoverStepOnlyWhileADragWaits)
{
    CQMTBDropTarget* pTarget = g_frmAppBar.pPane->pDropTarget;
    ASSERT_NE(pTarget, nullptr);
    const HWND hDoc = CreateWindowExA(0, "STATIC", "Doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 80, 60, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_TRUE(BarDocButtonAdd(hDoc));
    const BARDOCBUTTONS* pList = BarDocButtons();
    RECT rc{};
    BarDocButtonRect(0, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(m_hBar, &pt);
    SetCursorPos(pt.x, pt.y);
    constexpr UINT_PTR kDropHoverTimer = 8;
    // No drag waits: the hover is checked again at the pointer.
    SendMessageA(m_hBar, WM_TIMER, kDropHoverTimer, 0);
    EXPECT_EQ(pList->iHot, 0);
    // A drag waits over the button of a minimised document: the tick brings it back, once.
    ShowWindow(hDoc, SW_MINIMIZE);
    pTarget->m_uHoverTimer = kDropHoverTimer;
    pTarget->m_iHover = 0;
    SendMessageA(m_hBar, WM_TIMER, kDropHoverTimer, 0);
    EXPECT_FALSE(IsIconic(hDoc));
    EXPECT_EQ(pTarget->m_uHoverTimer, 0u);
    EXPECT_EQ(pTarget->m_iHover, -1);
    BarDocButtonRemoveWindow(hDoc);
    DestroyWindow(hDoc);
}

}  // namespace
