// input_test.cpp: injected keys and mouse, the keyboard state and layout, double clicks,
// capture and the input hooks.
#include "wndseq.h"

#include "platform/win/dialogtabs.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"

namespace {

// Injects keys and mouse input and checks the messages, key states and window choices that follow.
// An Input call only queues the event; SeqPump then takes and dispatches it, and the log records
// both steps, marked kQueued and kProc. Tests that count messages therefore look at one of the two
// marks. The keyboard state, the capture and the log are shared, so the fixture resets the
// keyboard on both sides of a test and releases the capture before the base class tears down.
class InputTest : public SeqTest {
protected:
    void SetUp() override
    {
        SeqTest::SetUp();
        InputResetKeyboard();
    }
    void TearDown() override
    {
        ReleaseCapture();
        InputResetKeyboard();
        SeqTest::TearDown();
    }
    // A shown, active top-level window with the focus, and the log cleared.
    HWND MakeFocused(const char* pszClass = kSeqClass)
    {
        HWND h = CreateWindowExA(0, pszClass, "in", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                                 nullptr, nullptr);
        SetFocus(h);
        SeqPump();
        // Cleared after the pump, so that messages from creation and focus do not stand at the
        // head of the expected lists.
        SeqClear();
        return h;
    }
};

// Follows one key press from the queue to the window procedure, with the bits of lParam that
// describe it.
TEST_F(InputTest, LetterKeyGivesKeyDownCharAndKeyUp)
{
    HWND h = MakeFocused();
    ASSERT_EQ(GetFocus(), h);
    InputKeyPress('A');
    SeqPump();
    // Repeat count 1 in the low word and scan code 0x1E from bit 16 up give 0x1E0001. The key up
    // adds bit 30 (was down before) and bit 31 (being released), which makes 0xC01E0001.
    const LPARAM lDown = 1 | (0x1E << 16);
    // Both halves of the press are queued before the pump, yet WM_CHAR comes ahead of WM_KEYUP,
    // with the lParam of the key down it was made from.
    EXPECT_TRUE(SeqIs({
        {WM_KEYDOWN, kQueued | kWParam | kLParam, 'A', lDown},
        {WM_KEYDOWN, kProc | kWParam, 'A'},
        {WM_CHAR, kQueued | kWParam | kLParam, 'a', lDown},
        {WM_CHAR, kProc | kWParam, 'a'},
        {WM_KEYUP, kQueued | kWParam | kLParam, 'A', static_cast<LPARAM>(lDown | (1 << 30) | (1u << 31))},
        {WM_KEYUP, kProc | kWParam, 'A'},
    }));
}

// Checks the character a key gives under each mix of modifiers. Shift and caps lock cancel out for
// letters, and caps lock leaves digits alone; Ctrl+C gives 3, the place of C in the alphabet.
TEST_F(InputTest, CharactersFollowShiftCapsLockAndControl)
{
    MakeFocused();
    struct ROW {
        const char* name;
        std::vector<UINT> held;   // pressed before the key, released after
        bool bCapsLock;
        UINT uVk;
        WPARAM chExpected;
    };
    const ROW rows[] = {
        {"plain letter", {}, false, 'Q', 'q'},
        {"shifted letter", {VK_SHIFT}, false, 'Q', 'Q'},
        {"caps lock", {}, true, 'Q', 'Q'},
        {"caps lock and shift", {VK_SHIFT}, true, 'Q', 'q'},
        {"caps lock leaves digits", {}, true, '1', '1'},
        {"shifted digit", {VK_SHIFT}, false, '1', '!'},
        {"shifted punctuation", {VK_RSHIFT}, false, VK_OEM_2, '?'},
        {"control letter", {VK_CONTROL}, false, 'C', 3},
        {"return", {}, false, VK_RETURN, '\r'},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Caps lock is a toggle that outlasts its key press, so without this reset it would carry
        // over into the next row.
        InputResetKeyboard();
        if (row.bCapsLock)
            InputKeyPress(VK_CAPITAL);
        for (UINT vk : row.held)
            InputKeyDown(vk);
        InputKeyPress(row.uVk);
        for (UINT vk : row.held)
            InputKeyUp(vk);
        // Empties the log, not the queue: the injected keys are still waiting and are taken by the
        // pump that follows.
        SeqClear();
        SeqPump();
        WPARAM chGot = 0;
        int nChars = 0;
        {
            // The log is guarded by a mutex, held just for the walk through the list.
            std::lock_guard<std::mutex> guard(SeqLogLock());
            for (const SEQMSG& m : SeqLogList()) {
                // A character is logged when taken and again when dispatched; counting the kProc
                // entry alone gives one for each.
                if (m.message == WM_CHAR && (m.flags & kProc)) {
                    chGot = m.wParam;
                    ++nChars;
                }
            }
        }
        // Exactly one, since neither the held modifiers nor the caps lock press may produce a
        // character.
        EXPECT_EQ(nChars, 1);
        EXPECT_EQ(chGot, row.chExpected);
        SeqClear();
    }
}

// Separates the two key states: GetAsyncKeyState changes at the injection, GetKeyState when the
// thread takes the message. A program that reads a modifier while handling a key thus sees it as
// it was for that key.
TEST_F(InputTest, KeyStateFollowsTheMessagesAsTheyAreTaken)
{
    MakeFocused();
    InputKeyDown(VK_SHIFT);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000) << "the async state follows the injection";
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000) << "the message has not been taken yet";
    SeqPump();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    // Injecting the plain VK_SHIFT marks the left shift key as down too.
    EXPECT_TRUE(GetKeyState(VK_LSHIFT) & 0x8000);
    InputKeyUp(VK_SHIFT);
    SeqPump();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    // Toggle keys flip their low bit on each press.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    InputKeyPress(VK_CAPITAL);
    SeqPump();
    // The key has been released again by now; the low bit records the toggle, the high bit whether
    // the key is down.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    BYTE ab[256] = {};
    ASSERT_TRUE(GetKeyboardState(ab));
    EXPECT_EQ(ab[VK_CAPITAL] & 1, 1);
    // Writes the whole table back with one entry changed, which turns caps lock off without a key
    // message.
    ab[VK_CAPITAL] = 0;
    SetKeyboardState(ab);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

// Keys become system keys for two reasons: Alt is held, or no window has the focus. In the second
// case they go to the active window instead.
TEST_F(InputTest, AltKeysAreSystemKeysAndNoFocusMakesThemSo)
{
    HWND h = MakeFocused();
    InputKeyDown(VK_MENU);
    InputKeyPress('F');
    // F is released while Alt is still down, so its key up is a system message as well.
    InputKeyUp(VK_MENU);
    SeqPump();
    EXPECT_TRUE(SeqIs({
        {WM_SYSKEYDOWN, kQueued | kWParam, VK_MENU}, {WM_SYSKEYDOWN, kProc | kWParam, VK_MENU},
        {WM_SYSKEYDOWN, kQueued | kWParam, 'F'},     {WM_SYSKEYDOWN, kProc | kWParam, 'F'},
        {WM_SYSCHAR, kQueued | kWParam, 'f'},         {WM_SYSCHAR, kProc | kWParam, 'f'},
        {WM_SYSKEYUP, kQueued | kWParam, 'F'},       {WM_SYSKEYUP, kProc | kWParam, 'F'},
        // Alt released alone is a plain key up, as in Win32.
        {WM_KEYUP, kQueued | kWParam, VK_MENU},      {WM_KEYUP, kProc | kWParam, VK_MENU},
    }));
    SetFocus(nullptr);
    SeqClear();
    // Alt is not involved here; the missing focus alone makes this a system key. G is left down,
    // and TearDown resets the keyboard.
    InputKeyDown('G');
    SeqPump();
    EXPECT_TRUE(SeqIs({{WM_SYSKEYDOWN, kQueued, 0, 0, h}, {WM_SYSKEYDOWN, kProc, 0, 0, h},
                       {WM_SYSCHAR, kQueued}, {WM_SYSCHAR, kProc}}));
}

// Clicks twice at short and at long intervals, on a class with CS_DBLCLKS and on one without. Time
// is moved with PlatClockAdvance, so the test does not have to wait.
TEST_F(InputTest, DoubleClickOnlyForClassesThatAskForIt)
{
    struct ROW {
        const char* name;
        const char* pszClass;
        UINT uSecond;
    };
    const ROW rows[] = {
        {"CS_DBLCLKS class", kSeqDblClass, WM_LBUTTONDBLCLK},
        {"plain class", kSeqClass, WM_LBUTTONDOWN},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeFocused(row.pszClass);
        InputMouseClick(150, 150);
        PlatClockAdvance(100);
        // One pixel and 100 ms away from the first click, which still counts as the same spot and
        // as quick enough.
        InputMouseClick(151, 150);
        SeqPump();
        std::vector<UINT> downs;
        {
            // Collects the presses as they were taken from the queue; the dispatched copies would
            // double the list.
            std::lock_guard<std::mutex> guard(SeqLogLock());
            for (const SEQMSG& m : SeqLogList())
                if ((m.flags & kQueued) && (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK))
                    downs.push_back(m.message);
        }
        EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, row.uSecond}));
        // Too slow is two single clicks.
        SeqClear();
        // A long pause first, so that the next click cannot pair with the two before it.
        PlatClockAdvance(2000);
        InputMouseClick(151, 150);
        // One millisecond past the limit at the same position, so time alone decides.
        PlatClockAdvance(GetDoubleClickTime() + 1);
        InputMouseClick(151, 150);
        // Both clicks are taken in one pump after the clock has moved, so the interval has to come
        // from the time of injection, not of taking.
        SeqPump();
        downs.clear();
        {
            std::lock_guard<std::mutex> guard(SeqLogLock());
            for (const SEQMSG& m : SeqLogList())
                if ((m.flags & kQueued) && (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK))
                    downs.push_back(m.message);
        }
        EXPECT_EQ(downs, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
        DestroyWindow(h);
    }
}

// Follows a move to a child window through the hit test, the cursor question and the message
// itself, then checks merged moves and the capture.
TEST_F(InputTest, MouseGoesToTheWindowUnderThePointerWithHitTestAndCursor)
{
    HWND hTop = MakeFocused();
    HWND hChild = MakeChild(hTop, 1, WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, kSeqClass);
    SeqPump();   // its first paint
    SeqClear();
    InputMouseMove(100 + 20, 100 + 30);   // inside the child at (10, 20)
    SeqPump();
    // The hit test carries screen coordinates, the move client ones. The child's corner is at
    // (110, 110), so (120, 130) on the screen becomes (10, 20).
    const LPARAM lScreen = MAKELPARAM(120, 130);
    EXPECT_TRUE(SeqIs({
        {WM_NCHITTEST, kProc | kLParam, 0, lScreen, hChild},
        {WM_SETCURSOR, kProc | kWParam | kLParam, reinterpret_cast<WPARAM>(hChild), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), hChild},
        {WM_SETCURSOR, kProc | kDefProc, 0, 0, hTop},   // the child asks its parent first
        {WM_MOUSEMOVE, kQueued | kLParam, 0, MAKELPARAM(10, 20), hChild},
        {WM_MOUSEMOVE, kProc, 0, 0, hChild},
    }));
    // Moves coalesce while nobody looks.
    InputMouseMove(121, 131);
    InputMouseMove(122, 132);
    SeqPump();
    int nMoves = 0;
    {
        std::lock_guard<std::mutex> guard(SeqLogLock());
        for (const SEQMSG& m : SeqLogList())
            if (m.message == WM_MOUSEMOVE && (m.flags & kQueued)) {
                ++nMoves;
                // The surviving move has the last position: (122, 132) less (110, 110) is (12,
                // 22).
                EXPECT_EQ(m.lParam, MAKELPARAM(12, 22));
            }
    }
    EXPECT_EQ(nMoves, 1);
    SeqClear();
    // With the capture set, the mouse goes to the capture in its client coordinates, outside too.
    SetCapture(hChild);
    InputMouseMove(5, 5);
    SeqPump();
    // 5 - 110 = -105 on both axes. Each is packed into a 16-bit half, so a reader must take the
    // halves as signed. With the capture set, neither a hit test nor a cursor question comes
    // first.
    EXPECT_TRUE(SeqIs({{WM_MOUSEMOVE, kQueued | kLParam, 0, MAKELPARAM(-105, -105), hChild}, {WM_MOUSEMOVE, kProc}}));
    ReleaseCapture();
    // No pump in between: the window losing the capture is told during ReleaseCapture, and lParam
    // 0 says that no other window took it.
    EXPECT_TRUE(SeqIs({{WM_CAPTURECHANGED, kProc | kLParam, 0, 0, hChild}}));
}

// Creates its own overlapped window, because the popups of MakeFocused have no caption to click.
TEST_F(InputTest, FrameClicksAreNonClientMessages)
{
    HWND h = CreateWindowExA(0, kSeqClass, "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
    SeqPump();
    RECT rcWin{};
    GetWindowRect(h, &rcWin);
    SeqClear();
    InputMouseClick(rcWin.left + 60, rcWin.top + 10);   // on the caption
    SeqPump();
    std::vector<std::pair<UINT, WPARAM>> got;
    {
        std::lock_guard<std::mutex> guard(SeqLogLock());
        for (const SEQMSG& m : SeqLogList())
            if (m.flags & kQueued)
                got.emplace_back(m.message, m.wParam);
    }
    // The click brings a move of its own ahead of the press. wParam holds the hit-test code here,
    // not the held keys and buttons that client messages carry.
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{
                       {WM_NCMOUSEMOVE, HTCAPTION}, {WM_NCLBUTTONDOWN, HTCAPTION}, {WM_NCLBUTTONUP, HTCAPTION}}));
}

int s_nHookCalls = 0;
HHOOK s_hHook = nullptr;
// Counts every call, then swallows Q by returning non-zero; other keys go on to the next hook. For
// WH_KEYBOARD, wParam is the virtual key.
LRESULT CALLBACK SwallowQHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    ++s_nHookCalls;
    if (nCode == HC_ACTION && wParam == 'Q')
        return 1;
    return CallNextHookEx(s_hHook, nCode, wParam, lParam);
}

TEST_F(InputTest, KeyboardHookSeesKeysFirstAndCanSwallowThem)
{
    MakeFocused();
    // A null module with this thread's own id installs the hook for this thread alone.
    s_hHook = SetWindowsHookExA(WH_KEYBOARD, SwallowQHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(s_hHook, nullptr);
    s_nHookCalls = 0;
    InputKeyDown('Q');
    InputKeyDown('W');
    SeqPump();
    // One call for each key down: the hook sees Q as well, although the window never does.
    EXPECT_EQ(s_nHookCalls, 2);
    // The log starts with W. For the swallowed Q not even a WM_CHAR was made.
    EXPECT_TRUE(SeqIs({{WM_KEYDOWN, kQueued | kWParam, 'W'}, {WM_KEYDOWN, kProc}, {WM_CHAR, kQueued}, {WM_CHAR, kProc}}));
    EXPECT_TRUE(UnhookWindowsHookEx(s_hHook));
    // The handle was used up by the first call, so removing it again fails.
    EXPECT_FALSE(UnhookWindowsHookEx(s_hHook));
    InputKeyDown('Q');
    SeqPump();
    // The count stays at 2 and the Q now reaches the window, so the hook is really out of the
    // path.
    EXPECT_EQ(s_nHookCalls, 2);
    EXPECT_TRUE(SeqIs({{WM_KEYDOWN, kQueued | kWParam, 'Q'}, {WM_KEYDOWN, kProc}, {WM_CHAR, kQueued}, {WM_CHAR, kProc}}));
}

// Checks the layout tables in both directions: virtual key to scan code and back, and character to
// key with its shift state.
TEST_F(InputTest, LayoutMapsKeysScanCodesAndCharacters)
{
    struct ROW {
        UINT uVk;
        UINT nScan;
        UINT chUnshifted;
    };
    // The letter key maps to its capital even unshifted, and F1 has no character, which is
    // reported as 0.
    const ROW rows[] = {{'A', 0x1E, 'A'}, {'0', 0x0B, '0'}, {VK_OEM_1, 0x27, ';'}, {VK_SPACE, 0x39, ' '}, {VK_F1, 0x3B, 0}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uVk);
        EXPECT_EQ(MapVirtualKeyA(row.uVk, MAPVK_VK_TO_VSC), row.nScan);
        EXPECT_EQ(MapVirtualKeyA(row.nScan, MAPVK_VSC_TO_VK), row.uVk);
        EXPECT_EQ(MapVirtualKeyA(row.uVk, MAPVK_VK_TO_CHAR), row.chUnshifted);
    }
    // The plain mapping gives the general shift key for this scan code; the _EX form tells left
    // from right.
    EXPECT_EQ(MapVirtualKeyA(0x2A, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_SHIFT));
    EXPECT_EQ(MapVirtualKeyA(0x2A, MAPVK_VSC_TO_VK_EX), static_cast<UINT>(VK_LSHIFT));
    EXPECT_EQ(VkKeyScanA('a'), 'A');
    // The high byte holds the shift state, 1 for Shift: 0x100 | 0x41 is 0x141. A character that no
    // key gives, as below, returns -1.
    EXPECT_EQ(VkKeyScanA('A'), 0x100 | 'A');
    EXPECT_EQ(VkKeyScanA('?'), 0x100 | VK_OEM_2);
    EXPECT_EQ(VkKeyScanA('\x80'), -1);
}

}  // namespace

namespace {

// A window whose activation handler looks into its queue, as a document frame does for a
// deferred activation of its own.
int g_cInputPeekActivate = 0;
int g_cInputPeekPress = 0;
// Looks into the queue while a mouse press is still being processed, which is when a second look
// could start the same press over. It counts activations and presses for the test to compare.
LRESULT CALLBACK InputPeekingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_MOUSEACTIVATE) {
        ++g_cInputPeekActivate;
        if (g_cInputPeekActivate > 5)
            return MA_ACTIVATE;   // keep a failing test from running out of stack
        // The first peek is limited to one message number of this window; the second has no filter
        // and so can meet the press itself. PM_NOREMOVE leaves in the queue whatever they find.
        MSG msg{};
        (void)PeekMessageA(&msg, hWnd, WM_APP + 12, WM_APP + 12, PM_NOREMOVE);
        (void)PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        // Activates the window and lets the press through, so WM_LBUTTONDOWN still has to follow.
        return MA_ACTIVATE;
    }
    if (uMsg == WM_LBUTTONDOWN)
        ++g_cInputPeekPress;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Clicks an inactive window whose activation handler peeks, and expects one activation question
// and one press.
TEST_F(InputTest, APeekInsideTheActivationOfAPressDoesNotCookThePressAgain)
{
    HWND hActive = MakeFocused();
    WNDCLASSA wc{};
    wc.lpfnWndProc = InputPeekingProc;
    wc.lpszClassName = "InputPeekingClass";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hOther = CreateWindowExA(0, "InputPeekingClass", "other", WS_POPUP | WS_VISIBLE, 400, 100, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    // Showing the second window may have made it active, and a click on an active window would not
    // put the activation to the test, so the first is made active again.
    SetActiveWindow(hActive);
    SeqPump();
    ASSERT_EQ(GetActiveWindow(), hActive);
    g_cInputPeekActivate = 0;
    g_cInputPeekPress = 0;
    // The middle of the second window, which covers 400 to 500 across and 100 to 200 down.
    InputMouseClick(450, 150);
    SeqPump();
    EXPECT_EQ(g_cInputPeekActivate, 1) << "the press was cooked again inside its own activation";
    EXPECT_EQ(g_cInputPeekPress, 1) << "the press still arrives, once";
    EXPECT_EQ(GetActiveWindow(), hOther);
    DestroyWindow(hOther);
    // After DestroyWindow, because a class cannot be unregistered while a window of it exists.
    UnregisterClassA("InputPeekingClass", nullptr);
}

namespace {

// A tab strip lying over a page (as a property sheet lays them): a press in the strip's display
// area, which lets the pointer through, reaches the page under it; a press on a tab stays with
// the strip and selects the tab.
TEST_F(InputTest, APressThroughATabStripsDisplayAreaReachesThePageUnderIt)
{
    ASSERT_NE(DlgRegisterTabStrip(), 0);
    HWND hTop = MakeFocused();
    HWND hTab = MakeChild(hTop, 1, WS_CHILD | WS_VISIBLE, 5, 5, 180, 130, WC_TABCONTROLA);
    ASSERT_NE(hTab, nullptr);
    HWND hPage = MakeChild(hTop, 2, WS_CHILD | WS_VISIBLE, 10, 40, 150, 80, kSeqClass);
    // Puts the page directly behind the strip in the z-order; otherwise a press could reach it
    // without passing through anything.
    SetWindowPos(hPage, hTab, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    char szOne[] = "One", szTwo[] = "Two";
    item.pszText = szOne;
    (void)SendMessageA(hTab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.pszText = szTwo;
    (void)SendMessageA(hTab, TCM_INSERTITEMA, 1, reinterpret_cast<LPARAM>(&item));
    SeqPump();
    POINT ptPage{30, 30};   // inside the page, inside the strip's display area too
    // Converts in place: the page's (30, 30) is (40, 70) in the top window and (35, 65) in the
    // strip, below its tabs.
    ClientToScreen(hPage, &ptPage);
    ASSERT_EQ(WindowFromPoint(ptPage), hTab) << "the strip lies over the page";
    SeqClear();
    InputMouseClick(ptPage.x, ptPage.y);
    SeqPump();
    int cPagePresses = 0;
    {
        std::lock_guard<std::mutex> guard(SeqLogLock());
        // Filtered by window as well, since a press that stayed with the strip would otherwise be
        // counted too.
        for (const SEQMSG& m : SeqLogList())
            if (m.message == WM_LBUTTONDOWN && (m.flags & kQueued) != 0 && m.hWnd == hPage)
                ++cPagePresses;
    }
    EXPECT_EQ(cPagePresses, 1) << "the press went through the strip";

    // On the second tab the press is the strip's: it selects the tab.
    RECT rcTab{};
    ASSERT_TRUE(SendMessageA(hTab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcTab)));
    // The rectangle is in the strip's client coordinates; its middle keeps the click clear of the
    // neighbouring tab, and the conversion below makes it a screen point.
    POINT ptTab{(rcTab.left + rcTab.right) / 2, (rcTab.top + rcTab.bottom) / 2};
    ClientToScreen(hTab, &ptTab);
    InputMouseClick(ptTab.x, ptTab.y);
    SeqPump();
    EXPECT_EQ(SendMessageA(hTab, TCM_GETCURSEL, 0, 0), 1);
    // Destroying the top window takes the strip and the page with it.
    DestroyWindow(hTop);
}

}  // namespace
