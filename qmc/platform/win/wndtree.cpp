// wndtree.cpp: the window manager's state, handle lookups and the window tree: parents,
// owners, z-order, enumeration and finding windows by class and title.
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <strings.h>

namespace {

// Takes the manager as a parameter because it runs inside the initialiser of Wm(): calling Wm()
// from here would re-enter a static that is still being built.
void WndMakeDesktop(WNDMGR& m)
{
    auto p = std::make_unique<WNDOBJ>();
    // Handles are taken from a counter that steps by 4, and the same number is the window's key in
    // the map, so a handle lookup is a plain map find.
    p->hWnd = reinterpret_cast<HWND>(m.nNextHandle);
    m.nNextHandle += 4;
    p->dwStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    m.hDesktop = p->hWnd;
    // std::move is only a cast here, so p->hWnd can still be read for the key; ownership passes to
    // the map inside emplace.
    m.windows.emplace(reinterpret_cast<ULONG_PTR>(p->hWnd), std::move(p));
}

}  // namespace

// The first call builds the desktop and the system classes, and the language makes other threads
// wait until that is done. The lock inside is a plain std::mutex, so a thread that already holds
// it must use the Locked functions; calling one that locks for itself would deadlock.
WNDMGR& Wm()
{
    // Made once and never destroyed: threads may still touch it while the process exits.
    static WNDMGR* s_pWm = [] {
        auto* p = new WNDMGR;
        WndMakeDesktop(*p);
        WndAddSystemClasses(*p);
        // Timers and time-outs run on the driven clock: every move of it wakes the waiters.
        PlatClockAddListener([] {
            {
                std::lock_guard<std::mutex> guard(Wm().lock);
                WndNotifyLocked();
            }
            // Outside the inner block, so the manager's lock is already released, the same order
            // WndAskPresenterPump keeps.
            WndWakeOthers();
        });
        return p;
    }();
    return *s_pWm;
}

// Call with Wm().lock held, after changing state that a waiting thread may depend on. The
// presenter's request is raised before the waiters are notified, so a presenter thread that wakes
// finds its pump already asked for.
void WndNotifyLocked()
{
    WNDMGR& m = Wm();
    ++m.nEpoch;
    WndNotePresenterChange();
    m.cv.notify_all();
}

// Null and unknown handles both give null. The map owns the object, so the pointer is good only
// while the window stays in the map; under the lock, that holds until the caller itself removes
// it.
WNDOBJ* WndFromHandleLocked(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    WNDMGR& m = Wm();
    auto it = m.windows.find(reinterpret_cast<ULONG_PTR>(hWnd));
    return it == m.windows.end() ? nullptr : it->second.get();
}

// The lock covers the lookup only. The caller gets a bare pointer and must know by other means
// that the window outlives its use.
WNDOBJ* WndFromHandle(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return WndFromHandleLocked(hWnd);
}

RECT WndScreenRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Brings the desktop's rectangles up to the current screen size on each call, so use this rather
// than a bare lookup when the size matters. Left and top stay 0, so comparing right and bottom is
// enough: going from 1024x768 to 1280x1024 updates both rectangles and drops the old image, whose
// size no longer fits.
WNDOBJ* WndDesktopLocked()
{
    WNDOBJ* p = WndFromHandleLocked(Wm().hDesktop);
    const RECT rc = WndScreenRect();
    if (p->rcWindow.right != rc.right || p->rcWindow.bottom != rc.bottom) {
        p->rcWindow = rc;
        p->rcClient = rc;
        p->pSurface.reset();
    }
    return p;
}

// Message-only windows hang under the desktop too, so they pass this test; callers that want
// ordinary windows must also check bMessageOnly.
bool WndIsTopLevelLocked(const WNDOBJ& w)
{
    return w.hParent == Wm().hDesktop;
}

// Each window on the way up must be visible: a child with WS_VISIBLE inside a hidden frame answers
// false. The walk has to end at the desktop, so a chain that breaks off at a missing parent also
// counts as hidden.
bool WndIsVisibleLocked(const WNDOBJ& w)
{
    const WNDOBJ* p = &w;
    while (p != nullptr && p->hWnd != Wm().hDesktop) {
        if ((p->dwStyle & WS_VISIBLE) == 0 || p->bMessageOnly)
            return false;
        p = WndFromHandleLocked(p->hParent);
    }
    return p != nullptr;
}

// Climbs only while the window at hand has WS_CHILD, so an owned pop-up is no child of its owner,
// and a window is not its own child.
bool WndIsChildLocked(HWND hParent, HWND hWnd)
{
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    while (p != nullptr && (p->dwStyle & WS_CHILD) != 0) {
        if (p->hParent == hParent)
            return true;
        p = WndFromHandleLocked(p->hParent);
    }
    return false;
}

// Stops at the window just below the desktop, or at one without a parent, which answers itself. A
// parent handle that no longer resolves gives null.
HWND WndTopLevelLocked(HWND hWnd)
{
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    while (p != nullptr && p->hParent != Wm().hDesktop && p->hParent != nullptr)
        p = WndFromHandleLocked(p->hParent);
    return p != nullptr ? p->hWnd : nullptr;
}

// Each rcClient is relative to the parent's client area, so the screen position is the sum up the
// tree. With a top-level client area at (104,130) and a child's at (10,20), the child's origin is
// (114,150).
POINT WndClientOriginLocked(const WNDOBJ& w)
{
    POINT pt{w.rcClient.left, w.rcClient.top};
    const WNDOBJ* p = WndFromHandleLocked(w.hParent);
    while (p != nullptr && p->hWnd != Wm().hDesktop) {
        pt.x += p->rcClient.left;
        pt.y += p->rcClient.top;
        p = WndFromHandleLocked(p->hParent);
    }
    return pt;
}

// Only the window's own step uses rcWindow; from the parent up it is client origins that add. A
// child window at (8,16) in a parent whose client origin is (104,130) starts at (112,146).
POINT WndWindowOriginLocked(const WNDOBJ& w)
{
    POINT pt{w.rcWindow.left, w.rcWindow.top};
    if (const WNDOBJ* p = WndFromHandleLocked(w.hParent); p != nullptr && p->hWnd != Wm().hDesktop) {
        const POINT ptParent = WndClientOriginLocked(*p);
        pt.x += ptParent.x;
        pt.y += ptParent.y;
    }
    return pt;
}

// Depth first: each window comes before its own descendants, siblings run from top to bottom of
// the z-order, and hRoot itself is left out.
void WndCollectLocked(HWND hRoot, std::vector<HWND>& out)
{
    const WNDOBJ* p = WndFromHandleLocked(hRoot);
    if (p == nullptr)
        return;
    for (HWND h : p->children) {
        out.push_back(h);
        WndCollectLocked(h, out);
    }
}

// Finds the list through w.hParent, which must therefore still name the old parent. The field
// itself is left unchanged.
void WndUnlinkLocked(WNDOBJ& w)
{
    WNDOBJ* pParent = WndFromHandleLocked(w.hParent);
    if (pParent == nullptr)
        return;
    auto& v = pParent->children;
    v.erase(std::remove(v.begin(), v.end(), w.hWnd), v.end());
}

namespace {

bool WndIsTopmost(HWND h)
{
    const WNDOBJ* p = WndFromHandleLocked(h);
    return p != nullptr && (p->dwExStyle & WS_EX_TOPMOST) != 0;
}

}  // namespace

// Places w in the parent's list, where the front is the top of the z-order. It does not set
// w.hParent; the caller does that.
void WndLinkLocked(WNDOBJ& w, HWND hParent, HWND hInsertAfter)
{
    WNDOBJ* pParent = WndFromHandleLocked(hParent);
    if (pParent == nullptr)
        return;
    auto& v = pParent->children;
    // Removing any earlier entry first lets the same call restack a window without listing it
    // twice. It must come before the iterators below are taken, since erase would invalidate them.
    v.erase(std::remove(v.begin(), v.end(), w.hWnd), v.end());
    const bool bTopLevel = hParent == Wm().hDesktop;
    // Among top-level windows the topmost ones stay above the rest: HWND_TOP puts a window
    // at the top of its band, HWND_BOTTOM at the bottom of it.
    auto bandBegin = v.begin();
    auto bandEnd = v.end();
    if (bTopLevel) {
        // Relies on the topmost windows forming one run at the front. With T1, T2 topmost and A, B
        // plain in the list T1 T2 A B, a plain window may go at positions 2 to 4 and a topmost one
        // at 0 to 2.
        auto firstPlain = std::find_if(v.begin(), v.end(), [](HWND h) { return !WndIsTopmost(h); });
        if ((w.dwExStyle & WS_EX_TOPMOST) != 0)
            bandEnd = firstPlain;
        else
            bandBegin = firstPlain;
    }
    if (hInsertAfter == HWND_TOP || hInsertAfter == HWND_TOPMOST || hInsertAfter == HWND_NOTOPMOST) {
        v.insert(bandBegin, w.hWnd);
        return;
    }
    if (hInsertAfter == HWND_BOTTOM) {
        v.insert(bandEnd, w.hWnd);
        return;
    }
    // A handle that is not a sibling falls back to the top of the band. So does w's own handle,
    // because it was erased above.
    auto it = std::find(v.begin(), v.end(), hInsertAfter);
    if (it == v.end()) {
        v.insert(bandBegin, w.hWnd);
        return;
    }
    auto pos = it + 1;
    // Keeps the window in its band whatever it was asked to follow. In T1 T2 A B, a plain window
    // placed after T1 would land at 1 and is moved to 2; a topmost one placed after B would land
    // at 4 and is moved back to 2.
    pos = std::clamp(pos, bandBegin, bandEnd);
    v.insert(pos, w.hWnd);
}

// ---- The tree ----

BOOL WINAPI IsWindow(HWND hWnd)
{
    // A window of another process is not in our map, so its existence is judged by whether it has
    // a thread, before our lock is taken.
    if (IpcIsRemote(hWnd))
        return GetWindowThreadProcessId(hWnd, nullptr) != 0;
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    return p != nullptr ? TRUE : FALSE;
}

HWND WINAPI GetDesktopWindow()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().hDesktop;
}

HWND WINAPI GetParent(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // A child answers its parent, a pop-up its owner, anything else nothing.
    if ((p->dwStyle & WS_CHILD) != 0)
        return p->hParent;
    // Tested after WS_CHILD, so a window with both bits answers its parent.
    if ((p->dwStyle & WS_POPUP) != 0)
        return p->hOwner;
    return nullptr;
}

HWND WINAPI GetAncestor(HWND hWnd, UINT gaFlags)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (hWnd == Wm().hDesktop)
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return p->hParent;
    case GA_ROOT:
        return WndTopLevelLocked(hWnd);
    case GA_ROOTOWNER: {
        // Climbs to the top-level window first, then follows owners: a button in a dialog owned by
        // a frame answers the frame. An owner handle that no longer resolves ends the walk at the
        // last live window.
        WNDOBJ* pRoot = WndFromHandleLocked(WndTopLevelLocked(hWnd));
        while (pRoot != nullptr && pRoot->hOwner != nullptr) {
            WNDOBJ* pOwner = WndFromHandleLocked(pRoot->hOwner);
            if (pOwner == nullptr)
                break;
            pRoot = pOwner;
        }
        return pRoot != nullptr ? pRoot->hWnd : nullptr;
    }
    default:
        return nullptr;
    }
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (uCmd == GW_CHILD)
        return p->children.empty() ? nullptr : p->children.front();
    if (uCmd == GW_OWNER)
        return p->hOwner;
    if (uCmd == GW_ENABLEDPOPUP) {
        // Goes from the top of the z-order, so the uppermost match wins. The mask demands
        // WS_VISIBLE set and WS_DISABLED clear in one comparison.
        for (HWND h : WndDesktopLocked()->children) {
            const WNDOBJ* q = WndFromHandleLocked(h);
            if (q->hOwner == hWnd && (q->dwStyle & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE)
                return h;
        }
        return nullptr;
    }
    const WNDOBJ* pParent = WndFromHandleLocked(p->hParent);
    if (pParent == nullptr)
        return nullptr;
    const auto& v = pParent->children;
    auto it = std::find(v.begin(), v.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        // Here and for GW_HWNDLAST the list must not be empty, which holds as long as a window
        // with a parent is linked in that parent's list.
        return v.front();
    case GW_HWNDLAST:
        return v.back();
    case GW_HWNDNEXT:
        return it == v.end() || it + 1 == v.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == v.begin() || it == v.end() ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND WINAPI GetTopWindow(HWND hWnd)
{
    // GetDesktopWindow and GetWindow each take the lock in turn, so it must not be held here.
    if (hWnd == nullptr)
        hWnd = GetDesktopWindow();
    return GetWindow(hWnd, GW_CHILD);
}

HWND WINAPI GetLastActivePopup(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return nullptr;
    const WNDOBJ* pPopup = WndFromHandleLocked(p->hLastActivePopup);
    // The remembered handle may be out of date, so it counts only if it still resolves, is still
    // owned by hWnd and is visible. Otherwise the window answers itself.
    if (pPopup != nullptr && pPopup->hOwner == hWnd && (pPopup->dwStyle & WS_VISIBLE) != 0)
        return pPopup->hWnd;
    return hWnd;
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return WndIsChildLocked(hWndParent, hWnd) ? TRUE : FALSE;
}

HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent)
{
    HWND hOld = nullptr;
    bool bWasVisible = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWndChild);
        WNDOBJ* pNew = WndFromHandleLocked(hWndNewParent != nullptr ? hWndNewParent : Wm().hDesktop);
        if (p == nullptr || pNew == nullptr || hWndChild == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // Only the thread that owns the window may move it to another parent.
        if (p->dwThreadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // A window cannot become its own descendant.
        if (pNew->hWnd == hWndChild || WndIsChildLocked(hWndChild, pNew->hWnd)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        hOld = p->hParent;
        bWasVisible = (p->dwStyle & WS_VISIBLE) != 0;
        // Win32 keeps the window's place relative to its new parent's client area at the
        // same numbers; so do we.
        WndUnlinkLocked(*p);
        // Changed only after the unlink, which uses the old value to find the list to leave.
        p->hParent = pNew->hWnd;
        WndLinkLocked(*p, pNew->hWnd, HWND_TOP);
        WndDropSurfaceLocked(*p);
        WndNotifyLocked();
    }
    // Runs once the block has released the lock. The subtree now shows in another place, so its
    // children and frames are repainted too; a hidden window needs none of this.
    if (bWasVisible)
        RedrawWindow(hWndChild, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // The old parent as it stands: asking GetDesktopWindow here would take the lock held.
    std::lock_guard<std::mutex> guard(Wm().lock);
    return hOld;
}

// ---- Enumeration ----

namespace {

// Snapshot of handles taken under the lock; each is checked again before the callback sees it,
// since an earlier callback may have destroyed it.
BOOL WndEnumList(const std::vector<HWND>& hs, WNDENUMPROC pfn, LPARAM lParam)
{
    for (HWND h : hs) {
        // IsWindow holds the lock just for its own check, so the callback runs without it and may
        // create, destroy or restack windows. Windows made meanwhile are not in the snapshot and
        // are not visited.
        if (!IsWindow(h))
            continue;
        if (!pfn(h, lParam))
            return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    std::vector<HWND> hs;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        for (HWND h : WndDesktopLocked()->children)
            if (!WndFromHandleLocked(h)->bMessageOnly)
                hs.push_back(h);
    }
    WndEnumList(hs, lpEnumFunc, lParam);
    return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    std::vector<HWND> hs;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WndCollectLocked(hWndParent != nullptr ? hWndParent : Wm().hDesktop, hs);
    }
    WndEnumList(hs, lpEnumFunc, lParam);
    return TRUE;
}

BOOL WINAPI EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam)
{
    std::vector<HWND> hs;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        for (HWND h : WndDesktopLocked()->children) {
            const WNDOBJ* p = WndFromHandleLocked(h);
            if (p->dwThreadId == dwThreadId && !p->bMessageOnly)
                hs.push_back(h);
        }
    }
    // FALSE therefore means either that the thread has no such windows or that the callback
    // stopped the enumeration.
    if (hs.empty())
        return FALSE;
    return WndEnumList(hs, lpfn, lParam);
}

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// ---- Finding ----

namespace {

bool WndClassMatches(const WNDOBJ& w, LPCSTR lpszClass)
{
    if (lpszClass == nullptr)
        return true;
    // An atom travels in the low 16 bits of the pointer, 0xC001 for instance, and must be
    // recognised before the string comparison, which would read it as an address.
    if (IS_INTRESOURCE(lpszClass))
        return w.pClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpszClass));
    return strcasecmp(w.pClass->strName.c_str(), lpszClass) == 0;
}

HWND WndFindLocal(HWND hParent, HWND hAfter, LPCSTR lpszClass, LPCSTR lpszWindow)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDMGR& m = Wm();
    // HWND_MESSAGE is a marker, not a window: message-only windows sit in the desktop's list with
    // their flag set. The loop below then takes only windows whose flag equals this one.
    const bool bMessageOnly = hParent == HWND_MESSAGE;
    const WNDOBJ* pParent = WndFromHandleLocked(hParent == nullptr || bMessageOnly ? m.hDesktop : hParent);
    if (pParent == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const auto& v = pParent->children;
    auto it = v.begin();
    // The search resumes just behind hAfter, so passing back each result walks through all
    // matches. A handle that is not in this list finds nothing.
    if (hAfter != nullptr) {
        it = std::find(v.begin(), v.end(), hAfter);
        if (it == v.end())
            return nullptr;
        ++it;
    }
    for (; it != v.end(); ++it) {
        const WNDOBJ* p = WndFromHandleLocked(*it);
        if (p->bMessageOnly != bMessageOnly)
            continue;
        if (!WndClassMatches(*p, lpszClass))
            continue;
        // Titles must match exactly, case included, unlike class names.
        if (lpszWindow != nullptr && p->strText != lpszWindow)
            continue;
        return p->hWnd;
    }
    return nullptr;
}

}  // namespace

HWND IpcFindWindow(LPCSTR lpszClass, LPCSTR lpszWindow);

HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    return FindWindowExA(nullptr, nullptr, lpClassName, lpWindowName);
}

HWND WINAPI FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow)
{
    // The lock is released again when this returns, so the search in other processes runs without
    // it.
    HWND h = WndFindLocal(hWndParent, hWndChildAfter, lpszClass, lpszWindow);
    if (h != nullptr)
        return h;
    // Top-level windows of this user's other processes come after our own, by class name.
    if (hWndParent == nullptr && hWndChildAfter == nullptr && (lpszClass == nullptr || !IS_INTRESOURCE(lpszClass)))
        return IpcFindWindow(lpszClass, lpszWindow);
    return nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hDlg);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Looks at direct children only. If two share an id, the one higher in the z-order is found.
    for (HWND h : p->children) {
        const WNDOBJ* c = WndFromHandleLocked(h);
        // Narrowed to int just as GetDlgCtrlID does, so both agree on negative ids such as -1.
        if (static_cast<int>(c->uId) == nIDDlgItem)
            return h;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if ((p->dwStyle & WS_CHILD) == 0)
        return 0;
    return static_cast<int>(p->uId);
}

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND h = GetDlgItem(hDlg, nIDDlgItem);
    // The 0 looks the same as a control's own answer of 0; the last error set by GetDlgItem tells
    // why a lookup failed.
    if (h == nullptr)
        return 0;
    // GetDlgItem has let go of the lock by now, so the control's window procedure can call back
    // into these functions.
    return SendMessageA(h, Msg, wParam, lParam);
}
