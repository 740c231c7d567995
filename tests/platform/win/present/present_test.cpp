// present_test.cpp: the desktop presenter under a private Xvfb: a window's painted pixels on
// the X screen, keys, clicks, double clicks, resizing and closing made on the X side arriving
// as the window's messages, and the choice between desktop and headless.
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/imm.h"
#include "platform/win/present/present.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "support/dlgsupport.h"
#include "xvfb.h"

#include <SDL.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>
#include <poll.h>
#include <vector>

namespace {

// One message as PatternWndProc received it, kept whole so that a test can compare order, wParam
// and lParam after the pump has dispatched it. The window handle is not kept, so windows that are
// open together share one sequence.
struct LOGMSG {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Filled by PatternWndProc during dispatch, emptied by TakeLog. Tests that wait on a condition
// over several rounds read it in place instead, so that earlier entries still count.
std::vector<LOGMSG> s_log;
// In an expected message sequence, a wParam that is not compared.
constexpr WPARAM kAnyWParam = ~WPARAM(0);
using EXPECTEDMSGS = std::vector<std::pair<UINT, WPARAM>>;
// Counts paints of all pattern windows together; a test that waits for a repaint compares it with
// a value saved beforehand.
int s_nPaints = 0;
bool s_bCaptureOnPress = false;     // the window takes the mouse capture when pressed

// Chooses what enters s_log. ExpectLogged compares whole sequences, so a message added here also
// turns up in the expected lists of the tests that cause it. Painting and activation are left out
// for that reason.
bool IsLogged(UINT uMsg)
{
    switch (uMsg) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_MOUSEWHEEL: case WM_MOUSEMOVE:
    case WM_SIZE: case WM_CLOSE:
    case WM_IME_STARTCOMPOSITION: case WM_IME_COMPOSITION: case WM_IME_ENDCOMPOSITION: case WM_IME_CHAR:
        return true;
    default:
        return false;
    }
}

// Each client pixel gets its own colour, so a shifted or cropped copy shows.
COLORREF PatternAt(int x, int y)
{
    // Each channel wraps at 256: client pixel (17,23) gives red 119, green 115 and blue 160. The
    // factors 7 and 5 are odd, so red and green together do not repeat within 256 by 256 pixels.
    return RGB((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3 + 40) & 0xFF);
}

// Gives the painted colour in the layout the screen pixels are compared in. A COLORREF has red in
// its low byte, here red goes to bits 16 to 23: pixel (17,23) is COLORREF 0xA07377 and becomes
// 0x7773A0.
unsigned long PatternRgb(int x, int y)
{
    const COLORREF cr = PatternAt(x, y);
    return (static_cast<unsigned long>(GetRValue(cr)) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
}

// Logs, then paints or passes on to DefWindowProcA. Tests depend on that default handling: it
// destroys the window on WM_CLOSE and turns confirmed composition text into character messages.
LRESULT CALLBACK PatternWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Logged before it is handled, because the default handling can send further messages to this
    // same procedure; the outer message then stands before the ones it caused.
    if (IsLogged(uMsg))
        s_log.push_back({uMsg, wParam, lParam});
    if (uMsg == WM_LBUTTONDOWN && s_bCaptureOnPress)
        SetCapture(hWnd);
    // The release arrives here even when the pointer has left the window, because the capture
    // taken on the press is still in force.
    if (uMsg == WM_LBUTTONUP && s_bCaptureOnPress)
        ReleaseCapture();
    if (uMsg == WM_PAINT) {
        ++s_nPaints;
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it WM_PAINT would be generated
        // again and again and the pump's inner loop would not run dry.
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        // Covers the whole client area whatever part was invalid, so after a resize the pattern is
        // still counted from the client's corner.
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                SetPixelV(hdc, x, y, PatternAt(x, y));
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Gives each test its own X server with the presenter started on it. A typical test makes a
// window, waits for its X window, fakes input or changes something, and pumps until the other side
// shows the result. The window system lives in the test process, so windows, classes and the
// static log must be put back between tests.
class PresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An 800 by 600 screen at 120 dots per inch; ScreenMetricsComeFromTheDisplay expects these
        // very numbers.
        m_pX = std::make_unique<CXvfb>(800, 600, 120);
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // TearDown has to cope with a presenter that was not started.
        if (!m_pX->Started())
            GTEST_SKIP() << "the desktop tests need Xvfb (scripts/setup installs it): " << m_pX->Error();
        ASSERT_TRUE(XvfbHasXtest(m_pX->Dpy())) << "Xvfb without the XTEST extension";
        // The environment has to be ready before PresentStart, which chooses by it. A Wayland
        // display left over from the developer's session would also count as a desktop, and
        // QUILLMARK_HEADLESS could turn the desktop off.
        setenv("DISPLAY", m_pX->Name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QUILLMARK_HEADLESS");
        ASSERT_TRUE(PresentStart()) << "no desktop on " << m_pX->Name();
        // The statics outlive a test, so whatever the previous one left is dropped before the
        // first window is made.
        s_log.clear();
        s_nPaints = 0;
        s_bCaptureOnPress = false;
    }

    void TearDown() override
    {
        // The order matters: windows go while the presenter still runs, the presenter stops while
        // its X server still lives, and classes go last because a class with a window cannot be
        // unregistered. Tests may have destroyed windows themselves, hence IsWindow.
        for (HWND h : m_windows)
            if (IsWindow(h))
                DestroyWindow(h);
        PresentStop();
        m_pX.reset();
        for (const char* psz : m_classes)
            UnregisterClassA(psz, nullptr);
    }

    // Registers a class, creates its window, shows it and paints it. The size is that of the whole
    // window, so with a caption the client area is smaller than cx by cy. The pointer pszClass is
    // kept until TearDown and must live that long, as a string literal does.
    HWND MakeWindow(const char* pszClass, UINT uClassStyle, DWORD dwStyle, int x, int y, int cx, int cy,
                    HWND hOwner = nullptr, int nShow = SW_SHOW)
    {
        WNDCLASSA wc{};
        wc.style = uClassStyle;
        wc.lpfnWndProc = PatternWndProc;
        wc.lpszClassName = pszClass;
        RegisterClassA(&wc);
        m_classes.push_back(pszClass);
        HWND h = CreateWindowExA(0, pszClass, "present test", dwStyle, x, y, cx, cy, hOwner, nullptr, nullptr, nullptr);
        // Noted before it is shown, so TearDown cleans it up wherever the test stops.
        m_windows.push_back(h);
        ShowWindow(h, nShow);
        // Sends a pending WM_PAINT straight to the window procedure, so the pattern is painted
        // before the first pump.
        UpdateWindow(h);
        return h;
    }

    // Runs the presenter and the message loop until pred holds; at most about 5 seconds,
    // for an X server that is slow to answer.
    bool PumpUntil(const std::function<bool()>& pred)
    {
        // 500 rounds with a 10 ms pause make the five seconds. The condition is tested once a
        // round, after the queue is empty, so a condition with side effects such as draining the
        // log runs once per round too.
        for (int i = 0; i < 500; ++i) {
            // The order carries input through in a single round: the X server is synchronised
            // first, then the presenter takes over what it sent, then the resulting messages are
            // dispatched.
            XvfbSync(m_pX->Dpy());
            PresentPumpNow();
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Makes WM_CHAR out of key messages; the key tests would see no characters without
                // it.
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (pred())
                return true;
            // With no descriptors, poll is just a 10 ms sleep.
            poll(nullptr, 0, 10);
        }
        return false;
    }

    // Shows the window and waits until the X server shows it, with the keyboard's focus.
    unsigned long XWindowOf(HWND h)
    {
        // Asked again each round, since the X window may not exist at first. Viewability is all
        // that is waited for here; tests that type call XvfbFocus and wait for GetFocus
        // themselves.
        unsigned long xWin = 0;
        const bool bShown = PumpUntil([&] {
            xWin = PresentNativeWindow(h);
            return XvfbViewable(m_pX->Dpy(), xWin);
        });
        // A failure is recorded and 0 returned, so callers stop with ASSERT_NE(..., 0u) before
        // using the id.
        EXPECT_TRUE(bShown) << "the window never became viewable on " << m_pX->Name();
        return bShown ? xWin : 0;
    }

    // Whether the X screen shows the pattern at the window's client area, pixel for pixel.
    bool ScreenShowsPattern(HWND h, int cx, int cy, std::string* pWhy)
    {
        // The client origin in screen coordinates is also its place on the root window, because
        // the X screen and the program's screen share one origin.
        POINT pt{0, 0};
        ClientToScreen(h, &pt);
        const std::vector<unsigned long> px = XvfbRootPixels(m_pX->Dpy(), pt.x, pt.y, cx, cy);
        // A read of any other length ends here, which keeps the index below in range.
        if (px.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy)) {
            *pWhy = "the screen could not be read";
            return false;
        }
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                // Pixels come row by row: at a width of 90, client pixel (5,2) is entry 2 * 90 + 5
                // = 185.
                const unsigned long rgb = px[static_cast<size_t>(y) * cx + x];
                if (rgb == PatternRgb(x, y))
                    continue;
                *pWhy = "client pixel (" + std::to_string(x) + "," + std::to_string(y) + ") at screen (" +
                        std::to_string(pt.x + x) + "," + std::to_string(pt.y + y) + ") is " + std::to_string(rgb) +
                        ", painted " + std::to_string(PatternRgb(x, y));
                // The first difference ends the comparison. Called from PumpUntil, *pWhy thus
                // describes the latest failed attempt; a success leaves the text as it was.
                return false;
            }
        }
        return true;
    }

    // Keeps pumping until nothing more arrives from the desktop for a few rounds.
    void Settle()
    {
        // A size the log cannot have, so the first round does not count as quiet.
        size_t nLast = static_cast<size_t>(-1);
        int nQuiet = 0;
        PumpUntil([&] {
            // Any change of the log's length starts the count again. Five quiet rounds need at
            // least six passes: the first sets nLast, the next five find it unchanged.
            nQuiet = s_log.size() == nLast ? nQuiet + 1 : 0;
            nLast = s_log.size();
            return nQuiet >= 5;
        });
        // Throws away what was gathered, so the test's own input starts from an empty log.
        TakeLog();
    }

    // Hands over the log and leaves it empty in one swap. A caller sees each message once and must
    // keep what it needs between rounds.
    std::vector<LOGMSG> TakeLog()
    {
        std::vector<LOGMSG> v;
        v.swap(s_log);
        return v;
    }

    // Pumps until as many messages are logged as expected (or the wait ends), then compares
    // them in order: each message, and its wParam unless the expected one is kAnyWParam.
    void ExpectLogged(const EXPECTEDMSGS& expected)
    {
        // Collected across rounds, because the messages of one key press may arrive in several.
        std::vector<LOGMSG> got;
        PumpUntil([&] {
            for (const LOGMSG& m : TakeLog())
                got.push_back(m);
            return got.size() >= expected.size();
        });
        // Guards the indexing below and also catches surplus messages from the last round. ASSERT
        // returns from this helper alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].uMsg, expected[i].first) << "message " << i;
            if (expected[i].second != kAnyWParam) {
                EXPECT_EQ(got[i].wParam, expected[i].second) << "message " << i;
            }
        }
    }

    // Created in SetUp and released in TearDown after PresentStop, since the presenter is a client
    // of this server.
    std::unique_ptr<CXvfb> m_pX;
    std::vector<HWND> m_windows;
    std::vector<const char*> m_classes;
};

// Runs without the fixture, as the choice depends on environment variables and needs no server.
TEST(PresentChoice, HeadlessUnlessADisplayIsNamed)
{
    struct ROW {
        const char* name;
        const char* pszDisplay;
        const char* pszWayland;
        const char* pszHeadless;
        bool bWanted;
    };
    const ROW rows[] = {
        {"no display at all", nullptr, nullptr, nullptr, false},
        {"empty DISPLAY", "", nullptr, nullptr, false},
        {"X display", ":5", nullptr, nullptr, true},
        {"Wayland display", nullptr, "wayland-0", nullptr, true},
        {"X display, headless asked for", ":5", nullptr, "1", false},
        {"X display, headless 0", ":5", nullptr, "0", true},
    };
    // Null removes the variable, which differs from setting it to an empty string; the \"empty
    // DISPLAY\" row expects the empty one to count as no display.
    const auto put = [](const char* pszName, const char* pszValue) {
        if (pszValue == nullptr)
            unsetenv(pszName);
        else
            setenv(pszName, pszValue, 1);
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        put("DISPLAY", row.pszDisplay);
        put("WAYLAND_DISPLAY", row.pszWayland);
        put("QUILLMARK_HEADLESS", row.pszHeadless);
        EXPECT_EQ(PresentDesktopWanted(), row.bWanted);
        // Starting is tried just for the rows that want no desktop; the display names in the
        // others need not belong to a running server.
        if (!row.bWanted) {
            EXPECT_FALSE(PresentStart());
            EXPECT_FALSE(PresentIsActive());
        }
    }
}

TEST(PresentChoice, ADesktopThatCannotBeOpenedLeavesTheProgramHeadless)
{
    // No server listens on this display, and no Wayland compositor is named.
    setenv("DISPLAY", ":4093", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QUILLMARK_HEADLESS");
    // Wanting a desktop looks at the names alone, so it holds here, while opening the display is
    // what fails below.
    ASSERT_TRUE(PresentDesktopWanted());
    EXPECT_FALSE(PresentStart());
    EXPECT_FALSE(PresentIsActive());
    // The window system goes on headless: a window paints into its image as before.
    s_nPaints = 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = PatternWndProc;
    wc.lpszClassName = "PresentHeadless";
    RegisterClassA(&wc);
    // WS_VISIBLE gives the window an update region at creation, so UpdateWindow paints it at once
    // without a message loop, and exactly one WM_PAINT is expected.
    HWND h = CreateWindowExA(0, "PresentHeadless", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(h);
    EXPECT_EQ(s_nPaints, 1);
    // 0 stands for a window without a counterpart on the desktop.
    EXPECT_EQ(PresentNativeWindow(h), 0u);
    DestroyWindow(h);
    UnregisterClassA("PresentHeadless", nullptr);
}

TEST_F(PresentTest, ScreenMetricsComeFromTheDisplay)
{
    // These values and the 120 below were given to the server in SetUp, so matching them shows
    // they were taken from the display.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT rcWork{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0));
    EXPECT_EQ(rcWork.right - rcWork.left, 800);
    HDC hdc = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 120);
    ReleaseDC(nullptr, hdc);
}

TEST_F(PresentTest, PaintedPixelsShowAtTheWindowsPlace)
{
    struct ROW {
        const char* name;
        const char* pszClass;
        DWORD dwStyle;
    };
    const ROW rows[] = {
        {"captionless window: all of it", "PresentPopup", WS_POPUP},
        {"window with a caption: the desktop draws the frame", "PresentFramed", WS_OVERLAPPEDWINDOW},
    };
    // Both windows stand at the same place and have the same outer size. The pop-up's client area
    // is all 90 by 70 pixels, the framed one's is smaller, so the size to compare is asked from
    // the window.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeWindow(row.pszClass, 0, row.dwStyle, 37, 29, 90, 70);
        const unsigned long xWin = XWindowOf(h);
        ASSERT_NE(xWin, 0u);
        RECT rcClient;
        GetClientRect(h, &rcClient);
        POINT pt{0, 0};
        ClientToScreen(h, &pt);
        int xX = 0, yX = 0;
        ASSERT_TRUE(XvfbWindowOrigin(m_pX->Dpy(), xWin, &xX, &yX));
        // Without a window manager the desktop window's corner is the client area's.
        EXPECT_EQ(xX, pt.x);
        EXPECT_EQ(yX, pt.y);
        std::string strWhy;
        // A viewable X window need not show its contents yet, so the comparison is repeated until
        // the pixels have arrived.
        const bool bSame = PumpUntil([&] { return ScreenShowsPattern(h, rcClient.right, rcClient.bottom, &strWhy); });
        EXPECT_TRUE(bSame) << strWhy;
        // Removed so that it cannot cover the next row's window.
        DestroyWindow(h);
    }
}

TEST_F(PresentTest, KeysArriveAsKeyDownCharAndKeyUp)
{
    HWND h = MakeWindow("PresentKeys", 0, WS_POPUP, 50, 50, 60, 40);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    // No window manager runs to hand out the focus, so it is set on the server and the test waits
    // until the program has followed. Typing earlier could lose the first keys.
    XvfbFocus(m_pX->Dpy(), xWin);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == h; }));
    TakeLog();

    struct KEYROW {
        const char* name;
        std::function<void()> type;
        EXPECTEDMSGS expected;
    };
    Display* pDpy = m_pX->Dpy();
    // Puts the character on an unused key before any typing; the keycode is used further down.
    const unsigned int kcEacute = XvfbBindSpareKey(pDpy, XK_eacute);
    ASSERT_NE(kcEacute, 0u) << "no free keycode for a character outside ASCII";
    // WM_KEYDOWN and WM_KEYUP carry the virtual key, 'A' for the letter with or without Shift,
    // while WM_CHAR carries the character, 'a' or 'B'. Shift itself yields key messages but no
    // character.
    const KEYROW rows[] = {
        {"plain letter", [&] { XvfbKey(pDpy, XK_a, true); XvfbKey(pDpy, XK_a, false); },
         {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
        {"shifted letter",
         [&] {
             XvfbKey(pDpy, XK_Shift_L, true);
             XvfbKey(pDpy, XK_b, true);
             XvfbKey(pDpy, XK_b, false);
             XvfbKey(pDpy, XK_Shift_L, false);
         },
         {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 'B'}, {WM_KEYUP, 'B'}, {WM_KEYUP, VK_SHIFT}}},
        {"Enter makes a carriage return", [&] { XvfbKey(pDpy, XK_Return, true); XvfbKey(pDpy, XK_Return, false); },
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}, {WM_KEYUP, VK_RETURN}}},
        {"arrow key makes no character", [&] { XvfbKey(pDpy, XK_Left, true); XvfbKey(pDpy, XK_Left, false); },
         {{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}}},
    };
    for (const KEYROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.type();
        // Stops at the first row whose count is wrong, because its late messages would be taken
        // for the next row's.
        ASSERT_NO_FATAL_FAILURE(ExpectLogged(row.expected));
    }
    // The letter's key carries its scan code and the key-up its transition bits.
    XvfbKey(pDpy, XK_a, true);
    XvfbKey(pDpy, XK_a, false);
    std::vector<LOGMSG> got;
    ASSERT_TRUE(PumpUntil([&] {
        for (const LOGMSG& m : TakeLog())
            got.push_back(m);
        return got.size() >= 3;
    }));
    // Bits 16 to 23 of lParam hold the scan code; 0x1E is the A key.
    EXPECT_EQ((got[0].lParam >> 16) & 0xFF, 0x1E);
    // Bit 30 says the key was down before and bit 31 that it is being released; a key-up has both.
    // got[2] is the key-up, after key-down and character.
    EXPECT_EQ(static_cast<DWORD>(got[2].lParam) & 0xC0000000u, 0xC0000000u);

    // A character outside ASCII from a key the layout binds to it.
    got.clear();
    XvfbKeycode(pDpy, kcEacute, true);
    XvfbKeycode(pDpy, kcEacute, false);
    ASSERT_TRUE(PumpUntil([&] {
        for (const LOGMSG& m : TakeLog())
            got.push_back(m);
        return got.size() >= 3;
    }));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].uMsg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(got[1].uMsg, static_cast<UINT>(WM_CHAR));
    // U+00E9 is the same number in Latin-1, so it fits one WM_CHAR.
    EXPECT_EQ(got[1].wParam, 0xE9u);
    EXPECT_EQ(got[2].uMsg, static_cast<UINT>(WM_KEYUP));
    // Which virtual key the spare key gets is left open; down and up must agree on it.
    EXPECT_EQ(got[2].wParam, got[0].wParam);
}

TEST_F(PresentTest, ClicksArriveAtClientCoordinatesAndDoubleOnlyWithTheClassStyle)
{
    struct ROW {
        const char* name;
        const char* pszClass;
        UINT uClassStyle;
        UINT uSecondDown;
    };
    // The style belongs to the class, so each row registers a class of its own.
    const ROW rows[] = {
        {"class without CS_DBLCLKS", "PresentClicks", 0, WM_LBUTTONDOWN},
        {"class with CS_DBLCLKS", "PresentDblClicks", CS_DBLCLKS, WM_LBUTTONDBLCLK},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND h = MakeWindow(row.pszClass, row.uClassStyle, WS_OVERLAPPEDWINDOW, 100, 80, 200, 150);
        ASSERT_NE(XWindowOf(h), 0u);
        POINT pt{0, 0};
        // The client corner lies inside the frame, so the click aimed at (17,23) from it must come
        // back as exactly that pair.
        ClientToScreen(h, &pt);
        TakeLog();
        XvfbMoveTo(m_pX->Dpy(), pt.x + 17, pt.y + 23);
        // Two clicks at one spot without a pause, well within the double-click time.
        for (int i = 0; i < 2; ++i) {
            XvfbButton(m_pX->Dpy(), 1, true);
            XvfbButton(m_pX->Dpy(), 1, false);
        }
        std::vector<LOGMSG> got;
        // The three left-button messages have consecutive numbers, so a range check keeps them and
        // drops the mouse moves the log also records.
        PumpUntil([&] {
            for (const LOGMSG& m : TakeLog())
                if (m.uMsg >= WM_LBUTTONDOWN && m.uMsg <= WM_LBUTTONDBLCLK)
                    got.push_back(m);
            return got.size() >= 4;
        });
        ASSERT_EQ(got.size(), 4u);
        // A double click replaces the second press and adds nothing: four messages in both rows.
        const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, row.uSecondDown, WM_LBUTTONUP};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].uMsg, expected[i]) << "message " << i;
            EXPECT_EQ(got[i].lParam, MAKELPARAM(17, 23)) << "message " << i;
        }
        // The next row's window stands at the same place and would otherwise share the clicks with
        // this one.
        DestroyWindow(h);
    }
}

TEST_F(PresentTest, TheCapturingWindowGetsMovesOutsideItself)
{
    s_bCaptureOnPress = true;
    HWND h = MakeWindow("PresentCapture", 0, WS_POPUP, 100, 100, 120, 90);
    ASSERT_NE(XWindowOf(h), 0u);
    // The window's corner is at (100,100), so this is client (30,20), inside its 120 by 90 pixels.
    XvfbMoveTo(m_pX->Dpy(), 130, 120);
    XvfbButton(m_pX->Dpy(), 1, true);
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == h; }));
    TakeLog();
    // Far right of and below the window, over nothing of ours.
    XvfbMoveTo(m_pX->Dpy(), 400, 300);
    // Starts at a value that differs from the awaited point, so a run without any move fails.
    LPARAM lLast = 0;
    const bool bGot = PumpUntil([&] {
        for (const LOGMSG& m : TakeLog())
            if (m.uMsg == WM_MOUSEMOVE)
                lLast = m.lParam;
        // Screen (400,300) less the corner (100,100) is client (300,200). The latest move counts,
        // so moves on the way there do no harm.
        return lLast == MAKELPARAM(300, 200);
    });
    EXPECT_TRUE(bGot) << "last move at client " << LOWORD(lLast) << "," << HIWORD(lLast);
    // Released outside the window; that the capture ends shows that the button-up reached it as
    // well.
    XvfbButton(m_pX->Dpy(), 1, false);
    EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
}

TEST_F(PresentTest, ResizingOnTheDesktopSizesAndRepaintsTheWindow)
{
    HWND h = MakeWindow("PresentResize", 0, WS_OVERLAPPEDWINDOW, 60, 60, 160, 120);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    // The first paint has to be over, or it could pass for the repaint after the resize.
    ASSERT_TRUE(PumpUntil([&] { return s_nPaints > 0; }));
    TakeLog();
    const int nPaintsBefore = s_nPaints;
    XvfbResize(m_pX->Dpy(), xWin, 230, 170);
    // Reads s_log without draining it, so a WM_SIZE from an early round still counts while the
    // paint is awaited.
    ASSERT_TRUE(PumpUntil([&] {
        for (const LOGMSG& m : s_log)
            if (m.uMsg == WM_SIZE && m.lParam == MAKELPARAM(230, 170))
                return s_nPaints > nPaintsBefore;
        return false;
    }));
    // The X window covers just the client area, so its new size of 230 by 170 becomes the client
    // size, not the size with the frame.
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 230);
    EXPECT_EQ(rc.bottom, 170);
    std::string strWhy;
    EXPECT_TRUE(PumpUntil([&] { return ScreenShowsPattern(h, 230, 170, &strWhy); })) << strWhy;
}

TEST_F(PresentTest, TheDesktopsCloseButtonSendsClose)
{
    HWND h = MakeWindow("PresentClose", 0, WS_OVERLAPPEDWINDOW, 60, 60, 160, 120);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    TakeLog();
    // Only asks, as a title bar button would; the window's end comes from the program's handling
    // of WM_CLOSE.
    XvfbAskClose(m_pX->Dpy(), xWin);
    ASSERT_TRUE(PumpUntil([&] {
        for (const LOGMSG& m : s_log)
            if (m.uMsg == WM_CLOSE)
                return true;
        return false;
    }));
    // The default handling of WM_CLOSE destroys the window; its desktop window goes with it.
    EXPECT_FALSE(IsWindow(h));
    // The handle is dead by now and serves merely as a key for the lookup.
    EXPECT_TRUE(PumpUntil([&] { return PresentNativeWindow(h) == 0; }));
    // Requests to an X window that is already destroyed would have raised X errors.
    EXPECT_EQ(XvfbErrorCount(), 0);
}

// A safety bound for a test that blocks in a message wait: unless cancelled first, it posts
// WM_APP to the waiting thread after five seconds, so a wait that never wakes ends the test
// with a failure instead of hanging it.
class CWatchdog {
public:
    // Must be constructed on the thread that will wait, because its id is where WM_APP is posted.
    CWatchdog() : m_dwThread(GetCurrentThreadId())
    {
        // Started in the constructor's body, when the lock, the condition and the flag already
        // exist.
        m_th = std::thread([this] {
            std::unique_lock<std::mutex> lk(m_lock);
            // wait_for returns the flag's value, so it is false only when five seconds pass
            // without a cancel. Testing the flag also covers a cancel that came before the wait
            // began, and spurious wake-ups.
            if (!m_cv.wait_for(lk, std::chrono::seconds(5), [this] { return m_bCancel; }))
                PostThreadMessageA(m_dwThread, WM_APP, 0, 0);
        });
    }
    ~CWatchdog()
    {
        {
            // Set under the lock, so the change cannot fall between the thread's test of the flag
            // and its going to sleep. The inner scope frees the lock again before the join, as the
            // thread needs it to finish.
            std::lock_guard<std::mutex> guard(m_lock);
            m_bCancel = true;
        }
        m_cv.notify_all();
        // A std::thread that is still joinable when destroyed ends the program, and the thread
        // uses this object's members until it returns.
        m_th.join();
    }

private:
    DWORD m_dwThread;
    std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_bCancel = false;
    std::thread m_th;
};

TEST_F(PresentTest, TheMessageWaitsWakeForDesktopInput)
{
    HWND h = MakeWindow("PresentWaits", 0, WS_POPUP, 50, 50, 60, 40);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    XvfbFocus(m_pX->Dpy(), xWin);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == h; }));
    // Nothing may be left in the queue, or a wait would return for an old message instead of the
    // key.
    Settle();
    struct ROW {
        const char* name;
        std::function<void(MSG*)> wait;    // blocks until input, then takes the first message
    };
    const ROW rows[] = {
        {"GetMessage", [](MSG* pMsg) { GetMessageA(pMsg, nullptr, 0, 0); }},
        {"WaitMessage",
         [](MSG* pMsg) {
             // Waits without taking anything, so the message is fetched separately; the same holds
             // for MsgWaitForMultipleObjects, which with no handles returns WAIT_OBJECT_0 for
             // input.
             WaitMessage();
             PeekMessageA(pMsg, nullptr, 0, 0, PM_REMOVE);
         }},
        {"MsgWaitForMultipleObjects",
         [](MSG* pMsg) {
             EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
             PeekMessageA(pMsg, nullptr, 0, 0, PM_REMOVE);
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The key is sent before the wait and nothing pumps in between, so the wait itself has to
        // bring the desktop's input into the queue.
        XvfbKey(m_pX->Dpy(), XK_a, true);
        XvfbKey(m_pX->Dpy(), XK_a, false);
        MSG msg{};
        {
            // The inner scope cancels the watchdog as soon as the wait returns.
            CWatchdog dog;
            row.wait(&msg);
        }
        // After a timeout this would be WM_APP from the watchdog. The key-down is taken but not
        // translated, so no WM_CHAR follows.
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN)) << "the wait did not wake for the key";
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
        Settle();
        MSG msgLeft;
        // Takes out a watchdog message posted just before the cancel, which could end the next
        // row's wait too early.
        while (PeekMessageA(&msgLeft, nullptr, WM_APP, WM_APP, PM_REMOVE)) {
        }
    }
}

TEST_F(PresentTest, FocusAndWheelFromTheDesktop)
{
    HWND hA = MakeWindow("PresentFocusA", 0, WS_POPUP, 40, 40, 80, 60);
    HWND hB = MakeWindow("PresentFocusB", 0, WS_POPUP, 200, 40, 80, 60);
    const unsigned long xA = XWindowOf(hA);
    ASSERT_NE(xA, 0u);
    ASSERT_NE(XWindowOf(hB), 0u);
    // B was shown last and is active, so the server's focus change below has something to move.
    ASSERT_EQ(GetActiveWindow(), hB);
    XvfbFocus(m_pX->Dpy(), xA);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == hA && GetFocus() == hA; }));
    Settle();
    // Button 4 is one notch of the wheel away from the user.
    XvfbMoveTo(m_pX->Dpy(), 60, 60);
    XvfbButton(m_pX->Dpy(), 4, true);
    XvfbButton(m_pX->Dpy(), 4, false);
    std::vector<LOGMSG> got;
    PumpUntil([&] {
        for (const LOGMSG& m : TakeLog())
            if (m.uMsg == WM_MOUSEWHEEL)
                got.push_back(m);
        return !got.empty();
    });
    ASSERT_EQ(got.size(), 1u);
    // The distance is the signed high word of wParam, positive for a turn away from the user.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), WHEEL_DELTA);
}

// The window the program activates takes the desktop's keyboard: after a dialog closes, the keys
// go to the window the program made active again, not to wherever the server's focus fell.
TEST_F(PresentTest, TheWindowTheProgramActivatesTakesTheKeyboard)
{
    HWND hA = MakeWindow("PresentActivateA", 0, WS_OVERLAPPEDWINDOW, 40, 40, 160, 120);
    HWND hB = MakeWindow("PresentActivateB", 0, WS_OVERLAPPEDWINDOW, 260, 40, 160, 120);
    const unsigned long xA = XWindowOf(hA);
    const unsigned long xB = XWindowOf(hB);
    ASSERT_NE(xA, 0u);
    ASSERT_NE(xB, 0u);
    // Puts activation and keyboard together on B first, so that what follows is due to
    // SetActiveWindow alone.
    XvfbFocus(m_pX->Dpy(), xB);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == hB; }));
    Settle();
    SetActiveWindow(hA);
    // Asks the server itself, since GetFocus would tell just the program's view.
    EXPECT_TRUE(PumpUntil([&] { return XvfbInputFocus(m_pX->Dpy()) == xA; }))
        << "the desktop's keyboard stays with the window the program left";
    // The window gone with the keyboard: it comes back to the active one.
    XvfbFocus(m_pX->Dpy(), xB);
    PumpUntil([&] { return GetActiveWindow() == hB; });
    // Lets the focus change finish, so that B really holds the keyboard when it is destroyed.
    Settle();
    DestroyWindow(hB);
    EXPECT_TRUE(PumpUntil([&] { return XvfbInputFocus(m_pX->Dpy()) == xA; }))
        << "the keyboard follows the activation to the window left";
}

// A topmost window (a message box without an owner) stays in sight when another window of the
// program is activated over it: the desktop has no window manager to keep it above.
TEST_F(PresentTest, ATopmostWindowStaysAboveAWindowActivatedOverIt)
{
    HWND hTopmost = MakeWindow("PresentTopmost", 0, WS_POPUP, 120, 100, 90, 60);
    // Sets just the topmost state: place, size and activation are kept by the flags.
    SetWindowPos(hTopmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_NE(XWindowOf(hTopmost), 0u);
    // Spans 60 to 360 across and 60 to 280 down, so it encloses all of the topmost window at
    // (120,100) with 90 by 60 pixels and would hide it if raised above.
    HWND hMain = MakeWindow("PresentUnderTopmost", 0, WS_OVERLAPPEDWINDOW, 60, 60, 300, 220);
    ASSERT_NE(XWindowOf(hMain), 0u);
    SetActiveWindow(hMain);
    ASSERT_EQ(GetActiveWindow(), hMain);
    RECT rc{};
    GetClientRect(hTopmost, &rc);
    std::string strWhy;
    // Both windows paint the same pattern, but counted from different corners, so the lower one
    // showing through would not match.
    EXPECT_TRUE(PumpUntil([&] { return ScreenShowsPattern(hTopmost, rc.right, rc.bottom, &strWhy); })) << strWhy;
}

TEST_F(PresentTest, ProgramChangesReachTheDesktopWindow)
{
    HWND h = MakeWindow("PresentChanges", 0, WS_OVERLAPPEDWINDOW, 60, 60, 160, 120);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    Display* pDpy = m_pX->Dpy();
    struct ROW {
        const char* name;
        std::function<void()> change;
        std::function<bool()> shown;       // the desktop window shows the change
    };
    // Compares the server's idea of the window's place with the program's, both as the client
    // corner.
    const auto clientAt = [&] {
        POINT pt{0, 0};
        ClientToScreen(h, &pt);
        int x = 0, y = 0;
        return XvfbWindowOrigin(pDpy, xWin, &x, &y) && x == pt.x && y == pt.y;
    };
    const auto clientSized = [&] {
        RECT rc;
        GetClientRect(h, &rc);
        int cx = 0, cy = 0;
        return XvfbWindowSize(pDpy, xWin, &cx, &cy) && cx == rc.right && cy == rc.bottom;
    };
    // The rows build on each other: \"shown again\" needs the window that \"hidden\" put away. A
    // resize has to leave the corner in place too, so that row checks both.
    const ROW rows[] = {
        {"moved", [&] { SetWindowPos(h, nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, clientAt},
        {"resized", [&] { SetWindowPos(h, nullptr, 0, 0, 250, 190, SWP_NOMOVE | SWP_NOZORDER); },
         [&] { return clientSized() && clientAt(); }},
        {"renamed", [&] { SetWindowTextA(h, "Quillmark test title"); },
         [&] { return XvfbWindowTitle(pDpy, xWin) == "Quillmark test title"; }},
        {"hidden", [&] { ShowWindow(h, SW_HIDE); }, [&] { return !XvfbViewable(pDpy, xWin); }},
        {"shown again", [&] { ShowWindow(h, SW_SHOW); }, [&] { return XvfbViewable(pDpy, xWin); }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        EXPECT_TRUE(PumpUntil(row.shown));
    }
    // An owned pop-up (a menu, a tip) bypasses the window manager and never takes the focus.
    HWND hPopup = MakeWindow("PresentOwnedPopup", 0, WS_POPUP, 170, 140, 50, 30, h, SW_SHOWNOACTIVATE);
    const unsigned long xPopup = XWindowOf(hPopup);
    ASSERT_NE(xPopup, 0u);
    EXPECT_TRUE(XvfbOverrideRedirect(pDpy, xPopup));
    EXPECT_FALSE(XvfbOverrideRedirect(pDpy, xWin));
    EXPECT_EQ(GetActiveWindow(), h);
    // Destroying an owner destroys its owned windows, so both desktop windows must go.
    DestroyWindow(h);
    EXPECT_TRUE(PumpUntil([&] { return PresentNativeWindow(h) == 0 && PresentNativeWindow(hPopup) == 0; }));
}

}  // namespace

// No input method runs under Xvfb here, so the desktop's composition events are put into
// SDL's queue as an input method would send them; keys still come from the X server.
TEST_F(PresentTest, InputMethodTextArrivesAsCompositionMessages)
{
    HWND h = MakeWindow("PresentIme", 0, WS_POPUP, 50, 50, 60, 40);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    XvfbFocus(m_pX->Dpy(), xWin);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == h; }));
    Settle();

    // SDL_PushEvent copies the event, so a local one will do. The text is cut to the event's fixed
    // field and terminated; nStart is counted in characters, 2 for two kana of three bytes each.
    const auto editing = [](const char* pszUtf8, Sint32 nStart) {
        SDL_Event ev{};
        ev.edit.type = SDL_TEXTEDITING;
        SDL_strlcpy(ev.edit.text, pszUtf8, sizeof ev.edit.text);
        ev.edit.start = nStart;
        SDL_PushEvent(&ev);
    };
    const auto text = [](const char* pszUtf8) {
        SDL_Event ev{};
        ev.text.type = SDL_TEXTINPUT;
        SDL_strlcpy(ev.text.text, pszUtf8, sizeof ev.text.text);
        SDL_PushEvent(&ev);
    };
    Display* pDpy = m_pX->Dpy();
    struct ROW {
        const char* name;
        std::function<void()> act;
        EXPECTEDMSGS expected;
    };
    // The rows run in order and share state: the first leaves a composition open, the second types
    // into it, the third confirms it. WM_IME_COMPOSITION carries the last character of its text:
    // U+306A for the two kana U+304B U+306A, U+540D for the confirmed pair, 0 for an emptied one.
    // A key pressed meanwhile arrives as VK_PROCESSKEY and makes no character.
    const ROW rows[] = {
        {"a composition starts and changes", [&] { editing("\xE3\x81\x8B", 1); editing("\xE3\x81\x8B\xE3\x81\xAA", 2); },
         {{WM_IME_STARTCOMPOSITION, kAnyWParam}, {WM_IME_COMPOSITION, 0x304B}, {WM_IME_COMPOSITION, 0x306A}}},
        {"keys during it belong to the input method", [&] { XvfbKey(pDpy, XK_Return, true); XvfbKey(pDpy, XK_Return, false); },
         {{WM_KEYDOWN, VK_PROCESSKEY}, {WM_KEYUP, VK_RETURN}}},
        {"the confirmed text is the result, typed by the default handling",
         [&] { editing("", 0); text("\xE4\xBB\xAE\xE5\x90\x8D"); },
         {{WM_IME_COMPOSITION, 0x540D}, {WM_IME_CHAR, 0x4EEE}, {WM_IME_CHAR, 0x540D}, {WM_IME_ENDCOMPOSITION, kAnyWParam},
          {WM_CHAR, 0x4EEE}, {WM_CHAR, 0x540D}}},
        {"the confirming key may come between the emptied composition and its text",
         [&] {
             // An empty edit alone does not tell confirming from cancelling; the text that follows
             // decides. The key between them must not make the presenter treat the composition as
             // cancelled.
             editing("y", 1);
             editing("", 0);
             // Pushed into SDL's queue instead of typed on the X server, because it needs an exact
             // place between the two events.
             SDL_Event ev{};
             ev.key.type = SDL_KEYDOWN;
             ev.key.keysym.scancode = SDL_SCANCODE_RETURN;
             ev.key.keysym.sym = SDLK_RETURN;
             SDL_PushEvent(&ev);
             text("z");
         },
         // Composition messages are sent at once; the key waits in the queue behind them.
         {{WM_IME_STARTCOMPOSITION, kAnyWParam}, {WM_IME_COMPOSITION, 'y'}, {WM_IME_COMPOSITION, 'z'}, {WM_IME_CHAR, 'z'},
          {WM_IME_ENDCOMPOSITION, kAnyWParam}, {WM_CHAR, 'z'}, {WM_KEYDOWN, VK_PROCESSKEY}}},
        {"an emptied composition with no text after it is cancelled",
         [&] { editing("x", 1); editing("", 0); },
         {{WM_IME_STARTCOMPOSITION, kAnyWParam}, {WM_IME_COMPOSITION, 'x'}, {WM_IME_COMPOSITION, 0}, {WM_IME_ENDCOMPOSITION, kAnyWParam}}},
        {"text outside a composition is still characters", [&] { text("\xC3\xA9"); },
         {{WM_KEYDOWN, VK_PACKET}, {WM_CHAR, 0xE9}, {WM_KEYUP, VK_PACKET}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        ASSERT_NO_FATAL_FAILURE(ExpectLogged(row.expected));
    }
    // The table ends outside a composition; one left open would keep swallowing keys.
    EXPECT_FALSE(InputImeComposing());
}

TEST_F(PresentTest, TheProgramsOwnCursorsShowAsTheirPictures)
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/cursors.txt", std::ios::binary);
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RESMODULE cursors{0x101, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource(strSource, "cursors.txt", cursors.texts, strErrors)) << strErrors;
    // The parsed cursor texts must be in use before LoadCursorA can find number 101 among them.
    ASSERT_TRUE(WresTestUseModules({cursors}, "present-cursors.qrs"));
    const HCURSOR hNoDrop = LoadCursorA(reinterpret_cast<HINSTANCE>(0x400000), MAKEINTRESOURCEA(101));
    ASSERT_NE(hNoDrop, nullptr);
    MakeWindow("QM_PRES_CURSOR", 0, WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    ASSERT_TRUE(PumpUntil([] { return SDL_GetCursor() != nullptr; }));
    // SDL's cursor pointers serve as identities below: a different pointer means another picture,
    // the same one means the cursor was reused.
    SDL_Cursor* pArrow = SDL_GetCursor();
    SetCursor(hNoDrop);
    ASSERT_TRUE(PumpUntil([&] { return SDL_GetCursor() != pArrow; })) << "the picture replaces the arrow";
    SDL_Cursor* pNoDrop = SDL_GetCursor();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    ASSERT_TRUE(PumpUntil([&] { return SDL_GetCursor() == pArrow; }));
    // Chosen a second time after the arrow; a cursor built anew would have another pointer than
    // pNoDrop.
    SetCursor(hNoDrop);
    EXPECT_TRUE(PumpUntil([&] { return SDL_GetCursor() == pNoDrop; })) << "made once and kept";
    WresReset();
}

// ---- A menu on the desktop ----

namespace {

// Runs inside the menu loop each time it waits for input, with the pop-up shown last.
std::function<void(HWND hShown)> s_fnPresentMenuIdle;
// The command of the last WM_COMMAND, with 0 for none yet; the menu's own numbers are 101 and 102.
UINT s_uPresentMenuCommand = 0;

LRESULT CALLBACK PresentMenuWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The menu runs a message loop of its own and sends WM_ENTERIDLE to the owner when it has
    // nothing to do, which lets a test act while the menu is open. lParam is the pop-up's window.
    if (uMsg == WM_ENTERIDLE && s_fnPresentMenuIdle) {
        // Copied and cleared before the call: the step pumps the presenter and must not be entered
        // twice, and it may install a following step that clearing afterwards would wipe out.
        auto fn = s_fnPresentMenuIdle;
        s_fnPresentMenuIdle = nullptr;   // one step per test
        fn(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    if (uMsg == WM_COMMAND)
        s_uPresentMenuCommand = LOWORD(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A system colour in the same red-high layout as PatternRgb, for counting pixels on the screen.
unsigned long PresentMenuRgb(int nColor)
{
    const COLORREF cr = GetSysColor(nColor);
    return (static_cast<unsigned long>(GetRValue(cr)) << 16) | (static_cast<unsigned long>(GetGValue(cr)) << 8) |
           GetBValue(cr);
}

// A window of class pszClass (registered here) with a menu bar: "&File" with "&Open" (101)
// and "&Close" (102).
HWND PresentMenuOwner(const char* pszClass, std::vector<const char*>* pClasses, std::vector<HWND>* pWindows,
                      HMENU* phBar)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = PresentMenuWndProc;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
    pClasses->push_back(pszClass);
    HMENU hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 101, "&Open\bCtrl+O");
    AppendMenuA(hFile, MF_STRING, 102, "&Close");
    *phBar = CreateMenu();
    // The pop-up now belongs to the bar and is destroyed along with it.
    AppendMenuA(*phBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    HWND h = CreateWindowExA(0, pszClass, "menu test", WS_OVERLAPPEDWINDOW, 100, 80, 300, 200, nullptr, *phBar,
                             nullptr, nullptr);
    // Class and window go into the fixture's lists, so its TearDown cleans up here too.
    pWindows->push_back(h);
    ShowWindow(h, SW_SHOW);
    return h;
}

}  // namespace

TEST_F(PresentTest, AMenuOpensOnTheDesktopAndAClickChooses)
{
    HMENU hBar = nullptr;
    HWND h = PresentMenuOwner("PresentMenuOwner", &m_classes, &m_windows, &hBar);
    ASSERT_NE(XWindowOf(h), 0u);
    s_uPresentMenuCommand = 0;

    // The bar shows on the desktop in the menu colours.
    RECT rcFile{};
    // The rectangle is in screen coordinates, so it serves both for reading pixels and for aiming
    // the pointer.
    ASSERT_TRUE(GetMenuItemRect(h, hBar, 0, &rcFile));
    const std::vector<unsigned long> bar = XvfbRootPixels(m_pX->Dpy(), rcFile.left, rcFile.top,
                                                          rcFile.right - rcFile.left, rcFile.bottom - rcFile.top);
    // Text and highlights use other colours, so a number of pixels is asked for instead of a full
    // match.
    EXPECT_GT(std::count(bar.begin(), bar.end(), PresentMenuRgb(COLOR_MENU)), 20);

    // A click on File opens its pop-up below it, as a window of its own on the desktop; a click
    // on Open chooses it.
    bool bShownOnDesktop = false;
    bool bOverride = false;
    long nMenuPixels = 0;
    RECT rcPopup{};
    // Runs inside the menu loop, nested in the PumpUntil below, which cannot go round until the
    // menu closes. It therefore pumps the presenter itself, and leaves its findings in the locals
    // for checking afterwards.
    s_fnPresentMenuIdle = [&](HWND hPopup) {
        GetWindowRect(hPopup, &rcPopup);
        unsigned long xPopup = 0;
        // Up to 300 rounds of 10 ms, about three seconds, for the pop-up to become viewable.
        for (int i = 0; i < 300 && !bShownOnDesktop; ++i) {
            XvfbSync(m_pX->Dpy());
            PresentPumpNow();
            xPopup = PresentNativeWindow(hPopup);
            bShownOnDesktop = xPopup != 0 && XvfbViewable(m_pX->Dpy(), xPopup);
            if (!bShownOnDesktop)
                poll(nullptr, 0, 10);
        }
        if (!bShownOnDesktop)
            return;
        bOverride = XvfbOverrideRedirect(m_pX->Dpy(), xPopup);
        // A few more rounds so that the painted pop-up reaches the screen before it is read.
        for (int i = 0; i < 5; ++i) {
            XvfbSync(m_pX->Dpy());
            PresentPumpNow();
        }
        const std::vector<unsigned long> px = XvfbRootPixels(
            m_pX->Dpy(), rcPopup.left, rcPopup.top, rcPopup.right - rcPopup.left, rcPopup.bottom - rcPopup.top);
        nMenuPixels = static_cast<long>(std::count(px.begin(), px.end(), PresentMenuRgb(COLOR_MENU)));
        // Half a menu line below the top edge, which falls on the first entry, Open.
        XvfbMoveTo(m_pX->Dpy(), rcPopup.left + 12, rcPopup.top + 3 + GetSystemMetrics(SM_CYMENU) / 2);
        XvfbButton(m_pX->Dpy(), 1, true);
        XvfbButton(m_pX->Dpy(), 1, false);
        XvfbSync(m_pX->Dpy());
    };
    // The step is installed before this click, because the menu loop starts as soon as the click
    // is dispatched.
    XvfbMoveTo(m_pX->Dpy(), (rcFile.left + rcFile.right) / 2, (rcFile.top + rcFile.bottom) / 2);
    XvfbButton(m_pX->Dpy(), 1, true);
    XvfbButton(m_pX->Dpy(), 1, false);
    EXPECT_TRUE(PumpUntil([&] { return s_uPresentMenuCommand != 0; }));
    EXPECT_EQ(s_uPresentMenuCommand, 101u);
    EXPECT_TRUE(bShownOnDesktop);
    EXPECT_TRUE(bOverride) << "a menu bypasses the window manager";
    EXPECT_EQ(rcPopup.left, rcFile.left);
    EXPECT_EQ(rcPopup.top, rcFile.bottom);
    // A third of the pop-up's area leaves room for text, border and highlight.
    EXPECT_GT(nMenuPixels, (rcPopup.right - rcPopup.left) * (rcPopup.bottom - rcPopup.top) / 3)
        << "the pop-up's pixels show on the desktop";
    DestroyWindow(h);
    DestroyMenu(hBar);
}

// Alt and a letter open the bar's menu on the desktop, and it stays open when the keys are let
// go: the desktop's focus moving to the menu's own window (which a desktop without a window
// manager does for every window shown) takes no key away from the program nor presses Alt again.
TEST_F(PresentTest, AltAndALetterOpenAMenuThatStaysOpenWhenTheKeysAreLetGo)
{
    HMENU hBar = nullptr;
    HWND h = PresentMenuOwner("PresentMenuKeys", &m_classes, &m_windows, &hBar);
    const unsigned long xWin = XWindowOf(h);
    ASSERT_NE(xWin, 0u);
    Display* pDpy = m_pX->Dpy();
    // Alt and F go to whichever X window has the focus, so the owner needs it first.
    XvfbFocus(pDpy, xWin);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == h; }));
    s_uPresentMenuCommand = 0;

    bool bShownOnDesktop = false;
    int nIdleAfterRelease = 0;
    // The second step, run at a later idle of the same menu loop; reaching it proves that the menu
    // outlived the key releases.
    std::function<void(HWND)> fnAfterRelease = [&](HWND) {
        // Still open after the releases were handled: choose Open from the keyboard.
        ++nIdleAfterRelease;
        // Enter chooses the highlighted entry; a menu opened from the keyboard highlights its
        // first, Open, hence command 101.
        XvfbKey(pDpy, XK_Return, true);
        XvfbKey(pDpy, XK_Return, false);
        XvfbSync(pDpy);
    };
    s_fnPresentMenuIdle = [&](HWND hPopup) {
        for (int i = 0; i < 300 && !bShownOnDesktop; ++i) {
            XvfbSync(pDpy);
            PresentPumpNow();
            const unsigned long xPopup = PresentNativeWindow(hPopup);
            bShownOnDesktop = xPopup != 0 && XvfbViewable(pDpy, xPopup);
            if (!bShownOnDesktop)
                poll(nullptr, 0, 10);
        }
        // Released only once the pop-up is viewable, so the releases fall after the focus may have
        // moved to its window.
        XvfbKey(pDpy, XK_f, false);
        XvfbKey(pDpy, XK_Alt_L, false);
        XvfbSync(pDpy);
        // Gives the releases and any focus change time to reach the program before the second step
        // is installed.
        for (int i = 0; i < 5; ++i) {
            poll(nullptr, 0, 10);
            XvfbSync(pDpy);
            PresentPumpNow();
        }
        // This assignment lasts because the window procedure cleared the variable before calling
        // this step.
        s_fnPresentMenuIdle = fnAfterRelease;
    };
    // Pressed but not released here; the first step lets the keys go while the menu is open.
    XvfbKey(pDpy, XK_Alt_L, true);
    XvfbKey(pDpy, XK_f, true);
    XvfbSync(pDpy);
    EXPECT_TRUE(PumpUntil([&] { return s_uPresentMenuCommand != 0; }));
    EXPECT_TRUE(bShownOnDesktop);
    // Had letting go of Alt closed the menu, the second step would not have run and the count
    // would be 0.
    EXPECT_EQ(nIdleAfterRelease, 1) << "the menu was still open once the keys were let go";
    EXPECT_EQ(s_uPresentMenuCommand, 101u);
    // A step that was not used up refers to this test's locals and must not outlive them.
    s_fnPresentMenuIdle = nullptr;
    DestroyWindow(h);
    DestroyMenu(hBar);
}
