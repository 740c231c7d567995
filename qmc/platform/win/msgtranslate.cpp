// msgtranslate.cpp: TranslateMessage (keys into characters) and registered window messages.
#include "platform/win/input.h"
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/winerror.h"

// The character goes to the back of the calling thread's own queue, for the window the key went
// to, with the key's lParam, time and point. Key-ups answer TRUE and post nothing; messages that
// are not keys answer FALSE.
BOOL WINAPI TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    const UINT m = lpMsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN)
        return m == WM_KEYUP || m == WM_SYSKEYUP ? TRUE : FALSE;
    MSGQUEUE& q = MsgCurrentQueue();
    WCHAR ch = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // The character the injector gave with the key wins over the layout's guess.
        if (q.uLastKeyVk == lpMsg->wParam && q.chLastKey != 0)
            ch = q.chLastKey;
    }
    if (ch == 0) {
        // GetKeyState's high bit means held down and its low bit toggled on, so Shift and Ctrl
        // test 0x8000 while the two locks test 1.
        const bool bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const bool bCtrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        const bool bCaps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        const bool bNum = (GetKeyState(VK_NUMLOCK) & 1) != 0;
        ch = InputCharForKey(static_cast<UINT>(lpMsg->wParam), bShift, bCaps, bCtrl, bNum);
    }
    // A key that makes no character still counts as translated, so the answer is TRUE without a
    // post.
    if (ch == 0 || ch == kInputNoChar)
        return TRUE;
    std::lock_guard<std::mutex> guard(Wm().lock);
    MsgPostLocked(q, MSG{lpMsg->hwnd, m == WM_KEYDOWN ? static_cast<UINT>(WM_CHAR) : static_cast<UINT>(WM_SYSCHAR),
                         static_cast<WPARAM>(ch), lpMsg->lParam, lpMsg->time, lpMsg->pt});
    return TRUE;
}

UINT WINAPI RegisterWindowMessageA(LPCSTR lpString)
{
    // The IS_INTRESOURCE test must come before the dereference: such a value is a small number,
    // not an address.
    if (lpString == nullptr || IS_INTRESOURCE(lpString) || *lpString == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The atom itself serves as the message number, and a failed add is passed on as 0.
    const ATOM a = WndAtomAdd(lpString);
    if (a == 0)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return a;
}
