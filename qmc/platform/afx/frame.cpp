// frame.cpp: CFrameWnd: creating its view and menu, the active view, laying out its bars and
// view, command routing and closing.
#include "platform/afx/frame.h"

#include "platform/afx/ctlbar.h"
#include "platform/afx/doc.h"
#include "platform/afx/winapp.h"
#include "platform/afx/winthread.h"

#include <algorithm>

// Runs a frame window around a document's view: creating it, sharing out its area, routing
// commands and closing. LoadFrame and Create send a CCreateContext through window creation, and
// OnCreate uses it to make the view as a child and then lays out the window. m_pViewActive links
// the parts, as it decides where commands and focus go and which document the frame stands for.
// Layout runs at once in RecalcLayout, or is noted by DelayRecalcLayout and done at the next idle
// message. The object deletes itself once its window is gone, so it must be made with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    // CreateEx wants a size, not corners: left 100 and right 500 give a width of 400.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd == nullptr ? nullptr : pParentWnd->m_hWnd, nullptr, pContext);
}

CFrameWnd::~CFrameWnd()
{
    // The window layer leaves a window's menu bar alone when the window goes: the frame owns
    // the menu it loaded. (A document template's shared menu stays with the template.)
    if (m_hMenuDefault != nullptr)
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString strTitle;
    strTitle.LoadString(nIDResource);
    // The resource text may hold several parts separated by newlines, and only the first is the
    // title: "Editor\nText" gives "Editor".
    const int nNewline = strTitle.Find('\n');
    if (nNewline >= 0)
        strTitle = strTitle.Left(nNewline);
    m_strTitle = strTitle;
    // A frame without a menu resource simply has no menu bar.
    m_hMenuDefault = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    return CreateEx(0, nullptr, strTitle, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd == nullptr ? nullptr : pParentWnd->m_hWnd, m_hMenuDefault, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context given to CreateEx comes back here as lpCreateParams. The cast is unchecked, so a
    // frame's creation parameter must be a CCreateContext or null.
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Answering -1 to WM_CREATE makes the window's creation fail, so a frame whose view cannot be
    // made does not come up at all.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The layout comes last because the view is created with an empty rectangle and gets its size
    // only here.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid; FALSE here would stop its creation.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = pObject == nullptr ? nullptr : DYNAMIC_DOWNCAST(CWnd, pObject);
    // Covers both an object that could not be made and one that is not a window. Deleting a null
    // pObject does nothing.
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A view that fails to be created deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Set before the views are told, so a handler that asks the frame already finds the new view.
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    // The old view hears first, then the new one, and both get the same pair of pointers. Either
    // may be null, when the frame had no view or loses its last one.
    if (pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* pFrame = GetActiveFrame();
    // A frame that holds other frames passes the question to the active one. The comparison with
    // this ends the recursion at a frame that is its own active frame.
    if (pFrame != nullptr && pFrame != this)
        return pFrame->GetActiveDocument();
    return m_pViewActive == nullptr ? nullptr : m_pViewActive->GetDocument();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Cleared even when the layout is skipped for a minimized window, since restoring it sends a
    // WM_SIZE that lays it out again.
    m_bLayoutPending = FALSE;
    if (m_hWnd == nullptr || IsIconic())
        return;
    // The range takes in every 16-bit child number, so any child may claim room by answering
    // WM_SIZEPARENT; the pane gets what is left.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    // Several requests before the next idle message end in a single layout.
    m_bLayoutPending = TRUE;
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                               LPCRECT lpRectClient, BOOL bStretch)
{
    // Each bar gets a pointer to this record and takes its strip out of rect. In an 800 by 600
    // client area, a bar that takes 30 from the top leaves 800 by 570 for the next child.
    AFX_SIZEPARENTPARAMS layout{};
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        GetClientRect(&layout.rect);
    // For reposExtra the four numbers are margins to take off each side, not a rectangle.
    if (nFlags == reposExtra && lpRectParam != nullptr) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    layout.bStretch = bStretch;
    // A query moves nothing: the bars only take their room out of the rectangle.
    layout.hDWP = nFlags == reposQuery ? nullptr : ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = nullptr;
    size_t nGuard = 0;
    // The z-order decides which bar takes its strip first. The counter bounds the walk in case the
    // sibling chain changes while bars handle the message.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr && nGuard++ < 10000;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const UINT nID = UINT(::GetDlgCtrlID(hChild));
        // The pane is only remembered here, because its size is known after the last bar has
        // answered. The test comes before the range test, as RecalcLayout's range includes the
        // pane's own number.
        if (nID == nIDLeftOver) {
            hWndLeftOver = hChild;
            continue;
        }
        if (nID >= nIDFirst && nID <= nIDLast)
            ::SendMessageA(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // The answer is the room that would be left over, in client coordinates.
    if (nFlags == reposQuery) {
        if (lpRectParam != nullptr)
            *lpRectParam = layout.rect;
        return;
    }
    // The handle is null when the deferred moves could not be set up or a step failed; then there
    // is nothing to add to.
    if (hWndLeftOver != nullptr && layout.hDWP != nullptr) {
        const CRect& rc = static_cast<const CRect&>(layout.rect);
        // Bars can take more than there is: a height of 20 less 50 for bars gives -30, which
        // becomes 0.
        layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rc.left, rc.top,
                                       std::max(0, int(rc.Width())), std::max(0, int(rc.Height())),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Bars and pane move together here, which avoids showing half-finished layouts.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    // Showing a bar must not take the activation from the window the user works in. The layout
    // that follows gives the bar its room or hands that room back to the view.
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means the caller has no wish: a minimized frame is restored, any other is just shown.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    ::BringWindowToTop(m_hWnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // The pane becomes the active view only when none was chosen before. It is not notified at
    // this point, as the frame itself has yet to be activated.
    if (m_pViewActive == nullptr) {
        CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, int(AFX_IDW_PANE_FIRST)));
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pWnd), /*bNotify=*/FALSE);
    }
    // Sent even when the frame stays hidden, and before it is shown, so the views are set up
    // before their first appearance.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, /*bDeep=*/TRUE, /*bOnlyPerm=*/TRUE);
    if (!bMakeVisible)
        return;
    CWinApp* pApp = AfxGetApp();
    const bool bMain = pApp != nullptr && pApp->m_pMainWnd == this;
    // The main window follows the show command the program was started with, when that is not 0;
    // other frames let ActivateFrame choose.
    ActivateFrame(bMain && pApp->m_nCmdShow != 0 ? pApp->m_nCmdShow : -1);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document) first, then the frame, then the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Each step runs only if the one before found no handler, so a view can override a command
    // that the frame or the application also handles.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, and a layout would shrink the view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Keys should reach the view, so the frame hands on the focus it gets, for instance when it is
    // activated.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) {
        m_pViewActive->SetFocus();
        return;
    }
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // The main window takes every document with it; a document that refuses keeps it.
        if (!pApp->SaveAllModified())
            return;
        // Kept in a local variable because m_hWnd cannot be read once CloseAllDocuments has
        // deleted this object.
        const HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        // A frame that showed one of the documents went with it, and so did this object.
        if (::IsWindow(hWnd))
            DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && !pDoc->SaveModified())
        return;
    // A document shown only in this frame closes with it.
    if (pDoc != nullptr && pDoc->m_bAutoDelete) {
        // With two views in two frames, closing the first frame finds the other and destroys only
        // its own window; closing the second finds none and closes the document.
        bool bOtherFrame = false;
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos != nullptr) {
            // GetNextView moves pos on, which ends the loop after the last view.
            if (pDoc->GetNextView(pos)->GetParentFrame() != this)
                bOtherFrame = true;
        }
        if (!bOtherFrame) {
            // Closing the document can take this frame with it, so nothing of the object is used
            // afterwards.
            pDoc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // WM_DESTROY reaches the frame before its children are destroyed, so from here on no command
    // or focus is sent to a view that is about to go.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // This is the last call for the window, and no member may be used after it.
    delete this;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The control bars update their own items when the idle loop sends them the same message.
    if (m_bLayoutPending)
        RecalcLayout();
    return 0;
}
