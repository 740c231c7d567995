// wndseq.h: message-sequence logging for the window-layer tests. Test windows log every
// message their procedure sees and every message the pump takes from the queue; a test
// states the list it expects and SeqIs compares in order.
#pragma once

#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

enum : UINT {
    kQueued = 0x01,     // taken from the queue by the pump
    kProc = 0x02,       // arrived in a window procedure
    kParent = 0x04,     // in a window of the parent class
    kDefProc = 0x08,    // sent from inside DefWindowProc
    kWParam = 0x10,     // compare wParam
    kLParam = 0x20,     // compare lParam
    kOptional = 0x40,   // may be absent
};
constexpr UINT kKindFlags = kQueued | kProc | kParent | kDefProc;

struct SEQMSG {
    UINT message;
    UINT flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hWnd = nullptr;   // compared when not null
};

inline std::vector<SEQMSG>& SeqLogList()
{
    static std::vector<SEQMSG> s_log;
    return s_log;
}

inline std::mutex& SeqLogLock()
{
    static std::mutex s_lock;
    return s_lock;
}

inline void SeqLog(const SEQMSG& m)
{
    if (m.message >= 0xC000)
        return;   // registered messages are the tests' own business
    std::lock_guard<std::mutex> guard(SeqLogLock());
    SeqLogList().push_back(m);
}

inline void SeqClear()
{
    std::lock_guard<std::mutex> guard(SeqLogLock());
    SeqLogList().clear();
}

inline int& SeqInDefProc()
{
    thread_local int t_n = 0;
    return t_n;
}

inline LRESULT SeqLogAndDefault(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT uKind)
{
    SeqLog({uMsg, uKind | (SeqInDefProc() != 0 ? kDefProc : 0u), wParam, lParam, hWnd});
    ++SeqInDefProc();
    const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
    --SeqInDefProc();
    return lr;
}

inline LRESULT CALLBACK SeqWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return SeqLogAndDefault(hWnd, uMsg, wParam, lParam, kProc);
}

inline LRESULT CALLBACK SeqParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return SeqLogAndDefault(hWnd, uMsg, wParam, lParam, kProc | kParent);
}

constexpr const char* kSeqClass = "SeqTestClass";
constexpr const char* kSeqParentClass = "SeqTestParent";
constexpr const char* kSeqDblClass = "SeqTestDblClk";

// Registers the test classes once per process: the plain and the parent class, and a class
// with CS_DBLCLKS.
inline void SeqRegisterClasses()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = SeqWndProc;
    wc.lpszClassName = kSeqClass;
    wc.cbWndExtra = 16;
    RegisterClassA(&wc);
    wc.lpfnWndProc = SeqParentProc;
    wc.lpszClassName = kSeqParentClass;
    RegisterClassA(&wc);
    wc.lpfnWndProc = SeqWndProc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kSeqDblClass;
    RegisterClassA(&wc);
}

inline bool SeqIsParentWindow(HWND hWnd)
{
    char sz[64] = {};
    return hWnd != nullptr && GetClassNameA(hWnd, sz, sizeof sz) > 0 && std::string(sz) == kSeqParentClass;
}

// Takes, translates and dispatches every message waiting now (at most nMax), logging each.
inline int SeqPump(int nMax = 1000)
{
    MSG msg{};
    int n = 0;
    while (n < nMax && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ++n;
        if (msg.message == WM_QUIT)
            break;
        SeqLog({msg.message, kQueued | (SeqIsParentWindow(msg.hwnd) ? kParent : 0u), msg.wParam, msg.lParam, msg.hwnd});
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return n;
}

inline std::string SeqName(UINT m)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%04X", m);
    return sz;
}

inline std::string SeqDescribe(const SEQMSG& m)
{
    std::string s = SeqName(m.message);
    s += (m.flags & kQueued) ? " queued" : "";
    s += (m.flags & kProc) ? " proc" : "";
    s += (m.flags & kParent) ? " parent" : "";
    s += (m.flags & kDefProc) ? " defproc" : "";
    s += " w=" + std::to_string(m.wParam) + " l=" + std::to_string(m.lParam);
    return s;
}

// Compares the log with the expected list (message and kind flags; parameters and window
// when asked) and clears the log. On a mismatch it prints both lists side by side.
inline ::testing::AssertionResult SeqIs(const std::vector<SEQMSG>& want)
{
    std::vector<SEQMSG> got;
    {
        std::lock_guard<std::mutex> guard(SeqLogLock());
        got.swap(SeqLogList());
    }
    size_t g = 0;
    size_t w = 0;
    bool bOk = true;
    const auto matches = [](const SEQMSG& e, const SEQMSG& a) {
        if (e.message != a.message || (e.flags & kKindFlags) != (a.flags & kKindFlags))
            return false;
        if ((e.flags & kWParam) && e.wParam != a.wParam)
            return false;
        if ((e.flags & kLParam) && e.lParam != a.lParam)
            return false;
        return e.hWnd == nullptr || e.hWnd == a.hWnd;
    };
    while (w < want.size()) {
        if (g < got.size() && matches(want[w], got[g])) {
            ++g;
            ++w;
            continue;
        }
        if (want[w].flags & kOptional) {
            ++w;
            continue;
        }
        bOk = false;
        break;
    }
    if (bOk && g == got.size())
        return ::testing::AssertionSuccess();
    std::string s = "message sequences differ (expected | got):\n";
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string l = i < want.size() ? SeqDescribe(want[i]) : "";
        l.resize(44, ' ');
        s += "  " + l + " | " + (i < got.size() ? SeqDescribe(got[i]) : "") + "\n";
    }
    return ::testing::AssertionFailure() << s;
}

inline ::testing::AssertionResult SeqIs(std::initializer_list<SEQMSG> expected)
{
    return SeqIs(std::vector<SEQMSG>(expected));
}

// Destroys every window of this thread and drains the queue, so each test starts clean.
inline void SeqDestroyAll()
{
    for (int i = 0; i < 100; ++i) {
        HWND h = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hw, LPARAM l) {
                *reinterpret_cast<HWND*>(l) = hw;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&h));
        if (h == nullptr)
            break;
        DestroyWindow(h);
    }
    MSG msg{};
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        ;
    SeqClear();
}

// The fixture of the window-layer tests: classes registered, the clock driven, and nothing
// left behind.
class SeqTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatClockDrive(1000000);
        SeqRegisterClasses();
        SeqDestroyAll();
    }
    void TearDown() override
    {
        SeqDestroyAll();
        PlatClockRelease();
    }

    // Both makers clear the log: a test's sequence starts after its windows exist.
    static HWND MakeTop(DWORD dwStyle = WS_OVERLAPPEDWINDOW, const char* pszClass = kSeqParentClass, int x = 100,
                        int y = 100, int cx = 300, int cy = 200)
    {
        HWND h = CreateWindowExA(0, pszClass, "top", dwStyle, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
        SeqClear();
        return h;
    }
    static HWND MakeChild(HWND hParent, int nId, DWORD dwStyle = WS_CHILD | WS_VISIBLE, int x = 10, int y = 10,
                          int cx = 50, int cy = 40, const char* pszClass = kSeqClass)
    {
        HWND h = CreateWindowExA(0, pszClass, "child", dwStyle, x, y, cx, cy, hParent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
        SeqClear();
        return h;
    }
};
