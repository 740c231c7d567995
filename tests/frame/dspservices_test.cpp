// dspservices_test.cpp: the timed pause on the driven clock with posted messages that use the
// time up, the beep, the default dialog unit and the swap of a window's embedded part.
#include "frame/dspservices.h"

#include "core/app.h"
#include "core/taskcallback.h"
#include "core/token.h"
#include "support/seamcalls.h"
#include "frame/modalloop.h"
#include "merge/seams.h"
#include "display/vwmodule.h"
#include "frame/docwndinfo.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kPauseClass[] = "DspPauseTestWnd";
// PauseWndProc writes these three while DspPause is still running, and the tests read them
// afterwards; SetUp resets them for each test.
int g_cPumped = 0;
bool g_fPausingSeen = false;
bool g_fInputOffSeen = false;

// Each posted message takes 30 ms of the driven clock while the pause pumps it.
LRESULT CALLBACK PauseWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP) {
        ++g_cPumped;
        // Both states are noted here because they are gone again once DspPause returns. Each
        // message overwrites the note of the one before, so the tests see the last one's.
        g_fPausingSeen = (g_bDspAppFlags & kDspPausing) != 0;
        g_fInputOffSeen = g_hWndMain != nullptr && !IsWindowEnabled(g_hWndMain);
        // The driven clock moves only when told to, so handling messages is what uses up the
        // pause's time.
        PlatClockAdvance(30);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class DspServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PauseWndProc;
        wc.lpszClassName = kPauseClass;
        // The class stays registered after the first test, so this result is not checked; the
        // window's creation is.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, kPauseClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // The clock starts at 10000, the tick count a test still finds if no time has passed.
        PlatClockDrive(10000);
        g_cPumped = 0;
        g_fPausingSeen = false;
        g_fInputOffSeen = false;
        // The window stands for the main frame, whose input the pause switches off.
        m_hSavedMain = g_hWndMain;
        g_hWndMain = m_hWnd;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // Leftover messages are removed without being dispatched, so they neither count nor move
        // the clock. The queue belongs to the thread and would carry them into the next test.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
        // The global is put back before the window is destroyed, so it does not point at a dead
        // window.
        g_hWndMain = m_hSavedMain;
        DestroyWindow(m_hWnd);
        PlatClockRelease();
        g_bDspAppFlags = 0;
    }
    HWND m_hWnd = nullptr;
    HWND m_hSavedMain = nullptr;
};

TEST_F(DspServicesTest, APauseOfNothingReturnsAtOnce)
{
    // The input is switched off beforehand: a pause that switched it off and on would leave the
    // window enabled, and the check below would show it.
    EnableWindow(m_hWnd, FALSE);
    DspPause(0);
    EXPECT_FALSE(IsWindowEnabled(m_hWnd)) << "the input is not switched at all";
    EnableWindow(m_hWnd, TRUE);
    EXPECT_EQ(GetTickCount(), 10000u);
}

TEST_F(DspServicesTest, ThePausePumpsInputAndEndsWhenItsTimeIsUsedUp)
{
    // Ten units are 100 ms: four messages of 30 ms each use them up in the first round.
    for (int i = 0; i < 4; ++i)
        PostMessageA(m_hWnd, WM_APP, 0, 0);
    // Four messages take 120 ms of the 100; three would take only 90.
    DspPause(10);
    EXPECT_EQ(g_cPumped, 4);
    EXPECT_TRUE(g_fPausingSeen) << "the pausing flag is up while messages run";
    EXPECT_EQ(g_bDspAppFlags & kDspPausing, 0) << "and down afterwards";
    EXPECT_TRUE(g_fInputOffSeen) << "the main frame's input is off while messages run";
    EXPECT_TRUE(IsWindowEnabled(m_hWnd)) << "and on again afterwards";
}

TEST(DspSmallServices, BeepDialogUnitAndEmbeddedPart)
{
    // The list may hold beeps from earlier tests, so only its growth by one is checked.
    const size_t cBeeps = PlatBeeps().size();
    DspBeep();
    ASSERT_EQ(PlatBeeps().size(), cBeeps + 1);
    // MessageBeep takes -1 as the plain beep.
    EXPECT_EQ(PlatBeeps().back(), UINT(-1));

    // Zeroed first, so that 320 can only come from the call.
    g_wDspDialogUnit = 0;
    DspSetDefaultDialogUnit();
    EXPECT_EQ(g_wDspDialogUnit, 320);

    // The part is kept in the links the window's info points to. Each swap gives back the part
    // that was there: null from the cleared links, then &a. Only the addresses of a and b matter,
    // and without a window the answer is null.
    DOCWNDLINKS links{};
    DOCWNDINFO info{};
    info.binding = &links;
    int a = 0, b = 0;
    EXPECT_EQ(DspSwapDocWndPart(&info, &a), nullptr);
    EXPECT_EQ(DspSwapDocWndPart(&info, &b), &a);
    EXPECT_EQ(links.inPlaceContainer, &b);
    EXPECT_EQ(DspSwapDocWndPart(nullptr, &a), nullptr);
}

TEST(DspSmallServices, TheBrushFollowsTheDeviceOriginAndImportRunsCommandZero)
{
    // Two different numbers, so exchanged coordinates would be noticed; the old origin is put back
    // below, as g_vw is shared.
    const POINT saved = g_vw.ptDevOriginScreen;
    g_vw.ptDevOriginScreen = POINT{13, 7};
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    DspAlignBrush(hdc, hBrush);
    POINT pt{};
    ASSERT_TRUE(GetBrushOrgEx(hdc, &pt));
    EXPECT_EQ(pt.x, 13);
    EXPECT_EQ(pt.y, 7);
    DeleteObject(hBrush);
    DeleteDC(hdc);
    g_vw.ptDevOriginScreen = saved;

    // Forgets earlier seam calls, so the last value read below comes from this command.
    EngSeamCallsClear();
    EXPECT_EQ(DspRunImportCommand(), 0);
    EXPECT_EQ(EngSeamLastValue("MrgRunImportCommand"), 1) << "command 0 with the integer 1";
}

// One token the key wait's callback is shown, and what it must answer.
struct WAITSTEP {
    WORD wCommand;
    int nParam;          // -1: no parameter; -2: a 16-bit text parameter
    int nAnswer;
};

// Points into the row being run, whose steps must outlive the wait; g_iStep counts the tokens
// shown so far.
const std::vector<WAITSTEP>* g_pSteps = nullptr;
size_t g_iStep = 0;

// Each posted WM_APP that the modal loop dispatches shows the next token to the registered callback.
BOOL ShowNextToken()
{
    // A message that comes after the last token, or once the callback is unregistered, shows
    // nothing and leaves the count alone.
    if (g_iStep >= g_pSteps->size() || g_pTaskCallbacks == nullptr)
        return FALSE;
    const WAITSTEP& s = (*g_pSteps)[g_iStep++];
    CQMToken tok(s.wCommand);
    static const WCHAR16 kText[] = {u'a', 0};
    if (s.nParam != -1) {
        EXPECT_NE(tok.SetParamCount(1), 0);
        if (s.nParam == -2)
            EXPECT_NE(tok.SetParamString(0, kText), 0);
        else
            EXPECT_NE(tok.SetParamInteger(0, s.nParam), 0);
    }
    SCOPED_TRACE(g_iStep);
    // The answer is checked here, inside the dispatch, because DspWaitForKey returns only its
    // result and the key. The trace above counts tokens from 1, as the index has already moved on.
    EXPECT_EQ(g_pTaskCallbacks->pfnHandler(&tok), s.nAnswer);
    return TRUE;
}

LRESULT CALLBACK WaitStepWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP)
        return ShowNextToken();
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(DspWaitForKey, TokensEndTheWaitWithTheirKeyOrPassOnOrAreSwallowed)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = WaitStepWndProc;
    wc.lpszClassName = "DspWaitStepWnd";
    RegisterClassA(&wc);
    const HWND hSteps = CreateWindowExA(0, "DspWaitStepWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hSteps, nullptr);
    struct ROW {
        const char* pszName;
        BYTE bPhase;
        std::vector<WAITSTEP> steps;
        int nResult;
        WORD wKey;
    };
    // In these rows 0 answers a token that is swallowed or ends the wait, -93 one that passes on,
    // and -95 a key given as text. In the first row 0x0123 is swallowed, three tokens pass, and
    // 0x0002 with 'x' ends the wait with that key.
    const std::vector<ROW> rows = {
        {"a typed key ends it after swallowed and passed tokens", 1,
         {{0x0123, 5, 0}, {0x8146, -1, -93}, {0x8236, -1, -93}, {0x8272, -1, -93}, {0x0002, 'x', 0}},
         0, WORD('x')},
        {"command 1 ends it with its parameter", 1, {{0x0001, 0x1234, 0}}, 0, 0x1234},
        {"a hard return ends it with its own key", 1, {{0x0055, -1, 0}}, 0, 0xFB16},
        {"a text key is refused and the wait goes on", 1, {{0x0002, -2, -95}, {0x0055, -1, 0}}, 0, 0xFB16},
        {"a finished merge lets every token pass", 0, {{0x0002, 'x', -93}, {0x0055, -1, -93}}, 1, 0},
        {"the loop failing answers 1 without a key", 1, {{0x0123, 5, 0}}, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_mrgSeams.bRunPhase = r.bPhase;
        g_pSteps = &r.steps;
        g_iStep = 0;
        // One message per token, then the queue's end, which fails a loop no token ended.
        for (size_t i = 0; i < r.steps.size(); ++i)
            PostMessageA(hSteps, WM_APP, 0, 0);
        // WM_QUIT is delivered only after the posted messages, so every token is shown before the
        // loop can fail.
        PostQuitMessage(0);
        // A start value no row expects, so a key of 0 must have been written by the call.
        WORD wKey = 0xAAAA;
        EXPECT_EQ(DspWaitForKey(&wKey), r.nResult);
        // A wait ended by a token leaves WM_QUIT in the queue, where it would end the next row's
        // loop before its first token.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
        EXPECT_EQ(wKey, r.wKey);
        EXPECT_EQ(g_iStep, r.steps.size()) << "the wait ends at the token that ends it";
        EXPECT_EQ(g_pTaskCallbacks, nullptr) << "the callback is unregistered afterwards";
    }
    g_mrgSeams.bRunPhase = 0;
    DestroyWindow(hSteps);
    UnregisterClassA("DspWaitStepWnd", nullptr);
}

}  // namespace
