// msghook_test.cpp: the hook chains of a thread.
#include "wndseq.h"

#include <string>
#include <vector>

namespace {

using MsgHookTest = SeqTest;

// Both filters append to this one list and the test compares it whole, so it proves the order of
// the calls and also that nothing else ran. It must be cleared before each step that is checked.
std::vector<std::string> s_calls;
HHOOK s_hOlder = nullptr;
HHOOK s_hNewer = nullptr;

LRESULT CALLBACK OlderFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    s_calls.push_back("older " + std::to_string(nCode));
    // Answers without calling CallNextHookEx, so the chain ends here. The non-zero 7 travels back
    // through NewerFilter and makes CallMsgFilterA return TRUE.
    return 7;
}

LRESULT CALLBACK NewerFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    s_calls.push_back("newer " + std::to_string(nCode));
    return CallNextHookEx(s_hNewer, nCode, wParam, lParam);
}

TEST_F(MsgHookTest, NewestHookRunsFirstAndPassesDownTheChain)
{
    s_calls.clear();
    s_hOlder = SetWindowsHookExA(WH_MSGFILTER, OlderFilter, nullptr, GetCurrentThreadId());
    s_hNewer = SetWindowsHookExA(WH_MSGFILTER, NewerFilter, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(s_hOlder && s_hNewer);
    MSG msg{};
    EXPECT_TRUE(CallMsgFilterA(&msg, MSGF_DIALOGBOX));
    // MSGF_DIALOGBOX is 0 and MSGF_MENU is 2, which gives the numbers in the recorded strings.
    EXPECT_EQ(s_calls, (std::vector<std::string>{"newer 0", "older 0"}));
    // With the older hook gone, NewerFilter has nobody below it, so its CallNextHookEx yields 0
    // and the filter call reports FALSE.
    UnhookWindowsHookEx(s_hOlder);
    s_calls.clear();
    EXPECT_FALSE(CallMsgFilterA(&msg, MSGF_MENU)) << "the end of the chain answers 0";
    EXPECT_EQ(s_calls, (std::vector<std::string>{"newer 2"}));
    UnhookWindowsHookEx(s_hNewer);
    EXPECT_EQ(SetWindowsHookExA(WH_JOURNALRECORD, OlderFilter, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_FILTER));
}

HHOOK s_hGetMsg = nullptr;
LRESULT CALLBACK RenumberHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    if (pMsg->message == WM_USER + 1)
        pMsg->message = WM_USER + 2;   // a GETMESSAGE hook may change what the caller gets
    return CallNextHookEx(s_hGetMsg, nCode, wParam, lParam);
}

TEST_F(MsgHookTest, GetMessageHookSeesAndMayChangeEachMessage)
{
    HWND h = MakeTop(WS_POPUP);
    s_hGetMsg = SetWindowsHookExA(WH_GETMESSAGE, RenumberHook, nullptr, 0);
    PostMessageA(h, WM_USER + 1, 0, 0);
    SeqPump();
    UnhookWindowsHookEx(s_hGetMsg);
    // Both entries carry the new number: the hook's edit reaches the message as retrieved and then
    // as dispatched to the procedure.
    EXPECT_TRUE(SeqIs({{WM_USER + 2, kQueued | kParent}, {WM_USER + 2, kProc | kParent}}));
}

HHOOK s_hCbt = nullptr;
std::vector<int> s_cbtCodes;
LRESULT CALLBACK VetoingCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    s_cbtCodes.push_back(nCode);
    // Windows named "refused" are not made: the hook sees them before any message.
    if (nCode == HCBT_CREATEWND) {
        const auto* pcbt = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        // The name may be null, and std::string must not be built from a null pointer, so that
        // test comes first.
        if (pcbt->lpcs->lpszName != nullptr && std::string(pcbt->lpcs->lpszName) == "refused")
            return 1;
    }
    return CallNextHookEx(s_hCbt, nCode, wParam, lParam);
}

TEST_F(MsgHookTest, CbtHookSeesCreationActivationAndDestructionAndMayRefuse)
{
    s_cbtCodes.clear();
    s_hCbt = SetWindowsHookExA(WH_CBT, VetoingCbtHook, nullptr, GetCurrentThreadId());
    HWND hRefused = CreateWindowExA(0, kSeqClass, "refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(hRefused, nullptr);
    EXPECT_TRUE(SeqIs({})) << "a refused window got messages";
    HWND h = CreateWindowExA(0, kSeqClass, "ok", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    DestroyWindow(h);
    UnhookWindowsHookEx(s_hCbt);
    // The first HCBT_CREATEWND belongs to the refused window, which gets no further codes. The
    // other four come from "ok", whose destruction is seen because the hook is removed only after
    // DestroyWindow.
    EXPECT_EQ(s_cbtCodes, (std::vector<int>{HCBT_CREATEWND, HCBT_CREATEWND, HCBT_ACTIVATE, HCBT_SETFOCUS,
                                            HCBT_DESTROYWND}));
}

}  // namespace
