// docgroupwnd.cpp: the document group view's window and its size for a client rectangle.
#include "frame/docgroupwnd.h"

#include "core/app.h"
#include "core/hidebars.h"
#include "dialogs/21/modelessseams.h"
#include "dialogs/24/seams.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/facingpages.h"
#include "frame/docchildren.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/contitem.h"
#include "platform/afx/doc.h"
#include "platform/afx/except.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>

namespace {
constexpr UINT kStrInsertObjectFailed = 6646;
constexpr UINT kInsertObjectFailedStyle = 0x40;
}  // namespace

IMPLEMENT_DYNCREATE(CDocGroupWnd, CView)

BEGIN_MESSAGE_MAP(CDocGroupWnd, CView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_COMMAND(ID_OLE_INSERT_NEW, OnInsertObject)
END_MESSAGE_MAP()

CDocGroupWnd::CDocGroupWnd() : m_rcInsetOuter{0, 0, 0, 0}, m_rcInsetInner{0, 0, 0, 0}
{
}

BOOL CDocGroupWnd::OnEraseBkgnd(HDC hDC)
{
    // In two-page view the pages stand on this view's own background; otherwise the document
    // window covers it.
    if (VwFacingEraseGroup(m_hWnd, hDC))
        return TRUE;
    CView::OnEraseBkgnd(hDC);
    return TRUE;
}

void CDocGroupWnd::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CDocGroupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

void CDocGroupWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CView::CalcWindowRect(lpClientRect, nAdjustType);
    if (nAdjustType != adjustOutside)
        return;
    lpClientRect->left -= m_rcInsetOuter.left + m_rcInsetInner.left;
    lpClientRect->top -= m_rcInsetOuter.top + m_rcInsetInner.top;
    lpClientRect->right += m_rcInsetOuter.right + m_rcInsetInner.right;
    lpClientRect->bottom += m_rcInsetOuter.bottom + m_rcInsetInner.bottom;
}

// The document window draws the document; the group view itself draws nothing.
void CDocGroupWnd::OnDraw(CDC*)
{
}

int CDocGroupWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The document window of the pane: a failed creation fails the group view's.
    auto* pClient = new CDocClientWnd;
    if (!pClient->CreateClient(m_hWnd, kVwDocClientId)) {
        delete pClient;
        return -1;
    }
    m_hClient = pClient->m_hWnd;
    // Until the reveal-codes pane is opened the document window is the view's only pane and
    // fills it; every size change of the view lays it out again.
    m_panes.hView = m_hWnd;
    m_panes.hPane1 = m_hClient;
    // The frame's record names its group view and the pane the focus goes back to.
    const HWND hFrame = ::GetParent(m_hWnd);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo != nullptr) {
        pInfo->groupView = m_hWnd;
        pInfo->paneWnd = m_hClient;
    }
    // The document the styles editor's host dialog embeds has its pane only: no bars, no ruler;
    // so has a view in no document window (no record).
    if (pInfo == nullptr ||
        (g_hFrmDocHostDlg != nullptr && (hFrame == g_hFrmDocHostDlg || ::IsChild(g_hFrmDocHostDlg, hFrame))))
        return 0;
    if (!FrmCreatePanes(m_hWnd) || !FrmCreateScrollBars(hFrame))
        return -1;
    // A document opened while codes are shown on new documents opens with its pane shown.
    if (const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame); pExtra != nullptr && pExtra->hRevealPane != nullptr)
        RvcShowRevealCodes(hFrame);
    return 0;
}

void CDocGroupWnd::OnInsertObject()
{
    COleInsertDialog dlg;
    if (dlg.DoModal() != IDOK)
        return;
    BeginWaitCursor();
    CContItem* pItem = nullptr;
    try {
        pItem = new CContItem(GetDocument());
        if (!dlg.CreateItem(pItem))
            AfxThrowMemoryException();
        // A new object opens for editing at once; one made from a file or a link is shown as is.
        if (dlg.GetSelectionType() == 0)
            pItem->DoVerb(OLEIVERB_SHOW, this);
        m_pSelection = pItem;
        if (GetDocument() != nullptr)
            GetDocument()->UpdateAllViews(nullptr);
    } catch (CException* e) {
        if (pItem != nullptr)
            pItem->Delete();
        e->Delete();
        const std::string strText = WresLoadText(kWresModuleLanguage, kStrInsertObjectFailed);
        const std::string strCaption = WresLoadText(kWresModuleLanguage, kStrAppTitle);
        MessageBoxA(m_hWnd, strText.c_str(), strCaption.c_str(), kInsertObjectFailedStyle);
    }
    EndWaitCursor();
}

void CDocGroupWnd::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    HWND hControl = nullptr;
    const HWND hDlg = DlgModelessDialog(&hControl);
    if (hDlg != nullptr && IsWindow(hDlg)) {
        if (!DlgStylesEditorActive())
            PostMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hControl), TRUE);
        return;
    }
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->paneWnd != nullptr && IsWindow(pInfo->paneWnd))
        ::SetFocus(pInfo->paneWnd);
}

void CDocGroupWnd::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    m_panes.hView = m_hWnd;
    FrmGroupOnSize(&m_panes);
}
