// mdi.cpp: CMDIFrameWnd and CMDIChildWnd: the MDI client, the MDI messages, the shared menus
// and the command route through the active child.
#include "platform/afx/mdi.h"

#include "platform/afx/afxstate.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/winapp.h"

// Runs a multiple document window on top of the system's MDI client: the frame creates the client,
// and both classes do most of their work by sending it WM_MDI messages. A child is made by
// WM_MDICREATE, with the creation context carried through the message to the child's OnCreate.
// Commands from menus and accelerators go to the active child first and to the frame after it.
// When activation changes, the child puts its shared menu, or the frame's default one, into the
// frame's menu bar. Unhandled messages must reach the MDI default procedures, so both classes
// override DefWindowProc.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

const RECT CMDIChildWnd::kRectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

namespace {

// The handles of objects that may be null, as the MDI messages take them.
WPARAM MdiWndParam(const CWnd* pWnd)
{
    return reinterpret_cast<WPARAM>(pWnd == nullptr ? nullptr : pWnd->m_hWnd);
}

HMENU MdiMenuHandle(const CMenu* pMenu)
{
    return pMenu == nullptr ? nullptr : pMenu->m_hMenu;
}

}  // namespace

// --- CMDIFrameWnd ---------------------------------------------------------------------------------

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The client needs the Window popup at creation, because it appends the list of open children
    // to it. Without a menu, or without such a popup, it gets null and keeps no list.
    const HMENU hWindowMenu = m_hMenuDefault == nullptr ? nullptr : GetWindowMenuPopup(m_hMenuDefault);
    return CreateClient(lpcs, hWindowMenu == nullptr ? nullptr : CMenu::FromHandle(hWindowMenu));
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    if (!MdiRegisterClientClass())
        return FALSE;
    // The client numbers its children's menu entries upwards from this first identifier.
    CLIENTCREATESTRUCT ccs{pWindowMenu == nullptr ? nullptr : pWindowMenu->m_hMenu, AFX_IDM_FIRST_MDICHILD};
    // The framework's children keep the styles they are made with (they start hidden and show
    // when their view is ready).
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_BORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // Of the frame's own style, just the scroll bar bits are passed on to the client.
    if (lpCreateStruct != nullptr)
        dwStyle |= DWORD(lpCreateStruct->style) & (WS_HSCROLL | WS_VSCROLL);
    // Created with no size: RecalcLayout later lays the window with the identifier
    // AFX_IDW_PANE_FIRST over the free client area. For a child window the menu argument carries
    // that identifier.
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, kMdiClientClass, nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

// Recognises the Window menu by its contents, not its title or position: the first popup directly
// in the bar that holds a command from the AFX_IDM_WINDOW range. Deeper submenus are not searched;
// null means there is none.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    const int nItems = ::GetMenuItemCount(hMenuBar);
    for (int i = 0; i < nItems; ++i) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        // A plain command in the bar has no submenu to look through.
        if (hPopup == nullptr)
            continue;
        const int nSub = ::GetMenuItemCount(hPopup);
        for (int k = 0; k < nSub; ++k) {
            const UINT nID = ::GetMenuItemID(hPopup, k);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, MdiWndParam(pWndActivate), 0);
}

// Asks the client for the active child. Null also comes back when there is no client yet or when
// the active window is not attached to a CMDIChildWnd.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    // The client answers the handle and writes the maximised state through the pointer in lParam.
    const HWND hActive = m_hWndMDIClient == nullptr
                             ? nullptr
                             : reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                                     reinterpret_cast<LPARAM>(&bMaximized)));
    // Without an active child the state is reported as FALSE.
    if (pbMaximized != nullptr)
        *pbMaximized = hActive != nullptr && bMaximized;
    CWnd* pWnd = CWnd::FromHandlePermanent(hActive);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd) : nullptr;
}

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, MdiWndParam(pWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, MdiWndParam(pWnd), 0);
}

// With no child named in wParam the client starts from the active one; lParam 0 steps to the next
// child, 1 to the previous.
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, WPARAM(nType), 0); }
void CMDIFrameWnd::MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0); }

// The client puts the new menu into the frame's bar, moves its list of children to the given
// popup, and answers the menu that was there before. The caller still has to redraw the bar, as
// OnUpdateFrameMenu does.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    const HMENU hOld = reinterpret_cast<HMENU>(
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(MdiMenuHandle(pFrameMenu)),
                       reinterpret_cast<LPARAM>(MdiMenuHandle(pWindowMenu))));
    return CMenu::FromHandle(hOld);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive == nullptr)
        return this;
    return pActive;
}

// The route is the active child's view, the child itself, then the base frame's route, and it
// stops at the first that handles the command.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != nullptr && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The active child's window first, so that its own OnCommand (and through it its view)
    // sees menu picks and accelerators before the frame does.
    CMDIChildWnd* pActive = MDIGetActive();
    // lParam is 0 for menu picks and accelerators; a control's notification carries its window
    // handle there and stays with the frame. A result other than 0 means that the child handled
    // the command.
    if (lParam == 0 && pActive != nullptr &&
        AfxCallWndProc(pActive, pActive->m_hWnd, WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The Window menu's list and the maximised child's system commands in the bar.
    if (lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000) {
        // System commands have 0xF in their top four bits: SC_CLOSE is 0xF060, and 0xF060 & 0xF000
        // is 0xF000. DefWindowProc here is DefFrameProc, which passes them to the active child.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The MDI keys, such as Ctrl+F4 and Ctrl+F6, must be tried before the base class can translate
    // or use the message.
    if (m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProc needs the client's handle to do the frame's part of the MDI work; the ordinary
    // default procedure would leave that out.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// --- CMDIChildWnd ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used, if it is an MDI frame.
    if (pParentWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
    }
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        // No window exists whose end would clean up this object, so the cleanup is run by hand.
        // After a failed Create the caller must not use the object.
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;
    // The default rectangle is a marker, not a position, so its edges must not be subtracted. It
    // turns into CW_USEDEFAULT for all four values, while edges 10, 20, 310, 220 give position 10,
    // 20 and size 300 by 200.
    const bool bDefault = EqualRect(&rect, &kRectDefault) != FALSE;
    CREATESTRUCT cs{};
    cs.style = LONG(dwStyle | WS_CHILD);
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.x = bDefault ? CW_USEDEFAULT : rect.left;
    cs.y = bDefault ? CW_USEDEFAULT : rect.top;
    cs.cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    // PreCreateWindow may change the structure, so the MDI record below is filled from cs and not
    // from the arguments.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The client takes this smaller record, which has no field for extended styles. The creation
    // context travels in its lParam, where OnCreate picks it up.
    MDICREATESTRUCTA mcs{cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy, DWORD(cs.style),
                         reinterpret_cast<LPARAM>(cs.lpCreateParams)};
    // Must come before the message: the client creates the window inside SendMessage, and
    // WM_CREATE already has to reach this object.
    AfxHookWindowCreate(this);
    const HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // The creation hook stays installed for the next creation, but must not attach a later
    // window to this object when this one never reached it.
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // Read before the next line clears it. The pointer still being set means that no window was
    // ever attached to this object.
    const bool bNeverAttached = st.pWndInit == this;
    st.pWndInit = nullptr;
    // If a window was attached and then failed, its destruction has already run PostNcDestroy, and
    // a second call would hit an object that is gone.
    if (hWnd == nullptr && bNeverAttached)
        PostNcDestroy();
    // The handle is tested first because after a failure this object may no longer exist, so
    // m_hWnd must not be read.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString strTitle;
    strTitle.LoadString(nIDResource);
    const int nNewline = strTitle.Find('\n');
    // Keeps the part before the first newline: "Text\nDocument" becomes "Text".
    if (nNewline >= 0)
        strTitle = strTitle.Left(nNewline);
    // Set before Create, since the child can be activated during its creation and
    // OnUpdateFrameMenu then reads the shared menu. Other kinds of template leave the member as it
    // is.
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr &&
        pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)))
        m_hMenuShared = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)->m_hMenuShared;
    // A parent that is not an MDI frame stays null here, and Create then tries the main window.
    CMDIFrameWnd* pFrame = nullptr;
    if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        pFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
    return Create(nullptr, strTitle, dwDefaultStyle, kRectDefault, pFrame, pContext);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // WM_MDICREATE hands the child the MDICREATESTRUCT, whose lParam is the creation context.
    const auto* pmcs = static_cast<const MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    return OnCreateHelper(lpcs, pmcs == nullptr ? nullptr : reinterpret_cast<CCreateContext*>(pmcs->lParam));
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The child's parent is the client and the client's parent is the frame, hence two steps up.
    const HWND hClient = ::GetParent(m_hWnd);
    CWnd* pFrame = CWnd::FromHandlePermanent(::GetParent(hClient));
    return pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pFrame)
                                                                              : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // This object is gone once the client has destroyed the window.
    MDIDestroy();
    // No member may be touched after MDIDestroy.
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    BOOL bMaximized = FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    CMDIChildWnd* pActive = pFrame == nullptr ? nullptr : pFrame->MDIGetActive(&bMaximized);
    // -1 leaves the choice to this method: a minimised child is restored, and a child that is not
    // active is maximised if the active one is.
    if (nCmdShow == -1) {
        if (IsIconic())
            nCmdShow = SW_RESTORE;
        else if (pActive != nullptr && pActive != this && bMaximized)
            nCmdShow = SW_SHOWMAXIMIZED;       // a new child takes the maximised one's place
        else
            nCmdShow = SW_SHOW;
    }
    // Showing the window runs handlers that may destroy it, and this object with it, so the handle
    // is kept in a local for the check below.
    const HWND hWnd = m_hWnd;
    ShowWindow(nCmdShow);
    if (::IsWindow(hWnd))
        MDIActivate();
}

void CMDIChildWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Named before it is shown, so the Window menu lists it by its document's title.
    if (pDoc != nullptr && (GetStyle() & FWS_ADDTOTITLE) != 0)
        SetWindowText(pDoc->GetTitle());
    CFrameWnd::InitialUpdateFrame(pDoc, bMakeVisible);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The title is left alone unless the caller asks for it and the frame has the style that ties
    // it to the document.
    if (!bAddToTitle || (GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr)
        SetWindowText(pDoc->GetTitle());
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Calls CWnd and not CFrameWnd, whose route goes on to the application. The MDI frame does
    // that step after the child, so the application comes last.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

// Going from child A to child B, A is told of its deactivation with B as the window being
// activated and leaves the menu alone; B then installs its own. The bar so changes once, not
// twice.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // The frame shows this child's menu while it is active, and its own once no child is.
    if (bActivate || pActivateWnd == nullptr)
        OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    // The view hears of the change too, named as both the activated and the deactivated view.
    if (m_pViewActive != nullptr)
        m_pViewActive->OnActivateView(bActivate, m_pViewActive, m_pViewActive);
    (void)pDeactivateWnd;
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd*, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return;
    // The order of choice is the caller's menu, then the shared menu if the child is active, then
    // the frame's default. An active child without a shared menu therefore shows the default one.
    HMENU hMenu = hMenuAlt;
    if (hMenu == nullptr && bActive)
        hMenu = m_hMenuShared;
    if (hMenu == nullptr)
        hMenu = pFrame->m_hMenuDefault;
    // With no menu at all the bar stays as it is.
    if (hMenu == nullptr)
        return;
    // The popup is looked up in the menu about to be shown, so that the list of children moves
    // into that menu.
    const HMENU hWindowMenu = pFrame->GetWindowMenuPopup(hMenu);
    pFrame->MDISetMenu(CMenu::FromHandle(hMenu), hWindowMenu == nullptr ? nullptr : CMenu::FromHandle(hWindowMenu));
    ::DrawMenuBar(pFrame->m_hWnd);
}
