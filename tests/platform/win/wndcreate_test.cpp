// wndcreate_test.cpp: window classes, and the messages of creating and destroying windows.
#include "wndseq.h"

#include "platform/win/winerror.h"

namespace {

using WndCreateTest = SeqTest;

// The parent is made before the log is cleared, so its own creation messages do not mix with those
// of the rows.
TEST_F(WndCreateTest, CreationSendsMessagesInOrder)
{
    HWND hParent = MakeTop(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(hParent, nullptr);
    SeqClear();
    struct ROW {
        const char* name;
        DWORD dwStyle;
        bool bChild;
        std::initializer_list<SEQMSG> expected;
    };
    // WM_GETMINMAXINFO comes first only for the style with a sizing frame. A child reports to its
    // parent after its own WM_MOVE, with WM_CREATE in the low word and its id, 7, in the high
    // word. Showing the window comes after that report, so the parent hears of the child before it
    // is visible.
    const ROW rows[] = {
        {"hidden overlapped", WS_OVERLAPPEDWINDOW, false,
         {{WM_GETMINMAXINFO, kProc}, {WM_NCCREATE, kProc}, {WM_NCCALCSIZE, kProc}, {WM_CREATE, kProc},
          {WM_SIZE, kProc}, {WM_MOVE, kProc}}},
        {"pop-up without sizing frame", WS_POPUP | WS_BORDER, false,
         {{WM_NCCREATE, kProc}, {WM_NCCALCSIZE, kProc}, {WM_CREATE, kProc}, {WM_SIZE, kProc}, {WM_MOVE, kProc}}},
        {"hidden child", WS_CHILD, true,
         {{WM_NCCREATE, kProc}, {WM_NCCALCSIZE, kProc}, {WM_CREATE, kProc}, {WM_SIZE, kProc}, {WM_MOVE, kProc},
          {WM_PARENTNOTIFY, kProc | kParent | kWParam, MAKEWPARAM(WM_CREATE, 7)}}},
        {"visible child", WS_CHILD | WS_VISIBLE, true,
         {{WM_NCCREATE, kProc}, {WM_NCCALCSIZE, kProc}, {WM_CREATE, kProc}, {WM_SIZE, kProc}, {WM_MOVE, kProc},
          {WM_PARENTNOTIFY, kProc | kParent | kWParam, MAKEWPARAM(WM_CREATE, 7)},
          {WM_SHOWWINDOW, kProc | kWParam, TRUE}, {WM_WINDOWPOSCHANGING, kProc}, {WM_WINDOWPOSCHANGED, kProc}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // For a child the menu argument carries the child's id; for a top-level window it is a
        // menu, here none.
        HWND h = CreateWindowExA(0, kSeqClass, "w", row.dwStyle, 5, 6, 200, 100, row.bChild ? hParent : nullptr,
                                 reinterpret_cast<HMENU>(row.bChild ? 7 : 0), nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(SeqIs(row.expected));
        // Destroying the window sends messages too, so the log is cleared after it and not before.
        DestroyWindow(h);
        SeqClear();
    }
}

// The windows are all hidden, so no hiding messages stand in the expected list. The children send
// no WM_PARENTNOTIFY either, since the destruction starts from the parent itself.
TEST_F(WndCreateTest, DestroyingParentDestroysChildrenInWin32Order)
{
    HWND hParent = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND hA = MakeChild(hParent, 1, WS_CHILD);
    HWND hB = MakeChild(hParent, 2, WS_CHILD);
    ASSERT_TRUE(hParent && hA && hB);
    SeqClear();
    ASSERT_TRUE(DestroyWindow(hParent));
    // WM_DESTROY from the parent down; WM_NCDESTROY from the children up.
    EXPECT_TRUE(SeqIs({
        {WM_DESTROY, kProc | kParent, 0, 0, hParent},
        {WM_DESTROY, kProc, 0, 0, hA},
        {WM_DESTROY, kProc, 0, 0, hB},
        {WM_NCDESTROY, kProc, 0, 0, hA},
        {WM_NCDESTROY, kProc, 0, 0, hB},
        {WM_NCDESTROY, kProc | kParent, 0, 0, hParent},
    }));
    for (HWND h : {hParent, hA, hB})
        EXPECT_FALSE(IsWindow(h));
    // The callback always asks to go on, so FALSE can only mean that there was no window to list.
    // This needs every other top-level window of the thread to be gone as well.
    EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM) { return TRUE; }, 0))
        << "a window of the tree is still listed";
    EXPECT_EQ(SeqPump(), 0) << "messages were left queued for destroyed windows";
}

// Only the child goes here, so the parent hears of it while the child handle is still valid. The
// child is then hidden, and only after that do WM_DESTROY and WM_NCDESTROY follow.
TEST_F(WndCreateTest, DestroyingVisibleChildHidesAndTellsParentFirst)
{
    HWND hParent = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND hChild = MakeChild(hParent, 5);
    SeqClear();
    ASSERT_TRUE(DestroyWindow(hChild));
    EXPECT_TRUE(SeqIs({
        {WM_PARENTNOTIFY, kProc | kParent | kWParam | kLParam, MAKEWPARAM(WM_DESTROY, 5),
         reinterpret_cast<LPARAM>(hChild)},
        {WM_WINDOWPOSCHANGING, kProc},
        {WM_WINDOWPOSCHANGED, kProc},
        {WM_DESTROY, kProc},
        {WM_NCDESTROY, kProc},
    }));
    EXPECT_TRUE(IsWindow(hParent));
    // The parent must also have dropped the child from its list, or walking its children would
    // meet a dead handle.
    EXPECT_EQ(GetWindow(hParent, GW_CHILD), nullptr);
}

// A procedure that refuses creation at one step and logs everything else.
UINT s_uRefuse = 0;
// Logs before it decides, so the refused message itself stands in the expected lists.
LRESULT CALLBACK RefusingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    SeqLog({uMsg, kProc, wParam, lParam, hWnd});
    // The two messages refuse with different values: WM_NCCREATE with FALSE, WM_CREATE with -1. A
    // 0 from WM_CREATE would let the creation go on.
    if (uMsg == s_uRefuse)
        return uMsg == WM_CREATE ? -1 : FALSE;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(WndCreateTest, RefusedCreationLeavesNoWindow)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = "RefusingClass";
    RegisterClassA(&wc);
    struct ROW {
        const char* name;
        UINT uRefuse;
        std::initializer_list<SEQMSG> expected;
    };
    // How far creation got decides what is undone. Refused at WM_NCCREATE, the window gets
    // WM_NCDESTROY alone; refused at WM_CREATE, it gets WM_DESTROY as well.
    const ROW rows[] = {
        {"WM_NCCREATE answers FALSE", WM_NCCREATE, {{WM_NCCREATE, kProc}, {WM_NCDESTROY, kProc}}},
        {"WM_CREATE answers -1", WM_CREATE,
         {{WM_NCCREATE, kProc}, {WM_NCCALCSIZE, kProc}, {WM_CREATE, kProc}, {WM_DESTROY, kProc}, {WM_NCDESTROY, kProc}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the window is made, because RefusingProc reads it while CreateWindowExA is
        // still running.
        s_uRefuse = row.uRefuse;
        SeqClear();
        HWND h = CreateWindowExA(0, "RefusingClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(h, nullptr);
        EXPECT_TRUE(SeqIs(row.expected));
    }
    s_uRefuse = 0;
    EXPECT_TRUE(UnregisterClassA("RefusingClass", nullptr)) << "a refused window still counts against its class";
}

TEST_F(WndCreateTest, ClassRegistrationAndItsErrors)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = SeqWndProc;
    wc.lpszClassName = "ExtraBytesClass";
    wc.cbClsExtra = 8;
    wc.cbWndExtra = 8;
    wc.style = CS_HREDRAW;
    const ATOM a = RegisterClassA(&wc);
    ASSERT_NE(a, 0);
    // Atoms made from strings start at 0xC000; lower values are integer atoms.
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    // Class names are found without regard to case, and by atom.
    HWND h = CreateWindowExA(0, "EXTRABYTESCLASS", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // The atom travels in the name argument as a small integer in place of a pointer.
    HWND h2 = CreateWindowExA(0, MAKEINTATOM(a), "y", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h2, nullptr);
    char sz[32] = {};
    // The length, 15, leaves out the zero. The name comes back as it was registered, although this
    // window was made by atom.
    EXPECT_EQ(GetClassNameA(h2, sz, sizeof sz), 15);
    EXPECT_STREQ(sz, "ExtraBytesClass");
    EXPECT_EQ(GetClassLongA(h, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW));

    // Extra bytes: within bounds they hold what was put there; past the end they are refused.
    EXPECT_EQ(SetWindowLongA(h, 4, 0x12345678), 0);
    EXPECT_EQ(GetWindowLongA(h, 4), 0x12345678);
    EXPECT_EQ(GetWindowLongA(h2, 4), 0) << "windows share their extra bytes";
    // Bytes 5 to 8 would be needed, one past the end. As 0 can also be a stored value, the last
    // error is what proves the refusal.
    EXPECT_EQ(GetWindowLongA(h, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    // Written through h and read through h2 below, to show that there is one copy for the class.
    EXPECT_EQ(SetClassLongA(h, 4, 77), 0u);
    EXPECT_EQ(GetClassLongA(h2, 4), 77u) << "class extra bytes are shared by the class's windows";
    EXPECT_EQ(GetClassLongA(h, 8), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    // Refused while h and h2 exist; the same call succeeds further down, once both are destroyed.
    EXPECT_FALSE(UnregisterClassA("ExtraBytesClass", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(h);
    DestroyWindow(h2);
    WNDCLASSA got{};
    EXPECT_TRUE(GetClassInfoA(nullptr, "extrabytesclass", &got));
    EXPECT_EQ(got.cbWndExtra, 8);
    EXPECT_EQ(got.lpfnWndProc, SeqWndProc);
    EXPECT_TRUE(UnregisterClassA("ExtraBytesClass", nullptr));
    // The name is free again after unregistering, so the lookup that worked a moment ago must now
    // fail.
    EXPECT_FALSE(GetClassInfoA(nullptr, "ExtraBytesClass", &got));

    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // The class is known here, so the refusal comes from the style: a WS_CHILD window needs a
    // parent.
    EXPECT_EQ(CreateWindowExA(0, kSeqClass, "x", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

TEST_F(WndCreateTest, WideCreationTakesUtf16Texts)
{
    // char16_t keeps the units at 16 bits whatever the width of wchar_t, hence the casts below.
    const char16_t szClass[] = u"SeqTestClass";
    const char16_t szTitle[] = u"Gr\u00fc\u00dfe";
    HWND h = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(szClass), reinterpret_cast<LPCWSTR>(szTitle), WS_POPUP, 0, 0,
                             10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    char sz[32] = {};
    GetWindowTextA(h, sz, sizeof sz);
    // Read back as UTF-8: U+00FC becomes C3 BC and U+00DF becomes C3 9F. The literal is split so
    // that the final e is not taken as a hex digit.
    EXPECT_STREQ(sz, "Gr\xC3\xBC\xC3\x9F" "e");
}

}  // namespace
