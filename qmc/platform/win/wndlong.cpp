// wndlong.cpp: a window's words (styles, procedure, id, user data, extra bytes), its
// properties and its text.
#include "platform/win/msgqueue.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Reads (bSet false) or writes one window word of cbField bytes; *pOld gets the old value.
// Style changes are made by the caller, which sends WM_STYLECHANGING/CHANGED around them.
bool WndWord(HWND hWnd, int nIndex, bool bSet, LONG_PTR lNew, size_t cbField, LONG_PTR* pOld)
{
    // The old value is read and the new one written under one hold of the lock, so no other thread
    // can slip a change in between. Nothing in here may send a message, since a window procedure
    // would want the same lock.
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr || hWnd == Wm().hDesktop) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (nIndex >= 0) {
        // The end of the field has to fit, not just its start: with 8 extra bytes a 4-byte word at
        // index 4 passes (4 + 4 = 8) and one at index 5 is refused (9 > 8). The cast is sound
        // because nIndex is not negative here.
        if (static_cast<size_t>(nIndex) + cbField > p->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        // Extra bytes are read as a signed word of the asked width.
        if (cbField == sizeof(LONG)) {
            // Copied bytewise because an index need not be aligned for its type. The LONG widens
            // with its sign, so four 0xFF bytes come back as -1.
            LONG v = 0;
            std::memcpy(&v, p->extra.data() + nIndex, sizeof v);
            *pOld = v;
            if (bSet) {
                const LONG n = static_cast<LONG>(lNew);
                std::memcpy(p->extra.data() + nIndex, &n, sizeof n);
            }
        } else if (cbField == sizeof(WORD)) {
            // A WORD widens without a sign: two 0xFF bytes come back as 65535.
            WORD v = 0;
            std::memcpy(&v, p->extra.data() + nIndex, sizeof v);
            *pOld = v;
            if (bSet) {
                const WORD n = static_cast<WORD>(lNew);
                std::memcpy(p->extra.data() + nIndex, &n, sizeof n);
            }
        } else {
            // Whatever is neither LONG nor WORD is handled as LONG_PTR. The bounds check above
            // used cbField, so it covers this copy only while callers pass sizeof(LONG_PTR).
            LONG_PTR v = 0;
            std::memcpy(&v, p->extra.data() + nIndex, sizeof v);
            *pOld = v;
            if (bSet)
                std::memcpy(p->extra.data() + nIndex, &lNew, sizeof lNew);
        }
        return true;
    }
    switch (nIndex) {
    case GWL_WNDPROC:
        // A procedure's address does not fit in 32 bits: only the pointer-sized calls take it.
        if (cbField < sizeof(void*)) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        // Reading the procedure is open to every thread; replacing it is kept to the thread the
        // window belongs to.
        if (bSet && p->dwThreadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        *pOld = reinterpret_cast<LONG_PTR>(p->pfnProc);
        if (bSet)
            p->pfnProc = reinterpret_cast<WNDPROC>(lNew);
        return true;
    case GWL_HINSTANCE:
        if (cbField < sizeof(void*)) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        *pOld = reinterpret_cast<LONG_PTR>(p->hInstance);
        if (bSet)
            p->hInstance = reinterpret_cast<HINSTANCE>(lNew);
        return true;
    case GWL_HWNDPARENT:
        if (cbField < sizeof(void*)) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        // For a top-level window this is its owner.
        *pOld = reinterpret_cast<LONG_PTR>((p->dwStyle & WS_CHILD) != 0 ? p->hParent : p->hOwner);
        // The new owner is replaced by the top-level window that holds it, so naming a control
        // stores its frame and hOwner stays a top-level handle. A child window keeps its parent
        // here.
        if (bSet && (p->dwStyle & WS_CHILD) == 0)
            p->hOwner = WndTopLevelLocked(reinterpret_cast<HWND>(lNew));
        return true;
    case GWL_ID:
        *pOld = static_cast<LONG_PTR>(p->uId);
        // A LONG from SetWindowLongA arrives sign-extended, so an id of -1 is stored with all bits
        // of the UINT_PTR set.
        if (bSet)
            p->uId = static_cast<UINT_PTR>(lNew);
        return true;
    // bSet is not looked at for the two style indexes. The setters turn to WndSetStyleWord before
    // they get here; a write sent this way would report success and change nothing.
    case GWL_STYLE:
        *pOld = static_cast<LONG>(p->dwStyle);
        return true;
    case GWL_EXSTYLE:
        *pOld = static_cast<LONG>(p->dwExStyle);
        return true;
    case GWL_USERDATA:
        *pOld = cbField < sizeof(LONG_PTR) ? static_cast<LONG>(p->lUserData) : p->lUserData;
        // The whole field is replaced even by a 32-bit call, which leaves the sign-extended value
        // in it and nothing of the former upper half.
        if (bSet)
            p->lUserData = lNew;
        return true;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
}

// Reads the old style, lets the window see and alter the new one, stores it, then reports it. The
// lock is taken for the read and again for the store, but never across a message: it is a plain
// mutex, and a handler calling GetWindowLongA would lock it twice on one thread.
LONG_PTR WndSetStyleWord(HWND hWnd, int nIndex, DWORD dwNew)
{
    LONG_PTR lOld = 0;
    if (!WndWord(hWnd, nIndex, false, 0, sizeof(LONG), &lOld))
        return 0;
    STYLESTRUCT ss{static_cast<DWORD>(lOld), dwNew};
    // The structure goes both ways: a handler may edit styleNew, and the store below takes the
    // value from ss, not from dwNew.
    SendMessageA(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // The window is looked up afresh because the WM_STYLECHANGING handler may have destroyed
        // it.
        WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return 0;
        if (nIndex == GWL_STYLE) {
            // WS_VISIBLE and WS_DISABLED change here as bits only, as in Win32: no messages.
            p->dwStyle = ss.styleNew;
        } else {
            p->dwExStyle = ss.styleNew;
        }
        // Has to stay inside this block, as it needs the lock held.
        WndNotifyLocked();
    }
    SendMessageA(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
    // This is the style from before WM_STYLECHANGING; a change made by the handler itself does not
    // show in it.
    return lOld;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex)
{
    LONG_PTR l = 0;
    return WndWord(hWnd, nIndex, false, 0, sizeof(LONG), &l) ? static_cast<LONG>(l) : 0;
}

LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    // An old value of 0 and a failure both return 0. Clearing the error first lets the caller tell
    // them apart with GetLastError.
    SetLastError(0);
    if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
        return static_cast<LONG>(WndSetStyleWord(hWnd, nIndex, static_cast<DWORD>(dwNewLong)));
    LONG_PTR l = 0;
    return WndWord(hWnd, nIndex, true, dwNewLong, sizeof(LONG), &l) ? static_cast<LONG>(l) : 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex)
{
    LONG_PTR l = 0;
    if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
        return GetWindowLongA(hWnd, nIndex);
    return WndWord(hWnd, nIndex, false, 0, sizeof(LONG_PTR), &l) ? l : 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    SetLastError(0);
    // Styles are DWORDs, so the pointer-sized call takes the LONG route and drops the upper half
    // of dwNewLong.
    if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE)
        return SetWindowLongA(hWnd, nIndex, static_cast<LONG>(dwNewLong));
    LONG_PTR l = 0;
    return WndWord(hWnd, nIndex, true, dwNewLong, sizeof(LONG_PTR), &l) ? l : 0;
}

WORD WINAPI GetWindowWord(HWND hWnd, int nIndex)
{
    LONG_PTR l = 0;
    // Word calls reach the extra bytes only. Without this test a negative index would get to the
    // named fields in WndWord, and some of those, such as GWL_ID, do not check the width.
    if (nIndex < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return WndWord(hWnd, nIndex, false, 0, sizeof(WORD), &l) ? static_cast<WORD>(l) : 0;
}

WORD WINAPI SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord)
{
    LONG_PTR l = 0;
    if (nIndex < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return WndWord(hWnd, nIndex, true, wNewWord, sizeof(WORD), &l) ? static_cast<WORD>(l) : 0;
}

// Runs the procedure directly on the calling thread, with no lock held and no look at hWnd. It
// serves a subclass procedure that passes messages on to the one SetWindowLongPtrA returned.
LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

// ---- Properties ----

namespace {

// Brings atoms and names into one key space: MAKEINTATOM(123) becomes "#123", the same property as
// the text "#123". Callers turn null away first, since it would count as a number and give "#0".
std::string WndPropKey(LPCSTR lpString)
{
    if (IS_INTRESOURCE(lpString))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(lpString));
    return lpString;
}

}  // namespace

BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData)
{
    if (lpString == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const std::string strKey = WndPropKey(lpString);
    // Names match without regard to case, and a match is overwritten in place: setting "Icon" and
    // then "ICON" leaves one entry, with the first spelling and its old position.
    for (WNDPROP& prop : p->props) {
        if (strcasecmp(prop.strName.c_str(), strKey.c_str()) == 0) {
            prop.hData = hData;
            return TRUE;
        }
    }
    // New entries go at the end; EnumPropsA relies on that order when it walks backwards.
    p->props.push_back(WNDPROP{strKey, hData});
    return TRUE;
}

HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString)
{
    if (lpString == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(Wm().lock);
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return nullptr;
    const std::string strKey = WndPropKey(lpString);
    for (const WNDPROP& prop : p->props)
        if (strcasecmp(prop.strName.c_str(), strKey.c_str()) == 0)
            return prop.hData;
    // A property stored with a null handle looks the same to the caller as a missing one.
    return nullptr;
}

HANDLE WINAPI RemovePropA(HWND hWnd, LPCSTR lpString)
{
    if (lpString == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return nullptr;
    const std::string strKey = WndPropKey(lpString);
    for (auto it = p->props.begin(); it != p->props.end(); ++it) {
        if (strcasecmp(it->strName.c_str(), strKey.c_str()) != 0)
            continue;
        // Taken out before erase, which invalidates the iterator. The handle itself is not freed
        // here but passed back to the caller.
        HANDLE h = it->hData;
        p->props.erase(it);
        return h;
    }
    return nullptr;
}

int WINAPI EnumPropsA(HWND hWnd, PROPENUMPROCA lpEnumFunc)
{
    std::vector<WNDPROP> props;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || lpEnumFunc == nullptr)
            return -1;
        // The callback works from a copy, so it runs without the lock and may add or remove
        // properties; such changes do not show in this enumeration. An empty list returns -1, like
        // a bad window.
        props = p->props;
    }
    // Newest first, as Win32 lists them; atoms are passed as atoms.
    int nLast = -1;
    for (auto it = props.rbegin(); it != props.rend(); ++it) {
        // Points into the copy, so a callback that wants to keep the name beyond the enumeration
        // must duplicate it.
        LPCSTR psz = it->strName.c_str();
        if (it->strName.size() > 1 && it->strName[0] == '#')
            psz = MAKEINTATOM(std::stoul(it->strName.substr(1)));
        nLast = lpEnumFunc(hWnd, psz, it->hData);
        if (!nLast)
            break;
    }
    return nLast;
}

// ---- Text ----

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    if (IpcIsRemote(hWnd) || !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text is changed by whatever handles WM_SETTEXT, so a window procedure can refuse it or
    // act on it; strText is not touched here.
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    // Done before any check that can fail, so each later return leaves a terminated string.
    lpString[0] = '\0';
    if (!IsWindow(hWnd) || IpcIsRemote(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A window of another thread answers from its stored text, so that a busy thread does
    // not block the caller (as Win32 does).
    DWORD dwThread = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        // The window can go away between IsWindow and taking the lock.
        if (p == nullptr)
            return 0;
        dwThread = p->dwThreadId;
        if (dwThread != GetCurrentThreadId()) {
            // nMaxCount includes the terminator: "Hello" with a count of 4 copies min(5, 3) = 3
            // characters, ends "Hel" with a null and returns 3.
            const size_t n = std::min(p->strText.size(), static_cast<size_t>(nMaxCount - 1));
            std::memcpy(lpString, p->strText.data(), n);
            lpString[n] = '\0';
            return static_cast<int>(n);
        }
    }
    // The caller's own window is asked by message, as its procedure may answer with something
    // other than strText. The lock is already released, so that procedure can take it.
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd)
{
    if (!IsWindow(hWnd) || IpcIsRemote(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    {
        // Splits by thread just as GetWindowTextA does, so the length and the text come from the
        // same source.
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p != nullptr && p->dwThreadId != GetCurrentThreadId())
            return static_cast<int>(p->strText.size());
    }
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    HWND h = GetDlgItem(hDlg, nIDDlgItem);
    return h != nullptr ? SetWindowTextA(h, lpString) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax)
{
    HWND h = GetDlgItem(hDlg, nIDDlgItem);
    if (h == nullptr) {
        // A missing control still gives an empty string, for callers that use the buffer without
        // checking the count.
        if (lpString != nullptr && cchMax > 0)
            lpString[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(h, lpString, cchMax));
}

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
