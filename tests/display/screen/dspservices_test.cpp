// dspservices_test.cpp: the timed pause on the driven clock with posted messages that use the
// time up, the beep, the default dialog unit and the swap of a window's embedded part.
#include "display/screen/dspservices.h"

#include "engine/seamlog.h"
#include "docwnd/vwmodule.h"
#include "frame/docwndinfo.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises small display services with their surroundings under the test's control. The fixture
// starts a driven clock at 10000, opens a popup window whose procedure uses up time for each
// WM_APP message, and clears the log of seam calls. A pause is then judged by the messages pumped,
// the flag seen while pumping and the logged input switches. The plain tests after it use no
// fixture and set the globals they depend on themselves.
constexpr char kPauseClass[] = "DspPauseTestWnd";
int g_cPumped = 0;
bool g_fPausingSeen = false;

// Each posted message takes 30 ms of the driven clock while the pause pumps it.
LRESULT CALLBACK PauseWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP) {
        ++g_cPumped;
        // Sampled here because the flag is down again once DspPause has returned.
        g_fPausingSeen = (g_bDspAppFlags & kDspPausing) != 0;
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
        // The result is ignored: TearDown leaves the class registered, so a later test in the same
        // process finds the name taken and its window uses the earlier registration.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, kPauseClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        PlatClockDrive(10000);
        g_cPumped = 0;
        g_fPausingSeen = false;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        MSG msg;
        // The null window takes messages for any window of this thread, so nothing left in the
        // queue reaches the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
        DestroyWindow(m_hWnd);
        PlatClockRelease();
        g_bDspAppFlags = 0;
    }
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        return v;
    }
    HWND m_hWnd = nullptr;
};

TEST_F(DspServicesTest, APauseOfNothingReturnsAtOnce)
{
    DspPause(0);
    EXPECT_TRUE(Calls().empty()) << "the input stays on";
    EXPECT_EQ(GetTickCount(), 10000u);
}

TEST_F(DspServicesTest, ThePausePumpsInputAndEndsWhenItsTimeIsUsedUp)
{
    // Ten units are 100 ms: four messages of 30 ms each use them up in the first round.
    for (int i = 0; i < 4; ++i)
        PostMessageA(m_hWnd, WM_APP, 0, 0);
    // Three messages would use only 90 of the 100 ms; the fourth takes the clock to 120.
    DspPause(10);
    EXPECT_EQ(g_cPumped, 4);
    EXPECT_TRUE(g_fPausingSeen) << "the pausing flag is up while messages run";
    EXPECT_EQ(g_bDspAppFlags & kDspPausing, 0) << "and down afterwards";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FrmEnableInput 0", "FrmEnableInput 1"}));
}

TEST(DspSmallServices, BeepDialogUnitAndEmbeddedPart)
{
    // The log may already hold beeps of other tests, so only the growth by one is checked.
    const size_t cBeeps = PlatBeeps().size();
    DspBeep();
    ASSERT_EQ(PlatBeeps().size(), cBeeps + 1);
    EXPECT_EQ(PlatBeeps().back(), UINT(-1));

    g_wDspDialogUnit = 0;
    DspSetDefaultDialogUnit();
    EXPECT_EQ(g_wDspDialogUnit, 320);

    DOCWNDLINKS links{};
    DOCWNDINFO info{};
    info.binding = &links;
    int a = 0, b = 0;
    // Each swap hands back the part held before: null from the zeroed links, then the address of
    // a. The integers only lend distinct addresses.
    EXPECT_EQ(DspSwapDocWndPart(&info, &a), nullptr);
    EXPECT_EQ(DspSwapDocWndPart(&info, &b), &a);
    EXPECT_EQ(links.inPlaceContainer, &b);
    EXPECT_EQ(DspSwapDocWndPart(nullptr, &a), nullptr);
}

TEST(DspSmallServices, TheBrushFollowsTheDeviceOriginAndImportRunsCommandZero)
{
    const POINT saved = g_vw.ptDevOriginScreen;
    // Two different values, so that exchanged axes would show.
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

    EngSeamCallsClear();
    EXPECT_EQ(DspRunImportCommand(), 0);
    EXPECT_EQ(EngSeamLastValue("MrgRunImportCommand"), 1) << "command 0 with the integer 1";
}

}  // namespace
