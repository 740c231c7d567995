// msghook.cpp: window hooks of the calling thread (SetWindowsHookEx and the chain calls) and
// CallMsgFilter for the modal loops of dialogs and menus.
#include "platform/win/msgqueue.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<ULONG_PTR> s_nNextHook{0x20000};

bool HookKindSupported(int idHook)
{
    switch (idHook) {
    case WH_MSGFILTER:
    case WH_SYSMSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
    case WH_MOUSE:
        return true;
    default:
        return false;
    }
}

// The hooks of one kind after (below) hAfter in the calling thread's chain, newest first;
// all of them when hAfter is null.
std::vector<std::shared_ptr<HOOKOBJ>> HookChainAfter(int idHook, HHOOK hAfter)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    std::vector<std::shared_ptr<HOOKOBJ>> v;
    bool bPast = hAfter == nullptr;
    for (auto& h : q.hooks) {
        if (!bPast) {
            bPast = h->hHook == hAfter;
            continue;
        }
        if (h->idHook == idHook && !h->bRemoved)
            v.push_back(h);
    }
    return v;
}

}  // namespace

namespace {
bool s_bFailNextHook = false;
}  // namespace

void PlatFailNextHookForTest()
{
    s_bFailNextHook = true;
}

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId)
{
    if (s_bFailNextHook) {
        s_bFailNextHook = false;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (!HookKindSupported(idHook)) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (lpfn == nullptr) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    // Hooks watch one thread of this process: the caller's (0 means the caller too, since
    // system-wide hooks have no meaning here).
    if (dwThreadId != 0 && dwThreadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    MSGQUEUE& q = MsgCurrentQueue();
    auto h = std::make_shared<HOOKOBJ>();
    h->hHook = reinterpret_cast<HHOOK>(s_nNextHook.fetch_add(4));
    h->idHook = idHook;
    h->pfn = lpfn;
    h->dwThreadId = q.dwThreadId;
    std::lock_guard<std::mutex> guard(Wm().lock);
    q.hooks.insert(q.hooks.begin(), h);
    return h->hHook;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    auto it = std::find_if(q.hooks.begin(), q.hooks.end(), [hhk](const auto& h) { return h->hHook == hhk; });
    if (it == q.hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    // A chain walk in progress holds its own references; it skips the removed hook.
    (*it)->bRemoved = true;
    q.hooks.erase(it);
    return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam)
{
    int idHook = 0;
    {
        MSGQUEUE& q = MsgCurrentQueue();
        std::lock_guard<std::mutex> guard(Wm().lock);
        auto it = std::find_if(q.hooks.begin(), q.hooks.end(), [hhk](const auto& h) { return h->hHook == hhk; });
        if (it == q.hooks.end())
            return 0;
        idHook = (*it)->idHook;
    }
    auto v = HookChainAfter(idHook, hhk);
    for (auto& h : v)
        if (!h->bRemoved)
            return h->pfn(nCode, wParam, lParam);
    return 0;
}

bool MsgHasHooks(int idHook)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    return std::any_of(q.hooks.begin(), q.hooks.end(), [idHook](const auto& h) { return h->idHook == idHook; });
}

LRESULT MsgCallHooks(int idHook, int nCode, WPARAM wParam, LPARAM lParam)
{
    // The newest hook runs; it passes the call down the chain with CallNextHookEx.
    auto v = HookChainAfter(idHook, nullptr);
    if (v.empty())
        return 0;
    return v.front()->pfn(nCode, wParam, lParam);
}

BOOL WINAPI CallMsgFilterA(LPMSG lpMsg, int nCode)
{
    if (lpMsg == nullptr)
        return FALSE;
    if (MsgCallHooks(WH_SYSMSGFILTER, nCode, 0, reinterpret_cast<LPARAM>(lpMsg)) != 0)
        return TRUE;
    return MsgCallHooks(WH_MSGFILTER, nCode, 0, reinterpret_cast<LPARAM>(lpMsg)) != 0 ? TRUE : FALSE;
}
