// wnd.cpp: CWnd: attaching objects to windows, the framework's window procedure and creation
// hook, message-map dispatch, command and notification routing, and the window wrappers.
#include "platform/afx/wnd.h"

#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstate.h"
#include "platform/afx/except.h"
#include "platform/afx/internal.h"
#include "platform/afx/qmexception.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <cassert>
#include <cstdio>
#include <string>
#include <unordered_set>

// Ties C++ window objects to window handles and turns window messages into calls on those objects.
// CreateEx sets a creation hook, which attaches the object and puts AfxWndProc in front before the
// window's first message. From then on AfxWndProc finds the object, AfxCallWndProc runs WindowProc
// and catches framework and engine exceptions, and OnWndMsg picks a handler or leaves the message
// to DefWindowProc. WM_NCDESTROY ends the tie, and PostNcDestroy is the object's last call. The
// maps, the hook and the message in progress are kept per thread, so an object is found only on
// the thread that attached it.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

AFX_THREAD_STATE& AfxGetThreadState()
{
    // One state per thread, made on first use, so the maps need no lock.
    thread_local AFX_THREAD_STATE t_state;
    return t_state;
}

// Only WM_NCDESTROY is mapped at this level. The other default handlers at the end take part when
// a derived class maps or calls them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// --- Objects and handles ------------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // Uses find, not the index operator, so that a lookup leaves no empty entry behind.
    const auto it = st.permanentMap.find(hWnd);
    return it == st.permanentMap.end() ? nullptr : it->second;
}

// Answers the permanent object if there is one, else a temporary wrapper. A wrapper lasts only
// until DeleteTempMap, which the thread's idle work calls, so callers must not store the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // The index operator adds an empty entry for a new handle, which the next lines fill. Later
    // calls get the same wrapper until the map is cleared.
    std::unique_ptr<CWnd>& pTemp = st.temporaryMap[hWnd];
    if (pTemp == nullptr) {
        pTemp = std::make_unique<CWnd>();
        // The handle is set directly, not through Attach, so the wrapper stays out of the
        // permanent map. It receives no messages and its destructor leaves the window alone.
        pTemp->m_hWnd = hWnd;
    }
    return pTemp.get();
}

void CWnd::DeleteTempMap()
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // A temporary object never owns its window: let go of the handle before deleting it.
    for (auto& [hWnd, pWnd] : st.temporaryMap)
        pWnd->m_hWnd = nullptr;
    st.temporaryMap.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    assert(m_hWnd == nullptr && "CWnd attached twice");
    // A window has at most one permanent object; a second Attach is refused and leaves the first
    // in place.
    if (hWndNew == nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    AFX_THREAD_STATE& st = AfxGetThreadState();
    st.permanentMap[hWndNew] = this;
    // A temporary object handed out earlier for this window gives way to the permanent one.
    if (const auto it = st.temporaryMap.find(hWndNew); it != st.temporaryMap.end()) {
        // Let go first, so that the wrapper is deleted without a handle. Pointers to it handed out
        // earlier are dead after the erase.
        it->second->m_hWnd = nullptr;
        st.temporaryMap.erase(it);
    }
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        AFX_THREAD_STATE& st = AfxGetThreadState();
        const auto it = st.permanentMap.find(hWnd);
        // Erased only when the entry is this object's own, so a temporary wrapper cannot remove
        // the permanent object of the same window.
        if (it != st.permanentMap.end() && it->second == this)
            st.permanentMap.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Attaches before it swaps the procedure, so the first message to reach AfxWndProc already finds
// its object. The old procedure is kept in m_pfnSuper and gets what the object does not handle.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    const WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (pfnOld == nullptr) {
        // Undoes the attachment, so a failed call leaves the object free for another window.
        Detach();
        return FALSE;
    }
    // Windows already on the framework's procedure keep m_pfnSuper null. Stored here, AfxWndProc
    // would be called by DefWindowProc and come back to the same object without end.
    if (pfnOld != &AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    const HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, int(nID));
    // FALSE also when the parent has no control with that identifier.
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure goes back while m_hWnd is still set, since Detach clears it. The window itself
    // lives on.
    if (m_pfnSuper != nullptr)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

CWnd::~CWnd()
{
    // An object going away takes its window with it; the window's last messages then find
    // no object and go to the default procedure.
    if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this)
        return;
    // Detaching before the window is destroyed also keeps PostNcDestroy from being called on an
    // object already in its destructor.
    const HWND hWnd = Detach();
    // Gives a subclassed control its own procedure back, so that it sees its last messages and can
    // clean up.
    if (m_pfnSuper != nullptr)
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    ::DestroyWindow(hWnd);
}

// --- Creation -------------------------------------------------------------------------------------

namespace {

// Before the window's first message, makes the object being created its permanent object and
// routes the window's messages through the framework.
LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // Other hook events, and windows created while no object is waiting, just pass down the hook
    // chain.
    if (nCode != HCBT_CREATEWND || st.pWndInit == nullptr)
        return CallNextHookEx(st.hHookCbt, nCode, wParam, lParam);
    CWnd* pWndInit = st.pWndInit;
    st.pWndInit = nullptr;                               // only the first window created is ours
    // For HCBT_CREATEWND, wParam is the new window's handle. The window exists by now but has had
    // no message yet.
    pWndInit->SubclassWindow(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(st.hHookCbt, nCode, wParam, lParam);
}

// Holds the names of the registered classes. Set elements stay where they are when the set grows,
// so the c_str pointers handed out remain good while their names are in it.
std::unordered_set<std::string>& AfxRegisteredClasses()
{
    static std::unordered_set<std::string> s_classes;
    return s_classes;
}

} // namespace

void AfxUnhookWindowCreate()
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    if (st.hHookCbt != nullptr)
        UnhookWindowsHookEx(st.hHookCbt);
    st.hHookCbt = nullptr;
    // Cleared with the hook, so an object whose creation failed is not tied to some later window.
    st.pWndInit = nullptr;
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // A hook still in place is used again; only the waiting object changes. The hook covers the
    // current thread alone.
    if (st.hHookCbt == nullptr)
        st.hHookCbt = SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, GetCurrentThreadId());
    st.pWndInit = pWnd;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The class is named for its attributes, so the same attributes give the same class.
    char szName[96];
    // The longest name fits: 4 characters for "Afx:", up to 8 hex digits, 3 colons and three
    // pointers of up to 18 characters make 69 of the 96.
    std::snprintf(szName, sizeof szName, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // The insert both tells whether the class is known and gives its name lasting storage.
    auto [it, bNew] = AfxRegisteredClasses().insert(szName);
    if (!bNew)
        return it->c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &DefWindowProcA;               // the creation hook puts the framework's in front
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = it->c_str();
    // A class that already exists under this name was made from the same attributes, so it counts
    // as success.
    if (RegisterClassA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        // The name is taken out before the throw; otherwise the next call would find it and return
        // a class that was never registered.
        AfxRegisteredClasses().erase(it);
        AfxThrowResourceException();
    }
    return it->c_str();
}

LPCTSTR AfxDefaultWndClass()
{
    // CS_DBLCLKS is needed for double-click messages to be sent at all. With no background brush,
    // the default procedure does not paint the background.
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A null class name is filled in here. An override that returns FALSE stops the creation in
    // CreateEx.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxDefaultWndClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The arguments pass through this structure so that PreCreateWindow can change them before the
    // window is made. Fields not set here stay zero.
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // The object's last call is made even though no window was ever created. An override may
        // delete the object, so nothing of it is touched afterwards.
        PostNcDestroy();
        return FALSE;
    }
    // Must come right before the creation call, because the next window created on this thread
    // becomes this object's.
    AfxHookWindowCreate(this);
    const HWND hWnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                                      cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that failed before it was ever attached sends no WM_NCDESTROY to this object,
    // so the object's last call comes from here.
    const bool bNeverAttached = AfxGetThreadState().pWndInit == this;
    // The test above has to come first, since this call clears pWndInit.
    AfxUnhookWindowCreate();
    // PostNcDestroy may delete the object. The return below reads m_hWnd only when hWnd is not
    // null, so it never touches an object deleted here.
    if (hWnd == nullptr && bNeverAttached)
        PostNcDestroy();
    // A window whose WM_CREATE failed is already destroyed, and its object let go of it.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into a size: (10, 20)-(110, 70) becomes 100 by 50 at (10, 20). The identifier
    // travels in the menu argument, where CreateWindowEx takes a child's identifier.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd == nullptr ? nullptr : pParentWnd->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // Create makes child windows only; top-level windows come through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // WM_NCDESTROY arrives during this call, so an object that deletes itself in PostNcDestroy is
    // gone when it returns.
    return ::DestroyWindow(m_hWnd);
}

// Does nothing by default, so objects on the stack or inside others survive their window. A class
// whose objects delete themselves overrides it; m_hWnd is already null by then.
void CWnd::PostNcDestroy() {}

// --- Messages -------------------------------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Reached when the object has let go but the window still uses this procedure.
    if (pWnd == nullptr)
        return DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE& st = AfxGetThreadState();
    const MSG msgSaved = st.lastSentMsg;                 // handlers nest: put the outer message back
    // Default reads its parameters from here, and the exception handlers below learn from it which
    // message failed.
    st.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // The exception stops here and becomes a result, so it does not travel on through the
        // system's message dispatch. A failed WM_CREATE gives -1, which cancels the window.
        lResult = AfxProcessWndProcException(e, &st.lastSentMsg);
        // These exceptions are thrown by pointer and must be released once reported; the engine's
        // are caught by reference and need no release.
        e->Delete();
    } catch (const CQuillmarkException& e) {
        lResult = AfxProcessEngineException(e, &st.lastSentMsg);
    }
    // The window's last message: the object lets go of the handle and may delete itself.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // Copied first, because the object may be gone after PostNcDestroy. The test above skips
        // an object that a handler has already detached.
        const WNDPROC pfnSuper = pWnd->m_pfnSuper;
        // Detached before the last call, so that a destructor run from PostNcDestroy finds no
        // window to destroy.
        pWnd->Detach();
        pWnd->m_pfnSuper = nullptr;
        if (pfnSuper != nullptr)
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSuper));
        // pWnd may be a dead pointer after this; the rest uses only the thread state and locals.
        pWnd->PostNcDestroy();
    }
    st.lastSentMsg = msgSaved;
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // OnWndMsg sets lResult only for a message it handled; otherwise the default procedure's
    // result replaces it.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // A command nobody handled goes on to DefWindowProc, so a subclassed control's own
        // procedure still sees it.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        // Kept in a local so that the caller's result stays untouched when the notification is not
        // handled.
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    // A mapped message counts as handled whatever its handler returns. A handler that wants the
    // default behaviour too must call Default.
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), message);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = pEntry->pfnCall(this, AFX_MSGCALL{message, wParam, lParam, 0, nullptr});
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window falls back to the procedure it had before, which is what keeps a
    // standard control working.
    if (m_pfnSuper != nullptr)
        return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Sends on the message now being handled with its original parameters, so it makes sense only
// inside a handler of this window. Changes a handler made to its own arguments are not seen.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    // FALSE lets the message loop go on to translate and dispatch the message.
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    // FALSE passes the notification back to the parent, which then tries its own command route.
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the identifier, the high word the code: 0x030003E9 is code 0x0300
    // (EN_CHANGE) from control 1001.
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu (code 0) or an accelerator (code 1): carried out only when enabled.
        nCode = CN_COMMAND;
        // Stands in for a menu item and only records what the update handler decides. It starts
        // enabled, so a command without an update handler is still carried out.
        class CTestCmdUI : public CCmdUI {
        public:
            void Enable(BOOL bOn) override
            {
                m_bEnabled = bOn;
                m_bEnableChanged = TRUE;
            }
            BOOL m_bEnabled = TRUE;
        } state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command counts as handled: it is dropped here and not passed to the default
        // procedure.
        if (!state.m_bEnabled)
            return TRUE;
        return OnCmdMsg(nID, nCode, nullptr, nullptr);
    }
    // While this window is the locked-out one, notifications from its controls are swallowed as if
    // handled.
    if (AfxGetThreadState().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    // The control that sent the notification may handle it itself.
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    // Needed only for the call; a handled WM_COMMAND is answered with 1 by OnWndMsg whatever the
    // child puts here.
    LRESULT lResult = 0;
    if (pChild != nullptr && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
        return TRUE;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    if (AfxGetThreadState().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild != nullptr && pChild->OnChildNotify(WM_NOTIFY, WPARAM(pNMHDR->idFrom), lParam, pResult))
        return TRUE;
    // Hands the result pointer on with the header, so that a handler can set the answer to the
    // notification itself.
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Puts WM_NOTIFY in the high word to keep these codes apart from 16-bit command codes:
    // NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg(UINT(pNMHDR->idFrom), int(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns without waiting, so anything a parameter points to must still exist when the message
    // is taken from the queue.
    return PostMessageA(m_hWnd, message, wParam, lParam);
}

// Walks the children in their front-to-back order, each child before its own descendants. With
// bOnlyPerm, permanent objects are called directly and other windows are not sent the message.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pPerm = FromHandlePermanent(hChild);
        if (!bOnlyPerm)
            SendMessageA(hChild, message, wParam, lParam);
        else if (pPerm != nullptr)
            AfxCallWndProc(pPerm, hChild, message, wParam, lParam);
        // Goes down even through a child without a permanent object, since there may be permanent
        // ones below it. FromHandle then makes a temporary wrapper just for the walk.
        if (bDeep && ::GetTopWindow(hChild) != nullptr)
            FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// --- Wrappers ---------------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { SetDlgItemTextA(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    const HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    // Emptied first, so a missing control gives an empty string and 0, not the caller's old text.
    rString.Empty();
    if (hWndItem == nullptr)
        return 0;
    FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    // The style test matters because GetParent answers the owner of a popup window. For a button
    // in a popup dialog owned by a frame, the climb stops at the dialog.
    for (HWND hParent = ::GetParent(hWnd); hParent != nullptr && (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0;
         hParent = ::GetParent(hWnd))
        hWnd = hParent;
    return FromHandle(hWnd);
}

DWORD CWnd::GetStyle() const { return DWORD(GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Adjusts the caller's rectangle in place, using the window's present styles. The FALSE below
    // means that no menu bar is allowed for.
    const DWORD dwStyle = GetStyle();
    ::AdjustWindowRectEx(lpClientRect, dwStyle, FALSE, GetExStyle());
    if (nAdjustType != adjustOutside)
        return;
    // Scroll bars lie inside the window's borders but outside its client area.
    if ((dwStyle & WS_VSCROLL) != 0)
        lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
    // Each bar adds its own thickness: if the system's bar height is 17, bottom moves down by 17
    // on top of the border.
    if ((dwStyle & WS_HSCROLL) != 0)
        lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
}

namespace {

BOOL AfxModifyStyle(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = DWORD(GetWindowLongA(hWnd, nStyleOffset));
    // Removes first and then adds, so a bit named in both ends up set: 0x5 with 0x1 removed and
    // 0x3 added gives 0x7.
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change; the window is then neither written nor repositioned.
    if (dwStyle == dwNewStyle)
        return FALSE;
    SetWindowLongA(hWnd, nStyleOffset, LONG(dwNewStyle));
    // Position, size, order and activation are held still, so only the caller's extra flags act,
    // for instance SWP_FRAMECHANGED to have the border worked out again.
    if (nFlags != 0)
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return AfxModifyStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return AfxModifyStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null window becomes a null handle, which means the top of the order; pass SWP_NOZORDER to
    // leave the order alone.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter == nullptr ? nullptr : pWndInsertAfter->m_hWnd, x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
// A RECT is laid out as two points, left-top and right-bottom, hence the cast and the count of 2.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2); }

// The result is the window that had the focus before, possibly a temporary wrapper, or null.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::SetWindowText(LPCTSTR lpszString) { SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
int CWnd::GetWindowTextLength() const { return GetWindowTextLengthA(m_hWnd); }

void CWnd::GetWindowText(CString& rString) const
{
    const int nLen = GetWindowTextLength();
    // The count includes the terminating null: for "Save", nLen is 4 and the limit 5. GetBuffer
    // has to leave room for that extra character.
    const int nGot = GetWindowTextA(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
    // Cuts the string to what was really copied, since the reported length may be larger than the
    // text.
    rString.ReleaseBuffer(nGot);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return MessageBoxA(m_hWnd, lpszText, lpszCaption == nullptr ? AfxGetAppName() : lpszCaption, nType);
}

// --- Default handlers -------------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
// Like the handlers after it, this ignores its arguments and lets Default send the saved message
// on. An override that calls its base therefore gets the normal behaviour for the original
// message.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
// Here the default procedure's answer matters, as it tells whether the background was erased, so
// it is returned.
BOOL CWnd::OnEraseBkgnd(HDC) { return BOOL(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
// Passes back the default answer, which lets the session end; an override returns FALSE to object.
BOOL CWnd::OnQueryEndSession() { return BOOL(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return BOOL(Default()); }
void CWnd::OnHScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnVScroll(UINT, UINT, HWND) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }

void CWnd::OnNcDestroy()
{
    // Lets the thread drop its pointers to this window, and ends the message loop if it was the
    // main one. The object is still attached here, as AfxCallWndProc detaches it only after this
    // handler returns. A derived class that handles WM_NCDESTROY itself must call this one to keep
    // that.
    AfxOnMainWindowDestroyed(this);
    Default();
}
