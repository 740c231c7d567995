// wndcreate.cpp: creating and destroying windows, with the messages Win32 sends on the way
// in (WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE) and out
// (WM_DESTROY from the parent down, WM_NCDESTROY from the children up).
#include "platform/win/msgqueue.h"
#include "platform/win/codepage.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wndpaint.h"

#include <algorithm>
#include <string>

namespace {

// Step in pixels, both across and down, between windows placed by default.
constexpr int kDefaultStagger = 26;

// True for windows with a sizing frame and for overlapped ones, meaning neither popup nor child.
// CreateWindowExA asks these for their size limits before WM_NCCREATE.
bool WndNeedsMinMax(DWORD dwStyle)
{
    return (dwStyle & WS_THICKFRAME) != 0 || (dwStyle & (WS_POPUP | WS_CHILD)) == 0;
}

// Where an overlapped window goes when its creator asks for the default place and size:
// staggered down the screen, three quarters of its size.
void WndDefaultPlace(CREATESTRUCTA& cs, bool bPlace, bool bSize)
{
    // Shared by all threads without a lock of its own; CreateWindowExA calls this function with
    // Wm().lock held.
    static int s_nNext = 0;
    const RECT rc = PlatWorkArea();
    if (bPlace) {
        // The position cycles through ten steps: the tenth window sits 9 * 26 = 234 pixels in from
        // the corner of the work area, and the eleventh is back at the corner.
        const int n = s_nNext++ % 10;
        cs.x = rc.left + n * kDefaultStagger;
        cs.y = rc.top + n * kDefaultStagger;
    }
    if (bSize) {
        cs.cx = (rc.right - rc.left) * 3 / 4;
        cs.cy = (rc.bottom - rc.top) * 3 / 4;
    }
}

// Removes a window from every table once its last message (WM_NCDESTROY) has been handled.
void WndFreeLocked(WNDOBJ& w)
{
    WNDMGR& m = Wm();
    // Unlinking comes first, so the desktop's child list, whose handles are looked up below
    // without a null check, names only windows that still exist.
    WndUnlinkLocked(w);
    MsgForgetWindowLocked(w.hWnd);
    if (m.hFocus == w.hWnd)
        m.hFocus = nullptr;
    if (m.hActive == w.hWnd)
        m.hActive = nullptr;
    if (m.hCapture == w.hWnd)
        m.hCapture = nullptr;
    // Owned windows are top-level and so hang from the desktop; searching its children is enough
    // to clear the links to the window that is going.
    for (HWND h : WndDesktopLocked()->children) {
        WNDOBJ* p = WndFromHandleLocked(h);
        if (p->hOwner == w.hWnd)
            p->hOwner = nullptr;
        if (p->hLastActivePopup == w.hWnd)
            p->hLastActivePopup = nullptr;
    }
    if (w.pClass != nullptr)
        --w.pClass->nWindows;
    // Only queues a lasting DC. WndFreeDC destroys it later, outside the lock.
    WndDropOwnDCLocked(w);
    WndNotifyLocked();
    // Must stay last: the table owns the object, so this destroys w and leaves the reference
    // dangling.
    m.windows.erase(reinterpret_cast<ULONG_PTR>(w.hWnd));
}

// WM_NCDESTROY goes to the children before their parent; each window is freed right after.
void WndSendNcDestroyTree(HWND hWnd)
{
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return;
        // A copy, because the window procedures called below run without the lock and may change
        // the list.
        children = p->children;
    }
    for (HWND h : children)
        WndSendNcDestroyTree(h);
    WndCallProc(hWnd, WM_NCDESTROY, 0, 0);
    bool bTop = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        // The handler may have destroyed the window itself, in which case there is nothing left to
        // free.
        if (p == nullptr)
            return;
        // Read before the window is freed, for use after the lock is released.
        bTop = WndIsTopLevelLocked(*p) && !p->bMessageOnly;
        // Children made while the window was going down go with it, without messages.
        std::vector<HWND> late;
        WndCollectLocked(hWnd, late);
        // Backwards, so that descendants are freed before the windows that contain them.
        for (auto it = late.rbegin(); it != late.rend(); ++it)
            if (WNDOBJ* q = WndFromHandleLocked(*it))
                WndFreeLocked(*q);
        WndFreeLocked(*p);
    }
    if (bTop)
        IpcUnpublishWindow(hWnd);
    WndWakeOthers();
}

// Tells each ancestor in turn about the window. If C is a child of B and B a child of top-level A,
// then B and A both get a message naming C, and the walk ends at A, which has no WS_CHILD.
// WS_EX_NOPARENTNOTIFY on C stops everything; on B it spares only A.
void WndParentNotify(HWND hWnd, UINT uEvent)
{
    HWND hChild = hWnd;
    UINT_PTR uId = 0;
    for (;;) {
        HWND hParent = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hChild);
            if (p == nullptr || (p->dwStyle & WS_CHILD) == 0 || (p->dwExStyle & WS_EX_NOPARENTNOTIFY) != 0)
                return;
            // The id belongs to the window the message is about, so it is read on the first pass
            // only.
            if (hChild == hWnd)
                uId = p->uId;
            hParent = p->hParent;
        }
        // Sent without the lock, because the parent's procedure may call back into functions that
        // take it.
        SendMessageA(hParent, WM_PARENTNOTIFY, MAKEWPARAM(uEvent, uId), reinterpret_cast<LPARAM>(hWnd));
        hChild = hParent;
    }
}

}  // namespace

// Builds the window in stages: the object is made and linked under the lock, then hooks and
// messages run without it. Any of those calls may destroy the window, so it is looked up by handle
// again after them instead of keeping a pointer.
HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam)
{
    MSGQUEUE& q = MsgCurrentQueue();
    // The initialisers follow the field order of CREATESTRUCTA, which puts height before width and
    // Y before X.
    CREATESTRUCTA cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
                     lpWindowName, lpClassName, dwExStyle};
    const bool bMessageOnly = hWndParent == HWND_MESSAGE;
    HWND hWnd = nullptr;
    HWND hInsertAfter = HWND_TOP;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        auto pClass = WndFindClassLocked(lpClassName);
        if (pClass == nullptr) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        HWND hParent = m.hDesktop;
        HWND hOwner = nullptr;
        if (bMessageOnly) {
            // With both bits cleared, the later style tests treat a message-only window neither as
            // a child nor as one to show.
            dwStyle &= ~(WS_CHILD | WS_VISIBLE);
        } else if ((dwStyle & WS_CHILD) != 0) {
            const WNDOBJ* pParent = WndFromHandleLocked(hWndParent);
            if (pParent == nullptr) {
                SetLastError(hWndParent == nullptr ? ERROR_TLW_WITH_WSCHILD : ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            hParent = pParent->hWnd;
        } else if (hWndParent != nullptr) {
            // A top-level window's "parent" is its owner, which is always a top-level window.
            if (WndFromHandleLocked(hWndParent) == nullptr) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            // If the caller names a control as the owner, the top-level window that contains it is
            // used.
            hOwner = WndTopLevelLocked(hWndParent);
        }
        // Overlapped windows always have a caption and never draw over their siblings.
        if ((dwStyle & (WS_CHILD | WS_POPUP)) == 0 && !bMessageOnly) {
            dwStyle |= WS_CAPTION | WS_CLIPSIBLINGS;
            dwExStyle |= WS_EX_WINDOWEDGE;
            // X alone decides: when it is CW_USEDEFAULT, Y is ignored. The width decides for the
            // height in the same way.
            const bool bPlace = X == CW_USEDEFAULT;
            const bool bSize = nWidth == CW_USEDEFAULT;
            WndDefaultPlace(cs, bPlace, bSize);
            if (!bPlace) {
                cs.x = X;
                cs.y = Y;
            }
            if (!bSize) {
                cs.cx = nWidth;
                cs.cy = nHeight;
            }
        } else {
            // Popups and children have no default placement, so the default marker becomes zero
            // for both coordinates.
            if (cs.x == CW_USEDEFAULT) {
                cs.x = 0;
                cs.y = 0;
            }
            if (cs.cx == CW_USEDEFAULT) {
                cs.cx = 0;
                cs.cy = 0;
            }
        }
        // CW_USEDEFAULT is a negative int, so a default height given next to a real width ends up
        // as 0 here.
        cs.cx = std::max(cs.cx, 0);
        cs.cy = std::max(cs.cy, 0);
        // The messages below carry cs, so it has to show the adjusted styles and parent, not the
        // ones passed in.
        cs.style = static_cast<LONG>(dwStyle);
        cs.dwExStyle = dwExStyle;
        cs.hwndParent = bMessageOnly ? HWND_MESSAGE : ((dwStyle & WS_CHILD) != 0 ? hParent : hOwner);

        auto p = std::make_unique<WNDOBJ>();
        p->hWnd = reinterpret_cast<HWND>(m.nNextHandle);
        m.nNextHandle += 4;
        p->dwThreadId = q.dwThreadId;
        p->pClass = pClass;
        // The window takes its own copy of the procedure, so setting GCL_WNDPROC on the class
        // later does not alter this one.
        p->pfnProc = pClass->lpfnWndProc;
        // Visible, minimised and maximised come after WM_CREATE, through ShowWindow.
        p->dwStyle = dwStyle & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        p->dwExStyle = dwExStyle;
        p->hParent = hParent;
        p->hOwner = hOwner;
        p->bMessageOnly = bMessageOnly;
        p->hInstance = hInstance;
        p->uId = reinterpret_cast<UINT_PTR>(hMenu);
        p->extra.assign(static_cast<size_t>(pClass->cbWndExtra), 0);
        p->rcWindow = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
        // The client area equals the whole window until WM_NCCALCSIZE works out the real one.
        p->rcClient = p->rcWindow;
        p->rcNormal = p->rcWindow;
        ++pClass->nWindows;
        hWnd = p->hWnd;
        // A new child goes below its siblings (so controls keep the order they were made in);
        // a new top-level window goes on top.
        hInsertAfter = (dwStyle & WS_CHILD) != 0 ? HWND_BOTTOM : HWND_TOP;
        // Taken before the move. Only the unique_ptr moves into the table; the object stays where
        // it is, so the reference remains valid.
        WNDOBJ& w = *p;
        m.windows.emplace(reinterpret_cast<ULONG_PTR>(hWnd), std::move(p));
        WndLinkLocked(w, hParent, hInsertAfter);
    }

    if (MsgHasHooks(WH_CBT)) {
        CBT_CREATEWNDA cbt{&cs, hInsertAfter};
        // The hook gets a handle that already works, which is why the window is linked first. If
        // it refuses, the window is freed without messages, since it has not received one yet.
        if (MsgCallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(&cbt)) != 0) {
            std::lock_guard<std::mutex> guard(Wm().lock);
            if (WNDOBJ* p = WndFromHandleLocked(hWnd))
                WndFreeLocked(*p);
            return nullptr;
        }
    }

    if (WndNeedsMinMax(dwStyle) && !bMessageOnly) {
        MINMAXINFO mmi{};
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const RECT in = WndNonClientInsets(dwStyle, dwExStyle, false);
            const RECT rcScr = PlatWorkArea();
            // The maximised size is the work area plus the frame, so that the client area, not the
            // frame, fills the screen. A 1920 by 1040 area with insets of 8 left, 31 top, 8 right
            // and 8 bottom gives 1936 by 1079, placed at (-8, -31).
            mmi.ptMaxSize = POINT{rcScr.right - rcScr.left + in.left + in.right, rcScr.bottom - rcScr.top + in.top + in.bottom};
            mmi.ptMaxPosition = POINT{-in.left, -in.top};
            mmi.ptMinTrackSize = POINT{WndMetric(kWmMinTrackX), WndMetric(kWmMinTrackY)};
            mmi.ptMaxTrackSize = POINT{mmi.ptMaxSize.x, mmi.ptMaxSize.y};
        }
        WndCallProc(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // std::clamp needs its upper bound to be no lower than its lower one, and the handler can
        // set any values. With a minimum of 200 and a maximum of 100, the upper bound becomes 200
        // and so does the width.
        cs.cx = std::clamp<int>(cs.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        cs.cy = std::clamp<int>(cs.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return nullptr;
        p->rcWindow = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
        p->rcClient = p->rcWindow;
        p->rcNormal = p->rcWindow;
    }

    // A window that refuses WM_NCCREATE gets only WM_NCDESTROY.
    if (WndCallProc(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        WndSendNcDestroyTree(hWnd);
        return nullptr;
    }

    RECT rc{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return nullptr;
        // The handler for WM_NCCALCSIZE rewrites the rectangle in place and runs without the lock,
        // so it works on a copy that starts as the window rectangle and comes back as the client
        // one.
        rc = p->rcWindow;
    }
    WndCallProc(hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return nullptr;
        p->rcClient = rc;
    }

    if (WndCallProc(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        // Unlike a refused WM_NCCREATE, this goes through the full teardown, WM_DESTROY included.
        DestroyWindow(hWnd);
        return nullptr;
    }

    RECT rcClient{};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return nullptr;
        rcClient = p->rcClient;
    }
    // The size is packed with the width in the low word: 640 by 480 is sent as 0x01E00280.
    // SIZE_RESTORED holds even for a window that will start maximised, because ShowWindow comes
    // later.
    WndCallProc(hWnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top));
    WndCallProc(hWnd, WM_MOVE, 0, MAKELPARAM(rcClient.left, rcClient.top));

    WndParentNotify(hWnd, WM_CREATE);
    if (!IsWindow(hWnd))
        return nullptr;

    // Published only once creation can no longer be refused. WndSendNcDestroyTree withdraws it
    // again.
    if (!bMessageOnly && (dwStyle & WS_CHILD) == 0)
        IpcPublishWindow(hWnd);

    // The local dwStyle still has the bits that were kept out of the window object. Minimised wins
    // over maximised when both are set.
    if ((dwStyle & WS_MINIMIZE) != 0)
        ShowWindow(hWnd, (dwStyle & WS_VISIBLE) != 0 ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
    else if ((dwStyle & WS_MAXIMIZE) != 0)
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    else if ((dwStyle & WS_VISIBLE) != 0)
        ShowWindow(hWnd, SW_SHOW);
    // ShowWindow sends messages too, and a handler may have destroyed the window meanwhile.
    return IsWindow(hWnd) ? hWnd : nullptr;
}

namespace {

// A lone surrogate goes through in its three-byte form, so the name keeps every unit it had.
std::string WndUtf8(LPCWSTR psz)
{
    std::string s;
    const size_t cch = size_t(lstrlenW(psz));
    for (size_t i = 0; i < cch;) {
        // Decodes one character and reports how many UTF-16 units it took; a surrogate pair
        // advances i by 2 and adds four bytes.
        const PLATUTF16CHAR d = PlatDecodeUtf16(psz + i, cch - i);
        PlatAppendUtf8(s, d.cp);
        i += d.cch;
    }
    return s;
}

}  // namespace

// The wide form takes its texts in UTF-16 and passes them on in UTF-8, the 8-bit code page.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam)
{
    std::string strClass;
    // A class atom passes through unchanged, since it is a number and not text to convert.
    LPCSTR pszClass = reinterpret_cast<LPCSTR>(lpClassName);
    if (lpClassName != nullptr && !IS_INTRESOURCE(lpClassName)) {
        strClass = WndUtf8(lpClassName);
        pszClass = strClass.c_str();
    }
    // strClass and strName must live until CreateWindowExA returns, because the CREATESTRUCTA sent
    // with the messages points into them.
    std::string strName;
    LPCSTR pszName = nullptr;
    if (lpWindowName != nullptr) {
        strName = WndUtf8(lpWindowName);
        pszName = strName.c_str();
    }
    return CreateWindowExA(dwExStyle, pszClass, pszName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu, hInstance,
                           lpParam);
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    bool bChild = false;
    bool bVisible = false;
    bool bTopLevel = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || hWnd == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // A window can be destroyed only by the thread that made it.
        if (p->dwThreadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Already going (DestroyWindow again from inside WM_DESTROY): the first call finishes.
        if (p->bDestroying)
            return TRUE;
        bChild = (p->dwStyle & WS_CHILD) != 0;
        bVisible = (p->dwStyle & WS_VISIBLE) != 0;
        bTopLevel = WndIsTopLevelLocked(*p);
    }
    // Asked before bDestroying is set, so a refusal leaves the window as it was and a later call
    // can still destroy it.
    if (MsgHasHooks(WH_CBT) && MsgCallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0) != 0)
        return FALSE;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return TRUE;
        p->bDestroying = true;
    }
    if (bChild)
        WndParentNotify(hWnd, WM_DESTROY);

    if (bVisible && IsWindow(hWnd)) {
        WndSetPos(hWnd, nullptr, 0, 0, 0, 0,
                  SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Windows this one owns go first.
    if (bTopLevel) {
        // Collected first, because each DestroyWindow below takes the lock and changes the
        // desktop's list.
        std::vector<HWND> owned;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            for (HWND h : WndDesktopLocked()->children)
                if (WndFromHandleLocked(h)->hOwner == hWnd)
                    owned.push_back(h);
        }
        // An owned window of another thread is refused here and survives; WndFreeLocked then
        // clears its owner link.
        for (HWND h : owned)
            DestroyWindow(h);
    }

    // Focus, activation and capture leave the tree before it goes.
    bool bHadFocus = false;
    bool bWasActive = false;
    HWND hParent = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return TRUE;
        hParent = p->hParent;
        // Focus counts as lost if it is on the window itself or anywhere beneath it.
        bHadFocus = m.hFocus != nullptr && (m.hFocus == hWnd || WndIsChildLocked(hWnd, m.hFocus));
        bWasActive = m.hActive == hWnd;
    }
    // Activation moves first and may take the focus with it, which is why the focus is read again
    // below before it is changed.
    if (bWasActive)
        WndActivateOther(hWnd);
    if (bHadFocus) {
        // A child's focus falls back to its parent; a top-level window's goes with it.
        HWND hNow = GetFocus();
        if (hNow != nullptr && (hNow == hWnd || IsChild(hWnd, hNow)))
            SetFocus(bChild ? hParent : nullptr);
    }
    {
        HWND hCap = GetCapture();
        if (hCap != nullptr && (hCap == hWnd || IsChild(hWnd, hCap)))
            ReleaseCapture();
    }

    // WM_DESTROY: the window first, then its children, from the top of the tree down.
    std::vector<HWND> tree{hWnd};
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // Marking the whole tree makes a DestroyWindow on any of these windows, called from a
        // WM_DESTROY handler, return at once, so none is torn down twice.
        WndCollectLocked(hWnd, tree);
        for (HWND h : tree)
            if (WNDOBJ* p = WndFromHandleLocked(h))
                p->bDestroying = true;
    }
    // Every window in the list still exists as WM_DESTROY goes round, so a parent's handler can
    // still use its children; freeing starts only with the next call.
    for (HWND h : tree)
        WndCallProc(h, WM_DESTROY, 0, 0);

    WndSendNcDestroyTree(hWnd);
    return TRUE;
}

// Frees all windows of a thread in a single hold of the lock, with neither hooks nor messages.
// Descendants go with their top-level window.
void WndForgetThreadWindows(DWORD dwThreadId)
{
    std::vector<HWND> tops;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // Gathered before anything is freed, since WndFreeLocked takes windows out of the list
        // being walked.
        for (HWND h : WndDesktopLocked()->children) {
            const WNDOBJ* p = WndFromHandleLocked(h);
            if (p->dwThreadId == dwThreadId)
                tops.push_back(h);
        }
        // Without their thread there is nobody to run a procedure: the windows go silently,
        // children before parents.
        for (HWND hTop : tops) {
            std::vector<HWND> tree{hTop};
            WndCollectLocked(hTop, tree);
            for (auto it = tree.rbegin(); it != tree.rend(); ++it)
                if (WNDOBJ* p = WndFromHandleLocked(*it))
                    WndFreeLocked(*p);
        }
    }
    // Done after the lock is released. The windows are gone by now, so the handles serve only as
    // keys.
    for (HWND h : tops)
        IpcUnpublishWindow(h);
}
